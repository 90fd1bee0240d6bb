#pragma once
// Settings of the installation: values set on the command line, else from the
// environment (ORBCHAIN_...), else the default the caller gives. Keys, addresses
// and switches of the SDK stand-ins are read here, never written in code.
#include <string>

namespace engine {

class Settings {
public:
    static std::string Get(const std::string& key, const std::string& fallback = "");
    static int GetInt(const std::string& key, int fallback);
    static void Set(const std::string& key, const std::string& value);
    static void Clear();
};

}  // namespace engine
