#pragma once
// The processor manager published at start-up: owns the callback holder and
// makes the processor facade on first request.
#include "uspi/iuniversalsewingprocessormgr.h"

namespace USP {

class CUniversalSewingProcessor;
class CUniversalSewingProcessorCB;

class CUniversalSewingProcessorMGR : public USPI::IUniversalSewingProcessorMGR {
public:
    CUniversalSewingProcessorMGR();
    ~CUniversalSewingProcessorMGR() override;
    CUniversalSewingProcessorMGR(const CUniversalSewingProcessorMGR&) = delete;
    CUniversalSewingProcessorMGR& operator=(const CUniversalSewingProcessorMGR&) = delete;

    USPI::IUniversalSewingProcessor* getProcessor() override { return getUniversalSewingProcessor(); }
    USPI::IUniversalSewingProcessor* getUniversalSewingProcessor();

private:
    CUniversalSewingProcessor* itsUniversalSewingProcessor = nullptr;
    CUniversalSewingProcessorCB* itsCUniversalSewingProcessorCB = nullptr;
};

}  // namespace USP
