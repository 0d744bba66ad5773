#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <fstream>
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
#include "seri/cobj2xmlenvstreamer.h"
#include "seri/cstringbufferwriter.h"
#include "support/frameworkharness.h"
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
    ~StorageHandler() override { handler.reset(); }

    void start() {
        handler = std::make_unique<CStorageHandler>(thread);
        ASSERT_TRUE(handler->startBehavior());
    }
    void restart() {
        handler.reset();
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
    handler.reset();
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
    handler.reset();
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
    handler.reset();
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
        EXPECT_TRUE(m.storeCatalog());
    }
    EXPECT_EQ(PLA::CZIPFileHandler::getInstance(), nullptr);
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

TEST_F(StorageHandler, TheAuthoredCatalogueLoads) {
    std::string source = __FILE__;
    source = source.substr(0, source.rfind("/tests/")) + "/data/AppData/" + kImportFile;
    std::ifstream in(source, std::ios::binary);
    ASSERT_TRUE(in.good()) << source;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    folder.write(kImportFile, text);
    start();
    EXPECT_GE(handler->getClassList().size(), 16u);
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
    handler.reset();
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

}  // namespace pla_tests
