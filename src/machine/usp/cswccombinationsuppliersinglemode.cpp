/*
 * Switches between single stitches while keeping the adjustments made to each. Before another tree
 * takes over, the TEMP layer of the current one is filed in a map under its object id; a load then
 * puts back the USER layer from the persistence manager and the TEMP layer from the map. The store
 * and restore helpers take both tree and id from the packer, so it must hold a matching pair when
 * they run.
 */
#include "usp/cswccombinationsuppliersinglemode.h"

#include <string>

#include "fatal/assertionfailed.h"
#include "plai/caccesssynch.h"
#include "plai/ipersistencemgr.h"
#include "sddi/cdevicecatalogreader.h"
#include "sddi/cdevicecatalogwriter.h"
#include "usp/celementtreepacker.h"
#include "usp/cprocessor.h"
#include "usp/cpropertystream.h"
#include "usp/cuspmanager.h"
#include "usp/istitchmanager.h"
#include "usp/usptrace.h"
#include "uspi/iuniversalsewingprocessorusercb.h"

namespace USP {

CSwcCombinationSupplierSingleMode::CSwcCombinationSupplierSingleMode(IStitchManager* stitchManager)
    : CSwcCombinationSupplier(stitchManager) {}

CSwcCombinationSupplierSingleMode::~CSwcCombinationSupplierSingleMode() { clearTemporarySettings(); }

bool CSwcCombinationSupplierSingleMode::isCombinationEmpty() {
    return !myCombination.isNull() && myCombination->getChildCount() == 0;
}

// Files the TEMP layer of the outgoing tree like loadCombination, but puts no stored USER or TEMP
// values onto the new one.
void CSwcCombinationSupplierSingleMode::setCombination(ElementPtr combination) {
    CElementTreePacker* packer = CUspManager::instance()->getElementTreePacker();
    TQX_CHECK(packer != nullptr);
    myLoadedCombination = combination;
    if (!myCombination.isNull()) {
        packer->setCombination(myCombination);
        packer->setObjectId(myCombination->getObjectId());
        storeTemporarySettings(packer);
    }
    TQX_CHECK(!myLoadedCombination.isNull());
    packer->setCombination(myLoadedCombination);
    packer->setObjectId(myLoadedCombination->getObjectId());
    // Takes the tree out of the packer again, so that the packer does not go on holding it after
    // the switch.
    packer->setCombination(ElementPtr());
    myCombination = myLoadedCombination;
}

CSwcCombinationSupplier::ElementPtr CSwcCombinationSupplierSingleMode::loadCombination(const ReaderPtr& reader,
                                                                                       bool makeCurrent) {
    CElementTreePacker* packer = CUspManager::instance()->getElementTreePacker();
    TQX_CHECK(packer != nullptr);
    // A null reader or a failed read leaves here before myCombination or the TEMP map is touched,
    // so the current stitch stays as it was.
    if (reader.isNull() || !reader->readObject(*packer)) {
        raise("Selected Stitch not found");
        return ElementPtr();
    }
    myLoadedCombination = packer->getCombination();
    TQX_CHECK(!myLoadedCombination.isNull());
    // Remembered because the packer's id is overwritten below. With stitch 12 current and stitch
    // 40 loaded, the packer holds 40 after the read, 12 while the old TEMP layer is filed, and 40
    // again for the restore.
    const uint16_t loadedId = packer->getObjectId();
    myLoadedCombination->setObjectId(loadedId);
    if (!myCombination.isNull()) {
        packer->setCombination(myCombination);
        packer->setObjectId(myCombination->getObjectId());
        storeTemporarySettings(packer);
    }
    packer->setCombination(myLoadedCombination);
    packer->setObjectId(loadedId);
    restoreUserSettings(packer);
    // Relies on the outgoing layer having been filed already: when stitch 12 is loaded while 12 is
    // current, its TEMP values go into record 12 and return from there onto the fresh tree.
    restoreTemporarySettings(packer);
    packer->setCombination(ElementPtr());
    // Without makeCurrent the loaded tree is returned with its layers restored, but myCombination
    // keeps the previous stitch.
    if (makeCurrent) myCombination = myLoadedCombination;
    return myLoadedCombination;
}

void CSwcCombinationSupplierSingleMode::clearParameterLayer(int32_t layer, bool, int32_t) {
    // The processor's clearing of the layer over the whole combination is its
    // layer work, which it does not offer yet; the stored and cached layers
    // are brought in line here.
    if (layer == PARI::CParameter::USER) {
        if (myCombination.isNull()) return;
        CElementTreePacker* packer = CUspManager::instance()->getElementTreePacker();
        packer->setCombination(myCombination);
        packer->setObjectId(myCombination->getObjectId());
        packer->clearPropertyLayer(PARI::CParameter::USER);
        myCombination = packer->getCombination();
        // Writes the cleared layer to the store at once; otherwise the next load of this stitch
        // would bring the old USER values back.
        saveUserSettings(packer);
    } else if (layer == PARI::CParameter::TEMP) {
        if (myCombination.isNull()) return;
        // Drops the cached record of this stitch only; an id without a record is no error.
        myTemporarySettings.erase(myCombination->getObjectId());
    } else {
        trace(TCSI::TL_ERROR,
              "CSwcCombinationSupplierSingleMode::clearParameterLayer()  unknown layer = " + std::to_string(layer));
        TQX_FATAL();
    }
}

void CSwcCombinationSupplierSingleMode::replacePattern(const ReaderPtr& reader, int32_t, UserCB* user) {
    if (user == nullptr) return;
    ElementPtr loaded = loadCombination(reader, true);
    itsIStitchManager->selectCombination(loaded);
    user->forceNotification();
}

void CSwcCombinationSupplierSingleMode::resetToFactory(int32_t) {
    // Clearing USER and TEMP of the current pattern is the processor's layer
    // work, which it does not offer yet.
    clearTemporarySettings();
}

void CSwcCombinationSupplierSingleMode::restartSewing() {
    if (UserCB* user = itsIStitchManager->getItsIUniversalSewingProcessorUserCB()) user->rewindToCurrentPattern();
}

void CSwcCombinationSupplierSingleMode::saveCombination(const WriterPtr& writer) {
    if (writer.isNull() || myCombination.isNull()) return;
    CElementTreePacker* packer = CUspManager::instance()->getElementTreePacker();
    // The layers are rearranged on a deep copy, so the tree in use keeps its own TEMP and USER
    // values even if the write fails.
    ElementPtr copy(myCombination->makeDeepCopy());
    if (copy.isNull()) return;
    prepareCombinationForStore(copy);
    packer->setCombination(copy);
    // Has to come before the two clearing calls, which remove the TEMP values it works from.
    packer->setLayersFromTemporary();
    packer->clearPropertyLayer(PARI::CParameter::TEMP);
    packer->clearPropertyLayer(PARI::CParameter::USER);
    if (!writer->writeObject(*packer)) {
        raise("Combination save failed");
        return;
    }
    // Reached only after a successful write. The packer's TEMP and USER layers are cleared by now,
    // and filing them that way keeps the next load from laying old values over the saved ones.
    storeTemporarySettings(packer);
    saveUserSettings(packer);
}

void CSwcCombinationSupplierSingleMode::saveSettings() {
    CElementTreePacker* packer = CUspManager::instance()->getElementTreePacker();
    ElementPtr combination = getCombination();
    // Id 0 is filtered out here because saveUserSettings would answer it with an exception.
    if (combination.isNull() || combination->getObjectId() == 0) return;
    packer->setCombination(myCombination);
    packer->setObjectId(combination->getObjectId());
    saveUserSettings(packer);
}

void CSwcCombinationSupplierSingleMode::storeTemporarySettings(IElementTreePacker* packer) {
    TQX_CHECK(packer != nullptr);
    const uint16_t id = packer->getObjectId();
    // The map creates a null slot for a new id, and the next line fills it at once. The restoring
    // and clearing methods check that no slot is null. A known id reuses its record.
    std::unique_ptr<CPropertyStream>& record = myTemporarySettings[id];
    if (!record) record = std::make_unique<CPropertyStream>();
    record->setObjectId(id);
    record->fetchLayer(*packer, PARI::CParameter::TEMP);
}

void CSwcCombinationSupplierSingleMode::restoreTemporarySettings(IElementTreePacker* packer) {
    TQX_CHECK(packer != nullptr);
    auto found = myTemporarySettings.find(packer->getObjectId());
    if (found == myTemporarySettings.end()) return;
    TQX_CHECK(found->second != nullptr);
    found->second->applyLayer(*packer, PARI::CParameter::TEMP);
}

void CSwcCombinationSupplierSingleMode::restoreUserSettings(IElementTreePacker* packer) {
    TQX_CHECK(packer != nullptr);
    PLAI::IPersistenceMGR* store = PLAI::IPersistenceMGR::getInstance();
    if (store == nullptr) return;
    CPropertyStream record;
    // The id must be set before loadObject, since the stored record is looked up by it. If none is
    // found, the USER layer of the tree stays unchanged.
    record.setObjectId(packer->getObjectId());
    if (store->loadObject(record)) record.applyLayer(*packer, PARI::CParameter::USER);
}

void CSwcCombinationSupplierSingleMode::saveUserSettings(IElementTreePacker* packer) {
    TQX_CHECK(packer != nullptr && !packer->getCombination().isNull());
    PLAI::IPersistenceMGR* store = PLAI::IPersistenceMGR::getInstance();
    if (packer->getObjectId() == 0 || store == nullptr) {
        raise("User Settings could not be saved");
        return;
    }
    CPropertyStream record;
    record.fetchLayer(*packer, PARI::CParameter::USER);
    record.setObjectId(packer->getObjectId());
    PLAI::CAccessSynch synch;
    store->storeObject(&record, &synch);
    // Blocks until the store has finished: record and synch are locals and must not go out of
    // scope while the store still uses them, and the result is known only then.
    synch.wait();
    if (!synch.isSuccessful()) raise("User Settings could not be saved");
}

void CSwcCombinationSupplierSingleMode::clearTemporarySettings() {
    for (auto& entry : myTemporarySettings) TQX_CHECK(entry.second != nullptr);
    myTemporarySettings.clear();
}

}  // namespace USP
