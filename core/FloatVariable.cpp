#include "core/FloatVariable.h"

#include <fmt/format.h>

#include "core/GameEvent.h"
#include "engine/DataAssetReader.h"

void FloatVariable::SetValue(float value) {
    valueFloat = value;
    if (!gameEvent) return;
    if (emptyEvent) gameEvent->Raise();
    if (intEvent) gameEvent->Raise(valueFloat);
    if (floatEvent) gameEvent->Raise(valueFloat);
    if (stringEvent) gameEvent->Raise(ToText(valueFloat));
    if (boolEvent) gameEvent->Raise(valueFloat != 0.0f);
}

std::string FloatVariable::ToText(float value) {
    return fmt::format("{}", value);
}

void FloatVariable::Read(engine::DataAssetReader& reader) {
    reader.Field("gameEvent", gameEvent);
    reader.Field("emptyEvent", emptyEvent);
    reader.Field("intEvent", intEvent);
    reader.Field("floatEvent", floatEvent);
    reader.Field("stringEvent", stringEvent);
    reader.Field("boolEvent", boolEvent);
    reader.Field("valueFloat", valueFloat);
}
