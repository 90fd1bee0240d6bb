/*
 * Routes the button's click to the virtual OnButtonClick through a checked Ref, so an override
 * runs without registering itself and a click after the Ref empties does nothing.
 */
#include "core/MyButton.h"

#include "core/Sound.h"
#include "engine/GameObject.h"

void MyButton::Start() {
    button = GetComponent<engine::Button>();
    if (!button) return;  // never reacts to clicks
    button->onClick.AddListener([self = engine::Ref<MyButton>(this)] {
        if (self) self->OnButtonClick();
    });
}

void MyButton::OnButtonClick() {
    if (Sound* sound = Sound::instance.get()) sound->PlayButton(Sound::Button::Default, 0.5f);
}
