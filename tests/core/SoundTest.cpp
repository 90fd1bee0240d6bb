/*
 * Checks both sound players, SoundManager with one source per sound and Sound with shared effect
 * sources, against the stored sound switch. SetUp gives each manager source a one-second clip
 * named after its sound, so the names in Heard() tell which sounds really started. Fades, restarts
 * and clip ends are reached by stepping time, and their lengths are judged against that one
 * second. The recording is cleared last in SetUp, so a test sees just its own plays.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/Sound.h"
#include "core/SoundManager.h"
#include "engine/AudioBackend.h"
#include "engine/EncryptedPrefs.h"
#include "engine/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {
using engine::AudioClip;
using engine::RecordingAudioBackend;

class SoundTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::AudioBackend::Install(nullptr);
        // The request list is static and would otherwise carry entries over from an earlier test.
        SoundManager::ClearRequests();
        manager = SoundManager::Instance();
        // The index is the value of the Sounds enum, and it selects both the name and the source;
        // Source() relies on the same order.
        for (int i = 0; i < SOUNDS_COUNT; ++i)
            manager->audioSources[i]->clip = AudioClip::Create(SOUNDS_NAMES[i], 1.0f);
        RecordingAudioBackend::Current()->Clear();
    }
    engine::AudioSource* Source(Sounds s) { return manager->audioSources[static_cast<int>(s)].get(); }
    std::vector<std::string> Heard() { return RecordingAudioBackend::Current()->Heard(); }

    SoundManager* manager = nullptr;
};

TEST_F(SoundTest, TheManagerHasOneSourcePerSoundOnTheObjectTheChainLooksFor) {
    // A fixed number, so adding or removing a sound means changing it here on purpose.
    EXPECT_EQ(manager->audioSources.size(), 87u);
    EXPECT_EQ(engine::GameObject::Find("SoundManager"), manager->gameObject());
    EXPECT_EQ(SoundManager::Instance(), manager);
}

TEST_F(SoundTest, ASoundIsHeardOnlyWhileTheSwitchStoredNowIsOn) {
    SoundManager::PlaySound(Sounds::EQUIP_BOMB);
    engine::EncryptedPrefs::SetBool("sound_enabled", false);  // straight into the store: nothing is cached
    SoundManager::PlaySound(Sounds::SWITCH_BALLS);
    // The overload taking a plain index has to obey the switch as well.
    SoundManager::PlaySound(6);
    SoundManager::PlayRandomSound(Sounds::RELEASE_BABY_DRAGON, 2);
    SoundManager::AssignAudioClipAndPlaySound(Sounds::SPECIAL_OFFER_SHOW, AudioClip::Create("Offer", 1));
    engine::EncryptedPrefs::SetBool("sound_enabled", true);
    SoundManager::PlaySound(Sounds::BUTTON_CLICK);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"EQUIP_BOMB", "BUTTON_CLICK"}));
    // What was asked is kept whatever the switch said.
    EXPECT_EQ(SoundManager::Requests().size(), 4u);
}

TEST_F(SoundTest, WithEffectsOffStopAndFadeLeaveAPlayingSourceAloneButTheDurationStillAnswers) {
    SoundManager::PlaySound(Sounds::EGG_BALL_ROLLING);
    engine::EncryptedPrefs::SetBool("sound_enabled", false);
    SoundManager::StopSound(Sounds::EGG_BALL_ROLLING);
    SoundManager::FadeOutSound(Sounds::EGG_BALL_ROLLING);
    // 0.5 s is longer than a fade-out, which is over within 0.275 s in a later test, and shorter
    // than the one-second clip. The source can still be playing only if both calls did nothing.
    StepSeconds(0.5);
    EXPECT_TRUE(Source(Sounds::EGG_BALL_ROLLING)->isPlaying());
    Source(Sounds::REWIND)->clip = AudioClip::Create("Rewind", 2.5f);
    // The duration comes from the clip assigned now, and the switch, still off, does not matter to
    // it.
    EXPECT_FLOAT_EQ(SoundManager::GetSoundDuration(Sounds::REWIND), 2.5f);
}

TEST_F(SoundTest, PlayRestartsAPlayingSoundAndPlayIfNotPlayingDoesNot) {
    SoundManager::PlaySound(Sounds::BONUS_LEVEL_GAIN_COINS);
    StepSeconds(0.5);
    SoundManager::PlaySoundIfNotPlaying(Sounds::BONUS_LEVEL_GAIN_COINS);
    // The position is about 0.5 s, so the sound played on. The plain PlaySound after it sets the
    // position back to 0.
    EXPECT_GT(Source(Sounds::BONUS_LEVEL_GAIN_COINS)->time(), 0.4f);
    SoundManager::PlaySound(Sounds::BONUS_LEVEL_GAIN_COINS);
    EXPECT_EQ(Source(Sounds::BONUS_LEVEL_GAIN_COINS)->time(), 0.0f);
    EXPECT_EQ(Heard().size(), 2u);
    // 1.1 s outlasts the one-second clip, so the source is idle and the next call starts it: the
    // third play heard.
    StepSeconds(1.1);
    SoundManager::PlaySoundIfNotPlaying(Sounds::BONUS_LEVEL_GAIN_COINS);
    EXPECT_EQ(Heard().size(), 3u);
}

TEST_F(SoundTest, AFadeOutStopsTheSourceAndPutsItsVolumeBack) {
    auto* source = Source(Sounds::INITIAL_BALLS_ENTRANCE);
    source->SetVolume(0.8f);
    SoundManager::FadeOutSound(Sounds::INITIAL_BALLS_ENTRANCE);  // silent: nothing happens
    EXPECT_FALSE(source->isPlaying());
    SoundManager::PlaySound(Sounds::INITIAL_BALLS_ENTRANCE);
    SoundManager::FadeOutSound(Sounds::INITIAL_BALLS_ENTRANCE);
    StepSeconds(0.125);
    // Half of a 0.25 s fade brings 0.8 down to about 0.4. One frame of 1/60 s changes the volume
    // by about 0.053, so the tolerance of 0.07 covers being a frame off.
    EXPECT_NEAR(source->volume(), 0.4f, 0.07f);
    StepSeconds(0.15);
    EXPECT_FALSE(source->isPlaying());
    // The volume returns to the 0.8 it had before the fade, so the next play is not silent.
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
}

TEST_F(SoundTest, APlayDuringAFadeOutIsNotCutOffWhenTheFadeWouldHaveEnded) {
    auto* source = Source(Sounds::INITIAL_BALLS_ENTRANCE);
    const float volume = source->volume();
    SoundManager::PlaySound(Sounds::INITIAL_BALLS_ENTRANCE);
    SoundManager::FadeOutSound(Sounds::INITIAL_BALLS_ENTRANCE);
    StepSeconds(0.1);
    SoundManager::PlaySound(Sounds::INITIAL_BALLS_ENTRANCE);
    EXPECT_FLOAT_EQ(source->volume(), volume);
    // In all 0.4 s have passed since the fade began, beyond its 0.25 s, while the restarted clip
    // still has about 0.7 s to go. A fade left running would have stopped it or lowered the volume
    // by now.
    StepSeconds(0.3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), volume);
}

TEST_F(SoundTest, ARandomPickCoversItsRangeEvenly) {
    std::map<std::string, int> counts;
    for (int i = 0; i < 3000; ++i) {
        RecordingAudioBackend::Current()->Clear();
        // The 2 is the number of sounds after the first that may be picked, so three are possible.
        SoundManager::PlayRandomSound(Sounds::RELEASE_BABY_DRAGON, 2);
        // at(0) throws if nothing was heard, which fails the test instead of reading past the end.
        ++counts[Heard().at(0)];
    }
    // 3000 picks over 3 sounds give about 1000 each with a standard deviation near 26, so a margin
    // of 120 rarely fails by chance. A fourth name would fail the size check.
    ASSERT_EQ(counts.size(), 3u);
    for (const char* name : {"RELEASE_BABY_DRAGON", "RELEASE_BABY_DRAGON_V2", "RELEASE_BABY_DRAGON_V3"})
        EXPECT_NEAR(counts[name], 1000, 120) << name;
}

TEST_F(SoundTest, AnAssignedClipServesLaterPlays) {
    SoundManager::AssignAudioClip(Sounds::SPECIAL_OFFER_SHOW, AudioClip::Create("OfferJingle", 1));
    EXPECT_TRUE(Heard().empty());
    SoundManager::PlaySound(Sounds::SPECIAL_OFFER_SHOW);
    SoundManager::AssignAudioClipAndPlaySound(Sounds::SPECIAL_OFFER_SHOW, AudioClip::Create("Other", 1));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"OfferJingle", "Other"}));
}

TEST_F(SoundTest, TheEffectsPlayerIsSilencedByItsMutedSourcesAtOnce) {
    auto* sound = engine::GameObject::Create("Audio")->AddComponent<Sound>();
    // One clip fills all slots, so a looping effect would also be heard as "Effect".
    sound->otherClips.assign(Sound::OTHERS_COUNT, AudioClip::Create("Effect", 0.3f));
    sound->buttonClips = {AudioClip::Create("Click", 0.1f)};
    Step();
    sound->Play(Sound::Others::Shoot, 0.5f);
    Sound::SetEnabled(false);
    EXPECT_TRUE(sound->audioSource->mute());
    EXPECT_TRUE(sound->loopAudioSource->mute());
    // These two calls fall in the muted stretch and leave no trace. The list below holds one
    // "Effect", from before it, and one "Click", from after it.
    sound->PlayButton(Sound::Button::Default, 0.5f);
    sound->PlayLooping(Sound::Others::MoveBack, 0.5f);
    Sound::SetEnabled(true);
    sound->PlayButton(Sound::Button::Default, 0.5f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Effect", "Click"}));
    EXPECT_FLOAT_EQ(sound->audioSource->volume(), 0.5f);
}

TEST_F(SoundTest, TheEffectsPlayerStartsMutedWhenTheStoredSwitchIsOff) {
    // Stored before the component exists, so its start has to read the switch; SetEnabled is never
    // called here.
    engine::EncryptedPrefs::SetBool("sound_enabled", false);
    auto* sound = engine::GameObject::Create("Audio")->AddComponent<Sound>();
    Step();
    EXPECT_TRUE(sound->audioSource->mute());
    EXPECT_TRUE(Sound::IsMuted());
    // The overload that takes a source directly must respect the mute too.
    sound->Play(sound->loopAudioSource.get());
    EXPECT_FALSE(sound->loopAudioSource->isPlaying());
}

}  // namespace
