#pragma once
// "CCmdCCVLimitVariable": as "CCmdCCVLimit", with the bound taken from the
// session variable "Variable" and renewed whenever the variable changes while
// the child "CommandLimit" runs.
#include <string>

#include "ccvi/cmsgccvlimit.h"
#include "cmdi/cvariableobservercmd.h"
#include "cmdi/icmdcb.h"

namespace CCVI {

class CCmdCCVLimitVariable : public CMDI::CVariableObserverCmd,
                             public CMDI::ICmdCB,
                             public CMsgCCVLimit::CMsgCCVLimitSender {
public:
    static constexpr const char* kClassName = "CCmdCCVLimitVariable";
    static void registerCreator();

    CCmdCCVLimitVariable() = default;
    ~CCmdCCVLimitVariable() override;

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

    void onVariableChanged(const std::string& name, double value) override;

private:
    // Sends the variable's value as the request; false when the variable does not exist.
    bool request();
    void childEnded(bool successful);

    std::string name_;
    std::string variable_;
    bool max_ = false;
    SERI::IComplexType* child_ = nullptr;
};

}  // namespace CCVI
