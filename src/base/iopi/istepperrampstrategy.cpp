/*
 * Implements what all ramp strategy nodes share: the block nesting towards the receiver, reading
 * and writing with a flag for the direction, and the search by name. A read resolves references
 * only after the attributes are in, since the names come with them.
 */
#include "iopi/istepperrampstrategy.h"

#include "fatal/assertionfailed.h"
#include "seri/attributes.h"

namespace IOPI {

void IStepperRampStrategy::IStepperRampCB::invertDirection() { TQX_FATAL(); }

// After beginBlock(3) and a nested beginBlock(2), only the 3 reaches the receiver; the inner call
// just raises the depth to 2.
void IStepperRampStrategy::IStepperRampCB::beginBlock(int32_t repeat) {
    if (depth_++ == 0) beginCommandBlock(repeat);
}

void IStepperRampStrategy::IStepperRampCB::endBlock() {
    --depth_;
    TQX_CHECK(depth_ >= 0);
    if (depth_ == 0) endCommandBlock();
}

SERI::IInputStreamer& IStepperRampStrategy::read(SERI::IInputStreamer& streamer) {
    reading_ = true;
    SERI::IComplexType::read(streamer);
    resolveReferences(this);
    return streamer;
}

SERI::IOutputStreamer& IStepperRampStrategy::write(SERI::IOutputStreamer& streamer) {
    reading_ = false;
    return SERI::IComplexType::write(streamer);
}

void IStepperRampStrategy::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "StrategyName", name_);
}

MMU::CRcPtr<IStepperRampStrategy> IStepperRampStrategy::findByName(const std::string& name) {
    if (name_ == name) return MMU::CRcPtr<IStepperRampStrategy>(this);
    return MMU::CRcPtr<IStepperRampStrategy>();
}

}  // namespace IOPI
