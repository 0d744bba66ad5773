#pragma once
// "CCmdTTAStepperPopPosition": moves the tension stepper to the position
// remembered first and succeeds when that move has ended, whether it
// succeeded or not.
#include "cmdi/icmd.h"
#include "cmdi/icmdcb.h"

namespace TTAI {

class CCmdTTAStepperMoveToPosition;

class CCmdTTAStepperPopPosition : public CMDI::ICmd, public CMDI::ICmdCB {
public:
    static constexpr const char* kClassName = "CCmdTTAStepperPopPosition";
    static void registerCreator();
    ~CCmdTTAStepperPopPosition() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext&) override {}
    void execute() override;

    OMThread* getThread() const override;
    void onFailed() override { childEnded(); }
    void onSuccessful() override { childEnded(); }

private:
    void childEnded();

    CCmdTTAStepperMoveToPosition* child_ = nullptr;
};

}  // namespace TTAI
