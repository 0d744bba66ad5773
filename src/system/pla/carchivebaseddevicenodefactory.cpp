#include "pla/carchivebaseddevicenodefactory.h"

#include "bti/cmutexlock.h"
#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "pari/creadparamset.h"
#include "pari/cvariant.h"
#include "pcc/ccatalogentry.h"
#include "pla/cinternalstorage.h"
#include "pla/cstoragehandler.h"
#include "pla/platrace.h"
#include "plai/caccesssynch.h"
#include "sddi/nodenames.h"

namespace PLA {

CInternalCatalogNodeFactory* CArchiveBasedDeviceNodeFactory::newFactory(SDDI::CNodeProperties* filter,
                                                                        CInternalStorage* storage) {
    return new CArchiveBasedDeviceNodeFactory(filter, storage);
}

PCC::NodePtr CArchiveBasedDeviceNodeFactory::createEntry(const std::string& name) {
    PARI::CReadParamSet none;
    return createEntryWithProperties(name, none);
}

PCC::NodePtr CArchiveBasedDeviceNodeFactory::createEntryWithProperties(const std::string& name,
                                                                       const PARI::IParameterSet& properties) {
    BTI::CMutexLock lock(getMutex());
    if (!SDDI::isValidNodeName(name) || getFolder() == nullptr || !loadList() || containsName(name)) return {};
    CStorageHandler* handler = getStorageHandler();
    // The class of the entry's object is its folder's name.
    const uint16_t id = handler->assignNewObjectId(getFolderName());
    if (id == 0 || !handler->storeCatalog()) return {};
    PCC::NodePtr entry(new PCC::CCatalogEntry(name, getFolder()));
    entry->setProperty(MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(
        CInternalStorage::TQX_PERSISTENT_OBJECT_ID, new PARI::CVariant(static_cast<int32_t>(id)))));
    PARI::IParameterSet::CIterator it;
    for (properties.begin(it); properties.isValid(it);) {
        PARI::CParameter* p = properties.getNext(it);
        TQX_CHECK(p != nullptr);
        if (p->getId() != CInternalStorage::TQX_PERSISTENT_OBJECT_ID)
            entry->setProperty(MMU::CRcPtr<PARI::CParameter>(p));
    }
    addChild(entry.get());
    if (!storeChildren()) return {};
    return entry;
}

bool CArchiveBasedDeviceNodeFactory::deleteEntry(const std::string& name) {
    BTI::CMutexLock lock(getMutex());
    loadList();
    PCC::CCatalogNode* entry = findEntry(name);
    if (entry != nullptr) {
        uint16_t id = 0;
        if (getFolder() == nullptr || !CInternalStorage::objectIdOf(*entry, id)) return false;
        PLAI::CAccessSynch synch;
        getStorageHandler()->deleteObject(getFolderName(), id, &synch);
        synch.wait();
        if (!synch.isSuccessful())
            trace(TCSI::TL_ERROR, "CArchiveBasedDeviceNodeFactory::removeEntry: " + name + " failed");
        for (auto it = children().begin(); it != children().end(); ++it) {
            if (*it != entry) continue;
            children().erase(it);
            entry->release();
            break;
        }
    }
    return storeChildren();
}

}  // namespace PLA
