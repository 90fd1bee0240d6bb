#pragma once
// A button that shows a dialog of the type and under the policy set for it.
#include "core/DialogType.h"
#include "core/MyButton.h"

class ButtonOpenDialog : public MyButton {
public:
    DialogType dialogType = DialogType::YesNo;
    DialogShow dialogShow = DialogShow::REPLACE_CURRENT;
    void OnButtonClick() override;
};
