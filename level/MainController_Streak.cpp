// Scoring of shots and matches: the hitting streak (matches since the last shot
// that matched nothing), the combo (matches since the last shot), the
// compliments with their sounds and bonus score, and the dragon bar's feed.
#include "level/MainController.h"

#include <fmt/format.h>

#include "core/ScoreNumber.h"
#include "core/SoundManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "level/DracarisFillHelper.h"
#include "sdk/Haptics.h"

namespace {

const char* ComplimentName(Compliment::Type t) {
    static constexpr const char* NAMES[] = {"Threehit", "Fourhit", "GoodJob", "Great",
                                            "Welldone", "Excellent", "Awesome"};
    return NAMES[static_cast<int>(t)];
}

}  // namespace

std::optional<MainController::ComplimentChoice> MainController::ChooseCompliment(int n, int s) {
    using T = Compliment::Type;
    // The rows in their order: the first that holds decides, so a run of 7 made as the
    // fifth match of a streak is a GoodJob.
    if (n == 5 || s == 5) return ComplimentChoice{T::GoodJob, Sounds::COMPLIMENT_GOODJOB, 500};
    if (n == 6 || s == 6) return ComplimentChoice{T::Welldone, Sounds::COMPLIMENT_WELLDONE, 1000};
    if (n == 7 || s == 7) return ComplimentChoice{T::Great, Sounds::COMPLIMENT_GREAT, 2000};
    if (n == 8 || s == 8) return ComplimentChoice{T::Excellent, Sounds::COMPLIMENT_EXCELLENT, 4000};
    if (n > 8 || s >= 9) return ComplimentChoice{T::Awesome, Sounds::COMPLIMENT_AWESOME, 8000};
    if (s == 4) return ComplimentChoice{T::Fourhit, std::nullopt, 0};
    if (s == 3) return ComplimentChoice{T::Threehit, std::nullopt, 0};
    return std::nullopt;
}

void MainController::OnCannonShoot() {
    // The shot before matched nothing: the streak is broken.
    if (lastShootTime > lastSuccessShootTime) numContinuousExplode = 0;
    lastShootTime = engine::Time::time();
    combo = 0;
}

void MainController::GiveCompliment(const std::vector<Sphere*>& explodedBalls) {
    lastSuccessShootTime = engine::Time::time();
    ++matchesInLevel;
    ++numContinuousExplode;
    ++combo;
    sdk::Haptics::PlayPreset(sdk::Haptics::Preset::RigidImpact);
    FillDracaris(explodedBalls, combo);

    const int n = static_cast<int>(explodedBalls.size());
    const std::optional<ComplimentChoice> choice = ChooseCompliment(n, numContinuousExplode);
    if (!choice) return;
    ++complimentsGiven;
    engine::Log::Info(fmt::format("[score] {} ({} balls, streak {}, combo {})", ComplimentName(choice->type), n,
                                  numContinuousExplode, combo));
    if (Compliment* display = compliment.get()) display->DoTask(choice->type);
    if (!choice->sound) return;
    SoundManager::PlaySound(*choice->sound);
    // A match always removes balls; an empty list only comes from a caller's mistake.
    const engine::Vector3 at =
        n > 0 && explodedBalls[static_cast<size_t>(n / 2)] ? explodedBalls[static_cast<size_t>(n / 2)]->Position()
                                                           : engine::Vector3{};
    GiveCompliment(at, choice->bonusScore, false);
}
