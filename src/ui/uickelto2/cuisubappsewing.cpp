#include "uickelto2/cuisubappsewing.h"

#include <utility>

#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "uicsew/cuiactionsewclearstitchsettings.h"
#include "uicsew/cuiactionsewrewindtostart.h"
#include "uicsew/cuiactionsewshowmuseguide.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicutil/cuiactionalterparameter.h"
#include "uicutil/cuiactioninvokesymmodefactory.h"
#include "uicutil/cuiactionselectvalue.h"
#include "uicutil/cuivfmactiondelegator.h"
#include "uickelto2/cuicsewwinmuseguide.h"
#include "uickelto2/cuiwinsewing.h"
#include "uickelto2/uikelto2keys.h"
#include "uickelto2/uikelto2screen.h"
#include "uickelto2/uikelto2sewsettings.h"

namespace UICKelto2 {

namespace {

constexpr int32_t kSewMaxHistoryStitches = 345;

// The categories of the category keys 23 to 27, 20 and 40.
constexpr std::pair<int32_t, int32_t> kCategoryKeys[] = {
    {23, UICSew::CUICSewControl::kPractical},      {24, UICSew::CUICSewControl::kDecorative},
    {25, UICSew::CUICSewControl::kSewAlphabets},   {26, UICSew::CUICSewControl::kButtonhole},
    {27, UICSew::CUICSewControl::kQuilt},          {20, UICSew::CUICSewControl::kPersonal},
    {40, UICSew::CUICSewControl::kUtilityOverlay},
};

}  // namespace

CUISubAppSewing::CUISubAppSewing(OMThread* thread) : CUICSewApp(thread, "CUISubAppSewing") {}

CUISubAppSewing::~CUISubAppSewing() { delete window_; }

bool CUISubAppSewing::create() {
    if (!CUICSewApp::create()) return false;
    window_ = new CUIWinSewing(this);
    offsetDown_ = new UICUtil::CUIActionIncrementParameter(Keys::kSewOffsetX, -Keys::kOffsetStep);
    container().add(offsetDown_);
    offsetUp_ = new UICUtil::CUIActionIncrementParameter(Keys::kSewOffsetX, Keys::kOffsetStep);
    container().add(offsetUp_);
    return container().create();
}

void CUISubAppSewing::enterSetup() {
    CUICSewApp::enterSetup();
    if (actionDelegator() != nullptr) actionDelegator()->setEnabled(false);
}

void CUISubAppSewing::exitSetup() {
    CUICSewApp::exitSetup();
    if (actionDelegator() != nullptr) actionDelegator()->setEnabled(true);
}

void CUISubAppSewing::showMainWindow(int32_t runMode, int32_t subMode) {
    CUICSewApp::showMainWindow(runMode, subMode);
    if (control() != nullptr) control()->openDefaultCategory(UICSew::CUICSewControl::kPractical);
}

void CUISubAppSewing::onInitialize(UICI::CUIConfirmationTokenRef token) {
    const MMU::CRcPtrConst<PARI::CParameter> maxHistory =
        PARI::CMsgPARParameterChanged::getCurrentParameter(kSewMaxHistoryStitches);
    const PARI::CVariant* count = maxHistory.isNull() ? nullptr : maxHistory->getValue(PARI::CParameter::TEMP, true);
    if (count != nullptr && !count->isNull() && control() != nullptr) control()->setMaxHistoryStitches(count->asLong());
    CUICSewApp::onInitialize(token);
    writeSewDisplaySettings(kSewingCombinationWidth);
    // Without a screen (a UI without its kit) there is nothing to build into.
    if (window_ != nullptr && screenRoot() != nullptr) window_->buildSewingScreen(screenRoot());
    bindKeys();
    // The advice window's factory, which the show-advice key (function 38) needs.
    UICSew::IUICSewWinMuseGuide::setFactory(new CUICSewWinMuseGuide::CFactory());
    museGuideFactory_ = true;
    container().initialize(token);
}

void CUISubAppSewing::onDeinitialize(UICI::CUIConfirmationTokenRef token) {
    CUICSewApp::onDeinitialize(token);
    container().deinitialize(token);
    if (window_ != nullptr) window_->releaseWidgets();
    if (museGuideFactory_) UICSew::IUICSewWinMuseGuide::deleteFactory();
    museGuideFactory_ = false;
}

void CUISubAppSewing::bindKeys() {
    UICUtil::CUIVFMActionDelegator* keys = actionDelegator();
    UICUtil::CUIActionInvokeSYMModeFactory* modes = modeFactory();
    if (keys == nullptr || modes == nullptr) return;
    keys->setEnabled(true);
    keys->addRepeatableAction(6, 8, Keys::kOffsetRepeatMs, offsetDown_);
    keys->addRepeatableAction(7, 9, Keys::kOffsetRepeatMs, offsetUp_);
    keys->addAction(46, modes->createChangeMode(Keys::kSetupRunMode, Keys::kHomeSubMode));
    keys->addAction(18, modes->createChangeMode(Keys::kSetupRunMode, Keys::kIdleSubMode));
    keys->addAction(22, modes->createChangeMode(Keys::kEmbroideryRunMode, Keys::kDefaultSubMode));
    keys->addAction(16, rewindToStartAction());
    // Sewing over the user's own program, the escape key returns to the mode it came from;
    // elsewhere it clears the stitch settings.
    if (subMode() == Keys::kUserSewingSubMode)
        keys->addAction(17, modes->createChangeToPreviousSystemMode());
    else
        keys->addAction(17, clearStitchSettingsAction());
    if (UICSew::CUICSewControl* sewing = control()) {
        keys->addAction(19, new UICUtil::CUIActionSelectValue(sewing->tutorialIsActiveModel(), 1.0f));
        for (const auto& [function, category] : kCategoryKeys)
            keys->addAction(function, sewing->createCategoryAction(category));
    }
    if (showMuseGuideAction() != nullptr) keys->addAction(38, showMuseGuideAction());
}

void CUISubAppSewing::terminateChildren() {
    delete window_;
    window_ = nullptr;
    CUICSewApp::terminateChildren();
}

}  // namespace UICKelto2
