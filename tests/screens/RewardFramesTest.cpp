// Offscreen frames of a coins flight half-way and of a rising card, written as
// PNGs into the build folder for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Graphics.h"
#include "engine/render/SdlRenderer.h"
#include "scenes/HeaderBar.h"
#include "scenes/UiParts.h"
#include "tests/screens/RewardsFixture.h"

using engine::Color;
using engine::Vector3;
using engine::render::SdlRenderer;

namespace {

class RewardFramesTest : public RewardsFixture {
protected:
    std::unique_ptr<SdlRenderer> renderer;
    RewardsDispatcherController* d = nullptr;

    void SetUp() override {
        RewardsFixture::SetUp();
        renderer = SdlRenderer::CreateOffscreen();
        ASSERT_NE(renderer, nullptr);
        engine::GameObject* canvas = scenes::ScreenCanvas("Backdrop", 0);
        scenes::FullPanel(canvas->transform(), "Background", Color{0.18f, 0.42f, 0.3f, 1});
        d = BuildDispatcher();
        ASSERT_NE(d, nullptr);
    }
    // The game's own header, so the pictures show the counters the rewards land on.
    void BuildHeaderCounters() override { scenes::BuildHeader(true); }
    void TearDown() override {
        engine::render::Graphics::SetBackend(nullptr);
        renderer.reset();
        RewardsFixture::TearDown();
    }
    std::filesystem::path Write(const char* name) {
        const auto dir = std::filesystem::path(ORBCHAIN_BINARY).parent_path() / "reward-frames";
        std::filesystem::create_directories(dir);
        renderer->DrawFrame();
        EXPECT_TRUE(renderer->SavePng(dir / name));
        return dir / name;
    }
    static bool Coin(Color c) { return c.r > 0.9f && c.g > 0.6f && c.g < 0.85f && c.b < 0.2f; }
    // Coin-coloured pixels in a box of screen points (y up from the bottom), every 4 pixels.
    int CoinPixels(float x0, float y0, float x1, float y1) {
        int n = 0;
        for (float x = x0; x < x1; x += 4)
            for (float y = y0; y < y1; y += 4) n += Coin(renderer->ReadPixel({x, y}));
        return n;
    }
};

TEST_F(RewardFramesTest, CoinsHalfWayCurveTowardTheCoinCounter) {
    d->GainCoins("1500", false, {});
    StepSeconds(0.9);
    auto file = Write("coins-half-way.png");
    EXPECT_TRUE(std::filesystem::exists(file));
    // Leaving from the middle, curving out to the right and landing top left: the
    // first coins are near the counter, the last still on the curve, none below.
    const float midX = SdlRenderer::WIDTH / 2.0f, height = SdlRenderer::HEIGHT;
    EXPECT_GT(CoinPixels(0, height * 0.8f, midX, height), 20) << "by the coin counter";
    EXPECT_GT(CoinPixels(midX, height * 0.5f, SdlRenderer::WIDTH, height * 0.8f), 20) << "on the curve";
    EXPECT_EQ(CoinPixels(0, 0, SdlRenderer::WIDTH, height * 0.4f), 0);
}

TEST_F(RewardFramesTest, ACardRisesWhereItWasWon) {
    d->GainRewardFade(Vector3{360, 500, 0}, "UI/Coin", "3", false, 1.5f);
    StepSeconds(0.7);
    Write("card-rising.png");
    // Won at 500 from the bottom, it now stands higher, grown to its size.
    EXPECT_GT(CoinPixels(260, 560, 460, 720), 200);
    EXPECT_EQ(CoinPixels(260, 300, 460, 450), 0);
}

}  // namespace
