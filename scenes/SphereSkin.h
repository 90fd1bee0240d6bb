#pragma once
// Keeps a ball's sprite in line with what the ball is: its kind, the colour a
// hidden ball revealed, a diamond's colour, a power ball's power, and the layers
// left on its ice cover. The chain changes kinds and colours; the look follows,
// just before each drawn frame (never in a headless run).
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/WillRenderHandler.h"

class Sphere;
namespace engine {
class SpriteRenderer;
}

class SphereSkin : public engine::Behaviour, public engine::IWillRenderHandler {
public:
    // The sprite and tint that show a ball.
    struct Look {
        const char* sprite;
        engine::Color tint;
    };
    static Look LookOf(const Sphere& ball);
    // The tint of colour 0..5 (the plain balls' sprites carry their colours themselves).
    static engine::Color ColourTint(int colour);

    void Awake() override;
    void OnWillRenderObject() override;

private:
    engine::Ref<Sphere> ball_;
    engine::Ref<engine::SpriteRenderer> renderer_;
};
