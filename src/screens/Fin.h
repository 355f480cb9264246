#pragma once

#include "screens/Screen.h"

namespace rv {

/// The end screen: ranks the run that has just ended, and says what the mascot thinks of it.
class Fin : public Screen {
public:
    explicit Fin(Main& main);

    void init();

    int rank = 1;
    /// Exact; the one on show is up to four points lower.
    int percent = 5;

private:
    void place();
    static std::string ligneResultat();
    void chargeCeleb();
    void commente();
    void stopCerebrino();
    void initListeners();
    void onSortie(const char* button, Action action);
    void onBouton(const char* button, const char* sound, Action action);

    /// Not a delayed call: the game may still kill every tween on its way out.
    Timer parole_;
};

} // namespace rv
