/*
 * Keeps the state that the strategies share: lifecycle flags, step timing, trace divider and the
 * shared configuration. Describing the attributes or initializing again clears the started flag,
 * so start() has to follow before checkReady() passes.
 */
#include "pcs/cbasepcsstrategy.h"

#include "fatal/assertionfailed.h"
#include "ossi/iosservicemgr.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"

namespace PCS {

CBasePCSStrategy::CBasePCSStrategy() : shared_(std::make_unique<CSharedGeneralConfig>()) {}

CBasePCSStrategy::~CBasePCSStrategy() = default;

void CBasePCSStrategy::describeAttributes(SERI::ISerContext& context) {
    configured_ = true;
    started_ = false;
    SERI::addComplexAttribute(context, "SharedConfig", shared_.get());
    tracePeriod_ = shared_->getTrace();
    traceCountdown_ = 0;
}

void CBasePCSStrategy::initialize(SYMI::CConfirmationTokenPtr) {
    initialized_ = true;
    started_ = false;
    previousStamp_ = 0;
}

void CBasePCSStrategy::start() {
    started_ = true;
    TQX_CHECK(initialized_ && configured_);
    previousStamp_ = 0;
    traceCountdown_ = 0;
}

bool CBasePCSStrategy::loadFrom(PLAI::IPersistenceMGR* persistence) {
    return persistence != nullptr && persistence->loadObject(*this);
}

void CBasePCSStrategy::checkReady() const { TQX_CHECK(initialized_ && configured_ && started_); }

void CBasePCSStrategy::updateElapsedTime(int64_t timeStamp) {
    // A previous stamp of 0 means there was no earlier step, so the first step after start()
    // reports 0 us instead of a huge interval.
    elapsedUs_ = previousStamp_ != 0 ? static_cast<int32_t>(OSSI::getElapsedTime(previousStamp_, timeStamp)) : 0;
    previousStamp_ = timeStamp;
}

bool CBasePCSStrategy::isTraceStep() {
    // Each call consumes one count, so call this once per step.
    --traceCountdown_;
    if (traceCountdown_ > 0 || tracePeriod_ <= 0) return false;
    traceCountdown_ = tracePeriod_;
    return true;
}

}  // namespace PCS
