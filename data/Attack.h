#pragma once
// One wave of a path: a ball string, or, when the string is empty, a wave of
// ballFrom..ballTo random balls with some hidden, black and iced ones.
#include <string>

struct Attack {
    std::string listBalls;  // blank-separated ball tokens (see BallStringParser)
    int ballFrom = 0;
    int ballTo = 0;
    float delay = 0;  // seconds this wave waits for the board to empty
    int numHidden = 0;
    int numBlack = 0;
    int numIce = 0;
};
