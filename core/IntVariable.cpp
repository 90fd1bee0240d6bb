#include "core/IntVariable.h"

#include <string>

#include "core/GameEvent.h"
#include "engine/DataAssetReader.h"

void IntVariable::SetValue(int value) {
    valueInt = value;
    if (!gameEvent) return;
    if (emptyEvent) gameEvent->Raise();
    if (intEvent) gameEvent->Raise(valueInt);
    if (floatEvent) gameEvent->Raise(valueInt);  // the int form: an int variable raises no float
    if (stringEvent) gameEvent->Raise(std::to_string(valueInt));
    if (boolEvent) gameEvent->Raise(valueInt != 0);
}

void IntVariable::Read(engine::DataAssetReader& reader) {
    reader.Field("gameEvent", gameEvent);
    reader.Field("valueInt", valueInt);
    reader.Field("emptyEvent", emptyEvent);
    reader.Field("intEvent", intEvent);
    reader.Field("floatEvent", floatEvent);
    reader.Field("stringEvent", stringEvent);
    reader.Field("boolEvent", boolEvent);
    reader.Field("playerPrefsName", playerPrefsName);
}
