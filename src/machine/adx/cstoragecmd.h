#pragma once
// What the host's storage commands share: the path split, the device lookup,
// the catalogue root and the folder walk, the default answers of the storage
// callbacks, the persistence results and the trace previews.
//
// Devices, catalogues and readers answer on other threads and may answer after
// the service has deleted the command (after its time-out). They are therefore
// handed the command's link, never the command: the link forwards under its
// lock until the command is detached (before it is deleted), and outlives the
// command until the last request made through it has been answered.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "adx/ccmdbase.h"
#include "adx/iadxemmreaderdonecallback.h"
#include "pari/paramids.h"
#include "pcc/ccatalogfolder.h"
#include "pcc/icatalogvisitor.h"
#include "pcc/iconstcatalogvisitor.h"
#include "plai/ireceivedatacb.h"
#include "sddi/idevicenotificationcb.h"
#include "sddi/ilogicdeviceclientcb.h"

namespace PARI {
class CParameter;
}

namespace SDDI {
class ILogicDevice;
}

namespace ADX {

class CStorageCmd : public CCmdBase,
                    public PLAI::IReceiveDataCB,
                    public PCC::ICatalogVisitor,
                    public PCC::IConstCatalogVisitor,
                    public SDDI::IDeviceNotificationCB,
                    public SDDI::ILogicDeviceClientCB,
                    public IAdxEmmReaderDoneCallback {
public:
    // Message codes shared by the storage commands.
    static constexpr int32_t kNoObject = 7;
    static constexpr int32_t kNoEntry = 16;
    static constexpr int32_t kDeviceError = 17;
    static constexpr int32_t kNoDevice = 20;
    static constexpr int32_t kNoDeviceName = 21;
    static constexpr int32_t kNotAllowed = 25;
    // Catalogue properties the commands read and set.
    static constexpr uint16_t kThumbnail = PARI::TQX_THUMBNAIL;
    static constexpr uint16_t kColourInformation = PARI::EBY_DESIGN_COLOR_INFORMATION;
    // A byte-array property holds at most this many bytes.
    static constexpr std::size_t kMaxPropertyBytes = 0xFFFF;

    // The storage side's way back to a command (see above).
    class CLink : public SDDI::IDeviceNotificationCB,
                  public SDDI::ILogicDeviceClientCB,
                  public IAdxEmmReaderDoneCallback {
    public:
        explicit CLink(CStorageCmd* command) : command_(command) {}
        // One more answer or reader to wait for.
        void expect() { count_.fetch_add(1); }
        // The command is gone: later calls are dropped.
        void revoke();
        void release();
        // Runs fn on the command under the lock; false when the command is gone.
        // A finish within fn is reported when fn is over (and the command has
        // stopped walking), so the service never answers while fn runs.
        template <typename F>
        bool withCommand(F fn) {
            std::lock_guard<std::recursive_mutex> guard(lock_);
            if (command_ == nullptr) return false;
            command_->holdDone();
            fn(*command_);
            command_->releaseDone();
            return true;
        }

        void deviceNotificationKnownDevices(SDDI::CDeviceEnumerator* devices) override;
        void deviceNotificationOnActivated(SDDI::ILogicDevice*) override {}
        void deviceNotificationOnPassivated(SDDI::ILogicDevice*) override {}
        void deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) override;
        void logicDeviceCatalogChanged(const PCC::FolderPtr& folder) override;
        void logicDeviceError() override;
        void logicDeviceReceiveEntry(const PCC::NodePtr& entry) override;
        void logicDeviceReceiveEntryName(const std::string& name) override;
        void logicDeviceReceiveFolder(const PCC::FolderPtr& folder) override;
        void logicDeviceReceiveReader(const SDDI::ReaderPtr& reader) override;
        void logicDeviceReceiveWriter(const SDDI::WriterPtr& writer) override;
        void logicDeviceSuccess() override;
        void onCancel() override;
        void onReadDone() override;

    private:
        ~CLink() override = default;
        // Forwards an answer, then drops the count it held.
        template <typename F>
        void answer(F fn) {
            withCommand(fn);
            release();
        }

        std::recursive_mutex lock_;
        CStorageCmd* command_;
        std::atomic<int32_t> count_{1};
    };

    ~CStorageCmd() override;

    // Revokes the link: waits for a storage answer in progress on another thread.
    void detach() override;
    bool isAsync() override { return true; }
    // The answer built, else the status answer false with the message code.
    std::string& getResult(std::string& out) override;

    // IReceiveDataCB: 1 success; 0 -> 3, 2 -> 7, 3 -> 9, any other -> 4.
    void onDataReceived(SERI::IComplexType*) override {}
    void onResult(int32_t result) override;

    void deviceNotificationKnownDevices(SDDI::CDeviceEnumerator* devices) override;
    void deviceNotificationOnActivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationOnPassivated(SDDI::ILogicDevice*) override {}
    // Absent: the "device is null" warning and 20; else opens the catalogue.
    void deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) override;

    void logicDeviceCatalogChanged(const PCC::FolderPtr&) override {}
    void logicDeviceError() override { finish(kDeviceError); }
    void logicDeviceReceiveEntry(const PCC::NodePtr& entry) override { visitEntry(entry); }
    void logicDeviceReceiveEntryName(const std::string&) override {}
    // Keeps the first folder as the catalogue root and visits it.
    void logicDeviceReceiveFolder(const PCC::FolderPtr& folder) override;
    void logicDeviceReceiveReader(const SDDI::ReaderPtr&) override {}
    void logicDeviceReceiveWriter(const SDDI::WriterPtr&) override {}
    void logicDeviceSuccess() override {}

    void onCancel() override {}
    void onReadDone() override {}

    // Both visitors run the same handlers.
    void visitEntry(const PCC::NodeConstPtr& entry) override;
    void visitFolder(const PCC::FolderConstPtr& folder) override;
    using PCC::ICatalogVisitor::visitEntry;
    using PCC::ICatalogVisitor::visitFolder;

    // A text of 40 characters or more as its first 20, " ... " and its last 20.
    static std::string shortened(const std::string& text);
    // Base64 of the first and last 25 bytes from 50 bytes on, else of all, shortened.
    static std::string base64Preview(const std::string& bytes);
    // ASCII upper case.
    static std::string upper(std::string text);
    // A byte-array parameter of at most kMaxPropertyBytes bytes.
    static MMU::CRcPtr<PARI::CParameter> bytesParameter(uint16_t id, const std::string& bytes);
    // The bytes of a byte-array property; false without one.
    static bool propertyBytes(const PCC::CCatalogNode& node, uint16_t id, std::string& out);

protected:
    // nullText and foundText name the command in the device lookup's traces
    // (empty: no trace).
    CStorageCmd(std::string nullText, std::string foundText);

    // Normalises the path and splits it into the device name, the folder path
    // and the entry name (upper-cased when asked); sets at root.
    void splitPath(std::string path, bool upperEntry);
    // Reads a request whose one field is "Path" into path (valid once read);
    // another field is skipped with the warning unknownBefore + tag + unknownAfter.
    void readPath(BTI::ITypedReader& request, uint32_t fieldsLength, std::string& path,
                  const std::string& unknownBefore, const std::string& unknownAfter = {});
    // Asks the storage-device manager for the device of the device name.
    void lookUpDevice();
    // Every request to a device or reader is handed this (one answer each).
    CLink* client();
    // The status answer true and finish(0).
    void succeed();

    // One step of the folder walk. Ignored: nothing to do at this visit;
    // Failed: finished with 17; Target: current is the target folder; Deeper:
    // current is to be visited again with the next component.
    enum class EWalk { eIgnored, eFailed, eTarget, eDeeper };
    EWalk walk(const PCC::FolderPtr& folder, PCC::FolderPtr& current);
    // Hands each child of folder, in the order of the property, to the
    // visitors; a finished command stops.
    void visitChildren(const PCC::FolderPtr& folder, int32_t property = PCC::TQX_CATALOG_NODE_NAME);
    // Takes the first component off the folder path.
    std::string takeComponent();

    std::string deviceName_;
    std::string folderPath_;
    std::string entryName_;
    bool valid_ = false;
    bool atRoot_ = false;
    bool found_ = false;
    SDDI::ILogicDevice* device_ = nullptr;

private:
    std::string nullText_;
    std::string foundText_;
    CLink* link_;
};

}  // namespace ADX
