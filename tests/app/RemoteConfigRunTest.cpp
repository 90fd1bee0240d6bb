// The program pointed at a remote document: a changed document is applied and
// the log says which steps ran; a broken or unreachable server leaves the defaults.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/TestHttpServer.h"
#include "tests/support/TestWorld.h"

namespace {

// Runs the built program as a child process against an HTTP server inside the test and judges it
// by its log. Each test gets a new server, so hit counts start afresh.
class RemoteConfigRunTest : public TestWorld {
protected:
    std::string Run(const std::string& url) {
        std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + ORBCHAIN_BINARY +
                          " --headless --frames 20 --save-dir " + (saveDir() / "save").string() +
                          " --remote-config '" + url + "' 2>&1";
        std::string out;
        // Reading to end of file before pclose keeps a long log from filling the pipe and blocking
        // the program. The exit status is dropped; if popen fails the text is empty and the
        // searches for expected lines fail.
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[4096];
            while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
            pclose(p);
        }
        return out;
    }
    TestHttpServer server;
};

TEST_F(RemoteConfigRunTest, AChangedDocumentIsAppliedStepByStep) {
    // The three nested reminders are one value, hence 2 keys in the log. Steps 1 and 20 are
    // expected although neither name they print is in this document.
    server.Set("/rc", {200, R"({"startCoins": 900, "powerUps_UseReminder": {"Bomb": "9", "Freeze Time": "9", "Color Bomb": "9"}})", "", {}});
    std::string out = Run(server.Url("/rc"));
    EXPECT_NE(out.find("fetched 2 keys from " + server.Url("/rc")), std::string::npos) << out;
    EXPECT_NE(out.find("step 1 applied: levels_Difficulty_Data"), std::string::npos) << out;
    EXPECT_NE(out.find("step 20 applied: boosters_Config"), std::string::npos) << out;
    EXPECT_EQ(server.hits("/rc"), 1);
}

TEST_F(RemoteConfigRunTest, ABrokenDocumentLeavesTheDefaultsWithAClearLine) {
    // The outer document is valid JSON and the damage sits inside one string value, so the fetch
    // succeeds and step 9 is where it shows.
    server.Set("/rc", {200, R"({"startCoins": 900, "rate_Config": "{broken"})", "", {}});
    std::string out = Run(server.Url("/rc"));
    EXPECT_NE(out.find("step 9 stopped at rate_Config (root): not JSON"), std::string::npos) << out;
    EXPECT_EQ(out.find("step 10 applied"), std::string::npos) << out;
}

TEST_F(RemoteConfigRunTest, AnUnreachableServerLeavesTheDefaults) {
    int port = server.port();
    server.Stop();
    std::string out = Run("http://127.0.0.1:" + std::to_string(port) + "/rc");
    EXPECT_NE(out.find("RC Fetch failed for unknown reason Error"), std::string::npos) << out;
    EXPECT_EQ(out.find("step 1 applied"), std::string::npos) << out;
}

}  // namespace
