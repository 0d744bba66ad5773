/*
 * Defines the event types that carry requests and answers to the reactive classes. Each class
 * binds one id from the enum to a type through OMTypedEvent and exposes its payload as public
 * fields, set by the constructor. Several events have the same payload or none, so the type and id
 * alone tell them apart. Payloads differ in ownership: strings are copied, while a few raw
 * pointers rely on the sender to keep their target alive.
 */
#pragma once
// The events of the toolbox's reactive classes: the storage-device catalogue's requests and the
// device answers its callbacks queue, the encoder turns, the test sound and the bus message box.
#include <cstdint>
#include <string>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"
#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "pcc/ccatalogfolder.h"
#include "sddi/cdevicecatalogreader.h"
#include "sddi/cdevicecatalogwriter.h"
#include "sddi/cnodeproperties.h"
#include "uici/cuiconfirmationtoken.h"
#include "uimsg/cmsguicmessageboxshow.h"

namespace SDDI {
// A forward declaration is enough because the events here only store a pointer to the device.
class ILogicDevice;
}

namespace UICUtil {

// The ids run without gaps from 13001 to 13031, and each is used by exactly one class below. The
// underlying int16_t ends at 32767, so new ids must stay below that and must not repeat a number.
enum : int16_t {
    evUICUtilInitialize_id = 13001,
    evUICUtilDeinitialize_id = 13002,
    evUICUtilTerminate_id = 13003,
    evUICUtilSDAcquire_id = 13004,
    evUICUtilSDReceiveDevice_id = 13005,
    evUICUtilDevicePassivated_id = 13006,
    evUICUtilDeviceActivated_id = 13007,
    evUICUtilPCCReceiveFolder_id = 13008,
    evUICUtilSDOpenCatalogEntryReader_id = 13009,
    evUICUtilSDReceiveReader_id = 13010,
    evUICUtilPCCOpenFolder_id = 13011,
    evUICUtilMIEValueChanged_id = 13012,
    evUICUtilPCCCatalogChanged_id = 13013,
    evUICUtilSDCreateCatalogEntry_id = 13014,
    evUICUtilSDError_id = 13015,
    evUICUtilPCCReceiveEntry_id = 13016,
    evUICUtilSDOpenCatalogEntryWriter_id = 13017,
    evUICUtilSDReceiveWriter_id = 13018,
    evUICUtilSDDeleteCatalogEntry_id = 13019,
    evUICUtilSDSuccess_id = 13020,
    evUICUtilSDChangeCatalogEntry_id = 13021,
    evUICUtilSDReceiveEntryName_id = 13022,
    evUICUtilSDMakeUniqueEntryName_id = 13023,
    evUICUtilSDOverwriteCatalogEntry_id = 13024,
    evUICUtilSDDeleteAllCatalogEntries_id = 13025,
    evUICUtilFinished_id = 13026,
    evUICUtilSDEmptyAllCatalogEntries_id = 13027,
    evUICUtilTestSoundOn_id = 13028,
    evUICUtilTestSoundOff_id = 13029,
    evUICUtilMessageBoxShow_id = 13030,
    evUICUtilSDDeleteAllCatalogEntriesRecursively_id = 13031,
};

using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;

class evUICUtilInitialize : public OMTypedEvent<evUICUtilInitialize, evUICUtilInitialize_id> {
public:
    // The parameter has the same name as the field; in the initializer token(token), the outer
    // name is the field and the inner one the parameter.
    explicit evUICUtilInitialize(UICI::CUIConfirmationTokenRef token) : token(token) {}
    UICI::CUIConfirmationTokenRef token;
};

class evUICUtilDeinitialize : public OMTypedEvent<evUICUtilDeinitialize, evUICUtilDeinitialize_id> {
public:
    explicit evUICUtilDeinitialize(UICI::CUIConfirmationTokenRef token) : token(token) {}
    UICI::CUIConfirmationTokenRef token;
};

// Unlike the initialize and deinitialize events, this one carries no confirmation token.
class evUICUtilTerminate : public OMTypedEvent<evUICUtilTerminate, evUICUtilTerminate_id> {};

// The name is the caller's pointer, not copied.
class evUICUtilSDAcquire : public OMTypedEvent<evUICUtilSDAcquire, evUICUtilSDAcquire_id> {
public:
    // The string behind deviceName must stay valid until the event has been handled. A literal
    // does; the c_str() of a temporary std::string does not. The parameter is different: the event
    // keeps its own counted pointer to it.
    evUICUtilSDAcquire(const char* deviceName, const ParameterPtr& parameter, bool flag)
        : deviceName(deviceName), parameter(parameter), flag(flag) {}
    const char* deviceName;
    ParameterPtr parameter;
    bool flag;
};

class evUICUtilSDReceiveDevice : public OMTypedEvent<evUICUtilSDReceiveDevice, evUICUtilSDReceiveDevice_id> {
public:
    // The event neither retains nor releases the device, so whoever queues it has to make sure the
    // device outlives the handling.
    explicit evUICUtilSDReceiveDevice(SDDI::ILogicDevice* device) : device(device) {}
    SDDI::ILogicDevice* device;
};

class evUICUtilDevicePassivated : public OMTypedEvent<evUICUtilDevicePassivated, evUICUtilDevicePassivated_id> {};
class evUICUtilDeviceActivated : public OMTypedEvent<evUICUtilDeviceActivated, evUICUtilDeviceActivated_id> {};

class evUICUtilPCCReceiveFolder : public OMTypedEvent<evUICUtilPCCReceiveFolder, evUICUtilPCCReceiveFolder_id> {
public:
    // The event stores its own FolderPtr instead of the reference passed in, so the sender's
    // variable may go out of scope while the event waits.
    explicit evUICUtilPCCReceiveFolder(const PCC::FolderPtr& folder) : folder(folder) {}
    PCC::FolderPtr folder;
};

class evUICUtilSDOpenCatalogEntryReader
    : public OMTypedEvent<evUICUtilSDOpenCatalogEntryReader, evUICUtilSDOpenCatalogEntryReader_id> {
public:
    // Names the entry by its node, as the writer counterpart does; the two differ only in type and
    // id.
    explicit evUICUtilSDOpenCatalogEntryReader(const PCC::NodePtr& entry) : entry(entry) {}
    PCC::NodePtr entry;
};

class evUICUtilSDReceiveReader : public OMTypedEvent<evUICUtilSDReceiveReader, evUICUtilSDReceiveReader_id> {
public:
    // The opened reader travels in the event as a ReaderPtr of its own, so the sender need not
    // keep its variable.
    explicit evUICUtilSDReceiveReader(const SDDI::ReaderPtr& reader) : reader(reader) {}
    SDDI::ReaderPtr reader;
};

class evUICUtilPCCOpenFolder : public OMTypedEvent<evUICUtilPCCOpenFolder, evUICUtilPCCOpenFolder_id> {
public:
    // Has the same payload as the event for a received folder, so a handler must go by the event
    // type and not by the field.
    explicit evUICUtilPCCOpenFolder(const PCC::FolderPtr& folder) : folder(folder) {}
    PCC::FolderPtr folder;
};

// A turn of a knob: its ticks. The pool is shared by every knob.
class evUICUtilMIEValueChanged
    : public OMTypedEvent<evUICUtilMIEValueChanged, evUICUtilMIEValueChanged_id, MMU::CEventPool<30>> {
public:
    static constexpr const char* kPoolName = "evUICUtilMIEValueChanged";
    // The count is signed, so one event type serves both directions of rotation.
    explicit evUICUtilMIEValueChanged(int32_t delta) : delta(delta) {}
    // Blocks taken: events waiting or being handled.
    static uint32_t inUse() { return MMU::CEventPool<30>::pool<evUICUtilMIEValueChanged>().getUsedCount(); }
    int32_t delta;
};

class evUICUtilPCCCatalogChanged : public OMTypedEvent<evUICUtilPCCCatalogChanged, evUICUtilPCCCatalogChanged_id> {
public:
    // The third event with a lone folder as payload, beside the open and receive ones.
    explicit evUICUtilPCCCatalogChanged(const PCC::FolderPtr& folder) : folder(folder) {}
    PCC::FolderPtr folder;
};

class evUICUtilSDCreateCatalogEntry
    : public OMTypedEvent<evUICUtilSDCreateCatalogEntry, evUICUtilSDCreateCatalogEntry_id> {
public:
    // The name is copied into the event, unlike the device name of the acquire event, so a
    // temporary string may be passed.
    evUICUtilSDCreateCatalogEntry(const std::string& name, const SDDI::PropertiesPtr& data) : name(name), data(data) {}
    std::string name;
    SDDI::PropertiesPtr data;
};

// Has no fields, so the receiver learns neither the cause nor the request that failed and has to
// rely on its own state for that.
class evUICUtilSDError : public OMTypedEvent<evUICUtilSDError, evUICUtilSDError_id> {};

class evUICUtilPCCReceiveEntry : public OMTypedEvent<evUICUtilPCCReceiveEntry, evUICUtilPCCReceiveEntry_id> {
public:
    explicit evUICUtilPCCReceiveEntry(const PCC::NodePtr& entry) : entry(entry) {}
    PCC::NodePtr entry;
};

class evUICUtilSDOpenCatalogEntryWriter
    : public OMTypedEvent<evUICUtilSDOpenCatalogEntryWriter, evUICUtilSDOpenCatalogEntryWriter_id> {
public:
    explicit evUICUtilSDOpenCatalogEntryWriter(const PCC::NodePtr& entry) : entry(entry) {}
    PCC::NodePtr entry;
};

class evUICUtilSDReceiveWriter : public OMTypedEvent<evUICUtilSDReceiveWriter, evUICUtilSDReceiveWriter_id> {
public:
    explicit evUICUtilSDReceiveWriter(const SDDI::WriterPtr& writer) : writer(writer) {}
    SDDI::WriterPtr writer;
};

class evUICUtilSDDeleteCatalogEntry
    : public OMTypedEvent<evUICUtilSDDeleteCatalogEntry, evUICUtilSDDeleteCatalogEntry_id> {
public:
    // Deletion identifies the entry by name, whereas the change and overwrite events below
    // identify it by node.
    explicit evUICUtilSDDeleteCatalogEntry(const std::string& name) : name(name) {}
    std::string name;
};

// Like the error event it carries nothing, so it does not say which request succeeded.
class evUICUtilSDSuccess : public OMTypedEvent<evUICUtilSDSuccess, evUICUtilSDSuccess_id> {};

class evUICUtilSDChangeCatalogEntry
    : public OMTypedEvent<evUICUtilSDChangeCatalogEntry, evUICUtilSDChangeCatalogEntry_id> {
public:
    // Differs from the overwrite event by the extra flag, which is stored as given and not
    // interpreted here.
    evUICUtilSDChangeCatalogEntry(const PCC::NodePtr& entry, const SDDI::PropertiesPtr& data, bool flag)
        : entry(entry), data(data), flag(flag) {}
    PCC::NodePtr entry;
    SDDI::PropertiesPtr data;
    bool flag;
};

class evUICUtilSDReceiveEntryName : public OMTypedEvent<evUICUtilSDReceiveEntryName, evUICUtilSDReceiveEntryName_id> {
public:
    explicit evUICUtilSDReceiveEntryName(const std::string& name) : name(name) {}
    std::string name;
};

// Carries no name, so the receiver must take the name to work on from elsewhere.
class evUICUtilSDMakeUniqueEntryName
    : public OMTypedEvent<evUICUtilSDMakeUniqueEntryName, evUICUtilSDMakeUniqueEntryName_id> {};

class evUICUtilSDOverwriteCatalogEntry
    : public OMTypedEvent<evUICUtilSDOverwriteCatalogEntry, evUICUtilSDOverwriteCatalogEntry_id> {
public:
    evUICUtilSDOverwriteCatalogEntry(const PCC::NodePtr& entry, const SDDI::PropertiesPtr& data)
        : entry(entry), data(data) {}
    PCC::NodePtr entry;
    SDDI::PropertiesPtr data;
};

// The bulk events carry no folder, so their scope depends on the receiver. The recursive variant
// is a type of its own and not a flag on this one; its id, 13031, stands at the end of the enum.
class evUICUtilSDDeleteAllCatalogEntries
    : public OMTypedEvent<evUICUtilSDDeleteAllCatalogEntries, evUICUtilSDDeleteAllCatalogEntries_id> {};
class evUICUtilFinished : public OMTypedEvent<evUICUtilFinished, evUICUtilFinished_id> {};
class evUICUtilSDEmptyAllCatalogEntries
    : public OMTypedEvent<evUICUtilSDEmptyAllCatalogEntries, evUICUtilSDEmptyAllCatalogEntries_id> {};
class evUICUtilTestSoundOn : public OMTypedEvent<evUICUtilTestSoundOn, evUICUtilTestSoundOn_id> {};
class evUICUtilTestSoundOff : public OMTypedEvent<evUICUtilTestSoundOff, evUICUtilTestSoundOff_id> {};

// A typed box request queued to the message-box service while closes are pending, by the
// request's identity; holds one reference of the message, released with the event.
class evUICUtilMessageBoxShow : public OMTypedEvent<evUICUtilMessageBoxShow, evUICUtilMessageBoxShow_id> {
public:
    evUICUtilMessageBoxShow(UICI::CMsgUICMessageBoxShow* message, uint64_t request)
        : message(message), request(request) {
        // The message must not be null, as it is used without a check. This reference is matched
        // by the release() in the destructor: if two events are queued for one message, each holds
        // its own.
        message->addRef();
    }
    ~evUICUtilMessageBoxShow() override { message->release(); }
    // A member-wise copy would share the pointer without calling addRef(), and the two destructors
    // would then release one reference too many.
    evUICUtilMessageBoxShow(const evUICUtilMessageBoxShow&) = delete;
    evUICUtilMessageBoxShow& operator=(const evUICUtilMessageBoxShow&) = delete;

    UICI::CMsgUICMessageBoxShow* message;
    uint64_t request;
};

class evUICUtilSDDeleteAllCatalogEntriesRecursively
    : public OMTypedEvent<evUICUtilSDDeleteAllCatalogEntriesRecursively,
                          evUICUtilSDDeleteAllCatalogEntriesRecursively_id> {};

}  // namespace UICUtil
