#pragma once
// Runs "Command1" and "Command2" at the same time and ends when both ended:
// successful when both succeeded.
#include <cstdint>

#include "cmdi/icmd.h"
#include "cmdi/icmdcb.h"

namespace CMDI {

class CCmdParallel : public ICmd, public ICmdCB {
public:
    static constexpr const char* kClassName = "CCmdParallel";
    static void registerCreator();

    CCmdParallel() = default;
    ~CCmdParallel() override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void prepare() override;
    void onCancel() override;
    void attachChildren() override;

    OMThread* getThread() const override;
    void onFailed() override;
    void onSuccessful() override;

private:
    void childEnded(bool successful);

    SERI::IComplexType* command1_ = nullptr;
    SERI::IComplexType* command2_ = nullptr;
    int32_t pending_ = 0;
    bool allSucceeded_ = true;
};

}  // namespace CMDI
