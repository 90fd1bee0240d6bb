/*
 * Runs a level's goal from its assignment to the win or the loss. AssignMission picks the goal,
 * SetupMission builds the live parts and the shot count, and SubscribeToEventsForMission then
 * connects the game events those parts need. Destroyed balls are mapped to a goal kind and lower
 * needToComplete as parts finish; a cleared board, a finished countdown or a destroyed boss
 * completes the goal directly. The flags allMissionPartsCompleted and missionFailed shut each
 * other out, so a level ends once. Shots are counted as they are fired, but running out is judged
 * later, when the game returns to its normal state.
 */
#include "level/MissionsHandler.h"

#include <algorithm>

#include <fmt/format.h>

#include "chain/GameState.h"
#include "chain/SphereController.h"
#include "chain/Sphere_Diamond.h"
#include "chain/Sphere_Egg.h"
#include "chain/Sphere_Rescue.h"
#include "core/LanguageHelper.h"
#include "data/Attacks.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "level/BossController_Base.h"
#include "level/BossMissionDataSO.h"
#include "core/SoundManager.h"
#include "core/Timer.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "level/BallShooter.h"
#include "level/InputControlsHandler.h"
#include "level/LevelAnalytics.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "screens/LevelFailedPopupHelper.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"

namespace {

// The goal kind a destroyed ball counts for, if any.
std::optional<MissionType> KindOf(const Sphere& s) {
    using T = Sphere::Type;
    // The sphere numbers do not follow the order of the colour goals: Sphere4 is red and Sphere1
    // is blue. GetMissionSphereTypes holds the reverse mapping, so a change here must be made
    // there too. A fairy ball of a colour counts for nothing, while the special types ignore that
    // flag.
    switch (s.type) {
        case T::Sphere4:
            return s.isFairy ? std::nullopt : std::optional{MissionType::COLLECT_RED};
        case T::Sphere1:
            return s.isFairy ? std::nullopt : std::optional{MissionType::COLLECT_BLUE};
        case T::Sphere2:
            return s.isFairy ? std::nullopt : std::optional{MissionType::COLLECT_GREEN};
        case T::Sphere5:
            return s.isFairy ? std::nullopt : std::optional{MissionType::COLLECT_YELLOW};
        case T::Sphere3:
            return s.isFairy ? std::nullopt : std::optional{MissionType::COLLECT_PURPLE};
        case T::Sphere6:
            return s.isFairy ? std::nullopt : std::optional{MissionType::COLLECT_PINK};
        case T::Grass:
            return MissionType::COLLECT_BUBBLE;
        case T::Candy:
            return MissionType::COLLECT_CANDY;
        case T::Diamond:
            return MissionType::COLLECT_DIAMONDS;
        case T::Rescue:
            return MissionType::RESCUE;
        case T::Egg:
            return MissionType::HATCH_EGGS;
        default:
            return std::nullopt;
    }
}

}  // namespace

void MissionsHandler::Awake() {
    missionArrivedToHeader = false;
    if (engine::GameObject* panel = AnimatedMiddlePanel()) panel->SetActive(false);
    // The size is taken once here; OnMissionPartValueChangedBonus uses it to go round the pool and
    // checks it against the pool again before indexing.
    bonusCoinsPoolSize = static_cast<int>(bonusCoinsPool.size());
}

void MissionsHandler::AssignMission(MissionDataSO* missionFromLevel) {
    // The level's own goal comes first, then defaultMission, and last the default asset, which
    // Load returns for an empty path.
    mission_ = missionFromLevel ? missionFromLevel : defaultMission;
    if (!mission_) mission_ = MissionDataSO::Load("");
    levelTitle =
        LanguageHelper::ReplaceNumber(LanguageHelper::GetTranslation("Level ###"), LevelController::GetCurrentLevel());
    if (engine::Text* title = levelText.get()) title->text = levelTitle;
}

void MissionsHandler::SetDynamicDifficultyForBoss(int newHealthOffset, float newActionIntervalOffset,
                                                  float newBlinkTimeOffset) {
    // The health offset replaces the former one and is 0 up to and including level 40. The other
    // two offsets add to what is already there, so a second call stacks them.
    healthDynamic = LevelController::GetCurrentLevel() > 40 ? newHealthOffset : 0;
    actionIntervalDynamic += newActionIntervalOffset;
    blinkTimeDynamic += newBlinkTimeOffset;
}

void MissionsHandler::SetupMission() {
    if (!mission_) AssignMission(nullptr);
    // The parts are rebuilt from the asset on each call, so pointers into the old list must not be
    // used after this.
    missionParts.clear();
    ++setupGeneration_;
    for (int i = 0; i < mission_->MissionParts(); ++i) {
        SetupSlot(i);
        if (mission_->GetMissionType(i) == MissionType::BOSS) ScheduleBoss();
        const auto index = static_cast<size_t>(i);
        engine::GameObject* slot = index < missionPartsHolder.size() ? missionPartsHolder[index].get() : nullptr;
        // A bonus level's counter starts at its raw amount and counts coins up.
        missionParts.emplace_back(this, mission_->GetMissionType(i), mission_->GetRawAmount(i), slot);
    }
    // Without a shot limit (-1) the count is left alone and no shot is listened to. The flag keeps
    // a repeated setup from connecting a second time.
    if (mission_->ballsCount > 0) {
        shotsCount = mission_->ballsCount;
        if (!subscribedToCannonShoot) {
            shootConnection_ =
                BallShooter::OnCannonShoot.Connect(this, [this](Sphere* s) { OnCannonShoot(s); });
            subscribedToCannonShoot = true;
        }
    }
    ShowShotCounter();
    // Each part counts as open here, even one with an amount of 0. Only parts for which
    // CheckIfCompleted returns true lower this number.
    needToComplete = static_cast<int>(missionParts.size());
    // The goal flies into the header before the first wave.
    AnimateMissionHolderMiddleScreen();
}

void MissionsHandler::ScheduleBoss() {
    // The callback reads the goal and the dynamic offsets when the delay has run out, so offsets
    // set after the scheduling still reach the boss.
    Timer::Schedule(this, BOSS_APPEAR_DELAY, [this] {
        // Load builds a BossMissionDataSO only for a file that has a bossPrefab, so a boss part in
        // another goal file fails this cast and no boss appears.
        auto* bossGoal = dynamic_cast<BossMissionDataSO*>(mission_);
        if (!bossGoal) {
            engine::Log::Error(fmt::format("[boss] goal {} has a boss part but names no boss", mission_->name()));
            return;
        }
        MainController* main = MainController::instance.get();
        // Without a controller or its attacks the boss is placed at the origin.
        const engine::Vector3 at = main && main->attacks ? main->attacks->bossPosition : engine::Vector3::zero();
        engine::GameObject* holder = bossHolder.get();
        boss = bossGoal->InstantiateBoss(this, holder ? holder->transform() : nullptr, at, mission_->GetRawAmount(0),
                                         healthDynamic, actionIntervalDynamic, blinkTimeDynamic);
    });
}

void MissionsHandler::SubscribeToEventsForMission() {
    // Set when at least one part depends on destroyed balls. All such parts share one connection,
    // so a goal with red and blue parts still hears of each ball once.
    bool collects = false;
    for (size_t i = 0; i < missionParts.size(); ++i) {
        switch (missionParts[i].type) {
            case MissionType::CLEAR_ALL:
                subscribedToClearAll = true;
                break;
            case MissionType::COLLECT_RED:
                subscribedToCollectRed = collects = true;
                break;
            case MissionType::COLLECT_BLUE:
                subscribedToCollectBlue = collects = true;
                break;
            case MissionType::COLLECT_GREEN:
                subscribedToCollectGreen = collects = true;
                break;
            case MissionType::COLLECT_YELLOW:
                subscribedToCollectYellow = collects = true;
                break;
            case MissionType::COLLECT_PURPLE:
                subscribedToCollectPurple = collects = true;
                break;
            case MissionType::COLLECT_PINK:
                subscribedToCollectPink = collects = true;
                break;
            case MissionType::SURVIVE:
                // There is one countdown for the whole goal, started from the part's target. It
                // has no subscription flag, because it ends through its own routine.
                surviveTimer = missionParts[i].targetAmount;
                StartCoroutine(StartSurviveTimer());
                break;
            case MissionType::RESCUE:
                subscribedToRescue = collects = true;
                break;
            case MissionType::COLLECT_BUBBLE:
                subscribedToCollectBubble = collects = true;
                break;
            case MissionType::COLLECT_CANDY:
                subscribedToCollectCandy = collects = true;
                break;
            case MissionType::COLLECT_DIAMONDS:
                subscribedToCollectDiamonds = collects = true;
                break;
            case MissionType::HATCH_EGGS:
                subscribedToHatchEggs = collects = true;
                if (!eggsConnection_.Connected())
                    eggsConnection_ = SphereController::OnEggsStartedRolling.Connect(
                        this, [this](int n) { SphereController_OnEggsStartedRolling(n); });
                break;
            case MissionType::BONUS_LEVEL:
                // A bonus level uses two events: each destroyed ball adds a coin, and the cleared
                // board completes the goal.
                subscribedToBonusLevel = collects = true;
                break;
            // Nothing to connect: a boss part is finished through OnBossDestroyed.
            case MissionType::BOSS:
                break;
        }
    }
    if (collects && !destroyedConnection_.Connected())
        destroyedConnection_ =
            Sphere::OnSphereDestroyedEvent.Connect(this, [this](Sphere* s) { OnSphereDestroyed(s); });
    // A cleared board completes the whole goal without looking at needToComplete, so other parts
    // that are still open do not hold it back.
    if ((subscribedToClearAll || subscribedToBonusLevel) && !clearedConnection_.Connected())
        clearedConnection_ =
            MainController::OnAllBallsCleared.Connect(this, [this] { OnMissionCompleted(); });
    if (!failedConnection_.Connected())
        failedConnection_ = MainController::OnLevelFailed.Connect(this, [this] { OnMissionFailed(); });
    subscribedToLevelFailed = true;
    // The shot check is connected only for a limited goal; otherwise a shotsCount of 0 could bring
    // up the revive check in a level without a limit.
    if (mission_ && mission_->ballsCount > 0 && !normalStateConnection_.Connected())
        normalStateConnection_ =
            GameState::OnNormalState.Connect(this, [this] { CheckShotsOnNormalState(); });
}

void MissionsHandler::SetupMissionAfterDynamicDifficulty() {
    // The setup must come first, since the subscription walks the parts it builds and would find
    // nothing to connect in an empty list.
    SetupMission();
    SubscribeToEventsForMission();
}

void MissionsHandler::OnDisable() {
    Unsubscribe();
}

void MissionsHandler::Unsubscribe() {
    destroyedConnection_.Disconnect();
    eggsConnection_.Disconnect();
    shootConnection_.Disconnect();
    normalStateConnection_.Disconnect();
    clearedConnection_.Disconnect();
    failedConnection_.Disconnect();
    // The flags must fall together with the connections. Were subscribedToCannonShoot left true,
    // the next SetupMission would not reconnect the shots and they would go uncounted.
    subscribedToCollectRed = subscribedToCollectBlue = subscribedToCollectGreen = subscribedToCollectYellow =
        subscribedToCollectPurple = subscribedToClearAll = subscribedToLevelFailed = subscribedToCannonShoot =
            subscribedToRescue = subscribedToCollectBubble = subscribedToHatchEggs = subscribedToCollectPink =
                subscribedToCollectCandy = subscribedToBonusLevel = subscribedToCollectDiamonds = false;
}

bool MissionsHandler::HasPart(MissionType type) const {
    for (const auto& p : missionParts)
        if (p.type == type) return true;
    return false;
}

bool MissionsHandler::IsBossLevel() const {
    // Only the first part decides, and it is read from the asset, so the answer is right before
    // SetupMission has run. HasPart, by contrast, searches the live parts.
    return mission_ && mission_->MissionParts() > 0 && mission_->GetMissionType(0) == MissionType::BOSS;
}

bool MissionsHandler::IsBonusLevel() const {
    return mission_ && mission_->MissionParts() > 0 &&
           mission_->GetMissionType(0) == MissionType::BONUS_LEVEL;
}

int MissionsHandler::BonusLevelCoins() const {
    // On a bonus level the first part's amount is the asset's raw amount plus one for each
    // destroyed ball: 5 at the start and 12 balls give 17.
    return missionParts.empty() ? 0 : missionParts[0].amount;
}

bool MissionsHandler::OnlyEggsMissionLeft() const {
    bool hasEggs = false;
    for (const auto& p : missionParts) {
        // The egg part's own completion is not tested, so the answer stays true after the eggs are
        // done too. A goal without an egg part gives false.
        if (p.type == MissionType::HATCH_EGGS)
            hasEggs = true;
        else if (!p.completed)
            return false;
    }
    return hasEggs;
}

int MissionsHandler::GetRemainingEggsCount() const {
    for (const auto& p : missionParts)
        if (p.type == MissionType::HATCH_EGGS) return p.amount;
    return 0;
}

std::vector<Sphere::Type> MissionsHandler::GetMissionSphereTypes() const {
    using T = Sphere::Type;
    // Built from the subscription flags, so the list is empty before SubscribeToEventsForMission
    // and again after Unsubscribe. A kind that appears in two parts is listed once.
    std::vector<T> out;
    if (subscribedToCollectBlue) out.push_back(T::Sphere1);
    if (subscribedToCollectGreen) out.push_back(T::Sphere2);
    if (subscribedToCollectPurple) out.push_back(T::Sphere3);
    if (subscribedToCollectRed) out.push_back(T::Sphere4);
    if (subscribedToCollectYellow) out.push_back(T::Sphere5);
    if (subscribedToRescue) out.push_back(T::Rescue);
    if (subscribedToCollectBubble) out.push_back(T::Grass);
    if (subscribedToHatchEggs) out.push_back(T::Egg);
    if (subscribedToCollectPink) out.push_back(T::Sphere6);
    if (subscribedToCollectCandy) out.push_back(T::Candy);
    if (subscribedToCollectDiamonds) out.push_back(T::Diamond);
    return out;
}

void MissionsHandler::IncreaseShotsNumber(int shotsNumber) {
    if (shotsNumber <= 0) return;
    shotsCount += shotsNumber;
    // A mark for the analytics event that shots were added, not how many: adding 5 and then 10
    // leaves it at 1.
    addedMoreShots = 1;
    ShowShotCounter();
}

void MissionsHandler::OnSphereDestroyed(Sphere* sphere) {
    if (!sphere) return;
    // Comes before the kind is looked up, because on a bonus level any destroyed ball earns a
    // coin, including those that KindOf maps to nothing.
    if (subscribedToBonusLevel) OnMissionPartValueChangedBonus(sphere);
    auto kind = KindOf(*sphere);
    if (!kind) return;
    bool subscribed = false;
    switch (*kind) {
        case MissionType::COLLECT_RED:
            subscribed = subscribedToCollectRed;
            break;
        case MissionType::COLLECT_BLUE:
            subscribed = subscribedToCollectBlue;
            break;
        case MissionType::COLLECT_GREEN:
            subscribed = subscribedToCollectGreen;
            break;
        case MissionType::COLLECT_YELLOW:
            subscribed = subscribedToCollectYellow;
            break;
        case MissionType::COLLECT_PURPLE:
            subscribed = subscribedToCollectPurple;
            break;
        case MissionType::COLLECT_PINK:
            subscribed = subscribedToCollectPink;
            break;
        case MissionType::COLLECT_BUBBLE:
            subscribed = subscribedToCollectBubble;
            break;
        case MissionType::COLLECT_CANDY:
            subscribed = subscribedToCollectCandy;
            break;
        case MissionType::COLLECT_DIAMONDS:
            subscribed = subscribedToCollectDiamonds;
            break;
        case MissionType::RESCUE:
            subscribed = subscribedToRescue;
            break;
        case MissionType::HATCH_EGGS:
            subscribed = subscribedToHatchEggs;
            break;
        default:
            break;
    }
    // A kind that no part of the goal asks for stops here, before any flying copy is made for it.
    if (!subscribed) return;
    switch (*kind) {
        case MissionType::HATCH_EGGS: {
            auto* egg = dynamic_cast<Sphere_Egg*>(sphere);
            // Eggs take the overload that works with the dragon helper instead of a game object;
            // it receives null when the ball is not a Sphere_Egg.
            OnMissionPartValueChanged(egg ? egg->eggDragonHelper.get() : nullptr);
            return;
        }
        case MissionType::RESCUE:
            // The release effects are handed over as a callback for when the copy is made, so they
            // are not played at this point.
            OnMissionPartValueChanged(*kind, sphere->gameObject(), [](engine::GameObject* /*copy*/) {
                Sphere_Rescue::PlayReleaseEffects();
            });
            return;
        case MissionType::COLLECT_DIAMONDS: {
            auto* diamond = dynamic_cast<Sphere_Diamond*>(sphere);
            // The sorting layer is changed before the graphics object is handed on as the one to
            // copy. Without a diamond or its graphics, the ball's own object is used.
            if (diamond) diamond->UpdateSortingLayerForUI_CollectMission();
            engine::SpriteRenderer* graphics = diamond ? diamond->graphics.get() : nullptr;
            OnMissionPartValueChanged(*kind, graphics ? graphics->gameObject() : sphere->gameObject());
            return;
        }
        default:
            OnMissionPartValueChanged(*kind, sphere->gameObject());
            return;
    }
}

void MissionsHandler::OnMissionPartValueChanged(MissionType type, engine::GameObject* objectToInstantiate,
                                                const std::function<void(engine::GameObject*)>& onSphereInstantiated) {
    if (allMissionPartsCompleted) return;
    // CheckIfCompleted must return true once per part, as each true lowers the count. With a red
    // and a survival part, finishing the red one leaves 1, and the end of the countdown completes
    // the goal.
    for (auto& part : missionParts)
        if (part.type == type && part.CheckIfCompleted(objectToInstantiate, onSphereInstantiated)) --needToComplete;
    if (needToComplete == 0) OnMissionCompleted();
}

void MissionsHandler::OnMissionPartValueChanged(EggDragonHelper* eggDragon) {
    if (allMissionPartsCompleted) return;
    for (auto& part : missionParts)
        if (part.type == MissionType::HATCH_EGGS && part.CheckIfCompleted(eggDragon)) --needToComplete;
    if (needToComplete == 0) OnMissionCompleted();
}

void MissionsHandler::OnMissionPartValueChangedBonus(Sphere* sphere) {
    if (missionParts.empty()) return;
    // The index only grows, and its remainder picks the coin, so the pool is used in a ring: with
    // 10 coins, index 23 takes coin 3.
    ++nextAvailableBonusCoinIndex;
    // The amount rises at once, before the coin has flown, so BonusLevelCoins is not behind the
    // animation.
    ++missionParts[0].amount;
    MissionPartGameplay* part = &missionParts[0];
    engine::GameObject* coin =
        bonusCoinsPoolSize > 0 && static_cast<size_t>(bonusCoinsPoolSize) <= bonusCoinsPool.size()
            ? bonusCoinsPool[static_cast<size_t>(nextAvailableBonusCoinIndex % bonusCoinsPoolSize)].get()
            : nullptr;
    if (!coin || !part->target) {
        // No coin to fly (an empty pool): the coin counts in the slot at once.
        part->AddCoinToHeader();
        return;
    }
    const engine::Vector3 at = sphere->Position();
    coin->transform()->SetPosition({at.x, at.y, at.z - 0.5f});
    coin->transform()->SetLocalScale(engine::Vector3::one() * 0.93f);
    coin->SetActive(true);
    SpawnCoinsWithDelay(coin, part);
}

void MissionsHandler::SphereController_OnEggsStartedRolling(int count) {
    // Added up before the test below, so eggs that rolled while other parts were still open count
    // towards the total as well.
    eggsRollingHelpCounter += count;
    if (needToComplete != 1) return;
    for (const auto& p : missionParts)
        if (p.type == MissionType::HATCH_EGGS && p.targetAmount == eggsRollingHelpCounter) {
            if (BallShooter* shooter = BallShooter::instance.get()) shooter->ForceDisableShot();
            return;
        }
}

int MissionsHandler::CannonShots() const {
    BallShooter* cannon = BallShooter::instance.get();
    return cannon ? cannon->ShotsCount() : 0;
}

void MissionsHandler::OnCannonShoot(Sphere* sphere) {
    if (missionFailed || allMissionPartsCompleted) return;
    // Special balls cost no shot.
    if (sphere && Sphere::IsSpecialBall(sphere->type)) return;
    // Stops at 0 and fails nothing here; CheckAgainForNormalState decides whether the player is
    // out of shots.
    shotsCount = std::max(shotsCount - 1, 0);
    ShowShotCounter();
    // Equality shows the message on the shot that reaches the threshold. Shots added later can
    // lift the count above it, and the message then shows again on the way down.
    if (shotsCount == shotsMessageThresholdValue) {
        lastShotsMessageShown = true;
        if (engine::GameObject* m = last5ShotsMessageHolder.get()) m->SetActive(true);
    }
}

void MissionsHandler::CheckShotsOnNormalState() {
    StartCoroutine(CheckAgainForNormalState());
}

engine::Routine MissionsHandler::CheckAgainForNormalState() {
    // Two frame ends pass before the state is read again, so a win, a loss, added shots or a
    // change of state in the meantime cancels the revive check.
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    // A boss whose last hit took the last shot is dying: its goal follows.
    if (GameState::IsNormal() && !allMissionPartsCompleted && !missionFailed && !bossDefeated_ && shotsCount <= 0)
        if (MainController* main = MainController::instance.get()) main->CheckForRevivePopupWithShots();
}

engine::Routine MissionsHandler::StartSurviveTimer() {
    // A routine's first test waits for the next frame, so a gate left open by
    // the last level never starts the count early.
    co_await engine::WaitForNextFrame{};
    co_await engine::WaitUntil([] { return InputControlsHandler::allowInteraction; });
    // An amount of 30 makes 30 one-second steps. An amount of 0 skips the loop and completes the
    // goal as soon as input is allowed.
    while (surviveTimer > 0) {
        co_await engine::WaitForSeconds(1.0f);
        --surviveTimer;
        for (auto& part : missionParts) {
            if (part.type != MissionType::SURVIVE) continue;
            part.amount = std::max(surviveTimer, 0);
            // The text sits on the slot's fourth child, so the slot needs more than 3 children
            // before index 3 may be read.
            if (engine::GameObject* slot = part.target.get(); slot && slot->transform()->childCount() > 3)
                if (auto* text = slot->transform()->GetChild(3)->gameObject()->GetComponent<engine::Text>())
                    text->text = fmt::format("Survive {}s", surviveTimer);
        }
        if (surviveTimer == surviveMessageThresholdValue) {
            holdOnMessageShown = true;
            if (engine::GameObject* m = holdOnMessageHolder.get()) m->SetActive(true);
        }
    }
    OnMissionCompleted();
}

void MissionsHandler::OnMissionCompleted() {
    // The goal is decided once: a survival countdown that ends after a clear,
    // or a second ball at a bonus level's hole, changes nothing.
    if (allMissionPartsCompleted || missionFailed) return;
    // Raised before the panel and the listeners are called, so a call back into this method or
    // into OnMissionFailed returns at its first test.
    allMissionPartsCompleted = true;
    completedPanelShown_ = true;
    // Shows the completed panel and stops the level as won (one call for both).
    ShowMissionHolderMiddleScreenCompleted();
    LogFirebaseNumberOfShotsEvent(true);
    OnMissionStatus.Invoke(true);
}

void MissionsHandler::OnMissionFailed() {
    if (missionFailed || allMissionPartsCompleted) return;
    missionFailed = true;
    // Ends the survival countdown and a pending shot check, which would otherwise run on after the
    // loss.
    StopAllCoroutines();
    InputControlsHandler::allowInteraction = false;
    MainController* main = MainController::instance.get();
    if (main) main->OnMissionCompleted(false);
    // The lose screen, when the level asks for it, stands in for the failed popup:
    // one screen, and only its rule spends the life.
    if (!main || !main->dontShowLevelFailedPopup) {
        // One entry per part, in the goal's order, so the popup can match them to mission_ by
        // index. It is filled before it is opened below, and a missing popup helper does not
        // prevent the opening.
        std::vector<bool> completed;
        for (const auto& p : missionParts)
            completed.push_back(p.completed);
        MenuManager* menus = MenuManager::Instance();
        Menu* menu = menus ? menus->GetMenu(LEVEL_FAILED_POPUP) : nullptr;
        if (auto* popup = menu ? menu->gameObject()->GetComponent<LevelFailedPopupHelper>() : nullptr)
            popup->SetupMission(mission_, completed);
        // The life is the lost level's, paid once here rather than by filling the popup.
        if (main) main->SpendLifeForLoss(true);
        if (menus) menus->OpenPopUpMenu(LEVEL_FAILED_POPUP);
    }
    LogFirebaseNumberOfShotsEvent(false);
    OnMissionStatus.Invoke(false);
}

void MissionsHandler::OnBossDestroyed() {
    // The one way a boss part is finished here; it goes through the same guard, so a boss that
    // dies after a loss changes nothing.
    OnMissionCompleted();
}

void MissionsHandler::LogFirebaseNumberOfShotsEvent(bool levelCompleted) {
    // Without a goal the initial shots are sent as -1, the same value as for no limit. The end
    // shots come from the cannon's own count, not from shotsCount, and are 0 when there is no
    // cannon.
    LevelAnalytics::LogEventMulti("Number_Of_Shots", {{"initial_shots", mission_ ? mission_->ballsCount : -1},
                                                      {"end_shots", CannonShots()},
                                                      {"added_more_shots", addedMoreShots},
                                                      {"win_or_lose", levelCompleted ? 1 : 0},
                                                      {"level", LevelController::GetCurrentLevel()}});
}
