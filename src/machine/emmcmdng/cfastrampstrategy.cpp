#include "emmcmdng/cfastrampstrategy.h"

#include "emmcmd/cefsignalutility.h"

namespace EMMCmdNG {

double CFastRampStrategy::getLeadTimeMs(double x, EMMCmd::CEfSignalUtility&) {
    return EMMCmd::CEfSignalUtility::getFastLeadTime(x);
}

}  // namespace EMMCmdNG
