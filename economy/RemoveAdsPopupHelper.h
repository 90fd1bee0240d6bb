#pragma once
// The remove-ads popup: ad-free seconds earned by watching videos.
class RemoveAdsPopupHelper {
public:
    static inline int noAdsTimeInSeconds = 60;
    static inline int noAdsAdditionalTime = 120;
};
