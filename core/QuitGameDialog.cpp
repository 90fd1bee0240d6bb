/*
 * Runs the base dialog's yes handling before asking the engine to quit.
 */
#include "core/QuitGameDialog.h"

#include "engine/World.h"

void QuitGameDialog::OnYesClick() {
    YesNoDialog::OnYesClick();
    engine::World::Get().Quit();
}
