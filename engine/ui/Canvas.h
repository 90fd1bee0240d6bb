#pragma once
// A surface that draws the interface elements below it. Screen-space canvases
// cover the screen in pixels: overlay ones draw over the world, camera ones sort
// with the world's renderers by sorting layer and order, as world-space ones do.
// A nested canvas draws with its parent unless it overrides the sorting. The
// screen is the game's logical one (720 x 1280 in the window, letterboxed), so
// layouts in pixels hold at every window size.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Rect.h"

namespace engine {

class Graphic;

class Canvas : public Behaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    Canvas();
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool overrideSorting = false;

    // The outermost canvas above (or this one).
    Canvas* rootCanvas() const;
    bool isRootCanvas() const { return rootCanvas() == this; }
    RenderMode effectiveRenderMode() const { return rootCanvas()->renderMode; }
    // A root canvas in a screen-space mode: its rectangle is the screen.
    bool CoversScreen() const;
    // Puts a screen canvas' pivot at the screen's centre (done on waking and each frame).
    void PlaceOnScreen();
    void Awake() override { PlaceOnScreen(); }

    // One canvas' elements in drawing order, with what the groups above them say.
    struct Item {
        Graphic* graphic;
        float alpha;          // product of the canvas groups above
        bool blocksRaycasts;  // every group above lets raycasts through
        bool interactable;
        bool clipped;
        Rect clip;  // in the canvas' space, when clipped
    };
    struct Batch {
        Canvas* canvas;  // the canvas that sorts them (a root or an override)
        int sortingLayer;
        int sortingOrder;
        bool overlay;
        std::vector<Item> items;
    };
    // Every active canvas' batch, in drawing order (overlays last).
    static std::vector<Batch> Batches();

private:
    void Collect(Transform* t, Batch& batch, float alpha, bool blocks, bool interactable, bool clipped,
                 Rect clip, bool isStart) const;
    int sequence_ = 0;
};

}  // namespace engine
