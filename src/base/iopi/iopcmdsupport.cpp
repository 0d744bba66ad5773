/*
 * Helps commands turn script text into numbers and follow motions. Text is looked up as a session
 * variable first and then read as a leading integer; a polling period given as a variable is also
 * observed, which stopWatching has to undo. CStepperMotionCallback turns a motion's end into an
 * event, so the completion is handled on the thread it was given.
 */
#include "iopi/iopcmdsupport.h"

#include <cctype>
#include <cerrno>
#include <algorithm>
#include <cstdlib>

#include "cmdi/ccmdsession.h"
#include "cmdi/cmdinumeric.h"
#include "fatal/assertionfailed.h"
#include "iopi/iopievents.h"

namespace IOPI {

void failCommand(CMDI::ICmd& command, const std::string& text, int32_t level) {
    command.logError(text, level);
    command.fail();
}

bool parseLeadingInteger(const std::string& text, int32_t& value) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(begin, &end, 10);
    if (end == begin) return false;
    // Values are clamped, not rejected: 3000000000 becomes INT32_MAX, and strtoll itself saturates
    // for still longer numbers. Trailing text is ignored, so 12ms gives 12.
    if (number > INT32_MAX)
        value = INT32_MAX;
    else if (number < INT32_MIN)
        value = INT32_MIN;
    else
        value = static_cast<int32_t>(number);
    return true;
}

bool watchPollingPeriod(CMDI::ICmd& command, const std::string& text,
                        CMDI::CCmdSession::CVariableContext::IVariableChangedCB* observer, bool& observing,
                        double& period) {
    CMDI::CCmdSession::CVariableContext* context = command.getSession()->getVariableContext(false);
    if (context != nullptr && context->getVariable(text, period)) {
        // Only a variable can change later, so a literal number registers no observer and leaves
        // observing as it was.
        context->addObserver(observer);
        observing = true;
        period = static_cast<double>(CMDI::toInt32(period));
        return true;
    }
    int32_t number = 0;
    if (!parseLeadingInteger(text, number)) {
        failCommand(command, "PollingTimeMs-Variable: " + text + " not defined!");
        return false;
    }
    period = number;
    return true;
}

void stopWatching(CMDI::ICmd& command, CMDI::CCmdSession::CVariableContext::IVariableChangedCB* observer,
                  bool& observing) {
    // The flag guards the removal, so a second call, or one after a literal period, does nothing.
    if (!observing) return;
    CMDI::CCmdSession* session = command.getSession();
    CMDI::CCmdSession::CVariableContext* context = session != nullptr ? session->getVariableContext(false) : nullptr;
    if (context != nullptr) context->removeObserver(observer);
    observing = false;
}

bool readVariableAsInt(CMDI::ICmd& command, const std::string& name, int32_t& value) {
    CMDI::CCmdSession* session = command.getSession();
    CMDI::CCmdSession::CVariableContext* context = session != nullptr ? session->getVariableContext(false) : nullptr;
    return context != nullptr && context->getVariableAsInt(name, value);
}

void writeVariable(CMDI::ICmd& command, const std::string& name, double value) {
    CMDI::CCmdSession* session = command.getSession();
    TQX_CHECK(session != nullptr);
    session->getVariableContext(true)->setVariable(name, value);
}

int32_t resolveNumericText(CMDI::ICmd& command, const std::string& text, const char* what) {
    int32_t value = 0;
    // A variable wins over a literal of the same text. The 0 returned on failure looks like a real
    // 0; only the log entry tells them apart.
    if (readVariableAsInt(command, text, value) || parseLeadingInteger(text, value)) return value;
    command.logError(std::string(what) + "-Variable: " + text + " not defined!", 2);
    return 0;
}

uint32_t pollingPeriodOf(CMDI::ICmd& command, double periodMs) {
    // Written as a negation so that NaN also ends up at 0, as do negative periods and fractions
    // such as 0.5.
    if (!(periodMs >= 1.0)) return 0;
    if (periodMs > kMaxPollingMs) {
        // The min keeps infinity and huge periods within the range of int64_t, outside which the
        // cast would be undefined.
        command.logError("polling period of " + std::to_string(static_cast<int64_t>(std::min(periodMs, 1e18))) +
                             " ms taken as " + std::to_string(kMaxPollingMs) + " ms",
                         3);
        return kMaxPollingMs;
    }
    return static_cast<uint32_t>(periodMs);
}

int32_t endConditionOf(const std::string& text) {
    if (text == "PositiveEdge") return IStepper::EC_POSITIVE_EDGE;
    if (text == "NegativeEdge") return IStepper::EC_NEGATIVE_EDGE;
    if (text == "BothEdges") return IStepper::EC_BOTH_EDGES;
    return IStepper::EC_NONE;
}

CStepperMotionCallback::CStepperMotionCallback(CMDI::ICmd* command, OMThread* thread, const char* name)
    : OMReactive(thread), chart_(this, name), command_(command) {
    TQX_CHECK(command != nullptr && thread != nullptr);
    using C = CStepperMotionCallback;
    auto working = chart_.leaf("working");
    chart_.on<evIOPIOnStepperMotorInterrupt>(working).action(&C::complete);
    setRootState(chart_.getRoot());
    TQX_CHECK(startBehavior());
}

CStepperMotionCallback::~CStepperMotionCallback() { setRootState(nullptr); }

void CStepperMotionCallback::onInterrupt() { post(new evIOPIOnStepperMotorInterrupt()); }

void CStepperMotionCallback::onMotionDone(int32_t, int32_t stepsAfterEnd) {
    // Stored before the event is posted, so the value is in place when the event is handled.
    stepsAfterEnd_ = stepsAfterEnd;
    onInterrupt();
}

}  // namespace IOPI
