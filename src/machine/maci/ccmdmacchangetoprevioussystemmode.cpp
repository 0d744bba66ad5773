/*
 * Registers a creator under the class name, so that the factory can build the command by name.
 */
#include "maci/ccmdmacchangetoprevioussystemmode.h"

#include "cmdi/icmdfactory.h"

namespace MACI {

void CCmdMACChangeToPreviousSystemMode::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdMACChangeToPreviousSystemMode(); });
}

}  // namespace MACI
