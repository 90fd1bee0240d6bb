#include "core/GameEventListener.h"

#include "core/GameEvent.h"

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
