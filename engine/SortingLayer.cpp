/*
 * Holds the fixed list of layer names and turns a name into its position there, so "Background" is
 * 0 and "OverDragon" is 3.
 */
#include "engine/SortingLayer.h"

#include <algorithm>
#include <set>

#include "engine/Log.h"

namespace engine {

const std::vector<std::string>& SortingLayer::Names() {
    static const std::vector<std::string> names{"Background", "Default", "Dragon",
                                                "OverDragon", "UI",      "Tutorial"};
    return names;
}

int SortingLayer::ValueOf(std::string_view name) {
    const auto& names = Names();
    // The 1 here and in the last return is the position of "Default" in Names(); reordering that
    // list means changing both.
    if (name.empty() || name == "Default") return 1;
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(name)).second)
        Log::Warning(fmt::format("[render] unknown sorting layer \"{}\", drawn as \"Default\"", name));
    return 1;
}

}  // namespace engine
