#pragma once
// Fills a data asset's fields from its JSON object. Each Field call reads one
// member when the file has it and leaves the field alone when it does not; a
// member of the wrong type is an error naming the file and the field, and the
// loader then keeps the whole asset at its editor defaults. Members the asset
// does not read are reported as warnings (a misspelt name would be lost silently).
//
// Field types: bool, integers, floats, text, enums (by number), vectors of these,
// nested records with a `void Read(DataAssetReader&)` member, and pointers to
// other data assets, written as their resource path (or null).
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Resources.h"

namespace engine {

class DataAssetReader {
public:
    DataAssetReader(const nlohmann::json& object, std::string file, std::string prefix = "")
        : object_(object), file_(std::move(file)), prefix_(std::move(prefix)) {}

    template <class T>
    void Field(const char* name, T& out) {
        read_.insert(name);
        if (!object_.is_object()) return;
        auto it = object_.find(name);
        if (it == object_.end()) return;
        T value = out;
        if (Convert(*it, value, prefix_ + name)) out = std::move(value);
    }

    // Whether the file has that member (a record that is there or not, as a whole).
    bool Has(const char* name) const { return object_.is_object() && object_.contains(name); }

    // A fault a field's own check found; like any other, it keeps the asset at its defaults.
    void Error(const std::string& message) { errors_.push_back(fmt::format("{}: {}{}", file_, prefix_, message)); }

    bool ok() const { return errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }
    // Members of the object that no Field call asked for.
    std::vector<std::string> UnreadMembers() const {
        std::vector<std::string> out;
        if (object_.is_object())
            for (auto it = object_.begin(); it != object_.end(); ++it)
                if (!read_.count(it.key())) out.push_back(prefix_ + it.key());
        for (const auto& n : nestedUnread_)
            out.push_back(n);
        return out;
    }
    const std::string& file() const { return file_; }

private:
    template <class T>
    static constexpr bool IS_RECORD = requires(T t, DataAssetReader& r) {
        t.Read(r);
    };

    void Fail(const std::string& field, const char* expected, const nlohmann::json& j) {
        errors_.push_back(
            fmt::format("{}: field '{}' must be {}, not {}", file_, field, expected, j.type_name()));
    }

    bool Convert(const nlohmann::json& j, bool& out, const std::string& field) {
        if (!j.is_boolean()) return Fail(field, "true or false", j), false;
        out = j.get<bool>();
        return true;
    }
    template <std::integral T>
    bool Convert(const nlohmann::json& j, T& out, const std::string& field) {
        if (!j.is_number_integer()) return Fail(field, "a whole number", j), false;
        bool fits =
            j.is_number_unsigned() ? std::in_range<T>(j.get<uint64_t>()) : std::in_range<T>(j.get<int64_t>());
        if (!fits) {
            errors_.push_back(fmt::format("{}: field '{}' is out of range ({})", file_, field, j.dump()));
            return false;
        }
        out = j.is_number_unsigned() ? static_cast<T>(j.get<uint64_t>()) : static_cast<T>(j.get<int64_t>());
        return true;
    }
    template <std::floating_point T>
    bool Convert(const nlohmann::json& j, T& out, const std::string& field) {
        if (!j.is_number()) return Fail(field, "a number", j), false;
        double value = j.get<double>();
        // Beyond the field's range the narrowing would be undefined.
        if (std::isfinite(value) && std::abs(value) > static_cast<double>(std::numeric_limits<T>::max())) {
            errors_.push_back(fmt::format("{}: field '{}' is out of range ({})", file_, field, j.dump()));
            return false;
        }
        out = static_cast<T>(value);
        return true;
    }
    bool Convert(const nlohmann::json& j, std::string& out, const std::string& field) {
        if (!j.is_string()) return Fail(field, "a text", j), false;
        out = j.get<std::string>();
        return true;
    }
    template <class T>
    requires std::is_enum_v<T>
    bool Convert(const nlohmann::json& j, T& out, const std::string& field) {
        std::underlying_type_t<T> n{};
        if (!Convert(j, n, field)) return false;
        out = static_cast<T>(n);
        return true;
    }
    template <class T>
    bool Convert(const nlohmann::json& j, std::vector<T>& out, const std::string& field) {
        if (!j.is_array()) return Fail(field, "a list", j), false;
        std::vector<T> items(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i)
            ok = Convert(j[i], items[i], fmt::format("{}[{}]", field, i)) && ok;
        if (ok) out = std::move(items);
        return ok;
    }
    template <class T>
    requires std::is_base_of_v<DataAsset, T>
    bool Convert(const nlohmann::json& j, T*& out, const std::string& field) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string()) return Fail(field, "the path of a data asset", j), false;
        out = Resources::Load<T>(j.get<std::string>());
        return true;
    }
    template <class T>
    requires(IS_RECORD<T> && !std::is_base_of_v<DataAsset, T>) bool Convert(const nlohmann::json& j, T& out,
                                                                            const std::string& field) {
        if (!j.is_object()) return Fail(field, "an object", j), false;
        DataAssetReader nested(j, file_, field + ".");
        out.Read(nested);
        for (auto& e : nested.errors_)
            errors_.push_back(std::move(e));
        for (auto& n : nested.UnreadMembers())
            nestedUnread_.push_back(std::move(n));
        return nested.ok();
    }

    const nlohmann::json& object_;
    std::string file_;
    std::string prefix_;
    std::set<std::string, std::less<>> read_;
    std::vector<std::string> errors_;
    std::vector<std::string> nestedUnread_;
};

}  // namespace engine
