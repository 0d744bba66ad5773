#include "sddwin32/cwin32fsdevice.h"

#include <array>

#include "fatal/assertionfailed.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cwin32fileenumerator.h"
#include "pcc/ccatalogfolder.h"
#include "platform/filesystem.h"
#include "sdd/centrychange.h"
#include "sddi/idevicemgr.h"
#include "sddi/ilogicdeviceclientcb.h"
#include "sddwin32/cwin32devicereader.h"
#include "sddwin32/cwin32devicewriter.h"
#include "sddwin32/cwin32fsnodefactory.h"

namespace SDDWin32 {

namespace {

FSAI::IAbstractFactory& facade() {
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    TQX_CHECK(files != nullptr);
    return *files;
}

PCC::IChildNodeFactory& factoryOf(const PCC::FolderPtr& folder) {
    TQX_CHECK(!folder.isNull());
    return *folder->getChildNodeFactory();
}

std::array<CWin32FsDevice*, 3> gCards{};

}  // namespace

CWin32FsDevice::CWin32FsDevice(const std::string& name, bool designCard)
    : rootListing_(new FSAWin32::CWin32FileEnumerator(platform::fs::normalise(name))),
      designCard_(designCard),
      name_(name),
      properties_(new SDDI::CNodeProperties()) {
    TQX_CHECK(!rootListing_.isNull());
    properties_->addRef();
}

CWin32FsDevice::~CWin32FsDevice() { properties_->release(); }

void CWin32FsDevice::open(SDDI::CNodeProperties* filter, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    if (!rootListing_->isValid()) {
        client->logicDeviceError();
        return;
    }
    PCC::FolderPtr root(new PCC::CCatalogFolder("\\", nullptr, new CWin32FsNodeFactory(name_, filter, designCard_)));
    client->logicDeviceReceiveFolder(root);
}

void CWin32FsDevice::openCatalog(SDDI::ILogicDeviceClientCB* client) { open(nullptr, client); }

void CWin32FsDevice::openCatalogPF(PARI::IParameterSet* properties, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(properties != nullptr);
    *properties_ = *properties;
    open(properties_, client);
}

void CWin32FsDevice::changeCatalogEntry(const PCC::NodePtr& entry, const SDDI::PropertiesPtr& properties,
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
        if (!facade().deleteFile(name_ + "\\" + path + "\\" + changed->getName())) {
            client->logicDeviceError();
            return;
        }
    }
    client->logicDeviceReceiveEntry(changed);
}

void CWin32FsDevice::createEntry(const char* name, const SDDI::PropertiesPtr&, const PCC::FolderPtr& folder,
                                 SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    PCC::NodePtr entry = factoryOf(folder).createEntry(name != nullptr ? name : "");
    if (entry.isNull())
        client->logicDeviceError();
    else
        client->logicDeviceReceiveEntry(entry);
}

void CWin32FsDevice::createFolder(const char* name, const PCC::FolderPtr& parent, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    PCC::FolderPtr folder = factoryOf(parent).createFolder(name != nullptr ? name : "");
    if (folder.isNull())
        client->logicDeviceError();
    else
        client->logicDeviceReceiveFolder(folder);
}

void CWin32FsDevice::deleteEntry(const char* name, const PCC::FolderPtr& folder, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    if (factoryOf(folder).deleteEntry(name != nullptr ? name : ""))
        client->logicDeviceSuccess();
    else
        client->logicDeviceError();
}

void CWin32FsDevice::deleteFolder(const char* name, const PCC::FolderPtr& parent, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    if (factoryOf(parent).deleteFolder(name != nullptr ? name : ""))
        client->logicDeviceReceiveFolder(parent);
    else
        client->logicDeviceError();
}

double CWin32FsDevice::getFreeSpace() { return static_cast<double>(facade().getFreeSpace("")); }

// The free space, as the card devices have always reported it.
double CWin32FsDevice::getTotalSpace() { return static_cast<double>(facade().getFreeSpace("")); }

void CWin32FsDevice::makeUniqueName(const PCC::FolderPtr& folder, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(!folder.isNull() && client != nullptr);
    std::string name = platform::fs::uniqueName("tqx");
    if (designCard_) name += name.back() == '.' ? "exp" : ".exp";
    if (name.front() == '\\') name.front() = 'a';
    client->logicDeviceReceiveEntryName(name);
}

void CWin32FsDevice::openReader(const PCC::NodePtr& entry, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    if (entry.isNull()) {
        client->logicDeviceError();
        return;
    }
    client->logicDeviceReceiveReader(SDDI::ReaderPtr(new CWin32DeviceReader(name_, entry)));
}

void CWin32FsDevice::openWriter(const PCC::NodePtr& entry, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    if (entry.isNull()) {
        client->logicDeviceError();
        return;
    }
    client->logicDeviceReceiveWriter(SDDI::WriterPtr(new CWin32DeviceWriter(name_, entry)));
}

void createWin32Devices() {
    static const struct {
        const char* name;
        bool designCard;
    } kCards[] = {{"PC_CARD", false}, {"PC_CARD/Backup", false}, {"EBY_PC_CARD", true}};
    SDDI::IDeviceMGR* manager = SDDI::IDeviceMGR::getInstance();
    TQX_CHECK(manager != nullptr);
    for (std::size_t i = 0; i < gCards.size(); ++i) {
        gCards[i] = new CWin32FsDevice(kCards[i].name, kCards[i].designCard);
        gCards[i]->addRef();
        manager->registerDevice(gCards[i]);
    }
}

void deleteWin32Devices() {
    SDDI::IDeviceMGR* manager = SDDI::IDeviceMGR::getInstance();
    for (CWin32FsDevice*& card : gCards) {
        if (card == nullptr) continue;
        if (manager != nullptr) manager->unregisterDevice(card);
        card->release();
        card = nullptr;
    }
}

}  // namespace SDDWin32
