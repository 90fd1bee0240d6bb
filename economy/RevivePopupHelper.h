#pragma once
// The revive popups ("RevivePopup", "ReviveAndShotsPopup"). Until the economy's
// screens are built this is the least the level needs: the popup is set up,
// counts its shows, and answers the level through the three calls of the level
// controller. Its countdown runs 10 ticks of one real second each.
#include "engine/Behaviour.h"

class ReviveDataSO;

class RevivePopupHelper : public engine::Behaviour {
public:
    static inline int freeReviveLvl = 10;
    static inline int numberOfShows = 0;
    static constexpr int COUNTDOWN_START = 10;
    // Shots the shots variant adds.
    static inline int reviveShotsNumber = 5;

    ReviveDataSO* reviveDataSO = nullptr;
    bool shotsVariant = false;  // the "ReviveAndShotsPopup"
    bool shotsActive = false;
    bool firstRevive = true;
    int countdown = COUNTDOWN_START;
    bool answered = false;

    void Setup(bool shotsActive, bool firstRevive);

    // The answers, as the popup's buttons give them.
    void ReviveWithCoins();
    void ReviveWithVideo();
    void Decline();
    // The countdown ran out.
    void CountdownOver();

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Countdown();
    void Close();
    int Shots() const { return shotsVariant ? reviveShotsNumber : 0; }
};
