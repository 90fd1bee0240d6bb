/*
 * Walks a parsed JSON document and copies checked values out of it, keeping the first fault
 * together with the place where it arose. At, Path and Member step down from the root that Parse
 * gives, and the typed reads fetch a member and convert it. Each step down stores the child's path
 * under its address, so that Fail can name the spot. After a fault the steps return null, which
 * lets a caller chain them and look at ok() at the end.
 */
#include "core/RemoteValueReader.h"

#include <fmt/format.h>

std::string RemoteValueReader::PathOf(const JsonNode* node) const {
    auto it = paths_.find(node);
    return it == paths_.end() ? std::string() : it->second;
}

// Keeps the first fault and drops later ones, which may only follow from it. The result is false
// either way, so a read can return it directly.
bool RemoteValueReader::Fail(const JsonNode* node, const std::string& what) {
    if (ok()) {
        std::string path = node ? PathOf(node) : std::string();
        fault_ = fmt::format("{} {}: {}", key_, path.empty() ? "(root)" : path, what);
    }
    return false;
}

std::optional<JsonNode> RemoteValueReader::Parse(const std::string& text) {
    if (!ok()) return std::nullopt;
    std::string why;
    auto doc = JsonNode::Parse(text, &why);
    if (!doc) Fail(nullptr, "not JSON (" + why + ")");
    return doc;
}

const JsonNode* RemoteValueReader::At(const JsonNode* node, std::size_t position) {
    if (!ok() || !node) return nullptr;
    const JsonNode* child = node->At(position);
    if (!child) {
        Fail(node, fmt::format("has no child at position {} (it has {})", position, node->Count()));
        return nullptr;
    }
    // The path extends the parent's entry: "[0]" and position 2 give "[0][2]". The key is the
    // node's address, so the document must stay in place while the reader is in use.
    paths_[child] = fmt::format("{}[{}]", PathOf(node), position);
    return child;
}

const JsonNode* RemoteValueReader::Path(const JsonNode* node, std::initializer_list<std::size_t> positions) {
    // No early exit is needed: At passes a null node on as null, and the fault already names the
    // last node reached.
    for (std::size_t p : positions) node = At(node, p);
    return node;
}

const JsonNode* RemoteValueReader::Member(const JsonNode* node, std::string_view name) {
    if (!ok() || !node) return nullptr;
    const JsonNode* child = node->Get(name);
    if (!child) {
        Fail(node, fmt::format("has no member \"{}\"", name));
        return nullptr;
    }
    paths_[child] = fmt::format("{}[\"{}\"]", PathOf(node), name);
    return child;
}

std::size_t RemoteValueReader::Count(const JsonNode* node) {
    if (!ok() || !node) return 0;
    return node->Count();
}

const JsonNode* RemoteValueReader::Scalar(const JsonNode* node, std::string_view member) {
    return member.empty() ? node : Member(node, member);
}

// Writes out only after the parse and the range check both pass, so a refused value leaves the
// target as it was. Through Int with min 1 and the default max, the text 0 gives "0 is outside
// 1..2147483647".
template <class T, class ParseFn>
bool RemoteValueReader::Number(const JsonNode* node, std::string_view member, T& out, T min, T max, ParseFn parse,
                               const char* kind) {
    const JsonNode* v = Scalar(node, member);
    if (!v) return false;
    auto value = parse(v);
    if (!value) return Fail(v, fmt::format("'{}' is not {}", v->Text(), kind));
    if (*value < min || *value > max) return Fail(v, fmt::format("{} is outside {}..{}", *value, min, max));
    out = *value;
    return true;
}

bool RemoteValueReader::Int(const JsonNode* node, std::string_view member, int& out, int min, int max) {
    return Number(node, member, out, min, max, JsonNode::ToInt, "a whole number");
}

bool RemoteValueReader::WholeAsFloat(const JsonNode* node, std::string_view member, float& out, float min,
                                     float max) {
    // Parsing goes through ToInt, so a text it refuses is a fault here too; the range check then
    // sees the float.
    auto whole = [](const JsonNode* v) -> std::optional<float> {
        auto i = JsonNode::ToInt(v);
        return i ? std::optional<float>(static_cast<float>(*i)) : std::nullopt;
    };
    return Number(node, member, out, min, max, whole, "a whole number");
}

bool RemoteValueReader::Float(const JsonNode* node, std::string_view member, float& out, float min, float max) {
    return Number(node, member, out, min, max, JsonNode::ToFloat, "a decimal number");
}

bool RemoteValueReader::Bool(const JsonNode* node, std::string_view member, bool& out) {
    if (!ok() || !node) return false;
    // Get is called directly because Member would make a missing member a fault; the path must
    // then be stored here as well.
    const JsonNode* v = node->Get(member);
    if (!v) {
        out = false;
        return true;
    }
    paths_[v] = fmt::format("{}[\"{}\"]", PathOf(node), member);
    auto value = JsonNode::ToBool(v);
    if (!value) return Fail(v, fmt::format("'{}' is neither true nor false", v->Text()));
    out = *value;
    return true;
}

bool RemoteValueReader::Text(const JsonNode* node, std::string_view member, std::string& out) {
    const JsonNode* v = Scalar(node, member);
    if (!v) return false;
    if (v->IsContainer()) return Fail(v, "is not a text");
    out = v->Text();
    return true;
}

bool RemoteValueReader::Dracaris(const JsonNode* node, std::string_view member, DracarisType& out) {
    const JsonNode* v = Scalar(node, member);
    if (!v) return false;
    for (std::size_t i = 0; i < DRACARIS_TYPE_NAMES.size(); ++i)
        if (v->Text() == DRACARIS_TYPE_NAMES[i]) {
            // The index becomes the enum value, so the names must stand in the order of
            // DracarisType.
            out = static_cast<DracarisType>(i);
            return true;
        }
    return Fail(v, fmt::format("'{}' is no dragon-bar type", v->Text()));
}
