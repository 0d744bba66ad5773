#include "pla/cfilebaseddevice.h"

#include <cstdlib>

#include "fatal/assertionfailed.h"
#include "fsai/iabstractfactory.h"
#include "pcc/ccatalogfolder.h"
#include "pla/cfilebaseddevicenodefactory.h"
#include "pla/cfilebaseddevicereader.h"
#include "pla/cfilebaseddevicewriter.h"
#include "pla/cstoragehandler.h"
#include "sddi/ilogicdeviceclientcb.h"

namespace PLA {

CFileBasedDevice::CFileBasedDevice(const std::string& className, const std::string& deviceName, uint16_t rootListId,
                                   CStorageHandler* handler, const std::string& folderPath)
    : CInternalStorage(className, deviceName, rootListId, handler, folderPath) {
    setNodeFactory(new CFileBasedDeviceNodeFactory(getNodeProperties(), this));
}

void CFileBasedDevice::deleteEntry(const char* name, const PCC::FolderPtr& folder, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(!folder.isNull() && client != nullptr);
    PCC::IChildNodeFactory* factory = folder->getChildNodeFactory();
    TQX_CHECK(factory != nullptr);
    if (factory->deleteEntry(name != nullptr ? name : ""))
        client->logicDeviceSuccess();
    else
        client->logicDeviceError();
}

void CFileBasedDevice::deleteFolder(const char* name, const PCC::FolderPtr& parent,
                                    SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(!parent.isNull() && client != nullptr);
    PCC::IChildNodeFactory* factory = parent->getChildNodeFactory();
    if (factory != nullptr && factory->deleteFolder(name != nullptr ? name : "") && getStorageHandler()->storeCatalog())
        client->logicDeviceSuccess();
    else
        client->logicDeviceError();
}

double CFileBasedDevice::getFreeUserSpace() {
    const double space = CInternalStorage::getFreeUserSpace();
    // The device answers inside the call: no wait on another thread.
    std::lock_guard<std::mutex> lock(catalogLock_);
    PCC::FolderPtr root = catalog_.getCatalog(this);
    if (!root.isNull() && root->getChildCount() >= 100) return 0.0;
    return space;
}

std::string CFileBasedDevice::uniqueFileName(const std::string& folderName,
                                             const PCC::IChildNodeFactory::Children& children) {
    long largest = 0;
    for (const PCC::CCatalogNode* child : children) {
        if (child == nullptr) continue;
        const auto at = child->getName().find(folderName);
        if (at == std::string::npos) continue;
        const long n = std::strtol(child->getName().c_str() + at + folderName.size(), nullptr, 10);
        if (n > largest) largest = n;
    }
    return folderName + std::to_string(largest + 1) + (folderName == "MyDesign" ? ".exp" : "");
}

void CFileBasedDevice::makeUniqueName(const PCC::FolderPtr& folder, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(!folder.isNull() && client != nullptr);
    PCC::IChildNodeFactory* factory = folder->getChildNodeFactory();
    TQX_CHECK(factory != nullptr);
    factory->unloadChildren();
    client->logicDeviceReceiveEntryName(uniqueFileName(folder->getName(), factory->loadChildren()));
}

void CFileBasedDevice::openReader(const PCC::NodePtr& entry, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    client->logicDeviceReceiveReader(
        SDDI::ReaderPtr(new CFileBasedDeviceReader(getStorageHandler(), entry, getFolderPath())));
}

void CFileBasedDevice::openWriter(const PCC::NodePtr& entry, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    client->logicDeviceReceiveWriter(SDDI::WriterPtr(new CFileBasedDeviceWriter(getStorageHandler(), entry)));
}

bool CFileBasedDevice::deleteStoredData(const PCC::NodePtr& entry) {
    TQX_CHECK(!entry.isNull());
    if (FSAI::IAbstractFactory::isOwnFile(entry->getName())) return false;
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    TQX_CHECK(files != nullptr);
    return files->deleteFile(entry->getName());
}

}  // namespace PLA
