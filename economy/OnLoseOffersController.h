#pragma once
// The offers of the lose screens: from which unlocked level each is shown.
class OnLoseOffersController {
public:
    static inline int minLvlToShowTryAgainVideo = 15;
    static inline int minLvlToShowReviveIAP = 20;
};
