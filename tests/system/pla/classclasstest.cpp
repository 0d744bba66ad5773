/*
 * Tests how a class description numbers, stores, loads and imports its objects. The fixture
 * registers a list of descriptions as the global class list, and each test adds its classes to it
 * with an archive of its own, either in memory or on a file in the working folder. Objects then
 * pass from the class into an archive record and back, and several tests change the record or an
 * import file in between. Expected messages are read from a trace capture that lives as long as
 * the fixture.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "archivefixture.h"
#include "fsai/iarchiveaccess.h"
#include "fsai/ieepromdevice.h"
#include "fsawin32/ceepromarchivesimulation.h"
#include "pla/ceepromdevice.h"
#include "pla/cclassclass.h"
#include "pla/cflashfilearchive.h"
#include "pla/iclassclass.h"
#include "testobject.h"
#include "support/memoryarchive.h"
#include "support/tracecapture.h"
#include "support/servicetable.h"

namespace pla_tests {

using PLA::CClassClass;
using PLA::IClassClass;
using platest::TestObject;
using testsupport::MemoryArchive;

namespace {

class ClassDescription : public testing::Test {
protected:
    // The address of the list is registered while it is still empty, so classes added later are
    // found through it as well.
    ClassDescription() { IClassClass::setClassList(&list); }
    ~ClassDescription() override {
        // The global list is cleared before the classes are deleted, so nothing can look up a
        // class that is already gone.
        IClassClass::clearClassList();
        for (auto* c : list) delete c;
    }
    // The list owns the new class and the destructor deletes it. The archive stays with the test,
    // which passes the address of a local.
    CClassClass* add(uint16_t id, const char* name, const char* archive, FSAI::IArchiveAccess* a) {
        auto* c = new CClassClass(&factory, id, name, archive, "Imp_", ".xml");
        c->setArchive(a);
        list.push_back(c);
        return c;
    }
    platest::WorkingFolder folder;
    testsupport::TraceCapture trace;
    platest::TestFactory factory;
    IClassClass::ClassList list;
};

std::vector<uint16_t> ids(CClassClass* c) { return c->getFreeIds(); }

}  // namespace

TEST_F(ClassDescription, FreeIdList) {
    MemoryArchive a;
    CClassClass* c = add(3, "TESTOBJECT", "A.oba", &a);
    for (uint16_t expect : {1, 2, 3}) {
        TestObject o;
        ASSERT_TRUE(c->storeObject(&o));
        EXPECT_EQ(o.id, expect);
    }
    // The last entry is the first id never used, here 4 after 1 to 3.
    EXPECT_EQ(ids(c), (std::vector<uint16_t>{4}));
    ASSERT_TRUE(c->removeObject(2, true));
    ASSERT_TRUE(c->removeObject(3, true));
    // Freed ids go to the front, the latest first, before the open end of the list.
    EXPECT_EQ(ids(c), (std::vector<uint16_t>{3, 2, 4}));
    EXPECT_FALSE(c->removeObject(3, true));  // no longer stored
    TestObject again;
    // An object that brings its own id is stored under it and takes no new one.
    again.id = 1;
    ASSERT_TRUE(c->storeObject(&again));
    ASSERT_TRUE(c->removeObject(1, true));
    ASSERT_TRUE(c->storeObject(&again));
    ASSERT_TRUE(c->removeObject(1, true));
    // Id 1 was freed twice but stands in the list once, because storing the object again took it
    // out in between.
    EXPECT_EQ(ids(c), (std::vector<uint16_t>{1, 3, 2, 4}));
    TestObject next;
    ASSERT_TRUE(c->storeObject(&next));
    EXPECT_EQ(next.id, 1);
}

TEST_F(ClassDescription, LastIdsAndExhaustion) {
    MemoryArchive a;
    CClassClass* c = add(3, "TESTOBJECT", "A.oba", &a);
    // Through the catalogue form: a class whose only free id is 65534.
    c->validate();
    ASSERT_EQ(c->assignNewObjectId(), 1);
    while (c->getFreeIds().front() < 65534) c->assignNewObjectId();
    // Taking 65534 leaves 65535 as the last id. The list does not wrap round to 0 after it.
    EXPECT_EQ(c->assignNewObjectId(), 65534);
    EXPECT_EQ(ids(c), (std::vector<uint16_t>{65535}));
    EXPECT_EQ(c->assignNewObjectId(), 65535);
    // 0 is not an id but the sign that none is left, so storing a new object fails as well.
    EXPECT_EQ(c->assignNewObjectId(), 0);
    TestObject o;
    EXPECT_FALSE(c->storeObject(&o));
    EXPECT_TRUE(trace.contains("no free object id left"));
}

TEST_F(ClassDescription, RecordFormsCompressedPlainAndEeprom) {
    MemoryArchive a;
    CClassClass* packed = add(3, "TESTOBJECT", "A.oba", &a);
    CClassClass* plain = add(4, "PLAIN", "A.oba", &a);
    plain->setStoreCompressed(false);
    CClassClass* eeprom = add(1032, "SERVICE", "Eeprom", &a);
    eeprom->setStoreCompressed(false);
    for (CClassClass* c : {packed, plain, eeprom}) {
        SCOPED_TRACE(c->getTypeName());
        TestObject o;
        o.value = -77;
        o.text = "stored text";
        ASSERT_TRUE(c->storeObject(&o));
        std::string bytes;
        // Reads the record as it lies in the archive, past the class, to check the stored form
        // itself.
        ASSERT_TRUE(a.readServiceObject(c->getClassId(), o.id, bytes));
        if (c == plain) {
            // The plain form begins with the type name: its length 10 in two bytes, low byte
            // first, then ten letters. The size 12 is given because the literal contains a zero.
            EXPECT_EQ(bytes.substr(0, 12), std::string("\x0a\x00TestObject", 12));
        }
        if (c == eeprom) {
            // The EEPROM form has no type name and starts with the value: -77 is 0xFFFFFFB3, low
            // byte first.
            EXPECT_EQ(bytes.substr(0, 4), std::string("\xb3\xff\xff\xff", 4));
        }
        TestObject back;
        ASSERT_TRUE(c->loadFromArchive(o.id, &back));
        EXPECT_EQ(back.value, -77);
        EXPECT_EQ(back.text, "stored text");
    }
}

TEST_F(ClassDescription, DamagedRecordsFailTheLoad) {
    MemoryArchive a;
    CClassClass* packed = add(3, "TESTOBJECT", "A.oba", &a);
    CClassClass* plain = add(4, "PLAIN", "A.oba", &a);
    plain->setStoreCompressed(false);
    for (CClassClass* c : {packed, plain}) {
        SCOPED_TRACE(c->getTypeName());
        TestObject o;
        o.text = std::string(300, 'x');
        ASSERT_TRUE(c->storeObject(&o));
        const std::string good = a.records[MemoryArchive::key(c->getClassId(), o.id)];
        // Half a record, all zeros at full length, one changed bit, and the last two bytes
        // missing. In the plain form byte 5 is the first 't' of the type name, so the flipped bit
        // turns it into "TesTObject".
        const std::string cases[] = {good.substr(0, good.size() / 2), std::string(good.size(), '\0'),
                                     good.substr(0, 5) + std::string(1, good[5] ^ 0x20) + good.substr(6),
                                     good.substr(0, good.size() - 2)};
        for (const auto& damaged : cases) {
            a.records[MemoryArchive::key(c->getClassId(), o.id)] = damaged;
            TestObject back;
            EXPECT_FALSE(c->loadFromArchive(o.id, &back));
        }
        TestObject none;
        EXPECT_FALSE(c->loadFromArchive(0, &none));
    }
}

TEST_F(ClassDescription, DamagedEepromRecordsKeepTheEepromAside) {
    // A local object, so the device is also removed when an ASSERT leaves the test early. Declared
    // before the archive, it outlives it.
    struct Installed {
        Installed() { FSAI::IEepromDevice::setInstance(PLA::CEepromDevice::onImageFile()); }
        ~Installed() { FSAI::IEepromDevice::deleteInstance(); }
    } installed;
    FSAWin32::CEepRomArchiveSimulation a;
    CClassClass* c = add(FSAWin32::CEepRomArchiveSimulation::CLASS_ID, "SERVICE", "Eeprom", &a);
    c->setStoreCompressed(false);
    // Writes the damaged slot straight through the archive. The four bytes of the value come
    // first, so bytes 4 and 5 are the text's length, which becomes 0xFFFF.
    auto damage = [&] {
        std::string slot;
        ASSERT_TRUE(a.readServiceObject(c->getClassId(), 203, slot));
        slot[4] = slot[5] = '\xFF';  // the text's length runs far beyond the slot
        ASSERT_TRUE(a.writeServiceObject(c->getClassId(), 203, slot));
    };
    // The object to fill already exists, so no factory is needed.
    auto load = [&](TestObject& o) {
        o.id = 203;
        SERI::IComplexType* p = &o;
        return c->loadObject(p, 203, nullptr, nullptr);
    };
    TestObject stored;
    stored.id = 203;
    stored.text = "stored";
    ASSERT_TRUE(c->storeObject(&stored));
    damage();
    // The image is taken before the load, because the load replaces the slot's content and only
    // the copy set aside can still match it.
    const std::string damaged = folder.read("EEPROM");
    ASSERT_EQ(::mkdir(folder.path("Factory").c_str(), 0755), 0);
    folder.write(
        "Factory/Imp_203.xml",
        "<root><TestObject ID=\"203\" VERSION=\"0\"><Value>42</Value><Text>factory</Text></TestObject></root>");

    // Kept aside as it was, then the slot holds the factory object.
    TestObject restored;
    ASSERT_TRUE(load(restored));
    EXPECT_EQ(restored.text, "factory");
    EXPECT_EQ(folder.read("Eeprom.damaged"), damaged);
    EXPECT_EQ(trace.count("SERVICE object 203 in Eeprom cannot be read: the EEPROM's content is kept as "
                          "Eeprom.damaged; restored from the factory data Factory/Imp_203.xml"),
              1);
    TestObject again;
    // Loads from the archive alone, which shows that the factory object was written back into the
    // slot and not just handed to the caller.
    ASSERT_TRUE(c->loadFromArchive(203, &again));
    EXPECT_EQ(again.value, 42);

    // Without factory data the slot stays as it is; loading it again keeps no second copy.
    damage();
    folder.remove("Factory/Imp_203.xml");
    // The slot now holds the damaged factory object, so this image differs from the first one and
    // gets a file of its own.
    const std::string second = folder.read("EEPROM");
    TestObject none;
    EXPECT_FALSE(load(none));
    EXPECT_FALSE(load(none));
    EXPECT_EQ(folder.read("Eeprom.damaged"), damaged);
    EXPECT_EQ(folder.read("Eeprom.damaged-2"), second);
    EXPECT_FALSE(folder.exists("Eeprom.damaged-3"));
    // Both failed loads report the copy, though the second found the same content already kept and
    // wrote no third file.
    EXPECT_EQ(trace.count("the EEPROM's content is kept as Eeprom.damaged-2"), 2);
}

TEST_F(ClassDescription, FindByNameAndDeleteAll) {
    MemoryArchive a;
    CClassClass* c = add(3, "TESTOBJECT", "A.oba", &a);
    add(5, "OTHER", "A.oba", &a);
    EXPECT_EQ(IClassClass::findByName("testobject"), c);
    EXPECT_EQ(IClassClass::findByName("TestObject"), c);
    EXPECT_EQ(IClassClass::findByName("missing"), nullptr);
    TestObject o1, o2, other;
    c->storeObject(&o1);
    c->storeObject(&o2);
    IClassClass::findByName("other")->storeObject(&other);
    ASSERT_TRUE(c->deleteAll());
    // The one record left belongs to the other class, which shares the archive.
    EXPECT_EQ(a.records.size(), 1u);
    // The ids 1 and 2 of the deleted objects do not return to the list, so numbering goes on at 3.
    EXPECT_EQ(ids(c), (std::vector<uint16_t>{3}));
}

TEST_F(ClassDescription, ImportFileIsTakenOnceThenTheArchive) {
    PLA::CFlashFileArchive archive("Obj.oba");
    CClassClass* c = add(3, "TESTOBJECT", "Obj.oba", &archive);
    folder.write("Imp_7.xml",
                 "<root><TestObject ID=\"7\" VERSION=\"0\"><Value>42</Value><Text>imported</Text></TestObject></root>");
    // A null pointer asks loadObject to make the object with the factory. The caller then owns it,
    // hence the unique_ptr.
    SERI::IComplexType* object = nullptr;
    ASSERT_TRUE(c->loadObject(object, 7, &factory, nullptr));
    std::unique_ptr<SERI::IComplexType> owner(object);
    auto* o = dynamic_cast<TestObject*>(object);
    EXPECT_EQ(o->value, 42);
    EXPECT_EQ(o->text, "imported");
    EXPECT_FALSE(folder.exists("Imp_7.xml"));
    TestObject again;
    again.id = 7;
    SERI::IComplexType* p = &again;
    // The import file is gone by now, so the text can only come from the archive, where the import
    // must have stored it.
    ASSERT_TRUE(c->loadObject(p, 7, nullptr, nullptr));
    EXPECT_EQ(again.text, "imported");

    // A broken import file is kept aside under a new name and the archive answers.
    const std::string broken = "<root><TestObject ID=\"7\"><Value>1</Va";
    folder.write("Imp_7.xml", broken);
    TestObject third;
    third.id = 7;
    p = &third;
    ASSERT_TRUE(c->loadObject(p, 7, nullptr, nullptr));
    EXPECT_EQ(third.value, 42);
    EXPECT_FALSE(folder.exists("Imp_7.xml"));
    EXPECT_EQ(folder.read("Imp_7.xml.damaged"), broken);
    EXPECT_EQ(trace.count("Import file Imp_7.xml cannot be read: kept as Imp_7.xml.damaged and skipped"), 1);
}

TEST_F(ClassDescription, CatalogueEntriesAreValidated) {
    // An id of 0, an empty archive name and an archive name with a folder in it are refused. The
    // import prefix is freer: it may contain a backslash or be empty.
    struct Case {
        uint16_t id;
        const char* archive;
        const char* import;
        bool ok;
    } cases[] = {{3, "A.oba", "Imp_", true},  {0, "A.oba", "Imp_", false}, {3, "../A.oba", "Imp_", false},
                 {3, "sub/A.oba", "", false}, {3, "A.oba", "a\\b_", true}, {3, "", "", false},
                 {3, "A.oba", "", true}};
    for (const auto& c : cases) {
        CClassClass d(nullptr, c.id, "X", c.archive, c.import, ".xml");
        EXPECT_EQ(d.validate(), c.ok) << c.archive << " " << c.import;
    }
}

TEST_F(ClassDescription, ImportFileNameWithFoldersUsesItsLastPart) {
    PLA::CFlashFileArchive archive("Obj.oba");
    // add() fixes the prefix to "Imp_", so this class is made by hand and must be put into the
    // list for the fixture to delete it.
    auto* c = new CClassClass(&factory, 3, "TESTOBJECT", "Obj.oba", "Data\\Sub\\Imp_", ".xml");
    c->setArchive(&archive);
    list.push_back(c);
    folder.write("Imp_2.xml",
                 "<root><TestObject ID=\"2\" VERSION=\"0\"><Value>8</Value><Text>t</Text></TestObject></root>");
    TestObject o;
    o.id = 2;
    SERI::IComplexType* p = &o;
    ASSERT_TRUE(c->loadObject(p, 2, nullptr, nullptr));
    EXPECT_EQ(o.value, 8);
    EXPECT_FALSE(folder.exists("Imp_2.xml"));
}

// An import file name read against the classes' keys: a class takes the id of
// the split into its prefix, one to five digits and its extension, whatever the case.
TEST(ImportFileNames, ClassesAndIdsOfAName) {
    // "HoopData" and "HoopData1" overlap on purpose: "HoopData15.xml" can be read as object 15 of
    // the one or object 5 of the other, and both readings are expected.
    const CClassClass classes[] = {{nullptr, 3, "Imp", "Obj.oba", "Data\\Imp_", ".XML"},
                                   {nullptr, 4, "Hoop", "Obj.oba", "HoopData", ".xml"},
                                   {nullptr, 5, "Hoop1", "Obj.oba", "HoopData1", ".xml"},
                                   {nullptr, 6, "Design", "Obj.oba", "Design", ".exp"}};
    // In the same order as the classes, since both are used with one index.
    const char* const names[] = {"Imp", "Hoop", "Hoop1", "Design"};
    std::vector<std::string> extensions;
    for (const CClassClass& c : classes)
        if (std::find(extensions.begin(), extensions.end(), c.importFileExtLower()) == extensions.end())
            extensions.push_back(c.importFileExtLower());
    // ".XML" and ".xml" become one entry, and the order is that of first appearance.
    EXPECT_EQ(extensions, (std::vector<std::string>{".xml", ".exp"}));
    using Named = std::map<std::string, uint16_t>;
    struct Case {
        const char* name;
        Named named;
    };
    // Leading zeros count as digits but not in the value, so 00012 is 12. Six digits are too many,
    // 65536 does not fit the 16-bit id, and 0 names no object.
    const Case cases[] = {
        {"Imp_7.xml", {{"Imp", 7}}},
        {"iMP_00012.Xml", {{"Imp", 12}}},
        {"Imp_123456.xml", {}},
        {"HoopData15.xml", {{"Hoop", 15}, {"Hoop1", 5}}},
        {"Design3.exp", {{"Design", 3}}},
        {"Design3.xml", {}},
        {"Imp_0.xml", {}},
        {"Imp_00.xml", {}},
        {"Imp_65535.xml", {{"Imp", 65535}}},
        {"Imp_65536.xml", {}},
        {"Imp_x7.xml", {}},
        {"Imp_.xml", {}},
        {"Imp_7.txt", {}},
        {"Imp_7.xml.bak", {}},
    };
    for (const Case& c : cases) {
        Named got;
        // Each reading is one possible split, given as a key and an id. Splits whose key belongs
        // to no class are passed over.
        for (const CClassClass::CImportFileReading& r : CClassClass::readImportFileName(c.name, extensions))
            for (std::size_t k = 0; k < std::size(classes); ++k) {
                if (classes[k].importFileKey() == r.key) {
                    // emplace fails on a name already present, so a class matched twice by one
                    // file name is an error.
                    EXPECT_TRUE(got.emplace(names[k], r.objectId).second);
                }
            }
        EXPECT_EQ(got, c.named) << c.name;
    }
}

}  // namespace pla_tests
