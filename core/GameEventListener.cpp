#include "core/GameEventListener.h"

#include "core/GameEvent.h"

// Registered on every enable, not only once at creation: a screen shown again must
// follow its event again. It is then last in the list, so it answers first.
void GameEventListener::OnEnable() {
    if (Event) Event->RegisterListener(this);
}

void GameEventListener::OnDisable() {
    if (Event) Event->UnregisterListener(this);
}

void GameEventListener::OnApplicationQuit() {
    if (Event) Event->UnregisterListener(this);
}

void GameEventListener::OnDestroy() {
    if (Event) Event->UnregisterListener(this);
}
