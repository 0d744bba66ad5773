/*
 * Turns the stitches of a combination into a byte stream of relative moves, once with colour
 * changes and once without. generate walks repetitions, patterns, segments and stitches and holds
 * each move back until the next stitch is read, so that moves across a segment border can be
 * joined. CPair passes the records to both generators, where a move is split to the largest step,
 * converted to file units and appended as two signed bytes. The rounding remainders live in the
 * generator beside the buffer, so the order of calls affects the bytes. store finally writes the
 * buffer to the catalog.
 */
#include "usp/cswcexpgenerator.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "bti/numericfunctions.h"
#include "msbi/csewcombinationstitches.h"
#include "msbi/csewpatternstitches.h"
#include "msbi/csewsegmentstitches.h"
#include "msbi/csewstitch.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pcc/ccatalognode.h"
#include "sddi/cdevicecatalogwriter.h"
#include "sddi/cnodeproperties.h"
#include "sddi/csynchronousstoragedevicecatalog.h"
#include "seri/ioutputstreamer.h"
#include "usp/usptrace.h"

namespace USP {

namespace {

constexpr int32_t kConnectingStitchType = 44;
constexpr int32_t kUntilChanged = 9999;

// A repetition count as the export uses it: at least 1, "until changed" once.
int32_t exportCount(int32_t count) { return count < 1 || count == kUntilChanged ? 1 : count; }

struct CTieOff {
    double from;
    double to;
    int32_t steps[4][2];
};

// Four strokes by the direction of the last long stroke, each returning to its start.
constexpr CTieOff kTieOffs[] = {
    {22.5, 57.5, {{-300, 0}, {300, 300}, {0, -300}, {0, 0}}},
    {57.5, 112.5, {{-300, -300}, {0, 600}, {300, -300}, {0, 0}}},
    {112.5, 157.5, {{0, -300}, {-300, 300}, {300, 0}, {0, 0}}},
    {157.5, 202.5, {{300, -300}, {-600, 0}, {300, 300}, {0, 0}}},
    {202.5, 247.5, {{300, 0}, {-300, -300}, {0, 300}, {0, 0}}},
    {247.5, 292.5, {{300, 300}, {0, -600}, {-300, 300}, {0, 0}}},
    {292.5, 337.5, {{0, 300}, {300, -300}, {-300, 0}, {0, 0}}},
};
// Used for angles that no sector covers, below 22.5 and from 337.5 on, which lets one entry serve
// both sides of the point where 360 meets 0.
constexpr int32_t kTieOffAround[4][2] = {{-300, 300}, {600, 0}, {-300, -300}, {0, 0}};

}  // namespace

CSwcExpGenerator::CSwcExpGenerator() = default;

SERI::IOutputStreamer& CSwcExpGenerator::write(SERI::IOutputStreamer& streamer) {
    return streamer.writeUChars(reinterpret_cast<const unsigned char*>(myBuffer.data()), myBuffer.size());
}

void CSwcExpGenerator::clear() {
    // The remainders go with the buffer; left over, they would shift the first records of the next
    // design.
    myBuffer.clear();
    myRemainderX = 0;
    myRemainderY = 0;
}

namespace {

// The records' work in functions of this file, which the compiler inlines into the loop over the
// stitches (it calls the members of the class through the program's symbol table instead).

// The number of equal records a move takes, the move cut to one of them.
int32_t splitInto(int32_t max, int32_t& dx, int32_t& dy) {
    // Both axes are cut by the larger of their two counts, so the parts keep the direction of the
    // move. With max 100, a move of 250 and 30 needs 3 and 1 parts, so n is 3 and the part becomes
    // 83 and 10. max must not be 0.
    if (-max <= dx && dx <= max && -max <= dy && dy <= max) return 1;
    const int32_t nx = std::abs(dx / max) + (dx % max != 0 ? 1 : 0);
    const int32_t ny = std::abs(dy / max) + (dy % max != 0 ? 1 : 0);
    const int32_t n = std::max(1, std::max(nx, ny));
    dx /= n;
    dy /= n;
    return n;
}

// Micrometres plus the carried remainder to 0.1 mm; the remainder keeps what is left.
void carried(int32_t& d, int32_t& remainder) {
    // Two moves of 250 show the carry: the first gives 2 and leaves 50, the second makes 300,
    // gives 3 and leaves 0. The remainder has the sign of the sum, so negative moves work alike.
    d += remainder;
    remainder = d % 100;
    d /= 100;
}

void toUnits(int32_t& dx, int32_t& dy, int32_t& remainderX, int32_t& remainderY) {
    carried(dx, remainderX);
    // The sign changes before the carry, so remainderY is kept in the direction of the file.
    dy = -dy;
    carried(dy, remainderY);
}

void appendRecord(std::string& buffer, int32_t dx, int32_t dy, int32_t& remainderX, int32_t& remainderY) {
    toUnits(dx, dy, remainderX, remainderY);
    // The units must fit a signed byte. The carry can add up to 99, so a largest step of 12700
    // ends at 12799 and gives 127. A dx of -128 would be the byte 0x80, which also introduces
    // jumps, colour changes and the end.
    const char record[2] = {static_cast<char>(static_cast<int8_t>(dx)), static_cast<char>(static_cast<int8_t>(dy))};
    buffer.append(record, 2);
}

// A stitch as records no longer than max.
void stitchRecords(std::string& buffer, int32_t max, int32_t dx, int32_t dy, int32_t& remainderX, int32_t& remainderY) {
    const int32_t n = splitInto(max, dx, dy);
    for (int32_t i = 0; i < n; ++i) appendRecord(buffer, dx, dy, remainderX, remainderY);
}

}  // namespace

int32_t CSwcExpGenerator::splitMove(int32_t& dx, int32_t& dy) const { return splitInto(myMaxStep, dx, dy); }

void CSwcExpGenerator::toFileUnits(int32_t& dx, int32_t& dy) { toUnits(dx, dy, myRemainderX, myRemainderY); }

void CSwcExpGenerator::append(int32_t dx, int32_t dy) { appendRecord(myBuffer, dx, dy, myRemainderX, myRemainderY); }

void CSwcExpGenerator::addStitch(int32_t dx, int32_t dy) {
    stitchRecords(myBuffer, myMaxStep, dx, dy, myRemainderX, myRemainderY);
}

void CSwcExpGenerator::addJump(int32_t dx, int32_t dy) {
    const int32_t n = splitMove(dx, dy);
    for (int32_t i = 0; i < n; ++i) {
        myBuffer.push_back(static_cast<char>(0x80));
        myBuffer.push_back(static_cast<char>(0x02));
        append(dx, dy);
    }
}

void CSwcExpGenerator::addColorChange() {
    // CPair cuts these bytes out again by kColorChangeSize, so the array and that constant must
    // keep the same length.
    static constexpr char kColorChange[kColorChangeSize] = {static_cast<char>(0x80), 0x01, 0x00, 0x00, 0x00, 0x00};
    myBuffer.append(kColorChange, sizeof kColorChange);
}

void CSwcExpGenerator::addEnd() {
    myBuffer.push_back(static_cast<char>(0x80));
    myBuffer.push_back(static_cast<char>(0x81));
}

// Where generate writes: while both generators carry the same remainders, the records go into the
// multi-colour one only, and the monochrome one takes the same bytes without the colour changes at
// the end; otherwise each generator computes its own.
class CSwcExpGenerator::CPair {
public:
    // Sharing is decided once, here: equal remainders and equal largest steps mean that the same
    // moves give the same bytes. from_ marks what the multi-colour buffer already held, which must
    // not be copied. Both generators must outlive the pair.
    CPair(CSwcExpGenerator& multiColor, CSwcExpGenerator& monochrome)
        : multiColor_(multiColor),
          monochrome_(monochrome),
          shared_(multiColor.myRemainderX == monochrome.myRemainderX &&
                  multiColor.myRemainderY == monochrome.myRemainderY && multiColor.myMaxStep == monochrome.myMaxStep),
          from_(multiColor.myBuffer.size()) {}

    void addStitch(int32_t dx, int32_t dy) {
        stitchInto(multiColor_, dx, dy);
        if (!shared_) stitchInto(monochrome_, dx, dy);
    }
    void addJump(int32_t dx, int32_t dy) {
        multiColor_.addJump(dx, dy);
        if (!shared_) monochrome_.addJump(dx, dy);
    }
    void addColorChange() {
        if (shared_) colourChanges_.push_back(multiColor_.myBuffer.size());
        multiColor_.addColorChange();
    }
    // While sharing, the monochrome buffer receives nothing before this call, so it must end each
    // run. A colour change at byte 10 splits the copy into bytes 0 to 9 and everything from 16 on,
    // end mark included. The remainders are copied too, as if the generator had done the work
    // itself.
    void addEnd() {
        multiColor_.addEnd();
        if (!shared_) {
            monochrome_.addEnd();
            return;
        }
        const std::string& records = multiColor_.myBuffer;
        size_t at = from_;
        for (size_t change : colourChanges_) {
            monochrome_.myBuffer.append(records, at, change - at);
            at = change + kColorChangeSize;
        }
        monochrome_.myBuffer.append(records, at);
        monochrome_.myRemainderX = multiColor_.myRemainderX;
        monochrome_.myRemainderY = multiColor_.myRemainderY;
    }

private:
    // CSwcExpGenerator::addStitch, inlined here.
    static void stitchInto(CSwcExpGenerator& generator, int32_t dx, int32_t dy) {
        stitchRecords(generator.myBuffer, generator.myMaxStep, dx, dy, generator.myRemainderX, generator.myRemainderY);
    }

    CSwcExpGenerator& multiColor_;
    CSwcExpGenerator& monochrome_;
    const bool shared_;
    const size_t from_;
    std::vector<size_t> colourChanges_;  // where the multi-colour buffer's colour changes start
};

std::string CSwcExpGenerator::fileName(int32_t mode, bool dedicated, const std::string& title,
                                       const std::string& defaultName) {
    if (!dedicated) return defaultName;
    if (mode == 1) return (title.size() > 2 ? title.substr(2) : title + "_" + "_" + title) + ".exp";
    return title + "_" + "_" + defaultName + ".exp";
}

// Appends to whatever both generators already hold and returns whether a colour change was
// written. Clearing them beforehand is up to the caller.
bool CSwcExpGenerator::generate(const MSBI::CSewCombinationStitches& stitches, int32_t combinationRepeats,
                                int32_t patternRepeats, CSwcExpGenerator& multiColor, CSwcExpGenerator& monochrome,
                                bool dedicated) {
    combinationRepeats = exportCount(combinationRepeats);
    patternRepeats = exportCount(patternRepeats);
    const int32_t patternCount = stitches.getPatternCount();
    CPair records(multiColor, monochrome);
    int32_t pendingX = 0;
    int32_t pendingY = 0;
    int32_t lastLongX = 0;
    int32_t lastLongY = 0;
    bool first = true;
    bool veryFirst = true;
    bool colourPending = false;
    bool colourChanged = false;
    bool jumpPending = false;
    int32_t written = 0;

    for (int32_t c = 0; c < combinationRepeats; ++c) {
        const bool lastRepetition = c == combinationRepeats - 1;
        auto patterns = stitches.getPatternIterator();
        MMU::CRcPtr<MSBI::CSewPatternStitches> pattern;
        int32_t number = 0;
        while (stitches.getNextPattern(patterns, pattern)) {
            if (pattern.isNull()) continue;
            ++number;
            const int32_t type = pattern->getLongParameterOrDefault();
            // A connecting pattern at the very end has nothing left to lead to and is dropped; in
            // earlier repetitions it stays, because another one follows.
            if (lastRepetition && number >= patternCount && type == kConnectingStitchType) break;
            for (int32_t r = 0; r < patternRepeats; ++r) {
                auto segments = pattern->getSegmentIterator();
                MMU::CRcPtr<MSBI::CSewSegmentStitches> segment;
                while (pattern->getNextSegment(segments, segment)) {
                    if (segment.isNull()) continue;
                    const int32_t repeats = segment->getValue() == kUntilChanged ? 1 : segment->getValue();
                    const int32_t count = segment->getStitchCount();
                    for (int32_t s = 0; s < repeats; ++s) {
                        jumpPending = false;
                        int32_t i = 0;
                        auto it = segment->getStitchIterator();
                        while (const MSBI::CSewStitch* stitch = segment->getNextStitch(it)) {
                            // The first stitch of a segment run writes nothing: its move is added
                            // to the one still pending, so both become one record. If a segment
                            // ends with a move of 700 and the next begins with 100, its second
                            // stitch writes 800. For the very first stitch of all the move is set
                            // to 0, so the design starts at its own origin.
                            if (first) {
                                jumpPending = type == kConnectingStitchType;
                                first = false;
                                i = 0;
                                if (veryFirst) {
                                    veryFirst = false;
                                    pendingX = 0;
                                    pendingY = 0;
                                } else {
                                    pendingX += stitch->getRelX();
                                    pendingY += stitch->getRelY();
                                }
                            } else {
                                if (jumpPending) {
                                    records.addJump(pendingX, pendingY);
                                    written = 0;
                                } else {
                                    records.addStitch(pendingX, pendingY);
                                    ++written;
                                }
                                // The flag belongs to the move stored just below and is used when
                                // the next stitch is read. A skip on the last stitch is ignored,
                                // since that move is joined to the start of the next run.
                                jumpPending = (stitch->isSkip() && i != count - 1) || type == kConnectingStitchType;
                                // Coming after the pending move, the change falls behind the
                                // joined move into the new segment. It waits for a stitch to be
                                // read, so none follows the last segment.
                                if (colourPending) {
                                    records.addColorChange();
                                    colourPending = false;
                                    colourChanged = true;
                                }
                                // Remembers the last move long enough to show a direction, which
                                // the securing stitches at the end depend on.
                                if (std::abs(pendingX) >= kLongStroke || std::abs(pendingY) >= kLongStroke) {
                                    lastLongX = pendingX;
                                    lastLongY = pendingY;
                                }
                                pendingX = stitch->isMoveReset() ? 0 : stitch->getRelX();
                                pendingY = stitch->isMoveReset() ? 0 : stitch->getRelY();
                            }
                            ++i;
                        }
                        first = true;
                    }
                    first = true;
                    colourPending = true;
                }
            }
        }
    }
    // written counts the stitches since the last jump, so at least three stand before the securing
    // stitches, if need be without any movement.
    for (; written < 3; ++written) {
        records.addStitch(0, 0);
    }
    const std::string header = std::string("CUsp2003StitchManager::saveCombinationAsExp( aUseDedicatedName = ") +
                               (dedicated ? "1" : "0") + " )  Title: " + stitches.getName();
    if (std::abs(lastLongX) < kMinimalStroke && std::abs(lastLongY) < kMinimalStroke) {
        trace(TCSI::TL_WARNING, header + " --> could not add securing stitches due to missing minimal stroke of " +
                                    std::to_string(kMinimalStroke) + "Micrometer !!!");
    } else {
        // Adding 180 brings the result to 0 to 360. A last stroke of (1000, 0) gives -90 + 180 =
        // 90 and picks the sector from 57.5 to 112.5; (0, -1000) gives 360, which no sector holds,
        // so kTieOffAround remains.
        const double angle = std::atan2(-lastLongX, lastLongY) * 180.0 / BTI::getPi() + 180.0;
        const int32_t(*steps)[2] = kTieOffAround;
        for (const CTieOff& sector : kTieOffs)
            if (sector.from <= angle && angle < sector.to) steps = sector.steps;
        for (int32_t k = 0; k < 4; ++k) {
            records.addStitch(steps[k][0], steps[k][1]);
        }
        if (trace.isEnabled(TCSI::TL_INFO)) trace(TCSI::TL_INFO, header + " --> added securing stitches");
    }
    records.addEnd();
    return colourChanged;
}

bool CSwcExpGenerator::store(const std::string& name) {
    SDDI::CSynchronousStorageDeviceCatalog catalog("MyDesign");
    bool ok = false;
    if (catalog.getDevice() != nullptr && !catalog.getRootFolder().isNull()) {
        SDDI::PropertiesPtr properties(new SDDI::CNodeProperties());
        properties->addProperty(MMU::CRcPtr<PARI::CParameter>(
            new PARI::CParameter(PCC::TQX_CATALOG_IS_READ_ONLY, new PARI::CVariant(true))));
        MMU::CRcPtr<PARI::CParameter> nodeName(
            new PARI::CParameter(PCC::TQX_CATALOG_NODE_NAME, new PARI::CVariant(name)));
        // An entry of the same name is removed before the new one is created. ok turns true
        // through writeObject alone, so a failure at any earlier step ends in the error trace
        // below.
        if (PCC::NodePtr existing = catalog.findNodeByProperty(catalog.getRootFolder(), nodeName); !existing.isNull())
            catalog.deleteEntry(existing);
        if (PCC::NodePtr entry = catalog.createEntry(catalog.getRootFolder(), name, properties); !entry.isNull())
            if (SDDI::WriterPtr writer = catalog.openWriter(entry); !writer.isNull()) ok = writer->writeObject(*this);
    }
    if (!ok) trace(TCSI::TL_ERROR, "CSwcExpGenerator::store(): \"" + name + "\" could not be written to MyDesign");
    return ok;
}

}  // namespace USP
