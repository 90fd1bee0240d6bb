/*
 * Draws small scenes into a 360 x 640 offscreen target and reads pixels back to check order,
 * shapes, clipping, fading, text, trails and memory use. The fixture registers two test sprites in
 * the shared catalogue and creates the camera; a test then places objects, draws a frame and
 * samples it, through At for a world point or ReadPixel for a screen point, so a read shows the
 * last frame drawn. World sizes come out at 64 pixels a unit, and screen y grows upward. The
 * catalogue tests at the end need no renderer and mainly load JSON files they write themselves.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/SortingGroup.h"
#include "engine/SpriteRenderer.h"
#include "engine/TrailRenderer.h"
#include "engine/WillRenderHandler.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using engine::render::SdlRenderer;
using engine::render::SpriteCatalog;
using engine::render::SpriteDef;

namespace {

// Black, so a half-transparent colour over it reads as half its own channels, which the fading
// tests count on.
constexpr Color BACKGROUND{0, 0, 0, 1};
constexpr Color RED{1, 0, 0, 1};
constexpr Color BLUE{0, 0, 1, 1};

// Compares colour without alpha. The tolerance of 0.02 is about five steps of an 8-bit channel,
// enough for rounding but far too small to confuse red, blue and black.
bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f;
}

// Picks its sprite's colour just before the frame is drawn, as a ball's look does.
class LateTint : public Behaviour, public IWillRenderHandler {
public:
    Color tint = BLUE;
    int calls = 0;
    void OnWillRenderObject() override {
        ++calls;
        // The object must also carry a SpriteRenderer, as the result is used without a null check.
        GetComponent<SpriteRenderer>()->color = tint;
    }
};

class RenderTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        renderer = SdlRenderer::CreateOffscreen(360, 640);
        // A failed assertion ends SetUp here. gtest then skips the test body but still runs
        // TearDown, which therefore has to cope with a null renderer and no camera.
        ASSERT_NE(renderer, nullptr);
        // This catalogue is shared and outlives the fixture's objects, so test sprites go under a
        // "Test/" prefix, away from the names the game uses.
        auto& catalog = SpriteCatalog::Get();
        SpriteDef disc, square;
        disc.shape = SpriteDef::Shape::Circle;
        square.shape = SpriteDef::Shape::Rect;
        catalog.Add("Test/Disc", disc);
        catalog.Add("Test/Square", square);
        auto* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        // From z -10 an object at z -1 is 9 units away and one at z 0 is 10, so a smaller z is
        // nearer. The depth cases below rely on it.
        camGo->transform()->SetPosition({0, 0, -10});
        cam = camGo->AddComponent<Camera>();
        cam->backgroundColor = BACKGROUND;
    }
    void TearDown() override {
        // Detach the backend before the renderer is destroyed: a test may have handed Graphics a
        // raw pointer to it, which would dangle after the reset.
        engine::render::Graphics::SetBackend(nullptr);
        renderer.reset();
        // The screen size is static, so without this the next test would start with whatever size
        // this one left.
        Camera::SetScreenSize(SdlRenderer::WIDTH, SdlRenderer::HEIGHT);
        TestWorld::TearDown();
    }
    SpriteRenderer* Sprite(const char* sprite, Vector3 at, Color color, int order = 0) {
        auto* go = GameObject::Create(sprite);
        go->transform()->SetPosition(at);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->color = color;
        r->sortingOrder = order;
        return r;
    }
    // Turns a world point into screen pixels with the fixture's camera, drops the depth and reads
    // that pixel. It needs a DrawFrame after the last change to the scene, or it reports the older
    // picture.
    Color At(Vector3 world) { return renderer->ReadPixel(Vector2(cam->WorldToScreenPoint(world))); }
    // The canvas keeps its default mode, which draws over the world. Its elements are placed in
    // screen pixels, so (180, 320) is the middle of the 360 x 640 target.
    GameObject* ScreenCanvas() {
        auto* go = GameObject::Create("Canvas");
        go->AddComponent<Canvas>();
        return go;
    }
    std::unique_ptr<SdlRenderer> renderer;
    Camera* cam = nullptr;
};

TEST_F(RenderTest, ABallShowsItsColourAtItsScreenPointAndHiddenOnesNothing) {
    Sprite("Test/Disc", {1, 2, 0}, RED);
    // Blue is used for the two that must not show, each at a place of its own, so a stray one
    // would stand out against the black background.
    auto* hidden = Sprite("Test/Disc", {-1, -2, 0}, BLUE);
    hidden->gameObject()->SetActive(false);
    auto* off = Sprite("Test/Disc", {-1, 2, 0}, BLUE);
    off->SetEnabled(false);
    renderer->DrawFrame();
    EXPECT_TRUE(Near(At({1, 2, 0}), RED));
    EXPECT_TRUE(Near(At({1.7f, 2, 0}), BACKGROUND)) << "a unit disc ends half a unit out";
    EXPECT_TRUE(Near(At({-1, -2, 0}), BACKGROUND)) << "an inactive object is not drawn";
    EXPECT_TRUE(Near(At({-1, 2, 0}), BACKGROUND)) << "a disabled renderer is not drawn";
}

TEST_F(RenderTest, LayersThenOrdersThenDepthDecideWhatIsOnTop) {
    struct Case {
        const char* redLayer;
        int redOrder;
        float redZ;
        const char* blueLayer;
        int blueOrder;
        float blueZ;
        Color top;
    };
    // In the third row UI at order -5 beats Default at 10, so the layer is compared before the
    // order. In the last row layer and order are equal and only z is left to decide.
    const Case cases[] = {
        {"Default", 0, 0, "Default", 1, 0, BLUE}, {"Default", 2, 0, "Default", 1, 0, RED},
        {"UI", -5, 0, "Default", 10, 0, RED},     {"Default", 0, 0, "Dragon", 0, 0, BLUE},
        {"Default", 0, -1, "Default", 0, 0, RED},  // nearer the camera
    };
    for (const Case& c : cases) {
        auto* red = Sprite("Test/Square", {0, 0, c.redZ}, RED, c.redOrder);
        red->sortingLayerName = c.redLayer;
        // Red spans x from -0.5 to 0.5 and blue from -0.3 to 0.7. The probe at 0.1 is inside both,
        // so its colour tells which one is on top.
        auto* blue = Sprite("Test/Square", {0.2f, 0, c.blueZ}, BLUE, c.blueOrder);
        blue->sortingLayerName = c.blueLayer;
        renderer->DrawFrame();
        EXPECT_TRUE(Near(At({0.1f, 0, 0}), c.top))
            << c.redLayer << " " << c.redOrder << " vs " << c.blueLayer << " " << c.blueOrder;
        // Remove both squares before the next row, or they would still cover the probe point and
        // could decide its colour.
        world().DestroyImmediate(red->gameObject());
        world().DestroyImmediate(blue->gameObject());
    }
}

TEST_F(RenderTest, ASortingGroupSortsItsChildrenAsOne) {
    auto* group = GameObject::Create("Group");
    group->AddComponent<SortingGroup>()->sortingOrder = 5;
    // On its own, -100 would put red below blue's 4. The group's 5 stands in for it against
    // sprites outside the group.
    auto* inside = Sprite("Test/Square", {0, 0, 0}, RED, -100);
    inside->transform()->SetParent(group->transform());
    Sprite("Test/Square", {0, 0, 0}, BLUE, 4);
    renderer->DrawFrame();
    EXPECT_TRUE(Near(At({0, 0, 0}), RED));
}

TEST_F(RenderTest, TwoSortingGroupsNeverInterleave) {
    struct Case {
        float redGroupZ, blueGroupZ;
        Color top;
    };
    // Red's own order is higher, but groups sort whole: the later group, or the
    // one nearer the camera, is on top of all of the other.
    const Case cases[] = {{0, 0, BLUE}, {-1, 0, RED}, {0, 1, RED}};
    for (const Case& c : cases) {
        auto* redGroup = GameObject::Create("Red group");
        redGroup->transform()->SetPosition({0, 0, c.redGroupZ});
        redGroup->AddComponent<SortingGroup>();
        auto* blueGroup = GameObject::Create("Blue group");
        blueGroup->transform()->SetPosition({0, 0, c.blueGroupZ});
        blueGroup->AddComponent<SortingGroup>();
        // Compared sprite by sprite, red's 10 would beat blue's 0 in the first row too. Blue is
        // expected there because the groups tie on order and depth and the blue one was created
        // later.
        auto* red = Sprite("Test/Square", {0, 0, 0}, RED, 10);
        red->transform()->SetParent(redGroup->transform());
        auto* blue = Sprite("Test/Square", {0.2f, 0, 0}, BLUE, 0);
        blue->transform()->SetParent(blueGroup->transform());
        renderer->DrawFrame();
        EXPECT_TRUE(Near(At({0.1f, 0, 0}), c.top)) << c.redGroupZ << " vs " << c.blueGroupZ;
        world().DestroyImmediate(redGroup);
        world().DestroyImmediate(blueGroup);
    }
}

TEST_F(RenderTest, BakedShapesStayWithinTheirMemoryBound) {
    // A panel on a scale tween, from a button's size to beyond the screen.
    auto* panel = Sprite("Test/Square", {0, 0, 0}, RED);
    size_t most = 0;
    for (int frame = 0; frame < 110; ++frame) {
        // At 64 pixels a unit the first frame is 1.5 * 64 = 96 px wide and the last, at scale
        // 34.2, about 2189 px.
        float scale = 1.5f + frame * 0.3f;  // 96 px to over 2000 px
        panel->transform()->SetLocalScale({scale, scale, 1});
        renderer->DrawFrame();
        // Track the peak over the whole tween, since a reading after the last frame would miss a
        // bulge that had already been dropped.
        most = std::max(most, renderer->bakedBytes());
    }
    EXPECT_LE(most, 16u << 20) << "a growing shape reuses a few baked sizes";
    EXPECT_TRUE(Near(At({0, 0, 0}), RED)) << "a shape too big to bake is still drawn";
    world().DestroyImmediate(panel->gameObject());

    // Many different shapes of a bakeable size: the least recently drawn go.
    std::vector<SpriteRenderer*> shapes;
    // Each shape gets its own catalogue name, so one baked copy can't serve them all. Eighty
    // squares of about 500 x 500 px come to some 20 million pixels, meant to be more than the
    // cache may hold.
    for (int i = 0; i < 80; ++i) {
        std::string name = "Test/Big" + std::to_string(i);
        SpriteDef def;
        def.shape = SpriteDef::Shape::Rect;
        SpriteCatalog::Get().Add(name, def);
        // The order rises with i, so the last shape, i = 79, lies on top; 79 is odd, which makes
        // it red.
        shapes.push_back(Sprite(name.c_str(), {0, 0, 0}, i % 2 ? RED : BLUE, i));
        shapes.back()->transform()->SetLocalScale({7.8f, 7.8f, 1});  // about 500 px
    }
    renderer->DrawFrame();
    EXPECT_LE(renderer->bakedBytes(), SdlRenderer::MAX_BAKED_BYTES);
    // The lower bound shows that the cache really filled up. Without it, a renderer that threw
    // everything away after each use would pass as well.
    EXPECT_GT(renderer->bakedBytes(), SdlRenderer::MAX_BAKED_BYTES / 2);
    EXPECT_TRUE(Near(At({0, 0, 0}), RED)) << "the last drawn is on top";
}

TEST_F(RenderTest, AScreenshotOfAWorldThatQuitEarlyShowsWhereItStopped) {
    class QuitSoon : public Behaviour {
    public:
        int frames = 0;
        void Update() override {
            if (++frames == 3) World::Get().Quit();
        }
    };
    Sprite("Test/Square", {0, 0, 0}, RED)->gameObject()->AddComponent<QuitSoon>();
    // 100 is the most frames to run. The world quits during its third Update, so Run returns 3,
    // and the picture must still hold the scene at that point.
    EXPECT_EQ(engine::render::FrameCapture::Run(world(), *renderer, 100, FRAME), 3);
    EXPECT_TRUE(Near(At({0, 0, 0}), RED));
}

TEST_F(RenderTest, ALookHandlerMayAddComponentsWhileAsked) {
    class Grower : public Behaviour, public IWillRenderHandler {
    public:
        int calls = 0;
        void OnWillRenderObject() override {
            // Grow on the first call only. Adding 16 components at once is likely to make a
            // growing component list move its storage while the renderer is still going through
            // the handlers.
            if (++calls == 1)
                for (int i = 0; i < 16; ++i)
                    gameObject()->AddComponent<LateTint>()->tint = RED;
        }
    };
    auto* r = Sprite("Test/Square", {0, 0, 0}, BLUE);
    auto* grower = r->gameObject()->AddComponent<Grower>();
    renderer->DrawFrame();
    EXPECT_EQ(grower->calls, 1);
    // Whether handlers added during the first draw are asked in that same frame is left open, so
    // the colour is checked after a second draw, when they are in place from the start.
    renderer->DrawFrame();
    EXPECT_TRUE(Near(At({0, 0, 0}), RED));
}

TEST_F(RenderTest, ShapesAreDrawnWholeAndTranslucentOnesKeepTheirColour) {
    struct Case {
        SpriteDef::Shape shape;
        std::vector<Vector2> inside;  // offsets from the centre, in units of the sprite's size
        std::vector<Vector2> outside;
    };
    using S = SpriteDef::Shape;
    // For the diamond, the edge is where |x| + |y| = 0.5: (0.35, 0) is inside, while (0.4, 0.4)
    // adds up to 0.8 and is outside. The star and triangle points also fix which way is up, and
    // the ring's centre must stay empty.
    const Case cases[] = {
        {S::Diamond,
         {{0, 0}, {0.35f, 0}, {-0.35f, 0}, {0, 0.35f}, {0, -0.35f}},
         {{0.4f, 0.4f}, {-0.4f, -0.4f}}},
        {S::Triangle, {{0, 0}, {0, 0.35f}, {-0.25f, -0.4f}, {0.25f, -0.4f}}, {{-0.4f, 0.4f}, {0.4f, 0.4f}}},
        {S::Hexagon, {{0, 0}, {0.4f, 0}, {-0.4f, 0}, {0, 0.45f}}, {{0.48f, 0.48f}}},
        {S::Star, {{0, 0}, {0, 0.4f}}, {{0, -0.45f}}},
        {S::Ring, {{0.45f, 0}, {-0.45f, 0}, {0, 0.45f}}, {{0, 0}, {0.2f, 0}}},
        {S::RoundRect, {{0, 0}, {0.45f, 0}, {0, -0.45f}}, {{0.49f, 0.49f}}},
    };
    for (const Case& c : cases) {
        SpriteDef def;
        def.shape = c.shape;
        def.color = RED;
        // Every case reuses this name, so the new definition has to replace the old one, along
        // with anything the renderer baked from it.
        SpriteCatalog::Get().Add("Test/Shape", def);
        auto* r = Sprite("Test/Shape", {0, 0, 0}, Color::white());
        // At 4 units a side, an offset of 0.35 lands 1.4 units from the centre, about 90 px, which
        // leaves room between the probes and the antialiased edges.
        r->size = {4, 4};
        renderer->DrawFrame();
        for (Vector2 in : c.inside)
            EXPECT_TRUE(Near(At({in.x * 4, in.y * 4, 0}), RED))
                << int(c.shape) << " at " << in.x << "," << in.y;
        for (Vector2 out : c.outside)
            EXPECT_TRUE(Near(At({out.x * 4, out.y * 4, 0}), BACKGROUND))
                << int(c.shape) << " at " << out.x << "," << out.y;
        world().DestroyImmediate(r->gameObject());
    }
    // Half-transparent white over black reads as mid grey, not darker.
    SpriteDef veil;
    veil.shape = SpriteDef::Shape::Circle;
    veil.color = {1, 1, 1, 0.5f};
    SpriteCatalog::Get().Add("Test/Veil", veil);
    Sprite("Test/Veil", {0, 0, 0}, Color::white());
    renderer->DrawFrame();
    // Applying alpha twice, once in the baked pixels and again when blending, would give 0.5 * 0.5
    // = 0.25, well outside the tolerance.
    EXPECT_NEAR(At({0, 0, 0}).r, 0.5f, 0.03f);
}

TEST_F(RenderTest, TheDrawPhaseDrawsEachFrameThroughTheBackend) {
    engine::render::Graphics::SetBackend(renderer.get());
    auto* r = Sprite("Test/Square", {0, 0, 0}, RED);
    // There is no DrawFrame call here: with a backend set, stepping the world must draw by itself.
    Step();
    EXPECT_TRUE(Near(At({0, 0, 0}), RED));
    r->color = BLUE;
    Step();
    EXPECT_TRUE(Near(At({0, 0, 0}), BLUE));
}

TEST_F(RenderTest, LooksAreSettledJustBeforeADrawnFrameOnly) {
    auto* r = Sprite("Test/Square", {0, 0, 0}, RED);
    auto* late = r->gameObject()->AddComponent<LateTint>();
    // No backend is set in this test, so these three steps run the world without drawing it.
    Step(3);
    EXPECT_EQ(late->calls, 0) << "frames that are not drawn ask for no look";
    renderer->DrawFrame();
    EXPECT_EQ(late->calls, 1);
    EXPECT_TRUE(Near(At({0, 0, 0}), BLUE));
}

TEST_F(RenderTest, TextIsDrawnInsideItsRect) {
    auto* canvas = ScreenCanvas();
    auto* label = GameObject::Create("Label", canvas->transform());
    auto* rt = RectTransform::Of(label);
    // 200 pixels for eleven characters leaves about 18 each, tight for size 40, so best fit has to
    // work for the text to stay inside.
    rt->SetSizeDelta({200, 60});
    label->transform()->SetPosition({180, 320, 0});
    auto* text = label->AddComponent<Text>();
    text->text = "HELLO WORLD";
    text->fontSize = 40;
    text->bestFit = true;
    renderer->DrawFrame();
    int inside = 0, outside = 0;
    for (int y = 250; y < 390; y += 2)
        for (int x = 40; x < 320; x += 2) {
            bool lit = renderer->ReadPixel({float(x), float(y)}).r > 0.5f;
            // The rect is 200 x 60 around (180, 320), so it covers x 80 to 280 and y 290 to 350.
            // The scan reaches 40 px further on each side to catch text that spills out.
            bool in = x >= 80 && x <= 280 && y >= 290 && y <= 350;
            (in ? inside : outside) += lit;
        }
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0) << "best fit keeps the text within its rect";
}

TEST_F(RenderTest, OverlayCanvasDrawsOverTheWorldAndFillAmountCutsAnImage) {
    // 10 x 10 units cover the whole view, which is 360 / 64 = 5.6 units wide and 10 high, so blue
    // shows wherever the canvas draws nothing.
    Sprite("Test/Square", {0, 0, 0}, BLUE)->size = {10, 10};
    auto* canvas = ScreenCanvas();
    auto* bar = GameObject::Create("Bar", canvas->transform());
    RectTransform::Of(bar)->SetSizeDelta({200, 40});
    bar->transform()->SetPosition({180, 320, 0});
    auto* img = bar->AddComponent<Image>();
    img->color = RED;
    img->type = Image::Type::Filled;
    // The bar covers x 80 to 280. Half filled from the left it ends at 180, so 120 is in the red
    // part and 240 in the empty one.
    img->SetFillAmount(0.5f);
    renderer->DrawFrame();
    EXPECT_TRUE(Near(renderer->ReadPixel({120, 320}), RED));
    EXPECT_TRUE(Near(renderer->ReadPixel({240, 320}), BLUE)) << "the unfilled half shows the world behind";
    canvas->GetComponent<Canvas>()->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    // In camera mode the order counts against sprites as well: -1 is below the blue square's 0, so
    // the bar disappears behind it.
    canvas->GetComponent<Canvas>()->sortingOrder = -1;
    renderer->DrawFrame();
    EXPECT_TRUE(Near(renderer->ReadPixel({120, 320}), BLUE)) << "a camera canvas sorts with the world";
}

TEST_F(RenderTest, AMaskClipsWhatIsBelowItAndAGroupFadesIt) {
    auto* canvas = ScreenCanvas();
    auto* view = GameObject::Create("View", canvas->transform());
    RectTransform::Of(view)->SetSizeDelta({100, 100});
    view->transform()->SetPosition({180, 320, 0});
    view->AddComponent<RectMask2D>();
    auto* content = GameObject::Create("Content", view->transform());
    // The content covers x 30 to 330 but the mask only 130 to 230. The probe at 260 is therefore
    // on the image and is black only if the mask clips it.
    RectTransform::Of(content)->SetSizeDelta({300, 300});
    content->transform()->SetPosition({180, 320, 0});
    content->AddComponent<Image>()->color = RED;
    renderer->DrawFrame();
    EXPECT_TRUE(Near(renderer->ReadPixel({180, 320}), RED));
    EXPECT_TRUE(Near(renderer->ReadPixel({260, 320}), BACKGROUND)) << "outside the mask";
    // The group sits on the parent, so the fade has to reach the child image: red 1 * 0.5 over
    // black reads 0.5.
    view->AddComponent<CanvasGroup>()->alpha = 0.5f;
    renderer->DrawFrame();
    EXPECT_NEAR(renderer->ReadPixel({180, 320}).r, 0.5f, 0.03f);
}

TEST_F(RenderTest, AGaugeMaterialsProgressFillsItsImageFromTheBottom) {
    auto* canvas = ScreenCanvas();
    auto* gauge = GameObject::Create("Liquid", canvas->transform());
    RectTransform::Of(gauge)->SetSizeDelta({40, 200});
    gauge->transform()->SetPosition({180, 320, 0});
    auto* img = gauge->AddComponent<Image>();
    img->color = RED;
    // The gauge covers y 220 to 420, so a quarter of its 200 px fills up to 270: 230 is red and
    // 300 still empty. At progress 1 even 410, near the top, is red.
    img->material.SetFloat(Material::PROGRESS, 0.25f);
    renderer->DrawFrame();
    EXPECT_TRUE(Near(renderer->ReadPixel({180, 230}), RED));
    EXPECT_TRUE(Near(renderer->ReadPixel({180, 300}), BACKGROUND));
    img->material.SetFloat(Material::PROGRESS, 1);
    renderer->DrawFrame();
    EXPECT_TRUE(Near(renderer->ReadPixel({180, 410}), RED));
}

TEST_F(RenderTest, LinesAndParticlesShowTheirColours) {
    auto* go = GameObject::Create("Path");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositions({{-2, 1, 0}, {2, 1, 0}});
    // A width of 0.3 around y = 1 reaches from 0.85 to 1.15, so the probe at 1.4 is clear of the
    // line.
    line->SetWidth(0.3f);
    line->SetColor(RED);
    auto* fx = GameObject::Create("Fx");
    fx->transform()->SetPosition({0, -2, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->startColor = BLUE;
    // Without speed the particles stay at the emitter, which is where the pixel is read. The world
    // is not stepped first, so they must be there in the very first drawn frame.
    ps->startSpeed = 0;
    ps->startSize = 0.5f;
    renderer->DrawFrame();
    EXPECT_TRUE(Near(At({0, 1, 0}), RED));
    EXPECT_TRUE(Near(At({0, 1.4f, 0}), BACKGROUND));
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_GT(At({0, -2, 0}).b, 0.5f);
}

TEST_F(RenderTest, ATrailFollowsItsObjectAndFades) {
    auto* go = GameObject::Create("Shot");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->startWidth = trail->endWidth = 0.3f;
    trail->startColor = trail->endColor = BLUE;
    // One second at 3 units a second: only the last half second, 1.5 units, stays.
    for (int i = 0; i <= 60; ++i) {
        // With i running from 0 to 60 inclusive, the object starts at -3 and ends at exactly -3 +
        // 0.05 * 60 = 0.
        go->transform()->SetPosition({-3 + 0.05f * i, 0, 0});
        Step();
    }
    ASSERT_GT(trail->positionCount(), 2);
    EXPECT_NEAR(trail->points().back().position.x, 0, 1e-4f) << "the head is the object";
    // Points run from the oldest to the newest. The tail should be near -1.5; the extra 0.06
    // allows for one more step of 0.05, and the upper bound makes sure the trail isn't cut short.
    EXPECT_GE(trail->points().front().position.x, -1.5f - 0.06f);
    EXPECT_LT(trail->points().front().position.x, -1.3f);
    renderer->DrawFrame();
    EXPECT_TRUE(Near(At({-0.6f, 0, 0}), BLUE));
    EXPECT_TRUE(Near(At({-2.0f, 0, 0}), BACKGROUND));
    // One second is twice the trail's time, so the points left by the movement have run out.
    StepSeconds(1);
    EXPECT_LE(trail->positionCount(), 2) << "a still object leaves no trail";
}

TEST_F(RenderTest, UnknownSpritesDrawAPlaceholderAndLogOnce) {
    Sprite("Test/NoSuchSprite", {0, 0, 0}, Color::white());
    renderer->DrawFrame();
    // The second draw meets the same unknown name again and must not log another line.
    renderer->DrawFrame();
    int lines = 0;
    for (auto& r : logs())
        if (r.message.find("Test/NoSuchSprite") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST_F(RenderTest, SavesTheFrameAsAPng) {
    Sprite("Test/Disc", {0, 0, 0}, RED);
    renderer->DrawFrame();
    auto file = saveDir() / "shot.png";
    ASSERT_TRUE(renderer->SavePng(file));
    // IMG_Load hands over a new surface, which the test has to free itself.
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 360);
    EXPECT_EQ(s->h, 640);
    SDL_FreeSurface(s);
    // The folders in this path don't exist. SavePng must report the failure instead of creating
    // them or claiming success.
    EXPECT_FALSE(renderer->SavePng(saveDir() / "no" / "such" / "dir.png"));
}

class SpriteCatalogTest : public TestWorld {};

TEST_F(SpriteCatalogTest, BadEntriesAreLoggedAndSkipped) {
    Color c;
    EXPECT_TRUE(SpriteCatalog::ParseColor("#ff000080", c));
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(c.a, 0.5f, 0.01f);
    EXPECT_FALSE(SpriteCatalog::ParseColor("red", c));
    EXPECT_FALSE(SpriteCatalog::ParseColor("#12345", c));
    auto dir = std::filesystem::temp_directory_path() / "orbchain-catalog-test";
    std::filesystem::create_directories(dir);
    auto file = dir / "sprites.json";
    {
        // The unnamed stream is destroyed at the end of this statement, which closes and flushes
        // the file before Load opens it.
        std::ofstream(file) << R"({"Good": {"shape": "star", "color": "#00ff00"}, "Bad": 3,
                                   "Escape": {"png": "../../etc/passwd"}})";
    }
    SpriteCatalog catalog;
    // One bad entry does not fail the load: the number under "Bad" is skipped and the rest is
    // kept. Load returns false further down, where the file as a whole can't be parsed.
    EXPECT_TRUE(catalog.Load(file));
    ASSERT_NE(catalog.Find("Good"), nullptr);
    EXPECT_EQ(catalog.Find("Good")->shape, SpriteDef::Shape::Star);
    EXPECT_EQ(catalog.Find("Bad"), nullptr);
    // The entry itself survives with its PNG path left empty, unlike "Bad", which is not in the
    // catalogue at all.
    ASSERT_NE(catalog.Find("Escape"), nullptr);
    EXPECT_TRUE(catalog.Find("Escape")->png.empty()) << "PNGs stay inside the sprites folder";
    { std::ofstream(file) << "{ not json"; }
    SpriteCatalog broken;
    EXPECT_FALSE(broken.Load(file));
    EXPECT_TRUE(Logged("is not a JSON object of sprites"));
    EXPECT_TRUE(Logged("names a PNG outside assets/sprites"));
    std::filesystem::remove_all(dir);
}

TEST_F(SpriteCatalogTest, PngsAreOnlyTakenFromInsideTheSpritesFolder) {
    auto dir = saveDir() / "catalog";
    std::filesystem::create_directories(dir / "sprites" / "Ball");
    // The files hold plain text instead of images, so Load has to settle the paths without
    // decoding them. The secret file really exists, so an empty path below can't be put down to a
    // missing file.
    for (auto file : {dir / "secret.png", dir / "sprites" / "Ball" / "Red.png", dir / "sprites" / "Flag.png"})
        std::ofstream(file) << "png";
    const std::string outside = (dir / "secret").string();
    {
        // An entry without a "png" is looked up by its own name, so names need the same check as
        // explicit paths. The absolute name matters because joining a folder with an absolute path
        // in std::filesystem drops the folder.
        std::ofstream(dir / "sprites.json") << "{\"../secret\": {}, \"" << outside
                                            << "\": {}, \"Ball/Red\": {}, \"Via\": {\"png\": "
                                               "\"Ball/../../secret.png\"}, \"Flag\": {\"png\": "
                                               "\"Ball/../Flag.png\"}}";
    }
    SpriteCatalog catalog;
    ASSERT_TRUE(catalog.Load(dir / "sprites.json"));
    const std::pair<std::string, std::filesystem::path> cases[] = {
        {"../secret", {}},
        {outside, {}},
        {"Via", {}},
        {"Ball/Red", dir / "sprites" / "Ball" / "Red.png"},
        {"Flag", dir / "sprites" / "Flag.png"},
    };
    for (const auto& [name, png] : cases) {
        ASSERT_NE(catalog.Find(name), nullptr) << name;
        // Paths compare by their text, so Flag's "Ball/../Flag.png", which stays inside the
        // folder, must come back in its shortened form to match.
        EXPECT_EQ(catalog.Find(name)->png, png) << name;
    }
    EXPECT_TRUE(Logged("names a PNG outside assets/sprites"));
}

TEST_F(SpriteCatalogTest, TheShippedCatalogueHasTheGameSprites) {
    auto& catalog = SpriteCatalog::Get();
    // Looks in the shared catalogue, not a local one, so these names must already be loaded when
    // the test starts.
    for (const char* name : {"Ball/Colour", "Ball/Diamond", "Ball/Bomb", "Overlay/Shadow", "Overlay/Ice1",
                             "Hole", "Cannon/Base", "UI/Button", "UI/Panel"})
        EXPECT_NE(catalog.Find(name), nullptr) << name;
}

}  // namespace
