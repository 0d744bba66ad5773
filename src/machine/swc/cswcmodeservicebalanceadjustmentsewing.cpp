/*
 * Replaces just the conditions step with the balance-adjustment one, which always reports success.
 */
#include "swc/cswcmodeservicebalanceadjustmentsewing.h"

#include "swc/isewingcontroller.h"

namespace SWC {

bool CSwcModeServiceBalanceAdjustmentSewing::doSetConditions() {
    controller().setConditionsForServiceBalanceAdjustmentMode();
    return true;
}

}  // namespace SWC
