#pragma once
// "CCmdMACCheckSystemModeToVariable": writes 1 into the session variable
// "Variable" when the current system mode is in the set, else 0; with
// "Permanent" every later mode announcement writes it again until the command
// is cancelled.
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"
#include "maci/modereceivers.h"
#include "symi/csystemmodefilter.h"

namespace MACI {

class CCmdMACCheckSystemModeToVariable : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdMACCheckSystemModeToVariable";
    static void registerCreator();
    using CModeReceiver = TModeChangedReceiver<CCmdMACCheckSystemModeToVariable>;

    CCmdMACCheckSystemModeToVariable() = default;
    ~CCmdMACCheckSystemModeToVariable() override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void attachChildren() override;
    void execute() override;
    void onCancel() override;
    void onModeChanged(int32_t runMode, int32_t subMode);

private:
    void store(int32_t runMode, int32_t subMode);

    std::string runMode_;
    std::string subMode_;
    std::string variable_;
    bool permanent_ = false;
    SYMI::CSystemModeFilter filter_;
    CModeReceiver* receiver_ = nullptr;
};

}  // namespace MACI
