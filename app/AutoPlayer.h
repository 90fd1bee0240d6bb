#pragma once
// The automatic player: each frame it looks at the level as a player would and
// acts through the real pointer input. It answers the revive offer by its
// policy by tapping the popup's buttons.
#include <cstdint>
#include <string>

namespace app {

class AutoPlayer {
public:
    enum class RevivePolicy { Never, Coins, Video };
    // Revives accepted per level before the player declines.
    static constexpr int MAX_REVIVES_PER_LEVEL = 2;

    explicit AutoPlayer(RevivePolicy policy) : policy_(policy) {}

    // Called once per frame, before the frame is stepped.
    void Act();

    int revivesTaken() const { return revivesTaken_; }
    int shotsTaken() const { return shotsTaken_; }

    static bool ParsePolicy(const std::string& text, RevivePolicy& out);

private:
    // Taps a button of the open popup by its label; false when there is none.
    bool TapButton(const char* popupName, const char* buttonLabel);
    void AnswerRevive();

    RevivePolicy policy_;
    int revivesTaken_ = 0;
    int shotsTaken_ = 0;
    // Frames to wait before the next tap (a tap takes two frames to land).
    int cooldown_ = 0;
};

}  // namespace app
