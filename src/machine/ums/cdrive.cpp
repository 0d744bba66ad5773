/*
 * Turns speed requests into motor, direction and brake outputs. setSpeed stores sign, magnitude
 * and ramp, compares them with the old command and dispatches at most one event; the statechart's
 * entry, exit and transition actions then write the outputs. These actions read target_,
 * direction_ and rampArgument_ when they run, so a request whose event finds no transition can
 * still take effect on a later exit. resolveRelations must come before initialize and before the
 * chart runs, as ramp_ and brakePWM_ are used unchecked.
 */
#include "ums/cdrive.h"

#include <cstdlib>

#include "fatal/assertionfailed.h"
#include "framework/ommainthread.h"
#include "iopi/ianalogoutput.h"
#include "iopi/idigitalinput.h"
#include "iopi/idigitaloutput.h"
#include "iopi/iiopointmgr.h"
#include "pari/cparameter.h"
#include "pari/cpublicparamsetpacker.h"
#include "pari/cvariant.h"
#include "pdoi/ipowerdownobserver.h"
#include "pdoi/ipowerdownobservermgr.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"
#include "ums/cbrakeobserver.h"
#include "ums/chammerobserver.h"
#include "ums/cbrakepwm.h"
#include "ums/cspeedramp.h"
#include "ums/umsevents.h"
#include "ums/umstrace.h"

namespace UMS {

namespace {
// Takes int64_t so that uint32_t and int32_t values both print unchanged.
std::string n(int64_t value) { return std::to_string(value); }

template <class Point>
Point* lookUp(IOPI::IIOPointMGR* points, const char* name) {
    // points must not be null; the callers test the returned pointer before using it.
    return Point::fromIOPoint(points->getIOPoint(name));
}

bool prepare(IOPI::IIOPoint* point) { return point != nullptr && point->initialize() && point->start(); }
}  // namespace

CDrive::CDrive(OMThread* thread)
    : OMReactive(thread), speedDac_("Speed DAC", trace.source(), 0), speedRef_("Speed Ref (rpm)", trace.source(), 0) {
    using C = CDrive;
    auto stoppedState = chart_.leaf("stopped").tag(stopped);
    // The hammer observer watches while the drive is idle with a forward
    // request of at least 100 rpm.
    auto running = chart_.orState("running")
                       .entry([](C& o) {
                           // highSpeed_ is set by setSpeed() before the event is dispatched, so
                           // entries and exits already see the new request.
                           if (o.hammerObserver_ && !o.highSpeed_) o.hammerObserver_->stopObserve();
                       })
                       .exit([](C& o) {
                           if (o.hammerObserver_) o.hammerObserver_->stopObserve();
                       });
    auto idleState = chart_.orState("idle", running)
                         .entry([](C& o) {
                             if (!o.hammerObserver_) return;
                             if (o.highSpeed_) {
                                 o.hammerObserver_->startObserve();
                             } else {
                                 o.hammerObserver_->stopObserve();
                             }
                         })
                         .exit([](C& o) {
                             if (o.hammerObserver_ && !o.highSpeed_) o.hammerObserver_->stopObserve();
                         });
    auto noHammer = chart_.leaf("noHammer", idleState).tag(idle);
    // Takes the motor output to 0 but leaves target_ alone, so the speed can come back after the
    // hammer.
    auto hammer = chart_.leaf("Hammer", idleState).tag(Hammer).entry([](C& o) { o.setReferenceSpeed(0); });
    auto postHammerState =
        chart_.leaf("postHammer", idleState).tag(postHammer).entry([](C& o) { o.startPeriodic(100); }).exit([](C& o) {
            o.MSGI::CMsgTimer::CMsgTimerReceiver::stop();
            // Applies the latest target_, including one requested during the hammer, when
            // toStartAcc finds no transition.
            o.changeSpeed();
        });
    auto brakingState = chart_.leaf("braking", running)
                            .tag(braking)
                            .entry([](C& o) {
                                // The ramp is stopped first so that the target, set directly
                                // below, is not overwritten.
                                o.ramp_->stopRamp();
                                // A BrakeRateMs of 0 or less falls back to 10 ms; each tick tests
                                // whether the speed has been reached.
                                o.startPeriodic(static_cast<uint32_t>(o.brakeRateMs_ > 0 ? o.brakeRateMs_ : 10));
                                o.setReferenceSpeed(o.target_);
                                o.brakePWM_->start(100);
                            })
                            .exit([](C& o) {
                                o.MSGI::CMsgTimer::CMsgTimerReceiver::stop();
                                o.brakePWM_->stop();
                                // Releases the brake and sets target_ anew, as it may have changed
                                // since the braking began.
                                o.resetSpeed();
                            });
    // followUp_ picks what comes after the sequence: 0 stops, 1 runs, 2 repeats it. Entry presets
    // 1, and later events only replace the number, so the timed steps are not cut short.
    auto changeDirection = chart_.orState("changeDirection").entry([](C& o) { o.followUp_ = 1; });
    // The motor output is 0 for 100 ms before the direction output changes; 150 ms with the brake
    // on and 50 ms with it released follow, 300 ms in all.
    auto pre = chart_.leaf("preChangeDir", changeDirection)
                   .tag(preChangeDir)
                   .entry([](C& o) {
                       o.setBrake(o.useBrakeAtDirChange_ ? 1 : 0);
                       o.writeDac(0);
                   })
                   .timeout(100);
    auto change = chart_.leaf("changeDir", changeDirection)
                      .tag(changeDir)
                      .entry([](C& o) {
                          o.applyDirection();
                          o.setBrake(1);
                      })
                      .timeout(150);
    auto post = chart_.leaf("postChangeDir", changeDirection)
                    .tag(postChangeDir)
                    .entry([](C& o) {
                        o.setBrake(0);
                        o.writeDac(0);
                    })
                    .timeout(50);
    // Writes the speed here because running has no entry that does; a stop requested meanwhile has
    // made target_ 0.
    auto end = chart_.leaf("endChangeDir", changeDirection).tag(endChangeDir).entry(&C::resetSpeed);

    chart_.on<toStartDrive_CDrive_Event>(stoppedState)
        .action([](C& o) {
            // Direction comes before speed, so the motor does not start the old way.
            o.applyDirection();
            o.resetSpeed();
        })
        .to(running);
    chart_.on<toStartChangeDir_CDrive_Event>(stoppedState).to(changeDirection);
    chart_.on<toStartChangeDir_CDrive_Event>(running).to(changeDirection);
    chart_.on<toStopDrive_CDrive_Event>(running).action([](C& o) { o.stopDrive(true); }).to(stoppedState);
    // Declared on idle as a whole, so braking can also start from Hammer or postHammer.
    chart_.on<toStartBrake_CDrive_Event>(idleState).to(brakingState);
    chart_.on<toStartHammer_CDrive_Event>(noHammer).to(hammer);
    chart_.on<toStartAcc_CDrive_Event>(noHammer).action(&C::changeSpeed);
    chart_.on<toStopHammer_CDrive_Event>(hammer).to(postHammerState);
    chart_.on<toTimer_CDrive_Event>(postHammerState).to(noHammer);
    chart_.on<toTimer_CDrive_Event>(brakingState).guard(&C::isSpeedReached).to(noHammer);
    // Leaving and entering again runs both actions, so the brake restarts with the new target_.
    chart_.on<toStartBrake_CDrive_Event>(brakingState).to(brakingState);
    // direction_ may have changed again after changeDir wrote it, so the sequence runs once more.
    chart_.on<toStartChangeDir_CDrive_Event>(changeDirection).action([](C& o) { o.followUp_ = 2; });
    chart_.on<toStartDrive_CDrive_Event>(changeDirection).action([](C& o) { o.followUp_ = 1; });
    chart_.on<toStopDrive_CDrive_Event>(changeDirection).action([](C& o) { o.followUp_ = 0; });
    chart_.onTimeout(pre).to(change);
    chart_.onTimeout(change).to(post);
    chart_.onTimeout(post).to(end);
    chart_.completion(end).guard([](C& o) { return o.followUp_ == 1; }).to(running);
    chart_.completion(end).guard([](C& o) { return o.followUp_ == 0; }).to(stoppedState);
    chart_.completion(end).guard([](C& o) { return o.followUp_ == 2; }).to(changeDirection);
    setRootState(chart_.getRoot());
}

CDrive::~CDrive() {
    MSGI::CMsgTimer::CMsgTimerReceiver::stop();
    if (PDOI::IPowerDownObserverMGR* manager = PDOI::IPowerDownObserverMGR::instance()) {
        // Unregistered so that a later power-down does not call an object that is gone.
        if (PDOI::IPowerDownObserver* observer = manager->getPowerDownObserver()) observer->unregisterPowerDown(this);
    }
    setRootState(nullptr);
}

bool CDrive::startBehavior() {
    // The drive's chart must not run on the main thread, and this is checked before it starts.
    TQX_CHECK(OMReactive::getThread() != OMMainThread::instance(false));
    return OMReactive::startBehavior();
}

void CDrive::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "SpeedRateMs", speedRateMs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "BrakeRateMs", brakeRateMs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "BrakeTolerance", brakeTolerance_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "SpeedCorrectionFactor", speedCorrectionFactor_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "WaitReduceCorrectionMs", waitReduceCorrectionMs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "LowSpeedMax", lowSpeedMax_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "RpmPerBit", rpmPerBit_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "LowSpeedLowCurrent", lowSpeedLowCurrentConfig_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "MaxSpeed", maxSpeed_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "UseBrakeAtDirChange", useBrakeAtDirChange_, SERI::kMayBeLeftOut);
    // Accepted from the stored data, but read() sets it back to false.
    SERI::addAttribute(context, "UseSpeedConfig", useSpeedConfig_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "SpeedFactor", speedFactor_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "SpeedDivisor", speedDivisor_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "SpeedOffset", speedOffset_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "SpeedDac55rpm", speedDac55rpm_, SERI::kMayBeLeftOut);
    // Both observers are offered only once resolveRelations() has created them, so that has to run
    // before the settings are loaded.
    if (hammerObserver_) SERI::addComplexAttribute(context, "HammerObserver", hammerObserver_.get());
    if (brakeObserver_) SERI::addComplexAttribute(context, "BrakeObserver", brakeObserver_.get());
}

SERI::IInputStreamer& CDrive::read(SERI::IInputStreamer& streamer) {
    SERI::IComplexType::read(streamer);
    // The conversion always takes the calibration parameters.
    useSpeedConfig_ = false;
    return streamer;
}

bool CDrive::resolveRelations() {
    ramp_ = std::make_unique<CSpeedRamp>(this, OMReactive::getThread());
    hammerObserver_ = std::make_unique<CHammerObserver>(this, OMReactive::getThread());
    brakeObserver_ = std::make_unique<CBrakeObserver>();
    brakePWM_ = std::make_unique<CBrakePWM>(OMReactive::getThread());
    return true;
}

bool CDrive::readConfiguration() {
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    const bool loaded = persistence != nullptr && persistence->loadObject(*this);
    if (!calibration_) calibration_ = std::make_unique<PARI::CPublicParamSetPacker>("SRC_CALIBRATION_SPEED");
    // Loads the calibration even when the settings failed; the result is true only if both worked.
    const bool calibrated = calibration_->load();
    useSpeedConfig_ = false;
    return loaded && calibrated;
}

void CDrive::initialize(SYMI::CConfirmationTokenPtr token) {
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (points != nullptr) {
        directionOutput_ = lookUp<IOPI::IDigitalOutput>(points, "doMainMotorDirection");
        brakeOutput_ = lookUp<IOPI::IDigitalOutput>(points, "doMainMotorBrake");
        motor_ = lookUp<IOPI::IAnalogOutput>(points, "aoMainMotor");
        speedInput_ = lookUp<IOPI::IDigitalInput>(points, "diSpeed2");
    }
    // Direction, motor and speed input are required, the brake is not: without a usable one
    // setSpeed() sets the lower speed instead of braking.
    if (directionOutput_ != nullptr && motor_ != nullptr && speedInput_ != nullptr) {
        prepare(directionOutput_);
        directionOutput_->setValue(1);
        if (brakeOutput_ != nullptr) brakeUsable_ = prepare(brakeOutput_);
        prepare(motor_);
        prepare(speedInput_);
        speedLowOutput_ = lookUp<IOPI::IDigitalOutput>(points, "doMainMotorSpeedLow");
        if (speedLowOutput_ != nullptr) {
            prepare(speedLowOutput_);
            speedLowOutput_->setValue(0);
        }
        const std::pair<const char*, uint32_t> optional[] = {
            {"doLowSpeedHighCurrent", 0}, {"doMainMotorHighCurrent", 1}, {"doABPosPulseLength", 103}};
        for (const auto& [name, value] : optional) {
            if (!points->existsIOPoint(name)) continue;
            IOPI::IDigitalOutput* output = lookUp<IOPI::IDigitalOutput>(points, name);
            if (output == nullptr) continue;
            prepare(output);
            output->setValue(value);
            // Kept because speedToDac() switches this output later; the other two are only set
            // here.
            if (std::string(name) == "doLowSpeedHighCurrent") lowSpeedHighCurrentOutput_ = output;
        }
    } else {
        token->confirmFailed();
    }
    ramp_->startBehavior();
    hammerObserver_->initialize();
    brakePWM_->setBrakeOutput(brakeOutput_);
    brakePWM_->setBrakeObserver(brakeObserver_.get());
    brakePWM_->startBehavior();
    if (PDOI::IPowerDownObserverMGR* manager = PDOI::IPowerDownObserverMGR::instance()) {
        PDOI::IPowerDownObserver* observer = manager->getPowerDownObserver();
        TQX_CHECK(observer != nullptr);
        observer->registerPowerDown(this);
    }
}

int32_t CDrive::setSpeed(int32_t speed, uint32_t ramp) {
    // Read before target_ changes, because getSpeed() falls back to target_ when the ramp gives no
    // speed.
    const uint32_t oldSpeed = getSpeed();
    const int32_t oldDirection = direction_;
    if (trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO, "onSetSpeed: " + n(speed) + " ramp: " + n(ramp) + " oldSpeed: " + n(getSpeed()));
    }
    speedRef_.setValue(speed);
    speedAtRequest_ = getSpeed();
    // A speed of 0 keeps the last direction, so a restart the same way needs no direction change.
    if (speed < 0) {
        direction_ = 0;
    } else if (speed > 0) {
        direction_ = 1;
    }
    // The detour through int64_t keeps the most negative int32_t from overflowing in abs.
    target_ = static_cast<uint32_t>(std::abs(static_cast<int64_t>(speed)));
    // Tests the signed speed: 100 counts, 99 and -500 do not.
    highSpeed_ = speed >= 100;
    rampArgument_ = ramp;
    if (target_ == 0) {
        dispatchNow<toStopDrive_CDrive_Event>();
        trace(TCSI::TL_INFO, "toStopDrive");
        return 0;
    }
    // Tested before the standstill case, so a start from 0 the other way also goes through the
    // direction sequence: after 200 and then 0, a request of -200 ends up here.
    if (direction_ != oldDirection) {
        dispatchNow<toStartChangeDir_CDrive_Event>();
        return 0;
    }
    if (oldSpeed == 0) {
        dispatchNow<toStartDrive_CDrive_Event>();
        return 0;
    }
    // With a BrakeTolerance of 10 and a target of 500 the margin is 50: without a ramp, the drive
    // brakes from 600, but from 550 it only sets the lower speed.
    const uint32_t tolerance = target_ * static_cast<uint32_t>(brakeTolerance_) / 100u;
    if (oldSpeed > target_ + tolerance && ramp == 0) {
        trace(TCSI::TL_INFO, "refSpeed + brakeTolerance");
        if (brakeUsable_) {
            trace(TCSI::TL_INFO, "use Brake");
            dispatchNow<toStartBrake_CDrive_Event>();
        } else {
            trace(TCSI::TL_INFO, "to start Acc");
            dispatchNow<toStartAcc_CDrive_Event>();
        }
        return 0;
    }
    if (target_ != oldSpeed) {
        trace(TCSI::TL_INFO, "start Acc");
        dispatchNow<toStartAcc_CDrive_Event>();
        return 0;
    }
    // From here the commanded speed already equals the target, but the motor may still be faster;
    // only requests without a ramp look at the measured speed.
    if (ramp != 0) {
        trace(TCSI::TL_INFO, "no change?");
        return 0;
    }
    if (isSpeedReached()) {
        trace(TCSI::TL_INFO, "nicht bremsen!?");
        return 0;
    }
    trace(TCSI::TL_INFO, "bremsen!");
    if (brakeUsable_) {
        dispatchNow<toStartBrake_CDrive_Event>();
    } else {
        dispatchNow<toStartAcc_CDrive_Event>();
    }
    return 0;
}

// Gives the commanded speed, not the measured one: the ramp's value while it reports one, else
// target_.
uint32_t CDrive::getSpeed() const {
    int32_t current = 0;
    if (ramp_ && ramp_->getCurrentSpeed(current)) return static_cast<uint32_t>(current);
    return target_;
}

bool CDrive::isSpeedReached() {
    // Starts at the largest value, so a missing input or a failed read counts as not reached and
    // braking goes on.
    int32_t value = 2147483647;
    uint32_t read = 0;
    if (speedInput_ != nullptr && speedInput_->getValue(read)) value = static_cast<int32_t>(read);
    const uint32_t limit = target_ + target_ * static_cast<uint32_t>(brakeTolerance_) / 100u;
    // The second test helps small targets: at target 5 and tolerance 10 the limit is rounded down
    // to 5, yet a reading of 8 is accepted.
    return static_cast<uint32_t>(value) <= limit || value < brakeTolerance_;
}

// The fallback is the configured value and applies when there is no calibration set or the
// parameter has no value.
int32_t CDrive::calibration(int32_t id, int32_t fallback) const {
    if (!calibration_) return fallback;
    MMU::CRcPtrConst<PARI::CParameter> parameter = calibration_->getParameter(id);
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return fallback;
    return parameter->getValue(PARI::CParameter::TEMP, true)->asLong();
}

// Besides converting, this switches the low-speed outputs. lowSpeedOutput_ remembers their state,
// so they are written only when the speed crosses lowSpeedMax_. Speed 0 gives 0 and leaves them as
// they are.
uint32_t CDrive::speedToDac(uint32_t speed) {
    const int32_t factor = calibration(kFactorId, speedFactor_);
    int32_t divisor = calibration(kDivisorId, speedDivisor_);
    const int32_t offset = calibration(kOffsetId, speedOffset_);
    const int32_t dac55 = calibration(k55RpmId, speedDac55rpm_);
    if (divisor == 0) divisor = 1;
    const uint32_t s = speed < static_cast<uint32_t>(maxSpeed_) ? speed : static_cast<uint32_t>(maxSpeed_);
    int32_t d = 0;
    if (s >= lowSpeedMax_) {
        if (lowSpeedLowCurrentConfig_) {
            if (lowSpeedOutput_ && speedLowOutput_ != nullptr) {
                speedLowOutput_->setValue(0);
                lowSpeedOutput_ = false;
                lowSpeedLowCurrent_ = false;
            }
        } else if (lowSpeedOutput_ && lowSpeedHighCurrentOutput_ != nullptr) {
            lowSpeedHighCurrentOutput_->setValue(0);
            lowSpeedOutput_ = false;
        }
        if (trace.isEnabled(TCSI::TL_INFO)) trace(TCSI::TL_INFO, "aSpeed: " + n(s) + " cSpeed: " + n(s));
        // Linear from lowSpeedMax_ up. If that is 200, with factor 5, offset 1000 and divisor 10,
        // a speed of 500 gives (300 * 5 + 1000) / 10 = 250.
        d = static_cast<int32_t>(((s - lowSpeedMax_) * static_cast<uint32_t>(factor) + static_cast<uint32_t>(offset)) /
                                 static_cast<uint32_t>(divisor));
    } else if (s != 0) {
        if (lowSpeedLowCurrentConfig_) {
            if (!lowSpeedOutput_ && speedLowOutput_ != nullptr) {
                speedLowOutput_->setValue(1);
                lowSpeedOutput_ = true;
                lowSpeedLowCurrent_ = true;
            }
        } else if (!lowSpeedOutput_ && lowSpeedHighCurrentOutput_ != nullptr) {
            lowSpeedHighCurrentOutput_->setValue(1);
            lowSpeedOutput_ = true;
        }
        const int32_t rpmPerBit = rpmPerBit_ != 0 ? rpmPerBit_ : 1;
        // Counts from the 55 rpm point, with rpmPerBit_ in hundredths: at 50, speed 60 gives (500
        // + 50) / 50 = 11 above dac55. 55 itself is taken directly, as the added 50 could shift
        // it.
        d = s == 55 ? dac55 : ((static_cast<int32_t>(s) - 55) * 100 + 50) / rpmPerBit + dac55;
    }
    // A negative number would turn into a huge uint32_t on return, and the range limit in
    // setReferenceSpeed() would then make it full output.
    if (d < 0) {
        trace(TCSI::TL_ERROR, "Calculation Error valueDAC");
        d = 0;
    }
    if (trace.isEnabled(TCSI::TL_INFO)) trace(TCSI::TL_INFO, TCSI::TC_OUT, "AusgangsSpannung: " + n(d));
    speedDac_.setValue(d);
    return static_cast<uint32_t>(d);
}

void CDrive::setReferenceSpeed(uint32_t speed) {
    referenceSpeed_ = static_cast<int32_t>(speed);
    if (trace.isEnabled(TCSI::TL_INFO)) trace(TCSI::TL_INFO, "Reference Speed: " + n(speed));
    uint32_t d = speedToDac(speed);
    // The value stays within the motor output's range.
    if (motor_ != nullptr && d > motor_->getRangeMax()) {
        trace(TCSI::TL_ERROR, "Calculation Error valueDAC");
        d = motor_->getRangeMax();
    }
    writeDac(d);
}

void CDrive::writeDac(uint32_t value) {
    if (motor_ != nullptr) motor_->setValue(value);
}

void CDrive::setBrake(uint32_t value) {
    if (brakeOutput_ != nullptr) brakeOutput_->setValue(value);
}

void CDrive::changeSpeed() {
    if (trace.isEnabled(TCSI::TL_INFO)) trace(TCSI::TL_INFO, "Change Speed to " + n(target_));
    // Ramp values 0 and 1 set the speed at once. A ramp begins at speedAtRequest_, since
    // getSpeed() may already give the new target.
    if (rampArgument_ < 2) {
        setReferenceSpeed(target_);
        ramp_->stopRamp();
    } else {
        ramp_->startRamp(static_cast<int32_t>(speedAtRequest_), static_cast<int32_t>(target_),
                         static_cast<int32_t>(rampArgument_));
    }
}

void CDrive::resetSpeed() {
    // Unlike changeSpeed(), this also releases the brake, which stopDrive(true) leaves on while
    // the drive stands.
    setBrake(0);
    if (trace.isEnabled(TCSI::TL_INFO)) trace(TCSI::TL_INFO, "Reset Speed " + n(target_));
    if (rampArgument_ < 2) {
        setReferenceSpeed(target_);
        ramp_->stopRamp();
    } else {
        ramp_->startRamp(static_cast<int32_t>(speedAtRequest_), static_cast<int32_t>(target_),
                         static_cast<int32_t>(rampArgument_));
    }
}

void CDrive::stopDrive(bool brake) {
    if (trace.isEnabled(TCSI::TL_INFO)) trace(TCSI::TL_INFO, TCSI::TC_OUT, "Stop Drive Speed " + n(target_));
    // The ramp ends first so that it cannot raise the speed again after the 0.
    ramp_->stopRamp();
    setReferenceSpeed(0);
    if (brake) setBrake(1);
}

void CDrive::applyDirection() {
    if (directionOutput_ != nullptr) directionOutput_->setValue(direction_ == 0 ? 0 : 1);
}

// postHammer and braking share this event; each starts the timer on entry and stops it on exit, so
// a tick belongs to the current state.
void CDrive::onMsgTimer(const MSGI::CMsgTimer&) { dispatchNow<toTimer_CDrive_Event>(); }

void CDrive::toStartHammer() { dispatchNow<toStartHammer_CDrive_Event>(); }

void CDrive::toStopHammer() { dispatchNow<toStopHammer_CDrive_Event>(); }

// Goes straight to the output, past the statechart; the state and target_ stay as they were.
void CDrive::onPowerDown() { writeDac(0); }

}  // namespace UMS
