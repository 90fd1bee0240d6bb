/*
 * Drives the level-start popup from opening to the tap on Play. An opening makes the unlock level
 * current, chooses and shows the goal, then styles the header and refreshes the booster slots; the
 * goal comes first because choosing it may redraw the replay level. Play stores the slots' choices
 * in AppStateData before it asks for the gameplay scene, or answers with an offer or the lives
 * popup when no life is left. Slots report their unlocks back, and the running count of these
 * decides whether Play can be tapped.
 */
#include "screens/PowersPopupHelper.h"

#include <fmt/format.h>

#include "core/LanguageHelper.h"
#include "core/SceneController.h"
#include "core/Sound.h"
#include "core/SoundManager.h"
#include "core/Timer.h"
#include "data/AppStateData.h"
#include "data/Attacks.h"
#include "economy/LifeSO.h"
#include "economy/PrePlayBoosterHelper.h"
#include "economy/SpecialOfferManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/LevelController.h"
#include "level/LevelDifficultySO.h"
#include "level/MissionDataSO.h"
#include "progression/EventMissionsControllerGameplay.h"
#include "progression/WinStreakProgressHelper.h"
#include "screens/HeaderController.h"
#include "screens/LevelButton.h"
#include "screens/MenuManager.h"

using Difficulty = LevelDifficulty::LevelDiffcultyEnum;
using Helpful = LevelDifficulty::HelpfulBoosters;

namespace {

constexpr const char* GAMEPLAY_SCENE = "Main";

// Replaces the first "###" of the translation: "Level ###" with level 12 gives "Level 12". A
// translation without the mark is returned unchanged, so it shows no number.
std::string WithLevel(const char* key, int level) {
    std::string text = LanguageHelper::GetTranslation(key);
    const auto at = text.find("###");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(level));
    return text;
}

// Recommends searches these strings for the slot names, so a combined value must spell out each of
// its boosters in full.
const char* HelpfulName(Helpful h) {
    switch (h) {
        case Helpful::None: return "None";
        case Helpful::All: return "All";
        case Helpful::PreciseShot: return "PreciseShot";
        case Helpful::Protector: return "Protector";
        case Helpful::Spinner: return "Spinner";
        case Helpful::PreciseShot_Protector: return "PreciseShot_Protector";
        case Helpful::PreciseShot_Spinner: return "PreciseShot_Spinner";
        case Helpful::Protector_Spinner: return "Protector_Spinner";
    }
    // Reached only by a value outside the listed cases; "None" contains no slot name, so such a
    // value marks nothing.
    return "None";
}

// Gives null when the row is missing or has too few children, so callers test the result. A row
// with three children, for example, has no large icon at index 3.
template <class T>
T* ChildComponent(engine::Transform* row, int index) {
    if (!row || index >= row->childCount()) return nullptr;
    return row->GetChild(index)->gameObject()->GetComponent<T>();
}

void Show(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

// The two goal kinds GoalFor refuses for a replay draw; it judges a goal by its first part alone.
bool IsReplayOnly(MissionType first) {
    return first == MissionType::BOSS || first == MissionType::BONUS_LEVEL;
}

}  // namespace

// All is answered first because the text "All" contains no slot name. The rest is a substring
// test: PreciseShot_Spinner contains the names of slots 0 and 2 but not "Protector", so slot 1
// stays unmarked.
bool PowersPopupHelper::Recommends(Helpful helpful, int slot) {
    if (helpful == Helpful::All) return true;
    static constexpr const char* SLOT_NAMES[3] = {"PreciseShot", "Protector", "Spinner"};
    if (slot < 0 || slot > 2) return false;
    return std::string_view(HelpfulName(helpful)).find(SLOT_NAMES[slot]) != std::string_view::npos;
}

// With a modulus of 3, counts 0, 3 and 6 bring the offer, while 4 leaves a remainder of 1 and does
// not.
bool PowersPopupHelper::OutOfLivesOfferDue(int outOfLives, int modulus) {
    // A remainder by 0 is undefined; taken as "only a count of 0 qualifies".
    if (modulus <= 0) return outOfLives == 0;
    return outOfLives % modulus == 0;
}

void PowersPopupHelper::Awake() {
    MissionsBoostersHelperBase::Awake();
    // Only gaps are filled: a table or default goal that is already assigned is kept.
    if (!levelDifficulty) levelDifficulty = LevelDifficultySO::Get();
    if (!defaultMission) defaultMission = MissionDataSO::Load(MissionDataSO::DEFAULT_MISSION);
    if (engine::Button* play = playButton.get())
        play->onClick.AddListener([self = engine::Ref<PowersPopupHelper>(this)] {
            // The listener holds a Ref and tests it, so a click that arrives after the popup is
            // gone does nothing.
            if (self) self->ButtonClicked_Play();
        });
    for (const auto* slot : {&boosterHelper1, &boosterHelper2, &boosterHelper3})
        if (PrePlayBoosterHelper* s = slot->get()) s->Init(this);
}

void PowersPopupHelper::OnPopupOpened() {
    SetPlayInteractable();

    const int unlock = LevelController::GetUnlockLevel();
    // Done before the goal is chosen; GoalFor repeats it after each redraw of the replay level.
    LevelController::SetCurrentLevel(unlock);
    LoadMission(unlock);
    // Looked up after LoadMission, so a redraw made there has already happened when the difficulty
    // is read.
    const LevelDifficulty* row = LevelButton::DifficultyFor(levelDifficulty, unlock);
    StyleHeader(row, unlock);

    const Helpful helpful = row ? row->helpfulBoosters : Helpful::None;
    int i = 0;
    for (const auto* slot : {&boosterHelper1, &boosterHelper2, &boosterHelper3}) {
        if (PrePlayBoosterHelper* s = slot->get()) s->RefreshState(Recommends(helpful, i));
        // Counted even for a missing slot, so each index keeps pointing at its own booster.
        ++i;
    }
    if (WinStreakProgressHelper* crate = winStreakProgressHelper.get()) crate->UpdateCrateState(true);
}

// Hard and ultra hard change both colours and title; boss and bonus change colours only. On a
// replay level boss and bonus styling is skipped, matching GoalFor, which tries to avoid such
// goals there. Without the difficulty table the title stays the plain one.
void PowersPopupHelper::StyleHeader(const LevelDifficulty* row, int unlockLevel) {
    const Difficulty d = row ? row->levelDiffculty : Difficulty::Normal;
    const bool replay = LevelButton::PlaysReplayLevel(unlockLevel);
    const char* title = "Level ###";
    const LevelDifficultySO* t = levelDifficulty;
    // Null means the header images are left as they are; it points at picked once a style has been
    // chosen.
    const engine::Color* colours = nullptr;  // header, X, outline
    engine::Color picked[3];
    if (t) {
        if (d == Difficulty::Hard) {
            picked[0] = t->hardColorHeader, picked[1] = t->hardColorX, picked[2] = t->headerOutlineColorHard;
            colours = picked;
            title = "Hard Level ###";
        } else if (d == Difficulty::UltraHard) {
            picked[0] = t->ultraHardColorHeader, picked[1] = t->ultraHardColorX,
            picked[2] = t->headerOutlineColorUltraHard;
            colours = picked;
            title = "Ultra Hard Level ###";
        } else if (d == Difficulty::Boss && !replay) {
            picked[0] = t->bossColorHeader, picked[1] = t->bossColorX, picked[2] = t->headerOutlineColorBoss;
            colours = picked;
        } else if (d == Difficulty::Bonus && !replay) {
            picked[0] = t->bonusColorHeader, picked[1] = t->bonusColorX, picked[2] = t->headerOutlineColorBonus;
            colours = picked;
        }
    }
    if (colours) {
        if (engine::Image* h = headerImage.get()) h->color = colours[0];
        if (engine::Image* x = headerXimage.get()) x->color = colours[1];
        if (engine::Image* o = headerImageOutline.get()) {
            o->color = colours[2];
            o->gameObject()->SetActive(true);
        }
    }
    if (engine::Text* name = levelName.get()) name->text = WithLevel(title, unlockLevel);
}

// A null result covers a missing level file, a file that names no goal, and a goal that does not
// load or has no parts. levelFound, when given, tells the first case from the others.
const MissionDataSO* PowersPopupHelper::DesignedGoal(int level, bool* levelFound) {
    auto attacks = Attacks::Load(level);
    if (levelFound) *levelFound = attacks.has_value();
    if (!attacks) {
        engine::Log::Warning(fmt::format("[popup] level {} has no level file; its goal shows as the default", level));
        return nullptr;
    }
    if (attacks->mission.empty()) return nullptr;
    const MissionDataSO* goal = MissionDataSO::Load(attacks->mission);
    // A goal without parts counts as none, so callers may read part 0 of what they get.
    return goal && goal->MissionParts() > 0 ? goal : nullptr;
}

const MissionDataSO* PowersPopupHelper::GoalFor(int level) {
    using Replay = EventMissionsControllerGameplay;
    if (!LevelButton::PlaysReplayLevel(level)) return DesignedGoal(level, nullptr);
    // A replay level is never a boss or bonus level, nor one without a file: such a
    // draw is replaced. The draws are bounded (the range may hold only such levels):
    // then the last draw stands.
    const int attempts = std::max(1, Replay::maxRandomLevel - Replay::minRandomLevel);
    const MissionDataSO* goal = nullptr;
    // Allows one more look than redraws: bounds of 10 and 20 give ten redraws and eleven looks.
    // The minimum of 1 still grants a single redraw when the bounds are equal.
    for (int attempt = 0; attempt <= attempts; ++attempt) {
        bool found = false;
        goal = DesignedGoal(Replay::randomLvl, &found);
        // A level that has a file but no usable goal is accepted; LoadMission then shows the
        // default goal for it.
        const bool unfit = !found || (goal && IsReplayOnly(goal->GetMissionType(0)));
        // The last pass stops before drawing again, so the goal returned belongs to the replay
        // level that stays drawn.
        if (!unfit || attempt == attempts) break;
        LevelButton::DrawNewReplayLevel();
        LevelController::SetCurrentLevel(level);
        // The map's button showed the replaced draw's style.
        LevelButton::RefreshAll();
    }
    return goal;
}

// When there is neither a designed nor a default goal, the rows are left untouched.
void PowersPopupHelper::LoadMission(int level) {
    const MissionDataSO* goal = GoalFor(level);
    if (!goal) goal = defaultMission;
    if (!goal) return;
    ShowRows(*goal);
}

void PowersPopupHelper::ShowRows(const MissionDataSO& goal) {
    engine::GameObject* holder = missionPartsHolder.get();
    if (!holder) return;
    engine::Transform* rows = holder->transform();
    const int parts = goal.MissionParts();
    // Surplus parts are only reported: the loop below runs over the existing rows and creates
    // none.
    if (parts > rows->childCount())
        engine::Log::Warning(fmt::format("[popup] the goal has {} parts and the popup {} rows", parts, rows->childCount()));
    for (int i = 0; i < rows->childCount(); ++i) {
        engine::Transform* row = rows->GetChild(i);
        // Rows past the goal stay off (a closing that did not get to switch them off).
        if (i >= parts) {
            row->gameObject()->SetActive(false);
            continue;
        }
        row->gameObject()->SetActive(true);
        auto* icon = ChildComponent<engine::Image>(row, ROW_ICON);
        auto* large = ChildComponent<engine::Image>(row, ROW_LARGE_ICON);
        // The large icon needs both the goal's flag and a child to show it; otherwise the normal
        // icon serves. The two Show calls then leave just one of them visible.
        engine::Image* shown = goal.useLargerIcon && large ? large : icon;
        Show(icon, shown == icon);
        Show(large, shown == large);
        if (shown) shown->sprite = goal.GetIcon(i);

        // Both texts start empty for each row, so a kind that sets only the value also clears a
        // label left by an earlier goal.
        std::string label, value;
        switch (goal.GetMissionType(i)) {
            case MissionType::BOSS:
                label = LanguageHelper::GetTranslation("Defeat");
                value = LanguageHelper::GetTranslation(goal.GetTarget(i));
                break;
            case MissionType::BONUS_LEVEL:
            case MissionType::CLEAR_ALL:
            case MissionType::SURVIVE:
                value = goal.GetTarget(i);
                break;
            // Other kinds pair the target as label with its amount as value; the cases above show
            // no amount.
            default:
                label = goal.GetTarget(i);
                value = std::to_string(goal.GetRawAmount(i));
                break;
        }
        if (auto* t = ChildComponent<engine::Text>(row, ROW_LABEL)) t->text = label;
        if (auto* t = ChildComponent<engine::Text>(row, ROW_VALUE)) t->text = value;
    }
}

void PowersPopupHelper::OnPopupClosed() {
    // The popup is switched off when its departure ends, which would end a task of
    // its own before the rows go: the menu manager, which stays, runs it.
    engine::Behaviour* owner = MenuManager::Instance();
    if (!owner) owner = this;
    Timer::Schedule(owner, ROWS_OFF_DELAY, [self = engine::Ref<PowersPopupHelper>(this)] {
        // The task can outlive the popup when the menu manager owns it, so the Ref and the holder
        // are tested at the time it runs.
        if (!self || !self->missionPartsHolder) return;
        engine::Transform* rows = self->missionPartsHolder->transform();
        for (int i = 0; i < rows->childCount(); ++i)
            rows->GetChild(i)->gameObject()->SetActive(false);
    });
    if (WinStreakProgressHelper* crate = winStreakProgressHelper.get()) crate->WinStreakDeparting(nullptr);
}

void PowersPopupHelper::ButtonClicked_Play() {
    SoundManager::PlaySound(Sounds::BUTTON_CLICK);
    HeaderController* header = engine::FindObjectOfType<HeaderController>();
    // A missing header or missing life data counts as a life left, so Play still starts the level.
    const bool lifeLeft = !header || !header->lifeSO || header->lifeSO->currentLives > 0;
    if (lifeLeft) {
        AppStateData data;
        const PrePlayBoosterHelper* slots[3] = {boosterHelper1.get(), boosterHelper2.get(), boosterHelper3.get()};
        // In the same order as slots, so index 1 pairs the second slot with the protector status.
        // A missing slot stores 0 over its status.
        int* statuses[3] = {&data.preciseShotUsingStatus, &data.protectorUsingStatus, &data.spinnerUsingStatus};
        for (int i = 0; i < 3; ++i)
            *statuses[i] = slots[i] ? slots[i]->GetBoosterUsingStatus() : 0;
        // Saved before the scene load is requested, so the choices are already stored when the
        // level starts.
        data.SaveData();
        if (SceneController* scenes = SceneController::Instance())
            scenes->LoadSceneWithTransitionAndLoadingScene(GAMEPLAY_SCENE);
        if (Sound* sound = Sound::instance.get()) sound->PlayButton(Sound::Button::Default, 0.5f);
        return;
    }
    MenuManager* menus = MenuManager::Instance();
    const int outOfLives = AppStateData().outOfLives;
    // The flag limits this popup object to one offer: with a modulus of 3 and a count of 6 the
    // first tap shows it, and further taps open the lives popup.
    if (!specialOfferOutOfLivesShow && OutOfLivesOfferDue(outOfLives, SpecialOfferManager::outOfLivesModulus)) {
        const int index = engine::PlayerPrefs::GetInt(SpecialOfferManager::OUT_OF_LIVES_INDEX_KEY, 0);
        if (SpecialOfferManager::ShowSpecialOfferMulti(SpecialOfferManager::SpecialOfferPlacement::NoLives, index,
                                                       true)) {
            // Set only once an offer was really shown, so a failed attempt can be repeated on a
            // later tap.
            specialOfferOutOfLivesShow = true;
            return;
        }
        // No offer to show: the tap still answers, with the lives popup.
    }
    if (menus) menus->OpenPopUpMenu(LIVES_POPUP);
}

void PowersPopupHelper::BoosterUnlocking() {
    // A count rather than a flag: with two slots unlocking, the first end takes it from 2 to 1 and
    // Play stays off until the second.
    ++unlockingSlots_;
    SetPlayInteractable();
}

void PowersPopupHelper::BoosterUnlocked() {
    // An end reported without a start must not take the count below 0, because Play is enabled
    // only at exactly 0.
    if (unlockingSlots_ > 0) --unlockingSlots_;
    SetPlayInteractable();
}

void PowersPopupHelper::SetPlayInteractable() {
    if (engine::Button* play = playButton.get()) play->interactable = unlockingSlots_ == 0;
}
