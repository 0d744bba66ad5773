// The stitch recalculation: parameters, moves and their pieces, the end of the
// output, how runs are recognised and how they come out resized.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "esp/iespdataprovider.h"
#include "esp/recalccore.h"

namespace esp_tests {

namespace espcoretest {

using ESP::CRecalcParameters;

struct Rec {
    int dx;
    int dy;
    int code;
    bool operator==(const Rec&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rec& r) {
    return out << "(" << r.dx << "," << r.dy << "," << r.code << ")";
}

// Hands out the records (codes as the processor translated them) and keeps what comes back.
class Records : public ESP::IEspDataProvider {
public:
    explicit Records(std::vector<Rec> input) : input_(std::move(input)) {}
    bool getNextStitch(int32_t& x, int32_t& y, int32_t codes[5]) override {
        if (next_ >= input_.size()) return false;
        x = input_[next_].dx;
        y = input_[next_].dy;
        for (int i = 0; i < 5; ++i) codes[i] = 0;
        codes[0] = input_[next_].code;
        ++next_;
        return true;
    }
    void putStitch(int8_t x, int8_t y, int32_t code) override { output.push_back({x, y, code}); }

    std::vector<Rec> output;

private:
    std::vector<Rec> input_;
    size_t next_ = 0;
};

std::vector<Rec> recalc(const std::vector<Rec>& input, float sx, float sy, float spacing = 1.0f, float length = 0.0f) {
    Records records(input);
    ESP::recalcDesignStitches(sx, sy, spacing, length, records);
    return records.output;
}

// The moves of the output that go somewhere, without the end record.
std::vector<Rec> moves(const std::vector<Rec>& out) {
    std::vector<Rec> m;
    for (const Rec& r : out) {
        if ((r.dx != 0 || r.dy != 0) && r.code != 3) m.push_back(r);
    }
    return m;
}

double lengthMm(const Rec& r) { return std::hypot(r.dx, r.dy) / 10.0; }

struct Position {
    int x = 0;
    int y = 0;
};

Position endOf(const std::vector<Rec>& out) {
    Position p;
    for (const Rec& r : out) p.x += r.dx, p.y += r.dy;
    return p;
}

// count equal stitches of the move, then the end of the data.
std::vector<Rec> line(int count, int dx, int dy) {
    std::vector<Rec> r(static_cast<size_t>(count), Rec{dx, dy, 0});
    r.push_back({0, 0, 3});
    return r;
}

// A satin column along x: stitches across (width in 0.1 mm) advancing by step each.
std::vector<Rec> column(int stitches, int step, int width) {
    std::vector<Rec> r;
    for (int i = 0; i < stitches; ++i) r.push_back({step, i % 2 == 0 ? width : -width, 0});
    r.push_back({0, 0, 3});
    return r;
}

TEST(RecalcParameters, ScaleSpacingAndStitchLengthRules) {
    struct Case {
        float sx, sy, spacing, length;
        float wantX, wantY, wantSpacing;
        bool changed;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, false},
        {0.005f, 3.5f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, false},  // outside 0.01..3.0: no resize
        {3.0f, 0.01f, 1.0f, 0.0f, 3.0f, 0.01f, 1.0f, true},   // the limits themselves are used
        {1.0f, 1.0f, 1.0f, 4.0f, 1.01f, 1.01f, 1.0f, true},   // a stitch length needs a resize
        {2.0f, 1.0f, 1.0f, 4.0f, 2.0f, 1.0f, 1.0f, true},
        {1.0f, 1.0f, 0.05f, 0.0f, 1.0f, 1.0f, 0.1f, true},
        {1.0f, 1.0f, 5.0f, 0.0f, 1.0f, 1.0f, 4.0f, true},
        {NAN, INFINITY, NAN, NAN, 1.0f, 1.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sx << " " << c.sy << " " << c.spacing << " " << c.length);
        const CRecalcParameters p = ESP::setRecalcParameters(c.sx, c.sy, c.spacing, c.length);
        EXPECT_EQ(p.scaleX, c.wantX);
        EXPECT_EQ(p.scaleY, c.wantY);
        EXPECT_EQ(p.columnSpacingFactor, c.wantSpacing);
        EXPECT_EQ(p.fillSpacingFactor, c.wantSpacing);
        EXPECT_EQ(p.changed, c.changed);
        EXPECT_FLOAT_EQ(p.meanScale, (c.wantX + c.wantY) / 2);
        EXPECT_EQ(p.longestMove, 127.0f);
    }
    const CRecalcParameters given = ESP::setRecalcParameters(1.0f, 1.0f, 1.0f, 4.0f);
    EXPECT_TRUE(given.stitchLengthGiven);
    EXPECT_EQ(given.stitchLength, 4.0f);
    const CRecalcParameters none = ESP::setRecalcParameters(1.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_FALSE(none.stitchLengthGiven);
    EXPECT_FLOAT_EQ(none.stitchLength, 12.2f);
}

TEST(RecalcOutput, LongMovesLeaveAsJumpPiecesCarryingTheRounding) {
    struct Case {
        const char* name;
        std::vector<Rec> input;
        float scale;
        std::vector<Rec> want;  // the output between the first zero move and the end
    };
    const Case cases[] = {
        {"300 in three", {{100, 0, 0}, {0, 0, 3}}, 3.0f, {{100, 0, 1}, {100, 0, 1}, {100, 0, 0}}},
        {"254 in two", {{127, 0, 0}, {0, 0, 3}}, 2.0f, {{127, 0, 1}, {127, 0, 0}}},
        {"127 diagonal in one", {{127, 127, 0}, {0, 0, 3}}, 1.0f, {{127, 127, 0}}},
        {"100 across three pieces", {{120, 40, 0}, {0, 0, 3}}, 2.5f, {{100, 33, 1}, {100, 34, 1}, {100, 33, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Rec> out = recalc(c.input, c.scale, c.scale);
        ASSERT_GE(out.size(), 2u);
        EXPECT_EQ(out.front(), (Rec{0, 0, 0}));  // every output begins with a zero move
        EXPECT_EQ(out.back(), (Rec{0, 0, 3}));
        EXPECT_EQ(moves(out), c.want);
    }
}

TEST(RecalcOutput, EveryOutputEndsWithTheEndRecord) {
    const std::vector<std::vector<Rec>> inputs = {
        {},                                   // no stitch at all
        {{0, 0, 3}},                          // only the end
        {{10, 0, 0}, {10, 0, 0}},             // ends with a moving stitch, no end record
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},    // zero moves only
        {{50, 0, 1}, {10, 0, 0}, {0, 0, 3}},  // a jump first
    };
    for (const auto& input : inputs) {
        const std::vector<Rec> out = recalc(input, 1.5f, 1.5f);
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out.back(), (Rec{0, 0, 3}));
        EXPECT_EQ(std::count(out.begin(), out.end(), Rec{0, 0, 3}), 1);
    }
    EXPECT_EQ(recalc({}, 1.0f, 1.0f), (std::vector<Rec>{{0, 0, 3}}));
}

TEST(RecalcOutput, FunctionCodesArriveOnTheMoveIntoTheirPlace) {
    // A colour change, a trim-marked jump (88) and a zero move inside the design.
    const std::vector<Rec> input = {{20, 0, 0}, {20, 0, 0}, {0, 20, 2}, {20, 0, 0}, {30, 0, 88},
                                    {20, 0, 0}, {0, 0, 0},  {20, 0, 0}, {0, 0, 3}};
    const std::vector<Rec> out = recalc(input, 1.0f, 1.0f);  // nothing changed: copied
    std::vector<Rec> coded;
    for (const Rec& r : out) {
        if (r.code != 0) coded.push_back(r);
    }
    EXPECT_EQ(coded, (std::vector<Rec>{{0, 20, 2}, {30, 0, 88}, {0, 0, 3}}));
    const Position end = endOf(out);
    EXPECT_EQ(end.x, 130);
    EXPECT_EQ(end.y, 20);
}

TEST(RecalcOutput, AJumpFollowedByStitchesIsAnOrdinaryMove) {
    const std::vector<Rec> input = {{10, 0, 0}, {60, 0, 1}, {10, 0, 0}, {10, 0, 0}, {0, 0, 3}};
    const std::vector<Rec> out = recalc(input, 1.5f, 1.5f);
    EXPECT_EQ(moves(out), (std::vector<Rec>{{15, 0, 0}, {105, 0, 0}, {15, 0, 0}}));
    // Longer than 12.7 mm, the move is split into jump pieces.
    EXPECT_EQ(moves(recalc(input, 2.0f, 2.0f)), (std::vector<Rec>{{20, 0, 0}, {70, 0, 1}, {70, 0, 0}, {20, 0, 0}}));
}

TEST(RecalcOutput, ATrailingJumpIsWrittenAsJumpPiecesToTheEnd) {
    const std::vector<Rec> out = recalc({{10, 0, 0}, {10, 0, 0}, {100, 0, 1}, {0, 0, 3}}, 3.0f, 3.0f);
    const Position end = endOf(out);
    EXPECT_EQ(end.x, 360);
    const std::vector<Rec> m = moves(out);
    ASSERT_GE(m.size(), 3u);
    EXPECT_EQ(m.back().code, 1);  // the final move into the end position is a jump
}

TEST(RecalcRuns, AStraightRunKeepsItsStitchLength) {
    // Equal 3 mm stitches enlarged by 2: about 3 mm each, twice as many. At
    // 1.25 the half stitch left at the end is spread over the last stitches.
    struct Case {
        float scale;
        double stitches;
    };
    for (const Case& c : {Case{2.0f, 20.0}, Case{1.25f, 12.0}}) {
        SCOPED_TRACE(c.scale);
        const std::vector<Rec> out = recalc(line(10, 30, 0), c.scale, c.scale);
        const std::vector<Rec> m = moves(out);
        EXPECT_NEAR(static_cast<double>(m.size()), c.stitches, 0.5);
        for (size_t i = 0; i < m.size(); ++i) EXPECT_NEAR(lengthMm(m[i]), 3.0, 0.4) << i;
        EXPECT_EQ(endOf(out).x, static_cast<int>(300 * c.scale));
        EXPECT_EQ(endOf(out).y, 0);
    }
}

TEST(RecalcRuns, ABendOfFiftyDegreesEndsAStraightRunAtTheCorner) {
    // Five 3 mm stitches along x, then five turned by 50 degrees.
    std::vector<Rec> input(5, Rec{30, 0, 0});
    const int bx = static_cast<int>(std::lround(30 * std::cos(50 * M_PI / 180)));
    const int by = static_cast<int>(std::lround(30 * std::sin(50 * M_PI / 180)));
    for (int i = 0; i < 5; ++i) input.push_back({bx, by, 0});
    input.push_back({0, 0, 3});
    const std::vector<Rec> out = recalc(input, 2.0f, 2.0f);
    // The output passes through the enlarged corner (300, 0).
    Position p;
    bool corner = false;
    for (const Rec& r : out) {
        p.x += r.dx;
        p.y += r.dy;
        if (p.x == 300 && p.y == 0) corner = true;
    }
    EXPECT_TRUE(corner);
    EXPECT_EQ(endOf(out).x, 2 * (150 + 5 * bx));
    EXPECT_EQ(endOf(out).y, 2 * 5 * by);
}

TEST(RecalcRuns, AGivenStitchLengthSubdividesLongerStitchesOnly) {
    struct Case {
        int dx;
        float scale;
        int piecesPerStitch;
    };
    const Case cases[] = {
        {125, 2.0f, 3},  // 25 mm at 10 mm: three stitches of 8.33 mm
        {83, 1.2f, 2},   // 9.96 mm: more than 10 - 0.05, subdivided
        {66, 1.5f, 1},   // 9.9 mm: kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        const std::vector<Rec> out = recalc(line(3, c.dx, 0), c.scale, c.scale, 1.0f, 10.0f);
        const std::vector<Rec> m = moves(out);
        ASSERT_EQ(m.size(), static_cast<size_t>(3 * c.piecesPerStitch));
        const double stitch = c.dx * c.scale / 10.0;
        for (const Rec& r : m) EXPECT_NEAR(lengthMm(r), stitch / c.piecesPerStitch, 0.11);
    }
}

// The x positions of the column's side-1 penetrations (y near 0).
std::vector<int> sideOne(const std::vector<Rec>& out) {
    std::vector<int> xs;
    Position p;
    for (const Rec& r : out) {
        p.x += r.dx;
        p.y += r.dy;
        if ((r.dx != 0 || r.dy != 0) && std::abs(p.y) <= 2) xs.push_back(p.x);
    }
    return xs;
}

double meanGap(const std::vector<int>& xs) {
    if (xs.size() < 2) return 0.0;
    return static_cast<double>(xs.back() - xs.front()) / static_cast<double>(xs.size() - 1);
}

TEST(RecalcRuns, AColumnEnlargedAlongItsLengthKeepsItsRungSpacing) {
    // 4 mm wide, rungs 0.4 mm apart on each side.
    const std::vector<Rec> input = column(40, 2, 40);
    const std::vector<Rec> same = recalc(input, 1.5f, 1.0f, 1.0f);
    const std::vector<Rec> dense = recalc(input, 1.5f, 1.0f, 0.5f);
    const double inputGap = meanGap(sideOne(recalc(input, 1.0f, 1.0f)));
    ASSERT_NEAR(inputGap, 4.0, 0.01);
    EXPECT_NEAR(meanGap(sideOne(same)), 4.0, 0.4);
    EXPECT_NEAR(static_cast<double>(moves(same).size()), 1.5 * 40, 4.0);
    EXPECT_NEAR(meanGap(sideOne(dense)), 2.0, 0.3);
    EXPECT_NEAR(static_cast<double>(moves(dense).size()), 2 * moves(same).size(), 6.0);
    for (const auto& out : {same, dense}) {
        EXPECT_EQ(endOf(out).x, 120);  // 40 stitches of 0.2 mm, enlarged by 1.5
        EXPECT_EQ(endOf(out).y, 0);
    }
}

TEST(RecalcRuns, TheRestAtTheEndOfAColumnIsSpreadOverItsLastRungs) {
    // Rungs 1.0 mm apart over 20 mm, enlarged along the column to a length
    // that is no whole number of rungs: the short last gap is shared with
    // the rungs before it instead of bunching the last two rungs.
    for (float scale : {1.5079f, 1.62f}) {
        SCOPED_TRACE(scale);
        std::vector<int> xs = sideOne(recalc(column(40, 5, 40), scale, 1.0f));
        xs.pop_back();  // the column's own last stitch, past its last rung
        ASSERT_GT(xs.size(), 20u);
        for (size_t i = 1; i < xs.size(); ++i) {
            EXPECT_GE(xs[i] - xs[i - 1], 8) << i;
            EXPECT_LE(xs[i] - xs[i - 1], 12) << i;
        }
    }
}

TEST(RecalcRuns, ARungSpacingOfPointZeroNineOrLessPlacesNoNewRungs) {
    // Rungs 0.2 mm apart at spacing factor 0.4: 0.08 mm; the column is copied.
    const std::vector<Rec> input = column(20, 1, 40);
    const std::vector<Rec> out = recalc(input, 1.0f, 1.0f, 0.4f);
    std::vector<Rec> want = {{0, 0, 0}};
    want.insert(want.end(), input.begin(), input.end() - 1);
    want.push_back({0, 0, 3});
    EXPECT_EQ(moves(out), moves(want));
}

// Fill rows of five 4 mm stitches, 0.4 mm apart, alternating direction.
std::vector<Rec> fillArea(int rows) {
    std::vector<Rec> r;
    for (int row = 0; row < rows; ++row) {
        const int dir = row % 2 == 0 ? 1 : -1;
        for (int i = 0; i < 5; ++i) r.push_back({40 * dir, row > 0 && i == 0 ? 4 : 0, 0});
    }
    r.push_back({0, 0, 3});
    return r;
}

// How often the output turns back along x.
int reversals(const std::vector<Rec>& out) {
    int count = 0;
    int last = 0;
    for (const Rec& r : moves(out)) {
        const int sign = r.dx > 0 ? 1 : (r.dx < 0 ? -1 : 0);
        if (sign != 0 && last != 0 && sign != last) ++count;
        if (sign != 0) last = sign;
    }
    return count;
}

TEST(RecalcRuns, AFillAreaKeepsItsRowSpacingAndStitchLength) {
    const std::vector<Rec> input = fillArea(10);
    ASSERT_EQ(reversals(recalc(input, 1.0f, 1.0f)), 9);
    const std::vector<Rec> out = recalc(input, 2.0f, 2.0f);
    // Twice as many rows, filled at 4 mm: at least three of five stitches per row.
    EXPECT_NEAR(reversals(out), 19, 2);
    int regular = 0;
    const std::vector<Rec> m = moves(out);
    for (const Rec& r : m) {
        if (std::abs(lengthMm(r) - 4.0) < 0.15) ++regular;
    }
    EXPECT_GT(regular, 19 * 3);
    // Neighbouring rows are staggered: penetrations a quarter and three
    // quarters of a stitch from the rows' left ends, by turns.
    std::vector<std::vector<int>> rows(1);
    Position p;
    int last = 0;
    for (const Rec& r : m) {
        p.x += r.dx;
        p.y += r.dy;
        const int sign = r.dx > 0 ? 1 : -1;
        if (last != 0 && sign != last) rows.emplace_back();
        last = sign;
        rows.back().push_back(p.x);
    }
    ASSERT_GE(rows.size(), 4u);
    auto phase = [](const std::vector<int>& xs) {
        const int inner = *std::min_element(xs.begin(), xs.end(), [](int a, int b) {
            return (a < 5 ? 1000 : a) < (b < 5 ? 1000 : b);  // the first penetration past the left end
        });
        return inner % 40;
    };
    EXPECT_NE(phase(rows[1]), phase(rows[2]));
    EXPECT_EQ(phase(rows[1]), phase(rows[3]));
    EXPECT_EQ(endOf(out).x, endOf(recalc(input, 1.0f, 1.0f)).x * 2);
}

TEST(RecalcRuns, ZigzagsOfChangingLengthAreRegeneratedByRows) {
    // Legs jumping between 2 and 9 mm are a fill area of single-stitch rows:
    // spread by 2 along the rows' advance, it keeps its row spacing.
    std::vector<Rec> input;
    for (int i = 0; i < 20; ++i) {
        const int len = i % 4 < 2 ? 20 : 90;
        input.push_back({2, i % 2 == 0 ? len : -len, 0});
    }
    input.push_back({0, 0, 3});
    const std::vector<Rec> out = recalc(input, 2.0f, 1.0f);
    EXPECT_GT(moves(out).size(), 30u);
    EXPECT_EQ(endOf(out).x, 80);
}

// The kinds of the segments a run regenerates (segments of more than three points).
class Kinds : public ESP::IRecalcRunObserver {
public:
    void segmentRecognised(ESP::ERunKind kind, int points) override {
        if (points > 3) kinds.push_back(kind);
    }
    std::vector<ESP::ERunKind> kinds;
};

std::vector<ESP::ERunKind> kindsOf(const std::vector<Rec>& input, float sx, float sy, float spacing = 1.0f) {
    Records records(input);
    Kinds kinds;
    ESP::recalcDesignStitches(sx, sy, spacing, 0.0f, records, &kinds);
    return kinds.kinds;
}

// The stitches between the given points (0.1 mm), then the end of the data.
std::vector<Rec> through(const std::vector<Position>& points) {
    std::vector<Rec> r;
    Position at;
    for (const Position& p : points) {
        r.push_back({p.x - at.x, p.y - at.y, 0});
        at = p;
    }
    r.push_back({0, 0, 3});
    return r;
}

// Where the output goes, move by move.
std::vector<Position> positions(const std::vector<Rec>& out) {
    std::vector<Position> at;
    Position p;
    for (const Rec& r : out) {
        p.x += r.dx;
        p.y += r.dy;
        if (r.dx != 0 || r.dy != 0) at.push_back(p);
    }
    return at;
}

using ESP::ERunKind;

TEST(RecalcRecognition, ColumnsFillsStraightRunsAndCurves) {
    // Zigzags 0.2 mm apart: legs of equal length are a satin column, legs
    // jumping between 2 and 9 mm single-stitch rows of a fill area.
    std::vector<Position> satin;
    std::vector<Position> rows;
    for (int i = 1; i <= 30; ++i) {
        satin.push_back({2 * i, i % 2 == 0 ? 0 : 40});
        rows.push_back({2 * i, i % 2 == 0 ? 0 : (i % 4 == 1 ? 20 : 90)});
    }
    // A column whose last leg bends by 30 degrees into 2 mm stitches along a
    // line goes on as a short run.
    std::vector<Position> bent = satin;
    for (int i = 1; i <= 6; ++i) bent.push_back({60 + 11 * i, -17 * i});
    // A straight row of 4 mm stitches turning back into fill rows continues
    // as the fill area; a curve (bends of 10 degrees) ending the same way ends
    // as a straight run of its own.
    std::vector<Position> curve;
    Position at;
    for (int i = 0; i < 5; ++i) {
        at.x += static_cast<int>(std::lround(40 * std::cos(i * 10 * M_PI / 180)));
        at.y += static_cast<int>(std::lround(40 * std::sin(i * 10 * M_PI / 180)));
        curve.push_back(at);
    }
    for (int row = 1; row < 8; ++row) {
        for (int i = 0; i < 5; ++i) {
            at.x += row % 2 == 1 ? -40 : 40;
            at.y += i == 0 ? 4 : 0;
            curve.push_back(at);
        }
    }
    struct Case {
        const char* name;
        std::vector<Rec> input;
        std::vector<ERunKind> want;
    };
    const Case cases[] = {
        {"satin column", through(satin), {ERunKind::Column}},
        {"single-stitch rows", through(rows), {ERunKind::Fill}},
        {"straight row into fill rows", fillArea(8), {ERunKind::Fill}},
        {"column bending into short stitches", through(bent), {ERunKind::ShortRun}},
        {"curve into fill rows", through(curve), {ERunKind::Straight, ERunKind::Fill}},
        {"straight run", line(10, 30, 0), {ERunKind::Straight}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kindsOf(c.input, 1.5f, 1.5f), c.want);
    }
}

TEST(RecalcRuns, AFillAreaIsLeftAlongItsEdgeAtTheFillStitchLength) {
    // Rows of three 7 mm stitches 0.4 mm apart, each row 3.3 mm further left:
    // the slanted edges. At spacing factor 4 and scale 2 the new rows lie two
    // input rows apart, and the way between them along the edge is longer
    // than the longest single move.
    std::vector<Position> points;
    for (int row = 0; row < 24; ++row) {
        const int left = -33 * row;
        const int y = 4 * row;
        for (int i = 0; i <= 3; ++i) points.push_back({row % 2 == 0 ? left + 70 * i : left + 210 - 70 * i, y});
    }
    const std::vector<Rec> input = through(points);
    ASSERT_EQ(kindsOf(input, 2.0f, 2.0f, 4.0f), std::vector<ERunKind>{ERunKind::Fill});
    const std::vector<Rec> out = recalc(input, 2.0f, 2.0f, 4.0f);
    const std::vector<Rec> m = moves(out);
    EXPECT_GT(m.size(), 24u);
    // Rows start and end up to a quarter stitch further than 7 mm; the way
    // along the edge (the steep moves) keeps to 7 mm. Nothing is a jump.
    for (size_t i = 0; i + 1 < m.size(); ++i) {  // the last move goes to the design's end
        EXPECT_NE(m[i].code, 1) << i;
        EXPECT_LE(lengthMm(m[i]), 8.9) << i;
        if (std::abs(m[i].dy) * 10 > std::abs(m[i].dx)) {
            EXPECT_LE(lengthMm(m[i]), 7.1) << i;
        }
    }
}

TEST(RecalcRuns, AnEnlargedDenseRunEndsWithItsLastRungPushedOutwards) {
    // How far (0.1 mm) the output reaches past the design's end, which is
    // the last rung's side-2 end. Columns of 39 stitches: rungs 0.8 mm apart
    // (0.4 mm steps) or 1.0 mm apart; fill rows 0.8 mm apart end to end.
    // The push is (mean scale - 1) / 2 of the last rung's spacing.
    struct Case {
        const char* name;
        std::vector<Rec> input;
        float sx, sy, spacing;
        bool alongY;
        int want;
    };
    const Case cases[] = {
        {"column enlarged by 3 along", column(39, 4, 40), 3.0f, 1.0f, 1.0f, false, 4},
        {"column enlarged by 1.5", column(39, 4, 40), 1.5f, 1.5f, 1.0f, false, 2},
        {"rungs 1.0 mm apart", column(39, 5, 40), 3.0f, 1.0f, 1.0f, false, 0},
        {"spacing factor 2", column(39, 4, 40), 3.0f, 1.0f, 2.0f, false, 0},
        {"not enlarged", column(39, 4, 40), 1.0f, 1.0f, 0.5f, false, 0},
        {"shrunk", column(39, 4, 40), 0.5f, 1.0f, 1.0f, false, 0},
        {"fill rows enlarged by 2", fillArea(10), 2.0f, 2.0f, 1.0f, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Rec> out = recalc(c.input, c.sx, c.sy, c.spacing);
        const Position end = endOf(out);
        int reach = 0;
        for (const Position& p : positions(out)) reach = std::max(reach, c.alongY ? p.y - end.y : p.x - end.x);
        EXPECT_NEAR(reach, c.want, 1);
    }
}

// The rows of a regenerated fill area: runs of output points on one line.
struct FillRow {
    std::vector<Position> points;  // start, penetrations, end
};

double distanceMm(const Position& a, const Position& b) { return std::hypot(a.x - b.x, a.y - b.y) / 10.0; }

std::vector<FillRow> fillRows(const std::vector<Rec>& out) {
    std::vector<Position> at{Position{}};
    for (const Position& p : positions(out)) at.push_back(p);
    std::vector<FillRow> rows;
    size_t i = 0;
    while (i < at.size()) {
        FillRow row{{at[i]}};
        size_t far = i;
        size_t j = i + 1;
        for (; j < at.size(); ++j) {
            if (far != i) {
                // Off the line from the row's start to its last point, or not
                // farther along it: the next row.
                const double ux = at[far].x - at[i].x;
                const double uy = at[far].y - at[i].y;
                const double off = std::fabs(ux * (at[j].y - at[i].y) - uy * (at[j].x - at[i].x)) / std::hypot(ux, uy);
                const double along = ux * (at[j].x - at[i].x) + uy * (at[j].y - at[i].y);
                if (off > 2.0 || along <= 0.0 || distanceMm(at[j], at[i]) <= distanceMm(at[far], at[i])) break;
            }
            row.points.push_back(at[j]);
            far = j;
        }
        if (row.points.size() == 2 && j < at.size()) {
            ++i;  // a piece of the way along the edge
            continue;
        }
        rows.push_back(row);
        i = j;
    }
    return rows;
}

TEST(RecalcRuns, FillRowsCarryTheirPenetrationPatternToTheNextRow) {
    // Rows 0.8 mm apart of 4 mm stitches from a straight left edge to a
    // ragged right edge (the stitches there 0.5 to 1.9 mm longer), enlarged
    // by 1.5: the rows differ in length by other than whole stitches.
    const int ragged[] = {5, 13, 7, 19, 9, 16, 5, 12, 18, 8, 15, 6, 11, 17, 10, 14};
    std::vector<Position> points;
    for (int k = 0; k < 16; ++k) {
        const int y = 8 * k;
        if (k % 2 == 0) {
            for (int x = 40; x <= 120; x += 40) points.push_back({x, y});
            points.push_back({160 + ragged[k], y});
        } else {
            for (int x = 120; x >= 0; x -= 40) points.push_back({x, y});
        }
    }
    const std::vector<Rec> input = through(points);
    ASSERT_EQ(kindsOf(input, 1.5f, 1.5f), std::vector<ERunKind>{ERunKind::Fill});
    const std::vector<Rec> out = recalc(input, 1.5f, 1.5f);
    const std::vector<FillRow> rows = fillRows(out);
    ASSERT_GE(rows.size(), 12u);
    // The fill stitch length: the most common gap between penetrations.
    std::vector<double> gaps;
    for (const FillRow& row : rows) {
        for (size_t i = 2; i + 1 < row.points.size(); ++i) gaps.push_back(distanceMm(row.points[i - 1], row.points[i]));
    }
    ASSERT_GT(gaps.size(), 20u);
    std::sort(gaps.begin(), gaps.end());
    const double s = gaps[gaps.size() / 2];
    auto within = [s](double a) { return a - s * std::floor(a / s); };  // into 0 .. s
    // The first row starts a quarter or three quarters of a stitch in.
    const double first = within(distanceMm(rows[0].points[0], rows[0].points[1]));
    EXPECT_TRUE(std::fabs(first - s / 4) < 0.15 || std::fabs(first - 3 * s / 4) < 0.15) << first << " of " << s;
    // Seen from the edge where a row starts, the next row's penetrations lie
    // half a stitch off the row's own, however long either row is.
    int compared = 0;
    for (size_t k = 0; k + 1 < rows.size(); ++k) {
        const std::vector<Position>& a = rows[k].points;
        const std::vector<Position>& b = rows[k + 1].points;
        if (a.size() < 4 || b.size() < 4) continue;
        const double last = distanceMm(a.front(), a[a.size() - 2]);
        const double next = distanceMm(b.back(), b[1]);
        const double off = within(next - last + s / 2 + s / 2) - s / 2;  // 0 when staggered
        EXPECT_LT(std::fabs(off), 0.3) << "rows " << k << " and " << k + 1;
        ++compared;
    }
    EXPECT_GE(compared, 10);
}

TEST(RecalcRuns, AColumnOfAlternatelyShortenedRungsKeepsItsPattern) {
    // Side 1 straight, side 2 at 4 and 3 mm by turns; enlarged by 1.5 along
    // its length, the new rungs reach 4 and 3 mm by turns again, none between
    // (placed between the input rungs, they would take widths in between).
    std::vector<Position> points;
    for (int k = 1; k <= 41; ++k) {
        points.push_back({4 * k - 2, k % 2 == 0 ? 30 : 40});
        points.push_back({4 * k, 0});
    }
    const std::vector<Rec> input = through(points);
    ASSERT_EQ(kindsOf(input, 1.5f, 1.0f), std::vector<ERunKind>{ERunKind::Column});
    std::vector<int> ends;
    for (const Position& p : positions(recalc(input, 1.5f, 1.0f))) {
        if (p.y > 10) ends.push_back(p.y);
    }
    ASSERT_GT(ends.size(), 50u);  // more rungs than the input's 41
    int shortened = 0;
    for (size_t i = 0; i < ends.size(); ++i) {
        EXPECT_TRUE(std::abs(ends[i] - 40) <= 2 || std::abs(ends[i] - 30) <= 3) << i << ": " << ends[i];
        if (ends[i] < 35) ++shortened;
        if (i > 0 && i + 1 < ends.size()) {
            EXPECT_NE(ends[i] < 35, ends[i - 1] < 35) << i;
        }
    }
    EXPECT_NEAR(shortened, static_cast<double>(ends.size()) / 2, 1.0);
}

// A closed figure through the corners (0.1 mm), stitched laps times from its
// first corner, after a satin column that gives the rung spacing (0.4 mm)
// and before a stitch away from it.
std::vector<Rec> motif(const std::vector<Position>& corners, int laps) {
    std::vector<Position> points;
    for (int i = 1; i <= 20; ++i) points.push_back({2 * i, i % 2 == 0 ? 0 : 40});
    const Position start = points.back();
    auto at = [&](const Position& c) { return Position{start.x + c.x, start.y + c.y}; };
    for (int lap = 0; lap < laps; ++lap) {
        for (const Position& c : corners) points.push_back(at(c));
    }
    points.push_back(at(corners.front()));
    points.push_back({start.x, start.y - 50});
    return through(points);
}

TEST(RecalcRecognition, AClosedRegularFigureIsAMotif) {
    struct Case {
        const char* name;
        std::vector<Position> corners;  // from the column's end
        bool isMotif;
    };
    const Case cases[] = {
        {"square", {{30, 0}, {30, 30}, {0, 30}, {0, 0}}, true},
        {"slanted rhombus", {{30, 0}, {45, 26}, {15, 26}, {0, 0}}, false},  // turns of 60 and 120 degrees
        {"oblong", {{60, 0}, {60, 25}, {0, 25}, {0, 0}}, false},            // sides in a ratio of 2.4
        {"open figure", {{30, 0}, {30, 30}, {0, 30}, {0, 15}}, false},      // 1.5 mm short of its start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ERunKind> kinds = kindsOf(motif(c.corners, 2), 1.5f, 1.5f);
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), ERunKind::Motif), c.isMotif ? 1 : 0);
    }
}

TEST(RecalcRuns, AMotifIsRedrawnInsideItsScaledFigure) {
    const std::vector<Position> square = {{30, 0}, {30, 30}, {0, 30}, {0, 0}};
    const std::vector<Rec> input = motif(square, 2);
    // The column ends at (4.0, 0); the square lies from there to (7.0, 3.0) and is enlarged by 1.5.
    const std::vector<Position> out = positions(recalc(input, 1.5f, 1.5f));
    int inside = 0;
    for (const Position& p : out) {
        if (p.x >= 60 && p.x <= 105 && p.y >= 0 && p.y <= 45) ++inside;
    }
    // Rows 0.4 mm apart over the 4.5 mm side, four points each, instead of two laps of four.
    EXPECT_GE(inside, 40);
    // The figure closes at its second corner and, being closed, at its fourth.
    for (const Position& c : {Position{105, 45}, Position{60, 0}}) {
        EXPECT_NE(std::find_if(out.begin(), out.end(), [&](const Position& p) { return p.x == c.x && p.y == c.y; }),
                  out.end())
            << c.x << "," << c.y;
    }
    EXPECT_EQ(endOf(recalc(input, 1.5f, 1.5f)).x, endOf(input).x * 3 / 2);
    // Without a change of size the motif is copied: two laps through its corners.
    const std::vector<Position> same = positions(recalc(input, 1.0f, 1.0f, 0.5f));
    EXPECT_EQ(std::count_if(same.begin(), same.end(), [](const Position& p) { return p.x == 70 && p.y == 30; }), 2);
}

TEST(RecalcRuns, LongDesignsOfEveryKindCrossTheBufferWindows) {
    // Shortened-rung columns, motifs, slanted fill rows and straight runs over
    // several windows of the stitch buffer, so that segments meet its ends.
    std::vector<Position> points;
    Position at;
    auto add = [&](int dx, int dy) {
        at.x += dx;
        at.y += dy;
        points.push_back(at);
    };
    while (points.size() < 9000) {
        for (int k = 0; k < 41; ++k)
            add(2, k % 2 == 0 ? 40 : -40 + (k % 4 == 1 ? 10 : 0)), add(2, k % 2 == 0 ? -40 : 40);
        for (int lap = 0; lap < 3; ++lap) add(30, 0), add(0, 30), add(-30, 0), add(0, -30);
        for (int row = 0; row < 30; ++row) {
            for (int i = 0; i < 3; ++i) add(row % 2 == 0 ? 70 : -70, 0);
            add(-33, 4);
        }
        for (int i = 0; i < 20; ++i) add(30, i % 3);
        at = Position{at.x % 1000, at.y % 1000};  // stays near the origin
        points.push_back(at);
    }
    const std::vector<Rec> input = through(points);
    struct Case {
        float sx, sy, spacing, length;
    };
    for (const Case& c : {Case{1.5f, 1.5f, 1.0f, 0.0f}, Case{0.5f, 2.0f, 4.0f, 0.0f}, Case{3.0f, 3.0f, 0.1f, 3.0f}}) {
        SCOPED_TRACE(::testing::Message() << c.sx << " " << c.sy << " " << c.spacing << " " << c.length);
        const std::vector<Rec> out = recalc(input, c.sx, c.sy, c.spacing, c.length);
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out.back(), (Rec{0, 0, 3}));
        const Position end = endOf(out);
        // The design's end, scaled from millimetres in single precision.
        EXPECT_NEAR(end.x, endOf(input).x * c.sx, 1.0);
        EXPECT_NEAR(end.y, endOf(input).y * c.sy, 1.0);
    }
}

TEST(RecalcRuns, WithoutAChangeEverySegmentIsCopied) {
    std::vector<Rec> input = column(10, 2, 40);
    input.insert(input.end() - 1, {{30, 0, 0}, {30, 0, 0}, {30, 0, 0}, {0, 30, 2}, {30, 0, 0}});
    const std::vector<Rec> out = recalc(input, 1.0f, 1.0f);
    std::vector<Rec> want = {{0, 0, 0}};
    want.insert(want.end(), input.begin(), input.end());
    EXPECT_EQ(out, want);
}

// The kinds of the segments a run regenerates, with their points.
class KindsAndPoints : public ESP::IRecalcRunObserver {
public:
    void segmentRecognised(ESP::ERunKind kind, int points) override {
        if (points > 3) seen.emplace_back(kind, points);
    }
    std::vector<std::pair<ESP::ERunKind, int>> seen;
};

TEST(RecalcRecognition, TheStitchesLeadingOnFromAZigzagAreOneStraightRun) {
    // After a satin column only bends above 20 degrees count as corners and
    // the stitch lengths may change: a curve of 10 degree bends that turns
    // back into fill rows joins the fill area, and stitches of 3 and then
    // 10 mm stay one run. Without the column before them both split.
    std::vector<Position> satin;
    for (int i = 1; i <= 30; ++i) satin.push_back({2 * i, i % 2 == 0 ? 0 : 40});
    auto curveIntoRows = [](Position at) {
        std::vector<Position> r;
        for (int i = 0; i < 5; ++i) {
            at.x += static_cast<int>(std::lround(40 * std::cos(i * 10 * M_PI / 180)));
            at.y += static_cast<int>(std::lround(40 * std::sin(i * 10 * M_PI / 180)));
            r.push_back(at);
        }
        for (int row = 1; row < 8; ++row) {
            for (int i = 0; i < 5; ++i) {
                at.x += row % 2 == 1 ? -40 : 40;
                at.y += i == 0 ? 4 : 0;
                r.push_back(at);
            }
        }
        return r;
    };
    auto shortThenLong = [](Position at) {
        std::vector<Position> r;
        for (int i = 0; i < 10; ++i) {
            at.x += i < 5 ? 30 : 100;
            r.push_back(at);
        }
        return r;
    };
    auto after = [&](const std::vector<Position>& lead, const std::vector<Position>& rest) {
        std::vector<Position> all = lead;
        all.insert(all.end(), rest.begin(), rest.end());
        return through(all);
    };
    const Position end = satin.back();
    struct Case {
        const char* name;
        std::vector<Rec> input;
        std::vector<std::pair<ERunKind, int>> want;
    };
    const Case cases[] = {
        {"curve after a column", after(satin, curveIntoRows(end)), {{ERunKind::Column, 31}, {ERunKind::Fill, 41}}},
        {"curve alone", after({}, curveIntoRows({})), {{ERunKind::Straight, 6}, {ERunKind::Fill, 36}}},
        {"3 then 10 mm after a column",
         after(satin, shortThenLong(end)),
         {{ERunKind::Column, 31}, {ERunKind::Straight, 11}}},
        {"3 then 10 mm alone", after({}, shortThenLong({})), {{ERunKind::Straight, 6}, {ERunKind::Straight, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Records records(c.input);
        KindsAndPoints kinds;
        ESP::recalcDesignStitches(1.5f, 1.5f, 1.0f, 0.0f, records, &kinds);
        EXPECT_EQ(kinds.seen, c.want);
    }
}

TEST(RecalcRuns, AFillAreaOfMoreRowsThanTheRowTableHoldsComesOutWhole) {
    // 1500 single-stitch rows of 2 and 9 mm by pairs, 0.2 mm apart, one row
    // of two stitches among them: the area ends at the table's 1000 rows and
    // the rest goes on from there, so no stitch is lost and no jump is needed.
    std::vector<Position> points;
    for (int i = 1; i <= 1500; ++i) {
        const int length = i % 4 < 2 ? 20 : 90;
        if (i == 11) points.push_back({2 * i, 45});
        points.push_back({2 * i, i % 2 == 0 ? 0 : length});
    }
    const std::vector<Rec> input = through(points);
    const std::vector<Rec> out = recalc(input, 1.5f, 1.0f);
    EXPECT_EQ(out.back(), (Rec{0, 0, 3}));
    EXPECT_EQ(endOf(out).x, endOf(input).x * 3 / 2);
    const std::vector<Rec> m = moves(out);
    EXPECT_EQ(std::count_if(m.begin(), m.end(), [](const Rec& r) { return r.code == 1; }), 0);
    for (const Rec& r : m) EXPECT_LE(std::abs(r.dx), 20) << r;
}

TEST(RecalcRuns, AStraightRunFollowsItsStitchesAsTheyShorten) {
    // Stitches of 5 mm, then of 2.5 mm, enlarged by 1.16: the new stitches
    // go from about 5 to about 2.5 mm all along the run, none left out, also
    // where the last new point lies closer to the stitch's start than the
    // shorter stitch length.
    std::vector<Rec> input(5, Rec{0, 50, 0});
    input.insert(input.end(), 8, Rec{0, 25, 0});
    input.push_back({0, 0, 3});
    const std::vector<Rec> out = recalc(input, 1.16f, 1.16f);
    const std::vector<Rec> m = moves(out);
    ASSERT_GT(m.size(), 12u);
    for (size_t i = 0; i < m.size(); ++i) {
        EXPECT_GE(lengthMm(m[i]), 2.0) << i;
        EXPECT_LE(lengthMm(m[i]), 5.5) << i;
    }
    EXPECT_EQ(endOf(out).y, 522);
}

// Rows of five 4 mm stitches across y, 0.4 mm apart along x, from x0 (0.1 mm)
// on, starting upwards at y0 unless down; the points after the start.
std::vector<Position> rowsAcross(int rows, int x0, int y0, bool down) {
    std::vector<Position> r;
    Position at{x0, y0};
    for (int row = 0; row < rows; ++row) {
        const bool up = (row % 2 == 0) != down;
        for (int i = 0; i < 5; ++i) {
            at.x += row > 0 && i == 0 ? 4 : 0;
            at.y += up ? 40 : -40;
            r.push_back(at);
        }
    }
    return r;
}

TEST(RecalcRuns, TheSatinPartOfAFillAreaKeepsItsSatinStitches) {
    // A satin column 4 mm wide (legs 0.2 mm apart) that carries on straight
    // into fill rows 20 mm long, and fill rows that narrow into such a column:
    // one area each. Enlarged by 1.5, the satin part still stitches from edge
    // to edge only, at its own rung spacing, while the rows are filled at
    // their 4 mm stitch length.
    std::vector<Position> widening;
    for (int i = 1; i <= 31; ++i) widening.push_back({2 * i, i % 2 == 0 ? 0 : 40});
    for (int i = 1; i <= 4; ++i) widening.push_back({62, 40 + 40 * i});  // on straight: the first row
    for (const Position& p : rowsAcross(9, 62, 200, true)) widening.push_back(p);
    std::vector<Position> narrowing = rowsAcross(10, 0, 0, false);
    for (int i = 1; i <= 31; ++i) narrowing.push_back({36 + 2 * i, i % 2 == 0 ? 0 : 40});
    struct Case {
        const char* name;
        std::vector<Rec> input;
        int satinFrom, satinTo;  // x of the satin part (0.1 mm)
    };
    const Case cases[] = {
        {"column carrying on into rows", through(widening), 0, 62},
        {"rows narrowing into a column", through(narrowing), 36, 98},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kindsOf(c.input, 1.5f, 1.5f), std::vector<ERunKind>{ERunKind::Fill});
        const std::vector<Rec> out = recalc(c.input, 1.5f, 1.5f);
        std::vector<int> edge;
        std::vector<Position> off;  // satin penetrations off its edges
        int inside = 0;
        for (const Position& p : positions(out)) {
            const bool satin = p.x > c.satinFrom * 3 / 2 + 10 && p.x < c.satinTo * 3 / 2 - 10;
            if (satin) {
                if (std::abs(p.y) > 2 && std::abs(p.y - 60) > 2) off.push_back(p);
                if (std::abs(p.y) <= 2) edge.push_back(p.x);
            } else if (p.y > 70 && p.y < 290) {
                ++inside;  // a penetration inside a fill row
            }
        }
        EXPECT_TRUE(off.empty()) << off.size() << " off the edges, the first at " << off[0].x << "," << off[0].y;
        EXPECT_NEAR(meanGap(edge), 4.0, 0.4);  // legs 0.4 mm apart on each edge, as before
        EXPECT_GT(inside, 8 * 4);
        EXPECT_EQ(endOf(out).x, endOf(c.input).x * 3 / 2);
        EXPECT_EQ(endOf(out).y, endOf(c.input).y * 3 / 2);
    }
}

TEST(RecalcRuns, AFewSatinLegsAmongFillRowsAreFilledWithTheRows) {
    // Six legs 4 mm long (1 mm of column, shorter than the 4 mm fill stitch)
    // between fill rows: one group of rows, the legs redrawn as rows too, so
    // some of their new penetrations lie between the edges.
    std::vector<Position> points = rowsAcross(6, 0, 0, false);
    for (int i = 1; i <= 6; ++i) points.push_back({20 + 2 * i, i % 2 == 0 ? 0 : 40});
    for (const Position& p : rowsAcross(6, 32, 0, false)) points.push_back(p);
    const std::vector<Rec> input = through(points);
    ASSERT_EQ(kindsOf(input, 1.5f, 1.5f), std::vector<ERunKind>{ERunKind::Fill});
    int between = 0;
    for (const Position& p : positions(recalc(input, 1.5f, 1.5f))) {
        if (p.x > 31 && p.x < 47 && p.y > 5 && p.y < 55) ++between;
    }
    EXPECT_GT(between, 0);
}

TEST(RecalcRuns, TheStitchesAfterAFillAreaRunOnFromItsLastStitch) {
    // Fill rows, then six 3 mm stitches up from the last row's end, enlarged
    // by 2. Whichever edge the new rows reach last, the area ends where the
    // input's rows ended (pushed 0.4 mm outwards with the widened last row)
    // and the run after it starts there: its first new point lies 3 mm up
    // from the rows' end, and it keeps 3 mm stitches.
    for (int rows : {9, 10}) {
        SCOPED_TRACE(rows);
        std::vector<Position> points;
        Position at;
        for (int row = 0; row < rows; ++row) {
            for (int i = 0; i < 5; ++i) {
                at.x += row % 2 == 0 ? 40 : -40;
                at.y += row > 0 && i == 0 ? 4 : 0;
                points.push_back(at);
            }
        }
        const Position end = at;
        for (int i = 0; i < 6; ++i) points.push_back({end.x, end.y + 30 * (i + 1)});
        const std::vector<Position> out = positions(recalc(through(points), 2.0f, 2.0f));
        const auto first = std::find_if(out.begin(), out.end(), [&](const Position& p) {
            return std::abs(p.x - 2 * end.x) <= 1 && std::abs(p.y - (2 * end.y + 30)) <= 1;
        });
        ASSERT_NE(first, out.end());
        ASSERT_NE(first, out.begin());
        EXPECT_EQ((first - 1)->x, 2 * end.x);
        EXPECT_NEAR((first - 1)->y, 2 * end.y + 4, 1);
        for (auto p = first + 1; p != out.end(); ++p) {
            EXPECT_NEAR(distanceMm(*(p - 1), *p), 3.0, 0.3) << p->x << "," << p->y;
        }
    }
}

TEST(RecalcRuns, AFillAreaEndsWhereItsInputLeftIt) {
    // Rows of five 4 mm stitches 1 mm apart (too far apart for the last row
    // to be pushed outwards), alternating direction: after an even number of
    // rows the input leaves the area on its start edge (x = 0), after an odd
    // number on the other (x = 20 mm). The new rows, as many more as the
    // scale, end on either edge; the area still ends at the input's last
    // point. When the new row before the last ended on that edge, the last
    // row is not crossed: the way along the edge leads to it. Otherwise the
    // last row crosses to it.
    struct Case {
        int rows;
        float scale;
        bool crossed;
    };
    const Case cases[] = {
        {10, 0.7f, false}, {10, 0.8f, true},  {10, 1.5f, false}, {10, 2.5f, false},
        {11, 0.7f, true},  {11, 0.8f, false}, {11, 1.5f, false}, {11, 2.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rows << " rows at scale " << c.scale);
        std::vector<Rec> input;
        for (int row = 0; row < c.rows; ++row) {
            for (int i = 0; i < 5; ++i) input.push_back({row % 2 == 0 ? 40 : -40, row > 0 && i == 0 ? 10 : 0, 0});
        }
        input.push_back({0, 0, 3});
        ASSERT_EQ(kindsOf(input, c.scale, c.scale), std::vector<ERunKind>{ERunKind::Fill});
        const std::vector<Rec> out = recalc(input, c.scale, c.scale);
        const Position exit{c.rows % 2 == 0 ? 0 : static_cast<int>(std::lround(200 * c.scale)),
                            static_cast<int>(std::lround(10 * (c.rows - 1) * c.scale))};
        const std::vector<Position> at = positions(out);
        ASSERT_GT(at.size(), 2u);
        // Reached by the rows themselves: the output is not led there at the
        // end by a jump.
        EXPECT_EQ(at.back().x, exit.x);
        EXPECT_EQ(at.back().y, exit.y);
        for (const Rec& r : moves(out)) {
            EXPECT_NE(r.code, 1);
            EXPECT_LE(lengthMm(r), 8.9);
        }
        // The last row's stitches come across the area; the way along the
        // edge comes up along x = exit.x.
        const Position before = at[at.size() - 2];
        EXPECT_EQ(before.x != exit.x, c.crossed) << "from " << before.x << "," << before.y;
        // The row that reaches the exit edge last starts on the other edge:
        // nothing between its start and the exit touches the exit edge.
        const int far = exit.x == 0 ? static_cast<int>(std::lround(200 * c.scale)) : 0;
        size_t start = at.size() - 1;
        while (start > 0 && at[start].x != far) --start;
        ASSERT_GT(start, 0u);
        int onExitEdge = 0;
        for (size_t i = start; i + 1 < at.size(); ++i) onExitEdge += at[i].x == exit.x;
        EXPECT_EQ(onExitEdge, c.crossed ? 0 : 1);
    }
}

}  // namespace espcoretest

}  // namespace esp_tests
