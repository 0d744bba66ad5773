/*
 * Keeps the combination in the element tree editor and moves it to and from the device catalog
 * through the element tree packer. Setting or loading first detaches the processor and gives the
 * editor an empty tree, then hands over the new tree and takes its title. Later reads ask the
 * editor again, so they follow whatever tree it holds at that moment.
 */
#include "usp/cswccombinationsuppliercombimode.h"

#include "fatal/assertionfailed.h"
#include "sddi/cdevicecatalogreader.h"
#include "sddi/cdevicecatalogwriter.h"
#include "usp/cargument.h"
#include "usp/cargumentmap.h"
#include "usp/celementtreeeditor.h"
#include "usp/celementtreepacker.h"
#include "usp/cprocessor.h"
#include "usp/cuspmanager.h"
#include "usp/istitchmanager.h"
#include "usp/uspparamids.h"
#include "usp/usptrace.h"
#include "uspi/iuniversalsewingprocessorusercb.h"

namespace USP {

CSwcCombinationSupplierCombiMode::CSwcCombinationSupplierCombiMode(IStitchManager* stitchManager)
    : CSwcCombinationSupplier(stitchManager) {}

void CSwcCombinationSupplierCombiMode::setEditedCombination(ElementPtr combination) {
    CUspManager::instance()->getElementTreeEditor()->setCombination(combination);
}

CSwcCombinationSupplier::ElementPtr CSwcCombinationSupplierCombiMode::getEditedCombination() {
    return CUspManager::instance()->getElementTreeEditor()->getCombination();
}

bool CSwcCombinationSupplierCombiMode::isCombinationEmpty() {
    ElementPtr combination = getEditedCombination();
    return !combination.isNull() && combination->getChildCount() == 0;
}

void CSwcCombinationSupplierCombiMode::setCombination(ElementPtr combination) {
    // The processor lets go of its tree before the editor's tree is swapped, so it does not go on
    // working with a combination that is being replaced.
    CUspManager::instance()->getProcessor()->setCombination(ElementPtr());
    myEditorCombination = getEmptyCombination();
    setEditedCombination(myEditorCombination);
    TQX_CHECK(!combination.isNull());
    myEditorCombination = combination;
    CUspManager::instance()->getElementTreePacker()->setCombination(combination);
    setEditedCombination(combination);
    myCombinationTitle = combination->getTitle();
}

CSwcCombinationSupplier::ElementPtr CSwcCombinationSupplierCombiMode::loadCombination(const ReaderPtr& reader, bool) {
    CUspManager::instance()->getProcessor()->setCombination(ElementPtr());
    myEditorCombination = getEmptyCombination();
    setEditedCombination(myEditorCombination);
    CElementTreePacker* packer = CUspManager::instance()->getElementTreePacker();
    // A null reader or a failed read skips the assignment, so the empty combination set above
    // stays in place and is returned.
    if (!reader.isNull() && reader->readObject(*packer)) myEditorCombination = packer->getCombination();
    TQX_CHECK(!myEditorCombination.isNull());
    // The object id of the loaded tree comes from the packer and has to be copied to the element,
    // where later callers look for it.
    myEditorCombination->setObjectId(packer->getObjectId());
    setEditedCombination(myEditorCombination);
    myCombinationTitle = myEditorCombination->getTitle();
    return myEditorCombination;
}

void CSwcCombinationSupplierCombiMode::clearParameterLayer(int32_t, bool, int32_t) {
    // Clearing a layer per pattern is the processor's layer work, which it
    // does not offer yet.
}

// Replaces by removing and inserting. The offsets are collected first because the old pattern is
// gone after the removal. An index outside 0 to child count - 1 collects none, yet the removal and
// the load are still called.
void CSwcCombinationSupplierCombiMode::replacePattern(const ReaderPtr& reader, int32_t patternIndex, UserCB* user) {
    std::list<ParameterPtr> kept;
    if (AElement* combination = CUspManager::instance()->getProcessor()->getCombination().get()) {
        AElement* pattern = patternIndex >= 0 && patternIndex < combination->getChildCount()
                                ? combination->getChild(patternIndex)
                                : nullptr;
        for (int32_t id : {SEW_CHANGE_PATTERN_OFFSET_X, SEW_CHANGE_PATTERN_OFFSET_Y,
                           SEW_CHANGE_PATTERN_OFFSET_BALANCE_X, SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y}) {
            ParameterPtr offset = pattern == nullptr ? ParameterPtr() : pattern->getProperty(id);
            if (!offset.isNull() && !offset->isValueNull(PARI::CParameter::TEMP, true)) kept.push_back(offset);
        }
    }
    removePatternFromCombination(patternIndex, user, true);
    // Loading gets the index before the removed one: replacing pattern 3 removes 3 and passes 2,
    // replacing pattern 0 passes -1.
    loadAndInsertPattern(reader, patternIndex - 1, user, &kept);
}

void CSwcCombinationSupplierCombiMode::restartSewing() {
    if (UserCB* user = itsIStitchManager->getItsIUniversalSewingProcessorUserCB()) {
        // The selection is notified before the rewind; without a user callback neither happens.
        itsIStitchManager->notifySelection();
        user->rewindToCombinationStart();
    }
}

void CSwcCombinationSupplierCombiMode::saveCombination(const WriterPtr& writer) {
    // A null writer or a null combination ends the save silently; only a failed write is raised as
    // an exception.
    if (writer.isNull()) return;
    CElementTreePacker* packer = CUspManager::instance()->getElementTreePacker();
    ElementPtr combination = getEditedCombination();
    if (combination.isNull()) return;
    packer->setCombination(combination);
    if (!writer->writeObject(*packer)) raise("Combination save failed");
}

void CSwcCombinationSupplierCombiMode::saveSettings() {
    trace(TCSI::TL_ERROR, "CSwcCombinationSupplierCombiMode::saveSettings()  base class does nothing");
}

void CSwcCombinationSupplierCombiMode::insertPatternWithoutRefresh(ElementPtr element, int32_t position) {
    selectIndexedElement(-1, -1, -1);
    CArgumentMap arguments;
    // Command and argument names are plain strings, so the compiler does not catch a misspelt one.
    arguments.add(MMU::CRcPtr<CArgument>(new CArgument("NewElement", element)));
    arguments.add(MMU::CRcPtr<CArgument>(new CArgument("Position", position)));
    CUspManager::instance()->getElementTreeEditor()->applyCommand("add element", arguments, false);
}

}  // namespace USP
