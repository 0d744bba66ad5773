#include "mac/cstartupmodeinvestigator.h"

#include "auci/iautomaticupdatecontrollermgr.h"
#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "msbi/cmsgsysteminitialized.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/iparameterset.h"
#include "srci/isrcmgr.h"
#include "framework/omtimeout.h"
#include "mac/cmacautorunner.h"
#include "mac/cmodecontroller.h"
#include "mac/cstartupkeystate.h"
#include "mac/macevents.h"
#include "mac/mactrace.h"
#include "symi/isystemmgr.h"
#include "symi/erunmodes.h"
#include "fatal/assertionfailed.h"
#include "tcsi/ctracesource.h"
#include "vfm/ckeycodehandler.h"

namespace MAC {

namespace {
// The condition item "AttachEmbroideryModule".
constexpr int32_t kAttachEmbroideryModule = 5;

// The monitor's name of a state.
const char* stateName(CStartupModeInvestigator::EState state) {
    switch (state) {
        case CStartupModeInvestigator::StartingUp:
            return "StartingUp";
        case CStartupModeInvestigator::AutomaticUpdate:
            return "AutomaticUpdate";
        case CStartupModeInvestigator::ProductionTest:
            return "ProductionTest";
        case CStartupModeInvestigator::WelcomeScreen:
            return "WelcomeScreen";
        case CStartupModeInvestigator::InvestigationDone:
            return "InvestigationDone";
        case CStartupModeInvestigator::Idle:
            break;
    }
    return "not started";
}
}  // namespace

CStartupModeInvestigator::CStartupModeInvestigator(CModeController* controller, OMThread* thread,
                                                   const PARI::IParameterSet* group)
    : OMReactive(thread), controller_(controller), group_(group) {
    TQX_CHECK(controller != nullptr && thread != nullptr);
    keyCodeHandler_ = new VFM::CKeyCodeHandler(thread);
    serviceKey_ = new CStartupKeyState(kServiceKeyFunction, keyCodeHandler_, thread);
    secondKey_ = new CStartupKeyState(kSecondKeyFunction, keyCodeHandler_, thread);
    subscribe(kStitchRegulatorFootParameter, true);
}

CStartupModeInvestigator::~CStartupModeInvestigator() {
    const EState state = state_.load();
    TQX_CHECK(state == Idle || state == InvestigationDone);
    subscribe(kStitchRegulatorFootParameter, false);
    cancelTimeout(welcomeTimeout_);
    delete serviceKey_;
    delete secondKey_;
    delete keyCodeHandler_;
}

bool CStartupModeInvestigator::forgetTimeout(OMTimeout* timeout) {
    if (timeout == nullptr || timeout != welcomeTimeout_) return false;
    welcomeTimeout_ = nullptr;
    return true;
}

void CStartupModeInvestigator::post(IExfEvent* event) { TQX_CHECK(send(event)); }

void CStartupModeInvestigator::initialize(SYMI::CConfirmationTokenPtr token) {
    if (!startBehavior()) token->confirmFailed();
    if (!keyCodeHandler_->startBehavior()) {
        token->confirmFailed();
        return;
    }
    serviceKey_->initialize(token);
    secondKey_->initialize(token);
}

void CStartupModeInvestigator::deinitializeKeyStates(SYMI::CConfirmationTokenPtr token) {
    serviceKey_->deinitialize(token);
    secondKey_->deinitialize(token);
}

void CStartupModeInvestigator::deinitialize(SYMI::CConfirmationTokenPtr token) {
    deinitializeKeyStates(token);
    post(new evMACDeInit(token));
}

void CStartupModeInvestigator::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) {
    MMU::CRcPtrConst<PARI::CParameter> parameter = message->getParameter();
    if (parameter.isNull() || parameter->getId() != kStitchRegulatorFootParameter) return;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    // A value that is no truth value counts as none.
    stitchRegulatorFoot_ = value != nullptr && (value->isBool() || value->isNumeric()) && value->asBool();
}

void CStartupModeInvestigator::rootStateEnterDefault() { state_.store(StartingUp); }

void CStartupModeInvestigator::onAutomaticUpdatePreferredMode(int32_t flag, int32_t subMode, int32_t runMode) {
    post(new evMACAutomaticUpdate(flag, subMode, runMode));
}

void CStartupModeInvestigator::onProductionTestPreferredMode(int32_t flag, int32_t subMode, int32_t runMode) {
    post(new evMACProductionTest(flag, subMode, runMode));
}

void CStartupModeInvestigator::enterAutomaticUpdate() {
    state_.store(AutomaticUpdate);
    AUCI::IAutomaticUpdateControllerMGR* manager = AUCI::IAutomaticUpdateControllerMGR::instance();
    AUCI::IAUCPreferredModeProvider* provider = manager != nullptr ? manager->getAutomaticUpdateController() : nullptr;
    if (provider != nullptr) {
        provider->getPreferredMode(this);
    } else {
        onAutomaticUpdatePreferredMode(0, 0, 0);
    }
}

void CStartupModeInvestigator::enterProductionTest() {
    state_.store(ProductionTest);
    SRCI::ISRCMGR* manager = SRCI::ISRCMGR::getInstance();
    SRCI::IPreferredModeProvider* tester = manager != nullptr ? manager->getPreferredModeProvider() : nullptr;
    if (tester != nullptr) {
        tester->requestPreferredMode(this);
    } else {
        onProductionTestPreferredMode(0, 0, 0);
    }
}

void CStartupModeInvestigator::choose(int32_t runMode, int32_t subMode) {
    controller_->enterInitialRunMode(runMode, subMode);
    deinitializeKeyStates(SYMI::CConfirmationTokenPtr());
    state_.store(InvestigationDone);
}

void CStartupModeInvestigator::afterProductionTest() {
    if (serviceKey_->isPressed()) {
        choose(SYMI::RM_SERVICE, SYMI::SM_IDLE);
        return;
    }
    CMACAutorunner autorunner;
    if (autorunner.load()) {
        int32_t runMode = 0;
        int32_t subMode = 0;
        const bool found = autorunner.getModes(runMode, subMode);
        if (found) {
            controller_->enterInitialRunMode(runMode, subMode);
            deinitializeKeyStates(SYMI::CConfirmationTokenPtr());
        }
        autorunner.runScript();
        if (found) {
            state_.store(InvestigationDone);
            return;
        }
    }
    enterWelcomeScreen();
}

void CStartupModeInvestigator::enterWelcomeScreen() {
    state_.store(WelcomeScreen);
    const std::string welcomeText = getWelcomeText();
    if (MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance()) {
        if (MSBI::IMsgBus* bus = manager->getMsgBus())
            bus->sendMsg(new MSBI::CMsgSystemInitialized(welcomeText.c_str()));
    }
    welcomeTimeout_ = scheduleTimeout(welcomeText == "DEBUG" ? kWelcomeDebugMs : kWelcomeMs, nullptr);
}

std::string CStartupModeInvestigator::getWelcomeText() const {
    if (group_ == nullptr) return std::string();
    const PARI::CParameter* parameter = group_->getParameter(kWelcomeTextParameter);
    const PARI::CVariant* value = parameter != nullptr ? parameter->getValue(PARI::CParameter::TEMP, true) : nullptr;
    return value != nullptr && value->isString() ? value->asString() : std::string();
}

void CStartupModeInvestigator::decideFromEquipment() {
    if (stitchRegulatorFoot_) {
        choose(SYMI::RM_STITCH_REGULATOR, SYMI::SM_STITCH_REGULATOR_DQP_SEWING);
        return;
    }
    // An item never published counts as fulfilled.
    if (SYMI::ISystemMGR::instance()->isSubSystemRegistered("EBY") &&
        CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(kAttachEmbroideryModule)) {
        choose(SYMI::RM_EMBROIDERY, 0);
        return;
    }
    choose(SYMI::RM_SEWING, 0);
}

int CStartupModeInvestigator::rootStateDispatch() {
    IExfEvent* event = getCurrentEvent();
    if (event == nullptr) return 0;
    const EState state = state_.load();
    if (event->isTypeOf(OMTimeoutEventId)) {
        if (state == WelcomeScreen && event == welcomeTimeout_) {
            welcomeTimeout_ = nullptr;
            decideFromEquipment();
            return 1;
        }
        return 0;
    }
    switch (event->getId()) {
        case evMACDeInit_id:
            if (state == InvestigationDone || state == Idle) return 0;
            cancelTimeout(welcomeTimeout_);
            deinitializeKeyStates(static_cast<evMACDeInit*>(event)->token);
            state_.store(InvestigationDone);
            return 1;
        case evMACSystemManagerDone_id:
            if (state != StartingUp) return 0;
            enterAutomaticUpdate();
            return 1;
        case evMACAutomaticUpdate_id: {
            if (state != AutomaticUpdate) return 0;
            auto* e = static_cast<evMACAutomaticUpdate*>(event);
            if (e->flag != 0) {
                choose(e->runMode, e->subMode);
            } else {
                enterProductionTest();
            }
            return 1;
        }
        case evMACProductionTest_id: {
            if (state != ProductionTest) return 0;
            auto* e = static_cast<evMACProductionTest*>(event);
            if (e->flag != 0) {
                choose(e->runMode, e->subMode);
            } else {
                afterProductionTest();
            }
            return 1;
        }
        case evMACEnterInitialMode_id:
            if (state != WelcomeScreen) return 0;
            cancelTimeout(welcomeTimeout_);
            decideFromEquipment();
            return 1;
        default:
            return 0;
    }
}

bool CStartupModeInvestigator::getCurrentStateName(std::string& name) const {
    name = isStarted() ? stateName(state_.load()) : "not started";
    return true;
}

}  // namespace MAC
