#pragma once

#include "runtime/all.h"

namespace rv {

/// The intro panel's start-level chooser. It sets `Jeu::levelInit`.
class JeuParams {
public:
    static void initJeuParams(const Clip& accueil);
    /// The chooser no longer responds.
    static void release();

private:
    static void change(const Clip& bouton, int pas);
    static void choisit(int level);

    static inline ClipPtr eParams;
    static inline int levelMax = 1;
    static inline Listeners ecoute;
};

} // namespace rv
