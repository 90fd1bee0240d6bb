/*
 * Reads the event reference and the flags that RaiseForms tests, each under the name of its
 * member.
 */
#include "core/VariableEvents.h"

#include "engine/DataAssetReader.h"

void VariableEvents::ReadEventFields(engine::DataAssetReader& reader) {
    reader.Field("gameEvent", gameEvent);
    reader.Field("emptyEvent", emptyEvent);
    reader.Field("intEvent", intEvent);
    reader.Field("floatEvent", floatEvent);
    reader.Field("stringEvent", stringEvent);
    reader.Field("boolEvent", boolEvent);
}
