#include "uicsrc/cuicsrcapp.h"

#include "maci/cmsgmacsystemmodechanged.h"
#include "mmu/crcptr.h"
#include "msbi/cmsgsrccommand.h"
#include "pari/cparameter.h"
#include "platform/thread.h"
#include "pari/cvariant.h"
#include "symi/erunmodes.h"
#include "thm/cthreadmgr.h"
#include "uici/cuithingcontainer.h"
#include "uiceby/cuiactionebycalibrate.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsrc/cuicsrcmodeldqpdirection.h"
#include "uicsrc/cuicsrcmodelfootcontrolkickback.h"
#include "uicsrc/cuicsrcmodelfootcontrolposition.h"
#include "uicsrc/cuicsrcmodelptstatusfactory.h"
#include "uicsrc/cuicsrcmodelstate.h"
#include "uicsrc/cuicsrcmodelttacalibration.h"
#include "uicsrc/cuicsrcptuserconfirmationfactory.h"
#include "uicsrc/cuicsrcscriptrunner.h"
#include "uicutil/cuiactionalterparameterfactory.h"
#include "uicutil/cuiactioninvokesymmodefactory.h"
#include "uicutil/cuiactionparamapplyandsave.h"
#include "uicutil/cuiactionparamclearsettings.h"
#include "uicutil/cuiactionparamresetalltofactory.h"
#include "uicutil/cuimodelsymsubmode.h"
#include "uicutil/cuivfmactiondelegator.h"

namespace UICSrc {

namespace {

// The script command that stops a running script.
constexpr int32_t kStop = 2;

// The idle sub-modes: entering one stops a running script.
bool isIdle(int32_t subMode) {
    return subMode == SYMI::SM_DEFAULT || subMode == SYMI::SM_IDLE || subMode == SYMI::SM_IDLE_PAM;
}

// Saving and restoring the user settings, during which the sewing control rests.
bool isUserSettingsTransfer(int32_t subMode) {
    return subMode == SYMI::SM_SAVE_USER_SETTINGS || subMode == SYMI::SM_RESTORE_USER_SETTINGS ||
           subMode == SYMI::SM_AUTOMATIC_UPDATE_RESTORE_USER_SETTINGS;
}

// The thread create runs on (the UI thread), as the thread manager knows it.
OMThread* callingThread() {
    THM::CThreadMgr* threads = THM::CThreadMgr::findInstance();
    return threads != nullptr ? threads->getThreadById(platform::Thread::currentId()) : nullptr;
}

template <class T>
T* addThing(UICI::CUIThingContainer& container, T* thing) {
    container.add(thing);
    return thing;
}

}  // namespace

CUICSrcApp::CTestModeHandler::CTestModeHandler(OMThread* thread) : OMReactive(thread) {
    CMsgMACChangeSystemModeReceiver::setOwnSender(this);
    using C = CTestModeHandler;
    auto waiting = chart_.leaf("waitingForUserConfirmation");
    auto confirmed = chart_.leaf("userConfirmed").timeout(kConfirmationWindowMs);
    auto notReset = chart_.leaf("systemModeNotReset");
    chart_.on<toUserConfirmed_CTestModeHandler_Event>(waiting).to(confirmed);
    chart_.on<toChangeSystemMode_CTestModeHandler_Event>(confirmed).to(waiting);
    chart_.onTimeout(confirmed).to(notReset);
    chart_.completion(notReset).action(&C::requestServiceIdle).to(waiting);
    setRootState(chart_.getRoot());
    startBehavior();
}

CUICSrcApp::CTestModeHandler::~CTestModeHandler() = default;

void CUICSrcApp::CTestModeHandler::onMsgMACChangeSystemMode(const MACI::CMsgMACChangeSystemMode&) {
    dispatchNow<toChangeSystemMode_CTestModeHandler_Event>();
}

void CUICSrcApp::CTestModeHandler::onMsgSRCTestUserConfirmed(const SRCI::CMsgSRCTestUserConfirmed&) {
    dispatchNow<toUserConfirmed_CTestModeHandler_Event>();
}

std::string CUICSrcApp::CTestModeHandler::getStateName() const { return chart_.getCurrentStateName(""); }

// A confirmation that a host sent in another run mode changes nothing.
void CUICSrcApp::CTestModeHandler::requestServiceIdle() {
    int32_t runMode = 0;
    int32_t subMode = 0;
    MACI::CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    if (runMode == SYMI::RM_SERVICE || runMode == SYMI::RM_PRODUCTION_TEST)
        CMsgMACChangeSystemModeSender::send(SYMI::RM_SERVICE, SYMI::SM_IDLE);
}

CUICSrcApp::CUICSrcApp(OMThread* thread) : IUISubApp(thread, "CUICSrcApp") {}

CUICSrcApp::~CUICSrcApp() {
    if (scriptRunner_ != nullptr) scriptRunner_->release();
    delete testModeHandler_;
}

bool CUICSrcApp::create() {
    testModeHandler_ = new CTestModeHandler(callingThread());
    UICI::CUIThingContainer& things = container();
    UICI::CUIParameters* cache = &parameters();
    state_ = addThing(things, new CUICSrcModelState());
    step_ = addThing(things, new CUICSrcModelStep());
    startStop_ = addThing(things, new CUICSrcModelStartStop());
    startStep_ = addThing(things, new CUICSrcModelStartStep());
    applyAndSave_ = addThing(things, new UICUtil::CUIActionParamApplyAndSave());
    clearSettings_ = addThing(things, new UICUtil::CUIActionParamClearSettings(2));
    keyStates_ = addThing(things, new UICUtil::CUIModelKeyState::CUIModelKeyStateFactory());
    subModeModel_ = addThing(things, new UICUtil::CUIModelSYMSubMode());
    ptStatus_ = addThing(things, new CUICSrcModelPTStatusFactory());
    ptConfirmation_ = addThing(things, new CUICSrcPTUserConfirmationFactory());
    vfmDelegator_ = addThing(things, new UICUtil::CUIVFMActionDelegator(nullptr));
    invokeMode_ = addThing(things, new UICUtil::CUIActionInvokeSYMModeFactory());
    alterParameter_ = addThing(things, new UICUtil::CUIActionAlterParameterFactory());
    ebyCalibrate_ = addThing(things, new UICEby::CUIActionEbyCalibrate());
    sewControl_ = addThing(things, new UICSew::CUICSewControl(nullptr));
    footPosition_ = addThing(things, new CUICSrcModelFootControlPosition(cache));
    kickBack_ = addThing(things, new CUICSrcModelFootControlKickBack(cache));
    reset12_ = addThing(things, new UICUtil::CUIActionParamResetAllToFactory(12));
    reset8_ = addThing(things, new UICUtil::CUIActionParamResetAllToFactory(8));
    reset4_ = addThing(things, new UICUtil::CUIActionParamResetAllToFactory(4));
    reset16_ = addThing(things, new UICUtil::CUIActionParamResetAllToFactory(16));
    dqpDirection_ = addThing(things, new CUICSrcModelDQPDirection(cache, 0));
    dqpDirection2_ = addThing(things, new CUICSrcModelDQPDirection(cache, 1));
    ttaCalibration_ = addThing(things, new CUICSrcModelTTACalibration(&parameters()));
    scriptRunner_ = new CUICSrcScriptRunner();
    scriptRunner_->retain();
    return true;
}

void CUICSrcApp::showMainWindow(int32_t runMode, int32_t subMode) {
    shownRunMode_ = runMode;
    shownSubMode_ = subMode;
    if (state_ == nullptr) return;
    state_->reset();
    startStop_->reset();
    startStep_->reset();
    step_->reset();
    ptConfirmation_->reset();
    scriptRunner_->clearStatus();
    enable(MSBI::CMsgSrcCommand::TYPE, true);
    if (isIdle(subMode)) scriptRunner_->run(runMode, subMode, kStop);
    if (isUserSettingsTransfer(subMode)) {
        sewControl_->deinitialize(UICI::CUIConfirmationTokenRef());
    } else {
        sewControl_->initialize(UICI::CUIConfirmationTokenRef());
        sewControl_->start();
    }
    if (subMode == SYMI::SM_TEST_DURATION_RUN)
        selectCategory(UICSew::CUICSewControl::kDurationRun);
    else if (subMode == SYMI::SM_ADJUSTMENT_BALANCE)
        selectCategory(runMode == SYMI::RM_SERVICE ? UICSew::CUICSewControl::kFeedDogBalance
                                                   : UICSew::CUICSewControl::kPTFeedDogBalance);
    else if (subMode == SYMI::SM_TEST_STITCHOUT_BUTTONHOLE)
        selectCategory(UICSew::CUICSewControl::kPTButtonhole);
}

void CUICSrcApp::onMsgSrcCommand(const MSBI::CMsgSrcCommand& message) {
    scriptRunner_->run(runMode(), subMode(), static_cast<int32_t>(message.getCommand()));
}

void CUICSrcApp::terminateChildren() {
    IUISubApp::terminateChildren();
    applyAndSave_ = nullptr;
    reset4_ = reset8_ = reset16_ = reset12_ = nullptr;
    clearSettings_ = nullptr;
    alterParameter_ = nullptr;
    invokeMode_ = nullptr;
    sewControl_ = nullptr;
    dqpDirection_ = dqpDirection2_ = nullptr;
    kickBack_ = nullptr;
    footPosition_ = nullptr;
    ptStatus_ = nullptr;
    ttaCalibration_ = nullptr;
    ptConfirmation_ = nullptr;
    keyStates_ = nullptr;
    subModeModel_ = nullptr;
    vfmDelegator_ = nullptr;
    startStep_ = nullptr;
    startStop_ = nullptr;
    state_ = nullptr;
    step_ = nullptr;
}

void CUICSrcApp::selectCategory(int32_t category) {
    if (sewControl_->currentCategory() == category) return;
    sewControl_->openCategory(
        category,
        MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(kCatalogNodeIndex, new PARI::CVariant(int32_t{1}))), true);
}

}  // namespace UICSrc
