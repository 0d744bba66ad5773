#pragma once
// Keeps the connecting patterns around patterns moved by an offset. Works on
// the supplier's combination while it lives and gives the element tree editor
// its previous combination back when it ends.
#include <cstdint>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "usp/aelement.h"

namespace USP {

class CSwcCombinationSupplier;
class IStitchManager;

class CSwcEditorConnectingStitches {
public:
    using ElementPtr = MMU::CRcPtr<AElement>;
    using ConstParameterPtr = MMU::CRcPtr<PARI::CParameter>;

    // Null services are fatal.
    CSwcEditorConnectingStitches(CSwcCombinationSupplier* supplier, IStitchManager* stitchManager);
    ~CSwcEditorConnectingStitches();
    CSwcEditorConnectingStitches(const CSwcEditorConnectingStitches&) = delete;
    CSwcEditorConnectingStitches& operator=(const CSwcEditorConnectingStitches&) = delete;

    // Applies a changed offset of the pattern at the command iterator's
    // position; on return changed names the moved pattern. Always false.
    bool execute(ConstParameterPtr& changed, bool& structureChanged, int32_t& previousConnection,
                 int32_t& nextConnection);
    // Sets every connecting pattern from the offsets of the pattern after it; always true.
    bool updateAllConnections(const ElementPtr& combination);
    // Takes the connections of the pattern out before it is removed; always true.
    bool prepareRemoval(int32_t patternIndex, int32_t& otherConnection);

private:
    ElementPtr mySavedCombination;
    CSwcCombinationSupplier* itsSupplier;
    IStitchManager* itsStitchManager;
};

}  // namespace USP
