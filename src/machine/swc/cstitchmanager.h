#pragma once
// The keeper of the loaded combination: whether it is being sewn or edited
// (and then whether the user's selection is valid), and the one way through
// which every change of the combination reaches the pattern processor. Lives
// on the sewing controller's thread.
#include <cstdint>
#include <string>

#include "framework/omstatechart.h"
#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"
#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "sddi/cdevicecatalogreader.h"
#include "sddi/cdevicecatalogwriter.h"
#include "tcsi/cobservablereactive.h"

namespace USPI {
class IUniversalSewingProcessor;
}

namespace SWC {

class ISewingController;

class evSWCEnterEditing : public OMTypedEvent<evSWCEnterEditing, 1, MMU::CEventPool<8>> {};
class evSWCStartSewing : public OMTypedEvent<evSWCStartSewing, 2, MMU::CEventPool<8>> {
public:
    explicit evSWCStartSewing(int32_t value) : value(value) {}
    int32_t value;
};
class evSwcPostProcessing : public OMTypedEvent<evSwcPostProcessing, 3, MMU::CEventPool<8>> {};
class evSWCSelectionInvalidated : public OMTypedEvent<evSWCSelectionInvalidated, 4, MMU::CEventPool<8>> {};
class evSWCSelectionValidated : public OMTypedEvent<evSWCSelectionValidated, 5, MMU::CEventPool<8>> {};
class evSwcReadyToConfirmStartSewing : public OMTypedEvent<evSwcReadyToConfirmStartSewing, 6, MMU::CEventPool<8>> {
public:
    explicit evSwcReadyToConfirmStartSewing(int32_t value) : value(value) {}
    int32_t value;
};
class evSwcReleaseTieUpStitches : public OMTypedEvent<evSwcReleaseTieUpStitches, 7, MMU::CEventPool<8>> {};
class toSwcQuitEditing_CStitchManager_Event : public OMTypedEvent<toSwcQuitEditing_CStitchManager_Event, 31000> {};
class toSwcStartSewing_CStitchManager_Event : public OMTypedEvent<toSwcStartSewing_CStitchManager_Event, 31002> {
public:
    explicit toSwcStartSewing_CStitchManager_Event(int32_t value) : value(value) {}
    int32_t value;
};

class CStitchManager : public TCSI::CObservableReactive {
public:
    using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;
    using ReaderPtr = MMU::CRcPtr<SDDI::CDeviceCatalogReader>;
    using WriterPtr = MMU::CRcPtr<SDDI::CDeviceCatalogWriter>;

    explicit CStitchManager(OMThread* thread);
    ~CStitchManager() override;

    // Moves the processor to the position (no generator switch, no tie-up handling).
    virtual void rewind(int32_t pattern, int32_t segment, int32_t action);
    void setItsISewingController(ISewingController* controller) { itsISewingController_ = controller; }
    virtual ISewingController* getItsISewingController() { return itsISewingController_; }

    // Starts the statechart (working, sewing); false with a warning when refused.
    bool startBehavior() override;
    bool isEditing() const { return editing_; }
    bool isDeselected() const { return deselected_; }
    // The innermost active state.
    const char* getStateName() const { return chart_.getCurrentStateName("not started"); }

    // Forwarded to the pattern processor (0, false or nothing without one).
    uint16_t getPatternCount();
    bool getCombinationTitle(std::string& title);
    bool isCombinationEmpty();
    virtual bool saveCombinationAsExp(bool useDedicatedName);
    virtual void saveSettings();

    // Combination changes. The caller's controller is the one that asks;
    // without it the insert, replace and remove do nothing.
    bool loadNewCombination(const ReaderPtr& reader, ISewingController* caller);
    void loadAndInsertPattern(const ReaderPtr& reader, int32_t patternIndex, ISewingController* caller);
    void loadCombinationAndReplacePattern(const ReaderPtr& reader, int32_t patternIndex, ISewingController* caller);
    void removePatternFromCombination(int32_t patternIndex, ISewingController* caller);
    void rewindToStart();
    void saveCombination(const WriterPtr& target);
    void saveStitchSettings();
    void resetStitchSettings(int32_t layer, int32_t value);
    // False, without entering editing, when the parameter holds no value.
    bool connectStitches(ParameterPtr move);

    // Leaves sewing for editing; not while an earlier request is pending.
    void enterEditing();
    // Leaves editing at once on the calling thread.
    void quitEditing();
    void selectionInvalidated();
    void selectionValidated();
    // The main drive is about to start: leave editing, move the processor to
    // where sewing resumes and confirm the start, at once or through events
    // as the configuration says.
    void startSewing(int32_t value);
    // Elongation and density of the current pattern; not while the machine
    // runs or an earlier request is pending.
    void postProcessing();
    void releaseTieUpStitches();
    void reapplyMultiPatternMode();

private:
    USPI::IUniversalSewingProcessor* processor() const;
    bool isImplicitRewind();
    void rewindToLengthControlPattern();
    void resumeAtSelection();
    void rewindToPatternGroup();
    void doPostProcessing();

    ISewingController* itsISewingController_ = nullptr;
    bool deselected_ = false;
    bool editing_ = false;
    OMStatechartOf<CStitchManager> chart_{this, "CStitchManager"};
};

}  // namespace SWC
