#pragma once
// Ties the session variable "Variable" to the input "Name" read as a counter
// that wraps around its range: from "InitialValue" on, every poll adds the
// change since the last one (the shorter way round), clamped to "RangeMin" and
// "RangeMax", until the command is cancelled. "PollingTimeMs" is a number or
// the name of a variable whose changes change the period.
#include <cstdint>
#include <string>

#include "cmdi/ccmdsession.h"
#include "cmdi/icmd.h"
#include "msgi/cmsgtimer.h"

namespace IOPI {

class IAnalogInput;
class IDigitalInput;
class IMachinePosition;

class CCmdIOPInputTiesVariablePermanently : public CMDI::ICmd,
                                            public MSGI::CMsgTimer::CMsgTimerReceiver,
                                            public CMDI::CCmdSession::CVariableContext::IVariableChangedCB {
public:
    static constexpr const char* kClassName = "CCmdIOPInputTiesVariablePermanently";
    static void registerCreator();

    CCmdIOPInputTiesVariablePermanently();
    ~CCmdIOPInputTiesVariablePermanently() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void prepare() override;
    void onCancel() override;
    void onMsgTimer(const MSGI::CMsgTimer& message) override;
    void onVariableChanged(const std::string& name, double value) override;

private:
    using CMDI::ICmd::read;
    bool read(int32_t& value);
    void poll();

    std::string name_;
    std::string variable_;
    std::string pollingTimeMs_;
    double initialValue_ = 0.0;
    double rangeMin_ = 0.0;
    double rangeMax_ = 0.0;
    bool started_ = false;
    bool observing_ = false;
    IDigitalInput* digital_ = nullptr;
    IAnalogInput* analog_ = nullptr;
    IMachinePosition* position_ = nullptr;
    int32_t lowest_ = 0;
    int32_t highest_ = 0;
    int32_t last_ = 0;
};

}  // namespace IOPI
