/*
 * Chooses and performs at most one action per frame, using simulated pointer input. Act is the
 * entry point and works down a fixed priority: finish a pending press, wait out a cooldown, answer
 * a revive offer, tap the tutorial, use or cancel a power-up, and last aim a shot. Aiming scores
 * the visible balls of the chains for the loaded ball and the next one, then either swaps them or
 * presses at the best point. The cooldown, the pending release and the flags for a swap or a used
 * power-up carry over between frames, so Act must run once per frame for the timing to hold.
 */
#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "chain/GameState.h"
#include "chain/SphereController.h"
#include "core/BrovikUtils.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "level/BallShooter.h"
#include "level/BossController_StoneGolem.h"
#include "level/FooterBooster.h"
#include "level/PowerUpClickedUIHelper.h"
#include "level/InputControlsHandler.h"
#include "level/MainController.h"
#include "level/MissionsHandler.h"
#include "level/UIEvent.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"
#include "screens/TutorialController.h"
#include "screens/TutorialMenuHelper.h"

namespace app {
namespace {

using engine::Vector3;

// A better score than this by the other ball is worth a swap.
constexpr float SWAP_MARGIN = 1.5f;
// A hit on a boss that can take it: better than a lone insertion, below completing a run.
constexpr float BOSS_SCORE = 12;

// Drops depth, so that distances and directions are measured in the plane of the board.
Vector3 Flat(Vector3 v) {
    return {v.x, v.y, 0};
}

// The colour a ball counts as for matching, or nothing for balls that never match.
std::optional<Sphere::Type> MatchKind(const Sphere& s) {
    if (Sphere::IsNormalBall(s.type)) return s.type;
    return std::nullopt;
}

// Whether a shot from `from` to `to` passes clear of every other visible ball of the board.
bool InSight(Vector3 from, Vector3 to, const Sphere* target) {
    MainController* main = MainController::instance.get();
    if (!main) return false;
    const Vector3 d = Flat(to) - Flat(from);
    const float len = d.Magnitude();
    // Returns before the division below, which has no direction to work out when both points
    // coincide.
    if (len < 1e-4f) return true;
    const Vector3 dir = d / len;
    // Two balls touch when their centres are two radii apart; the factor 0.95 lets a shot graze a
    // ball. With a radius of 0.5 the limit would be 0.95.
    const float clearance = 2 * Sphere::RADIUS * 0.95f;
    for (const auto& chain : main->spheresControllers) {
        if (!chain) continue;
        for (const Sphere* s : chain->spheres) {
            if (s == target || !s->IsVisibleOnLevel) continue;
            const Vector3 p = Flat(s->Position()) - Flat(from);
            const float along = Vector3::Dot(p, dir);
            // Skips balls behind the start and those within one clearance of the end. The target's
            // neighbours sit there and would otherwise block nearly every shot into a chain.
            if (along <= 0 || along >= len - clearance) continue;
            // Removing the part along the path leaves the sideways distance: for a path along x
            // and a ball at (3, 0.4), that is 0.4, which blocks at a clearance of 0.95.
            if ((p - dir * along).Magnitude() < clearance) return false;
        }
    }
    return true;
}

}  // namespace

// Leaves out unchanged when the text matches no policy.
bool AutoPlayer::ParsePolicy(const std::string& text, RevivePolicy& out) {
    if (text == "never")
        out = RevivePolicy::Never;
    else if (text == "coins")
        out = RevivePolicy::Coins;
    else if (text == "video")
        out = RevivePolicy::Video;
    else
        return false;
    return true;
}

std::optional<AutoPlayer::Target> AutoPlayer::BestTarget(Sphere::Type kind, Vector3 from) {
    MainController* main = MainController::instance.get();
    if (!main) return std::nullopt;
    MissionsHandler* goals = main->missionsHandler.get();
    const std::vector<Sphere::Type> wanted =
        goals ? goals->GetMissionSphereTypes() : std::vector<Sphere::Type>{};
    const bool nearHole = SphereController::nearHoleNumber > 0;
    std::optional<Target> best;
    for (const auto& ref : main->spheresControllers) {
        SphereController* chain = ref.get();
        if (!chain) continue;
        const auto& balls = chain->spheres;
        const int n = static_cast<int>(balls.size());
        for (int i = 0; i < n; ++i) {
            const Sphere* s = balls[static_cast<size_t>(i)];
            if (!s->IsVisibleOnLevel || s->status != Sphere::Status::Moving) continue;
            auto k = MatchKind(*s);
            // The run of this ball's colour it belongs to, joined through its links.
            int run = 0;
            // A ball that doesn't match compares as empty and keeps run 0. If the ball to be shot
            // is itself not a normal colour, no run is found at all and distance alone ranks the
            // chain's balls.
            if (k == kind) {
                int a = i, b = i;
                // Widens from the ball in both directions over visible neighbours of the same
                // colour. In red, blue, blue, blue, green, starting at index 2, a stops at 1 and b
                // at 3, so run is 3.
                while (a > 0 && MatchKind(*balls[static_cast<size_t>(a - 1)]) == kind &&
                       balls[static_cast<size_t>(a - 1)]->IsVisibleOnLevel)
                    --a;
                while (b + 1 < n && MatchKind(*balls[static_cast<size_t>(b + 1)]) == kind &&
                       balls[static_cast<size_t>(b + 1)]->IsVisibleOnLevel)
                    ++b;
                run = b - a + 1;
            }
            // A lone ball scores 3, a pair 14 and a run of three 16. The gap between 3 and 14 is
            // wider than the largest urgency bonus of 8, so a pair outranks a lone ball of the
            // same colour wherever they lie.
            float score = run >= 2 ? 10.0f + 2.0f * static_cast<float>(run) : run == 1 ? 3.0f : 0.0f;
            if (run > 0 && std::find(wanted.begin(), wanted.end(), kind) != wanted.end()) score += 4;
            // Nearer the hole is more urgent, the more so when the chain is close to it.
            const float toHole = s->GetDistanceToEnd();
            // At distance 4 the divisor is 2, so the bonus is 1.5 in calm play and 4 when a chain
            // is near the hole.
            score += (nearHole ? 8.0f : 3.0f) / (1.0f + toHole * 0.25f);
            // On equal scores the first ball found stays. Testing this before the sight check also
            // avoids walking over the whole board for a ball that can't win.
            if (best && score <= best->score) continue;
            // The chain moves on while the shot flies: lead toward the ball ahead.
            Vector3 aim = Flat(s->Position());
            // The ball ahead has the next lower index, so the first ball has none to lead toward
            // and is aimed at directly.
            if (i > 0) {
                const Vector3 ahead = Flat(balls[static_cast<size_t>(i - 1)]->Position()) - aim;
                const float m = ahead.Magnitude();
                const float flight = (aim - Flat(from)).Magnitude() / Sphere::FLYING_SPEED;
                // The lead is chain speed times flight time, capped at one radius so that the aim
                // stays on the chosen ball. The test on m avoids dividing by zero when two balls
                // share a position.
                if (m > 1e-4f) aim = aim + ahead / m * std::min(chain->defaultSpeed * flight, Sphere::RADIUS);
            }
            if (!InSight(from, aim, s)) continue;
            best = Target{aim, score};
        }
    }
    auto* boss = goals ? dynamic_cast<BossController_StoneGolem*>(goals->boss.get()) : nullptr;
    // Away from the hole a lone goal-coloured ball reaches at most 3 + 4 + 3 = 10 and loses to the
    // boss's 12, while a pair starts at 14 and wins. Near the hole a lone goal ball can reach 15
    // and win too.
    if (boss && boss->IsVulnerable() && (!best || best->score < BOSS_SCORE)) {
        const Vector3 at = Flat(boss->transform()->position());
        if (InSight(from, at, nullptr)) best = Target{at, BOSS_SCORE};
    }
    return best;
}

AutoPlayer::AutoPlayer(RevivePolicy policy, bool usePowerUps) : policy_(policy), usePowerUps_(usePowerUps) {
    // Counts uses when the footer announces them and not when a button is clicked, so a click
    // without effect isn't reported. The callback holds this, so the player must not move in
    // memory while connected.
    powerUpUsed_ = FooterBooster::OnPowerUpUsed.Connect([this](int id) { ++powerUpsUsed_[id]; });
}

bool AutoPlayer::UsePowerUp() {
    // Once no chain is near the hole the approach is over, and the next one may use a power-up
    // again.
    if (SphereController::nearHoleNumber <= 0) {
        usedThisApproach_ = false;
        return false;
    }
    MainController* main = MainController::instance.get();
    // CannonReady accepts a board paused by an armed power-up, so that case needs its own test
    // here to keep a second one from being clicked.
    if (usedThisApproach_ || !main || !CannonReady() || FooterBooster::gameplayPausedByPowerUp) return false;
    std::vector<FooterBooster*> buttons = engine::FindObjectsOfType<FooterBooster>();
    auto usable = [main](const FooterBooster* b) {
        if (!b->IsClickable() || b->isLocked) return false;
        if (b->boosterID == FooterBooster::FREEZE_ID && main->FreezeTimeActive) return false;
        return b->unlimitedActive || Brovik::Utils::GetBoosterNumber(b->boosterID) > 0;
    };
    // The outer loop runs over ids, so preference follows this list and not the order in which the
    // buttons were found.
    for (int id : {FooterBooster::FREEZE_ID, FooterBooster::BOMB_ID, FooterBooster::COLOR_BOMB_ID}) {
        for (FooterBooster* b : buttons) {
            if (b->boosterID != id || !usable(b)) continue;
            const Vector3 p = b->transform()->position();
            engine::Input::SimulateClick({p.x, p.y});
            // Set at the click, so a click that comes to nothing isn't repeated during the same
            // approach.
            usedThisApproach_ = true;
            cooldown_ = 4;
            return true;
        }
    }
    return false;
}

// When the banner or its button is missing this returns false and leaves armedFrames_ above the
// limit, so Act aims instead and tries again on a later frame.
bool AutoPlayer::TapCancel() {
    engine::GameObject* banner = engine::GameObject::Find(PowerUpClickedUIHelper::OBJECT_NAME);
    engine::Transform* cancel = banner ? banner->transform()->Find("FooterHolder/Panel/CancelButton") : nullptr;
    if (!cancel) return false;
    const Vector3 p = cancel->position();
    engine::Input::SimulateClick({p.x, p.y});
    armedFrames_ = 0;
    cooldown_ = 4;
    return true;
}

bool AutoPlayer::CannonReady() const {
    BallShooter* cannon = BallShooter::instance.get();
    MainController* main = MainController::instance.get();
    // The tutorial's blocker takes every tap until its overlay is tapped away; while an armed
    // power-up is aimed play is paused, and the input takes the shot all the same.
    const bool blocked = TutorialController::tutorialAvailable && TutorialController::blockerEnabled;
    // The null tests come first because the later terms read through both pointers. The last term
    // admits a paused board only when a power-up caused the pause, so that the armed shot can be
    // fired.
    return cannon && main && !blocked && main->status == MainController::Status::Playing && !main->ReviveActive &&
           InputControlsHandler::allowInteraction && cannon->IsCharacterShown() &&
           !cannon->CheckIfShotDisabled() && cannon->slots[0].sphere && !cannon->IsReplacing() &&
           !cannon->IsExchanging() && (GameState::IsNormal() || FooterBooster::gameplayPausedByPowerUp);
}

void AutoPlayer::Aim() {
    if (!CannonReady()) return;
    BallShooter* cannon = BallShooter::instance.get();
    Sphere* loaded = cannon->slots[0].sphere.get();
    Sphere* next = cannon->slots[1].sphere.get();
    const Vector3 from = loaded->Position();
    auto first = BestTarget(loaded->type, from);
    // One swap per shot: without swapped_ the player could keep exchanging two balls whose scores
    // shift as the chain moves. Firing clears the flag.
    if (!swapped_ && next && next->type != loaded->type) {
        // Scored from the loaded ball's position, since that is where the next ball would be fired
        // from after a swap.
        auto second = BestTarget(next->type, from);
        // If the loaded ball scores 14.5, the other must exceed 16. When the loaded ball has no
        // target, whatever target the other has is enough.
        if (second && (!first || second->score > first->score + SWAP_MARGIN)) {
            // A tap on the cannon swaps its two balls.
            UIEvent* button = cannon->uiEvent.get();
            engine::Camera* camera = engine::Camera::main();
            if (button && camera) {
                const Vector3 p = camera->WorldToScreenPoint(button->transform()->position());
                engine::Input::SimulateClick({p.x, p.y});
                swapped_ = true;
                cooldown_ = 4;
                return;
            }
        }
    }
    // With nothing in sight no shot is wasted; no cooldown is set either, so the search runs again
    // next frame.
    if (!first) return;
    engine::Camera* camera = engine::Camera::main();
    // Chain positions are in world space and need the camera to become a pointer position, unlike
    // the menu buttons, whose positions are used as they are.
    const Vector3 p = camera ? camera->WorldToScreenPoint(first->aim) : first->aim;
    engine::Input::MoveMouse({p.x, p.y});
    engine::Input::PressMouse({p.x, p.y});
    // Act releases at this same point on its next call, so the aim doesn't change between press
    // and release.
    pendingRelease_ = engine::Vector2{p.x, p.y};
    swapped_ = false;
    ++shotsTaken_;
}

bool AutoPlayer::TapButton(const char* popupName, const char* buttonLabel) {
    MenuManager* menus = MenuManager::Instance();
    Menu* popup = menus ? menus->GetMenu(popupName) : nullptr;
    if (!popup || !popup->IsOpen()) return false;
    // The label doubles as the object's name under the panel, so renaming a button in the popup
    // breaks this lookup.
    engine::Transform* button = popup->gameObject()->transform()->Find(std::string("Panel/") + buttonLabel);
    if (!button) return false;
    Vector3 p = button->position();
    engine::Input::SimulateClick({p.x, p.y});
    cooldown_ = 3;
    return true;
}

void AutoPlayer::AnswerRevive() {
    MainController* main = MainController::instance.get();
    if (!main || !main->ReviveActive) return;
    const char* popup = main->lastRevivePopup.c_str();
    // With the limit of 2, a third offer in the same level is declined even under a policy that
    // accepts.
    const bool accept = policy_ != RevivePolicy::Never && revivesTaken_ < MAX_REVIVES_PER_LEVEL;
    const char* label = !accept                          ? "No thanks"
                        : policy_ == RevivePolicy::Coins ? "Revive (coins)"
                                                         : "Revive (video)";
    // The tap comes first in the condition, so a revive is counted only if the button was there to
    // click. If the popup isn't open yet, the next frame tries again.
    if (TapButton(popup, label) && accept) ++revivesTaken_;
}

void AutoPlayer::Act() {
    if (pendingRelease_) {
        // Released the frame after the press: the drag-and-release scheme shoots on it.
        engine::Input::ReleaseMouse(*pendingRelease_);
        pendingRelease_.reset();
        cooldown_ = 2;
        return;
    }
    // A cooldown of 4 makes the next four calls do nothing but count down; the fifth acts.
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    MainController* main = MainController::instance.get();
    if (main && main->ReviveActive) {
        AnswerRevive();
        // Returns even when no button was tapped, so no shot or power-up is tried while an offer
        // stands.
        return;
    }
    if (TapTutorialOverlay()) return;
    if (usePowerUps_ && UsePowerUp()) return;
    // An armed power-up that finds no target in a while is put back, as a player would.
    if (FooterBooster::gameplayPausedByPowerUp) {
        // The count rises only on frames that get this far, not during cooldowns. Cancelling
        // starts on the 121st such frame; until then the shot is still aimed below.
        if (++armedFrames_ > MAX_ARMED_FRAMES && TapCancel()) return;
    } else {
        armedFrames_ = 0;
    }
    Aim();
}

bool AutoPlayer::TapTutorialOverlay() {
    TutorialController* tutorial = TutorialController::Current();
    TutorialMenuHelper* overlay = tutorial ? tutorial->tutorialHolder.get() : nullptr;
    engine::Button* tap = overlay ? overlay->buttonTapToContinue.get() : nullptr;
    // A non-null tap implies a non-null tutorial, so clickEnabled can be read last. The button
    // must also be active in the scene, or the click would go to whatever lies beneath.
    if (!tap || !tap->gameObject()->activeInHierarchy() || !tutorial->clickEnabled) return false;
    const Vector3 p = tap->transform()->position();
    engine::Input::SimulateClick({p.x, p.y});
    ++overlayTaps_;
    cooldown_ = 3;
    return true;
}

}  // namespace app
