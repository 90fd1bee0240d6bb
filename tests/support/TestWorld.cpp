/*
 * Puts the engine, the SDK layers and the game's statics into a known state around each test.
 * SetUp prepares the folder, log capture, world, random seed and clock; TearDown undoes them and
 * restores the statics, and the Step methods advance the world by fixed frames in between.
 */
#include "tests/support/TestWorld.h"

#include <unistd.h>

#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/Templates.h"
#include "engine/MainThread.h"
#include "sdk/AdMediation.h"
#include "sdk/Analytics.h"
#include "sdk/RemoteConfig.h"
#include "sdk/Attribution.h"
#include "sdk/Social.h"
#include "tests/support/GameStatics.h"

void TestWorld::SetUp() {
    static int counter = 0;
    logs_.clear();
    // The process id separates test programs running in parallel, the counter the tests within
    // one.
    saveDir_ = std::filesystem::temp_directory_path() /
               ("orbchain-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(saveDir_);
    std::filesystem::create_directories(saveDir_);
    engine::Application::SetPersistentDataPath(saveDir_);
    engine::Log::SetSink([this](const engine::LogRecord& r) { logs_.push_back(r); });
    engine::World::Reset();
    engine::detail::TakeMainThreadQueue();  // results meant for an earlier test
    engine::Resources::UnloadAssets();  // each test starts from the authored data assets
    engine::Random::InitState(12345);
    clock.Install();
}

void TestWorld::TearDown() {
    engine::World::Reset();
    engine::Templates::Clear();
    engine::Settings::Clear();
    sdk::Analytics::Reset();
    sdk::Social::Reset();
    sdk::Attribution::Reset();
    sdk::AdMediation::Reset();
    sdk::RemoteConfig::Reset();
    // Comes after the world reset, so values written while the world goes down are put back too.
    RestoreGameStatics();
    engine::detail::TakeMainThreadQueue();
    engine::WallClock::ResetSource();
    // The sink captured this fixture, so it must be replaced before the fixture is destroyed.
    engine::Log::SetSink({});
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing.
    std::filesystem::remove_all(saveDir_, ec);
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) world().Step(FRAME);
}

void TestWorld::StepSeconds(double seconds) {
    // The small allowance absorbs rounding in the summed frame times, which could otherwise cost
    // one frame too many.
    double end = engine::Time::unscaledTimeAsDouble() + seconds - 1e-9;
    while (engine::Time::unscaledTimeAsDouble() < end) world().Step(FRAME);
}

bool TestWorld::Logged(const std::string& fragment) const {
    for (auto& r : logs_)
        if (r.message.find(fragment) != std::string::npos) return true;
    return false;
}
