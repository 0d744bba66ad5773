#pragma once
// The keeper of the loaded combination: whether it is being sewn or edited
// (and then whether the user's selection is valid), and the way to the
// pattern processor for saving it. Lives on the sewing controller's thread.
#include <cstdint>

#include "framework/omstatechart.h"
#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"
#include "tcsi/cobservablereactive.h"

namespace SWC {

class ISewingController;

class evSWCEnterEditing : public OMTypedEvent<evSWCEnterEditing, 1, MMU::CEventPool<8>> {};
class toSwcQuitEditing_CStitchManager_Event : public OMTypedEvent<toSwcQuitEditing_CStitchManager_Event, 31000> {};

class CStitchManager : public TCSI::CObservableReactive {
public:
    explicit CStitchManager(OMThread* thread);
    ~CStitchManager() override;

    void setItsISewingController(ISewingController* controller) { itsISewingController_ = controller; }
    virtual ISewingController* getItsISewingController() { return itsISewingController_; }

    // Starts the statechart (working, sewing); false with a warning when refused.
    bool startBehavior() override;
    bool isEditing() const { return editing_; }
    bool isDeselected() const { return deselected_; }

    // Leaves sewing for editing; not while an earlier request is pending.
    void enterEditing();
    // Leaves editing at once on the calling thread.
    void quitEditing();

    // Forwarded to the pattern processor (nothing without one).
    virtual bool saveCombinationAsExp(bool useDedicatedName);
    virtual void saveSettings();

private:
    ISewingController* itsISewingController_ = nullptr;
    bool deselected_ = false;
    bool editing_ = false;
    OMStatechartOf<CStitchManager> chart_{this, "CStitchManager"};
};

}  // namespace SWC
