// orbchain: the desktop game and its headless runner.
#include <CLI/CLI.hpp>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/Runner.h"

namespace {

// A whole number from `low` to `high`, both included, written in plain digits: no sign,
// no exponent, nothing that would wrap or be rounded on its way in.
CLI::Validator WholeNumber(uint64_t low, uint64_t high) {
    // The limits are captured by value because the validator runs during parsing, long after this
    // call has returned.
    return CLI::Validator(
        [low, high](std::string& text) -> std::string {
            const std::string range = std::to_string(low) + " to " + std::to_string(high);
            uint64_t value = 0;
            // from_chars stops at the first character it cannot use and reports overflow through
            // `error`. "12a" leaves `end` short of the text's end, and "-1" matches nothing for an
            // unsigned value, so both are refused. With limits 1 to 1000, "1001" reads well but
            // fails the range test.
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low ||
                value > high)
                return "'" + text + "' is not a whole number from " + range;
            // For CLI11 an empty string means the value is accepted; other text is the error
            // message shown to the user.
            return {};
        },
        std::to_string(low) + ".." + std::to_string(high));
}

// A finite number above 0.
const CLI::Validator POSITIVE_SECONDS(
    [](std::string& text) -> std::string {
        double value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The floating-point form of from_chars takes "1e3", but also "inf" and "nan". A NaN would
        // slip past `value <= 0`, since comparisons with it are false, so isfinite is needed as
        // well. "0.5s" fails because text is left over.
        if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
            value <= 0)
            return "'" + text + "' is not a number of seconds above 0";
        return {};
    },
    "SECONDS");

const CLI::Validator NOT_EMPTY(
    [](std::string& text) -> std::string { return text.empty() ? "it must not be empty" : std::string(); },
    "TEXT");

}  // namespace

// Binds each option to a field of `opts`, parses, and hands the result to app::Run, whose return
// value becomes the exit code. Help ends with 0 and a bad command line with 2, both before the
// game is started. CLI11 writes through references to the fields, so `opts` must outlive the
// parse, and an option that is not given leaves its field at its default.
int main(int argc, char** argv) {
    app::Options opts;
    CLI::App cli{"orbchain: roll the chains, shoot the balls"};
    // No option is declared to need or exclude another, so combinations reach app::Run just as
    // they were typed.
    cli.add_flag("--headless", opts.headless, "run without a window");
    cli.add_option("--frames", opts.frames,
                   "number of frames to run (0: until the window closes; headless 600, a level run 10 "
                   "minutes, a screenshot 120)")
        ->check(WholeNumber(0, INT_MAX));
    cli.add_option("--save-dir", opts.saveDir, "folder of the saved state")->check(NOT_EMPTY);
    cli.add_option("--seed", opts.seed, "seed of the game's random generator")->check(WholeNumber(0, UINT64_MAX));
    // EnterFirstScene takes a level above 0 as a request to open that level directly, so 0 is not
    // accepted here.
    cli.add_option("--level", opts.level, "play this level (headless: print its chains' progress)")
        ->check(WholeNumber(1, INT_MAX));
    cli.add_flag("--autoplay", opts.autoplay,
                 "headless: the automatic player plays --level N or --levels A-B");
    cli.add_option("--levels", opts.levels, "levels the automatic player plays, A-B");
    // IsMember compares exactly, so "Coins" is refused.
    cli.add_option("--revive", opts.revive,
                   "the automatic player's answer to a revive offer: never, coins, video")
        ->check(CLI::IsMember({"never", "coins", "video"}));
    cli.add_option("--cutoff", opts.cutoff, "game seconds after which an automatic level counts as stalled")
        ->check(POSITIVE_SECONDS);
    cli.add_flag("--background", opts.background,
                 "headless: go to the background before quitting (the return reminders are scheduled)");
    cli.add_option("--message", opts.messages,
                   "send a platform message OBJECT:METHOD:TEXT once the first scene is up (repeatable)");
    cli.add_option("--remote-config", opts.remoteConfig,
                   "address (http, https or file) of the remote-configuration document; also "
                   "ORBCHAIN_REMOTE_CONFIG_URL");
    // The text is only stored here; ShotDriver::Parse reads it later. A screenshot run returns 2
    // for a list that does not read, the same code as a bad command line.
    cli.add_option(
        "--shots", opts.shots,
        "with --level: fire at these world points, one every half second of game time (\"x,y;x,y\")");
    cli.add_option("--controls", opts.controls, "aiming scheme: 1 drag and release, 0 shoot where touched")
        ->check(WholeNumber(0, 1));
    cli.add_option("--boosters", opts.boosters,
                   "boosters: precise,protector,spinner (each may end in -unlimited)");
    cli.add_option("--power-ups", opts.powerUps,
                   "automatic player's power-ups: never, near-hole")
        ->check(CLI::IsMember({"never", "near-hole"}));
    cli.add_flag("--from-map", opts.fromMap, "autoplay from the map, through the screens");
    cli.add_option("--claim", opts.claim, "win screen: claim, miss-out")->check(CLI::IsMember({"claim", "miss-out"}));
    cli.add_option("--after-loss", opts.afterLoss, "after a loss: retry, map")->check(CLI::IsMember({"retry", "map"}));
    cli.add_option("--stuck-after", opts.stuckAfter, "seconds without a way on: stuck")->check(POSITIVE_SECONDS);
    cli.add_option("--tries", opts.tries, "losses before moving past a level")->check(WholeNumber(1, 1000));
    cli.add_option("--screenshot", opts.screenshot, "draw --frames frames offscreen and write the last as a PNG")
        ->check(NOT_EMPTY);
    try {
        // The validators run inside parse, and a failed one arrives below as a ParseError with its
        // message in what(). CallForHelp derives from ParseError, so its handler must come first;
        // otherwise asking for help would print to stderr and return 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Printed through "%s" so that a percent sign in the help text is not taken as a format
        // directive.
        std::printf("%s", cli.help().c_str());
        return 0;
    } catch (const CLI::ParseError& e) {
        // The message and the usage go to stderr, which keeps stdout for the output of a real run.
        std::fprintf(stderr, "orbchain: %s\n%s", e.what(), cli.help().c_str());
        return 2;
    }
    return app::Run(opts);
}
