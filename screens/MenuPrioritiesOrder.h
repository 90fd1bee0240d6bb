#pragma once
// The map-entry chain. On each entry into the map it holds input off and runs
// its steps (IEventRewardable) one after another, each started by the previous
// one's report; then, after a short wait, it gives input back and opens at most
// one automatic popup: from the initial list on the first entry of a run, else
// from a rotating list whose position is saved across runs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "screens/IEventRewardable.h"
#include "screens/MenuPriorityConditions.h"

class MenuPrioritiesOrder : public engine::Behaviour {
public:
    enum class MenusForOrder : int {
        None = 0,
        SpecialOfferInitial = 1,
        SpecialOfferShortest = 2,
        RemoveAds = 3,
        Rate = 4,
        FreeRewards = 5,
        CarouselOffer = 7,
        AreaBuild = 8,
        LE_GoldMine = 9,
        LE_Bomb = 10,
        LE_RaftRace = 11,
        NewAreaPopup = 12,
    };
    static const char* KindName(MenusForOrder kind);

    struct MenuWithPriority {
        // A label for the logs.
        std::string name;
        MenusForOrder menusForOrder = MenusForOrder::None;
        // Filled in by kind; some conditions also set the action when they hold.
        std::function<bool()> condition;
        std::function<void()> actionForOpen;
    };

    static constexpr const char* INDEX_PREFS_NAME = "SubsequentSceneOpenPriorityIndex";

    // The chain's steps, in order; each object carries one IEventRewardable.
    std::vector<engine::Ref<engine::GameObject>> rewardableEventObjects;
    std::vector<MenuWithPriority> menusWithPriorityInitial;
    std::vector<MenuWithPriority> menusWithPrioritySubsequent;
    std::shared_ptr<MenuPriorityConditions> conditions = std::make_shared<MenuPriorityConditions>();
    int limitForSceneOpened = 20;
    float delayBeforeFirstCheckRewarding = 0.65f;
    // A step that has not reported after this many real seconds while input is
    // still held off is passed over as skipped, so the map never stays dead.
    float stepTimeout = 15.0f;

    std::vector<IEventRewardable*> rewardableEventList;
    int indexOfMenuFromSubsequentSceneOpen = 0;

    static inline bool initialOpen = true;
    static inline int sceneOpenedCounter = 0;
    static inline float additionalDelay = 0;

    void ResolvePrioritiesOrder(float delay);
    MenuWithPriority* FindMenuByType(MenusForOrder kind);
    MenuWithPriority* FindMenuByType_Initial(MenusForOrder kind);
    void InitializeMenuForOrder(MenuWithPriority& entry);

    bool ShowSpecialOfferInitial() { return conditions->ShowSpecialOfferInitial(); }
    bool ShowRatePopup(MenuWithPriority& entry);
    bool ShowCarouselOffer() { return conditions->ShowCarouselOffer(); }
    bool ShowAreaBuild() { return conditions->ShowAreaBuild(); }
    bool ShowGoldMineEvent() { return conditions->ShowGoldMineEvent(); }
    bool ShowBombEvent() { return conditions->ShowBombEvent(); }
    bool ShowRaftRaceEvent() { return conditions->ShowRaftRaceEvent(); }

    // The creation-time work: the lists filled in by kind, the index read.
    void Prepare();
    // The resolve step's choice after the first entry of a run (input already given back).
    void ResolveSubsequent();
    // The first entry's choice.
    void ResolveInitial();

    void Start() override;

private:
    engine::Routine ChainCoroutine();
    engine::Routine ResolvePrioritiesOrderCoroutine(float delay);
    engine::Routine WatchStep(size_t index, float timeout);
    void StartStep(size_t index, bool previousSkipped);
    void StepFinished(size_t index, bool skipped);
    // Evaluates the entry's condition (with its effects) and logs the answer.
    bool Holds(MenuWithPriority& entry);
    void Open(MenuWithPriority& entry);
    void ScheduleOpen(float delay, std::function<void()> open);

    std::vector<std::string> stepNames_;
    std::vector<bool> reported_;
    bool prepared_ = false;
};
