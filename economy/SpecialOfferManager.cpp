/*
 * Passes each request for an offer to the model set through Override, and without one logs the
 * request and answers false. The model is a bare pointer not owned here, so it has to outlive its
 * use.
 */
#include "economy/SpecialOfferManager.h"

#include <fmt/format.h>

#include "engine/Log.h"

std::string_view SpecialOfferManager::PlacementName(SpecialOfferPlacement placement) {
    switch (placement) {
        case SpecialOfferPlacement::ChestOffer: return "ChestOffer";
        case SpecialOfferPlacement::NoCoins: return "NoCoins";
        case SpecialOfferPlacement::NoLives: return "NoLives";
    }
    // Reached only by a value outside the enum, such as one cast from an int.
    return "?";
}

bool SpecialOfferManager::ShowSpecialOfferOnce(SpecialOfferPlacement placement, int index, bool asPopup) {
    if (override_) return override_->ShowSpecialOfferOnce(placement, index, asPopup);
    engine::Log::Info(fmt::format("[offers] no {} offer {} to show once", PlacementName(placement), index));
    return false;
}

bool SpecialOfferManager::ShowSpecialOfferMulti(SpecialOfferPlacement placement, int index, bool asPopup) {
    if (override_) return override_->ShowSpecialOfferMulti(placement, index, asPopup);
    engine::Log::Info(fmt::format("[offers] no {} offer {} to show", PlacementName(placement), index));
    return false;
}
