/*
 * Creates dialogs from templates and keeps track of which are open. A request goes through Create,
 * then Show, which applies the policy to the current dialog, records the new one and starts it.
 * When a dialog finishes closing, its onDialogClosed event brings control back to DialogClosed,
 * which drops it from the list and makes the newest remaining dialog current. The typed variants
 * fill in texts and callbacks once the dialog has been shown.
 */
#include "core/DialogController.h"

#include <fmt/format.h>

#include "core/OkDialog.h"
#include "core/YesNoDialog.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "engine/World.h"

void DialogController::Awake() {
    instance = this;
}

void DialogController::OnDestroy() {
    // A newer controller may already hold the slot, and then it keeps it.
    if (instance.get() == this) instance.reset();
}

Dialog* DialogController::Create(const engine::Prefab& prefab, DialogType type) {
    engine::GameObject* go = engine::Instantiate(prefab, transform()->position(), transform()->rotation());
    Dialog* dialog = go ? go->GetComponent<Dialog>() : nullptr;
    if (!dialog) {
        engine::Log::Error(fmt::format("[dialog] the template of dialog {} makes no dialog", static_cast<int>(type)));
        // The instantiated object would otherwise stay in the scene without a dialog to close it.
        if (go) engine::Destroy(go);
        return nullptr;
    }
    dialog->dialogType = type;
    return dialog;
}

Dialog* DialogController::ShowDialog(DialogType type, DialogShow option) {
    const auto index = static_cast<size_t>(type);
    if (index >= baseDialogs.size() || !baseDialogs[index]) {
        engine::Log::Error(fmt::format("[dialog] no template for dialog {}", static_cast<int>(type)));
        return nullptr;
    }
    Dialog* dialog = Create(baseDialogs[index], type);
    return dialog ? Show(dialog, option) : nullptr;
}

Dialog* DialogController::ShowDialogUsingPrefab(const engine::Prefab& prefab, DialogShow option) {
    // The caller gives no type here, so type queries see this dialog as YesNo.
    Dialog* dialog = Create(prefab, DialogType::YesNo);
    return dialog ? Show(dialog, option) : nullptr;
}

namespace {
void WriteText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}
}  // namespace

YesNoDialog* DialogController::ShowYesNoDialog(const std::string& title, const std::string& content,
                                               std::function<void()> yes, std::function<void()> no,
                                               DialogShow option) {
    auto* dialog = dynamic_cast<YesNoDialog*>(ShowDialog(DialogType::YesNo, option));
    if (!dialog) return nullptr;
    WriteText(dialog->title, title);
    WriteText(dialog->message, content);
    dialog->onYesClick = std::move(yes);
    dialog->onNoClick = std::move(no);
    return dialog;
}

OkDialog* DialogController::ShowOkDialog(const std::string& title, const std::string& content,
                                         std::function<void()> ok, DialogShow option) {
    auto* dialog = dynamic_cast<OkDialog*>(ShowDialog(DialogType::Ok, option));
    if (!dialog) return nullptr;
    WriteText(dialog->title, title);
    WriteText(dialog->message, content);
    dialog->onOkClick = std::move(ok);
    return dialog;
}

Dialog* DialogController::Show(Dialog* dialog, DialogShow option) {
    if (Dialog* open = current.get()) {
        switch (option) {
            case DialogShow::DONT_SHOW_IF_OTHERS_SHOWING:
                // The dialog exists before the policy is checked, so a refused one has to be
                // removed.
                engine::Destroy(dialog->gameObject());
                return nullptr;
            case DialogShow::REPLACE_ALL: {
                // Close can reach DialogClosed at once and change dialogs, so the loop walks a
                // copy; with the list already emptied, none of the older dialogs is brought back.
                auto all = dialogs;
                dialogs.clear();
                for (auto& d : all)
                    if (d) d->Close();
                break;
            }
            case DialogShow::REPLACE_CURRENT:
                open->Close();
                break;
            case DialogShow::INACTIVE_CURRENT:
                open->Hide();
                break;
            case DialogShow::OVER_CURRENT:
            case DialogShow::SHOW_INACTIVE:
                break;
        }
    }
    current = dialog;
    // DialogClosed uses SHOW_INACTIVE for a dialog already in the list, which must not get a
    // second listener or entry.
    if (option != DialogShow::SHOW_INACTIVE) {
        dialog->onDialogClosed.AddListener([self = engine::Ref<DialogController>(this)](Dialog* d) {
            if (self) self->DialogClosed(d);
        });
        dialogs.emplace_back(dialog);
    }
    dialog->Show();
    return dialog;
}

void DialogController::DialogClosed(Dialog* dialog) {
    std::erase_if(dialogs, [dialog](const engine::Ref<Dialog>& d) { return !d || d.get() == dialog; });
    if (dialogs.empty()) {
        current.reset();
        return;
    }
    Dialog* last = dialogs.back().get();
    // A dialog below the current one closed, or one already replaced, so the current one stays.
    if (current.get() == last) return;
    current = last;
    // With A hidden under B, closing B leaves A as the last entry, and it is shown again here.
    if (!last->gameObject()->activeSelf()) Show(last, DialogShow::SHOW_INACTIVE);
}

void DialogController::CloseCurrentDialog() {
    if (Dialog* d = current.get()) d->Close();
}

void DialogController::CloseDialog(DialogType type) {
    if (Dialog* d = current.get(); d && d->dialogType == type) d->Close();
}

bool DialogController::IsDialogShowing() const {
    Dialog* d = current.get();
    return d && !d->IsDestroyPending() && !d->gameObject()->IsDestroyPending();
}

bool DialogController::IsDialogShowing(DialogType type) const {
    // Looks through the whole list, so a dialog under the current one counts, while a hidden one
    // does not.
    for (const auto& d : dialogs)
        if (d && d->dialogType == type && d->gameObject()->activeSelf() && !d->gameObject()->IsDestroyPending())
            return true;
    return false;
}

void DialogController::NoteBackKeyTaken() {
    backKeyFrame_ = engine::Time::frameCount();
}

bool DialogController::BackKeyTakenThisFrame() const {
    // The note lapses by itself on the next frame, so nothing has to clear it.
    return backKeyFrame_ == engine::Time::frameCount();
}
