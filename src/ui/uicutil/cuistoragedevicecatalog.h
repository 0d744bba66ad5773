#pragma once
// The UI's browser of one storage device: acquires the device by name, lists one folder of its
// catalogue as the nodes of a value model (the value is the selected row), and runs the entry
// operations one at a time through its statechart on the UI thread.
//
//   StorageDevice  -- evUICUtilTerminate: the end
//     uninitialized  -- evUICUtilInitialize / register --> acquireDevice
//     initialized    -- evUICUtilDeinitialize / release --> uninitialized
//       acquireDevice       -- evUICUtilSDReceiveDevice [the device last asked for] / setDevice
//                              --> storageDeviceValid
//       storageDeviceValid  (entered with openCatalog)
//         activated   -- evUICUtilDevicePassivated --> passivated
//           idleCatalog and one state per entry operation (createAndWriteEntry with
//           waitForEntry and entryReceived; changeEntry with its 10 s time-out)
//         passivated  -- evUICUtilDeviceActivated --> activated
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "pari/creadparamset.h"
#include "pari/paramids.h"
#include "pcc/ccatalogfolder.h"
#include "pcc/iconstcatalogvisitor.h"
#include "sddi/cdevicecatalogreader.h"
#include "sddi/cdevicecatalogwriter.h"
#include "sddi/cnodeproperties.h"
#include "sddi/csynchronousstoragedevicecatalog.h"
#include "uici/iuithing.h"
#include "uif/cuifvaluemodel.h"

namespace SDDI {
class IDeviceMGR;
class ILogicDevice;
}  // namespace SDDI

namespace UICUtil {

class CUISDClientCB;
class CUISDNotificationCB;

// The pointer a counted pointer holds, null when it holds none.
template <class T>
const T* raw(const MMU::CRcPtrConst<T>& pointer) {
    return pointer.isNull() ? nullptr : pointer.get();
}
template <class T>
T* raw(const MMU::CRcPtr<T>& pointer) {
    return pointer.get();
}

class CUIStorageDeviceCatalog : public OMReactive, public UICI::IUIBehavior, public UIF::CUIFValueModel {
public:
    using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;

    class ICatalogCB;
    class CNodePresentationModel;
    class CGoToParentFolderModel;
    class CModelDeviceState;
    class CCheckCatalogNodeType;
    class CSelectedNodePresentationModel;
    class CModelDeviceFreeSpacePercentage;
    class CModelHasEntries;
    class CModelFilterResult;
    class CSelectedFolderPresentationModel;
    class CModelFolderNameLookup;
    class CActionOpenDevice;
    class CActionSetFilterProperty;
    class CActionDeleteAllEntries;

    // Placeholder bits: an "Empty" entry before the listed nodes, after them.
    enum : uint32_t { kPlaceholderFirst = 1, kPlaceholderLast = 2 };
    // The node flag that marks a placeholder entry.
    static constexpr uint32_t kPlaceholderNode = 1;
    static constexpr int32_t kThumbnailId = PARI::TQX_THUMBNAIL;
    static constexpr int32_t kNodeNameId = 76;
    static constexpr int32_t kSidewayMotionId = 120;
    static constexpr int32_t kNodeIndexId = 195;
    static constexpr int32_t kHelpId = 346;
    static constexpr int32_t kChangeTimeoutMs = 10000;

    // The current folder's content as shown: filtered, sorted, with placeholders; rebuilt when
    // read after an invalidation.
    class CCatalogNodeList {
    public:
        explicit CCatalogNodeList(CUIStorageDeviceCatalog* catalog) : catalog_(catalog) {}
        void invalidate(const PCC::FolderConstPtr& folder);
        void forget();
        size_t size();
        PCC::NodeConstPtr at(size_t index);
        bool empty();
        void erase(size_t index);
        const std::vector<PCC::NodeConstPtr>& nodes();
        const PCC::FolderConstPtr& folder() const { return folder_; }

    private:
        void rebuild();

        std::vector<PCC::NodeConstPtr> nodes_;
        PCC::FolderConstPtr folder_;
        bool stale_ = true;
        CUIStorageDeviceCatalog* catalog_;
    };

    explicit CUIStorageDeviceCatalog(OMThread* thread = nullptr);
    ~CUIStorageDeviceCatalog() override;

    // Both bases bring an allocator: the catalogue comes from the UI's small-object pool.
    static void* operator new(size_t size) { return UIF::CUIFSmallObject::operator new(size); }
    static void operator delete(void* block, size_t size) { UIF::CUIFSmallObject::operator delete(block, size); }

    // Reactive face: called by the notification callback on the device thread.
    virtual void receiveDevice(SDDI::ILogicDevice* device);
    virtual void deviceActivated();
    virtual void devicePassivated();
    virtual PCC::NodeConstPtr selectNodeByProperty(const ParameterPtr& parameter, bool notify);
    virtual PCC::NodeConstPtr selectEntryByProperty(const ParameterPtr& parameter, bool notify);

    // Thing face.
    bool create() override;
    void deinitialize(UICI::CUIConfirmationTokenRef token) override;
    void initialize(UICI::CUIConfirmationTokenRef token) override;
    bool resolveRelations() override { return isStarted(); }
    // Fetches the storage-device manager; true either way.
    bool isStarted();
    // The thing's end releases the own value-model reference; once the statechart has ended,
    // the framework's end of the object.
    void terminate() override;
    bool attachThread(OMThread* thread) override;
    void start() override {}

    // Value-model face.
    float value() override { return static_cast<float>(selection_); }
    void setValue(float x) override;
    float maximum() override;
    float minimum() override { return 0; }
    UIF::CUIFPresentationModel* modelForValue(float x) override;
    bool isEnabled() override;
    void setEnabled(bool on) override;
    void notifyObservers() override;
    void destroyIfUnreferenced() override;

    void setCallback(ICatalogCB* callback);
    ICatalogCB* callback() const { return callback_; }
    void setPlaceholderMode(uint32_t bits, bool on);
    void setEntryTextProperty(int32_t id) { entryTextProperty_ = id; }
    void setFolderTextProperty(int32_t id) { folderTextProperty_ = id; }
    void setNameWithoutThumbnail(bool on) { nameWithoutThumbnail_ = on; }
    // Entries without a label of their own (no text property) are named by their file name.
    void setNameWhenUnlabelled(bool on) { nameWhenUnlabelled_ = on; }
    void setSortOrder(int32_t id, bool ascending);
    void setFilterProperty(const ParameterPtr& parameter);
    void setEnablingCondition(const ParameterPtr& parameter);

    void openDevice(const char* name, const ParameterPtr& parameter, bool notify);
    void requestFolder(const PCC::FolderConstPtr& folder);
    void postCatalogChanged(const PCC::FolderPtr& folder);
    void openEntryReader(const PCC::NodePtr& node);
    void openEntryWriter(const PCC::NodePtr& node);
    void createAndWriteEntry(const std::string& name, const SDDI::PropertiesPtr& properties);
    void overwriteEntry(const PCC::NodePtr& node, const SDDI::PropertiesPtr& properties);
    void changeEntry(const PCC::NodePtr& node, const SDDI::PropertiesPtr& properties, bool discard);
    void deleteEntry(const std::string& name);
    void deleteAllEntries();
    void deleteAllEntriesRecursively();
    void emptyAllEntries();
    void makeUniqueEntryName();

    // Answers of the device, from the client callback on the device thread.
    void receiveFolder(const PCC::FolderPtr& folder);
    void receiveEntry(const PCC::NodePtr& node);
    void receiveEntryName(const std::string& name);
    void receiveReader(const SDDI::ReaderPtr& reader);
    void receiveWriter(const SDDI::WriterPtr& writer);
    void deviceSuccess();
    void deviceError();

    PCC::NodeConstPtr nodeAt(int32_t index);
    int32_t indexOfNode(const PCC::CCatalogNode* node);
    int32_t indexOfName(const std::string& name);
    PCC::NodeConstPtr findNodeByName(const std::string& name);
    int32_t countMatchingEntries(const ParameterPtr& parameter);
    bool hasEntries();
    bool removeNodeByName(const std::string& name);

    static bool matchesFilter(const PCC::CCatalogNode* node, const PARI::CParameter* parameter);
    static bool matchesCondition(const PCC::CCatalogNode* node, const PARI::CParameter* parameter);
    static bool matchesAllConditions(const PCC::CCatalogNode* node, const PARI::IParameterSet& set);
    // The node's own name without its extension: Star.exp gives Star, and an archive's member
    // "Practical.zip|01_Straight.xml" 01_Straight; names of fewer than 5 characters stay whole.
    static std::string nameWithoutExtension(const PCC::CCatalogNode* node);

    const PCC::FolderConstPtr& currentFolder() const { return currentFolder_; }
    const PCC::FolderConstPtr& parentFolder() const { return parentFolder_; }
    const PCC::FolderConstPtr& rootFolder() const { return rootFolder_; }
    const char* deviceName() const { return deviceName_.load(); }
    SDDI::ILogicDevice* device() const { return device_.load(); }
    SDDI::IDeviceMGR* deviceManager() const { return deviceManager_; }
    const PARI::CReadParamSet& enablingConditions() const { return conditions_; }
    bool enabledFlag() const { return enabled_; }
    int32_t folderTextProperty() const { return folderTextProperty_; }
    CUISDClientCB* clientCB() const { return clientCB_; }
    CUISDNotificationCB* notificationCB() const { return notificationCB_; }

    CGoToParentFolderModel* goToParentFolderModel() const { return goToParent_; }
    CModelDeviceFreeSpacePercentage* freeSpaceModel() const { return freeSpace_; }
    CModelHasEntries* hasEntriesModel() const { return hasEntriesModel_; }
    CSelectedNodePresentationModel* selectedNodeModel() const { return selectedNode_; }
    CSelectedFolderPresentationModel* selectedFolderModel();
    CModelDeviceState* deviceStateModel(const char* name);
    CModelFilterResult* filterModel(const ParameterPtr& parameter);
    CModelFolderNameLookup* createFolderNameLookup(const char* names, bool topLevel);
    CActionOpenDevice* createOpenDeviceAction(const char* name, const ParameterPtr& parameter);
    CActionSetFilterProperty* createSetFilterPropertyAction(const ParameterPtr& parameter);
    CActionDeleteAllEntries* createDeleteAllEntriesAction();

    // The innermost active state's name ("idleCatalog", ...), for traces and tests.
    const char* stateName() const { return chart_.getCurrentStateName(""); }

    void refresh();
    void setCurrentFolder(const PCC::FolderConstPtr& folder);

private:
    using C = CUIStorageDeviceCatalog;

    void buildChart();
    void changeSelection(int32_t index);
    void handToCallback(const PCC::NodeConstPtr& node);
    void forgetNodeModels();
    void invalidateFreeSpace();
    void detachCallbacks();

    // Statechart actions.
    void openCatalog();
    void reopenCatalog();
    void forgetCatalog();
    void registerWithDeviceManager(UICI::CUIConfirmationTokenRef& token);
    void releaseDevice(UICI::CUIConfirmationTokenRef& token);
    void requestDevice(const char* name, const ParameterPtr& parameter, bool notify);
    void setDevice(SDDI::ILogicDevice* device);
    void reportError(const char* text);
    void takeFolder(const PCC::FolderPtr& folder);
    void catalogChanged(const PCC::FolderPtr& folder);
    void deleteFirst();
    void emptyNext();
    void takeRootFolder(const PCC::FolderPtr& folder);
    void notifyDeviceStateModels();
    void setRemembered(const PCC::NodePtr& node);
    PCC::NodePtr remembered() const;

    uint32_t placeholders_ = 0;
    CCatalogNodeList nodes_;
    PCC::FolderConstPtr currentFolder_;
    PCC::FolderConstPtr parentFolder_;
    // Read by the notification callback on the device thread.
    std::atomic<const char*> deviceName_{nullptr};
    int32_t entryTextProperty_ = kNodeNameId;
    PARI::CReadParamSet conditions_;
    ParameterPtr filter_;
    int32_t folderTextProperty_ = kNodeNameId;
    bool enabled_ = true;
    bool sortAscending_ = true;
    int32_t sortProperty_ = -1;
    PCC::FolderConstPtr rootFolder_;
    int32_t selection_ = -1;
    bool nameWithoutThumbnail_ = false;
    bool nameWhenUnlabelled_ = false;
    bool notifyOnSelect_ = false;
    ParameterPtr pendingSelection_;
    SDDI::CSynchronousStorageDeviceCatalog::CDeleteEntries* deleter_ = nullptr;
    CGoToParentFolderModel* goToParent_ = nullptr;
    CModelDeviceFreeSpacePercentage* freeSpace_ = nullptr;
    std::vector<CModelDeviceState*> deviceStates_;
    std::vector<CModelFilterResult*> filterResults_;
    CModelHasEntries* hasEntriesModel_ = nullptr;
    std::vector<CNodePresentationModel*> nodeModels_;
    CSelectedFolderPresentationModel* selectedFolder_ = nullptr;
    CSelectedNodePresentationModel* selectedNode_ = nullptr;
    CUISDClientCB* clientCB_ = nullptr;
    CUISDNotificationCB* notificationCB_ = nullptr;
    ICatalogCB* callback_ = nullptr;
    SDDI::IDeviceMGR* deviceManager_ = nullptr;
    std::atomic<SDDI::ILogicDevice*> device_{nullptr};
    OMStatechartOf<CUIStorageDeviceCatalog> chart_{this, "CUIStorageDeviceCatalog"};
};

// How a sub-application takes part in a catalogue: it filters the listed nodes, learns the
// picked node, supplies thumbnails, reads and writes entry data when handed a reader or a writer,
// and hears when operations end or fail.
class CUIStorageDeviceCatalog::ICatalogCB : public PCC::IConstCatalogVisitor {
public:
    ~ICatalogCB() override = default;

    void visitEntry(const PCC::NodeConstPtr& entry) override = 0;
    void visitFolder(const PCC::FolderConstPtr& folder) override = 0;
    virtual void onCatalogError() {}
    virtual void onOperationDone() {}
    virtual void onEntryRead(const SDDI::ReaderPtr& /*reader*/, const PCC::NodePtr& /*entry*/) {}
    virtual void onEntryWritten(const SDDI::WriterPtr& /*writer*/, const PCC::NodePtr& /*entry*/) {}
    virtual bool acceptEntry(const PCC::NodeConstPtr& /*entry*/) { return true; }
    virtual bool acceptFolder(const PCC::FolderConstPtr& /*folder*/) { return true; }
    virtual void onCurrentFolderChanged(const PCC::FolderConstPtr& /*folder*/) {}
    virtual ParameterPtr entryData(SDDI::ILogicDevice* /*device*/, const PCC::FolderConstPtr& /*folder*/,
                                   const PCC::NodeConstPtr& /*entry*/) {
        return {};
    }
    virtual void onUniqueEntryName(const std::string& /*name*/) {}

    CUIStorageDeviceCatalog* catalog() const { return catalog_; }
    void setCatalog(CUIStorageDeviceCatalog* catalog) { catalog_ = catalog; }
    const PCC::NodePtr& rememberedEntry() const { return remembered_; }
    void setRememberedEntry(const PCC::NodePtr& node) { remembered_ = node; }

    // Requests; each does nothing while no catalogue is bound.
    void openEntry(const PCC::NodePtr& node);
    void openEntryForWriting(const PCC::NodePtr& node);
    void changeEntry(const PCC::NodePtr& node, const SDDI::PropertiesPtr& properties, bool discard);
    void overwriteEntry(const PCC::NodePtr& node, const SDDI::PropertiesPtr& properties);
    void saveEntry(const std::string& name, const SDDI::PropertiesPtr& properties);
    void deleteEntry(const std::string& name);
    void deleteAllEntries();
    void emptyAllEntries();
    void requestUniqueEntryName();

private:
    PCC::NodePtr remembered_;
    CUIStorageDeviceCatalog* catalog_ = nullptr;
};

}  // namespace UICUtil
