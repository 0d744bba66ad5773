#include "pla/carchivebaseddevice.h"

#include <cstdlib>

#include "fatal/assertionfailed.h"
#include "pcc/ccatalogfolder.h"
#include "pla/carchivebaseddevicenodefactory.h"
#include "pla/carchivebaseddevicereader.h"
#include "pla/carchivebaseddevicewriter.h"
#include "pla/cstoragehandler.h"
#include "pla/platrace.h"
#include "plai/caccesssynch.h"
#include "sddi/ilogicdeviceclientcb.h"

namespace PLA {

CArchiveBasedDevice::CArchiveBasedDevice(const std::string& className, const std::string& deviceName,
                                         uint16_t rootListId, CStorageHandler* handler, const std::string& folderPath)
    : CInternalStorage(className, deviceName, rootListId, handler, folderPath) {
    setNodeFactory(new CArchiveBasedDeviceNodeFactory(nullptr, this));
}

void CArchiveBasedDevice::deleteEntry(const char* name, const PCC::FolderPtr& folder,
                                      SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(!folder.isNull() && client != nullptr);
    PCC::IChildNodeFactory* factory = folder->getChildNodeFactory();
    TQX_CHECK(factory != nullptr);
    if (factory->deleteEntry(name != nullptr ? name : ""))
        client->logicDeviceSuccess();
    else
        client->logicDeviceError();
}

void CArchiveBasedDevice::deleteFolder(const char*, const PCC::FolderPtr&, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    client->logicDeviceError();
}

std::string CArchiveBasedDevice::uniqueNumber(const PCC::IChildNodeFactory::Children& children) {
    long largest = 0;
    for (const PCC::CCatalogNode* child : children) {
        if (child == nullptr) continue;
        const long n = std::strtol(child->getName().c_str(), nullptr, 10);
        if (n > largest) largest = n;
    }
    return std::to_string(largest + 1);
}

void CArchiveBasedDevice::makeUniqueName(const PCC::FolderPtr& folder, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(!folder.isNull() && client != nullptr);
    PCC::IChildNodeFactory* factory = folder->getChildNodeFactory();
    TQX_CHECK(factory != nullptr);
    factory->unloadChildren();
    client->logicDeviceReceiveEntryName(uniqueNumber(factory->loadChildren()));
}

bool CArchiveBasedDevice::isAddressable(const PCC::NodePtr& entry) const {
    uint16_t id = 0;
    if (!entry.isNull() && objectIdOf(*entry, id) && !classNameOf(*entry).empty()) return true;
    trace(TCSI::TL_ERROR,
          "entry " + (entry.isNull() ? std::string("(none)") : entry->getName()) + " has no object to address");
    return false;
}

void CArchiveBasedDevice::openReader(const PCC::NodePtr& entry, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    if (!isAddressable(entry)) {
        client->logicDeviceError();
        return;
    }
    client->logicDeviceReceiveReader(
        SDDI::ReaderPtr(new CArchiveBasedDeviceReader(getStorageHandler(), entry, getFolderPath())));
}

void CArchiveBasedDevice::openWriter(const PCC::NodePtr& entry, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    if (!isAddressable(entry)) {
        client->logicDeviceError();
        return;
    }
    client->logicDeviceReceiveWriter(SDDI::WriterPtr(new CArchiveBasedDeviceWriter(getStorageHandler(), entry)));
}

bool CArchiveBasedDevice::deleteStoredData(const PCC::NodePtr& entry) {
    TQX_CHECK(!entry.isNull());
    uint16_t id = 0;
    if (!isAddressable(entry) || !objectIdOf(*entry, id)) return false;
    PLAI::CAccessSynch synch;
    getStorageHandler()->deleteObject(classNameOf(*entry), id, &synch);
    synch.wait();
    return synch.isSuccessful();
}

}  // namespace PLA
