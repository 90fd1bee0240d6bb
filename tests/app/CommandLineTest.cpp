// The program's command line: a value it cannot take is refused with a clear line
// and exit status 2, never wrapped, rounded or ignored.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/TestWorld.h"

namespace {

// Runs the real program as a child process, so the tests see its exit status and its text just as
// a shell would.
class CommandLineTest : public TestWorld {
protected:
    // The exit status and what the program printed.
    std::pair<int, std::string> Run(const std::string& args) {
        const auto out = saveDir() / "out.txt";
        // The display variables are removed so the run does not depend on the desktop. The shell
        // parses args, which is how '' becomes an empty argument, and 2>&1 puts error output in
        // the same file.
        std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + ORBCHAIN_BINARY + " --headless " +
                          args + " > " + out.string() + " 2>&1";
        int status = std::system(cmd.c_str());
        std::ifstream in(out);
        // std::system returns an encoded wait status; a child ended by a signal yields -1, which
        // matches no expected status.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(std::istreambuf_iterator<char>(in), {})};
    }
};

TEST_F(CommandLineTest, ValuesItCannotTakeAreRefusedWithStatusTwo) {
    struct Case {
        const char* args;
        const char* message;
    };
    // Several values sit just outside a limit: 18446744073709551616 is 2^64 and 2147483648 is
    // 2^31, each one above the largest accepted number.
    const Case cases[] = {
        {"--seed -1", "--seed: '-1' is not a whole number from 0 to 18446744073709551615"},
        {"--seed 18446744073709551616", "is not a whole number from 0 to 18446744073709551615"},
        {"--frames 1e400", "--frames: '1e400' is not a whole number from 0 to 2147483647"},
        {"--frames 2147483648", "is not a whole number from 0 to 2147483647"},
        {"--level 0", "--level: '0' is not a whole number from 1 to 2147483647"},
        {"--save-dir ''", "--save-dir: it must not be empty"},
        {"--screenshot ''", "--screenshot: it must not be empty"},
        {"--autoplay --from-map --claim always", "--claim: always not in {claim,miss-out}"},
        {"--autoplay --from-map --after-loss quit", "--after-loss: quit not in {retry,map}"},
        {"--autoplay --from-map --stuck-after 0", "--stuck-after: '0' is not a number of seconds above 0"},
        {"--autoplay --from-map --tries 0", "--tries: '0' is not a whole number from 1 to 1000"},
    };
    // The refusal is one line over the usage.
    const size_t usage = Run("--help").second.size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        auto [status, text] = Run(c.args);
        EXPECT_EQ(status, 2);
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
        // Written out in full, 1e400 has 401 digits and would exceed the 200 characters allowed
        // over the usage.
        EXPECT_LT(text.size(), usage + 200) << "no number hundreds of digits long";
    }
}

// The accepted side of the seed limit, 2^64 - 1; a single frame keeps the run short.
TEST_F(CommandLineTest, TheLargestSeedIsTaken) {
    auto [status, text] = Run("--frames 1 --save-dir " + saveDir().string() + " --seed 18446744073709551615");
    EXPECT_EQ(status, 0) << text;
}

}  // namespace
