/*
 * Drives the remote configuration manager through whole runs, from initialisation to the coin
 * value the game reads, mostly against a local HTTP server. A test first arranges settings, server
 * answers or a planned failure, then creates the objects with Boot, runs frames with Settle until
 * the run has ended, and last checks the event count, the log and the StartCoins asset. Tests that
 * loop or restart call TearDown and SetUp themselves. The server is a plain member of the fixture,
 * so its answers and hit counts live on through such a restart.
 */
#include "core/FirebaseRemoteConfigManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "core/FirebaseInitialization.h"
#include "core/FirstSceneController.h"
#include "core/IntVariable.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "sdk/Attribution.h"
#include "sdk/CloudServices.h"
#include "tests/core/RemoteTuningFixture.h"
#include "tests/support/TestHttpServer.h"

using sdk::RemoteConfig;

namespace {

class FirebaseRemoteConfigManagerTest : public RemoteTuningFixture {
protected:
    void SetUp() override {
        RemoteTuningFixture::SetUp();
        // Both flags are static, so a value left by an earlier test or round would otherwise carry
        // into this one.
        FirebaseInitialization::FirebaseInitialized = false;
        FirstSceneController::debugModeEnabled = false;
        // Reset here as well as at the declaration, because a test that calls SetUp again in its
        // body keeps the same fixture object and its old count.
        events = 0;
        connection = FirebaseRemoteConfigManager::DataLoadedFromServerEvent.Connect([this] { ++events; });
    }
    void TearDown() override {
        // The handler captures this fixture, so it is cut off before the base class takes its part
        // down.
        connection.Disconnect();
        RemoteTuningFixture::TearDown();
    }

    // Creates the two objects in either order and leaves the frames to the caller. With false, the
    // manager lives through three frames without an initialiser, so it has to wait for one.
    // Settings, server answers and planned failures belong before this call.
    void Boot(bool initialiserFirst = true) {
        if (initialiserFirst) engine::GameObject::Create("Firebase")->AddComponent<FirebaseInitialization>();
        manager = FirebaseRemoteConfigManager::Instance();
        if (!initialiserFirst) {
            Step(3);
            engine::GameObject::Create("Firebase")->AddComponent<FirebaseInitialization>();
        }
    }
    // Steps frames until `done` holds or two seconds of wall time have passed.
    bool StepUntil(const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        // The condition is tested before the first step, so a condition that already holds costs
        // no frame. It is also tested once more after the last step, before the time is looked at
        // again.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Step();
            // A fetch runs against real time, not against frames. The short sleep gives the server
            // time to answer instead of spending thousands of frames on the wait.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Runs until the road has ended one way or another, then a few frames more.
    void Settle() {
        // The result is dropped on purpose: if no ending shows up within two seconds, the
        // expectations of the test fail by themselves. An ending is either the event or one of the
        // log lines that report a failed or pending step.
        StepUntil([this] {
            return events > 0 || Logged("RC Fetch") || Logged("Fetch encountered") || Logged("still pending") ||
                   Logged("activating the fetched values failed") || Logged("Could not resolve");
        });
        // Work that reacts to the event or to the log line may need later frames, so the values
        // are read after three more.
        Step(3);
    }
    std::string AllLines() const {
        std::string all;
        for (auto& r : logs()) all += r.message + "\n";
        return all;
    }
    // Reads the asset the applier writes to, not the manager, so a test sees whether a value went
    // the whole way. It holds 500 as long as nothing else was applied.
    int StartCoins() { return engine::Resources::Load<IntVariable>("Variables/StartCoins")->Value(); }
    std::string Document(const std::string& startCoins) {
        // The number goes in without quotes: Document("777") gives {"startCoins": 777,
        // "test_message": "hello"}.
        return R"({"startCoins": )" + startCoins + R"(, "test_message": "hello"})";
    }

    FirebaseRemoteConfigManager* manager = nullptr;
    int events = 0;
    engine::ScopedConnection connection;
    TestHttpServer server;
};

// With no address set, the run still ends in the event and counts as loaded. This differs from an
// address that cannot be reached, where no event is raised.
TEST_F(FirebaseRemoteConfigManagerTest, WithNoAddressTheDefaultsAreServedAndTheApplierRuns) {
    Boot();
    Settle();
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(manager->DataLoadedFromServer());
    EXPECT_EQ(manager->GetStringValue("test_message"), "Remote configuration defaults are in use");
    EXPECT_EQ(manager->GetIntValue("startCoins"), 500);
    // An applier whose first frame comes after the event applies at once.
    auto* late = engine::GameObject::Create("Late")->AddComponent<RemoteConfigDefaultValuesHelper>();
    late->WireEditorReferences();
    // Created after the event has already been raised, this applier cannot be woken by it and has
    // to find the loaded state by itself in its first frames.
    Step(2);
    EXPECT_TRUE(Logged("step 20 applied"));
}

TEST_F(FirebaseRemoteConfigManagerTest, AFetchedDocumentReachesTheApplierAfterActivation) {
    server.Set("/rc", {200, Document("777"), "", {}});
    engine::Settings::Set(RemoteConfig::URL_SETTING, server.Url("/rc"));
    // The applier waits for the event: its first frame comes before the fetch ends.
    Step();
    Boot();
    Settle();
    EXPECT_EQ(events, 1);
    EXPECT_EQ(server.hits("/rc"), 1);
    EXPECT_EQ(manager->GetStringValue("test_message"), "hello");
    EXPECT_EQ(StartCoins(), 777);
    EXPECT_TRUE(Logged("Fetch completed successfully!"));
    EXPECT_TRUE(Logged("Remote data loaded and ready (last fetch time"));
    // A successful fetch also leaves a cache file in the save directory; the restart test further
    // down builds on it.
    EXPECT_TRUE(std::filesystem::exists(saveDir() / RemoteConfig::CACHE_FILE));
}

TEST_F(FirebaseRemoteConfigManagerTest, InitialisationStartsOnceWhicheverComesFirst) {
    for (bool initialiserFirst : {true, false}) {
        SCOPED_TRACE(initialiserFirst);
        // The framework has already run SetUp once, so each round begins by taking that world
        // down. The framework's own TearDown then matches the SetUp of the last round.
        TearDown();
        SetUp();
        Boot(initialiserFirst);
        Settle();
        // Ten frames beyond the end give a second initialisation the chance to show itself as a
        // second event or a second "Fetching data..." line.
        Step(10);
        EXPECT_EQ(events, 1);
        int fetches = 0;
        for (auto& r : logs())
            if (r.message == "Fetching data...") ++fetches;
        EXPECT_EQ(fetches, 1);
    }
}

// A bad dependency status stops the run ahead of the fetch: the initialised flag stays false, no
// event is raised and the status appears in the log.
TEST_F(FirebaseRemoteConfigManagerTest, AFailedDependencyCheckEndsTheRoadBeforeAnyFetch) {
    engine::Settings::Set(sdk::CloudServices::DEPENDENCY_STATUS_SETTING, "UnavailableMissing");
    Boot();
    Settle();
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(manager->DataLoadedFromServer());
    EXPECT_FALSE(FirebaseInitialization::FirebaseInitialized);
    EXPECT_TRUE(Logged("UnavailableMissing"));
    EXPECT_FALSE(Logged("Fetching data..."));
}

TEST_F(FirebaseRemoteConfigManagerTest, TheAttributionObjectHearsThatTheCloudIsReady) {
    // The object is found by its name, so it has to exist under exactly this name before the
    // initialisation runs. No component is added to it here.
    engine::GameObject::Create(sdk::Attribution::OBJECT_NAME);
    Boot();
    Settle();
    EXPECT_TRUE(sdk::Attribution::cloudReady());
}

// Each failure must end in its own log line, with no event, a manager that does not count as
// loaded, and StartCoins still at 500.
TEST_F(FirebaseRemoteConfigManagerTest, FetchFailuresLeaveTheEditorValues) {
    struct Case {
        const char* what;
        TestHttpServer::Answer answer;
        const char* line;
    };
    const Case cases[] = {
        {"throttled", {429, "slow down", "Retry-After: 120\r\n", {}}, "RC Fetch throttled until "},
        {"server error", {500, "oops", "", {}}, "RC Fetch failed for unknown reason Error"},
        {"not an object", {200, "[1, 2]", "", {}}, "is not a JSON object of keys to values"},
        {"not JSON", {200, "<html>", "", {}}, "is not a JSON object of keys to values"},
        {"too large", {200, std::string(5000, ' ') + Document("1"), "", {}}, "larger than 4096 bytes"},
        // Last: the test server answers one request at a time.
        {"too slow", {200, Document("1"), "", std::chrono::milliseconds(1500)}, "RC Fetch failed for unknown reason"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        engine::Settings::Set(RemoteConfig::TIMEOUT_MS_SETTING, "300");
        engine::Settings::Set(RemoteConfig::MAX_BYTES_SETTING, "4096");
        server.Set("/rc", c.answer);
        engine::Settings::Set(RemoteConfig::URL_SETTING, server.Url("/rc"));
        Boot();
        Settle();
        // Settle stops at the first line that reports an ending, which need not be the line this
        // case names. If the line is already there, this runs no frame.
        StepUntil([&] { return Logged(c.line); });
        EXPECT_TRUE(Logged(c.line)) << AllLines();
        EXPECT_EQ(events, 0);
        EXPECT_FALSE(manager->DataLoadedFromServer());
        EXPECT_EQ(StartCoins(), 500);
    }
}

TEST_F(FirebaseRemoteConfigManagerTest, AnUnreachableServerLeavesTheDefaultsWithALine) {
    // The port is read while the server still runs; after Stop the address is well formed but has
    // no server behind it.
    int port = server.port();
    server.Stop();
    engine::Settings::Set(RemoteConfig::URL_SETTING, "http://127.0.0.1:" + std::to_string(port) + "/rc");
    Boot();
    Settle();
    EXPECT_EQ(events, 0);
    // Two lines are expected for one failure: one from the configuration service with the address,
    // and one from the manager with the outcome.
    EXPECT_TRUE(Logged("[RemoteConfig] fetch from http://127.0.0.1"));
    EXPECT_TRUE(Logged("RC Fetch failed for unknown reason Error"));
}

// Three chains are followed: /a and /b point at each other without end, /file points at a local
// file, and /ok leads to a real document. The last one alone may raise the event and change the
// coins, from 500 to 321. A file address is accepted when the setting names it directly, as the
// next test shows, but not as the goal of a redirect.
TEST_F(FirebaseRemoteConfigManagerTest, RedirectsAreBoundedAndNeverLeadToAFile) {
    server.Set("/a", {302, "", "Location: /b\r\n", {}});
    server.Set("/b", {302, "", "Location: /a\r\n", {}});
    server.Set("/file", {302, "", "Location: file:///etc/hostname\r\n", {}});
    server.Set("/ok", {302, "", "Location: /doc\r\n", {}});
    server.Set("/doc", {200, Document("321"), "", {}});
    for (const char* path : {"/a", "/file", "/ok"}) {
        SCOPED_TRACE(path);
        TearDown();
        SetUp();
        server.Set("/a", {302, "", "Location: /b\r\n", {}});
        server.Set("/b", {302, "", "Location: /a\r\n", {}});
        server.Set("/file", {302, "", "Location: file:///etc/hostname\r\n", {}});
        server.Set("/ok", {302, "", "Location: /doc\r\n", {}});
        server.Set("/doc", {200, Document("321"), "", {}});
        engine::Settings::Set(RemoteConfig::URL_SETTING, server.Url(path));
        Boot();
        Settle();
        EXPECT_EQ(events, std::string(path) == "/ok" ? 1 : 0);
        EXPECT_EQ(StartCoins(), std::string(path) == "/ok" ? 321 : 500);
    }
}

TEST_F(FirebaseRemoteConfigManagerTest, AFileAddressIsFetchedToo) {
    auto file = saveDir() / "remote.json";
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before the fetch can read it.
    std::ofstream(file) << Document("654");
    engine::Settings::Set(RemoteConfig::URL_SETTING, "file://" + file.string());
    Boot();
    Settle();
    EXPECT_EQ(events, 1);
    EXPECT_EQ(StartCoins(), 654);
}

// Follows one cache file through three restarts. The first fetch stores 901; 100 s later the cache
// answers and the hit count stays 1. In development mode a request is made, which raises the count
// to 2 and stores 902. After 2000 s more the server answers 503, and the cached 902 is served with
// the event raised as usual.
TEST_F(FirebaseRemoteConfigManagerTest, TheCachedFetchServesARestartWithinItsAgeAndWhenTheServerFails) {
    server.Set("/rc", {200, Document("901"), "", {}});
    engine::Settings::Set(RemoteConfig::URL_SETTING, server.Url("/rc"));
    Boot();
    Settle();
    ASSERT_EQ(StartCoins(), 901);
    ASSERT_EQ(server.hits("/rc"), 1);

    // A restart 100 s later: within the cache age, no request is made.
    auto restart = [&](std::chrono::seconds later) {
        auto dir = saveDir();
        auto cache = dir / RemoteConfig::CACHE_FILE;
        std::string kept;
        {
            std::ifstream in(cache);
            kept.assign(std::istreambuf_iterator<char>(in), {});
        }
        auto now = clock.Now();
        TearDown();
        SetUp();
        clock.Set(now + later);
        std::ofstream(saveDir() / RemoteConfig::CACHE_FILE) << kept;
        server.Set("/rc", {200, Document("902"), "", {}});
        engine::Settings::Set(RemoteConfig::URL_SETTING, server.Url("/rc"));
    };
    restart(std::chrono::seconds(100));
    Boot();
    Settle();
    EXPECT_EQ(StartCoins(), 901);
    EXPECT_EQ(server.hits("/rc"), 1);
    EXPECT_TRUE(Logged("is recent; no request made"));

    // The development mode asks for a cache age of 0: the request is made.
    restart(std::chrono::seconds(100));
    // Must come after the restart, since SetUp turns the flag off.
    FirstSceneController::debugModeEnabled = true;
    Boot();
    Settle();
    EXPECT_EQ(StartCoins(), 902);
    EXPECT_EQ(server.hits("/rc"), 2);

    // Past the cache age with the server failing: the cached fetch stands in.
    restart(std::chrono::seconds(2000));
    // Replaces the good answer that the restart has just given to the server.
    server.Set("/rc", {503, "", "", {}});
    Boot();
    Settle();
    EXPECT_EQ(events, 1);
    EXPECT_EQ(StartCoins(), 902);
    EXPECT_TRUE(Logged("serving the fetch cached at"));
}

TEST_F(FirebaseRemoteConfigManagerTest, AFailedActivationIsNotAnnouncedAsLoaded) {
    // Planned before Boot, so that the activation of this run meets the failure. Fetching without
    // an address succeeds, which leaves activation as the one step that goes wrong.
    RemoteConfig::DefaultInstance().FailNext(RemoteConfig::Operation::Activate);
    Boot();
    Settle();
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(manager->DataLoadedFromServer());
    EXPECT_TRUE(Logged("activating the fetched values failed"));
}

// Failing to set the defaults is logged but does not end the run: the fetch and the event still
// follow.
TEST_F(FirebaseRemoteConfigManagerTest, FailedDefaultsStillFetch) {
    RemoteConfig::DefaultInstance().FailNext(RemoteConfig::Operation::SetDefaults);
    Boot();
    Settle();
    EXPECT_TRUE(Logged("setting the defaults was cancelled or failed"));
    EXPECT_TRUE(Logged("Fetching data..."));
    EXPECT_EQ(events, 1);
}

TEST_F(FirebaseRemoteConfigManagerTest, ASecondFetchWhileOneRunsIsPending) {
    server.Set("/rc", {200, Document("5"), "", std::chrono::milliseconds(200)});
    engine::Settings::Set(RemoteConfig::URL_SETTING, server.Url("/rc"));
    Boot();
    StepUntil([] { return false; });  // two seconds: the first fetch is under way, then done
    ASSERT_EQ(events, 1);
    // Occupies the service behind the manager's back. A cache age of 0 forces a real request, and
    // its answer takes 200 ms, so it is still running when the manager asks for its own fetch and
    // two frames pass.
    RemoteConfig::DefaultInstance().FetchAsync(std::chrono::seconds(0), [](RemoteConfig::TaskState) {});
    manager->FetchDataAsync();
    Step(2);
    EXPECT_TRUE(Logged("Latest Fetch call still pending."));
}

TEST_F(FirebaseRemoteConfigManagerTest, DefaultLists) {
    manager = FirebaseRemoteConfigManager::Instance();
    // The lists are replaced before the manager's first stepped frame, and the flag set below
    // stands in for the initialiser object, so Boot is not used here.
    manager->defaultStringValues = {{"a", "one"}, {"empty", ""}, {"", "nameless"}, {"dup", "first"}};
    manager->defaultIntValues = {{"zero", 0}, {"dup", 2}};
    FirebaseInitialization::FirebaseInitialized = true;
    Step(3);
    // Six entries come down to three. The entry with empty text is dropped while the integer 0 is
    // kept, and "dup" counts once with its string value, the first one given. That leaves room for
    // just one of "a" and the entry without a name.
    EXPECT_EQ(manager->defaultValues.size(), 3u);
    EXPECT_FALSE(manager->defaultValues.count("empty"));
    EXPECT_TRUE(manager->defaultValues.count("zero"));
    EXPECT_EQ(std::get<std::string>(manager->defaultValues.at("dup")), "first");
    EXPECT_TRUE(Logged("'dup' is given twice"));
    Settle();
    EXPECT_EQ(events, 1);  // the duplicate does not stop the road
}

TEST_F(FirebaseRemoteConfigManagerTest, IntegerReads) {
    manager = FirebaseRemoteConfigManager::Instance();
    // The numbers are given as text, so reading them as integers has to parse them. 2147483648 is
    // one above the largest 32-bit value and gives no result, while -2147483648 is the smallest
    // one and is still accepted.
    manager->defaultStringValues = {{"big", "2147483648"}, {"low", "-2147483648"}, {"word", "many"}};
    FirebaseInitialization::FirebaseInitialized = true;
    Step(3);
    EXPECT_EQ(manager->GetIntValue("big"), std::nullopt);
    EXPECT_TRUE(Logged("'big' holds 2147483648, outside the 32-bit range"));
    EXPECT_EQ(manager->GetIntValue("low"), INT32_MIN);
    EXPECT_EQ(manager->GetIntValue("word"), std::nullopt);
    // A missing key and a text that is no number give the same empty result, so a caller cannot
    // tell them apart by the value.
    EXPECT_EQ(manager->GetIntValue("absent"), std::nullopt);
    manager->DisplayAllKeys();
    EXPECT_TRUE(Logged("Current Keys:"));
    EXPECT_TRUE(Logged("    word"));
}

}  // namespace
