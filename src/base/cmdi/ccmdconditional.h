#pragma once
// Runs "CommandCheck", then "CommandSuccessful" or "CommandFailed" by its
// outcome; the branch's outcome is the command's (success without a branch).
#include "cmdi/icmd.h"
#include "cmdi/icmdcb.h"

namespace CMDI {

class CCmdConditional : public ICmd, public ICmdCB {
public:
    static constexpr const char* kClassName = "CCmdConditional";
    static void registerCreator();

    CCmdConditional() = default;
    ~CCmdConditional() override;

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
    // Makes the child current and starts it; succeeds when it is absent.
    void startOrSucceed(SERI::IComplexType* child);

    SERI::IComplexType* check_ = nullptr;
    SERI::IComplexType* successful_ = nullptr;
    SERI::IComplexType* failed_ = nullptr;
    SERI::IComplexType* current_ = nullptr;
};

}  // namespace CMDI
