// Screens and popups by name, the back key's stack and its lock, frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "screens/BackButtonLogic.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;

// Each state lasts six frames; "Idle" is where a menu's animator starts.
constexpr const char* FULL = R"({"states": [
  {"name": "Idle", "length": 0},
  {"name": "Arrival", "length": 0.1},
  {"name": "Departing", "length": 0.1},
  {"name": "Returning", "length": 0.1}]})";
// For a menu with two arrivals: when it is shown again it has no "Returning" to play and must fall
// back to "Arrival".
constexpr const char* NO_RETURNING = R"({"states": [
  {"name": "Idle", "length": 0},
  {"name": "Arrival", "length": 0.1},
  {"name": "Departing", "length": 0.1}]})";
// For a menu that cannot play a departure, so its closing has no animation end to wait for.
constexpr const char* NO_DEPARTING = R"({"states": [
  {"name": "Idle", "length": 0},
  {"name": "Arrival", "length": 0.1}]})";

// Describes one menu for Build. The tests fill it by position, so the field order matters:
// {"LivesPopup", true, FULL, false, false, true} is a popup whose stack entry goes at the end of
// its departure.
struct MenuSpec {
    std::string name;
    bool popupHolder = false;
    const char* controller = FULL;  // null: no animation
    bool twoArrivals = false;
    bool ignoreSystemBack = false;
    bool removeFromStackAtAnimationEnd = false;
};

// Fixture that builds a small canvas of menus in code and steps it frame by frame. Tests act
// through the manager or the back key and then compare the whole situation as the one line that
// State returns.
class MenuFrameworkTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The lock and its saved state are static, so a test that ended in mid-animation could
        // hand them on. A saved state of -1 means that no menu is holding the lock.
        BackButtonLogic::disableGlobalBackButton = false;
        Menu::globalBackButtonPreviousState = -1;
    }
    void TearDown() override {
        BackButtonLogic::disableGlobalBackButton = false;
        TestWorld::TearDown();
    }

    // A scene with "Map" (the initial screen, two arrivals), "Shop" and
    // "Areas" screens, the popups "LivesPopup" and "RatePopup", and
    // "ChestOpeningGeneric" among the popups; the extra specs add or replace.
    void Build(std::vector<MenuSpec> extra = {}, bool initialMap = true) {
        std::vector<MenuSpec> specs{{"Map", false, FULL, true},
                                    {"Shop"},
                                    {"Areas"},
                                    {"LivesPopup", true},
                                    {"RatePopup", true},
                                    {"ChestOpeningGeneric", true}};
        for (auto& e : extra) {
            // A spec with a known name replaces the default in its place, so the order of the
            // menus, and with it the order of names in State, stays the same. The match here is
            // exact in letter case.
            auto it = std::find_if(specs.begin(), specs.end(), [&](const MenuSpec& s) { return s.name == e.name; });
            if (it != specs.end())
                *it = e;
            else
                specs.push_back(e);
        }
        GameObject* root = GameObject::Create("MenuCanvas");
        manager = root->AddComponent<MenuManager>();
        back = root->AddComponent<BackButtonLogic>();
        // The two counters separate a key press that was heard from one that found nothing left to
        // close.
        back->NoMoreElementsEvent.AddListener([this] { ++noMoreElements; });
        back->SystemBackPressedEvent.AddListener([this] { ++systemBack; });
        manager->menusHolder = GameObject::Create("Menus", root->transform())->transform();
        manager->popupsHolder = GameObject::Create("Popups", root->transform())->transform();
        for (const MenuSpec& s : specs) {
            GameObject* go = GameObject::Create(s.name, (s.popupHolder ? manager->popupsHolder : manager->menusHolder).get());
            // Menus start switched off, so what is active later was opened by the manager.
            go->SetActive(false);
            // The animator sits on a child panel while the Menu sits on the object above it, the
            // layout the Menu has to cope with.
            GameObject* panel = GameObject::Create("Panel", go->transform());
            // A null controller leaves out the animator and also turns useAnimation off below; the
            // two have to agree.
            if (s.controller)
                panel->AddComponent<engine::Animator>()->SetController(
                    engine::Animator::ParseController(s.name, s.controller));
            auto* m = go->AddComponent<Menu>();
            m->useAnimation = s.controller != nullptr;
            m->twoArrivals = s.twoArrivals;
            m->ignoreSystemBack = s.ignoreSystemBack;
            m->removeFromStackAtAnimationEnd = s.removeFromStackAtAnimationEnd;
            m->playButtonSoundOnClose = false;
            // Without an initial menu the manager starts with an empty stack, which the back-key
            // test needs for its first press.
            if (s.name == "Map" && initialMap) manager->initialMenu = m;
        }
        Step();  // the manager starts: registration, and the initial screen
    }

    Menu* M(const std::string& name) { return manager->GetMenu(name); }

    // One line for everything a test watches.
    std::string State() {
        std::string stack, open, active;
        for (const auto& e : back->st)
            stack += (stack.empty() ? "" : ",") + e.name + (e.type == BackButtonLogic::TypeOfMenu::PopUp ? "*" : "");
        for (const auto& m : manager->allMenus) {
            // The two lists differ during animations: an arriving menu is active but not yet open,
            // while a departing one stays in both until it goes off.
            if (m->IsOpen()) open += (open.empty() ? "" : ",") + m->gameObject()->name();
            if (m->gameObject()->activeSelf()) active += (active.empty() ? "" : ",") + m->gameObject()->name();
        }
        // The popup name is the last one opened and stays after it closes, so "popup=LivesPopup
        // popupOpened=0" is a normal state with no popup on show.
        return fmt::format("stack=[{}] menu={} popup={} popupOpened={} open=[{}] active=[{}] locked={}", stack,
                           manager->currentMenu ? manager->currentMenu->gameObject()->name() : "-",
                           manager->currentPopup ? manager->currentPopup->gameObject()->name() : "-",
                           manager->IsPopupOpened ? 1 : 0, open, active,
                           BackButtonLogic::disableGlobalBackButton ? 1 : 0);
    }

    // The key is down for one frame so the back logic sees it, then released so that the next call
    // counts as a new press. That frame also moves the animations on.
    void PressBack() {
        engine::Input::PressKey(engine::KeyCode::Escape);
        Step();
        engine::Input::ReleaseKey(engine::KeyCode::Escape);
    }

    MenuManager* manager = nullptr;
    BackButtonLogic* back = nullptr;
    int noMoreElements = 0;
    int systemBack = 0;
};

// A step of a sequence: an action (or none), then frames stepped, then the state expected.
struct Step_ {
    // Receives the fixture, though the sequences below reach the manager through Mgr and ignore
    // it.
    std::function<void(MenuFrameworkTest&)> action;
    int frames;
    std::string expected;
};

// A named scenario; the name is put into the trace, so a failure tells which one broke.
struct Sequence {
    const char* name;
    std::vector<Step_> steps;
};

// The parameter is an index into Sequences, which keeps the generated test names to plain numbers.
class MenuSequenceTest : public MenuFrameworkTest, public ::testing::WithParamInterface<int> {};

// The sequence steps are written outside the fixture, whose manager field is protected, so they go
// through the instance instead.
MenuManager* Mgr() {
    return MenuManager::Instance();
}

const std::vector<Sequence>& Sequences() {
    // Built on first use and kept for the whole run, so the references handed out stay valid. It
    // can also be used while tests are being registered, before main starts. Inserting a sequence
    // in the middle renumbers the ones after it.
    static const std::vector<Sequence> all{
        {"the initial screen arrives and is the first entry",
         {{nullptr, 0, "stack=[Map] menu=Map popup=- popupOpened=0 open=[] active=[Map] locked=1"},
          {nullptr, 1, "stack=[Map] menu=Map popup=- popupOpened=0 open=[Map] active=[Map] locked=0"}}},
        {"a replacement at 100 %: the new screen arrives while the old one departs to its end",
         {{nullptr, 2, "stack=[Map] menu=Map popup=- popupOpened=0 open=[Map] active=[Map] locked=0"},
          {[](auto&) { Mgr()->OpenMenu("Shop", true, 100, true); }, 0,
           "stack=[Map,Shop] menu=Shop popup=- popupOpened=0 open=[Map] active=[Map,Shop] locked=1"},
          {nullptr, 3, "stack=[Map,Shop] menu=Shop popup=- popupOpened=0 open=[Map,Shop] active=[Map,Shop] locked=1"},
          {nullptr, 6, "stack=[Map,Shop] menu=Shop popup=- popupOpened=0 open=[Shop] active=[Shop] locked=0"}}},
        {"a replacement at 0 %: the old screen goes as soon as its departure begins",
         {{nullptr, 2, "stack=[Map] menu=Map popup=- popupOpened=0 open=[Map] active=[Map] locked=0"},
          {[](auto&) { Mgr()->OpenMenuImmediately("Shop"); }, 2,
           "stack=[Map,Shop] menu=Shop popup=- popupOpened=0 open=[Shop] active=[Shop] locked=0"}}},
        {"closing a screen opens the top entry again when its departure ends",
         {{[](auto&) { Mgr()->OpenMenuImmediately("Shop"); }, 4,
           "stack=[Map,Shop] menu=Shop popup=- popupOpened=0 open=[Shop] active=[Shop] locked=0"},
          {[](auto&) { Mgr()->CloseMenu("Shop"); }, 3,
           "stack=[Map] menu=Shop popup=- popupOpened=0 open=[Shop] active=[Shop] locked=1"},
          {nullptr, 9, "stack=[Map] menu=Map popup=- popupOpened=0 open=[Map] active=[Map] locked=0"}}},
        {"a popup opens over the screen and its close leaves the screen as it is",
         {{nullptr, 2, "stack=[Map] menu=Map popup=- popupOpened=0 open=[Map] active=[Map] locked=0"},
          {[](auto&) { Mgr()->OpenPopUpMenu("LivesPopup"); }, 3,
           "stack=[Map,LivesPopup*] menu=Map popup=LivesPopup popupOpened=1 open=[Map,LivesPopup] "
           "active=[Map,LivesPopup] locked=0"},
          {[](auto&) { Mgr()->ClosePopUpMenu("LivesPopup"); }, 9,
           "stack=[Map] menu=Map popup=LivesPopup popupOpened=0 open=[Map] active=[Map] locked=0"}}},
        {"\"ChestOpeningGeneric\" overlays like a popup but closes as a screen",
         {{nullptr, 2, "stack=[Map] menu=Map popup=- popupOpened=0 open=[Map] active=[Map] locked=0"},
          {[](auto&) { Mgr()->OpenPopUpMenu("ChestOpeningGeneric"); }, 3,
           "stack=[Map,ChestOpeningGeneric*] menu=Map popup=ChestOpeningGeneric popupOpened=1 "
           "open=[Map,ChestOpeningGeneric] active=[Map,ChestOpeningGeneric] locked=0"},
          // Its end opens the top entry, "Map", again: Map plays "Returning".
          {[](auto&) { Mgr()->CloseMenu("ChestOpeningGeneric"); }, 3,
           "stack=[Map] menu=Map popup=ChestOpeningGeneric popupOpened=0 open=[Map,ChestOpeningGeneric] "
           "active=[Map,ChestOpeningGeneric] locked=1"},
          {nullptr, 9, "stack=[Map] menu=Map popup=ChestOpeningGeneric popupOpened=0 open=[Map] active=[Map] locked=0"}}},
        {"opening the current screen again changes nothing but a second entry over a popup",
         {{nullptr, 2, ""},
          {[](auto&) { Mgr()->OpenMenu("Map", true, 100, true); }, 0,
           "stack=[Map] menu=Map popup=- popupOpened=0 open=[Map] active=[Map] locked=0"},
          {[](auto&) {
               // With the popup as the top entry, opening the current screen adds a second "Map"
               // to the stack. No animation of Map follows: it stays open throughout and the lock
               // is off once the popup has arrived.
               Mgr()->OpenPopUpMenu("LivesPopup");
               Mgr()->OpenMenu("Map", true, 100, true);
           },
           3,
           "stack=[Map,LivesPopup*,Map] menu=Map popup=LivesPopup popupOpened=1 open=[Map,LivesPopup] "
           "active=[Map,LivesPopup] locked=0"}}},
        {"a popup opened during its departure is not replayed; it still goes off",
         {{[](auto&) { Mgr()->OpenPopUpMenu("LivesPopup"); }, 4, ""},
          {[](auto&) { Mgr()->ClosePopUpMenu("LivesPopup"); }, 2,
           "stack=[Map] menu=Map popup=LivesPopup popupOpened=0 open=[Map,LivesPopup] active=[Map,LivesPopup] "
           "locked=1"},
          {[](auto&) { Mgr()->OpenPopUpMenu("LivesPopup"); }, 8,
           "stack=[Map,LivesPopup*] menu=Map popup=LivesPopup popupOpened=0 open=[Map] active=[Map] locked=0"}}},
        {"two popups: closing one leaves the flag set while the other stays shown",
         {{[](auto&) {
               // Both open in the same frame and each gets its own entry. RatePopup, the later
               // one, remains the manager's current popup even after both are closed.
               Mgr()->OpenPopUpMenu("LivesPopup");
               Mgr()->OpenPopUpMenu("RatePopup");
           },
           4,
           "stack=[Map,LivesPopup*,RatePopup*] menu=Map popup=RatePopup popupOpened=1 "
           "open=[Map,LivesPopup,RatePopup] active=[Map,LivesPopup,RatePopup] locked=0"},
          {[](auto&) { Mgr()->ClosePopUpMenu("RatePopup"); }, 9,
           "stack=[Map,LivesPopup*] menu=Map popup=RatePopup popupOpened=1 open=[Map,LivesPopup] "
           "active=[Map,LivesPopup] locked=0"},
          {[](auto&) { Mgr()->ClosePopUpMenu("LivesPopup"); }, 9,
           "stack=[Map] menu=Map popup=RatePopup popupOpened=0 open=[Map] active=[Map] locked=0"}}},
        {"an unregistered name changes nothing and goes on no stack",
         {{nullptr, 2, ""},
          {[](auto&) {
               // Each of the three calls gets a name that no menu has. The stack, the current
               // screen and the lock must all come out as they were.
               Mgr()->OpenMenu("Nowhere", true, 100, true);
               Mgr()->OpenPopUpMenu("NoSuchPopup");
               Mgr()->CloseMenu("Nowhere");
           },
           1, "stack=[Map] menu=Map popup=- popupOpened=0 open=[Map] active=[Map] locked=0"}}},
    };
    return all;
}

TEST_P(MenuSequenceTest, OpenCloseSequences) {
    const Sequence& seq = Sequences()[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(seq.name);
    Build();
    for (size_t i = 0; i < seq.steps.size(); ++i) {
        const Step_& s = seq.steps[i];
        // The action runs before the frames are stepped, so a step of 0 frames shows the state
        // directly after the call.
        if (s.action) s.action(*this);
        Step(s.frames);
        // Steps without an expected state only prepare the next one.
        if (!s.expected.empty()) {
            // A mismatch does not end the sequence; the step number tells the first wrong state
            // from the ones that follow from it.
            EXPECT_EQ(State(), s.expected) << "after step " << i;
        }
    }
}

// The end of the range is excluded, so the indexes run from 0 to the last sequence and a new
// sequence is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Menus, MenuSequenceTest, ::testing::Range(0, static_cast<int>(Sequences().size())));

TEST_F(MenuFrameworkTest, TheBackStepWithNoneOneAndMoreEntries) {
    // No initial screen, so the first press meets an empty stack.
    Build({}, false);
    PressBack();  // empty stack
    EXPECT_EQ(noMoreElements, 1);
    EXPECT_EQ(systemBack, 1);

    manager->OpenMenu("Map", true, 100, true);
    Step(3);
    PressBack();  // one entry: the base action, nothing closes
    EXPECT_EQ(noMoreElements, 2);
    EXPECT_EQ(systemBack, 2);
    EXPECT_TRUE(M("Map")->IsOpen());

    manager->OpenMenu("Shop", true, 100, true);
    manager->OpenPopUpMenu("LivesPopup");
    // Map departs for six frames and holds the lock meanwhile. Nine frames are enough for the lock
    // to be off, or the next press would be ignored.
    Step(9);
    EXPECT_EQ(State(),
              "stack=[Map,Shop,LivesPopup*] menu=Shop popup=LivesPopup popupOpened=1 open=[Shop,LivesPopup] "
              "active=[Shop,LivesPopup] locked=0");
    PressBack();  // the popup goes; the screen below is shown as it is
    Step(9);
    EXPECT_EQ(State(), "stack=[Map,Shop] menu=Shop popup=LivesPopup popupOpened=0 open=[Shop] active=[Shop] locked=0");
    PressBack();  // the screen goes and the one below replaces it at once
    Step(1);
    EXPECT_EQ(State(),
              "stack=[Map] menu=Map popup=LivesPopup popupOpened=0 open=[Map,Shop] active=[Map,Shop] locked=1");
    // With the frame above this makes nine, past the six of Shop's departure, so Shop is off and
    // the lock is released.
    Step(8);
    EXPECT_EQ(State(), "stack=[Map] menu=Map popup=LivesPopup popupOpened=0 open=[Map] active=[Map] locked=0");
    // Of the four presses only the first two, with no entry and with one, found nothing to close.
    // All four were heard.
    EXPECT_EQ(noMoreElements, 2);
    EXPECT_EQ(systemBack, 4);
}

TEST_F(MenuFrameworkTest, WithDisableFirstElementInStackTheLastEntryClosesToo) {
    Build();
    // Lifts the rule that the last entry stays, so one press is enough to empty the stack.
    back->disableFirstElementInStack = true;
    Step(2);
    PressBack();
    Step(9);
    // The manager still names Map as its current screen, although it is off and the stack is
    // empty.
    EXPECT_EQ(State(), "stack=[] menu=Map popup=- popupOpened=0 open=[] active=[] locked=0");
    EXPECT_EQ(noMoreElements, 1);  // the emptied stack says so
}

TEST_F(MenuFrameworkTest, AMenuThatIgnoresTheBackKeyKeepsItsEntryButTheKeyIsHeard) {
    // The fifth field is ignoreSystemBack; the spec replaces the default RatePopup.
    Build({{"RatePopup", true, FULL, false, true}});
    manager->OpenPopUpMenu("RatePopup");
    Step(3);
    const std::string before = State();
    PressBack();
    Step(9);
    // The whole line is compared, so the entry, the popup and the lock must all be unchanged.
    EXPECT_EQ(State(), before);
    // The press is still reported to listeners, but it does not count as a stack with nothing
    // left.
    EXPECT_EQ(systemBack, 1);
    EXPECT_EQ(noMoreElements, 0);
}

TEST_F(MenuFrameworkTest, TheKeyIsIgnoredWhileAnyMenuAnimatesAndTheLockOutlastsSeveralAnimations) {
    Build();
    int whileDisabled = 0;
    // The event is static while the counter is a local of this test, so the connection has to end
    // before the test does.
    engine::ScopedConnection c =
        BackButtonLogic::OnBackPressedWhileDisabled.Connect([&] { ++whileDisabled; });
    Step(2);
    manager->OpenMenu("Shop", true, 100, true);  // Map departs for six frames, Shop arrives at once
    manager->OpenPopUpMenu("LivesPopup");
    Step(3);
    // Both arrivals are over; the lock stays while Map still departs.
    EXPECT_TRUE(M("Shop")->IsOpen());
    EXPECT_TRUE(M("LivesPopup")->IsOpen());
    EXPECT_TRUE(BackButtonLogic::disableGlobalBackButton);
    // Pressed during the lock, the key goes to the listeners for a disabled key alone. No system
    // back is reported and the entries of Map, Shop and LivesPopup all stay.
    PressBack();
    EXPECT_EQ(whileDisabled, 1);
    EXPECT_EQ(systemBack, 0);
    EXPECT_EQ(back->GetStackCount(), 3);
    Step(6);
    EXPECT_FALSE(BackButtonLogic::disableGlobalBackButton);
    // The saved state is back to "none", so the next animation will record the lock afresh.
    EXPECT_EQ(Menu::globalBackButtonPreviousState, -1);
    c.Disconnect();
}

TEST_F(MenuFrameworkTest, ALockSetBeforeTheAnimationsIsLeftSetAfterThem) {
    Build();
    Step(2);
    BackButtonLogic::disableGlobalBackButton = true;  // held by someone else (a tutorial step)
    manager->OpenPopUpMenu("LivesPopup");
    // The first menu to animate notes that the lock was already set, 1, and that is the value put
    // back at the end.
    EXPECT_EQ(Menu::globalBackButtonPreviousState, 1);
    Step(4);
    EXPECT_TRUE(M("LivesPopup")->IsOpen());
    // Were the lock simply cleared after the animation, the holder outside the menus would lose it
    // here.
    EXPECT_TRUE(BackButtonLogic::disableGlobalBackButton);
    EXPECT_EQ(Menu::globalBackButtonPreviousState, -1);
}

TEST_F(MenuFrameworkTest, AnAnimationCutShortGivesTheBackKeyBack) {
    Build();
    Step(2);
    manager->OpenPopUpMenu("LivesPopup");
    Step(1);
    // Makes sure the animation is really holding the lock; without that the release below would
    // prove nothing.
    ASSERT_TRUE(BackButtonLogic::disableGlobalBackButton);
    M("LivesPopup")->gameObject()->SetActive(false);  // its routine dies with it
    // Checked without another frame: switching the object off must release the lock by itself,
    // since no routine is left to do it later.
    EXPECT_FALSE(BackButtonLogic::disableGlobalBackButton);
    EXPECT_EQ(Menu::MenusHoldingBackKey(), 0);

    manager->OpenPopUpMenu("RatePopup");
    Step(1);
    // The same for a menu destroyed in mid-arrival, with one frame for the destruction to take
    // effect.
    engine::Destroy(M("RatePopup")->gameObject());
    Step(1);
    EXPECT_FALSE(BackButtonLogic::disableGlobalBackButton);
}

TEST_F(MenuFrameworkTest, AControllerWithoutTheStateToPlayNeverLocksTheMenuOrTheKey) {
    // Map keeps its two arrivals but lacks the second one's state, and Shop lacks its departure.
    // Both replace the defaults of the same name.
    Build({{"Map", false, NO_RETURNING, true}, {"Shop", false, NO_DEPARTING}});
    Step(2);
    manager->OpenMenuImmediately("Shop");
    Step(3);
    manager->OpenMenuImmediately("Map");  // Map arrives again with "Arrival"; Shop has no departure and goes at once
    // No frame has passed since the call, so Shop did not wait for an animation that could not
    // play.
    EXPECT_FALSE(M("Shop")->gameObject()->activeSelf());
    Step(3);
    EXPECT_TRUE(M("Map")->IsOpen());
    EXPECT_FALSE(BackButtonLogic::disableGlobalBackButton);
    // The missing state is reported in the log, so a faulty controller can still be found although
    // the menu carries on.
    EXPECT_TRUE(Logged("has no state \"Departing\""));
}

TEST_F(MenuFrameworkTest, ASecondCloseDoesNotStrandTheFirstMenusEntry) {
    // The last field is removeFromStackAtAnimationEnd, which puts a gap between the closing of
    // LivesPopup and the removal of its entry.
    Build({{"LivesPopup", true, FULL, false, false, true}});
    Step(2);
    manager->OpenPopUpMenu("LivesPopup");
    // RatePopup gets no entry of its own, so the stack holds just Map and LivesPopup.
    manager->OpenPopUpMenuWithoutAddingToStack("RatePopup");
    Step(4);
    manager->ClosePopUpMenu("LivesPopup");  // its entry goes when its departure ends
    EXPECT_EQ(back->GetPreviousMenuName(), "LivesPopup");
    // The second close begins while the first is still waiting to remove its entry. If the pending
    // name were overwritten here, LivesPopup would stay on the stack for good.
    manager->ClosePopUpMenu("RatePopup");
    Step(9);
    EXPECT_EQ(State(), "stack=[Map] menu=Map popup=RatePopup popupOpened=0 open=[Map] active=[Map] locked=0");
}

TEST_F(MenuFrameworkTest, CurrentMenuNameNamesAPopupOnlyOnceOpenAndTheOpeningFormFromItsArrival) {
    Build();
    Step(2);
    manager->OpenPopUpMenu("LivesPopup");
    // Asked straight after the call, before any frame: one form still names the screen below, the
    // other already names the arriving popup.
    EXPECT_EQ(manager->CurrentMenuName(), "Map");
    EXPECT_EQ(manager->CurrentMenuNameAndOpening(), "LivesPopup");
    Step(2);
    EXPECT_EQ(manager->CurrentMenuName(), "LivesPopup");
}

TEST_F(MenuFrameworkTest, NamesIgnoreLetterCaseButTheCurrentScreenIsComparedExactly) {
    Build();
    Step(2);
    EXPECT_EQ(manager->GetMenu("mAp"), M("Map"));
    EXPECT_TRUE(manager->MenuExists("LIVESPOPUP"));
    // The stack entry was added as "Map", so the lookup in the stack ignores letter case as well.
    EXPECT_TRUE(back->CheckIfElementInStack("map"));
    manager->OpenMenu("map", true, 100, true);  // not the same name: Map departs and arrives again
    EXPECT_EQ(back->GetStackCount(), 2);
    // Long enough for the departure and the new arrival. Map plays both parts here, and the end of
    // its own departure must not leave it switched off.
    Step(12);
    EXPECT_TRUE(M("Map")->IsOpen());
    EXPECT_TRUE(M("Map")->gameObject()->activeSelf());
}

TEST_F(MenuFrameworkTest, AMenuWithoutAnimationOpensAndClosesAtOnce) {
    Build({{"Shop", false, nullptr}});
    Step(2);
    int opened = 0, closed = 0;
    M("Shop")->additionalLogicOnOpen.AddListener([&] { ++opened; });
    M("Shop")->additionalLogicOnClose.AddListener([&] { ++closed; });
    manager->OpenMenu("Shop", true, 100, true);
    // No frame is stepped in this test after the setup, so opening, closing and both events have
    // to happen inside the calls.
    EXPECT_TRUE(M("Shop")->IsOpen());
    EXPECT_EQ(opened, 1);
    manager->CloseMenu("Shop");
    EXPECT_FALSE(M("Shop")->gameObject()->activeSelf());
    EXPECT_EQ(closed, 1);
    // Shop's entry has gone as well, which leaves Map on top of the stack.
    EXPECT_EQ(back->GetPreviousMenuName(), "Map");
}

TEST_F(MenuFrameworkTest, CloseEventsFireAtTheDepartureEndUnlessAskedAtItsStart) {
    Build();
    Step(2);
    manager->OpenPopUpMenu("LivesPopup");
    manager->OpenPopUpMenu("RatePopup");
    // Asks RatePopup to report its closing at the start; LivesPopup keeps the default and reports
    // at the end.
    M("RatePopup")->invokeOnMenuClosedImmediately = true;
    Step(4);
    std::vector<std::string> closed;
    M("LivesPopup")->additionalLogicOnClose.AddListener([&] { closed.push_back("LivesPopup"); });
    M("RatePopup")->additionalLogicOnClose.AddListener([&] { closed.push_back("RatePopup"); });
    manager->ClosePopUpMenu("LivesPopup");
    manager->ClosePopUpMenu("RatePopup");
    // LivesPopup was closed first, yet only RatePopup has reported so far, because no frame has
    // passed.
    EXPECT_EQ(closed, std::vector<std::string>{"RatePopup"});
    Step(9);
    // Comparing the full list also shows that RatePopup does not report a second time when its
    // departure ends.
    EXPECT_EQ(closed, (std::vector<std::string>{"RatePopup", "LivesPopup"}));
}

}  // namespace
