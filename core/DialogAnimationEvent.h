#pragma once
// On a dialog's animated child: the ends of the appear and close animations call
// these by name, and they tell the dialog above.
#include "core/BaseAnimEvents.h"

class DialogAnimationEvent : public BaseAnimEvents {
public:
    DialogAnimationEvent();
    void OnDialogShowComplete();
    void OnDialogCloseComplete();
};
