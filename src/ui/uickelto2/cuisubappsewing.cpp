#include "uickelto2/cuisubappsewing.h"

#include <utility>

#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "uici/cuithingcontainer.h"
#include "uicsew/cuiactionsewclearstitchsettings.h"
#include "uicsew/cuiactionsewrewindtostart.h"
#include "uicsew/cuiactionsewshowmuseguide.h"
#include "uicsew/cuicsewcontrol.h"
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

constexpr int32_t kSewMaxHistoryStitches = PARI::SEW_MAX_HISTORY_STITCHES;

// The categories of the category keys 23 to 27, 20 and 40.
constexpr std::pair<int32_t, int32_t> kCategoryKeys[] = {
    {23, UICSew::CUICSewControl::kPractical},      {24, UICSew::CUICSewControl::kDecorative},
    {25, UICSew::CUICSewControl::kSewAlphabets},   {26, UICSew::CUICSewControl::kButtonhole},
    {27, UICSew::CUICSewControl::kQuilt},          {20, UICSew::CUICSewControl::kPersonal},
    {40, UICSew::CUICSewControl::kUtilityOverlay},
};

}  // namespace

CUISubAppSewing::CUISubAppSewing(OMThread* thread)
    : CUISubAppSewBase(thread, "CUISubAppSewing", UICSew::CUICSewControl::kPractical) {}

CUIWinSewing* CUISubAppSewing::mainWindow() const { return static_cast<CUIWinSewing*>(window()); }

UICSew::CUICSewWin* CUISubAppSewing::makeWindow() { return new CUIWinSewing(this); }

void CUISubAppSewing::onInitialize(UICI::CUIConfirmationTokenRef token) {
    const MMU::CRcPtrConst<PARI::CParameter> maxHistory =
        PARI::CMsgPARParameterChanged::getCurrentParameter(kSewMaxHistoryStitches);
    const PARI::CVariant* count = maxHistory.isNull() ? nullptr : maxHistory->getValue(PARI::CParameter::TEMP, true);
    if (count != nullptr && !count->isNull() && control() != nullptr) control()->setMaxHistoryStitches(count->asLong());
    CUISubAppSewBase::onInitialize(token);
    writeSewDisplaySettings(kSewingCombinationWidth);
    // Without a screen (a UI without its kit) there is nothing to build into.
    if (mainWindow() != nullptr && screenRoot() != nullptr) mainWindow()->buildSewingScreen(screenRoot());
    bindKeys();
    // The advice window's factory, which the show-advice key (function 38) needs.
    UICSew::IUICSewWinMuseGuide::setFactory(new CUICSewWinMuseGuide::CFactory());
    museGuideFactory_ = true;
    container().initialize(token);
}

void CUISubAppSewing::onDeinitialize(UICI::CUIConfirmationTokenRef token) {
    CUISubAppSewBase::onDeinitialize(token);
    if (museGuideFactory_) UICSew::IUICSewWinMuseGuide::deleteFactory();
    museGuideFactory_ = false;
}

void CUISubAppSewing::bindKeys() {
    UICUtil::CUIVFMActionDelegator* keys = bindOffsetKeys();
    if (keys == nullptr) return;
    UICUtil::CUIActionInvokeSYMModeFactory* modes = modeFactory();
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

}  // namespace UICKelto2
