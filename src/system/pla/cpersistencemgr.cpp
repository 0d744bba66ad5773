/*
 * Brings the persistence subsystem up and down in phases and passes persistence requests on to the
 * object store. doCreateSubSystem builds and starts the store first, because the storage devices
 * made from the table below are given a pointer to it. doResolveRelations and doInitialize then
 * find the device manager and register the devices with it. Shutting down runs the other way: the
 * devices are let go before the store is finished and deleted. The request methods work between
 * those two ends, and the store must exist when they are called.
 */
#include "pla/cpersistencemgr.h"

#include "fsawin32/cfileaccessfactory.h"
#include "pla/platrace.h"
#include "platform/filesystem.h"
#include "pla/carchivebaseddevice.h"
#include "pla/cclasscatalog.h"
#include "pla/cfilebaseddevice.h"
#include "pla/cinternalstorage.h"
#include "pla/cstoragehandler.h"
#include "pla/cxmlfiledevice.h"
#include "pla/iclassclass.h"
#include "sddi/idevicemgr.h"
#include "pla/czipfilehandler.h"
#include "fatal/assertionfailed.h"

namespace PLA {

namespace {

// Which device class a row becomes. file and archive fix it, while practical is settled at start
// by the archive name that the class catalogue gives.
enum class EKind { archive, file, practical };

// One storage device to create. Rows with the same className and rootListId share one topmost
// list, in which each device finds its own root folder by deviceName.
struct CDeviceRow {
    EKind kind;
    const char* className;
    const char* deviceName;
    uint16_t rootListId;
    const char* folderPath;
};

constexpr const char* kSew = "INTERN_SEW_STITCHES";
constexpr const char* kEby = "INTERN_EBY_DESIGNS";
constexpr const char* kSewFolder = "SEW_DATA\\INTERN_SEW_STITCHES";
constexpr const char* kEbyFolder = "EBY_DATA\\INTERN_EBY_DESIGNS";
constexpr const char* kEbyUserFolder = "EBY_DATA\\INTERN_EBY_DESIGNS\\EmbroideryUserDesigns";

// Devices are created, and later registered, in the order of these rows. The embroidery rows show
// how the list ids go down the folders: INTERN_EBY_DESIGNS is found in list 1,
// EmbroideryUserDesigns in list 2, and Motifs, which lies below EmbroideryUserDesigns, in list 3.
constexpr CDeviceRow kDevices[] = {
    {EKind::archive, kSew, "INTERN_SEW_STITCHES", 1, "SEW_DATA"},
    {EKind::archive, kSew, "SewAlphabets", 2, kSewFolder},
    {EKind::archive, kSew, "Buttonhole", 2, kSewFolder},
    {EKind::archive, kSew, "Decorative", 2, kSewFolder},
    {EKind::archive, kSew, "Quilt", 2, kSewFolder},
    {EKind::practical, kSew, "Practical", 2, kSewFolder},
    {EKind::archive, kSew, "Personal", 2, kSewFolder},
    {EKind::archive, kSew, "MyCombination", 2, kSewFolder},
    {EKind::archive, kSew, "PatternFamilies", 2, kSewFolder},
    {EKind::archive, kSew, "Utility", 2, kSewFolder},
    {EKind::archive, kSew, "DQP", 2, kSewFolder},
    {EKind::file, kEby, "INTERN_EBY_DESIGNS", 1, "EBY_DATA"},
    {EKind::file, kEby, "EmbroideryUserDesigns", 2, kEbyFolder},
    {EKind::file, kEby, "EbyAlphabets", 3, kEbyUserFolder},
    {EKind::file, kEby, "Motifs", 3, kEbyUserFolder},
    {EKind::file, kEby, "MyDesign", 3, kEbyUserFolder},
    {EKind::file, kEby, "EmbroideryTestDesigns", 2, kEbyFolder},
    {EKind::archive, kSew, "SrcFeedDogBalanceStitches", 2, kSewFolder},
    {EKind::archive, kSew, "SrcDurationRunStitches", 2, kSewFolder},
    {EKind::archive, kSew, "PTButtonhole", 2, kSewFolder},
    {EKind::archive, kSew, "PTFeedDogBalanceStitches", 2, kSewFolder},
};

// The catalogue names a ZIP archive for the class "Practical".
bool practicalIsAnArchive() {
    CClassCatalog catalogue;
    IClassClass* practical = catalogue.findClass("Practical");
    // The match is case-sensitive and finds ".zip" anywhere in the name. A missing class counts as
    // no archive, so the practical row then becomes a CArchiveBasedDevice.
    return practical != nullptr && practical->getArchiveName().find(".zip") != std::string::npos;
}

}  // namespace

// Constructor and destructor are defined here because the header only declares CStorageHandler and
// CZIPFileHandler, and a unique_ptr needs the complete type to delete its object.
CPersistenceMGR::CPersistenceMGR() = default;

// The devices go first since they were given the store's pointer. After doPrepareTerminate the
// device list is already empty and the first call does nothing.
CPersistenceMGR::~CPersistenceMGR() {
    releaseStorageDevices();
    zipHandler_.reset();
    storageHandler_.reset();
}

void CPersistenceMGR::doCreateSubSystem() {
    // What an interrupted earlier run left half written goes first.
    if (auto* files = dynamic_cast<FSAWin32::CFileAccessFactory*>(FSAI::IAbstractFactory::getInstance())) {
        if (const std::size_t n = platform::fs::removeStaleTemporaries(files->workingFolder()))
            trace(TCSI::TL_INFO, "removed " + std::to_string(n) + " temporary files of an earlier run");
    }
    zipHandler_ = std::make_unique<CZIPFileHandler>();
    OMThread* thread = getThread();  // fatal when the thread manager gave none
    storageHandler_ = std::make_unique<CStorageHandler>(thread);
    handlerStarted_ = storageHandler_->startBehavior();
    TQX_CHECK(handlerStarted_);
    // What the subsystems load until the run mode is entered, a first start
    // imports: those imports are synced together once the machine runs.
    storageHandler_->beginImports();
    // Comes after the store is made, because a device treats a null storage handler as fatal.
    createStorageDevices();
}

void CPersistenceMGR::createStorageDevices() {
    const bool practicalArchive = practicalIsAnArchive();
    for (const CDeviceRow& row : kDevices) {
        SDDI::ILogicDeviceProvider* device = nullptr;
        if (row.kind == EKind::file)
            device = new CFileBasedDevice(row.className, row.deviceName, row.rootListId, storageHandler_.get(),
                                          row.folderPath);
        else if (row.kind == EKind::practical && practicalArchive)
            device = new CXMLFileDevice(row.deviceName);
        else
            device = new CArchiveBasedDevice(row.className, row.deviceName, row.rootListId, storageHandler_.get(),
                                             row.folderPath);
        // The list holds a plain pointer without a reference. Until doInitialize has run,
        // releaseStorageDevices therefore deletes the device directly.
        devices_.push_back(device);
    }
}

// A missing device manager does not stop the start: the result stays true, and doInitialize then
// skips the registration.
bool CPersistenceMGR::doResolveRelations() {
    deviceManagerPresent_ = SDDI::IDeviceMGR::getInstance() != nullptr;
    return true;
}

void CPersistenceMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    if (handlerStarted_ && deviceManagerPresent_) {
        SDDI::IDeviceMGR* manager = SDDI::IDeviceMGR::getInstance();
        for (SDDI::ILogicDeviceProvider* device : devices_) {
            // This manager's own reference, taken before the device is handed over and given back
            // in releaseStorageDevices.
            device->addRef();
            manager->registerDevice(device);
        }
        // From here on the devices are counted, so releaseStorageDevices has to release them
        // instead of deleting them.
        devicesRegistered_ = true;
    }
    // Handed back whether or not devices were registered, as nothing in this phase finishes later.
    token.release();
}

void CPersistenceMGR::releaseStorageDevices() {
    // Devices that were never registered hold no reference of this manager.
    SDDI::IDeviceMGR* manager = SDDI::IDeviceMGR::getInstance();
    for (SDDI::ILogicDeviceProvider* device : devices_) {
        if (!devicesRegistered_) {
            delete device;
            continue;
        }
        if (manager != nullptr) manager->unregisterDevice(device);
        device->release();
    }
    // Emptying the list and clearing the flag makes a second call harmless: the destructor calls
    // this again after doPrepareTerminate.
    devices_.clear();
    devicesRegistered_ = false;
}

void CPersistenceMGR::doStart() {
    // On the handler's own thread, between two of its requests.
    if (storageHandler_) storageHandler_->finishImports();
}

void CPersistenceMGR::doPrepareTerminate(SYMI::CConfirmationTokenPtr token) {
    // The device thread still serves, with the store, what was queued for a device before its
    // passivation, and lets go of the device only then: each device holds the phase's token until
    // it is deleted, so that the store outlives every request that can reach it.
    for (SDDI::ILogicDeviceProvider* device : devices_)
        device->setDeletionNotice([held = token]() mutable { held.release(); });
    releaseStorageDevices();
    // On the handler's own thread, between two of its requests.
    if (storageHandler_) storageHandler_->finishCatalog();
    token.release();
}

// Stops with a fatal check when a request comes before doCreateSubSystem has made the store, where
// getStorageHandler would return null instead.
CStorageHandler& CPersistenceMGR::handler() {
    TQX_CHECK(storageHandler_ != nullptr);
    return *storageHandler_;
}

// Only queues the request. The result reaches the callback later, as it also does for selectObject
// and storeObject.
void CPersistenceMGR::deleteObject(const std::string& className, uint16_t objectId, PLAI::IReceiveDataCB* callback) {
    handler().deleteObject(className, objectId, callback);
}

PLAI::IStorageHandler* CPersistenceMGR::getStorageHandler() { return storageHandler_.get(); }

bool CPersistenceMGR::isClassKnown(const char* className) { return handler().isClassKnown(className); }

// Returns after the store has served the request, so the object is filled or the load has failed
// by then.
bool CPersistenceMGR::loadObjectOfClass(SERI::IComplexType& object, const char* className) {
    return handler().loadObject(object, className);
}

bool CPersistenceMGR::loadObject(SERI::IComplexType& object) { return handler().loadObject(object); }

void CPersistenceMGR::selectObject(const std::string& className, uint16_t objectId, SERI::IComplexTypeFactory* factory,
                                   PLAI::IReceiveDataCB* callback) {
    handler().selectObject(className, objectId, factory, callback);
}

void CPersistenceMGR::storeObject(SERI::IComplexType* object, PLAI::IReceiveDataCB* callback) {
    handler().storeObject(object, callback);
}

bool CPersistenceMGR::storeCatalog() { return handler().storeCatalog(); }

}  // namespace PLA
