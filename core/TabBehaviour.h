#pragma once
// A row of tabs: choosing one shows its content and highlight and hides the others'.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class TabBehaviour : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> tabButtons;
    std::vector<engine::Ref<engine::GameObject>> tabContents;
    std::vector<engine::Ref<engine::GameObject>> tabNameObjects;
    std::vector<engine::Ref<engine::GameObject>> selectedTabs;
    std::vector<std::string> tabName;
    int currentTab = 0;

    void SetCurrentTab(int index);

    // Hooks for the tab screens, called as the tabs change.
    virtual void TabVisible(int index);
    virtual void TabSelected(int index);
    virtual void TabUnselected(int index);

protected:
    void TabChanged(int index);
};
