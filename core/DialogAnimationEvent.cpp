#include "core/DialogAnimationEvent.h"

#include "core/Dialog.h"
#include "engine/GameObject.h"

void DialogAnimationEvent::OnDialogShowComplete() {
    if (Dialog* d = GetComponentInParent<Dialog>()) d->OnShowComplete();
}

void DialogAnimationEvent::OnDialogCloseComplete() {
    if (Dialog* d = GetComponentInParent<Dialog>()) d->OnCloseComplete();
}
