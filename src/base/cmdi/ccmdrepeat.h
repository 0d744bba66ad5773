#pragma once
// Runs "CommandRepeat" "RepeatCount" times (without end for 0 or less); with
// "AbortOnFailure" the first failure ends the loop, otherwise the last run's
// outcome is the loop's.
#include <cstdint>

#include "cmdi/icmd.h"
#include "cmdi/icmdcb.h"

namespace CMDI {

class CCmdRepeat : public ICmd, public ICmdCB {
public:
    static constexpr const char* kClassName = "CCmdRepeat";
    static void registerCreator();

    CCmdRepeat() = default;
    ~CCmdRepeat() override;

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
    void runEnded(bool successful);

    int32_t repeatCount_ = 0;
    bool abortOnFailure_ = false;
    SERI::IComplexType* command_ = nullptr;
    int32_t remaining_ = 0;
};

}  // namespace CMDI
