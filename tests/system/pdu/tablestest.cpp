/*
 * Checks the lookup tables and the smart map: nearest-key search, preparation of step tables,
 * adjustment by index or by input, and the segments of correction tables. Tables are filled by
 * hand through their raw pointer lists, and several are then streamed and read back to show that
 * the content survives. Reading XML creates the elements by class name, so the classes are
 * registered with the global factory once, before the tests run.
 */
#include <gtest/gtest.h>

#include <string>

#include "pdu/cadjustmenttable.h"
#include "pdu/cadjustmenttableentry.h"
#include "pdu/ccorrectiontable.h"
#include "pdu/cobjectfactory.h"
#include "pdu/csmartmap.h"
#include "pdu/csteptable.h"
#include "pdu/csteptablerow.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cbytestream2obj.h"
#include "seri/cglobalfactory.h"
#include "seri/cobj2bytestream.h"
#include "seri/cobj2xmlenvstreamer.h"
#include "seri/cstringbufferreader.h"
#include "seri/cstringbufferwriter.h"
#include "seri/cxmlenv2objstreamer.h"
#include "support/servicetable.h"

namespace pdu_tests {

using namespace PDU;

namespace {

// A static object of this type registers the creators while the program starts. It must stay the
// only place that does so, since a second registration of a class aborts.
struct Registered {
    Registered() {
        CStepTableRow::registerCreator();
        CStepTable::registerCreator();
        CAdjustmentTableEntry::registerCreator();
        CAdjustmentTable::registerCreator();
    }
};
const Registered registered;

// The caller owns the returned table. It is not prepared yet, so its rows can still be streamed
// but lookups fail.
CStepTable* stepTable(std::initializer_list<std::pair<int32_t, double>> rows) {
    auto* t = new CStepTable;
    for (const auto& r : rows) {
        auto* row = new CStepTableRow;
        row->set(r.first, r.second);
        t->getRows().push_back(row);
    }
    return t;
}

std::string toXml(SERI::IComplexType& object) {
    std::string out;
    SERI::CStringBufferWriter writer(&out, nullptr, 0);
    SERI::CObj2XMLENVStreamer s(&writer, nullptr);
    s.streamComplexType(&object);
    // The streamer is still alive when the result is put together, so its output has to be flushed
    // into the string first.
    s.flush();
    return "<root>" + out + "</root>";
}

int32_t fromXml(const std::string& text, SERI::IComplexType& object) {
    SERI::CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer s(&reader, nullptr);
    s.streamComplexType(&object);
    return s.getState();
}

}  // namespace

TEST(SmartMapTest, NearestKeyLargerWinsTies) {
    CSmartMap<int32_t, int32_t> m;
    EXPECT_EQ(m.find(3), nullptr);
    // Inserted out of order on purpose. find() sorts the map when needed, which is why isSorted()
    // holds after the loop and fails again after the next insert.
    for (int32_t k : {40, 0, 10, 20, 30}) m.insert(k, k * 2);
    struct Case {
        int32_t x, key;
    } cases[] = {{-100, 0}, {0, 0},   {4, 0},   {5, 10},  {6, 10},   {14, 10},
                 {15, 20},  {25, 30}, {35, 40}, {39, 40}, {1000, 40}};
    // Keys outside the range get the first or last entry. Halfway between two keys the larger
    // wins: 5 lies between 0 and 10 and finds 10, while 4 finds 0.
    for (const Case& c : cases) {
        const auto* e = m.find(c.x);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->first, c.key) << c.x;
    }
    EXPECT_TRUE(m.isSorted());
    m.insert(-5, 1);
    EXPECT_FALSE(m.isSorted());
    EXPECT_EQ(m.find(-4)->first, -5);
    // Compares many map sizes with a formula, so that odd and even counts and both ends of the
    // search are covered. For x = 14 it gives (14 + 5) / 10 * 10 = 10, for x = 15 it gives 20.
    // Values up to 0 are handled apart because integer division truncates towards 0.
    for (int n = 2; n <= 40; ++n) {
        CSmartMap<int32_t, int32_t> g;
        for (int i = 0; i < n; ++i) g.insert(i * 10, i);
        for (int x = -15; x <= n * 10 + 5; ++x) {
            const int32_t expected = x <= 0 ? 0 : (x >= (n - 1) * 10 ? (n - 1) * 10 : ((x + 5) / 10) * 10);
            EXPECT_EQ(g.find(x)->first, expected) << n << " " << x;
        }
    }
}

TEST(StepTableTest, LookupsAfterPrepare) {
    std::unique_ptr<CStepTable> t(stepTable({{0, 0.0}, {100, 1.5}}));
    int32_t step = 0;
    double pos = 0.75;
    EXPECT_FALSE(t->getStepForPosition(pos, step)) << "not prepared";
    EXPECT_DOUBLE_EQ(pos, 0.75);
    // prepare() takes the rows over into the lookup form and leaves the row list empty.
    ASSERT_TRUE(t->prepare());
    EXPECT_TRUE(t->getRows().empty());
    // The position is both input and output: 0.75 is halfway between 0.0 and 1.5, the larger one
    // wins, and pos becomes the table's own 1.5.
    EXPECT_TRUE(t->getStepForPosition(pos, step));
    EXPECT_EQ(step, 100);
    EXPECT_DOUBLE_EQ(pos, 1.5);
    pos = 0.7;
    t->getStepForPosition(pos, step);
    EXPECT_EQ(step, 0);
    // The step is replaced as well: 250 lies beyond the table and comes back as the last step,
    // 100.
    step = 250;
    EXPECT_TRUE(t->getPositionForStep(step, pos));
    EXPECT_DOUBLE_EQ(pos, 1.5);
    EXPECT_EQ(step, 100);
    step = -5;
    t->getPositionForStep(step, pos);
    EXPECT_DOUBLE_EQ(pos, 0.0);
    EXPECT_EQ(step, 0);

    std::unique_ptr<CStepTable> empty(stepTable({}));
    empty->prepare();
    EXPECT_FALSE(empty->getPositionForStep(step, pos));
}

TEST(StepTableTest, LoadsThroughTheGlobalFactory) {
    // Not prepared, because prepare() would empty the rows that are to be written.
    std::unique_ptr<CStepTable> t(stepTable({{0, 0.0}, {100, 1.5}}));
    const std::string xml = toXml(*t);
    EXPECT_NE(xml.find("<Table>\r\n<Element v=\"CStepTableRow\">\r\n<Step>0 </Step>\r\n<PositionMm>0.000000e+000 "),
              std::string::npos)
        << xml;
    CStepTable back;
    ASSERT_EQ(fromXml(xml, back), SERI::IStreamer::eGood);
    ASSERT_EQ(back.getRows().size(), 2u);
    EXPECT_EQ(back.getRows()[1]->getStep(), 100);

    // Each create() yields a new object that the caller must delete. Names are compared with their
    // case, as the last check shows.
    std::unique_ptr<SERI::IComplexType> a(SERI::CGlobalFactory::getInstance()->create("CStepTable"));
    std::unique_ptr<SERI::IComplexType> b(SERI::CGlobalFactory::getInstance()->create("CStepTable"));
    EXPECT_NE(a, nullptr);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(SERI::CGlobalFactory::getInstance()->create("csteptable"), nullptr);
}

TEST(GlobalFactoryDeathTest, SecondRegistrationIsFatal) {
    EXPECT_DEATH(CStepTable::registerCreator(), "Assertion failed");
}

TEST(AdjustmentTableTest, ByResolution) {
    CAdjustmentTable t;
    t.setRange(100, 200);
    t.setResolution(10);
    // Eleven entries cover 100 to 200 in steps of 10. The input 155 gives the index (155 - 100) /
    // 10 = 5 and so the output 35; 95 and 250 are first limited to the range and use entries 0 and
    // 10.
    for (int i = 0; i <= 10; ++i) {
        auto* e = new CAdjustmentTableEntry;
        e->set(i, 0, i * 7);
        t.getEntries().push_back(e);
    }
    struct Case {
        int32_t in, out;
    } cases[] = {{95, 0}, {100, 0}, {155, 35}, {250, 70}};
    for (const Case& c : cases) {
        int32_t out = -1;
        EXPECT_TRUE(t.lookup(c.in, out));
        EXPECT_EQ(out, c.out) << c.in;
    }
    // resize() drops only the pointers, so the surplus entries are deleted beforehand. Then 190
    // gives index 9 with three entries left: the lookup fails and leaves out untouched.
    for (size_t i = 3; i < t.getEntries().size(); ++i) delete t.getEntries()[i];
    t.getEntries().resize(3);
    int32_t out = -1;
    EXPECT_FALSE(t.lookup(190, out)) << "index beyond the entries";
    EXPECT_EQ(out, -1);
}

TEST(AdjustmentTableTest, WithoutResolutionAndStoredZero) {
    CAdjustmentTable t;
    t.setRange(0, 100);
    for (auto [in, out] : {std::pair{10, 1}, std::pair{20, 2}}) {
        auto* e = new CAdjustmentTableEntry;
        e->set(0, in, out);
        t.getEntries().push_back(e);
    }
    struct Case {
        int32_t in, out;
    } cases[] = {{5, 1}, {10, 2}, {15, 2}, {25, 2}, {0, 1}};
    // Without a resolution the first entry whose input is greater than the value answers, and the
    // last entry if there is none. So 5 finds 1, 10 already finds 2, and 25 finds 2 as well.
    for (const Case& c : cases) {
        int32_t out = -1;
        t.lookup(c.in, out);
        EXPECT_EQ(out, c.out) << c.in;
    }
    const std::string xml = toXml(t);
    EXPECT_NE(xml.find("<Resolution>0 </Resolution>"), std::string::npos);
    CAdjustmentTable back;
    // Set beforehand to show that reading overwrites it with the stored 0.
    back.setResolution(5);
    ASSERT_EQ(fromXml(xml, back), SERI::IStreamer::eGood);
    int32_t index = 0;
    EXPECT_FALSE(back.computeIndex(50, index)) << "a stored 0 reads as no resolution";
}

TEST(CorrectionTableTest, SegmentsAndFactory) {
    CCorrectionTable t("CTensionSector", 1);
    for (auto [target, setting] : {std::pair{0.0, 10.0}, std::pair{10.0, 30.0}, std::pair{20.0, 40.0}}) {
        auto* p = new CCorrectionTable::CKeyValuePair;
        p->set(target, setting);
        t.getPairs().push_back(p);
    }
    // A segment is numbered by the last pair whose target is not above the value: 10 belongs to
    // segment 1, -5 lies before the first pair and gives -1, and 25 gives the last index, 2.
    EXPECT_EQ(t.findSegment(-5), -1);
    EXPECT_EQ(t.findSegment(5), 0);
    EXPECT_EQ(t.findSegment(10), 1);
    EXPECT_EQ(t.findSegment(25), 2);
    // Filling the pairs by hand does not make a table valid; reading it from a stream does, as the
    // second table shows.
    EXPECT_FALSE(t.isValid());

    std::string data;
    {
        SERI::CBinaryBufferWriter w(&data, nullptr, 0);
        SERI::CObj2ByteStream s(&w, nullptr);
        s.streamComplexType(&t);
    }
    CCorrectionTable back("CTensionSector");
    SERI::CBinaryBufferReader r(data.data(), static_cast<int32_t>(data.size()));
    SERI::CByteStream2Obj s(&r, nullptr);
    s.streamComplexType(&back);
    EXPECT_EQ(s.getState(), SERI::IStreamer::eGood);
    EXPECT_TRUE(back.isValid());
    ASSERT_EQ(back.getCount(), 3);
    EXPECT_DOUBLE_EQ(back.getPair(2).getSetting(), 40.0);

    EXPECT_EQ(CObjectFactory::getInstance()->create("Other"), nullptr);
    std::unique_ptr<SERI::IComplexType> pair(CObjectFactory::getInstance()->create("KeyValuePair"));
    EXPECT_NE(pair, nullptr);
}

TEST(CorrectionTableDeathTest, ZeroIdAndBadIndex) {
    // An id of 0 aborts, while leaving the id out is accepted. The new table has no pairs, so even
    // index 0 is out of range.
    EXPECT_DEATH(CCorrectionTable("x", 0), "Assertion failed");
    CCorrectionTable t("x");
    EXPECT_DEATH(t.getPair(0), "Assertion failed");
}

}  // namespace pdu_tests
