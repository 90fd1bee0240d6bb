#pragma once
// Reads the values of one remote document for the remote-tuning steps. The first
// value it cannot read (a path that reaches nothing, a text that is no number of
// the kind asked, a value outside what its receiver can hold) makes it fail: the
// fault is kept with the path that led to it, no later read writes anything, and
// the caller stops. A target is written only when its value was read.
//
//   RemoteValueReader r("lives_Config");
//   const JsonNode* c = r.Path(doc, {0, 0});
//   r.Int(c, "MaxLives", life.maxLives, 1);
//   if (!r.ok()) ...;   // r.fault(): "lives_Config [0][0]["MaxLives"]: ..."
#include <climits>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/JsonNode.h"
#include "data/DracarisType.h"

class RemoteValueReader {
public:
    explicit RemoteValueReader(std::string key) : key_(std::move(key)) {}

    bool ok() const { return fault_.empty(); }
    const std::string& fault() const { return fault_; }
    const std::string& key() const { return key_; }

    // The document itself, parsed; null (a fault) when the text is not JSON.
    std::optional<JsonNode> Parse(const std::string& text);
    // The child at `position`; null (a fault) when there is none.
    const JsonNode* At(const JsonNode* node, std::size_t position);
    // The children at positions, one after another from `node`.
    const JsonNode* Path(const JsonNode* node, std::initializer_list<std::size_t> positions);
    // The member by name; null (a fault) when it is missing.
    const JsonNode* Member(const JsonNode* node, std::string_view name);
    // Children of a node; 0 (a fault) for none that exists.
    std::size_t Count(const JsonNode* node);

    bool Int(const JsonNode* node, std::string_view member, int& out, int min = INT_MIN, int max = INT_MAX);
    // A whole number kept in a float field.
    bool WholeAsFloat(const JsonNode* node, std::string_view member, float& out, float min, float max);
    bool Float(const JsonNode* node, std::string_view member, float& out, float min, float max);
    // A missing member reads as false; any other text than true or false is a fault.
    bool Bool(const JsonNode* node, std::string_view member, bool& out);
    bool Text(const JsonNode* node, std::string_view member, std::string& out);
    // A name of DracarisType, letter case exact.
    bool Dracaris(const JsonNode* node, std::string_view member, DracarisType& out);
    // Marks a fault found by the caller; false.
    bool Fail(const JsonNode* node, const std::string& what);

private:
    std::string key_;
    std::string fault_;
    std::unordered_map<const JsonNode*, std::string> paths_;

    std::string PathOf(const JsonNode* node) const;
    const JsonNode* Scalar(const JsonNode* node, std::string_view member);
    template <class T, class ParseFn>
    bool Number(const JsonNode* node, std::string_view member, T& out, T min, T max, ParseFn parse, const char* kind);
};
