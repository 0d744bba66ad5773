// The card devices over folders of a working folder: listing, design files
// with their colour companions, requests, readers and writers, and the three
// cards of the start-up reached through the device manager.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bti/cbytearray.h"
#include "fsawin32/cfileaccessfactory.h"
#include "pari/cparameter.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "pcc/ccatalogfolder.h"
#include "sdd/cdevicemgr.h"
#include "sddi/cnodeproperties.h"
#include "sddi/csynchronousstoragedevicecatalog.h"
#include "sddi/ilogicdeviceclientcb.h"
#include "sddwin32/cwin32devicereader.h"
#include "sddwin32/cwin32fsdevice.h"
#include "sddwin32/cwin32fsnodefactory.h"
#include "support/smallvolume.h"
#include "support/tempdir.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"

namespace sddwin32_tests {

namespace {

class Answers : public SDDI::ILogicDeviceClientCB {
public:
    void logicDeviceCatalogChanged(const PCC::FolderPtr&) override {}
    void logicDeviceError() override { ++errors; }
    void logicDeviceReceiveEntry(const PCC::NodePtr& e) override { entry = e; }
    void logicDeviceReceiveEntryName(const std::string& n) override { name = n; }
    void logicDeviceReceiveFolder(const PCC::FolderPtr& f) override { folder = f; }
    void logicDeviceReceiveReader(const SDDI::ReaderPtr& r) override { reader = r; }
    void logicDeviceReceiveWriter(const SDDI::WriterPtr& w) override { writer = w; }
    void logicDeviceSuccess() override { ++successes; }
    void reset() { *this = Answers(); }

    int errors = 0;
    int successes = 0;
    PCC::NodePtr entry;
    PCC::FolderPtr folder;
    std::string name;
    SDDI::ReaderPtr reader;
    SDDI::WriterPtr writer;
};

// A working folder "AppData" with the facade published on it (the current directory).
class Cards : public testing::Test {
protected:
    Cards() {
        char buf[PATH_MAX];
        oldCwd_ = getcwd(buf, sizeof buf) ? buf : ".";
        ::mkdir(dir_.file("AppData").c_str(), 0755);
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.path() + "/prog"));
    }
    ~Cards() override {
        FSAI::IAbstractFactory::deleteInstance();
        if (chdir(oldCwd_.c_str()) != 0) ADD_FAILURE();
    }
    void mkdir(const std::string& path) { ::mkdir(dir_.file("AppData/" + path).c_str(), 0755); }
    void write(const std::string& path, const std::string& bytes) { dir_.write("AppData/" + path, bytes); }
    bool exists(const std::string& path) {
        struct stat st;
        return ::stat(dir_.file("AppData/" + path).c_str(), &st) == 0;
    }

    std::vector<std::string> list(const PCC::FolderPtr& folder) {
        std::vector<std::string> names;
        auto it = folder->getIterator(PCC::TQX_CATALOG_NODE_NAME, true);
        while (folder->hasNext(it)) names.push_back(folder->next(it)->getName());
        return names;
    }
    PCC::FolderPtr open(SDDI::ILogicDeviceProvider& device) {
        Answers a;
        device.openCatalog(&a);
        return a.folder;
    }

    testsupport::TempDir dir_;
    std::string oldCwd_;
};

std::string colourBytes(const PCC::NodePtr& entry) {
    MMU::CRcPtr<PARI::CParameter> p = entry->getProperty(79);
    if (p.isNull()) return "-";
    const BTI::CByteArray& bytes = p->getValue(PARI::CParameter::TEMP, true)->getByteArray();
    return std::string(reinterpret_cast<const char*>(bytes.getConstData()), bytes.getLength());
}

}  // namespace

TEST_F(Cards, DesignCardShowsDesignFilesWithTheirColours) {
    for (const char* card : {"PC_CARD", "EBY_PC_CARD"}) {
        mkdir(card);
        mkdir(std::string(card) + "/sub");
        for (const char* f : {"a.EXP", "b.dst", "c.txt"}) write(std::string(card) + "/" + f, "x");
        ASSERT_EQ(::symlink("/etc", dir_.file(std::string("AppData/") + card + "/link.exp").c_str()), 0);
    }
    write("EBY_PC_CARD/a.inf", "0123456789");
    write("EBY_PC_CARD/b.inf", std::string(70000, 'c'));
    SDDWin32::CWin32FsDevice plain("PC_CARD", false), design("EBY_PC_CARD", true);
    EXPECT_EQ(list(open(plain)), (std::vector<std::string>{"a.EXP", "b.dst", "c.txt", "sub"}));
    PCC::FolderPtr root = open(design);
    EXPECT_EQ(root->getName(), "\\");
    EXPECT_EQ(list(root), (std::vector<std::string>{"a.EXP", "b.dst", "sub"}));
    EXPECT_EQ(colourBytes(root->findChild("a.EXP")), "0123456789");
    // A companion above 65535 bytes: its first 65535, whose whole records are read.
    EXPECT_EQ(colourBytes(root->findChild("b.dst")), std::string(65535, 'c'));
    // The free space of the drive for all three (read at different moments of a busy disk).
    EXPECT_NEAR(design.getTotalSpace(), design.getFreeSpace(), 1e8);
    EXPECT_NEAR(design.getTotalUserSpace(), design.getFreeSpace(), 1e8);

    SDDWin32::CWin32FsDevice missing("NO_CARD", false);
    Answers a;
    missing.openCatalog(&a);
    EXPECT_EQ(a.errors, 1);
}

// A folder of more design files than a listing takes: the first by name are listed, with one Error line.
TEST_F(Cards, ADesignFolderListsAtMostItsLimitOfDesignFiles) {
    constexpr size_t kLimit = SDDWin32::CWin32FsNodeFactory::kMaxDesignFiles;
    mkdir("EBY_PC_CARD");
    mkdir("EBY_PC_CARD/sub");
    char name[32];
    for (size_t i = 0; i < kLimit + 2; ++i) {
        std::snprintf(name, sizeof name, "EBY_PC_CARD/d%05zu.%s", i, i % 2 == 0 ? "exp" : "DST");
        write(name, "x");
    }
    write("EBY_PC_CARD/notes.txt", "x");
    SDDWin32::CWin32FsDevice design("EBY_PC_CARD", true);
    testsupport::TraceCapture capture;
    const std::vector<std::string> names = list(open(design));
    ASSERT_EQ(names.size(), kLimit + 1);
    EXPECT_EQ(names.front(), "d00000.exp");
    std::snprintf(name, sizeof name, "d%05zu.DST", kLimit - 1);
    EXPECT_EQ(names[kLimit - 1], name);
    EXPECT_EQ(names.back(), "sub");
    EXPECT_EQ(capture.count("/Error/"), 1) << capture.text();
    EXPECT_TRUE(capture.contains("holds " + std::to_string(kLimit + 2) + " design files; the first " +
                                 std::to_string(kLimit) + " by name are listed"))
        << capture.text();
}

// Folders about the limit of entries: "." and "..", files a design card does not show and
// colour companions are not counted against it; a folder above it lists its first entries by
// name, whatever the order the file system keeps them in, with one Error line giving the count.
TEST_F(Cards, AFolderListsItsFirstEntriesByNameUpToItsLimit) {
    constexpr size_t kLimit = SDDWin32::CWin32FsNodeFactory::kMaxFolderEntries;
    constexpr size_t kDesigns = SDDWin32::CWin32FsNodeFactory::kMaxDesignFiles;
    const struct {
        const char* card;
        size_t files;
        const char* extension;
        bool companions;  // a colour companion and a text file beside each file
        std::vector<std::string> errors;
    } cases[] = {
        {"PC_CARD", kLimit, "txt", false, {}},
        {"PC_CARD", kLimit + 1, "txt", false, {"holds 10001 entries; the first 10000 by name are listed"}},
        {"EBY_PC_CARD", kLimit, "EXP", true, {"holds 10000 design files; the first 500 by name are listed"}},
        {"EBY_PC_CARD", kLimit + 1, "dst", false, {"holds 10001 design files; the first 500 by name are listed"}},
    };
    for (size_t at = 0; at < std::size(cases); ++at) {
        const auto& c = cases[at];
        SCOPED_TRACE(std::string(c.card) + " " + std::to_string(c.files));
        // A card of its own for each case.
        const std::string card = std::string(c.card) + "/case" + std::to_string(at);
        mkdir(c.card);
        mkdir(card);
        char name[48];
        // Made from the last name to the first, so that neither order of making is the order by name.
        for (size_t i = c.files; i-- > 0;) {
            std::snprintf(name, sizeof name, "/N%05zu.", i);
            write(card + name + c.extension, "");
            if (!c.companions) continue;
            write(card + name + "inf", "");
            write(card + name + "txt", "");
        }
        const bool designCard = std::string(c.card) == "EBY_PC_CARD";
        SDDWin32::CWin32FsDevice device(card, designCard);
        testsupport::TraceCapture capture;
        const std::vector<std::string> names = list(open(device));
        const size_t listed = designCard ? kDesigns : std::min(c.files, kLimit);
        ASSERT_EQ(names.size(), listed);
        for (size_t i = 0; i < listed; ++i) {
            std::snprintf(name, sizeof name, "N%05zu.%s", i, c.extension);
            ASSERT_EQ(names[i], name);
        }
        EXPECT_EQ(capture.count("/Error/"), static_cast<int>(c.errors.size())) << capture.text();
        for (const std::string& error : c.errors) EXPECT_TRUE(capture.contains(error)) << capture.text();
    }
}

// On a design card the folders count against the limit of entries with the design files
// listed: a folder of the limit's folders and more design files lists the first entries by name.
TEST_F(Cards, ADesignCardCountsItsFoldersAndListedDesignsAgainstTheLimit) {
    constexpr size_t kLimit = SDDWin32::CWin32FsNodeFactory::kMaxFolderEntries;
    mkdir("EBY_PC_CARD");
    char name[48];
    for (size_t i = 0; i < kLimit; ++i) {
        std::snprintf(name, sizeof name, "EBY_PC_CARD/F%05zu", i);
        mkdir(name);
    }
    for (const char* design : {"A.EXP", "Z.EXP"}) write(std::string("EBY_PC_CARD/") + design, "");
    SDDWin32::CWin32FsDevice device("EBY_PC_CARD", true);
    testsupport::TraceCapture capture;
    const std::vector<std::string> names = list(open(device));
    ASSERT_EQ(names.size(), kLimit);
    EXPECT_EQ(names.front(), "A.EXP");
    EXPECT_EQ(names.back(), "F09998");
    EXPECT_EQ(capture.count("/Error/"), 1) << capture.text();
    EXPECT_TRUE(capture.contains("holds 10002 entries; the first 10000 by name are listed")) << capture.text();
}

TEST_F(Cards, RequestsReachTheDisk) {
    mkdir("PC_CARD");
    mkdir("PC_CARD/full");
    write("PC_CARD/full/f.txt", "x");
    write("PC_CARD/gone.txt", "x");
    SDDWin32::CWin32FsDevice card("PC_CARD", false);
    PCC::FolderPtr root = open(card);
    ASSERT_FALSE(root.isNull());
    Answers a;

    card.createEntry("virtual.txt", SDDI::PropertiesPtr(), root, &a);
    ASSERT_FALSE(a.entry.isNull());
    EXPECT_EQ(list(root), (std::vector<std::string>{"full", "gone.txt"}));  // no file behind it
    for (const char* bad : {"..", "../x", "a/b", ""}) {
        a.reset();
        card.createEntry(bad, SDDI::PropertiesPtr(), root, &a);
        card.createFolder(bad, root, &a);
        EXPECT_EQ(a.errors, 2) << bad;
    }

    a.reset();
    card.createFolder("made", root, &a);
    EXPECT_TRUE(exists("PC_CARD/made"));
    card.deleteFolder("full", root, &a);
    EXPECT_EQ(a.errors, 1);
    card.deleteEntry("gone.txt", root, &a);
    EXPECT_EQ(a.successes, 1);
    EXPECT_EQ(list(root), (std::vector<std::string>{"full", "made"}));
    card.deleteFolder("made", root, &a);
    EXPECT_EQ(a.folder.get(), root.get());

    // A new name is refused: card entries cannot be renamed.
    a.reset();
    SDDI::PropertiesPtr rename(new SDDI::CNodeProperties());
    rename->addProperty(MMU::CRcPtr<PARI::CParameter>(
        new PARI::CParameter(PCC::TQX_CATALOG_NODE_NAME, new PARI::CVariant("other.txt"))));
    card.changeCatalogEntry(root->findByName("full/f.txt"), rename, false, &a);
    EXPECT_EQ(a.errors, 1);

    card.makeUniqueName(root, &a);
    EXPECT_FALSE(a.name.empty());
    EXPECT_EQ(a.name.find('.'), std::string::npos);
    SDDWin32::CWin32FsDevice design("EBY_PC_CARD", true);
    design.makeUniqueName(root, &a);
    EXPECT_EQ(a.name.size() - a.name.find('.'), 4u);
    EXPECT_EQ(a.name.substr(a.name.size() - 4), ".exp");
    EXPECT_NE(a.name.front(), '\\');
}

// No entry or folder is made over a link the card holds under that name,
// whatever the case of the name: a writer would write where the link leads.
TEST_F(Cards, NoEntryOrFolderIsMadeOverALink) {
    mkdir("PC_CARD");
    write("kept.damaged", "kept");
    ASSERT_EQ(::symlink("../kept.damaged", dir_.file("AppData/PC_CARD/kept").c_str()), 0);
    ASSERT_EQ(::symlink("/etc/passwd", dir_.file("AppData/PC_CARD/out").c_str()), 0);
    SDDWin32::CWin32FsDevice card("PC_CARD", false);
    PCC::FolderPtr root = open(card);
    ASSERT_FALSE(root.isNull());
    for (const char* name : {"kept", "KEPT", "out"}) {
        Answers a;
        card.createEntry(name, SDDI::PropertiesPtr(), root, &a);
        card.createFolder(name, root, &a);
        EXPECT_EQ(a.errors, 2) << name;
        EXPECT_TRUE(a.entry.isNull()) << name;
    }
    EXPECT_TRUE(list(root).empty());
    EXPECT_EQ(dir_.read("AppData/kept.damaged"), "kept");
}

TEST_F(Cards, WriterAndReaderKeepAnObjectInItsEntry) {
    mkdir("PC_CARD");
    SDDWin32::CWin32FsDevice card("PC_CARD", false);
    PCC::FolderPtr root = open(card);
    Answers a;
    card.createEntry("set.xml", SDDI::PropertiesPtr(), root, &a);
    card.openWriter(a.entry, &a);
    ASSERT_FALSE(a.writer.isNull());
    EXPECT_STREQ(a.writer->getClassName(), "Win32DeviceWriter");
    PARI::CRwParamSet stored;
    stored.addParameter(MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(45, new PARI::CVariant(int32_t{77}))));
    EXPECT_TRUE(a.writer->writeObject(stored));
    EXPECT_TRUE(exists("PC_CARD/set.xml"));

    card.openReader(root->findChild("set.xml"), &a);
    ASSERT_FALSE(a.reader.isNull());
    PARI::CRwParamSet loaded;
    EXPECT_TRUE(a.reader->readObject(loaded));
    ASSERT_TRUE(loaded.contains(45));
    EXPECT_EQ(loaded.getParameter(45)->getValue(PARI::CParameter::TEMP, true)->asLong(), 77);

    card.openReader(PCC::NodePtr(), &a);
    EXPECT_EQ(a.errors, 1);
}

// On a full card the writer fails, for a stored object and for raw bytes,
// and leaves no file of the entry behind.
TEST_F(Cards, AWriterOnAFullCardFailsAndLeavesNoFile) {
    const testsupport::SmallVolume volume(dir_.file("AppData/PC_CARD"), 64 * 1024);
    if (!volume.ok()) GTEST_SKIP() << "mounting a small volume needs root";
    volume.fill();
    SDDWin32::CWin32FsDevice card("PC_CARD", false);
    PCC::FolderPtr root = open(card);
    PARI::CRwParamSet stored;
    stored.addParameter(MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(45, new PARI::CVariant(int32_t{77}))));
    for (const char* name : {"set.xml", "raw.bin"}) {
        SCOPED_TRACE(name);
        Answers a;
        card.createEntry(name, SDDI::PropertiesPtr(), root, &a);
        ASSERT_FALSE(a.entry.isNull());
        card.openWriter(a.entry, &a);
        ASSERT_FALSE(a.writer.isNull());
        EXPECT_FALSE(std::string(name) == "set.xml" ? a.writer->writeObject(stored) : a.writer->writeRaw(stored));
        EXPECT_FALSE(exists(std::string("PC_CARD/") + name));
    }
}

TEST_F(Cards, ADesignCopiedOntoTheCardShowsItsColours) {
    mkdir("PC_CARD");
    mkdir("PC_CARD/Backup");
    mkdir("EBY_PC_CARD");
    msgitest::Threads threads;
    SDDI::IDeviceMGR::setInstance(new SDD::CDeviceMGR());
    SDDWin32::createWin32Devices();
    // As a user copies a design and its colour file onto the card.
    write("EBY_PC_CARD/flower.exp", std::string(40, '\1'));
    write("EBY_PC_CARD/flower.inf", "\x03\x01\x02\x03");
    {
        SDDI::CSynchronousStorageDeviceCatalog catalog("EBY_PC_CARD");
        ASSERT_FALSE(catalog.getRootFolder().isNull());
        EXPECT_EQ(catalog.countEntries(catalog.getRootFolder(), true), 1u);
        PCC::NodePtr design = catalog.getRootFolder()->findChild("flower.exp");
        ASSERT_FALSE(design.isNull());
        EXPECT_EQ(colourBytes(design), "\x03\x01\x02\x03");
        SDDI::CSynchronousStorageDeviceCatalog backup("PC_CARD/Backup");
        EXPECT_FALSE(backup.getRootFolder().isNull());
    }
    SDDWin32::deleteWin32Devices();
    threads.drain();
    SDDI::IDeviceMGR::deleteInstance();
}

}  // namespace sddwin32_tests
