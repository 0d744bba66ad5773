/*
 * Makes the command known to the factory and supplies the detection request; the waiting and the
 * outcome lie in the hoop status base class.
 */
#include "ebyi/ccmdebydetecthoop.h"

#include "cmdi/icmdfactory.h"

namespace EBYI {

void CCmdEBYDetectHoop::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdEBYDetectHoop(); });
}

void CCmdEBYDetectHoop::sendRequest() { CMsgEBYDetectHoop::CMsgEBYDetectHoopSender::send(); }

}  // namespace EBYI
