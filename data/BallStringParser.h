#pragma once
// The ball strings of level waves: blank-separated tokens naming a ball kind and
// its modifiers, e.g. "1" (colour 1), "2i3" (colour 2 under three ice layers),
// "3f" fairy, "4d" diamond, "1c" changeable, "-" a random colour of the first
// five, "i2" a random colour under two ice layers, "o1"/"o2" an unwrapped or
// wrapped candy, "wr" a rocket power ball. The wave routine and the level
// loader read tokens here and nowhere else.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BallStringParser {
public:
    // What one token asks of the ball factory. Kinds are Sphere::Type values.
    struct Token {
        std::optional<int> type;    // empty: the factory draws a colour
        bool randomColour = false;  // "-": a colour drawn uniformly from the first five
        int iceLayer = 0;           // 0 to MAX_ICE_LAYERS
        bool isFairy = false;
        bool isDiamond = false;
        bool isChangeable = false;
        int additionalValue = 0;  // a candy's digit: above 1 is wrapped
    };

    struct Result {
        Token token;        // always usable: a faulty token is read the safe way
        std::string error;  // empty when the token is well formed
        bool ok() const { return error.empty(); }
    };

    struct Issue {
        size_t index;  // position of the token in the string
        std::string token;
        std::string error;
    };

    static constexpr int MAX_ICE_LAYERS = 3;
    static constexpr int CANDY = 23;
    static constexpr int PUSHER = 22;

    // The token table: BALL_TYPE_STRINGS[i] names kind BALL_TYPES[i].
    static constexpr std::array<std::string_view, 16> BALL_TYPE_STRINGS = {
        "1", "2", "3", "4", "5", "h", "b", "p", "r", "wr", "wh", "wt", "g", "k", "6", "o"};
    static constexpr std::array<int, 16> BALL_TYPES = {0,  1,  2,  3,  4,  10, 11, 22,
                                                       15, 17, 18, 19, 20, 21, 5,  23};

    // The kind a whole token names in the table, if any.
    static std::optional<int> Lookup(std::string_view token);

    // The tokens of a wave string, trimmed and split at whitespace; runs of
    // blanks give no empty tokens.
    static std::vector<std::string> Split(std::string_view listBalls);

    // Reads one token. Tokens starting with 'w' or 'o' are looked up whole,
    // others by their first character; the modifiers are substring tests. An
    // unknown token without "-" gives no kind, so the factory draws a colour.
    static Result Parse(std::string_view token);

    // Every faulty token of a wave string (and blank runs), in order.
    static std::vector<Issue> Validate(std::string_view listBalls);
};
