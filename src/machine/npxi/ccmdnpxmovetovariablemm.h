#pragma once
// "CCmdNPXMoveToVariableMm": moves the needle to the value of the session
// variable "Variable" (in mm) with "Behavior" and succeeds when the axis
// announces the position.
#include <string>

#include "npxi/cmsgnpxmovetopositionsteps.h"
#include "npxi/cnpxmovecmd.h"

namespace NPXI {

class CCmdNPXMoveToVariableMm : public CNPXMoveCmd {
public:
    static constexpr const char* kClassName = "CCmdNPXMoveToVariableMm";
    static void registerCreator();
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    void send() override { sender_.send(target_, behavior_); }
    bool refused() override {
        CMsgNPXMoveToPositionSteps move(target_, behavior_);
        return failOnRefusal(move);
    }

    std::string variable_;
    int32_t behavior_ = 0;
    CMsgNPXMoveToPositionSteps::CMsgNPXMoveToPositionStepsSender sender_;
};

}  // namespace NPXI
