// Every committed level, mutated many ways from a fixed seed: byte flips,
// truncations, members of another type, huge, negative and non-finite numbers,
// huge waves and paths, deep nesting. Each mutant is either refused with an
// error naming it, or loads and plays a few seconds with the chains intact.
// Run in the sanitizer suite too, so a crash, an overflow or a read out of
// bounds fails it; the process's peak memory is held to a cap.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "chain/SphereController.h"
#include "data/Attacks.h"
#include "data/LevelLimits.h"
#include "engine/Application.h"
#include "engine/Random.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "tests/chain/ChainFixture.h"

namespace {

using Json = nlohmann::json;

constexpr uint64_t SEED = 20261227;
constexpr int MUTANTS_PER_LEVEL = 24;
constexpr int FRAMES = 60 * 4;
// Far above what the loader and four seconds of play may take, far below what
// an unbounded wave or path would.
constexpr long PEAK_MEMORY_MB = 1536;

// Makes the mutants of one level text.
class Mutator {
public:
    Mutator(std::string text, uint64_t seed) : text_(std::move(text)), rng_(seed), doc_(Json::parse(text_)) {}

    // One mutant and a few words on what it is.
    std::pair<std::string, std::string> Next() {
        switch (Pick(9)) {
            case 0:
                return FlipBytes();
            case 1:
                return Truncate();
            case 2:
                return SwapType();
            case 3:
                return Number(HUGE_NUMBERS);
            case 4:
                return Number(NEGATIVE_NUMBERS);
            case 5:
                return Number(NON_FINITE);
            case 6:
                return HugeWave();
            case 7:
                return HugePath();
            default:
                return Nest();
        }
    }

private:
    static constexpr const char* HUGE_NUMBERS[] = {"1e300",
                                                   "3.5e38",
                                                   "1e39",
                                                   "2147483647",
                                                   "2147483648",
                                                   "4294967296",
                                                   "9223372036854775807",
                                                   "18446744073709551616",
                                                   "100000000",
                                                   "1e20"};
    static constexpr const char* NEGATIVE_NUMBERS[] = {"-1",   "-0",      "-2147483648", "-2147483649",
                                                       "-1e9", "-3.5e38", "-0.5"};
    static constexpr const char* NON_FINITE[] = {"NaN", "Infinity", "-Infinity", "1e999", "-1e999", "1e-400"};

    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

    std::pair<std::string, std::string> FlipBytes() {
        std::string t = text_;
        const size_t flips = 1 + Pick(4);
        for (size_t i = 0; i < flips; ++i)
            t[Pick(t.size())] ^= static_cast<char>(1 + Pick(255));
        return {t, fmt::format("{} bytes flipped", flips)};
    }
    std::pair<std::string, std::string> Truncate() {
        const size_t at = Pick(text_.size());
        return {text_.substr(0, at), fmt::format("truncated at {}", at)};
    }
    // A member path ("/attacks/0/ballTo") of a leaf, or of the container above it.
    std::string AnyPath(bool leafOnly, bool numbersOnly = false) {
        std::vector<std::string> paths;
        const Json leaves = doc_.flatten();
        for (auto& [path, value] : leaves.items())
            if (!numbersOnly || value.is_number()) paths.push_back(path);
        std::string path = paths[Pick(paths.size())];
        if (!leafOnly && Pick(3) == 0 && path.rfind('/') > 0) path = path.substr(0, path.rfind('/'));
        return path;
    }
    std::pair<std::string, std::string> SwapType() {
        const Json others[] = {"text", Json::array({1, 2}), Json::object({{"a", 1}}), true, nullptr, 7, 0.5};
        Json doc = doc_;
        const std::string path = AnyPath(false);
        const Json& with = others[Pick(std::size(others))];
        doc[Json::json_pointer(path)] = with;
        return {doc.dump(), fmt::format("{} set to {}", path, with.dump())};
    }
    // A number member replaced by a literal JSON cannot hold as a value.
    template <size_t N>
    std::pair<std::string, std::string> Number(const char* const (&literals)[N]) {
        Json doc = doc_;
        const std::string path = AnyPath(true, true);
        const char* literal = literals[Pick(N)];
        doc[Json::json_pointer(path)] = "@@number@@";
        std::string t = doc.dump();
        t.replace(t.find("\"@@number@@\""), 12, literal);
        return {t, fmt::format("{} set to {}", path, literal)};
    }
    std::pair<std::string, std::string> HugeWave() {
        Json doc = doc_;
        Json& waves = doc["attacks"];
        Json& wave = waves[Pick(waves.size())];
        switch (Pick(4)) {
            case 0: {
                const int n = Pick(2) ? 100'000'000 : 2147483647;
                wave = {{"ballFrom", n}, {"ballTo", n}};
                break;
            }
            case 1:
                wave = {{"ballFrom", LevelLimits::MAX_BALLS_PER_WAVE},
                        {"ballTo", LevelLimits::MAX_BALLS_PER_WAVE},
                        {"numHidden", 2147483647},
                        {"numIce", 2147483647}};
                break;
            case 2: {
                std::string balls;
                for (int i = 0; i < LevelLimits::MAX_BALLS_PER_WAVE + 1 - static_cast<int>(Pick(2)); ++i)
                    balls += "1 ";
                wave = {{"listBalls", balls}};
                break;
            }
            default: {
                const Json copy = wave;
                for (int i = 0; i < 1200; ++i)
                    waves.push_back(copy);
            }
        }
        return {doc.dump(), "a huge wave"};
    }
    std::pair<std::string, std::string> HugePath() {
        Json doc = doc_;
        Json& path = doc["paths"][0];
        const Json last = path.back();
        if (Pick(2)) {
            // A node far away: the segment to it is longer than any distance a float adds up to.
            path.push_back(Json::array({1e20, 1e20}));
            return {doc.dump(), "a node at 1e20"};
        }
        const Json first = path.front();
        path = Json::array();
        const int nodes = Pick(2) ? 2 : LevelLimits::MAX_PATH_NODES + 1;
        for (int i = 0; i < nodes; ++i)
            path.push_back(Pick(2) || nodes == 2 ? first : last);
        return {doc.dump(), fmt::format("a path of {} repeated nodes", nodes)};
    }
    std::pair<std::string, std::string> Nest() {
        const size_t depth = Pick(2) ? 100 : 100'000;
        std::string t = text_;
        t.insert(t.rfind('}'), ", \"paths2\": " + std::string(depth, '[') + std::string(depth, ']'));
        return {t, fmt::format("{} nested lists", depth)};
    }

    std::string text_;
    std::mt19937_64 rng_;
    Json doc_;
};

constexpr int MUTATED_LEVELS = 30;

class LevelMutationTest : public ChainTest {};

TEST_F(LevelMutationTest, EveryMutantOfTheCommittedLevelsIsRefusedByNameOrPlaysSafely) {
    const auto folder = engine::Application::assetsPath() / "Levels";
    std::vector<std::filesystem::path> files;
    // The first levels use every token kind and modifier (CommittedLevelsTest);
    // the later ones come from the same generator and add nothing to mutate.
    for (auto& e : std::filesystem::directory_iterator(folder)) {
        int number = 0;
        if (e.path().extension() == ".json" && std::sscanf(e.path().stem().c_str(), "Level_%d", &number) == 1 &&
            number <= MUTATED_LEVELS)
            files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), static_cast<size_t>(MUTATED_LEVELS)) << "the committed levels are missing";

    int refused = 0, played = 0;
    for (size_t f = 0; f < files.size(); ++f) {
        std::ifstream in(files[f], std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        Mutator mutator(text, SEED + f);
        for (int m = 0; m < MUTANTS_PER_LEVEL; ++m) {
            auto [mutant, what] = mutator.Next();
            const std::string name = fmt::format("{} mutant {}", files[f].stem().string(), m);
            SCOPED_TRACE(name + ": " + what);
            const size_t logged = logs().size();
            std::optional<Attacks> level = Attacks::FromJson(mutant, name);
            if (!level) {
                ++refused;
                bool named = false;
                for (size_t k = logged; k < logs().size(); ++k)
                    named =
                        named || (logs()[k].level == engine::LogLevel::Error &&
                                  logs()[k].message.find("Level file " + name + ": ") != std::string::npos);
                ASSERT_TRUE(named) << "refused without a line naming the file";
                continue;
            }
            // Accepted: it plays within its bounds and the chains stay whole.
            ++played;
            engine::World::Reset();
            engine::Random::InitState(SEED + f * 100 + static_cast<uint64_t>(m));
            SetUpScene();
            std::vector<SphereController*> chains = Play(std::make_shared<const Attacks>(std::move(*level)));
            for (int frame = 0; frame < FRAMES && main->numBallFallHoles == 0; ++frame)
                Step();
            ASSERT_EQ(CheckInvariants(chains), "");
        }
    }
    // The mix holds both kinds, so neither road goes untested.
    EXPECT_GT(refused, 100);
    EXPECT_GT(played, 50);
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    EXPECT_LT(usage.ru_maxrss / 1024, PEAK_MEMORY_MB) << "peak memory in MB";
}

}  // namespace
