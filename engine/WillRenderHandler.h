#pragma once
// A component beside a renderer that brings the renderer's look up to date just
// before it is drawn. Called only for frames that are drawn, so a headless run
// pays nothing for looks.
namespace engine {

class IWillRenderHandler {
public:
    virtual ~IWillRenderHandler() = default;
    virtual void OnWillRenderObject() = 0;
};

}  // namespace engine
