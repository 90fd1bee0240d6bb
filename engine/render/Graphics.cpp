/*
 * Stores the backend and registers a draw-phase hook that reads it when called, so a later swap or
 * null takes effect.
 */
#include "engine/render/Graphics.h"

#include "engine/Camera.h"
#include "engine/SystemHook.h"

namespace engine::render {
namespace {
SystemHook gHook;
}

void Graphics::SetBackend(RenderBackend* backend) {
    backend_ = backend;
    if (backend) Camera::SetScreenSize(backend->width(), backend->height());
    gHook.Ensure(Phase::Draw, [] {
        if (backend_) backend_->DrawFrame();
    });
}

}  // namespace engine::render
