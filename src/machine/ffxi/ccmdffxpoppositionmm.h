#pragma once
// "CCmdFFXPopPositionMm": moves the fabric feed X axis to the position remembered
// first and succeeds when that move has ended, whether it
// succeeded or not.
#include "cmdi/icmd.h"
#include "cmdi/icmdcb.h"

namespace FFXI {

class CCmdFFXSetWorkFeedMm;

class CCmdFFXPopPositionMm : public CMDI::ICmd, public CMDI::ICmdCB {
public:
    static constexpr const char* kClassName = "CCmdFFXPopPositionMm";
    static void registerCreator();
    ~CCmdFFXPopPositionMm() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext&) override {}
    void execute() override;

    OMThread* getThread() const override;
    void onFailed() override { childEnded(); }
    void onSuccessful() override { childEnded(); }

private:
    void childEnded();

    CCmdFFXSetWorkFeedMm* child_ = nullptr;
};

}  // namespace FFXI
