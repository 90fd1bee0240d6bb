#pragma once
// The named sorting layers, drawn from first to last; within a layer, lower
// sorting orders draw first.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayer {
public:
    // Position of a layer in the drawing order; an unknown name logs once and sorts as "Default".
    static int ValueOf(std::string_view name);
    static const std::vector<std::string>& Names();
};

}  // namespace engine
