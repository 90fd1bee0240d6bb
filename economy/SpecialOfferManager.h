#pragma once
// The special offers as the buy buttons and lives popups call them: how often an
// offer stands in for the shop or the lives popup, and the two ways to ask for
// one. No offer is authored yet, so none is shown and every request answers false
// (the caller then goes on to the shop); an offer model stands in through Override.
#include <string_view>

class SpecialOfferManager {
public:
    enum class SpecialOfferPlacement { ChestOffer = 0, NoCoins = 1, NoLives = 2 };
    static constexpr const char* OUT_OF_COINS_INDEX_KEY = "outOfCoinsPlacmentIndex";
    static constexpr const char* OUT_OF_LIVES_INDEX_KEY = "outOfLivesPlacmentIndex";

    // Every how many shortages of coins (and of lives) an offer is shown; 0 means never.
    static inline int outOfCoinsModulus = 2;
    static inline int outOfLivesModulus = 2;

    class Offers {
    public:
        virtual ~Offers() = default;
        virtual bool ShowSpecialOfferOnce(SpecialOfferPlacement placement, int index, bool asPopup) = 0;
        virtual bool ShowSpecialOfferMulti(SpecialOfferPlacement placement, int index, bool asPopup) = 0;
    };
    // Stands `offers` in for the built-in ones (null: back to none).
    static void Override(Offers* offers) { override_ = offers; }

    // Shows the placement's offer at `index` if it was never shown before; true when shown.
    static bool ShowSpecialOfferOnce(SpecialOfferPlacement placement, int index, bool asPopup);
    // Shows the placement's offer at `index`; true when shown.
    static bool ShowSpecialOfferMulti(SpecialOfferPlacement placement, int index, bool asPopup);
    // The count is a positive multiple of the modulus (never for a modulus of 0 or less).
    static bool IsMultipleOf(int count, int modulus) { return modulus > 0 && count > 0 && count % modulus == 0; }
    static std::string_view PlacementName(SpecialOfferPlacement placement);

private:
    static inline Offers* override_ = nullptr;
};
