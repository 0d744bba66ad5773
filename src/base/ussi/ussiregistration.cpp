#include "ussi/ussiregistration.h"

#include "ussi/ccmdusscheckset.h"
#include "ussi/ccmdusscheckstate.h"
#include "ussi/cmsgussset.h"
#include "ussi/cmsgussstate.h"

namespace USSI {

void registerCreators() {
    MSGI::registerMessageClasses<CMsgUSSState, CMsgUSSSet>();
    CCmdUSSCheckSet::registerCreator();
    CCmdUSSCheckState::registerCreator();
}

}  // namespace USSI
