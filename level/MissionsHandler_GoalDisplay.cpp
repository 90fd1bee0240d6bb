// The goal display: the header slots with their counters and ticks, the shot
// counter, the middle-screen panel that brings the goal in and announces its
// completion, the flights of counted balls and bonus coins into the slots, their
// pacing, and the boss's health pips.
#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "chain/EggDragonHelper.h"
#include "core/CoroutineHelpers.h"
#include "core/LanguageHelper.h"
#include "core/SoundManager.h"
#include "core/Timer.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/LevelDifficultySO.h"
#include "level/LookCopy.h"
#include "level/MainController.h"
#include "level/MissionsHandler.h"

using engine::GameObject;
using engine::Tween;
using engine::Vector3;
using Part = MissionsHandler::MissionPartGameplay;

namespace {

// A null object, a negative index or an index past the last child all give null, so the lookups
// below can be chained on a scene that lacks some of its display objects.
GameObject* Child(GameObject* go, int i) {
    if (!go) return nullptr;
    engine::Transform* t = go->transform();
    return i >= 0 && i < t->childCount() ? t->GetChild(i)->gameObject() : nullptr;
}

// Null here means that the object, the child or the component is missing; the callers treat the
// three alike.
template <class T>
T* ChildComponent(GameObject* go, int i) {
    GameObject* c = Child(go, i);
    return c ? c->GetComponent<T>() : nullptr;
}

// This helper and the two below skip a null target, which lets the set-up and the count run
// unchanged without display objects.
void SetActive(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void SetText(engine::Text* t, const std::string& text) {
    if (t) t->text = text;
}

void SetSprite(engine::Image* i, const std::string& sprite) {
    if (i) i->sprite = sprite;
}

// Where a flight ends: an interface element's place on the screen turned into
// the play plane, or a world object's own place.
Vector3 WorldPositionOf(GameObject* go) {
    // A missing object gives the world origin, so a caller that must not fly there has to check
    // its slot first.
    if (!go) return Vector3::zero();
    Vector3 p = go->transform()->position();
    // Only an element with a RectTransform is converted. Without a main camera its position is
    // returned as it stands. The flights take only x and y from the result and set their own
    // depth.
    if (go->GetComponent<engine::RectTransform>())
        if (engine::Camera* camera = engine::Camera::main()) p = camera->ScreenToWorldPoint({p.x, p.y, 0});
    return p;
}

// A real-time move of `t` to `to`; it dies with the handler as well as with `t`.
std::shared_ptr<Tween> MoveTo(engine::Transform* t, Vector3 to, float seconds, Tween::Ease ease,
                              const engine::Object* link) {
    // The start is read once, at the call, so a position meant as the starting point must be set
    // before calling this.
    const Vector3 from = t->position();
    auto tween = engine::Tweens::To(t, seconds, [t, from, to](float p) { t->SetPosition(Vector3::Lerp(from, to, p)); });
    tween->SetEase(ease).SetUpdate(true).SetLink(link);
    return tween;
}

// The scale twin of MoveTo, with the same rule: the start is the scale at the moment of the call.
// That is why callers set a smaller scale just before growing something to full size.
std::shared_ptr<Tween> ScaleTo(engine::Transform* t, Vector3 to, float seconds, Tween::Ease ease,
                               const engine::Object* link) {
    const Vector3 from = t->localScale();
    auto tween =
        engine::Tweens::To(t, seconds, [t, from, to](float p) { t->SetLocalScale(Vector3::Lerp(from, to, p)); });
    tween->SetEase(ease).SetUpdate(true).SetLink(link);
    return tween;
}

}  // namespace

// --- one part's slot ------------------------------------------------------------------

Part::MissionPartGameplay(MissionsHandler* handler, MissionType t, int authored, GameObject* slot)
    : type(t), targetAmount(authored), amount(authored), target(slot), monoBehaviour(handler) {
    amountText = ChildComponent<engine::Text>(slot, 1);
    checkmark = Child(slot, 2);
    // The fallback when there is no counter text, or when its text doesn't begin with a number.
    shownAmount = authored;
    // The counter starts from what the slot shows, which the set-up has just written.
    if (engine::Text* text = amountText.get(); text && !text->text.empty()) {
        int shown = 0;
        const char* end = text->text.data() + text->text.size();
        // Parsing stops at the first character that isn't a digit, so "12" gives 12, and both the
        // true count and the shown one take it. On failure both keep the authored amount.
        if (std::from_chars(text->text.data(), end, shown).ec == std::errc{}) shownAmount = amount = shown;
    }
    // The pacing values are static and so shared by all parts. Resetting them lets the first
    // flight of a new goal start at once, because a previousTime of 0 stands for "no report yet".
    previousTime = 0;
    currentIncrement = 0.1f;
}

Vector3 Part::SlotWorldPosition() const {
    return WorldPositionOf(target.get());
}

void Part::Pace(engine::Behaviour* owner, std::function<void()> flight) {
    const float now = engine::Time::time();
    if (previousTime == 0 || now - previousTime > PACING_WINDOW) {
        flight();
        currentIncrement = incrementValue;
    } else {
        // Without an owner there is nothing to run the delay on, so the flight starts immediately;
        // the delay for the next report still grows.
        if (owner)
            Timer::Schedule(owner, currentIncrement, std::move(flight));
        else
            flight();
        currentIncrement += incrementValue;
    }
    // Delayed reports move the window too. It is measured from the last report, not from the last
    // start, so reports 0.3 s apart keep lengthening the delay until a gap of more than 0.4 s
    // resets it.
    previousTime = now;
}

// The true count and the completion are settled here, at once, while the shown number waits for
// the copy to land. The goal can therefore be met with copies still in the air. A completed part
// ignores further reports, so it returns true only once.
bool Part::CheckIfCompleted(GameObject* objectToInstantiate,
                            const std::function<void(GameObject*)>& onSphereInstantiated) {
    if (completed) return false;
    --amount;
    MissionsHandler* handler = monoBehaviour.get();
    GameObject* copy = nullptr;
    if (handler && objectToInstantiate && target) {
        // The copy is made before the pacing delay, so a flight that starts later doesn't depend
        // on the reported object still existing.
        copy = look_copy::Copy(objectToInstantiate, nullptr, true);
        if (onSphereInstantiated) onSphereInstantiated(copy);
    }
    if (copy) {
        engine::Ref<GameObject> flying = copy;
        engine::Ref<MissionsHandler> owner = handler;
        const bool rescue = type == MissionType::RESCUE;
        // The position within missionParts, which holds only for a part stored in that vector. The
        // delayed flight keeps this index and the set-up generation instead of `this`, because the
        // vector may have been rebuilt by the time it runs.
        const auto index = static_cast<size_t>(this - handler->missionParts.data());
        Pace(handler, [owner, flying, index, generation = handler->setupGeneration_, rescue] {
            GameObject* c = flying.get();
            MissionsHandler* h = owner.get();
            Part* part = h ? h->PartAt(index, generation) : nullptr;
            if (!c) return;
            // The handler is gone or the goal was set up anew. No flight will take this copy to a
            // slot, so it has to be destroyed here.
            if (!part) {
                engine::Destroy(c);
                return;
            }
            if (rescue)
                h->AnimateRescueSphere(c, part);
            else
                h->AnimateSphere(c, part);
        });
    } else {
        // Nothing to fly: the slot counts down at once.
        UpdateHeaderText();
    }
    return CompleteIfCountedOut();
}

// Counts like the overload above but makes no copy and uses no pacing. The dragon receives the
// slot's position and a step to run on arrival; that step looks the part up again, so a landing
// after a new set-up changes nothing.
bool Part::CheckIfCompleted(EggDragonHelper* eggDragon) {
    if (completed) return false;
    --amount;
    MissionsHandler* handler = monoBehaviour.get();
    if (eggDragon && target && handler) {
        eggDragon->OverrideTarget(SlotWorldPosition(), handler->PartStep(this, &Part::UpdateHeaderText));
    } else {
        UpdateHeaderText();
    }
    return CompleteIfCountedOut();
}

// Called right after the decrement. From 1 the amount reaches 0 and the part completes; a part
// that started at 0 goes to -1, is put back to 0 and completes on its first report.
bool Part::CompleteIfCountedOut() {
    if (amount > 0) return false;
    amount = 0;
    completed = true;
    return true;
}

void Part::Pop(float scale, float up, float down) {
    GameObject* slot = target.get();
    if (!slot) return;
    engine::Transform* t = slot->transform();
    // Arrivals can come faster than a pop lasts. Ending the running scale tween first keeps two of
    // them from pulling the slot in different directions; the new pop then starts from whatever
    // scale the slot has reached.
    engine::Tweens::KillByTarget(t);
    const engine::Object* link = monoBehaviour.get();
    // The way back is chained to the end of the way up and always aims at scale one, so
    // overlapping pops can't leave the slot enlarged for good.
    ScaleTo(t, Vector3::one() * scale, up, Tween::Ease::OutCubic, link)->OnComplete([t, down, link] {
        ScaleTo(t, Vector3::one(), down, Tween::Ease::OutBack, link);
    });
}

// Works on the shown number only; the true count was already lowered when the ball was reported.
void Part::UpdateHeaderText() {
    const int read = shownAmount;
    shownAmount = std::max(read - 1, 0);
    SetText(amountText.get(), std::to_string(shownAmount));
    Pop(1.2f, 0.1f, 0.3f);
    // Tests the number before the step. Going from 1 to 0 is the last arrival, and the tick takes
    // the counter's place. An arrival that finds 0 leaves 0 and does not show the tick again.
    if (read == 1) {
        SetActive(checkmark.get(), true);
        if (engine::Text* text = amountText.get()) text->gameObject()->SetActive(false);
        SoundManager::PlaySound(Sounds::MISSION_PART_COMPLETED);
    } else {
        SoundManager::PlaySound(Sounds::MISSION_PART_UPDATED);
    }
}

// Coins reported together start 0.045 s apart. The pop takes 0.04 s in all, so it can finish
// before the next coin lands, and the sound is not restarted while it is still playing.
void Part::AddCoinToHeader() {
    ++shownAmount;
    SetText(amountText.get(), std::to_string(shownAmount));
    SoundManager::PlaySoundIfNotPlaying(Sounds::BONUS_LEVEL_GAIN_COINS);
    Pop(1.15f, 0.02f, 0.02f);
}

// --- the set-up -------------------------------------------------------------------------

void MissionsHandler::SetupSlot(int i) {
    // Fills the header slot and the middle-screen slot of part i. It has to run before that part
    // is constructed, because the constructor reads its amount back from the counter text written
    // here.
    const auto index = static_cast<size_t>(i);
    const MissionType kind = mission_->GetMissionType(i);
    GameObject* header = index < missionPartsHolder.size() ? missionPartsHolder[index].get() : nullptr;
    GameObject* middle =
        index < missionPartsHolderMiddleScreen.size() ? missionPartsHolderMiddleScreen[index].get() : nullptr;
    const std::string icon = mission_->GetIcon(i);
    if (header) {
        header->SetActive(true);
        // The slot is active but has no size until the goal's flight lands and
        // FlyMiddleSlotToHeader scales it up.
        header->transform()->SetLocalScale(Vector3::zero());
        SetSprite(ChildComponent<engine::Image>(header, 0), icon);
    }
    if (middle) {
        middle->SetActive(true);
        if (mission_->useLargerIcon) {
            SetActive(Child(middle, 1), false);
            SetActive(Child(middle, 3), true);
            SetSprite(ChildComponent<engine::Image>(middle, 3), icon);
        } else {
            SetSprite(ChildComponent<engine::Image>(middle, 1), icon);
        }
    }
    auto* counter = ChildComponent<engine::Text>(header, 1);
    auto* targetText = ChildComponent<engine::Text>(header, 3);
    auto show = [](engine::Text* t, bool on) {
        if (t) t->gameObject()->SetActive(on);
    };
    const std::string raw = std::to_string(mission_->GetRawAmount(i));
    switch (kind) {
        // A boss goal has no number in the header, since its progress is shown by the health pips.
        // The target text serves as a translation key here, while the other kinds show it as it
        // comes.
        case MissionType::BOSS:
            show(counter, false);
            show(targetText, false);
            SetText(ChildComponent<engine::Text>(middle, 0), LanguageHelper::GetTranslation("Defeat"));
            SetText(ChildComponent<engine::Text>(middle, 2), LanguageHelper::GetTranslation(mission_->GetTarget(i)));
            SetSprite(ChildComponent<engine::Image>(missionHolderBoss.get(), 2), icon);
            SetText(ChildComponent<engine::Text>(missionHolderBoss.get(), 1),
                    LanguageHelper::GetTranslation(mission_->GetTarget(i)));
            break;
        // This counter goes up: it starts from the raw amount and each landing coin adds one.
        case MissionType::BONUS_LEVEL:
            show(counter, true);
            show(targetText, false);
            SetText(counter, raw);
            SetText(ChildComponent<engine::Text>(middle, 2), mission_->GetTarget(i));
            break;
        // These goals have nothing to count down in the slot, so the target text stands where the
        // counter would be.
        case MissionType::CLEAR_ALL:
        case MissionType::SURVIVE:
            show(counter, false);
            show(targetText, true);
            SetText(targetText, mission_->GetTarget(i));
            SetText(ChildComponent<engine::Text>(middle, 2), mission_->GetTarget(i));
            break;
        // The counted kinds. The raw amount written to the counter is the number the part then
        // starts from and counts down.
        default:
            show(counter, true);
            show(targetText, false);
            SetText(counter, raw);
            SetText(ChildComponent<engine::Text>(middle, 0), mission_->GetTarget(i));
            SetText(ChildComponent<engine::Text>(middle, 2), raw);
            break;
    }
}

void MissionsHandler::ShowShotCounter() {
    // A ball count of zero or less, or no mission at all, means unlimited shots: the infinity
    // symbol is shown instead of the number.
    const bool limited = mission_ && mission_->ballsCount > 0;
    if (engine::Text* t = shotAmountText.get()) {
        t->gameObject()->SetActive(limited);
        t->text = std::to_string(shotsCount);
    }
    SetActive(infiniteSymbol.get(), !limited);
}

// --- the middle panel ---------------------------------------------------------------------

GameObject* MissionsHandler::AnimatedMiddlePanel() const {
    return Child(missionHolderMiddleScreen.get(), 0);
}

// Used both for bringing the goal in and for announcing its completion. Without a panel the event
// is timed by hand: 1.0 + 0.6 = 1.6 s after the call, or 0.5 + 0.6 = 1.1 s for a quick completion.
// A goal without parts counts as CLEAR_ALL.
void MissionsHandler::AnimateMissionHolderMiddleScreen() {
    const MissionType first = missionParts.empty() ? MissionType::CLEAR_ALL : missionParts[0].type;
    const bool quick = allMissionPartsCompleted && (first == MissionType::CLEAR_ALL || first == MissionType::SURVIVE ||
                                                    first == MissionType::BONUS_LEVEL);
    const float delay = quick ? 0.5f : 1.0f;
    if (AnimatedMiddlePanel()) {
        // Shown, its animation plays and reaches its event by itself.
        Timer::Schedule(this, delay, [this] { SetActive(AnimatedMiddlePanel(), true); });
    } else {
        Timer::Schedule(this, delay + MIDDLE_PANEL_EVENT_TIME, [this] { AnimEvent_MoveMissionsFromMiddleToHeader(); });
    }
}

// The text and the tick are switched on before the holder, so they are already in place when the
// panel animates. The controller hears of the completion now, but the win screen waits for the
// panel's event. That event acts as a win only if allMissionPartsCompleted and
// completedPanelShown_ are set by then; neither is set here.
void MissionsHandler::ShowMissionHolderMiddleScreenCompleted() {
    if (GameObject* panel = AnimatedMiddlePanel()) {
        if (engine::Transform* t = panel->transform()->Find("ClearedText")) t->gameObject()->SetActive(true);
        if (engine::Transform* t = panel->transform()->Find("Checkmark")) t->gameObject()->SetActive(true);
    }
    SetActive(missionHolderMiddleScreen.get(), true);
    AnimateMissionHolderMiddleScreen();
    if (MainController* main = MainController::instance.get()) main->OnMissionCompleted(true);
}

void MissionsHandler::AnimEvent_MoveMissionsFromMiddleToHeader() {
    if (allMissionPartsCompleted) {
        // The goal may be met before the opening panel's event has come. Until the completed panel
        // has been shown, such an event must not open the win screen.
        if (!completedPanelShown_) return;
        if (MainController* main = MainController::instance.get()) main->OnComplete(false);
        return;
    }
    if (missionPartsHolderMiddleScreen.empty()) {
        // No slots to fly: the goal is in the header when they would have arrived.
        Timer::Schedule(this, 0.47f, [this] {
            if (IsBossLevel()) ShowBossPanel();
            missionArrivedToHeader = true;
        });
        return;
    }
    for (size_t i = 0; i < missionPartsHolderMiddleScreen.size(); ++i)
        FlyMiddleSlotToHeader(static_cast<int>(i));
}

// Sends a copy of the slot to the header and leaves the slot itself in its panel. The index must
// lie within the middle-screen slots; the header slot may be missing.
void MissionsHandler::FlyMiddleSlotToHeader(int i) {
    const auto index = static_cast<size_t>(i);
    GameObject* slot = missionPartsHolderMiddleScreen[index].get();
    if (!slot) return;
    // The copy is placed beside the holder, not under it, so switching the holder or its panel off
    // doesn't hide the flying copy.
    engine::Transform* parent = missionHolderMiddleScreen ? missionHolderMiddleScreen->transform()->parent() : nullptr;
    GameObject* copy = look_copy::Copy(slot, parent, false);
    copy->transform()->SetLocalScale(Vector3::one());
    // The title stays behind; only the icon and the value travel.
    SetActive(Child(copy, 0), false);
    GameObject* header = index < missionPartsHolder.size() ? missionPartsHolder[index].get() : nullptr;
    const Vector3 from = copy->transform()->position();
    // With no header slot the copy stays where it is, yet the move still runs its full time, so
    // the arrival below is reported all the same.
    const Vector3 to = header ? header->transform()->position() : from;
    engine::Ref<GameObject> flying = copy;
    engine::Ref<GameObject> headerSlot = header;
    CoroutineHelpers::LerpVector3(this, Vector3::one(), Vector3::one() * 0.53f, 0.42f, [flying](Vector3 s) {
        if (flying) flying->transform()->SetLocalScale(s);
    });
    CoroutineHelpers::LerpVector3(
        this, from, to, 0.47f,
        [flying](Vector3 p) {
            if (flying) flying->transform()->SetPosition(p);
        },
        0.1f * static_cast<float>(i),
        [this, flying, headerSlot] {
            if (flying) engine::Destroy(flying.get());
            // In a boss level the health panel takes the place of the header slot, which keeps its
            // zero scale.
            if (IsBossLevel()) {
                ShowBossPanel();
            } else if (GameObject* h = headerSlot.get()) {
                // The slot jumps from zero to 0.8 first, because the tween starts from the scale
                // it finds.
                h->transform()->SetLocalScale(Vector3::one() * 0.8f);
                ScaleTo(h->transform(), Vector3::one(), 0.45f, Tween::Ease::OutBack, this);
            }
            // Each landing sets this, so it is already true after the first slot arrives, while
            // others may still be flying.
            missionArrivedToHeader = true;
        });
}

// --- the boss panel -------------------------------------------------------------------------

int MissionsHandler::BossPipsToShow() const {
    // Only the goal's first part is read. An authored 5 with an offset of 2 asks for 7 pips, which
    // is then held within the difficulty bounds; without a mission the lower bound is the result.
    const int raw = mission_ && mission_->MissionParts() > 0 ? mission_->GetRawAmount(0) : 0;
    // std::clamp requires that the upper bound is not below the lower one, hence the max around
    // the second.
    return std::clamp(raw + healthDynamic, LevelDifficultySO::minHealthBossValue,
                      std::max(LevelDifficultySO::minHealthBossValue, LevelDifficultySO::maxHealthBossValue));
}

// Every shown pip is drawn filled, so this belongs at the start of the fight: a call after a hit
// would fill the emptied pips again.
void MissionsHandler::ShowBossPanel() {
    GameObject* panel = missionHolderBoss.get();
    if (!panel) return;
    panel->SetActive(true);
    int wanted = BossPipsToShow();
    // A health bound raised by remote tuning beyond the authored pips: the row
    // grows by copies of its last pip, each one step further along.
    if (wanted > MAX_BOSS_PIPS) {
        engine::Log::Warning(fmt::format("[boss] {} health pips asked for; {} are shown", wanted, MAX_BOSS_PIPS));
        wanted = MAX_BOSS_PIPS;
    }
    // Two pips are needed because the step is the distance between the last two. With those at x =
    // 40 and 60, the next goes to 60 * 2 - 40 = 80. A shorter row isn't extended.
    while (static_cast<int>(bossHealthHorizontalLayout.size()) < wanted && bossHealthHorizontalLayout.size() >= 2) {
        GameObject* last = bossHealthHorizontalLayout.back().get();
        GameObject* before = bossHealthHorizontalLayout[bossHealthHorizontalLayout.size() - 2].get();
        if (!last || !before) break;
        GameObject* pip = look_copy::Copy(last, last->transform()->parent(), false);
        pip->transform()->SetLocalScale(last->transform()->localScale());
        pip->transform()->SetLocalPosition(last->transform()->localPosition() * 2 - before->transform()->localPosition());
        bossHealthHorizontalLayout.push_back(pip);
    }
    for (size_t i = 0; i < bossHealthHorizontalLayout.size(); ++i) {
        GameObject* pip = bossHealthHorizontalLayout[i].get();
        if (!pip) continue;
        const bool shown = static_cast<int>(i) < wanted;
        pip->SetActive(shown);
        SetActive(Child(pip, 0), shown);
    }
    engine::Transform* t = panel->transform();
    t->SetLocalScale(Vector3::one() * 0.9f);
    ScaleTo(t, Vector3::one(), 0.25f, Tween::Ease::InBack, this);
}

void MissionsHandler::OnBossHealthReduced(int health) {
    // Recorded before the range check below, so the defeat is known even when the scene has no
    // pips.
    if (health <= 0) bossDefeated_ = true;
    // The pip of the health left empties: the last filled one.
    if (health < 0 || health >= static_cast<int>(bossHealthHorizontalLayout.size())) {
        // A row without any pips is normal when there is no display, so only a row that is too
        // short is worth a warning.
        if (!bossHealthHorizontalLayout.empty())
            engine::Log::Warning(fmt::format("[boss] no health pip {} (the row has {})", health,
                                             bossHealthHorizontalLayout.size()));
        return;
    }
    // Pips are indexed from 0, so the new health is the index of the one just lost: a drop from 5
    // to 4 empties pip 4, the fifth.
    SetActive(Child(bossHealthHorizontalLayout[static_cast<size_t>(health)].get(), 0), false);
}

// --- flights ----------------------------------------------------------------------------------

Part* MissionsHandler::PartAt(size_t index, int generation) {
    // A flight that outlives its goal (a new set-up) lands nowhere.
    return generation == setupGeneration_ && index < missionParts.size() ? &missionParts[index] : nullptr;
}

// Turns a part pointer into a callback that is safe to keep: the pointer becomes an index plus the
// current generation, and the part is looked up when the callback runs. `part` must point into
// missionParts.
std::function<void()> MissionsHandler::PartStep(const Part* part, void (Part::*step)()) {
    const auto index = static_cast<size_t>(part - missionParts.data());
    engine::Ref<MissionsHandler> self = this;
    return [self, index, generation = setupGeneration_, step] {
        MissionsHandler* h = self.get();
        if (Part* p = h ? h->PartAt(index, generation) : nullptr) (p->*step)();
    };
}

// Two legs: a drop of one unit in 0.2 s, then 0.8 s to a point just below the slot's centre, so
// the number changes one second after the start. The slot's position is read once, at the start.
void MissionsHandler::AnimateSphere(GameObject* copy, Part* part) {
    engine::Transform* t = copy->transform();
    const Vector3 at = t->position();
    const Vector3 slot = part->SlotWorldPosition();
    engine::Ref<GameObject> flying = copy;
    auto arrive = PartStep(part, &Part::UpdateHeaderText);
    MoveTo(t, {at.x, at.y - 1, FLIGHT_DEPTH}, 0.2f, Tween::Ease::OutSine, this)->OnComplete([=, this] {
        if (!flying) return;
        MoveTo(flying->transform(), {slot.x, slot.y - 0.25f, FLIGHT_DEPTH}, 0.8f, Tween::Ease::InSine, this)
            ->OnComplete([flying, arrive] {
                if (flying) engine::Destroy(flying.get());
                arrive();
            });
    });
}

void MissionsHandler::AnimateRescueSphere(GameObject* copy, Part* part) {
    engine::Transform* t = copy->transform();
    const Vector3 at = t->position();
    // Taken before the swelling begins, because the second leg shrinks the copy back to this size.
    const Vector3 start = t->localScale();
    const Vector3 slot = part->SlotWorldPosition();
    engine::Ref<GameObject> flying = copy;
    auto arrive = PartStep(part, &Part::UpdateHeaderText);
    ScaleTo(t, start * 1.35f, 0.5f, Tween::Ease::OutCubic, this);
    // The copy swells to 1.35 times its size during this half second, then flies for 1.0 s and is
    // back to its own size after 0.8 s of that. The arrival comes 1.5 s after the start.
    MoveTo(t, {at.x, at.y - 0.2f, FLIGHT_DEPTH}, 0.5f, Tween::Ease::InSine, this)->OnComplete([=, this] {
        if (!flying) return;
        ScaleTo(flying->transform(), start, 0.8f, Tween::Ease::InCubic, this);
        MoveTo(flying->transform(), {slot.x, slot.y - 0.25f, FLIGHT_DEPTH}, 1.0f, Tween::Ease::InSine, this)
            ->OnComplete([flying, arrive] {
                if (flying) engine::Destroy(flying.get());
                arrive();
            });
    });
}

// Coins go through the same static pacing as the ball copies, so a coin reported just after a ball
// waits its turn. The coin and the part are looked up again when the delay ends.
void MissionsHandler::SpawnCoinsWithDelay(GameObject* coin, Part* part) {
    engine::Ref<GameObject> c = coin;
    const auto index = static_cast<size_t>(part - missionParts.data());
    Part::Pace(this, [this, c, index, generation = setupGeneration_] {
        GameObject* go = c.get();
        if (Part* p = PartAt(index, generation); go && p) AnimateCoin(go, p);
    });
}

// The coin itself flies, not a copy: 0.45 s aside and down, then 0.8 s to the slot, 1.25 s in all.
void MissionsHandler::AnimateCoin(GameObject* coin, Part* part) {
    engine::Transform* t = coin->transform();
    const Vector3 at = t->position();
    const Vector3 slot = part->SlotWorldPosition();
    engine::Ref<GameObject> c = coin;
    auto arrive = PartStep(part, &Part::AddCoinToHeader);
    MoveTo(t, {at.x + 0.4f, at.y - 0.6f, FLIGHT_DEPTH}, 0.45f, Tween::Ease::OutSine, this)->OnComplete([=, this] {
        if (!c) return;
        MoveTo(c->transform(), {slot.x, slot.y - 0.25f, FLIGHT_DEPTH}, 0.8f, Tween::Ease::InSine, this)
            ->OnComplete([c, arrive] {
                // The coin is switched off and put back at its parent's origin instead of being
                // destroyed, which leaves the object available for another use.
                if (GameObject* go = c.get()) {
                    go->SetActive(false);
                    go->transform()->SetLocalPosition(Vector3::zero());
                }
                // Outside the check above, so the coin is counted even if its object has gone by
                // the end of the flight.
                arrive();
            });
    });
}
