#pragma once
// The object store: a reactive object on the persistence thread that serves
// every load, store, select, exchange and delete request from the class
// catalogue, one request at a time.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "plai/istoragehandler.h"
#include "seri/icomplextype.h"
#include "seri/icomplextypefactory.h"

namespace FSAI {
class IArchiveAccess;
}
namespace PLAI {
class CAccessSynch;
}

namespace PLA {

class CFlashFileArchive;
class IClassClass;

class CStorageHandler : public OMReactive, public PLAI::IStorageHandler {
public:
    // The catalogue object: the class list as one serialisable object, and the
    // factory of its class descriptions.
    class CCatalogLoader : public SERI::IComplexType, public SERI::IComplexTypeFactory {
    public:
        explicit CCatalogLoader(std::vector<IClassClass*>* classList) : classList_(classList) {}
        SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
        const char* getClassName() override { return "CLASS_CATALOG"; }
        void describeAttributes(SERI::ISerContext& context) override;
        uint16_t getObjectId() override { return objectId_; }
        void setObjectId(uint16_t id) override { objectId_ = id; }
        SERI::IComplexType* create(const std::string& className) override;
        // The names of the entries the last read refused.
        const std::vector<std::string>& getRefused() const { return refused_; }

    private:
        uint16_t objectId_ = 1;
        std::vector<IClassClass*>* classList_;
        std::vector<std::string> refused_;
    };

    static constexpr const char* CATALOG_ARCHIVE = "ClassCatalog.oba";

    // Builds the statechart and loads the class catalogue; the owner starts it.
    explicit CStorageHandler(OMThread* thread);
    ~CStorageHandler() override;

    // IStorageHandler
    void deleteAllOfClass(const char* className, PLAI::IReceiveDataCB* callback) override;
    void deleteObject(const std::string& className, uint16_t objectId, PLAI::IReceiveDataCB* callback) override;
    bool isClassKnown(const char* className) override;
    bool loadObject(SERI::IComplexType& object, const char* className) override;
    bool loadObject(SERI::IComplexType& object) override;
    void patchObjectIds(const std::string& className, const ObjectIdPairs& pairs,
                        PLAI::IReceiveDataCB* callback) override;
    void registerCreator(const std::string& className, SERI::IComplexTypeFactory* factory) override;
    void selectObject(const std::string& className, uint16_t objectId, SERI::IComplexTypeFactory* factory,
                      PLAI::IReceiveDataCB* callback) override;
    void shutDown() override;
    void storeObjectOfClass(SERI::IComplexType* object, PLAI::IReceiveDataCB* callback, const char* className) override;
    void storeObject(SERI::IComplexType* object, PLAI::IReceiveDataCB* callback) override;
    void updateAllOfClass(const char* className, const UpdateOperatorPtr& op, PLAI::IReceiveDataCB* callback) override;
    void xchangeObject(SERI::IComplexType* object, PLAI::IReceiveDataCB* callback, const char* className) override;

    // Synchronous requests (callers on other threads; on the handler's own
    // thread they are served in line).
    // An object that is no complex type is read from the file's own bytes, as it is written.
    virtual bool loadSerializable(SERI::ISerializable* object, const std::string& folder, const std::string& fileName);
    // An object that is no complex type is written as its own bytes, without an object header.
    virtual bool storeSerializable(SERI::ISerializable* object, const std::string& path);
    bool loadObjectOfEntry(SERI::IComplexType* object, const std::string& fileName, const std::string& className);
    bool storeCatalog();
    // Whether import files of the class lay in the working folder when the
    // catalogue was loaded (their names, not their content, tell).
    bool hasImportsWaiting(const std::string& className) const;
    // 0 when the class is not in the catalogue or has no id left.
    uint16_t assignNewObjectId(const std::string& className);

    // Serving operations, on the handler's thread.
    virtual void doDeleteObject(const std::string& className, uint16_t objectId, PLAI::IReceiveDataCB* callback);
    virtual void doLoadSerializable(SERI::ISerializable* object, const char* fileName, const char* folder,
                                    PLAI::IReceiveDataCB* callback);
    virtual void doPatchObjectIds(const std::string& className, const ObjectIdPairs& pairs,
                                  PLAI::IReceiveDataCB* callback);
    virtual void doRegisterCreator(const std::string& className, SERI::IComplexTypeFactory* factory);
    virtual void doSelectObject(const std::string& className, uint16_t objectId, SERI::IComplexTypeFactory* factory,
                                PLAI::IReceiveDataCB* callback);
    virtual bool doStoreCatalog();
    virtual void doStoreObject(SERI::IComplexType* object, PLAI::IReceiveDataCB* callback, const char* className);
    virtual void doStoreSerializable(SERI::ISerializable* object, const char* path, PLAI::IReceiveDataCB* callback);
    virtual void doXchangeObject(SERI::IComplexType* object, PLAI::IReceiveDataCB* callback, const char* className);
    virtual void loadCatalog();
    void doAssignNewObjectId(const char* className, uint16_t* result, PLAI::IReceiveDataCB* callback);
    void doDeleteAllOfClass(const char* className, PLAI::IReceiveDataCB* callback);
    void doLoadObject(SERI::IComplexType* object, PLAI::IReceiveDataCB* callback, const char* className,
                      const char* fileName);
    void doUpdateAllOfClass(const char* className, const UpdateOperatorPtr& op, PLAI::IReceiveDataCB* callback);
    IClassClass* findClass(const std::string& className) const;

    // Serves one request event; while not running (after the shut-down) it
    // answers a request with failure.
    int serve(IExfEvent* event, bool running);
    const std::vector<IClassClass*>& getClassList() const { return classList_; }
    std::size_t getArchiveCount() const { return archives_.size(); }
    FSAI::IArchiveAccess* getArchive(const std::string& name) const;

    // Syncs a catalogue record written without a sync and releases the copies
    // it replaces, and finishes the imports; on the handler's thread.
    void finishCatalog();
    // From beginImports to finishImports the imports go in as one group: their
    // records reach the archives without a sync each and the imported files
    // stay, counted as taken; finishImports syncs every record archive once
    // and then deletes them (a failed sync keeps them for the next start).
    // On the handler's thread.
    void beginImports();
    void finishImports();
    bool isImporting() const { return importing_; }

    // The prefix of the catalogue's import file: the version string and "_".
    static std::string getImportPrefix();
    static void setImportPrefix(const std::string& prefix);

private:
    // Entries of the catalogue that had to be refused are taken from the
    // factory catalogue when it holds them; true when one was taken.
    bool takeRefusedFromFactory(const std::vector<std::string>& refused);
    // No id stored in an archive or named by an import file is handed out again.
    void reserveKnownIds();
    void storeCatalogIfIdsChanged(bool always = false);
    // Ids taken by stores whose records are synced: the catalogue record is
    // written without a sync of its own (see the definition).
    void keepTakenIdsInCatalog();
    bool writeCatalog();
    // Numbers the request in queue order and posts it.
    void queueRequest(IExfEvent* event);

    // A store request waiting in the queue, by its sequence number.
    struct CQueuedStore {
        uint64_t sequence;
        SERI::IComplexType* object;
        PLAI::IReceiveDataCB* callback;
        const char* className;
    };
    // The store request of the event being served, unless a batch served it already.
    bool takeQueuedStore(uint64_t sequence, CQueuedStore& store);
    // Serves first and the store requests queued right behind it: writes
    // each, syncs each record archive once and stores the catalogue once
    // before it answers them in order.
    void serveStores(const CQueuedStore& first);

    // The record archives, each put into deferring mode unless it is in it.
    std::vector<CFlashFileArchive*> deferRecordArchives();
    // While importing, before a request: hands the records the requests before
    // it wrote to their files, so that it reads them, and keeps every record
    // archive deferring (a request answers before its thread is done with it,
    // so nothing follows the answer).
    void flushImports();
    // Syncs every record archive, then deletes the files imported so far.
    void commitImports();

    void runSynchronous(IExfEvent* event, PLAI::CAccessSynch& synch);
    void report(const std::string& text, bool raise);

    std::mutex postLock_;
    uint64_t nextSequence_ = 0;              // guarded by postLock_
    std::deque<CQueuedStore> queuedStores_;  // guarded by postLock_
    std::unique_ptr<CFlashFileArchive> catalogArchive_;
    std::map<std::string, FSAI::IArchiveAccess*> archives_;
    std::vector<IClassClass*> classList_;
    std::unordered_set<const IClassClass*> importsWaiting_;
    bool importing_ = false;
    std::vector<std::string> importedFiles_;
    OMStatechartOf<CStorageHandler> chart_{this, "CStorageHandler"};
};

}  // namespace PLA
