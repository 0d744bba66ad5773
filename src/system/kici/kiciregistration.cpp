#include "kici/kiciregistration.h"

#include "kici/ccmdkiccheckkeystate.h"
#include "kici/ccmdkiccheckledstate.h"
#include "kici/ccmdkicledstatetovariable.h"
#include "kici/cmsgkicactivateled.h"
#include "kici/cmsgkickeystatechanged.h"

namespace KICI {

void registerCreators() {
    MSGI::registerMessageClasses<CMsgKICKeyStateChanged, CMsgKICActivateLED>();
    CCmdKICCheckKeyState::registerCreator();
    CCmdKICCheckLEDState::registerCreator();
    CCmdKICLEDStateToVariable::registerCreator();
}

}  // namespace KICI
