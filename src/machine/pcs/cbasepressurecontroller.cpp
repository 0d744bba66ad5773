/*
 * Computes the new stepper position that brings the pressure on the fabric to the required value.
 * calculate() checks the lifecycle and the enabling conditions, derives both pressures from the
 * spring model, turns their difference into millimetres and passes it to the installed algorithm,
 * which for PID modes is CPidStrategy around CPid. The window observer is created in initialize(),
 * and without it no correction is made. The PID state lives across steps and is cleared by
 * initialize() and start().
 */
#include "pcs/cbasepressurecontroller.h"

#include <string>

#include "fatal/assertionfailed.h"
#include "pcs/pcstrace.h"
#include "seri/attributes.h"
#include "umsi/cmsgumsdrivestate.h"

namespace PCS {

namespace {
const char* const kControllerWindow = "FFY_Enable";
}

void CBasePressureController::CBaseConfig::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "DefActuatorLimit", defActuatorLimit);
    SERI::addAttribute(context, "ControlFactor", controlFactor);
    SERI::addAttribute(context, "MinPressureOffset", minPressureOffset);
    SERI::addAttribute(context, "MinPressureFactor", minPressureFactor);
}

void CBasePressureController::CPidConfig::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "DefDeadZone_P", deadZone);
    SERI::addAttribute(context, "DefAntiWindUpLevel_I", antiWindUp);
    SERI::addAttribute(context, "Controller_PValue", p);
    SERI::addAttribute(context, "Controller_DValue", d);
    SERI::addAttribute(context, "Controller_IValue", i);
}

float CBasePressureController::CPidStrategy::calculate(float deviationMm, int32_t elapsedUs) {
    // The gains are copied on every step, so a changed configuration acts on the next one, while
    // the integral and the previous deviation in pid_ are kept.
    pid_.p = config_.p;
    pid_.d = config_.d;
    pid_.i = config_.i;
    pid_.antiWindUp = config_.antiWindUp;
    pid_.deadZone = config_.deadZone;
    pid_.deadBand = deadBand_;
    return pid_.step(deviationMm, elapsedUs, base_.defActuatorLimit);
}

float CBasePressureController::CPid::step(float x, int32_t elapsedUs, float limit) {
    const float dt = static_cast<float>(elapsedUs) * 1.0e-6f;
    const bool inBand = -antiWindUp < x && x < antiWindUp;
    const bool beyondDeadBand = x > deadBand || x < -deadBand;
    // The integral grows only for deviations inside the anti-wind-up band and, if a dead band is
    // set, outside that. Anywhere else it is dropped to zero, not held. With a band of 0.99 and a
    // dead band of 0.1, 0.5 is integrated, while 0.05 and 1.2 clear it.
    if (inBand && (deadBand <= 0.0f || beyondDeadBand)) {
        integral += i * dt * x;
    } else {
        integral = 0.0f;
    }
    // The first step after a reset has no previous deviation, and an elapsed time of 0 would
    // divide by zero; both give no derivative. For example, p 0.5, i 2, d 0.01, a deviation going
    // from 0.3 to 0.4 in 10 ms and an empty integral give 0.2 + 0.008 + 0.1 = 0.308.
    const float derivative = previous < kNoPrevious && elapsedUs > 0 ? (x - previous) * (d / dt) : 0.0f;
    previous = x;
    float out = x * p + integral + derivative;
    if (out > limit) {
        out = limit;
    } else if (out < -limit) {
        out = -limit;
    }
    // Small corrections are suppressed in the output alone; the integral keeps its value and can
    // lift a later step out of the dead zone.
    if (-deadZone < out && out < deadZone) out = 0.0f;
    return out;
}

CBasePressureController::CWindowObserver::CWindowObserver() { registerWindow(kControllerWindow, 0); }

CBasePressureController::CWindowObserver::~CWindowObserver() { unregisterWindow(""); }

void CBasePressureController::CWindowObserver::onMsgUMSPositionWindowReached(
    const UMSI::CMsgUMSPositionWindowReached& message) {
    inWindow_ = message.isInWindow();
}

bool CBasePressureController::CWindowObserver::isControlEnabled() const {
    // Either condition is enough: a standing drive enables control even if the last window message
    // reported the shaft outside.
    return UMSI::CMsgUMSDriveState::getLastState() == 0 || inWindow_;
}

CBasePressureController::CBasePressureController() : config_(std::make_unique<CBaseConfig>()) {}

CBasePressureController::~CBasePressureController() = default;

void CBasePressureController::describeAttributes(SERI::ISerContext& context) {
    CBasePCSStrategy::describeAttributes(context);
    SERI::addComplexAttribute(context, "BaseConfig", config_.get());
    if (strategyConfig_ != nullptr) SERI::addComplexAttribute(context, "Strategy", strategyConfig_);
}

void CBasePressureController::initialize(SYMI::CConfirmationTokenPtr token) {
    CBasePCSStrategy::initialize(token);
    if (algorithm_ != nullptr) algorithm_->reset();
    window_ = std::make_unique<CWindowObserver>();
}

void CBasePressureController::start() {
    CBasePCSStrategy::start();
    if (algorithm_ != nullptr) algorithm_->reset();
}

bool CBasePressureController::hasUsableSpringRate(float rate) {
    if (rate > 0.0f) {
        // NaN stands for "nothing refused yet". It compares unequal to every rate, so a bad value
        // that returns after a good one is traced again.
        refusedRate_ = std::nanf("");
        return true;
    }
    // Scripts and the host set the rate: a value that cannot divide gives no
    // correction, traced once per value.
    if (!(rate == refusedRate_)) {
        PCS::trace(TCSI::TL_ERROR, "CBasePressureController: spring rate " + std::to_string(rate) +
                                       " N/mm is not positive, no correction");
    }
    refusedRate_ = rate;
    return false;
}

bool CBasePressureController::calculate(const PCSI::CPCSPressureControllerInput& input,
                                        PCSI::CPCSPressureControllerResult& result) {
    checkReady();
    TQX_CHECK(algorithm_ != nullptr);
    float correction = 0.0f;
    const CSharedGeneralConfig& shared = getSharedConfig();
    const float rate = shared.getSpringRate();
    // The spring rate is tested last, so a bad one is traced only when control would otherwise
    // run. When a condition fails the time stamp stays as it was, and the next control step sees
    // an elapsed time that includes the pause.
    if (!input.positionInvalid && window_ != nullptr && window_->isControlEnabled() && hasUsableSpringRate(rate)) {
        updateElapsedTime(input.timeStamp);
        const double f0 = shared.getSpringF0();
        // A smaller position compresses the spring more: with F0 10 N, rate 2 N/mm, thickness 3 mm
        // and position 1 mm the pressure is 14 N.
        pressureOnFabric_ =
            static_cast<float>(f0 + static_cast<double>(rate) * (static_cast<double>(input.calculatedThickness) -
                                                                 static_cast<double>(input.position)));
        requiredPressure_ = static_cast<float>(input.requiredPressure) / 1000.0f;
        // A control factor of 1 adds nothing; 0.5 at rate 2 N/mm and 2 mm steady thickness adds 2
        // N. The minimum, 6.2 N for 2 mm with the defaults, is applied afterwards and so has the
        // last word.
        requiredPressure_ += rate * input.steadyThickness * (1.0f - config_->controlFactor);
        const float minimum = input.steadyThickness * config_->minPressureFactor + config_->minPressureOffset;
        if (minimum > requiredPressure_) requiredPressure_ = minimum;
        deviationPressure_ = requiredPressure_ - pressureOnFabric_;
        deviationDistance_ = deviationPressure_ / rate;
        correction = algorithm_->calculate(deviationDistance_, getElapsedUs());
    }
    // The correction is subtracted because more pressure needs a smaller position. Without control
    // it is 0 and the input position is returned.
    result.newPosition = input.position - correction;
    distanceCorrection_ = correction;
    trace();
    return true;
}

void CBasePressureController::trace() {
    if (!isTraceStep()) return;
    static const char* const kSuffixes[5] = {
        "_PressureOnFabric[N]: ", "_PressureRequired[N]: ", "_DeviationDistance[mm]: ", "_DistanceCorrection[mm]: ",
        "_DeviationPressure[N]: "};
    // The order must match kSuffixes, since both arrays are read with the same index.
    const float values[5] = {pressureOnFabric_, requiredPressure_, deviationDistance_, distanceCorrection_,
                             deviationPressure_};
    for (int i = 0; i < 5; ++i) {
        if (observables_[i] == nullptr) {
            // The names are built on the first traced step, when the virtual getStrategyName()
            // reaches the derived mode; during this class's construction it would give "-".
            const std::string name = std::string(getStrategyName()) + kSuffixes[i];
            observables_[i] = std::make_unique<TCSI::CObservableFloat>(name.c_str(), PCS::trace.source(), 0.0f);
        }
        observables_[i]->setValue(values[i]);
    }
    auto writer = PCS::trace.writer(TCSI::TL_INFO, TCSI::TC_PROCESSING);
    if (BTI::ITypedWriter* w = writer.get()) {
        *w << "    CBasePressureController:: on Fabric " << pressureOnFabric_ << " N"
           << " / required " << requiredPressure_ << " N"
           << " / deviation dist " << deviationDistance_ << " mm"
           << " / dist correction " << distanceCorrection_ << " mm"
           << " / elapsed " << static_cast<float>(getElapsedUs()) / 1000.0f << " ms";
    }
}

}  // namespace PCS
