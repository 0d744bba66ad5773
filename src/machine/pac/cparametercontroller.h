#pragma once
// The parameter controller: serves a host tool on protocol port 1. The host
// listens to parameters (each announcement of a listened id is sent as the
// text "4 id value"), changes a parameter to an integer value and asks every
// owner to store its settings. Everything runs on the controller's thread.
#include <cstdint>
#include <string>

#include "bti/itypedreader.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "framework/omwaitingevent.h"
#include "mmu/crcptrconst.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "pari/cparameter.h"
#include "spdi/iprotokollcb.h"
#include "symi/cconfirmationtoken.h"

class OMThread;

namespace SPDI {
class IProtokollPort;
class ISerialProtokollMGR;
}  // namespace SPDI

namespace PAC {

class CParameterController : public OMReactive,
                             public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                             public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                             public SPDI::IProtokollCB,
                             public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender {
public:
    static constexpr uint8_t kPortNumber = 1;
    enum ECommand : uint32_t { START_LISTEN = 1, STOP_LISTEN = 2, CHANGE_PARAMETER = 3, SAVE_SETTINGS = 5 };

    // Bound to the thread (as reactive object and as receiver); fatal without one.
    explicit CParameterController(OMThread* thread);
    // Closes a port that is still open.
    ~CParameterController() override;

    void onRunModeEntered(int32_t runMode, int32_t subMode, SYMI::CConfirmationTokenPtr token);
    // Starts the statechart; the token reports a failed start.
    void doInitialize(SYMI::CConfirmationTokenPtr token);
    void doPrepareModeChange(SYMI::CConfirmationTokenPtr token);
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token);
    bool doReadConfiguration() { return true; }
    // Opens port 1; false without a serial protocol or when the port is refused.
    bool doResolveRelations();
    // Opens port 1 at that protocol (none: false).
    bool openPort(SPDI::ISerialProtokollMGR* protocol);
    void doStart() {}
    // Closes and deletes the port; fatal when it was never opened.
    void doTerminate();

    // Protocol threads: each posts an event to the controller.
    void onConnectionFailed() override;
    void onReceived() override;
    void onSent() override;

    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;

    // Carries out every record waiting at the port.
    void processWaiting();
    // Carries out one host record.
    void processRecord(BTI::ITypedReader* reader);
    // Sends one value record (nothing for an empty pointer, a null value, a vector).
    void sendParameter(const MMU::CRcPtrConst<PARI::CParameter>& parameter);
    void startListen(int32_t id);
    void stopListen(int32_t id);
    void changeParameter(int32_t id, int32_t value);
    // Drops every subscription.
    void dropSubscriptions();

    // The value text of a record, or false when the value is not sent (traced).
    static bool formatValue(const PARI::CParameter& parameter, std::string& text);

    SPDI::IProtokollPort* getPort() const { return port_; }

private:
    SPDI::ISerialProtokollMGR* protocol_ = nullptr;
    SPDI::IProtokollPort* port_ = nullptr;
    // The "Send" record's text, kept to spare an allocation per record.
    std::string traceText_;
    OMWaitingEvent receivedWaiting_;  // a Received event is posted and not yet taken
    OMWaitingEvent sentWaiting_;      // a Sent event is posted and not yet consumed
    OMWaitingEvent failedWaiting_;    // a ConnectionFailed event is posted and not yet consumed
    // initialized: takes the three protocol events and stays.
    OMStatechartOf<CParameterController> chart_{this, "CParameterController"};
};

}  // namespace PAC
