// The processor facade and what stands behind it: the published manager, the
// engine objects, the forwarding by slot, the pattern error handler, the
// activation of combinations with its user callbacks and the two
// combination suppliers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "msbi/csewcombinationstitches.h"
#include "msbi/csewpatternstitches.h"
#include "msgi/imsgchannel.h"
#include "pari/cvariant.h"
#include "pcc/ccatalogentry.h"
#include "pcc/ccatalogfolder.h"
#include "pla/carchivebaseddevice.h"
#include "pla/cclassclass.h"
#include "pla/cstoragehandler.h"
#include "pla/cxmlfiledevicereader.h"
#include "pla/czipfilehandler.h"
#include "sddi/cnodeproperties.h"
#include "sddi/ilogicdeviceclientcb.h"
#include "seri/cobj2xmlenvstreamer.h"
#include "seri/cstringbufferwriter.h"
#include "testlevels.h"
#include "support/tempdir.h"
#include "support/tracecapture.h"
#include "usp/ccontrollink.h"
#include "usp/celementtreeeditor.h"
#include "usp/cerrormanager.h"
#include "usp/cprocessor.h"
#include "usp/cswccombinationsuppliersinglemode.h"
#include "usp/cusp2003commandsupplier.h"
#include "usp/cusp2003processor.h"
#include "usp/cusp2003stitchmanager.h"
#include "usp/cusp2003stitchmanagerhelper.h"
#include "usp/cuspduallayeredcommand.h"
#include "usp/cuspmanager.h"
#include "usp/uspparamids.h"
#include "uspfixture.h"
#include "uspi/iuniversalsewingprocessormgr.h"

namespace usp_tests {

using namespace USP;
using usptest::FacadeTest;
using usptest::storedStitch;
using usptest::storedZip;
using usptest::TextReader;
using usptest::zigzagCombination;
using Calls = std::vector<std::string>;
using ElementPtr = MMU::CRcPtr<AElement>;
using ReaderPtr = MMU::CRcPtr<SDDI::CDeviceCatalogReader>;

namespace facadetest {

// A manager that can be published but has no processor to give. The publication test needs an
// object whose address it can register and nothing more, so the null answer is never asked for
// there.
class NoProcessorMGR : public USPI::IUniversalSewingProcessorMGR {
public:
    USPI::IUniversalSewingProcessor* getProcessor() override { return nullptr; }
};

// The calls of a usable activation, from the first notice to the last.
const Calls kActivation = {"prepareForNewCombination", "analyseCombination",        "initCombination", "enableStart",
                           "refreshSnapShot",          "refreshSnapShotCombination"};

// Keeps what is written in the XML form a reader takes back.
class TextWriter : public SDDI::CDeviceCatalogWriter {
public:
    // The interface hands over a const object, while the conversion needs the mutable complex type
    // behind it, hence the const_cast before the dynamic_cast. An object that is no complex type
    // is refused with false and leaves the text of an earlier write in place.
    bool writeObject(const SERI::ISerializable& object) override {
        auto* complex = dynamic_cast<SERI::IComplexType*>(const_cast<SERI::ISerializable*>(&object));
        if (complex == nullptr) return false;
        text = usptest::toXml(*complex);
        return true;
    }
    // Holds the last object written. Each write assigns it instead of appending, so the string is
    // one whole document that a TextReader can be given.
    std::string text;
};

// A load without a published model: both elongation editors' notices, then the activation.
const Calls kLoadingWithoutModel = [] {
    Calls calls{"enterEditing", "enterEditing"};
    // kActivation is defined further up in the same source file, so it is already initialised when
    // this initialiser runs. Moving this constant above it would copy from a vector that is not
    // constructed yet.
    calls.insert(calls.end(), kActivation.begin(), kActivation.end());
    return calls;
}();

// The file access published on a working folder "AppData" for one test.
class WorkingFiles {
public:
    // The folder "AppData" must exist before a test writes into it, because write() puts its files
    // below that name. The access factory is given the sibling path "prog" inside the same
    // temporary folder, so all paths of a test stay under one root.
    WorkingFiles() {
        ::mkdir(dir_.file("AppData").c_str(), 0755);
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.path() + "/prog"));
    }
    // The destructor body runs before the member dir_ is destroyed, so the published factory goes
    // first and the temporary folder after it. Objects that read or write files must be declared
    // after the WorkingFiles of a test, so that they are destroyed before it.
    ~WorkingFiles() { FSAI::IAbstractFactory::deleteInstance(); }
    void write(const std::string& name, const std::string& bytes) const { dir_.write("AppData/" + name, bytes); }

private:
    testsupport::TempDir dir_;
};

// The last answer of each kind of a storage device.
class DeviceAnswers : public SDDI::ILogicDeviceClientCB {
public:
    // Each answer overwrites the one of its kind, so a test has to take what it needs before it
    // asks the device for the next thing. Callbacks without a stored result are left empty because
    // no test looks at them.
    void logicDeviceCatalogChanged(const PCC::FolderPtr&) override {}
    void logicDeviceError() override { ++errors; }
    void logicDeviceReceiveEntryName(const std::string&) override {}
    void logicDeviceReceiveEntry(const PCC::NodePtr& e) override { entry = e; }
    void logicDeviceReceiveFolder(const PCC::FolderPtr& f) override { folder = f; }
    void logicDeviceReceiveReader(const SDDI::ReaderPtr& r) override { reader = r; }
    void logicDeviceReceiveWriter(const SDDI::WriterPtr& w) override { writer = w; }
    void logicDeviceSuccess() override {}

    // Counts over the whole life of the object, unlike the pointers below, which keep the last
    // answer. A test can therefore check once at its end that none of its requests failed.
    int errors = 0;
    PCC::NodePtr entry;
    PCC::FolderPtr folder;
    SDDI::ReaderPtr reader;
    SDDI::WriterPtr writer;
};

// The count is clamped to the length of the list: asking for 5 of 3 calls copies 3. A test in
// which too few calls arrived then fails in its comparison with both lists printed, instead of
// reading past the end of the vector.
Calls firstCalls(const Calls& calls, size_t count) {
    return Calls(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(std::min(count, calls.size())));
}

// Records the processor's parameter notifications as "<kind> <id>".
class NotificationLog : public USPI::IUniversalSewingProcessorParameterObserver {
public:
    // Both notifications go into one list, so the order between value and range changes is kept.
    // The test that announces a value and then a range for the same id relies on it.
    void notifyChangeRange(int32_t id) override { add("range", id); }
    void notifyChangeValue(int32_t id) override { add("value", id); }
    // The entries of the id, in order.
    Calls of(int32_t id) const {
        Calls found;
        for (const auto& [kind, logged] : entries) {
            if (logged == id) found.push_back(kind);
        }
        return found;
    }
    // Public so that a test can clear it between two steps and then check for the absence of any
    // entry, not just for those of one id.
    std::vector<std::pair<std::string, int32_t>> entries;

private:
    void add(const char* kind, int32_t id) { entries.emplace_back(kind, id); }
};

// Works on a clone, so the parameter that sits in the processor or in the loaded tree stays as it
// is until the facade is called with the copy. For example (maxStep, 3.5, -4, 4) gives a copy with
// the TEMP value 3.5 and the range -4 to 4, and the test then checks that the original has taken
// them over.
MMU::CRcPtr<PARI::CParameter> rangedCopy(const MMU::CRcPtr<PARI::CParameter>& parameter, float value, float min,
                                         float max) {
    MMU::CRcPtr<PARI::CParameter> copy(parameter->clone());
    copy->setTempFloat(value);
    copy->setMinOverride(new PARI::CVariant(min));
    copy->setMaxOverride(new PARI::CVariant(max));
    return copy;
}

// Puts a new parameter behind a control link and attaches it to the element under the same id. The
// range is fixed at -50 to 50, so values passed here have to lie within it.
void addControlInput(AElement* element, int32_t id, float value) {
    element->addControlInput(id, AElement::COperandPtr(new CControlLink(usptest::makeParameter(id, value, -50, 50))));
}

}  // namespace facadetest

using namespace facadetest;

// Runs without the fixture, since the first expectation holds only while nothing is published in
// this process. A test that leaves its manager published would make it fail, depending on the
// order in which the tests run.
TEST(ProcessorManagerPublication, IsSetOnceAndNeverMadeByTheGetter) {
    EXPECT_EQ(USPI::IUniversalSewingProcessorMGR::getInstance(), nullptr);
    EXPECT_DEATH(USPI::IUniversalSewingProcessorMGR::setInstance(nullptr), "");
    NoProcessorMGR manager;
    // EXPECT_DEATH runs its statement in a child process, so whatever is published there is lost
    // with it. Both calls therefore have to stand in the same statement, and the process of the
    // tests itself stays without a manager for those that follow.
    EXPECT_DEATH(
        {
            USPI::IUniversalSewingProcessorMGR::setInstance(&manager);
            USPI::IUniversalSewingProcessorMGR::setInstance(&manager);
        },
        "");
}

TEST_F(FacadeTest, EachEngineObjectIsMadeOnceAndShared) {
    on([&] {
        EXPECT_EQ(manager_->getProcessor(), usp_);
        EXPECT_EQ(usp_->getUspProcessor(), CUsp2003Processor::instance());
        EXPECT_EQ(usp_->getStitchManager(), CUsp2003StitchManager::getInstance());
        // The facade answers the supplier by its interface, and the stitch manager behind it can
        // be reached only through the concrete class. The cast is static, so this line has to
        // follow if the facade makes another kind of supplier.
        auto* supplier = static_cast<CUsp2003CommandSupplier*>(usp_->getCommandSupplier());
        EXPECT_EQ(supplier->getStitchManager(), usp_->getStitchManager());
        // Once the manager exists, the argument no longer matters: asking with null gives the same
        // object as asking without an argument.
        EXPECT_EQ(CUsp2003StitchManager::instance(nullptr), CUsp2003StitchManager::getInstance());
    });
}

TEST_F(FacadeTest, AStitchRoadWithoutCommandYieldsAMotionlessSewCommand) {
    on([&] {
        // The null pointer stands for a caller that has no current command yet. The answer is
        // still a command of the sew kind with zeros in place of a motion, so callers need not
        // check for null at this point.
        const auto command = usp_->getNextUspDualLayeredCommand(USPI::RcDualLayeredCommandPtr());
        ASSERT_FALSE(command.isNull());
        EXPECT_EQ(command->getType(), USPI::IUspDualLayeredCommand::eSewDualLayered);
        EXPECT_EQ(command->getAbsoluteX(), 0.0);
        EXPECT_EQ(command->getXRelative(), 0.0);
        EXPECT_EQ(command->getFabricFeedX(), 0.0);
        EXPECT_EQ(command->getFabricFeedY(), 0.0);
    });
}

TEST_F(FacadeTest, FlipsChangeTheCallersCommandAndAnswerNone) {
    using Cmd = USPI::IUspDualLayeredCommand;
    // Chooses the facade method in the loop below. The value is also streamed into the failure
    // message, where 0 means the direction flip and 1 the kind flip.
    enum Flip { kDirection, kKind };
    struct Case {
        // One row is a flip, the kind and absolute X the command starts with, and the kind and
        // values it must end with. From the plain sew kind, both flips give the fixed values 3.0,
        // 6.0 and 2.0 whatever the command held. On an absolute command the direction flip turns
        // feed Y from 0.4 into -0.4 and keeps X; on a relative one it gives X -1.5 and -3.0 and
        // keeps feed Y.
        Flip flip;
        int32_t kind;
        double x;
        int32_t kindAfter;
        double xAfter, relativeAfter, ffyAfter;
    };
    // Made with absolute X 1.5, relative X 0.5 and fabric feed Y 0.4.
    const Case cases[] = {
        {kDirection, Cmd::eSewDualLayered, 1.5, Cmd::eSewDualLayeredRelativeCoord, 3.0, 6.0, 2.0},
        {kDirection, Cmd::eSewDualLayeredAbsoluteCoord, 1.5, Cmd::eSewDualLayeredRelativeCoord, 1.5, 0.5, -0.4},
        {kDirection, Cmd::eSewDualLayeredRelativeCoord, 1.5, Cmd::eSewDualLayeredAbsoluteCoord, -1.5, -3.0, 0.4},
        {kKind, Cmd::eSewDualLayered, 1.5, Cmd::eSewDualLayeredAbsoluteCoord, 3.0, 6.0, 2.0},
        {kKind, Cmd::eSewDualLayeredAbsoluteCoord, 1.5, Cmd::eSewDualLayeredRelativeCoord, 1.5, 0.5, 2.0},
        {kKind, Cmd::eSewDualLayeredRelativeCoord, 1.5, Cmd::eSewDualLayeredAbsoluteCoord, 3.0, 6.0, 0.4},
    };
    on([&] {
        for (const Case& c : cases) {
            // A new command for each row, because the flip works on the object it is given. With a
            // shared command the second row would start from the result of the first.
            auto command = CUspDualLayeredCommand::create(c.kind, c.x, 0.5, 0.4, 0.0, 0.0, false);
            const auto answer = c.flip == kDirection ? usp_->toggleDualLayeredCommandDirection(command)
                                                     : usp_->toggleDualLayeredCommandKind(command);
            // The returned pointer is null even though the flip took place. The result has to be
            // read from the command that was passed in, as the next expectations do.
            EXPECT_TRUE(answer.isNull());
            EXPECT_EQ(command->getType(), c.kindAfter) << c.flip << " " << c.kind;
            EXPECT_DOUBLE_EQ(command->getAbsoluteX(), c.xAfter) << c.flip << " " << c.kind;
            EXPECT_DOUBLE_EQ(command->getXRelative(), c.relativeAfter) << c.flip << " " << c.kind;
            EXPECT_DOUBLE_EQ(command->getFabricFeedY(), c.ffyAfter) << c.flip << " " << c.kind;
        }
        // The three kind flips are one flip: applied twice to a sew command it ends relative.
        auto command = CUspDualLayeredCommand::create(Cmd::eSewDualLayered, 0.0, 0.0, 0.0, 0.0, 0.0, false);
        // Traced through: the first flip makes the sew command absolute with X 3.0, the second
        // makes it relative, keeps that X and sets feed Y to 2.0. The command starts with zeros,
        // so none of the expected values can stem from its creation.
        usp_->toggleDualLayeredCommandKind2(command);
        usp_->toggleDualLayeredCommandKind3(command);
        EXPECT_EQ(command->getType(), Cmd::eSewDualLayeredRelativeCoord);
        EXPECT_DOUBLE_EQ(command->getAbsoluteX(), 3.0);
        EXPECT_DOUBLE_EQ(command->getFabricFeedY(), 2.0);
    });
}

TEST_F(FacadeTest, PatternRangeAsksAllThreeQueriesEvenWhenOneFails) {
    // Six patterns; pattern 2 separates.
    ElementPtr combination = zigzagCombination({2, 2, 2, 2, 2, 2});
    // The property on this one pattern is what divides the six into 0 to 1 and 3 to 5. Without it
    // the first query would find no separator, as in the second half of the test.
    combination->getChild(2)->setProperty(usptest::makeLongParameter(SEW_PATTERN_TYPE, 35, 0, 100));
    activate(combination);
    on([&] {
        int32_t first = 4;
        int32_t last = 1;
        int32_t upper = -7;
        // All three arguments go in and out. From pattern 4 downwards the nearest separator is 2,
        // so the group starts at 3; from 1 upwards the group ends at 1, right before it; the upper
        // bound becomes 5, the last index. The preset -7 shows that the third query really wrote
        // its answer.
        EXPECT_TRUE(usp_->findPrecedingPatternType(first, last, upper));
        EXPECT_EQ(first, 3);
        EXPECT_EQ(last, 1);
        EXPECT_EQ(upper, 5);
        // Before the separator nothing separates downwards; the others still answer.
        first = 1;
        last = 3;
        upper = -7;
        // From pattern 1 there is no separator below, so the first index becomes 0 and the result
        // false. From 3 there is none above either and the last index becomes 5. False therefore
        // does not mean that the arguments are untouched.
        EXPECT_FALSE(usp_->findPrecedingPatternType(first, last, upper));
        EXPECT_EQ(first, 0);
        EXPECT_EQ(last, 5);
        EXPECT_EQ(upper, 5);
    });
}

TEST_F(FacadeTest, TitleAndDescriptionOfTheLoadedCombination) {
    on([&] {
        std::string title;
        // The answer is false, yet the text is filled with a placeholder. A caller that ignores
        // the result would show that placeholder as if it were a title.
        EXPECT_FALSE(usp_->getCombinationTitle(title));
        EXPECT_EQ(title, "no combination loaded....");
    });
    ElementPtr combination = zigzagCombination({2, 3});
    combination->setTitle("Zig");
    combination->getChild(1)->setTitle("Second");
    combination->getChild(1)->getChild(0)->setTitle("Seg");
    activate(combination);
    on([&] {
        std::string text;
        // The position is given as pattern, segment and action. Each part of the text carries the
        // index padded to four places and the title of its level, so index 1 appears as three
        // blanks and a 1. The action has not been given a title here, so its own one is read from
        // the tree.
        usp_->getElementDescription(text, 1, 0, 2);
        EXPECT_EQ(text, std::string("title: C: Zig  P: idx=   1  Second  S: idx=   0  Seg  A: idx=   2  ") +
                            combination->getChild(1)->getChild(0)->getChild(2)->getTitle());
        usp_->getElementDescription(text, 1, 5, 2);  // no segment 5: the description stops at the pattern
        EXPECT_EQ(text, "title: C: Zig  P: idx=   1  Second");
    });
}

// A position reads the property of the element it names, down to its first negative index: the
// combination at (-1, -1, -1), a pattern at (p, -1, -1); an index below a missing level, or after a
// negative one, names nothing.
TEST_F(FacadeTest, ElementPropertiesAreReadAtEachLevelOfThePosition) {
    ElementPtr combination = zigzagCombination({2, 3});
    // The same id is set on the combination, the second pattern and its segment with 7, 8 and 9,
    // so the number found tells which element has answered.
    combination->setProperty(usptest::makeLongParameter(SEW_COMBINATION_NUMBER, 7, 0, 1000));
    combination->getChild(1)->setProperty(usptest::makeLongParameter(SEW_COMBINATION_NUMBER, 8, 0, 1000));
    combination->getChild(1)->getChild(0)->setProperty(usptest::makeLongParameter(SEW_COMBINATION_NUMBER, 9, 0, 1000));
    activate(combination);
    struct Case {
        int32_t pattern, segment;
        // Zero serves as the mark for a missing property because none of the three elements
        // carries that value. The last three rows reach it in different ways: a pattern without
        // the property, a pattern index beyond the two, and a segment index after a negative
        // pattern.
        long expected;  // 0: no property
    };
    const Case cases[] = {{-1, -1, 7}, {1, -1, 8}, {1, 0, 9}, {0, -1, 0}, {5, -1, 0}, {-1, 0, 0}};
    on([&] {
        for (const Case& c : cases) {
            const auto found = usp_->getElementProperty(c.pattern, c.segment, -1, SEW_COMBINATION_NUMBER);
            EXPECT_EQ(found.isNull() ? 0 : found->getValue(PARI::CParameter::TEMP, true)->asLong(), c.expected)
                << c.pattern << ", " << c.segment;
        }
        // Pattern 1 does carry the property, so null here shows that an action below a negative
        // segment index does not fall back to the pattern.
        EXPECT_TRUE(usp_->getElementProperty(1, -1, 0, SEW_COMBINATION_NUMBER).isNull());
    });
}

TEST_F(FacadeTest, ErrorHandlerTracesAndRaisesEachReport) {
    struct Case {
        // The report is kept as a callable because the four rows use different overloads: with an
        // id, with a null parameter, with an additional text and with an error number alone. Each
        // of them has to lead to exactly one trace line and one raised entry.
        std::function<void()> report;
        const char* traced;
        int32_t severity;
    };
    const Case cases[] = {
        {[] { CErrorManager::getInstance()->handleWarning(5, 316); },
         " USP-Warning: USP Warning - Cannot determine sewable range  Param: SEW_PRESSER_FOOT_PRESSURE", 0},
        {[] { CErrorManager::getInstance()->handleError(24, MMU::CRcPtr<PARI::CParameter>()); },
         " USP-Error: USP Error - Invalid request, because the processor is not set up", 1},
        {[] { CErrorManager::getInstance()->handleError(24, 316, "at start"); },
         " USP-Error: USP Error - Invalid request, because the processor is not set up  Param: "
         "SEW_PRESSER_FOOT_PRESSURE  Info: at start",
         1},
        {[] { CErrorManager::getInstance()->handleError(9999); }, " USP-Error: USP Error - unknown error", 1},
    };
    for (const Case& c : cases) {
        // The list belongs to the fixture and grows with every report, so it is emptied for each
        // row. Otherwise the check for exactly one entry would hold for the first row only.
        exceptions_.entries.clear();
        testsupport::TraceCapture capture;
        on(c.report);
        EXPECT_EQ(capture.count(c.traced), 1) << c.traced << "\n" << capture.text();
        ASSERT_EQ(exceptions_.entries.size(), 1U) << c.traced;
        EXPECT_EQ(exceptions_.entries[0].type, 23);
        EXPECT_EQ(exceptions_.entries[0].severity, c.severity);
        // The raised text is the traced line without its leading " USP-Warning: " or " USP-Error:
        // ". Putting the prefix back and comparing keeps both outputs tied to one expected string.
        EXPECT_EQ(" USP-" + std::string(c.severity == 0 ? "Warning: " : "Error: ") + exceptions_.entries[0].text,
                  c.traced);
    }
}

TEST_F(FacadeTest, ActivationTellsTheUserEachStepInOrder) {
    ElementPtr combination = zigzagCombination({3});
    // The object id and the number are set to different values so that the two parameter notices
    // can be told apart: 41 has to arrive under 17 and 7 under 43.
    combination->setObjectId(41);
    combination->setProperty(usptest::makeLongParameter(SEW_COMBINATION_NUMBER, 7, 0, 1000));
    on([&] { EXPECT_TRUE(usp_->getStitchManager()->changeCombination(combination)); });
    Calls expected = kActivation;
    expected.insert(expected.end(),
                    {"sendParameterChanged 17=41", "sendParameterChanged 43=7", "setRecalculateMaxDifferenceCoords"});
    EXPECT_EQ(user_.calls, expected);
    on([&] { EXPECT_TRUE(usp_->isCombinationLoaded()); });

    // Changing again releases the first one before the next activation.
    user_.calls.clear();
    // The call list was emptied just before, so the first two entries show the order of the
    // change: the start is disabled for the old combination before the new one is prepared.
    on([&] { usp_->getStitchManager()->changeCombination(zigzagCombination({2})); });
    EXPECT_EQ(firstCalls(user_.calls, 2), (Calls{"disableStart", "prepareForNewCombination"}));
}

TEST_F(FacadeTest, ActivationOfAnUnusableOrRefusedCombination) {
    // No pattern: released in place of the activation steps; the end notices follow.
    on([&] { usp_->getStitchManager()->changeCombination(zigzagCombination({})); });
    EXPECT_EQ(firstCalls(user_.calls, 3), (Calls{"disableStart", "refreshSnapShot", "refreshSnapShotCombination"}));

    // The user refuses: no start, and the activation answers false.
    user_.calls.clear();
    // With the refusal, the calls are those of a usable activation without "enableStart". The
    // preceding three steps still run, so a user callback has to expect them even for a
    // combination it is going to refuse.
    user_.acceptCombination = false;
    on([&] { EXPECT_FALSE(usp_->getStitchManager()->changeCombination(zigzagCombination({2}))); });
    EXPECT_EQ(firstCalls(user_.calls, 5), (Calls{"prepareForNewCombination", "analyseCombination", "initCombination",
                                                 "refreshSnapShot", "refreshSnapShotCombination"}));

    // Without a user callback the processor takes the combination but the activation fails silently.
    user_.calls.clear();
    on([&] {
        // Null removes the callback registered by the fixture. The result of the change is false,
        // but the combination counts as loaded, so the two answers must not be taken for each
        // other.
        usp_->unregisterUserCallback(nullptr);
        EXPECT_FALSE(usp_->getStitchManager()->changeCombination(zigzagCombination({2})));
        EXPECT_TRUE(usp_->isCombinationLoaded());
    });
    EXPECT_TRUE(user_.calls.empty());
}

TEST_F(FacadeTest, AStoredStitchIsLoadedThroughItsReaderAndActivated) {
    // The second argument becomes the object id of the stitch. It is what the notices with 17 and
    // getPatternCount answer later, which is how the tests recognise the stitch that is loaded.
    const std::string stitch = storedStitch(zigzagCombination({4}), 300);
    on([&] { usp_->notifyUserValue(ReaderPtr(new TextReader(stitch))); });
    // No model is published here: both elongation editors run (each tells the
    // user first) and the plain one selects the edited combination before the
    // load does.
    EXPECT_EQ(firstCalls(user_.calls, kActivation.size() + 2), kLoadingWithoutModel);
    // Two equal notices, because the combination is selected twice during one load. The notice for
    // 43 comes without a value here, since this stitch carries no number, whereas the directly
    // activated one above had 7.
    EXPECT_EQ(user_.with("sendParameterChanged 17"), (Calls(2, "sendParameterChanged 17=300")));
    EXPECT_EQ(user_.with("sendParameterChanged 43"), (Calls(2, "sendParameterChanged 43")));
    on([&] {
        // The stitch has one pattern, so this answer is its object id 300 and not a count of
        // patterns.
        EXPECT_EQ(usp_->getPatternCount(), 300);
        EXPECT_TRUE(usp_->isCombinationLoaded());
    });

    // A stitch that cannot be read changes nothing and is reported.
    user_.calls.clear();
    exceptions_.entries.clear();
    // The empty text gives the reader nothing to build a stitch from. The user gets no call, one
    // error is raised, and the object id 300 asked for at the end shows that the former stitch is
    // still in place.
    on([&] { usp_->notifyUserValue(ReaderPtr(new TextReader(""))); });
    EXPECT_TRUE(user_.calls.empty());
    ASSERT_EQ(exceptions_.entries.size(), 1U);
    EXPECT_EQ(exceptions_.entries[0].text, "Selected Stitch not found");
    EXPECT_EQ(exceptions_.entries[0].severity, 1);
    on([&] { EXPECT_EQ(usp_->getPatternCount(), 300); });
}

TEST_F(FacadeTest, PublishedCombinationsOfOtherProcessorsAreTakenOverButNotTheOwn) {
    MSGI::IMsgChannel::startDelivery();
    // The flag is static and thus shared by everything in the process. It is set back at the end
    // of the test, since later tests would otherwise run with the changed value.
    on([&] { CProcessor::setGlobalProcessingFlag(false); });
    // The own processor publishes each processed combination.
    activate(zigzagCombination({2}));
    // The messages wait until they are drained, so the check that the own combination has not come
    // back is worth something only after this call.
    drain();
    EXPECT_TRUE(user_.with("prepareForNewCombination").empty());

    ElementPtr foreign = zigzagCombination({3});
    foreign->setObjectId(12);
    // The sender is made, used and destroyed on another thread, so that the combination reaches
    // the facade as one of a foreign origin. It must not be destroyed by the test's own thread
    // when the pointer goes out of scope, hence the explicit reset there.
    OMThread* elsewhere = threads_.thread("Other");
    std::unique_ptr<CMsgUSPCombination::CMsgUSPCombinationSender> other;
    threads_.runOn(elsewhere, [&] {
        other = std::make_unique<CMsgUSPCombination::CMsgUSPCombinationSender>();
        other->send(foreign);
    });
    drain();
    threads_.runOn(elsewhere, [&] { other.reset(); });
    // Selected by the plain elongation editor's frame, then by the load (no model published).
    EXPECT_EQ(user_.with("prepareForNewCombination").size(), 2U);
    EXPECT_EQ(user_.with("sendParameterChanged 17"), (Calls(2, "sendParameterChanged 17=12")));
    on([&] { CProcessor::setGlobalProcessingFlag(true); });
}

TEST_F(FacadeTest, SingleModeKeepsTheUserAndTemporaryLayersOfEachStitch) {
    ElementPtr a = zigzagCombination({2});
    a->getChild(0)->setProperty(usptest::makeParameter(SEW_THREAD_TENSION, 0.5F, 0.0F, 1.0F));
    a->getChild(0)->setProperty(usptest::makeParameter(SEW_BALANCE_X, 0.0F, -5.0F, 5.0F));
    const std::string stitchA = storedStitch(a, 21);
    const std::string stitchB = storedStitch(zigzagCombination({3}), 22);
    // Reads one layer of a property on the first pattern of the combination shown at that moment.
    // The combination is fetched anew on each call, because every load replaces it. A layer
    // without a value of its own answers -100, which lies outside both ranges used here, 0 to 1
    // and -5 to 5.
    auto valueOf = [](int32_t id, int32_t layer) {
        ElementPtr shown = CUspManager::instance()->getProcessor()->getCombination();
        PARI::CVariant* value = shown->getChild(0)->getProperty(id)->getValue(layer, false);
        return value == nullptr ? -100.0 : value->asDouble();
    };
    on([&] {
        // Two settings are changed on the loaded stitch in different layers: the tension as a user
        // value and the balance as a temporary one. The test then follows how long each of them
        // lasts across loads and a reset.
        usp_->notifyUserValue(ReaderPtr(new TextReader(stitchA)));
        ElementPtr shown = CUspManager::instance()->getProcessor()->getCombination();
        shown->getChild(0)->getProperty(SEW_THREAD_TENSION)->setUserFloat(0.75F);
        shown->getChild(0)->getProperty(SEW_BALANCE_X)->setTempFloat(1.5F);
        // The name suggests a query, but the call stores the settings: the record appears under
        // the object id of the stitch, 21. It has to come before the next stitch is loaded, while
        // the changed one is still shown.
        usp_->getCombinationSupplierValue3();  // saves the settings
        ASSERT_EQ(store_.stored.count({"PropertyStream", 21}), 1U);

        usp_->notifyUserValue(ReaderPtr(new TextReader(stitchB)));
        // The other stitch really has to be loaded in between. Without this check, the values
        // found afterwards could simply be those of a first stitch that was never left.
        EXPECT_EQ(usp_->getPatternCount(), 22);
        usp_->notifyUserValue(ReaderPtr(new TextReader(stitchA)));
        EXPECT_EQ(usp_->getPatternCount(), 21);
        EXPECT_FLOAT_EQ(valueOf(SEW_THREAD_TENSION, PARI::CParameter::USER), 0.75F);
        EXPECT_FLOAT_EQ(valueOf(SEW_BALANCE_X, PARI::CParameter::TEMP), 1.5F);

        // A factory reset forgets the temporary values of the stitches left behind.
        usp_->notifyUserValue(ReaderPtr(new TextReader(stitchB)));
        // Called while the second stitch is shown, so the first one is among those left behind.
        // Its temporary balance is gone when it comes back, whereas the user value 0.75 survives
        // the reset.
        usp_->setStitchDataSource(8);
        usp_->notifyUserValue(ReaderPtr(new TextReader(stitchA)));
        EXPECT_FLOAT_EQ(valueOf(SEW_THREAD_TENSION, PARI::CParameter::USER), 0.75F);
        EXPECT_EQ(valueOf(SEW_BALANCE_X, PARI::CParameter::TEMP), -100.0);
    });
    // Loading may raise warnings, which have severity 0, and these are tolerated. An entry of
    // severity 1 would mean that loading or storing had failed somewhere along the way.
    for (const auto& entry : exceptions_.entries) EXPECT_EQ(entry.severity, 0) << entry.text;  // warnings only
}

TEST_F(FacadeTest, SettingsOfAStitchWithoutObjectIdAreNotSaved) {
    on([&] {
        // Object id 0 leaves the settings without a key they could be stored under. Entries raised
        // by the load itself are dropped right after it, so that the later counts refer to saving
        // alone.
        usp_->notifyUserValue(ReaderPtr(new TextReader(storedStitch(zigzagCombination({2}), 0))));
        exceptions_.entries.clear();
        usp_->getCombinationSupplierValue3();  // saving settings skips object id 0
        EXPECT_TRUE(exceptions_.entries.empty());
        // Here the missing id is reported, in contrast to the plain saving above, which passes
        // over it silently. Both ways leave the store empty.
        usp_->clearParameterLayer(PARI::CParameter::USER, false);  // rewrites the record: refused, not fatal
    });
    EXPECT_TRUE(store_.stored.empty());
    ASSERT_EQ(exceptions_.entries.size(), 1U);
    EXPECT_EQ(exceptions_.entries[0].text, "User Settings could not be saved");
    EXPECT_EQ(exceptions_.entries[0].severity, 1);
}

TEST_F(FacadeTest, CombinationModeEditsThroughTheEditor) {
    ElementPtr stored = zigzagCombination({2, 3});
    for (int32_t i = 0; i < 2; ++i) {
        stored->getChild(i)->setProperty(usptest::makeLongParameter(116, 1, 0, 1));  // allowed in combinations
        stored->getChild(i)->setTitle(i == 0 ? "first" : "second");
    }
    // Replaces the property the loop has just set with 0. Of the two patterns in the stitch, only
    // the first may then enter a combination, so each insertion adds one pattern and not two.
    stored->getChild(1)->setProperty(usptest::makeLongParameter(116, 0, 0, 1));  // the second is not
    const std::string stitch = storedStitch(stored, 5);
    on([&] {
        usp_->notifyUserCombinationChanged();  // combination mode
        EXPECT_TRUE(usp_->isCombinationEmpty());
        // The same stitch is inserted twice, each time through a new reader. The result is two
        // patterns, both named "first": one per insertion, without the second pattern of the
        // stitch.
        usp_->notifyUserPatternIndices(ReaderPtr(new TextReader(stitch)), 0);
        usp_->notifyUserPatternIndices(ReaderPtr(new TextReader(stitch)), 0);
        ElementPtr edited = CUspManager::instance()->getElementTreeEditor()->getCombination();
        ASSERT_EQ(edited->getChildCount(), 2);
        EXPECT_STREQ(edited->getChild(0)->getTitle(), "first");
        // The editor and the processor hold the same object, not two equal ones. A change made
        // through the editor is therefore a change to the combination being processed.
        EXPECT_EQ(CUspManager::instance()->getProcessor()->getCombination().get(), edited.get());
        EXPECT_TRUE(edited->hasProperty(SEW_COMBINATION_ORIENTATION_ANGLE));

        // Despite its name the call removes the pattern at the index. The higher index goes first,
        // so the remaining pattern keeps index 0 for the next removal.
        usp_->getUserPatternInfo(1);  // removes pattern 1
        EXPECT_EQ(edited->getChildCount(), 1);
        usp_->getUserPatternInfo(0);
        EXPECT_TRUE(usp_->isCombinationEmpty());
        // The orientation angle exists on the combination only while it has patterns: it was there
        // after the insertions and is gone with the last pattern. The notice for 338 is sent once
        // over the two insertions and the two removals.
        EXPECT_FALSE(edited->hasProperty(SEW_COMBINATION_ORIENTATION_ANGLE));
    });
    EXPECT_EQ(user_.with("sendParameterChanged 338"), (Calls{"sendParameterChanged 338"}));
}

TEST_F(FacadeTest, AStitchStoredAsAnArchiveMemberIsReadByTheXmlFileReader) {
    WorkingFiles dir;
    PLA::CZIPFileHandler zip;
    dir.write("Practical.zip", storedZip({{"12.xml", storedStitch(zigzagCombination({3, 2}), 312)}}));
    // The entry name carries two parts separated by a bar: the archive and the member within it.
    // For "Practical.zip|12.xml" the reader opens the archive in the working folder and takes the
    // member "12.xml".
    auto reader = [](const char* name) {
        return ReaderPtr(new PLA::CXMLFileDeviceReader("", PCC::NodePtr(new PCC::CCatalogEntry(name, nullptr))));
    };
    on([&] { usp_->notifyUserValue(reader("Practical.zip|12.xml")); });
    EXPECT_EQ(firstCalls(user_.calls, kActivation.size() + 2), kLoadingWithoutModel);
    EXPECT_EQ(user_.with("sendParameterChanged 17"), (Calls(2, "sendParameterChanged 17=312")));
    on([&] {
        // The id comes from the content of the stored stitch, 312, and not from the 12 in the
        // member's name.
        EXPECT_EQ(usp_->getPatternCount(), 312);
        EXPECT_EQ(CUspManager::instance()->getProcessor()->getCombination()->getChildCount(), 2);
    });

    // A member the archive lacks is reported and changes nothing.
    exceptions_.entries.clear();
    on([&] { usp_->notifyUserValue(reader("Practical.zip|13.xml")); });
    ASSERT_EQ(exceptions_.entries.size(), 1U);
    EXPECT_EQ(exceptions_.entries[0].text, "Selected Stitch not found");
    on([&] { EXPECT_EQ(usp_->getPatternCount(), 312); });
}

TEST_F(FacadeTest, TheLoadedCombinationIsSavedThroughTheWriterAndReadBack) {
    on([&] { usp_->notifyUserValue(ReaderPtr(new TextReader(storedStitch(zigzagCombination({2, 4}), 77)))); });
    // The test keeps its own reference to the writer and gives the facade another one to the same
    // object. The written text can thus still be read after the facade has dropped its reference.
    MMU::CRcPtr<TextWriter> writer(new TextWriter());
    on([&] { usp_->setCombinationSupplierValue(SDDI::WriterPtr(writer.get())); });
    ASSERT_FALSE(writer->text.empty());

    on([&] {
        // Another stitch with a different id and a single pattern is loaded in between. The id 77
        // and the two patterns found afterwards can then come only from the written text.
        usp_->notifyUserValue(ReaderPtr(new TextReader(storedStitch(zigzagCombination({1}), 78))));
        usp_->notifyUserValue(ReaderPtr(new TextReader(writer->text)));
        EXPECT_EQ(usp_->getPatternCount(), 77);
        EXPECT_EQ(CUspManager::instance()->getProcessor()->getCombination()->getChildCount(), 2);
    });
}

TEST_F(FacadeTest, DeferredElongationWaitsItsDelayAndEachStartReplacesThePendingOne) {
    CUsp2003StitchManagerHelper* helper = nullptr;
    on([&] {
        helper = CUsp2003StitchManagerHelper::instance();
        EXPECT_EQ(helper, CUsp2003StitchManagerHelper::instance());
        // A start without anything to defer must not set the timer running. This is checked before
        // the real start, while the helper is still idle.
        helper->start(nullptr);
        EXPECT_FALSE(helper->isRunning());
        CUsp2003StitchManager::getInstance()->startElongationTimer();
        EXPECT_TRUE(helper->isRunning());
    });
    EXPECT_EQ(user_.with("getElongationProcessDelayTime").size(), 1U);  // the user may change the 100 ms

    // The steps add up as follows: the first start is replaced after 6 units; at 12 the second has
    // waited 6 and is still pending, though the first would have ended; at 18 the second has
    // waited 12 and is done. The delay must stay above 6 and at most 12 units for this test to
    // hold.
    threads_.advance(6);
    on([&] { CUsp2003StitchManager::getInstance()->startElongationTimer(); });
    threads_.advance(6);  // past the first start's time-out
    on([&] { EXPECT_TRUE(helper->isRunning()); });
    threads_.advance(6);
    on([&] { EXPECT_FALSE(helper->isRunning()); });
}

TEST_F(FacadeTest, ConnectingStitchWorkLeavesTheEditorsCombinationAndAnswersWithoutAMove) {
    ElementPtr edited = zigzagCombination({1});
    on([&] {
        CElementTreeEditor* editor = CUspManager::instance()->getElementTreeEditor();
        // The editor is given a combination that has nothing to do with the stitch loaded next.
        // Preparing the connections must not put the supplier's combination in its place, which is
        // why the pointers are compared both before and after the calls.
        editor->setCombination(edited);
        // Activation prepares the connecting patterns on the supplier's combination.
        usp_->notifyUserValue(ReaderPtr(new TextReader(storedStitch(zigzagCombination({2, 2}), 9))));
        EXPECT_EQ(editor->getCombination().get(), edited.get());
        // Two ways of asking without a move: no parameter at all, and an offset of 0. Both answer
        // false and lead to no refreshed pattern picture.
        EXPECT_FALSE(usp_->connectStitches(MMU::CRcPtr<PARI::CParameter>()));
        EXPECT_FALSE(usp_->connectStitches(usptest::makeLongParameter(SEW_CHANGE_PATTERN_OFFSET_X, 0, -50000, 50000)));
        EXPECT_EQ(editor->getCombination().get(), edited.get());
    });
    EXPECT_TRUE(user_.with("refreshSnapShotPattern").empty());
}

TEST_F(FacadeTest, IteratorPlaceAndSidewayMotionComeFromTheProcessor) {
    ElementPtr sideways = zigzagCombination({3, 3});
    sideways->getChild(1)->setProperty(usptest::makeLongParameter(SEW_PATTERN_HAS_SIDEWAY_MOTION, 1, 0, 1));
    activate(sideways);
    struct Case {
        int32_t pattern, segment, action;
        bool second;
    };
    // The second value of interest is the answer of getCommandIterator at the position selected
    // before. It is true at action 1 of either pattern and false at actions 0 and 2, so it depends
    // on the place in the segment and not on the pattern.
    for (const Case& c : {Case{0, 0, 1, true}, Case{0, 0, 2, false}, Case{1, 0, 1, true}, Case{0, 0, 0, false}}) {
        on([&] {
            ASSERT_TRUE(usp_->selectPosition(c.pattern, c.segment, c.action, false));
            EXPECT_EQ(usp_->getCommandIterator(), c.second) << c.pattern << "/" << c.action;
        });
    }
    // The position selected last lies in pattern 0, while the property is set on pattern 1. The
    // answer true therefore covers the whole combination and not just the pattern at the current
    // position; the second combination, without the property, answers false.
    on([&] { EXPECT_TRUE(usp_->hasPositiveOrientation()); });
    activate(zigzagCombination({3}));
    on([&] { EXPECT_FALSE(usp_->hasPositiveOrientation()); });
}

TEST_F(FacadeTest, AMovedPatternKeepsItsConnectionsAndTakesOneAlongWhenRemoved) {
    // first, connection, moved (offset), connection, last
    ElementPtr stored = zigzagCombination({2, 1, 2, 1, 2});
    const char* titles[] = {"first", "c1", "moved", "c2", "last"};
    for (int32_t i = 0; i < 5; ++i) {
        // All five patterns, the connections included, need this property, because a pattern
        // without it set to 1 is left out when the stitch is inserted. The count of five after the
        // insertion confirms that none was.
        stored->getChild(i)->setProperty(usptest::makeLongParameter(116, 1, 0, 1));  // allowed in combinations
        stored->getChild(i)->setTitle(titles[i]);
    }
    for (int32_t i : {1, 3}) stored->getChild(i)->setProperty(usptest::makeLongParameter(SEW_PATTERN_TYPE, 44, 0, 100));
    // The offset makes the middle pattern a moved one from the start. The later request raises it
    // from 3000 to 5000, so it is a further move and not a first one.
    stored->getChild(2)->setProperty(usptest::makeLongParameter(SEW_CHANGE_PATTERN_OFFSET_X, 3000, -50000, 50000));
    const std::string stitch = storedStitch(stored, 6);
    on([&] {
        usp_->notifyUserCombinationChanged();
        usp_->notifyUserPatternIndices(ReaderPtr(new TextReader(stitch)), 0);
        ElementPtr edited = CUspManager::instance()->getElementTreeEditor()->getCombination();
        ASSERT_EQ(edited->getChildCount(), 5);

        // Dragging the moved pattern further keeps both connections and refreshes their pictures.
        ASSERT_TRUE(usp_->selectPosition(2, 0, 0, false));
        // Emptied after the position has been selected, so that the notices counted below belong
        // to the dragging alone: one refreshed and one modified picture for each of the two
        // connections.
        user_.calls.clear();
        // The answer is false although the new offset is taken over. Whether the move happened has
        // to be read from the pattern, as the expectation on its TEMP value does.
        EXPECT_FALSE(
            usp_->connectStitches(usptest::makeLongParameter(SEW_CHANGE_PATTERN_OFFSET_X, 5000, -50000, 50000)));
        EXPECT_EQ(edited->getChildCount(), 5);
        EXPECT_EQ(edited->getChild(2)
                      ->getProperty(SEW_CHANGE_PATTERN_OFFSET_X)
                      ->getValue(PARI::CParameter::TEMP, true)
                      ->asLong(),
                  5000);
        EXPECT_EQ(user_.with("refreshSnapShotPattern").size(), 2U);
        EXPECT_EQ(user_.with("modifySnapShot").size(), 2U);

        // Removing index 2 also takes its preceding connection "c1" at index 1. "c2" stays and now
        // stands between "first" and "last". Removing more or less than these two would leave a
        // pattern without its connection or two connections in a row.
        usp_->getUserPatternInfo(2);
        std::vector<std::string> left;
        for (int32_t i = 0; i < edited->getChildCount(); ++i) left.emplace_back(edited->getChild(i)->getTitle());
        EXPECT_EQ(left, (std::vector<std::string>{"first", "c2", "last"}));
        // A plain pattern goes alone.
        usp_->getUserPatternInfo(0);
        EXPECT_EQ(edited->getChildCount(), 2);
    });
}

TEST_F(FacadeTest, AStitchStoredAsAnArchiveEntryIsReadByTheArchiveReader) {
    WorkingFiles dir;
    {
        // The class catalogue: the stitch lists and the class of the folder "Buttonhole".
        std::vector<PLA::IClassClass*> classes{
            new PLA::CClassClass(nullptr, 3, "INTERN_SEW_STITCHES", "Catalog.oba", "INTERN_SEW_STITCHES", ".xml"),
            new PLA::CClassClass(nullptr, 5, "Buttonhole", "Stitches.oba", "Buttonhole", ".xml")};
        // The loader is given the address of the vector, so the vector and the classes in it have
        // to live until the streaming is done. They are deleted only after the inner block has
        // ended.
        PLA::CStorageHandler::CCatalogLoader loader(&classes);
        std::string catalogue = "<root>";
        {
            // The writer adds to the string that already holds the opening tag. The inner block
            // ends the streamer and the writer, after an explicit flush, before the string is
            // closed with its end tag and written to the file.
            SERI::CStringBufferWriter writer(&catalogue, nullptr, 0x7FFFFFFF);
            SERI::CObj2XMLENVStreamer streamer(&writer, nullptr);
            streamer.streamComplexType(&loader);
            streamer.flush();
        }
        for (PLA::IClassClass* c : classes) delete c;
        dir.write("EmulatorCorvane612_V34.24.20_1.xml", catalogue + "</root>");
        const std::string list =
            "<root><INTERN_SEW_STITCHES ID=\"2\" VERSION=\"0\"><FolderEntries>"
            "<Element v=\"CatalogFolder\"><Name>Buttonhole</Name><Properties v=\"ParameterSet\">"
            "<Content></Content></Properties><FolderId>3</FolderId></Element>"
            "</FolderEntries></INTERN_SEW_STITCHES></root>";
        // The folder "Buttonhole" in this list refers to folder id 3, and the file written next is
        // the list with that id. It has no entries, so the one created below is the first in its
        // folder.
        dir.write("INTERN_SEW_STITCHES2.xml", list);
        dir.write("INTERN_SEW_STITCHES3.xml",
                  "<root><INTERN_SEW_STITCHES ID=\"3\" VERSION=\"0\"><FolderEntries></FolderEntries>"
                  "</INTERN_SEW_STITCHES></root>");
    }
    // The device works through this handler and is given its plain address, so the handler has to
    // be started before the device is made and must outlast every request to it.
    auto handler = std::make_unique<PLA::CStorageHandler>(threads_.thread("PLA"));
    ASSERT_TRUE(handler->startBehavior());
    PLA::CArchiveBasedDevice device("INTERN_SEW_STITCHES", "buttonhole", 2, handler.get(),
                                    "SEW_DATA\\INTERN_SEW_STITCHES");
    DeviceAnswers answers;
    device.openCatalog(&answers);
    ASSERT_FALSE(answers.folder.isNull());
    // The new entry is created in the folder that opening the catalogue has answered. The requests
    // thus build on each other: catalogue, folder, entry, then writer and reader for that entry.
    device.createEntry("12", SDDI::PropertiesPtr(new SDDI::CNodeProperties()), answers.folder, &answers);
    ASSERT_FALSE(answers.entry.isNull());
    // A reference of its own, because the answers object overwrites its fields with each callback
    // and the same entry is needed twice, for the writer and later for the reader.
    const PCC::NodePtr entry = answers.entry;

    // The stitch goes into the archive through the device's writer ...
    device.openWriter(entry, &answers);
    ASSERT_FALSE(answers.writer.isNull());
    on([&] {
        usp_->notifyUserValue(ReaderPtr(new TextReader(storedStitch(zigzagCombination({2, 3}), 5))));
        usp_->setCombinationSupplierValue(answers.writer);
        // After saving, another stitch is loaded so that the two patterns found later must come
        // from the archive. Its id 6 is also the one that must not show up when the stored stitch
        // is read back.
        usp_->notifyUserValue(ReaderPtr(new TextReader(storedStitch(zigzagCombination({1}), 6))));
    });
    // ... and comes back through its reader under the entry's object id.
    device.openReader(entry, &answers);
    ASSERT_FALSE(answers.reader.isNull());
    EXPECT_STREQ(answers.reader->getClassName(), "ARCHIVE_BASESD_DEVICE_READER");
    user_.calls.clear();
    // The saved stitch had id 5, but it comes back under the id of the archive entry, which the
    // test does not fix. It only demands that the id is set and is not that of the stitch loaded
    // in between.
    uint16_t objectId = 0;
    on([&] {
        usp_->notifyUserValue(answers.reader);
        objectId = usp_->getPatternCount();
        EXPECT_EQ(CUspManager::instance()->getProcessor()->getCombination()->getChildCount(), 2);
    });
    EXPECT_NE(objectId, 0);
    EXPECT_NE(objectId, 6);
    // Without a published model both elongation editors tell of editing; the combination loaded
    // before is released, and the activation is announced once per editor pass.
    Calls expected = {"enterEditing", "enterEditing", "disableStart"};
    expected.insert(expected.end(), kActivation.begin(), kActivation.end());
    EXPECT_EQ(firstCalls(user_.calls, expected.size()), expected);
    const std::string changed = "sendParameterChanged 17=" + std::to_string(objectId);
    EXPECT_EQ(user_.with("sendParameterChanged 17"), (Calls{changed, changed}));
    EXPECT_EQ(answers.errors, 0);
    // Assigning an empty object lets go of the folder, reader and writer held here before the
    // handler is reset. Otherwise these references would last until the end of the test, beyond
    // the handler.
    answers = DeviceAnswers();
    handler.reset();
}

TEST_F(FacadeTest, AStitchInsertedIntoACombinationCarriesItsSettingsOnThePattern) {
    ElementPtr stored = zigzagCombination({2});
    stored->setProperty(usptest::makeLongParameter(SEW_COMBINATION_NUMBER, 7, 0, 1000));
    AElement* pattern = stored->getChild(0);
    pattern->setProperty(usptest::makeLongParameter(116, 1, 0, 1));  // allowed in combinations
    pattern->setProperty(usptest::makeParameter(SEW_THREAD_TENSION, 0.5F, 0.0F, 1.0F));
    // The break is set on the pattern and on its segment with different values, 2 and 1. Both have
    // to read 0 in the TEMP layer after the insertion, so a change that treats only one of the two
    // levels is noticed.
    pattern->setProperty(usptest::makeLongParameter(SEW_BREAK_AT_END, 2, 0, 3));
    pattern->getChild(0)->setProperty(usptest::makeLongParameter(SEW_BREAK_AT_END, 1, 0, 3));
    pattern->getChild(0)->setProperty(usptest::makeParameter(SEW_SEGMENT_SCALE_X, 1.5F, 0.1F, 10.0F));
    const std::string stitch = storedStitch(stored, 8);
    on([&] {
        usp_->notifyUserCombinationChanged();
        usp_->notifyUserPatternIndices(ReaderPtr(new TextReader(stitch)), 0);
        ElementPtr edited = CUspManager::instance()->getElementTreeEditor()->getCombination();
        ASSERT_EQ(edited->getChildCount(), 1);
        AElement* inserted = edited->getChild(0);
        struct Case {
            AElement* element;
            int32_t id;
            // The layer matters as much as the value: what the insertion derives stands in the
            // DEFAULT layer, while the break is overridden in TEMP. The layers are read with false
            // as second argument, so that the value must stand in the named layer itself.
            int32_t layer;
            double value;
        };
        const Case cases[] = {
            {inserted, SEW_PATTERN_NUMBER, PARI::CParameter::DEFAULT, 7.0},           // the stitch's number
            {inserted, SEW_THREAD_TENSION_BACKUP, PARI::CParameter::DEFAULT, 0.5},    // the tension to go back to
            {inserted, SEW_PATTERN_SCALE_X, PARI::CParameter::DEFAULT, 1.5},          // the first segment's scale
            {inserted, SEW_BREAK_AT_END, PARI::CParameter::TEMP, 0.0},                // no stop inside a combination
            {inserted->getChild(0), SEW_BREAK_AT_END, PARI::CParameter::TEMP, 0.0},   // nor in its segments
            {inserted, SEW_CHANGE_PATTERN_OFFSET_X, PARI::CParameter::DEFAULT, 0.0},  // ready to be moved
            {inserted, SEW_CHANGE_PATTERN_OFFSET_Y, PARI::CParameter::DEFAULT, 0.0},
        };
        for (const Case& c : cases) {
            const AElement::CParameterPtr parameter = c.element->getProperty(c.id);
            ASSERT_FALSE(parameter.isNull()) << c.id;
            // Checked before the value is dereferenced below, because an empty layer would give no
            // value to read. ASSERT ends the lambda at this point, whereas EXPECT would run on
            // into the null pointer.
            ASSERT_FALSE(parameter->isValueNull(c.layer, false)) << c.id;
            EXPECT_DOUBLE_EQ(parameter->getValue(c.layer, false)->asDouble(), c.value) << c.id;
        }
        const AElement::CParameterPtr backup = inserted->getProperty(SEW_THREAD_TENSION_BACKUP);
        // The backup takes the range of the tension along, not just its value 0.5: the upper limit
        // is the 1.0 the tension was made with.
        EXPECT_DOUBLE_EQ(backup->getMaxValue()->asDouble(), 1.0);
    });
}

TEST_F(FacadeTest, ControlLinksRangesAndObserversReachTheProcessor) {
    NotificationLog inputs;
    NotificationLog outputs;
    on([&] {
        // The machine defaults are the processor's own control inputs once it is set up.
        const auto maxStep = usp_->getProcessorControlInput(SEW_MAX_STEP_X);
        ASSERT_FALSE(maxStep.isNull());
        // The processor gets plain addresses of two objects on the stack of this test. They are
        // unregistered in the last step, before the logs go out of scope.
        usp_->registerControlInputKey(&inputs);
        usp_->registerStateOutputKey(&outputs);
        EXPECT_TRUE(
            usp_->setControlLinkValue(rangedCopy(maxStep, 3.5F, -4.0F, 4.0F), nullptr, true, true, false, true));
        EXPECT_FLOAT_EQ(maxStep->getValue(PARI::CParameter::TEMP, true)->asFloat(), 3.5F);
        EXPECT_TRUE(usp_->setControlInputValue(rangedCopy(maxStep, 0.0F, -4.0F, 4.0F), nullptr, true, true, false));
        EXPECT_FLOAT_EQ(maxStep->getMaxValue()->asFloat(), 4.0F);
        EXPECT_FLOAT_EQ(maxStep->getMinValue()->asFloat(), -4.0F);
        // The first call changes the value and is announced as "value", the second changes the
        // range and is announced as "range". Each call leads to just one entry, although the
        // copies passed carry a value as well as limits.
        EXPECT_EQ(inputs.of(SEW_MAX_STEP_X), (Calls{"value", "range"}));
        // A parameter the processor does not know is refused.
        const auto unknown = usptest::makeParameter(SEW_BALANCE_X, 1.0F, -5.0F, 5.0F);
        EXPECT_FALSE(usp_->setControlLinkValue(unknown, nullptr, true, true, false, true));
        EXPECT_FALSE(usp_->setControlInputValue(unknown, nullptr, true, true, false));
    });
    ElementPtr combination = zigzagCombination({2, 2});
    addControlInput(combination->getChild(1), TQX_PRESSER_FOOT_PRESSURE, 0.0F);
    activate(combination);
    on([&] {
        // The walk publishes its position through the machine's state outputs.
        EXPECT_TRUE(usp_->selectPosition(1, 0, 1, false));
        usp_->getNextUspDualLayeredCommand(USPI::RcDualLayeredCommandPtr());
        EXPECT_FALSE(outputs.of(SEW_ELEMENT_PATTERN_INDEX).empty());

        // At a position the element's own control input changes; only a range is announced.
        ElementPtr loaded = CUspManager::instance()->getProcessor()->getCombination();
        const auto pressure = loaded->getChild(1)->getControlInput(TQX_PRESSER_FOOT_PRESSURE)->getParameter();
        // Only the pattern index is set; the other members keep what the constructor gives them.
        // The position then names the second pattern, where the control input was attached before
        // the activation.
        USPI::CUspElementPosition second;
        second.pattern = 1;
        inputs.entries.clear();
        EXPECT_TRUE(
            usp_->setControlLinkValue(rangedCopy(pressure, 7.0F, -20.0F, 20.0F), &second, true, true, false, true));
        EXPECT_FLOAT_EQ(pressure->getValue(PARI::CParameter::TEMP, true)->asFloat(), 7.0F);
        EXPECT_TRUE(usp_->setControlInputValue(rangedCopy(pressure, 0.0F, -20.0F, 20.0F), &second, true, true, false));
        EXPECT_FLOAT_EQ(pressure->getMaxValue()->asFloat(), 20.0F);
        // Two successful changes but a single entry: at a position, the change of the value is
        // made silently. A user of the observer cannot rely on it to learn about values of single
        // elements.
        EXPECT_EQ(inputs.of(TQX_PRESSER_FOOT_PRESSURE), Calls{"range"});
        // The element's control input is read back at its position and below it.
        EXPECT_EQ(usp_->getControlInputParameter(TQX_PRESSER_FOOT_PRESSURE, 1, -1, -1).get(), pressure.get());
        // The input belongs to pattern 1 and is also found from action 1 of its segment, so the
        // search goes up from the named element. Pattern 0 lies beside it and finds nothing.
        EXPECT_EQ(usp_->getControlInputParameter(TQX_PRESSER_FOOT_PRESSURE, 1, 0, 1).get(), pressure.get());
        EXPECT_TRUE(usp_->getControlInputParameter(TQX_PRESSER_FOOT_PRESSURE, 0, 0, 1).isNull());

        // Unregistered observers hear nothing more.
        usp_->unregisterControlInputKey(&inputs);
        usp_->unregisterStateOutputKey(&outputs);
        // Emptied after the unregistering, so the logs have to stay empty while a value is changed
        // and the walk publishes a position, both of which led to entries earlier in this test.
        inputs.entries.clear();
        outputs.entries.clear();
        const auto maxStep = usp_->getProcessorControlInput(SEW_MAX_STEP_X);
        EXPECT_TRUE(
            usp_->setControlLinkValue(rangedCopy(maxStep, 1.5F, -4.0F, 4.0F), nullptr, true, true, false, true));
        EXPECT_TRUE(usp_->selectPosition(0, 0, 1, false));
        usp_->getNextUspDualLayeredCommand(USPI::RcDualLayeredCommandPtr());
        EXPECT_TRUE(inputs.entries.empty());
        EXPECT_TRUE(outputs.entries.empty());
    });
}

TEST_F(FacadeTest, StitchModifiersOfTheLoadedCombination) {
    struct Case {
        const char* name;
        // Doubles as the index into the array of elements below, so the numbering of the levels
        // and the order of that array have to match. The id -1 in the first row means that nothing
        // is set at all.
        int32_t level;  // 0 combination, 1 second pattern, 2 its segment, 3 an action of it
        int32_t id;
        // A property that exists is not enough to count as a modification. An angle of 0 and a
        // skip count of 0 answer false, and so does a distortion of 0.00005, while 0.25 answers
        // true.
        float value;
        bool modified;
    };
    const Case cases[] = {
        {"plain", 0, -1, 0.0F, false},
        {"combination turned", 0, SEW_COMBINATION_ORIENTATION_ANGLE, 10.0F, true},
        {"combination angle 0", 0, SEW_COMBINATION_ORIENTATION_ANGLE, 0.0F, false},
        {"pattern turned", 1, SEW_PATTERN_ORIENTATION_ANGLE, 90.0F, true},
        {"pattern skips", 1, SEW_SKIP_STITCHES_COUNT, 1.0F, true},
        {"segment skips", 2, SEW_SKIP_STITCHES_COUNT, 2.0F, true},
        {"segment skips none", 2, SEW_SKIP_STITCHES_COUNT, 0.0F, false},
        {"segment distorted in Y", 2, SEW_DISTORTION_Y, -0.5F, true},
        {"segment distorted in X", 2, SEW_DISTORTION_X, 0.25F, true},
        {"distortion below the tolerance", 2, SEW_DISTORTION_X, 0.00005F, false},
        {"an action skipped", 3, SEW_ACTION_SKIP, 1.0F, true},
    };
    IUspProcessor* wrapper = usp_->getUspProcessor();
    on([&] { EXPECT_FALSE(wrapper->isStitchModified()); });  // nothing loaded
    for (const Case& c : cases) {
        ElementPtr combination = zigzagCombination({2, 2});
        AElement* levels[] = {combination.get(), combination->getChild(1), combination->getChild(1)->getChild(0),
                              combination->getChild(1)->getChild(0)->getChild(1)};
        // Combination and pattern link these control inputs to their properties when set up.
        if (c.id >= 0 && c.level != 2) levels[c.level]->setProperty(usptest::makeParameter(c.id, c.value, -400, 400));
        // The inputs of the segment are attached by hand, with the value directly in the link.
        // Setting them as properties is left to the other levels, so the two branches exclude each
        // other by level.
        if (c.id >= 0 && c.level == 2) addControlInput(levels[c.level], c.id, c.value);
        activate(combination);
        on([&] { EXPECT_EQ(wrapper->isStitchModified(), c.modified) << c.name; });
    }
}

TEST_F(FacadeTest, TheScaledExtentIsTheSegmentOfTheCurrentCommand) {
    ElementPtr combination = zigzagCombination({4, 6});
    activate(combination);
    IUspProcessor* wrapper = usp_->getUspProcessor();
    on([&] {
        // The output is an in and out argument: before the first command it keeps 0.3. The
        // variable is reused in the loop, so each round must overwrite the value of the one
        // before.
        double value = 0.3;  // no command made yet: left as it is
        wrapper->getIteratorScaledExtendY(value);
        EXPECT_EQ(value, 0.3);
        // Taken in reverse order, with pattern 1 first, so that an answer fixed to the first
        // pattern would fail at once. A command has to be made after selecting the position,
        // because the extent belongs to the current command.
        for (int32_t pattern : {1, 0}) {
            ASSERT_TRUE(usp_->selectPosition(pattern, 0, 1, false));
            usp_->getNextUspDualLayeredCommand(USPI::RcDualLayeredCommandPtr());
            ElementPtr loaded = CUspManager::instance()->getProcessor()->getCombination();
            const double expected = loaded->getChild(pattern)->getChild(0)->getScaledExtendY(0.01);
            // Rules out that the comparison below succeeds just because both sides are 0.
            EXPECT_GT(expected, 0.0);
            wrapper->getIteratorScaledExtendY(value);
            EXPECT_DOUBLE_EQ(value, expected) << "pattern " << pattern;
        }
    });
}

namespace facadetest {

// Two patterns whose eight extent values all differ. Pattern 0 (zigzag of
// four): X extents 0, 2 (longest step), 2; FFX -0.3 to 0.2; Y 0.1 (lowest),
// 0.1 (largest jump), 0.13 (highest). Pattern 1: X extents -1, 4, 3; FFX -0.4
// to 0.5; Y 0.2, 0.36, 0.6.
ElementPtr extentCombination() {
    ElementPtr combination = zigzagCombination({4, 6});
    AElement* first = combination->getChild(0)->getChild(0);
    first->getChild(1)->setFFX(-0.3F);
    first->getChild(3)->setFFX(0.2F);
    AElement* second = combination->getChild(1)->getChild(0);
    // The values are steps, not places. Added up they give 0, 3, -1, 1, -1, 1 and 0, hence the
    // lowest place -1, the highest 3 and the longest step 4 in size. Seven steps belong to a
    // zigzag of six, which has one action more than its number says.
    const float xs[] = {0.0F, 3.0F, -4.0F, 2.0F, -2.0F, 2.0F, -1.0F};
    for (int32_t i = 0; i < 7; ++i) second->getChild(i)->setX(xs[i]);
    second->getChild(2)->setFFX(-0.4F);
    second->getChild(4)->setFFX(0.5F);
    second->getChild(6)->setY(0.6F);
    return combination;
}

struct Extents {
    // Preset the way the caller does: o2, o8 and o11 high, the unused ones marked.
    explicit Extents(float presetMinima = 100.0F) { o[2] = o[8] = o[11] = presetMinima; }
    // All twelve values are passed by reference in the order of their index, so a wrong order here
    // would show as swapped results in the tests.
    bool read(CUniversalSewingProcessor* usp) {
        return usp->getCombinationExtents(o[1], o[2], o[3], o[4], o[5], o[6], o[7], o[8], o[9], o[10], o[11], o[12]);
    }
    // Thirteen places, so that the index equals the number of the output and place 0 stays unused.
    // The initialiser runs before the constructor body, which then overwrites 2, 8 and 11. A 77
    // found afterwards means that the call has not written that output.
    float o[13] = {77, 77, 77, 77, 77, 77, 77, 77, 77, 77, 77, 77, 77};
};

// The map names just the outputs with a known value. Each one it lacks must still hold the mark
// 77, so an output that is written unexpectedly fails as well as a wrong number. The tolerance
// covers the rounding of the scaled float values.
void expectExtents(const Extents& got, const std::map<int, float>& expected, const std::string& name) {
    for (int i = 1; i <= 12; ++i) {
        const auto it = expected.find(i);
        EXPECT_NEAR(got.o[i], it == expected.end() ? 77.0F : it->second, 1e-5) << name << " o" << i;
    }
}

// Switches the mode the way the sewing controller does: the requested value
// written into the processor's control link, TEMP layer.
void switchCombinationMode(CUniversalSewingProcessor* usp, bool on) {
    // A null position addresses the processor's own control input and not that of an element. The
    // call must succeed, since a refused switch would let the caller go on in the former mode.
    const MMU::CRcPtr<PARI::CParameter> mode(new PARI::CParameter(SEW_MODE_IS_COMBINATION, new PARI::CVariant(on)));
    EXPECT_TRUE(usp->setControlLinkValue(mode, nullptr, true, true, false, true));
}

}  // namespace facadetest

TEST_F(FacadeTest, ExtentsOfTheCurrentPatternScaledByItsSegment) {
    ElementPtr combination = extentCombination();
    AElement* segment = combination->getChild(1)->getChild(0);
    // The scale of the segment, 1.5, is the one expected in the results: the longest step 4
    // becomes 6. If the pattern's 3.0 counted as well, it would become 18.
    segment->setProperty(usptest::makeParameter(SEW_SEGMENT_SCALE_X, 1.5F, 0.1F, 10.0F));
    // The pattern's own scale counts only in combination mode.
    combination->getChild(1)->setProperty(usptest::makeParameter(SEW_PATTERN_SCALE_X, 3.0F, 0.1F, 10.0F));
    on([&] {
        Extents none;
        EXPECT_FALSE(none.read(usp_));  // nothing loaded
        expectExtents(none, {{2, 100}, {8, 100}, {11, 100}}, "nothing loaded");
    });
    activate(combination);
    on([&] {
        // Before the walk reaches a pattern there is none to read.
        testsupport::TraceCapture capture;
        Extents before;
        EXPECT_FALSE(before.read(usp_));
        expectExtents(before, {{2, 100}, {8, 100}, {11, 100}}, "no pattern");
        EXPECT_TRUE(capture.contains("pCombination->getChildByNumber( -1 )  failed!!!  Title: "));

        // The set-up derives the segment's Y scale; the value at the time of the question counts.
        ElementPtr loaded = CUspManager::instance()->getProcessor()->getCombination();
        const auto scaleY = loaded->getChild(1)->getChild(0)->getProperty(SEW_SEGMENT_SCALE_Y);
        ASSERT_FALSE(scaleY.isNull());
        // Set on the loaded tree after the activation, since the set-up derives this scale and the
        // test needs a known one. With 0.5 the Y values 0.36, 0.2 and 0.6 of pattern 1 become
        // 0.18, 0.1 and 0.3.
        scaleY->setTempFloat(0.5F);  // within its range 0 to 1

        for (int32_t pattern : {0, 1}) {
            ASSERT_TRUE(usp_->selectPosition(pattern, 0, 1, false));
            usp_->getNextUspDualLayeredCommand(USPI::RcDualLayeredCommandPtr());
            // A preset below every real minimum would survive a call that merely lowers its
            // minima. For the current pattern it is replaced, unlike in combination mode, where
            // the next test expects such a preset to stay.
            Extents got(-100.0F);  // overwritten whatever the preset
            EXPECT_TRUE(got.read(usp_));
            if (pattern == 0) {
                expectExtents(got, {{1, 2}, {2, 0}, {3, 2}, {8, -0.3F}, {9, 0.2F}, {10, 0.1F}, {11, 0.1F}, {12, 0.13F}},
                              "pattern 0");
            } else {
                expectExtents(got,
                              {{1, 4 * 1.5F},
                               {2, -1 * 1.5F},
                               {3, 3 * 1.5F},
                               {8, -0.4F},
                               {9, 0.5F},
                               {10, 0.36F * 0.5F},
                               {11, 0.2F * 0.5F},
                               {12, 0.6F * 0.5F}},
                              "pattern 1");
            }
        }
    });
}

TEST_F(FacadeTest, ExtentsInCombinationModeOverAllPatterns) {
    struct Case {
        const char* name;
        // In combination mode the minima are lowered starting from what the caller passes in. With
        // 100 the result is the true lowest value; with -100 nothing lies below it and the preset
        // itself comes back. Callers therefore have to start high.
        float preset;     // of o2, o8 and o11
        // Together with the next field this makes the gap between the patterns. From 1 to 2 it is
        // 1, less than the longest scaled step of 8, so 8 is answered. From -5 to 4 it is 9, which
        // is longer, so 9 is answered.
        double lastOf0;   // last absolute X of pattern 0
        double firstOf1;  // first absolute X of pattern 1
        std::map<int, float> expected;
    };
    // Pattern 1 is scaled by 2 in X and 0.25 in Y: X extents -2, 8, 6; Y 0.05, 0.09, 0.15.
    const Case cases[] = {
        {"the longest step wins",
         100.0F,
         1.0,
         2.0,
         {{1, 8}, {2, -2}, {3, 6}, {8, -0.4F}, {9, 0.5F}, {10, 0.09F}, {11, 0.05F}, {12, 0.15F}}},
        {"the gap between the patterns wins",
         100.0F,
         -5.0,
         4.0,
         {{1, 9}, {2, -2}, {3, 6}, {8, -0.4F}, {9, 0.5F}, {10, 0.09F}, {11, 0.05F}, {12, 0.15F}}},
        {"lower presets stay",
         -100.0F,
         1.0,
         2.0,
         {{1, 8}, {2, -100}, {3, 6}, {8, -100}, {9, 0.5F}, {10, 0.09F}, {11, -100}, {12, 0.15F}}},
    };
    ElementPtr combination = extentCombination();
    // Both scales are set on the pattern and not on the segment, since it is the pattern's scale
    // that counts in this mode. In X the step of 4 becomes 8, in Y the jump of 0.36 becomes 0.09.
    combination->getChild(1)->setProperty(usptest::makeParameter(SEW_PATTERN_SCALE_X, 2.0F, 0.1F, 10.0F));
    combination->getChild(1)->setProperty(usptest::makeParameter(SEW_PATTERN_SCALE_Y, 0.25F, 0.1F, 10.0F));
    activate(combination);
    on([&] {
        CProcessor* processor = CUspManager::instance()->getProcessor();
        facadetest::switchCombinationMode(usp_, true);
        ElementPtr loaded = processor->getCombination();
        for (const Case& c : cases) {
            // Written into the loaded tree directly, after the set-up, so that each row can choose
            // the gap without building another combination. Pattern 0 gives the place where the
            // gap starts and pattern 1 the place where it ends.
            loaded->getChild(0)->setLastAbsoluteX(c.lastOf0);
            loaded->getChild(1)->setFirstAbsoluteX(c.firstOf1);
            Extents got(c.preset);
            EXPECT_TRUE(got.read(usp_)) << c.name;
            expectExtents(got, c.expected, c.name);
        }
        facadetest::switchCombinationMode(usp_, false);
    });
}

TEST_F(FacadeTest, ALoadedStitchFollowsTheCombinationModeSwitchedAtTheProcessor) {
    struct Case {
        const char* name;
        bool combinationMode;
        // A zigzag of 4 has 5 actions in its segment, and 6 are counted in combination mode. The
        // third row goes back to single mode and shows that the additional action does not stay.
        int32_t actionsAtPosition;  // the segment's actions, one more in combination mode
    };
    const Case cases[] = {{"single mode", false, 5}, {"combination mode", true, 6}, {"single mode again", false, 5}};
    const std::string stitch = storedStitch(zigzagCombination({4}), 30);
    for (const Case& c : cases) {
        on([&] {
            // Switched before the stitch is loaded, because the mode is taken into account while
            // the stitch is processed. The same stored text is used for each row, so the mode is
            // the only difference between them.
            facadetest::switchCombinationMode(usp_, c.combinationMode);
            usp_->notifyUserValue(ReaderPtr(new TextReader(stitch)));
            CProcessor* processor = CUspManager::instance()->getProcessor();
            ASSERT_TRUE(processor->isProcessed()) << c.name;
            EXPECT_EQ(processor->isCombinationMode(), c.combinationMode) << c.name;
            // The processor's control input is found from every element of the loaded tree.
            AElement* segment = processor->getCombination()->getChild(0)->getChild(0);
            EXPECT_EQ(segment->isCombinationMode(), c.combinationMode) << c.name;

            ASSERT_TRUE(usp_->selectPosition(0, 0, 1, false)) << c.name;
            // Starting from -1, a count that the call does not write would be seen as a failure
            // and could not pass for a result.
            int32_t patterns = -1;
            int32_t segments = -1;
            int32_t actions = -1;
            usp_->getSecuringData(patterns, segments, actions);
            EXPECT_EQ(patterns, 1) << c.name;
            EXPECT_EQ(segments, 1) << c.name;
            EXPECT_EQ(actions, c.actionsAtPosition) << c.name;
        });
    }

    // A length-measuring stitch cannot be sewn in combination mode: it is refused and not processed.
    ElementPtr measuring = zigzagCombination({4});
    measuring->setProperty(usptest::makeLongParameter(SEW_LMS_IS_ACTIVE, 1, 0, 1));
    const std::string measuringStitch = storedStitch(measuring, 31);
    // Emptied so that the search below sees only what the measuring stitch has caused.
    exceptions_.entries.clear();
    on([&] {
        facadetest::switchCombinationMode(usp_, true);
        usp_->notifyUserValue(ReaderPtr(new TextReader(measuringStitch)));
        EXPECT_FALSE(CUspManager::instance()->getProcessor()->isProcessed());
    });
    int32_t refusals = 0;
    for (const auto& entry : exceptions_.entries) {
        // Other entries may be raised along with the refusal, so they are passed over and just
        // those with this text are counted. At least one is required, and each has to be an error
        // and not a warning.
        if (entry.text.find("The sewing mode is inconsistent.") != std::string::npos) {
            ++refusals;
            EXPECT_EQ(entry.severity, 1) << entry.text;
        }
    }
    EXPECT_GT(refusals, 0);
}

TEST_F(FacadeTest, SnapshotThroughTheFacade) {
    struct Case {
        const char* name;
        bool withRanges;
        std::vector<double> ranges;
        // The expected answer written to the flag, not the result of the call: the snapshot is
        // taken in all four rows. An empty list and a missing list both count as out of range.
        bool inRange;
    };
    const Case cases[] = {
        {"within", true, {-10.0, 10.0}, true},
        {"outside", true, {20.0, 30.0}, false},
        {"empty list", true, {}, false},
        {"no list", false, {}, false},
    };
    MSBI::CSewCombinationStitches snapshot;
    // The name is the witness for the refused call. It has to survive the question asked with
    // nothing processed, and is replaced by the title of the combination as soon as a snapshot
    // succeeds.
    snapshot.setName("kept");
    const std::vector<double> wide{-10.0, 10.0};
    bool inRange = true;
    on([&] {
        // Nothing processed: refused, the snapshot left alone.
        EXPECT_FALSE(usp_->getVisualStitchSnapshot(-1, -1, &snapshot, &wide, &inRange, 0, 0));
        EXPECT_EQ(snapshot.getName(), "kept");
        EXPECT_TRUE(inRange);
    });
    ElementPtr combination = zigzagCombination({4, 2, 6});
    combination->setTitle("three");
    activate(combination);
    on([&] {
        for (const Case& c : cases) {
            // Set to true before each call, so that the rows expecting false show that the call
            // wrote the flag itself and did not keep the result of the row before.
            inRange = true;
            ASSERT_TRUE(
                usp_->getVisualStitchSnapshot(-1, -1, &snapshot, c.withRanges ? &c.ranges : nullptr, &inRange, 0, 0))
                << c.name;
            EXPECT_EQ(inRange, c.inRange) << c.name;
            // The same record is used for all rows and still holds three patterns each time. A
            // snapshot therefore replaces the former content; appended, the patterns would add up
            // to twelve.
            EXPECT_EQ(snapshot.getPatternCount(), 3) << c.name;
            EXPECT_EQ(snapshot.getName(), "three") << c.name;
        }
        // One pattern of them.
        ASSERT_TRUE(usp_->getVisualStitchSnapshot(1, -1, &snapshot, &wide, &inRange, 0, 0));
        ASSERT_EQ(snapshot.getPatternCount(), 1);
        MMU::CRcPtr<MSBI::CSewPatternStitches> pattern;
        auto patterns = snapshot.getPatternIterator();
        ASSERT_TRUE(snapshot.getNextPattern(patterns, pattern));
        // The key is the index of the pattern in the combination, here 1, although the pattern is
        // the only one in the record. It must not be used as a place within the snapshot.
        EXPECT_EQ(pattern->getKey(), 1U);
        // No record to fill.
        EXPECT_FALSE(usp_->getVisualStitchSnapshot(-1, -1, nullptr, &wide, &inRange, 0, 0));
    });
}

TEST_F(FacadeTest, SetupSegmentFinishesALengthRecordingInModeFive) {
    struct Case {
        const char* name;
        // Only the presence of the length property differs; the value 12.5 itself is not expected
        // anywhere. The table changes one condition at a time from its first row: the mode, the
        // length, the segment index and the pattern index.
        bool measured;  // the segment carries the current length
        int32_t mode;
        int32_t pattern, segment;
        bool finished;
    };
    const Case cases[] = {
        {"measured in mode 5", true, 5, 0, 0, true}, {"another mode", true, 4, 0, 0, false},
        {"nothing measured", false, 5, 0, 0, false}, {"no such segment", true, 5, 0, 3, false},
        {"no such pattern", true, 5, 2, 0, false},   {"no pattern given", true, 5, -1, 0, false},
    };
    IUspProcessor* wrapper = usp_->getUspProcessor();
    for (const Case& c : cases) {
        ElementPtr combination = zigzagCombination({3});
        AElement* segment = combination->getChild(0)->getChild(0);
        combination->getChild(0)->setProperty(usptest::makeLongParameter(SEW_LMS_IS_ACTIVE, 1, 0, 1));
        if (c.measured) segment->setProperty(usptest::makeParameter(SEW_LMS_CURRENT_LENGTH, 12.5F, 0.0F, 1000.0F));
        const auto mode = usptest::makeLongParameter(SEW_LENGTH_CONTROL_MODE, c.mode, 0, 10);
        combination->setProperty(mode);
        // The link and the property on the combination share one parameter object, so the mode
        // reads the same whichever way it is asked for.
        combination->addControlInput(SEW_LENGTH_CONTROL_MODE, AElement::COperandPtr(new CControlLink(mode)));
        // Starts as false within the range false to true. The output has to be attached to the
        // combination before the activation, since the test fetches it from the loaded tree
        // afterwards.
        MMU::CRcPtr<PARI::CParameter> unfinished(
            new PARI::CParameter(SEW_RECORDING_OF_PATTERN_IS_FINISHED, new PARI::CVariant(false),
                                 new PARI::CVariant(false), new PARI::CVariant(true)));
        combination->addStateOutput(SEW_RECORDING_OF_PATTERN_IS_FINISHED,
                                    AElement::COperandPtr(new CControlLink(unfinished)));
        activate(combination);
        on([&] {
            ElementPtr loaded = CUspManager::instance()->getProcessor()->getCombination();
            const auto finished = loaded->getStateOutput(SEW_RECORDING_OF_PATTERN_IS_FINISHED)->getParameter();
            NotificationLog outputs;
            // Registered just around the one call, so that outputs published during the activation
            // do not get into the log. The log is a local object and has to be unregistered before
            // the lambda ends.
            usp_->registerStateOutputKey(&outputs);
            wrapper->setupSegment(c.pattern, c.segment);
            usp_->unregisterStateOutputKey(&outputs);
            EXPECT_EQ(finished->getValue(PARI::CParameter::TEMP, true)->asBool(), c.finished) << c.name;
            // The value and its announcement have to go together: one notification when the
            // recording is finished and none in the other rows, where a false that is merely
            // written again would already be one too many.
            EXPECT_EQ(outputs.of(SEW_RECORDING_OF_PATTERN_IS_FINISHED).size(), c.finished ? 1U : 0U) << c.name;
        });
    }
}

}  // namespace usp_tests
