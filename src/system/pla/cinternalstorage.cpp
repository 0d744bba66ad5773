/*
 * Presents one class of stored objects as a logic device with a catalogue and space figures.
 * Opening loads the topmost list through the node factory and sends the client the folder that
 * bears the device's name; creating and changing go through the folder's own factory or a change
 * object. Results reach the client through its callback, either as a node or as
 * logicDeviceError(). The node properties are shared state: each opening sets or clears them. The
 * space figures combine the file system's answers with published parameters.
 */
#include "pla/cinternalstorage.h"

#include <cctype>

#include "bti/cmutexlock.h"
#include "fatal/assertionfailed.h"
#include "fsai/iabstractfactory.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pcc/ccatalogfolder.h"
#include "pla/cinternalcatalognodefactory.h"
#include "pla/cstoragehandler.h"
#include "pla/platrace.h"
#include "sdd/centrychange.h"
#include "sdd/cfolderchange.h"
#include "sddi/ilogicdeviceclientcb.h"

namespace PLA {

namespace {

std::string upperCase(std::string text) {
    // The cast matters: toupper is undefined for a negative char, which bytes above 127 can be.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

FSAI::IAbstractFactory& files() {
    FSAI::IAbstractFactory* f = FSAI::IAbstractFactory::getInstance();
    TQX_CHECK(f != nullptr);
    return *f;
}

// The TEMP-layer value of the last published parameter of the id, when it has one.
bool publishedLong(uint16_t id, int32_t& value) {
    // On false, value is left untouched, so callers must look at the answer before using it.
    MMU::CRcPtrConst<PARI::CParameter> p = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (!PARI::parameterHasValue(p, PARI::CParameter::TEMP, true)) return false;
    value = p->getValue(PARI::CParameter::TEMP, true)->asLong();
    return true;
}

}  // namespace

// The constructor does the whole job: accept() leads a folder to visitFolder(), and the first
// match ends the search. The client hears exactly once, either of the folder or of an error. Both
// names are compared in upper case, so "Abc" matches "ABC".
CRootNodeSender::CRootNodeSender(const PCC::IChildNodeFactory::Children& list, SDDI::ILogicDeviceClientCB* client,
                                 const std::string& deviceName)
    : client_(client), deviceName_(upperCase(deviceName)) {
    for (PCC::CCatalogNode* node : list) {
        if (found_) break;
        if (node != nullptr) node->accept(this);
    }
    if (!found_) client_->logicDeviceError();
}

void CRootNodeSender::visitFolder(const PCC::FolderPtr& folder) {
    if (upperCase(folder->getName()) != deviceName_) return;
    found_ = true;
    client_->logicDeviceReceiveFolder(folder);
}

CInternalStorage::CInternalStorage(const std::string& className, const std::string& deviceName, uint16_t rootListId,
                                   CStorageHandler* handler, const std::string& folderPath)
    : className_(className),
      rootListId_(rootListId),
      folderPath_(folderPath),
      deviceName_(deviceName),
      nodeProperties_(new SDDI::CNodeProperties()),
      handler_(handler) {
    TQX_CHECK(handler_ != nullptr);
    nodeProperties_->addRef();
}

CInternalStorage::~CInternalStorage() {
    // The factory goes first, while this storage, to which it holds a plain pointer, is still
    // there.
    delete nodeFactory_;
    nodeProperties_->release();
}

void CInternalStorage::setNodeFactory(CInternalCatalogNodeFactory* factory) {
    // The storage owns its factory, so the caller must not delete it or pass the one already held.
    delete nodeFactory_;
    nodeFactory_ = factory;
}

SDDI::CNodeProperties* CInternalStorage::getNodeProperties() const {
    TQX_CHECK(nodeProperties_ != nullptr);
    return nodeProperties_;
}

CStorageHandler* CInternalStorage::getStorageHandler() const {
    TQX_CHECK(handler_ != nullptr);
    return handler_;
}

uint16_t CInternalStorage::newObjectId() { return getStorageHandler()->assignNewObjectId(className_); }

// Answers false and leaves id alone when the entry has no such property or its value is null; the
// number is cut to 16 bits.
bool CInternalStorage::objectIdOf(const PCC::CCatalogNode& entry, uint16_t& id) {
    MMU::CRcPtr<PARI::CParameter> p = entry.getProperty(TQX_PERSISTENT_OBJECT_ID);
    if (p.isNull() || p->isValueNull(PARI::CParameter::TEMP, true)) return false;
    id = static_cast<uint16_t>(p->getValue(PARI::CParameter::TEMP, true)->asLong());
    return true;
}

std::string CInternalStorage::classNameOf(const PCC::CCatalogNode& entry) {
    MMU::CRcPtr<PARI::CParameter> p = entry.getProperty(TQX_PERSISTENT_CLASS_NAME);
    if (!p.isNull() && !p->isValueNull(PARI::CParameter::TEMP, true))
        return p->getValue(PARI::CParameter::TEMP, true)->asString();
    // Without a class name of its own, the entry takes the name of its parent folder, or an empty
    // string when it has no parent.
    const PCC::CCatalogFolder* parent = entry.getParentFolder();
    return parent != nullptr ? parent->getName() : std::string();
}

// ---- catalogue ---------------------------------------------------------------

void CInternalStorage::openCatalog(SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    getNodeProperties()->clear();
    openRoot(client);
}

// The values are assigned into the existing object instead of replacing the pointer, so holders of
// that pointer see them. They stay in force until the next opening overwrites or clears them.
void CInternalStorage::openCatalogPF(PARI::IParameterSet* properties, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(properties != nullptr && client != nullptr);
    // The factories that share the node properties filter their next loads.
    *getNodeProperties() = *properties;
    openRoot(client);
}

void CInternalStorage::openRoot(SDDI::ILogicDeviceClientCB* client) {
    // The space queries open the root on their callers' threads: the list is
    // taken and held under the factory's lock, so that another opening's unload
    // cannot release a node between the copy and the hold.
    PCC::IChildNodeFactory::Children list;
    {
        // loadChildren() returns a reference to the factory's own list, hence the copy. Null nodes
        // need no check, as numberChildren() drops them. The lock ends with this block, so the
        // client's callbacks run without it.
        BTI::CMutexLock lock(nodeFactory_->getMutex());
        list = nodeFactory_->loadChildren();
        for (PCC::CCatalogNode* node : list) node->addRef();
    }
    if (list.empty())
        client->logicDeviceError();
    else
        CRootNodeSender sender(list, client, deviceName_);
    // These references must last until the sender is done, since another thread may have unloaded
    // the factory's list by then.
    for (PCC::CCatalogNode* node : list) node->release();
    // The next opening reads the topmost list anew.
    nodeFactory_->unloadChildren();
}

void CInternalStorage::createEntry(const char* name, const SDDI::PropertiesPtr& properties,
                                   const PCC::FolderPtr& folder, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(name != nullptr && !folder.isNull() && client != nullptr);
    PCC::IChildNodeFactory* factory = folder->getChildNodeFactory();
    TQX_CHECK(factory != nullptr);
    PCC::NodePtr entry =
        properties.isNull() ? factory->createEntry(name) : factory->createEntryWithProperties(name, *properties);
    if (entry.isNull())
        client->logicDeviceError();
    else
        client->logicDeviceReceiveEntry(entry);
}

// The client receives the folder only when it was created and the catalogue was stored as well;
// after a failed creation the catalogue is not stored.
void CInternalStorage::createFolder(const char* name, const PCC::FolderPtr& parent,
                                    SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(name != nullptr && !parent.isNull() && client != nullptr);
    PCC::IChildNodeFactory* factory = parent->getChildNodeFactory();
    TQX_CHECK(factory != nullptr);
    PCC::FolderPtr folder = factory->createFolder(name);
    // Creating the folder took a new object id.
    if (folder.isNull() || !getStorageHandler()->storeCatalog())
        client->logicDeviceError();
    else
        client->logicDeviceReceiveFolder(folder);
}

void CInternalStorage::changeCatalogEntry(const PCC::NodePtr& entry, const SDDI::PropertiesPtr& properties,
                                          bool deleteData, SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    SDD::CEntryChange change;
    PCC::NodePtr changed = change.change(entry, properties);
    if (changed.isNull()) {
        client->logicDeviceError();
        return;
    }
    // The data goes only after the change has succeeded; a failed change returns above and leaves
    // it in place.
    if (deleteData) deleteStoredData(changed);
    client->logicDeviceReceiveEntry(changed);
}

void CInternalStorage::changeCatalogFolder(const PCC::FolderPtr& folder, const SDDI::PropertiesPtr& properties,
                                           SDDI::ILogicDeviceClientCB* client) {
    TQX_CHECK(client != nullptr);
    SDD::CFolderChange change;
    PCC::FolderPtr changed = change.change(folder, properties);
    if (changed.isNull())
        client->logicDeviceError();
    else
        client->logicDeviceReceiveFolder(changed);
}

// ---- space -------------------------------------------------------------------

double CInternalStorage::getFreeSpace() { return static_cast<double>(files().getFreeSpace("")); }

double CInternalStorage::getTotalSpace() { return static_cast<double>(files().getTotalSpace("")); }

// Answers 4194304 when no value is published.
double CInternalStorage::getTotalUserSpace() {
    int32_t value = 0;
    return publishedLong(TQX_FLASH_USER_SPACE, value) ? static_cast<double>(value) : 4194304.0;
}

int32_t CInternalStorage::getInitialFreeSpace() {
    const double free = getFreeSpace();
    // The cap comes before the cast because converting a double outside the int32_t range is
    // undefined: 3000000000 becomes 2147483647.
    const auto current = static_cast<int32_t>(free > 2147483647.0 ? 2147483647.0 : free);
    int32_t initial = 0;
    // This getter also writes. With 1000 published and 1500 free now, it sends and saves 1500 and
    // returns it; with 800 free it returns 1000 and sends nothing. When nothing is published, the
    // current figure becomes the first value.
    if (publishedLong(TQX_FLASH_INITIAL_FREE_SPACE, initial)) {
        if (initial < current) {
            // The initial free space only grows, to the largest free space seen.
            initial = current;
            CMsgPARChangeParameterSender::send(MMU::CRcPtrConst<PARI::CParameter>(
                new PARI::CParameter(TQX_FLASH_INITIAL_FREE_SPACE, new PARI::CVariant(current))));
            CMsgPARSaveParameterSettingsSender::send();
        }
        return initial;
    }
    CMsgPARParameterChangedSender::send(MMU::CRcPtrConst<PARI::CParameter>(
        new PARI::CParameter(TQX_FLASH_INITIAL_FREE_SPACE, new PARI::CVariant(current))));
    CMsgPARSaveParameterSettingsSender::send();
    trace(TCSI::TL_WARNING, "Parameter TQX_FLASH_INITIAL_FREE_SPACE not in Parameterset!");
    return current;
}

// What is used is the initial free space less the present one, and it is charged to the user's
// share. With initial 1000, user 600 and free 700, 300 are used and 300 remain. The result is not
// held at zero: with free 300, 700 are used and the answer is -100.
double CInternalStorage::getFreeUserSpace() {
    float free = static_cast<float>(getFreeSpace());
    if (free < 0) free = 0;
    auto user = static_cast<float>(getTotalUserSpace());
    const auto initial = static_cast<float>(getInitialFreeSpace());
    if (initial < user) {
        trace(TCSI::TL_ERROR, "InitialSpace is smaller than Userspace !!!");
        // The share cannot exceed what was free at the start: with initial 500 and user 600 it
        // becomes 500, so free 450 gives 450.
        user = initial;
    }
    const float used = initial - free;
    return static_cast<double>(user - used);
}

}  // namespace PLA
