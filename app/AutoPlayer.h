#pragma once
// The automatic player: each frame it looks at the level as a player would and
// acts through the real pointer input. It aims at the best insertion point it
// sees (a run it completes, goal balls, the ball nearest the hole), swaps when
// the other ball does better, and answers the revive offer by its policy by
// tapping the popup's buttons. It taps the tutorial's overlay away when it asks
// for a tap.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "chain/Sphere.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace app {

class AutoPlayer {
public:
    enum class RevivePolicy { Never, Coins, Video };
    // Revives accepted per level before the player declines.
    static constexpr int MAX_REVIVES_PER_LEVEL = 2;

    explicit AutoPlayer(RevivePolicy policy, bool usePowerUps = false);

    // Called once per frame, before the frame is stepped.
    void Act();

    int revivesTaken() const { return revivesTaken_; }
    int shotsTaken() const { return shotsTaken_; }
    // Footer power-ups used in the level, by power-up id.
    const std::map<int, int>& powerUpsUsed() const { return powerUpsUsed_; }
    int overlayTaps() const { return overlayTaps_; }

    static bool ParsePolicy(const std::string& text, RevivePolicy& out);

    // One insertion point the loaded ball could take, scored.
    struct Target {
        engine::Vector3 aim;
        float score = 0;
    };
    // The best target for a ball of this kind, if any ball is in sight.
    static std::optional<Target> BestTarget(Sphere::Type kind, engine::Vector3 from);

private:
    bool CannonReady() const;
    void Aim();
    // Taps a button of the open popup by its label; false when there is none.
    bool TapButton(const char* popupName, const char* buttonLabel);
    void AnswerRevive();
    // Near the hole, once per approach: the freeze, else a bomb, else a colour bomb, when one
    // is owned or free in its unlock level. True when it clicked one.
    bool UsePowerUp();
    bool TapCancel();
    static constexpr int MAX_ARMED_FRAMES = 120;
    int armedFrames_ = 0;
    // Taps the tutorial's overlay on when it waits for a tap; false when it does not.
    bool TapTutorialOverlay();

    RevivePolicy policy_;
    int revivesTaken_ = 0;
    int shotsTaken_ = 0;
    int overlayTaps_ = 0;
    // Frames to wait before the next tap (a tap takes two frames to land).
    int cooldown_ = 0;
    // A press waiting for its release, at this screen point.
    std::optional<engine::Vector2> pendingRelease_;
    // The loaded ball was swapped for this shot already.
    bool swapped_ = false;
    bool usePowerUps_ = false;
    bool usedThisApproach_ = false;
    std::map<int, int> powerUpsUsed_;
    engine::ScopedConnection powerUpUsed_;
};

}  // namespace app
