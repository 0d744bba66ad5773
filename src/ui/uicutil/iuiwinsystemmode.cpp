/*
 * Drives the system-mode window from mode messages, key presses and an action. Two tables say
 * which run modes and sub-modes open it, and currentSubMode_ holds the sub-mode of the last
 * message that matched either table. The value models carry the mode to the widgets, so a page
 * change needs only a new value in subModeModel_ while the window stays open. While a sub-mode is
 * current, close() merely returns to its page, so code that needs the window gone resets
 * currentSubMode_ first.
 */
#include "uicutil/iuiwinsystemmode.h"

#include "fatal/assertionfailed.h"
#include "uicutil/cuiactioninvokesymmodefactory.h"
#include "uicutil/cuiactionsaverestoreparams.h"
#include "uicutil/cuimodelobservables.h"
#include "uicutil/cuiparamtracker.h"
#include "uicutil/uiwindialog.h"

namespace UICUtil {

IUIWinSystemMode::CActionShowMachineState::CActionShowMachineState(IUIWinSystemMode* window) : window_(window) {
    TQX_CHECK(window != nullptr);
}

// The value is ignored: each trigger toggles, whatever number comes with it.
void IUIWinSystemMode::CActionShowMachineState::performWithValue(float) { window_->toggleMachineState(); }

IUIWinSystemMode::IUIWinSystemMode()
    : runModeModel_(new UIF::CUIFDefaultValueModel()), subModeModel_(new UIF::CUIFDefaultValueModel()) {
    runModeModel_->retain();
    subModeModel_->retain();
    runModeModel_->setMinimum(0);
    runModeModel_->setMaximum(kRunModes - 1);
    subModeModel_->setMinimum(0);
    // The maximum is one past the last sub-mode: 0 to 162 are sub-modes, and 163 means none and
    // selects the machine-state page.
    subModeModel_->setMaximum(kNoSubMode);
    subscribeKeyCode(kMachineStateKey, true, false);
}

IUIWinSystemMode::~IUIWinSystemMode() {
    // Must come before close(), which would otherwise keep the window open for the current
    // sub-mode while the models are released below.
    currentSubMode_ = kNoSubMode;
    close();
    if (showMachineState_ != nullptr) showMachineState_->release();
    if (saveRestore_ != nullptr) saveRestore_->terminate();
    if (tracker_ != nullptr) tracker_->release();
    subModeModel_->release();
    runModeModel_->release();
}

void IUIWinSystemMode::setRunModeShown(int32_t runMode, bool on) {
    if (runMode >= 0 && runMode < kRunModes) runModes_[runMode] = on;
}

void IUIWinSystemMode::setSubModeShown(int32_t subMode, bool on) {
    if (subMode >= 0 && subMode < kSubModes) subModes_[subMode] = on;
}

bool IUIWinSystemMode::isRunModeShown(int32_t runMode) const {
    return runMode >= 0 && runMode < kRunModes && runModes_[runMode];
}

bool IUIWinSystemMode::isSubModeShown(int32_t subMode) const {
    return subMode >= 0 && subMode < kSubModes && subModes_[subMode];
}

void IUIWinSystemMode::show() {
    if (shown_) return;
    shown_ = true;
    root_ = createRootWidget();
    if (!openDialog(root_)) root_ = nullptr;
}

void IUIWinSystemMode::close() {
    if (!shown_) return;
    if (currentSubMode_ != kNoSubMode) {
        // With sub-mode 12 current and the machine-state page up, the model goes from 163 back to
        // 12 and the dialog stays open.
        subModeModel_->setValue(static_cast<float>(currentSubMode_));
        return;
    }
    shown_ = false;
    UIF::CUIFPanel* root = root_;
    // Cleared before closeDialog(), so rootWidget() already returns null while the tree is being
    // closed.
    root_ = nullptr;
    closeDialog(root);
}

void IUIWinSystemMode::toggleMachineState() {
    if (shown_ && currentSubMode_ == kNoSubMode) {
        close();
        return;
    }
    // Reached when the window is hidden or a sub-mode is current. In the second case show()
    // returns at once and only the page changes; currentSubMode_ is kept so that close() can find
    // its way back.
    subModeModel_->setValue(static_cast<float>(kNoSubMode));
    show();
}

void IUIWinSystemMode::onMsgMACSystemModeChanged(const MACI::CMsgMACSystemModeChanged& message) {
    const int32_t runMode = message.getRunMode();
    const int32_t subMode = message.getSubMode();
    // Modes outside the tables come from outside the machine: they change nothing here.
    if (runMode < 0 || runMode >= kRunModes || subMode < 0 || subMode >= kSubModes) return;
    // One match is enough: if run mode 2 is switched on, the window opens for any valid sub-mode,
    // even one whose own entry is off.
    if (runModes_[runMode] || subModes_[subMode]) {
        // Both models are set before show(), so a tree built there starts from the new mode.
        runModeModel_->setValue(static_cast<float>(runMode));
        subModeModel_->setValue(static_cast<float>(subMode));
        currentSubMode_ = subMode;
        show();
        return;
    }
    currentSubMode_ = kNoSubMode;
    close();
}

void IUIWinSystemMode::onMsgKICKeyStateChanged(const KICI::CMsgKICKeyStateChanged& message) {
    if (message.isKeyPressed() && message.getKeyCode() == kMachineStateKey) toggleMachineState();
}

void IUIWinSystemMode::onMsgWFCNewFootControlDetected(const WFCI::CMsgWFCNewFootControlDetected& message) {
    newFootControl_ = message.getID();
}

void IUIWinSystemMode::onMsgWFCNewFootControlPedalPressed(const WFCI::CMsgWFCNewFootControlPedalPressed& message) {
    // Accepts the ID from the pedal message itself; newFootControl_ is not consulted.
    if (currentSubMode_ == kPairingSubMode) CMsgWFCAcceptNewFootControlSender::send(message.getID(), true);
}

IUIWinSystemMode::CActionShowMachineState* IUIWinSystemMode::showMachineStateAction() {
    if (showMachineState_ == nullptr) {
        showMachineState_ = new CActionShowMachineState(this);
        showMachineState_->retain();
    }
    return showMachineState_;
}

CUIActionSaveRestoreParams* IUIWinSystemMode::saveRestoreParamsAction() {
    if (saveRestore_ == nullptr) {
        saveRestore_ = new CUIActionSaveRestoreParams(&parameters());
        // This action is paired with terminate() in the destructor, not with release() as the
        // other two cached objects are.
        saveRestore_->create();
    }
    return saveRestore_;
}

CUIParamTracker* IUIWinSystemMode::paramTrackerModel() {
    if (tracker_ == nullptr) {
        tracker_ = new CUIParamTracker(&parameters());
        tracker_->retain();
    }
    return tracker_;
}

UICI::IUIAction* IUIWinSystemMode::createChangeModeAction(int32_t runMode, int32_t subMode) {
    auto* action = new CUIActionInvokeSYMMode();
    action->setKind(CUIActionInvokeSYMMode::ChangeMode);
    action->setRunMode(runMode);
    action->setSubMode(subMode);
    return action;
}

CUIModelObservables* IUIWinSystemMode::createObservablesModel() { return new CUIModelObservables(nullptr); }

}  // namespace UICUtil
