/*
 * Registers two messages under the names the animations call and passes each to the Dialog found
 * upwards; without one the message does nothing.
 */
#include "core/DialogAnimationEvent.h"

#include "core/Dialog.h"
#include "engine/GameObject.h"

DialogAnimationEvent::DialogAnimationEvent() {
    AddMessage("OnDialogShowComplete", [this] { OnDialogShowComplete(); });
    AddMessage("OnDialogCloseComplete", [this] { OnDialogCloseComplete(); });
}

void DialogAnimationEvent::OnDialogShowComplete() {
    if (Dialog* d = GetComponentInParent<Dialog>()) d->OnShowComplete();
}

void DialogAnimationEvent::OnDialogCloseComplete() {
    if (Dialog* d = GetComponentInParent<Dialog>()) d->OnCloseComplete();
}
