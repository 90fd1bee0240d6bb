/*
 * The first copy to wake takes the instance slot and survives scene loads; a later one destroys
 * its own object.
 */
#include "core/DonotDestroyOnLoad.h"

#include "engine/GameObject.h"
#include "engine/World.h"

void DonotDestroyOnLoad::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void DonotDestroyOnLoad::OnDestroy() {
    if (instance.get() == this) instance.reset();
}
