/*
 * Registers the message classes and stepper commands of this namespace in one call, which has to
 * run before one of these commands is created by name.
 */
#include "pfpi/pfpiregistration.h"

#include "pfpi/ccmdpfpsteppermovetoposition.h"
#include "pfpi/ccmdpfpsteppermovetopositionmm.h"
#include "pfpi/ccmdpfpsteppermovetovariablemm.h"
#include "pfpi/ccmdpfpsteppermovetovariableposition.h"
#include "pfpi/cmsgpfpcontrolunit.h"
#include "pfpi/cmsgpfpsteppercalibrate.h"
#include "pfpi/cmsgpfpsteppermovetoposition.h"
#include "pfpi/cmsgpfpsteppermovetopositionmm.h"
#include "pfpi/cmsgpfpstepperstatechanged.h"
#include "pfpi/cmsgpfpstepperstrategy.h"

namespace PFPI {

void registerCreators() {
    // The classes are template arguments, so a new message class is added to this list.
    MSGI::registerMessageClasses<CMsgPFPControlUnit, CMsgPFPStepperStrategy, CMsgPFPStepperCalibrate,
                                 CMsgPFPStepperStateChanged, CMsgPFPStepperMoveToPositionMm,
                                 CMsgPFPStepperMoveToPosition>();
    // Each command registers a function under its own class name that makes an empty command; its
    // attributes are described separately.
    CCmdPFPStepperMoveToPosition::registerCreator();
    CCmdPFPStepperMoveToVariablePosition::registerCreator();
    CCmdPFPStepperMoveToVariableMm::registerCreator();
    CCmdPFPStepperMoveToPositionMm::registerCreator();
}

}  // namespace PFPI
