#include "usci/usciregistration.h"

#include "usci/ccmduscgetcontrol.h"
#include "usci/ccmduscsetstartrunconditions.h"
#include "usci/ccmduscstartfading.h"
#include "usci/ccmduscstartkickback.h"
#include "usci/ccmduscstopresume.h"
#include "usci/cmsguscstate.h"

namespace USCI {

void registerCreators() {
    MSGI::registerMessageClasses<CMsgUSCState>();
    CCmdUSCGetControl::registerCreator();
    CCmdUSCSetStartRunConditions::registerCreator();
    CCmdUSCStartFading::registerCreator();
    CCmdUSCStartKickback::registerCreator();
    CCmdUSCStopResume::registerCreator();
}

}  // namespace USCI
