/*
 * Checks how the player comes to allow notifications: through the settings switch, through the
 * Android 13 popup in the map-entry chain, and through the answers the system sends back. Each
 * case first sets up the platform (SDK level, permission, answer to a request) and the stored
 * values, then creates or runs the component, because that is when they are read. A request to the
 * system is answered a frame later, so state is checked both before and after that frame. The
 * closing tests cover the iOS step and the controller that counts scene entries and creates the
 * shared object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Android13NotificationPopup.h"
#include "core/BaseController.h"
#include "core/ButtonNotificationsToggle.h"
#include "core/DonotDestroyOnLoad.h"
#include "core/IOSNativePopupsChecker.h"
#include "core/NotificationAndroid.h"
#include "core/NotificationManager.h"
#include "core/SoundManager.h"
#include "engine/EncryptedPrefs.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/PlatformMessages.h"
#include "engine/PlayerPrefs.h"
#include "engine/Settings.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "level/LevelController.h"
#include "scenes/SharedObjects.h"
#include "sdk/AndroidBridge.h"
#include "sdk/NotificationsPlugin.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Settings;
using sdk::AndroidBridge;

namespace {

constexpr const char* ENABLED_KEY = ButtonNotificationsToggle::NOTIFICATIONS_ENABLED_KEY;

// Permissions, sound requests and the unlock level are held statically and would leak between
// tests. The permissions are reset at both ends, and the level goes back to 1 because the popup
// tests raise it.
class NotificationPermissionTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        AndroidBridge::ResetPermissions();
        SoundManager::ClearRequests();
    }
    void TearDown() override {
        TestWorld::TearDown();
        AndroidBridge::ResetPermissions();
        LevelController::SetUnlockLevel(1);
    }
    // `answer` is what the system will reply if it is asked. It has no effect in cases where no
    // request is made.
    void Platform(const char* sdk, const char* permission, const char* answer = "grant") {
        Settings::Set(AndroidBridge::SDK_INT_SETTING, sdk);
        Settings::Set(AndroidBridge::PERMISSION_SETTING, permission);
        Settings::Set(AndroidBridge::PERMISSION_ANSWER_SETTING, answer);
    }
    // The switch settles its state during the frame run here, so the platform and the stored
    // choice must be set before this call.
    ButtonNotificationsToggle* MakeSwitch() {
        GameObject* go = GameObject::Create("NotificationsToggle");
        go->AddComponent<engine::Button>();
        auto* toggle = go->AddComponent<ButtonNotificationsToggle>();
        toggle->on = GameObject::Create("On", go->transform());
        toggle->off = GameObject::Create("Off", go->transform());
        Step();  // its first frame
        return toggle;
    }
    static void Click(ButtonNotificationsToggle* t) { t->GetComponent<engine::Button>()->onClick.Invoke(); }
    static bool Allowed() { return NotificationManager::Instance()->NotificationsAllowed(); }
};

TEST_F(NotificationPermissionTest, TheSwitchStartsFromTheStoredChoiceOrThePlatformsDefault) {
    struct Case {
        const char* sdk;
        const char* permission;
        int stored;  // -1: absent
        bool on;
        int storedAfter;
    };
    // With nothing stored, SDK 31 starts on and writes nothing, whereas SDK 33 with the permission
    // granted starts on and stores 1. A denied permission on 34 starts off, also without storing.
    // A stored choice wins in both directions and is left unchanged.
    for (const Case& c : {Case{"31", "denied", -1, true, -1}, Case{"33", "granted", -1, true, 1},
                          Case{"34", "denied", -1, false, -1}, Case{"33", "granted", 0, false, 0},
                          Case{"29", "granted", 0, false, 0}, Case{"33", "denied", 1, true, 1}}) {
        engine::World::Reset();
        AndroidBridge::ResetPermissions();
        Platform(c.sdk, c.permission);
        if (c.stored < 0)
            PlayerPrefs::DeleteKey(ENABLED_KEY);
        else
            PlayerPrefs::SetInt(ENABLED_KEY, c.stored);
        // Puts the manager in the opposite state first, so a match afterwards proves that the
        // switch itself has set it.
        NotificationManager::Instance()->SetNotificationsAllowed(!c.on);
        ButtonNotificationsToggle* t = MakeSwitch();
        std::string what = std::string("sdk ") + c.sdk + ", " + c.permission + ", stored " + std::to_string(c.stored);
        EXPECT_EQ(t->IsOn(), c.on) << what;
        EXPECT_EQ(t->on->activeSelf(), c.on) << what;
        EXPECT_EQ(t->off->activeSelf(), !c.on) << what;
        EXPECT_EQ(Allowed(), c.on) << what;
        // The default of -1 tells an absent key from a stored 0, which mean different things at
        // the next start.
        EXPECT_EQ(PlayerPrefs::GetInt(ENABLED_KEY, -1), c.storedAfter) << what;
    }
}

TEST_F(NotificationPermissionTest, SwitchingOffCancelsTheListedNotifications) {
    Platform("30", "granted");
    NotificationAndroid listed, unlisted;
    listed.ID = 1;
    unlisted.ID = 2;
    NotificationManager::Instance()->listOfNotifications = {&listed};
    ButtonNotificationsToggle* t = MakeSwitch();
    // Scheduled only after the switch has had its first frame and allowed notifications; before
    // that, the manager might drop the requests.
    NotificationManager::Instance()->SetNotification(&listed);
    NotificationManager::Instance()->SetNotification(&unlisted);
    Click(t);
    EXPECT_FALSE(t->IsOn());
    EXPECT_FALSE(Allowed());
    EXPECT_EQ(PlayerPrefs::GetInt(ENABLED_KEY, -1), 0);
    ASSERT_EQ(sdk::NotificationsPlugin::Read().size(), 1u);
    // Switching off cancels by way of the manager's list, so the entry with id 2, which is not on
    // it, stays scheduled.
    EXPECT_EQ(sdk::NotificationsPlugin::Read()[0].id, 2);
    ASSERT_FALSE(SoundManager::Requests().empty());
    EXPECT_EQ(SoundManager::Requests().back().sound, Sounds::BUTTON_CLICK);
    // On SDK 30 there is no system answer to wait for, so the second click takes effect at once.
    Click(t);
    EXPECT_TRUE(t->IsOn());
    EXPECT_TRUE(Allowed());
}

TEST_F(NotificationPermissionTest, OnAndroid13TheSystemsAnswerDecidesHoweverLongItTakes) {
    for (const char* answer : {"grant", "deny"}) {
        engine::World::Reset();
        AndroidBridge::ResetPermissions();
        PlayerPrefs::DeleteKey(ENABLED_KEY);
        Platform("33", "denied", answer);
        ButtonNotificationsToggle* t = MakeSwitch();
        // The switch must start off, otherwise the click below would turn it off and never ask the
        // system.
        ASSERT_FALSE(t->IsOn());
        Click(t);
        EXPECT_FALSE(t->IsOn()) << "nothing changes before the answer";
        Step();
        const bool granted = std::string(answer) == "grant";
        EXPECT_EQ(t->IsOn(), granted) << answer;
        EXPECT_EQ(Allowed(), granted) << answer;
        // A refusal stores nothing rather than 0. The next start therefore follows the system's
        // permission again instead of a fixed "off".
        EXPECT_EQ(PlayerPrefs::GetInt(ENABLED_KEY, -1), granted ? 1 : -1) << answer;
    }
}

// Runs the popup as one step of a chain. `ends` collects the skipped flag each time the step
// finishes, so an empty list means it is still waiting and two entries would mean it ended twice.
class PermissionPopupTest : public NotificationPermissionTest {
protected:
    void SetUp() override {
        NotificationPermissionTest::SetUp();
        // The popup is made from a template, so the templates have to be registered before a step
        // is run.
        scenes::RegisterSharedTemplates();
        events = GameObject::Create("EventSystem");
        events->AddComponent<engine::EventSystem>();
        step = GameObject::Create("Android13NotificationPopup")->AddComponent<Android13NotificationPopup>();
        step->AssignActionOnFinishedRewarding([this](bool skipped) { ends.push_back(skipped); });
    }
    // Starts the step as the map-entry chain does: with input held.
    void Run() {
        events->SetActive(false);
        step->CheckRewarding(false);
    }
    // Call only while the popup exists, since it is dereferenced here. A path that leads nowhere
    // gives null.
    engine::Button* PopupButton(const char* path) const {
        auto* t = step->notificationPermissionPopup->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    }
    GameObject* events = nullptr;
    Android13NotificationPopup* step = nullptr;
    std::vector<bool> ends;
};

TEST_F(PermissionPopupTest, ThePopupShowsOnlyOnAndroid13AtTheExactUnlockLevelWhileUnanswered) {
    struct Case {
        const char* sdk;
        int unlock;
        int status;  // stored "NotificationPermissionStatus"; 0 stands for absent too
        bool shows;
    };
    // Only the first case meets every condition. The others miss one each: an unlock level on
    // either side of 12, an SDK below 33, or an answer already stored, whether 1 for OK or -1 for
    // skip.
    for (const Case& c : {Case{"33", 12, 0, true}, Case{"33", 13, 0, false}, Case{"33", 11, 0, false},
                          Case{"32", 12, 0, false}, Case{"34", 12, 1, false}, Case{"33", 12, -1, false}}) {
        // The same step object serves all rounds, so whatever the last round recorded has to be
        // cleared first.
        ends.clear();
        Platform(c.sdk, "denied");
        LevelController::SetUnlockLevel(c.unlock);
        if (c.status == 0)
            PlayerPrefs::DeleteKey(Android13NotificationPopup::NOTIF_REMINDER_PREFS_NAME);
        else
            PlayerPrefs::SetInt(Android13NotificationPopup::NOTIF_REMINDER_PREFS_NAME, c.status);
        Run();
        std::string what = std::string("sdk ") + c.sdk + ", unlock " + std::to_string(c.unlock) + ", status " +
                           std::to_string(c.status);
        EXPECT_EQ(static_cast<bool>(step->notificationPermissionPopup), c.shows) << what;
        // Run leaves input held. The step opens it only if the popup needs taps; when it passes
        // straight through, it reports true and leaves input to the chain.
        EXPECT_EQ(events->activeSelf(), c.shows) << what << ": input is open only for the popup";
        EXPECT_EQ(ends, c.shows ? std::vector<bool>{} : std::vector<bool>{true}) << what;
        if (step->notificationPermissionPopup) {
            // The popup is removed and a frame run so that the next round does not find this one
            // still there and take it for its own.
            engine::Destroy(step->notificationPermissionPopup.get());
            Step();
        }
    }
}

TEST_F(PermissionPopupTest, SkipStoresItsAnswerEndsTheStepAndTheNextEntryPasses) {
    Platform("33", "denied");
    LevelController::SetUnlockLevel(12);
    Run();
    ASSERT_TRUE(step->notificationPermissionPopup);
    engine::Button* skip = PopupButton(Android13NotificationPopup::SKIP_BUTTON_PATH);
    ASSERT_TRUE(skip);
    skip->onClick.Invoke();
    skip->onClick.Invoke();  // a second tap while it goes
    EXPECT_EQ(PlayerPrefs::GetInt(Android13NotificationPopup::NOTIF_REMINDER_PREFS_NAME), -1);
    // Exactly one entry: the second tap must not end the step again, as that would advance the
    // chain twice.
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_FALSE(events->activeSelf()) << "input goes back to the chain";
    // The two checks at 0.7 s and 0.9 s enclose the 0.8 s delay. The step itself ended at the tap,
    // so the chain does not wait for the popup to disappear.
    StepSeconds(0.7);
    EXPECT_TRUE(step->notificationPermissionPopup) << "the popup goes 0.8 s later";
    StepSeconds(0.2);
    EXPECT_FALSE(step->notificationPermissionPopup);

    ends.clear();
    // The unlock level is still 12, so only the stored -1 can be what keeps the popup away this
    // time.
    Run();
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_FALSE(step->notificationPermissionPopup);
}

TEST_F(PermissionPopupTest, OkAsksTheSystemWhenNeededAndEndsOnItsAnswer) {
    for (const char* permission : {"granted", "denied"}) {
        ends.clear();
        PlayerPrefs::DeleteKey(Android13NotificationPopup::NOTIF_REMINDER_PREFS_NAME);
        AndroidBridge::ResetPermissions();
        // The prepared "deny" matters only in the second round, because a permission already
        // granted is not asked for.
        Platform("33", permission, "deny");
        LevelController::SetUnlockLevel(12);
        Run();
        ASSERT_TRUE(step->notificationPermissionPopup);
        PopupButton(Android13NotificationPopup::OK_BUTTON_PATH)->onClick.Invoke();
        // The 1 is stored at the tap, before the system has replied, so a refusal does not bring
        // the popup back at the next entry.
        EXPECT_EQ(PlayerPrefs::GetInt(Android13NotificationPopup::NOTIF_REMINDER_PREFS_NAME), 1);
        if (std::string(permission) == "granted") {
            // The flag tells the two endings apart: true when there was nothing to ask, false when
            // the system's dialog was shown and answered.
            EXPECT_EQ(ends, std::vector<bool>{true}) << "already granted: nothing to ask";
        } else {
            EXPECT_TRUE(ends.empty()) << "the system's dialog is open";
            Step();
            EXPECT_EQ(ends, std::vector<bool>{false}) << "a refusal still ends the step";
        }
        // Lets the delayed removal finish, so that the next round starts without a popup.
        StepSeconds(0.9);
        EXPECT_FALSE(step->notificationPermissionPopup);
    }
}

TEST_F(PermissionPopupTest, TheIosStepPassesAtOnceAndThePlatformsAnswersEndIt) {
    auto* ios = GameObject::Create("IOSNativePopupsChecker")->AddComponent<IOSNativePopupsChecker>();
    std::vector<bool> iosEnds;
    ios->AssignActionOnFinishedRewarding([&](bool skipped) { iosEnds.push_back(skipped); });
    // The step reports true within this call and does not wait for the system. The platform's
    // later answer then ends it a second time with false, which gives the pair checked below.
    ios->CheckRewarding(true);
    // Messages are addressed by object name, so this text must equal the name the object was
    // created with.
    engine::PlatformMessages::Send("IOSNativePopupsChecker", "IDFARequestCallback", "authorized");
    Step();
    EXPECT_EQ(iosEnds, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Logged("tracking request answered: authorized"));
}

class BaseControllerTest : public TestWorld {};

TEST_F(BaseControllerTest, EachEntryIsCountedAndTheSharedObjectIsMadeOnce) {
    scenes::RegisterSharedTemplates();
    // The builder runs on each load, so five loads make five controllers that each refer to the
    // same shared prefab.
    world().RegisterScene("Map", 1, [] {
        auto* c = GameObject::Create("MapController")->AddComponent<BaseController>();
        c->donotDestroyOnLoad = engine::Prefab{scenes::SHARED_OBJECT_TEMPLATE, {}};
        c->sceneName = "Map";
    });
    for (int i = 0; i < 5; ++i) {
        world().LoadSceneNow("Map");
        Step();
    }
    // The key ends in the controller's sceneName, so every scene has a counter of its own.
    EXPECT_EQ(engine::EncryptedPrefs::GetInt("numof_enter_scene_Map"), 5);
    int shared = 0;
    // Goes through all objects in the world, because the shared object outlives the scene that
    // made it and a duplicate could come from any of the five loads.
    for (GameObject* go : world().objects())
        shared += go->GetComponent<DonotDestroyOnLoad>() != nullptr;
    EXPECT_EQ(shared, 1);
    world().Pause(true);
    EXPECT_TRUE(Logged("On Application Pause"));
}

}  // namespace
