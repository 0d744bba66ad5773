#include "usp/cuniversalsewingprocessormgr.h"

#include "usp/cuniversalsewingprocessor.h"
#include "usp/cuniversalsewingprocessorcb.h"

namespace USP {

CUniversalSewingProcessorMGR::CUniversalSewingProcessorMGR()
    : itsCUniversalSewingProcessorCB(new CUniversalSewingProcessorCB()) {}

CUniversalSewingProcessorMGR::~CUniversalSewingProcessorMGR() {
    delete itsUniversalSewingProcessor;
    itsUniversalSewingProcessor = nullptr;
    delete itsCUniversalSewingProcessorCB;
    itsCUniversalSewingProcessorCB = nullptr;
}

USPI::IUniversalSewingProcessor* CUniversalSewingProcessorMGR::getUniversalSewingProcessor() {
    if (itsUniversalSewingProcessor == nullptr) {
        itsUniversalSewingProcessor = new CUniversalSewingProcessor(itsCUniversalSewingProcessorCB);
    }
    return itsUniversalSewingProcessor;
}

}  // namespace USP
