#pragma once
// "CCmdNPXMoveToPositionMm": moves the needle to "Mm" with "Behavior" and
// succeeds when the axis announces the position.
#include "npxi/cmsgnpxmovetopositionmm.h"
#include "npxi/cnpxmovecmd.h"

namespace NPXI {

class CCmdNPXMoveToPositionMm : public CNPXMoveCmd {
public:
    static constexpr const char* kClassName = "CCmdNPXMoveToPositionMm";
    static void registerCreator();
    CCmdNPXMoveToPositionMm() = default;
    CCmdNPXMoveToPositionMm(float mm, int32_t behavior) : mm_(mm), behavior_(behavior) {}
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    void send() override { sender_.send(mm_, behavior_); }
    bool refused() override;

    float mm_ = 0.0f;
    int32_t behavior_ = 0;
    CMsgNPXMoveToPositionMm::CMsgNPXMoveToPositionMmSender sender_;
};

}  // namespace NPXI
