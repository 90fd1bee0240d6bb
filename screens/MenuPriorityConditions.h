#pragma once
// What the map-entry chain's automatic popups ask of the offers, ads, free
// rewards, areas and live events, and how it opens their menus. Those
// subsystems are not in the game yet: every condition answers false until its
// owner overrides it. The conditions that show their offer or event inside the
// test (the special offers and the live events) do so in the override.
#include <string>

class MenuPriorityConditions {
public:
    virtual ~MenuPriorityConditions() = default;

    virtual bool ShowSpecialOfferInitial() { return false; }
    virtual bool ShowSpecialOfferShortest() { return false; }
    virtual bool RemoveAdsDue() { return false; }
    virtual bool FreeRewardsDue() { return false; }
    virtual bool ShowCarouselOffer() { return false; }
    virtual bool ShowAreaBuild() { return false; }
    virtual bool ShowGoldMineEvent() { return false; }
    virtual bool ShowBombEvent() { return false; }
    virtual bool ShowRaftRaceEvent() { return false; }
    virtual bool NewAreaDue() { return false; }

    // Menus by name: a popup over the map, or a screen in place of it.
    virtual void OpenPopUpMenu(const std::string& name);
    virtual void OpenMenu(const std::string& name);
};
