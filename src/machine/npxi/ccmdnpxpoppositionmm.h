#pragma once
// "CCmdNPXPopPositionMm": moves the needle to the position remembered first
// (with "Behavior") and succeeds when that move has ended, whether it
// succeeded or not.
#include <cstdint>

#include "cmdi/icmd.h"
#include "cmdi/icmdcb.h"

namespace NPXI {

class CCmdNPXMoveToPositionMm;

class CCmdNPXPopPositionMm : public CMDI::ICmd, public CMDI::ICmdCB {
public:
    static constexpr const char* kClassName = "CCmdNPXPopPositionMm";
    static void registerCreator();
    ~CCmdNPXPopPositionMm() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

    OMThread* getThread() const override;
    void onFailed() override { childEnded(); }
    void onSuccessful() override { childEnded(); }

private:
    void childEnded();

    int32_t behavior_ = 0;
    CCmdNPXMoveToPositionMm* child_ = nullptr;
};

}  // namespace NPXI
