/*
 * Small builders for interface objects, shared by the scenes. Each creates an object under the
 * given parent, gives it a RectTransform and adds the component it returns, so a caller can go on
 * setting fields or nest more parts below its transform. Picture and LabelledButton are put
 * together from Panel and Label, so a change to those two reaches them as well.
 */
#include "scenes/UiParts.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace scenes {
using engine::GameObject;
using engine::RectTransform;

// The bare form: a placed and sized object with nothing to draw, for use as a container.
GameObject* Element(const std::string& name, engine::Transform* parent, engine::Vector2 at, engine::Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* rt = RectTransform::Of(go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return go;
}

GameObject* ScreenCanvas(const std::string& name, int sortingOrder, engine::Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    // Called for its effect alone: it makes sure the object has a RectTransform, and the result is
    // not needed.
    RectTransform::Of(go);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    // A nested canvas would otherwise be sorted with its parent, and sortingOrder would have no
    // effect. A root canvas needs no override.
    if (parent) canvas->overrideSorting = true;
    return go;
}

engine::Image* FullPanel(engine::Transform* parent, const std::string& name, engine::Color color) {
    GameObject* go = GameObject::Create(name, parent);
    // Stretching ties the panel to its parent's size, which is why this builder takes no size or
    // position.
    RectTransform::Of(go)->Stretch();
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Image* Panel(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                     engine::Vector2 position, engine::Color color) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = RectTransform::Of(go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Image* Picture(engine::Transform* parent, const std::string& name, const std::string& sprite,
                       engine::Vector2 size, engine::Vector2 position, bool raycastTarget) {
    // White leaves the sprite's own colours unchanged, since the image colour is a tint.
    engine::Image* image = Panel(parent, name, size, position, engine::Color::white());
    image->sprite = sprite;
    image->raycastTarget = raycastTarget;
    return image;
}

engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, int fontSize,
                    engine::Vector2 size, engine::Vector2 position, engine::Color color) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = RectTransform::Of(go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    auto* label = go->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    // The text is fitted to its box, so the size passed in matters as much as fontSize.
    label->bestFit = true;
    return label;
}

engine::Button* LabelledButton(engine::Transform* parent, const std::string& name, const std::string& text,
                               engine::Vector2 size, engine::Vector2 position, engine::Color color) {
    engine::Image* face = Panel(parent, name, size, position, color);
    // The label gets the face's full size at its centre, so longer texts have the whole button to
    // fit in. The font size is fixed at 34 for every button.
    Label(face->transform(), "Text", text, 34, size, {0, 0});
    // The button goes on the same object as the face, so the image's area is what takes the taps,
    // and the caller can reach the face through the returned button.
    return face->gameObject()->AddComponent<engine::Button>();
}

}  // namespace scenes
