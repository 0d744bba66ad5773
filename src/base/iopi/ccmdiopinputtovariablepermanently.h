#pragma once
// Ties the session variable "Variable" to the input "Name" (a digital or
// analog input, a machine position or a speed measuring point) until the
// command is cancelled: it succeeds at once and then writes the variable every
// "PollingTimeMs" (a number or the name of a variable whose changes change the
// period), on every change of a digital input for a negative period, or never
// again for 0.
#include <cstdint>
#include <memory>
#include <string>

#include "cmdi/ccmdsession.h"
#include "cmdi/icmd.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "iopi/iinterruptcb.h"
#include "msgi/cmsgtimer.h"

namespace IOPI {

class IAnalogInput;
class IDigitalInput;
class IMachinePosition;
class ISpeedMeasuring;

class CCmdIOPInputToVariablePermanently : public CMDI::ICmd,
                                          public MSGI::CMsgTimer::CMsgTimerReceiver,
                                          public CMDI::CCmdSession::CVariableContext::IVariableChangedCB {
public:
    // Turns the input's change callbacks into polls on the session's thread.
    class CInterruptReceiver : public OMReactive, public IInterruptCB {
    public:
        // No thread, or the framework's main thread, is fatal.
        CInterruptReceiver(CCmdIOPInputToVariablePermanently* command, OMThread* thread);
        ~CInterruptReceiver() override;
        void onInterrupt() override;

    private:
        OMStatechartOf<CInterruptReceiver> chart_{this, "CInterruptReceiver"};
        CCmdIOPInputToVariablePermanently* command_;
    };

    static constexpr const char* kClassName = "CCmdIOPInputToVariablePermanently";
    static void registerCreator();

    CCmdIOPInputToVariablePermanently();
    ~CCmdIOPInputToVariablePermanently() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void prepare() override;
    void onCancel() override;
    void onMsgTimer(const MSGI::CMsgTimer& message) override;
    void onVariableChanged(const std::string& name, double value) override;

    // Reads the point and writes the variable; false when the read fails.
    bool poll();

private:
    void enterInterruptMode();
    void leaveInterruptMode();

    std::string name_;
    std::string variable_;
    std::string pollingTimeMs_;
    bool started_ = false;
    bool observing_ = false;
    IDigitalInput* digital_ = nullptr;
    IAnalogInput* analog_ = nullptr;
    IMachinePosition* position_ = nullptr;
    ISpeedMeasuring* speed_ = nullptr;
    std::unique_ptr<CInterruptReceiver> interruptReceiver_;
};

}  // namespace IOPI
