#pragma once
// One text of one language that comes from data rather than the string tables
// (area names, offer titles): the language key and the text.
#include <string>

struct LocalizationDataSO {
    std::string key;
    std::string val;
    LocalizationDataSO() = default;
    LocalizationDataSO(std::string key_, std::string val_) : key(std::move(key_)), val(std::move(val_)) {}
    bool operator==(const LocalizationDataSO&) const = default;
};
