/*
 * Writes the zone's multiplier into whichever of its two texts are bound, once at Start.
 */
#include "screens/MultiplierObject.h"

#include <fmt/format.h>

#include "engine/ui/Text.h"

std::string MultiplierObject::Label(float value) { return fmt::format("x{}", value); }

void MultiplierObject::Start() {
    if (valueText) valueText->text = Label(value);
    if (highlightValueText) highlightValueText->text = Label(value);
}
