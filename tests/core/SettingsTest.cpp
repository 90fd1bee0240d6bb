/*
 * Checks that the settings switches, the stored preferences and the systems they control stay in
 * step. SetUp puts a Sound and a Music component on one object, and MakeSwitch builds a switch and
 * runs its first frame, in which it reads the stored value. Clicks go through the real button
 * component, so a test covers the whole path from pointer event to stored value, on and off
 * children, and muted sources or haptics. Preferences are written before MakeSwitch where a test
 * needs a given starting state.
 */
#include <gtest/gtest.h>

#include "core/ButtonControlsToggle.h"
#include "core/ButtonMusicToggle.h"
#include "core/ButtonSoundToggle.h"
#include "core/ButtonVibrationsToggle.h"
#include "core/CUtils.h"
#include "core/Music.h"
#include "core/Sound.h"
#include "engine/AudioBackend.h"
#include "engine/EncryptedPrefs.h"
#include "engine/GameObject.h"
#include "engine/PointerEventData.h"
#include "sdk/Haptics.h"
#include "tests/support/TestWorld.h"

namespace {
using engine::AudioClip;

class SettingsTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::AudioBackend::Install(nullptr);
        // Haptics keep their state in statics, so both the active flag and the list of played
        // presets are set to a known start here.
        sdk::Haptics::SetHapticsActive(true);
        sdk::Haptics::ClearPlayed();
        auto* audio = engine::GameObject::Create("Audio");
        sound = audio->AddComponent<Sound>();
        sound->buttonClips = {AudioClip::Create("Click", 0.05f)};
        music = audio->AddComponent<Music>();
        // The same clip fills each slot, so any music type can be played; the tests tell tracks
        // apart by which source plays, not by clip name.
        music->musicClips.assign(Music::TYPE_COUNT, AudioClip::Create("Track", 30));
    }
    // A switch on its own object with its button, shown and off children; its first frame run.
    template <class T>
    T* MakeSwitch() {
        // The button goes on before the switch, and both children are assigned before Step,
        // because the first frame looks up the button and shows the stored value on the children.
        auto* go = engine::GameObject::Create("Switch");
        go->AddComponent<engine::Button>();
        auto* toggle = go->AddComponent<T>();
        toggle->on = engine::GameObject::Create("On", go->transform());
        toggle->off = engine::GameObject::Create("Off", go->transform());
        Step();
        return toggle;
    }
    static void Click(MyButton* b) { b->GetComponent<engine::Button>()->OnPointerClick(engine::PointerEventData{}); }
    int Clicks() {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (auto& name : engine::RecordingAudioBackend::Current()->Heard()) n += name == "Click";
        return n;
    }

    Sound* sound = nullptr;
    Music* music = nullptr;
};

TEST_F(SettingsTest, ASwitchShowsTheStoredValueOnItsFirstFrameAndAClickFlipsItWithTheButtonSound) {
    engine::EncryptedPrefs::SetBool("sound_enabled", true);
    auto* toggle = MakeSwitch<ButtonSoundToggle>();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(toggle->on->activeSelf());
    EXPECT_FALSE(toggle->off->activeSelf());
    Click(toggle);
    EXPECT_EQ(Clicks(), 1);  // heard before the switch went off
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_TRUE(toggle->off->activeSelf());
    EXPECT_FALSE(Sound::IsEnabled());
    EXPECT_TRUE(sound->audioSource->mute());
    Click(toggle);
    EXPECT_TRUE(Sound::IsEnabled());
    EXPECT_FALSE(sound->audioSource->mute());
}

TEST_F(SettingsTest, TheMusicSwitchStopsBothSourcesAndTurnedOnPlaysNothingWhenMusicWasOffFromTheStart) {
    engine::EncryptedPrefs::SetBool("music_enabled", false);
    music->Play(Music::Type::Main1, 1);
    StepSeconds(0.6);
    auto* toggle = MakeSwitch<ButtonMusicToggle>();
    EXPECT_FALSE(toggle->IsOn());
    Click(toggle);
    StepSeconds(0.6);
    EXPECT_TRUE(Music::IsEnabled());
    // The request made while music was off is not remembered: turning the switch on does not start
    // Main1 afterwards.
    EXPECT_FALSE(music->audioSource->isPlaying());

    music->Play(Music::Type::Main3, 1);
    StepSeconds(0.6);
    // Main3 plays on the intense source, so the next click has to silence this one as well as the
    // ordinary source.
    EXPECT_TRUE(music->intenseMusicAudioSource->isPlaying());
    Click(toggle);
    EXPECT_FALSE(music->audioSource->isPlaying());
    EXPECT_FALSE(music->intenseMusicAudioSource->isPlaying());
}

TEST_F(SettingsTest, HapticsTurnedOnPlayOneSelectionAndTurnedOffNone) {
    auto* toggle = MakeSwitch<ButtonVibrationsToggle>();
    // Nothing has been stored yet, so this is the default, on.
    EXPECT_TRUE(toggle->IsOn());
    Click(toggle);
    EXPECT_FALSE(engine::EncryptedPrefs::GetBool("vibrations_enabled", true));
    EXPECT_FALSE(sdk::Haptics::HapticsActive());
    // Turning off stays silent; the single Selection comes from the second click, which turns
    // haptics on.
    EXPECT_TRUE(sdk::Haptics::Played().empty());
    Click(toggle);
    EXPECT_TRUE(sdk::Haptics::HapticsActive());
    EXPECT_EQ(sdk::Haptics::Played(), std::vector<sdk::Haptics::Preset>{sdk::Haptics::Preset::Selection});
}

TEST_F(SettingsTest, AHapticsSwitchStoredOffSwitchesThePackageOffOnItsFirstFrameAndNeverOn) {
    engine::EncryptedPrefs::SetBool("vibrations_enabled", false);
    MakeSwitch<ButtonVibrationsToggle>();
    EXPECT_FALSE(sdk::Haptics::HapticsActive());
    engine::EncryptedPrefs::SetBool("vibrations_enabled", true);
    // The stored value is now true, yet a new switch leaves the package off. Its first frame can
    // only switch haptics off; switching them on takes a click.
    MakeSwitch<ButtonVibrationsToggle>();
    EXPECT_FALSE(sdk::Haptics::HapticsActive());
    EXPECT_TRUE(sdk::Haptics::Played().empty());
}

TEST_F(SettingsTest, TheAimingSwitchShowsOnForSchemeOneAndStoresZeroWhenOff) {
    auto* toggle = MakeSwitch<ButtonControlsToggle>();
    // With nothing stored the scheme is 1, so the switch starts on. The clicks then store 0 and 1
    // in turn.
    EXPECT_TRUE(toggle->IsOn());
    Click(toggle);
    EXPECT_EQ(CUtils::ControlsType(), 0);
    Click(toggle);
    EXPECT_EQ(CUtils::ControlsType(), 1);
}

TEST_F(SettingsTest, AButtonBaseWithoutAButtonNeverReacts) {
    auto* go = engine::GameObject::Create("Plain");
    auto* toggle = go->AddComponent<ButtonSoundToggle>();
    Step();
    // The reference stays empty after the first frame, so there is no button whose click could
    // reach the switch.
    EXPECT_FALSE(toggle->button);
}

}  // namespace
