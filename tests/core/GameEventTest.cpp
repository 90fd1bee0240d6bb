/*
 * Checks how an event passes a raise on to its listeners, and how the variable types and the sum
 * label use it or stand beside it. Listen wires a listener to the fixture's event and lets it
 * write each response into one list of calls, so a single comparison covers the form, the value
 * and the order. The variable tests set flags and then read that list to see which forms were
 * raised.
 */
#include "core/GameEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FloatVariable.h"
#include "core/GameEventListener.h"
#include "core/IntVariable.h"
#include "core/SumVariablesHandler.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace {

class GameEventTest : public TestWorld {
protected:
    // A listener on its own object that records every response as "name:form:value".
    GameEventListener* Listen(const std::string& name) {
        // Waking is held back until EndBatch. A listener registers with its event when it is
        // enabled, so Event has to be set by then.
        world().BeginBatch();  // as a scene builder wires it, before it wakes
        auto* go = engine::GameObject::Create(name);
        auto* l = go->AddComponent<GameEventListener>();
        l->Event = &event;
        l->ResponseNoParametar.AddListener([this, name] { calls.push_back(name + ":none"); });
        l->ResponseWithIntParameter.AddListener(
            [this, name](int v) { calls.push_back(name + ":int:" + std::to_string(v)); });
        l->ResponseWithFloatParameter.AddListener(
            [this, name](float v) { calls.push_back(name + ":float:" + FloatVariable::ToText(v)); });
        l->ResponseWithStringParameter.AddListener(
            [this, name](const std::string& v) { calls.push_back(name + ":string:" + v); });
        l->ResponseWithBoolParameter.AddListener(
            [this, name](bool v) { calls.push_back(name + ":bool:" + (v ? "true" : "false")); });
        world().EndBatch();
        return l;
    }

    GameEvent event;
    std::vector<std::string> calls;
};

TEST_F(GameEventTest, RaisesFromTheLastRegisteredToTheFirst) {
    Listen("a");
    Listen("b");
    event.Raise(7);
    // Registration order is a, b, so b at the end of the list is called first. The tests below
    // rely on this order.
    EXPECT_EQ(calls, (std::vector<std::string>{"b:int:7", "a:int:7"}));
}

TEST_F(GameEventTest, EachFormCallsItsOwnResponse) {
    Listen("a");
    event.Raise();
    event.Raise(1.5f);
    // A plain text literal converts to bool more readily than to std::string in C++ overload
    // resolution. The expected "a:string:text" makes sure that it reaches the string form all the
    // same.
    event.Raise("text");
    event.Raise(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:none", "a:float:1.5", "a:string:text", "a:bool:false"}));
}

TEST_F(GameEventTest, RegisteringTwiceKeepsOneEntry) {
    auto* a = Listen("a");
    // Listen has already registered it on waking. A second entry would call the response twice for
    // one raise.
    event.RegisterListener(a);
    EXPECT_EQ(event.listeners.size(), 1u);
    event.Raise();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(GameEventTest, AResponseThatUnregistersItselfLeavesTheOthersCalledOnce) {
    Listen("a");
    auto* b = Listen("b");
    Listen("c");
    // Added after the recording response, so "b:none" is still written before b leaves the list.
    // Going from last to first, taking out b at index 1 does not move a at index 0, so a is
    // neither skipped nor called twice.
    b->ResponseNoParametar.AddListener([this, b] { event.UnregisterListener(b); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"c:none", "b:none", "a:none"}));
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"c:none", "a:none"}));
}

TEST_F(GameEventTest, DestroyedAndDisabledListenersAreSkippedAndEnablingRegistersAgain) {
    auto* a = Listen("a");
    auto* b = Listen("b");
    world().DestroyImmediate(a->gameObject());
    // Switching the object off takes its listener out of play without destroying it, and switching
    // it on again makes it hear the event once more.
    b->gameObject()->SetActive(false);
    event.Raise();
    EXPECT_TRUE(calls.empty());
    // A screen shown again follows its event again.
    b->gameObject()->SetActive(true);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"b:none"}));
    // The app quitting unregisters it.
    world().Quit();
    EXPECT_TRUE(event.listeners.empty());
}

TEST_F(GameEventTest, IntVariableRaisesItsFlaggedFormsInOrder) {
    Listen("a");
    IntVariable v;
    v.gameEvent = &event;
    // All five flags give five calls for 12, in a fixed order. The float flag sends the int form a
    // second time, and the bool form arrives as true.
    v.emptyEvent = v.intEvent = v.floatEvent = v.stringEvent = v.boolEvent = true;
    v.SetValue(12);
    EXPECT_EQ(v.Value(), 12);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a:none", "a:int:12", "a:int:12", "a:string:12", "a:bool:true"}));
    calls.clear();
    // The setter does not compare with the old value, so listeners must cope with repeated calls
    // for an unchanged number.
    v.SetValue(12);  // the same value raises again
    EXPECT_EQ(calls.size(), 5u);

    // The float flag alone raises the int form: a float-only listener gets nothing.
    calls.clear();
    IntVariable floatOnly;
    floatOnly.gameEvent = &event;
    floatOnly.floatEvent = true;
    floatOnly.SetValue(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:int:0"}));

    IntVariable noEvent;
    noEvent.intEvent = true;
    // Without an event the flag has no effect, and the value is stored all the same.
    noEvent.SetValue(3);
    EXPECT_EQ(noEvent.valueInt, 3);
}

TEST_F(GameEventTest, FloatVariableRaisesTheFloatForBothNumberFlags) {
    Listen("a");
    FloatVariable v;
    v.gameEvent = &event;
    v.emptyEvent = v.intEvent = v.floatEvent = v.stringEvent = v.boolEvent = true;
    v.SetValue(0.25f);
    // Here it is the int flag that has no form of its own: both number flags send the float, so a
    // listener wired to the int response alone hears nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:none", "a:float:0.25", "a:float:0.25", "a:string:0.25",
                                               "a:bool:true"}));
    calls.clear();
    v.stringEvent = true;
    v.emptyEvent = v.intEvent = v.floatEvent = v.boolEvent = false;
    v.SetValue(3.0f);
    // A whole number is written without a fraction, 3 and not 3.0.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:string:3"}));
}

TEST_F(GameEventTest, SumLabelWritesTheSumsAndKeepsItsTextForAnEmptyArray) {
    auto* go = engine::GameObject::Create("Label");
    auto* text = go->AddComponent<engine::Text>();
    text->text = "keep";
    auto* sum = go->AddComponent<SumVariablesHandler>();
    sum->SumIntArray();
    sum->SumFloatArray();
    EXPECT_EQ(text->text, "keep") << "no array set: the label keeps its text";
    // An array that is set but empty differs from one that was never set: the first writes 0, the
    // second leaves the label alone.
    sum->intArray.emplace();
    sum->SumIntArray();
    EXPECT_EQ(text->text, "0") << "an empty array adds up to 0";
    // Both sums write to the same label, so the 0 left by the integer sum is overwritten before
    // the float sum is tried.
    text->text = "keep";
    sum->floatArray.emplace();
    sum->SumFloatArray();
    EXPECT_EQ(text->text, "0");
    IntVariable a, b, c;
    a.valueInt = 3;
    b.valueInt = 4;
    c.valueInt = 5;
    sum->intArray = std::vector<IntVariable*>{&a, &b, &c};
    sum->SumIntArray();
    EXPECT_EQ(text->text, "12");
    FloatVariable x, y;
    x.valueFloat = 1.25f;
    y.valueFloat = 2.0f;
    sum->floatArray = std::vector<FloatVariable*>{&x, &y};
    sum->SumFloatArray();
    EXPECT_EQ(text->text, "3.25");
}

}  // namespace
