// The authored stitch library as the build makes it, loaded the way the
// machine loads a stitch (model 0 published, so the elongation-and-density
// editor runs on every load): every stitch reads, sets up, processes and stays
// within the needle's range; golden steps of the stitches sewn most.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <string>
#include <utility>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "msbi/csewcombinationstitches.h"
#include "msbi/csewpatternstitches.h"
#include "msbi/csewsegmentstitches.h"
#include "msbi/csewstitch.h"
#include "pari/cvariant.h"
#include "pcc/ccatalogfolder.h"
#include "pla/carchivebaseddevice.h"
#include "pla/cxmlfiledevice.h"
#include "pla/czipfilehandler.h"
#include "pla/cstoragehandler.h"
#include "platform/filesystem.h"
#include "sdd/cdevicemgr.h"
#include "sddi/csynchronousstoragedevicecatalog.h"
#include "sddi/ilogicdeviceclientcb.h"
#include "support/tempdir.h"
#include "support/tracecapture.h"
#include "usp/cprocessor.h"
#include "usp/cswccombinationsupplier.h"
#include "usp/cswccombinationsuppliercombimode.h"
#include "usp/cswccommandsupplieraddonstitches.h"
#include "usp/cswcutilitystitches.h"
#include "usp/cusp2003commandsupplier.h"
#include "usp/cusp2003stitchmanager.h"
#include "usp/cuspduallayeredcommand.h"
#include "usp/cuspmanager.h"
#include "uspfixture.h"

namespace usp_tests {

using namespace USP;
using usptest::FacadeTest;

namespace stitchlibrarytest {

namespace fs = std::filesystem;
using StitchSteps = std::vector<std::pair<int32_t, int32_t>>;

// The build writes the library into <build>/generated; the program is <build>/bin/machine_tests.
fs::path generated() { return fs::path(platform::fs::programDirectory()) / ".." / "generated"; }

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every stitch document by file name: the practical members and the import
// files of the archive-based categories.
std::vector<std::pair<std::string, std::string>> library() {
    std::vector<std::pair<std::string, std::string>> documents;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(generated() / "stitches" / "practical")) files.push_back(e.path());
    for (const auto& e : fs::directory_iterator(generated() / "AppData")) {
        const std::string name = e.path().filename().string();
        for (const char* category : {"Buttonhole", "Decorative", "DQP", "Quilt", "SewAlphabets", "Utility"})
            if (name.rfind(category, 0) == 0) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) documents.emplace_back(file.filename().string(), contents(file));
    return documents;
}

MMU::CRcPtr<PARI::CParameter> needleRange() {
    const std::vector<double> range{-4.5, 4.5};
    MMU::CRcPtr<PARI::CParameter> parameter(new PARI::CParameter(1, new PARI::CVariant(range)));
    parameter->setTempValue(new PARI::CVariant(range));
    return parameter;
}

// The snapshot's (relX, relY) steps in sewing order, all patterns and segments.
StitchSteps stepsOf(const MSBI::CSewCombinationStitches& snapshot) {
    StitchSteps steps;
    MMU::CRcPtr<MSBI::CSewPatternStitches> pattern;
    auto patterns = snapshot.getPatternIterator();
    while (snapshot.getNextPattern(patterns, pattern)) {
        MMU::CRcPtr<MSBI::CSewSegmentStitches> segment;
        auto segments = pattern->getSegmentIterator();
        while (pattern->getNextSegment(segments, segment)) {
            auto it = segment->getStitchIterator();
            while (const MSBI::CSewStitch* s = segment->getNextStitch(it))
                steps.emplace_back(s->getRelX(), s->getRelY());
        }
    }
    return steps;
}

class StitchLibraryTest : public FacadeTest {
protected:
    // Loads the document as a selected stitch and takes the processor's snapshot.
    StitchSteps load(const std::string& document) {
        StitchSteps steps;
        on([&] {
            usp_->notifyUserValue(MMU::CRcPtr<SDDI::CDeviceCatalogReader>(new usptest::TextReader(document)));
            CProcessor* processor = CUspManager::instance()->getProcessor();
            const MMU::CRcPtr<AElement>& combination = processor->getCombination();
            ASSERT_FALSE(combination.isNull());
            EXPECT_TRUE(combination->checkStructure());
            EXPECT_TRUE(combination->setupIfNeeded(false));
            EXPECT_TRUE(processor->isProcessed());
            MSBI::CSewCombinationStitches snapshot;
            bool inRange = false;
            ASSERT_TRUE(processor->getVisualStitchSnapshot(-1, -1, snapshot, needleRange(), &inRange));
            EXPECT_FALSE(snapshot.exceedsLimits());
            steps = stepsOf(snapshot);
        });
        return steps;
    }
    std::string document(const std::string& name) {
        for (const auto& [file, text] : library())
            if (file == name) return text;
        ADD_FAILURE() << name << " is not in the library";
        return {};
    }
};

// A working folder with the authored class catalogue and stitch lists and the
// generated lists and import files; the stitch categories as archive-based
// devices whose store serves on a thread of its own.
class StoredLibraryTest : public FacadeTest {
protected:
    void SetUp() override {
        FacadeTest::SetUp();
        const fs::path data = dir_.path() + "/AppData";
        fs::create_directories(data);
        for (const auto& e : fs::directory_iterator(TQX_APPDATA_SOURCE)) {
            const std::string name = e.path().filename().string();
            if (name.rfind("EmulatorCorvane", 0) == 0 || name.rfind("INTERN_SEW_STITCHES", 0) == 0)
                fs::copy_file(e.path(), data / name);
        }
        for (const auto& e : fs::directory_iterator(generated() / "AppData"))
            if (e.path().extension() == ".xml") fs::copy_file(e.path(), data / e.path().filename());
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.path() + "/prog"));
        SDDI::IDeviceMGR::setInstance(new SDD::CDeviceMGR());
        pla_ = threads_.thread("PLA");
        threads_.runOn(pla_, [this] {
            handler_ = std::make_unique<PLA::CStorageHandler>(pla_);
            ASSERT_TRUE(handler_->startBehavior());
            for (const char* category : {"Utility", "Buttonhole", "SewAlphabets", "DQP"}) {
                devices_.push_back(new PLA::CArchiveBasedDevice("INTERN_SEW_STITCHES", category, 2, handler_.get(),
                                                                "SEW_DATA\\INTERN_SEW_STITCHES"));
                devices_.back()->addRef();
                SDDI::IDeviceMGR::getInstance()->registerDevice(devices_.back());
            }
        });
        drain();
    }
    void TearDown() override {
        drain();
        threads_.runOn(pla_, [this] {
            for (PLA::CArchiveBasedDevice* device : devices_) {
                SDDI::IDeviceMGR::getInstance()->unregisterDevice(device);
                device->release();
            }
            handler_.reset();
        });
        drain();
        SDDI::IDeviceMGR::deleteInstance();
        FSAI::IAbstractFactory::deleteInstance();
        FacadeTest::TearDown();
    }
    static int32_t longOf(const PCC::NodePtr& node, int32_t id) {
        if (node.isNull() || !node->hasProperty(id)) return -1;
        return node->getProperty(id)->getValue(PARI::CParameter::TEMP, true)->asLong();
    }
    static std::string textOf(const PCC::NodePtr& node, int32_t id) {
        if (node.isNull() || !node->hasProperty(id)) return "";
        return node->getProperty(id)->getValue(PARI::CParameter::TEMP, true)->asString();
    }

    testsupport::TempDir dir_;
    OMThread* pla_ = nullptr;
    std::unique_ptr<PLA::CStorageHandler> handler_;
    std::vector<PLA::CArchiveBasedDevice*> devices_;
};

// The last folder and reader a device answered.
class PracticalAnswers : public SDDI::ILogicDeviceClientCB {
public:
    void logicDeviceCatalogChanged(const PCC::FolderPtr&) override {}
    void logicDeviceError() override { ++errors; }
    void logicDeviceReceiveEntryName(const std::string&) override {}
    void logicDeviceReceiveEntry(const PCC::NodePtr&) override {}
    void logicDeviceReceiveFolder(const PCC::FolderPtr& f) override { folder = f; }
    void logicDeviceReceiveReader(const SDDI::ReaderPtr& r) override { reader = r; }
    void logicDeviceReceiveWriter(const SDDI::WriterPtr&) override {}
    void logicDeviceSuccess() override {}

    int errors = 0;
    PCC::FolderPtr folder;
    SDDI::ReaderPtr reader;
};

}  // namespace stitchlibrarytest

using namespace stitchlibrarytest;

TEST_F(StitchLibraryTest, EveryStitchLoadsProcessesAndStaysWithinTheNeedleRange) {
    const auto documents = library();
    ASSERT_FALSE(documents.empty()) << "no stitch library in " << generated();
    usptest::Publisher published;
    on([&] { published.publish(256, new PARI::CVariant(0)); });  // TQX_MODEL as the machine publishes it
    testsupport::TraceCapture trace;
    for (const auto& [name, text] : documents) {
        SCOPED_TRACE(name);
        exceptions_.entries.clear();
        trace.clear();
        const StitchSteps steps = load(text);
        ASSERT_GE(steps.size(), 2U);
        int32_t x = 0;
        for (const auto& [dx, dy] : steps) {
            x += dx;
            EXPECT_LE(std::abs(x), 4500) << "needle at " << x;
            EXPECT_LE(std::abs(dy), 5000) << "feed of " << dy;
        }
        EXPECT_EQ(x, 0) << "the stitch ends off the centre";
        // The processor hands the machine's ranges to the tree before its first walk:
        // loading reports nothing.
        for (const auto& e : exceptions_.entries) ADD_FAILURE() << e.text;
        std::istringstream lines(trace.text());
        for (std::string line; std::getline(lines, line);)
            if (line.find("/Warning/") != std::string::npos || line.find("/Error/") != std::string::npos) {
                ADD_FAILURE() << line;
            }
    }
}

TEST_F(StitchLibraryTest, TheStitchesSewnMostDrawTheirAuthoredSteps) {
    usptest::Publisher published;
    on([&] { published.publish(256, new PARI::CVariant(0)); });
    // One pass of a segment sewn until stopped or changed, five of a bartack or a counted bead;
    // passes after the first begin where the stop skip and the start skip fold
    // into one step, and the combination closes with the start skip back. The
    // straight stitch and the zigzag end on their last stitch, so that fold is
    // a stitch of its own and every pass sews the same stitches.
    // The standard buttonhole at its cutting space of 0.37 mm: the beads 2.0 mm wide beside it, both
    // sewn the left bead's count of 5, the bartacks over both.
    const StitchSteps bartack = {{4370, 0}, {-4370, 0}, {0, 0}};
    auto standardButtonhole = [&] {
        const auto bead = [](StitchSteps& steps, int32_t dy) {
            for (int i = 0; i < 5; ++i) {
                if (i > 0) steps.push_back({0, 0});
                steps.insert(steps.end(), {{2000, dy}, {-2000, dy}});
            }
        };
        StitchSteps steps = {{-2185, 0}};
        bead(steps, 350);
        steps.insert(steps.end(), {{2185, 0}, {-2185, 0}, {4370, 0}, {-4370, 0}, {0, 0}});
        for (int i = 0; i < 4; ++i) steps.insert(steps.end(), bartack.begin(), bartack.end());
        steps.back() = {2185, 0};
        steps.push_back({185, 0});
        bead(steps, -350);
        steps.insert(steps.end(), {{-185, 0}, {-2185, 0}, {4370, 0}, {-4370, 0}, {0, 0}});
        // The last segment's last pass keeps its stop skip before the closing step.
        for (int i = 0; i < 4; ++i) steps.insert(steps.end(), bartack.begin(), bartack.end());
        steps.push_back({2185, 0});
        return steps;
    };
    const struct {
        const char* file;
        StitchSteps steps;
    } cases[] = {
        {"01_Straight.xml", {{0, 0}, {0, 2500}, {0, 0}}},
        {"02_Zigzag.xml", {{-2500, 0}, {5000, 1000}, {-5000, 1000}, {2500, 0}}},
        {"04_BlindHem.xml",
         {{1500, 0}, {0, 2000}, {0, 2000}, {0, 2000}, {0, 2000}, {-3000, 500}, {3000, 500}, {0, 0}, {-1500, 0}}},
        {"Buttonhole101.xml", standardButtonhole()},
    };
    for (const auto& c : cases) EXPECT_EQ(load(document(c.file)), c.steps) << c.file;
}

// The bartack's walk sews the start point and then its eight passes of three
// stitches (each stitch at the needle position it is sewn at) and breaks after
// them, with its last stitch: once processed, after a rewind back to the action the walk stands at
// (as a start at the selection does), after a rewind into the middle of its
// segment and after a rewind to its pattern.
TEST_F(StitchLibraryTest, TheBartacksWalkSewsEveryPassFromEachStart) {
    usptest::Publisher published;
    on([&] { published.publish(256, new PARI::CVariant(0)); });
    load(document("08_Bartack.xml"));
    std::vector<double> passes = {-1.0};
    for (int pass = 0; pass < 8; ++pass) passes.insert(passes.end(), {1.0, -1.0, -1.0});
    const struct {
        const char* name;
        int32_t action;  // rewound to after the first stitch; -2: none, -1: to the pattern
        std::vector<double> sewn;
    } cases[] = {
        {"fresh", -2, passes},
        {"resumed where it stands", 1, passes},
        {"at the second action", 2, std::vector<double>(passes.begin() + 1, passes.end())},
        {"at the pattern", -1, passes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        on([&] {
            CProcessor* processor = CUspManager::instance()->getProcessor();
            ASSERT_TRUE(processor->process(false));
            std::vector<double> sewn;
            bool broke = false;
            auto sew = [&] {
                RcCommandPtr command = processor->getNextSplitCommand(false);
                ASSERT_FALSE(command.isNull());
                sewn.push_back(command->getMyAbsoluteX());
                broke = command->getMyBreakCode() != 0;
            };
            sew();
            if (c.action != -2) {
                sewn.clear();
                ASSERT_TRUE(c.action == -1 ? processor->rewind(0, -1, -1) : processor->rewind(0, 0, c.action));
            }
            for (int i = 0; i < 60 && !broke; ++i) sew();
            EXPECT_TRUE(broke);
            EXPECT_EQ(sewn, c.sewn);
        });
    }
}

// Every stitch of the library sews the split commands recorded in splitcommands.txt: its first
// 400 commands (or all, where it ends before), every field of each folded into one digest, so
// that a change to the walk, the creator or the splitter is proven to sew the same stitches.
// TQX_UPDATE_REFERENCES=1 rewrites the record.
TEST_F(StitchLibraryTest, EveryStitchSewsTheRecordedSplitCommands) {
    const auto documents = library();
    ASSERT_FALSE(documents.empty()) << "no stitch library in " << generated();
    usptest::Publisher published;
    on([&] { published.publish(256, new PARI::CVariant(0)); });
    std::ostringstream record;
    for (const auto& [name, text] : documents) {
        load(text);
        int32_t count = 0;
        uint64_t digest = 14695981039346656037ULL;  // FNV-1a
        auto fold = [&](const auto& value) {
            unsigned char bytes[sizeof value];
            std::memcpy(bytes, &value, sizeof value);
            for (unsigned char b : bytes) digest = (digest ^ b) * 1099511628211ULL;
        };
        on([&] {
            CProcessor* processor = CUspManager::instance()->getProcessor();
            ASSERT_TRUE(processor->rewind(-1, -1, -1));
            for (; count < 400; ++count) {
                RcCommandPtr c = processor->getNextSplitCommand(false);
                if (c.isNull()) break;
                for (int32_t v : {c->getMyType(), c->getMyRepeatCount(), c->getMyBreakCode(), c->getMyCommandCounter()})
                    fold(v);
                for (double v : {c->getMyAbsoluteX(), c->getMyXDistanceToNextAbsX(), c->getMyFFX(), c->getMyFFY(),
                                 c->getMyLowerX(), c->getMyUpperX(), c->getMyOrientationAngle1(),
                                 c->getMyOrientationAngle2(), c->getMySpareDistance()})
                    fold(v);
                for (float v : {c->getMyBalanceX(), c->getMyBalanceY(), c->getMyDistortionX(), c->getMyDistortionY(),
                                c->getMyLimitValue()})
                    fold(v);
                for (bool v : {c->getMyIsFading(), c->getMyFlagA(), c->getMyFlagB(), c->getMyIsConcatenationStitch(),
                               c->getMyIsConnectingStitch(), c->getMyIsRetaken()})
                    fold(v);
            }
        });
        char line[64];
        std::snprintf(line, sizeof line, " %d %016llx\n", count, static_cast<unsigned long long>(digest));
        record << name << line;
    }
    const std::string path = std::string(TQX_SOURCE_DIR) + "/tests/machine/usp/splitcommands.txt";
    if (const char* update = std::getenv("TQX_UPDATE_REFERENCES"); update != nullptr && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << record.str();
        return;
    }
    std::istringstream want(contents(path)), got(record.str());
    for (std::string a, b;; a.clear(), b.clear()) {
        const bool recorded = static_cast<bool>(std::getline(want, a));
        const bool sewn = static_cast<bool>(std::getline(got, b));
        if (!recorded && !sewn) break;
        EXPECT_EQ(a, b) << "recorded in " << path;
    }
}

// The standard buttonhole's beads are placed by their offsets and extents. A command update (as a
// parameter change while sewing asks for) makes the pattern's first stitch again for the start of
// the closing stitch, which returns to where the pattern began: that start stays at the first
// stitch, so the closing stitch after the last bartack comes back onto the left bead.
TEST_F(StitchLibraryTest, AnUpdateKeepsTheStandardButtonholesStartOnItsLeftBead) {
    usptest::Publisher published;
    on([&] { published.publish(256, new PARI::CVariant(0)); });
    load(document("Buttonhole101.xml"));
    on([&] {
        CProcessor* processor = CUspManager::instance()->getProcessor();
        ASSERT_TRUE(processor->process(false));
        const RcCommandPtr first = processor->getNextSplitCommand(false);
        ASSERT_FALSE(first.isNull());
        EXPECT_NEAR(first->getMyAbsoluteX(), -2.185, 1e-6);
        CCommandCreator& creator = processor->getCommandIterator().getCommandCreator();
        EXPECT_NEAR(creator.getConcatenationStartX(), -2.185, 1e-6);
        for (int update = 0; update < 2; ++update) {
            CCommandCreator::CCommandList list;
            ASSERT_TRUE(processor->getDualLayeredCommandUpdate(list));
            EXPECT_NEAR(creator.getConcatenationStartX(), -2.185, 1e-6) << "update " << update;
        }
    });
}

// The satin column carries the satin elongation style: the density editor lays
// its coarse authored zigzag (1.0 mm steps over 6 mm) out again near the
// pattern's density of 0.4 mm (an even count of stitches, 14 of 0.429 mm),
// within the column's 4 mm and over the same length.
TEST_F(StitchLibraryTest, TheSatinColumnIsLaidOutAtItsStitchDensity) {
    usptest::Publisher published;
    on([&] { published.publish(256, new PARI::CVariant(0)); });
    const StitchSteps steps = load(document("Decorative205.xml"));
    ASSERT_GE(steps.size(), 3U);
    int32_t x = 0;
    int32_t length = 0;
    int32_t fed = 0;
    for (const auto& [dx, dy] : steps) {
        x += dx;
        length += dy;
        EXPECT_LE(std::abs(x), 2000) << "needle at " << x;
        EXPECT_LE(dy, 450) << "a stitch longer than the density";
        fed += dy > 0;
    }
    EXPECT_EQ(x, 0);
    EXPECT_NEAR(length, 6000, 10);
    EXPECT_EQ(fed, 14);
}

// Where a person repeats a pattern (the decorative and quilting stitches and the letters) its
// repeat count carries the default table's bounds 0 .. 10, so that the i-dialog's repeat cell
// counts it; the other stitches are sewn as they are made, their counts without bounds.
TEST_F(StitchLibraryTest, PatternsAPersonRepeatsCarryTheRepeatCountsBounds) {
    usptest::Publisher published;
    on([&] { published.publish(256, new PARI::CVariant(0)); });
    for (const auto& [name, text] : library()) {
        SCOPED_TRACE(name);
        const bool repeated =
            name.rfind("Decorative", 0) == 0 || name.rfind("Quilt", 0) == 0 || name.rfind("SewAlphabets", 0) == 0;
        load(text);
        on([&] {
            const MMU::CRcPtr<AElement>& combination = CUspManager::instance()->getProcessor()->getCombination();
            ASSERT_FALSE(combination.isNull());
            MMU::CRcPtr<PARI::CParameter> count = combination->getChild(0)->getProperty(SEW_PATTERN_REPEAT_COUNT);
            ASSERT_FALSE(count.isNull());
            if (!repeated) {
                EXPECT_EQ(count->getMaxValue(), nullptr);
                return;
            }
            ASSERT_NE(count->getMinValue(), nullptr);
            ASSERT_NE(count->getMaxValue(), nullptr);
            EXPECT_EQ(count->getMinValue()->asLong(), 0);
            EXPECT_EQ(count->getMaxValue()->asLong(), 10);
        });
    }
}

// A combination takes in the practical, decorative, quilting and alphabet stitches after its
// first pattern; the buttonholes and the utility data stay out of it.
TEST_F(StitchLibraryTest, CombinationsTakeInEveryStitchButTheButtonholesAndTheUtilityData) {
    const std::string first = document("01_Straight.xml");
    for (const auto& [name, text] : library()) {
        SCOPED_TRACE(name);
        const bool joins = name.rfind("Buttonhole", 0) != 0 && name.rfind("Utility", 0) != 0;
        int32_t patterns = -1;
        on([&, &text = text] {
            CSwcCombinationSupplier* supplier = CUsp2003StitchManager::getInstance()->getCombiModeSupplier();
            supplier->clearCombination();
            int32_t after = -1;
            for (const std::string* stitch : {&first, &text})
                supplier->loadAndInsertPattern(
                    MMU::CRcPtr<SDDI::CDeviceCatalogReader>(new usptest::TextReader(*stitch)), after++, &user_,
                    nullptr);
            patterns = supplier->getEditedCombination()->getChildCount();
        });
        EXPECT_EQ(patterns, joins ? 2 : 1);
    }
}

// The practical stitches zipped as the build zips them, read through the
// device "Practical": properties from each member's "MetaParams".
TEST_F(StitchLibraryTest, PracticalMembersCarryTheirNumbersAndLoadTheirStitch) {
    testsupport::TempDir dir;
    ::mkdir(dir.file("AppData").c_str(), 0755);
    FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir.path() + "/prog"));
    PLA::CZIPFileHandler zip;
    std::vector<std::pair<std::string, std::string>> members;
    for (const auto& e : fs::directory_iterator(generated() / "stitches" / "practical"))
        members.emplace_back(e.path().filename().string(), contents(e.path()));
    std::sort(members.begin(), members.end());
    ASSERT_EQ(members.size(), 9U);
    dir.write("AppData/Practical.zip", usptest::storedZip(members));
    {
        PLA::CXMLFileDevice device("Practical");
        PracticalAnswers answers;
        device.openCatalog(&answers);
        ASSERT_FALSE(answers.folder.isNull());
        for (int32_t number = 1; number <= 9; ++number) {
            const std::string& member = members[number - 1].first;
            SCOPED_TRACE(member);
            // The device lists its members in lower case.
            std::string listed = "Practical.zip|" + member;
            std::transform(listed.begin() + 13, listed.end(), listed.begin() + 13,
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            PCC::NodePtr entry = answers.folder->findChild(listed);
            ASSERT_FALSE(entry.isNull());
            auto value = [&](int32_t id) {
                return entry->hasProperty(id) ? entry->getProperty(id)->getValue(PARI::CParameter::TEMP, true)->asLong()
                                              : -1;
            };
            EXPECT_EQ(value(SEW_COMBINATION_NUMBER), number);
            EXPECT_EQ(value(45), number);
            EXPECT_EQ(value(SEW_PATTERN_TYPE), 4);
            EXPECT_EQ(value(SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE), 1);
            device.openReader(entry, &answers);
            ASSERT_FALSE(answers.reader.isNull());
            on([&] {
                usp_->notifyUserValue(answers.reader);
                std::string title = CUspManager::instance()->getProcessor()->getCombination()->getTitle();
                EXPECT_EQ(title.substr(0, 2) + "_" + title.substr(2) + ".xml", member);
                EXPECT_EQ(usp_->getPatternCount(), number);
            });
        }
        EXPECT_EQ(answers.errors, 0);
    }
    FSAI::IAbstractFactory::deleteInstance();
}

TEST_F(StoredLibraryTest, UtilityDataIsFoundByItsType) {
    on([&] {
        CSwcUtilityStitches& utility = CUsp2003StitchManager::getInstance()->getUtilityStitches();
        const struct {
            MMU::CRcPtr<AElement> combination;
            int32_t type;
        } kept[] = {
            {utility.getTieUpRegular(), 43},
            {utility.getTieUpStepStitch(), 48},
            {utility.getTieUpDecorativeStitch(), 49},
            {utility.getTieUpButtonhole(), 50},
            {utility.getSecuring(), 31},
            {utility.getSecuringInLineStyle(), 39},
            {utility.getSecuringOnPositionStyle(), 38},
            {utility.getConnectingStitch(), 44},
            {utility.loadSecuringStitchData(), 37},
        };
        for (const auto& k : kept) {
            ASSERT_FALSE(k.combination.isNull()) << k.type;
            ASSERT_EQ(k.combination->getChildCount(), 1) << k.type;
            AElement* pattern = k.combination->getChild(0);
            EXPECT_EQ(pattern->getProperty(SEW_PATTERN_TYPE)->getValue(PARI::CParameter::TEMP, true)->asLong(), k.type);
            ASSERT_EQ(pattern->getChildCount(), 1) << k.type;
            EXPECT_TRUE(pattern->getChild(0)->hasProperty(SEW_SEGMENT_REPEAT_COUNT)) << k.type;
        }
    });
    for (const auto& e : exceptions_.entries) ADD_FAILURE() << e.text;
}

// Securing stitches at the needle's place from the stored utility data: each variant's mode value
// (or none) chooses the in-line or the on-position pattern and the amount its passes are sewn by;
// the foot control numbers the two the other way round, and any other value chooses none.
TEST_F(StoredLibraryTest, EachSecuringModeValueChoosesItsPatternAndItsAmount) {
    enum Variant { OnDemand, FootBackwards, ThreadCut };
    struct Case {
        const char* what;
        Variant variant;
        int32_t mode;  // -1: not published
        bool inLine;
        int32_t passes;  // 0: no pattern
    };
    const Case cases[] = {
        {"on demand, no mode", OnDemand, -1, false, 3},       {"on demand, mode 1", OnDemand, 1, true, 2},
        {"on demand, mode 2", OnDemand, 2, false, 3},         {"foot control, no mode", FootBackwards, -1, false, 4},
        {"foot control, mode 1", FootBackwards, 1, false, 4}, {"foot control, mode 2", FootBackwards, 2, true, 5},
        {"thread cut, no mode", ThreadCut, -1, false, 7},     {"thread cut, mode 1", ThreadCut, 1, true, 6},
        {"thread cut, mode 2", ThreadCut, 2, false, 7},       {"on demand, mode 3", OnDemand, 3, false, 0},
        {"foot control, mode 3", FootBackwards, 3, false, 0}, {"thread cut, mode 3", ThreadCut, 3, false, 0},
    };
    const int32_t modeIds[] = {578, 620, 398};
    // Each pass of either pattern sews 5 stitches, the in-line ones 4 of them 0.3 mm forward.
    constexpr int32_t kStitchesPerPass = 5;
    activate(usptest::zigzagCombination({4}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        usptest::Publisher published;
        // The amounts, each its own: on demand in-line 2, on-position 3; foot control on-position 4,
        // in-line 5; thread cut in-line 6, on-position 7.
        on([&] {
            for (const auto& [id, amount] : {std::pair{579, 2}, std::pair{580, 3}, std::pair{621, 4}, std::pair{622, 5},
                                             std::pair{399, 6}, std::pair{400, 7}})
                published.publish(id, new PARI::CVariant(int32_t{amount}));
            if (c.mode >= 0) published.publish(modeIds[c.variant], new PARI::CVariant(int32_t{c.mode}));
        });
        drain();
        int32_t stitches = 0;
        double feed = 0.0;
        on([&] {
            auto* supplier = static_cast<CUsp2003CommandSupplier*>(usp_->getCommandSupplier());
            CSwcCommandSupplierAddOnStitches* addOn = CSwcCommandSupplierAddOnStitches::getInstance();
            addOn->setCommandList({});
            const USPI::RcDualLayeredCommandPtr at = CUspDualLayeredCommand::create(
                USPI::IUspDualLayeredCommand::eSewDualLayered, 1.5, 0.0, 0.0, 0.0, 0.0, false);
            if (c.variant == OnDemand) supplier->onSecuringStitchModeOnDemand(at, at, {});
            if (c.variant == FootBackwards) supplier->onSecuringStitchModeOnFootControllerBackwards(at, at, {});
            if (c.variant == ThreadCut) supplier->remakeSecuringStitchesOnThreadCut(at);
            ASSERT_TRUE(addOn->isActive());
            // The stitches played, up to the return to the start.
            for (int32_t i = 0; i < 200 && addOn->isActive(); ++i) {
                const RcCommandPtr command = addOn->getNextCommand();
                if (!addOn->isActive()) break;
                ASSERT_FALSE(command.isNull());
                ++stitches;
                feed += command->getMyFFY();
            }
            supplier->useRegularGenerator(false);
        });
        EXPECT_EQ(stitches, kStitchesPerPass * c.passes);
        EXPECT_NEAR(feed, c.inLine ? 4 * c.passes * 0.3 : 0.0, 1e-4);
    }
}

// The utility entries that a combination's subdividers are chosen by: their pattern types.
TEST_F(StoredLibraryTest, TheUtilityCatalogueHoldsTheSubdividersByTheirTypes) {
    std::vector<int32_t> types;
    on([&] {
        SDDI::CSynchronousStorageDeviceCatalog catalog("Utility");
        ASSERT_FALSE(catalog.getRootFolder().isNull());
        std::vector<PCC::NodeConstPtr> entries;
        catalog.getRootFolder()->getChildren(-1, true, entries);
        for (const PCC::NodeConstPtr& entry : entries)
            types.push_back(longOf(PCC::NodePtr(const_cast<PCC::CCatalogNode*>(entry.get())), SEW_PATTERN_TYPE));
    });
    for (int32_t type : {31, 32, 35}) EXPECT_EQ(std::count(types.begin(), types.end(), type), 1) << type;
    for (const auto& e : exceptions_.entries) ADD_FAILURE() << e.text;
}

TEST_F(StoredLibraryTest, CatalogueEntriesCarryTheirNumbersAndLoadTheirStitch) {
    const struct {
        const char* device;
        const char* folder;  // nullptr: the device's root
        const char* entry;
        const char* title;
        int32_t objectId;
        int32_t number;
        int32_t ascii;
        int32_t combinable;  // allowed in combinations, -1 when the entry does not say
        const char* label;   // the name its tile reads
    } cases[] = {
        {"Buttonhole", nullptr, "Buttonhole101.xml", "51Standard", 101, 51, -1, -1, "Standard"},
        {"Buttonhole", nullptr, "Buttonhole103.xml", "53ButtonSewOn", 103, 53, -1, -1, "Button"},
        {"SewAlphabets", "Block", "SewAlphabets401.xml", "01BlockA", 401, 401, 'A', 1, "A"},
        {"SewAlphabets", "Block", "SewAlphabets426.xml", "26BlockZ", 426, 426, 'Z', 1, "Z"},
        {"DQP", nullptr, "DQP501.xml", "01DqpStraight", 501, 501, -1, 1, "Straight"},
        {"DQP", nullptr, "DQP502.xml", "02DqpZigzag", 502, 502, -1, 1, "Zigzag"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        SDDI::ReaderPtr reader;
        on([&] {
            SDDI::CSynchronousStorageDeviceCatalog catalog(c.device);
            ASSERT_FALSE(catalog.getRootFolder().isNull());
            PCC::FolderPtr folder = catalog.getRootFolder();
            if (c.folder != nullptr) {
                PCC::NodePtr child = folder->findChild(c.folder);
                ASSERT_FALSE(child.isNull());
                folder = PCC::FolderPtr(static_cast<PCC::CCatalogFolder*>(child.get()));
            }
            PCC::NodePtr entry = folder->findChild(c.entry);
            ASSERT_FALSE(entry.isNull());
            EXPECT_EQ(longOf(entry, 45), c.objectId);
            EXPECT_EQ(longOf(entry, SEW_COMBINATION_NUMBER), c.number);
            EXPECT_EQ(longOf(entry, SEW_PATTERN_TYPE), 4);
            EXPECT_EQ(longOf(entry, SEW_PATTERN_ASCII_VALUE), c.ascii);
            EXPECT_EQ(longOf(entry, SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE), c.combinable);
            EXPECT_EQ(textOf(entry, 437), c.label);  // SEW_ELEMENT_COMB_TITLE
            reader = catalog.openReader(entry);
        });
        ASSERT_FALSE(reader.isNull());
        on([&] {
            usp_->notifyUserValue(reader);
            const MMU::CRcPtr<AElement>& combination = CUspManager::instance()->getProcessor()->getCombination();
            ASSERT_FALSE(combination.isNull());
            EXPECT_STREQ(combination->getTitle(), c.title);
            EXPECT_EQ(usp_->getPatternCount(), c.objectId);
        });
    }
    for (const auto& e : exceptions_.entries) ADD_FAILURE() << e.text;
}

}  // namespace usp_tests
