#pragma once
// The events of the storage-device thread: the registration's requests, the
// device requests an automaton forwards or refuses, and the answer events that
// nothing in the system sends. A request still queued when its receiver goes
// is answered as failed, so that no caller waits on it without end.
#include <cstdint>
#include <string>

#include "framework/omevent.h"
#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"
#include "pcc/ccatalogfolder.h"
#include "sddi/cdevicecatalogreader.h"
#include "sddi/cdevicecatalogwriter.h"
#include "sddi/cnodeproperties.h"

namespace PARI {
class IParameterSet;
}
namespace SDDI {
class IDeviceNotificationCB;
class ILogicDevice;
class ILogicDeviceClientCB;
class ILogicDeviceProvider;
}  // namespace SDDI

namespace SDD {

enum : int16_t {
    evSDDgetKnownDevices_id = 201,
    evSDDregisterNotificationCB_id = 202,
    evSDDunregisterNotificationCB_id = 203,
    evSDDActivate_id = 204,
    evSDDCreateFolder_id = 205,
    evSDDOpenCatalog_id = 206,
    evSDDOpenCatalogPF_id = 207,
    evSDDOpenReader_id = 208,
    evSDDOpenWriter_id = 209,
    evSDDPassivate_id = 210,
    evSDDregisterObserver_id = 211,
    evSDDgetDeviceByName_id = 212,
    evSDDRegisterDevice_id = 213,
    evSDDCreateEntry_id = 214,
    evSDDdeleteFolder_id = 215,
    evSDDdeleteEntry_id = 216,
    evSDDreceiveDevice_id = 217,
    evSDDReceiveFolder_id = 218,
    evSDDreceiveEntry_id = 219,
    evSDDError_id = 220,
    evSDDreceiveReader_id = 221,
    evSDDreceiveWriter_id = 222,
    evSDDSuccess_id = 223,
    evSDDDisconnect_id = 224,
    evSDDChangeCatalogEntry_id = 225,
    evSDDMakeUniqueName_id = 226,
    evSDDReceiveEntryName_id = 227,
    evSDDChangeCatalogFolder_id = 228,
};

// A device request: its client gets exactly one answer.
class CSddRequest : public OMEvent {
public:
    ~CSddRequest() override;
    SDDI::ILogicDeviceClientCB* client = nullptr;
    bool served = false;
};

// A manager request that the callback must hear of.
class CSddNotificationRequest : public OMEvent {
public:
    ~CSddNotificationRequest() override;
    SDDI::IDeviceNotificationCB* callback = nullptr;
    bool served = false;
    bool answersDevice = false;
};

// Holds one reference on its provider while it is queued.
class CSddProviderEvent : public OMEvent {
public:
    ~CSddProviderEvent() override;
    void setProvider(SDDI::ILogicDeviceProvider* p);
    SDDI::ILogicDeviceProvider* provider = nullptr;
};

class evSDDgetKnownDevices
    : public OMTypedEvent<evSDDgetKnownDevices, evSDDgetKnownDevices_id, MMU::CEventPool<16>, CSddNotificationRequest> {
};
class evSDDregisterNotificationCB : public OMTypedEvent<evSDDregisterNotificationCB, evSDDregisterNotificationCB_id,
                                                        MMU::CEventPool<16>, CSddNotificationRequest> {};
class evSDDunregisterNotificationCB
    : public OMTypedEvent<evSDDunregisterNotificationCB, evSDDunregisterNotificationCB_id, MMU::CEventPool<32>> {
public:
    SDDI::IDeviceNotificationCB* callback = nullptr;
};
class evSDDActivate : public OMTypedEvent<evSDDActivate, evSDDActivate_id, MMU::CEventPool<16>, CSddProviderEvent> {};
class evSDDCreateFolder
    : public OMTypedEvent<evSDDCreateFolder, evSDDCreateFolder_id, MMU::CEventPool<8>, CSddRequest> {
public:
    std::string name;
    PCC::FolderPtr parent;
};
class evSDDOpenCatalog : public OMTypedEvent<evSDDOpenCatalog, evSDDOpenCatalog_id, MMU::CEventPool<16>, CSddRequest> {
};
class evSDDOpenCatalogPF
    : public OMTypedEvent<evSDDOpenCatalogPF, evSDDOpenCatalogPF_id, MMU::CEventPool<16>, CSddRequest> {
public:
    PARI::IParameterSet* properties = nullptr;
};
class evSDDOpenReader : public OMTypedEvent<evSDDOpenReader, evSDDOpenReader_id, MMU::CEventPool<8>, CSddRequest> {
public:
    PCC::NodePtr entry;
};
class evSDDOpenWriter : public OMTypedEvent<evSDDOpenWriter, evSDDOpenWriter_id, MMU::CEventPool<8>, CSddRequest> {
public:
    PCC::NodePtr entry;
};
class evSDDPassivate : public OMTypedEvent<evSDDPassivate, evSDDPassivate_id, MMU::CEventPool<32>, CSddProviderEvent> {
};
class evSDDregisterObserver
    : public OMTypedEvent<evSDDregisterObserver, evSDDregisterObserver_id, MMU::CEventPool<32>> {
public:
    SDDI::ILogicDeviceClientCB* observer = nullptr;
    bool add = true;
};
class evSDDgetDeviceByName
    : public OMTypedEvent<evSDDgetDeviceByName, evSDDgetDeviceByName_id, MMU::CEventPool<16>, CSddNotificationRequest> {
public:
    evSDDgetDeviceByName() { answersDevice = true; }
    std::string name;
};
class evSDDRegisterDevice
    : public OMTypedEvent<evSDDRegisterDevice, evSDDRegisterDevice_id, MMU::CEventPool<64>, CSddProviderEvent> {
public:
    bool registering = true;
};
class evSDDCreateEntry : public OMTypedEvent<evSDDCreateEntry, evSDDCreateEntry_id, MMU::CEventPool<16>, CSddRequest> {
public:
    std::string name;
    SDDI::PropertiesPtr properties;
    PCC::FolderPtr folder;
};
class evSDDdeleteFolder
    : public OMTypedEvent<evSDDdeleteFolder, evSDDdeleteFolder_id, MMU::CEventPool<8>, CSddRequest> {
public:
    std::string name;
    PCC::FolderPtr parent;
};
class evSDDdeleteEntry : public OMTypedEvent<evSDDdeleteEntry, evSDDdeleteEntry_id, MMU::CEventPool<8>, CSddRequest> {
public:
    std::string name;
    PCC::FolderPtr folder;
};
class evSDDreceiveDevice : public OMTypedEvent<evSDDreceiveDevice, evSDDreceiveDevice_id, MMU::CEventPool<16>> {
public:
    SDDI::ILogicDevice* device = nullptr;
};
class evSDDReceiveFolder : public OMTypedEvent<evSDDReceiveFolder, evSDDReceiveFolder_id, MMU::CEventPool<16>> {
public:
    PCC::FolderPtr folder;
};
class evSDDreceiveEntry : public OMTypedEvent<evSDDreceiveEntry, evSDDreceiveEntry_id, MMU::CEventPool<16>> {
public:
    PCC::NodePtr entry;
};
class evSDDError : public OMTypedEvent<evSDDError, evSDDError_id, MMU::CEventPool<32>> {};
class evSDDreceiveReader : public OMTypedEvent<evSDDreceiveReader, evSDDreceiveReader_id, MMU::CEventPool<8>> {
public:
    SDDI::ReaderPtr reader;
};
class evSDDreceiveWriter : public OMTypedEvent<evSDDreceiveWriter, evSDDreceiveWriter_id, MMU::CEventPool<8>> {
public:
    SDDI::WriterPtr writer;
};
class evSDDSuccess : public OMTypedEvent<evSDDSuccess, evSDDSuccess_id, MMU::CEventPool<8>> {};
class evSDDDisconnect : public OMTypedEvent<evSDDDisconnect, evSDDDisconnect_id, MMU::CEventPool<8>> {};
class evSDDChangeCatalogEntry
    : public OMTypedEvent<evSDDChangeCatalogEntry, evSDDChangeCatalogEntry_id, MMU::CEventPool<16>, CSddRequest> {
public:
    PCC::NodePtr entry;
    SDDI::PropertiesPtr properties;
    bool deleteData = false;
};
class evSDDMakeUniqueName
    : public OMTypedEvent<evSDDMakeUniqueName, evSDDMakeUniqueName_id, MMU::CEventPool<8>, CSddRequest> {
public:
    PCC::FolderPtr folder;
};
class evSDDReceiveEntryName : public OMTypedEvent<evSDDReceiveEntryName, evSDDReceiveEntryName_id, MMU::CEventPool<8>> {
public:
    std::string name;
};
class evSDDChangeCatalogFolder
    : public OMTypedEvent<evSDDChangeCatalogFolder, evSDDChangeCatalogFolder_id, MMU::CEventPool<16>, CSddRequest> {
public:
    PCC::FolderPtr folder;
    SDDI::PropertiesPtr properties;
};

// Classes no code sends: their pools are built all the same.
inline const bool kUnsentEventPools =
    prepareEventClasses<evSDDreceiveDevice, evSDDReceiveFolder, evSDDreceiveEntry, evSDDError, evSDDreceiveReader,
                        evSDDreceiveWriter, evSDDSuccess, evSDDDisconnect, evSDDReceiveEntryName>();

}  // namespace SDD
