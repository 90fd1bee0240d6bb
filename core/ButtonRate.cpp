/*
 * Passes the click on to the shared rating helper.
 */
#include "core/ButtonRate.h"

#include "core/CUtils.h"

void ButtonRate::OnButtonClick() {
    MyButton::OnButtonClick();
    CUtils::RateGame();
}
