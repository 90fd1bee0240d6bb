#pragma once
// A dialog with one answer that runs its callback and closes.
#include <functional>

#include "core/Dialog.h"
#include "engine/ui/Text.h"

class OkDialog : public Dialog {
public:
    std::function<void()> onOkClick;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> message;

    virtual void OnOkClick();
};
