#pragma once
// Base of the moves made while the main drive runs: no time-out; the session
// variable named by "Variable" tells whether the drive runs, and the move fails
// with error code 4 when the drive starts before the module acknowledged or
// stops before the module finished. The variable is watched while the system
// mode is Embroidery, or Service with sub-mode 131 or 132.
#include <cstdint>
#include <memory>
#include <string>

#include "cmdi/ccmdsession.h"
#include "ebyi/cmsgebyerrorcode.h"
#include "emmcmd/cmdstate.h"
#include "emmcmd/cmoduleexchangecmd.h"
#include "emmcmd/imovemoduledriverunning.h"
#include "maci/cmsgmacsystemmodechanged.h"

namespace EMMCmd {

class CDriveRunningMoveCmd : public CModuleExchangeCmd,
                             public EBYI::CMsgEBYErrorCode::CMsgEBYErrorCodeSender,
                             public CMDI::CCmdSession::CVariableContext::IVariableChangedCB {
public:
    CDriveRunningMoveCmd();
    // Removes the variable observer when it is registered.
    ~CDriveRunningMoveCmd() override;

    void prepare() override;
    void execute() override;
    void onCancel() override;
    void onVariableChanged(const std::string& name, double value) override;

protected:
    virtual ECmdState startMove(IMoveModuleDriveRunning& move) = 0;
    void onReply(const std::string& answer) override;
    void describeMoveAttributes(SERI::ISerContext& context);

    int32_t positionX_ = 0;
    int32_t positionY_ = 0;
    std::string variable_;

private:
    class CModeReceiver : public MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver {
    public:
        explicit CModeReceiver(CDriveRunningMoveCmd* command) : command_(command) {}
        void onMsgMACSystemModeChanged(const MACI::CMsgMACSystemModeChanged& message) override;

    private:
        CDriveRunningMoveCmd* command_;
    };

    void onSystemModeChanged();
    void brokenRule(const std::string& name, double value, const char* stateText);
    void end(bool successful);

    std::unique_ptr<IMoveModuleDriveRunning> move_;
    ECmdState state_ = eFailed;
    bool observerRegistered_ = false;
    CMDI::CCmdSession::CVariableContext* observed_ = nullptr;
    std::unique_ptr<CModeReceiver> modes_;
};

}  // namespace EMMCmd
