/*
 * Keeps a stack of open menus by name and walks back through it when Escape is pressed. Update
 * passes the key to PressBack, which calls RemoveByBackSystem and, when there is a menu to leave,
 * HandleMenus closes the top one and reopens the one below. One instance is shared through a
 * static reference, claimed in OnEnable and given up in OnDisable.
 */
#include "screens/BackButtonLogic.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "core/DialogController.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"

namespace {
std::string Lower(const std::string& s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values.
    std::string out(s.size(), '\0');
    std::transform(s.begin(), s.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
}  // namespace

BackButtonLogic* BackButtonLogic::Instance() {
    if (applicationIsQuitting) return nullptr;
    if (!instance_) {
        instance_ = engine::FindObjectOfType<BackButtonLogic>(true);
        if (!instance_) {
            engine::Log::Error("Ne postoji instanca tipa BackButtonLogic");
            return nullptr;
        }
    }
    return instance_.get();
}

void BackButtonLogic::Awake() {
    // A scene being built means the run goes on (a test world may have quit an earlier one).
    applicationIsQuitting = false;
    if (!mManager) mManager = GetComponent<MenuManager>();
}

// The first one enabled wins; a later one destroys its whole game object, not just this component.
void BackButtonLogic::OnEnable() {
    if (!mManager) engine::Log::Error("[menu] Nije dodeljen MenuManager");
    if (!instance_) instance_ = this;
    if (instance_.get() != this) engine::Destroy(gameObject());
}

void BackButtonLogic::OnDisable() {
    if (instance_.get() == this) instance_.reset();
}

void BackButtonLogic::OnApplicationQuit() {
    applicationIsQuitting = true;
    instance_.reset();
}

// Only the top is compared, so a name may occur again further down: A, B, A is a valid stack.
void BackButtonLogic::Add(const std::string& name, TypeOfMenu type) {
    if (!st.empty() && st.back().name == name) return;
    st.push_back({name, type});
}

void BackButtonLogic::Remove() {
    if (IsStackValid()) st.pop_back();
}

// More than a test: on an empty stack it also fires NoMoreElementsEvent.
bool BackButtonLogic::IsStackValid() {
    if (!st.empty()) return true;
    NoMoreElementsEvent.Invoke();
    return false;
}

void BackButtonLogic::CheckTopElementAndRemove(const std::string& name) {
    if (st.empty()) {
        engine::Log::Info("[menu] PRAZAN STACK");
        return;
    }
    if (st.back().name == name) st.pop_back();
}

std::string BackButtonLogic::GetPreviousMenuName() const {
    return st.empty() ? std::string() : st.back().name;
}

// Ignores case, unlike Add and CheckTopElementAndRemove, which compare names exactly.
bool BackButtonLogic::CheckIfElementInStack(const std::string& name) const {
    const std::string key = Lower(name);
    return std::any_of(st.begin(), st.end(), [&](const BackMenu& e) { return Lower(e.name) == key; });
}

void BackButtonLogic::PrintStackContent() const {
    std::string text;
    for (const BackMenu& e : st)
        text += fmt::format("{}{}({})", text.empty() ? "" : ", ", e.name, e.type == TypeOfMenu::PopUp ? "popup" : "menu");
    engine::Log::Info(fmt::format("[menu] stack: [{}]", text));
}

// A lone menu stays open and only the event fires, unless disableFirstElementInStack lets it be
// closed too. False means the top menu refused the key.
bool BackButtonLogic::RemoveByBackSystem() {
    if (!IsStackValid()) return true;
    if (st.size() == 1 && !disableFirstElementInStack) {
        NoMoreElementsEvent.Invoke();
        return true;
    }
    return HandleMenus();
}

bool BackButtonLogic::HandleMenus() {
    MenuManager* menus = mManager.get();
    // A copy, since pop_back would leave a reference dangling. The stack must not be empty here.
    const BackMenu top = st.back();
    if (menus)
        if (Menu* m = menus->GetMenu(top.name); m && m->ignoreSystemBack) return false;
    st.pop_back();
    if (menus) menus->CloseMenu(top.name);
    if (!IsStackValid()) return true;
    // This entry is already on the stack, so it is reopened by the calls that do not add it again.
    const BackMenu next = st.back();
    if (!menus) return true;
    if (next.type == TypeOfMenu::PopUp)
        menus->OpenPopUpMenuWithoutAddingToStack(next.name);
    else
        menus->OpenMenuWithoutAddingToStack(next.name, true, 100, true);
    return true;
}

void BackButtonLogic::PressBack() {
    if (disableGlobalBackButton) {
        OnBackPressedWhileDisabled.Invoke();
        return;
    }
    // Noted before the stack changes, so the frame counts as taken even when the last menu is
    // closed or the top one ignores the key.
    if (!st.empty()) backKeyFrame_ = engine::Time::frameCount();
    RemoveByBackSystem();
    SystemBackPressedEvent.Invoke();
}

bool BackButtonLogic::TookBackKeyThisFrame() const {
    return backKeyFrame_ == engine::Time::frameCount();
}

void BackButtonLogic::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // A dialog over the menus (the pause dialog) takes the key for itself.
    if (DialogController* dialogs = DialogController::instance.get())
        if (dialogs->BackKeyTakenThisFrame() || dialogs->IsDialogShowing()) return;
    PressBack();
}
