/*
 * Turns a wrapping counter into the signed distance moved since the previous read. initialize
 * chooses the source, and a set lowByte_ then tells getIncrements to read the byte pair instead of
 * the counter input. getIncrements is fatal when neither source was taken. The last count starts
 * at 0, so the first result is measured from 0.
 */
#include "ltong1/cbobbin.h"

#include "fatal/assertionfailed.h"
#include "iopi/idigitalinput.h"
#include "iopi/idigitaloutput.h"
#include "iopi/iiopointmgr.h"
#include "ltong1/ltong1trace.h"

namespace LTONG1 {

namespace {

// d taken the short way round a counter of span counts.
int32_t shortWay(int64_t d, int64_t span) {
    // With a span of 65536, going from 65530 to 5 gives -65525, which becomes 11; going from 5 to
    // 65530 gives 65525, which becomes -11. The result is right only while the counter moves less
    // than half the span between two reads. A span of 0 or 1 means no wrap, and the plain
    // difference is returned.
    if (span <= 1) return static_cast<int32_t>(d);
    if (d < 0) d += span;
    if (d >= span / 2) d -= span;
    return static_cast<int32_t>(d);
}

}  // namespace

CBobbin::~CBobbin() {
    if (counter_ != nullptr) counter_->stop();
}

void CBobbin::initialize(SYMI::CConfirmationTokenPtr token) {
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    TQX_CHECK(points != nullptr);
    IOPI::IDigitalInput* low = nullptr;
    IOPI::IDigitalInput* high = nullptr;
    IOPI::IDigitalOutput* freeze = nullptr;
    if (points->existsIOPoint(kLowByte)) low = IOPI::IDigitalInput::fromIOPoint(points->getIOPoint(kLowByte));
    if (points->existsIOPoint(kHighByte)) high = IOPI::IDigitalInput::fromIOPoint(points->getIOPoint(kHighByte));
    if (points->existsIOPoint(kFreeze)) freeze = IOPI::IDigitalOutput::fromIOPoint(points->getIOPoint(kFreeze));
    if (low != nullptr && high != nullptr && freeze != nullptr && low->initialize() && low->start() &&
        high->initialize() && high->start() && freeze->initialize() && freeze->start()) {
        // The members are set only after all three points have come up, so a partial failure
        // leaves lowByte_ null and the counter input is tried instead.
        lowByte_ = low;
        highByte_ = high;
        freeze_ = freeze;
        return;
    }
    IOPI::IDigitalInput* counter = IOPI::IDigitalInput::fromIOPoint(points->getIOPoint(kCounter));
    if (counter == nullptr || !counter->initialize() || !counter->start()) {
        trace(TCSI::TL_ERROR, std::string("Bobbin counter ") + kCounter + " not available");
        token->confirmFailed();
        return;
    }
    counter_ = counter;
    // A range of 0 to 65535 gives a span of 65536. The 64-bit cast keeps the + 1 from overflowing
    // on a full 32-bit range.
    counterSpan_ = static_cast<int64_t>(counter->getRangeMax()) - counter->getRangeMin() + 1;
}

int32_t CBobbin::getIncrements() {
    int32_t count = 0;
    int32_t d = 0;
    if (lowByte_ != nullptr) {
        uint32_t low = 0;
        uint32_t high = 0;
        // Holds both bytes still while they are read one after the other. Without it, a step from
        // 0x00FF to 0x0100 between the two reads would give 0x01FF.
        freeze_->setValue(1);
        TQX_CHECK(lowByte_->getValue(low));
        TQX_CHECK(highByte_->getValue(high));
        freeze_->setValue(0);
        // Only the low eight bits of each input count: high 1 and low 2 give 258.
        count = static_cast<int32_t>((high & 0xFF) * 256 + (low & 0xFF));
        d = shortWay(int64_t{count} - lastCount_, 65536);
    } else {
        TQX_CHECK(counter_ != nullptr);
        uint32_t value = 0;
        TQX_CHECK(counter_->getValue(value));
        count = static_cast<int32_t>(value);
        d = shortWay(int64_t{count} - lastCount_, counterSpan_);
    }
    auto writer = trace.writer(TCSI::TL_INFO, TCSI::TC_SLAVE);
    if (BTI::ITypedWriter* w = writer.get()) *w << "getIncrements() -> last:" << lastCount_ << ", new: " << count;
    lastCount_ = count;
    return d;
}

}  // namespace LTONG1
