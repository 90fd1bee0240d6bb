/*
 * Registers its handler during construction, before any lifecycle method can run.
 */
#include "core/OnComplete.h"

#include "engine/World.h"

OnComplete::OnComplete() {
    AddMessage("OnMoveComplete", [this] { OnMoveComplete(); });
}

void OnComplete::OnMoveComplete() {
    engine::Destroy(gameObject());
}
