#pragma once
// The reader of the remote documents. Every number and boolean is kept as the text
// it was written with, members keep their document order, and children are
// reached by position ([n]: the n-th element of an array or the n-th member of an
// object) as well as by name. Built on nlohmann-json's SAX interface.
//
//   auto doc = JsonNode::Parse(R"({"a": [1, {"b": true}]})");
//   doc->At(0)->At(1)->Get("b")->Text();   // "true"
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class JsonNode {
public:
    enum class Kind { Null, String, Number, Boolean, Array, Object };
    // Deeper nesting than this is refused as malformed.
    static constexpr int MAX_DEPTH = 200;

    // Nothing for a text that is not one whole JSON value; `error` tells why.
    static std::optional<JsonNode> Parse(std::string_view text, std::string* error = nullptr);

    Kind kind() const { return kind_; }
    bool IsContainer() const { return kind_ == Kind::Array || kind_ == Kind::Object; }
    // The scalar's text as written (numbers and booleans included); empty for null
    // and containers.
    const std::string& Text() const { return text_; }
    // Children of an array or members of an object; 0 for a scalar.
    std::size_t Count() const { return children_.size(); }
    // The child at `position`, or null.
    const JsonNode* At(std::size_t position) const;
    // The first member named `name` of an object, or null.
    const JsonNode* Get(std::string_view name) const;
    // The name of the member at `position` of an object (empty otherwise).
    const std::string& NameAt(std::size_t position) const;

    // JSON text in document order. With `quoteScalars` every number and boolean is
    // written as a quoted text (null stays null).
    std::string Dump(bool quoteScalars = false) const;

    // Parsing the scalar text; nothing for a missing or empty text or any other form.
    // A decimal integer within the 32-bit range.
    static std::optional<int> ToInt(const JsonNode* node);
    // A finite decimal number written with a point (or a whole number).
    static std::optional<float> ToFloat(const JsonNode* node);
    // "true" or "false" in any letter case.
    static std::optional<bool> ToBool(const JsonNode* node);

    JsonNode() = default;
    JsonNode(Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}
    ~JsonNode();
    JsonNode(JsonNode&&) noexcept = default;
    JsonNode& operator=(JsonNode&&) noexcept = default;
    JsonNode(const JsonNode&) = default;
    JsonNode& operator=(const JsonNode&) = default;

private:
    friend class JsonNodeBuilder;
    Kind kind_ = Kind::Null;
    std::string text_;
    std::vector<std::string> names_;  // members' names of an object, by position
    std::vector<JsonNode> children_;

    void DumpTo(std::string& out, bool quoteScalars) const;
};
