#pragma once
// "CCmdCCVLimit": puts "Value" on the upper ("Max") or lower side of the limit
// "Name" while the child "CommandLimit" runs, then withdraws it and ends as the
// child did. A cancel leaves the request in force.
#include <string>

#include "ccvi/cmsgccvlimit.h"
#include "cmdi/icmd.h"
#include "cmdi/icmdcb.h"

namespace CCVI {

class CCmdCCVLimit : public CMDI::ICmd, public CMDI::ICmdCB, public CMsgCCVLimit::CMsgCCVLimitSender {
public:
    static constexpr const char* kClassName = "CCmdCCVLimit";
    static void registerCreator();

    CCmdCCVLimit() = default;
    ~CCmdCCVLimit() override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    bool isTraceDetailed() override { return false; }
    void execute() override;
    void prepare() override;
    void onCancel() override;
    void attachChildren() override;

    OMThread* getThread() const override;
    void onFailed() override;
    void onSuccessful() override;

private:
    void childEnded(bool successful);

    std::string name_;
    double value_ = 1.0;
    bool max_ = false;
    SERI::IComplexType* child_ = nullptr;
};

}  // namespace CCVI
