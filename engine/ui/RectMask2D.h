#pragma once
// Clips the elements below it to its own rectangle, for drawing and for raycasts.
#include "engine/Behaviour.h"

namespace engine {

class RectMask2D : public Behaviour {};

}  // namespace engine
