#pragma once
// The shared long-lived object: made once per run (by the start-up scene or the
// first play scene) and kept across scene changes; a later copy removes itself.
#include "engine/Behaviour.h"
#include "engine/Object.h"

class DonotDestroyOnLoad : public engine::Behaviour {
public:
    static inline engine::Ref<DonotDestroyOnLoad> instance;

    void Awake() override;
    void OnDestroy() override;
};
