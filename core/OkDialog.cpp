/*
 * Runs the callback, if set, before the click sound and closing.
 */
#include "core/OkDialog.h"

void OkDialog::OnOkClick() {
    if (onOkClick) onOkClick();
    PlayClickSound();
    Close();
}
