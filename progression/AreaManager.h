#pragma once
// The area builder, as far as the map-entry popups read it: when the build popup
// takes its place among them.
class AreaManager {
public:
    static inline int minNumberOfUpgradesToShowPopUp = 2;
    static inline int minLvlToShowBuildPopUpByPriority = 15;
};
