// The lettering font of the stored alphabets, as the build makes and lists it,
// loaded through the object store's file-based device into a combined design.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/omthread.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pcc/ccatalogfolder.h"
#include "pla/cfilebaseddevice.h"
#include "pla/cstoragehandler.h"
#include "pla/czipfilehandler.h"
#include "sddi/ilogicdeviceclientcb.h"
#include "support/frameworkharness.h"
#include "support/servicetable.h"
#include "support/tempdir.h"
#include "support/tracecapture.h"
#include "uepexp/ccombineddesign.h"
#include "uepexp/cletteringdesign.h"
#include "uepexp/cstitchcoord.h"
#include "uepexp/cstoplayer.h"

namespace {

namespace fs = std::filesystem;

// Checks that one generated font file, Block.exp, can be found in the stored catalogue and read
// back glyph by glyph. The fixture copies the catalogue lists and the font into a temporary
// folder, installs the file factory, starts the store's thread and handler, and opens a device on
// them. The tests ask that device for the catalogue entry, then for a reader, and receive both
// through a callback object whose fields they inspect as soon as the call returns. The string
// below is both the expected catalogue text and the order in which the glyphs must come.
const std::string kGlyphs = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Keeps the last folder and reader handed over, so a pointer still null after a call means that no
// such answer came.
class DeviceAnswers : public SDDI::ILogicDeviceClientCB {
public:
    void logicDeviceCatalogChanged(const PCC::FolderPtr&) override {}
    void logicDeviceError() override { ++errors; }
    void logicDeviceReceiveEntry(const PCC::NodePtr&) override {}
    void logicDeviceReceiveEntryName(const std::string&) override {}
    void logicDeviceReceiveFolder(const PCC::FolderPtr& f) override { folder = f; }
    void logicDeviceReceiveReader(const SDDI::ReaderPtr& r) override { reader = r; }
    void logicDeviceReceiveWriter(const SDDI::WriterPtr&) override {}
    void logicDeviceSuccess() override {}

    int errors = 0;
    PCC::FolderPtr folder;
    SDDI::ReaderPtr reader;
};

// Gives null for a property the entry lacks, which the tests assert on before they read the value.
// The entry itself must not be null.
const PARI::CVariant* propertyValue(const PCC::NodePtr& entry, uint16_t id) {
    if (!entry->hasProperty(id)) return nullptr;
    return entry->getProperty(id)->getValue(PARI::CParameter::TEMP, true);
}

// A working folder with the authored class catalogue and design lists and the
// generated font; the store on its own thread.
class StoredAlphabets : public testing::Test {
protected:
    StoredAlphabets() {
        const fs::path data = dir_.path() + "/AppData";
        fs::create_directories(data);
        for (const auto& file : fs::directory_iterator(TQX_APPDATA_SOURCE)) {
            const std::string name = file.path().filename().string();
            // rfind with position 0 can match only at the start of the name, so this is a prefix
            // test.
            if (name.rfind("EmulatorCorvane", 0) == 0 || name.rfind("INTERN_EBY_DESIGNS", 0) == 0)
                fs::copy_file(file.path(), data / name);
        }
        fs::copy_file(fs::path(TQX_GENERATED_APPDATA) / "Block.exp", data / "Block.exp");
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.path() + "/prog"));
        thread_ = new OMThread("PLA");
        thread_->start();
        handler_ = std::make_unique<PLA::CStorageHandler>(thread_);
        // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(handler_->startBehavior());
        device_ = std::make_unique<PLA::CFileBasedDevice>("INTERN_EBY_DESIGNS", "EbyAlphabets", 3, handler_.get(),
                                                          "EBY_DATA\\INTERN_EBY_DESIGNS\\EmbroideryUserDesigns");
    }
    // The device goes first because it was given the handler's raw pointer. The working directory
    // is put back here, before dir_ is destroyed after this body.
    ~StoredAlphabets() override {
        device_.reset();
        handler_.reset();
        FSAI::IAbstractFactory::deleteInstance();
        fs::current_path(oldCwd_);
    }

    // Returns a null node when no folder arrives, so callers check the entry before using it.
    PCC::NodePtr fontEntry() {
        DeviceAnswers a;
        device_->openCatalog(&a);
        if (a.folder.isNull()) return {};
        return a.folder->findChild("Block.exp");
    }

    // Declared first: members are initialised in this order, so the directory is noted before the
    // harness, the temporary folder and the constructor body run.
    fs::path oldCwd_ = fs::current_path();
    testsupport::FrameworkHarness fw_;
    testsupport::TempDir dir_;
    testsupport::TraceCapture trace_;
    PLA::CZIPFileHandler zip_;
    OMThread* thread_ = nullptr;
    std::unique_ptr<PLA::CStorageHandler> handler_;
    std::unique_ptr<PLA::CFileBasedDevice> device_;
};

TEST_F(StoredAlphabets, FontEntryCarriesItsCatalogueProperties) {
    PCC::NodePtr entry = fontEntry();
    ASSERT_FALSE(entry.isNull());
    const PARI::CVariant* isFont = propertyValue(entry, 46);
    ASSERT_NE(isFont, nullptr);
    EXPECT_TRUE(isFont->asBool());
    const PARI::CVariant* characters = propertyValue(entry, 145);
    ASSERT_NE(characters, nullptr);
    ASSERT_TRUE(characters->isString());
    EXPECT_EQ(characters->asString(), kGlyphs);
}

TEST_F(StoredAlphabets, FontLoadsAsALetteringWithEveryGlyph) {
    PCC::NodePtr entry = fontEntry();
    ASSERT_FALSE(entry.isNull());
    DeviceAnswers a;
    device_->openReader(entry, &a);
    ASSERT_FALSE(a.reader.isNull());

    UEPExp::CCombinedDesign combined;
    // The cast gives null both for a failed load and for a design that is no lettering, so one
    // assertion covers both.
    auto* lettering = dynamic_cast<UEPExp::CLetteringDesign*>(combined.loadAndAddLetteringDesign(a.reader, entry, 0));
    ASSERT_NE(lettering, nullptr);
    // The capture is a fixture member, so it has been listening since before the store was
    // started.
    EXPECT_FALSE(trace_.contains("is not available"));
    EXPECT_FALSE(lettering->isVerticalFont());
    // The space is built from the zero; every character keeps its own glyph
    // (a glyph lost by the reader would shift the later ones).
    std::vector<int32_t> expected{' '};
    // The vectors are compared in order: 37 entries, the space, then A to Z, then 0 to 9.
    expected.insert(expected.end(), kGlyphs.begin(), kGlyphs.end());
    EXPECT_EQ(lettering->getSupportedCharacters(), expected);

    // Each glyph, from its origin: 10 mm high, sewn within 6 mm in one run, and
    // ending in the jump to the next glyph's origin 7.5 mm on.
    for (char c : kGlyphs) {
        SCOPED_TRACE(std::string(1, c));
        UEPExp::CStopLayer* glyph = lettering->findGlyph(c);
        ASSERT_NE(glyph, nullptr);
        const UEPExp::CStitchCoord* first = glyph->getFirstStitch();
        ASSERT_NE(first, nullptr);
        // With false the extent takes in the closing jump; with true, below, only what is sewn.
        // Coordinates are in 0.1 mm, so 100 is 10 mm.
        const UEPI::CUepRect all = glyph->getExtent(false);
        EXPECT_EQ(all.yMin, first->y);
        EXPECT_EQ(all.yMax - first->y, 100);
        const UEPI::CUepRect sewn = glyph->getExtent(true);
        EXPECT_GE(sewn.xMin, first->x);
        EXPECT_LE(sewn.xMax - first->x, 60);
        int runs = 0;
        bool sewing = false;
        const UEPExp::CStitchCoord* last = first;
        for (const UEPExp::CStitchCoord* node = first; node != nullptr; node = node->next) {
            const bool sewnNode = node->function == 0;
            // A run is counted where sewing starts: functions 1, 0, 0, 1 give one run, while 0, 1,
            // 0 would give two.
            if (sewnNode && !sewing) ++runs;
            sewing = sewnNode;
            last = node;
        }
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(last->function, 1);
        EXPECT_EQ(last->x - first->x, 75);
        EXPECT_EQ(last->y, first->y);
    }

    // A text is laid out glyph after glyph along the line.
    lettering->setText("AZ09");
    const UEPI::CUepRect extent = lettering->getExtent(false);
    EXPECT_EQ(extent.xMin, 0);
    // The last glyph's closing jump counts too: 4 * 75 = 300, whereas sewn stitches alone would
    // end at 3 * 75 + 60 = 285 at most.
    EXPECT_EQ(extent.xMax, 4 * 75);
    EXPECT_EQ(extent.yMax - extent.yMin, 100);
}

}  // namespace
