// The stored designs as the build makes and lists them: the lettering font of the
// alphabets and the designs of the motifs and test designs, loaded through the
// object store's file-based devices into a combined design.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bti/cbytearray.h"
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
#include "sddwin32/cwin32fsdevice.h"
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

const std::string kGlyphs = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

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

const PARI::CVariant* propertyValue(const PCC::NodePtr& entry, uint16_t id) {
    if (!entry->hasProperty(id)) return nullptr;
    return entry->getProperty(id)->getValue(PARI::CParameter::TEMP, true);
}

// A working folder with the authored class catalogue and design lists and the
// generated font; the store on its own thread.
class StoredDesigns : public testing::Test {
protected:
    StoredDesigns() {
        const fs::path data = dir_.path() + "/AppData";
        fs::create_directories(data);
        for (const auto& file : fs::directory_iterator(TQX_APPDATA_SOURCE)) {
            const std::string name = file.path().filename().string();
            if (name.rfind("EmulatorCorvane", 0) == 0 || name.rfind("INTERN_EBY_DESIGNS", 0) == 0)
                fs::copy_file(file.path(), data / name);
        }
        for (const auto& file : fs::directory_iterator(TQX_GENERATED_APPDATA)) {
            const std::string ext = file.path().extension().string();
            if (file.is_regular_file() && (ext == ".exp" || ext == ".inf"))
                fs::copy_file(file.path(), data / file.path().filename());
        }
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.path() + "/prog"));
        thread_ = new OMThread("PLA");
        thread_->start();
        handler_ = std::make_unique<PLA::CStorageHandler>(thread_);
        EXPECT_TRUE(handler_->startBehavior());
        device_ = makeDevice("EbyAlphabets");
    }
    ~StoredDesigns() override {
        device_.reset();
        handler_.reset();
        FSAI::IAbstractFactory::deleteInstance();
        fs::current_path(oldCwd_);
    }

    // A design folder of the store, with its place in the catalogue.
    std::unique_ptr<PLA::CFileBasedDevice> makeDevice(const std::string& name) {
        const bool user = name != "EmbroideryTestDesigns";
        return std::make_unique<PLA::CFileBasedDevice>(
            "INTERN_EBY_DESIGNS", name, user ? 3 : 2, handler_.get(),
            user ? "EBY_DATA\\INTERN_EBY_DESIGNS\\EmbroideryUserDesigns" : "EBY_DATA\\INTERN_EBY_DESIGNS");
    }

    std::string generatedBytes(const std::string& name) {
        std::ifstream in(fs::path(TQX_GENERATED_APPDATA) / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    PCC::NodePtr fontEntry() {
        DeviceAnswers a;
        device_->openCatalog(&a);
        if (a.folder.isNull()) return {};
        return a.folder->findChild("Block.exp");
    }

    fs::path oldCwd_ = fs::current_path();
    testsupport::FrameworkHarness fw_;
    testsupport::TempDir dir_;
    testsupport::TraceCapture trace_;
    PLA::CZIPFileHandler zip_;
    OMThread* thread_ = nullptr;
    std::unique_ptr<PLA::CStorageHandler> handler_;
    std::unique_ptr<PLA::CFileBasedDevice> device_;
};

TEST_F(StoredDesigns, FontEntryCarriesItsCatalogueProperties) {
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

TEST_F(StoredDesigns, FontLoadsAsALetteringWithEveryGlyph) {
    PCC::NodePtr entry = fontEntry();
    ASSERT_FALSE(entry.isNull());
    DeviceAnswers a;
    device_->openReader(entry, &a);
    ASSERT_FALSE(a.reader.isNull());

    UEPExp::CCombinedDesign combined;
    auto* lettering = dynamic_cast<UEPExp::CLetteringDesign*>(combined.loadAndAddLetteringDesign(a.reader, entry, 0));
    ASSERT_NE(lettering, nullptr);
    EXPECT_FALSE(trace_.contains("is not available"));
    EXPECT_FALSE(lettering->isVerticalFont());
    // The space is built from the zero; every character keeps its own glyph
    // (a glyph lost by the reader would shift the later ones).
    std::vector<int32_t> expected{' '};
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
    EXPECT_EQ(extent.xMax, 4 * 75);
    EXPECT_EQ(extent.yMax - extent.yMin, 100);
}

struct FolderDesign {
    const char* folder;
    const char* name;
    int nodeIndex;  // 0: the list gives none
    const char* label;
    uint32_t colours;
};

// Smallest hoop (hoop 13), 0.1 mm.
constexpr int32_t kSmallestHoopWidth = 720;
constexpr int32_t kSmallestHoopHeight = 500;

TEST_F(StoredDesigns, EveryFolderDesignLoadsWithItsColoursAndFitsTheSmallestHoop) {
    const FolderDesign designs[] = {
        {"Motifs", "Frame.exp", 1, "Frame", 2},
        {"Motifs", "Star.exp", 2, "Star", 1},
        {"Motifs", "Flower.exp", 3, "Flower", 3},
        {"Motifs", "Leaf.exp", 4, "Leaf", 2},
        {"Motifs", "WaveBorder.exp", 5, "Wave border", 1},
        {"Motifs", "Knot.exp", 6, "Knot", 1},
        {"EmbroideryTestDesigns", "HoopTest.exp", 0, "Hoop test", 1},
        {"EmbroideryTestDesigns", "ColourTest.exp", 0, "Colour test", 4},
    };
    for (const FolderDesign& d : designs) {
        SCOPED_TRACE(std::string(d.folder) + "/" + d.name);
        std::unique_ptr<PLA::CFileBasedDevice> device = makeDevice(d.folder);
        DeviceAnswers opened;
        device->openCatalog(&opened);
        ASSERT_FALSE(opened.folder.isNull());
        PCC::NodePtr entry = opened.folder->findChild(d.name);
        ASSERT_FALSE(entry.isNull());

        const PARI::CVariant* label = propertyValue(entry, 233);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->asString(), d.label);
        if (d.nodeIndex != 0) {
            const PARI::CVariant* index = propertyValue(entry, 195);
            ASSERT_NE(index, nullptr);
            EXPECT_EQ(index->asLong(), d.nodeIndex);
        }
        // The listed colour block is the one the generator wrote beside the design.
        const PARI::CVariant* colours = propertyValue(entry, 79);
        ASSERT_NE(colours, nullptr);
        const BTI::CByteArray& inf = colours->getByteArray();
        const std::string listed(reinterpret_cast<const char*>(inf.getConstData()), inf.getLength());
        const std::string base = std::string(d.name).substr(0, std::string(d.name).size() - 4);
        EXPECT_EQ(listed, generatedBytes(base + ".inf"));

        DeviceAnswers read;
        device->openReader(entry, &read);
        ASSERT_FALSE(read.reader.isNull());
        UEPExp::CCombinedDesign combined;
        ASSERT_NE(combined.loadAndAddDesign(read.reader, entry, 0), nullptr);
        EXPECT_FALSE(trace_.contains("is not available"));
        EXPECT_EQ(read.errors, 0);

        UEPExp::CDesign* design = combined.getFirstDesign();
        ASSERT_NE(design, nullptr);
        uint32_t layers = 0;
        float px = 0;
        float py = 0;
        bool first = true;
        for (UEPExp::CStopLayer* layer = design->getFirstStopLayer(); layer != nullptr; layer = layer->getNext()) {
            ++layers;
            for (const UEPExp::CStitchCoord* node = layer->getFirstStitch(); node != nullptr; node = node->next) {
                if (!first) {
                    EXPECT_LE(std::abs(node->x - px), 127);
                    EXPECT_LE(std::abs(node->y - py), 127);
                }
                first = false;
                px = node->x;
                py = node->y;
            }
        }
        EXPECT_EQ(layers, d.colours);
        const UEPI::CUepRect extent = combined.getExtent(false);
        EXPECT_GT(extent.xMax - extent.xMin, 0);
        EXPECT_LE(extent.xMax - extent.xMin, kSmallestHoopWidth);
        EXPECT_LE(extent.yMax - extent.yMin, kSmallestHoopHeight);
    }
}

}  // namespace

namespace {

// A design of `colours` colours on the embroidery card as other embroidery software writes it: an
// EXP file of one stitch per colour, and its INF file with the count in all four bytes of its field
// (00 00 02 59 for 601) and one record per colour, with the colour's name or none.
void writeManyColours(const testsupport::TempDir& dir, int colours, bool named = true, const std::string& file = "MANY",
                      const std::string& stem = "c") {
    std::string exp;
    for (int i = 0; i < colours; ++i) exp += std::string("\x0A\x00", 2) + std::string("\x80\x01\x00\x00", 4);
    dir.write("AppData/EBY_PC_CARD/" + file + ".EXP", exp);
    std::string records;
    for (int i = 0; i < colours; ++i) {
        const std::string brand = "Brand";
        const std::string name = named ? stem + std::to_string(i) : "";
        const size_t length = 11 + brand.size() + name.size();
        const char fixed[9] = {static_cast<char>(length >> 8),
                               static_cast<char>(length),
                               static_cast<char>((i + 1) >> 8),
                               static_cast<char>(i + 1),
                               static_cast<char>(i),
                               static_cast<char>(i >> 8),
                               9,
                               0,
                               1};
        records += std::string(fixed, 9) + brand + '\0' + name + '\0';
    }
    std::string header(16, '\0');
    header[3] = 1;
    header[7] = 8;
    const size_t rest = 8 + records.size();
    header[10] = static_cast<char>(rest >> 8);
    header[11] = static_cast<char>(rest);
    for (int b = 0; b < 4; ++b) header[12 + b] = static_cast<char>(colours >> (24 - 8 * b));
    dir.write("AppData/EBY_PC_CARD/" + file + ".INF", header + records);
}

// The threads of the layers of the design file (MANY.EXP) as the card's browser loads it: red,
// green, blue, brand and name of each; none when it is refused.
struct Thread {
    int red, green, blue;
    std::string brand, name;
};
std::vector<Thread> loadManyColours(const testsupport::TempDir& dir, const std::string& file = "MANY",
                                    bool* coloursCut = nullptr) {
    std::vector<Thread> threads;
    const fs::path oldCwd = fs::current_path();
    FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir.path() + "/prog"));
    {
        SDDWin32::CWin32FsDevice card("EBY_PC_CARD", true);
        DeviceAnswers a;
        card.openCatalog(&a);
        PCC::NodePtr entry = a.folder.isNull() ? PCC::NodePtr() : a.folder->findChild(file + ".EXP");
        if (!entry.isNull()) card.openReader(entry, &a);
        if (coloursCut != nullptr) *coloursCut = !entry.isNull() && entry->hasFlag(PCC::CCatalogNode::kColoursCut);
        UEPExp::CCombinedDesign combined;
        if (!a.reader.isNull() && combined.loadAndAddDesign(a.reader, entry, 0) != nullptr) {
            for (UEPExp::CStopLayer* layer = combined.getFirstDesign()->getFirstStopLayer(); layer != nullptr;
                 layer = layer->getNext())
                threads.push_back(
                    {layer->getRed(), layer->getGreen(), layer->getBlue(), layer->getBrand(), layer->getName()});
        }
    }
    FSAI::IAbstractFactory::deleteInstance();
    fs::current_path(oldCwd);
    return threads;
}

// How many of the layers take the colour and the name of their record as writeManyColours writes it.
int rightColours(const std::vector<Thread>& threads, bool named, const std::string& stem = "c") {
    int right = 0;
    for (size_t i = 0; i < threads.size(); ++i) {
        const Thread& t = threads[i];
        right += t.red == static_cast<int>(i & 0xFF) && t.green == static_cast<int>((i >> 8) & 0xFF) && t.blue == 9 &&
                 t.brand == "Brand" && t.name == (named ? stem + std::to_string(i) : "");
    }
    return right;
}

}  // namespace

// Designs of more colours than one byte counts, read from the card with their INF files: every
// layer takes the colour of its record.
TEST(CardDesigns, EveryColourOfADesignOfMoreThan255Colours) {
    for (int colours : {255, 256, 601}) {
        SCOPED_TRACE(colours);
        testsupport::FrameworkHarness fw;
        testsupport::TempDir dir;
        fs::create_directories(dir.file("AppData/EBY_PC_CARD"));
        writeManyColours(dir, colours);
        const std::vector<Thread> threads = loadManyColours(dir);
        EXPECT_EQ(threads.size(), static_cast<size_t>(colours));
        EXPECT_EQ(rightColours(threads, true), colours);
    }
}

// A colour file beyond the 65,535 bytes of a colour block: the records within its first 65,535 bytes
// are read, with one Error line, and the entry is marked so that the screen tells the colours lost.
// A design of 6,000 colours (with and without names) is more than a combination's colour file
// keeps: it is refused whole, with one Error line more. A design of 576 colours of long names,
// whose last record lies beyond the block, loads: 575 layers take their records, the last keeps its
// default thread, which still fits.
TEST(CardDesigns, ColoursBeyondTheColourBlockKeepTheRecordsThatFit) {
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "named" : "unnamed");
        testsupport::FrameworkHarness fw;
        testsupport::TempDir dir;
        fs::create_directories(dir.file("AppData/EBY_PC_CARD"));
        const std::string file = named ? "MANY" : "MANYUNNAMED";
        writeManyColours(dir, 6000, named, file);
        testsupport::TraceCapture capture;
        bool cut = false;
        EXPECT_TRUE(loadManyColours(dir, file, &cut).empty());
        EXPECT_TRUE(cut);
        EXPECT_EQ(capture.count("/Error/"), 2) << capture.text();
        EXPECT_TRUE(capture.contains(file + ".inf is larger than 65535 bytes; the colours within its first 65535 bytes "
                                            "are read"))
            << capture.text();
        EXPECT_TRUE(capture.contains("Design refused: " + file +
                                     ".EXP takes the combination's colours above the 65535 bytes of its colour file"))
            << capture.text();
    }

    testsupport::FrameworkHarness fw;
    testsupport::TempDir dir;
    fs::create_directories(dir.file("AppData/EBY_PC_CARD"));
    constexpr int kColours = 576;
    const std::string stem(95, 'c');
    writeManyColours(dir, kColours, true, "CUT", stem);
    testsupport::TraceCapture capture;
    bool cut = false;
    const std::vector<Thread> threads = loadManyColours(dir, "CUT", &cut);
    ASSERT_EQ(threads.size(), static_cast<size_t>(kColours)) << capture.text();
    EXPECT_TRUE(cut);
    EXPECT_EQ(rightColours(threads, true, stem), kColours - 1);
    EXPECT_EQ(threads.back().brand, "Default");
    EXPECT_EQ(capture.count("/Error/"), 1) << capture.text();
}
