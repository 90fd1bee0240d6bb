/*
 * Adds points to the score and, when set, its bar.
 */
#include "core/ScoreNumber.h"

void ScoreNumber::AddScore(int value) {
    _number += value;
    if (progress) progress->SetCurrent(progress->Current() + static_cast<float>(value));
}
