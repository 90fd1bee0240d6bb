/*
 * Runs the built game as a separate process and judges it by its exit status, the picture it saves
 * and the text it prints. Run builds a shell command with its output sent to a file in the save
 * directory, and Load turns a saved picture into a flat list of pixels to compare. The last test
 * builds its own command, because it wants the window loop on SDL's offscreen driver instead of a
 * screenshot.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

namespace {

// The program itself, run offscreen as a person would: no display needed.
class ScreenshotTest : public TestWorld {
protected:
    int Run(const std::string& args) {
        std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + ORBCHAIN_BINARY +
                          " --save-dir " + saveDir().string() + " " + args + " > " +
                          (saveDir() / "out.txt").string() + " 2>&1";
        return std::system(cmd.c_str());
    }
    struct Picture {
        int w = 0, h = 0;
        std::vector<uint32_t> px;
    };
    Picture Load(const std::filesystem::path& file) {
        Picture p;
        SDL_Surface* raw = IMG_Load(file.c_str());
        // An unreadable file gives a 0 x 0 picture, which the size checks in the test then reject.
        if (!raw) return p;
        // One fixed format lets the tests pick colours out with shifts, whatever the file stored.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        p.w = s->w;
        p.h = s->h;
        for (int y = 0; y < s->h; ++y) {
            // pitch is the row length in bytes and may include padding, so each row is found
            // through it and only w pixels are copied.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
            p.px.insert(p.px.end(), row, row + s->w);
        }
        SDL_FreeSurface(s);
        return p;
    }
};

TEST_F(ScreenshotTest, LevelOneShowsItsChainRollingOnItsPath) {
    auto first = saveDir() / "first.png", later = saveDir() / "later.png";
    ASSERT_EQ(Run("--screenshot " + first.string() + " --level 1 --frames 1"), 0);
    ASSERT_EQ(Run("--screenshot " + later.string() + " --level 1 --frames 240"), 0);
    Picture a = Load(first), b = Load(later);
    ASSERT_EQ(b.w, 720);
    ASSERT_EQ(b.h, 1280);
    // The loop below indexes both pictures with one counter, so it must not start unless their
    // sizes match.
    ASSERT_EQ(a.px.size(), b.px.size());
    // The top left pixel stands for the background; drawn counts the pixels that differ from it.
    // At 720 x 1280 the limit of a twentieth is 46080 pixels.
    const uint32_t background = b.px.front();
    size_t drawn = 0, changed = 0, blue = 0;
    for (size_t i = 0; i < b.px.size(); ++i) {
        drawn += b.px[i] != background;
        changed += a.px[i] != b.px[i];
        uint32_t p = b.px[i];
        int r = (p >> 16) & 255, g = (p >> 8) & 255, bl = p & 255;
        blue += bl > 200 && r < 60 && g > 100 && g < 190;  // the first colour's balls
    }
    EXPECT_GT(drawn, b.px.size() / 20) << "the track, the hole and the cannon cover part of the screen";
    EXPECT_GT(changed, 2000u) << "the chain has rolled in since the first frame";
    EXPECT_GT(blue, 200u);
}

TEST_F(ScreenshotTest, AnUnwritableFileFailsWithAnError) {
    // The directory "missing" is never created here, so the picture can't be written.
    EXPECT_NE(Run("--screenshot " + (saveDir() / "missing" / "shot.png").string() + " --frames 1"), 0);
}

TEST_F(ScreenshotTest, TheWindowLoopRunsOnAHiddenDriverAndQuitsCleanly) {
    std::string cmd = std::string("SDL_VIDEODRIVER=offscreen ") + ORBCHAIN_BINARY + " --save-dir " +
                      saveDir().string() + " --level 1 --frames 10 > " + (saveDir() / "out.txt").string() +
                      " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream out(saveDir() / "out.txt");
    std::string text((std::istreambuf_iterator<char>(out)), {});
    EXPECT_NE(text.find("10 frames in the window"), std::string::npos) << text;
}

}  // namespace
