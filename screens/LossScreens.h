#pragma once
// What the three end-of-level screens of a lost level share: the tutorial's
// one-shot loss events, the lives gate, the header's coins for analytics, the
// way back to the map and the interstitial request.
#include "economy/AdsManager.h"

class LifeSO;

class LossScreens {
public:
    using InterstitalEnum = AdsManager::InterstitalEnum;

    // The loss's one-shot tutorial events (no swap, no bomb, a lost level).
    static void SendLoseTutorialEvents();
    // No life left once lives matter (the lives tutorial is done); infinite lives count as lives.
    static bool OutOfLives(const LifeSO* lives);
    // The header's coins, else the saved total.
    static int HeaderCoins();
    // To the map behind the transition and the loading scene.
    static void LoadMap();
    static void ShowInterstitial(InterstitalEnum placement);
};
