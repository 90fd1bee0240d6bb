// A menu file is read whole or refused with the file and the field named.
#include <gtest/gtest.h>

#include <string>

#include "scenes/MenuFile.h"
#include "scenes/MenuHandlers.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"
#include "tests/support/TestWorld.h"

namespace {

class MenuFileTest : public TestWorld {
protected:
    // The parser refuses a handler name it does not know, so the handlers have to be registered
    // before a test parses a file that names one.
    void SetUp() override {
        TestWorld::SetUp();
        scenes::RegisterMenuHandlers();
    }
};

// Each text breaks one rule and is paired with a piece of the message it must produce. The path in
// the message counts from zero: a bad handler on the first button of the first menu is reported as
// menus[0].buttons[0].handler. A misspelt key such as useAnimaton is refused too and not skipped,
// so a typing error cannot quietly leave a flag at its default.
TEST_F(MenuFileTest, AMalformedFileOrAnUnknownNameIsRefusedByField) {
    struct Case {
        const char* json;
        const char* fault;
    };
    const Case cases[] = {
        {"[1, 2", "not valid JSON"},
        {"[]", "the file must hold an object"},
        {R"({"menus": {}})", "menus must be an array"},
        {R"({"menus": [3]})", "menus[0] must be an object"},
        {R"({"menus": [{"holder": "menus"}]})", "menus[0].name is missing"},
        {R"({"menus": [{"name": "A", "holder": "side"}]})", "menus[0].holder must be"},
        {R"({"menus": [{"name": "A", "holder": "menus", "useAnimaton": true}]})",
         "menus[0].useAnimaton is not a known field"},
        {R"({"menus": [{"name": "A", "holder": "menus", "controller": "NoSuchController"}]})",
         "menus[0].controller names no readable controller"},
        {R"({"menus": [{"name": "A", "holder": "menus", "twoArrivals": 1}]})", "menus[0].twoArrivals must be true or false"},
        {R"({"menus": [{"name": "A", "holder": "menus", "buttons": [{"label": "Go", "handler": "Nobody.Home"}]}]})",
         "menus[0].buttons[0].handler names no known handler \"Nobody.Home\""},
        {R"({"menus": [{"name": "A", "holder": "menus", "buttons": [{"label": "Go"}]}]})",
         "menus[0].buttons[0].handler or opens"},
        {R"({"menus": [{"name": "A", "holder": "menus", "buttons": [{"label": "Go", "opens": "B"}]}]})",
         "menus[0].buttons[0].opens \"B\" is no menu of this file"},
        {R"({"menus": [{"name": "A", "holder": "menus", "onClose": ["Nobody.Home"]}]})",
         "menus[0].onClose[0] names no known handler"},
        {R"({"menus": [{"name": "A", "holder": "menus", "components": ["Nothing"]}]})",
         "menus[0].components[0] names no known component"},
        {R"({"menus": [{"name": "A", "holder": "menus"}, {"name": "a", "holder": "popups"}]})",
         "menus[1].name \"a\" is used by an earlier menu"},
        {R"({"initialMenu": "P", "menus": [{"name": "P", "holder": "popups"}]})", "initialMenu \"P\" is no screen"},
        {R"({"NoMoreElementsEvent": ["Nobody.Home"]})", "NoMoreElementsEvent[0] names no known handler"},
    };
    // The error string is new for each case, so a message left by an earlier one cannot satisfy a
    // later check.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(scenes::ParseMenuFile("Menus/Test", c.json, &error)) << c.json;
        // The message has to name the file as well as the field; the two are looked for
        // separately, so wording between them may change.
        EXPECT_NE(error.find("Menu file 'Menus/Test': "), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

// A menu in a file of its own joins the scene's file after its menus, under
// the same checks, and a fault names the part.
TEST_F(MenuFileTest, MenuPartsJoinTheFileAndAFaultyPartIsNamed) {
    // The base alone would be refused, since its button opens a ShopPopup that it does not hold.
    // It parses only because the part supplies that menu, which means targets of "opens" have to
    // be checked after the parts have joined.
    const char* base = R"({"menus": [{"name": "Home", "holder": "menus",
                                       "buttons": [{"label": "Shop", "opens": "ShopPopup"}]}]})";
    std::string error;
    // A part is given as its path and its text. The path is what a fault message shows in place of
    // an index like menus[1].
    auto file = scenes::ParseMenuFile("Menus/Test", base, &error,
                                      {{"Menus/Test/ShopPopup", R"({"name": "ShopPopup", "holder": "popups"})"}});
    ASSERT_TRUE(file) << error;
    // Fatal, because the next lines read the second entry.
    ASSERT_EQ(file->menus.size(), 2u);
    EXPECT_EQ(file->menus[1].name, "ShopPopup");
    EXPECT_TRUE(file->menus[1].inPopupsHolder);

    struct Case {
        const char* part;
        const char* fault;
    };
    // The first case differs from the base's "Home" only in its capital letter, so names have to
    // be compared without regard to case across the parts as well. The second shows that a part is
    // a single menu object, not a list of them.
    const Case cases[] = {
        {R"({"name": "home", "holder": "popups"})", "Menus/Test/Part: name \"home\" is used by an earlier menu"},
        {R"([{"name": "ShopPopup"}])", "Menus/Test/Part: must hold one menu object"},
        {R"({"name": )", "Menus/Test/Part: not valid JSON"},
        {R"({"name": "ShopPopup", "holder": "popups", "colour": 1})", "Menus/Test/Part: colour is not a known field"},
    };
    for (const Case& c : cases) {
        // The same error string is used throughout, so each refused call has to write its own
        // message over the last one.
        EXPECT_FALSE(scenes::ParseMenuFile("Menus/Test", base, &error, {{"Menus/Test/Part", c.part}})) << c.part;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

// Follows a missing file to its end: loading gives no value and logs the path, building from no
// value still gives a manager, and a request to that manager for a popup is logged without a
// crash.
TEST_F(MenuFileTest, AFileThatCannotBeReadLeavesTheSceneWithAnEmptyManager) {
    EXPECT_FALSE(scenes::LoadMenuFile("NoSuchScene"));
    EXPECT_TRUE(Logged("Menu file 'Menus/NoSuchScene' not found"));
    // Passing no file is allowed; the caller gets a manager with no menus in it, not a null
    // pointer.
    MenuManager* menus = scenes::BuildMenus(std::nullopt);
    Step();
    EXPECT_TRUE(menus->dictionaryMenu.empty());
    menus->OpenPopUpMenu("RevivePopup");  // only logged
    EXPECT_TRUE(Logged("CUSTOM ERROR - The popup [RevivePopup] you are trying to open is not registered"));
}

// Builds one screen and one popup that take opposite choices, so each flag is seen to come from
// its own entry and not from a shared default.
TEST_F(MenuFileTest, AMenuIsBuiltWithItsFlagsItsPanelAndItsBindings) {
    std::string error;
    auto file = scenes::ParseMenuFile("Menus/Test", R"({
        "initialMenu": "Home",
        "menus": [
          {"name": "Home", "holder": "menus", "controller": "MenuScreen", "twoArrivals": true, "closeButton": false,
           "texts": [{"name": "Caption", "text": "hello"}],
           "buttons": [{"name": "OpenShop", "label": "Shop", "opens": "ShopPopup"}]},
          {"name": "ShopPopup", "holder": "popups", "ignoreSystemBack": true,
           "removeFromStackAtAnimationEnd": true, "invokeOnMenuClosedImmediately": true}]})",
                                          &error);
    ASSERT_TRUE(file) << error;
    MenuManager* menus = scenes::BuildMenus(file);
    Step(2);
    Menu* home = menus->GetMenu("Home");
    // Asked for in small letters on purpose: the lookup ignores case, in line with the parser's
    // rule that two names may not differ by case alone.
    Menu* shop = menus->GetMenu("shoppopup");
    ASSERT_TRUE(home && shop);
    EXPECT_EQ(menus->initialMenu.get(), home);
    // The file never sets useAnimation. Home has it because it names a controller, and ShopPopup,
    // which names none, stays without it.
    EXPECT_TRUE(home->useAnimation);
    EXPECT_TRUE(home->twoArrivals);
    EXPECT_NE(home->animator.get(), nullptr) << "the first child's animator";
    // Home turned its close button off, so none may be bound to it. ShopPopup leaves closeButton
    // out and gets one by default, found below as Panel/ButtonClose.
    EXPECT_TRUE(home->closeButtons.empty());
    EXPECT_FALSE(shop->useAnimation);
    EXPECT_TRUE(shop->ignoreSystemBack);
    EXPECT_TRUE(shop->removeFromStackAtAnimationEnd);
    EXPECT_TRUE(shop->invokeOnMenuClosedImmediately);
    EXPECT_NE(home->transform()->Find("Panel/Caption"), nullptr);
    EXPECT_NE(shop->transform()->Find("Panel/ButtonClose"), nullptr);
    // The "holder" field decides the parent in the scene: "popups" puts the menu under the popups
    // holder.
    EXPECT_EQ(shop->gameObject()->transform()->parent(), menus->popupsHolder.get());
}

}  // namespace
