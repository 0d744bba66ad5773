#pragma once
// "CCmdHSCStart": switches the hook-position service on ("Enable" true) or off.
#include "cmdi/icmd.h"
#include "hsci/cmsghscgethookposition.h"

namespace HSCI {

class CCmdHSCStart : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdHSCStart";
    static void registerCreator();
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    bool enable_ = true;
    CMsgHSCGetHookPosition::CMsgHSCGetHookPositionSender sender_;
};

}  // namespace HSCI
