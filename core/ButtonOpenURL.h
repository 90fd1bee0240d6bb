#pragma once
// A button that opens an address through the platform.
#include <string>

#include "core/MyButton.h"

class ButtonOpenURL : public MyButton {
public:
    std::string url;
    void OnButtonClick() override;
};
