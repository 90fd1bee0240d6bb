/*
 * Turns a scene's JSON menu description into live menu objects in two stages. Reading comes first:
 * the scene's file and its part files are checked field by field into one MenuFile, and the first
 * fault rejects the whole set. Names of handlers, components, templates and controllers are looked
 * up during that check, so they must be registered beforehand. Building then walks the accepted
 * record, creating one switched-off object per menu under the menus or popups holder, and relies
 * on the earlier check when it dereferences handler and component lookups. Without a record the
 * canvas, holders and manager are still made, only empty.
 */
#include "scenes/MenuFile.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/AnimatedPanelLook.h"
#include "scenes/UiParts.h"
#include "screens/BackButtonLogic.h"
#include "screens/ButtonOpenMenu.h"
#include "screens/Menu.h"
#include "screens/MenuBindings.h"
#include "screens/MenuManager.h"

namespace scenes {
namespace {

using nlohmann::json;

// Reads fields and keeps the first fault, as "field: what is wrong"; once one is
// found every later read does nothing.
struct Reader {
    // Empty means no fault so far, so a text passed to Fail must not be empty.
    std::string fault;
    bool ok() const { return fault.empty(); }
    // A later fault never replaces the first, so the message points at the earliest problem rather
    // than at one that follows from it.
    void Fail(std::string text) {
        if (ok()) fault = std::move(text);
    }

    // The pointer leads into the parsed document and is good only while that document lives; null
    // means the key is absent.
    const json* Member(const json& obj, const char* key) {
        auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    }

    // An absent optional field leaves `out` untouched, so the default set by the caller or by
    // MenuFile stands. `at` is the path put before the key: with "menus[2]." and "name" the fault
    // reads "menus[2].name is missing".
    void String(const json& obj, const char* key, const std::string& at, std::string& out, bool required = false) {
        if (!ok()) return;
        const json* v = Member(obj, key);
        if (!v) {
            if (required) Fail(fmt::format("{}{} is missing", at, key));
            return;
        }
        if (!v->is_string()) return Fail(fmt::format("{}{} must be a text", at, key));
        out = v->get<std::string>();
        if (required && out.empty()) Fail(fmt::format("{}{} must not be empty", at, key));
    }

    void Bool(const json& obj, const char* key, const std::string& at, bool& out) {
        if (!ok()) return;
        const json* v = Member(obj, key);
        if (!v) return;
        if (!v->is_boolean()) return Fail(fmt::format("{}{} must be true or false", at, key));
        out = v->get<bool>();
    }

    // Both bounds are inclusive and are tested on the 64-bit value before it is narrowed to int.
    // With the text size's range of 8 to 200, 200 is taken, while 201 and 24.0 are faults.
    void Int(const json& obj, const char* key, const std::string& at, int& out, int lo, int hi) {
        if (!ok()) return;
        const json* v = Member(obj, key);
        if (!v) return;
        if (!v->is_number_integer() || v->get<int64_t>() < lo || v->get<int64_t>() > hi)
            return Fail(fmt::format("{}{} must be a whole number from {} to {}", at, key, lo, hi));
        out = v->get<int>();
    }

    // Returns a reference, so the fallback is a static that outlives the call. An absent key and a
    // fault both give an empty array, which lets callers loop without a check of their own.
    const json& Array(const json& obj, const char* key, const std::string& at) {
        static const json empty = json::array();
        if (!ok()) return empty;
        const json* v = Member(obj, key);
        if (!v) return empty;
        if (!v->is_array()) {
            Fail(fmt::format("{}{} must be an array", at, key));
            return empty;
        }
        return *v;
    }

    // On a fault the shared empty object is returned, so the caller's further reads have something
    // valid to refer to while they do nothing.
    const json& Object(const json& list, size_t i, const std::string& at) {
        static const json empty = json::object();
        if (!ok()) return empty;
        if (!list[i].is_object()) {
            Fail(fmt::format("{}[{}] must be an object", at, i));
            return empty;
        }
        return list[i];
    }

    // Each name is looked up at once, so a misspelt handler is reported with its index here
    // instead of failing when Bind dereferences the lookup. On a fault the names gathered so far
    // are returned; the caller discards them with the rest of the file.
    std::vector<std::string> Handlers(const json& obj, const char* key, const std::string& at) {
        std::vector<std::string> out;
        const json& list = Array(obj, key, at);
        for (size_t i = 0; i < list.size() && ok(); ++i) {
            const std::string where = fmt::format("{}{}[{}]", at, key, i);
            if (!list[i].is_string()) return Fail(where + " must be a handler name"), out;
            std::string name = list[i].get<std::string>();
            if (!MenuBindings::FindHandler(name)) return Fail(fmt::format("{} names no known handler \"{}\"", where, name)), out;
            out.push_back(std::move(name));
        }
        return out;
    }

    // Since absent optional fields pass silently, a misspelt key would otherwise just leave the
    // default in place. A new field must be added to the caller's list as well as read.
    void KnownKeys(const json& obj, const std::string& at, std::initializer_list<const char*> keys) {
        if (!ok()) return;
        for (auto it = obj.begin(); it != obj.end(); ++it)
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
                return Fail(fmt::format("{}{} is not a known field", at, it.key()));
    }
};

// Reads one menu, whether it comes from the scene's file or from a part; only the prefix `at`
// differs. After a fault the entry is half filled, so callers must look at the reader before using
// it.
MenuFile::Entry ReadEntry(Reader& r, const json& m, const std::string& at) {
    MenuFile::Entry e;
    r.KnownKeys(m, at,
                {"name", "holder", "controller", "twoArrivals", "playButtonSoundOnClose", "ignoreSystemBack", "isPopup",
                 "removeFromStackAtAnimationEnd", "invokeOnMenuClosedImmediately", "closeButton", "title", "template",
                 "texts", "buttons", "components", "onOpen", "onClose"});
    r.String(m, "name", at, e.name, true);
    std::string holder;
    r.String(m, "holder", at, holder, true);
    if (r.ok() && holder != "menus" && holder != "popups") r.Fail(at + "holder must be \"menus\" or \"popups\"");
    e.inPopupsHolder = holder == "popups";
    r.String(m, "controller", at, e.controller);
    // The controller is loaded here just to prove that it can be; BuildMenu loads it again for the
    // animator. An empty name is allowed and means a menu without animation.
    if (r.ok() && !e.controller.empty() && !engine::Animator::LoadController(e.controller))
        r.Fail(fmt::format("{}controller names no readable controller \"Animations/{}\"", at, e.controller));
    r.Bool(m, "twoArrivals", at, e.twoArrivals);
    r.Bool(m, "playButtonSoundOnClose", at, e.playButtonSoundOnClose);
    r.Bool(m, "ignoreSystemBack", at, e.ignoreSystemBack);
    r.Bool(m, "isPopup", at, e.isPopup);
    r.Bool(m, "removeFromStackAtAnimationEnd", at, e.removeFromStackAtAnimationEnd);
    r.Bool(m, "invokeOnMenuClosedImmediately", at, e.invokeOnMenuClosedImmediately);
    r.Bool(m, "closeButton", at, e.closeButton);
    r.String(m, "title", at, e.title);
    r.String(m, "template", at, e.contentTemplate);
    // Checks against the templates registered at this moment, so a scene's templates have to be
    // registered before its menu file is read.
    if (r.ok() && !e.contentTemplate.empty() && !engine::Templates::Exists(e.contentTemplate))
        r.Fail(fmt::format("{}template names no registered template \"{}\"", at, e.contentTemplate));
    const json& texts = r.Array(m, "texts", at);
    for (size_t i = 0; i < texts.size() && r.ok(); ++i) {
        const json& t = r.Object(texts, i, at + "texts");
        const std::string where = fmt::format("{}texts[{}].", at, i);
        MenuFile::Text text;
        r.String(t, "name", where, text.name, true);
        r.String(t, "text", where, text.text);
        r.Int(t, "size", where, text.size, 8, 200);
        e.texts.push_back(std::move(text));
    }
    const json& buttons = r.Array(m, "buttons", at);
    for (size_t i = 0; i < buttons.size() && r.ok(); ++i) {
        const json& b = r.Object(buttons, i, at + "buttons");
        const std::string where = fmt::format("{}buttons[{}].", at, i);
        MenuFile::Button button;
        r.String(b, "label", where, button.label, true);
        // The label serves as the object name unless the file gives its own: label "Play" without
        // a name makes an object called "Play". The optional read below leaves this value alone
        // when the key is absent.
        button.name = button.label;
        r.String(b, "name", where, button.name);
        r.String(b, "handler", where, button.handler);
        r.String(b, "opens", where, button.opens);
        // The two tests are equal when both fields are empty or both are filled, and either case
        // is a fault. BuildPanel depends on this: a button that opens no menu must have a handler.
        if (r.ok() && button.handler.empty() == button.opens.empty())
            r.Fail(where + "handler or opens: a button needs exactly one of them");
        if (r.ok() && !button.handler.empty() && !MenuBindings::FindHandler(button.handler))
            r.Fail(fmt::format("{}handler names no known handler \"{}\"", where, button.handler));
        e.buttons.push_back(std::move(button));
    }
    const json& components = r.Array(m, "components", at);
    for (size_t i = 0; i < components.size() && r.ok(); ++i) {
        // The type is tested first because taking a string from another JSON type throws.
        // BuildMenu later dereferences the same lookup without a check.
        if (!components[i].is_string() || !MenuBindings::FindComponent(components[i].get<std::string>()))
            r.Fail(fmt::format("{}components[{}] names no known component", at, i));
        else
            e.components.push_back(components[i].get<std::string>());
    }
    e.onOpen = r.Handlers(m, "onOpen", at);
    e.onClose = r.Handlers(m, "onClose", at);
    return e;
}

// The cast to unsigned char matters: tolower is undefined for negative values, which a plain char
// can hold for non-ASCII bytes.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Gathers the menus of the main file, then those of the parts in the order given, and checks links
// between menus last. That order lets a button open a menu that is defined later or in another
// part.
MenuFile ReadFile(Reader& r, const json& doc, const std::vector<MenuPart>& parts) {
    MenuFile file;
    if (!doc.is_object()) return r.Fail("the file must hold an object"), file;
    r.KnownKeys(doc, "", {"sortingOrder", "initialMenu", "disableFirstElementInStack", "NoMoreElementsEvent",
                          "SystemBackPressedEvent", "menus"});
    r.Int(doc, "sortingOrder", "", file.sortingOrder, -32768, 32767);
    r.String(doc, "initialMenu", "", file.initialMenu);
    r.Bool(doc, "disableFirstElementInStack", "", file.disableFirstElementInStack);
    file.noMoreElements = r.Handlers(doc, "NoMoreElementsEvent", "");
    file.systemBackPressed = r.Handlers(doc, "SystemBackPressedEvent", "");
    const json& menus = r.Array(doc, "menus", "");
    // Shared by the main file and the parts and kept in lower case, so "Shop" in one and "shop" in
    // the other clash.
    std::set<std::string> names;
    for (size_t i = 0; i < menus.size() && r.ok(); ++i) {
        const json& m = r.Object(menus, i, "menus");
        MenuFile::Entry e = ReadEntry(r, m, fmt::format("menus[{}].", i));
        if (r.ok() && !names.insert(Lower(e.name)).second)
            r.Fail(fmt::format("menus[{}].name \"{}\" is used by an earlier menu", i, e.name));
        file.menus.push_back(std::move(e));
    }
    for (const MenuPart& part : parts) {
        if (!r.ok()) break;
        const std::string at = part.name + ": ";
        // With exceptions switched off, broken text yields a discarded value, which has to be
        // tested before anything else is asked of it.
        json m = json::parse(part.text, nullptr, false);
        if (m.is_discarded()) r.Fail(at + "not valid JSON");
        else if (!m.is_object()) r.Fail(at + "must hold one menu object");
        if (!r.ok()) break;
        MenuFile::Entry e = ReadEntry(r, m, at);
        if (r.ok() && !names.insert(Lower(e.name)).second)
            r.Fail(fmt::format("{}name \"{}\" is used by an earlier menu", at, e.name));
        file.menus.push_back(std::move(e));
    }
    // This match is case-sensitive, unlike the duplicate check: a button that opens "shop" does
    // not find a menu named "Shop".
    auto named = [&](const std::string& n) {
        return std::find_if(file.menus.begin(), file.menus.end(), [&](const MenuFile::Entry& e) { return e.name == n; });
    };
    if (r.ok() && !file.initialMenu.empty()) {
        auto it = named(file.initialMenu);
        // The first menu must be a screen, so a name that belongs to a popup is refused just like
        // an unknown one.
        if (it == file.menus.end() || it->inPopupsHolder)
            r.Fail(fmt::format("initialMenu \"{}\" is no screen of this file", file.initialMenu));
    }
    // The index in the message counts the combined list. With three menus in the main file, the
    // first part's menu is reported as menus[3].
    for (size_t i = 0; i < file.menus.size() && r.ok(); ++i)
        for (size_t b = 0; b < file.menus[i].buttons.size() && r.ok(); ++b) {
            const std::string& opens = file.menus[i].buttons[b].opens;
            if (!opens.empty() && named(opens) == file.menus.end())
                r.Fail(fmt::format("menus[{}].buttons[{}].opens \"{}\" is no menu of this file", i, b, opens));
        }
    return file;
}

}  // namespace

// All or nothing: a single fault gives nullopt and no partial menus. `error` may be null, and it
// is written only on failure, with the file and the place, as in "Menu file 'Menus/Map':
// menus[2].name is missing".
std::optional<MenuFile> ParseMenuFile(const std::string& file, std::string_view text, std::string* error,
                                      const std::vector<MenuPart>& parts) {
    json doc = json::parse(text, nullptr, false);
    Reader r;
    if (doc.is_discarded()) r.Fail("not valid JSON");
    MenuFile read = r.ok() ? ReadFile(r, doc, parts) : MenuFile{};
    if (r.ok()) return read;
    if (error) *error = fmt::format("Menu file '{}': {}", file, r.fault);
    return std::nullopt;
}

// Scene "Map" is read from "Menus/Map", and the resources listed under that same path are its
// parts. Failures are logged here, and the nullopt can be handed straight to BuildMenus.
std::optional<MenuFile> LoadMenuFile(const std::string& scene) {
    const std::string path = "Menus/" + scene;
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error(fmt::format("Menu file '{}' not found; the scene has no menus", path));
        return std::nullopt;
    }
    std::vector<MenuPart> parts;
    for (const std::string& part : engine::Resources::List(path)) {
        auto partText = engine::Resources::LoadText(part);
        // A part that cannot be loaded is passed on as empty text instead of being skipped.
        // Parsing then fails and names the part, so a lost menu does not go unnoticed.
        parts.push_back({part, partText ? *partText : std::string()});
    }
    std::string error;
    auto file = ParseMenuFile(path, *text, &error, parts);
    if (!file) engine::Log::Error(error + "; the scene has no menus");
    return file;
}

}  // namespace scenes

namespace scenes {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

constexpr engine::Color SCREEN_COLOUR{0.10f, 0.14f, 0.26f, 1};
// The partial alpha keeps what lies behind a popup visible, while the screen colour is opaque.
constexpr engine::Color SHADE_COLOUR{0, 0, 0, 0.55f};
constexpr engine::Color WINDOW_COLOUR{0.08f, 0.10f, 0.18f, 0.96f};
constexpr engine::Color BUTTON_COLOUR{0.20f, 0.55f, 0.35f, 1};
constexpr engine::Color OPEN_BUTTON_COLOUR{0.25f, 0.38f, 0.62f, 1};
constexpr engine::Color CLOSE_COLOUR{0.55f, 0.22f, 0.22f, 1};

engine::Text* Caption(engine::Transform* parent, const std::string& name, const std::string& text, Vector2 at,
                      Vector2 size, int fontSize) {
    auto* t = Element(name, parent, at, size)->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->bestFit = true;
    t->color = engine::Color::white();
    return t;
}

// The image, the button and the click target share one object, and the label is a child of the
// same size. The caller decides what a click does.
engine::Button* PanelButton(engine::Transform* parent, const std::string& name, const std::string& label, Vector2 at,
                            Vector2 size, engine::Color colour, int fontSize) {
    GameObject* go = Element(name, parent, at, size);
    go->AddComponent<engine::Image>()->color = colour;
    auto* button = go->AddComponent<engine::Button>();
    Caption(go->transform(), "Text", label, {0, 0}, size, fontSize);
    return button;
}

// The programmer-art content of a menu: a screen fills the canvas; a popup
// shades it and shows a window. Buttons stack below the title, in a grid when many.
GameObject* BuildPanel(const MenuFile::Entry& e, engine::Transform* menu,
                       std::vector<engine::Ref<engine::Button>>& closeButtons) {
    // Positions are measured from the panel's centre with y upwards, and `y` moves down as parts
    // are placed. A popup with one text and two buttons is 240 + 70 + 2 * 106 = 522 high: the
    // title sits at 191, the text at 101 and the buttons at 21 and -85.
    GameObject* panel = GameObject::Create("Panel", menu);
    RectTransform::Of(panel)->Stretch();
    const bool popup = e.inPopupsHolder;
    panel->AddComponent<engine::Image>()->color = popup ? SHADE_COLOUR : SCREEN_COLOUR;
    // Up to five buttons make a single column, and from six on they go three to a row. Adding 2
    // before dividing rounds up: 6 buttons need 2 rows and 7 need 3.
    const bool grid = e.buttons.size() > 5;
    const size_t rows = grid ? (e.buttons.size() + 2) / 3 : e.buttons.size();
    const float rowHeight = grid ? 86.0f : 106.0f;
    const float height = popup ? 240.0f + 70.0f * static_cast<float>(e.texts.size()) +
                                     rowHeight * static_cast<float>(rows)
                               : 1280.0f;
    const float width = popup ? 620.0f : 720.0f;
    if (popup) Element("Window", panel->transform(), {0, 0}, {width, height})->AddComponent<engine::Image>()->color = WINDOW_COLOUR;
    float y = height / 2 - 70;
    Caption(panel->transform(), "Title", e.title.empty() ? e.name : e.title, {0, y}, {width - 180, 80}, 40);
    // The close button gets no listener here; it is handed back through `closeButtons`, and
    // BuildMenu passes it to the Menu.
    if (e.closeButton)
        closeButtons.emplace_back(PanelButton(panel->transform(), "ButtonClose", "Close",
                                              {width / 2 - 75, height / 2 - 50}, {120, 60}, CLOSE_COLOUR, 24));
    y -= 90;
    for (const MenuFile::Text& t : e.texts) {
        Caption(panel->transform(), t.name, t.text, {0, y}, {width - 60, 64}, t.size);
        y -= 70;
    }
    for (size_t i = 0; i < e.buttons.size(); ++i) {
        const MenuFile::Button& b = e.buttons[i];
        const bool opens = !b.opens.empty();
        Vector2 at{0, y - rowHeight * static_cast<float>(i) - 10};
        Vector2 size{420, 84};
        if (grid) {
            // The remainder picks the column and the quotient the row: button 4 lands at x 0 in
            // the second row, 86 lower than the first. Columns are 215 apart and buttons 205 wide,
            // which leaves a gap of 10.
            at = {-215.0f + 215.0f * static_cast<float>(i % 3), y - rowHeight * static_cast<float>(i / 3) - 10};
            size = {205, 72};
        }
        engine::Button* button =
            PanelButton(panel->transform(), b.name, b.label, at, size, opens ? OPEN_BUTTON_COLOUR : BUTTON_COLOUR,
                        grid ? 20 : 30);
        // The target menu is kept by name, not by pointer, because it may not have been built yet.
        // Such a button has no handler, so the rest of the loop body is skipped.
        if (opens) {
            auto* open = button->gameObject()->AddComponent<ButtonOpenMenu>();
            open->menuToOpen = b.opens;
            continue;
        }
        // Not null here, since ReadEntry accepted the name. The listener takes a copy of the
        // handler and tests its reference to the menu object at click time, so a click does
        // nothing once that object is gone.
        const MenuBindings::Handler* handler = MenuBindings::FindHandler(b.handler);
        engine::Ref<GameObject> target(menu->gameObject());
        button->onClick.AddListener([h = *handler, target] {
            if (target) h(target.get());
        });
    }
    return panel;
}

// Adds the handlers in file order, each called with `owner`: the menu's object for a menu's
// events, the canvas for those of the back button. The lookups are not checked, so the names must
// have passed Reader::Handlers.
void Bind(engine::Callbacks<>& event, const std::vector<std::string>& handlers, GameObject* owner) {
    engine::Ref<GameObject> target(owner);
    for (const std::string& name : handlers)
        event.AddListener([h = *MenuBindings::FindHandler(name), target] {
            if (target) h(target.get());
        });
}

// Order matters in this method: the object is switched off before anything is added to it, and the
// Menu comes after the content whose close buttons it receives.
Menu* BuildMenu(const MenuFile::Entry& e, engine::Transform* holder) {
    GameObject* go = GameObject::Create(e.name, holder);
    // Built switched off, so the menu wakes with its fields set, when it first opens.
    go->SetActive(false);
    RectTransform::Of(go)->Stretch();
    for (const std::string& c : e.components) (*MenuBindings::FindComponent(c))(go);
    std::vector<engine::Ref<engine::Button>> closeButtons;
    GameObject* content = nullptr;
    if (!e.contentTemplate.empty()) {
        content = engine::Templates::Instantiate(e.contentTemplate, go->transform());
        // This switches on only the content itself; its parent, the menu object, is still off, so
        // the content stays inactive in the scene until the menu opens.
        if (content) content->SetActive(true);
    }
    // Covers a menu that names no template as well as a template that yields no object, so there
    // is content from here on. `closeButtons` is filled only on this path and stays empty for
    // template content.
    if (!content) content = BuildPanel(e, go->transform(), closeButtons);
    // Components were added earlier and may have created children of their own; this puts the
    // content before them.
    content->transform()->SetSiblingIndex(0);
    auto* menu = go->AddComponent<Menu>();
    menu->useAnimation = !e.controller.empty();
    if (menu->useAnimation) {
        // The animator sits on the content, not on the menu object. A template may bring its own
        // CanvasGroup, so one is added only where it is absent.
        auto* animator = content->AddComponent<engine::Animator>();
        animator->SetController(engine::Animator::LoadController(e.controller));
        if (!content->GetComponent<engine::CanvasGroup>()) content->AddComponent<engine::CanvasGroup>();
        content->AddComponent<AnimatedPanelLook>()->kind =
            e.inPopupsHolder ? AnimatedPanelLook::Kind::MenuPopup : AnimatedPanelLook::Kind::MenuScreen;
    }
    menu->twoArrivals = e.twoArrivals;
    menu->closeButtons = closeButtons;
    menu->playButtonSoundOnClose = e.playButtonSoundOnClose;
    menu->ignoreSystemBack = e.ignoreSystemBack;
    menu->isPopup = e.isPopup;
    menu->removeFromStackAtAnimationEnd = e.removeFromStackAtAnimationEnd;
    menu->invokeOnMenuClosedImmediately = e.invokeOnMenuClosedImmediately;
    Bind(menu->additionalLogicOnOpen, e.onOpen, go);
    Bind(menu->additionalLogicOnClose, e.onClose, go);
    return menu;
}

}  // namespace

// Always returns a manager with both holders set, even when the file could not be read, so callers
// can use it without a null check. In that case the canvas takes the sorting order a default
// MenuFile has.
MenuManager* BuildMenus(const std::optional<MenuFile>& file) {
    GameObject* canvas = GameObject::Create("MenuCanvas");
    RectTransform::Of(canvas);
    canvas->AddComponent<engine::Canvas>()->sortingOrder = file ? file->sortingOrder : MenuFile{}.sortingOrder;
    auto* manager = canvas->AddComponent<MenuManager>();
    auto* back = canvas->AddComponent<BackButtonLogic>();
    GameObject* menus = GameObject::Create("Menus", canvas->transform());
    RectTransform::Of(menus)->Stretch();
    GameObject* popups = GameObject::Create("Popups", canvas->transform());
    RectTransform::Of(popups)->Stretch();
    manager->menusHolder = menus->transform();
    manager->popupsHolder = popups->transform();
    if (!file) return manager;
    for (const MenuFile::Entry& e : file->menus) {
        Menu* menu = BuildMenu(e, (e.inPopupsHolder ? popups : menus)->transform());
        // Menu names are never empty, so a file without initialMenu matches nothing here and the
        // manager keeps its own default.
        if (e.name == file->initialMenu) manager->initialMenu = menu;
    }
    back->disableFirstElementInStack = file->disableFirstElementInStack;
    Bind(back->NoMoreElementsEvent, file->noMoreElements, canvas);
    Bind(back->SystemBackPressedEvent, file->systemBackPressed, canvas);
    return manager;
}

}  // namespace scenes
