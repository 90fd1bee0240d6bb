#pragma once
// The colour bomb shot, as far as the play area's boundary raises its event.
#include "chain/Sphere.h"
#include "engine/Event.h"

class Sphere_ColorBomb : public Sphere {
public:
    static inline engine::Event<> OnColorBombDestroyed;
};
