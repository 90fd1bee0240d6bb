/*
 * Reads the ball strings of level waves. Split cuts a string into tokens and Parse turns one token
 * into a ball request, first settling a usable reading and then judging the spelling. Validate
 * walks a string by the same blank rules as Split and collects what Parse complains about, so its
 * indexes match the positions in Split's result.
 */
#include "data/BallStringParser.h"

#include <fmt/format.h>

namespace {

// A fixed set, unlike std::isspace, which depends on the locale and is undefined for negative char
// values.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether the characters after the kind are all modifiers the table knows.
std::string CheckModifiers(std::string_view token, size_t from) {
    for (size_t i = from; i < token.size(); ++i) {
        char c = token[i];
        if (c == 'f' || c == 'd' || c == 'c') continue;
        // The digit belongs to the "i" and is skipped with it; on its own it would be an unknown
        // modifier.
        if (c == 'i' && i + 1 < token.size() && IsDigit(token[i + 1])) {
            ++i;
            continue;
        }
        if (c == 'i') return "\"i\" without its digit";
        return fmt::format("unknown modifier '{}'", c);
    }
    return {};
}

}  // namespace

std::optional<int> BallStringParser::Lookup(std::string_view token) {
    for (size_t i = 0; i < BALL_TYPE_STRINGS.size(); ++i)
        if (BALL_TYPE_STRINGS[i] == token) return BALL_TYPES[i];
    return std::nullopt;
}

std::vector<std::string> BallStringParser::Split(std::string_view listBalls) {
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < listBalls.size()) {
        while (i < listBalls.size() && IsBlank(listBalls[i]))
            ++i;
        size_t start = i;
        while (i < listBalls.size() && !IsBlank(listBalls[i]))
            ++i;
        // Trailing blanks leave nothing between start and i, so "1 2 " gives two tokens.
        if (i > start) tokens.emplace_back(listBalls.substr(start, i - start));
    }
    return tokens;
}

BallStringParser::Result BallStringParser::Parse(std::string_view token) {
    Result r;
    Token& t = r.token;
    if (token.empty()) {
        r.error = "empty token";
        return r;
    }
    // The table has no entry for "w" alone, so a kind such as "wr" needs the whole token. "o1" is
    // not in the table either and gets its kind from the candy case below.
    const bool whole = token[0] == 'w' || token[0] == 'o';
    const std::optional<int> kind = Lookup(whole ? token : token.substr(0, 1));
    const auto contains = [&](char c) { return token.find(c) != std::string_view::npos; };

    // Ice: the first "i" followed by a digit gives the layer count.
    for (size_t i = 0; i + 1 < token.size(); ++i) {
        if (token[i] == 'i' && IsDigit(token[i + 1])) {
            t.iceLayer = token[i + 1] - '0';
            break;
        }
    }
    // Too many layers are reported and also clamped: "1i7" becomes colour 1 under three layers.
    if (t.iceLayer > MAX_ICE_LAYERS) {
        r.error = fmt::format("{} ice layers (at most {})", t.iceLayer, MAX_ICE_LAYERS);
        t.iceLayer = MAX_ICE_LAYERS;
    }
    const bool candy = contains('o');
    if (candy) {
        if (token.size() > 1 && IsDigit(token[1])) {
            t.additionalValue = token[1] - '0';
        } else if (r.error.empty()) {
            r.error = "candy without its digit";
            t.additionalValue = 1;
        }
    }
    t.isFairy = contains('f');
    t.isDiamond = contains('d');
    t.isChangeable = contains('c');

    if (kind)
        t.type = kind;
    else if (contains('-'))
        t.randomColour = true;
    else if (candy)
        t.type = CANDY;

    // Keeps an ice or candy error from being overwritten by the spelling check below.
    if (!r.error.empty()) return r;

    // The reading above is settled; what is left is whether the token is well
    // formed, so that authors hear of typos.
    if (token[0] == 'w') {
        if (!kind) r.error = "unknown token";
    } else if (token[0] == 'o') {
        // Starts after the "o" and its digit, which was confirmed above.
        r.error = CheckModifiers(token, 2);
    } else if (kind || token[0] == '-') {
        r.error = CheckModifiers(token, 1);
    } else if (token[0] == 'i') {
        // Starts at 0 because the leading "i" is itself a modifier, as in "i2".
        r.error = CheckModifiers(token, 0);
    } else {
        r.error = "unknown token";
    }
    if (r.error == "unknown token" && !t.randomColour) r.error += " (a random colour is used)";
    return r;
}

std::vector<BallStringParser::Issue> BallStringParser::Validate(std::string_view listBalls) {
    std::vector<Issue> issues;
    size_t index = 0;
    size_t i = 0;
    while (i < listBalls.size()) {
        size_t blanks = 0;
        while (i < listBalls.size() && IsBlank(listBalls[i]))
            ++i, ++blanks;
        // Only runs between two tokens are reported, under the index of the token that follows: "1
        // 2" gives index 1.
        if (blanks > 1 && index > 0 && i < listBalls.size())
            issues.push_back({index, "", "blanks in a row (no empty token is read)"});
        size_t start = i;
        while (i < listBalls.size() && !IsBlank(listBalls[i]))
            ++i;
        // Only trailing blanks were left, so there is no token to parse.
        if (i == start) break;
        std::string_view token = listBalls.substr(start, i - start);
        Result r = Parse(token);
        if (!r.ok()) issues.push_back({index, std::string(token), r.error});
        ++index;
    }
    return issues;
}
