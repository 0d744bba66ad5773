#pragma once
// The mode master's callback handed to the system manager; it only queues events.
#include <atomic>

#include "symi/ichangerunmodecb.h"

namespace MAC {

class CModeController;
class CStartupModeInvestigator;

class CChangeRunModeCB : public SYMI::IChangeRunModeCB {
public:
    // Attaches itself to the mode controller (required).
    explicit CChangeRunModeCB(CModeController* controller);
    ~CChangeRunModeCB() override;

    void onChangeRefused() override;  // the controller never asks twice: fatal
    void onInitializationDone() override;
    void onRunModeSet(int32_t runMode, int32_t subMode) override;

    void setInvestigator(CStartupModeInvestigator* investigator) { investigator_ = investigator; }

private:
    CModeController* controller_;
    std::atomic<CStartupModeInvestigator*> investigator_{nullptr};
};

}  // namespace MAC
