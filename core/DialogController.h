#pragma once
// Shows dialogs from their templates under a policy for the one already open,
// and keeps the open ones (oldest first) and the current one. One per scene: a
// new scene starts with none open.
#include <functional>
#include <string>
#include <vector>

#include "core/Dialog.h"
#include "core/DialogType.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Templates.h"

class YesNoDialog;
class OkDialog;

class DialogController : public engine::Behaviour {
public:
    static inline engine::Ref<DialogController> instance;

    engine::Ref<Dialog> current;
    std::vector<engine::Prefab> baseDialogs;  // by DialogType
    std::vector<engine::Ref<Dialog>> dialogs;

    Dialog* ShowDialog(DialogType type, DialogShow option);
    Dialog* ShowDialogUsingPrefab(const engine::Prefab& prefab, DialogShow option);
    YesNoDialog* ShowYesNoDialog(const std::string& title, const std::string& content, std::function<void()> yes,
                                 std::function<void()> no, DialogShow option);
    OkDialog* ShowOkDialog(const std::string& title, const std::string& content, std::function<void()> ok,
                           DialogShow option);
    void CloseCurrentDialog();
    void CloseDialog(DialogType type);
    bool IsDialogShowing() const;
    bool IsDialogShowing(DialogType type) const;

    // A dialog took the back key in this frame, so nothing else acts on it.
    void NoteBackKeyTaken();
    bool BackKeyTakenThisFrame() const;

    void Awake() override;
    void OnDestroy() override;

private:
    Dialog* Create(const engine::Prefab& prefab, DialogType type);
    Dialog* Show(Dialog* dialog, DialogShow option);
    void DialogClosed(Dialog* dialog);
    long long backKeyFrame_ = -1;
};
