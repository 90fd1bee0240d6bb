/*
 * Requests the pause dialog with the REPLACE_CURRENT policy, if a controller exists.
 */
#include "core/ButtonPause.h"

#include "core/DialogController.h"

void ButtonPause::OnButtonClick() {
    MyButton::OnButtonClick();
    if (DialogController* dc = DialogController::instance.get()) dc->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
}
