#include "mac/cstartupmodeinvestigator.h"

#include "auci/iautomaticupdatecontrollermgr.h"
#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/conditionitem.h"
#include "msbi/cmsgsysteminitialized.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/iparameterset.h"
#include "srci/isrcmgr.h"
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
constexpr int32_t kAttachEmbroideryModule = CCVI::eAttachEmbroideryModule;

}  // namespace

CStartupModeInvestigator::CStartupModeInvestigator(CModeController* controller, OMThread* thread,
                                                   const PARI::IParameterSet* group)
    : OMReactive(thread), controller_(controller), group_(group) {
    TQX_CHECK(controller != nullptr && thread != nullptr);
    keyCodeHandler_ = new VFM::CKeyCodeHandler(thread);
    serviceKey_ = new CStartupKeyState(kServiceKeyFunction, keyCodeHandler_, thread);
    secondKey_ = new CStartupKeyState(kSecondKeyFunction, keyCodeHandler_, thread);
    subscribe(kStitchRegulatorFootParameter, true);

    using C = CStartupModeInvestigator;
    auto working = chart_.orState("Working");
    auto startingUp = chart_.leaf("StartingUp", working).tag(StartingUp);
    auto automaticUpdate = chart_.leaf("AutomaticUpdate", working).tag(AutomaticUpdate).entry(&C::askAutomaticUpdate);
    auto productionTest = chart_.leaf("ProductionTest", working).tag(ProductionTest).entry(&C::askProductionTest);
    auto welcomeScreen =
        chart_.leaf("WelcomeScreen", working).tag(WelcomeScreen).entry(&C::showWelcomeScreen).timeout([](C& o) {
            return o.welcomeMs_;
        });
    auto done = chart_.leaf("InvestigationDone").tag(InvestigationDone);

    chart_.on<evMACDeInit>(working).action([](C& o, evMACDeInit& e) { o.deinitializeKeyStates(e.token); }).to(done);
    chart_.on<evMACSystemManagerDone>(startingUp).to(automaticUpdate);
    chart_.on<evMACAutomaticUpdate>(automaticUpdate)
        .guard([](C&, evMACAutomaticUpdate& e) { return e.flag != 0; })
        .action([](C& o, evMACAutomaticUpdate& e) { o.choose(e.runMode, e.subMode); })
        .to(done);
    chart_.on<evMACAutomaticUpdate>(automaticUpdate).to(productionTest);
    chart_.on<evMACProductionTest>(productionTest)
        .guard([](C&, evMACProductionTest& e) { return e.flag != 0; })
        .action([](C& o, evMACProductionTest& e) { o.choose(e.runMode, e.subMode); })
        .to(done);
    chart_.on<evMACProductionTest>(productionTest)
        .guard(&C::isServiceKeyPressed)
        .action([](C& o) { o.choose(SYMI::RM_SERVICE, SYMI::SM_IDLE); })
        .to(done);
    chart_.on<evMACProductionTest>(productionTest).guard(&C::startedFromFile).to(done);
    chart_.on<evMACProductionTest>(productionTest).to(welcomeScreen);
    chart_.onTimeout(welcomeScreen).action(&C::decideFromEquipment).to(done);
    chart_.on<evMACEnterInitialMode>(welcomeScreen).action(&C::decideFromEquipment).to(done);
    setRootState(chart_.getRoot());
}

CStartupModeInvestigator::~CStartupModeInvestigator() {
    const EState state = getState();
    TQX_CHECK(state == Idle || state == InvestigationDone);
    subscribe(kStitchRegulatorFootParameter, false);
    setRootState(nullptr);
    delete serviceKey_;
    delete secondKey_;
    delete keyCodeHandler_;
}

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

void CStartupModeInvestigator::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) {
    MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
    if (parameter.isNull() || parameter->getId() != kStitchRegulatorFootParameter) return;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    // A value that is no truth value counts as none.
    stitchRegulatorFoot_ = value != nullptr && (value->isBool() || value->isNumeric()) && value->asBool();
}

void CStartupModeInvestigator::onAutomaticUpdatePreferredMode(int32_t flag, int32_t subMode, int32_t runMode) {
    post(new evMACAutomaticUpdate(flag, subMode, runMode));
}

void CStartupModeInvestigator::onProductionTestPreferredMode(int32_t flag, int32_t subMode, int32_t runMode) {
    post(new evMACProductionTest(flag, subMode, runMode));
}

void CStartupModeInvestigator::askAutomaticUpdate() {
    AUCI::IAutomaticUpdateControllerMGR* manager = AUCI::IAutomaticUpdateControllerMGR::instance();
    AUCI::IAUCPreferredModeProvider* provider = manager != nullptr ? manager->getAutomaticUpdateController() : nullptr;
    if (provider != nullptr) {
        provider->getPreferredMode(this);
    } else {
        onAutomaticUpdatePreferredMode(0, 0, 0);
    }
}

void CStartupModeInvestigator::askProductionTest() {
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
}

bool CStartupModeInvestigator::isServiceKeyPressed() const { return serviceKey_->isPressed(); }

bool CStartupModeInvestigator::startedFromFile() {
    CMACAutorunner autorunner;
    if (!autorunner.load()) return false;
    int32_t runMode = 0;
    int32_t subMode = 0;
    const bool found = autorunner.getModes(runMode, subMode);
    if (found) choose(runMode, subMode);
    autorunner.runScript();
    return found;
}

void CStartupModeInvestigator::showWelcomeScreen() {
    const std::string welcomeText = getWelcomeText();
    if (MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance()) {
        if (MSBI::IMsgBus* bus = manager->getMsgBus())
            bus->sendMsg(new MSBI::CMsgSystemInitialized(welcomeText.c_str()));
    }
    welcomeMs_ = welcomeText == MSBI::CMsgSystemInitialized::kDebugText ? kWelcomeDebugMs : kWelcomeMs;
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

}  // namespace MAC
