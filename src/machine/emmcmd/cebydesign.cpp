#include "emmcmd/cebydesign.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ebyi/cmsgebyhoopstatus.h"
#include "ebyi/iebyhoop.h"
#include "emmcmd/cdrivespeedutility.h"
#include "emmcmd/cebyparametervalue.h"
#include "emmcmd/cefsignalutility.h"
#include "emmcmd/cestimatedrivespeed.h"
#include "emmcmd/cspeedstitchlength.h"
#include "emmcmd/emmcmdtrace.h"
#include "emmcmd/iadjustthreadtension.h"
#include "emmcmd/icalculatethreadtension.h"
#include "emmcmd/idrivespeedstrategy.h"
#include "emmcmd/itieonstitches.h"
#include "exmi/ctqx_datanotfound.h"
#include "exmi/iexmmgr.h"
#include "iopi/iiopointmgr.h"
#include "iopi/imachineposition.h"
#include "pari/cparamsetpacker.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "plai/ipersistencemgr.h"
#include "tcsi/itracecontroller.h"

namespace EMMCmd {

namespace {

constexpr int32_t kDesignDraftMode = PARI::EBY_ENABLE_DRAFT_MODE;
constexpr int32_t kDesignStitchIndex = PARI::EBY_STITCH_INDEX;
constexpr int32_t kDesignLayerMode = PARI::EBY_LAYER_MODE;
constexpr int32_t kDesignSliderPosition = PARI::TQX_SSU_SLIDER_POS;
constexpr int32_t kDesignThreadTension = PARI::EBY_THREAD_TENSION;
constexpr int32_t kDesignLoopingLayer = 20;
constexpr int32_t kDesignPaintingLayer = 5;

enum DesignFunctionCode : uint8_t {
    eDesign = 0,
    eJump = 1,
    eStop = 2,
    eEndOfData = 3,
    eTrim = 4,
    eAutoTrim = 5,
    eSequin = 6,
    eLooping = 7,
    eTacking = 8
};

const char* designStitchKindWord(uint8_t code) {
    switch (code) {
        case eJump:
            return " is a jump stitch";
        case eStop:
            return " is end of layer";
        case eEndOfData:
            return " is end of design";
        case eTrim:
            return " is a trim stitch";
        case eAutoTrim:
            return " is an auto-trim stitch";
        case eSequin:
            return " is a sequin stitch";
        case eLooping:
            return " is a looping stitch";
        case eTacking:
            return " is a tacking stitch";
        default:
            return nullptr;
    }
}

int32_t designRoundedLength(int32_t dx, int32_t dy) {
    const int32_t squares = dx * dx + dy * dy;
    return static_cast<int32_t>(std::sqrt(static_cast<double>(squares)) + 0.5);
}

std::string designFormatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

CEbyDesign::CEbyDesign()
    : driveSpeedUtility_(new CDriveSpeedUtility()),
      efSignalUtility_(new CEfSignalUtility()),
      estimateDriveSpeed_(new CEstimateDriveSpeed()),
      speedStitchLength_(new CSpeedStitchLength()) {
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver::subscribe(kDesignDraftMode);
}

CEbyDesign::~CEbyDesign() {
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver::subscribe(kDesignDraftMode, false);
    deleteItems();
    delete startPosition_;
    delete threadTensionCalculator_;
    delete speedStitchLength_;
    delete estimateDriveSpeed_;
    delete efSignalUtility_;
    delete driveSpeedUtility_;
}

void CEbyDesign::initialize(SYMI::CConfirmationTokenPtr token) {
    if (threadTensionAdjuster_ != nullptr) threadTensionAdjuster_->start(token);
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    machinePosition_ =
        points != nullptr ? IOPI::IMachinePosition::fromIOPoint(points->getIOPoint("IO_MachinePosition")) : nullptr;
    if (machinePosition_ == nullptr) {
        trace(TCSI::TL_ERROR, "CEbyDesign::initialize(): no machine position IO_MachinePosition");
        if (!token.isNull()) token->confirmFailed();
        return;
    }
    machinePosition_->initialize();
    machinePosition_->start();
}

void CEbyDesign::confirmPhase(SYMI::CConfirmationTokenPtr) {}

bool CEbyDesign::doReadConfiguration() {
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    bool result = persistence != nullptr && persistence->loadObject(*speedStitchLength_);
    for (IDriveSpeedStrategy* strategy :
         {extMediumRampStrategy_, extSlowRampStrategy_, fastRampStrategy_, slowRampStrategy_}) {
        if (strategy == nullptr || !result) continue;
        result = persistence->loadObject(*strategy);
        if (!result) trace(TCSI::TL_ERROR, std::string("CEbyDesign: cannot load ") + strategy->getClassName());
    }
    const bool configured = loadDriveSpeedConfiguration();
    return result && configured;
}

bool CEbyDesign::doResolveRelations() {
    for (IDriveSpeedStrategy* strategy :
         {extMediumRampStrategy_, extSlowRampStrategy_, fastRampStrategy_, slowRampStrategy_}) {
        if (strategy != nullptr && PLAI::IPersistenceMGR::getInstance() == nullptr) return false;
    }
    return hasPersistenceOwner();
}

// ---- validity and queries

bool CEbyDesign::isListValid(EBYI::CEbyStitches& list) {
    const uint32_t count = list.getStitchCount();
    if (count == 0 || list.getStitch(count - 1).getFunctionCode() != eEndOfData) return false;
    const uint32_t layers = list.getLayerCount();
    for (uint32_t l = 0; l < layers; ++l) {
        const EBYI::CEbyStitches::CLayer& layer = list.getLayer(l);
        if (layer.firstStitch < 0 || layer.firstStitch > layer.lastStitch ||
            static_cast<uint32_t>(layer.lastStitch) >= count) {
            return false;
        }
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t l = list.getLayerIndexOfStitch(i);
        if (l >= layers) return false;
        const EBYI::CEbyStitches::CLayer& layer = list.getLayer(l);
        if (static_cast<int32_t>(i) < layer.firstStitch || static_cast<int32_t>(i) > layer.lastStitch) return false;
    }
    return true;
}

void CEbyDesign::reportDataNotFound() {
    if (EXMI::IExmMGR* exceptions = EXMI::IExmMGR::instance()) {
        exceptions->throwException(new EXMI::CTQX_DataNotFound("No valid embroidery design data found.", 1, 4));
    }
}

bool CEbyDesign::isDesignValid(bool report) {
    if (!stitches_.isNull()) return true;
    if (report) reportDataNotFound();
    return false;
}

bool CEbyDesign::checkIndex(uint32_t stitchIndex) {
    if (stitchIndex < getStitchCount()) return true;
    trace(TCSI::TL_ERROR, "index " + std::to_string(stitchIndex) + " exceeds stitch-count!!");
    return false;
}

uint32_t CEbyDesign::getStitchCount() { return isDesignValid(false) ? stitches_->getStitchCount() : 0; }

uint32_t CEbyDesign::getCurrentStitchIndex() {
    if (!isDesignValid(true)) return 0;
    return static_cast<uint32_t>(CEbyParameterValue::readLong(kDesignStitchIndex, 0));
}

int32_t CEbyDesign::getStitchX(uint32_t stitchIndex) {
    if (!isDesignValid(true) || !checkIndex(stitchIndex)) return 0;
    return stitches_->getStitch(stitchIndex).getX();
}

int32_t CEbyDesign::getStitchY(uint32_t stitchIndex) {
    if (!isDesignValid(true) || !checkIndex(stitchIndex)) return 0;
    return stitches_->getStitch(stitchIndex).getY();
}

int32_t CEbyDesign::getLayerType(uint32_t stitchIndex) {
    if (!isDesignValid(false) || !checkIndex(stitchIndex)) return 0;
    return stitches_->getLayer(stitches_->getLayerIndexOfStitch(stitchIndex)).layerType;
}

bool CEbyDesign::isLayerOrDesignEnd(uint32_t stitchIndex) {
    if (!isDesignValid(true) || !checkIndex(stitchIndex)) return false;
    const uint8_t code = stitches_->getStitch(stitchIndex).getFunctionCode();
    return code == eStop || code == eEndOfData;
}

bool CEbyDesign::isTrimStitch(uint32_t stitchIndex) {
    if (!isDesignValid(true) || !checkIndex(stitchIndex)) return false;
    const uint8_t code = stitches_->getStitch(stitchIndex).getFunctionCode();
    return code == eTrim || code == eAutoTrim;
}

void CEbyDesign::traceStitchKind(uint32_t stitchIndex) {
    if (!isDesignValid(false) || !checkIndex(stitchIndex) || !trace.isEnabled(TCSI::TL_INFO)) return;
    if (const char* word = designStitchKindWord(stitches_->getStitch(stitchIndex).getFunctionCode())) {
        trace(TCSI::TL_INFO, "stitch " + std::to_string(stitchIndex) + word);
    }
}

int32_t CEbyDesign::getCurrentLayerIndex() {
    if (!isDesignValid(false) || !CEbyParameterValue::hasValue(kDesignStitchIndex)) return 0;
    const uint32_t index = static_cast<uint32_t>(CEbyParameterValue::readLong(kDesignStitchIndex, 0));
    if (!checkIndex(index)) return 0;
    return static_cast<int32_t>(stitches_->getLayerIndexOfStitch(index));
}

// ---- times

void CEbyDesign::calculateLayerTimes() {
    if (!isDesignValid(false)) return;
    const uint32_t count = stitches_->getStitchCount();
    double sum = 0.0;
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t type = getLayerType(i);
        traceStitchKind(i);
        const EBYI::CEbyStitches::CStitch stitch = stitches_->getStitch(i);
        const uint8_t code = stitch.getFunctionCode();
        if (code == eStop || code == eEndOfData) {
            sum /= 1000.0;
            if (type == 0) sum += getStandardLayerExtraTime();
            if (type != kDesignPaintingLayer) sum *= getLayerTimeFactor();
            stitches_->getLayer(stitches_->getLayerIndexOfStitch(i)).layerTime = static_cast<int32_t>(sum + 0.5);
            sum = 0.0;
            continue;
        }
        const int32_t dx = stitch.getX();
        const int32_t dy = stitch.getY();
        const bool trim = code == eTrim || code == eAutoTrim;
        if (type == kDesignPaintingLayer) {
            if (trim) {
                sum += 500.0;
            } else if (code == eJump) {
                sum += getStitchTimeMs(dx, dy);
            } else {
                sum += std::max(std::abs(dx), std::abs(dy)) * 3.6 + 25.0;
            }
        } else {
            if (trim && type == 0) sum += getStandardLayerExtraTime();
            sum += getStitchTimeMs(dx, dy);
        }
    }
    sumRemainingTimes();
}

void CEbyDesign::sumRemainingTimes() {
    int32_t total = 0;
    for (uint32_t l = stitches_->getLayerCount(); l-- > 0;) {
        EBYI::CEbyStitches::CLayer& layer = stitches_->getLayer(l);
        total += layer.layerTime;
        layer.remainingTime = total;
    }
}

double CEbyDesign::scaleTimeBySpeed(double seconds) {
    const double limit = CEbyParameterValue::readLong(CEbyParameterValue::kSpeedLimit, 1000);
    const double maximum = CEbyParameterValue::getMaxSpeed();
    const double minimum = CEbyParameterValue::getMinSpeed();
    const double slider = CEbyParameterValue::readLong(kDesignSliderPosition, 100);
    const double sliderMax = CEbyParameterValue::readMax(kDesignSliderPosition, 100);
    if (sliderMax > slider) {
        const double speed = minimum + (limit - minimum) * slider / 100.0;
        return speed > 0.0 ? seconds * maximum / speed : seconds;
    }
    if (maximum > limit && limit > 0.0) return seconds * maximum / limit;
    return seconds;
}

int32_t CEbyDesign::getLayerRemainingMinutes() {
    if (!isDesignValid(false)) return 0;
    const uint32_t layerIndex = static_cast<uint32_t>(getCurrentLayerIndex());
    const uint32_t current = getCurrentStitchIndex();
    const EBYI::CEbyStitches::CLayer& layer = stitches_->getLayer(layerIndex);
    if (static_cast<uint32_t>(layer.lastStitch) < current) return 0;
    const double h = layer.layerType != kDesignPaintingLayer ? getHoopSpeedFactor() : 1.0;
    const double span = layer.lastStitch - layer.firstStitch + 1;
    const double share = 1.0 - 100.0 / span * (static_cast<double>(current) - layer.firstStitch + 1) / 100.0;
    return static_cast<int32_t>(scaleTimeBySpeed(layer.layerTime * h) * share / 60.0 + 0.5);
}

int32_t CEbyDesign::getTotalRemainingMinutes() {
    if (!isDesignValid(false)) return 0;
    const uint32_t layerIndex = static_cast<uint32_t>(getCurrentLayerIndex());
    const uint32_t current = getCurrentStitchIndex();
    const EBYI::CEbyStitches::CLayer& layer = stitches_->getLayer(layerIndex);
    if (static_cast<uint32_t>(layer.lastStitch) < current) return 0;
    const double h = layer.layerType != kDesignPaintingLayer ? getHoopSpeedFactor() : 1.0;
    const int32_t total = static_cast<int32_t>(scaleTimeBySpeed(layer.remainingTime * h) / 60.0 + 0.5);
    const int32_t own = static_cast<int32_t>(scaleTimeBySpeed(layer.layerTime * h) / 60.0 + 0.5);
    return total + getLayerRemainingMinutes() - own;
}

// ---- messages

bool CEbyDesign::loadAndPublishParameterSet(const char* name) {
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    if (persistence == nullptr) return false;
    PARI::CParamSetPacker packer(name);
    if (!persistence->loadObject(packer)) {
        trace(TCSI::TL_WARNING, std::string("parameter set ") + name + " cannot be loaded");
        return false;
    }
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender::sendAll(packer.getParameterSet());
    return true;
}

void CEbyDesign::onMsgEBYStitchData(const EBYI::CMsgEBYStitchData& message) {
    MMU::CRcPtr<EBYI::CEbyStitches> list = message.getStitches();
    if (!list.isNull() && !isListValid(*list)) {
        trace(TCSI::TL_ERROR, "CEbyDesign::onMsgEBYStitchData(): the stitch list is no valid design");
        list = MMU::CRcPtr<EBYI::CEbyStitches>();
        reportDataNotFound();
    }
    stitches_ = list;
    trace(TCSI::TL_INFO, "CEbyDesign::onMsgEBYStitchData(): stitch-count = " + std::to_string(getStitchCount()));
    if (isDesignValid(false)) {
        delete startPosition_;
        startPosition_ = nullptr;
        calculateLayerTimes();
    } else {
        currentLayer_ = nullptr;
        loadAndPublishParameterSet("EBY_LAYER_SET_CLEAR_SETTINGS");
    }
}

void CEbyDesign::onMsgEBYMoveHoopToPositionAndSetStitchIndex(
    const EBYI::CMsgEBYMoveHoopToPositionAndSetStitchIndex& message) {
    if (startPosition_ == nullptr) {
        startPosition_ = new CStartPosition{static_cast<int32_t>(message.getStitchIndex()), message.getPositionX(),
                                            message.getPositionY()};
    }
    if (!isDesignValid(true) || !checkIndex(message.getStitchIndex())) return;
    EBYI::CEbyStitches::CLayer* layer =
        &stitches_->getLayer(stitches_->getLayerIndexOfStitch(message.getStitchIndex()));
    if (currentLayer_ == layer) return;
    currentLayer_ = layer;
    const int32_t type = layer->layerType;
    const char* setName = nullptr;
    if (type == 0) {
        setTieUpStitches(true);
        setName = "EBY_LAYER_SET_STANDARD";
    } else if (type >= 1 && type <= 4) {
        setTieUpStitches(false);
        setName = "EBY_LAYER_SET_VANDREL";
    } else if (type == kDesignPaintingLayer) {
        setTieUpStitches(false);
        setName = "EBY_LAYER_SET_BRUSHEX";
    } else if (type >= 6 && type <= 9) {
        setName = "EBY_LAYER_SET_CRYSTAL";
        setTieUpStitches(false);
        PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::sendAll(layer->parameters);
    } else if (type == kDesignLoopingLayer) {
        setName = "EBY_LAYER_SET_LOOPING";
    } else if (type == 21) {
        setTieUpStitches(false);
        setName = "EBY_LAYER_SET_OSTRANE";
    }
    if (setName != nullptr) loadAndPublishParameterSet(setName);
    MMU::CRcPtrConst<PARI::CParameter> mode(
        new PARI::CParameter(kDesignLayerMode, new PARI::CVariant(static_cast<int32_t>(type))));
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender::send(mode);
}

void CEbyDesign::onMsgEBYTriggerThreadTensionStrategy(const EBYI::CMsgEBYTriggerThreadTensionStrategy&) {
    if (threadTensionCalculator_ != nullptr && threadTensionCalculator_->isOfsStrategyEnabled() &&
        threadTensionAdjuster_ != nullptr && !driveSpeedItems_.empty()) {
        threadTensionAdjuster_->setTension(driveSpeedItems_.front()->threadTension);
    }
}

void CEbyDesign::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
    if (parameter.isNull() || parameter->getId() != kDesignDraftMode || !isDesignValid(false)) return;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    if (value == nullptr || value->isNull()) return;
    const bool draft = value->asBool();
    const double ratio = getLayerTimeFactorRatio();
    for (uint32_t l = 0; l < stitches_->getLayerCount(); ++l) {
        EBYI::CEbyStitches::CLayer& layer = stitches_->getLayer(l);
        if (layer.layerType == kDesignPaintingLayer) continue;
        const double scaled = draft ? layer.layerTime / ratio : layer.layerTime * ratio;
        layer.layerTime = static_cast<int32_t>(scaled + 0.5);
    }
    sumRemainingTimes();
}

std::string CEbyDesign::formatLogLine() {
    CDriveSpeedItem* item = driveSpeedItems_.empty() ? nullptr : driveSpeedItems_.front();
    if (item == nullptr || estimateDriveSpeed_ == nullptr) return {};
    if (item->stopReason == EBYI::eMove) {
        return " " + std::to_string(item->stitchIndex) + " " + std::to_string(item->moveX) + " " +
               std::to_string(item->moveY);
    }
    const int32_t rpm = estimateDriveSpeed_->getEstimatedRpm();
    const double release = item->efRelease;
    double v = release + item->leadTimeMs / 1000.0 * rpm * 360.0 / 60.0;
    v = 2.5 * std::trunc(v / 2.5 + 1.0);
    double position = 0.0;
    int32_t steps = 0;
    if (machinePosition_ != nullptr && machinePosition_->getPosition(steps)) position = steps * 360.0 / 144.0;
    return " " + std::to_string(item->stitchIndex) + " " + std::to_string(item->moveX) + " " +
           std::to_string(item->moveY) + " " + designFormatted("%3.1f", item->baseReleaseAngle) + " " +
           designFormatted("%1.1f", item->leadTimeInput) + " " + std::to_string(rpm) + " " +
           designFormatted("%3.1f", release) + " " + designFormatted("%3.1f", v) + " " +
           designFormatted("%3.1f", position) + " " + std::to_string(item->auxValue2) + " " +
           designFormatted("%1.3f", item->threadTension) + " " + item->description;
}

void CEbyDesign::onMsgEBYTraceBufferElement(const EBYI::CMsgEBYTraceBufferElement&) {
    TCSI::ITraceController* controller = getTraceController();
    if (controller == nullptr || !controller->isLogToFileEnabled()) return;
    const std::string line = formatLogLine();
    if (line.empty()) return;
    MMU::CGenericRcPtr<BTI::ITypedWriter> writer = controller->createLogToFileWriter(kLogFileName);
    if (BTI::ITypedWriter* w = writer.get()) *w << line;
}

// ---- planning

int32_t CEbyDesign::getMinimumSpeed() { return CEbyParameterValue::getMinSpeed(); }

int32_t CEbyDesign::getLastPlannedSpeed() {
    return driveSpeedItems_.empty() ? getMinimumSpeed() : driveSpeedItems_.back()->driveSpeed;
}

int32_t CEbyDesign::getStopReasonOfStitch(uint32_t stitchIndex) {
    if (!isDesignValid(true) || !checkIndex(stitchIndex)) return EBYI::eNoStop;
    switch (stitches_->getStitch(stitchIndex).getFunctionCode()) {
        case eJump:
            return EBYI::eMove;
        case eStop:
            return EBYI::eEndOfLayer;
        case eEndOfData:
            return EBYI::eEndOfDesign;
        case eTrim:
            return EBYI::eTrim;
        case eAutoTrim:
            return EBYI::eAutoTrim;
        case eLooping:
            return EBYI::eLooping;
        case eTacking:
            return EBYI::eTacking;
        default:
            return EBYI::eNoStop;
    }
}

void CEbyDesign::accumulateMove(CDriveSpeedItem* item) {
    if (!isDesignValid(true)) return;
    const uint32_t n = static_cast<uint32_t>(nextStitchIndex_);
    if (!checkIndex(n)) return;
    const EBYI::CEbyStitches::CStitch stitch = stitches_->getStitch(n);
    switch (item->stopReason) {
        case EBYI::eEndOfLayer:
        case EBYI::eEndOfDesign:
            item->moveX = stitch.getX();
            item->moveY = stitch.getY();
            if (!driveSpeedItems_.empty()) {
                CDriveSpeedItem* last = driveSpeedItems_.back();
                if (last->stopReason == EBYI::eTrim || last->stopReason == EBYI::eAutoTrim) {
                    last->stopReason = EBYI::eNoStop;
                }
            }
            break;
        case EBYI::eMove:
            if (CEbyParameterValue::readLong(kDesignLayerMode, 0) == kDesignLoopingLayer) {
                item->moveX = stitch.getX();
                item->moveY = stitch.getY();
            } else {
                accumulateJump(item);
            }
            break;
        default:
            item->moveX = stitch.getX();
            item->moveY = stitch.getY();
            break;
    }
}

void CEbyDesign::accumulateJump(CDriveSpeedItem* item) {
    const int32_t count = static_cast<int32_t>(stitches_->getStitchCount());
    const int32_t n = nextStitchIndex_;
    int32_t i = n;
    int32_t sx = 0;
    int32_t sy = 0;
    bool runs = true;
    while (runs && i < count) {
        const EBYI::CEbyStitches::CStitch stitch = stitches_->getStitch(static_cast<uint32_t>(i));
        sx += stitch.getX();
        sy += stitch.getY();
        switch (stitch.getFunctionCode()) {
            case eDesign:
                runs = false;
                break;
            case eStop:
                if (driveSpeedItems_.empty() || driveSpeedItems_.back()->stopReason == EBYI::eMove) {
                    sx = stitch.getX();
                    sy = stitch.getY();
                    item->stopReason = EBYI::eEndOfLayer;
                    item->stitchIndex = i;
                    i = n - 1;
                    runs = false;
                } else {
                    driveSpeedItems_.back()->stopReason = EBYI::eEndOfLayer;
                    driveSpeedItems_.back()->stitchIndex = i;
                }
                break;
            case eEndOfData:
                if (!driveSpeedItems_.empty()) {
                    driveSpeedItems_.back()->stopReason = EBYI::eEndOfDesign;
                } else {
                    sx = 0;
                    sy = 0;
                    item->stopReason = EBYI::eEndOfDesign;
                    item->stitchIndex = i;
                    i = n - 1;
                }
                runs = false;
                break;
            default:
                break;
        }
        if (runs) ++i;
    }
    if (i >= count) {
        // A valid list ends with the end-of-design stitch; end the design here all the same.
        trace(TCSI::TL_ERROR, "CEbyDesign::accumulateJump(): the jump run passes the end of the design");
        item->stopReason = EBYI::eEndOfDesign;
        i = count - 1;
    }
    nextStitchIndex_ = i;
    item->moveX = sx;
    item->moveY = sy;
}

CDriveSpeedItem* CEbyDesign::createDriveSpeedItem() {
    auto* item = new CDriveSpeedItem();
    item->stopReason = getStopReasonOfStitch(static_cast<uint32_t>(nextStitchIndex_));
    accumulateMove(item);
    int32_t startX = 0;
    int32_t startY = 0;
    if (!driveSpeedItems_.empty()) {
        startX = driveSpeedItems_.back()->positionX;
        startY = driveSpeedItems_.back()->positionY;
    } else {
        const MMU::CRcPtr<EBYI::CMsgEBYHoopStatus> status = EBYI::CMsgEBYHoopStatus::getLastMessage();
        if (!status.isNull()) {
            startX = status->getPosInHoopX();
            startY = status->getPosInHoopY();
        }
    }
    const int32_t targetX = startX + item->moveX;
    const int32_t targetY = startY + item->moveY;
    item->stitchLength = designRoundedLength(item->moveX, item->moveY);
    if (threadTensionCalculator_ != nullptr) {
        item->leadTimeInput = threadTensionCalculator_->getThreadUsage(item->stitchLength);
        item->baseReleaseAngle = threadTensionCalculator_->getReleaseAngle(item->stitchLength);
    }
    item->threadTension = CEbyParameterValue::readDouble(kDesignThreadTension, 0.0);
    if (item->stopReason == EBYI::eMove && !driveSpeedItems_.empty() &&
        driveSpeedItems_.back()->stopReason == EBYI::eEndOfDesign) {
        const CStartPosition start = startPosition_ != nullptr ? *startPosition_ : CStartPosition();
        nextStitchIndex_ = start.StitchIndex >= 0 && static_cast<uint32_t>(start.StitchIndex) < getStitchCount()
                               ? start.StitchIndex
                               : 0;
        item->positionX = start.PositionX;
        item->positionY = start.PositionY;
        item->stitchIndex = nextStitchIndex_;
    } else {
        item->positionX = targetX;
        item->positionY = targetY;
        item->stitchIndex = nextStitchIndex_;
        EBYI::IEbyHoop* hoop = EBYI::IEbyHoop::getInstance();
        if (hoop != nullptr && !hoop->isPositionInAttachedHoop(targetX, targetY)) {
            item->stopReason = EBYI::eOutOfHoop;
        }
    }
    adjustDriveSpeedItem(item);
    return item;
}

CDriveSpeedItem* CEbyDesign::createReturnItem() {
    const CStartPosition start = startPosition_ != nullptr ? *startPosition_ : CStartPosition();
    nextStitchIndex_ =
        start.StitchIndex >= 0 && static_cast<uint32_t>(start.StitchIndex) < getStitchCount() ? start.StitchIndex : 0;
    auto* item = new CDriveSpeedItem();
    item->stitchIndex = nextStitchIndex_;
    item->positionX = start.PositionX;
    item->positionY = start.PositionY;
    adjustDriveSpeedItem(item);
    item->stopReason = EBYI::eMove;
    return item;
}

void CEbyDesign::fillDriveSpeedItems() {
    while (static_cast<uint32_t>(nextStitchIndex_) < getStitchCount() &&
           driveSpeedItems_.size() < static_cast<std::size_t>(maxPlannedItems_)) {
        CDriveSpeedItem* item = createDriveSpeedItem();
        driveSpeedItems_.push_back(item);
        driveSpeedUtility_->limitDeceleration(driveSpeedItems_);
        if (item->stopReason == EBYI::eEndOfDesign) {
            driveSpeedItems_.push_back(createReturnItem());
            driveSpeedUtility_->limitDeceleration(driveSpeedItems_);
        } else {
            ++nextStitchIndex_;
        }
    }
}

void CEbyDesign::calculateThreadTensions() {
    if (threadTensionCalculator_ != nullptr) threadTensionCalculator_->calculate(driveSpeedItems_, 0);
}

void CEbyDesign::loadDriveSpeedItems() {
    nextStitchIndex_ = 0;
    if (!CEbyParameterValue::hasValue(kDesignStitchIndex)) return;
    nextStitchIndex_ = CEbyParameterValue::readLong(kDesignStitchIndex, 0);
    fillDriveSpeedItems();
    calculateThreadTensions();
    for (int32_t i = 3; i <= static_cast<int32_t>(driveSpeedItems_.size()) - 4; ++i) {
        driveSpeedUtility_->smoothPeak(driveSpeedItems_, i);
    }
}

void CEbyDesign::processDriveSpeedItems() {
    if (driveSpeedItems_.empty() || static_cast<uint32_t>(nextStitchIndex_) >= getStitchCount()) return;
    CDriveSpeedItem* item = createDriveSpeedItem();
    driveSpeedItems_.push_back(item);
    adjustToMeasuredSpeed(driveSpeedItems_);
    driveSpeedUtility_->limitDeceleration(driveSpeedItems_);
    delete driveSpeedItems_.front();
    driveSpeedItems_.pop_front();
    const uint32_t count = getStitchCount();
    if (item->stopReason == EBYI::eEndOfDesign) {
        driveSpeedItems_.push_back(createReturnItem());
        driveSpeedUtility_->limitDeceleration(driveSpeedItems_);
    } else if (count > 0 && static_cast<uint32_t>(nextStitchIndex_) < count - 1) {
        ++nextStitchIndex_;
    }
    calculateThreadTensions();
    if (driveSpeedItems_.size() >= 7) {
        driveSpeedUtility_->smoothPeak(driveSpeedItems_, static_cast<int32_t>(driveSpeedItems_.size()) - 4);
    }
}

void CEbyDesign::clearDriveSpeedItems() {
    if (driveSpeedItems_.empty()) return;
    if (tieOnStitches_ != nullptr) tieOnStitches_->checkTiedOn();
    deleteItems();
}

void CEbyDesign::deleteItems() {
    for (CDriveSpeedItem* item : driveSpeedItems_) delete item;
    driveSpeedItems_.clear();
}

CEbyDesign::IDriveSpeedItem* CEbyDesign::getFirstDriveSpeedItem() {
    return driveSpeedItems_.empty() ? nullptr : driveSpeedItems_.front();
}

}  // namespace EMMCmd
