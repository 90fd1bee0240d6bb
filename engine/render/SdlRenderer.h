#pragma once
// The SDL drawing backend: a window (letterboxed to the game's portrait size) or
// an offscreen surface drawn by SDL's software renderer, which needs no display.
// It draws the world through the main camera (renderers and camera or world
// canvases by sorting layer and order), then the overlay canvases.
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Rect.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteCatalog.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {
class Camera;
class Graphic;
class Image;
class Text;
class SpriteRenderer;
class LineRenderer;
class TrailRenderer;
class ParticleSystem;
class Renderer;
}  // namespace engine

namespace engine::render {

class SdlRenderer final : public RenderBackend {
public:
    // The game's logical screen: a phone's portrait shape.
    static constexpr int WIDTH = 720;
    static constexpr int HEIGHT = 1280;
    // The most the baked shapes may hold; beyond it the least recently drawn go.
    static constexpr size_t MAX_BAKED_BYTES = 48u << 20;

    // A resizable window; null (with a log line) when no window can be opened.
    static std::unique_ptr<SdlRenderer> CreateWindowed(const std::string& title);
    // An offscreen surface of the given size.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width = WIDTH, int height = HEIGHT);
    ~SdlRenderer() override;

    void DrawFrame() override;
    int width() const override { return width_; }
    int height() const override { return height_; }

    // Writes the last drawn frame; false (with a log line) on failure.
    bool SavePng(const std::filesystem::path& file);
    // The colour of the last frame at a screen point (pixels, origin bottom left).
    Color ReadPixel(Vector2 screenPoint);
    SDL_Window* window() const { return window_; }
    // What the baked shapes hold now, in bytes of pixels.
    size_t bakedBytes() const { return bakedBytes_; }

private:
    SdlRenderer() = default;
    bool Init();
    struct CachedTexture;

    // World pass.
    void NotifyWillRender(Renderer& r);
    void DrawSprite(const SpriteRenderer& r, const Camera& cam);
    void DrawLine(const LineRenderer& r, const Camera& cam);
    void DrawTrail(const TrailRenderer& r, const Camera& cam);
    void DrawParticles(const ParticleSystem& r, const Camera& cam);
    // Interface pass. `worldCam` maps world-space canvases; null for screen ones.
    void DrawGraphic(const Graphic& g, float alpha, const Camera* worldCam);
    void DrawImage(const Image& img, Rect px, Color tint);
    // `scale`: pixels per canvas unit at the text's own scale.
    void DrawText(const Text& t, Rect px, Color tint, float scale);

    // Shapes in pixel space (y down), centre and half sizes, angle in degrees clockwise.
    void DrawShape(const SpriteDef& def, Vector2 c, Vector2 half, float angle, Color tint, bool flipX,
                   bool flipY);
    // The shape drawn directly, without its label; `opaque` paints its colours at
    // full alpha (for baking).
    void PaintShape(const SpriteDef& def, Vector2 c, Vector2 half, float angle, Color tint, bool opaque);
    // The shape at that size drawn once into a texture; null when too large.
    SDL_Texture* Baked(const SpriteDef& def, Vector2 half);
    void FillShape(SpriteDef::Shape shape, Vector2 c, Vector2 half, float angle, Color color, float corner,
                   float ringWidth);
    void FillPolygon(const std::vector<Vector2>& pts, Color color);
    void FillCircle(Vector2 c, float r, Color color, bool smooth = true);
    void DrawStrip(const std::vector<Vector2>& pts, const std::vector<float>& widths,
                   const std::vector<Color>& colors);
    void DrawLabel(const std::string& text, Vector2 centre, float height, Color color);
    void DrawPlaceholder(Vector2 c, Vector2 half);
    SDL_Texture* Texture(const std::filesystem::path& png);
    TTF_Font* Font(int px, bool bold);
    // White text, `align` 0 left, 1 centre, 2 right for wrapped lines.
    const CachedTexture* RenderText(const std::string& text, int px, bool bold, int wrap, int align);
    // Drops the texts and baked shapes no frame has used for a while.
    void EvictUnused();
    static size_t Bytes(const CachedTexture& t);
    void DropBaked(std::map<std::string, std::unique_ptr<CachedTexture>>::iterator it);
    Vector2 ToPixels(const Camera& cam, Vector3 world) const;
    float PixelsPerUnit(const Camera& cam) const;

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int width_ = WIDTH, height_ = HEIGHT;
    bool ttfReady_ = false;
    bool fontFailed_ = false;
    int64_t frame_ = 0;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<std::string, SDL_Texture*> textures_;
    std::map<std::string, std::unique_ptr<CachedTexture>> texts_;
    std::map<std::string, std::unique_ptr<CachedTexture>> baked_;
    size_t bakedBytes_ = 0;
};

}  // namespace engine::render
