#include "pdci/pdciregistration.h"

#include "pdci/ccmdpdcclick.h"
#include "pdci/cmsgpdccalibrationdone.h"
#include "pdci/cmsgpdccalibrationresult.h"
#include "pdci/cmsgpdcpointingstatechanged.h"
#include "pdci/cmsgpdcsetcalibrationpoint.h"

namespace PDCI {

void registerCreators() {
    MSGI::registerMessageClasses<CMsgPDCPointingStateChanged, CMsgPDCSetCalibrationPoint, CMsgPDCCalibrationResult,
                                 CMsgPDCCalibrationDone>();
    CCmdPDCClick::registerCreator();
}

}  // namespace PDCI
