/*
 * Adds up an array's variables, skipping null entries, and writes the total to the Text on the
 * same object.
 */
#include "core/SumVariablesHandler.h"

#include <string>

#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

void SumVariablesHandler::Awake() {
    label_ = GetComponent<engine::Text>();
}

void SumVariablesHandler::SumFloatArray() {
    if (!floatArray) return;
    float sum = 0;
    for (FloatVariable* v : *floatArray)
        if (v) sum += v->valueFloat;
    // Looks again when no label is held yet, so a sum called before Awake can still be shown.
    if (!label_) label_ = GetComponent<engine::Text>();
    if (label_) label_->text = FloatVariable::ToText(sum);
}

void SumVariablesHandler::SumIntArray() {
    if (!intArray) return;
    int sum = 0;
    for (IntVariable* v : *intArray)
        if (v) sum += v->valueInt;
    if (label_) label_->text = std::to_string(sum);
}
