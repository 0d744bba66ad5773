// Makes the designs of the embroidery card with the engine's own classes: each
// design is given as runs of absolute points (0.1 mm), stitched at 3 mm, and
// written as EXP with its INF colour block, or as DST. Also writes the lettering
// font of the stored alphabets: an EXP stream with one stop layer per glyph.
// With a shapes folder, also writes the shapes the shaper arranges designs along:
// one sewn run each, as EXP (a circle and a heart closed, a wave and a line open).
// With a folder designs folder, also writes the designs of the folders "Motifs"
// and "EmbroideryTestDesigns" there, each as EXP with its INF colour block; all
// of them fit the smallest hoop (72 x 50 mm).
//
//   genuepdesigns <card folder> <font file> [<shapes folder> [<folder designs folder>]]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bti/cbytearray.h"
#include "mmu/crcptr.h"
#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cobj2bytestream.h"
#include "uepexp/ccombineddesign.h"
#include "uepexp/cdesign.h"
#include "uepexp/cstitchcoord.h"
#include "uepexp/cstitchiterator.h"
#include "uepexp/cstoplayer.h"

namespace {

using UEPExp::CStitchCoord;
using UEPExp::CStopLayer;

// Geometry helpers return runs of points. buildDesign cuts the runs into stitches and links them
// as nodes into stop layers of a design that it adds to a combined design. The writers then stream
// that combined design to bytes as EXP, fetch its colour block, or walk the node lists to encode
// DST by hand. writeFont builds its layers itself, because its glyphs need jumps that buildDesign
// does not make. main installs the service manager before the first engine object is made and
// deletes it after the last one has gone out of scope, then turns the collected results into the
// exit code.
struct Point {
    double x;
    double y;
};

// One colour of the thread chart. The two strings are bare pointers that nothing here frees; they
// are set from string literals, which live as long as the program.
struct Thread {
    unsigned char red, green, blue;
    const char* number;
    const char* name;
};

// A layer: sewn runs through the points; a run after the first starts with a
// jump to its first point.
struct Layer {
    Thread thread;
    // Each run needs at least one point, since buildDesign reads run[0] without a test. The runs
    // of one layer share its colour, and layers are linked in the order they are listed.
    std::vector<std::vector<Point>> runs;
};

// Coordinates are in 0.1 mm, so 30 is the longest stitch before rounding. A longer segment is cut
// into equal parts.
constexpr double kStitch = 30.0;  // 3 mm

// Appends through a pointer to the link that is to be filled: first the layer's first-stitch link,
// afterwards the next link of the newest node. Because tail is a reference, the caller's position
// moves along, and the list grows without a search for its end. When no node can be created the
// point is dropped and tail stays put, so the next call fills the same link.
void appendNode(CStitchCoord**& tail, double x, double y, uint8_t function) {
    CStitchCoord* node = CStitchCoord::create();
    if (node == nullptr) return;
    // Coordinates become whole tenths of a millimetre here, halves going away from zero. writeDst
    // relies on whole values when it casts them to int.
    node->x = static_cast<float>(std::lround(x));
    node->y = static_cast<float>(std::lround(y));
    // The value 1 marks a jump, which writeDst reads back as such; 0 is a sewn stitch.
    node->function = function;
    *tail = node;
    tail = &node->next;
}

// Turns layers into a linked design and hands it to owner. The returned pointer is for further
// work on the design while owner lives; callers do not delete it. Layers are chained through slot
// in the same way as stitches through tail, so they keep the order of the vector.
UEPExp::CDesign* buildDesign(UEPExp::CCombinedDesign& owner, const std::vector<Layer>& layers) {
    auto* design = new UEPExp::CDesign;
    CStopLayer** slot = &design->firstStopLayerRef();
    // Cleared after the first run of the whole design and not reset per layer: only the very first
    // point is a plain stitch, and a second layer's first run already starts with a jump.
    bool first = true;  // later layers and runs start with a jump
    for (const Layer& l : layers) {
        auto* layer = new CStopLayer(l.thread.red, l.thread.green, l.thread.blue);
        layer->setBrand("Isacord 40");
        layer->setNumber(l.thread.number);
        layer->setName(l.thread.name);
        CStitchCoord** tail = &layer->firstStitchRef();
        for (const auto& run : l.runs) {
            appendNode(tail, run[0].x, run[0].y, first ? 0 : 1);
            first = false;
            for (size_t i = 1; i < run.size(); ++i) {
                const double dx = run[i].x - run[i - 1].x;
                const double dy = run[i].y - run[i - 1].y;
                // Rounding up keeps each part within kStitch: a side of 600 gives 20 stitches of
                // 30, and a length of 31 gives two of 15.5. The minimum of 1 covers two equal
                // points, which would otherwise give no step; they yield one stitch of length
                // zero.
                const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(dx, dy) / kStitch)));
                // Starts at 1 because the segment's first point is already in the list, and runs
                // through steps so that the corner itself is always a needle point.
                for (int s = 1; s <= steps; ++s) {
                    appendNode(tail, run[i - 1].x + dx * s / steps, run[i - 1].y + dy * s / steps, 0);
                }
            }
        }
        *slot = layer;
        slot = &layer->nextRef();
    }
    // The layers were linked straight into the design through references, so cached extents are
    // dropped once the chain is complete and before owner takes the design.
    design->clearExtentCache();
    owner.addDesign(design, 0);
    owner.prepareStitches();
    owner.markAutoTrims(true);
    return design;
}

// Replaces an existing file. The folder must exist, as opening the stream does not create it; a
// stream that failed to open ignores the write and reports false.
bool writeFile(const std::string& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

// The design is streamed into memory first, so a failed save leaves the file at path untouched.
bool writeExp(UEPExp::CCombinedDesign& owner, const std::string& path) {
    std::string bytes;
    {
        SERI::CBinaryBufferWriter writer(&bytes, nullptr, 0);
        SERI::CObj2ByteStream stream(&writer, nullptr);
        if (!owner.save(stream)) return false;
        // The writer is flushed, and stream and writer end with the block, before bytes is read
        // below.
        writer.flush();
    }
    return writeFile(path, bytes.data(), bytes.size());
}

// Writes the pair base.exp and base.inf. The colour block is not attempted when the EXP fails;
// when only the INF fails, the EXP stays on disk.
bool writeExpAndInf(UEPExp::CCombinedDesign& owner, const std::string& base) {
    if (!writeExp(owner, base + ".exp")) return false;
    // Held in a named pointer because inf below is a reference reached through this parameter,
    // which has to stay alive until the bytes are written.
    MMU::CRcPtr<PARI::CParameter> colours = owner.getColorInformation();
    const BTI::CByteArray& inf = colours->getValue(PARI::CParameter::DEFAULT, false)->getByteArray();
    return writeFile(base + ".inf", inf.getConstData(), inf.getLength());
}

// One DST record of a move within -121..121 per axis.
void dstRecord(std::vector<uint8_t>& out, int dx, int dy, uint8_t control) {
    // The third byte has both low bits set in each record. The control value uses its top two
    // bits, and the weights of 81 use bits 2 to 5, so neither disturbs the other.
    uint8_t b[3] = {0, 0, static_cast<uint8_t>(control | 0x03)};
    struct Bit {
        int byte, plus, minus;
    };
    // Bits of +w and -w for the weights 1, 3, 9, 27, 81, for x and for y.
    const Bit xBits[] = {{0, 0, 1}, {1, 0, 1}, {0, 2, 3}, {1, 2, 3}, {2, 2, 3}};
    // The plus and minus positions run the other way round from those of x, so the two tables
    // cannot share one rule.
    const Bit yBits[] = {{0, 7, 6}, {1, 7, 6}, {0, 5, 4}, {1, 5, 4}, {2, 5, 4}};
    // Writes the value in balanced ternary, with digits -1, 0 and 1. For 5 the digits are -1, -1,
    // 1, that is 9 - 3 - 1; as dx this sets bits 1 and 2 of byte 0 and bit 1 of byte 1. Five
    // digits reach 81 + 27 + 9 + 3 + 1 = 121. Beyond that the rest is lost without notice: 122
    // would come out as -121, so callers must split longer moves.
    auto encode = [&b](int value, const Bit* bits) {
        for (int i = 0; i < 5; ++i) {
            // The remainder of a negative number is negative or zero in C++, so 3 is added before
            // the second remainder: -5 gives -2, then 1.
            int digit = ((value % 3) + 3) % 3;
            if (digit == 2) digit = -1;
            if (digit == 1) b[bits[i].byte] |= static_cast<uint8_t>(1 << bits[i].plus);
            if (digit == -1) b[bits[i].byte] |= static_cast<uint8_t>(1 << bits[i].minus);
            // Subtracting the digit first makes the division exact, also after a 2 became -1: for
            // 5, (5 + 1) / 3 = 2 carries into the next weight.
            value = (value - digit) / 3;
        }
    };
    encode(dx, xBits);
    encode(dy, yBits);
    out.insert(out.end(), b, b + 3);
}

// Walks the layers and their nodes and writes the differences between absolute positions, since
// DST stores relative moves. The position starts at 0,0 and carries on across colour changes.
bool writeDst(UEPExp::CDesign& design, const std::string& path) {
    // The header is a block of 512 bytes filled with spaces, with only the label set. The copy
    // leaves out the literal's terminating zero.
    std::vector<uint8_t> out(512, ' ');
    const char label[] = "LA:Star";
    std::copy(label, label + sizeof label - 1, out.begin());
    int px = 0;
    int py = 0;
    bool firstLayer = true;
    for (CStopLayer* layer = design.getFirstStopLayer(); layer != nullptr; layer = layer->getNext()) {
        // A colour change stands between two layers, as a record without movement, so a design of
        // n layers has n - 1 of them.
        if (!firstLayer) dstRecord(out, 0, 0, 0xC0);
        firstLayer = false;
        for (CStitchCoord* node = layer->getFirstStitch(); node != nullptr; node = node->next) {
            int dx = static_cast<int>(node->x) - px;
            int dy = static_cast<int>(node->y) - py;
            const bool jump = node->function == 1 || !node->isVisible();
            // Splits a move too long for one record into jumps, each axis clamped on its own. From
            // 0,0 to 500,930 this writes seven jumps: four of 121,121, one of 16,121 and two of
            // 0,121. The remaining 0,83 goes into the record after the loop, which alone carries
            // the node's own kind, so the needle goes down only at the target.
            while (std::abs(dx) > 121 || std::abs(dy) > 121) {
                const int sx = std::max(-121, std::min(121, dx));
                const int sy = std::max(-121, std::min(121, dy));
                dstRecord(out, sx, sy, 0x80);
                dx -= sx;
                dy -= sy;
            }
            dstRecord(out, dx, dy, jump ? 0x80 : 0x00);
            px = static_cast<int>(node->x);
            py = static_cast<int>(node->y);
        }
    }
    // The record that ends a DST file.
    out.insert(out.end(), {0x00, 0x00, 0xF3});
    return writeFile(path, out.data(), out.size());
}

// Closes the corners by repeating the first one, so four corners give a run of five points. The
// list must not be empty.
std::vector<Point> polygon(const std::vector<Point>& corners) {
    std::vector<Point> run = corners;
    run.push_back(corners.front());
    return run;
}

// Zigzag across a band around the path, for a satin outline of the given width.
std::vector<Point> satin(const std::vector<Point>& path, double width) {
    std::vector<Point> run;
    // Kept outside the loop over the segments, so the alternation continues across corners.
    bool left = true;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const double dx = path[i + 1].x - path[i].x;
        const double dy = path[i + 1].y - path[i].y;
        const double length = std::hypot(dx, dy);
        // Puts crossings at least 0.6 mm apart on any segment of that length or more: a length of
        // 20 gives 3 steps, about 6.7 apart. A shorter segment still gets one.
        const int steps = std::max(1, static_cast<int>(length / 6.0));
        // Stops before the segment's end, which is the start of the next one and would otherwise
        // be crossed twice. On a closed path the last point is the first, already covered.
        for (int s = 0; s < steps; ++s) {
            const double t = static_cast<double>(s) / steps;
            const double side = (left ? 0.5 : -0.5) * width;
            run.push_back({path[i].x + dx * t - dy / length * side, path[i].y + dy * t + dx / length * side});
            left = !left;
        }
    }
    return run;
}

// Samples the curve at 49 parameters, the last one a full turn after the first. Before scaling, x
// spans -16 to 16, the notch is at y = 5 and the tip at y = -17, so cy is not the middle of the
// height: with cy 520 and scale 30 the tip lies at 10. The ends agree only up to floating-point
// rounding.
std::vector<Point> heartOutline(double cx, double cy, double scale) {
    std::vector<Point> points;
    for (int i = 0; i <= 48; ++i) {
        const double t = 2.0 * 3.141592653589793 * i / 48;
        const double x = 16.0 * std::pow(std::sin(t), 3);
        const double y = 13.0 * std::cos(t) - 5.0 * std::cos(2 * t) - 2.0 * std::cos(3 * t) - std::cos(4 * t);
        points.push_back({cx + x * scale, cy + y * scale});
    }
    return points;
}

// Rows across the heart, alternating in direction, inside its outline.
std::vector<Point> heartFill(const std::vector<Point>& outline, double spacing) {
    double top = -1e9;
    double bottom = 1e9;
    for (const Point& p : outline) {
        top = std::max(top, p.y);
        bottom = std::min(bottom, p.y);
    }
    std::vector<Point> run;
    bool forward = true;
    // Starts one spacing above the lowest point and stays more than one below the highest, where
    // rows would shrink to nothing.
    for (double y = bottom + spacing; y < top - spacing; y += spacing) {
        std::vector<double> xs;
        for (size_t i = 0; i + 1 < outline.size(); ++i) {
            const Point a = outline[i];
            const Point b = outline[i + 1];
            // One end of the edge counts and the other does not, so a vertex lying on the row is
            // not counted for both edges when the outline passes through it. Horizontal edges fail
            // both tests, which also keeps b.y - a.y from being zero in the division.
            if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y))
                xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        if (xs.size() < 2) continue;
        std::sort(xs.begin(), xs.end());
        // Both ends are drawn in by 2 mm, measured along the row: crossings at 100 and 300 give a
        // row from 120 to 280. A row no wider than 40 is skipped.
        const double from = xs.front() + 20.0;
        const double to = xs.back() - 20.0;
        if (to <= from) continue;
        run.push_back({forward ? from : to, y});
        run.push_back({forward ? to : from, y});
        // Flipped only after a row was added, so a skipped row does not break the alternation and
        // each row begins on the side where the last one ended.
        forward = !forward;
    }
    return run;
}

// The glyphs of the font, in the order of its supported characters
// "A"-"Z", "0"-"9": one sewn run each in a box of 60 x 100 (6 x 10 mm).
struct Glyph {
    char character;
    std::vector<Point> run;
};

// Built on the first call and kept until the program ends, so the reference stays valid. writeFont
// makes one layer per entry in this order and writes no characters, so an entry's position is what
// ties a layer to its letter. A glyph is one unbroken run, hence the strokes sewn back over
// themselves, as in the middle bar of 'E'.
const std::vector<Glyph>& fontGlyphs() {
    static const std::vector<Glyph> glyphs = {
        {'A', {{0, 0}, {30, 100}, {60, 0}, {48, 40}, {12, 40}}},
        {'B',
         {{0, 0},
          {0, 100},
          {42, 100},
          {57, 88},
          {57, 62},
          {42, 50},
          {0, 50},
          {45, 50},
          {60, 37},
          {60, 13},
          {45, 0},
          {0, 0}}},
        {'C', {{60, 85}, {45, 100}, {15, 100}, {0, 85}, {0, 15}, {15, 0}, {45, 0}, {60, 15}}},
        {'D', {{0, 0}, {0, 100}, {35, 100}, {60, 75}, {60, 25}, {35, 0}, {0, 0}}},
        {'E', {{60, 100}, {0, 100}, {0, 50}, {40, 50}, {0, 50}, {0, 0}, {60, 0}}},
        {'F', {{60, 100}, {0, 100}, {0, 50}, {40, 50}, {0, 50}, {0, 0}}},
        {'G', {{60, 85}, {45, 100}, {15, 100}, {0, 85}, {0, 15}, {15, 0}, {45, 0}, {60, 15}, {60, 45}, {35, 45}}},
        {'H', {{0, 0}, {0, 100}, {0, 50}, {60, 50}, {60, 100}, {60, 0}}},
        {'I', {{15, 0}, {45, 0}, {30, 0}, {30, 100}, {15, 100}, {45, 100}}},
        {'J', {{0, 20}, {15, 0}, {45, 0}, {60, 20}, {60, 100}, {30, 100}}},
        {'K', {{0, 0}, {0, 100}, {0, 45}, {60, 100}, {20, 63}, {60, 0}}},
        {'L', {{0, 100}, {0, 0}, {60, 0}}},
        {'M', {{0, 0}, {0, 100}, {30, 50}, {60, 100}, {60, 0}}},
        {'N', {{0, 0}, {0, 100}, {60, 0}, {60, 100}}},
        {'O', {{15, 0}, {0, 15}, {0, 85}, {15, 100}, {45, 100}, {60, 85}, {60, 15}, {45, 0}, {15, 0}}},
        {'P', {{0, 0}, {0, 100}, {45, 100}, {60, 85}, {60, 65}, {45, 50}, {0, 50}}},
        {'Q',
         {{45, 0}, {15, 0}, {0, 15}, {0, 85}, {15, 100}, {45, 100}, {60, 85}, {60, 15}, {45, 0}, {35, 20}, {60, 0}}},
        {'R', {{0, 0}, {0, 100}, {45, 100}, {60, 85}, {60, 65}, {45, 50}, {0, 50}, {25, 50}, {60, 0}}},
        {'S',
         {{0, 15},
          {15, 0},
          {45, 0},
          {60, 15},
          {60, 35},
          {45, 50},
          {15, 50},
          {0, 65},
          {0, 85},
          {15, 100},
          {45, 100},
          {60, 85}}},
        {'T', {{30, 0}, {30, 100}, {0, 100}, {60, 100}}},
        {'U', {{0, 100}, {0, 15}, {15, 0}, {45, 0}, {60, 15}, {60, 100}}},
        {'V', {{0, 100}, {30, 0}, {60, 100}}},
        {'W', {{0, 100}, {15, 0}, {30, 60}, {45, 0}, {60, 100}}},
        {'X', {{0, 0}, {60, 100}, {30, 50}, {0, 100}, {60, 0}}},
        {'Y', {{30, 0}, {30, 50}, {0, 100}, {30, 50}, {60, 100}}},
        {'Z', {{0, 100}, {60, 100}, {0, 0}, {60, 0}}},
        {'0', {{15, 0}, {0, 15}, {0, 85}, {15, 100}, {45, 100}, {60, 85}, {60, 15}, {45, 0}, {15, 0}, {45, 100}}},
        {'1', {{15, 80}, {35, 100}, {35, 0}, {15, 0}, {55, 0}}},
        {'2', {{0, 85}, {15, 100}, {45, 100}, {60, 85}, {60, 60}, {0, 0}, {60, 0}}},
        {'3',
         {{0, 85},
          {15, 100},
          {45, 100},
          {60, 85},
          {60, 65},
          {45, 50},
          {20, 50},
          {45, 50},
          {60, 35},
          {60, 15},
          {45, 0},
          {15, 0},
          {0, 15}}},
        {'4', {{45, 0}, {45, 100}, {0, 30}, {60, 30}}},
        {'5', {{60, 100}, {0, 100}, {0, 55}, {45, 55}, {60, 40}, {60, 15}, {45, 0}, {15, 0}, {0, 15}}},
        {'6',
         {{55, 100}, {15, 100}, {0, 85}, {0, 15}, {15, 0}, {45, 0}, {60, 15}, {60, 40}, {45, 55}, {15, 55}, {0, 40}}},
        {'7', {{0, 100}, {60, 100}, {20, 0}}},
        {'8',
         {{15, 50},
          {0, 65},
          {0, 85},
          {15, 100},
          {45, 100},
          {60, 85},
          {60, 65},
          {45, 50},
          {15, 50},
          {0, 35},
          {0, 15},
          {15, 0},
          {45, 0},
          {60, 15},
          {60, 35},
          {45, 50}}},
        {'9',
         {{5, 0}, {45, 0}, {60, 15}, {60, 85}, {45, 100}, {15, 100}, {0, 85}, {0, 60}, {15, 45}, {45, 45}, {60, 60}}},
    };
    return glyphs;
}

// Each glyph is a stop layer: a jump at its origin (0, 0), a jump to the start
// of its run, the run stitched at 3 mm, and a jump to the next glyph's origin
// (its advance). Every move stays within one EXP record.
bool writeFont(const std::string& path) {
    // The glyph box is 60 wide, so 75 leaves 1.5 mm between neighbouring boxes.
    constexpr double kAdvance = 75.0;
    UEPExp::CCombinedDesign owner;
    auto* design = new UEPExp::CDesign;
    CStopLayer** slot = &design->firstStopLayerRef();
    for (const Glyph& glyph : fontGlyphs()) {
        auto* layer = new CStopLayer(0, 0, 0);
        CStitchCoord** tail = &layer->firstStitchRef();
        appendNode(tail, 0, 0, 1);
        const std::vector<Point>& run = glyph.run;
        // A run that starts at the origin, such as that of 'A', needs no second jump, which would
        // not move. 'C' gets one to 60,85.
        if (run[0].x != 0 || run[0].y != 0) appendNode(tail, run[0].x, run[0].y, 1);
        for (size_t i = 1; i < run.size(); ++i) {
            const double dx = run[i].x - run[i - 1].x;
            const double dy = run[i].y - run[i - 1].y;
            const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(dx, dy) / kStitch)));
            for (int s = 1; s <= steps; ++s) {
                appendNode(tail, run[i - 1].x + dx * s / steps, run[i - 1].y + dy * s / steps, 0);
            }
        }
        appendNode(tail, kAdvance, 0, 1);
        *slot = layer;
        slot = &layer->nextRef();
    }
    design->clearExtentCache();
    owner.addDesign(design, 0);
    std::string bytes;
    {
        SERI::CBinaryBufferWriter writer(&bytes, nullptr, 0);
        SERI::CObj2ByteStream stream(&writer, nullptr);
        if (!owner.save(stream)) return false;
        writer.flush();
    }
    return writeFile(path, bytes.data(), bytes.size());
}

// The shapes, each a single run in a box of 100 x 100 mm.
bool writeShapes(const std::string& folder) {
    constexpr double kPi = 3.141592653589793;
    std::vector<Point> circle;
    // Each of the 72 chords is about 43.6 long, so buildDesign sews it as two stitches of about
    // 21.8.
    for (int i = 0; i <= 72; ++i) {
        const double a = 2 * kPi * i / 72;
        circle.push_back({500 + 500 * std::cos(a), 500 + 500 * std::sin(a)});
    }
    // The sine of a rounded full turn is not exactly zero; copying the first point makes the run
    // exactly closed. The heart below needs the same.
    circle.back() = circle.front();
    std::vector<Point> heart = heartOutline(500, 520, 30.0);
    heart.back() = heart.front();
    std::vector<Point> wave;
    // 80 steps of 12.5 span the 1000 units, and 40 steps make one period, so the wave runs through
    // two periods between y 250 and 750 and ends at the height where it began.
    for (int i = 0; i <= 80; ++i) wave.push_back({i * 12.5, 500 + 250 * std::sin(2 * kPi * i / 40)});
    const std::vector<Point> line = {{0, 500}, {1000, 500}};
    const std::vector<std::pair<const char*, std::vector<Point>>> shapes = {
        {"Circle", circle}, {"Heart", heart}, {"Wave", wave}, {"Line", line}};
    bool ok = true;
    for (const auto& [name, run] : shapes) {
        UEPExp::CCombinedDesign owner;
        buildDesign(owner, {{{20, 20, 20, "0020", "Black"}, {run}}});
        // The write stands before ok, so a failed shape does not keep the later ones from being
        // written.
        ok = writeExp(owner, folder + "/" + name + ".exp") && ok;
    }
    return ok;
}

// Gives points + 1 entries, the last an exact copy of the first. The count must be positive: zero
// would divide by zero.
std::vector<Point> circleRun(double cx, double cy, double r, int points) {
    std::vector<Point> run;
    for (int i = 0; i <= points; ++i) {
        const double a = 2 * 3.141592653589793 * i / points;
        run.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    run.back() = run.front();
    return run;
}

// Ten corners 36 degrees apart, counterclockwise from the top, with even ones on the outer radius
// and odd ones on the inner. For centre 500,480 and outer radius 450 the first is 500,930. The
// ring is left open; callers close it with polygon.
std::vector<Point> starCorners(double cx, double cy, double outer, double inner) {
    std::vector<Point> corners;
    for (int i = 0; i < 10; ++i) {
        const double angle = 3.141592653589793 / 2 + i * 3.141592653589793 / 5;
        const double r = i % 2 == 0 ? outer : inner;
        corners.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    return corners;
}

// x and y give the corner with the smallest coordinates; the closed run returns to it.
std::vector<Point> square(double x, double y, double side) {
    return polygon({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
}

// The designs of the folders "Motifs" and "EmbroideryTestDesigns", each within
// 45 x 45 mm.
bool writeFolderDesigns(const std::string& folder) {
    constexpr double kPi = 3.141592653589793;
    const Thread navy{20, 60, 160, "1703", "Navy"};
    const Thread red{230, 30, 30, "1902", "Red"};
    const Thread gold{240, 200, 20, "0700", "Gold"};
    const Thread rose{250, 180, 200, "1755", "Rose"};
    const Thread green{40, 150, 60, "5613", "Green"};
    const Thread forest{20, 90, 40, "5643", "Forest"};
    const Thread black{20, 20, 20, "0020", "Black"};
    const Thread blue{30, 90, 220, "3810", "Blue"};

    // A leaf: two arcs from stem to tip, and its midrib.
    std::vector<Point> leaf;
    // At the stem and the tip the sine term vanishes, so both arcs meet at 60,60 and 390,390.
    for (int i = 0; i <= 20; ++i) {
        const double t = static_cast<double>(i) / 20;
        leaf.push_back({60 + 330 * t, 60 + 330 * t + 110 * std::sin(kPi * t)});
    }
    // Goes back from 19 because the tip is already in the run, and ends on the stem point, which
    // closes the leaf.
    for (int i = 19; i >= 0; --i) {
        const double t = static_cast<double>(i) / 20;
        leaf.push_back({60 + 330 * t + 110 * std::sin(kPi * t), 60 + 330 * t});
    }
    // A wave border that ends at the height it starts, for endless embroidery.
    std::vector<Point> wave;
    // 48 steps of 9.375 make 450 units, and 24 steps make one period, so two whole periods bring
    // the border back to y = 100.
    for (int i = 0; i <= 48; ++i) wave.push_back({i * 9.375, 100 + 60 * std::sin(2 * kPi * i / 24)});
    // A knot: the trefoil's closed curve.
    std::vector<Point> knot;
    for (int i = 0; i <= 90; ++i) {
        const double t = 2 * kPi * i / 90;
        knot.push_back(
            {160 + 50 * (std::sin(t) + 2 * std::sin(2 * t)), 160 + 50 * (std::cos(t) - 2 * std::cos(2 * t))});
    }
    knot.back() = knot.front();
    std::vector<std::vector<Point>> petals;
    for (int i = 0; i < 6; ++i) {
        // The centres of neighbouring petals are 110 apart, twice the radius of 55, so the petals
        // just touch. Their inner edges stay 55 from the flower's middle, outside the gold centre
        // of radius 45.
        const double a = 2 * kPi * i / 6;
        petals.push_back(circleRun(210 + 110 * std::cos(a), 260 + 110 * std::sin(a), 55, 24));
    }

    // The name becomes the base name of both files. Layers are sewn in the order given, and
    // several runs in one layer, such as the square and two diagonals of "HoopTest", share a
    // colour and are joined by jumps.
    const std::vector<std::pair<const char*, std::vector<Layer>>> designs = {
        {"Frame", {{navy, {square(0, 0, 420)}}, {red, {square(60, 60, 300)}}}},
        {"Star", {{gold, {polygon(starCorners(210, 200, 210, 85))}}}},
        {"Flower", {{green, {{{210, 0}, {210, 150}}}}, {rose, petals}, {gold, {circleRun(210, 260, 45, 18)}}}},
        {"Leaf", {{green, {leaf}}, {forest, {{{40, 40}, {380, 380}}}}}},
        {"WaveBorder", {{blue, {wave}}}},
        {"Knot", {{red, {knot}}}},
        {"HoopTest", {{black, {square(0, 0, 450), {{0, 0}, {450, 450}}, {{450, 0}, {0, 450}}}}}},
        {"ColourTest",
         {{red, {square(0, 0, 200)}},
          {green, {square(250, 0, 200)}},
          {blue, {square(0, 250, 200)}},
          {gold, {square(250, 250, 200)}}}},
    };
    bool ok = true;
    for (const auto& [name, layers] : designs) {
        UEPExp::CCombinedDesign owner;
        buildDesign(owner, layers);
        ok = writeExpAndInf(owner, folder + "/" + name) && ok;
    }
    return ok;
}

}  // namespace

// Returns 2 for a wrong argument count, 1 when anything could not be written and 0 otherwise. A
// failed stage does not stop the later ones, so one call writes as much as it can. The output
// folders must already exist.
int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr,
                     "usage: genuepdesigns <card folder> <font file> [<shapes folder> [<folder designs folder>]]\n");
        return 2;
    }
    const std::string folder = argv[1];
    // Comes before any engine object is made. The designs below live in blocks or in called
    // functions, so they are gone when deleteInstance runs.
    OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR());
    bool ok = true;
    {
        UEPExp::CCombinedDesign square;
        buildDesign(square,
                    {{{20, 60, 160, "1703", "Navy"}, {polygon({{0, 0}, {600, 0}, {600, 600}, {0, 600}})}},
                     {{230, 30, 30, "1902", "Red"}, {polygon({{150, 150}, {450, 150}, {450, 450}, {150, 450}})}}});
        ok = writeExpAndInf(square, folder + "/Square") && ok;
    }
    {
        UEPExp::CCombinedDesign star;
        UEPExp::CDesign* design =
            buildDesign(star, {{{240, 200, 20, "0700", "Gold"}, {polygon(starCorners(500, 480, 450, 180))}}});
        // Changes the design's own stitch list, so it has to come before writeDst walks that list.
        UEPExp::CStitchIterator(design->getFirstStopLayer()).removeHiddenStitches();
        ok = writeDst(*design, folder + "/Star.dst") && ok;
    }
    {
        UEPExp::CCombinedDesign heart;
        const std::vector<Point> outline = heartOutline(500, 520, 26.0);
        // A smaller heart around the same centre point, sewn last and therefore on top. The order
        // of the layers matters here: the fill goes down first, then the satin band along its
        // outline.
        std::vector<Point> inner;
        for (const Point& p : heartOutline(500, 520, 12.0)) inner.push_back(p);
        buildDesign(heart, {{{250, 180, 200, "1755", "Rose"}, {heartFill(outline, 25.0)}},
                            {{180, 20, 40, "1902", "Red"}, {satin(outline, 30.0)}},
                            {{255, 255, 255, "0015", "White"}, {inner}}});
        ok = writeExpAndInf(heart, folder + "/Heart") && ok;
    }
    if (argc >= 4 && !writeShapes(argv[3])) {
        std::fprintf(stderr, "genuepdesigns: cannot write the shapes into %s\n", argv[3]);
        ok = false;
    }
    if (argc == 5 && !writeFolderDesigns(argv[4])) {
        std::fprintf(stderr, "genuepdesigns: cannot write the folder designs into %s\n", argv[4]);
        ok = false;
    }
    if (!writeFont(argv[2])) {
        std::fprintf(stderr, "genuepdesigns: cannot write the font %s\n", argv[2]);
        ok = false;
    }
    OSSI::IOSServiceMGR::deleteInstance();
    if (!ok) std::fprintf(stderr, "genuepdesigns: cannot write the designs into %s\n", folder.c_str());
    return ok ? 0 : 1;
}
