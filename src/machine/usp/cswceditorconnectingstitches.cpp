#include "usp/cswceditorconnectingstitches.h"

#include "fatal/assertionfailed.h"
#include "usp/celementtreeeditor.h"
#include "usp/cswccombinationsupplier.h"
#include "usp/cuspmanager.h"

namespace USP {

CSwcEditorConnectingStitches::CSwcEditorConnectingStitches(CSwcCombinationSupplier* supplier,
                                                           IStitchManager* stitchManager)
    : itsSupplier(supplier), itsStitchManager(stitchManager) {
    TQX_CHECK(itsSupplier != nullptr && itsStitchManager != nullptr);
    CElementTreeEditor* editor = CUspManager::instance()->getElementTreeEditor();
    mySavedCombination = editor->getCombination();
    editor->setCombination(itsSupplier->getCombination());
}

CSwcEditorConnectingStitches::~CSwcEditorConnectingStitches() {
    CUspManager::instance()->getElementTreeEditor()->setCombination(mySavedCombination);
}

// The connections themselves are made by the full editor; this form leaves
// the tree as it is and reports no move.
bool CSwcEditorConnectingStitches::execute(ConstParameterPtr&, bool& structureChanged, int32_t&, int32_t&) {
    structureChanged = false;
    return false;
}

bool CSwcEditorConnectingStitches::updateAllConnections(const ElementPtr&) { return true; }

bool CSwcEditorConnectingStitches::prepareRemoval(int32_t, int32_t&) { return true; }

}  // namespace USP
