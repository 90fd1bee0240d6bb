#pragma once
// Draws a text four times around itself in the effect colour, as a border.
#include "engine/ui/Shadow.h"

namespace engine {

class Outline : public Shadow {};

}  // namespace engine
