#pragma once
// The sprites the game names, read from assets/sprites.json: each is a drawn shape
// with a colour, an optional outline and label, or a PNG under assets/sprites/
// (a PNG of the sprite's name there wins over the shape).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine::render {

struct SpriteDef {
    enum class Shape { Ball, Circle, Ring, Rect, RoundRect, Triangle, Diamond, Star, Hexagon };
    Shape shape = Shape::Rect;
    Color color = Color::white();
    bool hasOutline = false;
    Color outline = Color::black();
    float outlineWidth = 0.08f;  // share of the smaller side
    float cornerRadius = 0.2f;   // round rectangles, share of the smaller side
    float ringWidth = 0.18f;     // rings, share of the radius
    std::string label;
    Color labelColor = Color::white();
    std::filesystem::path png;  // empty: draw the shape
    int id = 0;                 // set by the catalogue: changes whenever the entry does
};

class SpriteCatalog {
public:
    // The catalogue of the running game, loaded on first use.
    static SpriteCatalog& Get();

    // Reads a catalogue file; a malformed file or entry is logged and skipped.
    bool Load(const std::filesystem::path& file);
    void Add(std::string name, SpriteDef def);
    // The sprite of that name; an unknown name logs once and reads as null.
    const SpriteDef* Find(std::string_view name);
    size_t size() const { return sprites_.size(); }

    // "#rrggbb" or "#rrggbbaa"; false when malformed.
    static bool ParseColor(std::string_view text, Color& out);

private:
    std::map<std::string, SpriteDef, std::less<>> sprites_;
    std::map<std::string, bool, std::less<>> missing_;
    std::filesystem::path pngRoot_;
};

}  // namespace engine::render
