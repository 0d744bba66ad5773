/*
 * Loads, numbers, changes and stores the child list of one catalogue folder, or of the device root
 * when no folder is set. loadList() brings in the complete list, while loadChildren() also filters
 * and numbers it and keeps it until needsLoad_ is set. Changes therefore start from a fresh
 * loadList() and end in storeChildren(), so that a filtered list is not what gets stored. Methods
 * lock the factory's mutex and call each other while holding it, so it must allow the same thread
 * to lock again.
 */
#include "pla/cinternalcatalognodefactory.h"

#include "bti/cmutexlock.h"
#include "exmi/ctqx_dataerror.h"
#include "exmi/iexmmgr.h"
#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pcc/ccatalogentry.h"
#include "pcc/ccatalogfolder.h"
#include "pla/cchildnodeloader.h"
#include "pla/cinternalstorage.h"
#include "pla/cstoragehandler.h"
#include "pla/platrace.h"
#include "plai/caccesssynch.h"
#include "sddi/nodenames.h"

namespace PLA {

CInternalCatalogNodeFactory::CInternalCatalogNodeFactory(SDDI::CNodeProperties* filter, CInternalStorage* storage)
    : filter_(filter), storage_(storage) {
    TQX_CHECK(storage_ != nullptr);
    if (filter_ != nullptr) filter_->addRef();
    // Made in the body because it needs storage_, which is declared after loader_ and would not be
    // set yet in the initialiser list.
    loader_ = std::make_unique<CChildNodeLoader>(children_, storage_->getClassName(), this);
}

CInternalCatalogNodeFactory::~CInternalCatalogNodeFactory() {
    unloadChildren();
    if (filter_ != nullptr) filter_->release();
}

CInternalStorage* CInternalCatalogNodeFactory::getStorage() const {
    TQX_CHECK(storage_ != nullptr);
    return storage_;
}

CStorageHandler* CInternalCatalogNodeFactory::getStorageHandler() const { return getStorage()->getStorageHandler(); }

const std::string& CInternalCatalogNodeFactory::getFolderName() const {
    TQX_CHECK(folder_ != nullptr);
    return folder_->getName();
}

uint16_t CInternalCatalogNodeFactory::listId() const {
    return folder_ != nullptr ? folder_->getId() : storage_->getRootListId();
}

SERI::IComplexType* CInternalCatalogNodeFactory::create(const std::string& className) {
    PCC::CCatalogNode* node = nullptr;
    // A folder gets a factory of its own with the same filter and storage, so its children load
    // separately under its own id.
    if (className == "CatalogFolder")
        node = new PCC::CCatalogFolder(folder_, newFactory(filter_, storage_));
    else if (className == "CatalogEntry")
        node = new PCC::CCatalogEntry(folder_);
    if (node == nullptr) {
        trace(TCSI::TL_ERROR, "CInternalCatalogNodeFactory failed to create Instance. Unknown calssName");
        return nullptr;
    }
    node->addRef();
    return node;
}

// Leaves needsLoad_ true, as unloadChildren() set it: the list is still unfiltered and unnumbered,
// so the next loadChildren() must read it again.
bool CInternalCatalogNodeFactory::loadList() {
    BTI::CMutexLock lock(getMutex());
    unloadChildren();
    // A list without an id (a damaged or hand-made "FolderId") cannot be loaded.
    const uint16_t id = listId();
    if (id == 0) return false;
    loader_->setObjectId(id);
    return getStorageHandler()->loadObject(*loader_);
}

void CInternalCatalogNodeFactory::numberChildren() {
    BTI::CMutexLock lock(getMutex());
    Children kept;
    int32_t index = 1;
    // Only entries are filtered; folders stay whatever their properties. Numbers run from 1
    // without gaps: folder A, a rejected entry B and entry C give A 1 and C 2. A kept node's
    // reference passes on to the new list.
    for (PCC::CCatalogNode* node : children_) {
        if (node == nullptr) continue;
        if (filter_ != nullptr && node->isEntry() && !node->matchesProperties(*filter_)) {
            node->release();
            continue;
        }
        node->setProperty(MMU::CRcPtr<PARI::CParameter>(
            new PARI::CParameter(PCC::TQX_CATALOG_NODE_INDEX, new PARI::CVariant(index++))));
        kept.push_back(node);
    }
    children_.swap(kept);
}

PCC::IChildNodeFactory::Children& CInternalCatalogNodeFactory::loadChildren() {
    BTI::CMutexLock lock(getMutex());
    if (!needsLoad_) return children_;
    unloadChildren();
    const bool loaded = loadList();
    needsLoad_ = false;
    if (loaded) {
        numberChildren();
        return children_;
    }
    unloadChildren();
    // unloadChildren() has just set the flag again. Clearing it remembers the failure, so later
    // calls get the empty list without another attempt until something unloads or stores. It
    // happens before throwException so that the state is settled if control leaves there.
    needsLoad_ = false;
    const std::string text = folder_ != nullptr ? "Catalog " + folder_->getName() + " was not loaded"
                                                : std::string("Catalog was not loaded");
    trace(TCSI::TL_ERROR, text);
    if (EXMI::IExmMGR* m = EXMI::IExmMGR::instance()) m->throwException(new EXMI::CTQX_DataError(text.c_str(), 1));
    return children_;
}

void CInternalCatalogNodeFactory::unloadChildren() {
    BTI::CMutexLock lock(getMutex());
    // The swap empties children_ first, so it never holds a pointer that has already been
    // released.
    Children old;
    old.swap(children_);
    for (PCC::CCatalogNode* node : old)
        if (node != nullptr) node->release();
    needsLoad_ = true;
}

bool CInternalCatalogNodeFactory::containsName(const std::string& name) {
    BTI::CMutexLock lock(getMutex());
    loadList();
    for (PCC::CCatalogNode* node : children_)
        if (node != nullptr && node->getName() == name) return true;
    return false;
}

void CInternalCatalogNodeFactory::addChild(PCC::CCatalogNode* node) {
    BTI::CMutexLock lock(getMutex());
    TQX_CHECK(node != nullptr);
    node->addRef();
    children_.push_back(node);
}

// Neither loads nor locks: the caller does both first. The node comes without a reference of its
// own and may be gone after the next unload.
PCC::CCatalogNode* CInternalCatalogNodeFactory::findEntry(const std::string& name) const {
    for (PCC::CCatalogNode* node : children_)
        if (node != nullptr && node->isEntry() && node->getName() == name) return node;
    return nullptr;
}

PCC::FolderPtr CInternalCatalogNodeFactory::createFolder(const std::string& name) {
    BTI::CMutexLock lock(getMutex());
    if (!SDDI::isValidNodeName(name) || containsName(name)) return {};
    // Without an id from the class catalogue no list can be stored for it.
    const uint16_t id = storage_->newObjectId();
    if (id == 0) return {};
    PCC::FolderPtr folder(new PCC::CCatalogFolder(name, folder_, newFactory(filter_, storage_)));
    // The id must be set before the new folder's list is stored, because that list is stored under
    // it. The empty list goes out before the parent's, so the parent does not name a list that was
    // not yet written.
    folder->setObjectId(id);
    folder->getChildNodeFactory()->storeChildren();
    addChild(folder.get());
    storeChildren();
    return folder;
}

bool CInternalCatalogNodeFactory::storeChildren() {
    BTI::CMutexLock lock(getMutex());
    if (loader_->getObjectId() == 0) loader_->setObjectId(listId());
    if (loader_->getObjectId() == 0) return false;
    PLAI::CAccessSynch synch;
    getStorageHandler()->storeObject(loader_.get(), &synch);
    needsLoad_ = true;
    // synch is a local handed out by address, so the wait must come before the return. The mutex
    // stays locked meanwhile; whatever completes the job must not need it on another thread.
    synch.wait();
    return synch.isSuccessful();
}

bool CInternalCatalogNodeFactory::deleteFolder(const std::string& name) {
    BTI::CMutexLock lock(getMutex());
    if (!loadList()) return false;
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        PCC::CCatalogNode* node = *it;
        if (node == nullptr || node->isEntry() || node->getName() != name) continue;
        // The folder's own list goes first; if that fails, the folder stays in this one. A name
        // that is not found ends in storing the unchanged list.
        if (!deleteChildList(node->getId())) return false;
        children_.erase(it);
        node->release();
        break;
    }
    return storeChildren();
}

bool CInternalCatalogNodeFactory::deleteChildList(uint16_t folderId) {
    BTI::CMutexLock lock(getMutex());
    PLAI::CAccessSynch synch;
    getStorageHandler()->deleteObject(loader_->getClassName(), folderId, &synch);
    needsLoad_ = true;
    synch.wait();
    return synch.isSuccessful();
}

}  // namespace PLA
