#pragma once
// A level's goal: its ordered parts and the shots it allows. One asset per
// level under assets/Missions/, shared for the run: the level start adds the
// difficulty's extra shots to `ballsCount` and the scene's end puts them back.
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "level/MissionType.h"

class MissionTypeSO;

class MissionDataSO : public engine::DataAsset {
public:
    static constexpr const char* DEFAULT_MISSION = "Missions/Default";
    // -1: no shot limit. An authored 0 or less other than -1 is refused at
    // load (it would count as a limit for revives and the difficulty, but no
    // shot would ever be counted).
    static constexpr int NO_SHOT_LIMIT = -1;

    struct MissionPart {
        std::string description;  // an editor note
        MissionTypeSO* typeSO = nullptr;
        int amount = 0;  // the target count, or the seconds to survive

        MissionType Type() const;
        // The part's target text by kind (a translation key).
        std::string GetTarget() const;
        int GetRawAmount() const { return amount; }
        void Read(engine::DataAssetReader& reader);
    };

    std::vector<MissionPart> missionParts;
    int ballsCount = NO_SHOT_LIMIT;
    bool useLargerIcon = false;

    virtual std::string GetTarget(int missionPartsIndex) const;
    virtual std::string GetIcon(int missionPartsIndex) const;
    int MissionParts() const { return static_cast<int>(missionParts.size()); }
    MissionType GetMissionType(int missionPartsIndex) const;
    int GetRawAmount(int missionPartsIndex) const;
    bool HasShotLimit() const { return ballsCount != NO_SHOT_LIMIT; }

    // The asset at `path`, a BossMissionDataSO when the file names a boss
    // template; the default goal when the path is empty.
    static MissionDataSO* Load(const std::string& path);
    static bool IsBossFile(const std::string& path);

    void Read(engine::DataAssetReader& reader) override;

private:
    // Part `i`, or nothing (logged) outside the list.
    const MissionPart* Part(int i) const;
};

class NormalMissionDataSO : public MissionDataSO {};
