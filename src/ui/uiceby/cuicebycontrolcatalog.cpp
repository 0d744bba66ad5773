// The control's side of the design catalogue: the devices it shows, labels and
// sort order, the choice by number, loading a chosen entry, and saving and
// deleting entries.
#include <cmath>
#include <string>

#include "maci/cmsgmaclocksystemmode.h"
#include "msbi/cmsgallowchangerunmode.h"
#include "msbi/cmsguimessagebox.h"
#include "msbi/imsg.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pcc/ccatalogfolder.h"
#include "sddi/cnodeproperties.h"
#include "sddi/csynchronousstoragedevicecatalog.h"
#include "sddi/ilogicdevice.h"
#include "uepi/icombineddesign.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebycontrol.h"
#include "uiceby/cuicebycontrolmodels.h"
#include "uiceby/uicebytrace.h"
#include "uicutil/iuiwinmsgbox.h"

namespace UICEby {

namespace {

constexpr int32_t kOverwriteBox = 11;

// Compares text rather than addresses and takes a null name as no match, so a device name can be
// passed in unchecked.
bool named(const char* name, const char* expected) { return name != nullptr && std::string(name) == expected; }

}  // namespace

// ---- devices

void CUICEbyControl::openMyDesigns() {
    UICUtil::CUIStorageDeviceCatalog* shown = catalog();
    if (shown == nullptr) {
        // Saving cannot go on without a catalogue. Escape is posted rather than acted on here,
        // because this runs inside the entry of saveDeleteDesign and the chart can leave a state
        // only once it has been entered.
        postOwn(new evUICEbyEscape());
        return;
    }
    const char* device = shown->deviceName();
    // A card that is already open stays open, so saving goes to it and not back to the built-in
    // designs.
    if (named(device, kMyDesign) || named(device, kPcCard)) return;
    shown->openDevice(kMyDesign, ParameterPtr(), false);
}

void CUICEbyControl::openUserDesigns() {
    UICUtil::CUIStorageDeviceCatalog* shown = catalog();
    if (shown == nullptr) return;
    const char* device = shown->deviceName();
    if (!named(device, kUserDesigns) && !named(device, kPcCard)) shown->openDevice(kUserDesigns, ParameterPtr(), false);
    // Label and thumbnail settings are applied even when the device was left as it is, since the
    // catalogue may still carry those of another use.
    shown->setEntryTextProperty(kFeatureLabelProperty);
    shown->setNameWithoutThumbnail(true);
}

void CUICEbyControl::openTestDesigns() {
    if (UICUtil::CUIStorageDeviceCatalog* shown = catalog()) shown->openDevice(kTestDesigns, ParameterPtr(), false);
}

// The range check comes before the cast because converting an out-of-range or non-finite float to
// int32_t is undefined in C++. The largest float below the upper bound is 2147483520. A fraction
// is cut off, so 12.7 looks for entry 12.
void CUICEbyControl::selectCatalogEntryByTypedNumber(float number, bool final) {
    // A number beyond 32 bits names no entry.
    if (!std::isfinite(number) || number >= 2147483648.0f || number <= -2147483649.0f) {
        if (final && text_ != nullptr) text_->setText("???");
        return;
    }
    selectCatalogEntryByNumber(static_cast<int32_t>(number), final);
}

// Searches by the node index property. While the number is still being typed (final is false) the
// text stays as it is; the last call either clears it or shows the question marks.
void CUICEbyControl::selectCatalogEntryByNumber(int32_t number, bool final) {
    UICUtil::CUIStorageDeviceCatalog* shown = catalog();
    if (shown == nullptr) return;
    const ParameterPtr property(new PARI::CParameter(kNodeIndexProperty, new PARI::CVariant(number)));
    const PCC::NodeConstPtr found = shown->selectEntryByProperty(property, final);
    if (!final || text_ == nullptr) return;
    if (UICUtil::raw(found) != nullptr) {
        text_->clear();
    } else {
        text_->setText("???");
    }
}

// Returns true only for a design that was loaded and has stitches. The refusal count is read
// before loading and handed to tellRefusals afterwards, so it must stay ahead of loadDesign.
bool CUICEbyControl::loadInto(bool replace, const SDDI::ReaderPtr& reader, const PCC::NodePtr& entry) {
    const uint32_t refusals = design_->refusalsAtTheLimit();
    UEPI::IDesign* loaded = design_->loadDesign(replace, reader, entry, 0);
    // A design refused, or a lettering whose text was.
    design_->tellRefusals(refusals, loaded == nullptr ? CUICEbyCombinedDesign::ENotMade::kLoad
                                                      : CUICEbyCombinedDesign::ENotMade::kChange);
    if (loaded == nullptr) return false;
    // The colour file held more than a combination keeps: the colours beyond are computed.
    if (!entry.isNull() && entry->hasFlag(PCC::CCatalogNode::kColoursCut) && !UICUtil::IUIWinMsgBox::isAnyShown()) {
        // Reached only while no message box is up, so this notice does not cover one that already
        // waits for an answer.
        design_->tellNotice(
            "Colours lost! The design has more colours than the design stack has room for: the last "
            "ones are shown in the machine's own colours.");
    }
    // A file without stitches is no design.
    if (design_->getStitchCount(loaded) > 0) return true;
    // The design is already part of the combination here and has to be taken out again before the
    // failure is reported.
    design_->removeDesign(loaded);
    return false;
}

void CUICEbyControl::loadNewDesign(const SDDI::ReaderPtr& reader, const PCC::NodePtr& entry) {
    if (loadInto(true, reader, entry)) {
        // Monochrome display, resequencing, basting and the resume point belong to the design just
        // replaced, so they go back to their defaults. loadAddedDesign leaves these settings alone
        // on success.
        CMsgPARChangeParameterSender::sendBool(kMonochromeParameter, false);
        if (resequence_ != nullptr) resequence_->setValue(0);
        if (basting_ != nullptr) basting_->setValue(0);
        clearResumePoint();
        return;
    }
    // The event is handled after the running transition has reached editDesign, which answers it
    // by opening the selection again. A failed load therefore ends where the person can choose
    // another design.
    postOwn(new evUICEbyNewDesign());
    clearCatalogSelection();
}

void CUICEbyControl::loadAddedDesign(const SDDI::ReaderPtr& reader, const PCC::NodePtr& entry) {
    if (loadInto(false, reader, entry)) return;
    // As for a new design, but editDesign answers this event with addDesign, so the next choice is
    // again added and not put in place of the combination.
    postOwn(new evUICEbyAddDesign());
    clearCatalogSelection();
    clearResumePoint();
}

// ---- catalogue callback

void CUICEbyControl::visitEntry(const PCC::NodeConstPtr& entry) {
    // One event serves several purposes and the active state decides: newDesign and addDesign open
    // the entry, saveDesign overwrites it, and the two delete states ask whether to delete it. The
    // const_cast is needed because the event carries a non-const handle.
    postOwn(new evUICEbySelectCatalogEntry(PCC::NodePtr(const_cast<PCC::CCatalogNode*>(UICUtil::raw(entry)))));
}

void CUICEbyControl::visitFolder(const PCC::FolderConstPtr& folder) {
    // Changing folder does not alter the state of the control, so it goes straight to the
    // catalogue without an event.
    if (UICUtil::CUIStorageDeviceCatalog* shown = catalog()) shown->requestFolder(folder);
}

// While saving, the event leads back to saveDesign; elsewhere in saveDeleteDesign it leads to
// editDesign.
void CUICEbyControl::onCatalogError() { postOwn(new evUICEbyError()); }

void CUICEbyControl::onEntryRead(const SDDI::ReaderPtr& reader, const PCC::NodePtr& entry) {
    postOwn(new evUICEbyLoadDesign(reader, entry));
}

// The entry exists by now but has no design in it yet. The event brings the writer to
// writeDesignInto, which fills it.
void CUICEbyControl::onEntryWritten(const SDDI::WriterPtr& writer, const PCC::NodePtr& entry) {
    postOwn(new evUICEbyWriteDesign(writer, entry));
}

void CUICEbyControl::onCurrentFolderChanged(const PCC::FolderConstPtr& folder) {
    UICUtil::CUIStorageDeviceCatalog* shown = catalog();
    const PCC::CCatalogFolder* listed = UICUtil::raw(folder);
    if (shown == nullptr || listed == nullptr) return;
    shown->setFolderTextProperty(kNodeIndexProperty);
    // The folder's name decides the order, not the device's: kMyDesign is sorted by the same node
    // index that labels its entries.
    if (listed->getName() == kMyDesign) {
        shown->setSortOrder(kNodeIndexProperty, false);
    } else {
        shown->setSortOrder(-1, true);
    }
}

// The picture of an entry without one: its design file, opened through a blocking catalogue of
// the device (the UI thread waits), drawn by the combined design at the default size.
CUICEbyControl::ParameterPtr CUICEbyControl::entryData(SDDI::ILogicDevice* device, const PCC::FolderConstPtr&,
                                                       const PCC::NodeConstPtr& entry) {
    // A null result stands for no picture, here and below when the file cannot be opened.
    if (device == nullptr || entry.isNull() || design_ == nullptr) return ParameterPtr();
    SDDI::CSynchronousStorageDeviceCatalog files(device->getName());
    const PCC::NodePtr node(const_cast<PCC::CCatalogNode*>(entry.get()));
    const SDDI::ReaderPtr reader = files.openReader(node);
    if (reader.isNull()) return ParameterPtr();
    return design_->createFileThumbnail(reader, node, 0, 0, false);
}

void CUICEbyControl::onUniqueEntryName(const std::string& name) { postOwn(new evUICEbyUniqueEntryName(name)); }

// ---- saving and deleting

void CUICEbyControl::applyReadOnlyFilter(bool on) {
    // The filter asks for read-only false, the value entryProperties gives to entries saved here.
    // A null parameter takes the filter off again.
    UICUtil::CUIStorageDeviceCatalog* shown = catalog();
    if (shown == nullptr) return;
    shown->setFilterProperty(on ? ParameterPtr(new PARI::CParameter(kReadOnlyProperty, new PARI::CVariant(false)))
                                : ParameterPtr());
}

void CUICEbyControl::clearCatalogSelection() {
    if (UICUtil::CUIStorageDeviceCatalog* shown = catalog()) shown->setValue(-1);
}

void CUICEbyControl::enterSaveDelete() {
    // What is saved is the whole combination, so a single selected design or stop layer must not
    // stay in force. The device is opened before the filter is set on the catalogue.
    design_->selectDesign(CUICEbyCombinedDesign::kWholeCombination);
    design_->setStopLayerMode(false);
    openMyDesigns();
    applyReadOnlyFilter(true);
}

void CUICEbyControl::leaveSaveDelete() { applyReadOnlyFilter(false); }

float CUICEbyControl::freeSpace() {
    UICUtil::CUIStorageDeviceCatalog* shown = catalog();
    SDDI::ILogicDevice* device = shown != nullptr ? shown->device() : nullptr;
    // No catalogue or no device counts as no space; both callers then refuse to save because they
    // require more than 0.
    return device != nullptr ? static_cast<float>(device->getFreeUserSpace()) : 0.0f;
}

void CUICEbyControl::sendOnBus(MSBI::IMsg* message) {
    MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
    MSBI::IMsgBus* bus = manager != nullptr ? manager->getMsgBus() : nullptr;
    if (bus != nullptr) {
        bus->sendMsg(message);
    } else {
        // This method takes over the message in either case. With no bus to pass it to, it is
        // destroyed here, so callers must not touch it after the call.
        message->destroy();
    }
}

// The properties of a new or overwritten entry, in this order: the combination's thumbnail at the
// default size, its colour information, and not read-only.
SDDI::PropertiesPtr CUICEbyControl::entryProperties() {
    SDDI::PropertiesPtr properties(new SDDI::CNodeProperties());
    const ParameterPtr thumbnail = design_->createThumbnail(0, 0, nullptr, false);
    if (!thumbnail.isNull()) properties->addProperty(thumbnail);
    const ParameterPtr colours = design_->getColorInformation();
    if (!colours.isNull()) properties->addProperty(colours);
    properties->addProperty(ParameterPtr(new PARI::CParameter(kReadOnlyProperty, new PARI::CVariant(false))));
    return properties;
}

void CUICEbyControl::saveAsNewEntry() {
    const float space = freeSpace();
    // Two units of space are reckoned for a stitch: 30000 stitches need 60000, and exactly 60000
    // free is refused because something must be left over.
    const float needed = 2.0f * static_cast<float>(design_->getStitchCount(nullptr));
    bool ok = space > 0 && space - needed > 0;
    UICUtil::CUIStorageDeviceCatalog* shown = catalog();
    const PCC::CCatalogFolder* folder = shown != nullptr ? UICUtil::raw(shown->currentFolder()) : nullptr;
    // This limit holds for the kMyDesign folder alone; other folders are bounded by space only.
    if (ok && folder != nullptr && folder->getName() == kMyDesign) ok = shown->maximum() < kMaxMyDesignEntries - 1;
    if (ok) {
        // The name comes back through onUniqueEntryName. By then the chart is in saving, which
        // passes it to writeEntry.
        requestUniqueEntryName();
        return;
    }
    sendOnBus(new MSBI::CMsgUIMessageBox(kNoSpaceText, kNoSpaceName));
    postOwn(new evUICEbyError());
}

void CUICEbyControl::overwriteEntryWith(const PCC::NodePtr& entry) {
    if (entry.isNull()) return;
    const float space = freeSpace();
    const float needed = 2.0f * static_cast<float>(design_->getStitchCount(nullptr));
    // The number of the old entry is credited, as its space is reused: with 1000 free, an entry of
    // 50000 and 48000 needed, 3000 remain and the design fits.
    const bool ok = space > 0 && space + static_cast<float>(entry->getNumber()) - needed > 0;
    if (ok) {
        ParameterPtr thumbnail;
        const ParameterPtr stored = entry->getProperty(kThumbnailProperty);
        // The box gets its own copy, so the picture stored in the entry is not shared with it.
        if (!stored.isNull()) thumbnail = ParameterPtr(stored->clone());
        int32_t answer = 1;
        {
            // The lock lives exactly as long as the question is open; the braces end it before
            // anything is written.
            MACI::CMsgMACLockSystemMode::CLockSystemMode lock;
            answer = UICUtil::IUIWinMsgBox::requestBox(
                kOverwriteBox, UICUtil::IUIWinMsgBox::entryQuestion("Overwrite", entry->getName()).c_str(), thumbnail);
        }
        if (answer != 0) {
            postOwn(new evUICEbyError());
        } else {
            // An empty name marks an overwrite. writeDesignInto relies on it to keep the old entry
            // when writing fails.
            newEntryName_.clear();
            overwriteEntry(entry, entryProperties());
        }
    } else {
        sendOnBus(new MSBI::CMsgUIMessageBox(kNoSpaceText, kNoSpaceName));
        postOwn(new evUICEbyError());
    }
    clearCatalogSelection();
}

void CUICEbyControl::writeEntry(const std::string& name) {
    // The name is kept before the entry is requested, because writeDesignInto needs it to remove
    // the entry if the design cannot be written.
    newEntryName_ = name;
    saveEntry(name, entryProperties());
}

void CUICEbyControl::writeDesignInto(const SDDI::WriterPtr& writer, const PCC::NodePtr& /*entry*/) {
    if (design_->saveDesign(writer)) {
        newEntryName_.clear();
        return;
    }
    sendOnBus(new MSBI::CMsgUIMessageBox(kNoSpaceText, kNoSpaceName));
    // A new entry without its design would list a design that cannot be loaded; an overwritten
    // entry (no new name) is left as it is.
    if (!newEntryName_.empty()) deleteEntry(newEntryName_);
    newEntryName_.clear();
}

void CUICEbyControl::enterSaving() {
    setView(3);
    // Changing the run mode is barred while an entry is being written. leaveSaving is the exit
    // action of the same state, so success, error and timeout all lift the bar again.
    sendOnBus(new MSBI::CMsgAllowChangeRunMode(false));
    savingTimer_.schedule(kSavingMs);
}

void CUICEbyControl::leaveSaving() {
    savingTimer_.cancel();
    sendOnBus(new MSBI::CMsgAllowChangeRunMode(true));
}

}  // namespace UICEby
