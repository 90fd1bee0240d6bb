/*
 * Checks the music player, which keeps a main track and an intense layer on two audio sources and
 * moves between them by volume. Play fades the main source down over about half a second and only
 * then swaps the clip and records the new kind, so a test has to let time pass before it looks at
 * the result. The on/off switch and cross-fades can cut into that change, and several tests aim at
 * such moments. The last test loads the real main scene and lets a chain nearing the hole set off
 * the cross-fade.
 */
#include <gtest/gtest.h>

#include "core/Music.h"
#include "engine/AudioBackend.h"
#include "engine/EncryptedPrefs.h"
#include "engine/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {
using engine::AudioClip;
using Type = Music::Type;

class MusicTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::AudioBackend::Install(nullptr);
        music = engine::GameObject::Create("Audio")->AddComponent<Music>();
        // Order matters: a kind finds its clip by position in this list, which begins with a null
        // entry because None has no clip.
        music->musicClips = {nullptr, AudioClip::Create("Home", 30), AudioClip::Create("Main1", 30),
                             AudioClip::Create("Main2", 30), AudioClip::Create("Main3", 30)};
        music->intenseMusicAudioSource->clip = AudioClip::Create("Intense", 30);
    }
    engine::AudioSource& main() { return *music->audioSource; }
    engine::AudioSource& intense() { return *music->intenseMusicAudioSource; }
    // Starts `type` and lets its change finish.
    void Start(Type type, float volume = 1.0f) {
        music->Play(type, volume);
        // A change is still running after 0.45 s and finished by 0.55 s, so 0.6 s is just past its
        // end.
        StepSeconds(0.6);
    }

    Music* music = nullptr;
};

TEST_F(MusicTest, ATrackChangeFadesDownInFiveStepsThenPlaysTheKindWithItsSilentIntenseLayer) {
    music->Play(Type::Main1, 0.9f);
    // The first of the five steps is taken inside Play, before a frame has run: from full volume
    // down by a fifth gives 0.8.
    EXPECT_NEAR(main().volume(), 0.8f, 1e-5);
    // The fade runs its full length even though no earlier track was playing, so the source is
    // still silent here.
    StepSeconds(0.45);
    EXPECT_FALSE(main().isPlaying());
    StepSeconds(0.1);
    EXPECT_TRUE(main().isPlaying());
    EXPECT_EQ(main().clip->name(), "Main1");
    EXPECT_EQ(music->currentType, Type::Main1);
    EXPECT_FLOAT_EQ(main().volume(), 0.9f);
    // The intense layer plays along at volume zero, so a later cross-fade only has to move two
    // volumes.
    EXPECT_TRUE(intense().isPlaying());
    EXPECT_EQ(intense().volume(), 0.0f);

    Start(Type::Home, 0.65f);
    EXPECT_EQ(main().clip->name(), "Home");
    // Home may leave the intense source stopped or running silently. Only an audible one would be
    // wrong.
    EXPECT_FALSE(intense().isPlaying() && intense().volume() > 0);
}

TEST_F(MusicTest, NoneAndTheKindAlreadyPlayingChangeNothingButAStoppedCurrentKindStartsAgain) {
    Start(Type::Main3);
    // Counting the backend's records catches a restart of the same clip, which clip name and kind
    // would not show.
    const auto before = engine::RecordingAudioBackend::Current()->records().size();
    music->Play(Type::None, 1);
    music->Play(Type::Main3, 1);
    StepSeconds(0.6);
    EXPECT_EQ(engine::RecordingAudioBackend::Current()->records().size(), before);

    music->Stop();
    music->Play(Type::Main3, 1);
    EXPECT_NEAR(main().volume(), 0.8f, 1e-5);  // the full fade-down first
    StepSeconds(0.6);
    EXPECT_TRUE(main().isPlaying());
}

TEST_F(MusicTest, WithMusicOffATrackChangeStopsTheTrackKeepsTheKindAndSetsTheVolume) {
    Start(Type::Main1);
    Music::SetEnabled(false, false);
    Start(Type::Main3, 0.3f);
    EXPECT_FALSE(main().isPlaying());
    // The kind changes only when a track really starts. Main3 was asked for while music was off,
    // so Main1 remains the kind to bring back later.
    EXPECT_EQ(music->currentType, Type::Main1);
    EXPECT_FLOAT_EQ(main().volume(), 0.3f);
}

TEST_F(MusicTest, TheSwitchStopsBothSourcesAndOnBringsBackTheLastKindAtFullVolume) {
    Start(Type::Main1, 0.65f);
    Music::SetEnabled(false, true);
    EXPECT_FALSE(main().isPlaying());
    EXPECT_FALSE(intense().isPlaying());
    EXPECT_FALSE(Music::IsEnabled());
    Music::SetEnabled(true, true);
    StepSeconds(0.6);
    EXPECT_TRUE(main().isPlaying());
    EXPECT_EQ(music->currentType, Type::Main1);
    // Only the kind is remembered, not its volume: the track began at 0.65 and comes back at 1.0.
    EXPECT_FLOAT_EQ(main().volume(), 1.0f);
}

TEST_F(MusicTest, SwitchingOnWhenNoKindWasEverStartedPlaysNothing) {
    // The switch is turned off through its stored value before anything has played. Home is then
    // requested but never becomes the current kind, so switching on finds None and has nothing to
    // start.
    engine::EncryptedPrefs::SetBool("music_enabled", false);
    Start(Type::Home);
    Music::SetEnabled(true, true);
    StepSeconds(0.6);
    EXPECT_FALSE(main().isPlaying());
    EXPECT_EQ(music->currentType, Type::None);
}

TEST_F(MusicTest, CrossFadesMoveBetweenTheLayersAndEndExactly) {
    Start(Type::Main2);
    music->CrossFadeToIntense();
    // Three frames in, the volume must lie strictly between the ends, which shows the fade is
    // gradual. Afterwards the volumes are compared for exact equality, so the fade has to finish
    // on 0 and 1 and not merely close to them.
    Step(3);
    EXPECT_GT(intense().volume(), 0.0f);
    EXPECT_LT(intense().volume(), 1.0f);
    StepSeconds(0.2);
    EXPECT_EQ(intense().volume(), 1.0f);
    EXPECT_EQ(main().volume(), 0.0f);
    music->CrossFadeToNormal();
    StepSeconds(0.2);
    EXPECT_EQ(intense().volume(), 0.0f);
    EXPECT_EQ(main().volume(), 1.0f);
    music->SetIntenseMusicVolume(0.35f);
    EXPECT_FLOAT_EQ(intense().volume(), 0.35f);
}

TEST_F(MusicTest, ACrossFadeDuringATrackChangeAbandonsTheChange) {
    Start(Type::Main1);
    // Stopping first gives the later silence a meaning: with Main1 still running, isPlaying would
    // be true whether or not the change had been abandoned.
    music->Stop();
    music->Play(Type::Main3, 1);
    // 0.15 s falls inside the half-second fade, so the cross-fade arrives before Main3 has
    // started. The full second after it would be ample for the change to complete if it were still
    // alive.
    StepSeconds(0.15);
    music->CrossFadeToIntense();
    StepSeconds(1.0);
    EXPECT_FALSE(main().isPlaying());
    EXPECT_EQ(music->currentType, Type::Main1);
}

}  // namespace

// --- in a level ----------------------------------------------------------------------

#include "chain/SphereController.h"
#include "level/LevelController.h"
#include "scenes/MainScene.h"

namespace {

// Uses the player that the main scene brings with it, reached through Music::instance, instead of
// the bare audio object built by MusicTest.
class MusicInPlayTest : public TestWorld {};

TEST_F(MusicInPlayTest, TheIntenseLayerTakesOverWhileAChainIsNearTheHole) {
    engine::AudioBackend::Install(nullptr);
    LevelController::SetCurrentLevel(1);
    scenes::RegisterMainScene();
    ASSERT_TRUE(world().LoadSceneNow(scenes::MAIN_SCENE));
    ASSERT_TRUE(Music::instance);
    Music* music = Music::instance.get();
    music->Play(Music::Type::Main1, 1);
    bool warned = false;
    engine::ScopedConnection c =
        SphereController::OnWarningHoleUpdated.Connect([&](bool on) { warned = warned || on; });
    // The wait is bounded at 60 * 300 = 18000 frames, so a chain that never nears the hole fails
    // the assertion below instead of hanging the run. The loop ends on the frame of the warning,
    // which leaves the cross-fade still to finish.
    for (int frame = 0; frame < 60 * 300 && !warned; ++frame) Step();
    ASSERT_TRUE(warned) << "the chain never came near the hole";
    StepSeconds(0.2);
    EXPECT_EQ(music->intenseMusicAudioSource->volume(), 1.0f);
    EXPECT_EQ(music->audioSource->volume(), 0.0f);
    EXPECT_TRUE(music->intenseMusicAudioSource->isPlaying());
    const auto heard = engine::RecordingAudioBackend::Current()->Heard();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "NEAR_HOLE_WARNING"), heard.end());
}

}  // namespace
