#include "core/IntVariable.h"

#include <string>

#include "engine/DataAssetReader.h"

void IntVariable::SetValue(int value) {
    valueInt = value;
    // The int form for the float flag too: an int variable raises no float.
    RaiseForms(valueInt, std::to_string(valueInt));
}

void IntVariable::Read(engine::DataAssetReader& reader) {
    ReadEventFields(reader);
    reader.Field("valueInt", valueInt);
    reader.Field("playerPrefsName", playerPrefsName);
}
