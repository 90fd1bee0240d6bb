#pragma once
// The dragon power bar, as far as the cannon and the shot call it: the bar
// itself comes with its own work; here the calls only mark its state.
class DracarisFillHelper {
public:
    void EmptyDracarisBar() { full = false; }
    void AllowFillingDracarisBar() { fillingAllowed = true; }
    bool full = false;
    bool fillingAllowed = true;
};
