/*
 * Finds the two analog channels and the filter output, starts them and passes later sensitivities
 * straight on to them. The calls have to run in the order resolveRelations, setConfiguration,
 * doInitialize, since the last one needs both the outputs and the values to set. An output that
 * was not found stays null: start-up passes over it without failing the token, but the later
 * setters and filter switches return false for it.
 */
#include "lmsfum/csensitivityadjust.h"

#include <string>

#include "fatal/assertionfailed.h"
#include "iopi/ianalogoutput.h"
#include "iopi/idigitaloutput.h"
#include "iopi/iiopointmgr.h"
#include "lmsfum/clmsfumconfiguration.h"
#include "lmsfum/lmsfumtrace.h"

namespace LMSFum {

namespace {

IOPI::IIOPoint* lookUp(IOPI::IIOPointMGR& points, const char* name) {
    IOPI::IIOPoint* point = points.existsIOPoint(name) ? points.getIOPoint(name) : nullptr;
    if (point == nullptr) trace(TCSI::TL_ERROR, std::string("CSensitivityAdjust: no IO point ") + name + ", skipped");
    return point;
}

// Initialises, starts and sets a channel; its upper end goes to max.
bool startChannel(IOPI::IAnalogOutput* channel, int32_t value, uint32_t& max) {
    // A missing channel counts as a success and leaves max as it was, so doInitialize sees 0 for
    // it.
    if (channel == nullptr) return true;
    bool ok = channel->initialize();
    // The call stands before the && so that it runs even when an earlier step failed; ok still
    // remembers that failure.
    ok = channel->start() && ok;
    ok = channel->setValue(static_cast<uint32_t>(value)) && ok;
    max = channel->getRangeMax();
    return ok;
}

}  // namespace

bool CSensitivityAdjust::resolveRelations() {
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (points == nullptr) return false;
    channelA_ = IOPI::IAnalogOutput::fromIOPoint(lookUp(*points, kChannelA));
    channelB_ = IOPI::IAnalogOutput::fromIOPoint(lookUp(*points, kChannelB));
    filter_ = IOPI::IDigitalOutput::fromIOPoint(lookUp(*points, kFilter));
    return true;
}

void CSensitivityAdjust::setConfiguration(const CLMSFumConfiguration& configuration) {
    initialSensitivityA_ = configuration.getSensitivityA();
    initialSensitivityB_ = configuration.getSensitivityB();
}

void CSensitivityAdjust::doInitialize(SYMI::CConfirmationTokenPtr token) {
    uint32_t maxA = 0;
    uint32_t maxB = 0;
    bool ok = startChannel(channelA_, initialSensitivityA_, maxA);
    ok = startChannel(channelB_, initialSensitivityB_, maxB) && ok;
    // The ends are compared only when both channels exist, because the 0 left by a missing one
    // would make the check fail.
    if (channelA_ != nullptr && channelB_ != nullptr) TQX_CHECK(maxA == maxB);
    // Channel A's end is used when it exists, otherwise channel B's. With only B and an end of
    // 4095 the maximum is 4095; with neither channel it is 0.
    maxSensitivity_ = static_cast<int32_t>(channelA_ != nullptr ? maxA : maxB);
    if (filter_ != nullptr) {
        ok = filter_->initialize() && ok;
        ok = filter_->start() && ok;
    }
    (void)filterOff();
    // One call covers any number of failed outputs. The result of filterOff is not counted, since
    // it is false for a missing filter too.
    if (!ok) token->confirmFailed();
}

bool CSensitivityAdjust::setSensitivityA(int32_t value) {
    auto writer = trace.writer(TCSI::TL_INFO);
    if (BTI::ITypedWriter* w = writer.get()) *w << "setSensitivityA( " << value << ");";
    return channelA_ != nullptr && channelA_->setValue(static_cast<uint32_t>(value));
}

bool CSensitivityAdjust::setSensitivityB(int32_t value) {
    auto writer = trace.writer(TCSI::TL_INFO);
    if (BTI::ITypedWriter* w = writer.get()) *w << "setSensitivityB( " << value << ");";
    return channelB_ != nullptr && channelB_->setValue(static_cast<uint32_t>(value));
}

bool CSensitivityAdjust::filterOn() { return filter_ != nullptr && filter_->setValue(1); }

bool CSensitivityAdjust::filterOff() { return filter_ != nullptr && filter_->setValue(0); }

}  // namespace LMSFum
