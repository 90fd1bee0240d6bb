#pragma once
// A screen or popup addressed by its object's name. Opening shows its object,
// closing hides it; each runs the handlers bound to it.
#include "engine/Behaviour.h"
#include "engine/Event.h"

class Menu : public engine::Behaviour {
public:
    enum class Kind { Screen, Popup };
    Kind kind = Kind::Popup;

    engine::Callbacks<> onMenuOpened;
    engine::Callbacks<> onMenuClosed;

    bool IsOpen() const;
    void Open();
    void Close();
};
