/*
 * Copies the authored chain into the asset by key, one Read for the asset and one for an entry of
 * its popup lists; a key renamed here must also be renamed in the JSON.
 */
#include "screens/MenuPrioritiesOrderSO.h"

#include "engine/DataAssetReader.h"

void MenuPrioritiesOrderSO::Entry::Read(engine::DataAssetReader& r) {
    r.Field("name", name);
    r.Field("menusForOrder", menusForOrder);
}

void MenuPrioritiesOrderSO::Read(engine::DataAssetReader& r) {
    r.Field("rewardableEventObjects", rewardableEventObjects);
    r.Field("menusWithPriorityInitial", menusWithPriorityInitial);
    r.Field("menusWithPrioritySubsequent", menusWithPrioritySubsequent);
    r.Field("limitForSceneOpened", limitForSceneOpened);
    r.Field("delayBeforeFirstCheckRewarding", delayBeforeFirstCheckRewarding);
}
