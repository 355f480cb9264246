/*
 * Runs the application against a scripted speaker and checks what is heard through SoundManager:
 * which piece follows a fade, what falls silent on leaving, and how a volume of zero mutes a
 * game's requests. The frames waited between requests are part of what is tested.
 */
#include "App.h"
#include "utils/SoundManager.h"

namespace rv {

class Sound : public testing::Test {
protected:
    SavedGame saved;
    App app{saved};
    ScriptedSpeaker& speaker = app.device.sound;
};

TEST_F(Sound, TheLastPieceAskedForFollowsAFadeThatNoTweenCanStrand) {
    SoundManager::startMusic("Zik1");
    SoundManager::startMusic("Zik3");
    app.wait(20);
    SoundManager::startMusic("Zik4");
    pauseAllTweens();
    killAllTweens();
    app.wait(29);
    EXPECT_EQ(speaker.music, "Zik1");
    EXPECT_LT(speaker.volume, 0.01);
    app.wait();
    // Zik3 is missing because Zik4 replaced it while Zik1 was still fading out: only the last
    // request outlives the fade.
    EXPECT_THAT(app.all("music"), ElementsAre("Zik1", "Zik4"));
    EXPECT_EQ(speaker.volume, 1);
}

TEST_F(Sound, LeavingSilencesAllAndComingBackPlaysThePresentScreensPiece) {
    SoundManager::startSoundLoop("loop1");
    app.tapAndWait("btCredits", 10);
    app.deactivate();
    app.wait(60);
    EXPECT_EQ(speaker.music, "");
    EXPECT_THAT(speaker.loops, IsEmpty());
    EXPECT_THAT(app.shown(), ElementsAre("Accueil", "Credits"));
    app.activate();
    EXPECT_EQ(speaker.music, "Zik2");
}

TEST_F(Sound, AGamesRequestsObeyTheSetting) {
    SpyGame& game = app.playSpy("Bee");
    game.playSound("bonus1");
    game.playSoundLoop("loop1");
    EXPECT_THAT(app.sounds, Contains("bonus1"));
    EXPECT_THAT(speaker.loops, ElementsAre("loop1"));
    // Without this stop the first loop might still be playing, and the empty list expected below
    // couldn't show that the second request was refused.
    game.stopSoundLoop("loop1");

    Database::setSoundVolume(0);
    app.sounds.clear();
    game.playSound("bonus1");
    game.playSoundLoop("loop1");
    EXPECT_THAT(app.sounds, IsEmpty());
    EXPECT_THAT(speaker.loops, IsEmpty());
}

TEST_F(Sound, EveryGamesPieceIsShipped) {
    for (const FicheJeu& jeu : JeuxDatas::TAB_JEUX)
        EXPECT_TRUE(fileExists(dataPath(format("assets/musique/{}.ogg", jeu.music)))) << jeu.nom;
}

} // namespace rv
