/*
 * Builds the UI's objects, takes them through their life cycle and picks the sub-application for a
 * run mode. Two holders share the work: subApps_ has the five sub-applications a mode can choose,
 * the container has the models, knobs and helpers. The windows stand outside both as plain
 * pointers over those models, so they are deleted by hand, and before the models go. Bus messages
 * drive the rest: the system-initialized message leads to the initial mode or a welcome text, and
 * two parameters set the help key and the screen's intensity.
 */
#include "uickelto2/cuimainapp.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "msbi/cmsgenterinitialmode.h"
#include "msbi/cmsgsysteminitialized.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "uicutil/cuiaudiooutputdevice.h"
#include "uicutil/cuibitmapstreamfactory.h"
#include "uicutil/cuifavoritefunction.h"
#include "uicutil/cuimodelbobbinwinderspeed.h"
#include "uicutil/cuimodelexceptions.h"
#include "uicutil/cuimodelmaintenance.h"
#include "uicutil/cuimodelviolatedconditions.h"
#include "uicutil/cuimsgbusmsgbox.h"
#include "uicutil/iuiwinmsgbox.h"
#include "uicutil/cuivfmactiondelegator.h"
#include "uickelto2/cuiactioncontexthelp.h"
#include "uickelto2/cng2fonts.h"
#include "uickelto2/cuisubappdqp.h"
#include "uickelto2/cuisubappembroidery.h"
#include "uickelto2/cuisubappservice.h"
#include "uickelto2/cuisubappsetup.h"
#include "uickelto2/cuisubappsewing.h"
#include "uickelto2/cuisubapptest.h"
#include "uickelto2/cuiwinbobbinwinderspeed.h"
#include "uickelto2/cuiwinexceptions.h"
#include "uickelto2/cuiwinmaintenance.h"
#include "uickelto2/cuiwinmsgbox.h"
#include "uickelto2/cuiwinsystemmode.h"
#include "uickelto2/cuiwinviolatedconditions.h"
#include "uickelto2/cuiwinwelcome.h"
#include "uickelto2/uikelto2screen.h"
#include "uickelto2/uikelto2bus.h"
#include "uicsew/cuicsewstitchview.h"
#include "uicsrc/cuicsrcscriptrunner.h"
#include "uuii/iuuiwindowmanager.h"

namespace UICKelto2 {

namespace {
// Run modes and sub-modes the choice of the sub-application and the models' flags know.
enum : int32_t {
    // 158 and 104 are the sub-modes the system mode window is told to show; 64 and 84 switch the
    // bobbin winder's speed model off in service mode.
    kSubMachineLocked = 158,
    kSubFirmwareUpdate = 104,
    kSubBobbinFillLevel = 64,
    kSubBobbinWinderMotor = 84
};
enum : int32_t {
    kModeSewing = 0,
    kModeEmbroidery = 1,
    kModeService = 2,
    kModeSetup = 3,
    kModeProductionTest = 4,
    kModeCalibration = 5,
    kModeStitchRegulator = 6
};
// 5, 6, 91, 131 and 132 choose their sub-application whatever the run mode is; 0 and 1 matter only
// in service mode, where they lead to the service sub-application.
enum : int32_t {
    kSubDefault = 0,
    kSubIdle = 1,
    kSubFreeHand = 5,
    kSubDqpSewing = 6,
    kSubUserSewing = 91,
    kSubEbyTestPattern = 131,
    kSubUserEmbroidery = 132
};
}  // namespace

// The thread may be null, as CUICMGR passes it; attachThread must then follow before
// initialization.
CUIMainApp::CUIMainApp(OMThread* thread) : IUIMainApp(nullptr, "CUIMainApp") {
    if (thread != nullptr) attachThread(thread);
}

CUIMainApp::~CUIMainApp() = default;

// Each model is made before the window that takes it, and the sub-applications are created before
// the container. If they fail, the container's create is not run and the caller gets false.
bool CUIMainApp::create() {
    UUII::IUUIWindowManager::setScreenSize(kScreenWidth, kScreenHeight);
    fonts_ = new CNG2Fonts();
    sewingApp_ = new CUISubAppSewing(nullptr);
    subApps_.add(sewingApp_);
    dqpApp_ = new CUISubAppDQP(nullptr);
    subApps_.add(dqpApp_);
    setupApp_ = new CUISubAppSetup(nullptr);
    subApps_.add(setupApp_);
    serviceApp_ = new CUISubAppService(nullptr);
    subApps_.add(serviceApp_);
    embroideryApp_ = new CUISubAppEmbroidery(nullptr);
    subApps_.add(embroideryApp_);
    testApp_ = new CUISubAppTest(nullptr);
    // The test sub-application goes into the container, not into subApps_, and subAppForMode never
    // returns it.
    container().add(testApp_);
    audioOutput_ = new UICUtil::CUIAudioOutputDevice(nullptr);
    container().add(audioOutput_);
    // The one favourites object, so that the stored favourite function is used.
    favorites_ = new UICUtil::CUIFavoriteFunction();
    container().add(favorites_);
    bitmapFactory_ = new UICUtil::CUIBitmapStreamFactory();
    container().add(bitmapFactory_);
    vfmActionDelegator_ = new UICUtil::CUIVFMActionDelegator(nullptr);
    container().add(vfmActionDelegator_);
    violatedConditionsModel_ = new UICUtil::CUIModelViolatedConditions(nullptr);
    container().add(violatedConditionsModel_);
    // Not added to the container, like the other windows made here; terminateChildren deletes it.
    violatedConditionsWindow_ = new CUIWinViolatedConditions(violatedConditionsModel_);
    exceptionsModel_ = new UICUtil::CUIModelExceptions(nullptr);
    container().add(exceptionsModel_);
    exceptionsWindow_ = new CUIWinExceptions(exceptionsModel_);
    maintenanceModel_ = new UICUtil::CUIModelMaintenance();
    container().add(maintenanceModel_);
    maintenanceWindow_ = new CUIWinMaintenance(maintenanceModel_);
    bobbinWinderSpeedModel_ = new UICUtil::CUIModelBobbinWinderSpeed(nullptr);
    container().add(bobbinWinderSpeedModel_);
    bobbinWinderSpeedWindow_ = new CUIWinBobbinWinderSpeed(bobbinWinderSpeedModel_);
    msgBusMsgBox_ = new UICUtil::CUIMsgBusMsgBox(nullptr);
    container().add(msgBusMsgBox_);
    welcomeWindow_ = new CUIWinWelcome();
    encoderActionMap_ = new UICUtil::CUIManualIncrementEncoder::CMIEMapAction();
    container().add(encoderActionMap_);
    encoder1_ = new UICUtil::CUIManualIncrementEncoder(kKnob1, nullptr);
    container().add(encoder1_);
    encoder2_ = new UICUtil::CUIManualIncrementEncoder(kKnob2, nullptr);
    container().add(encoder2_);
    systemModeWindow_ = new CUIWinSystemMode();
    for (int32_t subMode : {kSubMachineLocked, kSubFirmwareUpdate}) systemModeWindow_->setSubModeShown(subMode, true);
    if (!subApps_.create()) return false;
    return container().create();
}

// The container reads first; if it fails, the sub-applications are not asked.
bool CUIMainApp::readConfiguration() { return container().readConfiguration() && subApps_.readConfiguration(); }

bool CUIMainApp::resolveRelations() {
    return IUIReactiveAndMsgHandler::resolveRelations() && subApps_.resolveRelations();
}

// Sub-applications get the thread only once this object has accepted it. A false return makes
// CUICMGR fail the initialization token.
bool CUIMainApp::attachThread(OMThread* thread) {
    if (!IUIReactive::attachThread(thread)) return false;
    return subApps_.attachThread(thread);
}

UICI::IMIEMapAction* CUIMainApp::encoderActionMap() { return encoderActionMap_; }

// Works in two steps: the run mode proposes a sub-application, then certain sub-modes override it.
// Embroidery mode with sub-mode 91 thus gives the sewing sub-application. An unknown mode without
// such a sub-mode gives null, which the caller must expect.
UICI::IUISubApp* CUIMainApp::subAppForMode(int32_t runMode, int32_t subMode) {
    UICI::IUISubApp* chosen = nullptr;
    switch (runMode) {
        case kModeSewing:
            chosen = sewingApp_;
            break;
        case kModeEmbroidery:
            chosen = embroideryApp_;
            break;
        case kModeSetup:
        case kModeCalibration:
            chosen = setupApp_;
            break;
        case kModeProductionTest:
            chosen = serviceApp_;
            break;
        case kModeStitchRegulator:
            chosen = dqpApp_;
            break;
        case kModeService: {
            // A sub-mode with a service script is a service test: the service
            // sub-application runs it, from wherever it is entered.
            UICI::IUISubApp* current = getCurrentSubApp();
            // Depends on the sub-application current at the time of the call, so the same service
            // sub-mode can give different answers. Sub-mode 64 entered from sewing stays with
            // sewing if it has no script; entered from setup, or with no current one, it goes to
            // service.
            const bool sewingSide = current != nullptr && (current == embroideryApp_ || current == sewingApp_);
            chosen = sewingSide && subMode != kSubDefault && subMode != kSubIdle &&
                             !UICSrc::CUICSrcScriptRunner::hasScript(subMode)
                         ? current
                         : serviceApp_;
            break;
        }
        default:
            break;
    }
    // Tested last so that these sub-modes win over the service choice above as well.
    switch (subMode) {
        case kSubFreeHand:
        case kSubDqpSewing:
            return dqpApp_;
        case kSubUserSewing:
            return sewingApp_;
        case kSubEbyTestPattern:
        case kSubUserEmbroidery:
            return embroideryApp_;
        default:
            return chosen;
    }
}

void CUIMainApp::showInitialUserSetup() {
    UICUtil::IUIWinMsgBox::requestBox(kInitialUserSetupBox, "Initial User Setup", nullptr);
}

void CUIMainApp::onInitialize(UICI::CUIConfirmationTokenRef token) {
    enable(kSystemInitializedType, true);
    if (welcomeWindow_ != nullptr) {
        welcomeWindow_->setAppStatus(UICUtil::IUIWinWelcome::kStartUp);
        welcomeWindow_->open(screenRoot());
    }
    CMsgPARParameterChangedReceiver::subscribe(kWelcomeText);
    CMsgPARParameterChangedReceiver::subscribe(kContrast);
    if (favorites_ != nullptr) favorites_->isInitialized();
    // Set before the container is initialized and deleted only after it is deinitialized, so a box
    // can be made at any time between.
    UICUtil::IUIWinMsgBox::setFactory(new CUIWinMsgBox::CFactory());
    if (encoderActionMap_ != nullptr) {
        encoderActionMap_->addEncoder(encoder1_);
        encoderActionMap_->addEncoder(encoder2_);
    }
    container().initialize(token);
    if (vfmActionDelegator_ != nullptr) {
        // The help key starts out as context help; bindHelpKey replaces this action when the
        // welcome text parameter is announced.
        vfmActionDelegator_->addAction(kHelpFunction, new CUIActionContextHelp(encoderActionMap_));
        vfmActionDelegator_->addAction(kCloseHelpFunction, new CUIActionCloseContextHelp());
    }
}

void CUIMainApp::onDeinitialize(UICI::CUIConfirmationTokenRef token) {
    if (encoderActionMap_ != nullptr) {
        encoderActionMap_->removeEncoder(encoder1_);
        encoderActionMap_->removeEncoder(encoder2_);
    }
    // Out of the map, the knobs are no longer popped by the hide actions of the trees that go down
    // below; the items those pushed hold the sub-applications' models, so they go now.
    for (UICUtil::CUIManualIncrementEncoder* knob : {encoder1_, encoder2_})
        if (knob != nullptr) knob->clear();
    // Open boxes end declined before what they show goes down.
    UICUtil::IUIWinMsgBox::closeAll(1);
    container().deinitialize(token);
    // Only now, after the container has been taken down, can the factory go; the boxes themselves
    // were closed above.
    UICUtil::IUIWinMsgBox::deleteFactory();
    IUIMainApp::onDeinitialize(token);
}

// The winder's speed model is on in sewing, embroidery, setup and stitch regulator modes, and in
// service except for the two winding tests. Service with sub-mode 64 turns both models off,
// service with sub-mode 1 leaves only the winder's on, and setup with sub-mode 64 keeps both,
// since the sub-mode counts only in service. Production test and calibration turn both off.
void CUIMainApp::onEnterRunMode(int32_t runMode, int32_t subMode, UICI::CUIConfirmationTokenRef token) {
    IUIMainApp::onEnterRunMode(runMode, subMode, token);
    const bool sewingSide = runMode == kModeSewing || runMode == kModeEmbroidery || runMode == kModeSetup ||
                            runMode == kModeStitchRegulator;
    const bool windingTest = subMode == kSubBobbinFillLevel || subMode == kSubBobbinWinderMotor;
    if (bobbinWinderSpeedModel_ != nullptr)
        bobbinWinderSpeedModel_->setEnabled(sewingSide || (runMode == kModeService && !windingTest));
    if (maintenanceModel_ != nullptr) maintenanceModel_->setEnabled(sewingSide);
}

void CUIMainApp::startChildren() {
    // The blank status marks a welcome window already put away, so a repeated start does not close
    // it again.
    if (welcomeWindow_ != nullptr && welcomeWindow_->appStatus() != UICUtil::IUIWinWelcome::kBlank) {
        welcomeWindow_->setAppStatus(UICUtil::IUIWinWelcome::kBlank);
        welcomeWindow_->close();
    }
    container().start();
    IUIMainApp::startChildren();
}

// The order matters: windows go before the models they were built on, then the sub-applications,
// then the container, and last what the widget trees may have used. Pointers are cleared so that
// the null tests elsewhere hold.
void CUIMainApp::terminateChildren() {
    if (welcomeWindow_ != nullptr) welcomeWindow_->close();
    delete welcomeWindow_;
    welcomeWindow_ = nullptr;
    delete violatedConditionsWindow_;
    violatedConditionsWindow_ = nullptr;
    delete exceptionsWindow_;
    exceptionsWindow_ = nullptr;
    delete maintenanceWindow_;
    maintenanceWindow_ = nullptr;
    delete bobbinWinderSpeedWindow_;
    bobbinWinderSpeedWindow_ = nullptr;
    delete systemModeWindow_;
    systemModeWindow_ = nullptr;
    subApps_.terminate();
    container().terminate();
    // The stitch views outlive every sewing screen; the last widget tree has gone now.
    UICSew::CUICSewStitchView::releaseAll();
    delete favorites_;
    favorites_ = nullptr;
    // These four are only forgotten here, not deleted: they belonged to the container, which has
    // just been terminated.
    encoderActionMap_ = nullptr;
    encoder1_ = nullptr;
    encoder2_ = nullptr;
    vfmActionDelegator_ = nullptr;
    delete bitmapFactory_;
    bitmapFactory_ = nullptr;
    // The fonts were made first and go last, when no widget is left to draw with them.
    delete fonts_;
    fonts_ = nullptr;
}

void CUIMainApp::onMsgSystemInitialized(const MSBI::CMsgSystemInitialized& message) {
    // A text keeps the welcome window up and returns without asking for the initial mode. Without
    // a text, or without a window to show it, the request goes out at once.
    if (welcomeWindow_ != nullptr && !message.getText().empty()) {
        welcomeWindow_->setWelcomeText(message.getText().c_str());
        welcomeWindow_->setAppStatus(UICUtil::IUIWinWelcome::kStartUp);
        return;
    }
    if (welcomeWindow_ != nullptr) welcomeWindow_->setAppStatus(UICUtil::IUIWinWelcome::kStartUp);
    sendBusMsg(new MSBI::CMsgEnterInitialMode());
}

void CUIMainApp::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
    // Also guards setContrast, which uses the TEMP value without testing it for null.
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return;
    if (parameter->getId() == kContrast) setContrast(*parameter);
    if (parameter->getId() == kWelcomeText) bindHelpKey(*parameter);
}

void CUIMainApp::bindHelpKey(const PARI::CParameter& welcomeText) {
    const PARI::CVariant* value = welcomeText.getValue(PARI::CParameter::TEMP, true);
    // A missing value or one that is not a string counts as an empty text.
    const std::string text = value != nullptr && value->isString() ? value->asString() : std::string();
    // Key function 39: the machine-state page on a machine set to debug, else the context help.
    helpKeyShowsMachineState_ = text == MSBI::CMsgSystemInitialized::kDebugText;
    if (vfmActionDelegator_ == nullptr) return;
    // The old action is removed first, as this runs at each announcement and the key would
    // otherwise gather several actions.
    vfmActionDelegator_->removeActions(kHelpFunction);
    if (helpKeyShowsMachineState_ && systemModeWindow_ != nullptr)
        vfmActionDelegator_->addAction(kHelpFunction, systemModeWindow_->showMachineStateAction());
    else
        vfmActionDelegator_->addAction(kHelpFunction, new CUIActionContextHelp(encoderActionMap_));
}

// The intensity is the current value in percent of the parameter's default: 60 over a default of
// 50 gives 60 * 100 / 50 = 120. Division drops the fraction, so 1 over 3 gives 33. With no screen,
// or a default that is missing, not numeric or zero, the intensity stays as it was.
void CUIMainApp::setContrast(const PARI::CParameter& parameter) {
    peg::PegScreen* screen = peg::getPegScreen();
    const PARI::CVariant* byDefault = parameter.getValue(PARI::CParameter::DEFAULT, false);
    if (screen == nullptr || byDefault == nullptr || !byDefault->isNumeric()) return;
    const int32_t base = byDefault->asLong();
    if (base == 0) return;
    // Taken in 64 bits and kept within the 32-bit ends: an announced value may lie at the 32-bit end.
    const int64_t intensity = int64_t{parameter.getValue(PARI::CParameter::TEMP, true)->asLong()} * 100 / base;
    // For example 2147483647 over a default of 1 gives 214748364700, which is cut to 2147483647
    // before the cast.
    screen->setIntensity(static_cast<int32_t>(std::clamp<int64_t>(intensity, INT32_MIN, INT32_MAX)));
}

}  // namespace UICKelto2
