#include "exmi/cswc_unsuportedfunction.h"

#include "exmi/iexceptionhandler.h"

namespace EXMI {

CSWC_UnsuportedFunction::CSWC_UnsuportedFunction(const char* text, int32_t severity)
    : IException(15, text ? text : "", severity) {}

void CSWC_UnsuportedFunction::accept(IExceptionHandler* handler) {
    checkHandler(handler);
    handler->handleSWC_UnsuportedFunction(this);
}

}  // namespace EXMI
