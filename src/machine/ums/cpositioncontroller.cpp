#include "ums/cpositioncontroller.h"

#include <algorithm>

#include "fatal/assertionfailed.h"
#include "framework/ommainthread.h"
#include "iopi/idigitalinput.h"
#include "iopi/iiopointmgr.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cpublicparamsetpacker.h"
#include "pari/cvariant.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"
#include "ums/cblockingcontroller.h"
#include "ums/cdisablestartmanager.h"
#include "ums/cdrive.h"
#include "ums/cexceptionconsumer.h"
#include "ums/cimmediatelybeforestartcontrol.h"
#include "ums/cmanager2encoder.h"
#include "ums/cmintimemanager.h"
#include "ums/cspeeddistancemanager.h"
#include "ums/cusscontrol.h"
#include "ums/cwindowencodermanager.h"
#include "ums/umsevents.h"
#include "tcsi/cpackagetrace.h"

namespace UMS {

namespace {
TCSI::CPackageTrace ptrace{"UMS_CPositionControl", TCSI::TL_WARNING};

std::string pcNum(int64_t value) { return std::to_string(value); }

void pcInfo(const std::string& text) {
    if (ptrace.isEnabled(TCSI::TL_INFO)) ptrace(TCSI::TL_INFO, text);
}

uint32_t pcMin(uint32_t a, uint32_t b) { return a < b ? a : b; }
}  // namespace

CPositionController::CPositionController(OMThread* thread)
    : OMReactive(thread),
      blocking_(std::make_unique<CBlockingController>(thread)),
      disableStart_(std::make_unique<CDisableStartManager>()),
      beforeStart_(std::make_unique<CImmediatelyBeforeStartControl>(this)),
      speedDistance_(std::make_unique<CSpeedDistanceManager>()),
      parameters_(std::make_unique<PARI::CPublicParamSetPacker>("UMS")) {
    using C = CPositionController;
    auto waiting = chart_.leaf("waitForCommand")
                       .tag(waitForCommand)
                       .entry([](C& o) {
                           o.disableStart_->clearStarted();
                           if (o.exceptionConsumer_) o.exceptionConsumer_->deactivate();
                       })
                       .exit([](C& o) {
                           if (o.exceptionConsumer_) o.exceptionConsumer_->activate();
                       });
    auto beforeStart = chart_.leaf("waitForImmediatelyBeforeStart").tag(waitForImmediatelyBeforeStart);
    auto minTime = chart_.leaf("waitForMinTimeMgr").tag(waitForMinTimeMgr);
    auto moving = chart_.orState("moving");
    auto windowReached = chart_.leaf("waitForWindowReached", moving)
                             .tag(waitForWindowReached)
                             .entry([](C& o) {
                                 o.blocking_->startMeasure();
                                 o.CMsgUMSDriveStateSender::send(1);
                             })
                             .exit([](C& o) {
                                 o.blocking_->stopMeasure();
                                 o.CMsgUMSDriveStateSender::send(0);
                             });
    auto exceptionState = chart_.leaf("exception", moving).tag(exception).entry(&C::setExceptionSpeed);

    using NewCommand = toUMSreceivedNewCommand_CPositionController_Event;
    chart_.on<NewCommand>(waiting)
        .guard(&C::acceptCommand)
        .action([](C& o) { o.beforeStart_->requestConfirmation(); })
        .to(beforeStart);
    chart_.on<toDenyStart_CPositionController_Event>(beforeStart).action(&C::finishMove).to(waiting);
    chart_.on<NewCommand>(beforeStart)
        .guard([](C& o) { return !o.restartCommand(); })
        .action(&C::finishMove)
        .to(waiting);
    chart_.on<toConfirmStart_CPositionController_Event>(beforeStart)
        .action([](C& o) { o.minTimeManager_->wantStart(); })
        .to(minTime);
    chart_.on<toStartRefuse_CPositionController_Event>(minTime).action(&C::refuseStart).to(waiting);
    chart_.on<toStartAccept_CPositionController_Event>(minTime)
        .action([](C& o) {
            o.applySpeed();
            o.reportStarted();
        })
        .to(windowReached);
    chart_.on<NewCommand>(minTime)
        .guard([](C& o) { return !o.restartCommand(); })
        .action([](C& o) {
            o.finishMove();
            o.minTimeManager_->cancelStart();
        })
        .to(waiting);
    chart_.on<toUMSwindowReached_CPositionController_Event>(windowReached).action(&C::finishMove).to(waiting);
    chart_.on<NewCommand>(windowReached)
        .guard([](C& o) { return !o.retargetMove(); })
        .action(&C::finishMove)
        .to(waiting);
    chart_.on<toExceptionStop_CPositionController_Event>(windowReached).action(&C::abortMove).to(waiting);
    chart_.on<toExceptionStart_CPositionController_Event>(windowReached).to(exceptionState);
    chart_.on<NewCommand>(exceptionState).action([](C& o) {
        o.supersedeCommand();
        o.command_ = o.received_;
    });
    chart_.on<toExceptionStop_CPositionController_Event>(exceptionState).action(&C::abortMove).to(waiting);
    setRootState(chart_.getRoot());
}

CPositionController::~CPositionController() {
    // Stopped before this part is gone, as a tick may be running meanwhile.
    MSGI::CMsgTimer::CMsgTimerReceiver::stop();
    setRootState(nullptr);
    exceptionConsumer_.reset();
}

void CPositionController::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ExceptionSpeed", exceptionSpeed_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "MinTimeAcc", minTimeAcc_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "StopAfterOneRotation", stopAfterOneRotation_, SERI::kMayBeLeftOut);
    SERI::addComplexAttribute(context, "BlockingController", blocking_.get());
    SERI::addComplexAttribute(context, "SpeedDistanceManager", speedDistance_.get());
}

bool CPositionController::readConfiguration() {
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    const bool loaded = persistence != nullptr && persistence->loadObject(*this);
    const bool parameters = parameters_->load();
    return loaded && parameters;
}

void CPositionController::initialize(SYMI::CConfirmationTokenPtr token) {
    exceptionConsumer_ = std::make_unique<CExceptionConsumer>(this, exceptionSpeed_, OMReactive::getThread());
    exceptionConsumer_->initialize(token);
    ussControl_ = std::make_unique<CUSSControl>();
    TQX_CHECK(blocking_->startBehavior());
    registerForLimit(speedLimitName_, true);
    registerForLimit(accelerationLimitName_, true);
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (points != nullptr && points->existsIOPoint("diSpeed2")) {
        speedInput_ = IOPI::IDigitalInput::fromIOPoint(points->getIOPoint("diSpeed2"));
    }
    if (speedInput_ == nullptr || !speedInput_->initialize() || !speedInput_->start()) token->confirmFailed();
    speedLimit_ = CCVI::CMsgCCVLimit::getLimitAsInt(speedLimitName_, true);
    accelerationLimit_ = CCVI::CMsgCCVLimit::getLimitAsInt(accelerationLimitName_, true);
}

bool CPositionController::startBehavior() {
    TQX_CHECK(OMReactive::getThread() != OMMainThread::instance(false));
    return OMReactive::startBehavior();
}

void CPositionController::onFatalError() {
    toExceptionStop();
    if (ussControl_) ussControl_->release();
}

void CPositionController::toConfirmStart() { dispatchNow<toConfirmStart_CPositionController_Event>(); }
void CPositionController::toDenyStart() { dispatchNow<toDenyStart_CPositionController_Event>(); }
void CPositionController::toExceptionStart() { dispatchNow<toExceptionStart_CPositionController_Event>(); }
void CPositionController::toExceptionStop() { dispatchNow<toExceptionStop_CPositionController_Event>(); }
void CPositionController::toStartAccept() { dispatchNow<toStartAccept_CPositionController_Event>(); }
void CPositionController::toStartRefuse() { dispatchNow<toStartRefuse_CPositionController_Event>(); }
void CPositionController::toUMSreceivedNewCommand() {
    dispatchNow<toUMSreceivedNewCommand_CPositionController_Event>();
}
void CPositionController::toUMSwindowReached() { dispatchNow<toUMSwindowReached_CPositionController_Event>(); }

void CPositionController::onMsgUMSMoveToWindow(const UMSI::CMsgUMSMoveToWindow& message) {
    received_.Id = static_cast<int32_t>(message.getSerialNumber());
    received_.Speed = message.getSpeed();
    received_.Rotations = static_cast<int32_t>(message.getRotations());
    received_.WindowName = message.getWindowName();
    received_.Direction = message.getDirection();
    received_.SoftStop = message.getSoftStop();
    received_.Ramp = 0;
    toUMSreceivedNewCommand();
}

void CPositionController::onMsgCCVLimit(const CCVI::CMsgCCVLimit& message) {
    if (!message.getMax()) return;
    if (message.getName() == speedLimitName_) {
        speedLimit_ = message.getValueAsInt();
        updateSpeed();
    } else if (message.getName() == accelerationLimitName_) {
        accelerationLimit_ = message.getValueAsInt();
    }
}

void CPositionController::setMaxSpeedFromWindowControl(uint32_t maxSpeed, bool useBrake) {
    pcInfo("set Max Speed from WindowControl to " + pcNum(maxSpeed));
    uint32_t limit = maxSpeed;
    MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(kSpeedLimitId);
    if (!parameter.isNull()) {
        if (const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true)) {
            if (value->isNumeric()) limit = pcMin(limit, static_cast<uint32_t>(value->asLong()));
        }
    }
    windowControlLimit_ = static_cast<int32_t>(pcMin(limit, static_cast<uint32_t>(kNoLimit)));
    useBrake_ = useBrake;
    updateSpeed();
}

void CPositionController::answer(int32_t state, int32_t reason) {
    CMsgUMSResultSender::send(command_.Id, state, static_cast<uint32_t>(command_.Rotations), reason);
}

bool CPositionController::ussRequest(bool keepActive) {
    return ussControl_ != nullptr && ussControl_->request(keepActive);
}

void CPositionController::ussRelease() {
    if (ussControl_) ussControl_->release();
}

void CPositionController::unregisterWindow() {
    if (window_ == nullptr) return;
    registerWindow(window_, false, false, nullptr);
    window_ = nullptr;
}

bool CPositionController::exceptionWaits() const {
    return exceptionConsumer_ != nullptr && exceptionConsumer_->isWaitingForPosition();
}

uint32_t CPositionController::tableSpeedForWindow() const {
    return speedDistance_->getMaxSpeed(window_ != nullptr ? window_->getSize() : 0);
}

bool CPositionController::acceptCommand() {
    command_ = received_;
    bool taken = false;
    if (disableStart_->checkStart()) {
        answer(-1, eStartDisabled);
    } else {
        unknownWindow_ = false;
        const bool turn = startCommand();
        if (unknownWindow_) {
            // A window nobody knows: refused before the drive is touched.
            answer(-1, eStartDisabled);
        } else if (!turn) {
            unregisterWindow();
            ussRequest(command_.SoftStop);
            ussRelease();
            answerFinished();
        } else if (!ussRequest(command_.SoftStop)) {
            unregisterWindow();
            answer(-1, eSecurity);
        } else if (exceptionConsumer_ != nullptr && !exceptionConsumer_->isStartAllowed()) {
            blocking_->raiseBlocked();
            unregisterWindow();
            answer(-1, eException);
            command_.SoftStop = false;
            ussControl_->request(false);
            ussRelease();
        } else {
            taken = true;
        }
    }
    if (!taken) disableStart_->clearStarted();
    return taken;
}

bool CPositionController::startCommand() {
    if (command_.WindowName == stopKeyword_) {
        if (command_.Direction == 0) command_.Direction = 1;
        return false;
    }
    if (command_.WindowName.empty()) {
        command_.Ramp = command_.Rotations;
        command_.Rotations = kNoLimit;
        command_.SoftStop = false;
        if (command_.Direction == 0) command_.Direction = 1;
        return true;
    }
    TQX_CHECK(window_ == nullptr);
    window_ = registerWindow(command_.WindowName, true, false, nullptr);
    if (window_ == nullptr) {
        unknownWindow_ = true;
        return false;
    }
    command_.Ramp = 0;
    if (command_.Direction == 0) {
        if (window_->isInWindow()) return false;
        command_.Direction = computeDirection();
        return true;
    }
    if (command_.Rotations == 0) {
        command_.Rotations = -1;
        return !window_->isInWindow();
    }
    command_.Rotations -= 1;
    return true;
}

int32_t CPositionController::computeDirection() {
    CWindowEncoderManager* manager = getManager();
    uint32_t position = 0;
    if (manager == nullptr || !manager->getPosition(position)) return 0;
    const uint32_t size = manager->getEncoderSize();
    const uint32_t start = window_->getStart();
    const uint32_t stop = window_->getStop();
    const uint32_t forth = (start + size - position % size) % size;
    const uint32_t back = (position % size + size - stop % size) % size;
    const int32_t direction = back < forth ? -1 : 1;
    pcInfo("ActualPosition: " + pcNum(position) + " Start: " + pcNum(start) + " Stop: " + pcNum(stop));
    pcInfo("DistanceForth: " + pcNum(forth) + " DistanceBack: " + pcNum(back) + " Direction: " + pcNum(direction));
    return direction;
}

uint32_t CPositionController::accelerationRamp(uint32_t ramp) const {
    if (accelerationLimit_ < accelerationThreshold_ &&
        (ramp <= 1 || ramp > static_cast<uint32_t>(accelerationLimit_))) {
        return static_cast<uint32_t>(accelerationLimit_);
    }
    return ramp;
}

void CPositionController::applySpeed() {
    commandedSpeed_ = static_cast<int32_t>(command_.Speed);
    directionSign_ = command_.Direction == -1 ? -1 : 1;
    uint32_t s = pcMin(command_.Speed, static_cast<uint32_t>(windowControlLimit_));
    s = pcMin(s, static_cast<uint32_t>(speedLimit_));
    if (window_ != nullptr && command_.Rotations == 0) s = pcMin(s, tableSpeedForWindow());
    if (exceptionWaits()) s = pcMin(s, exceptionSpeed_);
    const int32_t speed = static_cast<int32_t>(s) * directionSign_;
    if (CWindowEncoderManager* manager = getManager()) manager->setSpeedSetpoint(speed);
    uint32_t ramp = static_cast<uint32_t>(command_.Ramp);
    if (drive_ != nullptr && drive_->getSpeed() < s) ramp = accelerationRamp(ramp);
    if (drive_ != nullptr) drive_->setSpeed(speed, ramp);
}

void CPositionController::updateSpeed() {
    if (commandedSpeed_ == 0) return;
    uint32_t s = static_cast<uint32_t>(commandedSpeed_);
    if (window_ != nullptr && command_.Rotations == 0) s = pcMin(s, tableSpeedForWindow());
    if (exceptionWaits()) s = pcMin(s, exceptionSpeed_);
    s = pcMin(s, static_cast<uint32_t>(windowControlLimit_));
    s = pcMin(s, static_cast<uint32_t>(speedLimit_));
    uint32_t ramp = useBrake_ ? 0 : 1;
    if (drive_ != nullptr && drive_->getSpeed() < s) ramp = accelerationRamp(minTimeAcc_);
    const int32_t speed = static_cast<int32_t>(s) * directionSign_;
    if (drive_ != nullptr) drive_->setSpeed(speed, ramp);
    if (CWindowEncoderManager* manager = getManager()) manager->setSpeedSetpoint(speed);
}

void CPositionController::setExceptionSpeed() {
    commandedSpeed_ = static_cast<int32_t>(exceptionSpeed_);
    command_.Speed = exceptionSpeed_;
    if (CWindowEncoderManager* manager = getManager()) manager->setSpeedSetpoint(static_cast<int32_t>(exceptionSpeed_));
    if (drive_ != nullptr) drive_->setSpeed(static_cast<int32_t>(exceptionSpeed_) * directionSign_, 0);
}

void CPositionController::onWindow(const std::string&, bool inWindow, int32_t, uint32_t, void*) {
    if (inWindow) {
        pcInfo("InWindow rotationsleft: " + pcNum(command_.Rotations));
        if (command_.Rotations == 0) {
            if (testPositionSpeed()) {
                toUMSwindowReached();
            } else {
                applySpeed();
                if (stopAfterOneRotation_) command_.Rotations = -1;
            }
        } else if (command_.Rotations < 0) {
            pcInfo("stop because rotations-1");
            toUMSwindowReached();
        }
        return;
    }
    pcInfo("OutWindow rotationsleft: " + pcNum(command_.Rotations));
    if (command_.Rotations > 0) {
        command_.Rotations -= 1;
        if (command_.Rotations == 0) applySpeed();
    }
}

bool CPositionController::testPositionSpeed() {
    if (window_ == nullptr) return true;
    CWindowEncoderManager* manager = getManager();
    uint32_t start = window_->getStart();
    uint32_t stop = window_->getStop();
    const uint32_t size = manager != nullptr ? manager->getEncoderSize() : 0;
    uint32_t speed = 2147483647u;
    if (speedInput_ != nullptr) speedInput_->getValue(speed);
    uint32_t position = 0;
    if (manager == nullptr || !manager->getPosition(position)) position = 0;
    const int32_t direction = manager != nullptr ? manager->getDirection() : 0;
    if (start > stop) stop += size;
    uint32_t distance;
    if (stop - start == size - 1) {
        distance = size;
    } else if (direction == -1) {
        if (start > position) position += size;
        distance = position - start;
    } else {
        if (stop < position) {
            start += size;
            stop += size;
        }
        distance = stop - position;
    }
    if (distance > size) ptrace(TCSI::TL_ERROR, "distance calculation wrong!!!");
    const uint32_t m = speedDistance_->getMaxSpeed(distance);
    const uint32_t limit = m + m / 10;
    const bool result = speed <= limit;
    pcInfo("testPositionSpeed: start=" + pcNum(start) + " stop=" + pcNum(stop) + " Position =" + pcNum(position) +
           " dir =" + pcNum(direction));
    pcInfo("testPositionSpeed: distance=" + pcNum(distance) + " Speed=" + pcNum(speed) + " ret=" + pcNum(result));
    return result;
}

void CPositionController::finishMove() {
    command_.Speed = 0;
    applySpeed();
    unregisterWindow();
    if (answered_) {
        answered_ = false;
    } else {
        answerFinished();
    }
    ussRelease();
}

void CPositionController::abortMove() {
    command_.Speed = 0;
    applySpeed();
    command_.SoftStop = false;
    ussRequest(false);
    unregisterWindow();
    answer(-1, eException);
    ussRelease();
}

void CPositionController::supersedeCommand() {
    unregisterWindow();
    answer(-1, eSuperseded);
}

void CPositionController::refuseStart() {
    unregisterWindow();
    answer(-1, eStartDisabled);
    ussRelease();
}

bool CPositionController::restartCommand() {
    supersedeCommand();
    command_ = received_;
    unknownWindow_ = false;
    const bool turn = startCommand();
    if (unknownWindow_) {
        answer(-1, eStartDisabled);
        answered_ = true;
    }
    if (turn) {
        ussRequest(command_.SoftStop);
    } else {
        ussRelease();
    }
    return turn;
}

bool CPositionController::retargetMove() {
    supersedeCommand();
    command_ = received_;
    unknownWindow_ = false;
    bool goesOn = startCommand();
    if (unknownWindow_) {
        answer(-1, eStartDisabled);
        answered_ = true;
    }
    if (goesOn) {
        applySpeed();
        answer(1, eNone);
    } else {
        pcInfo("Command InWindow!");
        if (window_ != nullptr) {
            if (testPositionSpeed()) {
                pcInfo("StopDrive!");
                unregisterWindow();
            } else {
                answer(1, eNone);
                applySpeed();
                pcInfo("Dont Stop Drive!");
                goesOn = true;
            }
        }
    }
    ussRequest(command_.SoftStop);
    if (!goesOn) {
        pcInfo("StopDrive! here");
        ussRelease();
    }
    return goesOn;
}

}  // namespace UMS
