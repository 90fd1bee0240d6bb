/*
 * Lights the first numStars stars once, then runs a coroutine that rewrites the score text each
 * frame.
 */
#include "core/CompleteDialog.h"

#include <cmath>
#include <string>

#include "engine/Time.h"

void CompleteDialog::Show() {
    Dialog::Show();
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetActive(static_cast<int>(i) < numStars);
    StartCoroutine(CountCoroutine());
}

engine::Routine CompleteDialog::CountCoroutine() {
    // Unscaled time keeps the count running while the game is paused. A score of 500 shows 125
    // after 0.25 s.
    for (float t = 0; t < COUNT_SECONDS; t += engine::Time::unscaledDeltaTime()) {
        if (scoreText) scoreText->text = std::to_string(static_cast<int>(std::lround(score * t / COUNT_SECONDS)));
        co_await engine::WaitForNextFrame();
    }
    // The loop ends before showing the full score, so it is set here.
    if (scoreText) scoreText->text = std::to_string(score);
}
