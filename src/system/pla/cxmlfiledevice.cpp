#include "pla/cxmlfiledevice.h"

#include <algorithm>

#include "fatal/assertionfailed.h"
#include "fsai/iabstractfactory.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pla/carchivebaseddevice.h"
#include "pla/cinternalstorage.h"
#include "pla/cxmlfiledevicereader.h"
#include "pla/cxmlfiledevicewriter.h"
#include "pla/cxmlfilenodefactory.h"
#include "sdd/centrychange.h"
#include "sddi/ilogicdeviceclientcb.h"

namespace PLA {

namespace {

FSAI::IAbstractFactory& fileFacade() {
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    TQX_CHECK(files != nullptr);
    return *files;
}

PCC::IChildNodeFactory& factoryOf(const PCC::FolderPtr& folder) {
    TQX_CHECK(!folder.isNull() && folder->getChildNodeFactory() != nullptr);
    return *folder->getChildNodeFactory();
}

}  // namespace

CXMLFileDevice::CXMLFileDevice(const std::string& name) : name_(name), properties_(new SDDI::CNodeProperties()) {
    properties_->addRef();
}

CXMLFileDevice::~CXMLFileDevice() { properties_->release(); }

void CXMLFileDevice::open(SDDI::CNodeProperties* filter, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    // An archive that cannot be read shows as an empty root folder.
    client->logicDeviceReceiveFolder(
        PCC::FolderPtr(new PCC::CCatalogFolder(name_, nullptr, new CXMLFileNodeFactory(name_, filter))));
}

void CXMLFileDevice::openCatalog(SDDI::ILogicDeviceClientCB* client) { open(nullptr, client); }

void CXMLFileDevice::openCatalogPF(PARI::IParameterSet* properties, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(properties != nullptr);
    *properties_ = *properties;
    open(properties_, client);
}

void CXMLFileDevice::changeCatalogEntry(const PCC::NodePtr& entry, const SDDI::PropertiesPtr& properties,
                                        bool deleteData, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    SDD::CEntryChange change;
    PCC::NodePtr changed = change.change(entry, properties);
    if (changed.isNull()) {
        client->logicDeviceError();
        return;
    }
    if (deleteData) {
        std::string path;
        entry->getPath(path);
        const std::string file = name_ + "\\" + path + "\\" + changed->getName();
        if (FSAI::IAbstractFactory::isOwnFile(file) || !fileFacade().deleteFile(file)) {
            client->logicDeviceError();
            return;
        }
    }
    client->logicDeviceReceiveEntry(changed);
}

void CXMLFileDevice::createEntry(const char* name, const SDDI::PropertiesPtr&, const PCC::FolderPtr& folder,
                                 SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    PCC::NodePtr entry = factoryOf(folder).createEntry(name != nullptr ? name : "");
    if (entry.isNull())
        client->logicDeviceError();
    else
        client->logicDeviceReceiveEntry(entry);
}

void CXMLFileDevice::createFolder(const char* name, const PCC::FolderPtr& parent, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    PCC::FolderPtr folder = factoryOf(parent).createFolder(name != nullptr ? name : "");
    if (folder.isNull())
        client->logicDeviceError();
    else
        client->logicDeviceReceiveFolder(folder);
}

void CXMLFileDevice::deleteEntry(const char* name, const PCC::FolderPtr& folder, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    if (factoryOf(folder).deleteEntry(name != nullptr ? name : ""))
        client->logicDeviceSuccess();
    else
        client->logicDeviceError();
}

void CXMLFileDevice::deleteFolder(const char* name, const PCC::FolderPtr& parent, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    if (factoryOf(parent).deleteFolder(name != nullptr ? name : ""))
        client->logicDeviceSuccess();
    else
        client->logicDeviceError();
}

double CXMLFileDevice::getFreeSpace() { return static_cast<double>(fileFacade().getFreeSpace("")); }

double CXMLFileDevice::getTotalSpace() { return static_cast<double>(fileFacade().getTotalSpace("")); }

double CXMLFileDevice::getTotalUserSpace() {
    const auto total = static_cast<float>(getTotalSpace());
    MMU::CRcPtrConst<PARI::CParameter> initial =
        PARI::CMsgPARParameterChanged::getCurrentParameter(CInternalStorage::TQX_FLASH_INITIAL_FREE_SPACE);
    if (PARI::parameterHasValue(initial, PARI::CParameter::TEMP, true)) {
        const auto value = static_cast<float>(initial->getValue(PARI::CParameter::TEMP, true)->asLong());
        return static_cast<double>(value > 0 ? value : total);
    }
    return static_cast<double>(std::min(total, 2400000.0f));
}

double CXMLFileDevice::getFreeUserSpace() {
    // Nothing on this device counts as used.
    float free = static_cast<float>(getFreeSpace());
    if (free < 0) free = 0;
    return static_cast<double>(std::min(free, static_cast<float>(getTotalUserSpace())));
}

void CXMLFileDevice::makeUniqueName(const PCC::FolderPtr& folder, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    PCC::IChildNodeFactory& factory = factoryOf(folder);
    factory.unloadChildren();
    client->logicDeviceReceiveEntryName(CArchiveBasedDevice::uniqueNumber(factory.loadChildren()));
}

void CXMLFileDevice::openReader(const PCC::NodePtr& entry, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    if (entry.isNull()) {
        client->logicDeviceError();
        return;
    }
    client->logicDeviceReceiveReader(SDDI::ReaderPtr(new CXMLFileDeviceReader("", entry)));
}

void CXMLFileDevice::openWriter(const PCC::NodePtr& entry, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    if (entry.isNull()) {
        client->logicDeviceError();
        return;
    }
    client->logicDeviceReceiveWriter(SDDI::WriterPtr(new CXMLFileDeviceWriter(name_, entry)));
}

}  // namespace PLA
