/*
 * Turns a measurement record into a target foot height by running three strategies in a row:
 * fabric thickness, required pressure, then position. Parameter messages decide which strategy set
 * is current, or switch to a configured fixed height that bypasses the strategies. Pressure
 * requests are answered by publishing the parameter, and the published value, corrected for the
 * upper feed, becomes the nominal pressure used in the next computation. The sets are looked up
 * when the configuration is read, so that must happen before the first computation with
 * strategies.
 */
#include "pfpng1/cpresserfootcontrolunit.h"

#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "pcs/cpcsstrategyregistry.h"
#include "pfpng1/cpressurechanged.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace PFPNG1 {

namespace {

// Ids under which the parameters are subscribed, looked up and published. They have to agree with
// those used by the other senders and receivers.
enum : int32_t {
    TQX_PRESSER_FOOT_PRESSURE = 160,
    SRC_CALIBRATION_PFP_UPPER_BOUND = 283,
    TQX_UPPER_FEED_IS_ACTIVATED = 325,
    TQX_PRESSER_FOOT_PRESSURE_CONTROL_TYPE = 356,
};

// Serve both as the limits published with the pressure parameter and as the bounds for the sum
// with the upper feed offset.
constexpr int32_t kPercentMin = -25;
constexpr int32_t kPercentMax = 100;

const PARI::CVariant* valueOf(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    // A missing parameter, a missing value and an empty value all come out as null, so callers
    // need a single test.
    if (parameter.isNull()) return nullptr;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && !value->isNull() ? value : nullptr;
}

// The last published value of the id as a long; false without one.
bool currentLong(int32_t id, int32_t& value) {
    const PARI::CVariant* v = valueOf(PARI::CMsgPARParameterChanged::getCurrentParameter(id));
    if (v == nullptr) return false;
    // Booleans are read as 1 or 0, so switches and numbers can be compared alike.
    value = v->isBool() ? (v->asBool() ? 1 : 0) : v->asLong();
    return true;
}

}  // namespace

// The registry is held by reference and has to outlive this unit.
CPresserFootControlUnit::CPresserFootControlUnit(PCS::CPCSStrategyRegistry* registry)
    : registry_(registry != nullptr ? *registry : PCS::CPCSStrategyRegistry::getInstance()),
      pressureSettings_(std::make_unique<CPressureChanged>()) {}

// Defined here because CPressureChanged is only declared in the header, and the unique_ptr needs
// the complete type to delete it.
CPresserFootControlUnit::~CPresserFootControlUnit() = default;

void CPresserFootControlUnit::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Enable", enable_);
    SERI::addComplexAttribute(context, "PressureSettings", pressureSettings_.get());
    SERI::addAttribute(context, "UpperFeedPressureOffset", upperFeedPressureOffset_);
    SERI::addAttribute(context, "NewEbyFootPositionMm", newEbyFootPositionMm_);
}

void CPresserFootControlUnit::doInitialize(SYMI::CConfirmationTokenPtr token) {
    // Strategies are initialised before any parameter is subscribed and started only afterwards.
    // The upper feed switch is not subscribed: it is looked up when a pressure value arrives, so a
    // change of the switch alone takes effect with the next pressure message.
    registry_.initializeAll(token);
    CMsgPARChangeParameterReceiver::subscribe(TQX_PRESSER_FOOT_PRESSURE);
    for (int32_t id :
         {TQX_PRESSER_FOOT_PRESSURE, SRC_CALIBRATION_PFP_UPPER_BOUND, TQX_PRESSER_FOOT_PRESSURE_CONTROL_TYPE})
        CMsgPARParameterChangedReceiver::subscribe(id);
    registry_.startAll();
    token.release();
}

bool CPresserFootControlUnit::readConfiguration(PLAI::IPersistenceMGR* persistence) {
    bool ok = persistence != nullptr && persistence->loadObject(*this);
    // The registry call stands on the left of the && so that the strategies are loaded even when
    // this unit's own configuration failed.
    ok = registry_.readConfigurationAll(persistence) && ok;
    constantSet_ = registry_.find("Constant");
    regulationSet_ = registry_.find("Regulation");
    currentSet_ = registry_.find(modeName_);
    // Kept apart from the current set, which messages replace, so that the configured choice can
    // be restored when the calibration override ends. A lookup may yield null, which matters only
    // once that set is used.
    configuredSet_ = registry_.find(modeName_);
    return ok;
}

int32_t CPresserFootControlUnit::getNominalPressure() const { return pressureSettings_->getNominalPressure(); }

std::string CPresserFootControlUnit::getCurrentSetName() const {
    return currentSet_.isNull() ? std::string() : currentSet_->getName();
}

bool CPresserFootControlUnit::computeTargetPosition(const PCSI::CPCSFabricThicknessInput& record, float& mm) {
    // Tested before the set is touched, so a fixed height works even without a strategy set.
    if (fixedPosition_) {
        mm = static_cast<float>(newEbyFootPositionMm_);
        return true;
    }
    mm = 0.0f;
    TQX_CHECK(!currentSet_.isNull());
    MMU::CRcPtr<PCSI::IPCSFabricThickness> thickness = currentSet_->getFabricThickness();
    MMU::CRcPtr<PCSI::IPCSPressureSetting> setting = currentSet_->getPressureSetting();
    MMU::CRcPtr<PCSI::IPCSPressureController> controller = currentSet_->getPressureController();
    TQX_CHECK(!thickness.isNull() && !setting.isNull() && !controller.isNull());
    // The records are members reused in every step, so the old thickness is cleared before the
    // strategy writes its result. Each later stage takes its input from the result before it,
    // which makes the order of the three calls binding.
    thicknessResult_.fill(record, 0.0f, 0.0f, false);
    thickness->calculate(record, thicknessResult_);
    settingInput_.fill(pressureSettings_->getNominalPressure(), thicknessResult_);
    setting->calculate(settingInput_, settingResult_);
    controllerInput_.fill(settingResult_.requiredPressure, thicknessResult_);
    controller->calculate(controllerInput_, controllerResult_);
    mm = controllerResult_.newPosition;
    // Needs both the switch set by message and file logging enabled in the trace source.
    if (logging_ && TCSI::CTraceSource::isLogToFileEnabled()) {
        TCSI::CTraceWriterPtr log = TCSI::CTraceSource::getLogToFileWriter("LogCPresserFootControlUnit.xls");
        if (BTI::ITypedWriter* w = log.get()) {
            *w << record.distance << "\t" << record.speed / 1000.0 << "\t" << record.angle / 100.0 << "\t"
               << thicknessResult_.steadyThickness << "\t" << record.position << " " << mm;
        }
    }
    return true;
}

void CPresserFootControlUnit::onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) {
    const MMU::CRcPtrConst<PARI::CParameter> request = message.getParameter();
    const PARI::CVariant* value = valueOf(request);
    // Requests for other ids and requests without a value are dropped without an answer.
    if (value == nullptr || request->getId() != TQX_PRESSER_FOOT_PRESSURE) return;
    // A new parameter is built for each request, with 50 as its default, and the requested value
    // is set as the temporary one. The unit also subscribes to this id as a changed parameter, and
    // it is there, not here, that the nominal pressure is set.
    MMU::CRcPtr<PARI::CParameter> parameter(
        new PARI::CParameter(TQX_PRESSER_FOOT_PRESSURE, new PARI::CVariant(int32_t{50}),
                             new PARI::CVariant(kPercentMin), new PARI::CVariant(kPercentMax)));
    parameter->setTempLong(value->asLong());
    send(MMU::CRcPtrConst<PARI::CParameter>(parameter.get()));
}

void CPresserFootControlUnit::applyControlType(int32_t type) {
    // Cleared first, so each type except 3 leaves the fixed height mode. Type 3 and unknown types
    // keep the current set as it is.
    fixedPosition_ = false;
    switch (type) {
        case 0:
        case 2:  // 2 selects "Constant" too
            currentSet_ = constantSet_;
            return;
        case 1:
            currentSet_ = regulationSet_;
            return;
        case 3:
            fixedPosition_ = true;
            return;
        default:
            return;
    }
}

void CPresserFootControlUnit::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
    const PARI::CVariant* value = valueOf(parameter);
    if (value == nullptr) return;
    const int32_t v = value->isBool() ? (value->asBool() ? 1 : 0) : value->asLong();
    switch (parameter->getId()) {
        case TQX_PRESSER_FOOT_PRESSURE: {
            int64_t percent = v;
            int32_t upperFeed = 0;
            // The offset applies only while the upper feed is active: 90 percent with an offset of
            // 20 gives 110, held to 100. With the feed off, the value is passed on without these
            // limits.
            if (currentLong(TQX_UPPER_FEED_IS_ACTIVATED, upperFeed) && upperFeed != 0) {
                percent += upperFeedPressureOffset_;  // 64 bits: an announced value may lie at the 32-bit end
                if (percent > kPercentMax) percent = kPercentMax;
                if (percent < kPercentMin) percent = kPercentMin;
            }
            pressureSettings_->setPercent(static_cast<int32_t>(percent));
            return;
        }
        case TQX_PRESSER_FOOT_PRESSURE_CONTROL_TYPE: {
            if (!enable_) return;
            int32_t override = 0;
            // A non-zero calibration override wins over the control type. The type is not lost,
            // because it is looked up again when the override returns to 0.
            if (currentLong(SRC_CALIBRATION_PFP_UPPER_BOUND, override) && override != 0) return;
            applyControlType(v);
            return;
        }
        // Override values: -1 selects "Constant", 1 selects "Regulation", 2 the fixed height, and
        // 0 ends the override. Any other value only leaves the fixed height mode and keeps the
        // current set.
        case SRC_CALIBRATION_PFP_UPPER_BOUND: {
            if (!enable_) return;
            fixedPosition_ = false;
            if (v == 0) {
                int32_t type = 0;
                // The latest published control type is preferred; the configured set is used only
                // when none was ever published.
                if (currentLong(TQX_PRESSER_FOOT_PRESSURE_CONTROL_TYPE, type)) {
                    applyControlType(type);
                } else {
                    currentSet_ = configuredSet_;
                }
            }
            if (v == -1) currentSet_ = constantSet_;
            if (v == 1) currentSet_ = regulationSet_;
            if (v == 2) fixedPosition_ = true;
            return;
        }
        default:
            return;
    }
}

void CPresserFootControlUnit::onMsgValue(const MSGI::CMsgValue& message) {
    if (message.getName() == "v_logPresserFootControl") logging_ = message.getValue() != 0.0;
}

}  // namespace PFPNG1
