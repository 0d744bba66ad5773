#pragma once
// Connects the sewing controller to the message bus and to its typed
// requests: passes the sewing UI's load, save, rewind and reset requests to
// the stitch manager (refusing loads while the machine runs), and paces the
// periodic snapshot refresh (while the machine stands) and the publication
// of the changed parameters.
#include <cstdint>

#include "framework/omtypedevent.h"
#include "mmu/crcptr.h"
#include "msbi/cmsgbusclient.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cmsgparresetparametertofactory.h"
#include "pari/creadparamset.h"
#include "swc/aswcobject.h"
#include "swci/cmsgswcloadnewcombination.h"

namespace SWC {

// The synchronous last-notification trigger, and a trigger that nothing sends.
class toSWCForceNotification_CSwcMsgBusClient_Event
    : public OMTypedEvent<toSWCForceNotification_CSwcMsgBusClient_Event, 31000> {};
class toSwcEnterAbsoluteCoordsActive_CSwcMsgBusClient_Event
    : public OMTypedEvent<toSwcEnterAbsoluteCoordsActive_CSwcMsgBusClient_Event, 31001> {};

class CStitchManager;
class CSwcOperations;
class ISewingController;

class CSwcMsgBusClient : public MSBI::CMsgBusClient,
                         public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                         public ASwcObject,
                         public PARI::CMsgPARResetParameterToFactory::CMsgPARResetParameterToFactoryReceiver,
                         public SWCI::CMsgSWCLoadNewCombination::CMsgSWCLoadNewCombinationReceiver {
public:
    explicit CSwcMsgBusClient(OMThread* thread);
    // Fatal while the bus is still allowed.
    ~CSwcMsgBusClient() override;

    void setItsCStitchManager(CStitchManager* stitchManager) { itsCStitchManager_ = stitchManager; }
    void setOperations(CSwcOperations* operations) { operations_ = operations; }
    void setItsISewingController(ISewingController* controller) { itsISewingController_ = controller; }

    const char* getName() override { return "SwcMsgBusClient"; }

    // Starts the statechart (Listening, SnapshotEnabled); false with a warning when refused.
    bool startBehavior() override;

    void disableMsgBusHandling();
    void enableMsgBusHandling();
    bool isMsgBusHandlingEnabled() const { return busHandlingEnabled_; }
    // Subscribes, enables the bus types 24-26 and 28-32 and takes the periods (ms).
    void allowMsgBus(uint16_t snapShotEnabledPeriod, uint16_t snapShotDisabledPeriod, bool hotSnapShot);
    // A last notification (when handling is enabled), then unsubscribes.
    void disallowMsgBus();
    bool isMsgBusAllowed() const { return msgBusAllowed_; }
    void forceNotification();
    void notifyAbsoluteCoordsActive();
    void notifyMachineStarted();
    void notifyMachineStopped();
    void setRecalculateMaxDifferenceCoords(bool flag);

    // The parameters collected for the next publication.
    void addChangedParameter(const MMU::CRcPtr<PARI::CParameter>& parameter);
    void addChangedParameter(const PARI::CParameter* parameter);
    void replaceChangedParameters(const PARI::IParameterSet& parameters);
    const PARI::CReadParamSet& getChangedParameters() const { return changedParameters_; }

    void onMsgSewLoadAndInsertCombination(const MSBI::CMsgSewLoadAndInsertCombination& message) override;
    void onMsgSewLoadCombinationAndReplacePattern(
        const MSBI::CMsgSewLoadCombinationAndReplacePattern& message) override;
    void onMsgSewRemovePatternFromCombination(const MSBI::CMsgSewRemovePatternFromCombination& message) override;
    void onMsgSewResetStitchSettings(const MSBI::CMsgSewResetStitchSettings& message) override;
    void onMsgSewRewindToStart(const MSBI::CMsgSewRewindToStart& message) override;
    void onMsgSewSaveCombination(const MSBI::CMsgSewSaveCombination& message) override;
    void onMsgSewSaveStitchSettings(const MSBI::CMsgSewSaveStitchSettings& message) override;
    void onMsgSWCLoadNewCombination(const SWCI::CMsgSWCLoadNewCombination& message) override;
    void onMsgPARResetParameterToFactory(const PARI::CMsgPARResetParameterToFactory& message) override;
    // The same steps as the typed load, under its own trace name; the bus
    // type 24 is enabled but keeps the handler's empty default.
    using MSBI::IMsgHandler::onMsgSewLoadNewCombination;
    virtual void onMsgSewLoadNewCombination(const SWCI::CMsgSWCLoadNewCombination& message);

    // The innermost active state ("SnapshotEnabled", "SnapshotDisabled").
    const char* getStateName() const;

private:
    bool isRunningRefused(const char* what);
    void loadNewCombination(const SWCI::CMsgSWCLoadNewCombination& message, const char* timerText);
    void publishParameters();
    void notifySnapshot();
    void notifyParameters();
    void notifyHotSnapshot();

    bool hotSnapShot_ = false;
    bool msgBusAllowed_ = false;
    PARI::CReadParamSet changedParameters_;
    bool busHandlingEnabled_ = false;
    uint16_t snapShotDisabledPeriod_ = 100;
    uint16_t tracedPeriod_ = 100;
    uint16_t snapShotEnabledPeriod_ = 333;
    bool recalculatePending_ = false;
    CStitchManager* itsCStitchManager_ = nullptr;
    CSwcOperations* operations_ = nullptr;
    ISewingController* itsISewingController_ = nullptr;
};

}  // namespace SWC
