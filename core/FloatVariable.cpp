/*
 * Stores the float before raising its events, so a listener reading Value() sees the new number;
 * 0.1f becomes the text "0.1".
 */
#include "core/FloatVariable.h"

#include <fmt/format.h>

#include "engine/DataAssetReader.h"

void FloatVariable::SetValue(float value) {
    valueFloat = value;
    RaiseForms(valueFloat, ToText(valueFloat));
}

std::string FloatVariable::ToText(float value) {
    return fmt::format("{}", value);
}

void FloatVariable::Read(engine::DataAssetReader& reader) {
    ReadEventFields(reader);
    reader.Field("valueFloat", valueFloat);
}
