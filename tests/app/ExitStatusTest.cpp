// The program's exit status: a level that cannot be played fails every kind of run alike.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/AssetsWithout.h"
#include "tests/support/TestWorld.h"

namespace {

class ExitStatusTest : public TestWorld {
protected:
    // The exit status of the program run with `args`; its output in `text`.
    int Run(const std::string& env, const std::string& args, std::string& text) {
        auto out = saveDir() / "out.txt";
        std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + env + " " + ORBCHAIN_BINARY +
                          " --save-dir " + (saveDir() / "save").string() + " " + args + " > " + out.string() +
                          " 2>&1";
        int status = std::system(cmd.c_str());
        std::ifstream in(out);
        text.assign(std::istreambuf_iterator<char>(in), {});
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(ExitStatusTest, AMissingLevelFailsHeadlessOnScreenAndInAScreenshot) {
    const auto shot = saveDir() / "shot.png";
    // Every level up to the replay threshold is committed: take one away.
    const std::string assets =
        "ORBCHAIN_ASSETS=" + AssetsWithout(saveDir() / "assets", "Levels/Level_99.json").string() + " ";
    struct Case {
        const char* name;
        std::string env, args;
    };
    const Case cases[] = {
        // Below the level from which random levels are played, so the missing file is the one asked for.
        {"headless", assets, "--headless --level 99 --frames 30"},
        {"screenshot", assets, "--screenshot " + shot.string() + " --level 99 --frames 30"},
        {"window", assets + "SDL_VIDEODRIVER=offscreen", "--level 99 --frames 30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        EXPECT_EQ(Run(c.env, c.args, text), 1) << text;
        EXPECT_NE(text.find("Level file Levels/Level_99: not found"), std::string::npos) << text;
        EXPECT_NE(text.find("orbchain: level 99 could not be loaded"), std::string::npos) << text;
    }
    EXPECT_FALSE(std::filesystem::exists(shot));
}

}  // namespace
