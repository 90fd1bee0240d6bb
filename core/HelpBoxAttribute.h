#pragma once
// Editor annotation: a help text shown above a field. Editor data only.
#include <string>

struct HelpBoxAttribute {
    enum class MessageType { None = 0, Info = 1, Warning = 2, Error = 3 };

    std::string text;
    MessageType messageType = MessageType::None;

    explicit HelpBoxAttribute(std::string text_, MessageType messageType_ = MessageType::None)
        : text(std::move(text_)), messageType(messageType_) {}
};
