/*
 * Carries the choice of pre-play boosters into a level. The choice lives in the booster assets as
 * selected and UnlimitedBoosterActive: ChooseForNextLevel writes both from a text list, and Start
 * reads them, sets up the in-level parts and uses up the limited ones. Lists are matched by index,
 * so their order must agree.
 */
#include "level/PrePlayBoosterGameplayHandler.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <string_view>

#include "data/AppStateData.h"
#include "economy/BoosterDataSO.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "level/BoosterHelperBase.h"
#include "level/LevelAnalytics.h"
#include "level/LevelController.h"

std::vector<BoosterDataSO*> PrePlayBoosterGameplayHandler::LoadBoosters() {
    return {engine::Resources::Load<BoosterDataSO>(PRECISE_SHOT_ASSET),
            engine::Resources::Load<BoosterDataSO>(PROTECTOR_ASSET),
            engine::Resources::Load<BoosterDataSO>(SPINNER_ASSET)};
}

std::string PrePlayBoosterGameplayHandler::ChooseForNextLevel(const std::string& list) {
    // Same order as LoadBoosters, because the index found here picks the booster there.
    static constexpr const char* NAMES[] = {"precise", "protector", "spinner"};
    const std::vector<BoosterDataSO*> boosters = LoadBoosters();
    for (BoosterDataSO* b : boosters) {
        if (!b) continue;
        b->selected = false;
        b->UnlimitedBoosterActive = false;
    }
    size_t at = 0;
    while (at < list.size()) {
        // Without a further comma the item runs to the end of the list. For
        // "precise,spinner-unlimited" the first item ends at 7 and the next starts at 8 and ends
        // at 25; at then becomes 26 and the loop stops.
        const size_t end = std::min(list.find(',', at), list.size());
        std::string item = list.substr(at, end - at);
        at = end + 1;
        if (item.empty()) continue;
        bool unlimited = false;
        // The size test leaves a bare "-unlimited" whole, so it is reported as an unknown name.
        // "spinner-unlimited" has 17 characters and loses 10, leaving "spinner".
        if (constexpr std::string_view suffix = "-unlimited";
            item.size() > suffix.size() && item.ends_with(suffix)) {
            unlimited = true;
            item.resize(item.size() - suffix.size());
        }
        size_t i = 0;
        while (i < std::size(NAMES) && item != NAMES[i])
            ++i;
        // Stops at once, and items before the unknown one stay chosen. The name comes back without
        // its suffix; spaces are not trimmed, so " spinner" is unknown.
        if (i == std::size(NAMES)) return item;
        if (BoosterDataSO* b = boosters[i]) {
            b->selected = true;
            b->UnlimitedBoosterActive = unlimited;
        }
    }
    return {};
}

void PrePlayBoosterGameplayHandler::Start() {
    for (size_t i = 0; i < allBoosters.size(); ++i) {
        BoosterDataSO* booster = allBoosters[i];
        if (!booster) continue;
        // Init has to see the choice before it is cleared below. A booster without an in-level
        // part is still spent.
        if (i < boosterGameplayHelpers.size())
            if (BoosterHelperBase* helper = boosterGameplayHelpers[i].get()) helper->Init(booster->selected);
        // An unlimited booster costs nothing and stays selected, so it applies again at the next
        // Start unless something clears it.
        if (booster->selected && !booster->UnlimitedBoosterActive) {
            booster->selected = false;
            booster->ChangePrePlayBoosterAmount(-1);
            LogEventUseBooster(booster->name);
        }
    }
}

void PrePlayBoosterGameplayHandler::LogEventUseBooster(const std::string& boosterName) {
    AppStateData data;
    int* counter = nullptr;
    // Matches the name field of the booster asset exactly, including case and the space in
    // "Precise Shot".
    if (boosterName == "Precise Shot")
        counter = &data.numberOfPreciseShotUse;
    else if (boosterName == "Protector")
        counter = &data.numberOfProtectorUse;
    else if (boosterName == "Spinner")
        counter = &data.numberOfSpinnerUse;
    if (counter) {
        ++*counter;
        data.SaveData();
    } else {
        engine::Log::Info(fmt::format("[booster] '{}' has no usage counter", boosterName));
    }
    // Sent for names without a counter as well.
    LevelAnalytics::LogEventMulti("Use_Booster", {{"level", LevelController::GetCurrentLevel()}},
                                  {{"booster_name", boosterName}});
}
