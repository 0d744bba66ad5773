#pragma once
// The base of the simulation window: knows the simulation sub-application and makes every model
// and action the window's builder binds to its widgets.
#include <cstdint>
#include <string>

#include "uici/iuiaction.h"
#include "uici/iuiwinadapter.h"
#include "uuii/iuuiwindowmanager.h"

namespace UIF {
class CUIFValueModel;
class IUIFActionCB;
class IUIFActionPosCB;
class CUIFPresentationModel;
}  // namespace UIF

namespace UICSim {

class CSimFabricObserver;
class CUICSimTrackMgr;
class CUISimModelContextHelp;
class CUISimKey;
class CUISimModelKeyLED;
class CUISimulation;

class CUISimWin : public UICI::IUIWinAdapter, public UUII::IUUIWindowManager {
public:
    // Copies the machine's screen; nothing while the UI thread has no window.
    class CActionCopyScreenToClipboard : public UICI::IUIAction {
    public:
        void performWithValue(float value) override;
    };

    explicit CUISimWin(CUISimulation* simulation);
    // Releases the track manager when it was made.
    ~CUISimWin() override;

    // Each made new, without a reference for the caller.
    UIF::IUIFActionCB* createActionChangePFEItemValue(const std::string& itemName, double value);
    UIF::IUIFActionCB* createActionCopyScreenToClipboard();
    UIF::IUIFActionCB* createActionEncoder(int32_t encoder, int32_t value);
    // The low byte of pressed tells a press action from a release action.
    UIF::IUIFActionPosCB* createActionKey(int32_t keyCode, int32_t pressed);
    // A key that the mouse presses and lets go, held at least the key's shortest press.
    CUISimKey* createKey(int32_t keyCode);
    UIF::IUIFActionPosCB* createActionPressedChangePFEItemValue(const std::string& itemName, double value);
    UIF::IUIFActionCB* createActionSavePFEItemValues();
    UIF::IUIFActionCB* createActionTerminate();
    CUISimModelContextHelp* createModelContextHelp();
    CUISimModelKeyLED* createModelKeyLED(int32_t ledId);
    UIF::CUIFValueModel* createModelPFEItem(const std::string& itemName, int32_t angle);

    CSimFabricObserver* getFabricObserver();
    // The fabric observer's model (made on first request); none without an observer.
    UIF::CUIFValueModel* getFabric();
    // Made on the first call, with one reference held by the window.
    CUICSimTrackMgr* getTrackMgr();

    CUISimulation* simulation() const { return simulation_; }

private:
    CUISimulation* simulation_;
    CUICSimTrackMgr* trackMgr_ = nullptr;
};

}  // namespace UICSim
