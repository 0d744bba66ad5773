#include "ttang1/cdynamicthreadtension.h"

#include <algorithm>
#include <cmath>

#include "iopi/idigitalinput.h"
#include "iopi/iiopointmgr.h"
#include "ossi/iosservicemgr.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"
#include "ttang1/itensionsetter.h"
#include "ttang1/parametervalues.h"
#include "ttang1/ttang1trace.h"
#include "umsi/cmsgumsdrivestate.h"

namespace TTANG1 {

namespace {

constexpr const char* kSpeedInput = "diSpeed2";

// Truncated toward zero.
int32_t micrometres(double mm) { return static_cast<int32_t>(mm * 1000.0); }

}  // namespace

CDynamicThreadTension::CDynamicThreadTension(ITensionSetter* handler)
    : handler_(handler),
      maxRange_("DynamicMaxTensionRange", dynamicTrace.source(), 0.0f),
      positionDiff_("NpxPositiondiff", dynamicTrace.source(), 0.0f),
      refTension_("DynamicRefTension", dynamicTrace.source(), 0.0f),
      steppingTime_("DynamicSteppingTimeUs", dynamicTrace.source(), 0),
      tensionOffset_("TensionOffset", dynamicTrace.source(), 0.0f),
      tensionOut_("TensionOut", dynamicTrace.source(), 0.0f) {
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (points != nullptr && points->existsIOPoint(kSpeedInput)) {
        IOPI::IIOPoint* point = points->getIOPoint(kSpeedInput);
        speedInput_ = IOPI::IDigitalInput::fromIOPoint(point);
        if (speedInput_ != nullptr) {
            point->initialize();
            point->start();
        }
    }
    for (int32_t id : {kThreadTension, kHighestOffset, kHigherOffset, kLowerOffset})
        PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::subscribe(id);
    for (int32_t id : {kMinTension, kUseDynamicTension, kDisableStrategies})
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver::subscribe(id);
}

CDynamicThreadTension::~CDynamicThreadTension() {
    for (CDynamicTensionRow* row : rows_) delete row;
    for (CStitchArrangementConfig* entry : arrangements_) delete entry;
}

void CDynamicThreadTension::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Enable", enable_);
    SERI::addAttribute(context, "MaxOffset", maxOffset_);
    SERI::addAttribute(context, "MinOffset", minOffset_);
    SERI::addComplexAttribute(context, "FFX", &ffx_);
    SERI::addComplexAttribute(context, "SpeedOffset", &speedOffset_);
    SERI::addComplexAttribute(context, "SpeedFactor", &speedFactor_);
    SERI::addComplexAttribute(context, "WorkingPoint", &workingPoint_);
    SERI::addComplexAttribute(context, "LMROffset", &lmrOffset_);
    SERI::addComplexAttribute(context, "NBCFFX", static_cast<SERI::IComplexType*>(&nbcFfx_));
    SERI::addComplexAttribute(context, "NBCNPX", static_cast<SERI::IComplexType*>(&nbcNpx_));
    SERI::addCollection(context, "DynamicTensionTable", rows_, this);
    SERI::addCollection(context, "StitchArrangement", arrangements_, this);
}

SERI::IComplexType* CDynamicThreadTension::create(const std::string& className) {
    if (className == CDynamicTensionRow::kClassName) return new CDynamicTensionRow();
    if (className == CStitchArrangementConfig::kClassName) return new CStitchArrangementConfig();
    return nullptr;
}

bool CDynamicThreadTension::readConfiguration(PLAI::IPersistenceMGR* persistence) {
    if (persistence != nullptr) persistence->loadObject(*this);
    for (CTwoPointLinearEquation* line :
         std::initializer_list<CTwoPointLinearEquation*>{&speedOffset_, &speedFactor_, &workingPoint_, &lmrOffset_})
        line->afterRead();
    if (!tableBuilt_) buildTensionTable();
    if (enable_) {
        registerWindow(kAdjustmentWindow, 1);
        registerWindow(kCalculationWindow, 1);
        ffx_.activate();
    } else {
        NPXI::CMsgNPXMoveToPositionMm::CMsgNPXMoveToPositionMmReceiver::detachFromChannel();
        NPXI::CMsgNPXSetMaxTraversingRangeMm::CMsgNPXSetMaxTraversingRangeMmReceiver::detachFromChannel();
        ffx_.deactivate();
    }
    return true;
}

void CDynamicThreadTension::buildTensionTable() {
    table_.clear();
    for (const CDynamicTensionRow* row : rows_) table_.emplace_back(row->getStitchWidthDiff(), row->getTensionOffset());
    std::sort(table_.begin(), table_.end());
    tableBuilt_ = true;
}

bool CDynamicThreadTension::isActive() const {
    if (!enable_) return false;
    const std::optional<bool> use = publishedBool(kUseDynamicTension);
    return use && *use;
}

double CDynamicThreadTension::lookupTensionOffset(double widthDiff) const {
    if (table_.empty()) return 0.0;
    auto above = std::lower_bound(table_.begin(), table_.end(), widthDiff,
                                  [](const std::pair<double, double>& row, double key) { return row.first < key; });
    if (above == table_.end()) return table_.back().second;
    if (above->first == widthDiff || above == table_.begin()) return above->second;
    auto below = std::prev(above);
    // Equal distance: the larger key.
    return (widthDiff - below->first) < (above->first - widthDiff) ? below->second : above->second;
}

int32_t CDynamicThreadTension::getSpeed() const {
    uint32_t value = 0;
    if (speedInput_ != nullptr && speedInput_->getValue(value)) return static_cast<int32_t>(value);
    return publishedLong(kCurrentSpeed).value_or(0);
}

void CDynamicThreadTension::setHistory(double last, double actual, double next, double old, bool neighboursValid) {
    last_ = last;
    actual_ = actual;
    next_ = next;
    old_ = old;
    neighboursValid_ = neighboursValid;
}

void CDynamicThreadTension::sendWindowTime(uint32_t us) {
    UMSI::CMsgUMSPositionSetMinWindowTime::CMsgUMSPositionSetMinWindowTimeSender::send(us, kAdjustmentWindow, true);
}

void CDynamicThreadTension::calculate() {
    if (!neighboursValid_) {
        tensionOffset_.setValue(0.0f);
        return;
    }
    int32_t actual = micrometres(actual_), next = micrometres(next_), last = micrometres(last_),
            old = micrometres(old_);
    if (!bit(kNoClutch)) nbcNpx_.adjust(actual, next, last, old);
    if (bit(kNoNeedleDifferences)) last = next = old = actual;
    int32_t fLast = micrometres(ffx_.getLast()), fOld = micrometres(ffx_.getOld()), fNext = micrometres(ffx_.getNext()),
            fActual = micrometres(ffx_.getActual());
    if (bit(kNoFeed)) fLast = fOld = fNext = fActual = 0;
    if (!bit(kNoClutch)) nbcFfx_.adjust(fActual, fNext, fLast, fOld);
    last += fLast;
    actual += fActual;
    next += fNext;
    old += fOld;
    {
        auto writer = dynamicTrace.writer(TCSI::TL_INFO);
        if (BTI::ITypedWriter* w = writer.get())
            *w << "Sequence: Actual: " << actual << " Next: " << next << " Last: " << last << " Old: " << old;
    }
    double useOffset = 0.0;
    for (const CStitchArrangementConfig* entry : arrangements_) {
        if (entry->matches(useOffset, last, actual, next, old)) break;
    }
    int64_t d = int64_t{next} - actual;
    if (d == 0) d = int64_t{actual} - last;
    if (d == 0) d = int64_t{last} - old;
    positionDiff_.setValue(static_cast<float>(static_cast<double>(d) / 1000.0));
    const double previous = tensionOffset_.getValue();
    double offset = lookupTensionOffset(positionDiff_.getValue()) * useOffset;
    if (!bit(kNoNeedleOffset)) offset += lmrOffset_.getOffset(actual_);
    tensionOffset_.setValue(static_cast<float>(offset));
    const int32_t stepTime =
        handler_ != nullptr ? handler_->getSteppingTimeUs(tensionOffset_.getValue() - previous) : 0;
    if (minWindowResetPending_) {
        minWindowResetPending_ = false;
        if (steppingTime_.getValue() > maxRangeSteppingTimeUs_) steppingTime_.setValue(maxRangeSteppingTimeUs_);
    } else if (stepTime > steppingTime_.getValue()) {
        steppingTime_.setValue(stepTime);
        auto writer = dynamicTrace.writer(TCSI::TL_INFO);
        if (BTI::ITypedWriter* w = writer.get()) *w << "Set MinWindowTime to " << stepTime;
        sendWindowTime(static_cast<uint32_t>(stepTime));
    }
    old_ = last_;
}

void CDynamicThreadTension::applyTension() {
    const double tension = refTension_.getValue();
    double offset = 0.0;
    const double speed = getSpeed();
    if (isActive()) {
        offset = tensionOffset_.getValue();
        const double wp = bit(kNoWorkingPoint) ? 1.0 : workingPoint_.getFactor(tension);
        speedFactor_.setWorkingPointFactor(wp);
        const double sf = bit(kNoSpeedFactor) ? 1.0 : speedFactor_.getFactor(speed);
        const double so = bit(kNoSpeedOffset) ? 0.0 : speedOffset_.getOffset(speed);
        auto writer = dynamicTrace.writer(TCSI::TL_INFO);
        if (BTI::ITypedWriter* w = writer.get())
            *w << "WorkingPointTensionFactor: " << wp << " SpeedTensionFactor: " << sf;
        offset = offset * sf + so;
        if (maxOffset_ < offset) {
            offset = maxOffset_;
        } else if (minOffset_ > offset) {
            offset = minOffset_;
        }
    }
    tensionOut_.setValue(static_cast<float>(tension));
    appliedOffset_ = offset;
    {
        auto writer = dynamicTrace.writer(TCSI::TL_INFO);
        if (BTI::ITypedWriter* w = writer.get())
            *w << "Set Tension: " << tension << " Offset: " << offset << " Speed: " << speed;
    }
    const bool ok = handler_ != nullptr && handler_->setTension(tension, offset);
    if (!ok)
        dynamicTrace(TCSI::TL_INFO, "Stepper are already Moving at setTension or stepper parameters not set at all");
}

void CDynamicThreadTension::onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) {
    MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
    if (parameter.isNull()) return;
    if (parameter->getId() == kThreadTension) {
        const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
        if (value != nullptr && !value->isNull()) {
            const float tension = value->asFloat();
            if (std::isfinite(tension)) refTension_.setValue(tension);
        }
    }
    // The group TTA owns these ids and answers their requests: one answer only.
    applyTension();
}

void CDynamicThreadTension::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) {
    MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
    const PARI::CVariant* value = !parameter.isNull() ? parameter->getValue(PARI::CParameter::TEMP, true) : nullptr;
    const bool present = value != nullptr && !value->isNull();
    if (message.getKey() == kUseDynamicTension) {
        if (present && value->asBool()) {
            const int32_t us = handler_ != nullptr ? handler_->getSteppingTimeUs(maxRange_.getValue()) : 0;
            steppingTime_.setValue(us);
            sendWindowTime(static_cast<uint32_t>(std::max(us, 0)));
        } else {
            sendWindowTime(0);
        }
    } else if (message.getKey() == kDisableStrategies) {
        setDisableFlags(present ? value->asLong() : 0);
    }
    applyTension();
}

void CDynamicThreadTension::onMsgNPXMoveToPositionMm(const NPXI::CMsgNPXMoveToPositionMm& message) {
    actual_ = message.getMm();
    float last = 0.0f, next = 0.0f;
    neighboursValid_ = message.getLastMm(last) && message.getNextMm(next);
    if (neighboursValid_) {
        last_ = last;
        next_ = next;
    }
    if (UMSI::CMsgUMSDriveState::getLastState() == 0) minWindowResetPending_ = true;
}

void CDynamicThreadTension::onMsgNPXSetMaxTraversingRangeMm(const NPXI::CMsgNPXSetMaxTraversingRangeMm& message) {
    if (!isActive()) {
        sendWindowTime(0);
        return;
    }
    const double r = message.getMaxStroke() + ffx_.getMaxStroke();
    double range = std::max(std::fabs(lookupTensionOffset(r)), std::fabs(lookupTensionOffset(-r)));
    float lower = 0.0f, upper = 0.0f;
    message.getRange(lower, upper);
    range += lmrOffset_.getRangeOffset(lower, upper);
    range = std::min(range, std::fabs(maxOffset_));
    range = std::min(range, std::fabs(minOffset_));
    maxRange_.setValue(static_cast<float>(range));
    const int32_t us = handler_ != nullptr ? handler_->getSteppingTimeUs(range) : 0;
    steppingTime_.setValue(us);
    maxRangeSteppingTimeUs_ = us;
    {
        auto writer = dynamicTrace.writer(TCSI::TL_INFO);
        if (BTI::ITypedWriter* w = writer.get()) *w << "Set MinWindowTime to " << us;
    }
    if (minWindowResetPending_) sendWindowTime(static_cast<uint32_t>(std::max(us, 0)));
}

void CDynamicThreadTension::onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) {
    if (!isActive() || !message.isInWindow()) return;
    const bool calculation = message.getWindowName() == kCalculationWindow;
    int64_t start = 0;
    OSSI::getTimeStamp(start);
    if (calculation) {
        calculate();
    } else {
        applyTension();
    }
    int64_t now = 0;
    OSSI::getTimeStamp(now);
    const int64_t elapsed = static_cast<int64_t>(OSSI::getElapsedTime(start, now));
    auto writer = dynamicTrace.writer(TCSI::TL_INFO);
    if (BTI::ITypedWriter* w = writer.get())
        *w << (calculation ? "CalculationTime: " : "SetTensionTime: ") << static_cast<int32_t>(elapsed) << "us";
}

}  // namespace TTANG1
