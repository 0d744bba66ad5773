/*
 * Serves load, store, delete and id requests for persistent objects in the order they were queued,
 * on the thread given to the constructor. The request methods pack their arguments into an event;
 * the synchronous ones then wait for the answer, or serve the event in line when they already run
 * on that thread. The state chart passes events to serve, which picks the matching do method, and
 * results go out through the callback. Construction loads the class catalogue, gives each class
 * its archive and reserves the ids in use. Syncs are grouped, for imports during the start and for
 * store requests queued back to back.
 */
#include "pla/cstoragehandler.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <strings.h>
#include <typeinfo>
#include <unordered_map>

#include <cxxabi.h>
#include <cstdlib>

#include "exmi/ctqx_dataerror.h"
#include "exmi/iexmmgr.h"
#include "fsai/carchiveaccessfactory.h"
#include "fsai/cfileentry.h"
#include "fsai/iarchiveaccess.h"
#include "fsai/iabstractfactory.h"
#include "fsai/ireader.h"
#include "fsai/iwriter.h"
#include "fsawin32/cfileaccessfactory.h"
#include "pla/cclasscatalog.h"
#include "pla/cclassclass.h"
#include "pla/cclassclassinputstreamer.h"
#include "pla/cclassclassoutputstreamer.h"
#include "pla/cflashfilearchive.h"
#include "pla/crecordreader.h"
#include "pla/czipclassclass.h"
#include "pla/czipfilehandler.h"
#include "pla/plaevents.h"
#include "pla/platrace.h"
#include "plai/caccesssynch.h"
#include "platform/filesystem.h"
#include "seri/attributes.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"
#include "tcsi/ctracescopetimer.h"

namespace PLA {

namespace {
// Limit of 16,777,216 bytes for a file or ZIP member that doLoadSerializable reads whole. It is
// tested before the buffer is sized, so a wrong length cannot cause a huge allocation.
constexpr uint32_t kMaxSerializableSize = 16u * 1024u * 1024u;

// __cxa_demangle allocates its result with malloc, hence the free, which accepts null. When it
// fails, the raw name is returned.
std::string demangled(const char* name) {
    int status = 0;
    char* text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && text ? text : name;
    std::free(text);
    return out;
}

std::string& importPrefix() {
    // Built on first use, so the prefix can be set before any handler exists. It lives as long as
    // the process: a prefix that loadCatalog derived is used by a later handler too.
    static std::string prefix;
    return prefix;
}

}  // namespace

// ---- catalogue object -------------------------------------------------------

SERI::IInputStreamer& CStorageHandler::CCatalogLoader::read(SERI::IInputStreamer& streamer) {
    // The list owns its entries, so the old ones are deleted before the base class reads new ones
    // into it through describeAttributes and create.
    for (IClassClass* c : *classList_) delete c;
    classList_->clear();
    refused_.clear();
    IComplexType::read(streamer);
    // Entries from outside are checked: names and ids usable, no class twice.
    std::vector<IClassClass*> kept;
    std::vector<CClassClass*> keptRecords;  // kept's entries as record classes, null for the others
    for (IClassClass* c : *classList_) {
        bool ok = true;
        auto* b = dynamic_cast<CClassClass*>(c);
        if (b) ok = b->validate();
        if (auto* zc = dynamic_cast<CZIPClassClass*>(c)) ok = zc->validate();
        if (ok && strcasecmp(c->getArchiveName().c_str(), CATALOG_ARCHIVE) == 0) {
            // Its records would mix with the catalogue's own.
            trace(TCSI::TL_ERROR, "CLASS_CATALOG: class " + c->getTypeName() + " refused: archive " + CATALOG_ARCHIVE);
            ok = false;
        }
        // The first entry wins. Class id 4 may occur in two different archives, but a second entry
        // with id 4 in the same archive is refused, as is a second entry of the same type name.
        for (std::size_t i = 0; ok && i < kept.size(); ++i) {
            if (kept[i]->getTypeName() == c->getTypeName()) ok = false;
            CClassClass* a = keptRecords[i];
            if (a && b && a->getClassId() == b->getClassId() && a->getArchiveName() == b->getArchiveName()) ok = false;
            if (!ok) trace(TCSI::TL_ERROR, "CLASS_CATALOG: class " + c->getTypeName() + " repeats a name or class id");
        }
        if (ok) {
            kept.push_back(c);
            keptRecords.push_back(b);
        } else {
            // The name is noted before the entry is deleted; loadCatalog looks the refused names
            // up in the factory data.
            refused_.push_back(c->getTypeName());
            delete c;
        }
    }
    // takeRefusedFromFactory sorts by the same rule after adding entries, so the class list keeps
    // one order.
    std::sort(kept.begin(), kept.end(), &IClassClass::compareByName);
    classList_->swap(kept);
    return streamer;
}

void CStorageHandler::CCatalogLoader::describeAttributes(SERI::ISerContext& context) {
    SERI::addCollection(context, "CLASS_CATALOG", *classList_, this);
}

// Makes the two kinds of entry a catalogue may hold; null for any other name.
SERI::IComplexType* CStorageHandler::CCatalogLoader::create(const std::string& className) {
    if (className == "CClassClass") return new CClassClass();
    if (className == "CZIPClassClass") return new CZIPClassClass();
    return nullptr;
}

// ---- handler ----------------------------------------------------------------

std::string CStorageHandler::getImportPrefix() { return importPrefix(); }
// Has to come before the handler is constructed, because the constructor loads the catalogue and
// that is where the prefix is used.
void CStorageHandler::setImportPrefix(const std::string& prefix) { importPrefix() = prefix; }

// Requests count as served only once the behaviour is started: runSynchronous answers an in-line
// request with failure before that.
CStorageHandler::CStorageHandler(OMThread* thread) : OMReactive(thread) {
    // "waiting" serves every request inside the state; after the shut-down the
    // final state answers late requests with failure.
    using C = CStorageHandler;
    auto waiting = chart_.leaf("waiting");
    auto final = chart_.finalState("state_4");
    // A new request needs an entry here, a case in serve, and an id inside the range that serve
    // checks.
    const int16_t requests[] = {evPALassignNewObjectId_id, evPALDeleteObject_id,     evPALPatchObjectIds_id,
                                evPALStoreCatalog_id,      evPALdeleteAllOfClass_id, evPALStoreObject_id,
                                evPALShutDown_id,          evPALUpdateAllOfClass_id, evPALRegisterCreator_id,
                                evPALloadSerializable_id,  evPALxchangeObject_id,    evPALLoadObject_id,
                                evPALSelectObject_id,      evPALstoreSerializable_id};
    for (int16_t id : requests) {
        if (id == evPALShutDown_id) {
            // The imports and the catalogue are synced before the final state is entered, since
            // nothing that arrives later is carried out.
            chart_.on<evPALShutDown>(waiting).action([](C& o, IExfEvent&) { o.finishCatalog(); }).to(final);
        } else {
            chart_.on(id, waiting).action([](C& o, IExfEvent& e) { o.serve(&e, true); });
        }
        chart_.on(id, final).action([](C& o, IExfEvent& e) { o.serve(&e, false); });
    }
    setRootState(chart_.getRoot());
    // Must exist before loadCatalog, which reads the catalogue through it.
    catalogArchive_ = std::make_unique<CFlashFileArchive>(CATALOG_ARCHIVE);
    loadCatalog();
}

// finishCatalog comes first, while classes and archives still exist. The shared class list is
// withdrawn before its entries are deleted, and the archives go after the classes that point to
// them.
CStorageHandler::~CStorageHandler() {
    finishCatalog();
    IClassClass::clearClassList();
    for (IClassClass* c : classList_) delete c;
    classList_.clear();
    for (auto& [name, archive] : archives_) delete archive;
    archives_.clear();
    catalogArchive_.reset();
    setRootState(nullptr);
}

FSAI::IArchiveAccess* CStorageHandler::getArchive(const std::string& name) const {
    auto it = archives_.find(name);
    return it == archives_.end() ? nullptr : it->second;
}

// Writes the text to the trace in any case. With raise set it also hands a data error to the
// exception manager, if there is one.
void CStorageHandler::report(const std::string& text, bool raise) {
    trace(TCSI::TL_ERROR, text);
    if (!raise) return;
    if (EXMI::IExmMGR* m = EXMI::IExmMGR::instance()) m->throwException(new EXMI::CTQX_DataError(text.c_str(), 1));
}

IClassClass* CStorageHandler::findClass(const std::string& className) const {
    return IClassClass::findIn(classList_, className);
}

bool CStorageHandler::isClassKnown(const char* className) { return className && findClass(className) != nullptr; }

// Tells whether the working folder held an import file for the class when reserveKnownIds looked
// through it.
bool CStorageHandler::hasImportsWaiting(const std::string& className) const {
    const IClassClass* c = findClass(className);
    return c != nullptr && importsWaiting_.count(c) != 0;
}

// Fills the class list, connects each class with its archive and publishes the list. The catalogue
// is read like any other object, as object 1 of a temporary class record, so it can come from an
// import file or from the stored record.
void CStorageHandler::loadCatalog() {
    if (importPrefix().empty()) importPrefix() = CClassCatalog::getVersionString() + "_";
    CCatalogLoader loader(&classList_);
    CClassClass catalog(nullptr, 1, "CLASS_CATALOG", CATALOG_ARCHIVE, importPrefix(), ".xml");
    catalog.setArchive(catalogArchive_.get());
    SERI::IComplexType* object = &loader;
    if (!catalog.loadObject(object, 1, &loader, nullptr)) {
        // Neither import file nor stored record: the catalogue stays empty.
        for (IClassClass* c : classList_) delete c;
        classList_.clear();
        trace(TCSI::TL_ERROR, "CStorageHandler: no class catalogue could be loaded");
    } else if (!loader.getRefused().empty() && takeRefusedFromFactory(loader.getRefused())) {
        // Entries added from the factory data are written at once, so the stored catalogue has
        // them at the next start.
        doStoreCatalog();
    }
    for (IClassClass* c : classList_) {
        const std::string name = c->getArchiveName();
        // Classes that name the same archive share one archive object: three classes in two
        // archives lead to two entries in the map.
        auto it = archives_.find(name);
        if (it == archives_.end()) {
            const int32_t kind =
                name == "Eeprom" ? FSAI::IArchiveAccess::eKindEeprom : FSAI::IArchiveAccess::eKindRecordFile;
            it = archives_.emplace(name, FSAI::CArchiveAccessFactory::getInstance().create(kind, name)).first;
        }
        c->setArchive(it->second);
    }
    IClassClass::setClassList(&classList_);
    // The companions are looked up after the whole list is in place. If PropertyStream is missing,
    // the companion is null.
    if (IClassClass* personal = findClass("Personal")) personal->setCompanionClass(findClass("PropertyStream"));
    if (IClassClass* mine = findClass("MyCombination")) mine->setCompanionClass(findClass("PropertyStream"));
    // Comes last because it walks each class's archive, which is set in the loop above.
    reserveKnownIds();
}

// Replaces entries refused by the loader with the factory's entries of the same name. Returns true
// when at least one was taken, which tells loadCatalog to store the result.
bool CStorageHandler::takeRefusedFromFactory(const std::vector<std::string>& refused) {
    // The file name is the prefix followed by object id 1: with the prefix "AB_" it is AB_1.xml in
    // the factory folder.
    const std::string path = std::string(CClassClass::FACTORY_FOLDER) + "/" + importPrefix() + "1.xml";
    FSAI::IAbstractFactory* f = FSAI::IAbstractFactory::getInstance();
    TQX_CHECK(f != nullptr);
    if (refused.empty() || !f->exists(path)) return false;
    bool taken = false;
    std::vector<IClassClass*> factory;
    CCatalogLoader loader(&factory);
    if (CClassClass::readXmlEnvFile(path, &loader, nullptr)) {
        for (const std::string& name : refused) {
            IClassClass* c = name.empty() ? nullptr : IClassClass::findIn(factory, name);
            auto* entry = dynamic_cast<CClassClass*>(c);
            // Skipped when the factory lacks the name or a class of that name is already in the
            // list, which also covers a name refused twice.
            if (!c || findClass(name)) continue;
            bool clash = false;
            for (IClassClass* k : classList_) {
                auto* other = dynamic_cast<CClassClass*>(k);
                // Same rule as in the loader: no two record classes may share both class id and
                // archive. An entry that is no CClassClass cannot clash here.
                clash = clash || (entry && other && other->getClassId() == entry->getClassId() &&
                                  other->getArchiveName() == entry->getArchiveName());
            }
            if (clash) continue;
            // Taken out of the factory list before it changes hands, as whatever is left in that
            // list is deleted at the end.
            factory.erase(std::find(factory.begin(), factory.end(), c));
            classList_.push_back(c);
            taken = true;
            trace(TCSI::TL_WARNING, "CLASS_CATALOG: class " + name + " taken from the factory data " + path);
        }
        std::sort(classList_.begin(), classList_.end(), &IClassClass::compareByName);
    }
    for (IClassClass* c : factory) delete c;
    return taken;
}

// Marks the ids found in import file names and in the archives as used, so that assignNewObjectId
// cannot hand them out again. It also records which classes have files waiting to be imported.
void CStorageHandler::reserveKnownIds() {
    // Import files waiting in the working folder and the factory data name ids too.
    // The names of the working folder come first: the files waiting to be imported.
    std::vector<std::string> files;
    std::size_t waiting = 0;
    FSAI::IAbstractFactory* f = FSAI::IAbstractFactory::getInstance();
    TQX_CHECK(f != nullptr);
    auto* host = dynamic_cast<FSAWin32::CFileAccessFactory*>(f);
    // The empty name stands for the working folder. It must stay first, because the waiting count
    // relies on its files being at the front.
    for (const std::string& folder : {std::string(), std::string(CClassClass::FACTORY_FOLDER)}) {
        if (host != nullptr) {
            // The names alone: the facade's listing would look at every entry.
            const std::optional<std::string> path =
                folder.empty() ? std::optional<std::string>(host->workingFolder()) : host->resolve(folder);
            if (path && !path->empty()) {
                platform::fs::forEachName(*path, SIZE_MAX,
                                          [&files](const std::string& name, platform::fs::EntryKind kind) {
                                              if (kind != platform::fs::EntryKind::Folder) files.push_back(name);
                                          });
            }
        } else {
            auto listing = f->enumerate(folder.empty() ? std::string("*") : folder + "/*");
            while (!listing.isNull() && listing->isValid()) {
                const FSAI::CFileEntry e = listing->next();
                if (!(e.attributes & FSAI::CFileEntry::eDirectory)) files.push_back(e.name);
            }
        }
        // Files with an index below this count come from the working folder. With 3 names there
        // and 5 in the factory folder, indexes 0 to 2 are waiting imports.
        if (folder.empty()) waiting = files.size();
    }
    // Each name is read once: the ids it names go to the classes of its key, in the order of the files.
    std::unordered_map<std::string, std::vector<CClassClass*>> byKey;
    std::vector<std::string> extensions;
    for (IClassClass* c : classList_) {
        auto* cc = dynamic_cast<CClassClass*>(c);
        if (!cc) continue;
        // Several classes can have the same key, and then each of them reserves the ids of the
        // matching files.
        byKey[cc->importFileKey()].push_back(cc);
        const std::string extension = cc->importFileExtLower();
        if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end())
            extensions.push_back(extension);
    }
    std::unordered_map<CClassClass*, std::vector<uint16_t>> named;
    importsWaiting_.clear();
    for (std::size_t i = 0; i < files.size(); ++i) {
        // One name can be read in more than one way, so every reading whose key belongs to a class
        // reserves its id.
        for (const CClassClass::CImportFileReading& reading : CClassClass::readImportFileName(files[i], extensions)) {
            auto it = byKey.find(reading.key);
            if (it == byKey.end()) continue;
            for (CClassClass* cc : it->second) {
                named[cc].push_back(reading.objectId);
                // Factory files only reserve ids; they do not count as waiting.
                if (i < waiting) importsWaiting_.insert(cc);
            }
        }
    }
    bool changed = false;
    for (IClassClass* c : classList_) {
        auto* cc = dynamic_cast<CClassClass*>(c);
        if (!cc) continue;
        if (FSAI::IArchiveAccess* archive = cc->getArchive()) {
            uint16_t objectId = 0, classId = 0;
            for (bool more = archive->getFirstObjectId(objectId, classId); more;
                 more = archive->getNextObjectId(objectId, classId)) {
                // An archive can hold records of several classes, so the class id is compared
                // first. reserveObjectId stands on the left of the or, or it would be skipped once
                // changed is true.
                if (classId == cc->getClassId()) changed = cc->reserveObjectId(objectId) || changed;
            }
        }
        for (const uint16_t id : named[cc]) changed = cc->reserveObjectId(id) || changed;
        // Clears the class's own mark, since the change is already noted in changed and leads to
        // one store after the loop.
        cc->takeFreeIdsChanged();
    }
    if (changed && !doStoreCatalog()) trace(TCSI::TL_ERROR, "CStorageHandler: the class catalogue could not be stored");
}

// Writes the catalogue when a class has taken or freed ids since the marks were last cleared, or
// in any case when always is true.
void CStorageHandler::storeCatalogIfIdsChanged(bool always) {
    bool changed = always;
    // The call stands on the left so that each class's mark is cleared even when changed is
    // already true.
    for (IClassClass* c : classList_) changed = c->takeFreeIdsChanged() || changed;
    if (changed) doStoreCatalog();
}

bool CStorageHandler::doStoreCatalog() {
    // The record written next holds the current ids, so the marks are cleared now and the same
    // change does not cause a second store.
    for (IClassClass* c : classList_) c->takeFreeIdsChanged();
    const bool stored = writeCatalog();
    // One sync for this record and any written before it without one.
    return catalogArchive_->syncDeferred() && stored;
}

// Writes the list as object 1 of the catalogue archive, the id loadCatalog reads. It does not end
// a deferral; that is left to the caller.
bool CStorageHandler::writeCatalog() {
    CCatalogLoader loader(&classList_);
    CClassClass catalog(nullptr, 1, "CLASS_CATALOG", CATALOG_ARCHIVE, "CLASS_CATALOG", ".xml");
    catalog.setArchive(catalogArchive_.get());
    return catalog.storeObject(&loader);
}

// Called by serveStores once the stored records are synced. Without a changed id it writes
// nothing, so overwriting existing objects costs no catalogue write.
void CStorageHandler::keepTakenIdsInCatalog() {
    bool changed = false;
    for (IClassClass* c : classList_) changed = c->takeFreeIdsChanged() || changed;
    if (!changed) return;
    // Every id these stores took is in a synced record, and a start reserves
    // every id found in the archives, so the catalogue's record of them needs
    // no sync before the answers. It reaches the file now; the copies it
    // replaces stay until the catalogue's next sync, so a crash leaves either
    // copy whole (the later one holds).
    catalogArchive_->deferSync();
    writeCatalog();
    catalogArchive_->flushDeferred();
}

// Ends the import phase if it is still open and syncs a catalogue record that
// keepTakenIdsInCatalog left without a sync. It can be called again: with no imports open and
// nothing deferred it does nothing.
void CStorageHandler::finishCatalog() {
    finishImports();
    if (catalogArchive_ && catalogArchive_->isDeferring()) catalogArchive_->syncDeferred();
}

// ---- imports of the start ---------------------------------------------------

std::vector<CFlashFileArchive*> CStorageHandler::deferRecordArchives() {
    std::vector<CFlashFileArchive*> records;
    for (auto& [name, archive] : archives_) {
        // Only file archives can defer a sync; other kinds are left out of the group.
        if (auto* file = dynamic_cast<CFlashFileArchive*>(archive)) {
            if (!file->isDeferring()) file->deferSync();
            records.push_back(file);
        }
    }
    return records;
}

// Opens the import phase. From here the file archives hold back their syncs, and the record
// classes share one list of the files they have imported. A second call changes nothing.
void CStorageHandler::beginImports() {
    if (importing_) return;
    importing_ = true;
    deferRecordArchives();
    for (IClassClass* c : classList_) {
        if (auto* cc = dynamic_cast<CClassClass*>(c)) cc->setImportedFiles(&importedFiles_);
    }
}

// Runs before a reading request, so that records written by earlier imports reach the file without
// the cost of a sync for each.
void CStorageHandler::flushImports() {
    for (CFlashFileArchive* records : deferRecordArchives()) {
        // A due collection syncs and ends the deferring: it starts again.
        if (!records->flushDeferred() || !records->isDeferring()) records->deferSync();
    }
}

void CStorageHandler::finishImports() {
    if (!importing_) return;
    // Cleared before the commit, which would otherwise start deferring again.
    importing_ = false;
    for (IClassClass* c : classList_) {
        if (auto* cc = dynamic_cast<CClassClass*>(c)) cc->setImportedFiles(nullptr);
    }
    commitImports();
}

// Syncs what has been imported so far and deletes the import files behind it. During the import
// phase a new group starts afterwards.
void CStorageHandler::commitImports() {
    bool synced = true;
    // An archive that failed a write since may lack records that reached no file.
    for (CFlashFileArchive* records : deferRecordArchives())
        synced = records->syncDeferred() && !records->isKnownDamaged() && synced;
    std::vector<std::string> files;
    // Emptied whether or not the sync worked, so the next group starts with its own files. After a
    // failed sync the files stay in the folder.
    files.swap(importedFiles_);
    if (importing_) deferRecordArchives();
    // A file goes only when every record it went into is on the device.
    if (!synced) return;
    FSAI::IAbstractFactory* f = FSAI::IAbstractFactory::getInstance();
    TQX_CHECK(f != nullptr);
    for (const std::string& file : files) f->deleteFile(file);
}

// ---- requests ---------------------------------------------------------------

void CStorageHandler::queueRequest(IExfEvent* event) {
    // Numbered in queue order, so that a batch of store requests takes only
    // those with no other request between them.
    std::lock_guard<std::mutex> guard(postLock_);
    // Every event queued here must derive from CPalRequest, as the cast is not checked.
    auto* request = static_cast<CPalRequest*>(event);
    request->sequence = ++nextSequence_;
    if (event->getId() == evPALStoreObject_id) {
        auto* store = static_cast<evPALStoreObject*>(event);
        // Copied beside the event so that serveStores can look ahead at later store requests
        // without reaching into the event queue.
        queuedStores_.push_back(CQueuedStore{request->sequence, store->object, store->callback, store->className});
    }
    // Posted while the lock is held. Otherwise two callers could draw the numbers 5 and 6 but post
    // 6 first, and the numbers would no longer follow the queue.
    post(event);
}

// Takes the entry with this number from the front, or returns false if a batch has taken it
// already. With stores 5 and 6 queued, serving 5 takes both, so event 6 finds no entry and has
// nothing left to do.
bool CStorageHandler::takeQueuedStore(uint64_t sequence, CQueuedStore& store) {
    std::lock_guard<std::mutex> guard(postLock_);
    if (queuedStores_.empty() || queuedStores_.front().sequence != sequence) return false;
    store = queuedStores_.front();
    queuedStores_.pop_front();
    return true;
}

// Returns once the request is answered, so callers may put pointers to their own locals into the
// event.
void CStorageHandler::runSynchronous(IExfEvent* event, PLAI::CAccessSynch& synch) {
    OMThread* thread = getThread();
    if (thread && thread->isOwnThread()) {
        // Waiting here would wait for this very thread: serve in line.
        serve(event, isBehaviorStarted());
        // This event never enters the queue, so it is released here.
        event->release();
        return;
    }
    queueRequest(event);
    synch.wait();
}

// The event keeps the bare pointer, so the text must stay valid until the callback is answered.
void CStorageHandler::deleteAllOfClass(const char* className, PLAI::IReceiveDataCB* callback) {
    auto* e = new evPALdeleteAllOfClass;
    e->className = className;
    e->callback = callback;
    queueRequest(e);
}

void CStorageHandler::deleteObject(const std::string& className, uint16_t objectId, PLAI::IReceiveDataCB* callback) {
    auto* e = new evPALDeleteObject;
    e->className = className;
    e->objectId = objectId;
    e->callback = callback;
    queueRequest(e);
}

void CStorageHandler::patchObjectIds(const std::string& className, const ObjectIdPairs& pairs,
                                     PLAI::IReceiveDataCB* callback) {
    auto* e = new evPALPatchObjectIds;
    e->className = className;
    e->pairs = pairs;
    e->callback = callback;
    queueRequest(e);
}

void CStorageHandler::registerCreator(const std::string& className, SERI::IComplexTypeFactory* factory) {
    auto* e = new evPALRegisterCreator;
    e->className = className;
    e->factory = factory;
    queueRequest(e);
}

void CStorageHandler::selectObject(const std::string& className, uint16_t objectId, SERI::IComplexTypeFactory* factory,
                                   PLAI::IReceiveDataCB* callback) {
    auto* e = new evPALSelectObject;
    e->className = className;
    e->objectId = objectId;
    e->factory = factory;
    e->callback = callback;
    queueRequest(e);
}

void CStorageHandler::shutDown() { queueRequest(new evPALShutDown); }

// object and className are kept as pointers and both are used when the request is served, so they
// must live until the callback is answered. A null className means the object's own class name.
void CStorageHandler::storeObjectOfClass(SERI::IComplexType* object, PLAI::IReceiveDataCB* callback,
                                         const char* className) {
    auto* e = new evPALStoreObject;
    e->object = object;
    e->callback = callback;
    e->className = className;
    queueRequest(e);
}

void CStorageHandler::storeObject(SERI::IComplexType* object, PLAI::IReceiveDataCB* callback) {
    storeObjectOfClass(object, callback, nullptr);
}

void CStorageHandler::updateAllOfClass(const char* className, const UpdateOperatorPtr& op,
                                       PLAI::IReceiveDataCB* callback) {
    auto* e = new evPALUpdateAllOfClass;
    e->className = className;
    e->op = op;
    e->callback = callback;
    queueRequest(e);
}

void CStorageHandler::xchangeObject(SERI::IComplexType* object, PLAI::IReceiveDataCB* callback, const char* className) {
    auto* e = new evPALxchangeObject;
    e->object = object;
    e->callback = callback;
    e->className = className;
    queueRequest(e);
}

bool CStorageHandler::loadObject(SERI::IComplexType& object) {
    TCSI::CTraceScopeTimer timer(trace.source(), 4, 2,
                                 "PLA::CStorageHandler::loadObject(SERI::SERIComplexType & aComplexTypeObject)");
    PLAI::CAccessSynch synch;
    auto* e = new evPALLoadObject;
    e->object = &object;
    e->callback = &synch;
    runSynchronous(e, synch);
    return synch.isSuccessful();
}

bool CStorageHandler::loadObject(SERI::IComplexType& object, const char* className) {
    TCSI::CTraceScopeTimer timer(trace.source(), 4, 2,
                                 "PLA::CStorageHandler::loadObject(SERI::SERIComplexType & aComplexTypeObject, text "
                                 "pointer aClassName)");
    PLAI::CAccessSynch synch;
    auto* e = new evPALLoadObject;
    e->object = &object;
    e->callback = &synch;
    e->className = className;
    runSynchronous(e, synch);
    return synch.isSuccessful();
}

bool CStorageHandler::loadObjectOfEntry(SERI::IComplexType* object, const std::string& fileName,
                                        const std::string& className) {
    PLAI::CAccessSynch synch;
    auto* e = new evPALLoadObject;
    e->object = object;
    e->callback = &synch;
    // The pointers into both strings stay valid, because runSynchronous does not return before the
    // request is served.
    e->className = className.c_str();
    e->fileName = fileName.c_str();
    runSynchronous(e, synch);
    return synch.isSuccessful();
}

bool CStorageHandler::loadSerializable(SERI::ISerializable* object, const std::string& folder,
                                       const std::string& fileName) {
    PLAI::CAccessSynch synch;
    auto* e = new evPALloadSerializable;
    e->object = object;
    e->fileName = fileName.c_str();
    e->folder = folder.c_str();
    e->callback = &synch;
    runSynchronous(e, synch);
    return synch.isSuccessful();
}

bool CStorageHandler::storeSerializable(SERI::ISerializable* object, const std::string& path) {
    PLAI::CAccessSynch synch;
    auto* e = new evPALstoreSerializable;
    e->object = object;
    e->path = path.c_str();
    e->callback = &synch;
    runSynchronous(e, synch);
    return synch.isSuccessful();
}

bool CStorageHandler::storeCatalog() {
    PLAI::CAccessSynch synch;
    auto* e = new evPALStoreCatalog;
    e->callback = &synch;
    runSynchronous(e, synch);
    return synch.isSuccessful();
}

// Returns 0 on failure, which is therefore not a usable id.
uint16_t CStorageHandler::assignNewObjectId(const std::string& className) {
    PLAI::CAccessSynch synch;
    uint16_t id = 0;
    auto* e = new evPALassignNewObjectId;
    e->className = className.c_str();
    e->result = &id;
    e->callback = &synch;
    runSynchronous(e, synch);
    return synch.isSuccessful() ? id : 0;
}

// ---- serving ----------------------------------------------------------------

int CStorageHandler::serve(IExfEvent* event, bool running) {
    if (!event) return NotConsumed;
    const int16_t id = event->getId();
    // Relies on the numbering of the events: evPALSelectObject_id is the lowest request id and
    // evPALPatchObjectIds_id the highest. The cast below holds only for ids in this range.
    if (id < evPALSelectObject_id || id > evPALPatchObjectIds_id) return NotConsumed;
    PLAI::IReceiveDataCB* callback = static_cast<CPalRequest*>(event)->callback;
    CQueuedStore store{};
    if (id == evPALStoreObject_id) {
        auto* e = static_cast<evPALStoreObject*>(event);
        // Taken from the queue's list even when the handler has stopped, so the list stays in step
        // with the events. Number 0 marks a store that was never queued.
        store = CQueuedStore{0, e->object, e->callback, e->className};
        // A store request that an earlier batch served is done.
        if (e->sequence != 0 && !takeQueuedStore(e->sequence, store)) return Consumed;
    }
    if (importing_) {
        // Only the requests that read join the imports' group: anything else comes after it is synced.
        const bool reads = id == evPALLoadObject_id || id == evPALSelectObject_id || id == evPALloadSerializable_id ||
                           id == evPALRegisterCreator_id;
        if (reads) {
            flushImports();
        } else {
            // Imports are made durable before a change, so the change never reaches the device
            // ahead of records it may build on.
            commitImports();
        }
    }
    if (!running) {
        // After the shut-down nothing is served; a waiting caller still gets its answer.
        if (callback) callback->onResult(PLAI::eResultFailure);
        return Consumed;
    }
    switch (event->getId()) {
        case evPALassignNewObjectId_id: {
            auto* e = static_cast<evPALassignNewObjectId*>(event);
            doAssignNewObjectId(e->className, e->result, e->callback);
            break;
        }
        case evPALDeleteObject_id: {
            auto* e = static_cast<evPALDeleteObject*>(event);
            doDeleteObject(e->className, e->objectId, e->callback);
            break;
        }
        case evPALPatchObjectIds_id: {
            auto* e = static_cast<evPALPatchObjectIds*>(event);
            doPatchObjectIds(e->className, e->pairs, e->callback);
            break;
        }
        case evPALStoreCatalog_id: {
            auto* e = static_cast<evPALStoreCatalog*>(event);
            const bool ok = doStoreCatalog();
            if (e->callback) e->callback->onResult(ok ? PLAI::eResultSuccess : PLAI::eResultCatalogNotStored);
            break;
        }
        case evPALdeleteAllOfClass_id: {
            auto* e = static_cast<evPALdeleteAllOfClass*>(event);
            doDeleteAllOfClass(e->className, e->callback);
            break;
        }
        case evPALStoreObject_id:
            // Gets the copy taken above and answers for the whole batch itself.
            serveStores(store);
            break;
        case evPALUpdateAllOfClass_id: {
            auto* e = static_cast<evPALUpdateAllOfClass*>(event);
            doUpdateAllOfClass(e->className, e->op, e->callback);
            break;
        }
        case evPALRegisterCreator_id: {
            auto* e = static_cast<evPALRegisterCreator*>(event);
            doRegisterCreator(e->className, e->factory);
            break;
        }
        case evPALloadSerializable_id: {
            auto* e = static_cast<evPALloadSerializable*>(event);
            doLoadSerializable(e->object, e->fileName, e->folder, e->callback);
            break;
        }
        case evPALxchangeObject_id: {
            auto* e = static_cast<evPALxchangeObject*>(event);
            doXchangeObject(e->object, e->callback, e->className);
            break;
        }
        case evPALLoadObject_id: {
            auto* e = static_cast<evPALLoadObject*>(event);
            doLoadObject(e->object, e->callback, e->className, e->fileName);
            break;
        }
        case evPALSelectObject_id: {
            auto* e = static_cast<evPALSelectObject*>(event);
            doSelectObject(e->className, e->objectId, e->factory, e->callback);
            break;
        }
        case evPALstoreSerializable_id: {
            auto* e = static_cast<evPALstoreSerializable*>(event);
            doStoreSerializable(e->object, e->path, e->callback);
            break;
        }
        default:
            break;
    }
    return Consumed;
}

void CStorageHandler::doAssignNewObjectId(const char* className, uint16_t* result, PLAI::IReceiveDataCB* callback) {
    TQX_CHECK(callback != nullptr);
    IClassClass* c = className ? findClass(className) : nullptr;
    if (c) {
        const uint16_t id = c->assignNewObjectId();
        if (result) *result = id;
        // Stored before the answer, so the caller learns the id after the catalogue has been
        // written.
        doStoreCatalog();
        // An id of 0 means that the class could not give one.
        callback->onResult(id != 0 ? PLAI::eResultSuccess : PLAI::eResultFailure);
        return;
    }
    report(std::string("doAssignNewObjectId: class ") + (className ? className : "") + " not in class catalog", true);
    callback->onResult(PLAI::eResultFailure);
}

// Without a callback nothing is deleted: the request is dropped at the first line.
void CStorageHandler::doDeleteAllOfClass(const char* className, PLAI::IReceiveDataCB* callback) {
    if (!callback) return;
    IClassClass* c = className ? findClass(className) : nullptr;
    if (c) {
        callback->onResult(c->deleteAll() ? PLAI::eResultSuccess : PLAI::eResultDeleteAllFailed);
        return;
    }
    report(std::string("doDeleteAllOfClass: class ") + (className ? className : "") + " not in class catalog", false);
    callback->onResult(PLAI::eResultFailure);
}

void CStorageHandler::doDeleteObject(const std::string& className, uint16_t objectId, PLAI::IReceiveDataCB* callback) {
    TQX_CHECK(callback != nullptr);
    IClassClass* c = findClass(className);
    if (!c) {
        report("doDeleteObject: class " + className + " not in class catalog", true);
        callback->onResult(PLAI::eResultFailure);
        return;
    }
    // The record goes first and the catalogue follows, so an id is not recorded as free while its
    // object still exists.
    if (!c->removeObject(objectId, true)) {
        report("doDeleteObject: class " + className + " removing object failed", false);
        callback->onResult(PLAI::eResultFailure);
        return;
    }
    // Here the object is already gone; the failure tells the caller that the catalogue does not
    // show it yet.
    if (!doStoreCatalog()) {
        report("doDeleteObject: class " + className + " storing catalog failed", false);
        callback->onResult(PLAI::eResultFailure);
        return;
    }
    callback->onResult(PLAI::eResultSuccess);
}

// Loads into the object the caller supplies, unlike doSelectObject, where the factory creates one.
// className, when given, takes the place of the object's own class name.
void CStorageHandler::doLoadObject(SERI::IComplexType* object, PLAI::IReceiveDataCB* callback, const char* className,
                                   const char* fileName) {
    TQX_CHECK(object != nullptr && callback != nullptr);
    const std::string name = className ? className : object->getClassName();
    IClassClass* c = findClass(name);
    if (!c) {
        const char* own = object->getClassName();
        if (trace.isEnabled(TCSI::TL_WARNING)) {
            trace(TCSI::TL_WARNING, "doLoadObject: class class " + demangled(typeid(*object).name()) + "(" +
                                        (own && *own ? own : "Unknown") + ") not in class catalog");
        }
        callback->onResult(PLAI::eResultFailure);
        return;
    }
    // loadObject takes the pointer by reference. A copy is passed, so object still names the
    // caller's instance for the answer.
    SERI::IComplexType* target = object;
    const bool loaded = c->loadObject(target, object->getObjectId(), c->getFactory(), fileName);
    // An import or a restore stores the object and may take ids.
    storeCatalogIfIdsChanged();
    if (loaded) {
        callback->onDataReceived(object);
        return;
    }
    // A miss in this class is answered with failure like any other but is not written to the trace
    // as an error.
    if (c->getTypeName() != "PROPERTYSTREAM") {
        if (fileName)
            report("doLoadObject: PLA class " + name + ", " + fileName + " could not be selected", false);
        else
            report("doLoadObject: PLA class " + name + " could not be selected", false);
    }
    callback->onResult(PLAI::eResultFailure);
}

void CStorageHandler::doSelectObject(const std::string& className, uint16_t objectId,
                                     SERI::IComplexTypeFactory* factory, PLAI::IReceiveDataCB* callback) {
    TQX_CHECK(callback != nullptr);
    IClassClass* c = findClass(className);
    if (!c) {
        report("doSelectObject: class " + className + " not in class catalog", true);
        callback->onResult(PLAI::eResultFailure);
        return;
    }
    if (!factory) {
        report("doSelectObject: class " + className + " could not be selected", false);
        callback->onResult(PLAI::eResultFailure);
        return;
    }
    // Starts as null, which lets loadObject create the object through the factory. Success is
    // judged by the pointer, not by the return value.
    SERI::IComplexType* object = nullptr;
    c->loadObject(object, objectId, factory, nullptr);
    storeCatalogIfIdsChanged();
    if (object) {
        callback->onDataReceived(object);
        return;
    }
    report("doSelectObject: class " + className + " could not be selected", false);
    callback->onResult(PLAI::eResultFailure);
}

void CStorageHandler::doStoreObject(SERI::IComplexType* object, PLAI::IReceiveDataCB* callback, const char* className) {
    // Number 0 keeps this store by itself: serveStores takes no queued requests along with it.
    serveStores(CQueuedStore{0, object, callback, className});
}

// Stores a run of requests under one sync for each archive, and answers only after that sync.
// Success therefore means that the record is on the device.
void CStorageHandler::serveStores(const CQueuedStore& first) {
    std::vector<CQueuedStore> batch{first};
    if (first.sequence != 0) {
        std::lock_guard<std::mutex> guard(postLock_);
        // Only an unbroken run of numbers is taken. With stores 5, 6 and 8 and a load 7 in the
        // queue, the batch is 5 and 6; store 8 waits, so the load does not see data stored after
        // it was requested.
        while (!queuedStores_.empty() && queuedStores_.front().sequence == batch.back().sequence + 1) {
            batch.push_back(queuedStores_.front());
            queuedStores_.pop_front();
        }
    }
    // Every file archive is deferred, not just those of the batch's classes, because storing one
    // object can write to the archive of another class.
    std::vector<CFlashFileArchive*> deferred;
    for (auto& [name, archive] : archives_) {
        if (auto* records = dynamic_cast<CFlashFileArchive*>(archive)) {
            records->deferSync();
            deferred.push_back(records);
        }
    }
    std::vector<bool> stored;
    for (const CQueuedStore& s : batch) {
        TQX_CHECK(s.object != nullptr && s.callback != nullptr);
        IClassClass* c = findClass(s.className ? s.className : s.object->getClassName());
        // An unknown class fails only its own request; the others in the batch go on. The result
        // is kept until the sync is known.
        stored.push_back(c != nullptr && c->storeObject(s.object));
    }
    bool synced = true;
    // syncDeferred stands on the left, so that each archive ends its deferral even after another
    // one has failed.
    for (CFlashFileArchive* records : deferred) synced = records->syncDeferred() && synced;
    // A new id is kept in the catalogue at once, or a restart would hand it out again.
    if (synced) keepTakenIdsInCatalog();
    for (std::size_t i = 0; i < batch.size(); ++i) {
        // A failed sync fails the whole batch, since it is not known which of its records reached
        // the device.
        if (stored[i] && synced) {
            batch[i].callback->onResult(PLAI::eResultSuccess);
            continue;
        }
        const CQueuedStore& s = batch[i];
        report("doStoreObject: class " + std::string(s.className ? s.className : s.object->getClassName()) + " failed",
               false);
        s.callback->onResult(PLAI::eResultFailure);
    }
}

void CStorageHandler::doXchangeObject(SERI::IComplexType* object, PLAI::IReceiveDataCB* callback,
                                      const char* className) {
    TQX_CHECK(object != nullptr && callback != nullptr);
    const std::string name = className ? className : object->getClassName();
    IClassClass* c = findClass(name);
    bool ok = false;
    if (c) {
        // Cascading is switched on for this one store and then set back, so the class's own
        // setting holds for later requests.
        const bool previous = c->getCascadeStore();
        c->setCascadeStore(true);
        ok = c->storeObject(object);
        c->setCascadeStore(previous);
        // After a success the catalogue is written in any case; after a failure only if ids were
        // taken or freed.
        storeCatalogIfIdsChanged(ok);
    }
    if (!ok) report("doXchangeObject: class " + name + " failed", false);
    callback->onResult(ok ? PLAI::eResultSuccess : PLAI::eResultFailure);
}

void CStorageHandler::doPatchObjectIds(const std::string& className, const ObjectIdPairs& pairs,
                                       PLAI::IReceiveDataCB* callback) {
    TQX_CHECK(callback != nullptr);
    IClassClass* c = findClass(className);
    if (!c) {
        report("doPatchObjectIds: class " + className + " not in class catalog", true);
        callback->onResult(PLAI::eResultFailure);
        return;
    }
    if (c->patchObjectIds(pairs)) {
        callback->onResult(PLAI::eResultSuccess);
        return;
    }
    report("doPatchObjectIds: class " + className + " swapping objects failed", false);
    callback->onResult(PLAI::eResultFailure);
}

void CStorageHandler::doUpdateAllOfClass(const char* className, const UpdateOperatorPtr& op,
                                         PLAI::IReceiveDataCB* callback) {
    // Here a null class name is fatal, so the report below may use className without a test.
    TQX_CHECK(className != nullptr && !op.isNull() && callback != nullptr);
    IClassClass* c = findClass(className);
    if (c && c->updateAll(op)) {
        callback->onResult(PLAI::eResultSuccess);
        return;
    }
    report(std::string("doUpdateAllOfClass: class ") + className + " failed", false);
    callback->onResult(PLAI::eResultFailure);
}

void CStorageHandler::doRegisterCreator(const std::string& className, SERI::IComplexTypeFactory* factory) {
    // The factory is used by later doLoadObject calls for this class. An unknown class is passed
    // over without a report, as this request has no callback.
    if (IClassClass* c = findClass(className)) c->setFactory(factory);
}

// Reads a serializable object from a single file, first from the working folder and then from a
// ZIP container named after the class's import name or the folder.
void CStorageHandler::doLoadSerializable(SERI::ISerializable* object, const char* fileName, const char* folder,
                                         PLAI::IReceiveDataCB* callback) {
    TQX_CHECK(object != nullptr && callback != nullptr);
    const std::string file = fileName ? fileName : "";
    auto* complex = dynamic_cast<SERI::IComplexType*>(object);
    // Used for the error text and for the name of the container; the first attempt does not look
    // at it.
    std::string dir = "v:\\";
    if (IClassClass* c = findClass(complex != nullptr ? complex->getClassName() : object->getName()))
        dir += c->getImportFileName();
    else if (folder)
        dir += folder;
    // A name on the drive "v:" is the file of that name in the working folder.
    auto readBinary = [&](const std::string& name) -> bool {
        std::string bytes;
        // A bar splits the name into container and member: "Quilt.zip|a.bin" is the member a.bin
        // of Quilt.zip. A name without a bar is a plain file.
        const auto bar = name.find('|');
        if (bar == std::string::npos) {
            // Refuses names with a folder part, so the read stays inside the working folder.
            if (!IClassClass::isSingleComponent(name)) return false;
            FSAI::IAbstractFactory* f = FSAI::IAbstractFactory::getInstance();
            TQX_CHECK(f != nullptr);
            if (!f->exists(name)) return false;
            std::unique_ptr<FSAI::IReader> r(f->openReader(true, name));
            if (!r || !r->isGood()) return false;
            // The size is found by going to the end and asking for the position; the reader then
            // returns to the start.
            r->seek(0, 2);
            const int32_t size = r->tell();
            r->seek(0, 0);
            // Negative sizes are sorted out before the cast, which would turn them into large
            // positive numbers.
            if (size < 0 || static_cast<uint32_t>(size) > kMaxSerializableSize) return false;
            bytes.resize(static_cast<std::size_t>(size));
            if (size && r->read(bytes.data(), static_cast<uint32_t>(size)) != static_cast<uint32_t>(size)) return false;
        } else {
            auto container = CZIPFileHandler::openContainer(name.substr(0, bar));
            if (container.isNull() || !container->open()) return false;
            const std::string member = name.substr(bar + 1);
            const uint32_t size = static_cast<uint32_t>(container->getFileSize(member.c_str()));
            auto r = container->openReader(member.c_str());
            // A negative size turns into a very large number by the cast and is refused by the
            // same limit.
            if (r.isNull() || size > kMaxSerializableSize) return false;
            bytes.resize(size);
            if (size && r->read(bytes.data(), size) != size) return false;
        }
        // The reader works on bytes directly and does not copy them, so the string must stay
        // unchanged until the streamer has finished.
        CRecordReader reader(bytes.data(), static_cast<int32_t>(bytes.size()));
        SERI::CByteStream2Obj streamer(&reader, nullptr);
        // Complex types have a read call of their own; any other object takes the general one.
        if (complex != nullptr)
            streamer.readComplexType(complex);
        else
            streamer.readObject(object);
        return streamer.getState() == SERI::IStreamer::eGood;
    };
    bool ok = readBinary(file);
    if (!ok) {
        // The last part of dir names the container: with "v:\Quilt" and the file a.bin the second
        // attempt reads "Quilt.zip|a.bin".
        const auto cut = dir.find_last_of('\\');
        const std::string component = dir.substr(cut + 1);
        ok = readBinary(component + ".zip|" + file);
    }
    if (!ok) report("doLoadSerializable: from " + dir + " failed", false);
    callback->onResult(ok ? PLAI::eResultSuccess : PLAI::eResultFailure);
}

// Writes the object to a file in the working folder. It is built up in memory first, so an object
// that fails to serialize leaves an existing file as it was.
void CStorageHandler::doStoreSerializable(SERI::ISerializable* object, const char* path,
                                          PLAI::IReceiveDataCB* callback) {
    TQX_CHECK(callback != nullptr);
    bool ok = false;
    const std::string target = path ? path : "";
    // The target must be a plain file name without a folder; a null path becomes an empty name
    // here.
    if (object && IClassClass::isSingleComponent(target)) {
        std::string bytes;
        {
            SERI::CBinaryBufferWriter writer(&bytes, nullptr, 0x7FFFFFFF);
            SERI::CObj2ByteStream streamer(&writer, nullptr);
            if (auto* complex = dynamic_cast<SERI::IComplexType*>(object))
                streamer.writeComplexType(complex);
            else
                streamer.writeObject(object);
            // Flushed before the state is read, so that bytes still held by the writer have
            // reached the string.
            writer.flush();
            ok = streamer.getState() == SERI::IStreamer::eGood;
        }
        if (ok) ok = CClassClass::writeFileSafely(target, bytes);
    }
    if (!ok) report("doStoreSerializable: store to " + target + " failed", false);
    callback->onResult(ok ? PLAI::eResultSuccess : PLAI::eResultFailure);
}

}  // namespace PLA
