#pragma once
// Editor annotation: starts a foldout group of fields. Editor data only.
#include <string>

struct FoldoutAttribute {
    std::string name;
    bool foldEverything = false;

    explicit FoldoutAttribute(std::string name_, bool foldEverything_ = false)
        : name(std::move(name_)), foldEverything(foldEverything_) {}
};
