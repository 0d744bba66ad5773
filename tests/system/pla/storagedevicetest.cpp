// The storage devices of the object store: archive-based, file-based and the
// XML-file device over a ZIP archive, called as their automaton calls them,
// with the store on its own thread; and the authored lists of the data folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <zlib.h>

#include "archivefixture.h"
#include "framework/omthread.h"
#include "pari/cparameter.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "pcc/ccatalogentry.h"
#include "pcc/ccatalogfolder.h"
#include "platform/filesystem.h"
#include "pla/carchivebaseddevice.h"
#include "pla/cchildnodeloader.h"
#include "pla/cclassclass.h"
#include "pla/cfilebaseddevice.h"
#include "pla/cstoragehandler.h"
#include "pla/cxmlfiledevice.h"
#include "pla/czipclassclass.h"
#include "pla/czipfilehandler.h"
#include "pla/cinternalcatalognodefactory.h"
#include "sddi/cnodeproperties.h"
#include "sddi/csynchronizedgetdevicecatalog.h"
#include "sddi/ilogicdeviceclientcb.h"
#include "seri/cobj2xmlenvstreamer.h"
#include "seri/cstringbufferreader.h"
#include "seri/cstringbufferwriter.h"
#include "seri/cxmlenv2objstreamer.h"
#include "support/frameworkharness.h"
#include "support/servicetable.h"
#include "support/tracecapture.h"
#include "testobject.h"

namespace pla_tests {

using PCC::FolderPtr;
using PCC::NodePtr;

namespace {

// Keeps what the device answered last. Counters only grow and a received pointer stays until the
// next answer of its kind replaces it, an error does not clear it, so a test that wants to see one
// particular answer assigns a new Answers first.
class Answers : public SDDI::ILogicDeviceClientCB {
public:
    void logicDeviceCatalogChanged(const FolderPtr&) override {}
    void logicDeviceError() override { ++errors; }
    void logicDeviceReceiveEntry(const NodePtr& e) override { entry = e; }
    void logicDeviceReceiveEntryName(const std::string& n) override { name = n; }
    void logicDeviceReceiveFolder(const FolderPtr& f) override { folder = f; }
    void logicDeviceReceiveReader(const SDDI::ReaderPtr& r) override { reader = r; }
    void logicDeviceReceiveWriter(const SDDI::WriterPtr& w) override { writer = w; }
    void logicDeviceSuccess() override { ++successes; }

    // The counts run on over several calls with the same receiver, so an expected number covers
    // all of the calls since the last reset.
    int errors = 0;
    int successes = 0;
    NodePtr entry;
    FolderPtr folder;
    std::string name;
    SDDI::ReaderPtr reader;
    SDDI::WriterPtr writer;
};

// One stored folder as an element of a list. FolderId is the id of the list that holds the
// folder's own children, which is how the lists are chained. The name goes in unescaped, so it
// must hold no markup characters.
std::string folderXml(const std::string& name, int id) {
    return "<Element v=\"CatalogFolder\"><Name>" + name +
           "</Name><Properties v=\"ParameterSet\"><Content></Content></Properties><FolderId>" + std::to_string(id) +
           "</FolderId></Element>";
}

// A whole list as an import file. The class name is the element's tag, and the ID repeats the
// number in the file name: folderXml items under "INTERN_SEW_STITCHES" and id 2 belong in
// INTERN_SEW_STITCHES2.xml.
std::string listXml(const std::string& cls, int id, const std::string& items) {
    return "<root><" + cls + " ID=\"" + std::to_string(id) + "\" VERSION=\"0\"><FolderEntries>" + items +
           "</FolderEntries></" + cls + "></root>";
}

MMU::CRcPtr<PARI::CParameter> param(uint16_t id, int32_t value) {
    return MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(id, new PARI::CVariant(value)));
}

// The name travels as an ordinary property, so a request to change an entry with this parameter in
// its set is a request to rename it.
MMU::CRcPtr<PARI::CParameter> nameParam(const char* name) {
    return MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(PCC::TQX_CATALOG_NODE_NAME, new PARI::CVariant(name)));
}

SDDI::PropertiesPtr props(std::initializer_list<MMU::CRcPtr<PARI::CParameter>> ps) {
    SDDI::PropertiesPtr p(new SDDI::CNodeProperties());
    for (const auto& x : ps) p->addProperty(x);
    return p;
}

// Lists the children in the folder's own order, so comparing with a vector also checks the order.
std::vector<std::string> names(const FolderPtr& folder) {
    std::vector<std::string> out;
    auto it = folder->getIterator(-1, false);
    while (folder->hasNext(it)) out.push_back(folder->next(it)->getName());
    return out;
}

// A ZIP archive of stored (uncompressed) members.
std::string storedZip(const std::vector<std::pair<std::string, std::string>>& members) {
    // Appends the lowest bytes of v, least significant first, as ZIP stores its numbers:
    // 0x04034b50 with 4 bytes becomes 50 4b 03 04. With at most 4 bytes the shift stays at 24 or
    // below, within the width of v.
    auto le = [](std::string& out, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i));
    };
    // The central directory must follow all members but needs the offset of each, so it is built
    // alongside and appended at the end.
    std::string zip, central;
    for (const auto& [name, data] : members) {
        // The checksum covers the uncompressed data, which for a stored member is the same as the
        // bytes in the archive.
        const auto crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()), data.size()));
        // Taken before the local header is appended. The first member gets 0, the second 30 plus
        // the lengths of the first one's name and data.
        const auto offset = static_cast<uint32_t>(zip.size());
        // These 26 bytes appear alike in the local header and in the central entry: version
        // needed, flags, method, time and date, checksum, both sizes, name length and extra
        // length. Building them once keeps the two in agreement.
        std::string common;
        le(common, 20, 2), le(common, 0, 2), le(common, 0, 2), le(common, 0, 4), le(common, crc, 4);
        // Method 0 means stored, so the compressed and the uncompressed size are equal.
        le(common, data.size(), 4), le(common, data.size(), 4), le(common, name.size(), 2), le(common, 0, 2);
        le(zip, 0x04034b50, 4);
        zip += common + name + data;
        le(central, 0x02014b50, 4), le(central, 20, 2);
        central += common;
        // Comment length, disk number and internal attributes are zero. The external attributes
        // carry the MS-DOS directory bit 0x10 for a name ending in a slash, such as "sub/". Names
        // must not be empty, because back() needs a last character.
        le(central, 0, 2), le(central, 0, 2), le(central, 0, 2), le(central, name.back() == '/' ? 0x10 : 0, 4);
        le(central, offset, 4);
        central += name;
    }
    // The directory's start has to be noted before the directory is appended, since the end record
    // points to it.
    const auto at = static_cast<uint32_t>(zip.size());
    zip += central;
    // The end record of 22 bytes closes the archive. With no members it is the whole file, which
    // is still a valid, empty ZIP. The member count is written twice, for this disk and in total,
    // as there is only one disk.
    le(zip, 0x06054b50, 4), le(zip, 0, 2), le(zip, 0, 2), le(zip, members.size(), 2), le(zip, members.size(), 2);
    le(zip, central.size(), 4), le(zip, at, 4), le(zip, 0, 2);
    return zip;
}

// A store with the stitch and design classes; the lists: stitches 1 = root
// "INTERN_SEW_STITCHES" (2), 2 = "Buttonhole" (3) and "Broken" (0), 3 = empty;
// designs 1 = root (2), 2 = "MyDesign" (3), 3 = empty.
class StorageDevices : public testing::Test {
protected:
    // The catalogue and the lists must lie in the working folder before the handler starts,
    // because startBehavior reads the catalogue from there and the lists are taken as import files
    // of their classes.
    StorageDevices() {
        thread = new OMThread("PLA");
        thread->start();
        std::vector<PLA::IClassClass*> classes{
            new PLA::CClassClass(nullptr, 3, "INTERN_SEW_STITCHES", "Catalog.oba", "INTERN_SEW_STITCHES", ".xml"),
            new PLA::CClassClass(nullptr, 4, "INTERN_EBY_DESIGNS", "Catalog.oba", "INTERN_EBY_DESIGNS", ".xml"),
            new PLA::CClassClass(nullptr, 5, "Buttonhole", "Stitches.oba", "Buttonhole", ".xml"),
            new PLA::CZIPClassClass("Practical", "", "Practical.zip", "", ".xml"),
        };
        PLA::CStorageHandler::CCatalogLoader loader(&classes);
        std::string catalogue = "<root>";
        {
            // The inner scope ends the writer and the streamer, after the flush, before the text
            // they wrote into is used.
            SERI::CStringBufferWriter writer(&catalogue, nullptr, 0x7FFFFFFF);
            SERI::CObj2XMLENVStreamer s(&writer, nullptr);
            s.streamComplexType(&loader);
            s.flush();
        }
        // The descriptions only serve to write the XML. The handler makes its own from the file,
        // so these go once they have been streamed.
        for (auto* c : classes) delete c;
        folder.write("EmulatorCorvane612_V34.24.20_1.xml", catalogue + "</root>");
        const std::string sew = "INTERN_SEW_STITCHES";
        folder.write(sew + "1.xml", listXml(sew, 1, folderXml(sew, 2)));
        // "Buttonhole" leads on to list 3, while "Broken" names list 0, for which no file is
        // written.
        folder.write(sew + "2.xml", listXml(sew, 2, folderXml("Buttonhole", 3) + folderXml("Broken", 0)));
        folder.write(sew + "3.xml", listXml(sew, 3, ""));
        const std::string eby = "INTERN_EBY_DESIGNS";
        folder.write(eby + "1.xml", listXml(eby, 1, folderXml(eby, 2)));
        folder.write(eby + "2.xml", listXml(eby, 2, folderXml("MyDesign", 3)));
        folder.write(eby + "3.xml", listXml(eby, 3, ""));
        handler = std::make_unique<PLA::CStorageHandler>(thread);
        // An ASSERT cannot be used in a constructor, as it returns from the function. A failed
        // start is therefore reported here and the test body still runs.
        EXPECT_TRUE(handler->startBehavior());
    }
    // The handler goes while the harness, the working folder and the trace it may still use are
    // alive.
    ~StorageDevices() override { handler.reset(); }

    // The device answers inside the call, so the local receiver can be read straight away. After
    // an error answer the returned folder is null. Tests also call this again to see what was
    // really stored rather than what an older folder object holds.
    FolderPtr open(SDDI::ILogicDeviceProvider& device) {
        Answers a;
        device.openCatalog(&a);
        return a.folder;
    }

    // Members are destroyed in reverse order, so the harness comes first to outlive everything
    // below and the handler comes last.
    testsupport::FrameworkHarness fw;
    platest::WorkingFolder folder;
    testsupport::TraceCapture trace;
    PLA::CZIPFileHandler zip;
    OMThread* thread = nullptr;
    std::unique_ptr<PLA::CStorageHandler> handler;
};

}  // namespace

// Follows one device through creating, writing, reading, changing and deleting. The list is opened
// again after changes, so that the checks see the stored state.
TEST_F(StorageDevices, ArchiveBasedDeviceKeepsItsEntriesAsStoredObjects) {
    PLA::CArchiveBasedDevice device("INTERN_SEW_STITCHES", "buttonhole", 2, handler.get(),
                                    "SEW_DATA\\INTERN_SEW_STITCHES");
    FolderPtr root = open(device);  // the folder's name differs only in letter case
    ASSERT_FALSE(root.isNull());
    EXPECT_EQ(root->getName(), "Buttonhole");
    EXPECT_TRUE(names(root).empty());

    Answers a;
    device.createEntry("12", props({param(43, 5)}), root, &a);
    ASSERT_FALSE(a.entry.isNull());
    device.createEntry("3", SDDI::PropertiesPtr(), root, &a);
    device.createEntry("abc", SDDI::PropertiesPtr(), root, &a);
    device.createEntry("12", SDDI::PropertiesPtr(), root, &a);  // the name exists
    // A name with path parts is refused too, which makes two errors together with the repeated
    // "12".
    device.createEntry("../x", SDDI::PropertiesPtr(), root, &a);
    EXPECT_EQ(a.errors, 2);
    EXPECT_EQ(names(root), (std::vector<std::string>{"12", "3", "abc"}));
    NodePtr twelve = root->findChild("12");
    EXPECT_TRUE(twelve->hasProperty(43));
    // "12" was created first and so carries index 1; the index does not come from the name.
    EXPECT_EQ(twelve->getProperty(PCC::TQX_CATALOG_NODE_INDEX)->getValue(PARI::CParameter::TEMP, true)->asLong(), 1);
    // The new name is one above the highest numeric name: 12 gives 13. The free numbers between 3
    // and 12 are not used, and "abc" does not count.
    device.makeUniqueName(root, &a);
    EXPECT_EQ(a.name, "13");

    // The entry's object: written and read back under its class and id.
    device.openWriter(twelve, &a);
    ASSERT_FALSE(a.writer.isNull());
    EXPECT_STREQ(a.writer->getClassName(), "ARCHIVE_BASESD_DEVICE_WRITER");
    platest::TestObject stitch("Buttonhole");
    stitch.value = 42;
    EXPECT_TRUE(a.writer->writeObject(stitch));
    // The object is read into a second TestObject, so the value 42 can only have come from the
    // store.
    device.openReader(twelve, &a);
    platest::TestObject loaded("Buttonhole");
    ASSERT_TRUE(a.reader->readObject(loaded));
    EXPECT_EQ(loaded.value, 42);

    // A new name cannot be given; other properties can.
    a = Answers();
    device.changeCatalogEntry(twelve, props({nameParam("99")}), false, &a);
    EXPECT_EQ(a.errors, 1);
    // The receiver was emptied above and the refused rename gave no entry, so an entry here is the
    // answer to this change.
    device.changeCatalogEntry(twelve, props({param(59, 4)}), false, &a);
    ASSERT_FALSE(a.entry.isNull());
    EXPECT_TRUE(open(device)->findChild("12")->hasProperty(59));

    // A folder takes a new list of its own and may be given properties.
    a = Answers();
    device.createFolder("Sub", root, &a);
    // Entries and folders share one set of names. The refused call leaves the folder received for
    // "Sub" in place.
    device.createFolder("3", root, &a);  // an entry has that name
    EXPECT_EQ(a.errors, 1);
    ASSERT_FALSE(a.folder.isNull());
    // Lists 1 to 3 of this class exist already, so a new folder's list must get a higher id or it
    // would share another folder's content.
    EXPECT_GT(a.folder->getId(), 3);
    FolderPtr sub = a.folder;
    // Emptied so that the check after the change proves a new answer; sub keeps the folder alive
    // meanwhile.
    a.folder = nullptr;
    device.changeCatalogFolder(sub, props({param(59, 2)}), &a);
    ASSERT_FALSE(a.folder.isNull());
    EXPECT_TRUE(open(device)->findChild("Sub")->hasProperty(59));

    a = Answers();
    device.deleteEntry("12", root, &a);
    EXPECT_EQ(a.successes, 1);
    // Deleting a folder that does not exist is an error on this device, whereas the file-based
    // device answers it with success.
    device.deleteFolder("x", open(device), &a);
    EXPECT_EQ(a.errors, 1);
    EXPECT_EQ(names(open(device)), (std::vector<std::string>{"3", "abc", "Sub"}));
    EXPECT_EQ(device.getTotalUserSpace(), 4194304.0);
}

TEST_F(StorageDevices, BrokenStoredDataIsRefusedNotFatal) {
    PLA::CArchiveBasedDevice device("INTERN_SEW_STITCHES", "INTERN_SEW_STITCHES", 1, handler.get(), "SEW_DATA");
    FolderPtr root = open(device);
    ASSERT_FALSE(root.isNull());
    // A stored folder with "FolderId" 0 is a list that cannot be loaded.
    FolderPtr broken(static_cast<PCC::CCatalogFolder*>(root->findChild("Broken").get()));
    ASSERT_FALSE(broken.isNull());
    // The failed list shows as an empty folder and a trace line; the parent list with its other
    // children remains usable.
    EXPECT_EQ(broken->getChildCount(), 0u);
    EXPECT_TRUE(trace.contains("Catalog Broken was not loaded"));

    // An entry without object id: reader, writer and its stored data are refused.
    FolderPtr buttonhole(static_cast<PCC::CCatalogFolder*>(root->findChild("Buttonhole").get()));
    // Made directly instead of through the device, so no object id was ever assigned to it. It
    // takes its parent as a plain pointer and is declared after buttonhole, so it is destroyed
    // first.
    NodePtr stray(new PCC::CCatalogEntry("stray", buttonhole.get()));
    Answers a;
    device.openReader(stray, &a);
    device.openWriter(stray, &a);
    EXPECT_EQ(a.errors, 2);
    EXPECT_TRUE(a.reader.isNull());
    EXPECT_FALSE(device.deleteStoredData(stray));

    // A topmost list without the device's folder answers an error.
    PLA::CArchiveBasedDevice other("INTERN_SEW_STITCHES", "Quilt", 1, handler.get(), "SEW_DATA");
    // List 1 holds only the folder "INTERN_SEW_STITCHES", so there is no "Quilt" to find. The
    // count goes on from the two errors above.
    other.openCatalog(&a);
    EXPECT_EQ(a.errors, 3);
}

TEST_F(StorageDevices, FileBasedDeviceKeepsFilesAndFiltersItsLists) {
    PLA::CFileBasedDevice device("INTERN_EBY_DESIGNS", "MyDesign", 2, handler.get(),
                                 "EBY_DATA\\INTERN_EBY_DESIGNS\\EmbroideryUserDesigns");
    FolderPtr root = open(device);
    ASSERT_FALSE(root.isNull());
    Answers a;
    // In an empty folder the first name is the device's name with 1 and the extension,
    // "MyDesign1.exp".
    device.makeUniqueName(root, &a);
    EXPECT_EQ(a.name, "MyDesign1.exp");
    device.createEntry("MyDesign7.exp", props({param(43, 1)}), root, &a);
    device.createEntry("MyDesign1.exp", SDDI::PropertiesPtr(), root, &a);
    // These names are reserved. The files of the designs lie in the same working folder as the
    // store's own, so an entry called "ClassCatalog.oba" would collide with the stored catalogue.
    for (const char* own : {"EEPROM", "ClassCatalog.oba", "scripts.zip"})
        device.createEntry(own, SDDI::PropertiesPtr(), root, &a);
    EXPECT_EQ(a.errors, 3);
    // With 7 and 1 taken the next number is 8: the highest one counts, not the first gap.
    device.makeUniqueName(open(device), &a);
    EXPECT_EQ(a.name, "MyDesign8.exp");

    // The writer places the file by its name; a rename moves it, never over another file.
    root = open(device);
    device.openWriter(root->findChild("MyDesign7.exp"), &a);
    platest::TestObject design;
    EXPECT_TRUE(a.writer->writeObject(design));
    EXPECT_TRUE(folder.exists("MyDesign7.exp"));
    // Placed on disk without an entry, so the rename has to notice the file itself and not just a
    // name in the list.
    folder.write("Taken.exp", "x");
    a = Answers();
    device.changeCatalogEntry(root->findChild("MyDesign7.exp"), props({nameParam("Taken.exp")}), false, &a);
    device.changeCatalogEntry(root->findChild("MyDesign7.exp"), props({nameParam("..\\up.exp")}), false, &a);
    // Both renames were refused before anything moved, which is why the next call still finds the
    // entry under "MyDesign7.exp".
    EXPECT_EQ(a.errors, 2);
    device.changeCatalogEntry(root->findChild("MyDesign7.exp"), props({nameParam("Rose.exp")}), false, &a);
    ASSERT_FALSE(a.entry.isNull());
    EXPECT_TRUE(folder.exists("Rose.exp"));
    EXPECT_FALSE(folder.exists("MyDesign7.exp"));

    // The filter of openCatalogPF drops the entries without its properties and numbers the rest.
    PARI::CRwParamSet filter;
    // Parameter 43 was given to "MyDesign7.exp" at its creation and not to "MyDesign1.exp", so
    // only the first, now "Rose.exp", passes. This also shows that a rename keeps the properties.
    filter.addParameter(param(43, 1));
    device.openCatalogPF(&filter, &a);
    EXPECT_EQ(names(a.folder), std::vector<std::string>{"Rose.exp"});
    // The filter touched only the one answer: the plain opening lists both entries again, with the
    // renamed one still in its first place.
    EXPECT_EQ(names(open(device)), (std::vector<std::string>{"Rose.exp", "MyDesign1.exp"}));

    // Folders come and go with their lists.
    a = Answers();
    device.createFolder("Roses", open(device), &a);
    ASSERT_FALSE(a.folder.isNull());
    device.deleteFolder("Roses", open(device), &a);
    device.deleteFolder("Absent", open(device), &a);
    // Both deletions succeed, also the one for the folder that was never there.
    EXPECT_EQ(a.successes, 2);

    // Deleting the entry takes its file along.
    device.deleteEntry("Rose.exp", open(device), &a);
    EXPECT_FALSE(folder.exists("Rose.exp"));
    EXPECT_EQ(names(open(device)), std::vector<std::string>{"MyDesign1.exp"});

    // An object that is no complex type reaches the file as its own bytes, without a header,
    // and is read back from them.
    class RawBytes : public SERI::ISerializable {
    public:
        SERI::IInputStreamer& read(SERI::IInputStreamer& s) override {
            // Reads single bytes until the stream gives no more and appends them. The object must
            // start with bytes empty; write leaves that member alone, so after the later read it
            // holds exactly the file's content.
            char b = 0;
            while (s.readBytes(&b, 1) == 1) bytes += b;
            return s;
        }
        const char* getName() override { return "RawBytes"; }
        SERI::IOutputStreamer& write(SERI::IOutputStreamer& s) override {
            for (unsigned char b : {0x02, 0xFF, 0x00, 0x80, 0x02, 0x00, 0x00, 0x80, 0x81}) s.writeUChar(b);
            return s;
        }
        std::string bytes;
    } raw;
    a = Answers();
    device.openWriter(open(device)->findChild("MyDesign1.exp"), &a);
    ASSERT_FALSE(a.writer.isNull());
    EXPECT_TRUE(a.writer->writeObject(raw));
    // The length of 9 is needed because the literal contains zero bytes: without it the string
    // would end after the first two.
    EXPECT_EQ(folder.read("MyDesign1.exp"), std::string("\x02\xFF\x00\x80\x02\x00\x00\x80\x81", 9));
    a = Answers();
    device.openReader(open(device)->findChild("MyDesign1.exp"), &a);
    ASSERT_FALSE(a.reader.isNull());
    EXPECT_TRUE(a.reader->readObject(raw));
    EXPECT_EQ(raw.bytes, folder.read("MyDesign1.exp"));
}

// The screen's space query opens a device's root on the screen's thread (the
// way the device answers it, inside the call) while the device's own thread
// opens the catalogue: neither opening may release a node the other takes.
TEST_F(StorageDevices, CatalogueOpeningsOnTwoThreadsKeepTheirNodes) {
    PLA::CFileBasedDevice device("INTERN_EBY_DESIGNS", "MyDesign", 2, handler.get(),
                                 "EBY_DATA\\INTERN_EBY_DESIGNS\\EmbroideryUserDesigns");
    // Checked before the thread exists, since an ASSERT that leaves the test with a joinable
    // std::thread would end the program.
    ASSERT_FALSE(open(device).isNull());
    std::atomic<bool> done{false};
    std::atomic<bool> missed{false};
    // The thread only sets a flag and leaves the checks to the main thread. It uses the locals by
    // reference, so it must be joined before they go.
    std::thread screen([&] {
        SDDI::CSynchronizedGetDeviceCatalog query;
        while (!done.load())
            if (query.getCatalog(&device).isNull()) missed.store(true);
    });
    size_t found = 0;
    // Failed openings are counted instead of asserted, so the loop always reaches the lines that
    // stop and join the thread.
    for (int i = 0; i < 3000; ++i) found += open(device).isNull() ? 0 : 1;
    // Must come before the join, as the other thread loops until it sees this flag.
    done.store(true);
    screen.join();
    EXPECT_EQ(found, 3000u);
    EXPECT_FALSE(missed.load());
}

TEST_F(StorageDevices, XmlFileDeviceListsTheMembersOfItsArchive) {
    // One member with meta parameters, one that is no XML, a directory and a file inside it.
    folder.write("Practical.zip", storedZip({{"a.xml",
                                              "<root><MetaParams v=\"ParameterSet\"><Content>"
                                              "<Element v=\"Parameter\"><ID>43 </ID><Def>7 </Def></Element>"
                                              "<Element v=\"Parameter\"><ID>700 </ID><Def>1 </Def></Element>"
                                              "</Content></MetaParams></root>"},
                                             {"b.exp", "design"},
                                             {"sub/", ""},
                                             {"sub/c.xml", "<root></root>"}}));
    PLA::CXMLFileDevice device("Practical");
    FolderPtr root = open(device);
    ASSERT_FALSE(root.isNull());
    const std::vector<std::string> listed = names(root);
    // An XML member is listed with its archive's name in front, the others under their plain
    // names. The search does not depend on the order of the list.
    EXPECT_NE(std::find(listed.begin(), listed.end(), "Practical.zip|a.xml"), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), "b.exp"), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), "sub"), listed.end());
    NodePtr a = root->findChild("Practical.zip|a.xml");
    ASSERT_FALSE(a.isNull());
    // The value comes from the member's MetaParams, where it is written as "7 " with a trailing
    // blank.
    EXPECT_EQ(a->getProperty(43)->getValue(PARI::CParameter::TEMP, true)->asLong(), 7);
    // The member does hold parameter 700, but it is not taken over to the node.
    EXPECT_FALSE(a->hasProperty(700));

    Answers answers;
    device.createFolder("new", root, &answers);
    device.deleteFolder("sub", root, &answers);
    // Folders can be neither made nor deleted here, even though "sub" exists.
    EXPECT_EQ(answers.errors, 2);
    device.openReader(a, &answers);
    ASSERT_FALSE(answers.reader.isNull());
    EXPECT_STREQ(answers.reader->getClassName(), "Win32DeviceReader");
    EXPECT_LE(device.getFreeUserSpace(), device.getTotalUserSpace());
    EXPECT_LE(device.getTotalUserSpace(), 2400000.0);

    // An archive without members is an empty folder.
    folder.write("Empty.zip", storedZip({}));
    PLA::CXMLFileDevice empty("Empty");
    FolderPtr none = open(empty);
    ASSERT_FALSE(none.isNull());
    EXPECT_EQ(none->getChildCount(), 0u);
}

// A member's meta parameters are read again once the archive records other bytes for it, also at
// the same size; a folder made anew over the unchanged archive reads the same.
TEST_F(StorageDevices, XmlFileDeviceReadsAChangedMemberAgain) {
    // One-digit values give archives of equal size: "7" and "9" differ in the data and its
    // checksum, but not in length.
    auto archive = [](const char* value) {
        return storedZip({{"a.xml", std::string("<root><MetaParams v=\"ParameterSet\"><Content>"
                                                "<Element v=\"Parameter\"><ID>43 </ID><Def>") +
                                        value + " </Def></Element></Content></MetaParams></root>"}});
    };
    // Makes a new device for each reading, so nothing is carried over in the device object. A
    // missing folder, member or parameter gives -1, which no archive here holds; both kinds of
    // return are long so that the lambda has one return type.
    auto valueOf = [this](const char* device) {
        PLA::CXMLFileDevice xml(device);
        FolderPtr root = open(xml);
        if (root.isNull()) return -1L;
        NodePtr a = root->findChild("Kept.zip|a.xml");
        if (a.isNull() || !a->hasProperty(43)) return -1L;
        return static_cast<long>(a->getProperty(43)->getValue(PARI::CParameter::TEMP, true)->asLong());
    };
    folder.write("Kept.zip", archive("7"));
    EXPECT_EQ(valueOf("Kept"), 7);
    // The second reading runs over the unchanged archive and must give the same value.
    EXPECT_EQ(valueOf("Kept"), 7);
    // The container of the old file is released before the file is replaced, so that the next
    // device works from the new one.
    PLA::CZIPFileHandler::releaseContainer("Kept.zip");
    folder.write("Kept.zip", archive("9"));
    EXPECT_EQ(valueOf("Kept"), 9);
    PLA::CZIPFileHandler::releaseContainer("Kept.zip");
    // Two digits make the member one byte longer, which covers a change of size after the change
    // at equal size.
    folder.write("Kept.zip", archive("71"));
    EXPECT_EQ(valueOf("Kept"), 71);
}

// A folder that is only read.
class ListOnly : public PCC::IChildNodeFactory {
public:
    NodePtr createEntryWithProperties(const std::string&, const PARI::IParameterSet&) override { return {}; }
    NodePtr createEntry(const std::string&) override { return {}; }
    FolderPtr createFolder(const std::string&) override { return {}; }
    // Gives a folder its own empty list, so reading one list never goes on to load the lists below
    // it.
    Children& loadChildren() override { return none_; }
    void unloadChildren() override {}
    bool deleteEntry(const std::string&) override { return false; }
    bool deleteFolder(const std::string&) override { return false; }
    void setFolder(PCC::CCatalogFolder*) override {}
    bool storeChildren() override { return true; }

private:
    Children none_;
};

// The authored lists of the data folders hold each device's root folder under
// the device's root list id (1 for the class's topmost device, 2 and 3 below).
TEST(AuthoredLists, RootListsHoldTheFoldersOfTheirDevices) {
    const std::string data = std::string(TQX_APPDATA_DIR) + "/";
    // The stitch categories' lists are made by the build with the stitch library.
    const std::string generated = platform::fs::programDirectory() + "../generated/AppData/";
    // Reads one list file, appends its folders as name and list id, and tells whether the file was
    // found and read well. It does not clear the vector, so callers pass a new one.
    auto read = [&](const std::string& cls, int id, std::vector<std::pair<std::string, int>>& folders) {
        std::string text;
        {
            const std::string file = cls + std::to_string(id) + ".xml";
            FILE* f = std::fopen((data + file).c_str(), "rb");
            // The authored file has precedence; the generated folder is tried only if it is
            // absent.
            if (f == nullptr) f = std::fopen((generated + file).c_str(), "rb");
            if (f == nullptr) return false;
            char buf[4096];
            std::size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
            std::fclose(f);
        }
        struct Factory : SERI::IComplexTypeFactory {
            SERI::IComplexType* create(const std::string& className) override {
                PCC::CCatalogNode* node = nullptr;
                if (className == "CatalogFolder") node = new PCC::CCatalogFolder(nullptr, new ListOnly());
                if (className == "CatalogEntry") node = new PCC::CCatalogEntry(nullptr);
                // The reference taken here belongs to whoever receives the node and is given back
                // by the release below. An unknown type yields null.
                if (node != nullptr) node->addRef();
                return node;
            }
        } factory;
        std::vector<PCC::CCatalogNode*> children;
        PLA::CChildNodeLoader loader(children, cls, &factory);
        // The reader works on the text's own memory, so text has to outlive the streaming.
        SERI::CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
        SERI::CXMLENV2ObjStreamer s(&reader, nullptr);
        s.streamComplexType(&loader);
        // Runs before the state is judged, so nodes read ahead of a fault are released as well.
        for (PCC::CCatalogNode* n : children) {
            if (!n->isEntry()) folders.emplace_back(n->getName(), n->getId());
            n->release();
        }
        // The ID inside the file must match the number in its name: the file for id 2 must say ID
        // 2.
        return s.getState() == SERI::IStreamer::eGood && loader.getObjectId() == id;
    };
    struct Device {
        const char* cls;
        const char* name;
        int rootList;
    };
    const std::vector<Device> devices = {
        {"INTERN_SEW_STITCHES", "INTERN_SEW_STITCHES", 1},
        {"INTERN_SEW_STITCHES", "SewAlphabets", 2},
        {"INTERN_SEW_STITCHES", "Buttonhole", 2},
        {"INTERN_SEW_STITCHES", "Decorative", 2},
        {"INTERN_SEW_STITCHES", "Quilt", 2},
        {"INTERN_SEW_STITCHES", "Practical", 2},
        {"INTERN_SEW_STITCHES", "Personal", 2},
        {"INTERN_SEW_STITCHES", "MyCombination", 2},
        {"INTERN_SEW_STITCHES", "PatternFamilies", 2},
        {"INTERN_SEW_STITCHES", "Utility", 2},
        {"INTERN_SEW_STITCHES", "DQP", 2},
        {"INTERN_EBY_DESIGNS", "INTERN_EBY_DESIGNS", 1},
        {"INTERN_EBY_DESIGNS", "EmbroideryUserDesigns", 2},
        {"INTERN_EBY_DESIGNS", "EbyAlphabets", 3},
        {"INTERN_EBY_DESIGNS", "Motifs", 3},
        {"INTERN_EBY_DESIGNS", "MyDesign", 3},
        {"INTERN_EBY_DESIGNS", "EmbroideryTestDesigns", 2},
        {"INTERN_SEW_STITCHES", "SrcFeedDogBalanceStitches", 2},
        {"INTERN_SEW_STITCHES", "SrcDurationRunStitches", 2},
        {"INTERN_SEW_STITCHES", "PTButtonhole", 2},
        {"INTERN_SEW_STITCHES", "PTFeedDogBalanceStitches", 2},
    };
    for (const Device& d : devices) {
        std::vector<std::pair<std::string, int>> folders;
        ASSERT_TRUE(read(d.cls, d.rootList, folders)) << d.name;
        // Zero stands for a name that was not found, so a folder with list id 0 fails the check as
        // well.
        int id = 0;
        for (const auto& f : folders)
            if (f.first == d.name) id = f.second;
        ASSERT_NE(id, 0) << d.name;
        // The folder's own list exists and is not a root list of its class.
        std::vector<std::pair<std::string, int>> below;
        EXPECT_TRUE(read(d.cls, id, below)) << d.name;
        // A folder's list has a higher id than the list that names it, which also rules out a
        // folder that leads back to its own root list.
        EXPECT_GT(id, d.rootList) << d.name;
    }
}

}  // namespace pla_tests
