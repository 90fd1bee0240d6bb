/*
 * Runs the map-entry steps in sequence, then searches a list for an automatic popup to open. Start
 * prepares the lists and launches ChainCoroutine; StartStep and StepFinished pass control from
 * step to step by callback, while WatchStep can report in place of a silent step. The last report
 * leads to ResolvePrioritiesOrder, whose coroutine enables input and calls ResolveInitial or
 * ResolveSubsequent. These test entries with Holds and act on a match with Open. The static
 * initialOpen and sceneOpenedCounter outlive a map visit and decide which list is used and whether
 * the rotation still runs.
 */
#include "screens/MenuPrioritiesOrder.h"

#include <fmt/format.h>

#include "core/FirebaseAnalyticsManager.h"
#include "core/RatePopupHelper.h"
#include "core/Timer.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "screens/MapController.h"
#include "screens/SceneInput.h"
#include "screens/TutorialController.h"

using engine::Log;
using engine::PlayerPrefs;
using Kind = MenuPrioritiesOrder::MenusForOrder;

const char* MenuPrioritiesOrder::KindName(MenusForOrder kind) {
    // Leaving out a default lets a compiler warn when a new kind has no label; a value without an
    // enumerator, such as 6, falls through to "unknown".
    switch (kind) {
        case Kind::None: return "None";
        case Kind::SpecialOfferInitial: return "SpecialOfferInitial";
        case Kind::SpecialOfferShortest: return "SpecialOfferShortest";
        case Kind::RemoveAds: return "RemoveAds";
        case Kind::Rate: return "Rate";
        case Kind::FreeRewards: return "FreeRewards";
        case Kind::CarouselOffer: return "CarouselOffer";
        case Kind::AreaBuild: return "AreaBuild";
        case Kind::LE_GoldMine: return "LE_GoldMine";
        case Kind::LE_Bomb: return "LE_Bomb";
        case Kind::LE_RaftRace: return "LE_RaftRace";
        case Kind::NewAreaPopup: return "NewAreaPopup";
    }
    return "unknown";
}

// --- the kinds ------------------------------------------------------------------------

void MenuPrioritiesOrder::InitializeMenuForOrder(MenuWithPriority& entry) {
    // The lambdas keep this raw pointer, so conditions must be set before Prepare; replacing it
    // afterwards would leave them using the old object, which may be freed.
    MenuPriorityConditions* c = conditions.get();
    engine::Ref<MenuPrioritiesOrder> self(this);
    // Kinds that leave the action null still end a search when their condition holds; Open then
    // does nothing for them.
    entry.actionForOpen = nullptr;
    switch (entry.menusForOrder) {
        case Kind::None:
            // An entry of this kind holds but has no action, so in the rotation it can use up a
            // visit without showing a popup.
            entry.condition = [] { return true; };
            break;
        case Kind::SpecialOfferInitial:
            entry.condition = [c] { return c->ShowSpecialOfferInitial(); };
            break;
        case Kind::SpecialOfferShortest:
            entry.condition = [c] { return c->ShowSpecialOfferShortest(); };
            break;
        case Kind::RemoveAds:
            entry.condition = [c] { return c->RemoveAdsDue(); };
            entry.actionForOpen = [c] {
                c->OpenPopUpMenu("RemoveAdsPopup");
                FirebaseAnalyticsManager::Instance()->LogEventNoParams("Remove_Ads_Popup_Auto_Show");
                TutorialController::LogFirebaseEvent("Tutorial_Show_RemoveAds");
            };
            break;
        case Kind::Rate: {
            // The condition keeps the entry's address, so the lists must not grow, shrink or be
            // reordered after Prepare.
            MenuWithPriority* at = &entry;
            entry.condition = [self, at] { return self && self->ShowRatePopup(*at); };
            break;
        }
        case Kind::FreeRewards:
            entry.condition = [c] { return c->FreeRewardsDue(); };
            entry.actionForOpen = [c] {
                c->OpenPopUpMenu("FreeRewardsPopup");
                TutorialController::LogFirebaseEvent("Tutorial_Show_FreeRewards");
            };
            break;
        case Kind::CarouselOffer:
            entry.condition = [c] { return c->ShowCarouselOffer(); };
            entry.actionForOpen = [self, c] {
                if (self) self->ScheduleOpen(0.1f, [c] { c->OpenMenu("CarouselMenu"); });
            };
            break;
        case Kind::AreaBuild:
            entry.condition = [c] { return c->ShowAreaBuild(); };
            entry.actionForOpen = [self, c] {
                if (self) self->ScheduleOpen(0.1f, [c] { c->OpenPopUpMenu("BuildItemsPopup"); });
            };
            break;
        case Kind::LE_GoldMine:
            entry.condition = [c] { return c->ShowGoldMineEvent(); };
            break;
        case Kind::LE_Bomb:
            entry.condition = [c] { return c->ShowBombEvent(); };
            break;
        case Kind::LE_RaftRace:
            entry.condition = [c] { return c->ShowRaftRaceEvent(); };
            break;
        case Kind::NewAreaPopup:
            entry.condition = [c] { return c->NewAreaDue(); };
            entry.actionForOpen = [c] { c->OpenPopUpMenu("AreaUnlockPopup"); };
            break;
        default:
            Log::Warning(fmt::format("[ord] {} has no kind the chain knows ({}); it never opens", entry.name,
                                     static_cast<int>(entry.menusForOrder)));
            // An entry with an unlisted value such as 6 gets a condition that is false, so
            // searches pass over it.
            entry.condition = [] { return false; };
            break;
    }
}

bool MenuPrioritiesOrder::ShowRatePopup(MenuWithPriority& entry) {
    if (!MapController::RatePopupDue()) return false;
    // The action is installed only once the popup is found due. It checks again when run, and the
    // event is logged only if the popup really opened.
    entry.actionForOpen = [] {
        if (MapController::OpenRatePopupIfDue()) TutorialController::LogFirebaseEvent("Tutorial_Show_Rate");
    };
    return true;
}

void MenuPrioritiesOrder::ScheduleOpen(float delay, std::function<void()> open) {
    Timer::Schedule(this, delay, std::move(open));
}

MenuPrioritiesOrder::MenuWithPriority* MenuPrioritiesOrder::FindMenuByType(MenusForOrder kind) {
    // Returns the first entry of the kind, as a pointer into the list, or null when there is none.
    for (auto& e : menusWithPrioritySubsequent)
        if (e.menusForOrder == kind) return &e;
    return nullptr;
}

MenuPrioritiesOrder::MenuWithPriority* MenuPrioritiesOrder::FindMenuByType_Initial(MenusForOrder kind) {
    for (auto& e : menusWithPriorityInitial)
        if (e.menusForOrder == kind) return &e;
    return nullptr;
}

// --- the chain -----------------------------------------------------------------------

void MenuPrioritiesOrder::Prepare() {
    // Start and both resolve methods call this. Without the guard, the later calls would wipe any
    // additionalDelay gathered during the chain and read the saved index again.
    if (prepared_) return;
    prepared_ = true;
    additionalDelay = 0;
    for (auto& e : menusWithPriorityInitial)
        InitializeMenuForOrder(e);
    for (auto& e : menusWithPrioritySubsequent)
        InitializeMenuForOrder(e);
    indexOfMenuFromSubsequentSceneOpen = PlayerPrefs::GetInt(INDEX_PREFS_NAME, 0);
}

void MenuPrioritiesOrder::Start() {
    Prepare();
    StartCoroutine(ChainCoroutine());
}

engine::Routine MenuPrioritiesOrder::ChainCoroutine() {
    rewardableEventList.clear();
    stepNames_.clear();
    for (const auto& object : rewardableEventObjects) {
        IEventRewardable* step = nullptr;
        // The first component that implements the interface is taken. The pointer is not owned, so
        // the object must stay alive for the whole chain.
        if (engine::GameObject* go = object.get())
            for (const auto& c : go->components())
                if ((step = dynamic_cast<IEventRewardable*>(c.get()))) break;
        if (!step) {
            Log::Error(fmt::format("[ord] {} carries no map-entry step; the chain goes on without it",
                                   object ? object->name() : "a destroyed object"));
            continue;
        }
        // The two lists grow together, and an object without a step is skipped in both, so one
        // index serves the step, its name and its reported_ flag.
        rewardableEventList.push_back(step);
        stepNames_.push_back(object->name());
    }
    // With no steps, input is never switched off here, and the choice is made after one frame
    // unless additionalDelay is set.
    if (rewardableEventList.empty()) {
        ResolvePrioritiesOrder(0);
        co_return;
    }
    SceneInput::SetEnabled(false);
    Log::Info("[ord] input off for the map-entry chain");
    // The flags are sized and all callbacks assigned before the first step starts, because a step
    // may report from inside CheckRewarding and StepFinished ignores an index beyond reported_.
    reported_.assign(rewardableEventList.size(), false);
    engine::Ref<MenuPrioritiesOrder> self(this);
    for (size_t i = 0; i < rewardableEventList.size(); ++i)
        rewardableEventList[i]->AssignActionOnFinishedRewarding([self, i](bool skipped) {
            if (self) self->StepFinished(i, skipped);
        });
    // The first entry of a run starts its steps at once; later entries wait
    // delayBeforeFirstCheckRewarding first, 0.65 s by default.
    if (!initialOpen) co_await engine::WaitForSeconds(delayBeforeFirstCheckRewarding);
    StartStep(0, false);
}

void MenuPrioritiesOrder::StartStep(size_t index, bool previousSkipped) {
    Log::Info(fmt::format("[ord] step {}: {}", index + 1, stepNames_[index]));
    // The watch starts before the step because CheckRewarding may report immediately and start the
    // next step from within this call. A timeout of zero or less turns the watch off.
    if (stepTimeout > 0) StartCoroutine(WatchStep(index, stepTimeout));
    rewardableEventList[index]->CheckRewarding(previousSkipped);
}

void MenuPrioritiesOrder::StepFinished(size_t index, bool skipped) {
    // This guard keeps the chain from forking: if the watch passes over a step at 15 s and the
    // step reports at 17 s, the late report is dropped instead of starting the next step twice.
    if (index >= reported_.size() || reported_[index]) return;  // a second report of one step
    reported_[index] = true;
    Log::Info(fmt::format("[ord] {} done{}", stepNames_[index], skipped ? " (skipped)" : ""));
    if (index + 1 < rewardableEventList.size())
        StartStep(index + 1, skipped);
    else
        ResolvePrioritiesOrder(0.45f);
}

engine::Routine MenuPrioritiesOrder::WatchStep(size_t index, float timeout) {
    // Real time is used so that a stopped or slowed game clock does not hold up the watch.
    co_await engine::WaitForSecondsRealtime(timeout);
    // A step that gave input back has taken the visit over (a tutorial phase on the map).
    if (reported_[index] || SceneInput::IsEnabled()) co_return;
    Log::Warning(fmt::format("[ord] {} has not reported in {} s with input off; passed over as skipped",
                             stepNames_[index], timeout));
    StepFinished(index, true);
}

void MenuPrioritiesOrder::ResolvePrioritiesOrder(float delay) {
    // additionalDelay is read at this moment, so time added by a step counts. After the last step
    // the total is 0.45 s plus that value.
    StartCoroutine(ResolvePrioritiesOrderCoroutine(additionalDelay + delay));
}

engine::Routine MenuPrioritiesOrder::ResolvePrioritiesOrderCoroutine(float delay) {
    if (delay <= 0)
        co_await engine::WaitForNextFrame();
    else
        co_await engine::WaitForSeconds(delay);
    SceneInput::SetEnabled(true);
    // Counted before the choice, so the first entry is number 1. With a limit of 20, entry 20 may
    // still use the rotation and entry 21 tests only the overrides.
    ++sceneOpenedCounter;
    Log::Info(fmt::format("[ord] input given back (map entry {} of this run)", sceneOpenedCounter));
    if (initialOpen) {
        // The flag is static, so later map entries in the same run take the other branch even with
        // a new instance.
        initialOpen = false;
        ResolveInitial();
    } else {
        ResolveSubsequent();
    }
}

// --- the choice -----------------------------------------------------------------------

bool MenuPrioritiesOrder::Holds(MenuWithPriority& entry) {
    // An empty condition counts as no. Conditions can have effects, such as Rate installing its
    // action, so Open must follow a Holds call on the same entry.
    const bool holds = entry.condition && entry.condition();
    Log::Info(fmt::format("[ord] {} ({}): {}", entry.name, KindName(entry.menusForOrder), holds ? "yes" : "no"));
    return holds;
}

void MenuPrioritiesOrder::Open(MenuWithPriority& entry) {
    if (!entry.actionForOpen) return;
    Log::Info(fmt::format("[ord] opens {}", entry.name));
    entry.actionForOpen();
}

void MenuPrioritiesOrder::ResolveInitial() {
    Prepare();
    for (auto& entry : menusWithPriorityInitial)
        if (Holds(entry)) {
            // The first entry that holds ends the search even when it has no action, so list order
            // is priority.
            Open(entry);
            return;
        }
}

void MenuPrioritiesOrder::ResolveSubsequent() {
    Prepare();
    auto& list = menusWithPrioritySubsequent;
    const int n = static_cast<int>(list.size());
    if (n == 0) return;
    int& index = indexOfMenuFromSubsequentSceneOpen;
    // Set when the index changes, so that a visit that leaves it alone writes nothing.
    bool store = false;
    if (index < 0 || index >= n) {
        // Left by a longer list (or damaged): it would silence the rotation for good.
        Log::Warning(fmt::format("[ord] the saved rotation index {} is outside the list of {}; starting again at 0",
                                 index, n));
        index = 0;
        store = true;
    }

    // The overrides stand outside the rotation and its limit.
    for (Kind kind : {Kind::SpecialOfferInitial, Kind::LE_RaftRace, Kind::LE_Bomb, Kind::LE_GoldMine}) {
        // The overrides are tested in the order written here. They are also members of the
        // rotation list, so one that fails now can be tested again below in the same visit.
        MenuWithPriority* entry = FindMenuByType(kind);
        if (!entry) {
            Log::Warning(fmt::format("[ord] the rotation list has no {} entry; that test is left out", KindName(kind)));
            continue;
        }
        if (Holds(*entry)) {
            Open(*entry);
            // An override does not advance the rotation; only an index just reset to 0 is written.
            if (store) PlayerPrefs::SetInt(INDEX_PREFS_NAME, index);
            return;
        }
    }

    if (sceneOpenedCounter <= limitForSceneOpened) {
        const int i = index;
        int next;
        if (Holds(list[i])) {
            Open(list[i]);
            // The modulo wraps the turn: in a list of 5, index 4 is followed by 0.
            next = (i + 1) % n;
        } else if (const int j = (i + 1) % n; list[j].menusForOrder == Kind::None) {
            const int k = (j + 1) % n;
            if (Holds(list[k])) {
                Open(list[k]);
                next = (k + 1) % n;
            } else {
                next = k;
            }
        } else {
            int m = i;
            do {
                // Otherwise the scan goes once round the list and ends back at the start. In a
                // list of 4 with index 3, it tests 0, 1, 2, 3; if 1 holds, 2 is saved, and if none
                // holds, m ends at 3 and 0 is saved. A None met on the way holds, so it ends the
                // scan with nothing opened.
                m = (m + 1) % n;
                if (Holds(list[m])) {
                    Open(list[m]);
                    break;
                }
            } while (m != i);
            next = (m + 1) % n;
        }
        index = next;
        store = true;
    }
    if (store) {
        // Once the limit is passed, a valid index is neither advanced nor written.
        PlayerPrefs::SetInt(INDEX_PREFS_NAME, index);
        PlayerPrefs::Save();
    }
}
