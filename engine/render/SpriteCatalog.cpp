/*
 * Turns a JSON object of sprite descriptions into SpriteDef entries keyed by name, then answers
 * lookups by name. Get builds the shared catalogue on its first call by running Load, which starts
 * each entry from the struct's defaults, overrides what the JSON gives validly, and hands the
 * result to Add for numbering. Find then reads the same map. Bad fields are logged and keep their
 * defaults, so one mistake does not cost the rest of the file.
 */
#include "engine/render/SpriteCatalog.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Log.h"

namespace engine::render {
namespace {
// Writes `out` only on a match, so the caller's default survives an unknown word. The comparison
// is exact and case-sensitive.
bool ParseShape(std::string_view s, SpriteDef::Shape& out) {
    using Shape = SpriteDef::Shape;
    static const std::pair<std::string_view, Shape> shapes[] = {
        {"ball", Shape::Ball},       {"circle", Shape::Circle},       {"ring", Shape::Ring},
        {"rect", Shape::Rect},       {"roundrect", Shape::RoundRect}, {"triangle", Shape::Triangle},
        {"diamond", Shape::Diamond}, {"star", Shape::Star},           {"hexagon", Shape::Hexagon},
    };
    for (auto& [name, shape] : shapes)
        if (name == s) {
            out = shape;
            return true;
        }
    return false;
}

// `root / relative` when it stays inside `root` as written; empty otherwise
// (absolute paths, "..", a name that is the folder itself).
std::filesystem::path Inside(const std::filesystem::path& root, const std::filesystem::path& relative) {
    // Rooted paths must go before the join, because joining a path with an absolute one drops
    // `root` altogether.
    if (relative.empty() || relative.has_root_name() || relative.has_root_directory()) return {};
    // Works on the text alone, so the file need not exist: "a/../b.png" becomes "b.png", while
    // "../b.png" keeps its leading ".." and is refused below.
    std::filesystem::path rel =
        (root / relative).lexically_normal().lexically_relative(root.lexically_normal());
    if (rel.empty() || rel == "." || *rel.begin() == "..") return {};
    return root / rel;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// The static is initialised once. If Load fails the catalogue stays empty, and every Find returns
// null until something is added.
SpriteCatalog& SpriteCatalog::Get() {
    static SpriteCatalog catalog = [] {
        SpriteCatalog c;
        c.Load(Application::assetsPath() / "sprites.json");
        return c;
    }();
    return catalog;
}

bool SpriteCatalog::ParseColor(std::string_view text, Color& out) {
    // Both lengths leave whole pairs of digits after the '#', which keeps `text[i + 1]` in range
    // below.
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // Alpha starts at 1, so the six-digit form is opaque: "#ff8000" gives 1, 128/255 (about 0.5),
    // 0 and 1.
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int hi = Hex(text[i]), lo = Hex(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        v[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Assigned only once every digit has parsed, so a malformed colour leaves the caller's value
    // whole.
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool SpriteCatalog::Load(const std::filesystem::path& file) {
    pngRoot_ = file.parent_path() / "sprites";
    std::ifstream in(file);
    if (!in) {
        Log::Warning(
            fmt::format("[render] no sprite catalogue at {}: sprites draw as placeholders", file.string()));
        return false;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error(fmt::format("[render] {} is not a JSON object of sprites", file.string()));
        return false;
    }
    for (auto item = doc.begin(); item != doc.end(); ++item) {
        const std::string name = item.key();
        const nlohmann::json& entry = item.value();
        if (!entry.is_object()) {
            Log::Error(fmt::format("[render] {}: sprite \"{}\" is not an object", file.string(), name));
            continue;
        }
        SpriteDef def;
        auto text = [&](const char* key) -> std::string {
            auto it = entry.find(key);
            return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        auto number = [&](const char* key, float& field) {
            auto it = entry.find(key);
            if (it != entry.end() && it->is_number()) field = it->get<float>();
        };
        // True only when a valid colour was stored; `hasOutline` relies on this, so an absent or
        // malformed outline means none is drawn.
        auto colour = [&](const char* key, Color& field) {
            std::string t = text(key);
            if (t.empty()) return false;
            if (ParseColor(t, field)) return true;
            Log::Error(
                fmt::format("[render] {}: sprite \"{}\" has a bad {} \"{}\"", file.string(), name, key, t));
            return false;
        };
        // An unknown shape is logged but the entry is kept, as the default rectangle.
        if (std::string shape = text("shape"); !shape.empty() && !ParseShape(shape, def.shape))
            Log::Error(fmt::format("[render] {}: sprite \"{}\" has an unknown shape \"{}\"", file.string(),
                                   name, shape));
        colour("color", def.color);
        def.hasOutline = colour("outline", def.outline);
        colour("labelColor", def.labelColor);
        number("outlineWidth", def.outlineWidth);
        number("cornerRadius", def.cornerRadius);
        number("ringWidth", def.ringWidth);
        def.label = text("label");
        auto outside = [&] {
            Log::Error(fmt::format("[render] {}: sprite \"{}\" names a PNG outside assets/sprites",
                                   file.string(), name));
        };
        if (std::string png = text("png"); !png.empty()) {
            def.png = Inside(pngRoot_, png);
            if (def.png.empty()) outside();
        }
        // Reached when no PNG was named or the named one was refused. A sprite called "ui/coin"
        // picks up sprites/ui/coin.png if that file exists; otherwise `png` stays empty and the
        // shape is used.
        if (def.png.empty()) {
            auto beside = Inside(pngRoot_, name + ".png");
            std::error_code ec;
            if (beside.empty())
                outside();
            else if (std::filesystem::is_regular_file(beside, ec))
                def.png = beside;
        }
        Add(name, std::move(def));
    }
    return true;
}

// The counter is shared by all catalogues and starts at 1, so an id is not reused when a name is
// added again; the new entry overwrites the old one under a fresh id.
void SpriteCatalog::Add(std::string name, SpriteDef def) {
    static int nextId = 1;
    def.id = nextId++;
    sprites_[std::move(name)] = std::move(def);
}

// The pointer refers into the map: it survives other additions, but adding the same name changes
// what it points to. `emplace` reports true only for a name not yet in `missing_`, which limits
// the warning to once per name.
const SpriteDef* SpriteCatalog::Find(std::string_view name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return &it->second;
    if (missing_.emplace(std::string(name), true).second)
        Log::Warning(fmt::format("[render] unknown sprite \"{}\", drawn as a placeholder", name));
    return nullptr;
}

}  // namespace engine::render
