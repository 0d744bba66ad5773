/*
 * Turns telegrams of fabric movement into speed and stitch commands for the main shaft. execute()
 * requests three bytes, and evaluate() checks them and passes two signed deltas to
 * processXYData(), which either collects them until a stitch is due or smooths them with filter()
 * and follows the fabric through doRunMainDrive(). Commands leave through sendSpeed(). Settings
 * and resolutions must be in place before init(), which derives the scale factors from them. The
 * main drive's thread writes lastWindow_, which is therefore atomic.
 */
#include "asl/cgetsensordata.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "asl/asltrace.h"
#include "asl/caslconfigurations.h"
#include "asl/cdqpreader.h"
#include "asl/cdqpversions.h"
#include "asl/idqpfootcb.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "seri/attributes.h"

namespace ASL {

namespace {

constexpr int32_t kTelegramTimeoutMs = 400;
constexpr uint16_t kMinFilterLength = 1;
constexpr uint16_t kMaxFilterLength = CGetSensorData::kRingSize;

// Changes the setting itself, so later readers see the clamped value: 0 becomes 1 and 25 becomes
// 20.
void clampFilterLength(uint16_t& length, const char* name) {
    const uint16_t clamped = std::clamp(length, kMinFilterLength, kMaxFilterLength);
    if (clamped == length) return;
    trace(TCSI::TL_WARNING,
          std::string(name) + " " + std::to_string(length) + " outside 1..20, " + std::to_string(clamped) + " used");
    length = clamped;
}

}  // namespace

CGetSensorData::CGetSensorData(CDQPReader* reader, CDQPWriter* writer) : CDqpCommand(reader, writer) {
    subscribe(DQP_IDLE_SPEED);
    subscribe(SEW_SPEED_LIMIT);
}

void CGetSensorData::describeAttributes(SERI::ISerContext& context) {
    Settings& s = settings_;
    SERI::addAttribute(context, "cDQP_BOOST_START_OFFSET_BASE_MODE1", s.boostStartOffsetBaseMode1);
    SERI::addAttribute(context, "cDQP_BOOST_START_OFFSET_BASE_MODE2", s.boostStartOffsetBaseMode2);
    SERI::addAttribute(context, "cDQP_BOOST_START_OFFSET_DYN", s.boostStartOffsetDyn);
    SERI::addAttribute(context, "cDQP_BOOST_OFFSET_REDUCTION", s.boostOffsetReduction);
    SERI::addAttribute(context, "cDQP_FILTER_DEFAULTLEN_MODE1", s.filterDefaultLenMode1);
    SERI::addAttribute(context, "cDQP_FILTER_DEFAULTLEN_MODE2", s.filterDefaultLenMode2);
    SERI::addAttribute(context, "cDQP_BOOST_START_STOP_DETECT", s.boostStartStopDetect);
    SERI::addAttribute(context, "cBASE_RESOLUTION", s.baseResolution);
    SERI::addAttribute(context, "cMACHINE_DELAY_TIME_QUAD", s.machineDelayTimeQuad);
    SERI::addAttribute(context, "cSPEED_SWITCH_TO_SHOTMODE", s.speedSwitchToShotMode);
    SERI::addAttribute(context, "cSPEED_SWITCH_TO_CONTMODE", s.speedSwitchToContMode);
    SERI::addAttribute(context, "cSHOTMODE_CUT_IN_TIME", s.shotModeCutInTime);
    SERI::addAttribute(context, "cDQP_SSU_SWITCH_OFF_SPEED", s.ssuSwitchOffSpeed);
    SERI::addAttribute(context, "cDQP_MAX_SPEED_MAIN_DRIVE", s.maxSpeedMainDrive);
    SERI::addAttribute(context, "cDQP_MIN_SPEED_MAIN_DRIVE", s.minSpeedMainDrive);
    SERI::addAttribute(context, "cDQP_MOVED_TOO_FAST_BEEPER", s.movedTooFastBeeper);
    SERI::addAttribute(context, "cDQP_SPEED_CHANGE_HYSTERESIS", s.speedChangeHysteresis);
    SERI::addAttribute(context, "cDQP_SEWING_TIMEOUT", s.sewingTimeout);
    SERI::addAttribute(context, "DecelerationBreakOn", s.decelerationBreakOn);
    SERI::addAttribute(context, "TelegrammValid", s.telegrammValid);
    // Has to follow the attributes, because it clamps and copies values they may just have filled
    // in.
    applySettings();
}

// Puts the upper speed back to the configured maximum, replacing a value taken from a parameter
// message.
void CGetSensorData::applySettings() {
    clampFilterLength(settings_.filterDefaultLenMode1, "cDQP_FILTER_DEFAULTLEN_MODE1");
    clampFilterLength(settings_.filterDefaultLenMode2, "cDQP_FILTER_DEFAULTLEN_MODE2");
    upperSpeed_ = settings_.maxSpeedMainDrive;
}

void CGetSensorData::setStitchLength(uint32_t s) {
    trace(TCSI::TL_INFO, "StitchLength = " + std::to_string(s) + "um was sent.");
    // The stored length is the clamped one, so a repeated request outside the limits does not
    // return here but is logged and computed again.
    if (stitchLength_ && *stitchLength_ == s) return;
    const uint32_t lower = configuration_ != nullptr ? configuration_->getStitchLengthMin() : 0;
    const uint32_t upper = configuration_ != nullptr ? configuration_->getStitchLengthMax() : UINT32_MAX;
    if (s < lower) {
        trace(TCSI::TL_ERROR, "StitchLength = " + std::to_string(s) + "um was sent. StitchLength min=1.0mm allowed.");
        s = lower;
    } else if (s > upper) {
        trace(TCSI::TL_ERROR, "StitchLength = " + std::to_string(s) + "um was sent. StitchLength max=4.0mm allowed.");
        s = upper;
    }
    const float valid = settings_.telegrammValid;
    pathCap_ = static_cast<float>(upperSpeed_) * valid * static_cast<float>(s) * 3.0f / 6000000.0f;
    // Both thresholds are shaft speeds converted to mean path per telegram, the inverse of toSpeed
    // in processXYData(): speed 300 with 1.75 and 2000 um gives 0.175.
    continuousThreshold_ =
        static_cast<float>(settings_.speedSwitchToContMode) * valid * static_cast<float>(s) / 6000000.0f;
    shotThreshold_ = static_cast<float>(settings_.speedSwitchToShotMode) * valid * static_cast<float>(s) / 6000000.0f;
    // Kept squared so that it can be compared with a squared distance without a root; 2000 um
    // gives 4.0.
    squaredStitchLength_ = static_cast<float>(s * s) / 1000000.0f;
    stitchLength_ = s;
    trace(TCSI::TL_INFO, "squareOfStitchLengthInCounts=" + std::to_string(squaredStitchLength_));
}

// Leaves the filter length, the boost base and meanSpeed_ as they are, so setShotModeEnabled() may
// come earlier. lastSpeed_ is static, so clearing it here affects every object of the class.
void CGetSensorData::init() {
    std::fill(std::begin(ring_), std::end(ring_), 0.0f);
    ringIndex_ = 0;
    shotModeActive_ = shotModeEnabled_;
    accumulatedX_ = 0.0f;
    accumulatedY_ = 0.0f;
    accumulatedSquare_ = 0.0f;
    boost_ = 0.0f;
    zeroCount_ = 0;
    if (!stitchLength_) {
        setStitchLength(2000);
        trace(TCSI::TL_ERROR, "CGetSensorData::init(): stitchLength not set, use default 2000");
    }
    pathCap_ = static_cast<float>(upperSpeed_) * settings_.telegrammValid * static_cast<float>(*stitchLength_) * 3.0f /
               60000.0f;
    dynamicBoost_ = settings_.boostStartOffsetDyn * settings_.baseResolution;
    // A missing record or a resolution of 0 makes the factor 0, and movement on that axis then
    // adds nothing.
    const float rx = versions_ != nullptr ? versions_->getResolutionX() : 0.0f;
    const float ry = versions_ != nullptr ? versions_->getResolutionY() : 0.0f;
    kx_ = rx * rx;
    ky_ = ry * ry;
    window2Handled_ = false;
    stopped_ = false;
    lastSpeed_ = 0;
    lastResult_ = false;
    executing_ = false;
}

// Sends a command only on a real change of mode, during a run whose last telegram had no result.
// Enabling does not activate shot mode at once: processXYData() does so in window 2, or init() at
// the next run. Disabling takes effect with the next telegram.
void CGetSensorData::setShotModeEnabled(bool on) {
    if (on) {
        if (!shotModeEnabled_ && !lastResult_ && executing_) {
            trace(TCSI::TL_INFO, "dqpIsActivelyRunning");
            sendSpeed(kStopWindow, 1, 100);
        }
        shotModeEnabled_ = true;
        filterLength_ = settings_.filterDefaultLenMode2;
        window2Handled_ = false;
        trace(TCSI::TL_INFO, "DQP_SHOTMODE_IS_ENABLED = true");
        boostBase_ = settings_.boostStartOffsetBaseMode2 * settings_.baseResolution;
    } else {
        if (shotModeEnabled_ && !lastResult_ && executing_) {
            trace(TCSI::TL_INFO, "dqpIsActivelyRunning");
            sendSpeed("", 0, 100);
        }
        shotModeEnabled_ = false;
        filterLength_ = settings_.filterDefaultLenMode1;
        trace(TCSI::TL_INFO, "DQP_SHOTMODE_IS_ENABLED = false");
        boostBase_ = settings_.boostStartOffsetBaseMode1 * settings_.baseResolution;
    }
}

void CGetSensorData::execute(IDQPFootCB* callback, IDqpCommandExecutor* executor) {
    take(callback, executor);
    reader_->read(reinterpret_cast<char*>(telegram_), 3, this, kTelegramTimeoutMs);
    // Stays set between telegrams until stop() or init(), which is how setShotModeEnabled()
    // recognises a run in progress.
    executing_ = true;
}

void CGetSensorData::evaluate() {
    // A telegram that arrives after stop() still completes its command, but no longer moves the
    // shaft.
    if (!running_) {
        if (callback_ != nullptr) callback_->commandDone();
        finish();
        return;
    }
    if (telegram_[0] != 's') {
        onWrongAnswer("CGetSensorData", static_cast<char>(telegram_[0]));
        return;
    }
    // The bytes are two's complement, so 0xFF is a step of -1 and one telegram carries -128 to 127
    // per axis.
    const bool result = processXYData(static_cast<int8_t>(telegram_[1]), static_cast<int8_t>(telegram_[2]));
    if (callback_ != nullptr) {
        if (!result && switchOffEnabled_)
            callback_->fabricNotMoved();
        else
            callback_->commandDone();
    }
    finish();
    trace(TCSI::TL_INFO, "s received");
}

// Averages the latest path lengths, each the root of the scaled squares and capped at pathCap_.
// The boost enters the sum only with the newest value, while the ring keeps the plain one: with
// length 4, an empty ring, a path of 0.4 and a boost of 1.2, the mean is 0.4 instead of 0.1.
float CGetSensorData::filter(int32_t dx, int32_t dy) {
    const uint16_t length = std::clamp<uint16_t>(filterLength_, kMinFilterLength, kMaxFilterLength);
    ++ringIndex_;
    // After a change to a shorter filter the index may lie beyond the new length; it then restarts
    // at 0, and the entries behind the length no longer count.
    if (ringIndex_ > length - 1) ringIndex_ = 0;
    const float fx = static_cast<float>(dx);
    const float fy = static_cast<float>(dy);
    float v = std::sqrt(fx * fx * kx_ + fy * fy * ky_);
    if (v > pathCap_) v = pathCap_;
    if (std::fabs(v) < 0.00001f) {
        if (zeroCount_ < settings_.filterDefaultLenMode2) {
            ++zeroCount_;
            // Arms the boost once per standstill, on the telegram that brings the count to this
            // value. The count stops at filterDefaultLenMode2, so a detect value of 0 or above
            // that length never arms it.
            if (zeroCount_ == settings_.boostStartStopDetect) {
                const double b = zeroCount_ * static_cast<double>(0.7f) * dynamicBoost_ + boostBase_;
                const uint32_t s = stitchLength_.value_or(2000);
                // Shorter stitches get less boost: 1500 um gives the factor 0.5, and from 2000 um
                // on it stays at 2/3, so there is no jump at the limit.
                boost_ = static_cast<float>(s < 2000 ? b * s / 3000.0 : b * 2.0 / 3.0);
            }
        }
    } else if (v > 0.1f) {
        // Paths between 0.00001 and 0.1 leave the count untouched; only clear movement ends the
        // standstill.
        zeroCount_ = 0;
    }
    float entered = v;
    if (v > 0.0f) {
        entered = v + boost_;
        // Each moving telegram uses up part of the boost: 10 with a reduction of 4 adds 10, 6, 2
        // and then nothing. A reduction of 0 keeps it constant.
        boost_ = boost_ > settings_.boostOffsetReduction ? boost_ - settings_.boostOffsetReduction : 0.0f;
    }
    ring_[ringIndex_] = v;
    float sum = 0.0f;
    for (uint16_t i = 0; i < length; ++i) sum += i == ringIndex_ ? entered : ring_[i];
    return sum / static_cast<float>(length);
}

// Picks one of three cases: active shot mode, following the fabric in window 1 or on a stopped
// shaft, and the first telegram in window 2. In all other positions the deltas are dropped and the
// result is false.
bool CGetSensorData::processXYData(int32_t dx, int32_t dy) {
    bool result = false;
    // Read once, so that all branches judge the same window even if the other thread stores a new
    // one meanwhile.
    const uint16_t window = lastWindow_.load(std::memory_order_relaxed);
    const float stitch = static_cast<float>(stitchLength_.value_or(2000));
    const float toSpeed = 6000000.0f / (stitch * settings_.telegrammValid);
    if (shotModeActive_ && shotModeEnabled_) {
        accumulatedX_ += static_cast<float>(dx);
        accumulatedY_ += static_cast<float>(dy);
        // The deltas are summed with their signs, so this is the squared straight distance since
        // the last stitch, and moving forth and back cancels out.
        accumulatedSquare_ = accumulatedX_ * accumulatedX_ * kx_ + accumulatedY_ * accumulatedY_ * ky_;
        if (window == 1) meanSpeed_ = filter(dx, dy);
        // The speed term starts the stitch early on fast fabric: with a squared length of 4.0, a
        // delay factor of 10 and a mean of 0.2, it adds 0.4, and 3.6 is enough.
        if (squaredStitchLength_ <= settings_.machineDelayTimeQuad * meanSpeed_ * meanSpeed_ + accumulatedSquare_) {
            accumulatedX_ = 0.0f;
            accumulatedY_ = 0.0f;
            if (meanSpeed_ >= continuousThreshold_) {
                trace(TCSI::TL_INFO, "Umschalten shotMode -> continuousMode. Meanspeed: " + std::to_string(meanSpeed_));
                const float speed = meanSpeed_ * toSpeed;
                trace(TCSI::TL_INFO,
                      "shotMode -> continuousMode: doRunMainDrive( rotation = " + std::to_string(speed) + " );");
                doRunMainDrive(speed);
                // Only the active flag falls; shot mode stays enabled, so a slower fabric can
                // bring it back in window 2.
                shotModeActive_ = false;
            } else {
                trace(TCSI::TL_INFO, "doOneShot");
                sendSpeed(kOneShotWindow, 1, 400);
            }
            result = true;
        }
        window2Handled_ = false;
    } else if (window == 1 || stopped_) {
        // The speed follows the fabric while the needle is out of it, and at once on a shaft the
        // regulation has stopped: that one stands wherever it came to rest, also short of window 1.
        meanSpeed_ = filter(dx, dy);
        const float speed = meanSpeed_ * toSpeed;
        doRunMainDrive(speed);
        // Judges the computed speed, not the one sent, which doRunMainDrive() may have raised to
        // the minimum. A false result lets evaluate() report fabricNotMoved().
        result = shotModeEnabled_ || meanSpeed_ > settings_.ssuSwitchOffSpeed ||
                 speed >= static_cast<float>(settings_.minSpeedMainDrive + settings_.speedChangeHysteresis);
        accumulatedX_ += static_cast<float>(dx);
        accumulatedY_ += static_cast<float>(dy);
        window2Handled_ = false;
    } else if (window == 2 && !window2Handled_) {
        accumulatedX_ = 0.0f;
        accumulatedY_ = 0.0f;
        window2Handled_ = true;
        // No filtering happens in window 2, so this is the mean of the last filtered telegram.
        // window2Handled_ limits the decision to once per pass.
        if (meanSpeed_ <= shotThreshold_ && shotModeEnabled_) {
            shotModeActive_ = true;
            trace(TCSI::TL_INFO,
                  "Continuousmode: sendMsgUMSMoveToWindow(USC_NeedleTop, true, UMSI::eUMSDirection_Forth, 0, 100 ); ");
            sendSpeed(kStopWindow, 0, 100);
            trace(TCSI::TL_INFO, "switchToShotMode");
        }
    }
    lastResult_ = result;
    return result;
}

void CGetSensorData::doRunMainDrive(float f) {
    // Converting a negative or too large float to uint32_t is undefined, so both ends are caught
    // first; 4294967040 is the largest float below 2^32.
    uint32_t r = f <= 0.0f ? 0 : (f >= 4294967040.0f ? UINT32_MAX : static_cast<uint32_t>(f));
    if (r > upperSpeed_) {
        // The first excess sends the message, the next ten are silent and the twelfth sends again.
        // One speed within the limit clears the counter, so a new excess is reported at once.
        if (tooFastCounter_ > 0) {
            --tooFastCounter_;
        } else {
            CMsgASLFabricMovedTooFastSender::send();
            tooFastCounter_ = kTooFastRepeat;
        }
        r = upperSpeed_;
    } else {
        tooFastCounter_ = 0;
    }
    const uint32_t lower = shotModeEnabled_ ? kShotModeMinSpeed : settings_.minSpeedMainDrive;
    r = std::max(r, lower);
    const int64_t last = lastSpeed_;
    const int64_t hysteresis = settings_.speedChangeHysteresis;
    // Signed 64-bit values keep last - hysteresis from wrapping below 0. With 300 sent last and a
    // hysteresis of 20, 281 to 319 send nothing, 280 and 320 do; a hysteresis of 0 sends every
    // time.
    if (static_cast<int64_t>(r) > last - hysteresis && static_cast<int64_t>(r) < last + hysteresis) return;
    sendSpeed("", settings_.decelerationBreakOn ? 1 : 0, r);
    lastSpeed_ = r;
    trace(TCSI::TL_INFO, "ulRotation " + std::to_string(r));
}

void CGetSensorData::sendSpeed(const char* window, uint32_t rotations, uint32_t speed) {
    // Lets processXYData() restart a standing shaft outside window 1. lastSpeed_ is left alone
    // here, since doRunMainDrive() alone compares against it.
    stopped_ = speed == 0;
    CMsgUMSMoveToWindowSender::send(window, true, 1, rotations, speed);
}

void CGetSensorData::onMsgASLSetStitchLength(const ASLI::CMsgASLSetStitchLength& message) {
    setStitchLength(message.getStitchLength());
}

void CGetSensorData::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
    if (parameter.isNull()) return;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    if (value == nullptr || value->isNull()) return;
    const int32_t v = value->asLong();
    if (parameter->getId() == SEW_SPEED_LIMIT) {
        if (v > 0 && static_cast<uint32_t>(v) > settings_.maxSpeedMainDrive) upperSpeed_ = static_cast<uint32_t>(v);
    } else if (parameter->getId() == DQP_IDLE_SPEED) {
        settings_.minSpeedMainDrive = v > 0 ? static_cast<uint32_t>(v) : 0;
        // The hysteresis now starts from 0, so the next speed that reaches it is sent even if it
        // is close to the former one.
        lastSpeed_ = 0;
    }
}

}  // namespace ASL
