/*
 * Checks how local notifications are scheduled, cancelled and answered through the Android bridge.
 * The manager turns a notification asset into a fixed list of arguments and hands it to the
 * plugin, whose schedule file the tests read back to see what is held. Scheduling depends on an
 * allowed flag that starts from the stored choice or the platform's default, while cancelling
 * works regardless of it. Platform messages find the manager by its object name, so that name is
 * part of the contract.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/ButtonNotificationsToggle.h"
#include "core/NotificationAndroid.h"
#include "core/NotificationHelper.h"
#include "core/NotificationManager.h"
#include "engine/GameObject.h"
#include "engine/PlatformMessages.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "sdk/AndroidBridge.h"
#include "sdk/NotificationsPlugin.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Settings;
using sdk::AndroidBridge;
using sdk::NotificationsPlugin;

namespace {

// The manager is given pointers to `assets`, which are members of the fixture and so stay valid
// through TearDown. Bridge permissions are shared between tests and are reset at both ends.
class NotificationManagerTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        AndroidBridge::ResetPermissions();
        // Gives ids 100 to 102, names N0 to N2 and delays of 60, 120 and 180 seconds. The tests
        // below rely on these numbers.
        for (int i = 0; i < 3; ++i) {
            assets[i].ID = 100 + i;
            assets[i].name = "N" + std::to_string(i);
            assets[i].title = "Title " + std::to_string(i);
            assets[i].timeInSeconds = 60 * (i + 1);
        }
        manager = GameObject::Create("Anything")->AddComponent<NotificationManager>();
        manager->listOfNotifications = {&assets[0], &assets[1]};  // assets[2] is not listed
        // Set outright because the starting value depends on the platform settings, and a manager
        // that is not allowed drops whatever it is asked to schedule.
        manager->SetNotificationsAllowed(true);
    }
    void TearDown() override {
        TestWorld::TearDown();
        AndroidBridge::ResetPermissions();
    }
    // Keeps the order of the schedule file, so a comparison checks the order of entries as well as
    // which ones exist.
    static std::vector<int> ScheduledIds() {
        std::vector<int> ids;
        for (auto& s : NotificationsPlugin::Read())
            ids.push_back(s.id);
        return ids;
    }
    NotificationAndroid assets[3];
    NotificationManager* manager = nullptr;
};

TEST_F(NotificationManagerTest, TheManagerIsOneNamedObjectThatStartsFromTheStoredSwitch) {
    // The object was created as "Anything", so the manager must have renamed it. Messages from the
    // platform are sent to this fixed name.
    EXPECT_EQ(manager->gameObject()->name(), NotificationManager::OBJECT_NAME);
    GameObject::Create("Second")->AddComponent<NotificationManager>();
    Step();
    EXPECT_EQ(NotificationManager::Instance(), manager) << "a second manager removes itself";

    // Without a notifications switch in the run, the stored choice (or the
    // platform's default) still decides, so nothing the player allowed is dropped.
    struct Case {
        const char* sdk;
        int stored;  // -1: absent
        const char* permission;
        bool allowed;
    };
    // A stored choice beats everything: 0 stays off although the permission is granted, and 1
    // stays on although it is denied. With nothing stored, SDK 29 is on regardless of the
    // permission, while SDK 33 follows it.
    for (const Case& c : {Case{"29", -1, "denied", true}, Case{"33", -1, "granted", true},
                          Case{"33", -1, "denied", false}, Case{"29", 0, "granted", false},
                          Case{"33", 1, "denied", true}}) {
        // The reset ends the fixture's world, so `manager` must not be used from here on. The
        // settings have to be in place before Instance() is called, because the new manager takes
        // its starting state from them.
        engine::World::Reset();
        Settings::Set(AndroidBridge::SDK_INT_SETTING, c.sdk);
        Settings::Set(AndroidBridge::PERMISSION_SETTING, c.permission);
        if (c.stored < 0)
            PlayerPrefs::DeleteKey(ButtonNotificationsToggle::NOTIFICATIONS_ENABLED_KEY);
        else
            PlayerPrefs::SetInt(ButtonNotificationsToggle::NOTIFICATIONS_ENABLED_KEY, c.stored);
        EXPECT_EQ(NotificationManager::Instance()->NotificationsAllowed(), c.allowed)
            << "sdk " << c.sdk << ", stored " << c.stored << ", " << c.permission;
    }
}

TEST_F(NotificationManagerTest, TheThirtySixArgumentsGoInTheirOrder) {
    NotificationAndroid& n = assets[0];
    n.channelID = "Lives";
    n.repeating = true;
    n.content = "Full";
    auto& s = n.settings;
    s.importance = NOTIFICATION_IMPORTANCE::HIGH;
    s.visibility = NOTIFICATION_VISIBILITY::SECRET;
    s.expandable = true;
    s.expandableType = EXPANDABLE_NOTIFICATION_TYPE::BigPicture;
    s.bigTextContent = "Big";
    s.bigPicture = "pic";
    s.smallIcon = "small";
    s.titleTextColor = {1, 0, 0};
    // Colours are sent as six hex digits. 0.5 * 255 = 127.5 is rounded up to 128, hex 80, so this
    // one becomes 0080FF.
    s.contentTextColor = {0, 0.5f, 1};
    s.usesLedIndicatior = true;
    // Alpha is left out of the text: 0.2, 0.4 and 0.6 give 51, 102 and 153, which is 336699, and
    // the 0.1 appears nowhere in it.
    s.ledIndicatorColor = {0.2f, 0.4f, 0.6f, 0.1f};
    s.sound = NOTIFICATION_SOUND::ALARM;
    s.soundResource = "chime";
    // Set without hasDuration, so argument 26 must still be 0 in the first comparison. It becomes
    // 3600 only once the flag is set further down.
    s.timeDuration = 3600;
    // Only the second action is filled. Its label and its id, as text, land in arguments 32 and
    // 33, while the places of the other two actions hold empty strings.
    n.customAction2 = NotificationCustomAction{"Play", 7};

    using A = AndroidBridge::Argument;
    auto args = n.ToPluginArguments();
    // Stops the test on a wrong count, since the loop below indexes up to 35 without a check of
    // its own.
    ASSERT_EQ(args.size(), NotificationsPlugin::SET_ARGUMENT_COUNT);
    // Pairs each position with its value instead of listing all 36, so positions 14, 15, 21, 22
    // and 24 are not compared here.
    std::vector<std::pair<size_t, A>> expected = {
        {0, A{100}},           {1, A{std::string("Lives")}}, {2, A{int64_t{60}}},   {3, A{true}},
        {4, A{4}},             {5, A{-1}},                   {6, A{std::string("Title 0")}},
        {7, A{std::string("Full")}}, {8, A{true}},           {9, A{1}},             {10, A{std::string("Big")}},
        {11, A{std::string("pic")}}, {12, A{std::string("")}}, {13, A{std::string("small")}},
        {16, A{std::string("FF0000")}}, {17, A{std::string("0080FF")}}, {18, A{true}}, {19, A{true}},
        {20, A{std::string("336699")}}, {23, A{4}},          {25, A{std::string("chime")}},
        {26, A{int64_t{0}}},   {27, A{std::string("")}},     {28, A{std::string("")}}, {29, A{std::string("")}},
        {30, A{std::string("")}}, {31, A{std::string("")}},  {32, A{std::string("Play")}},
        {33, A{std::string("7")}}, {34, A{std::string("")}}, {35, A{std::string("")}}};
    for (auto& [i, value] : expected)
        EXPECT_EQ(args[i], value) << "argument " << i;

    s.hasDuration = true;
    n.clickedAction = NotificationClickedAction{"NotificationManager", "Open", "shop"};
    args = n.ToPluginArguments();
    EXPECT_EQ(args[26], A{int64_t{3600}}) << "the duration only when it has one";
    EXPECT_EQ(args[27], A{std::string("NotificationManager")});
    EXPECT_EQ(args[29], A{std::string("shop")});

    manager->SetNotification(&n);
    auto held = NotificationsPlugin::Find(100);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->arguments, args) << "the schedule file keeps what was sent";
    EXPECT_EQ(held->channel, "Lives");
    EXPECT_FALSE(held->fireAt.empty());
}

TEST_F(NotificationManagerTest, NothingIsScheduledWhileNotAllowedButCancelsGoThrough) {
    manager->SetNotification(&assets[0]);
    manager->SetNotification(101);
    manager->SetNotification(std::string("N2"));  // not listed: by name only listed ones
    EXPECT_EQ(ScheduledIds(), (std::vector<int>{100, 101}));
    manager->SetNotification(&assets[0]);
    // The replacement goes to the end of the schedule, so 100 now stands behind 101.
    EXPECT_EQ(ScheduledIds(), (std::vector<int>{101, 100})) << "an id scheduled again replaces its entry";

    // Withdrawing the permission leaves existing entries alone and only blocks new ones. Cancels
    // must still pass, or a player who has switched notifications off could not be rid of those
    // already scheduled.
    manager->SetNotificationsAllowed(false);
    manager->SetNotification(&assets[2]);
    EXPECT_EQ(ScheduledIds(), (std::vector<int>{101, 100})) << "dropped";
    manager->CancelNotificationWithID(100);
    EXPECT_EQ(ScheduledIds(), std::vector<int>{101});
    manager->CancelNotification(std::string("N1"));
    EXPECT_TRUE(ScheduledIds().empty());
}

TEST_F(NotificationManagerTest, CancellingAllCoversOnlyTheListedAssetsAndSetAllSchedulesThemAgain) {
    for (auto& a : assets)
        manager->SetNotification(&a);
    manager->CancelAllNotifications();
    // 102 was scheduled directly and is not in the manager's list, so it survives. Setting all
    // again then appends 100 and 101 behind it.
    EXPECT_EQ(ScheduledIds(), std::vector<int>{102});
    manager->SetAllNotification();
    EXPECT_EQ(ScheduledIds(), (std::vector<int>{102, 100, 101}));
}

TEST_F(NotificationManagerTest, AFailedBridgeCallIsLoggedAndTheCallerGoesOn) {
    // With calls failing at the bridge, scheduling and cancelling each log the same fixed message,
    // hence two errors, and nothing reaches the schedule.
    Settings::Set(AndroidBridge::CALLS_FAIL_SETTING, "1");
    manager->SetNotification(&assets[0]);
    manager->CancelNotificationWithID(100);
    int errors = 0;
    for (auto& r : logs())
        errors += r.message == NotificationManager::ERROR_CONTACTING_ANDROID;
    EXPECT_EQ(errors, 2);
    EXPECT_TRUE(ScheduledIds().empty());
}

TEST_F(NotificationManagerTest, ADamagedScheduleFileIsMovedAsideAndTheScheduleStartsAfresh) {
    // The text opens an object and never closes it, so it cannot be parsed. The next scheduling
    // call has to cope with that and still store its own entry.
    std::ofstream(NotificationsPlugin::SchedulePath()) << "{ not json";
    manager->SetNotification(&assets[1]);
    EXPECT_EQ(ScheduledIds(), std::vector<int>{101});
    EXPECT_TRUE(Logged("is not a schedule file; moved aside"));
}

TEST_F(NotificationManagerTest, TapPayloadsAreOnlyLogged) {
    struct Case {
        const char* message;
        const char* line;
    };
    // A payload is object#function#parameter, and only the first two # signs separate: "A#B#c#d"
    // keeps "c#d" as its parameter. Parts that are absent read as empty text.
    for (const Case& c :
         {Case{"Shop#OpenShop#coins", "object 'Shop', function 'OpenShop', parameter 'coins'"},
          Case{"A#B#c#d", "object 'A', function 'B', parameter 'c#d'"},
          Case{"OnlyObject", "object 'OnlyObject', function '', parameter ''"}, Case{"", "object '', function ''"}}) {
        engine::PlatformMessages::Send(NotificationManager::OBJECT_NAME, "ActionReturnedSuccesfully", c.message);
        // A frame is run before the log is read, so the test does not depend on the message being
        // handled inside Send.
        Step();
        EXPECT_TRUE(Logged(c.line)) << c.message;
    }
    engine::PlatformMessages::Send(NotificationManager::OBJECT_NAME, "CustomActionCallBack", "7");
    Step();
    EXPECT_TRUE(Logged("action button 7"));
}

TEST_F(NotificationManagerTest, TheReturnRemindersAreSetOnGoingToTheBackgroundAndCancelledOnReturn) {
    auto* helper = manager->gameObject()->AddComponent<NotificationHelper>();
    const char* names[] = {"Return24h", "Return48h", "Return96h"};
    // Holding the addresses of the three fields lets one loop fill them. The shared index is what
    // ties each asset name to its field, so both arrays must keep the same order.
    const Notification** slots[] = {&helper->notification24h, &helper->notification48h, &helper->notification96h};
    for (int i = 0; i < 3; ++i)
        *slots[i] = engine::Resources::Load<NotificationAndroid>(std::string("Notifications/") + names[i]);
    // Scheduled first, so it takes held[0] and the reminders follow at 1 to 3. It also shows later
    // that coming back does not clear everything.
    manager->SetNotification(&assets[0]);
    world().Pause(true);
    auto held = NotificationsPlugin::Read();
    ASSERT_EQ(held.size(), 4u);
    EXPECT_EQ(held[1].delaySeconds, 24 * 3600);
    EXPECT_EQ(held[2].delaySeconds, 48 * 3600);
    EXPECT_EQ(held[3].delaySeconds, 96 * 3600);
    world().Pause(false);
    EXPECT_EQ(ScheduledIds(), std::vector<int>{100}) << "only the reminders are cancelled";
}

}  // namespace
