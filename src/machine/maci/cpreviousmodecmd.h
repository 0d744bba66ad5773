#pragma once
// Base of the commands that ask the machine controller for the previous mode
// and wait for the result: any mode announcement succeeds, the refusal
// (9, 163) fails, other refusals change nothing.
#include <cstdint>

#include "cmdi/icmd.h"
#include "maci/modereceivers.h"

namespace MACI {

class CPreviousModeCmd : public CMDI::ICmd {
public:
    using CModeReceiver = TModeAnswerReceiver<CPreviousModeCmd>;

    ~CPreviousModeCmd() override;

    void describeAttributes(SERI::ISerContext&) override {}
    void execute() override;
    void onModeChanged(int32_t runMode, int32_t subMode);
    void onModeRefused(int32_t runMode, int32_t subMode);

protected:
    virtual void sendRequest() = 0;

private:
    CModeReceiver* receiver_ = nullptr;
};

}  // namespace MACI
