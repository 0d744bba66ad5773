// The EXP export: record bytes, splitting and carrying of sub-0.1 mm moves,
// the record stream built from a stitch snapshot, the tie-off and file names.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "msbi/csewcombinationstitches.h"
#include "msbi/csewpatternstitches.h"
#include "msbi/csewsegmentstitches.h"
#include "pari/creadparamset.h"
#include "pari/cvariant.h"
#include "pcc/ccatalogfolder.h"
#include "pla/cclasscatalog.h"
#include "pla/cclassclass.h"
#include "pla/cfilebaseddevice.h"
#include "pla/cstoragehandler.h"
#include "platform/filesystem.h"
#include "sdd/cdevicemgr.h"
#include "sddi/csynchronousstoragedevicecatalog.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cobj2bytestream.h"
#include "seri/cobj2xmlenvstreamer.h"
#include "seri/cstringbufferwriter.h"
#include "support/tempdir.h"
#include "support/tracecapture.h"
#include "testlevels.h"
#include "usp/cprocessor.h"
#include "usp/cswcexpgenerator.h"
#include "usp/cusp2003stitchmanager.h"
#include "usp/cuspmanager.h"
#include "usp/uspparamids.h"
#include "testlevels.h"
#include "uspfixture.h"

namespace usp_tests {

using USP::CSwcExpGenerator;

namespace expexporttest {

using Bytes = std::vector<int>;

// The cast through unsigned char matters where plain char is signed: 0x81 would otherwise become
// -127 and fail to match the 0x81 in an expected list. As integers the bytes also print as numbers
// when a check fails.
Bytes bytesOf(const std::string& text) {
    Bytes bytes;
    for (char c : text) bytes.push_back(static_cast<unsigned char>(c));
    return bytes;
}

// x and y are steps in micrometres, not positions. The file counts tenths of a millimetre with y
// turned round, so a step of {0, 1000} comes out as the bytes 0x00, 0xF6, that is 0 and -10.
struct Stitch {
    int32_t x;
    int32_t y;
    bool skip = false;
};
using Segment = std::vector<Stitch>;

// A snapshot pattern: its type (0: none) and segments.
struct Pattern {
    int32_t type;
    std::vector<Segment> segments;
};

// Patterns get the keys 0, 1, 2 and so on, and segment keys start again from 0 in each pattern. An
// empty pattern list leaves a snapshot that has a name and no patterns.
void fill(MSBI::CSewCombinationStitches& snapshot, const std::vector<Pattern>& patterns) {
    // The file name tests and the expected warning text rest on this title. Its first two
    // characters are dropped in the dedicated name of mode 1, which gives "Seam.exp".
    snapshot.setName("12Seam");
    uint16_t key = 0;
    for (const Pattern& p : patterns) {
        // A fresh set for each pattern keeps one pattern's type from reaching the next. With type
        // 0 the set stays empty, so the pattern has no type parameter at all.
        PARI::CReadParamSet parameters;
        if (p.type != 0) parameters.addParameter(usptest::makeLongParameter(USP::SEW_PATTERN_TYPE, p.type, 0, 1000));
        MSBI::CSewPatternStitches* pattern = snapshot.addPattern(key++, 1, &parameters);
        uint16_t segmentKey = 0;
        for (const Segment& s : p.segments) {
            MSBI::CSewSegmentStitches* segment = pattern->addSegment(segmentKey++);
            for (const Stitch& st : s) segment->addStitch(st.x, st.y, 0, 0, st.skip, true);
        }
    }
}

// The two files of one export. They differ in the colour change records, which go into multi and
// not into mono; colourChanged holds what generate() returned.
struct Export {
    CSwcExpGenerator multi;
    CSwcExpGenerator mono;
    bool colourChanged = false;
};

// Gives the bytes that the file tests later compare with what the stitch manager wrote. The
// dedicated name flag is passed as true, and it shows up in the text of the tie-off warning.
void run(Export& out, const std::vector<Pattern>& patterns, int32_t combinationRepeats = 1) {
    MSBI::CSewCombinationStitches snapshot;
    fill(snapshot, patterns);
    // generate() adds to whatever the generators already hold, bytes and remainders alike.
    // Clearing both first lets a test run the same Export several times and get a complete file
    // from each run.
    out.multi.clear();
    out.mono.clear();
    out.colourChanged = CSwcExpGenerator::generate(snapshot, combinationRepeats, 1, out.multi, out.mono, true);
}

// The two bytes that addEnd() writes. The exports compared in full below finish with them, after
// the tie-off where there is one.
const Bytes kEnd{0x80, 0x81};

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The stitch manager's export into "MyDesign", a file-based device over a
// working folder of its own whose store serves on a thread of its own.
class ExpFileTest : public usptest::FacadeTest {
protected:
    // The folder, the catalogue and both lists are written before the storage handler starts, and
    // the device manager is set before the device registers with it. Handler and device are
    // created on the PLA thread, and TearDown() takes them down on that same thread.
    void SetUp() override {
        FacadeTest::SetUp();
        ::mkdir(dir_.file("AppData").c_str(), 0755);
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.path() + "/prog"));
        const std::string eby = "INTERN_EBY_DESIGNS";
        std::vector<PLA::IClassClass*> classes{new PLA::CClassClass(nullptr, 4, eby, "Catalog.oba", eby, ".xml")};
        // The loader is given a pointer to the vector, whose elements are plain pointers owned
        // here. Streaming has to be finished before the loop below deletes them.
        PLA::CStorageHandler::CCatalogLoader loader(&classes);
        std::string catalogue = "<root>";
        {
            // The text is appended behind the opening root tag. The inner scope ends writer and
            // streamer before the string is used, and the streamer goes first because it points to
            // the writer.
            SERI::CStringBufferWriter writer(&catalogue, nullptr, 0x7FFFFFFF);
            SERI::CObj2XMLENVStreamer streamer(&writer, nullptr);
            streamer.streamComplexType(&loader);
            streamer.flush();
        }
        for (auto* c : classes) delete c;
        dir_.write("AppData/" + PLA::CClassCatalog::getVersionString() + "_1.xml", catalogue + "</root>");
        // List 2 holds the device's folder, list 3 its (no) entries.
        auto list = [&](int id, const std::string& items) {
            // The list's id appears both in the file name and in the ID attribute, so one argument
            // sets the two and they cannot drift apart.
            dir_.write("AppData/" + eby + std::to_string(id) + ".xml", "<root><" + eby + " ID=\"" + std::to_string(id) +
                                                                           "\" VERSION=\"0\"><FolderEntries>" + items +
                                                                           "</FolderEntries></" + eby + "></root>");
        };
        // The folder's name has to equal the name of the device created below and the one listed()
        // opens. Its FolderId of 3 leads to the list written next, which starts out empty.
        list(2,
             "<Element v=\"CatalogFolder\"><Name>MyDesign</Name><Properties v=\"ParameterSet\"><Content></Content>"
             "</Properties><FolderId>3</FolderId></Element>");
        list(3, "");
        SDDI::IDeviceMGR::setInstance(new SDD::CDeviceMGR());
        pla_ = threads_.thread("PLA");
        // An ASSERT returns from the function it stands in, here the lambda and not SetUp(). That
        // is also why the lambda must return nothing.
        threads_.runOn(pla_, [this, eby] {
            handler_ = std::make_unique<PLA::CStorageHandler>(pla_);
            ASSERT_TRUE(handler_->startBehavior());
            // The 2 is the id of the list that holds the MyDesign folder; it has to change
            // together with the call that writes that list.
            device_ = new PLA::CFileBasedDevice(eby, "MyDesign", 2, handler_.get(), "EBY_DATA\\" + eby);
            // The fixture's own reference, given back in TearDown(). It keeps device_ valid after
            // the device has been unregistered.
            device_->addRef();
            SDDI::IDeviceMGR::getInstance()->registerDevice(device_);
        });
        drain();
    }
    // Undoes SetUp() in reverse. The device holds a plain pointer to the handler, so it is
    // unregistered and released before the handler is destroyed, and the device manager and the
    // file factory go after both.
    void TearDown() override {
        drain();
        threads_.runOn(pla_, [this] {
            SDDI::IDeviceMGR::getInstance()->unregisterDevice(device_);
            device_->release();
            handler_.reset();
        });
        drain();
        SDDI::IDeviceMGR::deleteInstance();
        FSAI::IAbstractFactory::deleteInstance();
        FacadeTest::TearDown();
    }

    // Exports the snapshot in the mode through the stitch manager.
    bool save(MSBI::CSewCombinationStitches* snapshot, int32_t mode, bool dedicated) {
        // Declared outside the lambda, so that the published mode is still there while the stitch
        // manager runs and until this method returns.
        usptest::Publisher published;
        bool saved = false;
        // The snapshot belongs to the caller and may be null, which is how a test asks for an
        // export without one. The pointer is taken back after the call because the snapshot is
        // usually a local of the test.
        user_.snapshot = snapshot;
        on([&] {
            published.publish(423, new PARI::CVariant(mode));  // SEW_GENERATE_EXP
            saved = USP::CUsp2003StitchManager::getInstance()->saveCombinationAsExp(dedicated);
        });
        user_.snapshot = nullptr;
        return saved;
    }
    // The names of the working folder's files, but the store's own.
    std::vector<std::string> files() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_.file("AppData"))) {
            const std::string name = e.path().filename().string();
            // The second condition is needed for exports without a dedicated name:
            // "Sew-Stitch-Monochrome" has no extension. The catalogue and list files match neither
            // condition and stay out, so the caller may delete whatever is returned.
            if (name.find(".exp") != std::string::npos || name.rfind("Sew-Stitch", 0) == 0) names.push_back(name);
        }
        // A directory is read in no fixed order. Sorting lets the tests compare whole lists, with
        // the Monochrome name ahead of the Multi-Color one.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string file(const std::string& name) { return dir_.read("AppData/" + name); }
    // Whether the device lists the entry.
    bool listed(const std::string& name) {
        // Asks the device by its name rather than looking at the disk, so an export that wrote its
        // file without a catalogue entry would be noticed. A missing root folder counts as not
        // listed.
        bool found = false;
        on([&] {
            SDDI::CSynchronousStorageDeviceCatalog catalog("MyDesign");
            found = !catalog.getRootFolder().isNull() && !catalog.getRootFolder()->findChild(name).isNull();
        });
        return found;
    }

    testsupport::TempDir dir_;
    OMThread* pla_ = nullptr;
    // Emptied on the PLA thread in TearDown(), so the fixture's destructor, which runs on the
    // test's thread, has nothing left to destroy here.
    std::unique_ptr<PLA::CStorageHandler> handler_;
    PLA::CFileBasedDevice* device_ = nullptr;
};

}  // namespace expexporttest

using namespace expexporttest;

// Works on the generator alone, without a snapshot. Moves go in as micrometres and come out as
// signed bytes of 0.1 mm with y negated; what is cut off stays as a remainder for the next move.
TEST(ExpGenerator, RecordsCarryRemaindersAndSplitLongMoves) {
    CSwcExpGenerator generator;
    // x: 250 gives 2 and leaves 50. y: 130 is negated to -130, which gives -1 (0xFF) and leaves
    // -30.
    generator.addStitch(250, 130);
    EXPECT_EQ(bytesOf(generator.getBytes()), (Bytes{0x02, 0xFF}));
    EXPECT_EQ(generator.getRemainderX(), 50);
    EXPECT_EQ(generator.getRemainderY(), -30);
    // x: 50 and the carried 50 make 100, so 1. y: -30 and the carried -30 make -60, which is cut
    // to 0 and not rounded to -1.
    generator.addStitch(50, 30);
    EXPECT_EQ(bytesOf(generator.getBytes()), (Bytes{0x02, 0xFF, 0x01, 0x00}));

    struct Case {
        const char* name;
        void (CSwcExpGenerator::*add)(int32_t, int32_t);
        int32_t dx, dy;
        Bytes bytes;
    };
    // A record reaches at most 127 tenths, 12700 micrometres, on an axis. 30000 therefore becomes
    // three equal records of 10000 (0x64) instead of two full ones and a rest. Each part of a
    // split jump repeats the prefix 0x80, 0x02.
    const Case cases[] = {
        {"three records", &CSwcExpGenerator::addStitch, 30000, 0, {0x64, 0x00, 0x64, 0x00, 0x64, 0x00}},
        {"longest record", &CSwcExpGenerator::addStitch, 12700, -12700, {0x7F, 0x7F}},
        {"shortest record", &CSwcExpGenerator::addStitch, -12700, 12700, {0x81, 0x81}},
        {"jump", &CSwcExpGenerator::addJump, 0, 0, {0x80, 0x02, 0x00, 0x00}},
        {"split jump", &CSwcExpGenerator::addJump, 0, -25400, {0x80, 0x02, 0x00, 0x7F, 0x80, 0x02, 0x00, 0x7F}},
        // 12701 needs two records of 6350 (the odd micrometre is dropped); the
        // second takes the 50 µm the first carried.
        {"uneven split", &CSwcExpGenerator::addStitch, 12701, 0, {0x3F, 0x00, 0x40, 0x00}},
    };
    for (const Case& c : cases) {
        // clear() has to drop the remainder as well as the bytes: the second stitch above left -60
        // in y, and the uneven split relies on starting from zero.
        generator.clear();
        (generator.*c.add)(c.dx, c.dy);
        EXPECT_EQ(bytesOf(generator.getBytes()), c.bytes) << c.name;
    }
    generator.clear();
    generator.addColorChange();
    generator.addEnd();
    EXPECT_EQ(bytesOf(generator.getBytes()), (Bytes{0x80, 0x01, 0, 0, 0, 0, 0x80, 0x81}));

    // No move byte is ever 0x80, whatever the move.
    generator.clear();
    // 0x80 opens the colour change, jump and end records, so a stitch byte of -128 would be read
    // as a command. The step of 137 is no multiple of 100, which keeps the remainders changing,
    // and the range goes past 12700 both ways to include split moves.
    for (int32_t d = -40000; d <= 40000; d += 137) generator.addStitch(d, -d);
    for (size_t i = 0; i < generator.getBytes().size(); ++i)
        ASSERT_NE(static_cast<unsigned char>(generator.getBytes()[i]), 0x80) << i;
}

// The bytes pass through a writer and a streamer into a string, which is compared after the flush
// and after both are gone. Nothing may be added in front or behind, since the file tests expect
// files equal to getBytes().
TEST(ExpGenerator, WritesExactlyItsBytes) {
    CSwcExpGenerator generator;
    generator.addStitch(250, 130);
    generator.addJump(100, 100);
    generator.addEnd();
    std::string written;
    {
        SERI::CBinaryBufferWriter writer(&written, nullptr, 0x7FFFFFFF);
        SERI::CObj2ByteStream streamer(&writer, nullptr);
        generator.write(streamer);
        writer.flush();
    }
    EXPECT_EQ(written, generator.getBytes());
}

// Without the dedicated flag the default name is returned as it is, with no extension. Mode 1
// drops the title's first two characters, digits or not; "AB" would leave nothing, so the title is
// used twice instead. Modes 2 and 3 join the full title and the default name with two underscores.
TEST(ExpGenerator, FileNamesByModeAndTitle) {
    struct Case {
        int32_t mode;
        bool dedicated;
        const char* title;
        const char* defaultName;
        const char* name;
    };
    const Case cases[] = {
        {1, false, "12Seam", "Sew-Stitch-Monochrome", "Sew-Stitch-Monochrome"},
        {1, true, "12Seam", "Sew-Stitch-Monochrome", "Seam.exp"},
        {1, true, "AB", "Sew-Stitch-Monochrome", "AB__AB.exp"},
        {1, true, "02Zigzag", "Sew-Stitch-Monochrome", "Zigzag.exp"},
        {2, true, "12Seam", "Sew-Stitch-Monochrome", "12Seam__Sew-Stitch-Monochrome.exp"},
        {3, true, "12Seam", "Sew-Stitch-Multi-Color", "12Seam__Sew-Stitch-Multi-Color.exp"},
        {2, false, "12Seam", "Sew-Stitch-Multi-Color", "Sew-Stitch-Multi-Color"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSwcExpGenerator::fileName(c.mode, c.dedicated, c.title, c.defaultName), c.name) << c.title;
    std::string name;
    CSwcExpGenerator::getMultiColorName(name);
    EXPECT_EQ(name, "Sew-Stitch-Multi-Color");
}

TEST(ExpGenerator, EachRecordCarriesTheStepOfThePreviousStitch) {
    // Has to exist before the export runs, so that a warning about the tie-off would be caught.
    testsupport::TraceCapture capture;
    Export e;
    // The first stitch's step is dropped (a zero record), the last step is
    // never written; a stroke of 1 mm forward sets the tie-off (angle 180:
    // right and back, 0.6 mm left, right and forward, in place).
    run(e, {{4, {{{0, 0}, {0, 1000}, {0, 1000}, {0, 0}}}}});
    EXPECT_FALSE(e.colourChanged);
    const Bytes expected =
        concat({{0x00, 0x00, 0x00, 0xF6, 0x00, 0xF6}, {0x03, 0x03, 0xFA, 0x00, 0x03, 0xFD, 0x00, 0x00}, kEnd});
    EXPECT_EQ(bytesOf(e.mono.getBytes()), expected);
    EXPECT_EQ(e.multi.getBytes(), e.mono.getBytes());
    EXPECT_FALSE(capture.contains("could not add securing stitches"));

    // Fewer than three records: zero stitches make up the difference.
    run(e, {{4, {{{0, 0}, {2000, 0}}}}});
    EXPECT_EQ(bytesOf(e.mono.getBytes()), concat({{0, 0, 0, 0, 0, 0}, kEnd}));

    // A second export gives the same file: nothing is carried over.
    run(e, {{4, {{{0, 0}, {0, 1000}, {0, 1000}, {0, 0}}}}});
    EXPECT_EQ(bytesOf(e.mono.getBytes()), expected);
}

TEST(ExpGenerator, NewSegmentsGetColourChangesInTheMultiColourFileOnly) {
    Export e;
    // The closing {0, 0} is there so that (-500, 500) is written, as a record takes its step from
    // the stitch before. It appears as 0xFB, 0xFB behind the colour change.
    run(e, {{4, {{{0, 0}, {500, 500}}, {{0, 0}, {-500, 500}, {0, 0}}}}});
    EXPECT_TRUE(e.colourChanged);
    // Segment 1's first stitch only adds to the pending move (500, 500); the
    // colour change follows the segment's first record.
    const Bytes mono = bytesOf(e.mono.getBytes());
    const Bytes multi = bytesOf(e.multi.getBytes());
    // Stops the test before the iterators below could run past the end of a short result.
    ASSERT_GE(multi.size(), 12u);
    EXPECT_EQ(Bytes(multi.begin(), multi.begin() + 12),
              (Bytes{0x00, 0x00, 0x05, 0xFB, 0x80, 0x01, 0, 0, 0, 0, 0xFB, 0xFB}));
    EXPECT_EQ(Bytes(mono.begin(), mono.begin() + 6), (Bytes{0x00, 0x00, 0x05, 0xFB, 0xFB, 0xFB}));
    // One change of segment makes one colour change record of six bytes; all other records are in
    // both files.
    EXPECT_EQ(multi.size(), mono.size() + 6);
}

TEST(ExpGenerator, SkipsAndConnectingStitchesBecomeJumps) {
    Export e;
    // 44 is the type treated as a connection. The two connections have different lengths, 4000 and
    // 9000, so their jumps can be told apart in the bytes: -40 is 0xD8 and -90 is 0xA6.
    run(e, {{4, {{{0, 0}, {100, 0, true}, {200, 0}, {300, 0}}}},
            {44, {{{0, 0}, {0, 4000}, {0, 0}}}},
            {4, {{{0, 0}, {0, 0}}}},
            {44, {{{0, 0}, {0, 9000}, {0, 0}}}}});
    const Bytes mono = bytesOf(e.mono.getBytes());
    // The skip stitch's move (100, 0) is written as a jump.
    EXPECT_EQ(Bytes(mono.begin(), mono.begin() + 6), (Bytes{0x00, 0x00, 0x80, 0x02, 0x01, 0x00}));
    // The connecting pattern's moves are jumps; the last pattern, a connection, is left out.
    EXPECT_NE(std::string(e.mono.getBytes()).find(std::string("\x80\x02\x00\xD8", 4)), std::string::npos);
    // The explicit length is needed because the pattern contains a zero byte, where a string built
    // from the plain literal would end.
    EXPECT_EQ(std::string(e.mono.getBytes()).find(std::string("\x80\x02\x00\xA6", 4)), std::string::npos);
}

// The two generators may start with different remainders, so their moves can differ although they
// come from the same stitches. The four cases seed neither, one, both and the other, to show that
// neither generator's carry reaches the other.
TEST(ExpGenerator, GeneratorsCarryingTheirOwnRemaindersEachWriteTheirOwnRecords) {
    MSBI::CSewCombinationStitches snapshot;
    fill(snapshot, {{4, {{{0, 0}, {1250, 530}, {-1250, 530}}, {{0, 0}, {2570, -90}, {-30, 1210}, {0, 0}}}},
                    {44, {{{0, 0}, {0, 4050}, {0, 0}}}}});
    // A stitch of 0.25 mm left in a generator before the export carries 50 micrometres into it.
    struct Case {
        bool multiSeeded;
        bool monoSeeded;
        Export out;
    };
    std::vector<Case> cases{{false, false, {}}, {true, false, {}}, {true, true, {}}, {false, true, {}}};
    for (Case& c : cases) {
        // The seed writes one record of two bytes and leaves 50 on both axes, as y becomes +250.
        // generate() must then continue from there without clearing.
        if (c.multiSeeded) c.out.multi.addStitch(250, -250);
        if (c.monoSeeded) c.out.mono.addStitch(250, -250);
        EXPECT_TRUE(CSwcExpGenerator::generate(snapshot, 1, 1, c.out.multi, c.out.mono, true));
    }
    const Export& fresh = cases[0].out;
    EXPECT_EQ(cases[1].out.mono.getBytes(), fresh.mono.getBytes());
    EXPECT_EQ(cases[3].out.multi.getBytes(), fresh.multi.getBytes());
    // Both seeded alike: the same records as each seeded one written on its own.
    EXPECT_EQ(cases[2].out.multi.getBytes(), cases[1].out.multi.getBytes());
    EXPECT_EQ(cases[2].out.mono.getBytes(), cases[3].out.mono.getBytes());
    EXPECT_EQ(cases[2].out.mono.getRemainderX(), cases[3].out.mono.getRemainderX());
    EXPECT_EQ(cases[2].out.mono.getRemainderY(), cases[3].out.mono.getRemainderY());
    // Skipping the seed's two bytes leaves the exported part, which must still differ. The step of
    // 1250 becomes 1300 with the carry and gives 13, where the fresh generator gives 12 and keeps
    // 50.
    EXPECT_NE(cases[2].out.mono.getBytes().substr(2), fresh.mono.getBytes());
}

TEST(ExpGenerator, ShortStrokesGetNoTieOffButAWarning) {
    testsupport::TraceCapture capture;
    Export e;
    // Both strokes move 200 on each axis, about 283 on the diagonal, and still get no tie-off: a
    // diagonal longer than the 250 in the warning is not enough by itself. The records run
    // straight into the end bytes.
    run(e, {{4, {{{0, 0}, {200, 200}, {-200, 200}, {0, 0}}}}});
    EXPECT_EQ(bytesOf(e.mono.getBytes()), concat({{0, 0, 0x02, 0xFE, 0xFE, 0xFE}, kEnd}));
    EXPECT_TRUE(
        capture.contains("CUsp2003StitchManager::saveCombinationAsExp( aUseDedicatedName = 1 )  Title: 12Seam "
                         "--> could not add securing stitches due to missing minimal stroke of "
                         "250Micrometer !!!"));
}

TEST(ExpGenerator, RepeatCountsUntilChangedCountOnce) {
    Export once;
    Export untilChanged;
    Export twice;
    const std::vector<Pattern> design{{4, {{{0, 0}, {0, 1000}, {0, 1000}, {0, 0}}}}};
    run(once, design, 1);
    // 9999 stands for repeating until changed and is exported as a single pass, not as thousands
    // of copies.
    run(untilChanged, design, 9999);
    run(twice, design, 2);
    EXPECT_EQ(untilChanged.mono.getBytes(), once.mono.getBytes());
    EXPECT_GT(twice.mono.getBytes().size(), once.mono.getBytes().size());
}

TEST_F(ExpFileTest, EachModeWritesItsFilesAsTheGeneratorsBytes) {
    // One pattern of one segment has no colour change; two segments have one.
    const std::vector<Pattern> plain{{4, {{{0, 0}, {0, 1000}, {2500, 1000}, {0, 0}}}}};
    const std::vector<Pattern> coloured{
        {4, {{{0, 0}, {0, 1000}, {2500, 1000}, {0, 0}}, {{0, 0}, {-2500, 1000}, {0, 1000}, {0, 0}}}}};
    Export one;
    run(one, plain);
    Export two;
    run(two, coloured);
    ASSERT_FALSE(one.colourChanged);
    ASSERT_TRUE(two.colourChanged);
    using Files = std::vector<std::string>;
    const std::string mono = "12Seam__Sew-Stitch-Monochrome.exp";
    const std::string multi = "12Seam__Sew-Stitch-Multi-Color.exp";
    // The cases refer to the designs and to the byte strings inside one and two instead of copying
    // them, so those must outlive the table and must not be run again while it is in use. Names
    // and bytes are paired by position, with the names in sorted order.
    const struct {
        const char* what;
        const std::vector<Pattern>& design;
        int32_t mode;
        bool dedicated;
        Files written;
        std::vector<const std::string*> bytes;  // of each written file
    } cases[] = {
        {"mode 1", plain, 1, false, {"Sew-Stitch-Monochrome"}, {&one.mono.getBytes()}},
        {"mode 1, dedicated", coloured, 1, true, {"Seam.exp"}, {&two.mono.getBytes()}},
        {"mode 2 without a colour change", plain, 2, true, {mono}, {&one.mono.getBytes()}},
        {"mode 2 with a colour change", coloured, 2, true, {multi}, {&two.multi.getBytes()}},
        {"mode 3 without a colour change", plain, 3, true, {mono}, {&one.mono.getBytes()}},
        {"mode 3 with a colour change",
         coloured,
         3,
         true,
         {mono, multi},
         {&two.mono.getBytes(), &two.multi.getBytes()}},
    };
    for (const auto& c : cases) {
        // Files left by the case before would appear in files() and spoil the comparison of the
        // whole list.
        for (const std::string& name : files()) std::filesystem::remove(dir_.file("AppData/" + name));
        MSBI::CSewCombinationStitches snapshot;
        fill(snapshot, c.design);
        EXPECT_TRUE(save(&snapshot, c.mode, c.dedicated)) << c.what;
        // A fatal check, because the loop below reads each expected file and needs the names to be
        // right.
        ASSERT_EQ(files(), c.written) << c.what;
        for (size_t i = 0; i < c.written.size(); ++i) {
            EXPECT_EQ(bytesOf(file(c.written[i])), bytesOf(*c.bytes[i])) << c.what << ": " << c.written[i];
            EXPECT_TRUE(listed(c.written[i])) << c.what << ": " << c.written[i];
        }
    }
}

TEST_F(ExpFileTest, ModeZeroOrNoSnapshotExportsNothingAndAnotherExportReplacesTheFile) {
    MSBI::CSewCombinationStitches snapshot;
    fill(snapshot, {{4, {{{0, 0}, {0, 1000}, {2500, 1000}, {0, 0}}}}});
    // The two refused exports come first, while the folder holds no export, so the empty list
    // proves that neither wrote a file.
    EXPECT_FALSE(save(&snapshot, 0, true));
    EXPECT_FALSE(save(nullptr, 1, true));
    EXPECT_TRUE(files().empty());

    ASSERT_TRUE(save(&snapshot, 1, true));
    MSBI::CSewCombinationStitches longer;
    // The title is the same, so the second export gets the same file name. Its extra stitch makes
    // the bytes differ, so a file that was kept, or one that was appended to, would fail the
    // comparison.
    fill(longer, {{4, {{{0, 0}, {0, 1000}, {2500, 1000}, {0, 2000}, {0, 0}}}}});
    Export expected;
    run(expected, {{4, {{{0, 0}, {0, 1000}, {2500, 1000}, {0, 2000}, {0, 0}}}}});
    ASSERT_TRUE(save(&longer, 1, true));
    EXPECT_EQ(files(), (std::vector<std::string>{"Seam.exp"}));
    EXPECT_EQ(bytesOf(file("Seam.exp")), bytesOf(expected.mono.getBytes()));
}

// The authored zigzag, loaded as a selected stitch and exported under its own name.
TEST_F(ExpFileTest, TheAuthoredZigzagIsExportedAsZigzagExp) {
    const std::filesystem::path member = std::filesystem::path(platform::fs::programDirectory()) / ".." / "generated" /
                                         "stitches" / "practical" / "02_Zigzag.xml";
    // Binary mode hands the text on exactly as stored, without changing line ends.
    std::ifstream in(member, std::ios::binary);
    ASSERT_TRUE(in.good()) << member;
    std::ostringstream text;
    text << in.rdbuf();
    MSBI::CSewCombinationStitches snapshot;
    // The reader is passed on as the selected stitch, and the snapshot is then taken from the
    // processor. A failed ASSERT leaves just this lambda; the name check after it would then
    // report an unfilled snapshot too.
    on([&] {
        usp_->notifyUserValue(MMU::CRcPtr<SDDI::CDeviceCatalogReader>(new usptest::TextReader(text.str())));
        const std::vector<double> range{-4.5, 4.5};
        MMU::CRcPtr<PARI::CParameter> ranges(new PARI::CParameter(1, new PARI::CVariant(range)));
        ranges->setTempValue(new PARI::CVariant(range));
        bool inRange = false;
        ASSERT_TRUE(
            USP::CUspManager::instance()->getProcessor()->getVisualStitchSnapshot(-1, -1, snapshot, ranges, &inRange));
    });
    EXPECT_EQ(snapshot.getName(), "02Zigzag");
    ASSERT_TRUE(save(&snapshot, 1, true));
    EXPECT_EQ(files(), (std::vector<std::string>{"Zigzag.exp"}));
    EXPECT_TRUE(listed("Zigzag.exp"));
    Export expected;
    // Expected bytes come from the same snapshot, so this checks the way through the stitch
    // manager and the store, not the zigzag's shape. The end bytes are checked separately, from
    // the file itself.
    expected.colourChanged = CSwcExpGenerator::generate(snapshot, 1, 1, expected.multi, expected.mono, true);
    EXPECT_EQ(bytesOf(file("Zigzag.exp")), bytesOf(expected.mono.getBytes()));
    const Bytes bytes = bytesOf(file("Zigzag.exp"));
    ASSERT_GE(bytes.size(), 2U);
    EXPECT_EQ(Bytes(bytes.end() - 2, bytes.end()), kEnd);
}

}  // namespace usp_tests
