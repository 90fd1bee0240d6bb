#include "sdk/AdMediation.h"

#include "engine/Log.h"

namespace sdk {

namespace {
struct State {
    bool consent = false;
    std::string doNotSell = "true";
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void AdMediation::SetHasUserConsent(bool consent) {
    state().consent = consent;
    engine::Log::Info(std::string("[Ads] personalised-ads consent ") + (consent ? "given" : "withdrawn"));
}
bool AdMediation::HasUserConsent() { return state().consent; }
void AdMediation::SetDoNotSell(const std::string& value) {
    state().doNotSell = value;
    engine::Log::Info("[Ads] do_not_sell " + value);
}
const std::string& AdMediation::DoNotSell() { return state().doNotSell; }
void AdMediation::Reset() { state() = {}; }

}  // namespace sdk
