/*
 * Registers a creator under the class name, through which the factory builds this negated form of
 * the mode check.
 */
#include "maci/ccmdmacchecknotsystemmode.h"

#include "cmdi/icmdfactory.h"

namespace MACI {

void CCmdMACCheckNotSystemMode::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdMACCheckNotSystemMode(); });
}

}  // namespace MACI
