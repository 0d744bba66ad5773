#pragma once
// "CCmdMACChangeSystemMode": asks the machine controller for the mode named by
// "RunMode" and "SubMode" ("" or "*" keeps the current part) and waits until it
// is entered; a refused request is repeated every 200 ms, and the command
// fails at the tenth expiry.
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"
#include "maci/cmsgmacchangesystemmode.h"
#include "maci/modereceivers.h"

namespace MACI {

class CCmdMACChangeSystemMode : public CMDI::ICmd, public CMsgMACChangeSystemMode::CMsgMACChangeSystemModeSender {
public:
    static constexpr const char* kClassName = "CCmdMACChangeSystemMode";
    static void registerCreator();
    using CModeReceiver = TModeAnswerReceiver<CCmdMACChangeSystemMode>;
    static constexpr int32_t kRetryMs = 200;
    static constexpr int32_t kMaxExpiries = 10;

    CCmdMACChangeSystemMode() = default;
    ~CCmdMACChangeSystemMode() override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override;
    void onModeChanged(int32_t runMode, int32_t subMode);
    void onModeRefused(int32_t runMode, int32_t subMode);

private:
    // The target from the names and the current mode; false (after logging) when a name is invalid.
    bool findTarget(int32_t& runMode, int32_t& subMode);

    std::string runMode_;
    std::string subMode_;
    int32_t retries_ = 0;
    CModeReceiver* receiver_ = nullptr;
};

}  // namespace MACI
