/*
 * Drives the game through its screens, one frame at a time, and turns what happened into JSON
 * lines. PlayFromMap loops over three steps: Act chooses input and the frame time, the world
 * steps, and AfterStep reads what that frame changed. StartWatch and LeaveWatch bracket each level
 * with a LevelWatch; between them the level is first played and then, once ended_ is set, its end
 * screen is answered. The finished line is held in pending_ until the settled map, the next level
 * or the end of the run sends it out. Policy parsing and the command-line entry point sit at the
 * end.
 */
#include "app/FromMapRun.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include <fmt/format.h>

#include "app/Runner.h"
#include "app/UiClicker.h"
#include "app/WindowRun.h"
#include "core/IntVariable.h"
#include "core/PrefKeys.h"
#include "economy/LifeSO.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "level/MissionsHandler.h"
#include "progression/WinStreakConfigSO.h"
#include "scenes/MainScene.h"
#include "scenes/MapScene.h"
#include "scenes/Scenes.h"
#include "screens/BackButtonLogic.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"
#include "screens/SceneInput.h"
#include "screens/TutorialController.h"
#include "screens/TutorialMenuHelper.h"
#include "screens/WinScreenHelper.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// The buttons a player presses, by menu and button object name, in the order tried:
// the first one shown decides (it is pressed once it can be, or waited for).
struct Way {
    const char* menu;
    std::vector<const char*> buttons;
};
const Way LEVEL_BUTTON{"MapMenu", {"LevelButton", "ButtonPlay"}};
const Way LEVEL_START_PLAY{"MissionsBoostersPopup", {"ButtonPlay", "PlayButton", "Play"}};
// Claiming falls back to the miss-out and continue buttons, so a win screen without a claim button
// can still be left.
const Way WIN_CLAIM{MainController::WIN_SCREEN, {"ButtonClaim", "ButtonMissOut", "ButtonContinue", "Next level"}};
const Way WIN_MISS_OUT{MainController::WIN_SCREEN, {"ButtonMissOut", "ButtonContinue", "Next level"}};
const Way FAILED_RETRY{MissionsHandler::LEVEL_FAILED_POPUP, {"ButtonTryAgain", "TryAgainButton", "Try again"}};
const Way FAILED_MAP{MissionsHandler::LEVEL_FAILED_POPUP, {"ButtonClose", "CloseButton", "Try again"}};
const Way LOSE_RETRY{MainController::LOSE_SCREEN, {"ButtonRestartNew", "ButtonRestart", "Try again"}};
const Way LOSE_MAP{MainController::LOSE_SCREEN, {"ButtonMap", "Try again"}};
// What closes a popup that opened by itself.
const std::vector<const char*> CLOSE_BUTTONS{"ButtonClose", "CloseButton", "Close"};
// CloseAutomaticPopup leaves this popup open, because ActOnMap answers it by pressing play.
constexpr const char* LEVEL_START_POPUP = "MissionsBoostersPopup";

// While waiting for a life the run steps a second at a time: the refill
// countdown counts whole seconds of the run's clock.
constexpr double WAIT_FRAME_TIME = 1.0;
// Frames the end of a level may take to show its screen.
constexpr int END_SCREEN_FRAMES = 120;

// Before lives are first saved, the configured maximum stands in for the missing value.
int SavedLives() {
    return engine::PlayerPrefs::GetInt(LifeSO::PREFS_NAME_CURR_LIVES, LifeSO::Get()->config.maxLives);
}
// The player's coins: the saved count, or a new player's start coins before the first save.
int SavedCoins() {
    if (engine::PlayerPrefs::HasKey(PrefKeys::TOTAL_COINS)) return engine::PlayerPrefs::GetInt(PrefKeys::TOTAL_COINS, 0);
    const auto* start = engine::Resources::Load<IntVariable>("Variables/StartCoins");
    return start ? start->Value() : 0;
}
// Active infinite lives count as having a life even when the saved count is 0.
bool HasLife() {
    LifeSO* lives = LifeSO::Get();
    return lives->InfiniteLivesActive() || SavedLives() > 0;
}
// Tells a wait that can end from one that cannot: AfterStep does not count time towards stuck
// while the run waits and this holds.
bool RefillRunning() {
    LifeSO* lives = LifeSO::Get();
    return lives->refillTimer && lives->refillTimer->CheckIfTimerStarted();
}

std::vector<std::string> BackStack() {
    std::vector<std::string> names;
    if (BackButtonLogic* back = BackButtonLogic::Instance())
        for (const auto& e : back->st)
            names.push_back(e.name);
    return names;
}

// The wall clock follows the run's own time from a fixed moment, so saved
// countdowns resume the same way in every run of a seed.
void FollowRunClock() {
    // Fixed once, at 56 times 365 days after the clock's epoch, and independent of the machine's
    // date. When the run's time is 90 s, the wall clock reads this moment plus 90 s.
    static const auto start = std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 56);
    engine::WallClock::SetSource([] {
        // The run's time is a double in seconds, so it needs an explicit cast to the clock's own
        // integer ticks.
        return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::duration<double>(engine::Time::unscaledTimeAsDouble()));
    });
}

class MapDriver {
public:
    MapDriver(const FromMapOptions& o, void (*print)(const std::string&)) : o_(o), print_(print) {}

    bool Done() const { return done_; }
    FromMapResult& result() { return result_; }

    // Acts as the player before the frame; the frame time to step.
    double Act();
    // Looks at what the frame did.
    void AfterStep();
    // The run ends: a level line still waiting for the map goes out.
    void Finish();

private:
    void Emit(const std::string& line);
    void FlushPending(const Json& map);
    void StartWatch(MainController* main);
    void LeaveWatch();
    void AnswerEndScreen();
    void WatchWinScreen();
    void ActOnMap();
    // Presses the way's first shown button once it has been pressable for the
    // reaction time; true when that button exists (pressed or waited for).
    bool Take(const Way& way, std::string* pressed = nullptr);
    bool TakeButton(engine::Button* button);
    bool CloseAutomaticPopup();
    bool TapTutorialOverlay();
    void Stuck(const std::string& why);
    std::string Situation() const;

    FromMapOptions o_;
    void (*print_)(const std::string&);
    FromMapResult result_;
    bool done_ = false;

    // Set from StartWatch to LeaveWatch; a null pointer means no level is being watched.
    std::unique_ptr<LevelWatch> watch_;
    // The controller the watch began with. Act compares it with the current one to notice that the
    // level was left or restarted.
    engine::Ref<MainController> levelMain_;
    bool ended_ = false;  // the watched level ended and its end screen is up
    // Stays 0 while the level is played, becomes 1 in the frame it is over, then counts the frames
    // spent waiting for its end screen.
    int endFrames_ = 0;
    int watchedLevel_ = 0;
    int attempt_ = 0;
    // livesLast_ is the count after the previous frame. Falls and rises are summed apart, so they
    // do not cancel out.
    int livesLast_ = 0, livesLost_ = 0, livesGained_ = 0;
    // Saved coins when the end was noticed, the base for working out a payment the win screen did
    // not state.
    int coinsAtEnd_ = 0;
    int coinsBefore_ = 0;
    // What the win screen said it paid and the multiplier it paid at (null: none).
    int screenPaid_ = -1;
    Json multiplier_;
    // Name of the button pressed last on the end screen; empty when none was pressed.
    std::string answer_;
    Json pending_;  // the last level's line, waiting for what the map shows
    bool pendingSet_ = false;

    // LeaveWatch raises this after a loss, so while an end screen is being answered it does not
    // yet include that loss.
    int losses_ = 0;  // of the level now unlocked
    int lossesLevel_ = 0;
    // Set by AnswerEndScreen and consumed by LeaveWatch, which marks the level's line with it.
    bool movePastLevel_ = false;

    engine::Ref<engine::Button> ready_;  // the button last seen pressable, since readySince_
    double readySince_ = 0;
    // Calls of Act that send no input after a press, giving the game frames to react to it.
    int cooldownFrames_ = 0;
    // Escape is down; the next Act releases it before doing anything else.
    bool backHeld_ = false;

    // Adds up on the map after one level and is reported, then cleared, with the line of the next
    // level left.
    double waitedForLives_ = 0;
    bool waiting_ = false;
    std::string situation_;
    double situationSince_ = 0;

    int played_ = 0, wins_ = 0, lossesTotal_ = 0, coinsPaid_ = 0;
};

// Unscaled time keeps the reaction and stuck countdowns independent of the game's time scale.
double Now() {
    return engine::Time::unscaledTimeAsDouble();
}

void MapDriver::Emit(const std::string& line) {
    result_.lines.push_back(line);
    if (print_) print_(line);
}

// Completes the held line with the map's state, or with null when no settled map was seen, then
// stores and prints it. With nothing pending it does nothing, so callers need not check first.
void MapDriver::FlushPending(const Json& map) {
    if (!pendingSet_) return;
    pending_["map"] = map;
    result_.levels.push_back(pending_);
    Emit(pending_.dump());
    pendingSet_ = false;
}

void MapDriver::StartWatch(MainController* main) {
    // A retry can start without passing the map; the previous line must go out now, before
    // LeaveWatch overwrites pending_.
    FlushPending(nullptr);
    const int level = LevelController::GetCurrentLevel();
    // Losses belong to one level. Reaching another starts the count again, so its first try is
    // attempt 1, while a level lost twice starts attempt 3.
    if (level != lossesLevel_) {
        lossesLevel_ = level;
        losses_ = 0;
    }
    watchedLevel_ = level;
    attempt_ = losses_ + 1;
    watch_ = std::make_unique<LevelWatch>(level, o_.play);
    watch_->Begin();
    levelMain_ = main;
    ended_ = false;
    endFrames_ = 0;
    livesLast_ = SavedLives();
    coinsBefore_ = SavedCoins();
    livesLost_ = 0;
    livesGained_ = 0;
    screenPaid_ = -1;
    multiplier_ = nullptr;
    answer_.clear();
}

// Closes the watch and builds the level's line. The watch must be told the level ended and was
// left before its result is taken, and the fields added here come from state that the next
// StartWatch resets.
void MapDriver::LeaveWatch() {
    if (!ended_) watch_->Ended();
    watch_->Left();
    LevelResult r = watch_->TakeResult();
    Json line = Json::parse(r.json, nullptr, false);
    const bool win = r.result == "win";
    // The screen's own word when it has one; else what reached the saved coins.
    const int paid = screenPaid_ >= 0 ? screenPaid_ : SavedCoins() - coinsAtEnd_;
    // A new player's coins count from their start value, saved or not.
    line["before"]["coins"] = coinsBefore_;
    line["after"]["coins"] = SavedCoins();
    line["attempt"] = attempt_;
    line["answer"] = answer_;
    line["coins_paid"] = paid;
    line["multiplier"] = multiplier_;
    line["streak_index"] = WinStreakConfigSO::GetWinStreakIndex();
    line["lives_lost"] = livesLost_;
    line["lives_refilled"] = livesGained_;
    line["waited_for_lives_seconds"] = static_cast<int64_t>(waitedForLives_);
    waitedForLives_ = 0;
    ++played_;
    wins_ += win;
    lossesTotal_ += !win;
    coinsPaid_ += paid;
    // Anything but a win counts as a loss here, a stalled level included.
    if (!win) ++losses_;
    if (movePastLevel_) line["moved_past"] = true;
    movePastLevel_ = false;
    pending_ = std::move(line);
    pendingSet_ = true;
    watch_.reset();
    levelMain_ = {};
    // A stalled level ends the run, so no map will follow. Its line goes out first to keep the
    // stuck report after it.
    if (r.result == "stalled") {
        FlushPending(nullptr);
        Stuck("the level did not end within the cut-off");
    }
}

// Presses the button once it has been pressable without a break for reactionSeconds, and returns
// true just in the call that presses. With 0.5 s, a button first pressable at 10.0 s is pressed at
// 10.5 s.
bool MapDriver::TakeButton(engine::Button* button) {
    if (UiClicker::CanClick(button) != UiClicker::Press::Clicked) {
        // An unpressable moment, such as a blocked button, forgets the time gathered so far, and
        // the wait starts over.
        ready_ = {};
        return false;
    }
    // Turning to a different button restarts the wait too; one ready_ serves all callers.
    if (ready_.get() != button) {
        ready_ = button;
        readySince_ = Now();
    }
    if (Now() - readySince_ < o_.reactionSeconds) return false;
    UiClicker::Click(button);
    ready_ = {};
    cooldownFrames_ = 3;
    return true;
}

bool MapDriver::Take(const Way& way, std::string* pressed) {
    for (const char* name : way.buttons) {
        engine::Button* b = UiClicker::FindButton(way.menu, name);
        if (!b) continue;
        // The name is written just when the press happens, so a caller can tell a press from
        // waiting, although both return true.
        if (TakeButton(b) && pressed) *pressed = name;
        return true;
    }
    return false;
}

// Returns true while the overlay accepts a tap, pressed or not, so ActOnMap does not reach for the
// buttons behind it meanwhile.
bool MapDriver::TapTutorialOverlay() {
    TutorialController* tutorial = TutorialController::Current();
    TutorialMenuHelper* overlay = tutorial ? tutorial->tutorialHolder.get() : nullptr;
    engine::Button* tap = overlay ? overlay->buttonTapToContinue.get() : nullptr;
    if (!tap || !tap->gameObject()->activeInHierarchy() || !tutorial->clickEnabled) return false;
    TakeButton(tap);
    return true;
}

// Handles the first open popup it finds in the menu list. It returns true for as long as one is
// open, even during its animation, which holds back the rest of ActOnMap.
bool MapDriver::CloseAutomaticPopup() {
    MenuManager* menus = MenuManager::Instance();
    if (!menus) return false;
    for (const auto& m : menus->allMenus) {
        if (!m || !m->IsOpen() || !Menu::IsPopupName(m->gameObject()->name())) continue;
        if (m->gameObject()->name() == LEVEL_START_POPUP) continue;
        for (const char* name : CLOSE_BUTTONS)
            if (engine::Button* b = UiClicker::FindButton(m->gameObject()->name(), name)) {
                TakeButton(b);
                return true;
            }
        // A popup without a close button of its own closes by the back key.
        if (!m->IsAnimating() && !backHeld_) {
            // The key stays down for one world step: Act presses it here, the world steps, and the
            // next Act releases it.
            engine::Input::PressKey(engine::KeyCode::Escape);
            backHeld_ = true;
        }
        return true;
    }
    return false;
}

// Waits for and presses the button that the policies choose. The level is not closed here;
// LeaveWatch follows when Act sees its controller gone or replaced.
void MapDriver::AnswerEndScreen() {
    if (!ended_) return;
    std::string pressed;
    const bool win = watch_->result().result == "win";
    const bool noLife = !HasLife();
    // The current loss is added by hand because losses_ lacks it. With tries at 3 and two earlier
    // losses, 2 + 1 reaches 3 and the run goes to the map. Having no life also rules out a retry.
    const bool toMap = o_.afterLoss == FromMapOptions::AfterLoss::Map || noLife || losses_ + 1 >= o_.tries;
    if (win) {
        Take(o_.claim == FromMapOptions::Claim::Claim ? WIN_CLAIM : WIN_MISS_OUT, &pressed);
    } else if (!Take(toMap ? FAILED_MAP : FAILED_RETRY, &pressed)) {
        // A loss can show either of two screens; the lose screen is tried when the level-failed
        // popup offers no button.
        Take(toMap ? LOSE_MAP : LOSE_RETRY, &pressed);
    }
    // Nothing was pressed in this frame, so neither the answer nor the level may change yet.
    if (pressed.empty()) return;
    answer_ = pressed;
    // The last try of a level: the map moves on past it, as its development control would.
    if (!win && losses_ + 1 >= o_.tries) {
        // Counted from watchedLevel_, not from the current level, so a second press on the same
        // screen sets the same level again.
        LevelController::SetUnlockLevel(watchedLevel_ + 1);
        LevelController::SetCurrentLevel(watchedLevel_ + 1);
        movePastLevel_ = true;
    }
}

void MapDriver::WatchWinScreen() {
    MenuManager* menus = MenuManager::Instance();
    Menu* menu = menus ? menus->GetMenu(MainController::WIN_SCREEN) : nullptr;
    WinScreenHelper* screen = menu ? menu->gameObject()->GetComponentInChildren<WinScreenHelper>() : nullptr;
    // The first payment shown is kept; a negative coinsPaid means the screen has not paid yet.
    if (!screen || screen->coinsPaid < 0 || screenPaid_ >= 0) return;
    screenPaid_ = screen->coinsPaid;
    // Missing out pays at multiplier 1, whatever value the screen's multiplier holds at that
    // moment.
    if (screen->PaysCoins()) multiplier_ = screen->missOutClicked ? 1.0f : screen->currentMultiplierValue;
}

// Works from the front of the screen to the back: automatic popups, the tutorial overlay, the
// level-start popup, then the level button. Each step that finds something to do ends the frame's
// turn, so at most one button is handled per call.
void MapDriver::ActOnMap() {
    if (CloseAutomaticPopup()) return;
    if (TapTutorialOverlay()) return;
    if (HasLife() && Take(LEVEL_START_PLAY)) return;
    engine::Button* level = nullptr;
    for (const char* name : LEVEL_BUTTON.buttons)
        if ((level = UiClicker::FindButton(LEVEL_BUTTON.menu, name))) break;
    if (!level || UiClicker::CanClick(level) != UiClicker::Press::Clicked) {
        // This cannot press, as the button was just found unpressable; it clears the reaction
        // wait.
        if (level) TakeButton(level);
        return;
    }
    // The map is settled with its level button to press: what the return left.
    FlushPending(Json{{"time_scale", engine::Time::timeScale()},
                      {"input", SceneInput::IsEnabled()},
                      {"back_stack", BackStack()},
                      {"coins", SavedCoins()},
                      {"lives", SavedLives()},
                      {"streak_index", WinStreakConfigSO::GetWinStreakIndex()}});
    // Checked after the flush so that the last level's line still gets its map state. For levels
    // 1-5 the run ends once level 6 is unlocked.
    if (LevelController::GetUnlockLevel() > o_.to) {
        done_ = true;
        return;
    }
    if (!HasLife()) {
        waiting_ = true;
        return;
    }
    TakeButton(level);
}

// A text fingerprint of what a player could notice. AfterStep compares it with the last one, so a
// life going from 2 to 3 counts as a change and restarts the stuck countdown.
std::string MapDriver::Situation() const {
    std::string s = engine::World::Get().activeScene().name;
    for (const auto& m : UiClicker::OpenMenus())
        s += "|" + m;
    MainController* main = MainController::instance.get();
    if (main) s += fmt::format("|status {}", static_cast<int>(main->status));
    s += fmt::format("|lives {}", SavedLives());
    return s;
}

// Prints the report and ends the run. Callers flush the pending level line beforehand, so that the
// report comes after it.
void MapDriver::Stuck(const std::string& why) {
    Json line{{"stuck", why},
              {"level", LevelController::GetCurrentLevel()},
              {"scene", engine::World::Get().activeScene().name},
              {"open_menus", UiClicker::OpenMenus()},
              {"input", SceneInput::IsEnabled()},
              {"time_scale", engine::Time::timeScale()},
              {"run_seconds", static_cast<int64_t>(Now())}};
    Emit(line.dump());
    result_.stuck = true;
    done_ = true;
}

// Returns the time the world should step next: one second while waiting for a life, otherwise the
// fixed frame time. Level changes are handled before any input, so a new level is watched from the
// first frame it is seen.
double MapDriver::Act() {
    if (backHeld_) {
        engine::Input::ReleaseKey(engine::KeyCode::Escape);
        backHeld_ = false;
        return FIXED_FRAME_TIME;
    }
    MainController* main = MainController::instance.get();
    // The level's scene is gone (or replaced by the next try's).
    if (watch_ && (!levelMain_ || levelMain_.get() != main)) LeaveWatch();
    // LeaveWatch may just have ended the run on a stalled level; no new watch may begin after
    // that.
    if (done_) return FIXED_FRAME_TIME;
    // A controller that is already completed is not taken for a new level.
    if (main && !watch_ && main->status != MainController::Status::Completed) {
        // A screen that plays the next level at once ends the range there too.
        if (LevelController::GetCurrentLevel() > o_.to) {
            done_ = true;
            return FIXED_FRAME_TIME;
        }
        StartWatch(main);
    }

    if (waiting_) {
        if (HasLife()) {
            waiting_ = false;
        } else {
            waitedForLives_ += WAIT_FRAME_TIME;
            return WAIT_FRAME_TIME;
        }
    }
    if (cooldownFrames_ > 0) {
        --cooldownFrames_;
        return FIXED_FRAME_TIME;
    }
    // In scenes other than the map and without a watched level, no input is sent and the world
    // simply steps on.
    if (watch_ && !ended_) {
        watch_->player().Act();
    } else if (watch_) {
        AnswerEndScreen();
    } else if (engine::World::Get().activeScene().name == scenes::MAP_SCENE) {
        ActOnMap();
    }
    return FIXED_FRAME_TIME;
}

void MapDriver::AfterStep() {
    if (watch_ && ended_) WatchWinScreen();
    if (watch_) {
        const int lives = SavedLives();
        // Going from 3 to 2 and back to 3 gives one lost and one refilled, where comparing start
        // and end would give none.
        if (lives < livesLast_) livesLost_ += livesLast_ - lives;
        if (lives > livesLast_) livesGained_ += lives - livesLast_;
        livesLast_ = lives;
    }
    if (watch_ && !ended_) {
        // The watch is asked until it reports the level over; from then on frames are counted
        // instead.
        if (endFrames_ == 0 && watch_->AfterStep(nullptr)) endFrames_ = 1;
        else if (endFrames_ > 0) ++endFrames_;
        if (endFrames_ > 0) {
            const bool stalled = watch_->result().result == "stalled";
            bool shown = false;
            if (MenuManager* menus = MenuManager::Instance())
                for (const char* name : {MainController::WIN_SCREEN, MainController::LOSE_SCREEN,
                                         MissionsHandler::LEVEL_FAILED_POPUP})
                    if (Menu* m = menus->GetMenu(name); m && m->IsOpen()) shown = true;
            // A missing end screen does not hold the run up: after more than 120 frames the level
            // counts as ended anyway.
            if (stalled || shown || endFrames_ > END_SCREEN_FRAMES) {
                watch_->Ended();
                ended_ = true;
                // Taken before any end-screen button is pressed, so coins credited by the press
                // show up as a difference.
                coinsAtEnd_ = SavedCoins();
                if (stalled) {
                    // This drops the watch and reports the run as stuck, so the checks below no
                    // longer apply to this frame.
                    LeaveWatch();
                    return;
                }
            }
        }
    }
    // Nothing changing and no way on: stuck. Play and a running refill are ways on.
    const std::string now = Situation();
    // While busy, the countdown restarts every frame, so a long level or a slow refill is not
    // mistaken for being stuck.
    const bool busy = (watch_ && !ended_) || (waiting_ && RefillRunning());
    if (now != situation_ || busy) {
        situation_ = now;
        situationSince_ = Now();
    } else if (Now() - situationSince_ > o_.stuckSeconds) {
        FlushPending(nullptr);
        Stuck(waiting_ ? "no life and no refill running" : "no way on");
    }
}

// A run stopped in the middle of a level still reports it, through the same LeaveWatch as a
// finished one. The summary comes last.
void MapDriver::Finish() {
    if (watch_ && !done_) LeaveWatch();
    FlushPending(nullptr);
    result_.summary =
        fmt::format("summary: from the map, levels {}-{}, played {}, wins {}, losses {}, stuck {}, coins paid {}",
                    o_.from, o_.to, played_, wins_, lossesTotal_, result_.stuck ? 1 : 0, coinsPaid_);
    Emit(result_.summary);
}

}  // namespace

bool ParseClaimPolicy(const std::string& text, FromMapOptions::Claim& out) {
    if (text == "claim")
        out = FromMapOptions::Claim::Claim;
    else if (text == "miss-out")
        out = FromMapOptions::Claim::MissOut;
    else
        return false;
    return true;
}

bool ParseAfterLossPolicy(const std::string& text, FromMapOptions::AfterLoss& out) {
    if (text == "retry")
        out = FromMapOptions::AfterLoss::Retry;
    else if (text == "map")
        out = FromMapOptions::AfterLoss::Map;
    else
        return false;
    return true;
}

// The run's clock and the starting level must be in place before the start scene loads, as its
// objects may read both. A stop signal or a quit request ends the loop between frames, and Finish
// still writes the held line and the summary.
FromMapResult PlayFromMap(const FromMapOptions& options, void (*print)(const std::string&)) {
    auto& world = engine::World::Get();
    FollowRunClock();
    LevelController::SetUnlockLevel(options.from);
    LevelController::SetCurrentLevel(options.from);
    world.LoadSceneNow(scenes::START_SCENE);
    MapDriver driver(options, print);
    while (!driver.Done() && !StopSignalled() && !world.QuitRequested()) {
        const double dt = driver.Act();
        world.Step(dt);
        driver.AfterStep();
    }
    driver.Finish();
    engine::WallClock::ResetSource();
    // result() returns a reference, so without the move all collected lines would be copied.
    return std::move(driver.result());
}

// Turns command-line options into a run. Bad arguments return 2 before anything is played. A
// --levels range wins over --level, and with neither the range stays at level 1.
int RunFromMap(const Options& opts) {
    FromMapOptions o;
    if (!opts.levels.empty()) {
        if (!ParseLevelRange(opts.levels, o.from, o.to)) {
            std::fprintf(stderr, "orbchain: --levels wants A-B, not '%s'\n", opts.levels.c_str());
            return 2;
        }
    } else if (opts.level > 0) {
        o.from = o.to = opts.level;
    }
    o.play.seed = opts.seed;
    o.play.cutoffSeconds = opts.cutoff;
    o.play.boosters = opts.boosters;
    o.play.usePowerUps = opts.powerUps == "near-hole";
    o.play.progressEvery = 0;
    if (!AutoPlayer::ParsePolicy(opts.revive, o.play.revive) || !ParseClaimPolicy(opts.claim, o.claim) ||
        !ParseAfterLossPolicy(opts.afterLoss, o.afterLoss)) {
        std::fprintf(stderr, "orbchain: unknown policy\n");
        return 2;
    }
    o.stuckSeconds = opts.stuckAfter;
    o.tries = opts.tries;
    engine::Log::SetEnabled(false);
    FromMapResult r = PlayFromMap(o, [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        // Flushing each line lets a reader on a pipe follow the run while it is still playing.
        std::fflush(stdout);
    });
    engine::World::Get().Quit();
    return r.stuck ? 1 : 0;
}

}  // namespace app
