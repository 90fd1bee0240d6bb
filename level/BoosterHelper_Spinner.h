#pragma once
// The spinner pre-play booster: once the cannon has come into view it stops the
// chains and drops its spinners into them, spread over the paths and along each
// chain, then resumes play. Activated spinners hold back the gap rule until the
// last one has finished its run.
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Templates.h"
#include "level/BoosterHelperBase.h"

class BallShooter;
class BoosterHelper_PreciseShot;
class BoosterDataSO;
class Sphere;
class Sphere_Spinner;
class WinStreakGameplayController;

class BoosterHelper_Spinner : public BoosterHelperBase {
public:
    static constexpr int minNumberOfRequiredSpheresInSecondPath = 3;
    static constexpr float FIRST_WAIT = 0.5f;
    static constexpr float JOIN_DELAY = 0.5f;
    static constexpr float CREATED_DELAY = 0.05f;
    static constexpr float RESUME_DELAY = 0.25f;
    static constexpr float END_REVERSING_DELAY = 0.8f;
    // The longest the placement waits for the first wave to roll in once the cannon is in view.
    static constexpr float MAX_WAIT_FOR_CHAINS = 6;

    // The booster places its spinners this level; it opens input itself when done.
    static inline bool BoosterActive = false;
    static inline bool SpinnersCreated = false;
    // Spinners activated (booster or level ones) whose run has not finished.
    static inline int spinnersActivated = 0;

    engine::Prefab spinnerPrefab;
    BoosterDataSO* spinnerSO = nullptr;
    engine::Ref<BallShooter> ballShooter;
    engine::Ref<BoosterHelper_PreciseShot> preciseShotHelper;
    WinStreakGameplayController* winStreakGameplayController = nullptr;
    std::vector<engine::Ref<Sphere_Spinner>> spinners;
    bool canCreateSpinners = false;

    // How many of `n` spinners each path gets (the second chain holding `secondPathCount` balls).
    static std::vector<int> SplitOverPaths(int n, int numberOfPaths, int secondPathCount);
    // The chain index drawn for pass `pass` on a path given `share` spinners, `firstPathCount` the
    // balls of the first chain and `chainCount` the balls of the path's own chain. Empty or
    // inverted ranges give their lower end; the result is always within the chain.
    static int DrawIndex(int pass, int share, int firstPathCount, int chainCount);

    static bool AtLeastOneSpinnerActivated() { return spinnersActivated > 0; }
    // A spinner has finished its run: with none left running, the level settles its chains.
    static void ResolveSpinners();

    void Init(bool isActive) override;
    // The tutorial's entry: places the spinners without asking the tutorial first.
    void CreateSpinnersAfterTutorial();
    // The placement routine runs (from Init until input opens after the last spinner).
    bool IsPlacing() const { return placing_; }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Placement(bool tutorialCheck);
    static bool ChainsArrived();
    void OpenInput() const;
    engine::Routine PlaceOne(engine::Ref<Sphere> at, int pathIndex, int listIndex);
    engine::Routine KeepUpright(engine::Ref<Sphere_Spinner> spinner);
    engine::ScopedConnection dragonShow_;
    bool placing_ = false;
};
