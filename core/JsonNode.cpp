/*
 * Parses JSON text into a tree of nodes, prints it back and converts scalars on demand. Parse
 * feeds a JsonNodeBuilder to nlohmann's SAX parser; the builder hangs each value under the
 * innermost open container, and its root is handed over only if the whole text was accepted. The
 * tree holds text, not numbers: ToInt, ToFloat and ToBool read it later and answer with nothing,
 * rather than a default, when it does not fit.
 */
#include "core/JsonNode.h"

#include <charconv>
#include <cmath>
#include <exception>

#include <nlohmann/json.hpp>

namespace {
const std::string EMPTY;
}

// Builds the tree from the parser's events, keeping each scalar's text.
class JsonNodeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    JsonNode root;
    bool haveRoot = false;
    std::string error;

    bool null() override { return Add(JsonNode(JsonNode::Kind::Null, "")); }
    bool boolean(bool val) override { return Add(JsonNode(JsonNode::Kind::Boolean, val ? "true" : "false")); }
    // Apart from -0, a JSON integer has one spelling, so printing the value gives the source text
    // back. Integers beyond 64 bits arrive at number_float with their text.
    bool number_integer(number_integer_t val) override {
        return Add(JsonNode(JsonNode::Kind::Number, std::to_string(val)));
    }
    bool number_unsigned(number_unsigned_t val) override {
        return Add(JsonNode(JsonNode::Kind::Number, std::to_string(val)));
    }
    bool number_float(number_float_t, const string_t& s) override { return Add(JsonNode(JsonNode::Kind::Number, s)); }
    bool string(string_t& val) override { return Add(JsonNode(JsonNode::Kind::String, std::move(val))); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(JsonNode::Kind::Object); }
    bool key(string_t& val) override {
        // Held until the value's event; Place uses it up before a nested object can overwrite it.
        pendingKey_ = std::move(val);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(JsonNode::Kind::Array); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        error = "at byte " + std::to_string(position) + ": " + ex.what();
        return false;
    }

private:
    // The containers not yet closed, outermost first; empty before the root opens and after it
    // closes.
    std::vector<JsonNode*> open_;
    std::string pendingKey_;

    JsonNode* Place(JsonNode node) {
        if (open_.empty()) {
            root = std::move(node);
            haveRoot = true;
            return &root;
        }
        JsonNode* parent = open_.back();
        // names_ and children_ grow together, so one index serves both. A repeated name is kept
        // twice, and Get finds the first.
        if (parent->kind_ == JsonNode::Kind::Object) parent->names_.push_back(std::move(pendingKey_));
        parent->children_.push_back(std::move(node));
        return &parent->children_.back();
    }
    bool Add(JsonNode node) {
        Place(std::move(node));
        return true;
    }
    bool Open(JsonNode::Kind kind) {
        // The 200th nested container still opens and the 201st does not; returning false makes the
        // parser stop.
        if (open_.size() >= static_cast<std::size_t>(JsonNode::MAX_DEPTH)) {
            error = "nested deeper than " + std::to_string(JsonNode::MAX_DEPTH) + " levels";
            return false;
        }
        // Children are pushed into the open node only, so the pointers stay valid
        // until that node is closed.
        open_.push_back(Place(JsonNode(kind, "")));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }
};

JsonNode::~JsonNode() {
    // Flatten before destruction so that deep documents never recurse deeply.
    std::vector<JsonNode> pending;
    // Moving a child out leaves it without children, so the clear below destroys only leaves. Each
    // pass of the loop then takes one node and lifts its non-empty children into `pending`.
    for (auto& c : children_)
        if (!c.children_.empty()) pending.push_back(std::move(c));
    children_.clear();
    while (!pending.empty()) {
        JsonNode n = std::move(pending.back());
        pending.pop_back();
        for (auto& c : n.children_)
            if (!c.children_.empty()) pending.push_back(std::move(c));
        n.children_.clear();
    }
}

std::optional<JsonNode> JsonNode::Parse(std::string_view text, std::string* error) {
    JsonNodeBuilder builder;
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {
        builder.error = e.what();
        ok = false;
    }
    // A root may exist although parsing failed, as in "1 2", where the error comes after the first
    // value.
    if (!ok || !builder.haveRoot) {
        if (error) *error = builder.error.empty() ? "not a JSON value" : builder.error;
        return std::nullopt;
    }
    return std::move(builder.root);
}

const JsonNode* JsonNode::At(std::size_t position) const {
    return position < children_.size() ? &children_[position] : nullptr;
}

const JsonNode* JsonNode::Get(std::string_view name) const {
    if (kind_ != Kind::Object) return nullptr;
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return &children_[i];
    return nullptr;
}

const std::string& JsonNode::NameAt(std::size_t position) const {
    return kind_ == Kind::Object && position < names_.size() ? names_[position] : EMPTY;
}

void JsonNode::DumpTo(std::string& out, bool quoteScalars) const {
    // Replaces invalid UTF-8, where the default handler would throw.
    auto quoted = [&](const std::string& s) { out += nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); };
    switch (kind_) {
        case Kind::Null: out += "null"; break;
        case Kind::String: quoted(text_); break;
        case Kind::Number:
        case Kind::Boolean:
            // With quoteScalars, {"a":[1,null]} becomes {"a":["1",null]}.
            if (quoteScalars)
                quoted(text_);
            else
                out += text_;
            break;
        case Kind::Array:
        case Kind::Object: {
            bool object = kind_ == Kind::Object;
            out += object ? '{' : '[';
            for (std::size_t i = 0; i < children_.size(); ++i) {
                if (i) out += ',';
                if (object) {
                    quoted(names_[i]);
                    out += ':';
                }
                children_[i].DumpTo(out, quoteScalars);
            }
            out += object ? '}' : ']';
            break;
        }
    }
}

std::string JsonNode::Dump(bool quoteScalars) const {
    std::string out;
    DumpTo(out, quoteScalars);
    return out;
}

std::optional<int> JsonNode::ToInt(const JsonNode* node) {
    if (!node || node->IsContainer() || node->text_.empty()) return std::nullopt;
    const std::string& t = node->text_;
    int value = 0;
    // The text of a string node counts too, so "7" gives 7. "12.0" stops at the point, "+7" is
    // refused and 2147483648 is out of range; each gives nothing.
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc{} || end != t.data() + t.size()) return std::nullopt;
    return value;
}

std::optional<float> JsonNode::ToFloat(const JsonNode* node) {
    if (!node || node->IsContainer() || node->text_.empty()) return std::nullopt;
    const std::string& t = node->text_;
    // Only plain decimal forms: digits, an optional sign, one point.
    bool digit = false;
    // The filter keeps out "inf" and "nan", which from_chars would accept, but lets exponents
    // through: "1e3" gives 1000. A form such as "1.2.3" passes here and fails the end check below.
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (!(c == '.' || ((c == '-' || c == '+') && i == 0) || c == 'e' || c == 'E' ||
                   ((c == '-' || c == '+') && (t[i - 1] == 'e' || t[i - 1] == 'E'))))
            return std::nullopt;
    }
    if (!digit) return std::nullopt;
    // from_chars refuses a leading plus, so it is stepped over.
    const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
    float value = 0;
    auto [end, ec] = std::from_chars(begin, t.data() + t.size(), value);
    if (ec != std::errc{} || end != t.data() + t.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<bool> JsonNode::ToBool(const JsonNode* node) {
    if (!node || node->IsContainer()) return std::nullopt;
    std::string lower;
    // Lowers ASCII letters only, whatever the locale; the empty text of null matches neither word.
    for (char c : node->text_) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}
