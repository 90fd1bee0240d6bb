/*
 * Turns the JSON text of a level into a checked Attacks value, or logs the reason and gives
 * nothing. Load fetches the text and hands it to FromJson, which tests the size, parses, reads the
 * members through LevelReader and only then compares the fields with one another. LevelReader
 * latches its first failure, so a long run of reads needs a single test at the end, and that test
 * must come before the cross-field checks. Faulty ball tokens are logged on the way but do not
 * reject the level.
 */
#include "data/Attacks.h"

#include <cmath>
#include <limits>
#include <map>
#include <tuple>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "data/BallStringParser.h"
#include "data/LevelLimits.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

using Json = nlohmann::json;

// Reads the members of a level document into typed fields. The first fault is
// logged with the file and the member's path, and the whole read fails.
class LevelReader {
public:
    // Copies the name, so the reader does not depend on the caller's view staying alive.
    explicit LevelReader(std::string_view file) : file_(file) {}

    bool failed() const { return failed_; }

    // Only the first call logs and nothing resets the flag, so follow-up faults caused by the
    // first one stay silent.
    void Fail(const std::string& where, const std::string& what) {
        if (failed_) return;
        failed_ = true;
        engine::Log::Error(fmt::format("Level file {}: {}: {}", file_, where, what));
    }
    // Leaves failed_ alone: a warning never rejects the level.
    void Warn(const std::string& where, const std::string& what) {
        engine::Log::Warning(fmt::format("Level file {}: {}: {}", file_, where, what));
    }

    void Read(const Json& j, const std::string& where, float& out) {
        if (!j.is_number()) return Fail(where, "expected a number");
        double v = j.get<double>();
        // Tested while still a double, because casting a value beyond the float range is
        // undefined: 1e39 is refused here, as a float ends near 3.4e38.
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
            return Fail(where, "number out of range");
        out = static_cast<float>(v);
    }
    void Read(const Json& j, const std::string& where, int& out) {
        if (!j.is_number()) return Fail(where, "expected a whole number");
        double v = j.get<double>();
        // A whole value written as a float passes, so 3.0 reads as 3 while 3.5 is refused.
        if (j.is_number_float() && v != std::floor(v)) return Fail(where, "expected a whole number");
        // A double holds every 32-bit int exactly, so the limits compare without rounding. The
        // negated form also refuses NaN, for which both comparisons are false.
        if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()))
            return Fail(where, "number out of range");
        // The unsigned test comes first because the library's is_number_integer is true for
        // unsigned values too. The range check above makes each of the three casts fit.
        out = j.is_number_unsigned()  ? static_cast<int>(j.get<uint64_t>())
              : j.is_number_integer() ? static_cast<int>(j.get<int64_t>())
                                      : static_cast<int>(v);
    }
    void Read(const Json& j, const std::string& where, bool& out) {
        if (!j.is_boolean()) return Fail(where, "expected true or false");
        out = j.get<bool>();
    }
    void Read(const Json& j, const std::string& where, std::string& out) {
        if (!j.is_string()) return Fail(where, "expected a text");
        out = j.get<std::string>();
    }
    void Read(const Json& j, const std::string& where, engine::Vector3& out) {
        if (!j.is_array() || j.size() < 2 || j.size() > 3)
            return Fail(where, "expected a point [x, y] or [x, y, z]");
        // The third coordinate starts at 0, so [3, 4] reads as (3, 4, 0).
        float c[3] = {0, 0, 0};
        for (size_t i = 0; i < j.size() && !failed_; ++i) {
            Read(j[i], fmt::format("{}[{}]", where, i), c[i]);
            // Distances between such points stay finite, so every path can be walked.
            if (!failed_ && std::fabs(c[i]) > LevelLimits::MAX_COORDINATE)
                return Fail(fmt::format("{}[{}]", where, i),
                            fmt::format("coordinate {} outside ±{}", c[i], LevelLimits::MAX_COORDINATE));
        }
        // Also reached when an element was not a number; the latched failure then makes FromJson
        // drop the whole level, so the partial point is not used.
        out = {c[0], c[1], c[2]};
    }
    void Read(const Json& j, const std::string& where, DracarisType& out) {
        // The type may be given by name or by its index in DRACARIS_TYPE_NAMES; a text that is no
        // known name fails and is not tried as a number.
        if (j.is_string()) {
            auto type = ParseDracarisType(j.get_ref<const std::string&>());
            if (!type) return Fail(where, fmt::format("unknown dragon type \"{}\"", j.get<std::string>()));
            out = *type;
            return;
        }
        int v = -1;
        Read(j, where, v);
        if (failed_) return;
        // The name table sets the upper bound, so the enum's values must stay in step with the
        // order and size of that table.
        if (v < 0 || v >= static_cast<int>(DRACARIS_TYPE_NAMES.size()))
            return Fail(where, fmt::format("unknown dragon type {}", v));
        out = static_cast<DracarisType>(v);
    }
    template <class T>
    void Read(const Json& j, const std::string& where, std::vector<T>& out) {
        // The element type picks the overload for each item, and a list of lists comes back to
        // this template. A bad number in the authored paths is therefore named in full, such as
        // "paths[1][0][2]".
        if (!j.is_array()) return Fail(where, "expected a list");
        // A list in the file replaces what the field held; nothing is appended to a default.
        out.clear();
        out.reserve(j.size());
        // Each element is default-built in place and then filled, so members its object lacks keep
        // their defaults. The space reserved above keeps the elements from moving meanwhile.
        for (size_t i = 0; i < j.size() && !failed_; ++i)
            Read(j[i], fmt::format("{}[{}]", where, i), out.emplace_back());
    }
    void Read(const Json& j, const std::string& where, ItemConfig& out) {
        // The names here and the Member calls below must match: a name missing from this list is
        // read but reported as ignored, and one found only here is skipped without a word.
        if (!Object(j, where, {"maxItems", "randomCoef", "minExplodeBalls", "gapTime"})) return;
        Member(j, where, "maxItems", out.maxItems);
        Member(j, where, "randomCoef", out.randomCoef);
        Member(j, where, "minExplodeBalls", out.minExplodeBalls);
        Member(j, where, "gapTime", out.gapTime);
    }
    void Read(const Json& j, const std::string& where, Attack& out) {
        if (!Object(j, where,
                    {"listBalls", "ballFrom", "ballTo", "delay", "numHidden", "numBlack", "numIce"}))
            return;
        Member(j, where, "listBalls", out.listBalls);
        Member(j, where, "ballFrom", out.ballFrom);
        Member(j, where, "ballTo", out.ballTo);
        Member(j, where, "delay", out.delay);
        Member(j, where, "numHidden", out.numHidden);
        Member(j, where, "numBlack", out.numBlack);
        Member(j, where, "numIce", out.numIce);
        // CheckWave logs token faults directly, past the latch in Fail, so it must not run on a
        // wave that was only partly read.
        if (failed_) return;
        CheckWave(where, out);
    }

    // Whether `j` is an object; members it does not know are warned about (typos).
    bool Object(const Json& j, const std::string& where, std::initializer_list<std::string_view> known) {
        // The root has an empty path, so it is called "document" in the log.
        if (!j.is_object()) {
            Fail(where.empty() ? "document" : where, "expected an object");
            return false;
        }
        // Unknown members only cause warnings; the result is false solely when the value is not an
        // object.
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool isKnown = false;
            for (auto k : known)
                isKnown = isKnown || k == it.key();
            if (!isKnown) Warn(Path(where, it.key()), "unknown member, ignored");
        }
        return true;
    }

    template <class T>
    void Member(const Json& obj, const std::string& where, const char* key, T& out) {
        // Once a read has failed the remaining members are skipped, which lets callers chain calls
        // without testing each one.
        if (failed_) return;
        // A missing member leaves `out` at its default. One present as null is still read, and
        // fails, since no Read overload takes null.
        auto it = obj.find(key);
        if (it != obj.end()) Read(*it, Path(where, key), out);
    }

    // Joins nested names with a dot and leaves root members bare: "attacks[0]" and "delay" give
    // "attacks[0].delay", while an empty `where` gives just "speed".
    static std::string Path(const std::string& where, std::string_view key) {
        return where.empty() ? std::string(key) : fmt::format("{}.{}", where, key);
    }

private:
    // A wave has two forms. With a ball string only the string is checked, and the random-ball
    // counts are not looked at; with an empty string the counts are checked against one another.
    void CheckWave(const std::string& where, const Attack& wave) {
        if (!wave.listBalls.empty()) {
            // Too many tokens reject the level, and this is settled before Validate goes through
            // them one by one.
            const size_t tokens = BallStringParser::Split(wave.listBalls).size();
            if (tokens > static_cast<size_t>(LevelLimits::MAX_BALLS_PER_WAVE))
                return Fail(Path(where, "listBalls"), fmt::format("{} balls (a wave holds at most {})",
                                                                  tokens, LevelLimits::MAX_BALLS_PER_WAVE));
            // Logged without Fail, so the wave is kept: Parse still gives a usable reading for a
            // faulty token.
            auto issues = BallStringParser::Validate(wave.listBalls);
            // Caps the log for a badly broken string: 12 issues give ten lines and then one line
            // with the total.
            for (size_t k = 0; k < issues.size() && k < LOGGED_TOKEN_ISSUES; ++k) {
                const auto& issue = issues[k];
                // An empty token marks a run of blanks, which has no text to quote.
                if (issue.token.empty())
                    engine::Log::Error(fmt::format("Level file {}: {}: token {}: {}", file_, where,
                                                   issue.index, issue.error));
                else
                    engine::Log::Error(fmt::format("Level file {}: {}: token {} \"{}\": {}", file_, where,
                                                   issue.index, issue.token, issue.error));
            }
            if (issues.size() > LOGGED_TOKEN_ISSUES)
                engine::Log::Error(
                    fmt::format("Level file {}: {}: {} faulty tokens in all", file_, where, issues.size()));
            return;
        }
        // A generated wave: its size range must hold its special balls. Summed
        // wide, so no count in the file can wrap the total.
        if (wave.ballFrom < 0 || wave.ballTo < 0 || wave.numHidden < 0 || wave.numBlack < 0 ||
            wave.numIce < 0)
            return Fail(where, "negative ball count");
        if (wave.ballTo > LevelLimits::MAX_BALLS_PER_WAVE)
            return Fail(Path(where, "ballTo"), fmt::format("{} balls (a wave holds at most {})", wave.ballTo,
                                                           LevelLimits::MAX_BALLS_PER_WAVE));
        // Together with the ceiling on ballTo this bounds ballFrom as well.
        if (wave.ballFrom > wave.ballTo)
            return Fail(where, fmt::format("ballFrom {} above ballTo {}", wave.ballFrom, wave.ballTo));
        const long long special = static_cast<long long>(wave.numHidden) + wave.numBlack + wave.numIce;
        // Measured against the smallest size the wave may have, so the special balls fit whatever
        // size is drawn. With ballFrom 10 and ballTo 20, 5 hidden, 4 black and 2 iced balls make
        // 11 and are refused.
        if (special > wave.ballFrom)
            return Fail(where, fmt::format("{} hidden, black and iced balls do not fit in {} balls", special,
                                           wave.ballFrom));
    }

    static constexpr size_t LOGGED_TOKEN_ISSUES = 10;

    // Source name put in front of each logged message.
    std::string file_;
    // Goes from false to true once and stays there for the life of the reader.
    bool failed_ = false;
};

}  // namespace

std::string Attacks::ResourcePath(int levelNumber, bool tutorial) {
    return fmt::format("Levels/Level_{}{}", levelNumber, tutorial ? "_Tutorial" : "");
}

std::optional<Attacks> Attacks::Load(int levelNumber, bool tutorial) {
    const std::string path = ResourcePath(levelNumber, tutorial);
    auto text = engine::Resources::LoadText(path);
    // A missing resource ends here, so FromJson gets only text that was found; the resource path
    // then serves as the file name in its messages.
    if (!text) {
        engine::Log::Error(fmt::format("Level file {}: not found", path));
        return std::nullopt;
    }
    return FromJson(*text, path);
}

std::optional<Attacks> Attacks::FromJson(std::string_view text, std::string_view fileName) {
    LevelReader reader(fileName);
    // Tested before parsing, so an oversized text costs no parsing work. A text of exactly the
    // maximum size passes.
    if (text.size() > LevelLimits::MAX_FILE_BYTES) {
        reader.Fail("document", fmt::format("{} bytes (a level file holds at most {})", text.size(),
                                            LevelLimits::MAX_FILE_BYTES));
        return std::nullopt;
    }
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::exception& e) {
        reader.Fail("document", fmt::format("not valid JSON ({})", e.what()));
        return std::nullopt;
    }
    // Left empty so that Path gives top-level members their bare names.
    const std::string root;
    // Keep this list in step with the Member calls below. A new field needs an entry in both
    // places, or it is either reported as ignored or left at its default.
    if (!reader.Object(doc, root,
                       {"startingSpeed",
                        "secondsToReachDefaultSpeed",
                        "manualEntranceSpeed",
                        "manualNewWaveSpeed",
                        "manualSameWaveSpeed",
                        "manualSphereNumberForDistance",
                        "speed",
                        "numPaths",
                        "maxSameBalls",
                        "sameBallCoef",
                        "itemConfig",
                        "canOverrideSpawnOrder",
                        "spawnOrder",
                        "attacks",
                        "attacks2ndPath",
                        "invertPaths",
                        "secondPathNoInitialDelay",
                        "cannonPositionVector",
                        "quad",
                        "paths",
                        "score",
                        "mission",
                        "dracarisType",
                        "pointsForSpawnPowerOnBalls",
                        "bossPosition",
                        "ignoreDynamicDifficulty"}))
        return std::nullopt;

    // Starts with the defaults from the struct, and the reads below overwrite only what the
    // document holds.
    Attacks a;
    reader.Member(doc, root, "startingSpeed", a.startingSpeed);
    reader.Member(doc, root, "secondsToReachDefaultSpeed", a.secondsToReachDefaultSpeed);
    reader.Member(doc, root, "manualEntranceSpeed", a.manualEntranceSpeed);
    reader.Member(doc, root, "manualNewWaveSpeed", a.manualNewWaveSpeed);
    reader.Member(doc, root, "manualSameWaveSpeed", a.manualSameWaveSpeed);
    reader.Member(doc, root, "manualSphereNumberForDistance", a.manualSphereNumberForDistance);
    reader.Member(doc, root, "speed", a.speed);
    reader.Member(doc, root, "numPaths", a.numPaths);
    reader.Member(doc, root, "maxSameBalls", a.maxSameBalls);
    reader.Member(doc, root, "sameBallCoef", a.sameBallCoef);
    reader.Member(doc, root, "itemConfig", a.itemConfig);
    reader.Member(doc, root, "canOverrideSpawnOrder", a.canOverrideSpawnOrder);
    reader.Member(doc, root, "spawnOrder", a.spawnOrder);
    reader.Member(doc, root, "attacks", a.attacks);
    reader.Member(doc, root, "attacks2ndPath", a.attacks2ndPath);
    reader.Member(doc, root, "invertPaths", a.invertPaths);
    reader.Member(doc, root, "secondPathNoInitialDelay", a.secondPathNoInitialDelay);
    reader.Member(doc, root, "cannonPositionVector", a.cannonPositionVector);
    reader.Member(doc, root, "quad", a.quad);
    reader.Member(doc, root, "paths", a.paths);
    reader.Member(doc, root, "score", a.score);
    reader.Member(doc, root, "mission", a.mission);
    reader.Member(doc, root, "dracarisType", a.dracarisType);
    reader.Member(doc, root, "pointsForSpawnPowerOnBalls", a.pointsForSpawnPowerOnBalls);
    reader.Member(doc, root, "bossPosition", a.bossPosition);
    reader.Member(doc, root, "ignoreDynamicDifficulty", a.ignoreDynamicDifficulty);
    // One test covers all the reads above. The checks below compare fields with one another and
    // need them all to be read.
    if (reader.failed()) return std::nullopt;

    // The chain needs a path with nodes for every path of the level.
    if (a.numPaths != 1 && a.numPaths != 2) {
        reader.Fail("numPaths", fmt::format("{} paths (a level has 1 or 2)", a.numPaths));
        return std::nullopt;
    }
    // The two must agree exactly. As numPaths defaults to 1, a document with two paths has to
    // state numPaths 2.
    if (static_cast<int>(a.paths.size()) != a.numPaths) {
        reader.Fail("paths", fmt::format("{} paths given for numPaths {}", a.paths.size(), a.numPaths));
        return std::nullopt;
    }
    for (size_t i = 0; i < a.paths.size(); ++i) {
        const std::string where = fmt::format("paths[{}]", i);
        const auto& path = a.paths[i];
        // A lone node is its own hole: the first ball would fall in before the path has a segment.
        if (path.size() < 2) {
            reader.Fail(where, path.empty() ? "path has no nodes" : "path has one node (a path needs two)");
            return std::nullopt;
        }
        if (path.size() > static_cast<size_t>(LevelLimits::MAX_PATH_NODES)) {
            reader.Fail(where, fmt::format("{} nodes (a path has at most {})", path.size(),
                                           LevelLimits::MAX_PATH_NODES));
            return std::nullopt;
        }
        // A path of no length sends the first ball into the hole at once.
        double length = 0;
        // Adds up the segments between neighbouring nodes. Repeated nodes are allowed as long as
        // the total is long enough: (0,0), (3,4), (3,4) gives 5 + 0 = 5.
        for (size_t k = 1; k < path.size(); ++k)
            length += engine::Vector3::Distance(path[k - 1], path[k]);
        if (!std::isfinite(length) || length < LevelLimits::MIN_PATH_LENGTH) {
            reader.Fail(where, fmt::format("path has no length ({})", length));
            return std::nullopt;
        }
    }
    // The speed decay divides by the settle time; a stopped chain never ends a level, and
    // one entering backwards leaves its path.
    for (auto [name, value, ceiling] :
         {std::tuple{"startingSpeed", a.startingSpeed, LevelLimits::MAX_SPEED},
          std::tuple{"speed", a.speed, LevelLimits::MAX_SPEED},
          std::tuple{"secondsToReachDefaultSpeed", a.secondsToReachDefaultSpeed, LevelLimits::MAX_SECONDS}}) {
        // The struct's defaults for these three are positive, so only a value written in the
        // document can fail here.
        if (value <= 0) {
            reader.Fail(name, "must be above 0");
            return std::nullopt;
        }
        if (value > ceiling) {
            reader.Fail(name, fmt::format("{} above the ceiling of {}", value, ceiling));
            return std::nullopt;
        }
    }
    // A path with no waves never completes, so the level could never be won. The second path
    // plays the first path's waves when it has none of its own.
    if (a.attacks.empty()) {
        reader.Fail("attacks", "no waves (the level could never be completed)");
        return std::nullopt;
    }
    long long balls = 0;
    for (auto [name, waves] :
         {std::pair{"attacks", &a.attacks}, std::pair{"attacks2ndPath", &a.attacks2ndPath}}) {
        if (waves->size() > static_cast<size_t>(LevelLimits::MAX_WAVES)) {
            reader.Fail(
                name, fmt::format("{} waves (a path has at most {})", waves->size(), LevelLimits::MAX_WAVES));
            return std::nullopt;
        }
        // The first list counts double only when a second path exists and borrows it. With 100
        // balls in attacks, numPaths 2 and no second list, the level counts 200.
        const bool playsTwice = waves == &a.attacks && a.numPaths == 2 && a.attacks2ndPath.empty();
        for (const Attack& wave : *waves) {
            // A random wave counts at its largest size, ballTo, so the total is an upper bound
            // whatever sizes are drawn.
            const long long size =
                wave.listBalls.empty()
                    ? wave.ballTo
                    : static_cast<long long>(BallStringParser::Split(wave.listBalls).size());
            balls += playsTwice ? 2 * size : size;
        }
    }
    if (balls > LevelLimits::MAX_BALLS_PER_LEVEL) {
        reader.Fail("attacks", fmt::format("{} balls in all waves (a level holds at most {})", balls,
                                           LevelLimits::MAX_BALLS_PER_LEVEL));
        return std::nullopt;
    }
    return a;
}

void Attacks::CountBalls() const {
    for (size_t w = 0; w < attacks.size(); ++w) {
        std::map<int, int> counts;  // kind -> count; -1 for a colour drawn at spawn
        // A wave of random balls has an empty string and so logs only its "wave n:" heading.
        for (auto& token : BallStringParser::Split(attacks[w].listBalls)) {
            auto r = BallStringParser::Parse(token);
            // Kind 0 is a real colour, so -1 stands for no kind. The map is sorted, which puts the
            // random count first: "1 1 2 -" logs "random x1 kind 0 x2 kind 1 x1".
            ++counts[r.token.type.value_or(-1)];
        }
        std::string line = fmt::format("wave {}:", w);
        for (auto [kind, n] : counts)
            line += kind < 0 ? fmt::format(" random x{}", n) : fmt::format(" kind {} x{}", kind, n);
        engine::Log::Info(line);
    }
}
