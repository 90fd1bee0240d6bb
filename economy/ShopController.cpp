#include "economy/ShopController.h"

#include <fmt/format.h>

#include "engine/Log.h"

void ShopController::ShopSnapTo(ShopPositions position) {
    engine::Log::Info(fmt::format("[shop] snap to section {}", static_cast<int>(position)));
}
