/*
 * Makes the command known to the factory under its class name and supplies the request that
 * startWaiting sends once the status receiver is attached.
 */
#include "ebyi/ccmdebycalibratemodule.h"

#include "cmdi/icmdfactory.h"

namespace EBYI {

void CCmdEBYCalibrateModule::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdEBYCalibrateModule(); });
}

void CCmdEBYCalibrateModule::sendRequest() { CMsgEBYCalibrateModule::CMsgEBYCalibrateModuleSender::send(); }

}  // namespace EBYI
