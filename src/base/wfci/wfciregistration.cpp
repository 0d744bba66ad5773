#include "wfci/wfciregistration.h"

#include "wfci/cmsgwfcacceptnewfootcontrol.h"
#include "wfci/cmsgwfcnewfootcontroldetected.h"
#include "wfci/cmsgwfcnewfootcontrolpedalpressed.h"
#include "wfci/cmsgwfcrejectallfeetcontrols.h"

namespace WFCI {

void registerCreators() {
    MSGI::registerMessageClasses<CMsgWFCNewFootControlDetected, CMsgWFCNewFootControlPedalPressed,
                                 CMsgWFCAcceptNewFootControl, CMsgWFCRejectAllFeetControls>();
}

}  // namespace WFCI
