#pragma once
// Base of the commands that wait for the system mode to be in (or outside) a
// set of modes: "TimeoutMs" (0 no waiting, above 0 the longest wait, below 0
// no limit), "RunMode" and "SubMode" (comma-separated names, "" or "*" for all).
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"
#include "maci/modereceivers.h"
#include "symi/csystemmodefilter.h"

namespace MACI {

class CSystemModeCheckCmd : public CMDI::ICmd {
public:
    using CModeReceiver = TModeChangedReceiver<CSystemModeCheckCmd>;

    ~CSystemModeCheckCmd() override;

    void describeAttributes(SERI::ISerContext& context) override;
    // Builds the mode set.
    void attachChildren() override;
    void execute() override;
    void onTimeout() override;
    void onModeChanged(int32_t runMode, int32_t subMode);

protected:
    // True when the mode satisfies the command.
    virtual bool isMet(int32_t runMode, int32_t subMode) const = 0;
    bool isInSet(int32_t runMode, int32_t subMode) const;

private:
    int32_t timeoutMs_ = 0;
    std::string runMode_;
    std::string subMode_;
    SYMI::CSystemModeFilter filter_;
    CModeReceiver* receiver_ = nullptr;
};

}  // namespace MACI
