#pragma once
// Runs "CommandTry"; when it fails, runs "CommandCatch", whose failure is the
// command's (success without a catch).
#include "cmdi/icmd.h"
#include "cmdi/icmdcb.h"

namespace CMDI {

class CCmdTryCatch : public ICmd, public ICmdCB {
public:
    static constexpr const char* kClassName = "CCmdTryCatch";
    static void registerCreator();

    CCmdTryCatch() = default;
    ~CCmdTryCatch() override;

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
    SERI::IComplexType* try_ = nullptr;
    SERI::IComplexType* catch_ = nullptr;
    SERI::IComplexType* current_ = nullptr;
};

}  // namespace CMDI
