#pragma once
// Stand-in for what the phone's platform does for the game outside it: opening
// addresses and store pages. Here an opened address is a log line, and is kept
// for tests and a maintainer's look.
#include <string>
#include <vector>

namespace sdk {

class Platform {
public:
    static constexpr const char* STORE_PAGE_SETTING = "ORBCHAIN_STORE_PAGE";
    static constexpr const char* DEFAULT_STORE_PAGE = "market://details?id=";

    // The store's details address, to be followed by an app's package identifier.
    static std::string StoreDetailsAddress();
    static void OpenURL(const std::string& url);

    static const std::vector<std::string>& Opened() { return opened_; }
    static void ClearOpened() { opened_.clear(); }

private:
    static inline std::vector<std::string> opened_;
};

}  // namespace sdk
