#pragma once
// Small builders for the interface of the scenes: canvases, panels, labels and
// buttons placed by size and position from the parent's centre, in canvas units.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace scenes {

// An empty interface element of that size, placed from the parent's centre.
engine::GameObject* Element(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                            engine::Vector2 size);
engine::GameObject* ScreenCanvas(const std::string& name, int sortingOrder, engine::Transform* parent = nullptr);
// A panel that fills its parent.
engine::Image* FullPanel(engine::Transform* parent, const std::string& name, engine::Color color);
engine::Image* Panel(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                     engine::Vector2 position, engine::Color color);
// A sprite drawn in white at that size; `raycastTarget` false lets the pointer through.
engine::Image* Picture(engine::Transform* parent, const std::string& name, const std::string& sprite,
                       engine::Vector2 size, engine::Vector2 position, bool raycastTarget = true);
engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, int fontSize,
                    engine::Vector2 size, engine::Vector2 position, engine::Color color = engine::Color::white());
engine::Button* LabelledButton(engine::Transform* parent, const std::string& name, const std::string& text,
                               engine::Vector2 size, engine::Vector2 position, engine::Color color);

}  // namespace scenes
