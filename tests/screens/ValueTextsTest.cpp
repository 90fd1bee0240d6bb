// Counters and bars that follow their variables.
#include <gtest/gtest.h>

#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "screens/ProgressBarHandler.h"
#include "screens/TextRefresher.h"
#include "screens/TextRefresherForProgressBar.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;

class ValueTextsTest : public TestWorld {};

// Calls the static formatter directly, so no world or text component is needed.
TEST(NumberFormatTest, N0IsGroupedByCommasAndRoundedHalfAwayFromZero) {
    struct Case {
        double value;
        const char* text;
    };
    // 2.5 gives 3, where rounding half to even would give 2, and -2.5 gives -3. -0.4 rounds to
    // zero and must lose its minus sign. 999 and 1000 stand on either side of the first comma.
    for (const Case& c : {Case{1234567, "1,234,567"}, Case{12.6, "13"}, Case{0, "0"}, Case{999, "999"},
                          Case{1000, "1,000"}, Case{2.5, "3"}, Case{-2.5, "-3"}, Case{-1234.4, "-1,234"},
                          Case{0.4, "0"}, Case{-0.4, "0"}, Case{2147483647, "2,147,483,647"}})
        EXPECT_EQ(TextRefresher::FormatN0(c.value), c.text) << c.value;
}

TEST_F(ValueTextsTest, TheTextRefresherWritesTheRichTextOrElseThePlainOne) {
    auto* rich = GameObject::Create("Coins")->AddComponent<engine::RichText>();
    auto* coins = rich->gameObject()->AddComponent<TextRefresher>();
    coins->currencyFormat = true;
    // The whole number and the float below go through the currency format, so 12.6 becomes 13,
    // while a string is written as it is.
    coins->RefreshText(1234567);
    EXPECT_EQ(rich->text, "1,234,567");
    coins->RefreshText(12.6f);
    EXPECT_EQ(rich->text, "13");
    coins->RefreshText(std::string("free"));
    EXPECT_EQ(rich->text, "free");

    auto* plain = GameObject::Create("Stars")->AddComponent<engine::Text>();
    auto* stars = plain->gameObject()->AddComponent<TextRefresher>();
    // With only a plain Text on the object the refresher falls back to it, and without the
    // currency format numbers get no commas and keep their fraction.
    EXPECT_FALSE(stars->usingTextmeshPro);
    stars->RefreshText(1234567);
    EXPECT_EQ(plain->text, "1234567");
    stars->RefreshText(12.5f);
    EXPECT_EQ(plain->text, "12.5");
}

TEST_F(ValueTextsTest, TheBarTextFollowsItsValueAndItsMaximum) {
    IntVariable maximum;
    maximum.valueInt = 10;
    auto* text = GameObject::Create("Progress")->AddComponent<engine::Text>();
    auto* bar = text->gameObject()->AddComponent<TextRefresherForProgressBar>();
    bar->maxValue = &maximum;
    bar->RefreshText(3);
    EXPECT_EQ(text->text, "3/10");
    // Changing the variable alone is not expected to rewrite the text; RefreshTextForMaxValue does
    // that, with the value it last kept.
    maximum.valueInt = 12;
    bar->RefreshTextForMaxValue();
    EXPECT_EQ(text->text, "3/12");
    bar->RefreshText(4.5f);  // the float form keeps the last whole value
    EXPECT_EQ(text->text, "4.5/12");
    // The text goes back from 4.5 to 3, because the float form did not replace the kept whole
    // value.
    bar->RefreshTextForMaxValue();
    EXPECT_EQ(text->text, "3/12");
}

TEST_F(ValueTextsTest, TheFillFollowsValueOverMaximumAndStaysWithoutOne) {
    auto* image = GameObject::Create("Bar")->AddComponent<engine::Image>();
    auto* bar = image->gameObject()->AddComponent<ProgressBarHandler>();
    // A fill that none of the ignored calls would produce, so an unwanted write shows up.
    image->SetFillAmount(0.25f);
    bar->RefreshProgressBar(5);  // no maximum
    bar->RefreshProgressBar(5.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);

    IntVariable zero, ten;
    ten.valueInt = 10;
    FloatVariable zeroF, eight;
    eight.valueFloat = 8;
    // A maximum of zero counts like a missing one: the fill is left alone rather than divided by
    // zero.
    bar->maxValueInt = &zero;
    bar->maxValue = &zeroF;
    bar->RefreshProgressBar(5);
    bar->RefreshProgressBar(5.0f);
    bar->RefreshProgressBarMaxValue();
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);

    bar->maxValueInt = &ten;
    // The whole-number form divides by maxValueInt, 3 / 10, and the float form below by maxValue,
    // 6 / 8.
    bar->RefreshProgressBar(3);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.3f);
    bar->maxValue = &eight;
    bar->RefreshProgressBar(6.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.75f);
    EXPECT_EQ(bar->currentValue, 6);
    // A change of the maximum refills from the last value, whichever form set it.
    ten.valueInt = 12;
    // The kept value is 6, from the float call, and the whole-number maximum is now 12, so the
    // fill is 6 / 12 = 0.5. The earlier 3 would give 0.25.
    bar->RefreshProgressBarMaxValue();
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
}

}  // namespace
