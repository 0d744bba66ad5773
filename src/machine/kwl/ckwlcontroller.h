#pragma once
// The add-on device manager's partner in the life cycle: one state, it
// confirms the phases it is given. It carries the face of a parameter
// controller on the serial protocol, but nothing opens a port for it.
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "pari/cmsgparparameterchanged.h"
#include "spdi/iprotokollcb.h"
#include "symi/cconfirmationtoken.h"

namespace KWL {

class CKWLController : public OMReactive,
                       public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                       public SPDI::IProtokollCB {
public:
    explicit CKWLController(OMThread* thread);

    // Starts the statechart; a refusal fails the token.
    void initialize(SYMI::CConfirmationTokenPtr token);
    void confirm(SYMI::CConfirmationTokenPtr token) { token.release(); }
    bool readConfiguration() { return true; }
    bool resolveRelations() { return true; }
    void start() {}
    // The life cycle's terminate does nothing: the manager deletes the
    // controller right after it, and its one state never asks to end, so the
    // framework's termination has nothing to do either.
    void terminate() override {}

    void onConnectionFailed() override;
    void onReceived() override;
    void onSent() override;
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged&) override {}

    const char* getState() const { return chart_.getCurrentStateName(""); }

private:
    OMStatechartOf<CKWLController> chart_{this, "CKWLController"};
};

}  // namespace KWL
