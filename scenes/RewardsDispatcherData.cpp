/*
 * Maps the keys of a reward dispatcher's data file to the members, with each point and entry
 * reading its own fields.
 */
#include "scenes/RewardsDispatcherData.h"

#include "engine/DataAssetReader.h"

void RewardsDispatcherData::Point::Read(engine::DataAssetReader& r) {
    r.Field("name", name);
    r.Field("position", position);
}

void RewardsDispatcherData::Entry::Read(engine::DataAssetReader& r) {
    r.Field("rewardName", rewardName);
    // The key differs from the member's name because template is a reserved word in C++.
    r.Field("template", templatePath);
    r.Field("origin", origin);
    r.Field("destination", destination);
    r.Field("onCompleted", onCompleted);
    r.Field("onCompletedTarget", onCompletedTarget);
}

void RewardsDispatcherData::Read(engine::DataAssetReader& r) {
    r.Field("canvasSortingOrder", canvasSortingOrder);
    r.Field("centre", centre);
    r.Field("control", control);
    r.Field("points", points);
    r.Field("flightsParent", flightsParent);
    r.Field("card", card);
    r.Field("gain", gain);
    r.Field("spend", spend);
}
