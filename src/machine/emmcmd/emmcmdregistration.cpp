#include "emmcmd/emmcmdregistration.h"

#include "emmcmd/ccmdemmsenddatawaitacknowledge.h"
#include "emmcmd/ccmdemmsenddatawaitresponse.h"

namespace EMMCmd {

void registerCreators() {
    CCmdEMMSendDataWaitAcknowledge::registerCreator();
    CCmdEMMSendDataWaitResponse::registerCreator();
}

}  // namespace EMMCmd
