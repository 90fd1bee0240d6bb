#pragma once
// Editor annotation: a method without arguments that the editor calls when the
// field changes. Editor data only.
#include <string>

struct OnChangedCallAttribute {
    std::string methodName;

    explicit OnChangedCallAttribute(std::string methodName_) : methodName(std::move(methodName_)) {}
};
