#pragma once

#include "screens/Screen.h"

namespace rv {

/// The settings. Each is stored as it changes, but the name, which the close button stores.
class Params : public Screen {
public:
    explicit Params(Main& main);

    void activate();
    /// The page has finished sliding in.
    void showEnd();
    void initLangue();
    /// Dims the rating button, which no longer responds.
    void desactiveRate();

private:
    enum class Effacement { Repos, Question, Fait };

    void showStart();
    void initListeners();
    void afficheInsultes();
    void afficheVolumes();
    void afficheEffacement(Effacement etat);

    void onLangue();
    void onEffacement(const char* button, Effacement depuis, Effacement vers);
    void onRate();
    void onInsultes();
    void onBruitages();
    void onMusique();
    void onFermer();

    Effacement effacement_ = Effacement::Repos;
    Tween flashEffacement_;
    bool fermee_ = false;
};

} // namespace rv
