#include "sdd/cfilebackeddevice.h"

#include "fatal/assertionfailed.h"
#include "fsai/iabstractfactory.h"
#include "sdd/centrychange.h"
#include "sddi/ilogicdeviceclientcb.h"

namespace SDD {

CFileBackedDevice::CFileBackedDevice(const std::string& name) : name_(name), properties_(new SDDI::CNodeProperties()) {
    properties_->addRef();
}

CFileBackedDevice::~CFileBackedDevice() { properties_->release(); }

FSAI::IAbstractFactory& CFileBackedDevice::files() {
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    TQX_CHECK(files != nullptr);
    return *files;
}

PCC::IChildNodeFactory& CFileBackedDevice::factoryOf(const PCC::FolderPtr& folder) {
    TQX_CHECK(!folder.isNull() && folder->getChildNodeFactory() != nullptr);
    return *folder->getChildNodeFactory();
}

void CFileBackedDevice::open(SDDI::CNodeProperties* filter, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    PCC::FolderPtr root = makeRoot(filter);
    if (root.isNull())
        client->logicDeviceError();
    else
        client->logicDeviceReceiveFolder(root);
}

void CFileBackedDevice::openCatalog(SDDI::ILogicDeviceClientCB* client) { open(nullptr, client); }

void CFileBackedDevice::openCatalogPF(PARI::IParameterSet* properties, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(properties != nullptr);
    *properties_ = *properties;
    open(properties_, client);
}

bool CFileBackedDevice::deleteDataFile(const std::string& file) { return files().deleteFile(file); }

void CFileBackedDevice::changeCatalogEntry(const PCC::NodePtr& entry, const SDDI::PropertiesPtr& properties,
                                           bool deleteData, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    CEntryChange change;
    PCC::NodePtr changed = change.change(entry, properties);
    if (changed.isNull()) {
        client->logicDeviceError();
        return;
    }
    if (deleteData) {
        std::string path;
        entry->getPath(path);
        if (!deleteDataFile(name_ + "\\" + path + "\\" + changed->getName())) {
            client->logicDeviceError();
            return;
        }
    }
    client->logicDeviceReceiveEntry(changed);
}

void CFileBackedDevice::createEntry(const char* name, const SDDI::PropertiesPtr&, const PCC::FolderPtr& folder,
                                    SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    PCC::NodePtr entry = factoryOf(folder).createEntry(name != nullptr ? name : "");
    if (entry.isNull())
        client->logicDeviceError();
    else
        client->logicDeviceReceiveEntry(entry);
}

void CFileBackedDevice::createFolder(const char* name, const PCC::FolderPtr& parent,
                                     SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    PCC::FolderPtr folder = factoryOf(parent).createFolder(name != nullptr ? name : "");
    if (folder.isNull())
        client->logicDeviceError();
    else
        client->logicDeviceReceiveFolder(folder);
}

void CFileBackedDevice::deleteEntry(const char* name, const PCC::FolderPtr& folder,
                                    SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    if (factoryOf(folder).deleteEntry(name != nullptr ? name : ""))
        client->logicDeviceSuccess();
    else
        client->logicDeviceError();
}

void CFileBackedDevice::deleteFolder(const char* name, const PCC::FolderPtr& parent,
                                     SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    if (factoryOf(parent).deleteFolder(name != nullptr ? name : ""))
        client->logicDeviceReceiveFolder(parent);
    else
        client->logicDeviceError();
}

double CFileBackedDevice::getFreeSpace() { return static_cast<double>(files().getFreeSpace("")); }

void CFileBackedDevice::openReader(const PCC::NodePtr& entry, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    if (entry.isNull()) {
        client->logicDeviceError();
        return;
    }
    client->logicDeviceReceiveReader(makeReader(entry));
}

void CFileBackedDevice::openWriter(const PCC::NodePtr& entry, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    if (entry.isNull()) {
        client->logicDeviceError();
        return;
    }
    client->logicDeviceReceiveWriter(makeWriter(entry));
}

}  // namespace SDD
