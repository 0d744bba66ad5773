#pragma once
// The stitch manager's combination operations, as the processor facade and
// the command supplier reach them.
#include <cstdint>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "sddi/cdevicecatalogreader.h"
#include "sddi/cdevicecatalogwriter.h"
#include "usp/aelement.h"

namespace USPI {
class IUniversalSewingProcessorUserCB;
}

namespace USP {

class CUniversalSewingProcessorCB;

class IUspStitchManager {
public:
    using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;
    using ReaderPtr = MMU::CRcPtr<SDDI::CDeviceCatalogReader>;
    using WriterPtr = MMU::CRcPtr<SDDI::CDeviceCatalogWriter>;

    virtual ~IUspStitchManager() = default;
    virtual bool applyConnectingStitches(ParameterPtr move) = 0;
    virtual void clearParameterLayer(int32_t layer, bool currentPatternOnly) = 0;
    virtual void clearParameterLayerForCurrentPattern(int32_t layer, int32_t parameterId) = 0;
    virtual void enterCombiMode() = 0;
    virtual bool enterSingleMode() = 0;
    virtual uint16_t getCombinationObjectId() = 0;
    virtual bool isCombinationEmpty() = 0;
    virtual void loadAndInsertPattern(ReaderPtr reader, int32_t patternIndex) = 0;
    virtual void modifyPattern(ReaderPtr reader, int32_t patternIndex) = 0;
    virtual void newCombination(ReaderPtr reader) = 0;
    virtual bool onSecuringStitchesActive() = 0;
    virtual bool overrideSecuringStitchDataForFunctionChainFootControllerBackKick() = 0;
    virtual bool overrideSecuringStitchDataForFunctionChainPatternTemporaryBreakAtEnd() = 0;
    virtual bool patternTemporaryBreakActive() = 0;
    virtual bool performElongation() = 0;
    virtual void remountCurrentPattern() = 0;
    virtual void removePattern(int32_t patternIndex) = 0;
    virtual void resetToFactory(int32_t appScope) = 0;
    virtual void rollToNextPattern() = 0;
    virtual void saveCombination(WriterPtr writer) = 0;
    virtual bool saveCombinationAsExp(bool useDedicatedName) = 0;
    virtual void saveCurrentState() = 0;
    virtual void saveSettings() = 0;
    virtual void startCombinationSupplier() = 0;
    virtual bool changeCombination(MMU::CRcPtr<AElement> combination) = 0;
    virtual bool fetchCombination(ReaderPtr reader, USPI::IUniversalSewingProcessorUserCB* user) = 0;
    virtual CUniversalSewingProcessorCB* getItsCUniversalSewingProcessorCB() = 0;
    // The pattern index of the last loaded combination (-1 before any).
    virtual int32_t getCurrentPatternIndex() = 0;
};

}  // namespace USP
