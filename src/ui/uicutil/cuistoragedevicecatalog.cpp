#include "uicutil/cuistoragedevicecatalog.h"

#include <algorithm>
#include <mutex>

#include "exmi/ctqx_dataerror.h"
#include "exmi/iexmmgr.h"
#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "pcc/ccatalogentry.h"
#include "pcc/ccatalogwalker.h"
#include "sddi/idevicemgr.h"
#include "sddi/ilogicdevice.h"
#include "uicutil/cuisdclientcb.h"
#include "uicutil/cuisdnotificationcb.h"
#include "uicutil/cuistoragedevicecatalogmodels.h"
#include "uicutil/uicutilevents.h"
#include "uicutil/uicutiltrace.h"

namespace UICUtil {

namespace {

const PARI::CVariant* catalogTempValue(const PARI::CParameter* parameter) {
    return parameter ? parameter->getValue(PARI::CParameter::TEMP, true) : nullptr;
}

bool catalogHasTempValue(const PARI::CParameter* parameter) {
    const PARI::CVariant* v = catalogTempValue(parameter);
    return v != nullptr && !v->isNull();
}

// The storage-device side may still hold the callbacks of a catalogue that has gone (a request
// queued on its thread, answered there, or answered as failed when the device is taken down at the
// very end of the process), so they are detached and kept, never deleted.
template <class Callback>
void keepDetached(Callback* callback) {
    static std::mutex lock;
    static auto* kept = new std::vector<Callback*>();
    if (callback == nullptr) return;
    callback->detach();
    std::lock_guard<std::mutex> hold(lock);
    kept->push_back(callback);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Node list

void CUIStorageDeviceCatalog::CCatalogNodeList::invalidate(const PCC::FolderConstPtr& folder) {
    TQX_CHECK(catalog_ != nullptr);
    folder_ = folder;
    nodes_.clear();
    catalog_->notifyObservers();
    stale_ = true;
}

void CUIStorageDeviceCatalog::CCatalogNodeList::forget() {
    nodes_.clear();
    folder_ = PCC::FolderConstPtr();
    stale_ = true;
}

void CUIStorageDeviceCatalog::CCatalogNodeList::rebuild() {
    stale_ = false;
    nodes_.clear();
    if (raw(folder_) == nullptr) return;
    auto* folder = const_cast<PCC::CCatalogFolder*>(raw(folder_));
    auto placeholder = [folder]() {
        auto* entry = new PCC::CCatalogEntry("Empty", folder);
        entry->setFlags(kPlaceholderNode);
        return PCC::NodeConstPtr(entry);
    };
    if (catalog_->placeholders_ & kPlaceholderFirst) nodes_.push_back(placeholder());
    std::vector<PCC::NodeConstPtr> children;
    folder_->getChildren(catalog_->sortProperty_, catalog_->sortAscending_, children);
    ICatalogCB* callback = catalog_->callback_;
    for (const PCC::NodeConstPtr& child : children) {
        if (!matchesFilter(raw(child), raw(catalog_->filter_))) continue;
        if (callback != nullptr) {
            if (child->isEntry()) {
                if (!callback->acceptEntry(child)) continue;
            } else if (!callback->acceptFolder(
                           PCC::FolderConstPtr(static_cast<const PCC::CCatalogFolder*>(raw(child))))) {
                continue;
            }
        }
        nodes_.push_back(child);
    }
    if (catalog_->placeholders_ & kPlaceholderLast) nodes_.push_back(placeholder());
}

const std::vector<PCC::NodeConstPtr>& CUIStorageDeviceCatalog::CCatalogNodeList::nodes() {
    if (stale_) rebuild();
    return nodes_;
}

size_t CUIStorageDeviceCatalog::CCatalogNodeList::size() { return nodes().size(); }

bool CUIStorageDeviceCatalog::CCatalogNodeList::empty() { return nodes().empty(); }

PCC::NodeConstPtr CUIStorageDeviceCatalog::CCatalogNodeList::at(size_t index) {
    const auto& list = nodes();
    return index < list.size() ? list[index] : PCC::NodeConstPtr();
}

void CUIStorageDeviceCatalog::CCatalogNodeList::erase(size_t index) {
    if (stale_) rebuild();
    if (index < nodes_.size()) nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(index));
}

// ---------------------------------------------------------------------------------------------
// Construction and statechart

CUIStorageDeviceCatalog::CUIStorageDeviceCatalog(OMThread* thread) : OMReactive(nullptr), nodes_(this) {
    setThread(thread);
    buildChart();
}

CUIStorageDeviceCatalog::~CUIStorageDeviceCatalog() {
    detachCallbacks();
    setRootState(nullptr);
    delete deleter_;
    forgetNodeModels();
    nodes_.forget();
    for (UIF::CUIFModel* model : deviceStates_) model->release();
    for (UIF::CUIFModel* model : filterResults_) model->release();
    auto drop = [](auto*& model) {
        if (model) model->release();
        model = nullptr;
    };
    drop(goToParent_);
    drop(freeSpace_);
    drop(hasEntriesModel_);
    drop(selectedFolder_);
    drop(selectedNode_);
    if (callback_ != nullptr) callback_->setCatalog(nullptr);
    keepDetached(clientCB_);
    keepDetached(notificationCB_);
}

void CUIStorageDeviceCatalog::detachCallbacks() {
    if (clientCB_ != nullptr) clientCB_->detach();
    if (notificationCB_ != nullptr) notificationCB_->detach();
}

void CUIStorageDeviceCatalog::buildChart() {
    auto storageDevice = chart_.orState("StorageDevice");
    auto uninitialized = chart_.leaf("uninitialized", storageDevice);
    auto initialized = chart_.orState("initialized", storageDevice);
    auto acquireDevice = chart_.leaf("acquireDevice", initialized);
    auto valid = chart_.orState("storageDeviceValid", initialized).entry(&C::openCatalog);
    auto activated = chart_.orState("activated", valid);
    auto idle = chart_.leaf("idleCatalog", activated);
    auto overwrite = chart_.leaf("overwriteEntry", activated);
    auto uniqueName = chart_.leaf("makeUniqueEntryName", activated);
    auto emptyAll = chart_.leaf("emptyAllEntries", activated).entry([](C& o) {
        o.postCatalogChanged(PCC::FolderPtr(const_cast<PCC::CCatalogFolder*>(raw(o.currentFolder_))));
    });
    auto deleteOne = chart_.leaf("deleteEntry", activated);
    auto deleteAll = chart_.leaf("deleteAllEntries", activated).entry(&C::deleteFirst).exit([](C& o) {
        o.refresh();
        o.invalidateFreeSpace();
    });
    auto deleteRecursively =
        chart_.leaf("deleteAllEntriesRecursively", activated)
            .entry([](C& o) {
                o.deleter_ = new SDDI::CSynchronousStorageDeviceCatalog::CDeleteEntries(o.device_, o.rootFolder_, true);
                o.post(new evUICUtilSDDeleteAllCatalogEntries());
            })
            .exit([](C& o) {
                delete o.deleter_;
                o.deleter_ = nullptr;
                o.refresh();
                o.invalidateFreeSpace();
            });
    auto createAndWrite = chart_.orState("createAndWriteEntry", activated);
    auto waitForEntry = chart_.leaf("waitForEntry", createAndWrite);
    auto entryReceived = chart_.leaf("entryReceived", createAndWrite);
    auto change = chart_.leaf("changeEntry", activated).timeout(kChangeTimeoutMs);
    auto passivated = chart_.leaf("passivated", valid).entry(&C::notifyDeviceStateModels);

    chart_.on<evUICUtilTerminate>(storageDevice).terminate();
    chart_.on<evUICUtilInitialize>(uninitialized)
        .action([](C& o, evUICUtilInitialize& e) { o.registerWithDeviceManager(e.token); })
        .to(acquireDevice);
    chart_.on<evUICUtilDeinitialize>(initialized)
        .action([](C& o, evUICUtilDeinitialize& e) { o.releaseDevice(e.token); })
        .to(uninitialized);

    chart_.on<evUICUtilDeviceActivated>(acquireDevice)
        .guard([](C& o) { return o.deviceName_ != nullptr; })
        .action([](C& o) { o.requestDevice(o.deviceName_, o.pendingSelection_, o.notifyOnSelect_); });
    // Only the device last asked for: the answer to a request that a newer one replaced (one
    // device asked for, then another before the first answered) is dropped; the newer answer follows.
    chart_.on<evUICUtilSDReceiveDevice>(acquireDevice)
        .guard([](C& o, evUICUtilSDReceiveDevice& e) {
            const char* wanted = o.deviceName_.load();
            return wanted != nullptr && e.device->getName() == wanted;
        })
        .action([](C& o, evUICUtilSDReceiveDevice& e) { o.setDevice(e.device); })
        .to(valid);
    auto acquire = [](C& o, evUICUtilSDAcquire& e) { o.requestDevice(e.deviceName, e.parameter, e.flag); };
    chart_.on<evUICUtilSDAcquire>(acquireDevice).action(acquire).to(acquireDevice);
    chart_.on<evUICUtilSDAcquire>(valid).action(acquire).to(acquireDevice);

    chart_.on<evUICUtilDeviceActivated>(passivated).action(&C::reopenCatalog).to(activated);

    chart_.on<evUICUtilPCCCatalogChanged>(activated).action(
        [](C& o, evUICUtilPCCCatalogChanged& e) { o.catalogChanged(e.folder); });
    chart_.on<evUICUtilDevicePassivated>(activated).action(&C::forgetCatalog).to(passivated);

    // idleCatalog
    chart_.on<evUICUtilSDError>(idle);
    chart_.on<evUICUtilPCCOpenFolder>(idle).action(
        [](C& o, evUICUtilPCCOpenFolder& e) { o.setCurrentFolder(e.folder.asConst()); });
    auto written = [](C& o, evUICUtilSDReceiveWriter& e) {
        if (o.callback_ != nullptr) o.callback_->onEntryWritten(e.writer, o.remembered());
    };
    chart_.on<evUICUtilSDReceiveWriter>(idle).action(written);
    chart_.on<evUICUtilSDEmptyAllCatalogEntries>(idle).to(emptyAll);
    chart_.on<evUICUtilDeviceActivated>(idle).action(&C::reopenCatalog);
    chart_.on<evUICUtilSDReceiveReader>(idle).action([](C& o, evUICUtilSDReceiveReader& e) {
        if (o.callback_ != nullptr) o.callback_->onEntryRead(e.reader, o.remembered());
    });
    chart_.on<evUICUtilSDMakeUniqueEntryName>(idle)
        .action([](C& o) {
            o.device_.load()->makeUniqueName(PCC::FolderPtr(const_cast<PCC::CCatalogFolder*>(raw(o.currentFolder_))),
                                             o.clientCB_);
        })
        .to(uniqueName);
    chart_.on<evUICUtilSDOverwriteCatalogEntry>(idle)
        .action([](C& o, evUICUtilSDOverwriteCatalogEntry& e) {
            o.device_.load()->changeCatalogEntry(e.entry, e.data, false, o.clientCB_);
        })
        .to(overwrite);
    chart_.on<evUICUtilSDCreateCatalogEntry>(idle)
        .action([](C& o, evUICUtilSDCreateCatalogEntry& e) {
            o.device_.load()->createEntry(e.name.c_str(), e.data,
                                          PCC::FolderPtr(const_cast<PCC::CCatalogFolder*>(raw(o.currentFolder_))),
                                          o.clientCB_);
        })
        .to(waitForEntry);
    chart_.on<evUICUtilSDDeleteCatalogEntry>(idle)
        .action([](C& o, evUICUtilSDDeleteCatalogEntry& e) {
            o.removeNodeByName(e.name);
            o.device_.load()->deleteEntry(
                e.name.c_str(), PCC::FolderPtr(const_cast<PCC::CCatalogFolder*>(raw(o.currentFolder_))), o.clientCB_);
        })
        .to(deleteOne);
    chart_.on<evUICUtilSDDeleteAllCatalogEntriesRecursively>(idle).to(deleteRecursively);
    chart_.on<evUICUtilSDDeleteAllCatalogEntries>(idle).to(deleteAll);
    chart_.on<evUICUtilSDChangeCatalogEntry>(idle)
        .action([](C& o, evUICUtilSDChangeCatalogEntry& e) {
            o.device_.load()->changeCatalogEntry(e.entry, e.data, e.flag, o.clientCB_);
        })
        .to(change);
    chart_.on<evUICUtilSDOpenCatalogEntryWriter>(idle).action(
        [](C& o, evUICUtilSDOpenCatalogEntryWriter& e) { o.device_.load()->openWriter(e.entry, o.clientCB_); });
    chart_.on<evUICUtilSDOpenCatalogEntryReader>(idle).action(
        [](C& o, evUICUtilSDOpenCatalogEntryReader& e) { o.device_.load()->openReader(e.entry, o.clientCB_); });
    chart_.on<evUICUtilPCCReceiveFolder>(idle).action(
        [](C& o, evUICUtilPCCReceiveFolder& e) { o.takeRootFolder(e.folder); });

    // overwriteEntry
    chart_.on<evUICUtilSDError>(overwrite)
        .action([](C& o) { o.reportError("Overwrite Catalog Entry failed"); })
        .to(idle);
    chart_.on<evUICUtilSDReceiveWriter>(overwrite).action(written).to(idle);
    chart_.on<evUICUtilPCCReceiveEntry>(overwrite).action(
        [](C& o, evUICUtilPCCReceiveEntry& e) { o.device_.load()->openWriter(e.entry, o.clientCB_); });

    // makeUniqueEntryName
    chart_.on<evUICUtilSDError>(uniqueName)
        .action([](C& o) { o.reportError("Generating unique Catalog Entry Name failed"); })
        .to(idle);
    chart_.on<evUICUtilSDReceiveEntryName>(uniqueName)
        .action([](C& o, evUICUtilSDReceiveEntryName& e) {
            if (o.callback_ != nullptr) o.callback_->onUniqueEntryName(e.name);
        })
        .to(idle);

    auto done = [](C& o) {
        if (o.callback_ != nullptr) o.callback_->onOperationDone();
    };

    // emptyAllEntries
    chart_.on<evUICUtilSDError>(emptyAll)
        .action([](C& o) { o.reportError("Empty all Catalog Entries failed"); })
        .to(idle);
    chart_.on<evUICUtilPCCCatalogChanged>(emptyAll).action([](C& o, evUICUtilPCCCatalogChanged& e) {
        o.takeFolder(e.folder);
        o.refresh();
        o.invalidateFreeSpace();
        o.emptyNext();
    });
    chart_.on<evUICUtilFinished>(emptyAll).action(done).to(idle);

    // deleteEntry
    chart_.on<evUICUtilSDError>(deleteOne).action([](C& o) { o.reportError("Delete Catalog Entry failed"); }).to(idle);
    chart_.on<evUICUtilSDSuccess>(deleteOne).action(done).to(idle);

    // deleteAllEntries
    chart_.on<evUICUtilSDError>(deleteAll)
        .action([](C& o) { o.reportError("Delete all Catalog Entries failed"); })
        .to(idle);
    chart_.on<evUICUtilPCCCatalogChanged>(deleteAll).action([](C& o, evUICUtilPCCCatalogChanged& e) {
        o.takeFolder(e.folder);
        o.deleteFirst();
    });
    chart_.on<evUICUtilFinished>(deleteAll).action(done).to(idle);

    // deleteAllEntriesRecursively
    chart_.on<evUICUtilSDError>(deleteRecursively)
        .action([](C& o) { o.reportError("Delete all Catalog Entries recursively failed"); })
        .to(idle);
    chart_.on<evUICUtilFinished>(deleteRecursively).action(done).to(idle);
    chart_.on<evUICUtilSDDeleteAllCatalogEntries>(deleteRecursively).action([](C& o) {
        if (o.deleter_->deleteNext())
            o.post(new evUICUtilSDDeleteAllCatalogEntries());
        else
            o.post(new evUICUtilFinished());
    });

    // createAndWriteEntry
    chart_.on<evUICUtilSDError>(createAndWrite)
        .action([](C& o) { o.reportError("Create and Write Catalog Entry failed"); })
        .to(idle);
    chart_.on<evUICUtilPCCReceiveEntry>(waitForEntry)
        .action([](C& o, evUICUtilPCCReceiveEntry& e) {
            o.pendingSelection_ = e.entry.isNull() ? ParameterPtr() : e.entry->getProperty(kNodeNameId);
            o.setRemembered(e.entry);
            o.post(new evUICUtilSDOpenCatalogEntryWriter(e.entry));
        })
        .to(entryReceived);
    chart_.on<evUICUtilSDReceiveWriter>(entryReceived).action(written).to(idle);
    chart_.on<evUICUtilSDOpenCatalogEntryWriter>(entryReceived).action([](C& o, evUICUtilSDOpenCatalogEntryWriter& e) {
        o.device_.load()->openWriter(e.entry, o.clientCB_);
    });

    // changeEntry
    chart_.on<evUICUtilSDError>(change).action([](C& o) { o.reportError("Change Catalog Entry failed"); }).to(idle);
    chart_.onTimeout(change).action([](C& o) { o.post(new evUICUtilSDError()); });
    chart_.on<evUICUtilPCCReceiveEntry>(change).action([](C& o) { o.post(new evUICUtilSDSuccess()); });
    chart_.on<evUICUtilSDSuccess>(change).action(done).to(idle);

    setRootState(chart_.getRoot());
}

// ---------------------------------------------------------------------------------------------
// Reactive and thing faces

void CUIStorageDeviceCatalog::receiveDevice(SDDI::ILogicDevice* device) {
    if (device != nullptr) post(new evUICUtilSDReceiveDevice(device));
}

void CUIStorageDeviceCatalog::deviceActivated() { post(new evUICUtilDeviceActivated()); }

void CUIStorageDeviceCatalog::devicePassivated() { post(new evUICUtilDevicePassivated()); }

bool CUIStorageDeviceCatalog::create() {
    notificationCB_ = new CUISDNotificationCB(this);
    clientCB_ = new CUISDClientCB(this);
    auto make = [](auto*& field, auto* model) {
        model->retain();
        field = model;
    };
    make(goToParent_, new CGoToParentFolderModel(this));
    make(selectedNode_, new CSelectedNodePresentationModel(this));
    make(freeSpace_, new CModelDeviceFreeSpacePercentage(this));
    make(hasEntriesModel_, new CModelHasEntries(this));
    retain();
    return true;
}

void CUIStorageDeviceCatalog::deinitialize(UICI::CUIConfirmationTokenRef token) {
    post(new evUICUtilDeinitialize(token));
}

void CUIStorageDeviceCatalog::initialize(UICI::CUIConfirmationTokenRef token) { post(new evUICUtilInitialize(token)); }

bool CUIStorageDeviceCatalog::isStarted() {
    deviceManager_ = SDDI::IDeviceMGR::getInstance();
    if (deviceManager_ == nullptr && trace.isEnabled(TCSI::TL_ERROR))
        trace(TCSI::TL_ERROR, "CUIStorageDevice: no SDDI::IDeviceMGR available!");
    return true;
}

void CUIStorageDeviceCatalog::terminate() {
    if (shouldTerminate()) {
        // From here on the object takes no event: what the device answers later is dropped by the
        // callbacks instead of being refused by the queue.
        detachCallbacks();
        OMReactive::terminate();
        return;
    }
    release();
}

bool CUIStorageDeviceCatalog::attachThread(OMThread* thread) {
    setThread(thread);
    return startBehavior();
}

void CUIStorageDeviceCatalog::destroyIfUnreferenced() { post(new evUICUtilTerminate()); }

// ---------------------------------------------------------------------------------------------
// Value-model face

float CUIStorageDeviceCatalog::maximum() {
    if (raw(currentFolder_) == nullptr) return -1;
    return static_cast<float>(nodes_.size()) - 1;
}

bool CUIStorageDeviceCatalog::isEnabled() { return enabled_ && maximum() >= 0; }

void CUIStorageDeviceCatalog::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    notifyObservers();
}

void CUIStorageDeviceCatalog::notifyObservers() {
    UIF::CUIFValueModel::notifyObservers();
    if (selectedNode_ != nullptr) selectedNode_->notifyObservers();
}

void CUIStorageDeviceCatalog::changeSelection(int32_t index) {
    if (selection_ == index) return;
    selection_ = index;
    notifyObservers();
}

void CUIStorageDeviceCatalog::handToCallback(const PCC::NodeConstPtr& node) {
    if (callback_ != nullptr && raw(node) != nullptr) node->acceptConst(callback_);
}

void CUIStorageDeviceCatalog::setValue(float x) {
    if (!isEnabled()) return;
    const auto i = static_cast<int32_t>(x);
    PCC::NodeConstPtr node = nodeAt(i);
    if (raw(node) == nullptr) {
        changeSelection(-1);
        return;
    }
    changeSelection(i);
    if (callback_ != nullptr)
        handToCallback(node);
    else if (!node->isEntry())
        requestFolder(PCC::FolderConstPtr(static_cast<const PCC::CCatalogFolder*>(raw(node))));
}

UIF::CUIFPresentationModel* CUIStorageDeviceCatalog::modelForValue(float x) {
    const auto i = static_cast<int32_t>(x);
    for (CNodePresentationModel* model : nodeModels_)
        if (model->index() == i) return model;
    PCC::NodeConstPtr node = nodeAt(i);
    auto* model = new CNodePresentationModel(this, node, i);
    model->retain();
    nodeModels_.push_back(model);
    model->setEnablingConditions(&conditions_);
    model->setNameWithoutThumbnail(nameWithoutThumbnail_);
    model->setNameWhenUnlabelled(nameWhenUnlabelled_);
    model->setTextProperty(raw(node) != nullptr && !node->isEntry() ? folderTextProperty_ : entryTextProperty_);
    return model;
}

// ---------------------------------------------------------------------------------------------
// Settings

void CUIStorageDeviceCatalog::setCallback(ICatalogCB* callback) {
    if (callback_ != nullptr) callback_->setCatalog(nullptr);
    callback_ = callback;
    if (callback_ != nullptr) {
        callback_->setCatalog(this);
        callback_->onCurrentFolderChanged(currentFolder_);
    }
}

void CUIStorageDeviceCatalog::setPlaceholderMode(uint32_t bits, bool on) {
    if (on)
        placeholders_ |= bits;
    else
        placeholders_ &= ~bits;
    refresh();
}

void CUIStorageDeviceCatalog::setSortOrder(int32_t id, bool ascending) {
    if (id == sortProperty_ && ascending == sortAscending_) return;
    sortProperty_ = id;
    sortAscending_ = ascending;
    selection_ = -1;
    refresh();
}

void CUIStorageDeviceCatalog::setFilterProperty(const ParameterPtr& parameter) {
    if (filter_.isNull() && parameter.isNull()) return;
    filter_ = parameter;
    selection_ = -1;
    refresh();
}

void CUIStorageDeviceCatalog::setEnablingCondition(const ParameterPtr& parameter) {
    if (parameter.isNull()) {
        conditions_.clear();
    } else if (catalogHasTempValue(raw(parameter))) {
        conditions_.addParameter(parameter);
    } else {
        conditions_.removeParameter(parameter->getId());
    }
    refresh();
}

// ---------------------------------------------------------------------------------------------
// Requests

void CUIStorageDeviceCatalog::openDevice(const char* name, const ParameterPtr& parameter, bool notify) {
    if (parameter.isNull() && device_ != nullptr && raw(parentFolder_) == nullptr && raw(rootFolder_) != nullptr &&
        name != nullptr && deviceName_ != nullptr && std::string(name) == deviceName_.load())
        return;
    rootFolder_ = PCC::FolderConstPtr();
    setCurrentFolder(PCC::FolderConstPtr());
    post(new evUICUtilSDAcquire(name, parameter, notify));
}

void CUIStorageDeviceCatalog::requestFolder(const PCC::FolderConstPtr& folder) {
    post(new evUICUtilPCCOpenFolder(PCC::FolderPtr(const_cast<PCC::CCatalogFolder*>(raw(folder)))));
}

void CUIStorageDeviceCatalog::postCatalogChanged(const PCC::FolderPtr& folder) {
    post(new evUICUtilPCCCatalogChanged(folder));
}

void CUIStorageDeviceCatalog::openEntryReader(const PCC::NodePtr& node) {
    post(new evUICUtilSDOpenCatalogEntryReader(node));
}

void CUIStorageDeviceCatalog::openEntryWriter(const PCC::NodePtr& node) {
    post(new evUICUtilSDOpenCatalogEntryWriter(node));
}

void CUIStorageDeviceCatalog::createAndWriteEntry(const std::string& name, const SDDI::PropertiesPtr& properties) {
    post(new evUICUtilSDCreateCatalogEntry(name, properties));
}

void CUIStorageDeviceCatalog::overwriteEntry(const PCC::NodePtr& node, const SDDI::PropertiesPtr& properties) {
    post(new evUICUtilSDOverwriteCatalogEntry(node, properties));
}

void CUIStorageDeviceCatalog::changeEntry(const PCC::NodePtr& node, const SDDI::PropertiesPtr& properties,
                                          bool discard) {
    post(new evUICUtilSDChangeCatalogEntry(node, properties, discard));
}

void CUIStorageDeviceCatalog::deleteEntry(const std::string& name) { post(new evUICUtilSDDeleteCatalogEntry(name)); }

void CUIStorageDeviceCatalog::deleteAllEntries() { post(new evUICUtilSDDeleteAllCatalogEntries()); }

void CUIStorageDeviceCatalog::deleteAllEntriesRecursively() {
    post(new evUICUtilSDDeleteAllCatalogEntriesRecursively());
}

void CUIStorageDeviceCatalog::emptyAllEntries() { post(new evUICUtilSDEmptyAllCatalogEntries()); }

void CUIStorageDeviceCatalog::makeUniqueEntryName() { post(new evUICUtilSDMakeUniqueEntryName()); }

void CUIStorageDeviceCatalog::receiveFolder(const PCC::FolderPtr& folder) {
    post(new evUICUtilPCCReceiveFolder(folder));
}

void CUIStorageDeviceCatalog::receiveEntry(const PCC::NodePtr& node) { post(new evUICUtilPCCReceiveEntry(node)); }

void CUIStorageDeviceCatalog::receiveEntryName(const std::string& name) { post(new evUICUtilSDReceiveEntryName(name)); }

void CUIStorageDeviceCatalog::receiveReader(const SDDI::ReaderPtr& reader) {
    post(new evUICUtilSDReceiveReader(reader));
}

void CUIStorageDeviceCatalog::receiveWriter(const SDDI::WriterPtr& writer) {
    post(new evUICUtilSDReceiveWriter(writer));
}

void CUIStorageDeviceCatalog::deviceSuccess() { post(new evUICUtilSDSuccess()); }

void CUIStorageDeviceCatalog::deviceError() { post(new evUICUtilSDError()); }

// ---------------------------------------------------------------------------------------------
// List access

PCC::NodeConstPtr CUIStorageDeviceCatalog::nodeAt(int32_t index) {
    if (index < 0) return {};
    return nodes_.at(static_cast<size_t>(index));
}

int32_t CUIStorageDeviceCatalog::indexOfNode(const PCC::CCatalogNode* node) {
    if (raw(currentFolder_) == nullptr) return -1;
    const auto& list = nodes_.nodes();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == node) return static_cast<int32_t>(i);
    return -1;
}

int32_t CUIStorageDeviceCatalog::indexOfName(const std::string& name) {
    if (raw(currentFolder_) == nullptr) return -1;
    const auto& list = nodes_.nodes();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->getName() == name) return static_cast<int32_t>(i);
    return -1;
}

PCC::NodeConstPtr CUIStorageDeviceCatalog::findNodeByName(const std::string& name) {
    const int32_t i = indexOfName(name);
    return i < 0 ? PCC::NodeConstPtr() : nodeAt(i);
}

int32_t CUIStorageDeviceCatalog::countMatchingEntries(const ParameterPtr& parameter) {
    if (raw(currentFolder_) == nullptr) return 0;
    std::vector<PCC::NodeConstPtr> children;
    currentFolder_->getChildren(sortProperty_, true, children);
    int32_t count = 0;
    for (const PCC::NodeConstPtr& child : children)
        if (child->isEntry() && matchesFilter(raw(child), raw(parameter))) ++count;
    return count;
}

bool CUIStorageDeviceCatalog::hasEntries() {
    const auto& list = nodes_.nodes();
    return std::any_of(list.begin(), list.end(), [](const PCC::NodeConstPtr& n) { return n->isEntry(); });
}

bool CUIStorageDeviceCatalog::removeNodeByName(const std::string& name) {
    const auto& list = nodes_.nodes();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->getName() != name) continue;
        nodes_.erase(i);
        selection_ = -1;
        notifyObservers();
        if (goToParent_) goToParent_->notifyObservers();
        if (hasEntriesModel_) hasEntriesModel_->notifyObservers();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Matching

bool CUIStorageDeviceCatalog::matchesFilter(const PCC::CCatalogNode* node, const PARI::CParameter* parameter) {
    if (parameter == nullptr) return true;
    if (node == nullptr) return false;
    ParameterPtr own = node->getProperty(parameter->getId());
    if (own.isNull()) return false;
    if (parameter->getId() == kThumbnailId) return catalogHasTempValue(raw(own)) == catalogHasTempValue(parameter);
    return own->equals(*parameter);
}

bool CUIStorageDeviceCatalog::matchesCondition(const PCC::CCatalogNode* node, const PARI::CParameter* parameter) {
    if (parameter != nullptr && node != nullptr && parameter->getId() == kSidewayMotionId &&
        node->getProperty(kSidewayMotionId).isNull()) {
        const PARI::CVariant* v = catalogTempValue(parameter);
        return v == nullptr || !v->asBool();
    }
    return matchesFilter(node, parameter);
}

bool CUIStorageDeviceCatalog::matchesAllConditions(const PCC::CCatalogNode* node, const PARI::IParameterSet& set) {
    PARI::IParameterSet::CIterator it;
    for (set.begin(it); set.isValid(it);)
        if (!matchesCondition(node, set.getNext(it))) return false;
    return true;
}

std::string CUIStorageDeviceCatalog::nameWithoutExtension(const PCC::CCatalogNode* node) {
    if (node == nullptr) return {};
    // A member of an archive is named after the archive first ("Practical.zip|01_Straight.xml").
    const std::string& path = node->getName();
    const size_t bar = path.rfind('|');
    const std::string name = bar == std::string::npos ? path : path.substr(bar + 1);
    if (name.size() < 5) return name;
    if (name[name.size() - 4] == '.') return name.substr(0, name.size() - 4);
    return name;
}

// ---------------------------------------------------------------------------------------------
// Folders and selection

void CUIStorageDeviceCatalog::forgetNodeModels() {
    std::vector<CNodePresentationModel*> old;
    old.swap(nodeModels_);
    for (CNodePresentationModel* model : old) model->release();
}

void CUIStorageDeviceCatalog::invalidateFreeSpace() {
    if (freeSpace_ != nullptr) freeSpace_->invalidate();
}

void CUIStorageDeviceCatalog::refresh() {
    const PCC::CCatalogFolder* parent = raw(currentFolder_) ? currentFolder_->getParentFolder() : nullptr;
    parentFolder_ = PCC::FolderConstPtr(parent);
    forgetNodeModels();
    nodes_.invalidate(currentFolder_);
    if (callback_ != nullptr) callback_->onCurrentFolderChanged(currentFolder_);
    notifyObservers();
    if (goToParent_) goToParent_->notifyObservers();
    if (hasEntriesModel_) hasEntriesModel_->notifyObservers();
    for (CModelFilterResult* model : filterResults_) model->invalidate();
    if (selectedFolder_ != nullptr) selectedFolder_->rebuild(folderTextProperty_);
    invalidateFreeSpace();
}

void CUIStorageDeviceCatalog::setCurrentFolder(const PCC::FolderConstPtr& folder) {
    const PCC::CCatalogFolder* current = raw(currentFolder_);
    const PCC::CCatalogFolder* next = raw(folder);
    if (current == next) return;
    PCC::FolderConstPtr left;
    if (current != nullptr && next != nullptr) left = currentFolder_;
    currentFolder_ = folder;
    selection_ = -1;
    refresh();
    if (raw(left) == nullptr) return;
    const auto& list = nodes_.nodes();
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]->isEntry() && list[i]->getName() == left->getName()) {
            selection_ = static_cast<int32_t>(i);
            notifyObservers();
            break;
        }
    }
}

PCC::NodeConstPtr CUIStorageDeviceCatalog::selectNodeByProperty(const ParameterPtr& parameter, bool notify) {
    PCC::NodeConstPtr result;
    if (raw(rootFolder_) != nullptr && !parameter.isNull()) {
        PCC::CCatalogWalker walker;
        PCC::NodePtr found = walker.findByProperty(PCC::NodeConstPtr(raw(rootFolder_)), parameter);
        if (!found.isNull() && matchesCondition(raw(found), raw(filter_)) &&
            matchesAllConditions(raw(found), conditions_))
            result = PCC::NodeConstPtr(raw(found));
    }
    if (raw(result) != nullptr) {
        if (const PCC::CCatalogFolder* parent = result->getParentFolder())
            setCurrentFolder(PCC::FolderConstPtr(parent));
        if (isEnabled()) {
            changeSelection(indexOfName(result->getName()));
            if (notify) handToCallback(result);
        }
    } else if (selection_ != -1) {
        changeSelection(-1);
    }
    return result;
}

PCC::NodeConstPtr CUIStorageDeviceCatalog::selectEntryByProperty(const ParameterPtr& parameter, bool notify) {
    PCC::NodeConstPtr result;
    if (raw(currentFolder_) != nullptr && !parameter.isNull() && isEnabled()) {
        for (const PCC::NodeConstPtr& node : nodes_.nodes()) {
            if (!node->isEntry()) continue;
            ParameterPtr own = node->getProperty(parameter->getId());
            if (own.isNull() || !own->equals(*parameter) || !matchesAllConditions(raw(node), conditions_)) continue;
            result = node;
            break;
        }
    }
    if (raw(result) != nullptr) {
        changeSelection(indexOfNode(raw(result)));
        if (notify) handToCallback(result);
    } else if (selection_ != -1) {
        changeSelection(-1);
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// Statechart actions

void CUIStorageDeviceCatalog::openCatalog() {
    if (device_ != nullptr) device_.load()->openCatalog(clientCB_);
}

void CUIStorageDeviceCatalog::reopenCatalog() {
    invalidateFreeSpace();
    openCatalog();
}

void CUIStorageDeviceCatalog::forgetCatalog() {
    rootFolder_ = PCC::FolderConstPtr();
    setCurrentFolder(PCC::FolderConstPtr());
    selection_ = -1;
    invalidateFreeSpace();
}

void CUIStorageDeviceCatalog::registerWithDeviceManager(UICI::CUIConfirmationTokenRef& token) {
    if (deviceManager_ != nullptr) deviceManager_->registerNotificationCB(notificationCB_);
    device_ = nullptr;
    token.release();
}

void CUIStorageDeviceCatalog::releaseDevice(UICI::CUIConfirmationTokenRef& token) {
    if (device_ != nullptr) device_.load()->unregisterObserver(clientCB_);
    if (deviceManager_ != nullptr) deviceManager_->unregisterNotificationCB(notificationCB_);
    forgetNodeModels();
    nodes_.forget();
    selection_ = -1;
    setCurrentFolder(PCC::FolderConstPtr());
    currentFolder_ = PCC::FolderConstPtr();
    parentFolder_ = PCC::FolderConstPtr();
    rootFolder_ = PCC::FolderConstPtr();
    deviceName_ = nullptr;
    device_ = nullptr;
    token.release();
}

void CUIStorageDeviceCatalog::requestDevice(const char* name, const ParameterPtr& parameter, bool notify) {
    if (device_ != nullptr) device_.load()->unregisterObserver(clientCB_);
    device_ = nullptr;
    rootFolder_ = PCC::FolderConstPtr();
    setCurrentFolder(PCC::FolderConstPtr());
    selection_ = -1;
    pendingSelection_ = parameter;
    notifyOnSelect_ = notify;
    deviceName_ = nullptr;
    invalidateFreeSpace();
    if (deviceManager_ != nullptr) {
        deviceName_ = name;
        deviceManager_->getDeviceByName(name, notificationCB_);
    }
    notifyDeviceStateModels();
}

void CUIStorageDeviceCatalog::setDevice(SDDI::ILogicDevice* device) {
    TQX_CHECK(device != nullptr);
    device_ = device;
    device_.load()->registerObserver(clientCB_);
    invalidateFreeSpace();
}

void CUIStorageDeviceCatalog::reportError(const char* text) {
    if (callback_ != nullptr) callback_->onCatalogError();
    if (trace.isEnabled(TCSI::TL_ERROR)) trace(TCSI::TL_ERROR, std::string("CUIStorageDeviceCatalog error: ") + text);
    if (EXMI::IExmMGR* exm = EXMI::IExmMGR::instance()) exm->throwException(new EXMI::CTQX_DataError(text, 1));
}

void CUIStorageDeviceCatalog::takeFolder(const PCC::FolderPtr& folder) {
    currentFolder_ = folder.asConst();
    if (raw(folder) != nullptr && folder->getParentFolder() == nullptr) rootFolder_ = currentFolder_;
}

void CUIStorageDeviceCatalog::catalogChanged(const PCC::FolderPtr& folder) {
    takeFolder(folder);
    refresh();
    invalidateFreeSpace();
    if (!pendingSelection_.isNull()) {
        selectEntryByProperty(pendingSelection_, false);
        pendingSelection_ = ParameterPtr();
    }
}

void CUIStorageDeviceCatalog::deleteFirst() {
    if (nodes_.empty()) {
        post(new evUICUtilFinished());
        return;
    }
    const std::string name = nodes_.at(0)->getName();
    removeNodeByName(name);
    device_.load()->deleteEntry(name.c_str(), PCC::FolderPtr(const_cast<PCC::CCatalogFolder*>(raw(currentFolder_))),
                                clientCB_);
}

void CUIStorageDeviceCatalog::emptyNext() {
    for (const PCC::NodeConstPtr& node : nodes_.nodes()) {
        if (!node->isEntry() || !catalogHasTempValue(node->getProperty(kThumbnailId).get())) continue;
        SDDI::PropertiesPtr properties(new SDDI::CNodeProperties());
        properties->addProperty(ParameterPtr(new PARI::CParameter(kThumbnailId)));
        device_.load()->changeCatalogEntry(PCC::NodePtr(const_cast<PCC::CCatalogNode*>(raw(node))), properties, true,
                                           clientCB_);
        return;
    }
    post(new evUICUtilFinished());
}

void CUIStorageDeviceCatalog::takeRootFolder(const PCC::FolderPtr& folder) {
    rootFolder_ = folder.asConst();
    if (pendingSelection_.isNull()) {
        setCurrentFolder(rootFolder_);
    } else {
        const PARI::CVariant* v = catalogTempValue(raw(pendingSelection_));
        if (v == nullptr || v->isNull() || pendingSelection_->getId() != kNodeIndexId) {
            if (raw(selectNodeByProperty(pendingSelection_, notifyOnSelect_)) == nullptr) setCurrentFolder(rootFolder_);
        } else {
            setCurrentFolder(rootFolder_);
            setValue(static_cast<float>(v->asLong() - 1));
        }
        pendingSelection_ = ParameterPtr();
        notifyOnSelect_ = false;
    }
    if (raw(rootFolder_) == nullptr) post(new evUICUtilDevicePassivated());
}

void CUIStorageDeviceCatalog::notifyDeviceStateModels() {
    for (CModelDeviceState* model : deviceStates_) model->notifyObservers();
}

void CUIStorageDeviceCatalog::setRemembered(const PCC::NodePtr& node) {
    if (callback_ != nullptr) callback_->setRememberedEntry(node);
}

PCC::NodePtr CUIStorageDeviceCatalog::remembered() const {
    return callback_ != nullptr ? callback_->rememberedEntry() : PCC::NodePtr();
}

// ---------------------------------------------------------------------------------------------
// Models and actions

CUIStorageDeviceCatalog::CSelectedFolderPresentationModel* CUIStorageDeviceCatalog::selectedFolderModel() {
    if (selectedFolder_ == nullptr) {
        selectedFolder_ = new CSelectedFolderPresentationModel(this);
        selectedFolder_->retain();
        selectedFolder_->rebuild(folderTextProperty_);
    }
    return selectedFolder_;
}

CUIStorageDeviceCatalog::CModelDeviceState* CUIStorageDeviceCatalog::deviceStateModel(const char* name) {
    for (CModelDeviceState* model : deviceStates_)
        if (model->name() == name) return model;
    auto* model = new CModelDeviceState(this, name);
    model->retain();
    deviceStates_.push_back(model);
    return model;
}

CUIStorageDeviceCatalog::CModelFilterResult* CUIStorageDeviceCatalog::filterModel(const ParameterPtr& parameter) {
    if (parameter.isNull()) return nullptr;
    for (CModelFilterResult* model : filterResults_)
        if (model->parameter()->equals(*parameter)) return model;
    auto* model = new CModelFilterResult(this, parameter);
    model->retain();
    filterResults_.push_back(model);
    return model;
}

CUIStorageDeviceCatalog::CModelFolderNameLookup* CUIStorageDeviceCatalog::createFolderNameLookup(const char* names,
                                                                                                 bool topLevel) {
    return new CModelFolderNameLookup(this, names, topLevel);
}

CUIStorageDeviceCatalog::CActionOpenDevice* CUIStorageDeviceCatalog::createOpenDeviceAction(
    const char* name, const ParameterPtr& parameter) {
    return new CActionOpenDevice(this, name, parameter);
}

CUIStorageDeviceCatalog::CActionSetFilterProperty* CUIStorageDeviceCatalog::createSetFilterPropertyAction(
    const ParameterPtr& parameter) {
    return new CActionSetFilterProperty(this, parameter);
}

CUIStorageDeviceCatalog::CActionDeleteAllEntries* CUIStorageDeviceCatalog::createDeleteAllEntriesAction() {
    return new CActionDeleteAllEntries(this);
}

// ---------------------------------------------------------------------------------------------
// Callback requests

void CUIStorageDeviceCatalog::ICatalogCB::openEntry(const PCC::NodePtr& node) {
    if (catalog_ == nullptr) return;
    remembered_ = node;
    catalog_->openEntryReader(node);
}

void CUIStorageDeviceCatalog::ICatalogCB::openEntryForWriting(const PCC::NodePtr& node) {
    if (catalog_ == nullptr) return;
    remembered_ = node;
    catalog_->openEntryWriter(node);
}

void CUIStorageDeviceCatalog::ICatalogCB::changeEntry(const PCC::NodePtr& node, const SDDI::PropertiesPtr& properties,
                                                      bool discard) {
    if (catalog_ == nullptr) return;
    remembered_ = node;
    catalog_->changeEntry(node, properties, discard);
}

void CUIStorageDeviceCatalog::ICatalogCB::overwriteEntry(const PCC::NodePtr& node,
                                                         const SDDI::PropertiesPtr& properties) {
    if (catalog_ == nullptr) return;
    remembered_ = node;
    catalog_->overwriteEntry(node, properties);
}

void CUIStorageDeviceCatalog::ICatalogCB::saveEntry(const std::string& name, const SDDI::PropertiesPtr& properties) {
    if (catalog_ == nullptr) return;
    remembered_ = PCC::NodePtr();
    catalog_->createAndWriteEntry(name, properties);
}

void CUIStorageDeviceCatalog::ICatalogCB::deleteEntry(const std::string& name) {
    if (catalog_ == nullptr) return;
    remembered_ = PCC::NodePtr();
    catalog_->deleteEntry(name);
}

void CUIStorageDeviceCatalog::ICatalogCB::deleteAllEntries() {
    if (catalog_ == nullptr) return;
    remembered_ = PCC::NodePtr();
    catalog_->deleteAllEntries();
}

void CUIStorageDeviceCatalog::ICatalogCB::emptyAllEntries() {
    if (catalog_ == nullptr) return;
    remembered_ = PCC::NodePtr();
    catalog_->emptyAllEntries();
}

void CUIStorageDeviceCatalog::ICatalogCB::requestUniqueEntryName() {
    if (catalog_ != nullptr) catalog_->makeUniqueEntryName();
}

}  // namespace UICUtil
