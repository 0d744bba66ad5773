#pragma once
// Blocking access to one storage device's catalogue: looks the device up by
// name, opens its catalogue and waits for the root, then sends one request at
// a time and waits for its answer. Never on the storage-device thread; one
// caller at a time.
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "pcc/ccatalogfolder.h"
#include "pcc/iconstcatalogvisitor.h"
#include "sddi/idevicenotificationcb.h"
#include "sddi/ilogicdeviceclientcb.h"
#include "sddi/cnodeproperties.h"

class OMOSEventFlag;

namespace PARI {
class CParameter;
class IParameterSet;
}  // namespace PARI

namespace SDDI {

class ILogicDevice;

class CSynchronousStorageDeviceCatalog : public IDeviceNotificationCB, public ILogicDeviceClientCB {
public:
    // Counts the entries below a folder (of its sub-folders too when recursive).
    class CCountEntries : public PCC::IConstCatalogVisitor {
    public:
        CCountEntries(const PCC::FolderConstPtr& folder, bool recursive);
        uint32_t getCount() const { return count_; }
        void visitEntry(const PCC::NodeConstPtr& entry) override;
        void visitFolder(const PCC::FolderConstPtr& folder) override;

    private:
        uint8_t descend_ = 1;
        uint32_t count_ = 0;
        uint8_t recursive_;
    };

    // Collects the entries of a folder (of the whole subtree when recursive)
    // and deletes them one request at a time; folders stay.
    class CDeleteEntries : public PCC::IConstCatalogVisitor, public ILogicDeviceClientCB {
    public:
        CDeleteEntries(ILogicDevice* device, const PCC::FolderConstPtr& folder, bool recursive);
        ~CDeleteEntries() override;
        CDeleteEntries(const CDeleteEntries&) = delete;
        CDeleteEntries& operator=(const CDeleteEntries&) = delete;

        // Deletes the first collected entry and waits; true while more remain.
        bool deleteNext();

        void visitEntry(const PCC::NodeConstPtr& entry) override;
        void visitFolder(const PCC::FolderConstPtr& folder) override;

        void logicDeviceCatalogChanged(const PCC::FolderPtr&) override {}
        void logicDeviceError() override;
        void logicDeviceReceiveEntryName(const std::string&) override {}
        void logicDeviceReceiveFolder(const PCC::FolderPtr&) override {}
        void logicDeviceReceiveReader(const ReaderPtr&) override {}
        void logicDeviceReceiveWriter(const WriterPtr&) override {}
        void logicDeviceSuccess() override;

    private:
        void answer();

        std::vector<std::pair<std::string, PCC::FolderPtr>> pending_;
        OMOSEventFlag* flag_;
        std::mutex signalling_;
        uint8_t descend_ = 1;
        uint8_t recursive_;
        ILogicDevice* device_;
    };

    // Finds a folder carrying a property, the start folder first.
    class CFindFolder : public PCC::IConstCatalogVisitor {
    public:
        CFindFolder(const PCC::FolderConstPtr& start, const MMU::CRcPtr<PARI::CParameter>& parameter);
        const PCC::FolderPtr& getFound() const { return found_; }
        void visitEntry(const PCC::NodeConstPtr&) override {}
        void visitFolder(const PCC::FolderConstPtr& folder) override;

    private:
        PCC::FolderPtr found_;
        MMU::CRcPtr<PARI::CParameter> parameter_;
    };

    explicit CSynchronousStorageDeviceCatalog(const std::string& deviceName);
    CSynchronousStorageDeviceCatalog(const std::string& deviceName, PARI::IParameterSet* filter);
    // Sends nothing; a null device is fatal.
    CSynchronousStorageDeviceCatalog(ILogicDevice* device, const PCC::FolderPtr& root);
    virtual ~CSynchronousStorageDeviceCatalog();
    CSynchronousStorageDeviceCatalog(const CSynchronousStorageDeviceCatalog&) = delete;
    CSynchronousStorageDeviceCatalog& operator=(const CSynchronousStorageDeviceCatalog&) = delete;

    PCC::NodePtr createEntry(const PCC::FolderPtr& folder, const std::string& name, const PropertiesPtr& properties);
    PCC::NodePtr changeCatalogEntry(const PCC::NodePtr& entry, const PropertiesPtr& properties, bool deleteData);
    PCC::FolderPtr changeCatalogFolder(const PCC::FolderPtr& folder, const PropertiesPtr& properties);
    // True once asked, whatever the device answered.
    bool deleteEntry(const PCC::NodePtr& entry);
    virtual void deleteEntries(const PCC::FolderPtr& folder, bool recursive);
    virtual PCC::NodePtr findNodeByProperties(const PCC::FolderPtr& start, const PARI::IParameterSet* set);
    virtual PCC::NodePtr findNodeByProperty(const PCC::FolderPtr& start,
                                            const MMU::CRcPtr<PARI::CParameter>& parameter);
    virtual PCC::FolderPtr findFolder(const PCC::FolderPtr& start, const MMU::CRcPtr<PARI::CParameter>& parameter);
    virtual ReaderPtr openReader(const PCC::NodePtr& entry);
    virtual WriterPtr openWriter(const PCC::NodePtr& entry);
    virtual uint32_t countEntries(const PCC::FolderPtr& folder, bool recursive);
    const PCC::FolderPtr& getRootFolder() const { return root_; }
    ILogicDevice* getDevice() const { return device_; }
    void resetAnswers();

    // IDeviceNotificationCB
    void deviceNotificationKnownDevices(CDeviceEnumerator* devices) override;
    void deviceNotificationOnActivated(ILogicDevice*) override {}
    void deviceNotificationOnPassivated(ILogicDevice*) override {}
    void deviceNotificationReceiveDevice(ILogicDevice* device) override;

    // ILogicDeviceClientCB
    void logicDeviceCatalogChanged(const PCC::FolderPtr&) override {}
    void logicDeviceError() override;
    void logicDeviceReceiveEntry(const PCC::NodePtr& entry) override;
    void logicDeviceReceiveEntryName(const std::string&) override {}
    void logicDeviceReceiveFolder(const PCC::FolderPtr& folder) override;
    void logicDeviceReceiveReader(const ReaderPtr& reader) override;
    void logicDeviceReceiveWriter(const WriterPtr& writer) override;
    void logicDeviceSuccess() override;

private:
    void open(const std::string& deviceName, PARI::IParameterSet* filter);
    void wait();
    void answer();

    PCC::NodePtr entry_;
    ReaderPtr reader_;
    WriterPtr writer_;
    OMOSEventFlag* flag_;
    // Held while an answer is signalled and by the destructor: the waiter may
    // wake and destroy the object before the signalling call has returned.
    std::mutex signalling_;
    PCC::FolderPtr folder_;
    PCC::FolderPtr root_;
    ILogicDevice* device_ = nullptr;
};

}  // namespace SDDI
