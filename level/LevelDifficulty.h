#pragma once
// One level's tag for the screens: how hard it is and the pre-play boosters the
// level-start popup suggests.
#include <string>

namespace engine {
class DataAssetReader;
}

struct LevelDifficulty {
    // The names are spelled as the saved tables spell them.
    enum class LevelDiffcultyEnum { Normal = 0, Hard = 1, UltraHard = 2, Bonus = 3, Boss = 4 };
    enum class HelpfulBoosters {
        None = 0,
        All = 1,
        PreciseShot = 2,
        Protector = 3,
        Spinner = 4,
        PreciseShot_Protector = 5,
        PreciseShot_Spinner = 6,
        Protector_Spinner = 7
    };

    std::string name;  // "Level " + number
    int levelNumber = 0;
    LevelDiffcultyEnum levelDiffculty = LevelDiffcultyEnum::Normal;
    HelpfulBoosters helpfulBoosters = HelpfulBoosters::Protector;

    void Read(engine::DataAssetReader& reader);
};
