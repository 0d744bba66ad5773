#pragma once
// "CCmdUMSWindowStateToVariable": sets "Variable" to 1 or 0 from the first
// message of "WindowName" and succeeds; with "UpdatePermanently" the variable
// keeps following the window until the command is cancelled or deleted.
#include <memory>
#include <string>

#include "cmdi/icmd.h"
#include "umsi/twindowcmdreceiver.h"

namespace UMSI {

class CCmdUMSWindowStateToVariable : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdUMSWindowStateToVariable";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onCancel() override;
    void onWindowMessage(const CMsgUMSPositionWindowReached& message);

private:
    std::string windowName_;
    std::string variable_;
    bool updatePermanently_ = false;
    std::unique_ptr<TWindowCmdReceiver<CCmdUMSWindowStateToVariable>> receiver_;
};

}  // namespace UMSI
