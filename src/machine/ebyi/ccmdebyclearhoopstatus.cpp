/*
 * Publishes a hoop status built from the two position attributes instead of asking the machine
 * side for one. Nothing is awaited, so the command finishes within execute.
 */
#include "ebyi/ccmdebyclearhoopstatus.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace EBYI {

void CCmdEBYClearHoopStatus::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdEBYClearHoopStatus(); });
}

void CCmdEBYClearHoopStatus::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "PositionX", positionX_);
    SERI::addAttribute(context, "PositionY", positionY_);
}

void CCmdEBYClearHoopStatus::execute() {
    send(1, 1, positionX_, positionY_, false, false);
    succeed();
}

}  // namespace EBYI
