/*
 * Carries designs between the editor's point list and the entries of a storage catalogue, with
 * design_ as the working copy for both directions. A mode arrives through an action or through the
 * mode model, and setMode keeps the two in step. Entering save mode fills design_ from the editor;
 * the placeholder's picture, the space checks, the entry properties and the final write then all
 * use that one design. Loading passes through design_ too and leaves it empty. visitEntry turns a
 * chosen entry into a read, a question or a request for a name, and onEntryRead and onEntryWritten
 * do the transfer and run the completion action.
 */
#include "uicsew/cuicsewusbstickdevice.h"

#include "fatal/assertionfailed.h"
#include "maci/cmsgmaclocksystemmode.h"
#include "msbi/cmsguimessagebox.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "pcc/ccatalogfolder.h"
#include "sddi/cnodeproperties.h"
#include "sddi/csynchronousstoragedevicecatalog.h"
#include "sddi/ilogicdevice.h"
#include "uepi/csimplestitchiterator.h"
#include "uepi/icombineddesign.h"
#include "uepi/istitchiterator.h"
#include "uepi/istoplayer.h"
#include "uepi/ithreaddata.h"
#include "uepi/iuepmgr.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uicsew/cuistitcheditor.h"
#include "uicutil/iuiwinmsgbox.h"
#include "uif/cuifdefaultvaluemodel.h"

namespace UICSew {

namespace {

constexpr int32_t kFeatureLabel = PARI::TQX_FEATURE_LABEL;
constexpr int32_t kNodeIndex = PARI::TQX_CATALOG_NODE_INDEX;
constexpr int32_t kThumbnail = PARI::TQX_THUMBNAIL;
constexpr int32_t kReadOnly = PARI::TQX_CATALOG_IS_READ_ONLY;
constexpr int32_t kDeleteBox = 7;
constexpr int32_t kOverwriteBox = 11;

// The placeholder stands for the entry still to be made: choosing it in save mode leads to a new
// name, not to the overwrite question.
bool isPlaceholder(const PCC::CCatalogNode* node) {
    return node->hasFlag(UICUtil::CUIStorageDeviceCatalog::kPlaceholderNode);
}

// The entry's stored picture, for the confirmation box.
MMU::CRcPtr<PARI::CParameter> pictureOf(const PCC::NodeConstPtr& entry) {
    // The box gets a clone, so the parameter stored in the entry is not shared with it. An entry
    // without a picture gives a null pointer.
    const MMU::CRcPtr<PARI::CParameter> stored = entry->getProperty(kThumbnail);
    return stored.isNull() ? MMU::CRcPtr<PARI::CParameter>() : MMU::CRcPtr<PARI::CParameter>(stored->clone());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Action

CUICSewUSBStickDevice::CAction::CAction(CUICSewUSBStickDevice* device, int32_t number, UIF::IUIFActionCB* callback)
    : device_(device), number_(number), callback_(callback) {
    // The callback may be null, the device may not. The device is not retained, so it must still
    // exist when perform runs.
    TQX_CHECK(device_ != nullptr);
    if (callback_ != nullptr) callback_->retain();
}

CUICSewUSBStickDevice::CAction::~CAction() {
    if (callback_ != nullptr) callback_->release();
}

void CUICSewUSBStickDevice::CAction::perform(peg::PegThing* /*source*/) { device_->handleAction(number_, callback_); }

// ---------------------------------------------------------------------------------------------
// Life cycle

CUICSewUSBStickDevice::CUICSewUSBStickDevice(Catalog* catalog, CUIStitchEditor* editor)
    : catalog_(catalog), editor_(editor) {
    TQX_CHECK(catalog_ != nullptr);
    TQX_CHECK(editor_ != nullptr);
    catalog_->setCallback(this);
    catalog_->setFolderTextProperty(kFeatureLabel);
    catalog_->setEntryTextProperty(kNodeIndex);
    catalog_->setNameWithoutThumbnail(true);
    catalog_->setSortOrder(-1, true);
    editor_->retain();
    // The model starts at idle and ends at kDelete, the highest mode. The device becomes its
    // observer last, so setting it up raises no modelChanged.
    modeModel_ = new UIF::CUIFDefaultValueModel(kIdle);
    modeModel_->setMaximum(kDelete);
    modeModel_->retain();
    modeModel_->addObserver(this);
    UEPI::IUepMGR* engine = UEPI::IUepMGR::getInstance();
    TQX_CHECK(engine != nullptr);
    design_ = engine->createCombinedDesign();
    TQX_CHECK(design_ != nullptr);
    pictures_ = std::make_unique<UICEby::CUICEbyCombinedDesign>();
}

// Undoes the constructor's bindings. The observer goes before the reference, because others may
// still hold the model after modeModel() handed it out. A completion action still waiting is
// released without being performed.
CUICSewUSBStickDevice::~CUICSewUSBStickDevice() {
    // A catalogue that ended first has unbound itself.
    if (Catalog* bound = catalog()) bound->setCallback(nullptr);
    editor_->release();
    delete design_;
    pictures_.reset();
    modeModel_->removeObserver(this);
    modeModel_->release();
    if (completion_ != nullptr) completion_->release();
}

// ---------------------------------------------------------------------------------------------
// Actions and modes

void CUICSewUSBStickDevice::handleAction(int32_t number, UIF::IUIFActionCB* callback) {
    switch (number) {
        case kActionLoad:
            setMode(kLoad);
            break;
        case kActionSave:
            setMode(kSave);
            break;
        case kActionDelete:
            setMode(kDelete);
            break;
        case kActionSaveAsNew:
            // Works on design_ as it stands: only entering save mode fills it from the editor, so
            // that has to come first.
            if (enoughSpaceForNew(freeSpace(), designStitchCount())) {
                requestUniqueEntryName();
            } else {
                sendMessageBox(kNoSpaceText, kNoSpaceName);
            }
            break;
        case kActionSetCompletion:
            // A null callback is ignored and leaves the present completion action in place.
            if (callback != nullptr) UIF::exchangeRetained(completion_, callback);
            break;
        default:
            break;
    }
}

// mode_ is stored before the model is set, so the modelChanged that follows finds both equal and
// stops. For example, setMode(kSave) from idle sets mode_ to 2, then the model to 2, and the
// observer sees 2 against 2. Without this order the two would call each other again.
void CUICSewUSBStickDevice::setMode(int32_t mode) {
    mode_ = mode;
    if (modeModel_->value() != static_cast<float>(mode)) modeModel_->setValue(static_cast<float>(mode));
    switch (mode) {
        case kLoad:
        case kDelete:
            catalog_->setPlaceholderMode(Catalog::kPlaceholderFirst, false);
            break;
        case kSave:
            catalog_->setValue(-1);
            // The design must be ready before the placeholder is shown, since entryData draws the
            // placeholder's picture from design_. Setting kSave again takes the editor's pattern
            // anew.
            prepareDesign();
            catalog_->setPlaceholderMode(Catalog::kPlaceholderFirst, true);
            selectFirstSilently();
            break;
        default:
            break;
    }
}

// The way in for a change made on the model itself. setMode then finds the model's value already
// right and does not set it again.
void CUICSewUSBStickDevice::modelChanged() {
    const auto mode = static_cast<int32_t>(modeModel_->value());
    if (mode != mode_) setMode(mode);
}

// With mode_ idle, visitEntry does nothing, so selecting the first row raises no question and
// starts no save. The model is left alone, so its observers see no change of mode.
void CUICSewUSBStickDevice::selectFirstSilently() {
    const int32_t kept = mode_;
    mode_ = kIdle;
    catalog_->setValue(0);
    mode_ = kept;
}

void CUICSewUSBStickDevice::prepareDesign() {
    design_->clear();
    editor_->perform(CUIStitchEditor::kTakeOverPattern);
    auto* stitches = new UEPI::CSimpleStitchIterator();
    const CUIStitchEditor::CEditorPoint* before = nullptr;
    auto add = [stitches](const CUIStitchEditor::CEditorPoint* p) {
        // One design unit is 100 editor units, and y points the other way: the point (1200, -300)
        // becomes the stitch (12, 3). onEntryRead applies the reverse.
        stitches->addStitch(static_cast<float>(p->x / 100), static_cast<float>(-p->y / 100), 0);
    };
    for (const CUIStitchEditor::CEditorPoint* p = editor_->firstPoint(); p != nullptr; before = p, p = p->next) {
        add(p);
        // A triple stitch is written as forward, back, forward: after point A, a triple B adds B,
        // A, B. A first point has nothing to go back to and is added once.
        if (p->hasFlags(CUIStitchEditor::CEditorPoint::kTriple) && before != nullptr) {
            add(before);
            add(p);
        }
    }
    design_->addDesignFromStitches(UEPI::CStitchIteratorAccess(stitches), -1);
    // The saved design gets one fixed thread colour, which entryProperties later stores with the
    // entry. Without a stop layer or thread data this step is skipped.
    if (UEPI::IStopLayer* layer = design_->getStopLayerAt(0)) {
        if (UEPI::IThreadData* thread = layer->getThreadData()) {
            thread->setRed(255);
            thread->setGreen(30);
            thread->setBlue(150);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Space

bool CUICSewUSBStickDevice::enoughSpaceToOverwrite(float freeSpace, float entrySize, int32_t stitches) {
    // Counts the old entry's size as space gained and two bytes for each stitch as space used.
    // With 90000 free, an entry of 20000 and 3000 stitches, 104000 remain, which is above the
    // reserve of 100000. Zero free space refuses, however large the old entry is.
    return freeSpace > 0 && entrySize + freeSpace - 2.0f * static_cast<float>(stitches) > kSpaceReserve;
}

bool CUICSewUSBStickDevice::enoughSpaceForNew(float freeSpace, int32_t stitches) {
    // The reserve itself is not enough: 106000 free and 3000 stitches leave exactly 100000 and are
    // refused.
    return freeSpace > 0 && freeSpace - 2.0f * static_cast<float>(stitches) > kSpaceReserve;
}

float CUICSewUSBStickDevice::freeSpace() const {
    SDDI::ILogicDevice* device = catalog_->device();
    // A missing device counts as no free space, so both space checks refuse.
    return device != nullptr ? static_cast<float>(device->getFreeSpace()) : 0.0f;
}

int32_t CUICSewUSBStickDevice::designStitchCount() {
    UEPI::CStitchIteratorAccess stitches = design_->getStitchIterator();
    return stitches.get() != nullptr ? stitches->getCount() : 0;
}

// ---------------------------------------------------------------------------------------------
// Catalogue callbacks

void CUICSewUSBStickDevice::visitEntry(const PCC::NodeConstPtr& entry) {
    const PCC::CCatalogNode* node = UICUtil::raw(entry);
    if (node == nullptr) return;
    switch (mode_) {
        case kLoad:
            openEntry(PCC::NodePtr(const_cast<PCC::CCatalogNode*>(node)));
            break;
        case kSave:
            if (!node->isEntry()) return;
            // Space is checked before any question is asked. The node's number serves as the size
            // of the old entry.
            if (!enoughSpaceToOverwrite(freeSpace(), static_cast<float>(node->getNumber()), designStitchCount())) {
                sendMessageBox(kNoSpaceText, kNoSpaceName);
                return;
            }
            if (isPlaceholder(node)) {
                requestUniqueEntryName();
            } else {
                confirmOverwrite(entry);
            }
            break;
        case kDelete:
            if (!node->isEntry()) return;
            confirmDelete(entry);
            break;
        default:
            break;
    }
}

void CUICSewUSBStickDevice::confirmOverwrite(const PCC::NodeConstPtr& entry) {
    const MMU::CRcPtr<PARI::CParameter> picture = pictureOf(entry);
    // 0 is the only answer that overwrites, so the starting value 1 means no. The inner block ends
    // the lock mode before the writing starts.
    int32_t answer = 1;
    {
        MACI::CMsgMACLockSystemMode::CLockSystemMode lock;
        answer = UICUtil::IUIWinMsgBox::requestBox(
            kOverwriteBox, UICUtil::IUIWinMsgBox::entryQuestion("Overwrite", entry->getName()).c_str(), picture);
    }
    if (answer == 0) overwriteEntry(PCC::NodePtr(const_cast<PCC::CCatalogNode*>(entry.get())), entryProperties());
}

void CUICSewUSBStickDevice::confirmDelete(const PCC::NodeConstPtr& entry) {
    const MMU::CRcPtr<PARI::CParameter> picture = pictureOf(entry);
    // The name is copied before the box runs, and the deletion needs only that copy. The selection
    // is cleared whatever the answer was.
    const std::string name = entry->getName();
    int32_t answer = 1;
    {
        MACI::CMsgMACLockSystemMode::CLockSystemMode lock;
        answer = UICUtil::IUIWinMsgBox::requestBox(
            kDeleteBox, UICUtil::IUIWinMsgBox::entryQuestion("Delete", name).c_str(), picture);
    }
    if (answer == 0) deleteEntry(name);
    catalog_->setValue(-1);
}

void CUICSewUSBStickDevice::visitFolder(const PCC::FolderConstPtr& folder) { catalog_->requestFolder(folder); }

void CUICSewUSBStickDevice::onEntryRead(const SDDI::ReaderPtr& reader, const PCC::NodePtr& entry) {
    editor_->clear();
    design_->clear();
    // A design that can't be loaded leaves the editor empty, as it was cleared beforehand.
    if (design_->loadAndAddDesign(reader, entry, -1) == nullptr) return;
    editor_->clear();
    UEPI::CStitchIteratorAccess stitches = design_->getStitchIterator();
    if (stitches.get() != nullptr && stitches->getCount() > 0) {
        int32_t x = 0;
        int32_t y = 0;
        editor_->addPoint(x, y);
        unsigned char dx = 0;
        unsigned char dy = 0;
        int code = 0;
        // The steps are signed bytes relative to the last point, starting from (0, 0). A dx of 12
        // and a dy of 0xFD, which is -3, move x by +1200 and y by +300. Reading stops after
        // kMaxReadStitches, so at most 6001 points are added.
        for (int32_t read = 0; read < kMaxReadStitches && stitches->nextWithFlags(&dx, &dy, &code); ++read) {
            x += static_cast<signed char>(dx) * 100;
            y -= static_cast<signed char>(dy) * 100;
            editor_->addPoint(x, y);
        }
    }
    // Lets go of the iterator before the design it came from is cleared.
    stitches = UEPI::CStitchIteratorAccess();
    design_->clear();
    editor_->detectTripleStitches();
    // The size is judged after the triple detection, because prepareDesign saves a triple as three
    // stitches. A pattern that is too large is removed and never applied, but the completion
    // action still runs.
    if (editor_->count() > editor_->maxPoints()) {
        editor_->clear();
        sendMessageBox(kTooLargeText, kTooLargeName);
    } else {
        editor_->perform(CUIStitchEditor::kApply);
    }
    finish();
}

void CUICSewUSBStickDevice::onEntryWritten(const SDDI::WriterPtr& writer, const PCC::NodePtr& /*entry*/) {
    // A failed save is reported, and the completion action runs all the same.
    if (!design_->save(writer)) sendMessageBox(kNoSpaceText, kNoSpaceName);
    finish();
}

void CUICSewUSBStickDevice::onCurrentFolderChanged(const PCC::FolderConstPtr& /*folder*/) {
    // In save mode a new folder gets its first row selected too, again without a question.
    if (mode_ == kSave) selectFirstSilently();
}

CUICSewUSBStickDevice::Catalog::ParameterPtr CUICSewUSBStickDevice::entryData(SDDI::ILogicDevice* device,
                                                                              const PCC::FolderConstPtr& folder,
                                                                              const PCC::NodeConstPtr& entry) {
    const PCC::CCatalogNode* node = UICUtil::raw(entry);
    if (node == nullptr) return {};
    // The placeholder has no file, so its picture comes from the design about to be saved. Other
    // entries are read from the device; without a node, device or reader the result is empty.
    if (isPlaceholder(node)) return pictures_->createThumbnail(0, 0, design_, false);
    if (device == nullptr) return {};
    SDDI::CSynchronousStorageDeviceCatalog files(
        device, PCC::FolderPtr(const_cast<PCC::CCatalogFolder*>(UICUtil::raw(folder))));
    const PCC::NodePtr file(const_cast<PCC::CCatalogNode*>(node));
    const SDDI::ReaderPtr reader = files.openReader(file);
    if (reader.isNull()) return {};
    return pictures_->createFileThumbnail(reader, file, 0, 0, false);
}

// Last step for a new entry: the properties are built only now, from the design as it is at this
// moment.
void CUICSewUSBStickDevice::onUniqueEntryName(const std::string& name) { saveEntry(name, entryProperties()); }

// The design's picture, its thread colours and not read-only.
SDDI::PropertiesPtr CUICSewUSBStickDevice::entryProperties() {
    SDDI::PropertiesPtr properties(new SDDI::CNodeProperties());
    const Catalog::ParameterPtr picture = pictures_->createThumbnail(0, 0, design_, true);
    // A picture or colour list that could not be made is left out, and the entry is saved without
    // it.
    if (!picture.isNull()) properties->addProperty(picture);
    const Catalog::ParameterPtr colours = design_->getColorInformation();
    if (!colours.isNull()) properties->addProperty(colours);
    properties->addProperty(Catalog::ParameterPtr(new PARI::CParameter(kReadOnly, new PARI::CVariant(false))));
    return properties;
}

void CUICSewUSBStickDevice::finish() {
    // The action is taken out of completion_ before it runs, so it runs once, and it may set a new
    // completion action meanwhile without that one being lost. The reference held since it was set
    // is given up afterwards.
    UIF::IUIFActionCB* action = completion_;
    completion_ = nullptr;
    if (action == nullptr) return;
    action->perform(nullptr);
    action->release();
}

void CUICSewUSBStickDevice::sendMessageBox(const char* text, const char* name) {
    MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
    MSBI::IMsgBus* bus = manager != nullptr ? manager->getMsgBus() : nullptr;
    auto* message = new MSBI::CMsgUIMessageBox(text, name);
    if (bus != nullptr) {
        bus->sendMsg(message);
    } else {
        // Without a bus nobody takes the message over, so it is destroyed here and no box appears.
        message->destroy();
    }
}

}  // namespace UICSew
