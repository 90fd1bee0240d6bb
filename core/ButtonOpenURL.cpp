/*
 * Hands the configured address to the platform on each click.
 */
#include "core/ButtonOpenURL.h"

#include "sdk/Platform.h"

void ButtonOpenURL::OnButtonClick() {
    MyButton::OnButtonClick();
    sdk::Platform::OpenURL(url);
}
