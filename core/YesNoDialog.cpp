/*
 * The callback runs first, so the dialog is still open while it does; Answer skips an unset one.
 */
#include "core/YesNoDialog.h"

namespace {
void Answer(const std::function<void()>& callback) {
    if (callback) callback();
}
}  // namespace

void YesNoDialog::OnYesClick() {
    Answer(onYesClick);
    PlayClickSound();
    Close();
}

void YesNoDialog::OnNoClick() {
    Answer(onNoClick);
    PlayClickSound();
    Close();
}
