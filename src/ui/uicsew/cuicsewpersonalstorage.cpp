/*
 * Saves, overwrites, empties and deletes personal patterns and combinations in the catalogs the
 * owner supplies. An operation is split over several calls: an enter method points a catalog at
 * the owner's callback, a request goes out through that callback, and the methods taking a name or
 * a writer carry out the later steps. A finished write is announced on the message bus with its
 * writer. The binding of the owner's callback is shared state, so leaving a save hands it back to
 * the category catalog.
 */
#include "uicsew/cuicsewpersonalstorage.h"

#include <cmath>
#include <memory>
#include <string>

#include "fatal/assertionfailed.h"
#include "msbi/cmsgsewsavecombination.h"
#include "msbi/cmsguimessagebox.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"
#include "uicsew/cuicsewdisplaysettings.h"
#include "uicsew/cuicsewmodelhistory.h"
#include "uicsew/uicsewtrace.h"
#include "uicutil/cuistoragedevicecatalogmodels.h"
#include "uicutil/iuiwinmsgbox.h"
#include "uif/cuifvaluemodel.h"

namespace UICSew {

namespace {

using ParameterPtr = CUICSewPersonalStorage::ParameterPtr;

// Takes over the message: either the bus receives it or, when there is no manager or bus, it is
// destroyed here. Callers must not touch it afterwards.
void storageSendOnBus(MSBI::IMsg* message) {
    MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
    MSBI::IMsgBus* bus = manager != nullptr ? manager->getMsgBus() : nullptr;
    if (bus != nullptr)
        bus->sendMsg(message);
    else
        message->destroy();
}

// A parameter can exist without a value, so the pointer, the variant and its null state are tested
// in turn.
bool storageHasValue(const PARI::CParameter* parameter) {
    if (parameter == nullptr) return false;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && !value->isNull();
}

// The entry's picture, when it has one with a value.
ParameterPtr storedPictureOf(const PCC::CCatalogNode* entry) {
    if (entry == nullptr) return {};
    ParameterPtr picture = entry->getProperty(CUICSewPersonalStorage::kThumbnailId);
    // A picture without a value is reported as none, which makes confirm() skip its question.
    return storageHasValue(picture.get()) ? picture : ParameterPtr();
}

// Every property of the node (the node hands out a copy of its set, which is ours to delete).
void copyPropertiesOf(const PCC::CCatalogNode* node, SDDI::CNodeProperties& into) {
    if (node == nullptr) return;
    const std::unique_ptr<PARI::CReadParamSet> own(node->getProperties());
    if (own != nullptr) into = *own;
}

// Catalogs hand out const nodes while the callback's overwriteEntry() is given a plain NodePtr, so
// constness is dropped here. Null stays null.
PCC::NodePtr storageNode(const PCC::NodeConstPtr& node) {
    return node.isNull() ? PCC::NodePtr() : PCC::NodePtr(const_cast<PCC::CCatalogNode*>(node.get()));
}

}  // namespace

CUICSewPersonalStorage::CUICSewPersonalStorage(IOwner* owner) : owner_(owner) { TQX_CHECK(owner != nullptr); }

// ------------------------------------------------------------------------------------------
// Pictures and property sets

ParameterPtr CUICSewPersonalStorage::patternPicture() {
    const CUICSewDisplaySettings::Size size = CUICSewDisplaySettings::patternThumbnailSize();
    return owner_->patternThumbnail(size.width, size.height);
}

ParameterPtr CUICSewPersonalStorage::combinationPicture() {
    // With a negative maximum no image is requested. The result is still a non-null parameter,
    // made from the id alone, so combinationProperties() adds it to the set.
    if (owner_->combinationMaximum() < 0) return ParameterPtr(new PARI::CParameter(kThumbnailId));
    const CUICSewDisplaySettings::Size size = CUICSewDisplaySettings::combinationThumbnailSize();
    return owner_->combinationImage(size.width, size.height);
}

SDDI::PropertiesPtr CUICSewPersonalStorage::newPatternProperties() {
    SDDI::PropertiesPtr properties(new SDDI::CNodeProperties());
    const PCC::NodePtr selected = owner_->selectedEntry();
    // The copy assigns the whole set, so it must come before the properties added below, which it
    // would otherwise wipe out. Without a selection the set starts empty.
    copyPropertiesOf(selected.isNull() ? nullptr : selected.get(), *properties);
    const CUICSewDisplaySettings::Size size = CUICSewDisplaySettings::patternThumbnailSize();
    // If either dimension is zero no thumbnail is made, and whatever picture came with the copied
    // properties stays.
    if (size.width > 0 && size.height > 0) {
        const ParameterPtr picture = patternPicture();
        if (!picture.isNull()) properties->addProperty(picture);
    }
    const MMU::CRcPtrConst<PARI::CParameter> mode =
        PARI::CMsgPARParameterChanged::getCurrentParameter(kLengthControlMode);
    const bool lengthControl = !mode.isNull() && storageHasValue(mode.get());
    properties->addProperty(
        ParameterPtr(new PARI::CParameter(kAllowedInCombinationMode, new PARI::CVariant(!lengthControl))));
    return properties;
}

// Starts from the entry being replaced rather than from the owner's selection, so the properties
// of that entry survive, apart from a fresh thumbnail. Unlike newPatternProperties() it leaves
// kAllowedInCombinationMode as copied.
SDDI::PropertiesPtr CUICSewPersonalStorage::overwrittenPatternProperties(const PCC::NodeConstPtr& entry) {
    SDDI::PropertiesPtr properties(new SDDI::CNodeProperties());
    copyPropertiesOf(entry.isNull() ? nullptr : entry.get(), *properties);
    const CUICSewDisplaySettings::Size size = CUICSewDisplaySettings::patternThumbnailSize();
    if (size.width > 0 && size.height > 0) {
        const ParameterPtr picture = patternPicture();
        if (!picture.isNull()) properties->addProperty(picture);
    }
    return properties;
}

SDDI::PropertiesPtr CUICSewPersonalStorage::combinationProperties() {
    SDDI::PropertiesPtr properties(new SDDI::CNodeProperties());
    const ParameterPtr picture = combinationPicture();
    if (!picture.isNull()) properties->addProperty(picture);
    return properties;
}

SDDI::PropertiesPtr CUICSewPersonalStorage::emptiedCombinationProperties() {
    SDDI::PropertiesPtr properties(new SDDI::CNodeProperties());
    // The thumbnail is passed by id without a variant, so that the set names the property but
    // gives it no picture.
    properties->addProperty(ParameterPtr(new PARI::CParameter(kThumbnailId)));
    return properties;
}

// ------------------------------------------------------------------------------------------
// Helpers

bool CUICSewPersonalStorage::hasNoSpace(Catalog* catalog) {
    // The free space model being selected means that space has run out. A missing catalog or model
    // counts as having space.
    return catalog != nullptr && catalog->freeSpaceModel() != nullptr && catalog->freeSpaceModel()->isSelected();
}

// Returns true when the caller may go ahead. An entry without a stored picture is never asked
// about; otherwise the box must return 0, and any other answer means no.
bool CUICSewPersonalStorage::confirm(int32_t type, const char* verb, const PCC::CCatalogNode* entry) {
    const ParameterPtr picture = storedPictureOf(entry);
    if (picture.isNull()) return true;
    return UICUtil::IUIWinMsgBox::requestBox(
               type, UICUtil::IUIWinMsgBox::entryQuestion(verb, CUICSewModelHistory::menuName(entry)).c_str(),
               picture) == 0;
}

void CUICSewPersonalStorage::sendBusBox(const char* text) {
    storageSendOnBus(new MSBI::CMsgUIMessageBox(text, kNoSpaceName));
}

void CUICSewPersonalStorage::sendSaveCombination(const SDDI::WriterPtr& writer) {
    storageSendOnBus(new MSBI::CMsgSewSaveCombination(writer));
}

void CUICSewPersonalStorage::bind(Catalog* catalog) {
    // Replaces whatever callback the catalog had before.
    if (catalog != nullptr) catalog->setCallback(owner_->catalogCallback());
}

void CUICSewPersonalStorage::unbind(Catalog* catalog) {
    // Clears the callback only while it is still the owner's, so one installed by somebody else is
    // left in place.
    if (catalog != nullptr && catalog->callback() == owner_->catalogCallback()) catalog->setCallback(nullptr);
}

void CUICSewPersonalStorage::setSaveState(int32_t state) {
    // The owner may have no such model, in which case the state is dropped.
    if (UIF::CUIFValueModel* model = owner_->saveStateModel()) model->setValue(static_cast<float>(state));
}

bool CUICSewPersonalStorage::requestNameUnlessFull(Catalog* catalog) {
    if (hasNoSpace(catalog)) {
        sendBusBox(kNoSpaceText);
        return false;
    }
    // True means only that a name was asked for. The saving itself happens later, when the name
    // arrives.
    owner_->catalogCallback()->requestUniqueEntryName();
    return true;
}

PCC::NodePtr CUICSewPersonalStorage::pickedEntry(Catalog* catalog, bool& placeholder) {
    // Set on every path, so callers can read the flag even when the returned entry is null.
    placeholder = false;
    if (catalog == nullptr) return {};
    const float selection = catalog->value();
    // Written as a negated test so that NaN is rejected along with negative values. The -1 set by
    // unselect() gives no entry, while 2.0 gives node 2.
    if (!(selection >= 0)) return {};
    const PCC::NodeConstPtr node = catalog->nodeAt(static_cast<int32_t>(selection));
    if (node.isNull()) return {};
    // A placeholder is returned like any other node, so callers have to test the flag as well as
    // the pointer.
    placeholder = node->hasFlag(Catalog::kPlaceholderNode);
    return storageNode(node);
}

void CUICSewPersonalStorage::unselect(Catalog* catalog) {
    if (catalog != nullptr) catalog->setValue(-1);
}

// Unbinding comes first so that the binding survives if both catalogs are the same object. The
// selection is cleared so that an earlier pick is not taken as the target of this save.
void CUICSewPersonalStorage::enterSave(Catalog* catalog) {
    unbind(owner_->categoryCatalog());
    bind(catalog);
    unselect(catalog);
    setSaveState(0);
}

// Returns false only when space has run out. True also covers a declined question and a picked
// node that is not an entry, so it does not prove that anything was saved.
bool CUICSewPersonalStorage::saveIntoPicked(Catalog* catalog, const EntryProperties& properties) {
    if (hasNoSpace(catalog)) {
        sendBusBox(kNoSpaceText);
        return false;
    }
    bool placeholder = false;
    const PCC::NodePtr entry = pickedEntry(catalog, placeholder);
    if (entry.isNull() || placeholder) {
        // State 1 is set before the request. If the save finished inside the call, savedInto()
        // would set 2, and setting 1 afterwards would put it back.
        setSaveState(1);
        owner_->catalogCallback()->requestUniqueEntryName();
        return true;
    }
    // A node that is not an entry cannot be overwritten, so it is left selected and nothing is
    // sent.
    if (!entry->isEntry()) return true;
    if (confirm(kConfirmOverwrite, "Overwrite", entry.get())) {
        setSaveState(1);
        // The properties are built only after consent, so a declined question costs no thumbnail.
        owner_->catalogCallback()->overwriteEntry(entry, properties(entry));
    }
    // Cleared after a yes and after a no, so the next save needs a new pick.
    unselect(catalog);
    return true;
}

void CUICSewPersonalStorage::savedInto(Catalog* catalog, const SDDI::WriterPtr& writer) {
    sendSaveCombination(writer);
    unselect(catalog);
    setSaveState(2);
}

// Reverses the rebinding done by enterSave(), again unbinding first so that the category catalog
// ends up with the callback.
void CUICSewPersonalStorage::leave(Catalog* catalog) {
    unbind(catalog);
    bind(owner_->categoryCatalog());
}

// ------------------------------------------------------------------------------------------
// Personal patterns

void CUICSewPersonalStorage::enterAddPattern() {
    Catalog* personal = owner_->personalCatalog();
    bind(personal);
    if (owner_->selectedEntry().isNull()) {
        owner_->postError();
        return;
    }
    // maximum() is taken as the last index, not the count: if the limit were 10, a maximum of 9
    // would already mean ten entries and be refused.
    if (personal != nullptr && personal->maximum() >= kMaxPersonalEntries - 1) {
        sendBusBox(kFolderFullText);
        owner_->postError();
        return;
    }
    owner_->catalogCallback()->requestUniqueEntryName();
}

void CUICSewPersonalStorage::addPatternNamed(const std::string& name) {
    // The name arrives in a separate call, by which time the selection may be gone, so it is
    // checked again.
    if (owner_->selectedEntry().isNull()) {
        owner_->postError();
        return;
    }
    owner_->catalogCallback()->saveEntry(name, newPatternProperties());
}

void CUICSewPersonalStorage::patternWritten(const SDDI::WriterPtr& writer) { sendSaveCombination(writer); }

void CUICSewPersonalStorage::enterSaveSingle() { enterSave(owner_->personalCatalog()); }

void CUICSewPersonalStorage::saveSingle() {
    // The function is called only within saveIntoPicked(), so capturing this does not outlive the
    // object.
    saveIntoPicked(owner_->personalCatalog(), [this](const PCC::NodePtr& entry) {
        return overwrittenPatternProperties(PCC::NodeConstPtr(entry.get()));
    });
}

void CUICSewPersonalStorage::saveSingleWritten(const SDDI::WriterPtr& writer) {
    savedInto(owner_->personalCatalog(), writer);
}

// Same preparation as enterSave(), but the save state is left alone because nothing is being
// saved.
void CUICSewPersonalStorage::enterDelete(Catalog* catalog) {
    unbind(owner_->categoryCatalog());
    bind(catalog);
    unselect(catalog);
}

void CUICSewPersonalStorage::deletePicked(Catalog* catalog) {
    bool placeholder = false;
    const PCC::NodePtr entry = pickedEntry(catalog, placeholder);
    if (entry.isNull() || placeholder) return;
    // A declined question returns before unselect(), so the entry stays picked, unlike in
    // deleteCombination().
    if (!confirm(kConfirmChange, "Delete", entry.get())) return;
    owner_->catalogCallback()->deleteEntry(entry->getName());
    unselect(catalog);
}

void CUICSewPersonalStorage::removeFromPersonalProgram() {
    Catalog* personal = owner_->personalCatalog();
    bool placeholder = false;
    PCC::NodePtr entry = pickedEntry(personal, placeholder);
    // A placeholder counts as no pick, so the owner's selected entry is used instead. With a
    // placeholder picked and entry A selected, A is the one deleted, and no question is asked.
    if (placeholder) entry = PCC::NodePtr();
    if (entry.isNull()) entry = owner_->selectedEntry();
    if (entry.isNull()) return;
    // The callback is lent to the personal catalog just for this deletion and then returned to the
    // category catalog.
    bind(personal);
    owner_->catalogCallback()->deleteEntry(entry->getName());
    unbind(personal);
    bind(owner_->categoryCatalog());
}

// ------------------------------------------------------------------------------------------
// Combinations

void CUICSewPersonalStorage::enterSaveCombi() { enterSave(owner_->myCombinationCatalog()); }

void CUICSewPersonalStorage::saveCombi() {
    Catalog* combinations = owner_->myCombinationCatalog();
    // The thumbnail is the only property stored, and the picked entry is ignored because none of
    // its old properties are carried over. When space has run out, the method returns with the
    // placeholder mode unchanged.
    if (!saveIntoPicked(combinations, [this](const PCC::NodePtr&) { return combinationProperties(); })) return;
    if (combinations != nullptr) combinations->setPlaceholderMode(Catalog::kPlaceholderFirst, false);
}

void CUICSewPersonalStorage::combinationNamed(const std::string& name) {
    // Only the name and the thumbnail go out here; the writer for the combination is passed on
    // later by the written methods.
    owner_->catalogCallback()->saveEntry(name, combinationProperties());
}

void CUICSewPersonalStorage::saveCombiWritten(const SDDI::WriterPtr& writer) {
    // The modified mark is cleared once a writer has arrived, not when saving is requested, so a
    // save that is declined keeps the mark.
    owner_->setCombinationModified(false);
    savedInto(owner_->myCombinationCatalog(), writer);
}

void CUICSewPersonalStorage::leaveSaveCombi() {
    Catalog* combinations = owner_->myCombinationCatalog();
    // Repeats the switch-off from saveCombi(), because a user can leave without having saved.
    if (combinations != nullptr) combinations->setPlaceholderMode(Catalog::kPlaceholderFirst, false);
    leave(combinations);
}

void CUICSewPersonalStorage::addCombination() { requestNameUnlessFull(owner_->myCombinationCatalog()); }

void CUICSewPersonalStorage::combinationWritten(const SDDI::WriterPtr& writer) {
    owner_->setCombinationModified(false);
    sendSaveCombination(writer);
}

void CUICSewPersonalStorage::deleteCombination(const PCC::NodePtr& entry) {
    if (!entry.isNull() && confirm(kConfirmChange, "Delete", entry.get()))
        owner_->catalogCallback()->deleteEntry(entry->getName());
    // Runs whether the entry was deleted, kept or null.
    unselect(owner_->myCombinationCatalog());
}

void CUICSewPersonalStorage::overwriteCombination(const PCC::NodePtr& entry) {
    Catalog* combinations = owner_->myCombinationCatalog();
    bool overwritten = false;
    if (!entry.isNull()) {
        bool refused = false;
        const ParameterPtr readOnly = entry->getProperty(kReadOnly);
        if (storageHasValue(readOnly.get())) {
            if (hasNoSpace(combinations)) {
                sendBusBox(kNoSpaceText);
                refused = true;
            }
            if (readOnly->getValue(PARI::CParameter::TEMP, true)->asBool()) {
                trace(TCSI::TL_ERROR, kReadOnlyTrace);
                UICUtil::IUIWinMsgBox::requestBox(kNotice, kReadOnlyText, ParameterPtr());
                refused = true;
            }
        }
        if (!refused && confirm(kConfirmChange, "Overwrite", entry.get())) {
            owner_->catalogCallback()->overwriteEntry(entry, combinationProperties());
            overwritten = true;
        }
    }
    // Escape is posted here only when no overwrite was started. After a started one,
    // overwrittenCombinationWritten() posts it once the writer has arrived.
    if (!overwritten) owner_->postEscape();
}

void CUICSewPersonalStorage::overwritePickedCombination() {
    Catalog* combinations = owner_->myCombinationCatalog();
    if (hasNoSpace(combinations)) {
        sendBusBox(kNoSpaceText);
        return;
    }
    bool placeholder = false;
    const PCC::NodePtr entry = pickedEntry(combinations, placeholder);
    // A declined question does not end the operation: it falls through to the name request, as do
    // a missing pick, a placeholder and a node that is not an entry.
    if (!entry.isNull() && !placeholder && entry->isEntry() && confirm(kConfirmChange, "Overwrite", entry.get())) {
        owner_->catalogCallback()->overwriteEntry(entry, combinationProperties());
        return;
    }
    owner_->catalogCallback()->requestUniqueEntryName();
}

void CUICSewPersonalStorage::overwrittenCombinationWritten(const SDDI::WriterPtr& writer) {
    owner_->setCombinationModified(false);
    sendSaveCombination(writer);
    owner_->postEscape();
}

void CUICSewPersonalStorage::emptyCombination(const PCC::NodePtr& entry) {
    // Works through changeEntry() with a valueless thumbnail instead of deleting by name. The
    // selection is cleared whatever the answer.
    if (!entry.isNull() && confirm(kConfirmChange, "Empty", entry.get()))
        owner_->catalogCallback()->changeEntry(entry, emptiedCombinationProperties(), true);
    unselect(owner_->myCombinationCatalog());
}

}  // namespace UICSew
