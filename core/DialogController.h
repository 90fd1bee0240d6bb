#pragma once
// The dialog system, as far as play input asks it: whether a dialog is showing.
class DialogController {
public:
    static bool IsDialogShowing() { return dialogShowing; }
    // Set by the dialogs while one is open.
    static inline bool dialogShowing = false;
};
