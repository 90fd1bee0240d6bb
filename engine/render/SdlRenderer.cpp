/*
 * Draws a frame of the world and its interface through SDL, into an offscreen surface or a window.
 * DrawFrame merges the sorted renderers with the canvas batches; sprites go through DrawShape,
 * lines and trails through DrawStrip, and texts through textures cached by RenderText. A shape
 * without a PNG is painted from primitives once per size and then copied, for which Baked briefly
 * points renderer_ at a painter of its own. Cache entries are stamped with frame_, and both
 * EvictUnused and the byte budget in Baked choose what to drop by that stamp.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL2_gfxPrimitives.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/TrailRenderer.h"
#include "engine/WillRenderHandler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::render {

// An entry of the text and shape caches. A null texture is a valid entry: it records that
// rendering failed, so the attempt is not repeated while the entry lives.
struct SdlRenderer::CachedTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    // The value of frame_ at the last lookup, which is what eviction compares.
    int64_t lastUsed = 0;
};

namespace {
constexpr int CIRCLE_SEGMENTS = 40;
constexpr int MAX_FONT_PX = 320;
constexpr int BAKE_MARGIN = 1;  // room for the smoothed edge
// Bigger shapes are few (panels, backdrops) and are painted directly: baked they
// cost megabytes each, and one on a scale tween would bake a new size every frame.
constexpr int MAX_BAKE_SIDE = 512;
// Above this side baked sizes are rounded up to one of 16 steps per doubling and
// scaled down when drawn, so a growing shape reuses a handful of textures.
constexpr int EXACT_BAKE_SIDE = 64;

// Finds the step that cuts the current doubling into 16 parts, then rounds up to it. A side of 101
// gives step 4 and becomes 104; 300 gives step 16 and becomes 304. Rounding up means the copy is
// scaled down and never stretched.
int BakeSide(int side) {
    if (side <= EXACT_BAKE_SIDE) return side;
    int step = 1;
    while (step * 32 <= side)
        step *= 2;
    return (side + step - 1) / step * step;
}

// Clamps before scaling, since a value above 1 would not fit the byte; 0.5 becomes 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f));
}
SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}
Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
// Alpha is left alone, so shading darkens without making anything more transparent.
Color Shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
// Pixel rows grow downwards, so a positive angle turns clockwise on the screen, the same way
// SDL_RenderCopyExF does: {1, 0} turned by 90 becomes {0, 1}, which points down.
Vector2 Rotate(Vector2 v, float degrees) {
    float a = degrees * Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
    return {v.x * cs - v.y * sn, v.x * sn + v.y * cs};
}
// The gfx primitives take 16-bit coordinates. A point far off the screen would wrap round to the
// other side, so 40000 is held at 32000 instead.
Sint16 S16(float v) {
    return static_cast<Sint16>(std::clamp(std::lround(v), -32000L, 32000L));
}

bool gImageReady = false;
void InitImage() {
    if (gImageReady) return;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        Log::Warning(fmt::format("[render] PNG support unavailable: {}", IMG_GetError()));
    // Set after a failure too, so the warning appears once however many renderers are made.
    gImageReady = true;
}
}  // namespace

// Returns null when the surface or its renderer cannot be made. The half-built object is then
// destroyed with what it holds, as the destructor checks each handle.
std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->width_ = std::max(1, width);
    r->height_ = std::max(1, height);
    // A software renderer on a plain surface needs no video driver at all.
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, r->width_, r->height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (r->surface_) r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    // One test covers both steps: without a surface, renderer_ was not set either.
    if (!r->renderer_) {
        Log::Error(fmt::format("[render] cannot create an offscreen surface: {}", SDL_GetError()));
        return nullptr;
    }
    if (!r->Init()) return nullptr;
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateWindowed(const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Warning(fmt::format("[render] no display for a window: {}", SDL_GetError()));
        return nullptr;
    }
    // With no display SDL falls back to a driver nobody can see; only a driver
    // asked for by name (a test of the window loop) is taken then.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        Log::Warning("[render] no display for a window");
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    // SDL reads this hint when a texture is created, so it has to be set before the first one.
    // Linear filtering matters here because baked shapes are drawn scaled.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // A phone's portrait shape that fits the desktop.
    SDL_Rect usable{0, 0, WIDTH, HEIGHT};
    // If the call fails, the rectangle keeps the default size given above.
    SDL_GetDisplayUsableBounds(0, &usable);
    int h = std::min(HEIGHT, static_cast<int>(usable.h * 0.9));
    // The width follows from the height, which keeps the aspect ratio of WIDTH to HEIGHT. A usable
    // height of 1000 allows a window at most 900 high.
    int w = h * WIDTH / HEIGHT;
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!r->window_) {
        Log::Error(fmt::format("[render] cannot open a window: {}", SDL_GetError()));
        return nullptr;
    }
    r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Falls back to software drawing where no accelerated renderer with vsync is available.
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r->renderer_) {
        Log::Error(fmt::format("[render] cannot draw into the window: {}", SDL_GetError()));
        return nullptr;
    }
    // Letterboxed: the picture keeps its shape, and pointer events arrive in its pixels.
    SDL_RenderSetLogicalSize(r->renderer_, WIDTH, HEIGHT);
    if (!r->Init()) return nullptr;
    return r;
}

// Shared last step of both factories. Missing fonts or PNG support are logged but not fatal: Font
// returns null without ttfReady_, and a PNG that fails to load is replaced by its drawn shape.
bool SdlRenderer::Init() {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (TTF_Init() == 0)
        ttfReady_ = true;
    else
        Log::Warning(fmt::format("[render] text unavailable: {}", TTF_GetError()));
    InitImage();
    // Lets code that converts screen points before the first frame work with the right size.
    Camera::SetScreenSize(width_, height_);
    return true;
}

// The order matters. Textures belong to renderer_ and go before it, fonts must be closed before
// TTF_Quit, and the renderer goes before the surface or window it draws into. Null entries are
// skipped because the caches also store failures.
SdlRenderer::~SdlRenderer() {
    for (auto* cache : {&texts_, &baked_})
        for (auto& [key, t] : *cache)
            if (t->texture) SDL_DestroyTexture(t->texture);
    for (auto& [key, tex] : textures_)
        if (tex) SDL_DestroyTexture(tex);
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

// ---------------------------------------------------------------- frame

void SdlRenderer::DrawFrame() {
    // Advanced before anything is drawn, so cache entries touched in this frame carry its number.
    ++frame_;
    Camera::SetScreenSize(width_, height_);
    Camera* cam = Camera::main();
    SDL_Color bg = ToSdl(cam ? cam->backgroundColor : Color::black());
    // The background is always cleared opaque, whatever alpha the camera's colour has.
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);

    auto batches = Canvas::Batches();
    // Index of the first batch not drawn yet. The renderer loop and the final loop both advance
    // it, so a batch is drawn once; the merge needs the batches sorted by layer and order, with
    // overlays last.
    size_t next = 0;
    auto drawBatch = [&](const Canvas::Batch& b) {
        bool world = b.canvas->effectiveRenderMode() == Canvas::RenderMode::WorldSpace;
        // A world-space canvas has no pixel position without a camera.
        if (world && !cam) return;
        for (const Canvas::Item& item : b.items) {
            if (item.clipped) {
                Rect c = item.clip;
                SDL_Rect clip;
                if (world) {
                    // The top left corner pairs the smallest x with the largest y, because world y
                    // points up and pixel rows run down.
                    Vector2 a = ToPixels(*cam, {c.xMin(), c.yMax(), 0}),
                            z = ToPixels(*cam, {c.xMax(), c.yMin(), 0});
                    clip = {int(std::floor(a.x)), int(std::floor(a.y)), int(std::ceil(z.x - a.x)),
                            int(std::ceil(z.y - a.y))};
                } else {
                    // Already in screen units here, so only the vertical axis is flipped: on a
                    // height of 1000, a clip with yMax 900 starts at row 100.
                    clip = {int(std::floor(c.x)), int(std::floor(height_ - c.yMax())),
                            int(std::ceil(c.width)), int(std::ceil(c.height))};
                }
                SDL_RenderSetClipRect(renderer_, &clip);
            }
            DrawGraphic(*item.graphic, item.alpha, world ? cam : nullptr);
            // Removed again at once, so the next item without a clip is not cut by this one.
            if (item.clipped) SDL_RenderSetClipRect(renderer_, nullptr);
        }
    };
    if (cam) {
        // Handlers run for the whole list before the first renderer is drawn, so what one of them
        // changes on another object still shows in this frame.
        auto sorted = Renderer::InDrawOrder();
        for (const Renderer::Sorted& s : sorted)
            NotifyWillRender(*s.renderer);
        for (const Renderer::Sorted& s : sorted) {
            // The comparison is strict: a canvas with the same layer and order as a renderer is
            // drawn after it, and so on top. An overlay stops the loop and waits for the end.
            while (next < batches.size() && !batches[next].overlay &&
                   std::tie(batches[next].sortingLayer, batches[next].sortingOrder) <
                       std::tie(s.layer, s.order))
                drawBatch(batches[next++]);
            Renderer* r = s.renderer;
            if (!r->IsDrawn()) continue;  // switched off just now
            if (auto* sprite = dynamic_cast<SpriteRenderer*>(r))
                DrawSprite(*sprite, *cam);
            else if (auto* line = dynamic_cast<LineRenderer*>(r))
                DrawLine(*line, *cam);
            else if (auto* trail = dynamic_cast<TrailRenderer*>(r))
                DrawTrail(*trail, *cam);
            else if (auto* particles = dynamic_cast<ParticleSystem*>(r))
                DrawParticles(*particles, *cam);
        }
    }
    // Draws what the merge left over: overlays, and canvases sorted at or above the last renderer.
    // Without a camera the list is walked from its start.
    while (next < batches.size())
        drawBatch(batches[next++]);
    EvictUnused();
    // An offscreen surface is not presented; its pixels are fetched by ReadPixel or SavePng.
    if (window_) SDL_RenderPresent(renderer_);
}

void SdlRenderer::NotifyWillRender(Renderer& r) {
    // Collected first: a handler may add components to its object.
    std::vector<IWillRenderHandler*> handlers;
    for (auto& c : r.gameObject()->components()) {
        auto* handler = dynamic_cast<IWillRenderHandler*>(c.get());
        // Components about to be destroyed are passed over, and so are disabled behaviours below.
        // A handler that is not a Behaviour has no such switch and is called.
        if (!handler || c->IsDestroyPending()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
        handlers.push_back(handler);
    }
    for (IWillRenderHandler* handler : handlers)
        handler->OnWillRenderObject();
}

// Screen points count from the bottom, pixels from the top. Positions are continuous here, so
// there is no extra 1 as there is for whole pixel rows: screen y 0 maps to height_, the lower
// edge.
Vector2 SdlRenderer::ToPixels(const Camera& cam, Vector3 world) const {
    Vector3 s = cam.WorldToScreenPoint(world);
    return {s.x, static_cast<float>(height_) - s.y};
}

// orthographicSize is half the visible height. With a height of 1000 and a size of 5, ten units
// fill the screen and one unit is 100 pixels. The lower bound prevents a division by zero.
float SdlRenderer::PixelsPerUnit(const Camera& cam) const {
    return static_cast<float>(height_) / (2.0f * std::max(cam.orthographicSize, 1e-3f));
}

// ---------------------------------------------------------------- world

void SdlRenderer::DrawSprite(const SpriteRenderer& r, const Camera& cam) {
    // Nothing to draw; this also spares the catalogue lookup and the transform work.
    if (r.sprite.empty() || r.color.a <= 0) return;
    Transform* t = r.transform();
    Vector2 c = ToPixels(cam, t->position());
    Vector3 scale = t->lossyScale();
    float ppu = PixelsPerUnit(cam);
    Vector2 half{std::fabs(r.size.x * scale.x) * ppu / 2, std::fabs(r.size.y * scale.y) * ppu / 2};
    // A turned square reaches out by 1.42 times its half side, so 1.5 covers a sprite at any angle
    // and it is not dropped while a corner still shows.
    float reach = std::max(half.x, half.y) * 1.5f;
    if (c.x + reach < 0 || c.x - reach > width_ || c.y + reach < 0 || c.y - reach > height_) return;
    // Negated because world angles turn counterclockwise, while positive angles here turn
    // clockwise.
    float angle = -t->rotation().ZAngle();
    // A negative scale mirrors as well, so it cancels a set flag: flipX with scale.x at -1 draws
    // unflipped. The sizes above use absolute values for the same reason.
    bool flipX = r.flipX != (scale.x < 0), flipY = r.flipY != (scale.y < 0);
    const SpriteDef* def = SpriteCatalog::Get().Find(r.sprite);
    if (!def) {
        DrawPlaceholder(c, half);
        return;
    }
    DrawShape(*def, c, half, angle, r.color, flipX, flipY);
}

void SdlRenderer::DrawLine(const LineRenderer& r, const Camera& cam) {
    auto world = r.WorldPositions();
    if (world.size() < 2) return;
    // Closing the loop repeats the first point at the end, so the length includes the closing
    // segment.
    if (r.loop) world.push_back(world.front());
    float ppu = PixelsPerUnit(cam);
    std::vector<Vector2> pts;
    std::vector<float> lengths{0};
    pts.reserve(world.size());
    for (size_t i = 0; i < world.size(); ++i) {
        pts.push_back(ToPixels(cam, world[i]));
        // Running distance in pixels, one entry per point. Width and colour follow the distance
        // and not the index, so unevenly spaced points still taper smoothly: points at 0, 30 and
        // 100 pixels get 0, 0.3 and 1.
        if (i > 0) lengths.push_back(lengths.back() + Vector2::Distance(pts[i], pts[i - 1]));
    }
    // Keeps the division below valid when all points coincide; DrawStrip then drops such a line.
    float total = std::max(lengths.back(), 1e-3f);
    std::vector<float> widths;
    std::vector<Color> colors;
    for (float l : lengths) {
        float f = l / total;
        widths.push_back(Mathf::Lerp(r.startWidth, r.endWidth, f) * ppu);
        colors.push_back(Color::Lerp(r.startColor, r.endColor, f));
    }
    DrawStrip(pts, widths, colors);
}

void SdlRenderer::DrawTrail(const TrailRenderer& r, const Camera& cam) {
    const auto& points = r.points();
    // A trail needs a segment to draw, and a time of 0 would be divided by below.
    if (points.size() < 2 || r.time <= 0) return;
    float ppu = PixelsPerUnit(cam), now = Time::time();
    std::vector<Vector2> pts;
    std::vector<float> widths;
    std::vector<Color> colors;
    for (const auto& p : points) {
        // Age as a share of the trail's time: with a time of 0.5, a point 0.2 seconds old gets
        // 0.4. Points past their time are held at 1, the end width and colour.
        float f = Mathf::Clamp01((now - p.time) / r.time);  // 0 at the head
        pts.push_back(ToPixels(cam, p.position));
        widths.push_back(Mathf::Lerp(r.startWidth, r.endWidth, f) * ppu);
        colors.push_back(Color::Lerp(r.startColor, r.endColor, f));
    }
    DrawStrip(pts, widths, colors);
}

void SdlRenderer::DrawParticles(const ParticleSystem& r, const Camera& cam) {
    float ppu = PixelsPerUnit(cam);
    for (const auto& p : r.particles()) {
        Color c = p.color;
        // Fades evenly over the particle's life: at age 0.5 of 2 seconds it keeps three quarters
        // of its alpha.
        c.a *= 1.0f - Mathf::Clamp01(p.age / std::max(p.lifetime, 1e-3f));
        // A radius of at least 1 keeps small particles visible, since FillCircle draws nothing
        // below half a pixel.
        FillCircle(ToPixels(cam, p.position), std::max(1.0f, p.size * ppu / 2), c);
    }
}

// ---------------------------------------------------------------- interface

void SdlRenderer::DrawGraphic(const Graphic& g, float alpha, const Camera* worldCam) {
    RectTransform* rt = g.rectTransform();
    if (!rt) return;
    Rect r = rt->WorldRect();
    Rect px;
    // Pixels per unit of the canvas: 1 on a screen canvas, the camera's scale in the world. Only
    // texts need it, to turn a font size into pixels.
    float unit = 1;
    if (worldCam) {
        Vector2 a = ToPixels(*worldCam, {r.xMin(), r.yMax(), 0}),
                b = ToPixels(*worldCam, {r.xMax(), r.yMin(), 0});
        px = {a.x, a.y, b.x - a.x, b.y - a.y};
        unit = PixelsPerUnit(*worldCam);
    } else {
        px = {r.x, static_cast<float>(height_) - r.yMax(), r.width, r.height};  // top left origin
    }
    // An empty rectangle or one wholly outside the screen is dropped before any texture is
    // rendered for it.
    if (px.width <= 0 || px.height <= 0) return;
    if (px.xMax() < 0 || px.x > width_ || px.yMax() < 0 || px.y > height_) return;
    Color tint = g.color;
    tint.a *= alpha;
    // Looks only at a Selectable on the graphic's own object. Being disabled wins over being
    // pressed; it dims the colour and lowers the alpha.
    if (auto* sel = g.GetComponent<Selectable>()) {
        if (!sel->IsInteractable())
            tint = {tint.r * 0.7f, tint.g * 0.7f, tint.b * 0.7f, tint.a * 0.6f};
        else if (sel->IsPressed())
            tint = Shade(tint, 0.8f);
    }
    if (tint.a <= 0) return;
    if (auto* img = dynamic_cast<const Image*>(&g))
        DrawImage(*img, px, tint);
    else if (auto* text = dynamic_cast<const Text*>(&g))
        DrawText(*text, px, tint, unit * std::fabs(g.transform()->lossyScale().y));
}

void SdlRenderer::DrawImage(const Image& img, Rect px, Color tint) {
    // Three cases follow: no sprite name means a plain box, a known name its shape, and an unknown
    // name the placeholder.
    const SpriteDef* def = img.sprite.empty() ? nullptr : SpriteCatalog::Get().Find(img.sprite);
    Vector2 c{px.x + px.width / 2, px.y + px.height / 2}, half{px.width / 2, px.height / 2};
    if (!img.sprite.empty() && !def) {
        DrawPlaceholder(c, half);
        return;
    }
    float fill = img.type == Image::Type::Filled ? img.fillAmount() : 1.0f;
    Image::FillMethod method = img.fillMethod;
    int origin = img.fillOrigin;
    if (img.material.HasProperty(Material::PROGRESS)) {  // a liquid gauge fills from the bottom
        // The smaller value wins: a fillAmount of 0.8 with a progress of 0.5 fills half.
        fill = std::min(fill, Mathf::Clamp01(img.material.GetFloat(Material::PROGRESS)));
        method = Image::FillMethod::Vertical;
        origin = 0;
    }
    if (fill <= 0) return;
    // For the pie and the plain box, which are filled here directly. DrawShape multiplies by the
    // sprite's colour itself, so it is given the bare tint.
    Color color = def ? Mul(def->color, tint) : tint;
    // A full circle skips this branch and is drawn as the ordinary image.
    if (method == Image::FillMethod::Radial360 && fill < 1) {
        // A pie from the origin edge: 0 bottom, 1 right, 2 top, 3 left.
        static const float starts[] = {90, 0, -90, 180};
        float start = starts[std::clamp(origin, 0, 3)], sweep = fill * 360 * (img.fillClockwise ? -1 : 1);
        // The centre is the first vertex, and the arc points follow it round the ellipse inside
        // the rectangle.
        std::vector<Vector2> pts{c};
        // One arc step per 6 degrees, and at least two, so a thin slice still has an area. A
        // quarter fill sweeps 90 degrees in 15 steps.
        int steps = std::max(2, static_cast<int>(std::fabs(sweep) / 6));
        for (int i = 0; i <= steps; ++i) {
            // A clockwise sweep is negative, so subtracting it raises the angle, which is
            // clockwise with y down. A quarter fill from origin 2 runs from -90 to 0, from the top
            // to the right.
            float a = (start - sweep * i / steps) * Mathf::Deg2Rad;
            pts.push_back({c.x + std::cos(a) * half.x, c.y + std::sin(a) * half.y});
        }
        FillPolygon(pts, color);
        return;
    }
    bool clip = false;
    SDL_Rect oldClip;
    bool hadClip = SDL_RenderIsClipEnabled(renderer_);
    // A partial fill draws the whole image through a narrower clip, so the picture is cut and not
    // squeezed.
    if (fill < 1) {
        Rect part = px;
        bool far = origin == 1;
        if (method == Image::FillMethod::Vertical) {
            // A rectangle from y 100 with height 200 and fill 0.25 becomes 50 high and starts at
            // 250; with origin 1 it stays at 100 and fills from the top.
            part.height = px.height * fill;
            if (!far) part.y = px.yMax() - part.height;  // from the bottom (y grows down)
        } else {
            part.width = px.width * fill;
            if (far) part.x = px.xMax() - part.width;
        }
        SDL_RenderGetClipRect(renderer_, &oldClip);
        SDL_Rect want{int(std::floor(part.x)), int(std::floor(part.y)), int(std::ceil(part.width)),
                      int(std::ceil(part.height))};
        SDL_Rect use = want;
        // Limited to the clip already set for the item, so a partial fill cannot show outside its
        // mask.
        if (hadClip) SDL_IntersectRect(&oldClip, &want, &use);
        SDL_RenderSetClipRect(renderer_, &use);
        clip = true;
    }
    if (def) {
        Vector2 h = half;
        // Uses the shorter side for both axes and stays centred: 300 by 100 is drawn as 100 by
        // 100.
        if (img.preserveAspect) h.x = h.y = std::min(half.x, half.y);
        DrawShape(*def, c, h, 0, tint, false, false);
    } else {
        SDL_Color s = ToSdl(color);
        // The box includes both corner pixels, hence the 1 taken off: x 10 with width 20 covers 10
        // to 29.
        boxRGBA(renderer_, S16(px.x), S16(px.y), S16(px.xMax() - 1), S16(px.yMax() - 1), s.r, s.g, s.b, s.a);
    }
    // Puts back the clip that DrawFrame set for this item, or none if there was none.
    if (clip) SDL_RenderSetClipRect(renderer_, hadClip ? &oldClip : nullptr);
}

void SdlRenderer::DrawText(const Text& t, Rect px, Color tint, float scale) {
    const std::string shown = t.VisibleText();
    if (shown.empty()) return;
    bool bold = t.fontStyle == Text::FontStyle::Bold;
    // Rendered at its final pixel size, not scaled afterwards, so letters stay sharp. The limit
    // bounds the texture a large scale can ask for.
    int size = std::clamp(static_cast<int>(std::lround(t.fontSize * scale)), 1, MAX_FONT_PX);
    // Zero means that lines break only at newlines.
    int wrap = t.wrap ? std::max(1, static_cast<int>(px.width)) : 0;
    // The alignment counts through a grid of three columns, row by row from the top: 5 is column 2
    // and row 1, so right and middle.
    const int col = static_cast<int>(t.alignment) % 3, row = static_cast<int>(t.alignment) / 3;
    const CachedTexture* rendered = RenderText(shown, size, bold, wrap, col);
    if (t.bestFit) {
        int floorSize = std::max(1, static_cast<int>(std::lround(t.minFontSize * scale)));
        // Shrinks about a tenth at a time until the text fits or reaches the floor, where it is
        // drawn even if it is still too big. From 40 the sizes go 36, 33, 30. The tried sizes are
        // cached, so later frames repeat the walk as lookups.
        while (rendered && size > floorSize && (rendered->h > px.height || rendered->w > px.width)) {
            size = std::max(floorSize, size - std::max(1, size / 10));
            rendered = RenderText(shown, size, bold, wrap, col);
        }
    }
    if (!rendered) return;
    // The free space is shared by column: with 80 pixels to spare the text starts 0, 40 or 80 in.
    // If it is too wide the space is negative, and centred text spills over both sides equally.
    float x = px.x + (px.width - rendered->w) * (col * 0.5f);
    float y = px.y + (px.height - rendered->h) * (row * 0.5f);
    auto blit = [&](float dx, float dy, Color c) {
        SDL_Color s = ToSdl(c);
        // Set before every copy because the texture is shared by the passes here and by other
        // texts with the same key.
        SDL_SetTextureColorMod(rendered->texture, s.r, s.g, s.b);
        SDL_SetTextureAlphaMod(rendered->texture, s.a);
        SDL_FRect dst{x + dx, y + dy, static_cast<float>(rendered->w), static_cast<float>(rendered->h)};
        SDL_RenderCopyF(renderer_, rendered->texture, nullptr, &dst);
    };
    // Effects are copied first so the text itself ends up on top. An Outline turns up among the
    // shadows and is told apart by the cast below.
    for (Shadow* fx : t.GetComponents<Shadow>()) {
        if (!fx->isActiveAndEnabled()) continue;
        Color c = fx->effectColor;
        // Follows the text's alpha, so a shadow fades out together with its text.
        c.a *= tint.a;
        // The distance points up for positive y, pixel rows run down; it scales with the font so
        // that the proportions hold.
        float dx = fx->effectDistance.x * scale, dy = -fx->effectDistance.y * scale;
        if (dynamic_cast<Outline*>(fx)) {
            // Four diagonal copies surround the letters with an outline.
            blit(dx, dy, c), blit(-dx, dy, c), blit(dx, -dy, c), blit(-dx, -dy, c);
        } else {
            blit(dx, dy, c);
        }
    }
    blit(0, 0, tint);
}

// ---------------------------------------------------------------- shapes

void SdlRenderer::DrawShape(const SpriteDef& def, Vector2 c, Vector2 half, float angle, Color tint,
                            bool flipX, bool flipY) {
    // A PNG that cannot be loaded also gives null here and falls through to the drawn shape.
    SDL_Texture* tex = def.png.empty() ? nullptr : Texture(def.png);
    SDL_FRect dst{c.x - half.x, c.y - half.y, half.x * 2, half.y * 2};
    Color mod = Mul(def.color, tint);
    if (!tex) {
        // Null for a shape too big to bake or one that could not be baked; it is then painted
        // directly further down.
        tex = Baked(def, half);
        mod = tint;  // baked in its own colours
        int w = std::max(1, static_cast<int>(std::lround(half.x * 2)));
        int h = std::max(1, static_cast<int>(std::lround(half.y * 2)));
        // The real size plus the margin, not the rounded baked size. A shape 101 wide has a
        // texture of 104 + 2 pixels, which is squeezed into 103.
        dst = {c.x - w / 2.0f - BAKE_MARGIN, c.y - h / 2.0f - BAKE_MARGIN, w + 2.0f * BAKE_MARGIN,
               h + 2.0f * BAKE_MARGIN};
        using Shape = SpriteDef::Shape;
        // Round shapes keep their highlight at the upper left however the ball turns.
        if (def.shape == Shape::Ball || def.shape == Shape::Circle || def.shape == Shape::Ring) {
            angle = 0;
            flipX = flipY = false;
        }
    }
    if (tex) {
        SDL_Color s = ToSdl(mod);
        SDL_SetTextureColorMod(tex, s.r, s.g, s.b);
        SDL_SetTextureAlphaMod(tex, s.a);
        int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        // The plain copy covers the common case; the other one turns about the centre of dst,
        // which is c.
        if (angle == 0 && flip == 0)
            SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
        else
            SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, angle, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
    } else {
        PaintShape(def, c, half, flipY ? angle + 180 : angle, tint, false);
    }
    float small = std::min(half.x, half.y);
    // Labels are drawn last and always upright, whatever the shape's angle or flip. On shapes
    // under 8 pixels across they would be unreadable and are left out.
    if (!def.label.empty() && small >= 4) {
        Color lc = def.labelColor;
        lc.a *= tint.a;
        DrawLabel(def.label, c, half.y * 2, lc);
    }
}

// Paints with primitives onto whatever renderer_ currently is. It must not draw textures: Baked
// calls it with a temporary renderer, and a texture can be used only with the renderer that made
// it.
void SdlRenderer::PaintShape(const SpriteDef& def, Vector2 c, Vector2 half, float angle, Color tint,
                             bool opaque) {
    Color color = Mul(def.color, tint);
    // A ball without an outline of its own gets a darker rim of its own colour.
    Color edge = def.hasOutline ? Mul(def.outline, tint) : Shade(color, 0.55f);
    if (opaque) color.a = edge.a = 1;
    float small = std::min(half.x, half.y);
    bool ball = def.shape == SpriteDef::Shape::Ball;
    if (def.hasOutline || ball) {
        // Widths and radii are fractions of the shorter full side: with halves of 50 and 30, an
        // outlineWidth of 0.1 gives 6 pixels. At least one pixel keeps the rim visible.
        float thickness = std::max(1.0f, def.outlineWidth * small * 2);
        // The full shape goes down in the edge colour and a smaller one covers its middle, which
        // leaves the rim. If the inner size falls to 0, FillShape draws nothing and the edge
        // colour remains.
        FillShape(def.shape, c, half, angle, edge, def.cornerRadius * small * 2, def.ringWidth);
        Vector2 inner{std::max(0.0f, half.x - thickness), std::max(0.0f, half.y - thickness)};
        // The inner corner radius shrinks by the rim's thickness, so the rim stays even round the
        // corners.
        FillShape(def.shape, c, inner, angle, color, std::max(0.0f, def.cornerRadius * small * 2 - thickness),
                  def.ringWidth);
    } else {
        FillShape(def.shape, c, half, angle, color, def.cornerRadius * small * 2, def.ringWidth);
    }
    if (ball && small >= 3) {
        // A soft highlight, upper left, so balls read as round.
        Color shine{1, 1, 1, 0.4f * color.a};
        FillCircle({c.x - small * 0.32f, c.y - small * 0.36f}, small * 0.3f, shine);
    }
}

SDL_Texture* SdlRenderer::Baked(const SpriteDef& def, Vector2 half) {
    // Shapes are drawn once per size into a texture, then copied: drawing them
    // afresh each frame costs far more, in software above all.
    int w = std::max(1, static_cast<int>(std::lround(half.x * 2)));
    int h = std::max(1, static_cast<int>(std::lround(half.y * 2)));
    // Refused before the cache is touched, so an oversized shape leaves no entry.
    if (w > MAX_BAKE_SIDE || h > MAX_BAKE_SIDE) return nullptr;
    w = BakeSide(w);
    h = BakeSide(h);
    // Tint, angle and flip are not in the key because they are applied when copying. Nearby sizes
    // round to the same key and share a texture.
    std::string key = fmt::format("{}|{}x{}", def.id, w, h);
    if (auto it = baked_.find(key); it != baked_.end()) {
        it->second->lastUsed = frame_;
        return it->second->texture;
    }
    auto entry = std::make_unique<CachedTexture>();
    entry->lastUsed = frame_;
    int tw = w + 2 * BAKE_MARGIN, th = h + 2 * BAKE_MARGIN;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* painter = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (painter) {
        SDL_SetRenderDrawBlendMode(painter, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(painter, 0, 0, 0, 0);
        SDL_RenderClear(painter);
        // The fill methods draw to renderer_, so the painter takes its place while PaintShape
        // runs. It must be swapped back before the texture is created below, or that texture would
        // belong to the painter.
        std::swap(renderer_, painter);
        // Painted opaque, then given the sprite's alpha: blending onto a clear surface
        // would darken translucent colours twice.
        PaintShape(def, {tw / 2.0f, th / 2.0f}, {w / 2.0f, h / 2.0f}, 0, Color::white(), true);
        std::swap(renderer_, painter);
        // Makes SDL carry out the queued drawing, so the pixels are in the surface before they are
        // read.
        SDL_RenderPresent(painter);
        SDL_DestroyRenderer(painter);
        if (def.color.a < 1) {
            // Scales each pixel's alpha and keeps its colour. At 0.5 the factor is 128: a solid
            // pixel goes from 255 to 128, and a smoothed edge pixel falls in proportion.
            const Uint32 alpha = Byte(def.color.a);
            for (int y = 0; y < th; ++y) {
                auto* row =
                    reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
                for (int x = 0; x < tw; ++x)
                    row[x] = (row[x] & 0x00ffffffu) | ((((row[x] >> 24) * alpha) / 255) << 24);
            }
        }
        entry->texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (entry->texture) SDL_SetTextureBlendMode(entry->texture, SDL_BLENDMODE_BLEND);
        entry->w = tw;
        entry->h = th;
    }
    if (surface) SDL_FreeSurface(surface);
    // Taken before the entry is moved into the map; it may be null, which the map then remembers.
    SDL_Texture* out = entry->texture;
    bakedBytes_ += Bytes(*entry);
    baked_[key] = std::move(entry);
    // Least recently drawn first; the one just made stays, it is drawn next.
    while (bakedBytes_ > MAX_BAKED_BYTES && baked_.size() > 1) {
        // Scans the whole map for the smallest stamp. The size check above ensures that an entry
        // other than the new one exists, so `oldest` is valid after the scan.
        auto oldest = baked_.end();
        for (auto it = baked_.begin(); it != baked_.end(); ++it)
            if (it->first != key &&
                (oldest == baked_.end() || it->second->lastUsed < oldest->second->lastUsed))
                oldest = it;
        DropBaked(oldest);
    }
    return out;
}

// Four bytes per pixel. The same figure is added in Baked and taken off in DropBaked, so w and h
// must not change while an entry is stored.
size_t SdlRenderer::Bytes(const CachedTexture& t) {
    return static_cast<size_t>(t.w) * static_cast<size_t>(t.h) * 4;
}

// Both ways of removing a baked shape go through here, which keeps bakedBytes_ equal to the sum
// over the map. The iterator is invalid afterwards.
void SdlRenderer::DropBaked(std::map<std::string, std::unique_ptr<CachedTexture>>::iterator it) {
    bakedBytes_ -= Bytes(*it->second);
    if (it->second->texture) SDL_DestroyTexture(it->second->texture);
    baked_.erase(it);
}

void SdlRenderer::FillShape(SpriteDef::Shape shape, Vector2 c, Vector2 half, float angle, Color color,
                            float corner, float ringWidth) {
    using Shape = SpriteDef::Shape;
    if (half.x <= 0 || half.y <= 0 || color.a <= 0) return;
    SDL_Color s = ToSdl(color);
    // A half turn maps a box onto itself, so 0 and 180 degrees can both use the axis-aligned
    // primitives.
    bool upright =
        std::fabs(Mathf::DeltaAngle(angle, 0)) < 0.01f || std::fabs(Mathf::DeltaAngle(angle, 180)) < 0.01f;
    // Takes corners in a square from -1 to 1, with -1 at the top. They are scaled before they are
    // turned; the other order would skew a shape with unequal sides.
    auto polygon = [&](std::initializer_list<Vector2> unit) {
        std::vector<Vector2> pts;
        for (Vector2 u : unit)
            pts.push_back(c + Rotate({u.x * half.x, u.y * half.y}, angle));
        FillPolygon(pts, color);
    };
    switch (shape) {
        case Shape::Ball:
        case Shape::Circle:
            // Nearly equal halves get the real circle with its smoothed edge, other sizes an
            // ellipse made of straight segments.
            if (std::fabs(half.x - half.y) < 0.5f) {
                FillCircle(c, half.x, color);
            } else {
                std::vector<Vector2> pts;
                for (int i = 0; i < CIRCLE_SEGMENTS; ++i) {
                    float a = 2 * Mathf::PI * i / CIRCLE_SEGMENTS;
                    pts.push_back(c + Rotate({std::cos(a) * half.x, std::sin(a) * half.y}, angle));
                }
                FillPolygon(pts, color);
            }
            break;
        case Shape::Ring: {
            std::vector<SDL_Vertex> v;
            // Inner radius as a share of the outer one: a ringWidth of 0.25 puts the hole at 0.75.
            float k = 1 - Mathf::Clamp01(ringWidth);
            // Runs one step past the last segment, so the first pair of points is repeated and the
            // ring closes without wrapping the indices.
            for (int i = 0; i <= CIRCLE_SEGMENTS; ++i) {
                float a = 2 * Mathf::PI * i / CIRCLE_SEGMENTS;
                Vector2 dir{std::cos(a), std::sin(a)};
                Vector2 outer = c + Vector2{dir.x * half.x, dir.y * half.y};
                Vector2 inner = c + Vector2{dir.x * half.x * k, dir.y * half.y * k};
                v.push_back({{outer.x, outer.y}, s, {0, 0}});
                v.push_back({{inner.x, inner.y}, s, {0, 0}});
            }
            std::vector<int> idx;
            for (int i = 0; i < CIRCLE_SEGMENTS; ++i) {
                int a = i * 2;
                // Points alternate outer and inner, so each segment is a quad of two pairs, split
                // into two triangles.
                idx.insert(idx.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
            }
            SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                               static_cast<int>(idx.size()));
            break;
        }
        case Shape::Rect:
            if (upright)
                boxRGBA(renderer_, S16(c.x - half.x), S16(c.y - half.y), S16(c.x + half.x - 1),
                        S16(c.y + half.y - 1), s.r, s.g, s.b, s.a);
            else
                polygon({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
            break;
        case Shape::RoundRect:
            if (upright)
                roundedBoxRGBA(renderer_, S16(c.x - half.x), S16(c.y - half.y), S16(c.x + half.x - 1),
                               S16(c.y + half.y - 1), S16(std::min(corner, std::min(half.x, half.y))), s.r,
                               s.g, s.b, s.a);
            else
                polygon({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
            break;
        case Shape::Triangle:
            polygon({{0, -1}, {1, 1}, {-1, 1}});
            break;
        case Shape::Diamond:
            polygon({{0, -1}, {1, 0}, {0, 1}, {-1, 0}});
            break;
        case Shape::Hexagon:
            polygon({{0, -1}, {0.866f, -0.5f}, {0.866f, 0.5f}, {0, 1}, {-0.866f, 0.5f}, {-0.866f, -0.5f}});
            break;
        case Shape::Star: {
            std::vector<Vector2> pts;
            for (int i = 0; i < 10; ++i) {
                // Ten points, 36 degrees apart, alternate between the tips and the notches at 0.45
                // of the radius. Starting at -90 degrees puts the first tip at the top.
                float a = -Mathf::PI / 2 + Mathf::PI * i / 5, k = i % 2 ? 0.45f : 1.0f;
                pts.push_back(c + Rotate({std::cos(a) * half.x * k, std::sin(a) * half.y * k}, angle));
            }
            FillPolygon(pts, color);
            break;
        }
    }
}

// Rounds to whole pixels, as the primitive takes integers, and ignores anything with fewer than
// three corners.
void SdlRenderer::FillPolygon(const std::vector<Vector2>& pts, Color color) {
    if (pts.size() < 3) return;
    SDL_Color s = ToSdl(color);
    std::vector<Sint16> xs, ys;
    xs.reserve(pts.size());
    ys.reserve(pts.size());
    for (Vector2 p : pts) {
        xs.push_back(S16(p.x));
        ys.push_back(S16(p.y));
    }
    filledPolygonRGBA(renderer_, xs.data(), ys.data(), static_cast<int>(pts.size()), s.r, s.g, s.b, s.a);
}

void SdlRenderer::FillCircle(Vector2 c, float r, Color color, bool smooth) {
    SDL_Color s = ToSdl(color);
    if (r < 0.5f || s.a == 0) return;
    filledCircleRGBA(renderer_, S16(c.x), S16(c.y), S16(r), s.r, s.g, s.b, s.a);
    // The smoothed rim goes over the disc's edge pixels, so on a translucent colour it would blend
    // them twice and show as a darker line.
    if (smooth && s.a == 255 && r >= 4)
        aacircleRGBA(renderer_, S16(c.x), S16(c.y), S16(r), s.r, s.g, s.b, s.a);
}

void SdlRenderer::DrawStrip(const std::vector<Vector2>& points, const std::vector<float>& widths,
                            const std::vector<Color>& colors) {
    // Repeated points carry no direction.
    std::vector<size_t> keep;
    // Stores indices and not points, so widths and colours can still be looked up for the points
    // that remain.
    for (size_t i = 0; i < points.size(); ++i)
        if (keep.empty() || Vector2::Distance(points[i], points[keep.back()]) > 0.01f) keep.push_back(i);
    if (keep.size() < 2) return;
    std::vector<Vector2> normals;  // per segment
    for (size_t k = 0; k + 1 < keep.size(); ++k) {
        Vector2 d = (points[keep[k + 1]] - points[keep[k]]).Normalized();
        normals.push_back({-d.y, d.x});
    }
    // Mitred joints: neighbouring segments share their edge points, so bends leave no gaps.
    std::vector<SDL_Vertex> v;
    v.reserve(keep.size() * 2);
    for (size_t k = 0; k < keep.size(); ++k) {
        // An inner point takes the average direction of its two segments, the ends that of their
        // single one.
        Vector2 n = k == 0                 ? normals.front()
                    : k == keep.size() - 1 ? normals.back()
                                           : normals[k - 1] + normals[k];
        n = n.Normalized();
        // When the line folds straight back, the two normals cancel out and one segment's own
        // normal is used.
        if (n == Vector2{}) n = normals[std::min(k, normals.size() - 1)];
        // Cosine between the joint's direction and the segment's normal. The last point starts no
        // segment, so its index is held at the last normal.
        float along = Vector2::Dot(n, normals[std::min(k, normals.size() - 1)]);
        // A joint must be longer than half the width to keep the segments equally wide. At a
        // right-angled bend `along` is 0.71, so a width of 10 gives 7.1 to each side; the limit of
        // 0.5 stops sharp bends at twice the half width.
        float half = std::max(1.0f, widths[keep[k]]) / 2 / std::max(along, 0.5f);
        SDL_Color c = ToSdl(colors[keep[k]]);
        Vector2 p = points[keep[k]], a = p + n * half, b = p - n * half;
        v.push_back({{a.x, a.y}, c, {0, 0}});
        v.push_back({{b.x, b.y}, c, {0, 0}});
    }
    std::vector<int> idx;
    idx.reserve((keep.size() - 1) * 6);
    for (int k = 0; k + 1 < static_cast<int>(keep.size()); ++k) {
        int a = k * 2;
        idx.insert(idx.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

void SdlRenderer::DrawLabel(const std::string& text, Vector2 centre, float height, Color color) {
    // Letters take 55 percent of the shape's height: 80 pixels give size 44.
    int size = std::clamp(static_cast<int>(height * 0.55f), 6, MAX_FONT_PX);
    const CachedTexture* t = RenderText(text, size, true, 0, 1);
    if (!t) return;
    SDL_Color s = ToSdl(color);
    SDL_SetTextureColorMod(t->texture, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(t->texture, s.a);
    SDL_FRect dst{centre.x - t->w / 2.0f, centre.y - t->h / 2.0f, static_cast<float>(t->w),
                  static_cast<float>(t->h)};
    SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
}

void SdlRenderer::DrawPlaceholder(Vector2 c, Vector2 half) {
    // Magenta and black: a sprite name the catalogue does not know.
    boxRGBA(renderer_, S16(c.x - half.x), S16(c.y - half.y), S16(c.x + half.x), S16(c.y + half.y), 255, 0,
            255, 255);
    // Two opposite quarters in black leave a checkered pattern.
    boxRGBA(renderer_, S16(c.x - half.x), S16(c.y - half.y), S16(c.x), S16(c.y), 0, 0, 0, 255);
    boxRGBA(renderer_, S16(c.x), S16(c.y), S16(c.x + half.x), S16(c.y + half.y), 0, 0, 0, 255);
}

// ---------------------------------------------------------------- resources

SDL_Texture* SdlRenderer::Texture(const std::filesystem::path& png) {
    auto key = png.string();
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    SDL_Texture* tex = IMG_LoadTexture(renderer_, key.c_str());
    if (!tex)
        Log::Warning(
            fmt::format("[render] cannot load {}: {}; drawing the shape instead", key, IMG_GetError()));
    else
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // A null is stored as well, so a missing file is tried and logged once, and DrawShape goes on
    // using the drawn shape. Entries stay until the destructor, as EvictUnused does not touch this
    // map.
    textures_[key] = tex;
    return tex;
}

TTF_Font* SdlRenderer::Font(int px, bool bold) {
    // One failure ends all attempts for every size, so the error is logged once and not on each
    // new text.
    if (!ttfReady_ || fontFailed_) return nullptr;
    auto key = std::make_pair(px, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::filesystem::path path = ORBCHAIN_FONT;
    // The environment variable overrides the path built into the program.
    if (const char* env = std::getenv("ORBCHAIN_FONT")) path = env;
    TTF_Font* font = nullptr;
    if (bold) {
        // Looks for a bold file beside the regular one: Name.ttf leads to Name-Bold.ttf. Without
        // it, the regular font is thickened by the library below.
        auto boldPath = path.parent_path() / (path.stem().string() + "-Bold" + path.extension().string());
        std::error_code ec;
        if (std::filesystem::is_regular_file(boldPath, ec)) font = TTF_OpenFont(boldPath.c_str(), px);
    }
    if (!font) {
        font = TTF_OpenFont(path.c_str(), px);
        if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    if (!font) {
        Log::Error(fmt::format("[render] cannot open the font {}: {}; texts are not drawn", path.string(),
                               TTF_GetError()));
        fontFailed_ = true;
        return nullptr;
    }
    fonts_[key] = font;
    return font;
}

// Returns a texture owned by the cache, or null if there is none to draw. Entries sit behind
// unique_ptr, so the pointer outlasts later insertions but not eviction, and callers use it within
// the same frame.
const SdlRenderer::CachedTexture* SdlRenderer::RenderText(const std::string& text, int px, bool bold,
                                                          int wrap, int align) {
    // The text comes last: the fields before it are numbers, so a bar inside the text cannot make
    // two different keys look alike.
    std::string key = fmt::format("{}|{}|{}|{}|{}", px, bold ? 1 : 0, wrap, align, text);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second->lastUsed = frame_;
        return it->second->texture ? it->second.get() : nullptr;
    }
    auto entry = std::make_unique<CachedTexture>();
    entry->lastUsed = frame_;
    if (TTF_Font* font = Font(px, bold)) {
        TTF_SetFontWrappedAlign(font, align == 2   ? TTF_WRAPPED_ALIGN_RIGHT
                                      : align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                   : TTF_WRAPPED_ALIGN_LEFT);
        // White: the colour is applied when drawn, so one texture serves every tint.
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(wrap));
        if (s) {
            entry->texture = SDL_CreateTextureFromSurface(renderer_, s);
            entry->w = s->w;
            entry->h = s->h;
            SDL_FreeSurface(s);
            if (entry->texture) SDL_SetTextureBlendMode(entry->texture, SDL_BLENDMODE_BLEND);
        }
    }
    const CachedTexture* out = entry->texture ? entry.get() : nullptr;
    // Failures are stored too, so the same text is not rendered again on every frame.
    texts_[key] = std::move(entry);
    return out;
}

// Runs on every 60th frame and drops what was unused for more than 120, so an entry outlives its
// last use by 121 to 180 frames.
void SdlRenderer::EvictUnused() {
    if (frame_ % 60 != 0) return;
    auto stale = [this](const auto& it) { return frame_ - it->second->lastUsed > 120; };
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (stale(it)) {
            if (it->second->texture) SDL_DestroyTexture(it->second->texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = baked_.begin(); it != baked_.end();)
        if (stale(it))
            DropBaked(it++);
        else
            ++it;
}

// ---------------------------------------------------------------- read back

Color SdlRenderer::ReadPixel(Vector2 screenPoint) {
    // Points outside the picture are moved to its nearest edge pixel.
    int x = std::clamp(static_cast<int>(screenPoint.x), 0, width_ - 1);
    // Screen points count from the bottom: on a height of 100, y 0 reads row 99.
    int y = std::clamp(height_ - 1 - static_cast<int>(screenPoint.y), 0, height_ - 1);
    SDL_Rect r{x, y, 1, 1};
    Uint32 pixel = 0;
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return Color::clear();
    // The pixel is packed as alpha, red, green, blue from the top byte down: 0xff800000 gives a
    // red of 128 / 255 at full alpha.
    return {((pixel >> 16) & 255) / 255.0f, ((pixel >> 8) & 255) / 255.0f, (pixel & 255) / 255.0f,
            ((pixel >> 24) & 255) / 255.0f};
}

bool SdlRenderer::SavePng(const std::filesystem::path& file) {
    int w = width_, h = height_;
    // A resized or high-density window has another pixel size than the logical one, and the shot
    // is taken at the real size.
    if (window_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                           shot->pitch) == 0;
    if (ok) {
        // The picture is opaque; the renderer's alpha channel is not.
        SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
        auto* px = static_cast<Uint32*>(shot->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px[y * (shot->pitch / 4) + x] |= 0xff000000u;
        ok = IMG_SavePNG(shot, file.c_str()) == 0;
    }
    // SDL_image reports its errors through SDL, so this text serves a failed read and a failed
    // write alike.
    if (!ok) Log::Error(fmt::format("[render] cannot write {}: {}", file.string(), SDL_GetError()));
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine::render
