#pragma once
// "CCmdUMSWindowStateInModeToVariable": sets "Variable" to 1 or 0 from the first
// message of "WindowName" and succeeds; afterwards the variable follows the
// window while the machine is in one of the modes of "RunMode" and "SubMode"
// (comma-separated names, empty or "*" for all).
#include <memory>
#include <string>

#include "cmdi/icmd.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "symi/csystemmodefilter.h"
#include "umsi/twindowcmdreceiver.h"

namespace UMSI {

class CCmdUMSWindowStateInModeToVariable : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdUMSWindowStateInModeToVariable";
    static void registerCreator();

    CCmdUMSWindowStateInModeToVariable();
    ~CCmdUMSWindowStateInModeToVariable() override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void prepare() override;
    void execute() override;
    void onCancel() override;
    void onWindowMessage(const CMsgUMSPositionWindowReached& message);
    void onModeChanged(int32_t runMode, int32_t subMode);

private:
    class CModeReceiver;
    bool inModes(int32_t runMode, int32_t subMode) const;
    void setRegistered(bool registered);

    std::string windowName_;
    std::string variable_;
    std::string runMode_;
    std::string subMode_;
    SYMI::CSystemModeFilter filter_;
    bool registered_ = false;
    std::unique_ptr<TWindowCmdReceiver<CCmdUMSWindowStateInModeToVariable>> receiver_;
    std::unique_ptr<CModeReceiver> modeReceiver_;
};

}  // namespace UMSI
