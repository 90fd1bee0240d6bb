/*
 * Holds two name-to-function maps as function-local statics, built on first use, so a registration
 * made during another file's static initialisation finds a live map.
 */
#include "screens/MenuBindings.h"

std::map<std::string, MenuBindings::Handler>& MenuBindings::Handlers() {
    static std::map<std::string, Handler> handlers;
    return handlers;
}

std::map<std::string, MenuBindings::ComponentAdder>& MenuBindings::Components() {
    static std::map<std::string, ComponentAdder> components;
    return components;
}

void MenuBindings::RegisterHandler(const std::string& name, Handler handler) {
    // Registering a name again replaces its handler. Pointers FindHandler gave out stay valid as
    // other names are added, since map nodes do not move.
    Handlers()[name] = std::move(handler);
}

void MenuBindings::RegisterComponent(const std::string& name, ComponentAdder adder) {
    Components()[name] = std::move(adder);
}

const MenuBindings::Handler* MenuBindings::FindHandler(const std::string& name) {
    auto it = Handlers().find(name);
    return it == Handlers().end() ? nullptr : &it->second;
}

const MenuBindings::ComponentAdder* MenuBindings::FindComponent(const std::string& name) {
    auto it = Components().find(name);
    return it == Components().end() ? nullptr : &it->second;
}
