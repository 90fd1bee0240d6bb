#pragma once
// The one place that decides a ball's look: its sprite and tint from its kind,
// the colour a hidden ball revealed, a diamond's colour, a power ball's power, a
// fairy's star, and the layers left on its ice cover. The chain changes kinds and
// colours and never touches the sprite; the look follows, just before each drawn
// frame (never in a headless run).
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
        bool fairyMark = false;  // the star over a fairy ball
    };
    // The child that carries a fairy ball's star.
    static constexpr const char* FAIRY_MARK = "FairyMark";
    static Look LookOf(const Sphere& ball);
    // The tint of colour 0..5, from the ball palette.
    static engine::Color ColourTint(int colour);

    void Awake() override;
    void OnWillRenderObject() override;

private:
    engine::Ref<Sphere> ball_;
    engine::Ref<engine::SpriteRenderer> renderer_;
    engine::Ref<engine::GameObject> fairyMark_;
};
