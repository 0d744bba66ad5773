/*
 * Runs hoop descriptions through serialising, loading and hit testing. Records are built by
 * writing out hoops made in a test, or read from the authored folder, and CHoop::getHoop fetches
 * them through the HoopStore that the fixture installs as persistence. The store logs a request
 * before it searches, so tests can check how often getHoop asks as well as what it returns. Loaded
 * hoops are shared between calls, which is why load counts and pointer equality matter here. The
 * HoopRecordTest cases work on hoops directly and need no installed store.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "hgd/cbrannohoop.h"
#include "hgd/choop.h"
#include "seri/istreamer.h"
#include "support/servicetable.h"
#include "support/textstore.h"
#include "support/tracecapture.h"

namespace hgd_tests {

using HGD::CBrannoHoop;
using HGD::CHoop;
using HGD::CLine;
using HGD::CPoint;

namespace {

// Stored hoop records as XML texts by class name and id; without a text the load fails.
class HoopStore : public testsupport::TextStore {
public:
    bool loadObject(SERI::IComplexType& object) override {
        const std::pair<std::string, int> key(object.getClassName(), object.getObjectId());
        // Logged before the lookup, so a request that finds no record counts too; the failed-load
        // test relies on this.
        loads.push_back(key);
        std::string text;
        // A text stored by the test wins over a file of the same key in the directory.
        if (auto it = stored.find(key); it != stored.end()) {
            text = it->second;
        } else if (!directory.empty()) {
            // The name joins class name and id, as in HoopData4.xml. Binary mode passes the line
            // ends on as they are stored.
            std::ifstream file(directory + "/" + key.first + std::to_string(key.second) + ".xml", std::ios::binary);
            if (!file) return false;
            std::ostringstream content;
            content << file.rdbuf();
            text = content.str();
        } else {
            return false;
        }
        // A record that is found can still fail: the result is that of parsing its text into the
        // object.
        return testsupport::loadText(text, object);
    }

    std::map<std::pair<std::string, int>, std::string> stored;
    std::vector<std::pair<std::string, int>> loads;
    std::string directory;  // the authored records when set
};

// A closed polygon through the points, in order.
void drawOutline(CHoop& hoop, const std::vector<CPoint>& corners) {
    for (size_t i = 0; i < corners.size(); ++i) {
        hoop.getOutline()->addLine(new CLine(corners[i], corners[(i + 1) % corners.size()]));
    }
}

// The record of a hoop whose outline is the rectangle of its size.
std::string rectangleRecord(uint16_t type, int16_t width, int16_t height, int32_t verticalOffset) {
    CHoop hoop(type);
    hoop.getSize()->setX(width);
    hoop.getSize()->setY(height);
    hoop.setVerticalOffset(verticalOffset);
    // The corners ignore the vertical offset, so records that differ in the offset alone describe
    // the same rectangle.
    drawOutline(hoop, {CPoint(0, 0), CPoint(width, 0), CPoint(width, height), CPoint(0, height)});
    return testsupport::toXmlEnv(hoop);
}

// The record of a three-part hoop whose parts are rectangles one above the other.
std::string threePartRecord(uint16_t type) {
    CBrannoHoop hoop(type);
    // Serves as the part's vertical offset and as the y of its first edge: 0, 200 and 400. Parts
    // are 100 high, which leaves gaps of 100 between them.
    int16_t top = 0;
    // The order fixes the positions: upper at 0, middle at 200, lower at 400. The hit tests depend
    // on it.
    for (CHoop* part : {hoop.getUpperHoop().get(), hoop.getMiddleHoop().get(), hoop.getLowerHoop().get()}) {
        part->getSize()->setX(100);
        part->getSize()->setY(100);
        part->setVerticalOffset(top);
        drawOutline(*part, {CPoint(0, top), CPoint(100, top), CPoint(100, static_cast<int16_t>(top + 100)),
                            CPoint(0, static_cast<int16_t>(top + 100))});
        top = static_cast<int16_t>(top + 200);
    }
    return testsupport::toXmlEnv(hoop);
}

// The persistence pointer is static and outlives a test, so TearDown clears it before the store
// member is destroyed.
class HoopTest : public ::testing::Test {
protected:
    void SetUp() override { CHoop::setPersistenceForTest(&store); }
    void TearDown() override { CHoop::setPersistenceForTest(nullptr); }

    HoopStore store;
};

}  // namespace

TEST_F(HoopTest, TypesWithoutDescriptionGiveNothingAndLoadNothing) {
    for (int type : {0, 3, 8, 12, 101, 102, 201, 302, 400, -4}) {
        EXPECT_TRUE(CHoop::getHoop(type).isNull()) << type;
    }
    // An empty log shows that these types are turned away before persistence is asked, not after a
    // failed load.
    EXPECT_TRUE(store.loads.empty());
}

TEST_F(HoopTest, ThreePartGroupsShareOneSlotAndOneLoad) {
    // The record is kept under the type of the whole, 6, although the first request below is for
    // the middle part, 9.
    store.stored[{"BrannoHoopData", 6}] = threePartRecord(6);
    MMU::CRcPtr<CHoop> middle = CHoop::getHoop(9);
    ASSERT_FALSE(middle.isNull());
    EXPECT_EQ(middle->getHoopType(), 9);
    MMU::CRcPtr<CHoop> whole = CHoop::getHoop(6);
    auto* threePart = dynamic_cast<CBrannoHoop*>(whole.get());
    ASSERT_NE(threePart, nullptr);
    // Pointers are compared, not contents: a part fetched by its own type must be the very object
    // inside the whole.
    EXPECT_EQ(threePart->getMiddleHoop().get(), middle.get());
    EXPECT_EQ(CHoop::getHoop(7).get(), threePart->getLowerHoop().get());
    EXPECT_EQ(CHoop::getHoop(11).get(), threePart->getUpperHoop().get());
    // Requests for 9, 6, 7 and 11 together lead to this single load.
    EXPECT_EQ(store.loads, (std::vector<std::pair<std::string, int>>{{"BrannoHoopData", 6}}));

    // Upper part 0..100, middle 200..300, lower 400..500; every part's edges were built.
    const std::vector<std::pair<int, int>> answers = {{50, 11}, {250, 9}, {450, 7}, {150, 1}, {600, 1}};
    // y 150 lies in the gap between upper and middle part and y 600 below the lower one. Both
    // answer 1, the value for no hoop.
    for (const auto& [y, type] : answers) {
        EXPECT_EQ(whole->getHoopTypeAt(50, y), type) << y;
        EXPECT_EQ(whole->isInside(50, y), type != 1) << y;
    }
}

TEST_F(HoopTest, ThreePartHoopsOfEachSeriesHaveTheirPartTypes) {
    store.stored[{"BrannoHoopData", 306}] = threePartRecord(306);
    MMU::CRcPtr<CHoop> lower = CHoop::getHoop(307);
    ASSERT_FALSE(lower.isNull());
    EXPECT_EQ(lower->getHoopType(), 307);
    MMU::CRcPtr<CHoop> whole = CHoop::getHoop(306);
    EXPECT_EQ(whole->getHoopType(), 306);
    // The parts keep their numbers within the series: 300 plus 11, 9 and 7 for upper, middle and
    // lower.
    EXPECT_EQ(whole->getHoopTypeAt(50, 50), 311);
    EXPECT_EQ(whole->getHoopTypeAt(50, 250), 309);
    EXPECT_EQ(whole->getHoopTypeAt(50, 450), 307);
    EXPECT_EQ(store.loads, (std::vector<std::pair<std::string, int>>{{"BrannoHoopData", 306}}));
}

TEST_F(HoopTest, RectangleAdmitsExactlyItsSizeWhateverTheVerticalOffset) {
    for (int32_t offset : {0, 40, -40}) {
        // getHoop keeps what it has loaded, so the store is installed again before the record for
        // the next offset is put in.
        CHoop::setPersistenceForTest(&store);
        store.stored[{"HoopData", 4}] = rectangleRecord(4, 200, 100, offset);
        MMU::CRcPtr<CHoop> hoop = CHoop::getHoop(4);
        ASSERT_FALSE(hoop.isNull());
        EXPECT_EQ(hoop->getEdges().size(), 4u);
        // Far places too: their products with the edges' factors pass the 32-bit range.
        for (int x : {INT32_MIN, -100000000, -1, 0, 100, 200, 201, 100000000, INT32_MAX}) {
            for (int y : {INT32_MIN, -100000000, -1, 0, 50, 100, 101, 100000000, INT32_MAX}) {
                // Both ends belong to the hoop: x 0 and 200 are inside, -1 and 201 are outside.
                const bool inside = x >= 0 && x <= 200 && y >= 0 && y <= 100;
                EXPECT_EQ(hoop->isInside(x, y), inside) << offset << ": " << x << ", " << y;
                EXPECT_EQ(hoop->getHoopTypeAt(x, y), inside ? 4 : 1);
            }
        }
    }
}

// An edge holds a line's normal scaled to 1000 and its distance from the centre on the same scale.
// In the first case the line runs 45 degrees and its start lies (10, 0) from the centre, so the
// factors are 707 and -707 and the limit is 10 * 707.1 = 7071. The limit comes from the unrounded
// normal, since 10 * 707 would give 7070. The horizontal line at y 150 gives (150 - 100) * 1000 =
// 50000.
TEST_F(HoopTest, EdgesOfSlopingAndCentredLines) {
    struct Case {
        CPoint start, end;
        int32_t xFactor, yFactor, limit;
    };
    // Size 200 x 200: the reference centre is (100, 100).
    const Case cases[] = {
        {CPoint(110, 100), CPoint(100, 90), 707, -707, 7071},  // centre admitted, the line is the bound
        {CPoint(100, 90), CPoint(110, 100), -707, 707, 7071},  // drawn backwards: the mirrored line
        {CPoint(100, 0), CPoint(100, 200), 1000, 0, 0},        // vertical through the centre
        {CPoint(0, 150), CPoint(200, 150), 0, 1000, 50000},    // horizontal below the centre
        {CPoint(30, 0), CPoint(30, 200), -1000, 0, 70000},     // vertical left of the centre
    };
    for (const Case& c : cases) {
        // A new hoop for each case keeps the edge count at one.
        CHoop hoop(4);
        hoop.getSize()->setX(200);
        hoop.getSize()->setY(200);
        hoop.getOutline()->addLine(new CLine(c.start, c.end));
        // Nothing is loaded here, so the step that builds the edges from the outline is called by
        // hand.
        hoop.onLoaded();
        ASSERT_EQ(hoop.getEdges().size(), 1u);
        EXPECT_EQ(hoop.getEdges()[0].xFactor, c.xFactor);
        EXPECT_EQ(hoop.getEdges()[0].yFactor, c.yFactor);
        EXPECT_EQ(hoop.getEdges()[0].limit, c.limit);
    }
}

TEST_F(HoopTest, EmptyOutlineIsNeverInside) {
    store.stored[{"HoopData", 1}] = testsupport::toXmlEnv(*std::make_unique<CHoop>(1));
    MMU::CRcPtr<CHoop> none = CHoop::getHoop(1);
    // The record loads without a line in its outline. That differs from a type without
    // description, for which getHoop gives null.
    ASSERT_FALSE(none.isNull());
    EXPECT_FALSE(none->isInside(0, 0));
    EXPECT_EQ(none->getHoopTypeAt(0, 0), 1);
}

TEST_F(HoopTest, FailedLoadGivesNothingOnceThenTheUnloadedDescription) {
    testsupport::TraceCapture capture;
    EXPECT_TRUE(CHoop::getHoop(104).isNull());
    EXPECT_TRUE(capture.contains("Unable to load Hoop Data. Data not found."));
    // The failure is remembered: the second call returns a hoop with default values and does not
    // ask the store again.
    MMU::CRcPtr<CHoop> later = CHoop::getHoop(104);
    ASSERT_FALSE(later.isNull());
    EXPECT_FALSE(later->isInside(0, 0));
    EXPECT_EQ(later->getStartPoint()->getX(), 0);
    EXPECT_EQ(store.loads.size(), 1u);
}

TEST_F(HoopTest, DamagedOutlineLoadsWithoutTheBrokenParts) {
    CHoop hoop(5);
    hoop.getSize()->setX(100);
    hoop.getSize()->setY(100);
    drawOutline(hoop, {CPoint(0, 0), CPoint(100, 0), CPoint(100, 100), CPoint(0, 100)});
    // A line without length has no direction to build an edge from. It stays in the outline but
    // adds no edge.
    hoop.getOutline()->addLine(new CLine(CPoint(20, 20), CPoint(20, 20)));
    std::string record = testsupport::toXmlEnv(hoop);
    // One more element of a class the hoop does not make.
    const std::string anchor = "<Lines>\r\n";
    // The anchor has to be found. With npos the sum would wrap round to 8 and the element would
    // land near the start of the text.
    record.insert(record.find(anchor) + anchor.size(), "<Element v=\"CPolygon\">\r\n<X>1 </X>\r\n</Element>\r\n");
    store.stored[{"HoopData", 5}] = record;

    testsupport::TraceCapture capture;
    MMU::CRcPtr<CHoop> loaded = CHoop::getHoop(5);
    ASSERT_FALSE(loaded.isNull());
    // The four sides and the line without length are counted; the inserted CPolygon element is
    // not.
    EXPECT_EQ(loaded->getOutline()->getLineCount(), 5);
    EXPECT_EQ(loaded->getEdges().size(), 4u);
    EXPECT_TRUE(loaded->isInside(50, 50));
    EXPECT_FALSE(loaded->isInside(101, 50));
    EXPECT_TRUE(capture.contains("Hoop type 5"));
}

TEST(HoopRecordTest, RoundTripKeepsEveryAttribute) {
    CHoop hoop(13);
    hoop.getSize()->setX(1500);
    hoop.getSize()->setY(1200);
    hoop.setVerticalOffset(-20);
    hoop.getStartPoint()->assign(CPoint(700, 600));
    hoop.getBobbinChange()->assign(CPoint(750, 0));
    hoop.getHoopCentre()->assign(CPoint(750, 600));
    hoop.getCrossHair()->setColor(0x010203);
    hoop.getGridVertical()->addLine(new CLine(CPoint(100, 0), CPoint(100, 1200)));
    const std::string xml = testsupport::toXmlEnv(hoop);

    HoopStore store;
    store.stored[{"HoopData", 13}] = xml;
    CHoop back(13);
    // Loads straight through the store, so neither getHoop nor its kept hoops take part.
    ASSERT_TRUE(store.loadObject(back));
    // Equal texts cover the attributes left at their defaults too. A value lost while writing
    // would be missing from both texts, hence the direct checks that follow.
    EXPECT_EQ(testsupport::toXmlEnv(back), xml);
    EXPECT_EQ(back.getCrossHair()->getRed(), 1);
    EXPECT_EQ(back.getCrossHair()->getGreen(), 2);
    EXPECT_EQ(back.getCrossHair()->getBlue(), 3);
    EXPECT_EQ(back.getGridVertical()->getLines()[0]->getEndPoint(), CPoint(100, 1200));
}

TEST(HoopRecordTest, TypeWithoutDescriptionAnswersNoHoop) {
    CHoop hoop(3);
    hoop.getSize()->setX(100);
    hoop.getSize()->setY(100);
    drawOutline(hoop, {CPoint(0, 0), CPoint(100, 0), CPoint(100, 100), CPoint(0, 100)});
    hoop.onLoaded();
    // The hoop was made as type 3 but reports 1, while its outline still decides isInside as
    // usual.
    EXPECT_EQ(hoop.getHoopType(), 1);
    EXPECT_TRUE(hoop.isInside(50, 50));
    EXPECT_EQ(hoop.getHoopTypeAt(50, 50), 1);
}

// Every authored record loads; its centre and start point lie inside, and every
// corner of its outline stays within the module's travel when the hoop stands
// at its start point (module X = 1671 + start X - x in 0..2600, module
// Y = 2000 + start Y - y in 0..4060).
TEST_F(HoopTest, AuthoredRecordsLoadAndFitTheModule) {
    store.directory = TQX_APPDATA_DIR;
    std::vector<int> types = {1, 2};
    for (int series : {0, 100, 200, 300}) {
        // Ten types in each of four series, with types 1 and 2 added, make 42 types to load.
        for (int base : {4, 5, 6, 7, 9, 10, 11, 13, 14, 15}) types.push_back(series + base);
    }
    for (int type : types) {
        SCOPED_TRACE(type);
        MMU::CRcPtr<CHoop> hoop = CHoop::getHoop(type);
        ASSERT_FALSE(hoop.isNull());
        EXPECT_EQ(hoop->getHoopType(), type);
        if (type <= 2) {
            EXPECT_EQ(hoop->getOutline()->getLineCount(), 0);
            continue;
        }
        const int startX = hoop->getStartPoint()->getX();
        // The start point's y counts from the vertical offset, while its x is used as it stands.
        const int startY = hoop->getVerticalOffset() + hoop->getStartPoint()->getY();
        EXPECT_TRUE(hoop->isInside(hoop->getHoopCentre()));
        EXPECT_TRUE(hoop->isInside(startX, startY));
        // Compared with 1 and not with the type, because a whole three-part hoop answers with the
        // type of the part that was hit.
        EXPECT_NE(hoop->getHoopTypeAt(startX, startY), 1);
        auto* threePart = dynamic_cast<CBrannoHoop*>(hoop.get());
        std::vector<CHoop*> drawn = {hoop.get()};
        if (threePart != nullptr) {
            // The whole's own outline is not examined; its lines are in the three parts.
            drawn = {threePart->getLowerHoop().get(), threePart->getMiddleHoop().get(),
                     threePart->getUpperHoop().get()};
        }
        for (CHoop* outlined : drawn) {
            EXPECT_GE(outlined->getOutline()->getLineCount(), 3);
            for (const CLine* line : outlined->getOutline()->getLines()) {
                for (const CPoint& corner : {line->getStartPoint(), line->getEndPoint()}) {
                    // With a start X of 700 a corner at x 0 gives 2371. A corner left of x -229
                    // would pass 2600.
                    const int moduleX = 1671 + startX - corner.getX();
                    const int moduleY = 2000 + startY - corner.getY();
                    EXPECT_TRUE(moduleX >= 0 && moduleX <= 2600) << corner.getX();
                    EXPECT_TRUE(moduleY >= 0 && moduleY <= 4060) << corner.getY();
                }
            }
        }
    }
    // Types 6, 7, 9 and 11 of a series share one load, so ten types need seven loads. Four series
    // give 28, and types 1 and 2 add two.
    EXPECT_EQ(store.loads.size(), 30u);
}

}  // namespace hgd_tests
