#pragma once
// The special offers: how often one stands in for the shop or the lives popup when
// the player is out of coins or lives, and showing one by placement. No offer is
// built yet, so none shows.
enum class SpecialOfferPlacement { WelcomePack, FriendsSupport, ChestOffer, NoCoins, OutOfLives };

class SpecialOfferManager {
public:
    static constexpr const char* OUT_OF_LIVES_PLACEMENT_INDEX = "outOfLivesPlacmentIndex";

    static inline int outOfCoinsModulus = 2;
    static inline int outOfLivesModulus = 2;

    // Shows the placement's offer at `index` whatever its history; true when its popup was set up.
    static bool ShowSpecialOfferMulti(SpecialOfferPlacement /*placement*/, int /*index*/, bool /*asPopup*/) {
        return false;
    }
};
