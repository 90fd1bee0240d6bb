#pragma once
// The offers of the lose screens: from which unlocked level each is shown, and
// the try-again offer of the level-failed popup, which offers nothing yet.
#include "engine/Behaviour.h"

class OnLoseOffersController : public engine::Behaviour {
public:
    static inline int minLvlToShowTryAgainVideo = 15;
    static inline int minLvlToShowReviveIAP = 20;

    // The popup asked for the try-again offer and has not closed since.
    bool tryAgainOfferRequested = false;

    void ShowTryAgainOffer() { tryAgainOfferRequested = true; }
    void HideTryAgainOffer() { tryAgainOfferRequested = false; }
};
