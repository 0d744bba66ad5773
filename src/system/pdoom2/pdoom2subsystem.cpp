#include "pdoom2/pdoom2subsystem.h"

#include "iopi/iiopointmgr.h"
#include "sym/symtrace.h"

namespace PDOOM2 {

bool powerDownInputExists() {
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (points != nullptr && points->existsIOPoint("diPowerDownDetection")) return true;
    SYM::trace(TCSI::TL_INFO, TCSI::TC_DEFAULT,
               "Power-down observer not started: no digital input diPowerDownDetection");
    return false;
}

}  // namespace PDOOM2
