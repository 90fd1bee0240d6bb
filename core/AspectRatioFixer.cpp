/*
 * Picks the starting view size from the aspect, eases it down and then enables the animator.
 */
#include "core/AspectRatioFixer.h"

#include <cmath>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"

void AspectRatioFixer::Start() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    const engine::Camera* main = engine::Camera::main();
    // The main camera's aspect decides, with this camera's own as the fallback.
    const float aspect = main ? main->aspect() : camera->aspect();
    const float from = aspect >= WIDE_ASPECT ? SIZE_WIDE : SIZE_NARROW;
    camera->orthographicSize = from;
    engine::Ref<engine::Camera> cam(camera);
    engine::Ref<AspectRatioFixer> self(this);
    engine::Tweens::To(camera, EASE_SECONDS,
                       [cam, from](float p) {
                           // In-out sine.
                           const float k = -(std::cos(3.14159265f * p) - 1) / 2;
                           // The curve is already in k, so the tween itself stays linear. From
                           // 7.48, a quarter of the way gives k of about 0.146 and a size of about
                           // 7.26.
                           cam->orthographicSize = from + (SIZE_END - from) * k;
                       })
        ->SetEase(engine::Tween::Ease::Linear)
        .OnComplete([self] {
            if (!self) return;
            if (auto* animator = self->GetComponent<engine::Animator>()) animator->SetEnabled(true);
        });
}
