#include "ums/cpowerevaluator.h"

#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "seri/attributes.h"
#include "ums/umstrace.h"

namespace UMS {

CPowerEvaluator::CPowerEvaluator() : observable_("Power", trace.source(), 0.0f) { sum_ = 0; }

CPowerEvaluator::~CPowerEvaluator() { stop(); }

void CPowerEvaluator::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "IdleCurrent", idleCurrent_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "ConstantTorque", constantTorque_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "GearRatio", gearRatio_, SERI::kMayBeLeftOut);
}

void CPowerEvaluator::restart(int32_t initial) {
    sum_ = initial;
    count_ = 1;
    stop();
    startPeriodic(kPeriodMs);
}

void CPowerEvaluator::onMsgTimer(const MSGI::CMsgTimer&) { evaluate(); }

void CPowerEvaluator::evaluate() {
    if (count_ != 0) {
        int32_t rpm = 0;
        MMU::CRcPtrConst<PARI::CParameter> speed = PARI::CMsgPARParameterChanged::getCurrentParameter(kCurrentSpeedId);
        if (PARI::parameterHasValue(speed, PARI::CParameter::TEMP, true)) {
            rpm = speed->getValue(PARI::CParameter::TEMP, true)->asLong();
        }
        const double current = (sum_ / count_) / 1000.0;
        if (constantTorque_ == 0.0) constantTorque_ = 1.0;
        double power = 2 * 3.142 * rpm / 60 * gearRatio_ * (current - idleCurrent_) * (1 / constantTorque_);
        observable_.setValue(static_cast<float>(power));
        if (power > power_ + 0.1 || power < power_ - 0.1) {
            if (trace.isEnabled(TCSI::TL_INFO)) {
                trace(TCSI::TL_INFO, TCSI::TC_PROCESSING, "Actual Power " + std::to_string(power) + "W");
            }
            send(MMU::CRcPtrConst<PARI::CParameter>(
                new PARI::CParameter(kPowerId, new PARI::CVariant(static_cast<float>(power)))));
            power_ = power;
        }
    }
    sum_ = 0;
    count_ = 0;
}

}  // namespace UMS
