#pragma once
// Marks a canvas as taking pointer raycasts. Canvases take them by default; a
// canvas whose raycaster is switched off lets the pointer through.
#include "engine/Behaviour.h"

namespace engine {

class GraphicRaycaster : public Behaviour {};

}  // namespace engine
