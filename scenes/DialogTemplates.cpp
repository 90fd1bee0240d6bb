/*
 * Builds the dialogs, the rate popup and the pause button from code as trees of interface objects.
 * For a dialog, DialogBase makes the canvas, overlay, panel and dialog component, then the builder
 * adds labels and buttons whose clicks call that component's methods. AddDialogController lists
 * the registered paths by dialog type, which ties the controller to the templates.
 * RegisterDialogTemplates has to run before the first dialog is opened.
 */
#include "scenes/DialogTemplates.h"

#include <string>

#include "core/ButtonLanguageSelect.h"
#include "core/ButtonPause.h"
#include "core/DialogController.h"
#include "core/LanguageChangedTextListener.h"
#include "core/OkDialog.h"
#include "core/PauseDialog.h"
#include "core/QuitGameDialog.h"
#include "core/RatePopupHelper.h"
#include "core/RateDialog.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scenes/UiParts.h"

namespace scenes {
namespace {
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

constexpr Color PANEL{0.16f, 0.2f, 0.36f, 0.97f};
constexpr Color BUTTON{0.96f, 0.62f, 0.15f, 1};
constexpr Color BUTTON_QUIET{0.35f, 0.42f, 0.62f, 1};
constexpr Color CHECK_OFF{0.1f, 0.12f, 0.22f, 1};
constexpr Color CHECK_ON{0.35f, 0.85f, 0.4f, 1};

// Each label gets the language listener, but a LocalizedText only where there is a key. With an
// empty key the text stays blank until someone else sets it.
engine::Text* Label(const std::string& name, engine::Transform* parent, Vector2 at, Vector2 size,
                    const std::string& key, int fontSize) {
    GameObject* go = Element(name, parent, at, size);
    auto* text = go->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    // Lets a long translation shrink into its box instead of overflowing.
    text->bestFit = true;
    go->AddComponent<LanguageChangedTextListener>();
    if (!key.empty()) go->AddComponent<engine::LocalizedText>()->SetKey(key);
    return text;
}

// The label fills the whole button, and the caller binds the click on the returned button.
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, Vector2 at, Vector2 size,
                           const std::string& key, Color colour = BUTTON) {
    GameObject* go = Element(name, parent, at, size);
    go->AddComponent<engine::Image>()->color = colour;
    auto* button = go->AddComponent<engine::Button>();
    Label("Text", go->transform(), {0, 0}, size, key, 32);
    return button;
}

engine::Toggle* MakeToggle(const std::string& name, engine::Transform* parent, float y,
                           const std::string& key) {
    GameObject* go = Element(name, parent, {0, y}, {400, 70});
    // Fully transparent, but it spans the whole 400 by 70 row, so a press beside the box can count
    // as well.
    go->AddComponent<engine::Image>()->color = Color::clear();
    Label("Label", go->transform(), {-60, 0}, {260, 60}, key, 32)->alignment = engine::TextAnchor::MiddleLeft;
    GameObject* box = Element("Box", go->transform(), {150, 0}, {60, 60});
    box->AddComponent<engine::Image>()->color = CHECK_OFF;
    GameObject* check = Element("Checkmark", box->transform(), {0, 0}, {40, 40});
    auto* mark = check->AddComponent<engine::Image>();
    mark->color = CHECK_ON;
    // Keeps the mark from taking the press meant for the toggle.
    mark->raycastTarget = false;
    auto* toggle = go->AddComponent<engine::Toggle>();
    toggle->graphic = mark;
    return toggle;
}

// The dialog's canvas over everything, its darkening overlay and a centred panel.
template <class D>
D* DialogBase(const std::string& name, engine::Transform* parent, Vector2 panelSize, GameObject*& panel) {
    GameObject* root = GameObject::Create(name, parent);
    auto* canvas = root->AddComponent<engine::Canvas>();
    // Above the rate popup at 90 and the pause button at 50, so a dialog covers both.
    canvas->sortingOrder = 100;
    GameObject* overlay = Element("Overlay", root->transform(), {0, 0}, {0, 0});
    // Replaces the zero size given above with that of the parent, so the shade covers the canvas.
    RectTransform::Of(overlay)->Stretch();
    auto* shade = overlay->AddComponent<engine::Image>();
    shade->color = {0, 0, 0, 0.6f};
    // Handed back through the reference parameter for the caller to fill. It is made after the
    // overlay so that it is drawn on top of it.
    panel = Element("Panel", root->transform(), {0, 0}, panelSize);
    panel->AddComponent<engine::Image>()->color = PANEL;
    // Added once the overlay and panel exist, but its own fields are filled in only afterwards, so
    // D cannot count on them while it is being added.
    D* dialog = root->AddComponent<D>();
    dialog->overlay = shade;
    return dialog;
}

// D needs title and message fields and the methods OnYesClick and OnNoClick. Both texts start
// without a key, so BuildQuestion or the code that opens the dialog has to supply them.
template <class D>
void AddQuestion(D* dialog, GameObject* panel, const std::string& yesKey, const std::string& noKey) {
    dialog->title = Label("Title", panel->transform(), {0, 150}, {440, 70}, "", 44);
    dialog->message = Label("Message", panel->transform(), {0, 40}, {440, 140}, "", 30);
    // The handlers keep a Ref and test it on each click, so a click does nothing once the dialog
    // is gone.
    engine::Ref<D> self(dialog);
    MakeButton("ButtonYes", panel->transform(), {-115, -130}, {200, 80}, yesKey)->onClick.AddListener([self] {
        if (self) self->OnYesClick();
    });
    MakeButton("ButtonNo", panel->transform(), {115, -130}, {200, 80}, noKey, BUTTON_QUIET)
        ->onClick.AddListener([self] {
            if (self) self->OnNoClick();
        });
}

GameObject* BuildPause(engine::Transform* parent) {
    GameObject* panel = nullptr;
    auto* dialog = DialogBase<PauseDialog>("PauseDialog", parent, {520, 760}, panel);
    Label("Title", panel->transform(), {0, 310}, {440, 80}, "Paused", 52);
    // Rows lie 85 apart and are 70 high, which leaves gaps of 15. No listener is bound here: the
    // dialog is handed the toggles instead.
    dialog->music = MakeToggle("ToggleMusic", panel->transform(), 200, "Music");
    dialog->sound = MakeToggle("ToggleSound", panel->transform(), 115, "Sound");
    dialog->vibrations = MakeToggle("ToggleVibrations", panel->transform(), 30, "Vibration");

    Label("LanguageTitle", panel->transform(), {0, -55}, {440, 50}, "Language", 30);
    // Larger than a language button, 196 by 76 against 180 by 60, so it shows as a frame 8 wide
    // around one. It is created before the buttons so that they are drawn over it.
    GameObject* marker = Element("LanguageSelector", panel->transform(), {0, -120}, {196, 76});
    marker->AddComponent<engine::Image>()->color = CHECK_ON;
    const auto& locales = engine::Localization::Locales();
    const float step = 210;
    // Centres the row: three locales stand at -210, 0 and 210, two at -105 and 105, and a single
    // one at 0. The step of 210 leaves 30 between buttons 180 wide. An empty list makes no
    // buttons, and x is then unused.
    float x = -step * static_cast<float>(locales.size() - 1) / 2;
    for (const auto& locale : locales) {
        engine::Button* b = MakeButton("Language_" + locale.code, panel->transform(), {x, -120}, {180, 60},
                                       locale.name, BUTTON_QUIET);
        auto* select = b->gameObject()->AddComponent<ButtonLanguageSelect>();
        select->locale = locale.code;
        // All the buttons share the one marker, so choosing a language can move it to that button.
        select->languageSelector = marker;
        x += step;
    }

    engine::Ref<PauseDialog> self(dialog);
    // The menu button gives the dialog's yes answer and the continue button below gives its no;
    // replay has a method of its own.
    MakeButton("ButtonMenu", panel->transform(), {-115, -230}, {200, 80}, "Menu", BUTTON_QUIET)
        ->onClick.AddListener([self] {
            if (self) self->OnYesClick();
        });
    MakeButton("ButtonContinue", panel->transform(), {115, -230}, {200, 80}, "Continue")
        ->onClick.AddListener([self] {
            if (self) self->OnNoClick();
        });
    MakeButton("ButtonReplay", panel->transform(), {0, -320}, {200, 70}, "Replay", BUTTON_QUIET)
        ->onClick.AddListener([self] {
            if (self) self->ReplayClick();
        });
    return dialog->gameObject();
}

template <class D>
GameObject* BuildQuestion(const char* name, engine::Transform* parent, const char* yesKey, const char* noKey,
                          const char* titleKey, const char* messageKey) {
    GameObject* panel = nullptr;
    auto* dialog = DialogBase<D>(name, parent, {520, 460}, panel);
    AddQuestion(dialog, panel, yesKey, noKey);
    // An empty key adds no LocalizedText, which leaves the text free for the code that opens the
    // dialog. The template keyword is needed because the type of dialog depends on D.
    if (*titleKey)
        dialog->title->gameObject()->template AddComponent<engine::LocalizedText>()->SetKey(titleKey);
    if (*messageKey)
        dialog->message->gameObject()->template AddComponent<engine::LocalizedText>()->SetKey(messageKey);
    return dialog->gameObject();
}

// Does its own layout instead of using AddQuestion, which needs both a yes and a no handler.
GameObject* BuildOk(engine::Transform* parent) {
    GameObject* panel = nullptr;
    auto* dialog = DialogBase<OkDialog>("OkDialog", parent, {520, 420}, panel);
    dialog->title = Label("Title", panel->transform(), {0, 130}, {440, 70}, "", 44);
    dialog->message = Label("Message", panel->transform(), {0, 20}, {440, 140}, "", 30);
    engine::Ref<OkDialog> self(dialog);
    MakeButton("ButtonOk", panel->transform(), {0, -130}, {220, 80}, "Continue")->onClick.AddListener([self] {
        if (self) self->OnOkClick();
    });
    return dialog->gameObject();
}
// The map's rate prompt: a popup (not a dialog) with its three answers; it starts hidden.
GameObject* BuildRatePopup(engine::Transform* parent) {
    GameObject* root = GameObject::Create(RatePopupHelper::POPUP_NAME, parent);
    // Below the dialogs at 100, so a dialog opened over the popup covers it.
    root->AddComponent<engine::Canvas>()->sortingOrder = 90;
    GameObject* shade = Element("Overlay", root->transform(), {0, 0}, {0, 0});
    RectTransform::Of(shade)->Stretch();
    shade->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
    GameObject* panel = Element("Panel", root->transform(), {0, 0}, {540, 560});
    panel->AddComponent<engine::Image>()->color = PANEL;
    Label("Title", panel->transform(), {0, 200}, {460, 70}, "Rate Us", 46);
    // The key is the full English sentence, the same one the rate dialog uses below, so one
    // translation entry serves both; change them together.
    Label("Message", panel->transform(), {0, 90}, {460, 130}, "Do you enjoy the game? Tell us with a rating!", 30);
    engine::Ref<RatePopupHelper> helper(root->AddComponent<RatePopupHelper>());
    MakeButton("ButtonRate", panel->transform(), {0, -30}, {300, 76}, "Rate")->onClick.AddListener([helper] {
        if (helper) helper->ButtonClicked_Rate();
    });
    MakeButton("ButtonLater", panel->transform(), {0, -125}, {300, 70}, "Remind Me Later", BUTTON_QUIET)
        ->onClick.AddListener([helper] {
            if (helper) helper->ButtonClicked_RemindMeLater();
        });
    MakeButton("ButtonNoThanks", panel->transform(), {0, -215}, {300, 70}, "No, Thanks", BUTTON_QUIET)
        ->onClick.AddListener([helper] {
            if (helper) helper->ButtonClicked_NoThanks();
        });
    // Done last, when the tree is complete. The root must be activated before the popup shows.
    root->SetActive(false);
    return root;
}
}  // namespace

// The lambdas fix the extra arguments of BuildQuestion, as a builder takes just the parent. YesNo
// and QuitGame pass empty title and message keys, so those texts must come from elsewhere, while
// Rate carries its own.
void RegisterDialogTemplates() {
    engine::Templates::Register("Popups/RatePopup", BuildRatePopup);
    engine::Templates::Register("Dialogs/Pause", BuildPause);
    engine::Templates::Register("Dialogs/YesNo", [](engine::Transform* p) {
        return BuildQuestion<YesNoDialog>("YesNoDialog", p, "Continue", "No, Thanks", "", "");
    });
    engine::Templates::Register("Dialogs/Ok", BuildOk);
    engine::Templates::Register("Dialogs/QuitGame", [](engine::Transform* p) {
        return BuildQuestion<QuitGameDialog>("QuitGameDialog", p, "Continue", "No, Thanks", "", "");
    });
    engine::Templates::Register("Dialogs/Rate", [](engine::Transform* p) {
        return BuildQuestion<RateDialog>("RateDialog", p, "Rate", "Remind Me Later", "Rate Us",
                                         "Do you enjoy the game? Tell us with a rating!");
    });
}

// The list is indexed by DialogType, so it is sized first and then filled slot by slot; a type not
// assigned here keeps a default entry. Each path must match one registered in
// RegisterDialogTemplates.
DialogController* AddDialogController() {
    auto* controller = GameObject::Create("DialogController")->AddComponent<DialogController>();
    controller->baseDialogs.resize(DIALOG_TYPE_COUNT);
    controller->baseDialogs[static_cast<int>(DialogType::QuitGame)].path = "Dialogs/QuitGame";
    controller->baseDialogs[static_cast<int>(DialogType::Pause)].path = "Dialogs/Pause";
    controller->baseDialogs[static_cast<int>(DialogType::YesNo)].path = "Dialogs/YesNo";
    controller->baseDialogs[static_cast<int>(DialogType::Ok)].path = "Dialogs/Ok";
    controller->baseDialogs[static_cast<int>(DialogType::Rate)].path = "Dialogs/Rate";
    return controller;
}

void AddPauseButton() {
    GameObject* canvas = GameObject::Create("PauseCanvas");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 50;
    GameObject* go = Element("ButtonPause", canvas->transform(), {0, 0}, {84, 84});
    RectTransform* rt = RectTransform::Of(go);
    // With both anchors on the top right corner the offset counts from there, so the button keeps
    // its distance from that corner on any screen shape.
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetAnchoredPosition({-60, -60});
    go->AddComponent<engine::Image>()->color = BUTTON_QUIET;
    go->AddComponent<engine::Button>();
    // No click is bound here: the press is left to ButtonPause, which is added after the Button it
    // sits beside.
    go->AddComponent<ButtonPause>();
    // Two bars 14 wide, centred 12 to either side, make the pause sign with a gap of 10 between
    // them.
    for (float x : {-12.0f, 12.0f}) {
        auto* bar = Element("Bar", go->transform(), {x, 0}, {14, 44})->AddComponent<engine::Image>();
        bar->color = Color::white();
        // Lets presses pass through to the button beneath.
        bar->raycastTarget = false;
    }
}

}  // namespace scenes
