#pragma once
// The leave-the-game question: yes quits the application.
#include "core/YesNoDialog.h"

class QuitGameDialog : public YesNoDialog {
public:
    void OnYesClick() override;
};
