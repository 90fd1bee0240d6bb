/*
 * Places a message object and plays its arrival and departure with new text;
 * ShowMessageAndSetPosition moves it first, and a missing label or animator is skipped.
 */
#include "screens/UniversalMsgController.h"

#include "engine/GameObject.h"

void UniversalMsgController::SetPosition(engine::Vector3 position) {
    transform()->SetPosition(position);
}

void UniversalMsgController::ShowMessageAndSetPosition(const std::string& message, engine::Vector3 position) {
    SetPosition(position);
    ShowMessage(message, position);
}

void UniversalMsgController::ShowMessage(const std::string& message, engine::Vector3 /*position*/) {
    if (text) text->text = message;
    if (animator) animator->Play(ARRIVAL_AND_DEPARTING, 0, 0);
}
