/*
 * Drops the booster's spinners into the halted chains as one timed routine. Init or the tutorial
 * starts Placement, which waits for the dragon and the chains, closes input, stops the spheres and
 * awaits PlaceOne for each index that SplitOverPaths and DrawIndex give. PlaceOne makes a spinner
 * and joins it to its chain while KeepUpright runs beside it; it holds ball and spinner by Ref and
 * looks them up again after each wait. ResolveSpinners works apart from this, counting down the
 * spinners still running.
 */
#include "level/BoosterHelper_Spinner.h"

#include <algorithm>

#include <fmt/format.h>

#include "chain/GameState.h"
#include "chain/Sphere.h"
#include "chain/SphereController.h"
#include "chain/Sphere_Spinner.h"
#include "core/SoundManager.h"
#include "economy/BoosterDataSO.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "level/BallShooter.h"
#include "level/BoosterHelper_PreciseShot.h"
#include "level/InputControlsHandler.h"
#include "level/MainController.h"
#include "progression/WinStreakGameplayController.h"
#include "screens/TutorialController.h"

// The first path takes the odd one: 5 spinners over two paths give {3, 2}. With a single path, or
// fewer than 3 balls on the second, the result is {5}. There are at most two entries, so a third
// path gets no share.
std::vector<int> BoosterHelper_Spinner::SplitOverPaths(int n, int numberOfPaths, int secondPathCount) {
    n = std::max(n, 0);
    if (numberOfPaths < 2 || secondPathCount < minNumberOfRequiredSpheresInSecondPath) return {n};
    const int first = (n + 1) / 2;
    return {first, n - first};
}

// Cuts the first chain into stretches of s balls and draws from the stretch of this pass, which
// spreads the spinners out. With 30 balls and a share of 3, s is 10 and the bounds are 0 to 10, 11
// to 20 and 22 to 30. With 4 balls s is 1, so pass 2 has lo 4 and hi 3: it takes 4, clamped to 3
// in a chain of 4.
int BoosterHelper_Spinner::DrawIndex(int pass, int share, int firstPathCount, int chainCount) {
    const int s = share > 0 ? firstPathCount / share : 0;
    const int lo = pass * (s + 1);
    const int hi = s * (pass + 1);
    const int drawn = hi > lo ? engine::Random::Range(lo, hi) : lo;
    return std::clamp(drawn, 0, std::max(chainCount - 1, 0));
}

void BoosterHelper_Spinner::Awake() {
    // These are static and outlive the component, so values from the previous level must be reset
    // here.
    BoosterActive = false;
    SpinnersCreated = false;
    spinnersActivated = 0;
    if (BallShooter* cannon = ballShooter.get()) cannon->AssignSpinnerReference(this);
}

void BoosterHelper_Spinner::OnDestroy() {
    dragonShow_.Disconnect();
    BoosterActive = false;
    spinnersActivated = 0;
}

void BoosterHelper_Spinner::Init(bool isActive) {
    BoosterActive = isActive;
    if (!isActive) {
        gameObject()->SetActive(false);
        return;
    }
    // Placement does not clear canCreateSpinners, so a later run started by the tutorial passes
    // that wait at once if the dragon has already shown.
    dragonShow_ = BallShooter::OnDragonShow.Connect(this, [this] { canCreateSpinners = true; });
    StartCoroutine(Placement(true));
}

void BoosterHelper_Spinner::CreateSpinnersAfterTutorial() {
    // A second routine running alongside the first would clear its spinner list and place a second
    // set.
    if (!BoosterActive || placing_) return;
    StartCoroutine(Placement(false));
}

engine::Routine BoosterHelper_Spinner::Placement(bool tutorialCheck) {
    placing_ = true;
    spinners.clear();
    co_await engine::WaitForSeconds(FIRST_WAIT);
    co_await engine::WaitUntil([this] { return canCreateSpinners; });
    const TutorialPhaseSO* phase = TutorialController::RunningPhase();
    if (tutorialCheck && phase && !phase->EnablePowersAndBoostersSpawning()) {
        // BoosterActive stays true while placing_ is cleared, which is what lets
        // CreateSpinnersAfterTutorial start the placement later.
        placing_ = false;
        // Nothing else would open input that the cannon held back for the spinners.
        OpenInput();
        co_return;
    }
    // The first wave may still be rolling in (it waits for the goal to reach the header): the
    // spinners go in once it has arrived, or after a while whatever the chains hold.
    for (float waited = 0; waited < MAX_WAIT_FOR_CHAINS && !ChainsArrived(); waited += engine::Time::deltaTime())
        co_await engine::WaitForNextFrame{};
    MainController* main = MainController::instance.get();
    if (main) main->StopAllSpheres();
    const int n = spinnerSO ? spinnerSO->amountToSpawn : 0;
    std::vector<SphereController*> chains;
    if (main)
        for (const auto& ref : main->spheresControllers)
            if (SphereController* c = ref.get()) chains.push_back(c);
    const int second = chains.size() > 1 ? chains[1]->Count() : 0;
    const std::vector<int> shares = SplitOverPaths(n, static_cast<int>(chains.size()), second);
    InputControlsHandler::allowInteraction = false;
    const int firstCount = chains.empty() ? 0 : chains[0]->Count();
    int placed = 0;
    // Passes alternate between the paths: shares {3, 2} are placed on paths 0, 1, 0, 1, 0.
    for (int pass = 0; pass < n && placed < n; ++pass) {
        for (size_t p = 0; p < chains.size() && p < shares.size() && placed < n; ++p) {
            // A path whose share is used up gets nothing more.
            if (pass >= shares[p]) continue;
            SphereController* chain = chains[p];
            if (!chain || chain->Count() == 0) {
                engine::Log::Warning(fmt::format("[spinner] path {} has no ball to place a spinner at", p));
                // A spinner skipped for an empty chain still counts as placed, so its share is not
                // moved to another path.
                ++placed;
                continue;
            }
            const int index = DrawIndex(pass, shares[p], firstCount, chain->Count());
            ++placed;
            co_await PlaceOne(chain->spheres[static_cast<size_t>(index)], static_cast<int>(p), index);
            // The chain may have lost balls, or the level ended, while the spinner joined.
            if (!MainController::instance) co_return;
        }
    }
    SpinnersCreated = true;
    co_await engine::WaitForSeconds(RESUME_DELAY);
    placing_ = false;
    OpenInput();
    // Looked up again because the level may have ended during the resume delay.
    if ((main = MainController::instance.get())) main->ResumeAllSpheres();
}

// Having no controller or no chains counts as arrived, so there is nothing to wait for. An empty
// chain counts as not arrived, and then the time limit in Placement ends the wait.
bool BoosterHelper_Spinner::ChainsArrived() {
    const MainController* main = MainController::instance.get();
    if (!main || main->spheresControllers.empty()) return true;
    for (const auto& ref : main->spheresControllers)
        if (const SphereController* c = ref.get(); c && (c->initialWaveArrival || c->Count() == 0)) return false;
    return true;
}

void BoosterHelper_Spinner::OpenInput() const {
    // Whichever of the laser's first ray and the placement ends last opens input.
    if (const BoosterHelper_PreciseShot* laser = preciseShotHelper.get(); laser && laser->IsDrawingInitialRay())
        return;
    // With a win streak on the level, input is left as it is.
    if (winStreakGameplayController && winStreakGameplayController->WinStreakExistsOnLevel()) return;
    InputControlsHandler::allowInteraction = true;
}

engine::Routine BoosterHelper_Spinner::PlaceOne(engine::Ref<Sphere> at, int pathIndex, int listIndex) {
    Sphere* ball = at.get();
    engine::GameObject* go = ball ? engine::Instantiate(spinnerPrefab, ball->Position(), engine::Quaternion::identity(),
                                                        ball->transform()->parent())
                                  : nullptr;
    auto* spinner = go ? go->GetComponent<Sphere_Spinner>() : nullptr;
    if (!spinner) {
        engine::Log::Error("[spinner] the spinner template could not be made");
        if (go) engine::Destroy(go);
        co_return;
    }
    // The spinner may be destroyed during the waits below, so the raw pointer is fetched again
    // from this after each one.
    engine::Ref<Sphere_Spinner> ref = spinner;
    go->transform()->SetLocalScale(engine::Vector3::one());
    spinner->IsVisibleOnLevel = true;
    spinner->AssingReference(this);
    spinner->isCreated = false;
    spinner->SetStatus(Sphere::Status::Preparing);
    // It joins by the shot's rules below, not by the contacts of where it appears.
    spinner->SetColliderEnabled(false);
    spinners.push_back(ref);
    StartCoroutine(KeepUpright(ref));
    // Both early exits after the wait call EndFlying to balance this.
    GameState::BeginFlying();
    SoundManager::PlaySound(Sounds::SPINNER_SPAWN);
    co_await engine::WaitForSeconds(JOIN_DELAY);
    // The ball it was meant for may be gone: the one now at its place takes it.
    Sphere* target = at.get();
    // A ball that is no longer moving with its chain is no place to join. The index is clamped
    // because the chain may have shrunk: index 7 in a chain of 5 takes ball 4.
    if (!target || target->status != Sphere::Status::Moving) {
        target = nullptr;
        if (MainController* main = MainController::instance.get();
            main && pathIndex < static_cast<int>(main->spheresControllers.size()))
            if (SphereController* c = main->spheresControllers[static_cast<size_t>(pathIndex)].get();
                c && c->Count() > 0)
                target = c->spheres[static_cast<size_t>(std::clamp(listIndex, 0, c->Count() - 1))];
    }
    if (!(spinner = ref.get())) {
        GameState::EndFlying();
        co_return;
    }
    if (!target) {
        engine::Log::Warning("[spinner] no chain ball left to place a spinner at");
        GameState::EndFlying();
        engine::Destroy(spinner->gameObject());
        co_return;
    }
    spinner->controller = target->controller;
    spinner->SetColliderEnabled(true);
    spinner->JoinChainAt(target);
    co_await engine::WaitForSeconds(CREATED_DELAY);
    // This also ends KeepUpright.
    if ((spinner = ref.get())) spinner->isCreated = true;
}

// Resets the rotation each frame until the spinner is created or gone, so movement in the chain
// cannot tilt it meanwhile.
engine::Routine BoosterHelper_Spinner::KeepUpright(engine::Ref<Sphere_Spinner> spinner) {
    while (Sphere_Spinner* s = spinner.get()) {
        if (s->isCreated) break;
        s->transform()->SetRotation(engine::Quaternion::identity());
        co_await engine::WaitForNextFrame{};
    }
}

void BoosterHelper_Spinner::ResolveSpinners() {
    // With two running, the first call goes from 2 to 1 and returns, and the second reaches 0 and
    // settles the level. The check keeps the count from going below 0.
    if (spinnersActivated > 0) --spinnersActivated;
    if (spinnersActivated > 0) return;
    // The last running spinner is done: the level refreshes the cannon and settles the gaps it left.
    if (MainController* main = MainController::instance.get()) main->ResolveSpinner();
}
