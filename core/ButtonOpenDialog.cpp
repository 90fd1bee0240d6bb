/*
 * Opens the configured dialog on a click, or nothing without a controller.
 */
#include "core/ButtonOpenDialog.h"

#include "core/DialogController.h"

void ButtonOpenDialog::OnButtonClick() {
    MyButton::OnButtonClick();
    if (DialogController* dc = DialogController::instance.get()) dc->ShowDialog(dialogType, dialogShow);
}
