#include "emmcmdng/cebydesignng.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "ebyi/cmsgebyhoopstatus.h"
#include "ebyi/iebyhoop.h"
#include "emmcmd/cdrivespeedutility.h"
#include "emmcmd/cefsignalutility.h"
#include "emmcmd/cestimatedrivespeed.h"
#include "emmcmd/cleftoutobject.h"
#include "emmcmd/cspeedstitchlength.h"
#include "emmcmdng/cadjustthreadtension.h"
#include "emmcmdng/ccalculatethreadtension.h"
#include "emmcmdng/cebyparameteraccess.h"
#include "emmcmdng/cextmediumrampstrategy.h"
#include "emmcmdng/cextslowrampstrategy.h"
#include "emmcmdng/cfastrampstrategy.h"
#include "emmcmdng/cslowrampstrategy.h"
#include "emmcmdng/ctieonstitches.h"
#include "emmcmdng/emmcmdngtrace.h"
#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"

namespace EMMCmdNG {

namespace {

constexpr uint16_t kDesignNGTieUpStitches = PARI::TQX_TIE_UP_STITCHES;
constexpr int32_t kDesignNGUnset = INT32_MIN;  // a limit the stored object did not provide
constexpr int32_t kDesignNGLoopingSpeed = 350;

bool isExtendedMoveHoopTypeNG(int32_t type) {
    switch (type) {
        case 4:
        case 10:
        case 104:
        case 110:
        case 204:
        case 210:
        case 304:
        case 310:
            return true;
        default:
            return false;
    }
}

}  // namespace

CEbyDesignNG::CEbyDesignNG(OMThread* thread) : thread_(thread) {
    TQX_CHECK(thread != nullptr);
    extMediumRampStrategy_ = new CExtMediumRampStrategy();
    extSlowRampStrategy_ = new CExtSlowRampStrategy();
    fastRampStrategy_ = new CFastRampStrategy();
    slowRampStrategy_ = new CSlowRampStrategy();
    threadTensionAdjuster_ = new CAdjustThreadTension(thread);
}

CEbyDesignNG::~CEbyDesignNG() {
    delete tieOnStitches_;
    tieOnStitches_ = nullptr;
    delete threadTensionAdjuster_;
    threadTensionAdjuster_ = nullptr;
    delete extMediumRampStrategy_;
    delete extSlowRampStrategy_;
    delete fastRampStrategy_;
    delete slowRampStrategy_;
}

void CEbyDesignNG::initialize(SYMI::CConfirmationTokenPtr token) {
    CEbyDesign::initialize(token);
    if (tieOnStitches_ == nullptr) tieOnStitches_ = new CTieOnStitches();
}

void CEbyDesignNG::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "MaxSpeedUpperLimit", maxSpeedUpperLimit, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "MaxSpeedLowerLimit", maxSpeedLowerLimit, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "RampSwitchPosX", rampSwitchPosX, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "MaxSpeedUpperLimitDraftMode", maxSpeedUpperLimitDraftMode, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "MaxSpeedLowerLimitDraftMode", maxSpeedLowerLimitDraftMode, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "RampSwitchPosXDraftMode", rampSwitchPosXDraftMode, SERI::kMayBeLeftOut);
    SERI::addComplexAttribute(context, "EFSignalUtility", efSignalUtility_);
    SERI::addComplexAttribute(context, "DriveSpeedUtility", driveSpeedUtility_);
    SERI::addComplexAttribute(context, "AdjustThreadTension", static_cast<SERI::IComplexType*>(threadTensionAdjuster_));
    calculatorObject_ = threadTensionCalculator_;
    SERI::addComplexAttribute(context, "CalculateThreadTension", calculatorObject_, this);
}

SERI::IComplexType* CEbyDesignNG::create(const std::string& className) {
    if (className == "EMM_CalculateThreadTension") return new CCalculateThreadTension();
    trace(TCSI::TL_ERROR, "CEbyDesignNG: CalculateThreadTension of class " + className +
                              " is no thread-tension calculation; the design works without one");
    return new EMMCmd::CLeftOutObject(className);
}

bool CEbyDesignNG::loadDriveSpeedConfiguration() {
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    if (persistence == nullptr) return false;
    delete threadTensionCalculator_;
    threadTensionCalculator_ = nullptr;
    int32_t* limits[] = {&maxSpeedUpperLimit,          &maxSpeedLowerLimit,          &rampSwitchPosX,
                         &maxSpeedUpperLimitDraftMode, &maxSpeedLowerLimitDraftMode, &rampSwitchPosXDraftMode};
    static constexpr const char* kNames[] = {
        "MaxSpeedUpperLimit",          "MaxSpeedLowerLimit",          "RampSwitchPosX",
        "MaxSpeedUpperLimitDraftMode", "MaxSpeedLowerLimitDraftMode", "RampSwitchPosXDraftMode"};
    for (int32_t* limit : limits) *limit = kDesignNGUnset;
    calculatorObject_ = nullptr;
    const bool loaded = persistence->loadObject(*this);
    for (std::size_t i = 0; i < std::size(limits); ++i) {
        if (*limits[i] != kDesignNGUnset) continue;
        *limits[i] = 0;
        trace(TCSI::TL_WARNING, std::string("EMM_DriveSpeedConfig provides no ") + kNames[i] + ": 0");
    }
    threadTensionCalculator_ = dynamic_cast<EMMCmd::ICalculateThreadTension*>(calculatorObject_);
    if (threadTensionCalculator_ == nullptr) delete calculatorObject_;
    // Read as a part of this object, the calculation chooses its strategy now that it has its list.
    if (auto* calculation = dynamic_cast<CCalculateThreadTension*>(threadTensionCalculator_)) {
        calculation->chooseStrategy();
    }
    calculatorObject_ = nullptr;
    if (!loaded) trace(TCSI::TL_ERROR, "CEbyDesignNG: EMM_DriveSpeedConfig cannot be loaded");
    return loaded;
}

bool CEbyDesignNG::hasPersistenceOwner() { return PLAI::IPersistenceMGR::getInstance() != nullptr; }

double CEbyDesignNG::getLayerTimeFactor() {
    return CEbyParameterAccess::getInstance()->isDraftModeEnabled() ? draftLayerTimeFactor_ : layerTimeFactor_;
}

bool CEbyDesignNG::isExtendedMoveHoop() {
    const MMU::CRcPtr<EBYI::CMsgEBYHoopStatus> status = EBYI::CMsgEBYHoopStatus::getLastMessage();
    return !status.isNull() && isExtendedMoveHoopTypeNG(status->getHoopType());
}

double CEbyDesignNG::getHoopSpeedFactor() { return isExtendedMoveHoop() ? extendedHoopTimeFactor_ : 1.0; }

double CEbyDesignNG::getStitchTimeMs(int32_t dx, int32_t dy) {
    const int16_t x = speedStitchLength_->lookupX(static_cast<uint16_t>(std::abs(dx)));
    const int16_t y = speedStitchLength_->lookupY(static_cast<uint16_t>(std::abs(dy)));
    double t = (std::max(x, y) + 3) * 360 / 187.5;
    const int32_t maximum = CEbyParameterAccess::getInstance()->getSpeedLimitMax();
    if (t > 0.0 && maximum > 0 && maximum < 60000.0 / t) t = 60000.0 / maximum;
    return t;
}

void CEbyDesignNG::setTieUpStitches(bool flag) {
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(
        MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(kDesignNGTieUpStitches, new PARI::CVariant(flag))));
}

int32_t CEbyDesignNG::getSpeedUpperLimit() {
    return CEbyParameterAccess::getInstance()->isDraftModeEnabled() ? maxSpeedUpperLimitDraftMode : maxSpeedUpperLimit;
}

int32_t CEbyDesignNG::getSpeedLowerLimit() {
    return CEbyParameterAccess::getInstance()->isDraftModeEnabled() ? maxSpeedLowerLimitDraftMode : maxSpeedLowerLimit;
}

int32_t CEbyDesignNG::getRampSwitchPosX() {
    return CEbyParameterAccess::getInstance()->isDraftModeEnabled() ? rampSwitchPosXDraftMode : rampSwitchPosX;
}

int32_t CEbyDesignNG::getRampSpeed(int32_t x) {
    EBYI::IEbyHoop* hoop = EBYI::IEbyHoop::getInstance();
    if (hoop == nullptr) return 0;
    const int32_t upper = getSpeedUpperLimit();
    const int32_t lower = getSpeedLowerLimit();
    const int32_t width = 2 * hoop->getHoopCentreX();
    if (width == 0) return upper;
    return static_cast<int32_t>(upper + static_cast<double>(x) * (lower - upper) / width);
}

int32_t CEbyDesignNG::getParameterSpeedLimit() {
    CEbyParameterAccess* access = CEbyParameterAccess::getInstance();
    const int32_t limit =
        static_cast<int32_t>(access->getSpeedLimitMax() * access->getSliderPositionMax() / 100.0 + 0.5);
    return std::max(limit, access->getSpeedLimitMin());
}

CEbyDesignNG::CAxis CEbyDesignNG::calculateAxis(double distance, EMMCmd::CDriveSpeedItem* item, double leadTimeInput) {
    EMMCmd::IDriveSpeedStrategy* strategy = nullptr;
    if (item->useExtMoveCmd) {
        if (item->positionX > getRampSwitchPosX()) {
            strategy = extSlowRampStrategy_;
            item->rampSetId = 4;
        } else {
            strategy = extMediumRampStrategy_;
            item->rampSetId = 3;
        }
    } else {
        strategy = distance > fastRampMinDistance_ ? fastRampStrategy_ : slowRampStrategy_;
    }
    CAxis axis;
    axis.leadTimeMs = strategy->getLeadTimeMs(leadTimeInput, *efSignalUtility_);
    axis.releaseAngle =
        efSignalUtility_->getEfReleaseAngle(getLastPlannedSpeed(), axis.leadTimeMs, item->baseReleaseAngle);
    axis.moveTimeMs = strategy->getMoveTimeMs(distance, *efSignalUtility_);
    axis.speed = efSignalUtility_->getSpeedForRelease(axis.releaseAngle, axis.moveTimeMs);
    return axis;
}

void CEbyDesignNG::calculateItemSpeed(EMMCmd::CDriveSpeedItem* item, double dx, double dy) {
    const double correction = efSignalUtility_->getDirectionCorrection(dx, dy) + item->leadTimeInput;
    const CAxis x = calculateAxis(std::fabs(dx), item, correction);
    const CAxis y = calculateAxis(std::fabs(dy), item, correction);
    const int32_t minimum = getMinimumSpeed();
    const int32_t upper = item->useExtMoveCmd ? getSpeedUpperLimit() : getParameterSpeedLimit();
    const CAxis& limiting = x.speed <= y.speed ? x : y;
    item->leadTimeMs = limiting.leadTimeMs;
    item->setEfRelease(limiting.releaseAngle);
    item->moveTimeMs = limiting.moveTimeMs;
    int32_t speed = minimum;
    if (item->stopReason == EBYI::eLooping || item->stopReason == EBYI::eTacking) {
        speed = kDesignNGLoopingSpeed;
    } else if (item->stopReason == EBYI::eNoStop) {
        speed = std::min({x.speed, y.speed, upper});
    }
    item->desiredSpeed = speed;
    if (item->useExtMoveCmd && !CEbyParameterAccess::getInstance()->isEnduranceTestActive()) {
        speed = std::min(speed, getRampSpeed(item->positionX));
    }
    speed = std::min(speed, driveSpeedUtility_->getAccelerationLimit(getLastPlannedSpeed()));
    item->driveSpeed = std::max(speed, minimum);
}

void CEbyDesignNG::adjustDriveSpeedItem(EMMCmd::CDriveSpeedItem* item) {
    item->useExtMoveCmd = isExtendedMoveHoop();
    calculateItemSpeed(item, item->moveX / 10.0, item->moveY / 10.0);
}

void CEbyDesignNG::adjustToMeasuredSpeed(EMMCmd::CDriveSpeedItemQueue& queue) {
    if (queue.empty() || estimateDriveSpeed_ == nullptr) return;
    int32_t rpm = estimateDriveSpeed_->getEstimatedRpm();
    const int32_t minimum = getMinimumSpeed();
    const bool endurance = CEbyParameterAccess::getInstance()->isEnduranceTestActive();
    for (EMMCmd::CDriveSpeedItem* item : queue) {
        const double release = efSignalUtility_->getEfReleaseAngle(rpm, item->leadTimeMs, item->baseReleaseAngle);
        item->setEfRelease(release);
        int32_t speed = efSignalUtility_->getSpeedForRelease(release, item->moveTimeMs);
        if (item->useExtMoveCmd && !endurance) speed = std::min(speed, getRampSpeed(item->positionX));
        speed = std::min(speed, driveSpeedUtility_->getAccelerationLimit(rpm));
        speed = std::max(speed, minimum);
        if (speed < item->driveSpeed) item->driveSpeed = speed;
        rpm = speed;
    }
}

}  // namespace EMMCmdNG
