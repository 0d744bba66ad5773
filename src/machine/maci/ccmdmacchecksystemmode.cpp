/*
 * Registers a creator under the class name, through which the factory builds this form of the mode
 * check.
 */
#include "maci/ccmdmacchecksystemmode.h"

#include "cmdi/icmdfactory.h"

namespace MACI {

void CCmdMACCheckSystemMode::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdMACCheckSystemMode(); });
}

}  // namespace MACI
