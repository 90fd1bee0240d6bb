#pragma once
// The font of texts per language code, with a fallback for codes not listed.
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/DataAssetReader.h"

struct LocalizationFontSettings : engine::DataAsset {
    static constexpr const char* PATH = "Localization/FontSettings";

    struct LanguageCodeAndFont {
        std::string code;
        std::string font;
        void Read(engine::DataAssetReader& r) {
            r.Field("code", code);
            r.Field("font", font);
        }
    };
    std::vector<LanguageCodeAndFont> codeAndFontList;
    std::string fallbackFont;

    void Read(engine::DataAssetReader& r) override {
        r.Field("codeAndFontList", codeAndFontList);
        r.Field("fallbackFont", fallbackFont);
    }
    // The font of the first entry whose code equals `code` exactly, else the fallback.
    std::string GetFontForCode(const std::string& code, bool useFallbackFont) const;
};
