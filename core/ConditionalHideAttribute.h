#pragma once
// Editor annotation: hides or greys out a field while other fields say so. It
// carries data for the editor only and changes nothing at run time.
#include <concepts>
#include <initializer_list>
#include <string>
#include <vector>

struct ConditionalHideAttribute {
    std::string ConditionalSourceField;
    std::string ConditionalSourceField2;
    std::vector<std::string> ConditionalSourceFields;
    std::vector<bool> ConditionalSourceFieldInverseBools;
    bool HideInInspector = false;
    bool Inverse = false;
    bool UseOrLogic = false;
    bool InverseCondition1 = false;
    bool InverseCondition2 = false;

    explicit ConditionalHideAttribute(std::string conditionalSourceField)
        : ConditionalSourceField(std::move(conditionalSourceField)) {}
    ConditionalHideAttribute(std::string conditionalSourceField, bool hideInInspector)
        : ConditionalSourceField(std::move(conditionalSourceField)), HideInInspector(hideInInspector) {}
    ConditionalHideAttribute(std::string conditionalSourceField, bool hideInInspector, bool inverse)
        : ConditionalSourceField(std::move(conditionalSourceField)),
          HideInInspector(hideInInspector),
          Inverse(inverse) {}
    // Only a real bool: a field name must never turn into the hide flag.
    template <std::same_as<bool> B>
    explicit ConditionalHideAttribute(B hideInInspector) : HideInInspector(hideInInspector) {}
    ConditionalHideAttribute(std::vector<std::string> conditionalSourceFields,
                             std::vector<bool> conditionalSourceFieldInverseBools, bool hideInInspector,
                             bool inverse)
        : ConditionalSourceFields(std::move(conditionalSourceFields)),
          ConditionalSourceFieldInverseBools(std::move(conditionalSourceFieldInverseBools)),
          HideInInspector(hideInInspector),
          Inverse(inverse) {}
    ConditionalHideAttribute(std::vector<std::string> conditionalSourceFields, bool hideInInspector,
                             bool inverse)
        : ConditionalSourceFields(std::move(conditionalSourceFields)),
          HideInInspector(hideInInspector),
          Inverse(inverse) {}
    // A braced list of names means fields, never one text built from two pointers.
    ConditionalHideAttribute(std::initializer_list<std::string> conditionalSourceFields, bool hideInInspector,
                             bool inverse)
        : ConditionalHideAttribute(std::vector<std::string>(conditionalSourceFields), hideInInspector, inverse) {}
};
