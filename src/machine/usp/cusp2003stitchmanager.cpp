/*
 * Selects, loads, edits and exports the sewing combination and hands it to the processor. Requests
 * go through one current supplier, switched between single mode and combi mode, and most changes
 * end in changeCombination, which deselects the old combination before activating the new one.
 * That path rewinds the processor, so code that must keep the sewing position reads it first and
 * rewinds to it afterwards. Editors work on the shared element tree editor, which is lent the
 * combination and then given back its former one. Device callbacks store an answer and signal an
 * event flag.
 */
#include "usp/cusp2003stitchmanager.h"

#include <string>
#include <vector>

#include "fatal/assertionfailed.h"
#include "framework/omoseventflag.h"
#include "framework/omosfactory.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "tcsi/ctracescopetimer.h"
#include "bti/numericfunctions.h"
#include "msbi/csewcombinationstitches.h"
#include "plai/caccesssynch.h"
#include "plai/ipersistencemgr.h"
#include "plai/istoragehandler.h"
#include "sddi/cdeviceenumerator.h"
#include "usp/celementtreeeditor.h"
#include "usp/cprocessor.h"
#include "usp/cresetsinglesetting.h"
#include "usp/cswccombinationsuppliercombimode.h"
#include "usp/cswceditorconnectingstitches.h"
#include "usp/cswceditorelongation.h"
#include "usp/cswceditorelongationanddensity.h"
#include "usp/cswceditormodifypatternsibling.h"
#include "usp/cswccombinationsuppliersinglemode.h"
#include "usp/cuniversalsewingprocessorcb.h"
#include "usp/cusp2003stitchmanagerhelper.h"
#include "usp/cuspmanager.h"
#include "usp/iuspprocessor.h"
#include "usp/uspengine.h"
#include "usp/uspparamids.h"
#include "usp/usptrace.h"
#include "uspi/iuniversalsewingprocessorusercb.h"

namespace USP {

namespace {

constexpr uint16_t kCombinationId = PARI::SEW_COMBINATION_ID;
constexpr int32_t kThreadTensionSetting = PARI::SEW_THREAD_TENSION;
constexpr int32_t kModelParameter = PARI::TQX_MODEL;
// The largest int32_t; as value and as upper bound it means that the property sets no practical
// speed limit.
constexpr int32_t kManagerMaxSpeed = 2147483647;
constexpr int32_t kManagerConnectingType = 44;  // PARI::Csew_pattern_type::CONNECTING_STITCH
// Parameter id by which applyConnectingStitches recognises that the edited parameter carries a
// pattern index to go to.
constexpr int32_t kManagerPatternIndexId = PARI::SEW_ELEMENT_PATTERN_INDEX;

// Ask this before managerValue, which dereferences the parameter and its value without a test of
// its own.
bool managerHasValue(const AElement::CParameterPtr& parameter) {
    return !parameter.isNull() && !parameter->isValueNull(PARI::CParameter::TEMP, true);
}

// Yields a double for number parameters of any kind; callers that need an index or a count cast
// it, which drops the fraction.
double managerValue(const AElement::CParameterPtr& parameter) {
    return parameter->getValue(PARI::CParameter::TEMP, true)->asDouble();
}

CProcessor* managerProcessor() { return CUspManager::instance()->getProcessor(); }

}  // namespace

CUsp2003StitchManager* CUsp2003StitchManager::myInstance = nullptr;

// The holder matters on the first call only; later calls return the existing manager and ignore
// the argument. After deleteInstance the next call needs a holder again.
CUsp2003StitchManager* CUsp2003StitchManager::instance(CUniversalSewingProcessorCB* holder) {
    if (myInstance == nullptr) {
        TQX_CHECK(holder != nullptr);
        myInstance = new CUsp2003StitchManager(holder);
        TQX_CHECK(myInstance != nullptr);
    }
    return myInstance;
}

// The pointer is cleared after the destructor has finished, so instance() can build a new manager.
// A second call does no harm, since deleting null has no effect.
void CUsp2003StitchManager::deleteInstance() {
    delete myInstance;
    myInstance = nullptr;
}

// While this runs myInstance is still null, because instance() assigns it after the constructor
// returns. Nothing called from here can therefore reach the manager through instance() without a
// holder.
CUsp2003StitchManager::CUsp2003StitchManager(CUniversalSewingProcessorCB* holder)
    : myDeviceEventFlag(OMOSFactory::instance()->createEventFlag()), itsCUniversalSewingProcessorCB(holder) {
    TQX_CHECK(myDeviceEventFlag != nullptr);
    // The processor's own publications are not taken over.
    setOwnSender(&managerProcessor()->getCombinationSender());
    // Both suppliers receive this before the object is complete; the current supplier is set last,
    // so their constructors must not call back into methods that use it.
    itsSingleModeSupplier = new CSwcCombinationSupplierSingleMode(this);
    TQX_CHECK(itsSingleModeSupplier != nullptr);
    itsCombiModeSupplier = new CSwcCombinationSupplierCombiMode(this);
    TQX_CHECK(itsCombiModeSupplier != nullptr);
    // An alias to one of the two suppliers, not a third object; single mode is the starting state.
    itsCurrentCombinationSupplier = itsSingleModeSupplier;
}

CUsp2003StitchManager::~CUsp2003StitchManager() {
    // The helper goes first because startElongationTimer hands it a pointer to this manager, which
    // must not be used once the suppliers are gone. The current supplier is not deleted
    // separately, since it is one of the two below.
    CUsp2003StitchManagerHelper::deleteInstance();
    delete itsCombiModeSupplier;
    delete itsSingleModeSupplier;
    delete myDeviceEventFlag;
}

// Every device callback below ends here. Those that bring an object store it first, because the
// waiting side may run as soon as the flag is signalled.
void CUsp2003StitchManager::answerDeviceRequest() { myDeviceEventFlag->signal(); }

void CUsp2003StitchManager::deviceNotificationKnownDevices(SDDI::CDeviceEnumerator* devices) {
    // The enumerator is owned by this callback and dropped unread; what counts is that the answer
    // has arrived.
    delete devices;
    answerDeviceRequest();
}

void CUsp2003StitchManager::deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) {
    myDevice = device;
    answerDeviceRequest();
}

void CUsp2003StitchManager::logicDeviceError() {
    trace(TCSI::TL_ERROR, "catalog operation failed");
    // The requester would otherwise wait for ever: it finds no answer object.
    answerDeviceRequest();
}

void CUsp2003StitchManager::logicDeviceReceiveFolder(const PCC::FolderPtr& folder) {
    myCatalogRoot = folder;
    answerDeviceRequest();
}

void CUsp2003StitchManager::logicDeviceReceiveReader(const ReaderPtr& reader) {
    myCatalogReader = reader;
    answerDeviceRequest();
}

void CUsp2003StitchManager::startElongationTimer() { CUsp2003StitchManagerHelper::instance()->start(this); }

// The holder must exist, but it may have no user callback registered. Null is thus a normal
// result, and callers test for it.
USPI::IUniversalSewingProcessorUserCB* CUsp2003StitchManager::getItsIUniversalSewingProcessorUserCB() {
    TQX_CHECK(itsCUniversalSewingProcessorCB != nullptr);
    return itsCUniversalSewingProcessorCB->getItsIUniversalSewingProcessorUserCB();
}

bool CUsp2003StitchManager::notifySelection() {
    USPI::IUniversalSewingProcessorUserCB* user = getItsIUniversalSewingProcessorUserCB();
    return user != nullptr && user->quitEditing();
}

// Runs the full hand-over to the processor: user preparation, connecting stitches, setCombination,
// processing, user initialisation, and finally the snapshot refresh. It does not deselect the
// former combination; changeCombination does that before it gets here.
bool CUsp2003StitchManager::activateCombination(MMU::CRcPtr<AElement> combination) {
    trace(TCSI::TL_INFO, "USP::CUsp2003StitchManager::activateCombination()");
    USPI::IUniversalSewingProcessorUserCB* user = getItsIUniversalSewingProcessorUserCB();
    CProcessor* processor = managerProcessor();
    bool result = false;
    // A null combination and one without patterns are treated alike: start is disabled, yet the
    // processor still receives the combination, and its answer is the result.
    if (combination.isNull() || combination->getChildCount() == 0) {
        if (user != nullptr) user->disableStart();
        result = processor->setCombination(combination);
    } else {
        result = true;
        if (user != nullptr) user->prepareForNewCombination();
        // The call stands left of && so that it runs whatever result holds. The same order in the
        // next line hands the combination to the processor even when the connections could not be
        // updated.
        result = doPreProcess(combination) && result;
        result = processor->setCombination(combination) && result;
        // Processing and analysis need both steps above to have succeeded; the analysis follows
        // process() so that it sees the processed data.
        if (result) {
            processor->process(false);
            if (user != nullptr) user->analyseCombination();
        }
        // From here the result is the user's answer to initCombination, and false without a user.
        // The earlier value has served to decide about processing. Start is enabled solely on
        // success.
        result = user != nullptr && user->initCombination();
        if (result) user->enableStart();
    }
    // The two end-of-activation notices follow in every case. (A failed
    // activation has already told disableStart above when the combination was
    // unusable; a refused one says nothing more before the notices.)
    if (user != nullptr) {
        user->refreshSnapShot();
        user->refreshSnapShotCombination();
    }
    return result;
}

// Brings the connecting stitches up to date in the combination itself, before setCombination, so
// that the processor loads the updated connections.
bool CUsp2003StitchManager::doPreProcess(const MMU::CRcPtr<AElement>& combination) {
    if (combination.isNull()) return false;
    CSwcEditorConnectingStitches editor(itsCurrentCombinationSupplier, this);
    return editor.updateAllConnections(combination);
}

// Null counts as success and leaves everything as it is. For any other combination the activation
// result is returned, but the parameter messages below go out even if activation failed.
bool CUsp2003StitchManager::selectCombination(MMU::CRcPtr<AElement> combination) {
    trace(TCSI::TL_INFO, "USP::CUsp2003StitchManager::selectCombination()");
    if (combination.isNull()) return true;
    const bool result = activateCombination(combination);
    // Tested once up front so that the titles are not collected and joined when nobody reads the
    // trace.
    if (trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO, std::string(" Combination Title = ") + combination->getTitle());
        for (int32_t i = 0; i < combination->getChildCount(); ++i) {
            AElement* pattern = combination->getChild(i);
            trace(TCSI::TL_INFO, pattern == nullptr
                                     ? std::string("  !!!!  kein Pattern gefunden !!!! ")
                                     : " Pattern " + std::to_string(i) + " Title = " + pattern->getTitle());
        }
    }
    if (USPI::IUniversalSewingProcessorUserCB* user = getItsIUniversalSewingProcessorUserCB()) {
        user->sendParameterChanged(MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(
            kCombinationId, new PARI::CVariant(static_cast<int32_t>(combination->getObjectId())))));
        AElement::CParameterPtr number = combination->getProperty(SEW_COMBINATION_NUMBER);
        // A combination without a number still sends the parameter, with no value, so that
        // receivers do not go on showing the number of the previous combination.
        if (number.isNull()) number = new PARI::CParameter(SEW_COMBINATION_NUMBER);
        user->sendParameterChanged(number);
        user->setRecalculateMaxDifferenceCoords(false);
    }
    return result;
}

// Does nothing unless the processor has processed a combination. Start is disabled before reset,
// so that it is already off when the processor loses its data.
void CUsp2003StitchManager::deselectCombination() {
    trace(TCSI::TL_INFO, "USP::CUsp2003StitchManager::deselectCombination()");
    CProcessor* processor = managerProcessor();
    if (!processor->isProcessed()) return;
    processor->rewind(-1, -1, -1);
    if (USPI::IUniversalSewingProcessorUserCB* user = getItsIUniversalSewingProcessorUserCB()) user->disableStart();
    processor->reset();
}

// Null deselects and returns true, because selectCombination accepts null as success. The
// parameter is a handle of its own, so a caller may pass the processor's current combination even
// though deselecting resets the processor.
bool CUsp2003StitchManager::changeCombination(MMU::CRcPtr<AElement> combination) {
    deselectCombination();
    return selectCombination(combination);
}

// Applies the edits first and activates the outcome last. Both edits take the handle by reference
// and may replace it with the edited combination. Their results are ignored, as a closed gate is a
// normal case.
bool CUsp2003StitchManager::loadNewCombination(MMU::CRcPtr<AElement> combination,
                                               USPI::IUniversalSewingProcessorUserCB* user, int32_t patternIndex) {
    // Remembered before the user test, so the index changes even when the call returns false.
    myCurrentPatternIndex = patternIndex;
    if (user == nullptr) return false;
    TQX_CHECK(!combination.isNull());
    applyElongationAndDensity(combination, patternIndex);
    // With an open gate this already activates the combination; the call below is still needed for
    // the case where the gate is closed and nothing has been activated.
    applyElongation(combination);
    return changeCombination(combination);
}

// A reader that yields no combination is traced as a warning and reported to the caller as null;
// nothing is activated here. On success the title and object id in the trace come from the
// supplier, not from the returned combination.
MMU::CRcPtr<AElement> CUsp2003StitchManager::loadCombination(const ReaderPtr& reader, bool makeCurrent) {
    MMU::CRcPtr<AElement> combination = itsCurrentCombinationSupplier->loadCombination(reader, makeCurrent);
    const char* line = " USD isNull  ==============================================  USD isNull";
    if (combination.isNull()) {
        if (trace.isEnabled(TCSI::TL_WARNING)) {
            trace(TCSI::TL_WARNING, line);
            trace(TCSI::TL_WARNING, "  =====> ObjectId: ???  Title: invalid");
            trace(TCSI::TL_WARNING, line);
        }
        return combination;
    }
    if (trace.isEnabled(TCSI::TL_INFO)) {
        std::string title;
        itsCurrentCombinationSupplier->getCombinationTitle(title);
        const char* loaded = " USD loaded  ==============================================  USD loaded";
        trace(TCSI::TL_INFO, loaded);
        trace(TCSI::TL_INFO,
              "  =====> ObjectId: " + std::to_string(itsCurrentCombinationSupplier->getCombinationObjectId()) +
                  "  Title: " + title);
        trace(TCSI::TL_INFO, loaded);
    }
    return combination;
}

// Loads and activates in one go. Returns false if nothing could be loaded or there is no user; -1
// says that no particular pattern is meant.
bool CUsp2003StitchManager::fetchCombination(ReaderPtr reader, USPI::IUniversalSewingProcessorUserCB* user) {
    MMU::CRcPtr<AElement> combination = loadCombination(reader, true);
    if (combination.isNull()) return false;
    return loadNewCombination(combination, user, -1);
}

void CUsp2003StitchManager::newCombination(ReaderPtr reader) {
    fetchCombination(reader, getItsIUniversalSewingProcessorUserCB());
}

// The supplier is switched before the user test, so the mode changes even without a user; only the
// activation is left out then.
void CUsp2003StitchManager::enterCombiMode() {
    TQX_CHECK(itsCombiModeSupplier != nullptr);
    itsCurrentCombinationSupplier = itsCombiModeSupplier;
    if (getItsIUniversalSewingProcessorUserCB() == nullptr) return;
    // Called for its effect, as the return value is dropped: the next line takes the combination
    // from the tree editor, which needs one to hand over.
    if (itsCombiModeSupplier->getEditedCombination().isNull()) itsCombiModeSupplier->getEmptyCombination();
    changeCombination(CUspManager::instance()->getElementTreeEditor()->getCombination());
}

// Uses selectCombination, so there is no explicit deselect as there is when entering combi mode.
// The result tells whether the user agreed to quit editing, not whether the selection worked.
bool CUsp2003StitchManager::enterSingleMode() {
    TQX_CHECK(itsSingleModeSupplier != nullptr);
    itsCurrentCombinationSupplier = itsSingleModeSupplier;
    if (getItsIUniversalSewingProcessorUserCB() == nullptr) return false;
    selectCombination(itsSingleModeSupplier->getCombination());
    return notifySelection();
}

uint16_t CUsp2003StitchManager::getCombinationObjectId() {
    return itsCurrentCombinationSupplier->getCombinationObjectId();
}

bool CUsp2003StitchManager::isCombinationEmpty() { return itsCurrentCombinationSupplier->isCombinationEmpty(); }

void CUsp2003StitchManager::loadAndInsertPattern(ReaderPtr reader, int32_t patternIndex) {
    USPI::IUniversalSewingProcessorUserCB* user = getItsIUniversalSewingProcessorUserCB();
    if (user == nullptr) return;
    // The count below must be read after this call, since it has to include the inserted pattern.
    itsCurrentCombinationSupplier->loadAndInsertPattern(reader, patternIndex, user, nullptr);
    MMU::CRcPtr<AElement> combination = managerProcessor()->getCombination();
    const int32_t last = combination.isNull() ? -1 : combination->getChildCount() - 1;
    // The new pattern follows patternIndex. With five patterns after the insertion the last index
    // is 4: inserting after 2 refreshes from 3 on, while inserting after 3 puts the pattern at the
    // end and skips the refresh.
    if (patternIndex + 1 != last) user->refreshSnapShotSegment(patternIndex + 1, true);
}

void CUsp2003StitchManager::modifyPattern(ReaderPtr reader, int32_t patternIndex) {
    USPI::IUniversalSewingProcessorUserCB* user = getItsIUniversalSewingProcessorUserCB();
    if (user == nullptr) return;
    itsCurrentCombinationSupplier->replacePattern(reader, patternIndex, user);
}

// Lets the editor carry out a change of the connecting stitches and then updates the display. If
// patterns moved, the whole combination is reloaded; otherwise up to two affected patterns are
// refreshed. The result is the editor's, whichever way is taken.
bool CUsp2003StitchManager::applyConnectingStitches(ParameterPtr move) {
    if (move.isNull()) return false;
    // Works on a clone, so whatever the editor does to the parameter does not reach the caller's
    // object.
    CSwcEditorConnectingStitches::ConstParameterPtr changed(move->clone());
    bool moved = false;
    int32_t firstIndex = -1;
    int32_t secondIndex = -1;
    CSwcEditorConnectingStitches editor(itsCurrentCombinationSupplier, this);
    const bool result = editor.execute(changed, moved, firstIndex, secondIndex);
    USPI::IUniversalSewingProcessorUserCB* user = getItsIUniversalSewingProcessorUserCB();
    if (moved) {
        CProcessor* processor = managerProcessor();
        int32_t target = -1;
        int32_t segment = -1;
        int32_t action = -1;
        // Must be read before changeCombination, which rewinds the processor to -1 and resets it.
        processor->getCommandIterator().getPosition(target, segment, action);
        // A changed pattern index overrides the old position. If the processor stood in pattern 2
        // and the parameter now holds 3, the rewind below goes to the start of pattern 3.
        if (!changed.isNull() && changed->getId() == kManagerPatternIndexId && managerHasValue(changed)) {
            target = static_cast<int32_t>(managerValue(changed));
        }
        changeCombination(CUspManager::instance()->getElementTreeEditor()->getCombination());
        processor->rewind(target, -1, -1);
    } else if (user != nullptr) {
        for (int32_t index : {firstIndex, secondIndex}) {
            // -1 means that the editor named no pattern; 0 is a valid first pattern.
            if (index < 0) continue;
            user->refreshSnapShotPattern(index);
            // The factor 1.0 leaves the size as it is.
            user->modifySnapShot(-1, 1.0);
        }
    }
    return result;
}

void CUsp2003StitchManager::clearParameterLayer(int32_t layer, bool currentPatternOnly) {
    // The pattern offsets survive the clearing.
    CProcessor* processor = managerProcessor();
    std::vector<ParameterPtr> offsets;
    for (int32_t id : {SEW_CHANGE_PATTERN_OFFSET_X, SEW_CHANGE_PATTERN_OFFSET_Y}) {
        ParameterPtr offset = processor->getControlInputParameter(id);
        // Cloned because the clearing below works on the same settings and could empty the live
        // parameter. An offset without a value is not saved and so is not written back.
        if (managerHasValue(offset)) offsets.emplace_back(offset->clone());
    }
    itsCurrentCombinationSupplier->clearParameterLayer(layer, currentPatternOnly, -1);
    // Has to come after the clearing, or the restored offsets would be cleared along with the
    // rest.
    for (const ParameterPtr& offset : offsets) getUspProcessor()->setControlLinkValue(offset, true, true, false, true);
}

void CUsp2003StitchManager::clearParameterLayerForCurrentPattern(int32_t layer, int32_t parameterId) {
    itsCurrentCombinationSupplier->clearParameterLayerForCurrentPattern(layer, parameterId);
}

// Reloads the combination already in the processor and returns to the start of the current
// pattern. Segment and action are read because getPosition delivers all three, but they are not
// restored.
void CUsp2003StitchManager::remountCurrentPattern() {
    CProcessor* processor = managerProcessor();
    MMU::CRcPtr<AElement> combination = processor->getCombination();
    // Without a processed combination there is no position to return to and nothing to reload.
    if (!processor->isProcessed() || combination.isNull()) return;
    int32_t pattern = -1;
    int32_t segment = -1;
    int32_t action = -1;
    processor->getCommandIterator().getPosition(pattern, segment, action);
    changeCombination(combination);
    processor->rewind(pattern, -1, -1);
}

// True means that the pattern may be removed. The early returns leave connectingIndex untouched,
// so the caller must set it to -1 beforehand. An index outside the combination also answers true
// and leaves the decision to the supplier.
bool CUsp2003StitchManager::checkConnectingStitch(int32_t patternIndex, int32_t& connectingIndex) {
    MMU::CRcPtr<AElement> combination = itsCurrentCombinationSupplier->getCombination();
    AElement* pattern = combination.isNull() || patternIndex < 0 || patternIndex >= combination->getChildCount()
                            ? nullptr
                            : combination->getChild(patternIndex);
    if (pattern == nullptr) return true;
    const AElement::CParameterPtr type = pattern->getProperty(SEW_PATTERN_TYPE);
    const bool connecting = managerHasValue(type) && static_cast<int32_t>(managerValue(type)) == kManagerConnectingType;
    // A pattern that is neither a connecting stitch nor carries an offset has no connection to
    // look after, so the editor is asked about the others only.
    if (!connecting && !pattern->hasProperty(SEW_CHANGE_PATTERN_OFFSET_X) &&
        !pattern->hasProperty(SEW_CHANGE_PATTERN_OFFSET_Y)) {
        return true;
    }
    CSwcEditorConnectingStitches editor(itsCurrentCombinationSupplier, this);
    return editor.prepareRemoval(patternIndex, connectingIndex);
}

void CUsp2003StitchManager::removePattern(int32_t patternIndex) {
    USPI::IUniversalSewingProcessorUserCB* user = getItsIUniversalSewingProcessorUserCB();
    if (user == nullptr) return;
    int32_t connectingIndex = -1;
    if (checkConnectingStitch(patternIndex, connectingIndex)) {
        const bool removed = itsCurrentCombinationSupplier->removePatternFromCombination(patternIndex, user, false);
        // Removing a pattern moves all later ones down by one. With pattern 2 removed, a
        // connecting stitch at 3 is now at 2, while one at 1 keeps its index. After a failed
        // removal nothing has moved.
        if (removed && connectingIndex > patternIndex) --connectingIndex;
        if (connectingIndex > 0)
            itsCurrentCombinationSupplier->removePatternFromCombination(connectingIndex, user, false);
    }
    MMU::CRcPtr<AElement> combination = managerProcessor()->getCombination();
    const int32_t last = combination.isNull() ? -1 : combination->getChildCount() - 1;
    if (patternIndex != last) user->refreshSnapShot();
}

// Acts on the scopes 8, 12 and 16 and ignores every other value. The first two reset both
// suppliers, the last one touches a single stored setting.
void CUsp2003StitchManager::resetToFactory(int32_t appScope) {
    PLAI::IPersistenceMGR* store = PLAI::IPersistenceMGR::getInstance();
    if (appScope == 8 || appScope == 12) {
        MMU::CRcPtrConst<PARI::CParameter> model = PARI::CMsgPARParameterChanged::getCurrentParameter(kModelParameter);
        if (!model.isNull() && !model->isValueNull(PARI::CParameter::TEMP, true)) {
            const double value = model->getValue(PARI::CParameter::TEMP, true)->asDouble();
            // Any published model except those from 0 to 1 also loses its stored property streams:
            // 2 deletes them, 1 does not. Without a model value they stay, and the suppliers are
            // reset all the same.
            if (value < 0.0 || value > 1.0) {
                TQX_CHECK(store != nullptr && store->getStorageHandler() != nullptr);
                PLAI::CAccessSynch synch;
                store->getStorageHandler()->deleteAllOfClass("PropertyStream", &synch);
                // The synch object lives on this stack and the store works with its address, so
                // the wait must finish before the block is left. It also completes the deletion
                // before the suppliers reset.
                synch.wait();
            }
        }
        // Both suppliers are reset, whichever mode is current.
        itsSingleModeSupplier->resetToFactory(appScope);
        itsCombiModeSupplier->resetToFactory(appScope);
    } else if (appScope == 16) {
        TQX_CHECK(store != nullptr && store->getStorageHandler() != nullptr);
        PLAI::CAccessSynch synch;
        // Keeps the streams and runs an update over each of them that resets the thread tension
        // setting alone.
        store->getStorageHandler()->updateAllOfClass(
            "PropertyStream", PLAI::IStorageHandler::UpdateOperatorPtr(new CResetSingleSetting(kThreadTensionSetting)),
            &synch);
        synch.wait();
    }
}

void CUsp2003StitchManager::rollToNextPattern() { itsCurrentCombinationSupplier->restartSewing(); }

void CUsp2003StitchManager::saveCombination(WriterPtr writer) {
    itsCurrentCombinationSupplier->saveCombination(writer);
}

void CUsp2003StitchManager::saveSettings() { itsCurrentCombinationSupplier->saveSettings(); }

// Commits the temporary settings of the current supplier; it neither creates a supplier nor
// switches between them.
void CUsp2003StitchManager::startCombinationSupplier() { itsCurrentCombinationSupplier->commitTemporarySettings(); }

// Builds a fresh combination around the connecting stitch on each call. The stitch is fetched once
// and kept; if none was found, the next call tries again. Returns null when there is no stitch or
// copying it fails.
MMU::CRcPtr<AElement> CUsp2003StitchManager::getConnectingStitchCombination() {
    MMU::CRcPtr<AElement> result;
    if (myConnectingStitch.isNull()) myConnectingStitch = myUtilityStitches.getConnectingStitch();
    if (myConnectingStitch.isNull() || !itsCurrentCombinationSupplier->copyPattern(myConnectingStitch, result, 0)) {
        trace(TCSI::TL_WARNING, "CUsp2003StitchManager::getConnectingStitchCombination()  no connecting stitch");
        return MMU::CRcPtr<AElement>();
    }
    // An existing speed limit is respected; the wide one, with 100 as its minimum, is added only
    // where none is present.
    if (!result->hasProperty(SEW_MAX_SPEED)) {
        result->setProperty(AElement::CParameterPtr(
            new PARI::CParameter(SEW_MAX_SPEED, new PARI::CVariant(kManagerMaxSpeed), new PARI::CVariant(100),
                                 new PARI::CVariant(kManagerMaxSpeed))));
    }
    if (AElement* first = result->getChild(0)) {
        AElement::CParameterPtr amount = first->getProperty(SEW_MM_COUNTER_AMOUNT);
        // A counter amount on the first pattern is set to zero if it has a value; a missing one is
        // not created.
        if (!amount.isNull() && !amount->isValueNull(PARI::CParameter::TEMP, true)) {
            amount->setTempFloat(0.0F);
            first->setProperty(amount);
        }
    }
    // Offsets and their balance values must not travel along with the template, or they would
    // shift the stitches where it is inserted.
    for (int32_t id : {SEW_CHANGE_PATTERN_OFFSET_X, SEW_CHANGE_PATTERN_OFFSET_Y, SEW_CHANGE_PATTERN_OFFSET_BALANCE_X,
                       SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y}) {
        result->removeProperty(id);
    }
    return result;
}

void CUsp2003StitchManager::onMsgUSPCombination(const CMsgUSPCombination& message) {
    MMU::CRcPtr<AElement> combination = message.getCombination();
    if (combination.isNull()) return;
    // The supplier has to know the combination before it is loaded, because the editors started by
    // loadNewCombination work through the current supplier.
    itsCurrentCombinationSupplier->setCombination(combination);
    loadNewCombination(combination, getItsIUniversalSewingProcessorUserCB(), -1);
}

namespace {

constexpr int32_t kGateModel = PARI::TQX_MODEL;
constexpr int32_t kGateWelcomeText = PARI::TQX_WELCOME_TEXT;
constexpr int32_t kExpMode = PARI::SEW_GENERATE_EXP;
constexpr const char* kElongationWelcome = "$ELONGATION$";

// The published model, or -1 without one.
int32_t gateModel() {
    MMU::CRcPtrConst<PARI::CParameter> model = PARI::CMsgPARParameterChanged::getCurrentParameter(kGateModel);
    if (model.isNull() || model->isValueNull(PARI::CParameter::TEMP, true)) return -1;
    return model->getValue(PARI::CParameter::TEMP, true)->asLong();
}

// 1: the published welcome text is "$ELONGATION$", 0: another text, -1: none.
int32_t gateWelcome() {
    MMU::CRcPtrConst<PARI::CParameter> text = PARI::CMsgPARParameterChanged::getCurrentParameter(kGateWelcomeText);
    if (text.isNull() || text->isValueNull(PARI::CParameter::TEMP, true)) return -1;
    return text->getValue(PARI::CParameter::TEMP, true)->asString() == kElongationWelcome ? 1 : 0;
}

// With a published model the gate opens for 2 and 3 only. Otherwise the welcome text decides:
// "$ELONGATION$" closes it, while another text or none at all opens it. A negative model value
// counts as no model.
bool elongationGateOpen() {
    const int32_t model = gateModel();
    if (model >= 0) return model == 2 || model == 3;
    return gateWelcome() != 1;
}

// The counterpart of elongationGateOpen: for any published model exactly one of the two is open,
// so model 2 gets elongation and model 0 gets elongation with density. If neither a model nor a
// welcome text is published, both are open.
bool densityGateOpen() {
    const int32_t model = gateModel();
    if (model >= 0) return model != 2 && model != 3;
    return gateWelcome() != 0;
}

// Never returns less than one, so an export contains the pattern at least once: a missing count
// gives 1, a count of 0 gives 1, and 2.9 gives 2.
int32_t exportRepeats(CProcessor* processor, int32_t id) {
    const AElement::CParameterPtr count = processor->getControlInputParameter(id);
    if (!managerHasValue(count)) return 1;
    return std::max(1, static_cast<int32_t>(managerValue(count)));
}

}  // namespace

// The handle is input and output: after the edit it refers to the tree editor's combination, which
// is also activated here, even if the editor failed. With a closed gate or an empty combination it
// returns false and changes nothing.
bool CUsp2003StitchManager::applyElongation(MMU::CRcPtr<AElement>& combination) {
    TCSI::CTraceScopeTimer timer(trace.source(), TCSI::TL_INFO, TCSI::TC_DEFAULT,
                                 "USP::CUsp2003StitchManager::applyElongation()");
    if (combination.isNull() || !elongationGateOpen() || combination->getChildCount() == 0) return false;
    if (USPI::IUniversalSewingProcessorUserCB* user = getItsIUniversalSewingProcessorUserCB()) user->enterEditing();
    IElementTreeEditor* tree = CUspManager::instance()->getElementTreeEditor();
    // The tree editor is shared, so its combination is saved here and put back after the edit;
    // without that, the one it held before would be replaced by this one.
    MMU::CRcPtr<AElement> saved = tree->getCombination();
    tree->setCombination(combination);
    bool ok = false;
    {
        CSwcEditorElongation editor(itsCurrentCombinationSupplier, this);
        ok = editor.execute();
    }
    combination = tree->getCombination();
    tree->setCombination(saved);
    changeCombination(combination);
    return ok;
}

// Borrows the tree editor in the same way as applyElongation but leaves activation to the caller.
// The pattern index is not used: the editor is run with -1.
bool CUsp2003StitchManager::applyElongationAndDensity(MMU::CRcPtr<AElement>& combination, int32_t) {
    TCSI::CTraceScopeTimer timer(trace.source(), TCSI::TL_INFO, TCSI::TC_DEFAULT,
                                 "USP::CUsp2003StitchManager::applyElongationAndDensity()");
    if (combination.isNull() || !densityGateOpen() || combination->getChildCount() == 0) return false;
    if (USPI::IUniversalSewingProcessorUserCB* user = getItsIUniversalSewingProcessorUserCB()) user->enterEditing();
    IElementTreeEditor* tree = CUspManager::instance()->getElementTreeEditor();
    MMU::CRcPtr<AElement> saved = tree->getCombination();
    tree->setCombination(combination);
    bool ok = false;
    {
        CSwcEditorElongationAndDensity editor(itsCurrentCombinationSupplier, this);
        ok = editor.execute(-1);
    }
    combination = tree->getCombination();
    tree->setCombination(saved);
    return ok;
}

// Gives quick feedback for the pattern being sewn by changing its snapshot, and starts the timer
// through the helper. The combination itself is not edited here. False is returned only when the
// gate is closed.
bool CUsp2003StitchManager::applyElongationAndDensityToCurrentPattern() {
    TCSI::CTraceScopeTimer timer(trace.source(), TCSI::TL_INFO, TCSI::TC_DEFAULT,
                                 "USP::CUsp2003StitchManager::applyElongationAndDensity()");
    if (!densityGateOpen()) return false;
    CProcessor* processor = managerProcessor();
    int32_t pattern = -1;
    int32_t segment = -1;
    int32_t action = -1;
    processor->getCommandIterator().getPosition(pattern, segment, action);
    USPI::IUniversalSewingProcessorUserCB* user = getItsIUniversalSewingProcessorUserCB();
    bool answer = false;
    const AElement::CParameterPtr size =
        processor->getControlInputParameter(SEW_ELONGATION_SIZE_FACTOR, pattern, -1, -1);
    const MMU::CRcPtr<AElement>& combination = processor->getCombination();
    AElement* element = combination.isNull() ? nullptr : combination->getChild(pattern);
    if (managerHasValue(size) && element != nullptr) {
        const double sizeFactor = managerValue(size);
        const double scaleY = element->getLocalScaleY();
        // The positive scale protects the division below, and the tolerance keeps rounding noise
        // from counting as a change. For a size factor of 1.5 and a present scale of 1.2 the
        // snapshot is scaled by 1.25.
        if (scaleY > 0.0 && !BTI::isEqual(sizeFactor, scaleY, 1e-13)) {
            answer = user != nullptr && user->modifySnapShot(pattern, sizeFactor / scaleY);
            startElongationTimer();
        }
    }
    // Reached when there is no new size to show or the user could not scale the snapshot; the
    // pattern is then redrawn as a whole.
    if (!answer) {
        if (user != nullptr) user->refreshSnapShotPattern(pattern);
        startElongationTimer();
        answer = true;
    }
    return answer;
}

// Snapshot feedback comes first, then the edit with activation. Each call checks its own gate, so
// with a published model one of them returns at once. Their results are dropped and the answer is
// always true.
bool CUsp2003StitchManager::performElongation() {
    MMU::CRcPtr<AElement> combination = itsCurrentCombinationSupplier->getCombination();
    applyElongationAndDensityToCurrentPattern();
    applyElongation(combination);
    return true;
}

// Runs both edits again over the current combination without losing the sewing state. Position and
// repeat remainders are saved first, the combination is edited and reloaded, and then the position
// is restored.
void CUsp2003StitchManager::reapplyElongation() {
    // Zero rather than -1: if nothing has been processed, the rewind at the end goes to the first
    // action of the first pattern.
    int32_t pattern = 0;
    int32_t segment = 0;
    int32_t action = 0;
    CProcessor* processor = managerProcessor();
    AElement::CParameterPtr combinationRemainder;
    AElement::CParameterPtr patternRemainder;
    if (processor->isProcessed() && !processor->getCombination().isNull()) {
        processor->getCommandIterator().getPosition(pattern, segment, action);
        // Cloned because the reload resets the processor, whose live parameters would then no
        // longer hold the remaining repeats.
        if (auto p = processor->getStateOutputParameter(SEW_COMBINATION_REPEAT_REMAINDER); managerHasValue(p))
            combinationRemainder = p->clone();
        if (auto p = processor->getStateOutputParameter(SEW_PATTERN_REPEAT_REMAINDER); managerHasValue(p))
            patternRemainder = p->clone();
        if (auto backup = processor->getControlInputParameter(SEW_THREAD_TENSION_BACKUP); managerHasValue(backup)) {
            const auto tension = processor->getControlInputParameter(SEW_THREAD_TENSION);
            // The default value of the backup becomes the thread tension again, within the limits
            // of the present tension parameter. If the value or a limit is missing, the tension
            // stays as it is.
            const PARI::CVariant* value = backup->getValue(PARI::CParameter::DEFAULT, true);
            if (value != nullptr && !tension.isNull() && tension->getMinValue() != nullptr &&
                tension->getMaxValue() != nullptr) {
                AElement::CParameterPtr restored(
                    new PARI::CParameter(SEW_THREAD_TENSION, new PARI::CVariant(static_cast<float>(value->asDouble())),
                                         new PARI::CVariant(tension->getMinValue()->asFloat()),
                                         new PARI::CVariant(tension->getMaxValue()->asFloat())));
                getUspProcessor()->setControlLinkValue(restored, false, true, true, false);
            }
        }
    }
    // Fetched after the tension has been written back, so that the edits start from the restored
    // setting.
    MMU::CRcPtr<AElement> combination = itsCurrentCombinationSupplier->getCombination();
    applyElongationAndDensity(combination, -1);
    applyElongation(combination);
    if (!combination.isNull()) {
        // The remainders are set after the edits, which may replace the combination, and before
        // changeCombination, so that the processor loads them with it.
        if (!combinationRemainder.isNull()) combination->setProperty(combinationRemainder);
        if (AElement* child = combination->getChild(pattern); child != nullptr && !patternRemainder.isNull())
            child->setProperty(patternRemainder);
    }
    changeCombination(combination);
    // Returns to the exact segment and action, unlike remountCurrentPattern, which goes back to
    // the start of the pattern.
    processor->rewind(pattern, segment, action);
    if (USPI::IUniversalSewingProcessorUserCB* user = getItsIUniversalSewingProcessorUserCB())
        user->rewindToCurrentPattern();
}

// Borrows the tree editor as the elongation edits do, but has no gate. The edited combination
// comes back through the handle and is not activated here.
bool CUsp2003StitchManager::modifyPatternSibling(MMU::CRcPtr<AElement>& combination) {
    if (combination.isNull()) return false;
    if (USPI::IUniversalSewingProcessorUserCB* user = getItsIUniversalSewingProcessorUserCB()) user->enterEditing();
    IElementTreeEditor* tree = CUspManager::instance()->getElementTreeEditor();
    MMU::CRcPtr<AElement> saved = tree->getCombination();
    tree->setCombination(combination);
    bool ok = false;
    {
        CSwcEditorModifyPatternSibling editor(itsCurrentCombinationSupplier, this);
        ok = editor.execute();
    }
    combination = tree->getCombination();
    tree->setCombination(saved);
    return ok;
}

bool CUsp2003StitchManager::onSecuringStitchesActive() {
    return managerProcessor()->compileToSecuringData(myUtilityStitches.loadSecuringStitchData());
}

bool CUsp2003StitchManager::patternTemporaryBreakActive() {
    return managerProcessor()->compileToSecuringData(myUtilityStitches.getSecuring());
}

bool CUsp2003StitchManager::overrideSecuringStitchDataForFunctionChainFootControllerBackKick() {
    return myUtilityStitches.overrideForFootControllerBackKick();
}

bool CUsp2003StitchManager::overrideSecuringStitchDataForFunctionChainPatternTemporaryBreakAtEnd() {
    return myUtilityStitches.overrideForPatternTemporaryBreakAtEnd();
}

// Turns the current snapshot into embroidery export data and stores it according to the published
// mode. Returns false when the mode is 0 or unpublished, or when there is no user or snapshot to
// export.
bool CUsp2003StitchManager::saveCombinationAsExp(bool aUseDedicatedName) {
    MMU::CRcPtrConst<PARI::CParameter> modeParameter = PARI::CMsgPARParameterChanged::getCurrentParameter(kExpMode);
    const int32_t mode = modeParameter.isNull() || modeParameter->isValueNull(PARI::CParameter::TEMP, true)
                             ? 0
                             : modeParameter->getValue(PARI::CParameter::TEMP, true)->asLong();
    if (mode == 0) return false;
    // The generators are members and keep the data of the previous export, so they are emptied
    // before new stitches are added.
    itsMultiColorExpGenerator.clear();
    itsMonochromeExpGenerator.clear();
    CProcessor* processor = managerProcessor();
    const int32_t combinationRepeats = exportRepeats(processor, SEW_COMBINATION_REPEAT_COUNT);
    const int32_t patternRepeats = exportRepeats(processor, SEW_PATTERN_REPEAT_COUNT);
    USPI::IUniversalSewingProcessorUserCB* user = getItsIUniversalSewingProcessorUserCB();
    MSBI::CSewCombinationStitches* snapshot = user != nullptr ? user->updateSnapShotRanges(true) : nullptr;
    if (snapshot == nullptr) return false;
    const std::string title = snapshot->getName();
    // Fills both generators in one pass; the answer tells whether the colour changes, which
    // decides below if a multicolour file is worth writing.
    const bool colourChanged =
        CSwcExpGenerator::generate(*snapshot, combinationRepeats, patternRepeats, itsMultiColorExpGenerator,
                                   itsMonochromeExpGenerator, aUseDedicatedName);
    std::string monochrome;
    std::string multiColor;
    CSwcExpGenerator::getMonochromeName(monochrome);
    CSwcExpGenerator::getMultiColorName(multiColor);
    bool stored = false;
    // Mode 1 stores the monochrome file. Mode 2 stores one file, multicolour if the colour changes
    // and monochrome if not. Mode 3 stores the monochrome file and, with a colour change, the
    // multicolour one as well. Any other mode stores nothing and returns false.
    if (mode == 1) {
        stored = itsMonochromeExpGenerator.store(CSwcExpGenerator::fileName(1, aUseDedicatedName, title, monochrome));
    } else if (mode == 2) {
        stored =
            colourChanged
                ? itsMultiColorExpGenerator.store(CSwcExpGenerator::fileName(2, aUseDedicatedName, title, multiColor))
                : itsMonochromeExpGenerator.store(CSwcExpGenerator::fileName(2, aUseDedicatedName, title, monochrome));
    } else if (mode == 3) {
        if (colourChanged)
            itsMultiColorExpGenerator.store(CSwcExpGenerator::fileName(3, aUseDedicatedName, title, multiColor));
        // In this mode the result is that of the monochrome file, which is written in either case.
        stored = itsMonochromeExpGenerator.store(CSwcExpGenerator::fileName(3, aUseDedicatedName, title, monochrome));
    }
    return stored;
}

}  // namespace USP
