/*
 * Plays a range of levels one after another without a person at the controls and prints a JSON
 * line for each level. RunAutoPlay turns the options into a level range and a policy, and
 * PlayLevel then loads the gameplay scene and alternates the player's action with a fixed frame
 * step until the level ends or runs out of time. A LevelWatch gathers the report in a strict
 * order: built before the scene loads, started after it, asked after each step, told of the end
 * while the scene still exists, and told again once the idle scene has replaced it. The report is
 * split this way because play objects vanish with the scene, while saved values and leftover
 * global state are judged after it has gone.
 */
#include "app/AutoPlayRun.h"

#include <cstdio>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "chain/GameState.h"
#include "chain/Sphere.h"
#include "chain/SphereController.h"
#include "core/PrefKeys.h"
#include "data/Attacks.h"
#include "economy/LifeSO.h"
#include "engine/DataAssetReader.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "level/FooterBooster.h"
#include "level/DracarisFillHelper.h"
#include "level/BossController_StoneGolem.h"
#include "level/LevelAnalytics.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "level/MissionDataSO.h"
#include "level/MissionsHandler.h"
#include "progression/EventMissionsControllerGameplay.h"
#include "screens/TutorialController.h"
#include "level/PrePlayBoosterGameplayHandler.h"
#include "scenes/MainScene.h"
#include "screens/BackButtonLogic.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// Between levels the world rests in an empty scene, so the level's own end runs.
constexpr const char* IDLE_SCENE = "AutoPlayIdle";

// Depends on the run seed and level number alone, so a level draws the same numbers by itself as
// inside a range. Seed 12345 and level 3 give 12345 * 1000003 + 3 = 12345037038; unsigned
// arithmetic wraps on overflow.
uint64_t LevelSeed(uint64_t seed, int level) {
    return seed * 1000003u + static_cast<uint64_t>(level);
}

// The goal's shots as its file gives them (the shared asset may have been changed).
int AuthoredShots(const std::string& path) {
    // A newly built object keeps changes made to the shared asset out of the answer, and supplies
    // its default count when the text can't be loaded.
    MissionDataSO fresh;
    auto text = engine::Resources::LoadText(path.empty() ? MissionDataSO::DEFAULT_MISSION : path);
    if (!text) return fresh.ballsCount;
    // The false argument turns parse exceptions off, so malformed text gives a discarded value
    // instead of a throw.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    engine::DataAssetReader reader(j, path);
    fresh.Read(reader);
    return fresh.ballsCount;
}

// Rounds half away from zero by shifting before the cast truncates: 2.678 becomes 267.8 + 0.5, cut
// to 268, so 2.68, and -2.678 becomes -2.68. The value times 100 must fit in 64 bits.
double Round2(double v) {
    return static_cast<double>(static_cast<int64_t>(v * 100.0 + (v < 0 ? -0.5 : 0.5))) / 100.0;
}

Json GoalJson(const MissionsHandler* goals) {
    Json parts = Json::array();
    if (!goals) return parts;
    for (const auto& p : goals->missionParts)
        parts.push_back(Json{{"type", std::string(MissionTypeName(p.type))},
                             {"target", p.targetAmount},
                             {"counter", p.amount},
                             {"completed", p.completed}});
    return parts;
}

Json PowerUpsJson(const AutoPlayer& player) {
    // Looks up with find because the map is const; an id that was not used reports 0, so the three
    // keys are present in any case.
    auto used = [&player](int id) {
        auto it = player.powerUpsUsed().find(id);
        return it == player.powerUpsUsed().end() ? 0 : it->second;
    };
    return Json{{"bomb", used(FooterBooster::BOMB_ID)},
                {"color_bomb", used(FooterBooster::COLOR_BOMB_ID)},
                {"freeze", used(FooterBooster::FREEZE_ID)}};
}

Json EventsJson() {
    Json events = Json::array();
    for (const auto& e : LevelAnalytics::Recorded()) {
        Json params = Json::object();
        // Texts go in before numbers, which fixes the key order. A key found in both keeps its
        // first place but ends with the numeric value.
        for (const auto& [k, v] : e.texts)
            params[k] = v;
        for (const auto& [k, v] : e.parameters)
            params[k] = v;
        events.push_back(Json{{"name", e.name}, {"params", params}});
    }
    return events;
}

// Frames the end of a level may take to show its screen: its arrival, in real time.
constexpr int END_SCREEN_FRAMES = 120;

// The win screen, the lose screen or the level-failed popup has arrived.
bool EndMenuOpen() {
    MenuManager* menus = MenuManager::Instance();
    // Without a menu manager no screen can arrive, so answering true stops PlayLevel from waiting
    // for one.
    if (!menus) return true;
    for (const char* name : {MainController::WIN_SCREEN, MainController::LOSE_SCREEN, MissionsHandler::LEVEL_FAILED_POPUP})
        if (Menu* m = menus->GetMenu(name); m && m->IsOpen()) return true;
    return false;
}

void LoadIdleScene() {
    auto& world = engine::World::Get();
    // A failed load is taken to mean the scene is not registered yet; it is then registered with
    // an empty builder and loaded on the second try.
    if (world.LoadSceneNow(IDLE_SCENE)) return;
    // A fresh world knows no scenes but its own.
    world.RegisterScene(IDLE_SCENE, 90, [] {});
    world.LoadSceneNow(IDLE_SCENE);
}

}  // namespace

// Leaves from and to untouched on failure, so the caller's defaults survive.
bool ParseLevelRange(const std::string& text, int& from, int& to) {
    int a = 0, b = 0;
    char dash = 0;
    char rest = 0;
    // The last %c catches trailing text through the conversion count: "3-7" converts three items
    // and passes, "3-7x" converts four and fails. "7-3" fails on b >= a, and the single-number
    // form below rejects it too because it reads two items.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &dash, &b, &rest) == 3 && dash == '-' && a >= 1 && b >= a) {
        from = a;
        to = b;
        return true;
    }
    if (std::sscanf(text.c_str(), "%d%c", &a, &rest) == 1 && a >= 1) {
        from = to = a;
        return true;
    }
    return false;
}

// The saved lives, coins and stars, as the next scene would read them.
Json BalancesJson() {
    // With no saved lives the configured maximum is reported, not zero. The constructor and Left
    // both call this, so the two snapshots have the same shape and can be compared.
    return Json{{"lives", engine::PlayerPrefs::GetInt(LifeSO::PREFS_NAME_CURR_LIVES, LifeSO::Get()->config.maxLives)},
                {"coins", engine::PlayerPrefs::GetInt(PrefKeys::TOTAL_COINS, 0)},
                {"stars", engine::PlayerPrefs::GetInt(PrefKeys::TOTAL_STARS, 0)}};
}

namespace {
// The level's result counters as the map will read them.
Json CountersJson() {
    using C = EventMissionsControllerGameplay;
    using B = EventMissionBallType;
    // The counters are static members, so they can still be read after the gameplay scene has
    // gone, which is when Left asks for them.
    Json balls = Json::object();
    for (auto [name, colour] : {std::pair{"blue", B::BLUE}, {"green", B::GREEN}, {"purple", B::PURPLE},
                                {"red", B::RED}, {"yellow", B::YELLOW}, {"rescue", B::RESCUE}})
        balls[name] = C::BallsDestroyed(colour);
    return Json{{"balls", balls},
                {"level_status", C::levelStatus},
                {"can_add_to_target", C::canAddToTarget},
                {"power_ups", {{"bomb", C::powerUpUsed_Bomb},
                               {"freeze", C::powerUpUsed_Freeze},
                               {"color_bomb", C::powerUpUsed_ColorBomb}}}};
}

// The tutorial phases saved since `before` (the stored "#"-joined ids).
Json PhasesCompletedSince(const std::string& before) {
    const std::string now = TutorialController::LoadTutorialCheckpoints();
    Json phases = Json::array();
    // Relies on ids being appended to the stored text. With "1#2" before and "1#2#5#7" now, the
    // rest is "#5#7", which loses its leading mark and splits into "5" and "7". The min keeps
    // substr from throwing when the stored text has become shorter.
    std::string added = now.substr(std::min(before.size(), now.size()));
    if (!added.empty() && added.front() == '#') added.erase(0, 1);
    // The emptiness test matters: without it, no new phases would be reported as one empty id.
    // When no further mark is found, end is clamped to the length and the next position passes it,
    // which ends the loop.
    for (size_t at = 0; !added.empty() && at <= added.size();) {
        const size_t end = std::min(added.find('#', at), added.size());
        phases.push_back(added.substr(at, end - at));
        at = end + 1;
    }
    return phases;
}
}  // namespace

// The difficulty step and balances are read here because play may change them, and the report
// needs the values from before.
LevelWatch::LevelWatch(int level, const AutoPlayOptions& options)
    : options_(options),
      player_(options.revive, options.usePowerUps),
      stepBefore_(engine::PlayerPrefs::GetInt(MainController::DYNAMIC_LEVEL_DIFF_INDEX,
                                              MainController::DEFAULT_DIFFICULTY_STEP)),
      before_(BalancesJson()) {
    result_.level = level;
    result_.seed = options.seed;
    // Recorded events are shared by the whole process; without clearing them this level's line
    // would repeat those of earlier levels.
    LevelAnalytics::ClearRecorded();
    phasesBefore_ = TutorialController::LoadTutorialCheckpoints();
    PrePlayBoosterGameplayHandler::ChooseForNextLevel(options.boosters);
    // The callback holds this, so the watch must stay at the same address until Ended disconnects
    // it.
    destroyedConnection_ = Sphere::OnSphereDestroyedEvent.Connect([this](Sphere*) { ++destroyed_; });
}

void LevelWatch::Begin() {
    // Stalled is the starting verdict and gives way to a win or loss only in AfterStep. The time
    // cutoff, the frame cap and a stop signal therefore all report a stall without further code.
    result_.result = "stalled";
    start_ = engine::Time::timeAsDouble();
    nextProgress_ = options_.progressEvery;
}

bool LevelWatch::AfterStep(std::vector<std::string>* progress) {
    MainController* main = MainController::instance.get();
    // The path is kept while the controller exists, because Left needs it after the scene has
    // gone.
    if (main && main->attacks && missionPath_.empty()) missionPath_ = main->attacks->mission;
    const double t = engine::Time::timeAsDouble() - start_;
    result_.gameSeconds = t;
    // Tested before the cutoff, so a level that ends on the very frame its time runs out still
    // counts as a win or loss.
    if (main && main->completionsProcessed > 0) {
        result_.result = main->isWin ? "win" : "loss";
        return true;
    }
    if (!main) {
        result_.result = "stalled";
        return true;
    }
    if (options_.progressEvery > 0 && t >= nextProgress_) {
        if (progress)
            progress->push_back(fmt::format("level {}: {:.0f} s, {} balls, {} shots, {} balls removed",
                                            result_.level, t, main->GetTotalBalls(), player_.shotsTaken(),
                                            destroyed_));
        // Advances from the previous mark and not from t, so lateness doesn't add up: a line due
        // at 10 s but written at 10.01 s is still followed by one due at 20 s.
        nextProgress_ += options_.progressEvery;
    }
    return t >= options_.cutoffSeconds;
}

void LevelWatch::Ended() {
    LevelResult& r = result_;
    // Disconnected before PlayLevel unloads the scene, so balls destroyed by the unloading don't
    // enter the removed count.
    destroyedConnection_.Disconnect();
    if (MenuManager* menus = MenuManager::Instance()) r.menus = menus->openedMenus;

    MainController* main = MainController::instance.get();
    MissionsHandler* goals = main ? main->missionsHandler.get() : nullptr;
    // The mission handler's count is preferred; the player's own count of presses stands in when
    // there is no handler.
    r.shots = goals ? goals->CannonShots() : player_.shotsTaken();
    r.completions = main ? main->completionsProcessed : 0;
    // A missing controller gives zeros, so these keys don't vary between levels. A goal without a
    // shot limit reports shots_left as -1, which keeps it apart from a limit that was used up, 0.
    line_ = Json{{"level", r.level},
                 {"seed", r.seed},
                 {"result", r.result},
                 {"game_seconds", Round2(r.gameSeconds)},
                 {"shots", r.shots},
                 {"matches", main ? main->matchesInLevel : 0},
                 {"balls_removed", destroyed_},
                 {"revives", player_.revivesTaken()},
                 {"power_ups", PowerUpsJson(player_)},
                 {"power_balls", main ? main->powerBallsSpawned : 0},
                 {"powers_fired", main ? main->powerBallsFired : 0},
                 {"compliments", main ? main->complimentsGiven : 0},
                 {"dragon_fires", main && main->dracarisFillHelper ? main->dracarisFillHelper->timesFilled : 0},
                 {"goal", GoalJson(goals)},
                 {"shots_left",
                  goals && goals->mission() && goals->mission()->HasShotLimit() ? goals->shotsCount : -1},
                 {"difficulty_before", stepBefore_},
                 {"menus", r.menus}};

    // The cast gives null for a missing boss or one of another kind, and the line then has no boss
    // key.
    if (auto* boss = goals ? dynamic_cast<BossController_StoneGolem*>(goals->boss.get()) : nullptr)
        line_["boss"] = Json{{"health", boss->startingHealth},
                             {"hits", boss->hitsTaken},
                             {"crumbled", boss->ballsCrumbled},
                             {"health_left", boss->health}};
}

void LevelWatch::Left() {
    LevelResult& r = result_;
    // The JSON type keeps insertion order, so the order of these assignments is the order of the
    // keys in the output.
    line_["difficulty_after"] = engine::PlayerPrefs::GetInt(MainController::DYNAMIC_LEVEL_DIFF_INDEX,
                                                            MainController::DEFAULT_DIFFICULTY_STEP);
    line_["before"] = before_;
    line_["after"] = BalancesJson();
    line_["events"] = EventsJson();
    line_["counters"] = CountersJson();
    line_["tutorial_taps"] = player_.overlayTaps();
    line_["phases_completed"] = PhasesCompletedSince(phasesBefore_);
    // Must be read before PlayLevel sets the scale back to 1, or a scale left behind by the level
    // would go unnoticed.
    r.timeScaleOne = engine::Time::timeScale() == 1.0f;
    r.stackNormal = GameState::states == std::vector<GameState::State>{GameState::State::Normal};
    r.backKeyFree = !BackButtonLogic::disableGlobalBackButton && Menu::MenusHoldingBackKey() == 0;
    r.goalRestored =
        missionPath_.empty() || MissionDataSO::Load(missionPath_)->ballsCount == AuthoredShots(missionPath_);
}

// Moves the result out, so it is the last call on a watch. The text is built here because Ended
// and Left both add to the line.
LevelResult LevelWatch::TakeResult() {
    result_.json = line_.dump();
    return std::move(result_);
}

LevelResult PlayLevel(int level, const AutoPlayOptions& options, std::vector<std::string>* progress) {
    auto& world = engine::World::Get();
    // Raises the unlocked level but doesn't lower it: with 12 unlocked, playing 5 leaves 12, and
    // playing 20 makes it 20.
    LevelController::SetUnlockLevel(std::max(LevelController::GetUnlockLevel(), level));
    LevelController::SetCurrentLevel(level);
    LevelWatch watch(level, options);
    // Seeded before the scene loads, so random draws made during loading repeat as well.
    engine::Random::InitState(LevelSeed(options.seed, level));
    engine::Time::SetTimeScale(1);
    world.LoadSceneNow(scenes::MAIN_SCENE);
    watch.Begin();

    // Frames also run while play stands still (a popup at time scale 0).
    const long maxFrames = static_cast<long>(options.cutoffSeconds * 60.0 * 1.5) + 600;
    // The default cutoff of 900 s gives 900 * 60 * 1.5 + 600 = 81600 frames. The cap is needed
    // because game time stands still at scale 0, where the cutoff would not be reached.
    for (long frames = 0; frames < maxFrames && !StopSignalled(); ++frames) {
        watch.player().Act();
        world.Step(FIXED_FRAME_TIME);
        if (watch.AfterStep(progress)) break;
    }
    // The level's end screen arrives before the level is left.
    for (int i = 0; i < END_SCREEN_FRAMES && watch.result().result != "stalled" && !EndMenuOpen(); ++i)
        world.Step(FIXED_FRAME_TIME);
    // Has to come before the idle scene loads, since it reads the controller, goals and boss of
    // the running level.
    watch.Ended();
    // The level's end: its scene goes, and what it changed must be back.
    LoadIdleScene();
    watch.Left();
    // A stalled level leaves play as it stood; the next one starts afresh.
    engine::Time::SetTimeScale(1);
    return watch.TakeResult();
}

// The mean covers stalled levels too: 40, 41 and 44 shots give 125 / 3, printed as 41.7. An empty
// list gives 0.0 instead of dividing by zero.
std::string SummaryLine(const std::vector<LevelResult>& results) {
    int wins = 0, losses = 0, stalls = 0;
    long shots = 0;
    for (const auto& r : results) {
        wins += r.result == "win";
        losses += r.result == "loss";
        stalls += r.result == "stalled";
        shots += r.shots;
    }
    const double mean =
        results.empty() ? 0.0 : static_cast<double>(shots) / static_cast<double>(results.size());
    return fmt::format("summary: levels {}, wins {}, losses {}, stalls {}, mean shots {:.1f}", results.size(),
                       wins, losses, stalls, mean);
}

// Returns 2 for a bad argument before a level is played, and 0 otherwise, whatever the levels'
// results were.
int RunAutoPlay(const Options& opts) {
    int from = 1, to = 1;
    // A given range takes precedence over the single level; with neither, level 1 is played.
    if (!opts.levels.empty()) {
        if (!ParseLevelRange(opts.levels, from, to)) {
            std::fprintf(stderr, "orbchain: --levels wants A-B, not '%s'\n", opts.levels.c_str());
            return 2;
        }
    } else if (opts.level > 0) {
        from = to = opts.level;
    }
    AutoPlayOptions o;
    o.seed = opts.seed;
    o.cutoffSeconds = opts.cutoff;
    o.boosters = opts.boosters;
    o.usePowerUps = opts.powerUps == "near-hole";
    if (!AutoPlayer::ParsePolicy(opts.revive, o.revive)) {
        std::fprintf(stderr, "orbchain: --revive wants never, coins or video, not '%s'\n",
                     opts.revive.c_str());
        return 2;
    }
    // The run's own log lines would mix with its output.
    engine::Log::SetEnabled(false);
    std::vector<LevelResult> results;
    for (int level = from; level <= to && !StopSignalled(); ++level) {
        // Progress lines are collected during play and printed once the level is over, just ahead
        // of its JSON line.
        std::vector<std::string> progress;
        LevelResult r = PlayLevel(level, o, &progress);
        for (const auto& p : progress)
            std::printf("%s\n", p.c_str());
        std::printf("%s\n", r.json.c_str());
        // Flushed per level, so a reader behind a pipe gets the line as soon as the level is done.
        std::fflush(stdout);
        results.push_back(std::move(r));
    }
    // A stopped range still gets its summary, covering the levels played so far, with an
    // interrupted one counted as a stall.
    if (to > from) std::printf("%s\n", SummaryLine(results).c_str());
    engine::World::Get().Quit();
    return 0;
}

}  // namespace app
