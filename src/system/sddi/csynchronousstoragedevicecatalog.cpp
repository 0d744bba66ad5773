#include "sddi/csynchronousstoragedevicecatalog.h"

#include "fatal/assertionfailed.h"
#include "framework/omoseventflag.h"
#include "framework/omosfactory.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pcc/ccatalogwalker.h"
#include "sddi/cdeviceenumerator.h"
#include "sddi/idevicemgr.h"
#include "sddi/ilogicdevice.h"
#include "sddi/sdditrace.h"

namespace SDDI {

using Catalog = CSynchronousStorageDeviceCatalog;

// ---- CCountEntries -----------------------------------------------------------

Catalog::CCountEntries::CCountEntries(const PCC::FolderConstPtr& folder, bool recursive)
    : recursive_(recursive ? 1 : 0) {
    visitFolder(folder);
}

void Catalog::CCountEntries::visitEntry(const PCC::NodeConstPtr&) { ++count_; }

void Catalog::CCountEntries::visitFolder(const PCC::FolderConstPtr& folder) {
    if (descend_ == 0) return;
    if (recursive_ == 0) descend_ = 0;
    PCC::CCatalogFolder::CCatalogConstIterator it = folder->getIterator(-1, false);
    while (folder->hasNext(it)) {
        PCC::NodeConstPtr child = folder->next(it);
        if (!child.isNull()) child->acceptConst(this);
    }
}

// ---- CDeleteEntries ----------------------------------------------------------

Catalog::CDeleteEntries::CDeleteEntries(ILogicDevice* device, const PCC::FolderConstPtr& folder, bool recursive)
    : flag_(OMOSFactory::instance()->createEventFlag()), recursive_(recursive ? 1 : 0), device_(device) {
    visitFolder(folder);
}

Catalog::CDeleteEntries::~CDeleteEntries() {
    { std::lock_guard<std::mutex> lock(signalling_); }
    delete flag_;
}

void Catalog::CDeleteEntries::answer() {
    std::lock_guard<std::mutex> lock(signalling_);
    flag_->signal();
}

bool Catalog::CDeleteEntries::deleteNext() {
    if (!pending_.empty()) {
        flag_->reset();
        device_->deleteEntry(pending_.front().first.c_str(), pending_.front().second, this);
        flag_->wait(-1);
        pending_.erase(pending_.begin());
    }
    return !pending_.empty();
}

void Catalog::CDeleteEntries::visitEntry(const PCC::NodeConstPtr& entry) {
    pending_.emplace_back(entry->getName(), PCC::FolderPtr(entry->getParentFolder()));
}

void Catalog::CDeleteEntries::visitFolder(const PCC::FolderConstPtr& folder) {
    if (descend_ == 0) return;
    if (recursive_ == 0) descend_ = 0;
    PCC::CCatalogFolder::CCatalogConstIterator it = folder->getIterator(-1, false);
    while (folder->hasNext(it)) {
        PCC::NodeConstPtr child = folder->next(it);
        if (!child.isNull()) child->acceptConst(this);
    }
}

void Catalog::CDeleteEntries::logicDeviceError() { answer(); }

void Catalog::CDeleteEntries::logicDeviceSuccess() { answer(); }

// ---- CFindFolder -------------------------------------------------------------

Catalog::CFindFolder::CFindFolder(const PCC::FolderConstPtr& start, const MMU::CRcPtr<PARI::CParameter>& parameter)
    : parameter_(parameter) {
    if (!parameter_.isNull() && !parameter_->isValueNull(PARI::CParameter::TEMP, true)) visitFolder(start);
}

void Catalog::CFindFolder::visitFolder(const PCC::FolderConstPtr& folder) {
    MMU::CRcPtr<PARI::CParameter> mine = folder->getProperty(parameter_->getId());
    if (!mine.isNull() && mine->equals(*parameter_)) found_ = const_cast<PCC::CCatalogFolder*>(folder.get());
    if (!found_.isNull()) return;
    PCC::CCatalogFolder::CCatalogConstIterator it = folder->getIterator(-1, false);
    while (folder->hasNext(it)) {
        PCC::NodeConstPtr child = folder->next(it);
        if (!child.isNull()) child->acceptConst(this);
    }
}

// ---- the catalogue -----------------------------------------------------------

Catalog::CSynchronousStorageDeviceCatalog(const std::string& deviceName)
    : flag_(OMOSFactory::instance()->createEventFlag()) {
    open(deviceName, nullptr);
}

Catalog::CSynchronousStorageDeviceCatalog(const std::string& deviceName, PARI::IParameterSet* filter)
    : flag_(OMOSFactory::instance()->createEventFlag()) {
    open(deviceName, filter);
}

Catalog::CSynchronousStorageDeviceCatalog(ILogicDevice* device, const PCC::FolderPtr& root)
    : flag_(OMOSFactory::instance()->createEventFlag()), root_(root), device_(device) {
    TQX_CHECK(device_ != nullptr);
}

Catalog::~CSynchronousStorageDeviceCatalog() {
    { std::lock_guard<std::mutex> lock(signalling_); }
    delete flag_;
}

void Catalog::answer() {
    std::lock_guard<std::mutex> lock(signalling_);
    flag_->signal();
}

void Catalog::open(const std::string& deviceName, PARI::IParameterSet* filter) {
    IDeviceMGR* manager = IDeviceMGR::getInstance();
    if (manager == nullptr) {
        trace(TCSI::TL_ERROR, "CUIStorageDevice: no SDDI::IDeviceMGR available!");
        return;
    }
    flag_->reset();
    manager->getDeviceByName(deviceName.c_str(), this);
    wait();
    if (device_ == nullptr) return;
    if (filter != nullptr)
        device_->openCatalogPF(filter, this);
    else
        device_->openCatalog(this);
    wait();
    if (root_.isNull()) trace(TCSI::TL_ERROR, "StorageDevice: " + deviceName + " not available");
}

void Catalog::wait() { flag_->wait(-1); }

void Catalog::resetAnswers() {
    folder_ = nullptr;
    entry_ = nullptr;
    reader_ = nullptr;
    writer_ = nullptr;
}

PCC::NodePtr Catalog::createEntry(const PCC::FolderPtr& folder, const std::string& name,
                                  const PropertiesPtr& properties) {
    resetAnswers();
    if (root_.isNull() || folder.isNull()) return {};
    device_->createEntry(name.c_str(), properties, folder, this);
    wait();
    return entry_;
}

PCC::NodePtr Catalog::changeCatalogEntry(const PCC::NodePtr& entry, const PropertiesPtr& properties, bool deleteData) {
    resetAnswers();
    // A change without a node is dropped by the device unanswered: never sent.
    if (root_.isNull() || entry.isNull()) return {};
    device_->changeCatalogEntry(entry, properties, deleteData, this);
    wait();
    return entry_;
}

PCC::FolderPtr Catalog::changeCatalogFolder(const PCC::FolderPtr& folder, const PropertiesPtr& properties) {
    resetAnswers();
    if (root_.isNull() || folder.isNull()) return {};
    device_->changeCatalogFolder(folder, properties, this);
    wait();
    return folder_;
}

bool Catalog::deleteEntry(const PCC::NodePtr& entry) {
    resetAnswers();
    if (entry.isNull() || device_ == nullptr) return false;
    device_->deleteEntry(entry->getName().c_str(), PCC::FolderPtr(entry->getParentFolder()), this);
    wait();
    return true;
}

void Catalog::deleteEntries(const PCC::FolderPtr& folder, bool recursive) {
    resetAnswers();
    if (folder.isNull() || root_.isNull()) return;
    CDeleteEntries deletion(device_, PCC::FolderConstPtr(folder.get()), recursive);
    while (deletion.deleteNext()) {
    }
}

PCC::NodePtr Catalog::findNodeByProperties(const PCC::FolderPtr& start, const PARI::IParameterSet* set) {
    resetAnswers();
    if (start.isNull() || root_.isNull()) return {};
    PCC::CCatalogWalker walker;
    return walker.findByProperties(PCC::NodeConstPtr(start.get()), set);
}

PCC::NodePtr Catalog::findNodeByProperty(const PCC::FolderPtr& start, const MMU::CRcPtr<PARI::CParameter>& parameter) {
    resetAnswers();
    if (start.isNull() || root_.isNull() || parameter.isNull()) return {};
    PCC::CCatalogWalker walker;
    return walker.findByProperty(PCC::NodeConstPtr(start.get()), parameter);
}

PCC::FolderPtr Catalog::findFolder(const PCC::FolderPtr& start, const MMU::CRcPtr<PARI::CParameter>& parameter) {
    resetAnswers();
    if (start.isNull() || root_.isNull() || parameter.isNull()) return {};
    CFindFolder finder(PCC::FolderConstPtr(start.get()), parameter);
    return finder.getFound();
}

ReaderPtr Catalog::openReader(const PCC::NodePtr& entry) {
    resetAnswers();
    if (root_.isNull() || entry.isNull()) return {};
    device_->openReader(entry, this);
    wait();
    return reader_;
}

WriterPtr Catalog::openWriter(const PCC::NodePtr& entry) {
    resetAnswers();
    if (root_.isNull() || entry.isNull()) return {};
    device_->openWriter(entry, this);
    wait();
    return writer_;
}

uint32_t Catalog::countEntries(const PCC::FolderPtr& folder, bool recursive) {
    resetAnswers();
    if (folder.isNull() || root_.isNull()) return 0;
    CCountEntries counter(PCC::FolderConstPtr(folder.get()), recursive);
    return counter.getCount();
}

void Catalog::deviceNotificationKnownDevices(CDeviceEnumerator* devices) { delete devices; }

void Catalog::deviceNotificationReceiveDevice(ILogicDevice* device) {
    device_ = device;
    answer();
}

void Catalog::logicDeviceError() { answer(); }

void Catalog::logicDeviceReceiveEntry(const PCC::NodePtr& entry) {
    entry_ = entry;
    answer();
}

void Catalog::logicDeviceReceiveFolder(const PCC::FolderPtr& folder) {
    if (root_.isNull())
        root_ = folder;
    else
        folder_ = folder;
    answer();
}

void Catalog::logicDeviceReceiveReader(const ReaderPtr& reader) {
    reader_ = reader;
    answer();
}

void Catalog::logicDeviceReceiveWriter(const WriterPtr& writer) {
    writer_ = writer;
    answer();
}

void Catalog::logicDeviceSuccess() { answer(); }

}  // namespace SDDI
