/*
 * Translates between the sewing control's states and the storing of patterns and combinations. The
 * control reports a state's entry, its exit and the events inside it; a switch on the state
 * chooses the matching step of storage_, and a state or event with no case is ignored. In the
 * other direction storage_ asks this object, its owner, for catalogues, models and pictures, which
 * are fetched from the control at the time of the call. entered and leaving must come in pairs,
 * since entryData depends on the state they record.
 */
#include "uicsew/cuicsewcontrolstorage.h"

#include "fatal/assertionfailed.h"
#include "uicsew/uicsewevents.h"
#include "uif/cuifdefaultvaluemodel.h"

namespace UICSew {

// storage_ is built with this as its owner before the body runs; control_ is declared ahead of it
// and so is already set by then.
CUICSewControlStorage::CUICSewControlStorage(CUICSewControl* control) : control_(control) {
    TQX_CHECK(control != nullptr);
}

// --- The control's storage states ---

void CUICSewControlStorage::entered(CUICSewControl&, EStorageState state) {
    // Recorded before the storing is told, so that a picture asked for during the entry already
    // belongs to the new state.
    active_ = state;
    switch (state) {
        case CUICSewControl::kSavePattern:
            storage_.enterAddPattern();
            break;
        case CUICSewControl::kSaveSingle:
            storage_.enterSaveSingle();
            break;
        case CUICSewControl::kDeleteSingle:
            storage_.enterDelete(personalCatalog());
            break;
        case CUICSewControl::kSaveCombi:
            storage_.enterSaveCombi();
            break;
        case CUICSewControl::kDeleteCombi:
            storage_.enterDelete(myCombinationCatalog());
            break;
        default:
            break;
    }
}

void CUICSewControlStorage::leaving(CUICSewControl&, EStorageState state) {
    // Cleared first: from here on entryData gives no picture, even while the storing is still
    // ending the state.
    active_ = CUICSewControl::kSelectPattern;
    switch (state) {
        case CUICSewControl::kSavePattern:
        case CUICSewControl::kSaveSingle:
        case CUICSewControl::kDeleteSingle:
            storage_.leave(personalCatalog());
            break;
        case CUICSewControl::kSaveCombi:
            storage_.leaveSaveCombi();
            break;
        case CUICSewControl::kDeleteCombi:
            storage_.leave(myCombinationCatalog());
            break;
        default:
            break;
    }
}

// Works from the state passed in, not from active_. The static_casts rely on the event id alone,
// so an id must stay with the event class named in its case.
void CUICSewControlStorage::handle(CUICSewControl&, EStorageState state, IExfEvent& event) {
    switch (event.getId()) {
        case evUICSewUniqueEntryName_id:
            onUniqueName(state, static_cast<evUICSewUniqueEntryName&>(event).name);
            break;
        case evUICSewSaveCombination_id:
            onWritten(state, static_cast<evUICSewSaveCombination&>(event).writer);
            break;
        case evUICSewSelectCatalogEntry_id:
            onPicked(state, static_cast<evUICSewSelectCatalogEntry&>(event).entry);
            break;
        case evUICSewSave_id:
            if (state == CUICSewControl::kSaveSingle)
                storage_.saveSingle();
            else if (state == CUICSewControl::kSaveCombi)
                storage_.saveCombi();
            break;
        case evUICSewAddPatternToPersonalProgram_id:
            // overwritePickedCombination takes no entry: the picked one goes to the storing
            // separately, through onPicked and overwriteCombination.
            if (state == CUICSewControl::kLoadNewCombination)
                storage_.addCombination();
            else if (state == CUICSewControl::kOverwriteCombination)
                storage_.overwritePickedCombination();
            break;
        case evUICSewRemovePatternFromPersonalProgram_id:
            if (state == CUICSewControl::kSelectPattern) storage_.removeFromPersonalProgram();
            break;
        default:
            break;
    }
}

void CUICSewControlStorage::onUniqueName(EStorageState state, const std::string& name) {
    switch (state) {
        // kSavePattern and kSaveSingle share the naming step and part again in onWritten, where
        // each has its own.
        case CUICSewControl::kSavePattern:
        case CUICSewControl::kSaveSingle:
            storage_.addPatternNamed(name);
            break;
        case CUICSewControl::kSaveCombi:
        case CUICSewControl::kLoadNewCombination:
        case CUICSewControl::kOverwriteCombination:
            storage_.combinationNamed(name);
            break;
        default:
            break;
    }
}

// The writer goes to the step of the state passed in with it; in a state without a case it is
// dropped here.
void CUICSewControlStorage::onWritten(EStorageState state, const SDDI::WriterPtr& writer) {
    switch (state) {
        case CUICSewControl::kSavePattern:
            storage_.patternWritten(writer);
            break;
        case CUICSewControl::kSaveSingle:
            storage_.saveSingleWritten(writer);
            break;
        case CUICSewControl::kSaveCombi:
            storage_.saveCombiWritten(writer);
            break;
        case CUICSewControl::kLoadNewCombination:
            storage_.combinationWritten(writer);
            break;
        case CUICSewControl::kOverwriteCombination:
            storage_.overwrittenCombinationWritten(writer);
            break;
        default:
            break;
    }
}

void CUICSewControlStorage::onPicked(EStorageState state, const PCC::NodePtr& entry) {
    switch (state) {
        // The catalogue selected the picked slot: it is saved into.
        case CUICSewControl::kSaveSingle:
        case CUICSewControl::kSaveCombi:
            // Saving goes through an event posted to the control instead of a direct call. For a
            // pick in kSaveCombi, handle answers the posted evUICSewSave with saveCombi; if the
            // state passed with it is by then neither of the two save states, handle does nothing.
            static_cast<OMReactive*>(control_)->post(new evUICSewSave());
            break;
        // The two catalogue deletions pass the catalogue and leave the entry out; the combination
        // states below pass the picked entry itself.
        case CUICSewControl::kDeleteSingle:
            storage_.deletePicked(personalCatalog());
            break;
        case CUICSewControl::kDeleteCombi:
            storage_.deletePicked(myCombinationCatalog());
            break;
        case CUICSewControl::kDeleteCombination:
            storage_.deleteCombination(entry);
            break;
        case CUICSewControl::kOverwriteCombination:
            storage_.overwriteCombination(entry);
            break;
        case CUICSewControl::kEmptyCombination:
            storage_.emptyCombination(entry);
            break;
        default:
            break;
    }
}

// The request carries no state, which is why active_ is kept.
CUICSewControl::ParameterPtr CUICSewControlStorage::entryData(CUICSewControl&) {
    if (active_ == CUICSewControl::kSaveCombi) return storage_.combinationPicture();
    if (active_ == CUICSewControl::kSaveSingle) return storage_.patternPicture();
    return {};
}

void CUICSewControlStorage::reportNoSpace(CUICSewControl&) {
    CUICSewPersonalStorage::sendBusBox(CUICSewPersonalStorage::kNoSpaceText);
}

// --- The control as the storing's owner ---

UICUtil::CUIStorageDeviceCatalog::ICatalogCB* CUICSewControlStorage::catalogCallback() { return control_; }

CUICSewControlStorage::Catalog* CUICSewControlStorage::categoryCatalog() { return control_->categoryCatalog(); }

CUICSewControlStorage::Catalog* CUICSewControlStorage::personalCatalog() { return control_->personalCatalog(); }

CUICSewControlStorage::Catalog* CUICSewControlStorage::myCombinationCatalog() {
    return control_->myCombinationCatalog();
}

PCC::NodePtr CUICSewControlStorage::selectedEntry() { return control_->selectedEntry(); }

UIF::CUIFValueModel* CUICSewControlStorage::saveStateModel() { return control_->saveStateModel(); }

void CUICSewControlStorage::setCombinationModified(bool modified) { control_->setCombinationModified(modified); }

void CUICSewControlStorage::postError() { static_cast<OMReactive*>(control_)->post(new evUICSewError()); }

void CUICSewControlStorage::postEscape() { control_->escape(); }

int32_t CUICSewControlStorage::combinationMaximum() {
    CUICSewControl::ICombination* combination = control_->combination();
    // -1 is also what an empty combination reports, so the storing sees no difference between none
    // and an empty one.
    return combination != nullptr ? combination->maximum() : -1;
}

CUICSewControl::ParameterPtr CUICSewControlStorage::combinationImage(int32_t width, int32_t height) {
    CUICSewControl::ICombination* combination = control_->combination();
    // The flags ask for a sideways picture that need not keep its aspect ratio. Without a
    // combination the result is a default-constructed pointer.
    return combination != nullptr ? combination->createImageParameter(width, height, true, false) : ParameterPtr();
}

CUICSewControl::ParameterPtr CUICSewControlStorage::patternThumbnail(int32_t width, int32_t height) {
    CUICSewControl::ICombination* combination = control_->combination();
    return combination != nullptr ? combination->createPatternThumbnail(width, height) : ParameterPtr();
}

}  // namespace UICSew
