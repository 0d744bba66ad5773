/*
 * Turns a run mode number, or the wish to end the system, into one newly allocated message for the
 * bus. Nothing here waits for the change or remembers the mode, so a caller learns nothing from
 * the return.
 */
#include "uickelto2/cuichangerunmode.h"

#include "fatal/assertionfailed.h"
#include "msbi/cmsgenterembroiderymode.h"
#include "msbi/cmsgenterproductiontestmode.h"
#include "msbi/cmsgenterservicemode.h"
#include "msbi/cmsgentersetupmode.h"
#include "msbi/cmsgentersewingmode.h"
#include "msbi/cmsgenterstitchregulatormode.h"
#include "msbi/cmsgterminatesystem.h"
#include "symi/isystemmgr.h"
#include "uickelto2/uikelto2bus.h"

namespace UICKelto2 {

bool CUIChangeRunMode::resolveRelations() {
    // Only the manager's presence is checked; its pointer is not kept.
    TQX_CHECK(SYMI::ISystemMGR::findInstance() != nullptr);
    return true;
}

// The object must come from new, and nobody may touch it after this call.
void CUIChangeRunMode::terminate() { delete this; }

// Mode 5 has no case, so changeRunMode(5) returns without a message.
void CUIChangeRunMode::changeRunMode(int32_t runMode) {
    switch (runMode) {
        case 0:
            sendBusMsg(new MSBI::CMsgEnterSewingMode());
            break;
        case 1:
            sendBusMsg(new MSBI::CMsgEnterEmbroideryMode());
            break;
        case 2:
            sendBusMsg(new MSBI::CMsgEnterServiceMode());
            break;
        case 3:
            sendBusMsg(new MSBI::CMsgEnterSetupMode(1));
            break;
        case 4:
            sendBusMsg(new MSBI::CMsgEnterProductionTestMode());
            break;
        case 6:
            sendBusMsg(new MSBI::CMsgEnterStitchRegulatorMode(6));
            break;
        default:
            break;
    }
}

void CUIChangeRunMode::terminateSystem() { sendBusMsg(new MSBI::CMsgTerminateSystem()); }

}  // namespace UICKelto2
