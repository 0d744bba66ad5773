#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "archivefixture.h"
#include "framework/omthread.h"
#include "pla/cclasscatalog.h"
#include "pla/cclassclass.h"
#include "pla/cflashfilearchive.h"
#include "pla/cpersistencemgr.h"
#include "pla/cstoragehandler.h"
#include "pla/czipclassclass.h"
#include "pla/czipfilehandler.h"
#include "plai/caccesssynch.h"
#include "sdd/cdevicemgr.h"
#include "sddi/csynchronizedgetdevice.h"
#include "sddi/idevicemgr.h"
#include "sddi/ilogicdevice.h"
#include "sddi/ilogicdeviceclientcb.h"
#include "seri/cobj2xmlenvstreamer.h"
#include "seri/cstringbufferwriter.h"
#include "support/frameworkharness.h"
#include "support/threadrunner.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "testobject.h"
#include "support/tracecapture.h"
#include "support/servicetable.h"

namespace pla_tests {

using PLA::CClassClass;
using PLA::CStorageHandler;
using PLAI::CAccessSynch;
using platest::TestObject;

namespace {

const char* const kImportFile = "EmulatorCorvane612_V34.24.20_1.xml";

// The catalogue in its import form, written from descriptions.
std::string catalogueXml(std::vector<PLA::IClassClass*> classes) {
    CStorageHandler::CCatalogLoader loader(&classes);
    std::string out = "<root>\r\n";
    {
        SERI::CStringBufferWriter writer(&out, nullptr, 0x7FFFFFFF);
        SERI::CObj2XMLENVStreamer s(&writer, nullptr);
        s.streamComplexType(&loader);
        s.flush();
    }
    out += "</root>\r\n";
    for (auto* c : classes) delete c;
    return out;
}

std::string standardCatalogue() {
    return catalogueXml({
        new CClassClass(nullptr, 3, "TestObject", "Obj.oba", "Imp_", ".xml"),
        new CClassClass(nullptr, 4, "Personal", "Obj.oba", "Pers_", ".xml"),
        new CClassClass(nullptr, 5, "PropertyStream", "Props.oba", "Prop_", ".xml"),
        new CClassClass(nullptr, 6, "MyCombination", "Props.oba", "Comb_", ".xml"),
        new CClassClass(nullptr, 7, "Bad", "../outside.oba", "", ".xml"),
        new PLA::CZIPClassClass("Practical", "", "Practical.zip", "", ".xml"),
    });
}

class StorageHandler : public testing::Test {
protected:
    StorageHandler() {
        thread = new OMThread("PLA");
        thread->start();
        folder.write(kImportFile, standardCatalogue());
    }
    ~StorageHandler() override { stop(); }

    void start() {
        handler = std::make_unique<CStorageHandler>(thread);
        ASSERT_TRUE(handler->startBehavior());
    }
    // An answer can come before the handler's thread has finished the event that gave it: the
    // handler goes once that thread is idle.
    void stop() {
        fw.drain();
        handler.reset();
    }
    void restart() {
        stop();
        start();
    }
    int32_t store(SERI::IComplexType& o) {
        CAccessSynch s;
        handler->storeObject(&o, &s);
        s.wait();
        return s.getResult();
    }

    testsupport::FrameworkHarness fw;
    platest::WorkingFolder folder;
    testsupport::TraceCapture trace;
    platest::TestFactory factory;
    OMThread* thread = nullptr;
    std::unique_ptr<CStorageHandler> handler;
};

}  // namespace

TEST_F(StorageHandler, CatalogueIsImportedOnceThenReadFromItsRecord) {
    start();
    EXPECT_FALSE(folder.exists(kImportFile));
    EXPECT_TRUE(folder.exists("ClassCatalog.oba"));
    std::vector<std::string> names;
    for (auto* c : handler->getClassList()) names.push_back(c->getTypeName());
    // Sorted, upper case, and the entry naming a file outside the working folder is dropped.
    EXPECT_EQ(names,
              (std::vector<std::string>{"MYCOMBINATION", "PERSONAL", "PRACTICAL", "PROPERTYSTREAM", "TESTOBJECT"}));
    EXPECT_TRUE(trace.contains("refused"));
    EXPECT_TRUE(handler->isClassKnown("testobject"));
    EXPECT_FALSE(handler->isClassKnown("Bad"));
    EXPECT_EQ(handler->getArchiveCount(), 3u);  // Obj.oba, Props.oba, Practical.zip
    EXPECT_EQ(handler->getArchive("Obj.oba"), handler->getArchive("Obj.oba"));

    restart();
    EXPECT_EQ(handler->getClassList().size(), 5u);
    PLA::CClassCatalog view;
    ASSERT_NE(view.findClass("practical"), nullptr);
    EXPECT_NE(view.findClass("practical")->getArchiveName().find(".zip"), std::string::npos);
}

TEST_F(StorageHandler, StoreAndLoadThroughTheThread) {
    start();
    TestObject o;
    o.value = 1234;
    o.text = "persisted";
    EXPECT_EQ(store(o), PLAI::eResultSuccess);
    EXPECT_EQ(o.id, 1);
    TestObject second;
    EXPECT_EQ(store(second), PLAI::eResultSuccess);
    EXPECT_EQ(second.id, 2);

    // After a restart the ids handed out stay taken.
    restart();
    TestObject back;
    back.id = 1;
    ASSERT_TRUE(handler->loadObject(back));
    EXPECT_EQ(back.value, 1234);
    EXPECT_EQ(back.text, "persisted");
    TestObject third;
    EXPECT_EQ(store(third), PLAI::eResultSuccess);
    EXPECT_EQ(third.id, 3);

    TestObject other("Unknown");
    other.id = 1;
    EXPECT_FALSE(handler->loadObject(other));
    EXPECT_TRUE(
        trace.contains("doLoadObject: class class pla_tests::platest::TestObject(Unknown) not in class catalog"));
    EXPECT_FALSE(handler->loadObject(back, "nothing"));
    trace.clear();
    TestObject prop("PropertyStream");
    prop.id = 9;
    EXPECT_FALSE(handler->loadObject(prop));
    EXPECT_FALSE(trace.contains("could not be selected"));
    TestObject missing;
    missing.id = 77;
    EXPECT_FALSE(handler->loadObject(missing));
    EXPECT_TRUE(trace.contains("doLoadObject: PLA class TestObject could not be selected"));
}

namespace {

// HeldAnswers of queued requests in the order they come; the first one waits on
// the handler's thread until the test lets it go, so that the requests behind
// it queue up.
class HeldAnswers : public PLAI::IReceiveDataCB {
public:
    explicit HeldAnswers(int expected) : expected_(expected) {}
    void onDataReceived(SERI::IComplexType*) override { add(PLAI::eResultSuccess); }
    void onResult(int32_t result) override { add(result); }
    void holdFirst() { hold_ = true; }
    void waitHeld() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return held_; });
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex_);
        hold_ = false;
        changed_.notify_all();
    }
    std::vector<int32_t> waitAll() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return static_cast<int>(results_.size()) == expected_; });
        return results_;
    }

private:
    void add(int32_t result) {
        std::unique_lock<std::mutex> lock(mutex_);
        results_.push_back(result);
        held_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return !hold_; });
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int32_t> results_;
    int expected_;
    bool hold_ = false;
    bool held_ = false;
};

}  // namespace

TEST_F(StorageHandler, StoresQueuedTogetherAreDurableAndAnsweredInTheirOrderWithOtherRequests) {
    start();
    TestObject kept;
    kept.value = 1;
    ASSERT_EQ(store(kept), PLAI::eResultSuccess);

    HeldAnswers gate(1);
    gate.holdFirst();
    TestObject first;
    handler->storeObject(&first, &gate);
    gate.waitHeld();
    // Behind the held answer: new objects, and a delete between two stores of
    // the same object, which must keep its place.
    std::vector<TestObject> fresh(6);
    HeldAnswers answers(static_cast<int>(fresh.size()) + 3);
    for (std::size_t i = 0; i < 3; ++i) {
        fresh[i].value = static_cast<int32_t>(10 + i);
        handler->storeObject(&fresh[i], &answers);
    }
    kept.value = 2;
    handler->storeObject(&kept, &answers);
    handler->deleteObject("TestObject", kept.id, &answers);
    TestObject again;
    again.id = kept.id;
    again.value = 3;
    handler->storeObject(&again, &answers);
    for (std::size_t i = 3; i < fresh.size(); ++i) {
        fresh[i].value = static_cast<int32_t>(10 + i);
        handler->storeObject(&fresh[i], &answers);
    }
    gate.release();
    EXPECT_EQ(answers.waitAll(), std::vector<int32_t>(fresh.size() + 3, PLAI::eResultSuccess));

    // Every id handed out once, and every object stored as its last request left it.
    restart();
    std::vector<uint16_t> ids{kept.id, first.id};
    for (TestObject& o : fresh) ids.push_back(o.id);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    for (const TestObject& o : fresh) {
        TestObject back;
        back.id = o.id;
        ASSERT_TRUE(handler->loadObject(back));
        EXPECT_EQ(back.value, o.value);
    }
    TestObject back;
    back.id = kept.id;
    ASSERT_TRUE(handler->loadObject(back));
    EXPECT_EQ(back.value, 3);
    TestObject next;
    ASSERT_EQ(store(next), PLAI::eResultSuccess);
    EXPECT_GT(next.id, ids.back());
}

TEST_F(StorageHandler, SelectCreatesThroughTheFactory) {
    start();
    TestObject o;
    o.text = "selected";
    store(o);
    {
        CAccessSynch s;
        handler->selectObject("testobject", o.id, &factory, &s);
        s.wait();
        ASSERT_TRUE(s.isSuccessful());
        std::unique_ptr<SERI::IComplexType> got(s.getData());
        EXPECT_EQ(static_cast<TestObject*>(got.get())->text, "selected");
    }
    {
        CAccessSynch s;
        handler->selectObject("TestObject", 99, &factory, &s);
        s.wait();
        ASSERT_TRUE(s.isSuccessful());  // a new object even without a record
        std::unique_ptr<SERI::IComplexType> got(s.getData());
    }
    {
        CAccessSynch s;
        handler->selectObject("NoSuchClass", 1, &factory, &s);
        s.wait();
        EXPECT_EQ(s.getResult(), PLAI::eResultFailure);
        EXPECT_TRUE(trace.contains("doSelectObject: class NoSuchClass not in class catalog"));
    }
}

TEST_F(StorageHandler, DeleteRecyclesIdsAndTakesTheCompanion) {
    start();
    TestObject personal("Personal");
    store(personal);
    TestObject props("PropertyStream");
    props.id = personal.id;
    store(props);
    auto del = [&](const std::string& cls, uint16_t id) {
        CAccessSynch s;
        handler->deleteObject(cls, id, &s);
        s.wait();
        return s.getResult();
    };
    EXPECT_EQ(del("Personal", personal.id), PLAI::eResultSuccess);
    TestObject gone("PropertyStream");
    gone.id = personal.id;
    EXPECT_FALSE(handler->loadObject(gone));
    EXPECT_EQ(del("Personal", personal.id), PLAI::eResultFailure);
    EXPECT_TRUE(trace.contains("doDeleteObject: class Personal removing object failed"));
    EXPECT_EQ(del("Nope", 1), PLAI::eResultFailure);
    EXPECT_TRUE(trace.contains("doDeleteObject: class Nope not in class catalog"));
    // The recycled id comes back first, also after a restart.
    restart();
    EXPECT_EQ(handler->assignNewObjectId("personal"), personal.id);
    EXPECT_EQ(handler->assignNewObjectId("personal"), personal.id + 1);
    EXPECT_EQ(handler->assignNewObjectId("nothing"), 0);
}

TEST_F(StorageHandler, UpdateAllAndDeleteAll) {
    start();
    for (int i = 0; i < 3; ++i) {
        TestObject o;
        o.value = i;
        store(o);
    }
    class AddTen : public PLAI::IInstanceUpdateOperator {
    public:
        SERI::IComplexType* getTarget() override { return &object; }
        SERI::IComplexType* getTargetConst() override { return &object; }
        bool apply() override {
            object.value += 10;
            return true;
        }
        TestObject object;
    };
    {
        CAccessSynch s;
        handler->updateAllOfClass("TestObject", PLAI::IStorageHandler::UpdateOperatorPtr(new AddTen), &s);
        s.wait();
        EXPECT_TRUE(s.isSuccessful());
    }
    for (uint16_t id = 1; id <= 3; ++id) {
        TestObject back;
        back.id = id;
        ASSERT_TRUE(handler->loadObject(back));
        EXPECT_EQ(back.value, id - 1 + 10);
    }
    CAccessSynch s;
    handler->deleteAllOfClass("TestObject", &s);
    s.wait();
    EXPECT_TRUE(s.isSuccessful());
    TestObject back;
    back.id = 2;
    EXPECT_FALSE(handler->loadObject(back));
}

TEST_F(StorageHandler, RequestsAfterShutDownAreAnsweredWithFailure) {
    start();
    handler->shutDown();
    TestObject o;
    EXPECT_EQ(store(o), PLAI::eResultFailure);
    EXPECT_FALSE(handler->loadObject(o));
}

// The offset of the live record (clsId, objId) in archive bytes.
std::size_t liveRecord(const std::string& archive, uint16_t clsId, uint16_t objId) {
    for (std::size_t at = 0; at + 8 <= archive.size();) {
        auto u16 = [&](std::size_t p) {
            return static_cast<uint16_t>(static_cast<unsigned char>(archive[p]) |
                                         (static_cast<unsigned char>(archive[p + 1]) << 8));
        };
        const uint32_t length = u16(at + 4) | (static_cast<uint32_t>(u16(at + 6)) << 16);
        if (u16(at) == clsId && u16(at + 2) == objId) return at;
        if (length < 8) break;
        at += length;
    }
    return std::string::npos;
}

TEST_F(StorageHandler, DamagedCatalogueIsKeptAsideAndImportedAgain) {
    start();
    for (int i = 0; i < 3; ++i) {
        TestObject o;
        o.value = 10 + i;
        ASSERT_EQ(store(o), PLAI::eResultSuccess);
    }
    stop();
    // Bytes inside the compressed catalogue record changed: the record no longer reads.
    std::string damaged = folder.read("ClassCatalog.oba");
    const std::size_t at = liveRecord(damaged, 1, 1);
    ASSERT_NE(at, std::string::npos);
    damaged[at + 30] ^= 0x5A;
    folder.write("ClassCatalog.oba", damaged);
    trace.clear();
    start();
    // Neither import file nor factory data: the catalogue stays empty, the damaged file is kept.
    EXPECT_TRUE(handler->getClassList().empty());
    TestObject o;
    EXPECT_EQ(store(o), PLAI::eResultFailure);
    EXPECT_EQ(folder.read("ClassCatalog.oba.damaged"), damaged);
    EXPECT_EQ(trace.count("kept as ClassCatalog.oba.damaged"), 1);

    // With the import file there, the catalogue is imported again; ids stay above the stored ones.
    stop();
    folder.write(kImportFile, standardCatalogue());
    start();
    EXPECT_TRUE(handler->isClassKnown("TESTOBJECT"));
    for (uint16_t id = 1; id <= 3; ++id) {
        TestObject back;
        back.id = id;
        ASSERT_TRUE(handler->loadObject(back)) << id;
        EXPECT_EQ(back.value, 10 + id - 1);
    }
    TestObject fresh;
    ASSERT_EQ(store(fresh), PLAI::eResultSuccess);
    EXPECT_EQ(fresh.id, 4);

    // Random bytes in place of the catalogue, no import file: the factory data is imported.
    stop();
    folder.write("ClassCatalog.oba", std::string(300, '\x5A'));
    ASSERT_EQ(::mkdir(folder.path("Factory").c_str(), 0755), 0);
    folder.write(std::string("Factory/") + kImportFile, standardCatalogue());
    trace.clear();
    start();
    EXPECT_EQ(folder.read("ClassCatalog.oba.damaged-2"), std::string(300, '\x5A'));
    EXPECT_EQ(trace.count("kept as ClassCatalog.oba.damaged-2"), 1);
    EXPECT_TRUE(folder.exists(std::string("Factory/") + kImportFile));
    TestObject next;
    ASSERT_EQ(store(next), PLAI::eResultSuccess);
    EXPECT_EQ(next.id, 5);
    TestObject back;
    back.id = 4;
    ASSERT_TRUE(handler->loadObject(back));
}

namespace {

struct RecordAt {
    std::size_t offset;
    uint16_t clsId;
    uint16_t objId;
    uint32_t length;
};

// The headers of archive bytes, in file order.
std::vector<RecordAt> recordsOf(const std::string& archive) {
    std::vector<RecordAt> out;
    auto byte = [&](std::size_t p) { return static_cast<uint32_t>(static_cast<unsigned char>(archive[p])); };
    for (std::size_t at = 0; at + 8 <= archive.size();) {
        const RecordAt r{at, static_cast<uint16_t>(byte(at) | byte(at + 1) << 8),
                         static_cast<uint16_t>(byte(at + 2) | byte(at + 3) << 8),
                         byte(at + 4) | byte(at + 5) << 8 | byte(at + 6) << 16 | byte(at + 7) << 24};
        if (r.length < 8) break;
        out.push_back(r);
        at += r.length;
    }
    return out;
}

// The copies of the catalogue record that a scan takes as live.
std::vector<RecordAt> liveCatalogues(const std::string& archive) {
    std::vector<RecordAt> live;
    for (const RecordAt& r : recordsOf(archive))
        if (r.clsId == 1 && r.objId == 1) live.push_back(r);
    return live;
}

}  // namespace

TEST_F(StorageHandler, ALoneNewObjectsCatalogueRecordIsSyncedWithTheCataloguesNextSync) {
    start();
    TestObject first;
    ASSERT_EQ(store(first), PLAI::eResultSuccess);
    restart();
    const std::string before = folder.read("ClassCatalog.oba");
    ASSERT_EQ(liveCatalogues(before).size(), 1u);
    const RecordAt old = liveCatalogues(before).front();

    TestObject fresh;
    ASSERT_EQ(store(fresh), PLAI::eResultSuccess);
    // The new copy is in the file behind the old one, which stays whole until the next sync.
    const std::string after = folder.read("ClassCatalog.oba");
    ASSERT_GT(after.size(), before.size());
    EXPECT_EQ(after.substr(0, before.size()), before);
    ASSERT_EQ(liveCatalogues(after).size(), 2u);

    // The shut-down syncs it and releases the old copy: the file is the one a
    // sync before the answer leaves.
    handler->shutDown();
    TestObject late;
    EXPECT_EQ(store(late), PLAI::eResultFailure);
    std::string expected = after;
    expected.replace(old.offset, 8, platest::header(0, 0, old.length));
    EXPECT_EQ(folder.read("ClassCatalog.oba"), expected);
}

TEST_F(StorageHandler, EverySyncOfTheCatalogueReleasesTheCopiesWrittenWithoutOne) {
    struct Case {
        const char* what;
        std::function<void(uint16_t)> sync;
    };
    const Case cases[] = {
        {"a delete",
         [this](uint16_t id) {
             CAccessSynch s;
             handler->deleteObject("TestObject", id, &s);
             s.wait();
             EXPECT_TRUE(s.isSuccessful());
         }},
        {"a stored catalogue", [this](uint16_t) { EXPECT_TRUE(handler->storeCatalog()); }},
        {"a new id taken", [this](uint16_t) { EXPECT_NE(handler->assignNewObjectId("TestObject"), 0); }},
        {"the end of the handler", [this](uint16_t) { stop(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        uint16_t last = 0;
        for (int i = 0; i < 3; ++i) {
            TestObject o;
            ASSERT_EQ(store(o), PLAI::eResultSuccess);
            last = o.id;
        }
        ASSERT_GT(liveCatalogues(folder.read("ClassCatalog.oba")).size(), 1u);
        c.sync(last);
        const std::string bytes = folder.read("ClassCatalog.oba");
        const auto live = liveCatalogues(bytes);
        ASSERT_EQ(live.size(), 1u);
        EXPECT_EQ(live.back().offset, recordsOf(bytes).back().offset);
        stop();
    }
}

TEST_F(StorageHandler, TheCatalogueIsCollectedWhereASyncedWriteCollectsIt) {
    start();
    bool collected = false;
    std::size_t previous = 0;
    for (int i = 0; i < 120; ++i) {
        TestObject o;
        ASSERT_EQ(store(o), PLAI::eResultSuccess);
        const std::string bytes = folder.read("ClassCatalog.oba");
        const auto live = liveCatalogues(bytes);
        ASSERT_FALSE(live.empty());
        // The last copy holds; every other byte is garbage, which is never left
        // at the amount that makes a collection due.
        const uint64_t used = live.back().length;
        const uint64_t garbage = bytes.size() - used;
        ASSERT_TRUE(garbage < PLA::CFlashFileArchive::GC_MIN_GARBAGE || used > 4 * garbage) << i;
        collected = collected || bytes.size() < previous;
        previous = bytes.size();
    }
    EXPECT_TRUE(collected);
}

TEST_F(StorageHandler, ACrashAnywhereInTheWritesOfALoneNewObjectLeavesItsAnswerTrue) {
    start();
    TestObject first;
    first.value = 7;
    ASSERT_EQ(store(first), PLAI::eResultSuccess);
    stop();
    const std::string objects0 = folder.read("Obj.oba");
    const std::string catalogue0 = folder.read("ClassCatalog.oba");
    start();
    TestObject fresh;
    fresh.value = 8;
    ASSERT_EQ(store(fresh), PLAI::eResultSuccess);
    const std::string objects1 = folder.read("Obj.oba");
    const std::string catalogue1 = folder.read("ClassCatalog.oba");
    stop();
    ASSERT_EQ(objects1.substr(0, objects0.size()), objects0);
    ASSERT_EQ(catalogue1.substr(0, catalogue0.size()), catalogue0);

    // The record is synced before the catalogue is written: a cut in the one
    // comes with the old catalogue, a cut in the other with the whole record.
    struct Cut {
        std::string objects, catalogue;
    };
    std::vector<Cut> cuts;
    for (std::size_t n = objects0.size(); n < objects1.size(); ++n) cuts.push_back({objects1.substr(0, n), catalogue0});
    for (std::size_t n = catalogue0.size(); n <= catalogue1.size(); ++n)
        cuts.push_back({objects1, catalogue1.substr(0, n)});
    for (const Cut& cut : cuts) {
        SCOPED_TRACE("object archive " + std::to_string(cut.objects.size()) + " bytes, catalogue " +
                     std::to_string(cut.catalogue.size()));
        for (const std::string& name : folder.files())
            if (name.find(".damaged") != std::string::npos) folder.remove(name);
        folder.write("Obj.oba", cut.objects);
        folder.write("ClassCatalog.oba", cut.catalogue);
        start();
        ASSERT_TRUE(handler->isClassKnown("TestObject"));
        TestObject back;
        back.id = first.id;
        ASSERT_TRUE(handler->loadObject(back));
        EXPECT_EQ(back.value, 7);
        back.id = fresh.id;
        const bool kept = handler->loadObject(back);
        EXPECT_EQ(kept, cut.objects == objects1);
        if (kept) {
            EXPECT_EQ(back.value, 8);
        }
        TestObject next;
        ASSERT_EQ(store(next), PLAI::eResultSuccess);
        EXPECT_NE(next.id, first.id);
        if (kept) {
            EXPECT_GT(next.id, fresh.id);
        }
        stop();
    }
}

TEST_F(StorageHandler, SerializableFilesAndZipFallback) {
    start();
    TestObject o("Unlisted");
    o.value = 5;
    o.text = "file";
    EXPECT_TRUE(handler->storeSerializable(&o, "obj.bin"));
    EXPECT_FALSE(handler->storeSerializable(&o, "../obj.bin"));
    TestObject back("Unlisted");
    EXPECT_TRUE(handler->loadSerializable(&back, "A\\B", "obj.bin"));
    EXPECT_EQ(back.text, "file");
    // Not in the folder: the member of the archive named after the folder's last part.
    const std::string cmd = "cd '" + folder.path("") + "' && zip -q B.zip obj.bin && rm obj.bin";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    PLA::CZIPFileHandler zip;
    TestObject fromZip("Unlisted");
    EXPECT_TRUE(handler->loadSerializable(&fromZip, "A\\B", "obj.bin"));
    EXPECT_EQ(fromZip.value, 5);
    EXPECT_FALSE(handler->loadSerializable(&fromZip, "A\\C", "obj.bin"));
    EXPECT_TRUE(trace.contains("doLoadSerializable: from v:\\A\\C failed"));
}

TEST(PersistenceManager, ForwardsToTheStoreOnItsThread) {
    testsupport::FrameworkHarness fw;
    platest::WorkingFolder folder;
    folder.write(kImportFile, standardCatalogue());
    auto* thread = new OMThread("PLA");
    thread->start();
    {
        PLA::CPersistenceMGR m;
        EXPECT_EQ(m.getStorageHandler(), nullptr);
        EXPECT_STREQ(m.getName(), "PLA");
        EXPECT_EQ(m.getDefaultStackSize(), 9192u);
        EXPECT_EQ(m.getDefaultPriority(), 20u);
        m.setThread(thread);
        m.doCreateSubSystem();
        EXPECT_TRUE(m.isHandlerStarted());
        EXPECT_NE(PLA::CZIPFileHandler::getInstance(), nullptr);
        TestObject o;
        o.text = "via manager";
        CAccessSynch s;
        m.storeObject(&o, &s);
        s.wait();
        EXPECT_TRUE(s.isSuccessful());
        TestObject back;
        back.id = o.id;
        EXPECT_TRUE(m.loadObject(back));
        EXPECT_EQ(back.text, "via manager");
        EXPECT_TRUE(m.isClassKnown("TESTOBJECT"));
        // The catalogue record of the new id is synced before the program ends.
        struct Confirmed : SYMI::IManagerCB {
            void confirmDone() override { ++done; }
            void confirmFailed() override {}
            int done = 0;
        } confirmed;
        m.doPrepareTerminate(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&confirmed)));
        EXPECT_EQ(confirmed.done, 1);
        EXPECT_EQ(liveCatalogues(folder.read("ClassCatalog.oba")).size(), 1u);
        EXPECT_TRUE(m.storeCatalog());
    }
    EXPECT_EQ(PLA::CZIPFileHandler::getInstance(), nullptr);
}

// At the end of a run the device thread may still hold requests for the devices, queued before
// their unregistration: it serves them with the store and lets go of each device afterwards. The
// phase ends only then, so that the store is not taken down while a device can still reach it.
TEST(PersistenceManager, PrepareTerminateEndsOnceTheDeviceThreadHasLetGoOfTheDevices) {
    msgitest::Threads threads;
    testsupport::TraceCapture trace;
    platest::WorkingFolder folder;
    folder.write(kImportFile, standardCatalogue());
    SDDI::IDeviceMGR::setInstance(new SDD::CDeviceMGR());
    auto* devices = static_cast<SDD::CDeviceMGR*>(SDDI::IDeviceMGR::getInstance());
    struct Confirmed : SYMI::IManagerCB {
        void confirmDone() override { ++done; }
        void confirmFailed() override {}
        std::atomic<int> done{0};
    } initialized, prepared;
    struct Answers : SDDI::ILogicDeviceClientCB {
        void logicDeviceCatalogChanged(const PCC::FolderPtr&) override {}
        void logicDeviceError() override { ++errors; }
        void logicDeviceReceiveEntry(const PCC::NodePtr&) override {}
        void logicDeviceReceiveEntryName(const std::string&) override {}
        void logicDeviceReceiveFolder(const PCC::FolderPtr&) override {}
        void logicDeviceReceiveReader(const SDDI::ReaderPtr&) override {}
        void logicDeviceReceiveWriter(const SDDI::WriterPtr&) override {}
        void logicDeviceSuccess() override {}
        std::atomic<int> errors{0};
    } answers;

    auto m = std::make_unique<PLA::CPersistenceMGR>();
    m->registerWithThreadManager();
    m->doCreateSubSystem();
    ASSERT_TRUE(m->doResolveRelations());
    m->doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&initialized)));
    threads.drain();
    SDDI::ILogicDevice* utility = SDDI::CSynchronizedGetDevice().getDevice("Utility");
    ASSERT_NE(utility, nullptr);

    // The device thread is held while a request and the unregistrations queue behind.
    std::mutex lock;
    std::condition_variable opened;
    bool open = false;
    threads.post(devices->getThread(), [&] {
        std::unique_lock<std::mutex> hold(lock);
        opened.wait(hold, [&] { return open; });
    });
    utility->openCatalog(&answers);
    m->doPrepareTerminate(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&prepared)));
    EXPECT_EQ(prepared.done, 0);
    {
        std::lock_guard<std::mutex> hold(lock);
        open = true;
    }
    opened.notify_all();
    threads.drain();
    EXPECT_EQ(prepared.done, 1);
    // The device asked the store for its list (a class this catalogue does not hold).
    EXPECT_EQ(answers.errors, 1);
    EXPECT_TRUE(trace.contains("Catalog was not loaded"));

    // Without its provider the device refuses what comes later; the store is not asked.
    trace.clear();
    m.reset();
    utility->openCatalog(&answers);
    threads.drain();
    EXPECT_EQ(answers.errors, 2);
    EXPECT_FALSE(trace.contains("Catalog was not loaded"));
    SDDI::IDeviceMGR::deleteInstance();
}

TEST(PersistenceManagerDeath, OperationsBeforeCreationAreFatal) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    PLA::CPersistenceMGR m;
    TestObject o;
    EXPECT_DEATH(m.loadObject(o), "");
    EXPECT_DEATH(m.isClassKnown("x"), "");
    EXPECT_DEATH(m.storeObject(&o, nullptr), "");
}

TEST(AccessSynch, NullDataIsAFailure) {
    CAccessSynch s;
    s.onDataReceived(nullptr);
    s.wait();
    EXPECT_FALSE(s.isSuccessful());
    EXPECT_EQ(s.getResult(), PLAI::eResultFailure);
}

TEST_F(StorageHandler, TheAuthoredCatalogueLoadsEveryClassItListsOnce) {
    std::string source = __FILE__;
    source = source.substr(0, source.rfind("/tests/")) + "/data/AppData/" + kImportFile;
    std::ifstream in(source, std::ios::binary);
    ASSERT_TRUE(in.good()) << source;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    folder.write(kImportFile, text);
    start();
    // Every class it lists is kept: one listed twice is refused by the reader.
    std::size_t listed = 0;
    for (std::size_t at = text.find("<Element v=\""); at != std::string::npos; at = text.find("<Element v=\"", at + 1))
        ++listed;
    EXPECT_GE(listed, 116u);
    EXPECT_EQ(handler->getClassList().size(), listed);
    EXPECT_FALSE(trace.contains("refused"));
    EXPECT_FALSE(trace.contains("repeats a name or class id"));
    EXPECT_TRUE(handler->isClassKnown("MAC"));
    EXPECT_TRUE(handler->isClassKnown("UIIFavoriteFunctions"));
    TestObject group("SWC");
    group.id = 1;
    group.text = "group";
    EXPECT_EQ(store(group), PLAI::eResultSuccess);
    TestObject back("SWC");
    back.id = 1;
    ASSERT_TRUE(handler->loadObject(back));
    EXPECT_EQ(back.text, "group");
}

TEST_F(StorageHandler, DamagedObjectArchiveKeepsEarlierObjects) {
    start();
    for (int i = 0; i < 5; ++i) {
        TestObject o;
        o.value = 100 + i;
        store(o);
    }
    stop();
    // A power loss during an append: the last record is cut short.
    std::string archive = folder.read("Obj.oba");
    const std::string cut = archive.substr(0, archive.size() - 7);
    folder.write("Obj.oba", cut);
    start();
    for (uint16_t id = 1; id <= 4; ++id) {
        TestObject back;
        back.id = id;
        ASSERT_TRUE(handler->loadObject(back)) << id;
        EXPECT_EQ(back.value, 100 + id - 1);
    }
    TestObject last;
    last.id = 5;
    EXPECT_FALSE(handler->loadObject(last));
    // The cut file is kept aside; the archive was rewritten and takes new stores.
    EXPECT_EQ(folder.read("Obj.oba.damaged"), cut);
    EXPECT_EQ(trace.count("Obj.oba damaged at offset"), 1);
    TestObject more;
    more.value = 7;
    EXPECT_EQ(store(more), PLAI::eResultSuccess);
    EXPECT_GT(more.id, 5);
    restart();
    TestObject back;
    back.id = more.id;
    ASSERT_TRUE(handler->loadObject(back));
    EXPECT_EQ(back.value, 7);
}

// The authored catalogue starts every class at id 1, while import files and
// stored records already hold objects: no new object may take their ids.
TEST_F(StorageHandler, NewObjectsNeverTakeImportedOrStoredIds) {
    folder.write("Imp_1.xml",
                 "<root><TestObject ID=\"1\" VERSION=\"0\"><Value>1</Value><Text>authored</Text></TestObject></root>");
    folder.write("Imp_3.xml",
                 "<root><TestObject ID=\"3\" VERSION=\"0\"><Value>3</Value><Text>authored</Text></TestObject></root>");
    start();
    TestObject first;
    first.text = "new";
    ASSERT_EQ(store(first), PLAI::eResultSuccess);
    EXPECT_EQ(first.id, 4);
    TestObject imported;
    imported.id = 1;
    ASSERT_TRUE(handler->loadObject(imported));
    EXPECT_EQ(imported.text, "authored");
    // An object stored under an id of its own takes that id out of the free ones.
    TestObject chosen;
    chosen.id = 9;
    ASSERT_EQ(store(chosen), PLAI::eResultSuccess);
    restart();
    TestObject second;
    ASSERT_EQ(store(second), PLAI::eResultSuccess);
    EXPECT_EQ(second.id, 10);
    TestObject three;
    three.id = 3;
    ASSERT_TRUE(handler->loadObject(three));
    EXPECT_EQ(three.text, "authored");
}

// Only import files in the working folder wait: the factory data's do not.
TEST_F(StorageHandler, ImportsWaitWhileAnImportFileOfTheClassLiesInTheWorkingFolder) {
    const std::string object =
        "<root><TestObject ID=\"2\" VERSION=\"0\"><Value>2</Value><Text>authored</Text></TestObject></root>";
    folder.write(std::string(CClassClass::FACTORY_FOLDER) + "/Imp_2.xml", object);
    folder.write("Pers_12.xml", object);
    start();
    EXPECT_FALSE(handler->hasImportsWaiting("TestObject"));
    EXPECT_TRUE(handler->hasImportsWaiting("personal"));
    EXPECT_FALSE(handler->hasImportsWaiting("PropertyStream"));
    EXPECT_FALSE(handler->hasImportsWaiting("NoSuchClass"));
    folder.write("imp_3.XML", object);
    restart();
    EXPECT_TRUE(handler->hasImportsWaiting("TestObject"));
}

// The imports of a start go in as one group: each imported file stays, taken,
// until the group is synced, by its end or by a request that writes.
TEST_F(StorageHandler, ImportsOfTheStartAreDeletedOnceTheGroupIsSynced) {
    const auto importFile = [](int id, int value) {
        return "<root><TestObject ID=\"" + std::to_string(id) + "\" VERSION=\"0\"><Value>" + std::to_string(value) +
               "</Value><Text>authored</Text></TestObject></root>";
    };
    folder.write("Imp_1.xml", importFile(1, 10));
    folder.write("Imp_2.xml", importFile(2, 20));
    start();
    handler->beginImports();
    TestObject one;
    one.id = 1;
    ASSERT_TRUE(handler->loadObject(one));
    EXPECT_EQ(one.value, 10);
    EXPECT_TRUE(folder.exists("Imp_1.xml"));
    // Taken already: a new file of that name is not read, the archive answers.
    folder.write("Imp_1.xml", importFile(1, 11));
    TestObject again;
    again.id = 1;
    ASSERT_TRUE(handler->loadObject(again));
    EXPECT_EQ(again.value, 10);

    // A store syncs the group first: the file taken before it goes.
    TestObject stored;
    stored.value = 5;
    ASSERT_EQ(store(stored), PLAI::eResultSuccess);
    EXPECT_FALSE(folder.exists("Imp_1.xml"));
    EXPECT_TRUE(handler->isImporting());

    TestObject two;
    two.id = 2;
    ASSERT_TRUE(handler->loadObject(two));
    EXPECT_EQ(two.value, 20);
    EXPECT_TRUE(folder.exists("Imp_2.xml"));
    fw.drain();
    handler->finishImports();
    EXPECT_FALSE(handler->isImporting());
    EXPECT_FALSE(folder.exists("Imp_2.xml"));

    // After the group, an import file goes at once, as it is taken.
    folder.write("Imp_1.xml", importFile(1, 12));
    TestObject late;
    late.id = 1;
    ASSERT_TRUE(handler->loadObject(late));
    EXPECT_EQ(late.value, 12);
    EXPECT_FALSE(folder.exists("Imp_1.xml"));

    restart();
    for (auto [id, value] : {std::pair{1, 12}, std::pair{2, 20}}) {
        TestObject back;
        back.id = static_cast<uint16_t>(id);
        ASSERT_TRUE(handler->loadObject(back));
        EXPECT_EQ(back.value, value);
    }
}

// A read catalogue keeps the first of the entries that repeat a name (without regard to case)
// or a record class's id in the same archive, and refuses the later ones; the same id in
// another archive and a picture archive's class without an id are no repeat.
TEST_F(StorageHandler, EntriesRepeatingANameOrAnIdInTheirArchiveAreRefused) {
    folder.write(kImportFile, catalogueXml({
                                  new CClassClass(nullptr, 3, "TestObject", "Obj.oba", "Imp_", ".xml"),
                                  new CClassClass(nullptr, 4, "testobject", "Props.oba", "Twice_", ".xml"),
                                  new CClassClass(nullptr, 3, "SameId", "Obj.oba", "Same_", ".xml"),
                                  new CClassClass(nullptr, 3, "Elsewhere", "Props.oba", "Else_", ".xml"),
                                  new PLA::CZIPClassClass("Practical", "", "Practical.zip", "", ".xml"),
                                  new PLA::CZIPClassClass("PRACTICAL", "", "Other.zip", "", ".xml"),
                                  new CClassClass(nullptr, 5, "Last", "Obj.oba", "Last_", ".xml"),
                              }));
    start();
    std::vector<std::string> names;
    for (auto* c : handler->getClassList()) names.push_back(c->getTypeName());
    EXPECT_EQ(names, (std::vector<std::string>{"ELSEWHERE", "LAST", "PRACTICAL", "TESTOBJECT"}));
    EXPECT_EQ(trace.count("repeats a name or class id"), 3) << trace.text();
    auto* kept = dynamic_cast<CClassClass*>(PLA::IClassClass::findIn(handler->getClassList(), "testobject"));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getArchiveName(), "Obj.oba");
    auto* picture = dynamic_cast<PLA::CZIPClassClass*>(PLA::IClassClass::findIn(handler->getClassList(), "practical"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getArchiveName(), "Practical.zip");
}

}  // namespace pla_tests
