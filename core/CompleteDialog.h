#pragma once
// A level-result card: its stars light up and its score counts up from 0 over
// a second of real time. No flow of the game opens it; a ButtonOpenDialog can.
#include <vector>

#include "core/Dialog.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"

class CompleteDialog : public Dialog {
public:
    static constexpr float COUNT_SECONDS = 1.0f;

    std::vector<engine::Ref<engine::GameObject>> stars;
    engine::Ref<engine::Text> scoreText;
    int numStars = 0;
    int score = 0;

    void Show() override;

private:
    engine::Routine CountCoroutine();
};
