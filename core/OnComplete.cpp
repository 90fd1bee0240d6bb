#include "core/OnComplete.h"

#include "engine/World.h"

void OnComplete::OnMoveComplete() {
    engine::Destroy(gameObject());
}
