#include "tools/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <fmt/format.h>

using engine::RandomStream;
using engine::Vector3;
using BezierPath = PathToWaypointsConverter::BezierPath;

namespace {

constexpr float PI = engine::Mathf::PI;
// Handle length of a cubic quarter circle, as a fraction of the radius.
constexpr float QUARTER_HANDLE = 0.5523f;

// Appends a cubic segment to a control point list (the start anchor is already there).
void AddCubic(std::vector<Vector3>& cp, Vector3 c0, Vector3 c1, Vector3 end) {
    cp.push_back(c0);
    cp.push_back(c1);
    cp.push_back(end);
}

void AddLine(std::vector<Vector3>& cp, Vector3 end) {
    Vector3 start = cp.back();
    AddCubic(cp, Vector3::LerpUnclamped(start, end, 1.0f / 3), Vector3::LerpUnclamped(start, end, 2.0f / 3),
             end);
}

// An inward spiral from the top of the outer ring, taller than wide to use the
// portrait screen; the hole sits near the middle.
std::vector<Vector3> Spiral(RandomStream& rng) {
    const Vector3 c{rng.Range(-0.2f, 0.2f), rng.Range(1.0f, 1.3f)};
    const float r0 = 2.8f, r1 = rng.Range(0.85f, 1.05f), tall = 1.25f;
    const int quarters = rng.Range(7, 9);  // 1.75 to 2 turns
    const float dir = rng.Value() < 0.5f ? 1.0f : -1.0f;
    const float a0 = PI / 2 + rng.Range(-0.5f, 0.5f);
    const float dr = (r1 - r0) / (quarters * PI / 2);  // radius change per radian

    auto point = [&](int k) {
        float th = a0 + dir * k * PI / 2, r = r0 + (r1 - r0) * k / quarters;
        return c + Vector3{std::cos(th), tall * std::sin(th)} * r;
    };
    auto tangent = [&](int k) {  // derivative over the turned angle
        float th = a0 + dir * k * PI / 2, r = r0 + (r1 - r0) * k / quarters;
        Vector3 u{std::cos(th), tall * std::sin(th)}, n{-std::sin(th), tall * std::cos(th)};
        return u * dr + n * (r * dir);
    };
    std::vector<Vector3> cp{point(0)};
    for (int k = 0; k < quarters; ++k)
        AddCubic(cp, point(k) + tangent(k) * QUARTER_HANDLE, point(k + 1) - tangent(k + 1) * QUARTER_HANDLE,
                 point(k + 1));
    return cp;
}

// Rows across the screen joined by round turns, top to bottom.
std::vector<Vector3> SCurve(RandomStream& rng) {
    const int rows = rng.Range(3, 5);
    const float top = rng.Range(4.6f, 5.1f), bottom = rng.Range(-2.6f, -2.2f);
    const float gap = (top - bottom) / (rows - 1);
    const float bulge = std::min(1.1f, gap * 0.55f);
    const float xe = 3.0f - 0.75f * bulge;  // a turn reaches 0.75 of its bulge past the row end
    float side = rng.Value() < 0.5f ? -1.0f : 1.0f;

    std::vector<Vector3> cp{{side * xe, top}};
    for (int i = 0; i < rows; ++i) {
        const float y = top - gap * i;
        const float x0 = side * xe, x1 = -side * xe, dx = x1 - x0;
        const float wobble = rng.Range(-0.3f, 0.3f);
        const Vector3 mid{(x0 + x1) / 2, y + wobble};
        AddCubic(cp, {x0 + dx / 6, y}, {mid.x - dx / 6, mid.y}, mid);
        AddCubic(cp, {mid.x + dx / 6, mid.y}, {x1 - dx / 6, y}, {x1, y});
        if (i + 1 < rows) {
            const float out = -side * bulge;
            AddCubic(cp, {x1 + out, y}, {x1 + out, y - gap}, {x1, y - gap});
        }
        side = -side;
    }
    return cp;
}

// Tilted legs between two sides, joined by short drops with rounded corners.
std::vector<Vector3> Zigzag(float xStart, float xEnd, float top, float bottom, int legs, float tilt) {
    const float drop = (top - bottom - legs * tilt) / (legs - 1);
    std::vector<Vector3> corners{{xStart, top}};
    float y = top;
    for (int i = 0; i < legs; ++i) {
        const float x = i % 2 == 0 ? xEnd : xStart;
        y -= tilt;
        corners.push_back({x, y});
        if (i + 1 < legs) {
            y -= drop;
            corners.push_back({x, y});
        }
    }
    const float round = 0.35f;
    std::vector<Vector3> cp{corners.front()};
    for (size_t i = 1; i + 1 < corners.size(); ++i) {
        const Vector3 v = corners[i];
        const Vector3 in = (v - corners[i - 1]).Normalized(), out = (corners[i + 1] - v).Normalized();
        const Vector3 a = v - in * round, b = v + out * round;
        AddLine(cp, a);
        AddCubic(cp, Vector3::LerpUnclamped(a, v, 0.6f), Vector3::LerpUnclamped(b, v, 0.6f), b);
    }
    AddLine(cp, corners.back());
    return cp;
}

std::vector<Vector3> Mirrored(std::vector<Vector3> cp) {
    for (auto& p : cp)
        p.x = -p.x;
    return cp;
}

// Colour digits 1..n, never the same twice in a row.
int NextColour(RandomStream& rng, int colours, int last) {
    if (colours <= 1) return 1;
    int c = rng.Range(1, colours);  // 1..colours-1
    return c >= last ? c + 1 : c;
}

// When each special token first appears; '#' is a colour digit.
struct Unlock {
    int level;
    const char* token;
};
constexpr std::array<Unlock, 19> UNLOCKS = {{{2, "-"},
                                             {3, "#i1"},
                                             {4, "h"},
                                             {5, "b"},
                                             {6, "#c"},
                                             {7, "#f"},
                                             {8, "#d"},
                                             {9, "r"},
                                             {10, "g"},
                                             {11, "k"},
                                             {12, "o1"},
                                             {13, "wr"},
                                             {14, "wh"},
                                             {15, "wt"},
                                             {16, "o2"},
                                             {17, "#i2"},
                                             {18, "i2"},
                                             {19, "#i3"},
                                             {21, "i1"}}};

// Colour digits and the goal kinds that collect them.
constexpr std::array<const char*, 6> COLLECT_TYPES = {"CollectBlue",   "CollectGreen", "CollectPurple",
                                                      "CollectRed",    "CollectYellow", "CollectPink"};

// The goal kinds of the later levels, in a repeating order; each kind asks the
// plan for the tokens it counts.
enum class LaterGoal { OneColour, Survive, TwoColours, Eggs, ClearAll, Rescue, Diamonds, PinkLimited };
constexpr std::array<LaterGoal, 8> LATER_GOALS = {LaterGoal::OneColour, LaterGoal::Survive,  LaterGoal::TwoColours,
                                                  LaterGoal::Eggs,      LaterGoal::ClearAll, LaterGoal::Rescue,
                                                  LaterGoal::Diamonds,  LaterGoal::PinkLimited};

LaterGoal LaterGoalOf(int n) {
    return LATER_GOALS[static_cast<size_t>(n % static_cast<int>(LATER_GOALS.size()))];
}

// The later levels repeat the sizes and speeds of the twenties, where the levels
// are long but winnable, rather than growing on: past 30 balls a wave and a
// speed of 0.75 the chain reaches the hole before three waves are cleared.
LevelGenerator::Parameters ForLaterLevel(int n, uint64_t seed) {
    LevelGenerator::Parameters p;
    p.levelNumber = n;
    p.seed = seed;
    if (n % 6 == 2)
        p.shape = LevelGenerator::Shape::TwoPaths;
    else
        p.shape = std::array{LevelGenerator::Shape::SCurve, LevelGenerator::Shape::Zigzag,
                             LevelGenerator::Shape::Spiral}[static_cast<size_t>((n - 1) % 3)];
    const bool boss = LevelGenerator::IsBossLevel(n), bonus = LevelGenerator::IsBonusLevel(n);
    const LaterGoal goal = LaterGoalOf(n);
    p.colours = goal == LaterGoal::PinkLimited || n % 4 == 0 ? 6 : 5;
    p.waves = boss || bonus || goal == LaterGoal::ClearAll ? 2 : 3;
    p.ballsPerWave = 36 + (n * 5) % 12;
    if (goal == LaterGoal::ClearAll) p.ballsPerWave -= 6;  // every ball must go
    if (p.shape == LevelGenerator::Shape::TwoPaths) p.ballsPerWave = p.ballsPerWave * 2 / 3;
    p.speed = 0.55f + 0.01f * static_cast<float>((n * 7) % 13);
    // A spiral's inner turns leave the cannon little of the chain to aim at.
    if (p.shape == LevelGenerator::Shape::Spiral) p.speed -= 0.08f;
    p.startingSpeed = 4;

    std::vector<std::string> earlier;
    for (auto& u : UNLOCKS)
        earlier.push_back(u.token);
    RandomStream rng(seed * 7919u + static_cast<uint64_t>(n));
    for (int i = 0; i < 2; ++i) {
        size_t pick = static_cast<size_t>(rng.Range(0, static_cast<int>(earlier.size())));
        p.specials.push_back(earlier[pick]);
        earlier.erase(earlier.begin() + static_cast<long>(pick));
    }
    if (!boss && !bonus) {
        if (goal == LaterGoal::Eggs) p.featured.push_back("k");
        if (goal == LaterGoal::Rescue) p.featured.push_back("r");
        if (goal == LaterGoal::Diamonds) p.featured.push_back("#d");
    }
    p.explicitPusher = n % 10 == 5;
    p.boss = boss;
    p.generatedLastWave = p.waves == 3 && n % 4 == 1;
    p.powerBallPoints = 50;
    return p;
}

}  // namespace

bool LevelGenerator::IsBossLevel(int n) {
    return n > LAST_TUNED_LEVEL && n % 9 == 1;  // 37, 46, ... 100, as 10, 19 and 28 before
}

bool LevelGenerator::IsBonusLevel(int n) {
    return n > LAST_TUNED_LEVEL && n % 18 == 15;  // 33, 51, 69, 87, as 15 before
}

LevelGenerator::Goal LevelGenerator::GoalFor(int n) {
    Goal g;
    if (IsBossLevel(n)) {
        g.parts.push_back({"Boss", 5});
        return g;
    }
    if (IsBonusLevel(n)) {
        g.parts.push_back({"BonusLevel", 0});
        return g;
    }
    const Parameters p = ForLevel(n, 1);  // sizes and colours do not depend on the seed
    const int paths = p.shape == Shape::TwoPaths ? 2 : 1;
    // About half the balls of one colour over the whole level.
    const int perColour = p.waves * p.ballsPerWave * paths / p.colours;
    const int one = std::max(10, perColour / 2), two = std::max(8, perColour * 3 / 10);
    // Two colours that differ, from the five every level has.
    const size_t a = static_cast<size_t>(n % 5), b = static_cast<size_t>((n / 5 + 1 + n % 5) % 5);
    const size_t b2 = b == a ? (a + 1) % 5 : b;
    switch (LaterGoalOf(n)) {
        case LaterGoal::OneColour:
            g.parts.push_back({COLLECT_TYPES[a], one});
            break;
        case LaterGoal::Survive:
            g.parts.push_back({"Survive", 60 + 5 * (n % 5)});
            break;
        case LaterGoal::TwoColours:
            g.parts.push_back({COLLECT_TYPES[a], two});
            g.parts.push_back({COLLECT_TYPES[b2], two});
            break;
        case LaterGoal::Eggs:
            g.parts.push_back({"HatchEggs", 2});
            g.parts.push_back({COLLECT_TYPES[a], two});
            break;
        case LaterGoal::ClearAll:
            g.parts.push_back({"ClearAll", 0});
            break;
        case LaterGoal::Rescue:
            g.parts.push_back({"Rescue", 2});
            g.parts.push_back({COLLECT_TYPES[a], two});
            break;
        case LaterGoal::Diamonds:
            g.parts.push_back({"CollectDiamonds", 3});
            break;
        case LaterGoal::PinkLimited:
            g.parts.push_back({"CollectPink", two});
            g.ballsCount = 150;
            break;
    }
    return g;
}

std::string_view LevelGenerator::ShapeName(Shape shape) {
    switch (shape) {
        case Shape::Spiral:
            return "spiral";
        case Shape::SCurve:
            return "s-curve";
        case Shape::Zigzag:
            return "zigzag";
        case Shape::TwoPaths:
            return "two-paths";
    }
    return {};
}

std::optional<LevelGenerator::Shape> LevelGenerator::ParseShape(std::string_view name) {
    for (Shape s : {Shape::Spiral, Shape::SCurve, Shape::Zigzag, Shape::TwoPaths})
        if (ShapeName(s) == name) return s;
    return std::nullopt;
}

std::vector<BezierPath> LevelGenerator::Layout(Shape shape, RandomStream& rng) {
    switch (shape) {
        case Shape::Spiral:
            return {{"Path1", Spiral(rng)}};
        case Shape::SCurve:
            return {{"Path1", SCurve(rng)}};
        // The draws are made one statement each, last argument first: the order in
        // which the committed levels were drawn, whatever the compiler's order of
        // evaluating arguments.
        case Shape::Zigzag: {
            const float x = rng.Range(2.6f, 2.9f), side = rng.Value() < 0.5f ? -1.0f : 1.0f;
            const float tilt = rng.Range(0.5f, 0.8f);
            const float bottom = rng.Range(-2.6f, -2.2f);
            const float top = rng.Range(4.8f, 5.2f);
            return {{"Path1", Zigzag(side * x, -side * x, top, bottom, 5, tilt)}};
        }
        case Shape::TwoPaths: {
            // Each half: from the outer top corner to a hole beside the middle.
            const float tilt = rng.Range(0.2f, 0.3f);
            const float bottom = rng.Range(-2.0f, -1.6f);
            const float top = rng.Range(4.9f, 5.2f);
            const float xEnd = -rng.Range(0.6f, 0.7f);
            const float xStart = -rng.Range(2.75f, 2.95f);
            auto left = Zigzag(xStart, xEnd, top, bottom, 7, tilt);
            auto right = Mirrored(left);
            return {{"Path1", std::move(left)}, {"Path2", std::move(right)}};
        }
    }
    return {};
}

std::string LevelGenerator::WaveString(const Parameters& p, RandomStream& rng, bool lastWave) {
    // Runs of one to three balls of a colour.
    std::vector<int> colours;
    int last = 0;
    while (static_cast<int>(colours.size()) < p.ballsPerWave) {
        const float roll = rng.Value();
        const int run = roll < 0.2f ? 1 : roll < 0.7f ? 2 : 3;
        last = NextColour(rng, p.colours, last);
        for (int i = 0; i < run && static_cast<int>(colours.size()) < p.ballsPerWave; ++i)
            colours.push_back(last);
    }
    std::vector<std::string> tokens;
    for (int c : colours)
        tokens.push_back(std::to_string(c));

    // Specials replace balls at distinct places past the first few.
    std::vector<std::string> mix;
    for (auto& s : p.featured)
        for (int i = 0; i < 3; ++i)
            mix.push_back(s);
    for (auto& s : p.specials)
        for (int i = 0; i < p.copiesPerWave; ++i)
            mix.push_back(s);
    std::vector<size_t> places;
    for (size_t i = 3; i < tokens.size(); ++i)
        places.push_back(i);
    for (size_t i = 0; i < mix.size() && !places.empty(); ++i) {
        const size_t pick = static_cast<size_t>(rng.Range(0, static_cast<int>(places.size())));
        const size_t at = places[pick];
        places.erase(places.begin() + static_cast<long>(pick));
        std::string token = mix[i];
        const auto hash = token.find('#');
        if (hash != std::string::npos) token.replace(hash, 1, std::to_string(colours[at]));
        tokens[at] = token;
    }
    if (lastWave && p.explicitPusher) tokens.push_back("p");

    std::string out;
    for (auto& t : tokens)
        out += (out.empty() ? "" : " ") + t;
    return out;
}

LevelGenerator::Parameters LevelGenerator::ForLevel(int n, uint64_t seed) {
    if (n > LAST_TUNED_LEVEL) return ForLaterLevel(n, seed);
    Parameters p;
    p.levelNumber = n;
    p.seed = seed;
    if (n % 6 == 2 && n > 2)
        p.shape = Shape::TwoPaths;
    else
        p.shape = std::array{Shape::SCurve, Shape::Zigzag, Shape::Spiral}[static_cast<size_t>((n - 1) % 3)];
    p.colours = n <= 3 ? 3 : n <= 9 ? 4 : n <= 23 ? 5 : 6;
    p.waves = n <= 3 ? 1 : n <= 16 ? 2 : 3;
    p.ballsPerWave = 24 + n;
    if (p.shape == Shape::TwoPaths) p.ballsPerWave = p.ballsPerWave * 2 / 3;
    p.speed = std::min(0.75f, 0.45f + 0.01f * static_cast<float>(n));
    p.startingSpeed = 4;

    // The level's new token, plus two earlier ones picked by the seed.
    std::vector<std::string> earlier;
    for (auto& u : UNLOCKS) {
        if (u.level == n) p.featured.push_back(u.token);
        if (u.level < n) earlier.push_back(u.token);
    }
    RandomStream rng(seed * 7919u + static_cast<uint64_t>(n));
    for (int i = 0; i < 2 && !earlier.empty(); ++i) {
        size_t pick = static_cast<size_t>(rng.Range(0, static_cast<int>(earlier.size())));
        p.specials.push_back(earlier[pick]);
        earlier.erase(earlier.begin() + static_cast<long>(pick));
    }
    p.explicitPusher = n == 17 || n == 25;
    p.boss = n == 10 || n == 19 || n == 28;
    p.generatedLastWave = n == 18 || n == 23 || n == 27 || n == 30;
    // Room for a few power balls once the first kind unlocks (slow at 6, pause at 12,
    // rewind at 18, meteor at 25: assets/PowerBalls).
    p.powerBallPoints = n < 6 ? 0 : n < 12 ? 16 : n < 18 ? 26 : n < 25 ? 36 : 50;
    return p;
}

LevelGenerator::Parameters LevelGenerator::ForTutorial(int n, uint64_t seed) {
    Parameters p;
    p.levelNumber = n;
    p.seed = seed;
    p.shape = Shape::SCurve;
    p.colours = 3;
    p.waves = 1;
    p.ballsPerWave = 18;
    p.speed = 0.4f;
    return p;
}

Attacks LevelGenerator::Generate(const Parameters& p) {
    RandomStream rng(p.seed * 1000003u + static_cast<uint64_t>(p.levelNumber));
    Attacks a;
    a.startingSpeed = p.startingSpeed;
    a.speed = p.speed;
    a.pointsForSpawnPowerOnBalls = p.powerBallPoints;
    a.cannonPositionVector = {CANNON_POSITION};

    auto bezier = Layout(p.shape, rng);
    for (auto& path : PathToWaypointsConverter::SetWaypointPaths(bezier).value_or(
             std::vector<PathToWaypointsConverter::WaypointPath>{}))
        a.paths.push_back(path.nodes);
    a.numPaths = static_cast<int>(a.paths.size());

    auto waves = [&](std::vector<Attack>& out) {
        for (int w = 0; w < p.waves; ++w) {
            const bool lastWave = w + 1 == p.waves;
            Attack wave;
            wave.delay = w == 0 ? 0 : p.waveDelay;
            if (lastWave && p.generatedLastWave && w > 0) {
                // Drawn at spawn: a size range with a few hidden, black and iced balls.
                wave.ballFrom = p.ballsPerWave - 4;
                wave.ballTo = p.ballsPerWave + 4;
                wave.numHidden = rng.Range(1, 4);
                wave.numBlack = rng.Range(0, 3);
                wave.numIce = rng.Range(1, 4);
            } else {
                wave.listBalls = WaveString(p, rng, lastWave);
            }
            out.push_back(std::move(wave));
        }
    };
    waves(a.attacks);
    if (a.numPaths == 2) waves(a.attacks2ndPath);
    if (p.boss) a.bossPosition = ClearestSpot(a.paths);
    return a;
}

engine::Vector3 LevelGenerator::ClearestSpot(const std::vector<std::vector<engine::Vector3>>& paths) {
    // Points along every path, close enough that the distance to the nearest is
    // the distance to the path.
    std::vector<engine::Vector2> along;
    for (const auto& path : paths)
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            const engine::Vector3 a = path[i], b = path[i + 1];
            const float length = (b - a).Magnitude();
            const int steps = std::max(1, static_cast<int>(length / 0.05f));
            for (int k = 0; k < steps; ++k) {
                const float t = static_cast<float>(k) / static_cast<float>(steps);
                along.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
            }
        }
    engine::Vector3 best{0, 0, 0};
    float bestClearance = -1;
    for (float y = BOSS_AREA_MIN_Y; y <= BOSS_AREA_MAX_Y + 1e-4f; y += 0.1f)
        for (float x = -BOSS_AREA_MAX_X; x <= BOSS_AREA_MAX_X + 1e-4f; x += 0.1f) {
            float clearance = std::numeric_limits<float>::max();
            for (engine::Vector2 q : along)
                clearance = std::min(clearance, std::hypot(q.x - x, q.y - y));
            if (clearance > bestClearance + 1e-4f) {
                bestClearance = clearance;
                best = {std::round(x * 10) / 10, std::round(y * 10) / 10, 0};
            }
        }
    return best;
}
