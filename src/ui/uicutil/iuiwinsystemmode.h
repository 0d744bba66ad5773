#pragma once
// The system-mode window's behaviour: it opens for the run modes and sub-modes
// switched on for it and shows the machine-state page on key 600 (or its
// action); it pairs a new foot control whose pedal is pressed while pairing.
// The product layer builds its tree.
#include <cstdint>
#include <string>

#include "kici/cmsgkickeystatechanged.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "uici/iuiaction.h"
#include "uici/iuiwinadapter.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "wfci/cmsgwfcacceptnewfootcontrol.h"
#include "wfci/cmsgwfcnewfootcontroldetected.h"
#include "wfci/cmsgwfcnewfootcontrolpedalpressed.h"

namespace UIF {
class CUIFPanel;
}

namespace UICUtil {

class CUIActionSaveRestoreParams;
class CUIModelObservables;
class CUIParamTracker;

class IUIWinSystemMode : public UICI::IUIWinAdapter,
                         public MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver,
                         public KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedReceiver,
                         public WFCI::CMsgWFCNewFootControlPedalPressed::CMsgWFCNewFootControlPedalPressedReceiver,
                         public WFCI::CMsgWFCAcceptNewFootControl::CMsgWFCAcceptNewFootControlSender,
                         public WFCI::CMsgWFCNewFootControlDetected::CMsgWFCNewFootControlDetectedReceiver {
public:
    static constexpr int32_t kRunModes = 9;
    static constexpr int32_t kSubModes = 163;
    static constexpr int32_t kNoSubMode = 163;
    static constexpr int32_t kMachineStateKey = 600;
    static constexpr int32_t kPairingSubMode = 159;

    // Toggles the machine-state page; holds the window without a reference.
    class CActionShowMachineState : public UICI::IUIAction {
    public:
        // Fatal for null.
        explicit CActionShowMachineState(IUIWinSystemMode* window);
        void performWithValue(float value) override;

    private:
        IUIWinSystemMode* window_;
    };

    IUIWinSystemMode();
    ~IUIWinSystemMode() override;

    // Outside 0-8 / 0-162 ignored.
    void setRunModeShown(int32_t runMode, bool on);
    void setSubModeShown(int32_t subMode, bool on);
    bool isRunModeShown(int32_t runMode) const;
    bool isSubModeShown(int32_t subMode) const;

    void show();
    // With a sub-mode current only its page comes back; otherwise the window closes.
    void close() override;
    void toggleMachineState();

    virtual UIF::CUIFPanel* createRootWidget() = 0;

    void onMsgMACSystemModeChanged(const MACI::CMsgMACSystemModeChanged& message) override;
    void onMsgKICKeyStateChanged(const KICI::CMsgKICKeyStateChanged& message) override;
    void onMsgWFCNewFootControlDetected(const WFCI::CMsgWFCNewFootControlDetected& message) override;
    void onMsgWFCNewFootControlPedalPressed(const WFCI::CMsgWFCNewFootControlPedalPressed& message) override;

    // Made and retained on first request.
    CActionShowMachineState* showMachineStateAction();
    // Made on the window's parameter cache on first request; ended with the window.
    CUIActionSaveRestoreParams* saveRestoreParamsAction();
    // Made and retained on first request.
    CUIParamTracker* paramTrackerModel();
    // A new mode change (no reference taken).
    UICI::IUIAction* createChangeModeAction(int32_t runMode, int32_t subMode);
    // A new list of every observable, owned by the caller.
    CUIModelObservables* createObservablesModel();
    UIF::CUIFValueModel* runModeModel() const { return runModeModel_; }
    UIF::CUIFValueModel* subModeModel() const { return subModeModel_; }
    bool isShown() const { return shown_; }
    // The shown tree's root; none while hidden.
    UIF::CUIFPanel* rootWidget() const { return root_; }
    int32_t currentSubMode() const { return currentSubMode_; }
    const std::string& newFootControl() const { return newFootControl_; }

private:
    bool shown_ = false;
    int32_t currentSubMode_ = kNoSubMode;
    bool runModes_[kRunModes] = {};
    bool subModes_[kSubModes] = {};
    std::string newFootControl_;
    UIF::CUIFPanel* root_ = nullptr;
    CActionShowMachineState* showMachineState_ = nullptr;
    CUIActionSaveRestoreParams* saveRestore_ = nullptr;
    CUIParamTracker* tracker_ = nullptr;
    UIF::CUIFDefaultValueModel* runModeModel_;
    UIF::CUIFDefaultValueModel* subModeModel_;
};

}  // namespace UICUtil
