#pragma once
// What the IO script commands share: the lookup of their points, the failure
// report, numeric attributes given as a variable name or a number, session
// variables, and the completion object of a motion.
#include <cstdint>
#include <string>

#include "cmdi/ccmdsession.h"
#include "cmdi/icmd.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "iopi/iinterruptcb.h"
#include "iopi/iiopointmgr.h"
#include "iopi/istepper.h"

namespace IOPI {

// Once the command holds a point of the role, nothing; otherwise the point of
// that name narrowed to I (null for none or another kind), initialised and
// started when found and asked to.
template <class I>
void lookUpPoint(const std::string& name, I*& held, bool initializeAndStart = true) {
    if (held != nullptr) return;
    IIOPointMGR* manager = IIOPointMGR::getInstance();
    if (manager == nullptr || !manager->existsIOPoint(name)) return;
    held = I::fromIOPoint(manager->getIOPoint(name));
    if (held != nullptr && initializeAndStart) {
        held->initialize();
        held->start();
    }
}

// The longest period of a poll timer.
constexpr int32_t kMaxPollingMs = 0xFFFF;

// A polling period for a poll timer: 0 (no polling) below 1 ms, and at most
// kMaxPollingMs (a longer one is clamped with a level-3 record).
uint32_t pollingPeriodOf(CMDI::ICmd& command, double periodMs);

// The command's error record (class name, ": ", text) at the level, then its failure.
void failCommand(CMDI::ICmd& command, const std::string& text, int32_t level = 2);

// The signed decimal number at the start of text (after blanks; text behind it
// is ignored), saturated to 32 bits; false when the text starts with none.
bool parseLeadingInteger(const std::string& text, int32_t& value);

// A numeric attribute: the session variable named by text (truncated and
// saturated) wins over the number the text starts with; with neither, the
// record "<what>-Variable: <text> not defined!" and 0.
int32_t resolveNumericText(CMDI::ICmd& command, const std::string& text, const char* what);

// A permanent command's polling period named by text: the session variable of that name
// (truncated to an integer; the observer then hears the context's changes and observing is set)
// wins over the number the text starts with; with neither, the record
// "PollingTimeMs-Variable: <text> not defined!", the command's failure and false.
bool watchPollingPeriod(CMDI::ICmd& command, const std::string& text,
                        CMDI::CCmdSession::CVariableContext::IVariableChangedCB* observer, bool& observing,
                        double& period);
// The observer no longer hears the session's variables, once it did (the session may be gone).
void stopWatching(CMDI::ICmd& command, CMDI::CCmdSession::CVariableContext::IVariableChangedCB* observer,
                  bool& observing);

// The variable of the session's context, which is not created; false when absent.
bool readVariableAsInt(CMDI::ICmd& command, const std::string& name, int32_t& value);
// Sets the variable, creating the session's context when there is none.
void writeVariable(CMDI::ICmd& command, const std::string& name, double value);

// Sets the output point (a "<kind>" such as "AnalogOutput") to the session
// variable, truncated to an integer, and ends the command with the outcome.
template <class Output>
void setOutputFromVariable(CMDI::ICmd& command, Output* point, const std::string& name, const std::string& variable,
                           const char* kind) {
    if (point == nullptr) {
        failCommand(command, std::string("Invalid ") + kind + " " + name);
        return;
    }
    int32_t value = 0;
    if (!readVariableAsInt(command, variable, value)) {
        failCommand(command, "Context contains no variable: " + variable);
    } else if (point->setValue(static_cast<uint32_t>(value))) {
        command.succeed();
    } else {
        failCommand(command, std::string("Value could not be set on ") + kind + " " + name);
    }
}

// The completion object of a motion command: the stepper calls it on its own
// thread; it sends itself an event and, on the session's thread, runs the
// command's completion step. Created and started with its command on the
// session's thread; a null command or thread, or a refused start, is fatal.
class CStepperMotionCallback : public OMReactive, public IInterruptCB, public IStepper::IStepperMotionDoneCB {
public:
    CStepperMotionCallback(CMDI::ICmd* command, OMThread* thread, const char* name);
    ~CStepperMotionCallback() override;

    void onInterrupt() override;
    void onMotionDone(int32_t status, int32_t stepsAfterEnd) override;
    int32_t getStepsAfterEnd() const { return stepsAfterEnd_; }

protected:
    // The completion step, on the session's thread.
    virtual void onCompleted() = 0;
    CMDI::ICmd* getCommand() const { return command_; }

private:
    void complete() { onCompleted(); }

    OMStatechartOf<CStepperMotionCallback> chart_;
    CMDI::ICmd* command_;
    int32_t stepsAfterEnd_ = 0;
};

// The completion object of a motion command of class Command, which runs
// Command::onMotionCompleted.
template <class Command>
class TStepperMotionCallback : public CStepperMotionCallback {
public:
    TStepperMotionCallback(Command* command, OMThread* thread, const char* name)
        : CStepperMotionCallback(command, thread, name), owner_(command) {}

protected:
    void onCompleted() override { owner_->onMotionCompleted(*this); }

private:
    Command* owner_;
};

// The end condition of an "EndCondition" text: "PositiveEdge" 1, "NegativeEdge"
// 2, "BothEdges" 3 (exact, case-sensitive), anything else 0.
int32_t endConditionOf(const std::string& text);

}  // namespace IOPI
