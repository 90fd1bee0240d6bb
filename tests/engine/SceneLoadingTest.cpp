/*
 * Checks how scenes replace one another and how text messages from the platform reach objects by
 * name. The fixture registers two scenes whose builders each create one object, and loads A at
 * once, so the tests start from a known scene. Loads and messages are only requested by the calls;
 * their effects are checked after Step has run the frames they need. Refused requests show up in
 * return values, and undeliverable messages in the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/PlatformMessages.h"
#include "engine/Settings.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class SceneLoadingTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        world().RegisterScene("A", 0, [] { GameObject::Create("InA"); });
        world().RegisterScene("B", 1, [this] {
            GameObject::Create("InB");
            // Records that an object can already be found by name while its scene's builder is
            // still running.
            seenAwakeInB = GameObject::Find("InB") != nullptr;
        });
        world().LoadSceneNow("A");
    }
    bool seenAwakeInB = false;
};

TEST_F(SceneLoadingTest, TheLoadedNotificationNamesTheSceneOnceItsObjectsAreThere) {
    std::vector<std::string> loaded;
    // These checks run inside the Step below; the comparison of loaded at the end catches a
    // handler that was never called.
    world().sceneLoaded.Connect([&](Scene s) {
        loaded.push_back(s.name + "/" + std::to_string(s.buildIndex));
        EXPECT_NE(GameObject::Find("InB"), nullptr);
        EXPECT_EQ(GameObject::Find("InA"), nullptr) << "the old scene is gone first";
    });
    world().LoadScene(1);
    EXPECT_TRUE(loaded.empty()) << "a load waits for the end of the frame";
    Step();
    EXPECT_EQ(loaded, std::vector<std::string>{"B/1"});
}

TEST_F(SceneLoadingTest, ABackgroundLoadReportsProgressFromZeroToOneAndThenReplacesTheScene) {
    auto op = world().LoadSceneAsync("B");
    ASSERT_TRUE(op);
    EXPECT_EQ(op->progress(), 0.0f);
    std::vector<float> seen;
    // Stops one frame short of the full load: progress must have grown on each step while A stays
    // active. The next Step is the one that finishes and swaps the scenes.
    for (int i = 0; i < AsyncOperation::LOAD_FRAMES - 1; ++i) {
        Step();
        seen.push_back(op->progress());
        EXPECT_FALSE(op->isDone());
        EXPECT_EQ(world().activeScene().name, "A");
    }
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GT(seen[i], seen[i - 1]);
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(world().activeScene().name, "B");
    EXPECT_TRUE(seenAwakeInB);
}

TEST_F(SceneLoadingTest, AnUnknownSceneIsRefusedWithALogLine) {
    EXPECT_EQ(world().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_FALSE(world().LoadScene("Nowhere"));
    EXPECT_TRUE(Logged("'Nowhere' couldn't be loaded"));
}

class Receiver : public Behaviour {
public:
    std::vector<std::string> got;
    void Awake() override {
        // Listening from Awake puts the handler in place before the frame that delivers the
        // message.
        PlatformMessages::Listen(this, "Hello", [this](const std::string& m) { got.push_back(m); });
    }
};

TEST_F(SceneLoadingTest, PlatformMessagesReachTheNamedObjectOnTheNextFrame) {
    auto* r = GameObject::Create("Target")->AddComponent<Receiver>();
    GameObject::Create("Other")->AddComponent<Receiver>();
    PlatformMessages::Send("Target", "Hello", "a:b#c");
    EXPECT_TRUE(r->got.empty()) << "never inside the call";
    Step();
    EXPECT_EQ(r->got, std::vector<std::string>{"a:b#c"});

    struct Case {
        const char* encoded;
        bool sent;
        std::string text;
    };
    // Only the first two colons separate: "Target:Hello:x:y" is object Target, message Hello, text
    // "x:y". The text may be left out and arrives empty, but a missing message name or an empty
    // object name is refused and delivers nothing.
    for (const Case& c : {Case{"Target:Hello:x:y", true, "x:y"}, Case{"Target:Hello", true, ""},
                          Case{"Target", false, ""}, Case{":Hello:x", false, ""}}) {
        r->got.clear();
        EXPECT_EQ(PlatformMessages::SendEncoded(c.encoded), c.sent) << c.encoded;
        Step();
        EXPECT_EQ(r->got, c.sent ? std::vector<std::string>{c.text} : std::vector<std::string>{}) << c.encoded;
    }
}

TEST_F(SceneLoadingTest, AMessageNobodyReceivesIsLoggedAndDropped) {
    GameObject::Create("Target")->AddComponent<Receiver>();
    Settings::Set(PlatformMessages::MESSAGES_SETTING, "Missing:Hello:1\nTarget:Unknown:2");
    // The count is of messages queued, one per line of the setting, not of those received. Both
    // fail later, during Step, each with its own log line.
    EXPECT_EQ(PlatformMessages::SendFromSettings(), 2);
    Step();
    EXPECT_TRUE(Logged("no such object"));
    EXPECT_TRUE(Logged("nothing there receives it"));
}

}  // namespace
