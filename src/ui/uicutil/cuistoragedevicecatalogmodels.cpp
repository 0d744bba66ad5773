/*
 * Turns the catalogue's state into what screens show: a node model per row, the selected row, the
 * current folder, free space, counts, and the actions that change them. The models hold little
 * themselves: they ask the catalogue when read, and some keep the answer until they are
 * invalidated or rebuilt. Node models share one process-wide list of decoded thumbnails, which
 * holds the references to the bitmaps and may drop one when it is trimmed. That list has no lock,
 * so node models must be used and destroyed on one thread. Folder edits go to the device
 * synchronously, and the result is then posted to the catalogue.
 */
#include "uicutil/cuistoragedevicecatalogmodels.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <list>
#include <string>
#include <utility>

#include "bti/cbytearray.h"
#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "sddi/ilogicdevice.h"
#include "uicutil/iuiwinmsgbox.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuifstreamedbitmapprovider.h"
#include "ver/textutilities.h"

namespace UICUtil {

namespace {

using Catalog = CUIStorageDeviceCatalog;

// A null parameter gives a null value, so callers cover a missing property and a missing value
// with one test.
const PARI::CVariant* modelTempValue(const PARI::CParameter* parameter) {
    return parameter ? parameter->getValue(PARI::CParameter::TEMP, true) : nullptr;
}

// A decoded thumbnail, held by the cache, and the bytes it was decoded from. The model it serves
// is null once that model went: a model of the same bytes built later (the screen built again)
// takes it instead of decoding them again.
struct Thumbnail {
    // Only compared as an address, never dereferenced.
    const void* owner;
    // An own copy, so the comparison in adoptThumbnail still works after the node that supplied
    // the bytes is gone.
    std::vector<uint8_t> bytes;
    // The list holds one reference, released when the thumbnail leaves it.
    UIF::IUIFBitmapProvider* provider;
};

// The decoded thumbnails, oldest first. Never destroyed: those no model holds stay to the end.
std::list<Thumbnail>& thumbnails() {
    // Allocated on the heap so that no destructor runs at exit: a node model destroyed during
    // shutdown still walks this list.
    static auto* cache = new std::list<Thumbnail>();
    return *cache;
}

// Looks up by the model's address alone, so a model that already has a thumbnail never fetches or
// compares image bytes again.
UIF::IUIFBitmapProvider* cachedThumbnail(const void* model) {
    for (const Thumbnail& thumbnail : thumbnails())
        if (thumbnail.owner == model) return thumbnail.provider;
    return nullptr;
}

// The thumbnail of those bytes that no model holds, now the newest and the model's; null when none.
UIF::IUIFBitmapProvider* adoptThumbnail(const void* model, const uint8_t* bytes, size_t length) {
    auto& cache = thumbnails();
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        // Thumbnails still owned are skipped even when their bytes match, because each has room
        // for one owner; two live models of the same image therefore hold two decoded copies. The
        // length is compared before std::equal, which would otherwise read past the shorter array.
        if (it->owner != nullptr || it->bytes.size() != length || !std::equal(bytes, bytes + length, it->bytes.begin()))
            continue;
        it->owner = model;
        // Relinks the element at the end without copying it, so it counts as the newest and is
        // trimmed late.
        cache.splice(cache.end(), cache, it);
        return cache.back().provider;
    }
    return nullptr;
}

// Beyond the cache's size the oldest thumbnail no model holds goes, else the oldest.
void trimThumbnails(size_t size) {
    auto& cache = thumbnails();
    while (cache.size() > size) {
        // The list runs from oldest to newest, so the first hit is the oldest free one. With a
        // size of 2 and A owned, B free, C owned, B goes although A is older.
        auto gone = std::find_if(cache.begin(), cache.end(), [](const Thumbnail& t) { return t.owner == nullptr; });
        if (gone == cache.end()) gone = cache.begin();
        UIF::IUIFBitmapProvider* provider = gone->provider;
        // The provider is saved and its element erased before the release, so the list never holds
        // a pointer to a released bitmap.
        cache.erase(gone);
        provider->release();
    }
}

// The single-precision arithmetic of the percentage, kept apart from the compiler's choices.
float percentOf(double part, double whole) { return static_cast<float>(part) * 100.0f / static_cast<float>(whole); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Node model

Catalog::CNodePresentationModel::CNodePresentationModel(CUIStorageDeviceCatalog* catalog, const PCC::NodeConstPtr& node,
                                                        int32_t index)
    : node_(node), index_(index), catalog_(catalog) {}

// Clearing the owner matters beyond reuse: a later model allocated at the same address would
// otherwise find this thumbnail as its own through cachedThumbnail.
Catalog::CNodePresentationModel::~CNodePresentationModel() {
    if (textProvider_ != nullptr) textProvider_->release();
    if (number_ != nullptr) number_->release();
    // Its thumbnail stays for a model of the same bytes.
    for (Thumbnail& thumbnail : thumbnails())
        if (thumbnail.owner == this) thumbnail.owner = nullptr;
}

size_t Catalog::CNodePresentationModel::cachedThumbnails() { return thumbnails().size(); }

// Drops owned thumbnails too. A model still alive finds nothing at its next bitmap() and decodes
// again, but a provider pointer fetched earlier is no longer kept alive by the cache.
void Catalog::CNodePresentationModel::clearThumbnailCache() {
    auto& cache = thumbnails();
    while (!cache.empty()) {
        UIF::IUIFBitmapProvider* provider = cache.front().provider;
        cache.pop_front();
        provider->release();
    }
}

// Tries the cheapest source first: the thumbnail already owned, then the node's property, then,
// for entries only, the data the callback supplies. Bytes found that way are matched against free
// thumbnails before anything is decoded. The caller gets a pointer without a reference of its own;
// the cache may release it once other models push it out.
UIF::IUIFBitmapProvider* Catalog::CNodePresentationModel::bitmap() {
    if (UIF::IUIFBitmapProvider* cached = cachedThumbnail(this)) return cached;
    if (raw(node_) == nullptr) return nullptr;
    ParameterPtr image = node_->getProperty(kThumbnailId);
    if (image.isNull() && node_->isEntry() && catalog_ != nullptr && catalog_->callback() != nullptr)
        image = catalog_->callback()->entryData(catalog_->device(), catalog_->currentFolder(), node_);
    const PARI::CVariant* value = modelTempValue(raw(image));
    if (value == nullptr || !value->isByteArray()) return nullptr;
    auto& bytes = const_cast<BTI::CByteArray&>(value->getByteArray());
    const uint8_t* data = bytes.getData();
    const size_t length = bytes.getLength();
    if (UIF::IUIFBitmapProvider* kept = adoptThumbnail(this, data, length)) return kept;
    auto* provider = new UIF::CUIFStreamedBitmapProvider();
    provider->setTransparentColor(0xFF, 0xFF, 0xFF);
    provider->initFromStream(data, length);
    provider->retain();
    // Stored with this model as owner and as the newest, so the trim that follows takes any other
    // thumbnail first. The cache size must be at least 1, or the provider returned would already
    // have been released.
    thumbnails().push_back({this, std::vector<uint8_t>(data, data + length), provider});
    trimThumbnails(kThumbnailCacheSize);
    return provider;
}

const char* Catalog::CNodePresentationModel::helpId() {
    if (raw(node_) == nullptr) return nullptr;
    ParameterPtr help = node_->getProperty(kHelpId);
    const PARI::CVariant* value = modelTempValue(raw(help));
    if (value == nullptr || !value->isString()) return nullptr;
    // The member keeps the text alive, so the returned pointer holds until the next call or the
    // model's end.
    help_ = value->asString();
    return help_.c_str();
}

// Builds the text on the first call and returns the same provider afterwards, so the text settings
// have to be in place before anyone reads it. The result is never null: a missing node or property
// gives an empty text. The buffer cuts texts to 99 characters.
UIF::IUIFTextProvider* Catalog::CNodePresentationModel::textProvider() {
    if (textProvider_ != nullptr) return textProvider_;
    char buffer[100] = {};
    if (raw(node_) != nullptr && textProperty_ != -1) {
        // The bitmap is asked for only when names replace missing thumbnails; otherwise reading a
        // text would decode an image for nothing.
        if (!nameWithoutThumbnail_ || bitmap() != nullptr) {
            ParameterPtr property = node_->getProperty(textProperty_);
            const PARI::CVariant* value = modelTempValue(raw(property));
            if (value != nullptr && !value->isNull()) {
                // For the name property the value only has to exist; the text shown is the name
                // without its extension.
                if (textProperty_ == kNodeNameId) {
                    std::snprintf(buffer, sizeof buffer, "%s", nameWithoutExtension(raw(node_)).c_str());
                } else if (value->isReal()) {
                    // Reals are tested before the general numeric case, which would print them as
                    // integers: 2.5 shows as 2.50.
                    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value->asFloat()));
                } else if (value->isNumeric() || value->isBool()) {
                    std::snprintf(buffer, sizeof buffer, "%d", value->asLong());
                } else if (value->isString()) {
                    std::snprintf(buffer, sizeof buffer, "%s", value->asString().c_str());
                }
            }
        } else {
            std::snprintf(buffer, sizeof buffer, "%s", nameWithoutExtension(raw(node_)).c_str());
        }
        // Last resort for entries whose property was missing, empty or of a type not handled
        // above; folders stay blank.
        if (buffer[0] == '\0' && nameWhenUnlabelled_ && node_->isEntry())
            std::snprintf(buffer, sizeof buffer, "%s", nameWithoutExtension(raw(node_)).c_str());
    }
    textProvider_ = new UIF::CUIFSimpleTextProvider(buffer[0] != '\0' ? buffer : "", true);
    textProvider_->retain();
    return textProvider_;
}

UIF::IUIFTextProvider* Catalog::CNodePresentationModel::labelText() {
    if (numbered_) return number_;
    // Set before the tests below, so a node without a number is remembered as well and its
    // property is not read at each call.
    numbered_ = true;
    if (raw(node_) == nullptr || !node_->isEntry()) return nullptr;
    const ParameterPtr index = node_->getProperty(kNodeIndexId);
    const PARI::CVariant* value = modelTempValue(raw(index));
    if (value == nullptr || !value->isLong()) return nullptr;
    number_ = new UIF::CUIFSimpleTextProvider(std::to_string(value->asLong()).c_str(), true);
    number_->retain();
    return number_;
}

// Tells the kind of node, not the current row: true for a folder, false for an entry or no node.
bool Catalog::CNodePresentationModel::isSelected() { return raw(node_) != nullptr && !node_->isEntry(); }

// The catalogue's flag overrules everything. The conditions apply to entries only, so folders stay
// enabled and can still be opened.
bool Catalog::CNodePresentationModel::isEnabled() {
    if (catalog_ != nullptr && !catalog_->enabledFlag()) return false;
    if (conditions_ != nullptr && raw(node_) != nullptr && node_->isEntry())
        return matchesAllConditions(raw(node_), *conditions_);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Small models

Catalog::CGoToParentFolderModel::CGoToParentFolderModel(CUIStorageDeviceCatalog* catalog) : catalog_(catalog) {
    TQX_CHECK(catalog_ != nullptr);
}

// Counts the steps up to the root: 0 in the root or without a folder, 2 in root/A/B.
float Catalog::CGoToParentFolderModel::value() {
    int32_t depth = 0;
    const PCC::CCatalogFolder* folder = raw(catalog_->currentFolder());
    while (folder != nullptr && folder->getParentFolder() != nullptr) {
        ++depth;
        folder = folder->getParentFolder();
    }
    return static_cast<float>(depth);
}

bool Catalog::CGoToParentFolderModel::isVisible() { return raw(catalog_->parentFolder()) != nullptr; }

// The number is ignored: any write asks for the parent folder.
void Catalog::CGoToParentFolderModel::setValue(float) { catalog_->requestFolder(catalog_->parentFolder()); }

Catalog::CModelDeviceState::CModelDeviceState(CUIStorageDeviceCatalog* catalog, const char* name)
    : UIF::CUIFSimpleTextPresentationModel(name, false), name_(name), catalog_(catalog) {
    TQX_CHECK(catalog_ != nullptr);
}

bool Catalog::CModelDeviceState::isActive() { return catalog_->deviceName() == name_; }

void Catalog::CCheckCatalogNodeType::visit(const PCC::NodeConstPtr& node) {
    // Both results are cleared first, so that one left from an earlier node cannot be taken for
    // this node's; a null node leaves both null.
    entry_ = PCC::NodeConstPtr();
    folder_ = PCC::FolderConstPtr();
    if (raw(node) != nullptr) node->acceptConst(this);
}

PCC::NodeConstPtr Catalog::CCheckCatalogNodeType::asEntry(const PCC::NodeConstPtr& node) {
    visit(node);
    return entry_;
}

PCC::FolderConstPtr Catalog::CCheckCatalogNodeType::asFolder(const PCC::NodeConstPtr& node) {
    visit(node);
    return folder_;
}

bool Catalog::CCheckCatalogNodeType::hasSubFolders(const PCC::FolderConstPtr& folder) {
    return raw(folder) != nullptr && folder->hasSubFolders();
}

Catalog::CSelectedNodePresentationModel::CSelectedNodePresentationModel(CUIStorageDeviceCatalog* catalog)
    : catalog_(catalog) {
    TQX_CHECK(catalog_ != nullptr);
}

// Resolved anew at each call, so this model follows the selection without being told. The result
// may be null, which the callers check.
UIF::CUIFPresentationModel* Catalog::CSelectedNodePresentationModel::selected() {
    return catalog_->modelForValue(catalog_->value());
}

UIF::IUIFBitmapProvider* Catalog::CSelectedNodePresentationModel::bitmap() {
    UIF::CUIFPresentationModel* model = selected();
    return model ? model->bitmap() : nullptr;
}

const char* Catalog::CSelectedNodePresentationModel::helpId() {
    UIF::CUIFPresentationModel* model = selected();
    return model ? model->helpId() : nullptr;
}

UIF::IUIFTextProvider* Catalog::CSelectedNodePresentationModel::textProvider() {
    UIF::CUIFPresentationModel* model = selected();
    return model ? model->textProvider() : nullptr;
}

Catalog::CModelDeviceFreeSpacePercentage::CModelDeviceFreeSpacePercentage(CUIStorageDeviceCatalog* catalog)
    : catalog_(catalog) {
    TQX_CHECK(catalog_ != nullptr);
}

void Catalog::CModelDeviceFreeSpacePercentage::invalidate() {
    // Reset before notifying, so an observer that reads the value in its notification gets a new
    // one.
    cached_ = -1;
    notifyObservers();
}

// Percentage of free space, kept until invalidate(). No device, or a capacity of 0, gives 0; 50
// free of 200 gives 25.
float Catalog::CModelDeviceFreeSpacePercentage::computeValue() {
    if (cached_ >= 0) return cached_;
    float r = 0;
    if (SDDI::ILogicDevice* device = catalog_->device()) {
        const double capacity = device->getTotalUserSpace();
        if (capacity > 0) r = percentOf(device->getFreeUserSpace(), capacity);
    }
    const PCC::CCatalogFolder* folder = raw(catalog_->currentFolder());
    // In this folder the number of rows limits the result too: with maximum() at 29, n is 30 and
    // the cap 70, so 85 percent free shows as 70. From 100 rows on the cap is 0.
    if (folder != nullptr && folder->getName() == "MyDesign") {
        const float n = catalog_->maximum() + 1;
        const float d = 100.0f - n;
        const float cap = d >= 0 ? d * 100.0f / 100.0f : 0.0f;
        r = std::min(r, cap);
    }
    // Keeps the result out of the negative range, where -1 marks a value not yet computed.
    r = std::clamp(r, 0.0f, 100.0f);
    cached_ = r;
    return r;
}

Catalog::CModelHasEntries::CModelHasEntries(CUIStorageDeviceCatalog* catalog) : catalog_(catalog) {
    TQX_CHECK(catalog_ != nullptr);
}

bool Catalog::CModelHasEntries::isVisible() { return catalog_->hasEntries(); }

Catalog::CModelFilterResult::CModelFilterResult(CUIStorageDeviceCatalog* catalog, const ParameterPtr& parameter)
    : parameter_(parameter), catalog_(catalog) {
    TQX_CHECK(catalog_ != nullptr);
}

float Catalog::CModelFilterResult::value() {
    // A count of 0 is a valid cached result; only a negative one triggers counting.
    if (cached_ < 0) cached_ = catalog_->countMatchingEntries(parameter_);
    return static_cast<float>(cached_);
}

void Catalog::CModelFilterResult::invalidate() {
    cached_ = -1;
    notifyObservers();
}

// ---------------------------------------------------------------------------------------------
// Selected folder

Catalog::CSelectedFolderPresentationModel::CSelectedFolderPresentationModel(CUIStorageDeviceCatalog* catalog)
    : catalog_(catalog) {
    TQX_CHECK(catalog_ != nullptr);
}

Catalog::CSelectedFolderPresentationModel::~CSelectedFolderPresentationModel() {
    if (nodeModel_ != nullptr) nodeModel_->release();
}

UIF::IUIFBitmapProvider* Catalog::CSelectedFolderPresentationModel::bitmap() {
    return nodeModel_ ? nodeModel_->bitmap() : nullptr;
}

const char* Catalog::CSelectedFolderPresentationModel::helpId() { return nodeModel_ ? nodeModel_->helpId() : nullptr; }

UIF::IUIFTextProvider* Catalog::CSelectedFolderPresentationModel::textProvider() {
    return nodeModel_ ? nodeModel_->textProvider() : nullptr;
}

// Replaces the node model instead of updating it, because a node model keeps its text once built.
// The text property is set before observers hear of the change, since the first read fixes the
// text. Without a current folder the new model has no node and shows an empty text.
void Catalog::CSelectedFolderPresentationModel::rebuild(int32_t textProperty) {
    if (nodeModel_ != nullptr) nodeModel_->release();
    nodeModel_ = new CNodePresentationModel(catalog_, PCC::NodeConstPtr(raw(catalog_->currentFolder())), 0);
    nodeModel_->retain();
    nodeModel_->setTextProperty(textProperty);
    notifyObservers();
}

// Lets the user edit one property of the current folder and writes it to the device. Each early
// return leaves the folder unchanged: no such property, a dialog answer other than 0, no value, or
// no device name.
void Catalog::CSelectedFolderPresentationModel::changeFolderProperty(int32_t id) {
    const PCC::CCatalogFolder* folder = raw(catalog_->currentFolder());
    if (folder == nullptr || !folder->hasProperty(id)) return;
    ParameterPtr property = folder->getProperty(id);
    // The dialog edits a clone, so an abandoned edit never touches the folder being shown.
    ParameterPtr copy(property->clone());
    if (IUIWinMsgBox::requestBox(5, nullptr, copy) != 0) return;
    const PARI::CVariant* edited = modelTempValue(raw(copy));
    if (edited == nullptr || edited->isNull()) return;
    SDDI::PropertiesPtr properties(new SDDI::CNodeProperties());
    // Only the edited property is sent, in a new parameter with its own copy of the value.
    properties->addProperty(
        ParameterPtr(new PARI::CParameter(static_cast<uint16_t>(id), PARI::CVariant::clone(edited))));
    const char* name = catalog_->deviceName();
    if (name == nullptr) return;
    SDDI::CSynchronousStorageDeviceCatalog device(name);
    PCC::FolderPtr changed =
        device.changeCatalogFolder(PCC::FolderPtr(const_cast<PCC::CCatalogFolder*>(folder)), properties);
    // The folder returned by the device goes to the catalogue, which is how the display learns of
    // the edit.
    catalog_->postCatalogChanged(changed);
}

Catalog::CSelectedFolderPresentationModel::CActionChangeFolderProperty*
Catalog::CSelectedFolderPresentationModel::createChangeFolderPropertyAction(int32_t id) {
    return new CActionChangeFolderProperty(this, id);
}

Catalog::CSelectedFolderPresentationModel::CActionChangeFolderProperty::CActionChangeFolderProperty(
    CSelectedFolderPresentationModel* model, int32_t id)
    : id_(id), model_(model) {
    TQX_CHECK(model_ != nullptr);
}

// ---------------------------------------------------------------------------------------------
// Folder names

Catalog::CModelFolderNameLookup::CModelFolderNameLookup(CUIStorageDeviceCatalog* catalog, const char* names,
                                                        bool topLevel)
    : topLevel_(topLevel), catalog_(catalog) {
    TQX_CHECK(catalog_ != nullptr);
    // Observes the catalogue from here until the destructor, so the catalogue must outlive this
    // object.
    catalog_->addObserver(this);
    std::list<std::string> parts;
    if (names != nullptr) VER::splitString(names, ",", parts);
    names_.assign(parts.begin(), parts.end());
}

Catalog::CModelFolderNameLookup::~CModelFolderNameLookup() { catalog_->removeObserver(this); }

// Position of the folder's name in the list, ignoring case, or -1 without a folder or match. For
// the names "Music,Styles" a folder called styles gives 1; of duplicate names the first counts.
float Catalog::CModelFolderNameLookup::value() {
    const PCC::CCatalogFolder* folder = raw(catalog_->currentFolder());
    if (folder == nullptr) return -1;
    if (topLevel_) {
        // Climbs until the parent is the root: in root/A/B the name compared is A's. The root
        // itself has no parent, so its own name is used.
        while (folder->getParentFolder() != nullptr && folder->getParentFolder()->getParentFolder() != nullptr)
            folder = folder->getParentFolder();
    }
    for (size_t i = 0; i < names_.size(); ++i)
        if (VER::equalsIgnoreCase(names_[i].c_str(), folder->getName().c_str())) return static_cast<float>(i);
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Actions

Catalog::CActionOpenDevice::CActionOpenDevice(CUIStorageDeviceCatalog* catalog, const char* name,
                                              const ParameterPtr& parameter)
    : name_(name), parameter_(parameter), catalog_(catalog) {
    // The catalogue and the name are checked when the action is built, not when it runs; the
    // parameter is not checked.
    TQX_CHECK(catalog_ != nullptr);
    TQX_CHECK(name_ != nullptr);
}

Catalog::CActionSetFilterProperty::CActionSetFilterProperty(CUIStorageDeviceCatalog* catalog,
                                                            const ParameterPtr& parameter)
    : parameter_(parameter), catalog_(catalog) {
    TQX_CHECK(catalog_ != nullptr);
}

Catalog::CActionDeleteAllEntries::CActionDeleteAllEntries(CUIStorageDeviceCatalog* catalog) : catalog_(catalog) {
    TQX_CHECK(catalog_ != nullptr);
}

}  // namespace UICUtil
