#include "pfe/cmonoflop.h"

#include <atomic>

#include "ossi/iosservicemgr.h"

namespace PFE {

namespace {

int64_t serviceTime() {
    int64_t value = 0;
    OSSI::getTimeStamp(value);
    return value;
}

std::atomic<CMonoflop::TimeSource> gMonoflopTime{&serviceTime};

}  // namespace

CMonoflop::CMonoflop() { CMsgPFETick::CMsgPFETickReceiver::setSynchronous(true); }

void CMonoflop::setTimeSource(TimeSource source) { gMonoflopTime.store(source != nullptr ? source : &serviceTime); }

int64_t CMonoflop::now() { return gMonoflopTime.load()(); }

void CMonoflop::bindInputs() {
    pulseTime_ = readUnsigned("Time");
    b_ = bindInput("InputB");
    notA_ = bindInput("InputNotA");
    notReset_ = bindInput("InputNotReset");
}

double CMonoflop::evaluate() {
    const double b = b_->getCachedValue();
    const double notA = notA_->getCachedValue();
    const double notReset = notReset_->getCachedValue();
    double result = getLastValue();
    if (running_ && static_cast<double>(now() - startTime_) / 1000000.0 > static_cast<double>(pulseTime_)) {
        result = 0;
        running_ = false;
    }
    if (notReset == 0.0) {
        result = 0;
    } else if (notA > 0.0) {
        if (!running_) result = 0;
    } else if (b == 0.0) {
        if (!running_) result = 0;
    } else if (notReset > 0.0 && notA == 0.0) {
        if (previousNotA_ > 0.0) {
            result = 1;
            running_ = true;
            startTime_ = now();
        }
    } else if (notReset > 0.0 && b > 0.0) {
        if (previousB_ == 0.0) {
            result = 1;
            running_ = true;
            startTime_ = now();
        }
    }
    previousNotA_ = notA;
    previousB_ = b;
    previousNotReset_ = notReset;
    return result;
}

}  // namespace PFE
