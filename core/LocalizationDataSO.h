#pragma once
// One text per language where the text comes from data instead of the string
// tables (area names, offer titles): the language key and its text.
#include <string>

struct LocalizationDataSO {
    std::string key;
    std::string val;

    LocalizationDataSO() = default;
    LocalizationDataSO(std::string k, std::string v) : key(std::move(k)), val(std::move(v)) {}
};
