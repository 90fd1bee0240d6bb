#pragma once
// Every live instance of a component type, oldest first, so that an engine
// service finds its components without walking the scene. The list is never
// destroyed: a component torn down late at exit still unregisters safely.
#include <vector>

namespace engine {

template <class T>
class InstanceList {
public:
    static std::vector<T*>& All() {
        static auto* list = new std::vector<T*>();
        return *list;
    }
};

}  // namespace engine
