/*
 * Checks that trees of elements survive being stored and read back by the packer, and that
 * malformed ones are refused. Most tests take the tree from sampleTree, hand it to a packer, turn
 * that into XML or binary through the usptest helpers and read the result into a second packer.
 * Whole trees are compared as text made by describe, while single values are looked up by layer
 * with layerValue. The later tests cover the property stream, which carries one layer of a tree,
 * and the combination message, which brings a tree from one thread to another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "mmu/cuntypedmempool.h"
#include "mmu/poolregistry.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "pari/crwparamset.h"
#include "support/frameworkharness.h"
#include "support/poolcheck.h"
#include "pari/cvariant.h"
#include "support/servicetable.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "testlevels.h"
#include "usp/celementfactory.h"
#include "usp/celementpointer.h"
#include "usp/celementtreepacker.h"
#include "usp/cmsguspcombination.h"
#include "usp/cpropertystream.h"
#include "usp/uspparamids.h"
#include "usp/uspregistration.h"

namespace usp_tests {

using namespace USP;
using usptest::buildTree;
using ElementPtr = MMU::CRcPtr<AElement>;

namespace {

class Packer : public ::testing::Test {
protected:
    // GoogleTest runs this before each test of the fixture, so the registration is repeated within
    // one process and has to tolerate that.
    void SetUp() override { usptest::registerTestLevels(); }
};

// Hands out a packer with the shared element factory already set, so a test can use the result for
// writing or as the target of a read without further setup.
std::unique_ptr<CElementTreePacker> newPacker() {
    auto packer = std::make_unique<CElementTreePacker>();
    packer->setElementFactory(CElementFactory::getInstance());
    return packer;
}

// Gives null both when the element lacks the parameter and when the parameter has no value in that
// layer. The pointer is borrowed: the local reference to the parameter ends on return, so the
// value may be used only while the element still holds the parameter. Layer 2 is the TEMP layer.
PARI::CVariant* layerValue(AElement* e, int32_t id, int32_t layer) {
    MMU::CRcPtr<PARI::CParameter> p = e->getProperty(id);
    return p.isNull() ? nullptr : p->getValue(layer, false);
}

// A tree whose combination, first pattern and a segment carry values in
// DEFAULT and TEMP, and whose last action has an FFX.
ElementPtr sampleTree() {
    // Three patterns of two segments with three actions each, so 1 + 3 + 6 + 18 = 28 elements. The
    // segment picked below is the second one of the second pattern, and the action with the FFX is
    // its third.
    ElementPtr tree = buildTree(3, 2, 3);
    AElement* pattern = tree->getChild(0);
    AElement* segment = tree->getChild(1)->getChild(1);
    tree->setProperty(usptest::makeLongParameter(SEW_MAX_SPEED, 500, 100, 1000));
    tree->getProperty(SEW_MAX_SPEED)->setTempLong(700);
    tree->setProperty(usptest::makeLongParameter(SEW_COMBINATION_REPEAT_COUNT, 2, 0, 10));
    tree->getProperty(SEW_COMBINATION_REPEAT_COUNT)->setTempLong(5);
    // The float values here (0.5, 0.25, 0.125 and 1.5) are exact in binary, which lets the tests
    // compare them with EXPECT_EQ after a round trip.
    pattern->setProperty(usptest::makeParameter(SEW_THREAD_TENSION, 0.5F, 0.0F, 1.0F));
    pattern->getProperty(SEW_THREAD_TENSION)->setTempFloat(0.25F);
    segment->setProperty(usptest::makeParameter(SEW_BALANCE_X, 0.0F, -0.5F, 0.5F));
    segment->getProperty(SEW_BALANCE_X)->setTempFloat(0.125F);
    static_cast<usptest::TAction*>(segment->getChild(2))->ffx() = 1.5F;
    return tree;
}

// Titles, coordinates and the values of every layer, element by element in pre-order.
std::string describe(AElement* root) {
    // The text is what makes two separate trees comparable: equal strings mean the same order of
    // elements, titles, numbers and layer values, to the six decimals std::to_string prints. An
    // element without a property set ends its line after the FFX.
    std::string text;
    CElementPointer pointer;
    pointer.setCombination(root);
    for (AElement* e = pointer.reset(); e != nullptr; e = pointer.next()) {
        text += std::string(e->getTitle()) + " " + std::to_string(e->getX()) + "," + std::to_string(e->getY()) + "," +
                std::to_string(e->getFFX());
        PARI::IParameterSet* set = e->getPropertySet();
        if (set == nullptr) {
            text += "\n";
            continue;
        }
        PARI::IParameterSet::CIterator it;
        for (set->begin(it); set->isValid(it);) {
            PARI::CParameter* p = set->getNext(it);
            text += " [" + std::to_string(p->getId());
            for (int32_t layer = 0; layer < 3; ++layer) {
                PARI::CVariant* v = p->getValue(layer, false);
                // A layer without a value prints as "-" and one holding zero as "0.000000", so a
                // value lost in a round trip shows up as a difference from a stored 0.
                text += " " + (v != nullptr ? std::to_string(v->asDouble()) : std::string("-"));
            }
            text += "]";
        }
        text += "\n";
    }
    return text;
}

}  // namespace

namespace {

// The pool callback is a plain function pointer and cannot capture, so the notices are gathered in
// a variable outside the test, which the test clears before use.
std::vector<std::string> poolEmptyNotices;
void notePoolEmpty(const char* text, int32_t) { poolEmptyNotices.push_back(text); }

// The blocks of the packers' pool in use, from the list of pools with blocks in use.
int packersInPool() {
    // A matching line starts like "CElementTreePacker: 3 of 8 blocks in use". The text after the
    // prefix begins with the number, and std::stoi stops at the blank behind it, giving 3. The
    // list names only pools with blocks in use, so no matching line means 0.
    const std::string prefix = "CElementTreePacker: ";
    for (const std::string& line : MMU::listPoolsWithBlocksInUse()) {
        if (line.rfind(prefix, 0) == 0) {
            EXPECT_NE(line.find(" of 8 blocks in use"), std::string::npos) << line;
            return std::stoi(line.substr(prefix.size()));
        }
    }
    return 0;
}

}  // namespace

TEST_F(Packer, PackersComeFromAPoolOfEightAndThenFromTheHeap) {
    poolEmptyNotices.clear();
    MMU::CUntypedMemPool::setPoolEmptyCallback(&notePoolEmpty);
    // Packers that are alive already are counted first, so the test fills only what is left: with
    // 2 in use it makes 6 more to reach 8.
    const int before = packersInPool();
    std::vector<std::unique_ptr<CElementTreePacker>> packers;
    for (int i = before; i < 8; ++i) packers.push_back(newPacker());
    EXPECT_EQ(packersInPool(), 8);
    EXPECT_TRUE(poolEmptyNotices.empty());
    // Two packers beyond the eighth yield a single notice, and the pool count stays at 8 because
    // they live on the heap. Clearing the vector then frees both kinds, and the count falls back
    // to where it started.
    packers.push_back(newPacker());
    packers.push_back(newPacker());
    EXPECT_EQ(poolEmptyNotices, (std::vector<std::string>{"CElementTreePacker"}));
    EXPECT_EQ(packersInPool(), 8);
    packers.clear();
    EXPECT_EQ(packersInPool(), before);
    // The callback is global to the pools, so it is taken out again to keep later tests from
    // adding notices.
    MMU::CUntypedMemPool::setPoolEmptyCallback(nullptr);
}

TEST_F(Packer, TreesRoundTripThroughBothFormatsWithTitlesCoordinatesAndLayers) {
    using Writer = std::string (*)(SERI::IComplexType&);
    using Reader = int32_t (*)(const std::string&, SERI::IComplexType&);
    // Pairs a writer with its matching reader, so the same checks run over both formats, and
    // SCOPED_TRACE names the format in a failure.
    struct Case {
        const char* name;
        Writer write;
        Reader read;
    };
    for (const Case& c :
         {Case{"xml", usptest::toXml, usptest::fromXml}, Case{"binary", usptest::toBinary, usptest::fromBinary}}) {
        SCOPED_TRACE(c.name);
        ElementPtr tree = sampleTree();
        auto packer = newPacker();
        packer->setCombination(tree);
        const std::string stored = c.write(*packer);

        auto back = newPacker();
        ASSERT_EQ(SERI::IStreamer::eGood, c.read(stored, *back));
        ASSERT_FALSE(back->getCombination().isNull());
        ElementPtr read = back->getCombination();
        // The stored TEMP value of the repeat count reads back as 0.
        tree->getProperty(SEW_COMBINATION_REPEAT_COUNT)->setTempLong(0);
        EXPECT_EQ(describe(tree.get()), describe(read.get()));
        // Climbing from a segment to the root must arrive at the very element the packer returned,
        // which shows that the parent links were set on reading.
        EXPECT_EQ(read.get(), read->getChild(2)->getChild(1)->getRoot()) << "owners are linked";
        // A count of 1 means the parent holds the only reference to the pattern and the reader
        // left none of its own behind.
        EXPECT_EQ(1, read->getChild(0)->getUseCount());
    }
}

TEST_F(Packer, TheVersionTwoFormWithPatternReferencesReads) {
    ElementPtr tree = sampleTree();
    auto packer = newPacker();
    packer->setCombination(tree);
    EXPECT_EQ(3, packer->getVersion());
    // A new packer writes version 3. Setting 2 and making the pattern references before writing
    // gives the older form, and the two searches below confirm that the text really contains it
    // before it is read.
    packer->setVersion(2);
    packer->makePatternReferences();
    const std::string stored = usptest::toXml(*packer);
    ASSERT_NE(std::string::npos, stored.find("<PatternReference>")) << stored;
    ASSERT_NE(std::string::npos, stored.find("<Pattern ID=")) << stored;

    // A stored object without VERSION is the version-2 form.
    std::string unversioned = stored;
    const size_t at = unversioned.find(" VERSION=\"2\"");
    ASSERT_NE(std::string::npos, at);
    // The 12 characters are the leading blank, VERSION, the equals sign and the quoted 2, so the
    // tag stays well formed without the attribute.
    unversioned.erase(at, 12);
    auto back = newPacker();
    ASSERT_EQ(SERI::IStreamer::eGood, usptest::fromXml(unversioned, *back));
    tree->getProperty(SEW_COMBINATION_REPEAT_COUNT)->setTempLong(0);
    EXPECT_EQ(describe(tree.get()), describe(back->getCombination().get()));
}

TEST_F(Packer, UserPropertiesWithMoreItemsAreConsumedAndWithFewerLeaveTheRest) {
    ElementPtr tree = sampleTree();
    auto packer = newPacker();
    packer->setCombination(tree);
    const std::string stored = usptest::toXml(*packer);
    // One item of the user property list, with the value 900 for parameter 1. The partial read
    // below shows that this is SEW_MAX_SPEED, which the sample tree holds as 700 in TEMP.
    const std::string item =
        "<dummy>\r\n<Id>1 </Id>\r\n<Value v=\"VARIANT\">\r\n<VARIANT_TYPE>2 </VARIANT_TYPE>\r\n"
        "<VARIANT_VALUE>900 </VARIANT_VALUE>\r\n</Value>\r\n</dummy>\r\n";

    std::string more = stored;
    // Two surplus items go in behind the regular ones. The read has to succeed and the combination
    // keeps 700, so the extra 900s are not applied to it.
    more.insert(more.find("</UserProperties>"), item + item);
    auto back = newPacker();
    ASSERT_EQ(SERI::IStreamer::eGood, usptest::fromXml(more, *back));
    EXPECT_EQ(700, layerValue(back->getCombination().get(), SEW_MAX_SPEED, 2)->asLong());

    // Only a changed item for the combination: the later elements keep the values they read.
    std::string fewer = stored;
    // The search for the first item starts at the opening UserProperties tag, since the same item
    // tag may occur earlier in the text. Everything from there to the closing tag gives way to the
    // one changed item.
    const size_t begin = fewer.find("<dummy>", fewer.find("<UserProperties>"));
    fewer.replace(begin, fewer.find("</UserProperties>") - begin, item);
    auto partial = newPacker();
    ASSERT_EQ(SERI::IStreamer::eGood, usptest::fromXml(fewer, *partial));
    ElementPtr read = partial->getCombination();
    EXPECT_EQ(900, layerValue(read.get(), SEW_MAX_SPEED, 2)->asLong());
    EXPECT_EQ(0.25F, layerValue(read->getChild(0), SEW_THREAD_TENSION, 2)->asFloat());
}

TEST_F(Packer, BadTreesAreRefusedAndTheProcessRunsOn) {
    testsupport::TraceCapture trace;
    auto stored = [] {
        auto packer = newPacker();
        packer->setCombination(sampleTree());
        return usptest::toXml(*packer);
    }();
    // Changes only the first occurrence. If the text to replace were absent, find would give npos
    // and std::string::replace would throw, so a case cannot pass on an unchanged tree.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = stored;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"an action as a pattern's child", replaced("<Element v=\"Segment\">", "<Element v=\"Action\">")},
        {"a segment where a pattern stands", replaced("<Element v=\"Pattern\"", "<Element v=\"Segment\"")},
        {"a pattern as the combination", replaced("<Combination v=\"Combination\">", "<Combination v=\"Pattern\">")},
        {"a combination among the actions", replaced("<Element v=\"Action\">", "<Element v=\"Combination\">")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto packer = newPacker();
        EXPECT_NE(SERI::IStreamer::eGood, usptest::fromXml(c.text, *packer));
        // A refused read must leave the packer without a combination, not with the part of the
        // tree read up to the error.
        EXPECT_TRUE(packer->getCombination().isNull());
    }
    EXPECT_TRUE(trace.contains("ElementTreePacker refused"));

    // Non-finite coordinates, stored in the binary form.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        ElementPtr tree = buildTree(1, 1, 2);
        // The bad value sits in the second action, so valid elements come before it in the stream.
        // Both NaN and infinity have to be refused on reading, again with no tree left in the
        // packer.
        static_cast<usptest::TAction*>(tree->getChild(0)->getChild(0)->getChild(1))->y() = bad;
        auto packer = newPacker();
        packer->setCombination(tree);
        const std::string bytes = usptest::toBinary(*packer);
        auto back = newPacker();
        EXPECT_NE(SERI::IStreamer::eGood, usptest::fromBinary(bytes, *back));
        EXPECT_TRUE(back->getCombination().isNull());
    }
}

TEST_F(Packer, TreesAboveTheElementBoundAreNotWellFormed) {
    ElementPtr tree = buildTree(1, 1, 0);
    AElement* segment = tree->getChild(0)->getChild(0);
    // The combination, its pattern and its segment already count as three elements, so adding the
    // bound less 3 actions lands exactly on the limit, which is still accepted. One more action
    // tips it over.
    for (int32_t i = 0; i < CElementTreePacker::MAX_TREE_ELEMENTS - 3; ++i) segment->addChild(new usptest::TAction());
    EXPECT_TRUE(CElementTreePacker::isWellFormed(tree.get()));
    segment->addChild(new usptest::TAction());
    EXPECT_FALSE(CElementTreePacker::isWellFormed(tree.get()));
}

TEST_F(Packer, LayersFromTemporaryAndPermanentUserValues) {
    ElementPtr tree = sampleTree();
    // This parameter gets a value but no TEMP value, which is why setLayersFromTemporary is
    // expected to remove it from the pattern further down.
    tree->getChild(1)->setProperty(usptest::makeLongParameter(SEW_PATTERN_NUMBER, 7, 0, 99999));
    auto packer = newPacker();
    packer->setCombination(tree);
    // Copies the TEMP values into layer 1: the tension of the first pattern, 0.25 in TEMP, appears
    // there too.
    packer->setPermanentUserValues();
    EXPECT_EQ(0.25F, layerValue(tree->getChild(0), SEW_THREAD_TENSION, 1)->asFloat());

    // Layer 0 takes over the TEMP value, so the maximum speed goes from 500 to 700 there, while
    // parameters without a TEMP value are dropped.
    packer->setLayersFromTemporary();
    EXPECT_EQ(700, layerValue(tree.get(), SEW_MAX_SPEED, 0)->asLong());
    EXPECT_EQ(700, layerValue(tree.get(), SEW_MAX_SPEED, 2)->asLong()) << "the TEMP layer stays";
    EXPECT_FALSE(tree->getChild(1)->hasProperty(SEW_PATTERN_NUMBER));

    packer->clearPropertyLayer(2);
    EXPECT_EQ(nullptr, layerValue(tree.get(), SEW_MAX_SPEED, 2));
}

TEST_F(Packer, APatternCopyIsIndependent) {
    ElementPtr tree = sampleTree();
    auto packer = newPacker();
    packer->setCombination(tree);
    ElementPtr copy = packer->getPatternCopy(0);
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(std::string("P0"), copy->getTitle());
    EXPECT_EQ(2, copy->getChildCount());
    // Changing both the title and a parameter value shows that the copy has parameters of its own
    // and does not share them with the source tree.
    copy->setTitle("changed");
    copy->getProperty(SEW_THREAD_TENSION)->setTempFloat(0.75F);
    EXPECT_EQ(std::string("P0"), tree->getChild(0)->getTitle());
    EXPECT_EQ(0.25F, layerValue(tree->getChild(0), SEW_THREAD_TENSION, 2)->asFloat());
    // The tree has patterns 0 to 2, so index 3 is the first one out of range and gives a null
    // pointer.
    EXPECT_TRUE(packer->getPatternCopy(3).isNull());
}

TEST_F(Packer, ThePropertyStreamKeepsALayerAndResetsOneSetting) {
    ElementPtr tree = sampleTree();
    auto packer = newPacker();
    packer->setCombination(tree);
    CPropertyStream stream;
    stream.fetchLayer(*packer, 2);
    ASSERT_FALSE(stream.getData().empty());

    CPropertyStream back;
    ASSERT_EQ(SERI::IStreamer::eGood, usptest::fromBinary(usptest::toBinary(stream), back));
    EXPECT_EQ(stream.getData(), back.getData());

    const std::string before = stream.getData();
    // Resetting a setting that no element holds still reports success and leaves the data byte for
    // byte as it was. Only the reset of a setting that is present changes the data.
    EXPECT_TRUE(stream.resetSetting(SEW_PATTERN_NUMBER));
    EXPECT_EQ(before, stream.getData()) << "no element holds the setting";
    EXPECT_TRUE(stream.resetSetting(SEW_MAX_SPEED));
    EXPECT_NE(before, stream.getData());

    // The layer is emptied first, so whatever it holds afterwards came from the stream. The
    // maximum speed was reset in the stream and stays absent, while the tension returns as 0.25.
    packer->clearPropertyLayer(2);
    stream.applyLayer(*packer, 2);
    EXPECT_EQ(nullptr, layerValue(tree.get(), SEW_MAX_SPEED, 2));
    EXPECT_EQ(0.25F, layerValue(tree->getChild(0), SEW_THREAD_TENSION, 2)->asFloat());
}

TEST_F(Packer, ThePropertyStreamReadsLongDataInPiecesAndRefusesBadCounts) {
    CPropertyStream stream;
    std::string data(1000, '\0');
    // Because 7 and 256 share no factor, the pattern runs through all 256 byte values before it
    // repeats. Zero bytes are among them, so a reader that stopped at a zero would fail the
    // comparison.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
    stream.setData(data);
    CPropertyStream back;
    ASSERT_EQ(SERI::IStreamer::eGood, usptest::fromBinary(usptest::toBinary(stream), back));
    EXPECT_EQ(1000u, back.getByteCount());
    EXPECT_EQ(data, back.getData());

    testsupport::TraceCapture trace;
    CPropertyStream empty;
    CPropertyStream refused;
    EXPECT_NE(SERI::IStreamer::eGood, usptest::fromBinary(usptest::toBinary(empty), refused));
    EXPECT_TRUE(trace.contains("PropertyStream with byte count 0 refused"));
    std::string huge = usptest::toBinary(stream);
    // The data fills the last 1000 bytes and its count the four bytes before them. Four 0xFF bytes
    // read the same in either byte order, so the count is far off on any platform.
    const size_t count = huge.size() - 1000 - 4;
    huge.replace(count, 4, std::string(4, '\xFF'));
    EXPECT_NE(SERI::IStreamer::eGood, usptest::fromBinary(huge, refused));
}

namespace {

// The parameters' EEPROM archive, made on first use by the layer streamer,
// keeps a parameter set for the run.
std::vector<std::string> poolsOtherThanParameterSets() {
    // The filter goes by the block size in the pool's name, built with sizeof so that it follows
    // changes to the class.
    const std::string sets = "CPagedPool(" + std::to_string(sizeof(PARI::CRwParamSet)) + " bytes)";
    std::vector<std::string> lines;
    for (const std::string& line : testsupport::poolsOtherThanParameters())
        if (line.rfind(sets, 0) != 0) lines.push_back(line);
    return lines;
}

// Installs the pool check for the lifetime of the object and removes it in the destructor, so it
// is also taken out when a failed ASSERT leaves the test early.
struct PoolCheckScope {
    PoolCheckScope() { testsupport::FrameworkHarness::setPoolCheck(&poolsOtherThanParameterSets); }
    ~PoolCheckScope() { testsupport::FrameworkHarness::setPoolCheck(nullptr); }
};

class CombinationReceiver : public CMsgUSPCombination::CMsgUSPCombinationReceiver {
public:
    void onMsgUSPCombination(const CMsgUSPCombination& message) override {
        received.push_back(message.getCombination());
    }
    // Holds counted references, so the trees stay alive after the messages that brought them are
    // gone.
    std::vector<ElementPtr> received;
};

}  // namespace

TEST_F(Packer, TheCombinationMessageCarriesTheTreeAndIsNeverDeliveredEmpty) {
    MSGI::IMsgChannel::startDelivery();
    USP::registerCreators();
    // Declared before the threads and therefore destroyed after them, which keeps the check in
    // place while they are torn down.
    PoolCheckScope poolCheck;
    msgitest::Threads threads;
    OMThread* receiverThread = threads.thread("Receiver");
    OMThread* senderThread = threads.thread("Sender");
    std::unique_ptr<CombinationReceiver> receiver;
    // The receiver is created on its own thread and, at the end of the test, destroyed there as
    // well.
    threads.runOn(receiverThread, [&] { receiver = std::make_unique<CombinationReceiver>(); });

    ElementPtr tree = sampleTree();
    threads.runOn(senderThread, [&] {
        CMsgUSPCombination::CMsgUSPCombinationSender sender;
        // A message fresh from the factory has no combination. It is sent first, yet the receiver
        // must end up with one entry only, the tree from the second message.
        sender.send(static_cast<MSGI::IMessage*>(MSGI::IMsgFactory::instance().create("CMsgUSPCombination")));
        // Written and read back, as from a stream.
        CMsgUSPCombination written(tree);
        auto* read = static_cast<CMsgUSPCombination*>(MSGI::IMsgFactory::instance().create("CMsgUSPCombination"));
        EXPECT_EQ(SERI::IStreamer::eGood, usptest::fromXml(usptest::toXml(written), *read));
        sender.send(read);
    });
    // Delivery runs on other threads, so the queues have to be emptied before the test looks at
    // what was received.
    threads.drain();
    ASSERT_EQ(1u, receiver->received.size());
    ElementPtr got = receiver->received[0];
    // The sent tree is adjusted to match what reading does to a tree. This cannot affect the
    // received one, which was built from the XML text and shares no elements with it.
    tree->getProperty(SEW_COMBINATION_REPEAT_COUNT)->setTempLong(0);
    // A read pattern adds the change-offset parameters it lacks.
    for (int32_t i = 0; i < tree->getChildCount(); ++i)
        for (int32_t id : {SEW_CHANGE_PATTERN_OFFSET_X, SEW_CHANGE_PATTERN_OFFSET_Y})
            tree->getChild(i)->setProperty(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(0),
                                                                new PARI::CVariant(-1000000),
                                                                new PARI::CVariant(1000000)));
    EXPECT_EQ(describe(tree.get()), describe(got.get()));
    receiver->received.clear();
    threads.runOn(receiverThread, [&] { receiver.reset(); });
}

}  // namespace usp_tests
