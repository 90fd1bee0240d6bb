/*
 * Switches tabs in one pass: the click sounds, the index is stored, then each tab's objects are
 * toggled and its hooks called.
 */
#include "core/TabBehaviour.h"

#include "core/Sound.h"

namespace {
void Show(const std::vector<engine::Ref<engine::GameObject>>& objects, size_t i, bool on) {
    // The lists may differ in length or hold empty entries.
    if (i < objects.size() && objects[i]) objects[i]->SetActive(on);
}
}  // namespace

void TabBehaviour::SetCurrentTab(int index) {
    TabChanged(index);
}

void TabBehaviour::TabChanged(int index) {
    if (Sound* sound = Sound::instance.get()) sound->PlayButton(Sound::Button::Default, 0.5f);
    currentTab = index;
    for (size_t i = 0; i < std::max(tabContents.size(), selectedTabs.size()); ++i) {
        // An index outside the row matches no tab, so all are hidden and unselected.
        const bool chosen = static_cast<int>(i) == index;
        Show(tabContents, i, chosen);
        Show(selectedTabs, i, chosen);
        if (chosen) {
            // Hooks follow tab order: choosing 1 of three calls TabUnselected(0), TabVisible(1),
            // TabSelected(1), TabUnselected(2), so later tabs are not yet hidden when the chosen
            // one's hooks run.
            TabVisible(index);
            TabSelected(index);
        } else {
            TabUnselected(static_cast<int>(i));
        }
    }
}

void TabBehaviour::TabVisible(int) {}
void TabBehaviour::TabSelected(int) {}
void TabBehaviour::TabUnselected(int) {}
