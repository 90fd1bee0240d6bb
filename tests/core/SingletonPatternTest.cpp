/*
 * Pins down how SingletonPattern finds, creates, keeps and drops its one instance. AudioDesk uses
 * the default flags and counts its wake-ups, while SceneBound turns off both survival across
 * scenes and renaming. The tests load scenes through LoadNow and compare Instance(), which
 * searches for or makes an object, with Held(), which shows just the stored reference. Destruction
 * takes a frame to show, so a Step comes between destroying something and looking for it.
 */
#include "core/SingletonPattern.h"

#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

using namespace engine;

class AudioDesk : public SingletonPattern<AudioDesk> {
public:
    int awakes = 0;
    void Awake() override {
        // The base class must run first, since it settles which object is the instance. A
        // duplicate then fails the check and returns before the count, so awakes stays at 1 on the
        // survivor.
        SingletonPattern::Awake();
        if (!IsTheInstance()) return;
        ++awakes;
    }
    // Reads the stored reference without the search or creation that Instance() would trigger, so
    // a test can see it empty.
    static AudioDesk* Held() { return instance.get(); }
};

class SceneBound : public SingletonPattern<SceneBound> {
public:
    SceneBound() {
        // Set in the constructor, so both flags are in place before Awake can read them.
        dontDestroy = false;
        setObjectName = false;
    }
};

namespace {

class SingletonPatternTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        world().RegisterScene("First", 0, [] {});
        world().RegisterScene("Second", 1, [this] {
            // Read when the scene is built, not when it is registered, so a test can turn it on
            // after SetUp.
            if (bringDuplicate) GameObject::Create("Desk copy")->AddComponent<AudioDesk>();
        });
        world().LoadSceneNow("First");
    }
    void LoadNow(int index) {
        world().LoadScene(index);
        // The frame lets the requested load finish, since callers look at the new scene right
        // away.
        Step();
    }
    bool bringDuplicate = false;
};

TEST_F(SingletonPatternTest, InstanceMakesAnObjectNamedAfterTheClassThatOutlivesScenes) {
    AudioDesk* desk = AudioDesk::Instance();
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->gameObject()->name(), "AudioDesk");
    EXPECT_EQ(desk->awakes, 1) << "made on demand, it wakes at once";
    EXPECT_EQ(AudioDesk::Instance(), desk);
    LoadNow(1);
    EXPECT_EQ(AudioDesk::Instance(), desk);
    EXPECT_EQ(FindObjectsOfType<AudioDesk>().size(), 1u);
}

TEST_F(SingletonPatternTest, ADuplicateFromALaterSceneRemovesItsWholeObject) {
    AudioDesk* desk = AudioDesk::Instance();
    bringDuplicate = true;
    LoadNow(1);
    // The copy wakes during the load and is destroyed as a duplicate; this extra frame lets its
    // object disappear.
    Step();
    EXPECT_EQ(GameObject::Find("Desk copy"), nullptr);
    EXPECT_EQ(FindObjectsOfType<AudioDesk>().size(), 1u);
    EXPECT_EQ(AudioDesk::Held(), desk) << "the survivor stays the instance";
    EXPECT_EQ(AudioDesk::Instance(), desk);
    EXPECT_EQ(desk->awakes, 1);
}

TEST_F(SingletonPatternTest, AnObjectPlacedInASceneIsFoundAndBecomesTheInstance) {
    // Filled in by the scene builder through the reference capture, so it is valid only after
    // LoadNow(2).
    AudioDesk* placed = nullptr;
    world().RegisterScene("Placed", 2, [&] {
        placed = GameObject::Create("Placed desk")->AddComponent<AudioDesk>();
        EXPECT_EQ(AudioDesk::Instance(), placed) << "found by search before it has woken";
    });
    LoadNow(2);
    EXPECT_EQ(AudioDesk::Instance(), placed);
    // Renamed from "Placed desk" on waking, because AudioDesk leaves setObjectName on.
    EXPECT_EQ(placed->gameObject()->name(), "AudioDesk");
    EXPECT_EQ(placed->awakes, 1);
}

TEST_F(SingletonPatternTest, DestroyingTheHolderClearsTheInstanceAndTheNextReadSearchesAgain) {
    AudioDesk* first = AudioDesk::Instance();
    auto* spare = GameObject::Create("Spare");
    spare->SetActive(false);
    auto* waiting = spare->AddComponent<AudioDesk>();  // wakes only when active
    Destroy(first->gameObject());
    Step();
    // No instance is held although spare exists, as its component has not woken. Activating it
    // lets Instance() return that component instead of making a second one.
    EXPECT_EQ(AudioDesk::Held(), nullptr);
    spare->SetActive(true);
    EXPECT_EQ(AudioDesk::Instance(), waiting);
    EXPECT_EQ(FindObjectsOfType<AudioDesk>().size(), 1u);
}

TEST_F(SingletonPatternTest, WithoutItsFlagsTheObjectKeepsItsNameAndGoesWithItsScene) {
    auto* go = GameObject::Create("Local");
    SceneBound* local = go->AddComponent<SceneBound>();
    EXPECT_EQ(SceneBound::Instance(), local);
    EXPECT_EQ(go->name(), "Local");
    LoadNow(1);
    // Local went with its scene, so this makes a new object. Comparing it with the old pointer
    // would prove nothing, since a new object may get a freed address. setObjectName is off here,
    // but an object made on demand still takes the class name.
    SceneBound* fresh = SceneBound::Instance();
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameObject()->name(), "SceneBound") << "made on demand, it is named after the class";
    EXPECT_EQ(FindObjectsOfType<SceneBound>().size(), 1u);
}

}  // namespace
