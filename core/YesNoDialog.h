#pragma once
// A dialog with a title, a message and two answers; each runs its callback when
// set, plays the click sound and closes the dialog.
#include <functional>

#include "core/Dialog.h"
#include "engine/ui/Text.h"

class YesNoDialog : public Dialog {
public:
    std::function<void()> onYesClick;
    std::function<void()> onNoClick;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> message;

    virtual void OnYesClick();
    virtual void OnNoClick();
};
