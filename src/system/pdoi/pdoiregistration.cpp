#include "pdoi/pdoiregistration.h"

#include "pdoi/ccmdpdopowerdown.h"

namespace PDOI {

void registerCreators() { CCmdPDOPowerDown::registerCreator(); }

}  // namespace PDOI
