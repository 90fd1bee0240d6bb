#pragma once
// The rate question as a dialog: yes rates the game, no asks again later.
#include "core/YesNoDialog.h"

class RateDialog : public YesNoDialog {
public:
    void OnYesClick() override;
    void OnNoClick() override;
};
