/*
 * Registers a creator under the class name, so that the factory can build this unlocking command
 * by name.
 */
#include "maci/ccmdmacunlockandchangetoprevioussystemmode.h"

#include "cmdi/icmdfactory.h"

namespace MACI {

void CCmdMACUnlockAndChangeToPreviousSystemMode::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdMACUnlockAndChangeToPreviousSystemMode(); });
}

}  // namespace MACI
