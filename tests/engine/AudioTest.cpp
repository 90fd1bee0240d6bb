/*
 * Plays clips through audio sources and checks what reaches the backend, how long a play lasts and
 * how clips are loaded. The fixture points the assets path at a folder of its own, where tests
 * write small WAV files, and most checks read the recording backend instead of listening to sound.
 * One test opens the SDL mixer directly. Assets path, clip cache and backend are shared by the
 * whole process, so SetUp and TearDown have to reset them around each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/AudioBackend.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/audio/SdlMixerBackend.h"
#include "tests/support/TestWorld.h"

namespace {
using engine::AudioClip;
using engine::AudioSource;
using engine::RecordingAudioBackend;

// A mono 16-bit PCM WAV of `seconds` of a quiet tone.
void WriteWav(const std::filesystem::path& file, float seconds, int rate = 8000) {
    // Opening a stream creates the file but not its folders.
    std::filesystem::create_directories(file.parent_path());
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    // Two bytes for each 16-bit mono sample: 0.5 s at 8000 Hz is 4000 samples and 8000 bytes.
    const uint32_t dataBytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // Copies the value's bytes as they lie in memory. WAV wants the low byte first, so this relies
    // on a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 bytes of headers and then the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // The format block is 16 bytes long: PCM, one channel, sample rate, bytes per second, bytes
    // per sample frame, bits per sample. The fields must be written in this order.
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // 20 samples up and 20 down make a square wave, 200 Hz at the default rate. The cast keeps the
    // bit pattern of -800, which is what a signed 16-bit sample needs.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 40) < 20 ? 800 : -800));
}

class AudioTest : public TestWorld {
protected:
    // The old assets path is saved before it is replaced. Clips are unloaded so that none cached
    // under another folder answers a Load here.
    void SetUp() override {
        TestWorld::SetUp();
        assets_ = saveDir() / "assets";
        previousAssets_ = engine::Application::assetsPath();
        engine::Application::SetAssetsPath(assets_);
        AudioClip::UnloadAll();
        engine::AudioBackend::Install(nullptr);
    }
    // The world is reset first, while the backend and the clips that its sources may still be
    // using are in place. The base class comes last, mirroring SetUp.
    void TearDown() override {
        engine::World::Reset();
        engine::AudioBackend::Install(nullptr);
        AudioClip::UnloadAll();
        engine::Application::SetAssetsPath(previousAssets_);
        TestWorld::TearDown();
    }
    // Dereferences without a check, so it may be called only while a recording backend is current.
    RecordingAudioBackend& backend() { return *RecordingAudioBackend::Current(); }
    AudioSource* MakeSource() { return engine::GameObject::Create("Speaker")->AddComponent<AudioSource>(); }

    std::filesystem::path assets_, previousAssets_;
};

TEST_F(AudioTest, ClipsReadTheirLengthFromTheWavHeaderAndMissingOnesAreSilentAndLoggedOnce) {
    WriteWav(assets_ / "Audio/Beep.wav", 0.5f);
    auto beep = AudioClip::Load("Audio/Beep");
    EXPECT_FALSE(beep->silent());
    EXPECT_NEAR(beep->length(), 0.5f, 1e-3);
    EXPECT_EQ(beep, AudioClip::Load("Audio/Beep"));

    auto missing = AudioClip::Load("Audio/Nothing");
    // The second Load of the missing clip is there for the count below: it must not log another
    // line.
    AudioClip::Load("Audio/Nothing");
    EXPECT_TRUE(missing->silent());
    EXPECT_EQ(missing->length(), 0);
    int lines = 0;
    for (auto& r : logs()) lines += r.message.find("Audio/Nothing") != std::string::npos;
    EXPECT_EQ(lines, 1);

    // The file exists but has no WAV header, so it gives a silent clip just as a missing one does.
    std::ofstream(assets_ / "Audio/Broken.wav") << "not a wave";
    EXPECT_TRUE(AudioClip::Load("Audio/Broken")->silent());
    EXPECT_TRUE(AudioClip::Load("../escape")->silent());
}

TEST_F(AudioTest, APlayEndsAfterItsClipOnRealTimeAndALoopGoesOnUntilStopped) {
    AudioSource* source = MakeSource();
    source->clip = AudioClip::Create("Short", 0.25f);
    source->Play();
    engine::Time::SetTimeScale(0);  // sound keeps going while play is paused
    StepSeconds(0.2);
    EXPECT_TRUE(source->isPlaying());
    // 0.3 s in all, past the clip's 0.25 s, although game time has stood still.
    StepSeconds(0.1);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    // Four times the clip's length, so only the loop can keep it playing.
    StepSeconds(1.0);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    engine::Time::SetTimeScale(1);
}

TEST_F(AudioTest, MuteVolumeAndTheListenerReachTheBackendAndAPlayStartsOver) {
    AudioSource* source = MakeSource();
    source->clip = AudioClip::Create("Tone", 1.0f);
    // Volumes are held to at most 1, so 1.7 becomes 1.0.
    source->SetVolume(1.7f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->SetVolume(0.5f);
    source->Play();
    source->SetMute(true);
    engine::AudioListener::SetVolume(0.5f);
    source->SetMute(false);
    engine::AudioListener::SetVolume(1.0f);
    source->Play();

    // Each change of mute or listener volume during the play adds one record, so the indexes
    // follow the calls above: play, mute, listener 0.5, unmute, listener 1, and then the stop and
    // play of the second Play. Unmuted under the half listener, the volume is 0.5 * 0.5 = 0.25.
    const auto& r = backend().records();
    ASSERT_GE(r.size(), 6u);
    EXPECT_EQ(r[0].kind, RecordingAudioBackend::Kind::Play);
    EXPECT_FLOAT_EQ(r[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(r[1].volume, 0.0f);   // muted
    EXPECT_FLOAT_EQ(r[2].volume, 0.0f);   // still muted under the quieter listener
    EXPECT_FLOAT_EQ(r[3].volume, 0.25f);  // unmuted, listener at a half
    EXPECT_FLOAT_EQ(r[4].volume, 0.5f);
    EXPECT_EQ(r[5].kind, RecordingAudioBackend::Kind::Stop);  // the second play starts over
    EXPECT_EQ(r[5].voice, r[0].voice);
    EXPECT_EQ(r.back().kind, RecordingAudioBackend::Kind::Play);
}

TEST_F(AudioTest, OneShotsOverlapTheMainPlayAndStopWithTheSourceOrItsObject) {
    AudioSource* source = MakeSource();
    source->PlayOneShot(AudioClip::Create("A", 1.0f), 0.5f);
    source->PlayOneShot(AudioClip::Create("B", 1.0f));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(backend().Heard(), (std::vector<std::string>{"A", "B"}));
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    int stops = 0;
    // Each one-shot has its own voice, so switching the object off must stop two of them.
    for (auto& r : backend().records()) stops += r.kind == RecordingAudioBackend::Kind::Stop;
    EXPECT_EQ(stops, 2);
}

TEST_F(AudioTest, TheMixerPlaysAWavOnAChannelAndStopsIt) {
    // SDL picks its driver when audio is opened, so the variable is set before Open and removed
    // right after. The dummy driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = engine::audio::SdlMixerBackend::Open();
    unsetenv("SDL_AUDIODRIVER");
    if (!mixer) GTEST_SKIP() << "no audio driver";
    WriteWav(assets_ / "Audio/Tone.wav", 2.0f);
    auto tone = AudioClip::Load("Audio/Tone");
    // 7 is the voice number chosen by the caller. ChannelOf gives the mixer channel it plays on,
    // or -1 if it has none.
    mixer->Play(7, *tone, 0.5f, true);
    EXPECT_GE(mixer->ChannelOf(7), 0);
    mixer->Play(8, *AudioClip::Load("Audio/Missing"), 1.0f, false);  // silence, nothing breaks
    EXPECT_EQ(mixer->ChannelOf(8), -1);
    mixer->SetVolume(7, 0.1f);
    mixer->Stop(7);
    EXPECT_EQ(mixer->ChannelOf(7), -1);
}

}  // namespace

// The audio phase advances only the sources that started a play or a one-shot, until it finds
// them silent. However a source came to play again, it must advance exactly as one that has
// played all along, once a frame.
TEST_F(AudioTest, EverySourceThatPlaysAdvancesOnceAFrameHoweverItCameToPlay) {
    struct Case {
        const char* name;
        std::function<void(AudioSource* s)> before;  // then it plays its clip from the start
    };
    const std::vector<Case> cases = {
        {"a first play", [](AudioSource*) {}},
        {"played, stopped and played again in one frame",
         [](AudioSource* s) {
             s->Play();
             s->Stop();
         }},
        {"played twice in one frame", [](AudioSource* s) { s->Play(); }},
        {"played before, ended, silent for a while",
         [this](AudioSource* s) {
             s->Play();
             // Past the 0.5 s clip, so the play has ended and the source has been silent for some
             // frames.
             StepSeconds(0.6);
         }},
        {"a one-shot that ended",
         [this](AudioSource* s) {
             s->PlayOneShot(AudioClip::Create("Blip", 0.1f));
             StepSeconds(0.3);
         }},
        {"a one-shot still on", [](AudioSource* s) { s->PlayOneShot(AudioClip::Create("Long", 5.0f)); }},
        {"stopped with its object, then woken",
         [this](AudioSource* s) {
             s->Play();
             Step();
             // Switching the object off stops the play. Waking it must not leave the source
             // advancing twice a frame once it plays again.
             s->gameObject()->SetActive(false);
             Step();
             s->gameObject()->SetActive(true);
         }},
        {"beside a source destroyed while it played",
         [this](AudioSource*) {
             AudioSource* other = MakeSource();
             other->clip = AudioClip::Create("Other", 1.0f);
             other->Play();
             Step();
             engine::Destroy(other->gameObject());
             Step();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource* source = MakeSource();
        source->clip = AudioClip::Create("Half", 0.5f);
        c.before(source);
        // The twin is made after the history has run, so it is a plain first play to compare with.
        AudioSource* twin = MakeSource();
        twin->clip = source->clip;
        source->Play();
        twin->Play();
        // 12 frames are 0.2 s, well inside the 0.5 s clip, so neither source may end during the
        // loop.
        for (int frame = 0; frame < 12; ++frame) {
            Step();
            ASSERT_TRUE(twin->isPlaying());
            ASSERT_TRUE(source->isPlaying()) << frame;
            // Compared exactly: a source advanced twice or not at all in one frame differs from
            // its twin at once.
            ASSERT_EQ(source->time(), twin->time()) << frame;
        }
        EXPECT_GT(twin->time(), 0.1f);
        engine::Destroy(source->gameObject());
        engine::Destroy(twin->gameObject());
        Step();
    }
}
