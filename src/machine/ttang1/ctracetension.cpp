#include "ttang1/ctracetension.h"

#include <vector>

#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "ttang1/cdeviceunitrange.h"
#include "ttang1/itension2stepperposition.h"

namespace TTANG1 {

namespace {

// The calibration parameters whose changes move the curves: the calibrated
// range and the steps and step offsets of the lower, higher and highest tension.
constexpr int32_t kCalibration[] = {375, 376, 428, 629, 631, 632, 427, 630};

}  // namespace

CTraceTension::CTraceTension(ITension2StepperPosition* mapping, CDeviceUnitRange* range)
    : mapping_(mapping), range_(range) {
    TQX_CHECK(mapping_ != nullptr && range_ != nullptr);
    for (int32_t id : kCalibration) PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver::subscribe(id);
}

CTraceTension::~CTraceTension() { MSGI::CMsgTimer::CMsgTimerReceiver::stop(); }

void CTraceTension::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged&) {
    if (waiting_) return;
    waiting_ = true;
    startSingleShot(kDelayMs);
}

void CTraceTension::onMsgTimer(const MSGI::CMsgTimer&) {
    waiting_ = false;
    publishCurves();
}

void CTraceTension::publishCurves() {
    mapping_->update();
    std::vector<double> service;
    std::vector<double> factory;
    service.reserve(kSamples);
    factory.reserve(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        const double tension = i * 0.25;
        // A conversion that fails leaves the steps as they were: the factory
        // curve then takes the sample of the service curve.
        int32_t steps = 0;
        mapping_->getSteps(tension, steps);
        range_->clamp(steps);
        service.push_back(steps);
        mapping_->getFactorySteps(tension, steps);
        range_->clamp(steps);
        factory.push_back(steps);
    }
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender::send(
        MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(kServiceCurve, new PARI::CVariant(service))));
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender::send(
        MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(kFactoryCurve, new PARI::CVariant(factory))));
}

}  // namespace TTANG1
