#include "economy/ReviveDataSO.h"

#include "engine/DataAssetReader.h"
#include "engine/Resources.h"

void ReviveDataSO::ReviveDataInstance::Read(engine::DataAssetReader& reader) {
    reader.Field("levelMin", levelMin);
    reader.Field("levelMax", levelMax);
    reader.Field("price", price);
    reader.Field("secondRevivePrice", secondRevivePrice);
    reader.Field("thirdPlusReviveIncrement", thirdPlusReviveIncrement);
}

ReviveDataSO* ReviveDataSO::Get() {
    return engine::Resources::Load<ReviveDataSO>(ASSET_PATH);
}

void ReviveDataSO::Read(engine::DataAssetReader& reader) {
    reader.Field("percentBackwardLower", percentBackwardLower);
    reader.Field("percentBackwardHigher", percentBackwardHigher);
    reader.Field("reviveDataList", reviveDataList);
}
