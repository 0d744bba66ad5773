#include "usp/cuniversalsewingprocessorcb.h"

#include "fatal/assertionfailed.h"

namespace USP {

void CUniversalSewingProcessorCB::attachUserCB(USPI::IUniversalSewingProcessorUserCB* callback) {
    TQX_CHECK(callback != nullptr);
    itsIUniversalSewingProcessorUserCB = callback;
}

}  // namespace USP
