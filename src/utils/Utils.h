#pragma once

#include "jeu/JeuxDatas.h"
#include "runtime/all.h"

namespace rv {

/// Small routines shared by the screens and the intro panel.
class Utils {
public:
    static constexpr int MAX_RANK = 20;

    /// From 1 to 20; each rank is worth 5 % of a brain.
    static int calculRank(const FicheJeu& jeu, double result);
    /// Cut toward zero and kept within an int; 0 for what isn't a number.
    static int partieEntiere(double number);
    /// Minutes, seconds and hundredths: 01' 01" 23.
    static std::string convertTime(double ms);
    /// Takes white space, of any script, and bars off both ends of each line.
    static std::string trim(std::string_view text);

    /// The press feedback, then `action`. The button's present scale is taken as its rest scale.
    static void flashBtn(const NodePtr& button, Action action = {});
    /// A short white flash, then `action`.
    static void flashBtn2(const NodePtr& button, Action action = {});
    /// Fills the object with a colour that then fades away.
    static Tween flashTint(const NodePtr& object, Color color, double seconds);

    static void hideMC(const NodePtr& object);
    static void showMC(const NodePtr& object);
    static void desinitMC(std::initializer_list<ClipPtr> objects);

    // These three are in the units of art scaled by `ZOOM`.
    /// The screen's bottom edge.
    static int toBottom();
    /// A y of the design, moved to the same fraction of the screen's height.
    static double calcPosY(double y);
    /// How far down a design moves to be centred in the screen's height.
    static double margeHaute();

    /// Opens this platform's store page of a pair of `Datas`; the desktop has none.
    static void gotoURL(const std::string& key);
    static void gotoURLsimple(const std::string& key);
    /// Opens an address outside the application. A refusal is only logged.
    static bool openURL(const std::string& url);
};

} // namespace rv
