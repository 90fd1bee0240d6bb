/*
 * Builds the inspector annotation types directly and checks which fields each constructor fills,
 * including their defaults.
 */
#include <gtest/gtest.h>

#include "core/ConditionalHideAttribute.h"
#include "core/FoldoutAttribute.h"
#include "core/HelpBoxAttribute.h"

namespace {

TEST(EditorAnnotations, AFieldNameNeverBecomesTheHideFlag) {
    // In C++ a string literal converts to bool in preference to std::string, so without a fitting
    // overload this name would set the flag and leave the source field empty.
    ConditionalHideAttribute byName("useTimer");
    EXPECT_EQ(byName.ConditionalSourceField, "useTimer");
    EXPECT_FALSE(byName.HideInInspector);
    ConditionalHideAttribute byFlag(true);
    EXPECT_TRUE(byFlag.HideInInspector);
    EXPECT_TRUE(byFlag.ConditionalSourceField.empty());
    ConditionalHideAttribute many({"a", "b"}, {true, false}, true, false);
    EXPECT_EQ(many.ConditionalSourceFields.size(), 2u);
    EXPECT_EQ(many.ConditionalSourceFieldInverseBools, (std::vector<bool>{true, false}));
    EXPECT_EQ(static_cast<int>(HelpBoxAttribute("t", HelpBoxAttribute::MessageType::Warning).messageType), 2);
    EXPECT_FALSE(FoldoutAttribute("Tuning").foldEverything);
}

}  // namespace
