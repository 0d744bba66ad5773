#include "esp/recalccore.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "esp/iespdataprovider.h"
#include "fatal/assertionfailed.h"

namespace ESP {

namespace {

constexpr float kInvalid = 30000.0f;
constexpr float kPlaceholderX = 31000.0f;
constexpr float kPi = 3.141593f;
constexpr float kDeg = 0.0174532f;
constexpr float kLongestStitchMm = 12.7f;
constexpr int kBufferSize = 3000;
constexpr int kSidePoints = 1000;
constexpr int kSegmentPoints = 2 * kSidePoints;
constexpr int kMaxCodes = 5;
constexpr size_t kRingPlaces = 5;
constexpr float kMaxPositionMm = 3400.0f;

constexpr int kCodeJump = 1;
constexpr int kCodeStop = 2;
constexpr int kCodeEnd = 3;
constexpr int kCodeZeroMove = 10;
constexpr int kCodeInputEnd = 11;
constexpr int kCodeBelongsBefore = 98;
constexpr int kCodeEndMarker = 99;

// Up to five codes, the used ones first.
struct Codes {
    std::array<uint8_t, kMaxCodes> v{};
    int n = 0;
    void clear() { n = 0, v.fill(0); }
    void add(int code) {
        if (code != 0 && n < kMaxCodes) v[n++] = static_cast<uint8_t>(code);
    }
    bool has(int code) const { return std::find(v.begin(), v.begin() + n, code) != v.begin() + n; }
    bool empty() const { return n == 0; }
    int first() const { return n > 0 ? v[0] : 0; }
};

struct Record {
    float x = 0.0f;
    float y = 0.0f;
    Codes codes;
};

struct Point {
    float x;
    float y;
};

int32_t roundToInt(double v) {
    const double r = v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5);
    return static_cast<int32_t>(std::isnan(r) ? 0.0 : std::clamp(r, -2.0e9, 2.0e9));
}

float pointDistance(Point a, Point b) { return std::sqrt((a.y - b.y) * (a.y - b.y) + (a.x - b.x) * (a.x - b.x)); }

// Direction from a to b, 0 to 2 pi.
float pointDirection(Point a, Point b) {
    if (a.x == b.x) {
        if (b.y > a.y) return kPi / 2;
        if (b.y < a.y) return kPi / 2 + kPi;
        return 0.0f;
    }
    float d = std::atan2(b.y - a.y, b.x - a.x);
    if (d < 0) d += 2 * kPi;
    return d;
}

// An angle brought into 0 to 2 pi.
float wrap(float a) {
    while (a < 0) a += 2 * kPi;
    while (a >= 2 * kPi) a -= 2 * kPi;
    return a;
}

// How far an angle of 0 to 2 pi lies from 0 (0 to pi).
float offZero(float a) {
    a = wrap(a);
    return a > kPi ? 2 * kPi - a : a;
}

// Distance of p from the line through a in the direction from a to b; the
// distance from a when a and b coincide.
float distanceFromLine(Point p, Point a, Point b) {
    const float len = pointDistance(a, b);
    if (len < 1e-6f) return pointDistance(p, a);
    return std::fabs((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / len;
}

Point lerp(Point a, Point b, float f) { return Point{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f}; }

using Kind = ERunKind;

// One run of the recalculation: every value it uses lives here.
class CRecalcRun {
public:
    CRecalcRun(const CRecalcParameters& p, IEspDataProvider& provider, IRecalcRunObserver* observer)
        : p_(p), provider_(provider), observer_(observer) {
        buffer_ = std::make_unique<std::array<Record, kBufferSize + 1>>();
    }

    void run() {
        fillStitchBuffer(true);
        processStitchBuffer();
        bool moved = false;
        if (jumpPending_) {
            jumpFlag_ = true;
            skip_ = 0;
            emitPoint(jumpTarget_.x * p_.scaleX, jumpTarget_.y * p_.scaleY);
            jumpPending_ = false;
            moved = true;
        }
        if (haveEnd_ && (outX_ != endX_ || outY_ != endY_)) {
            jumpFlag_ = true;
            outCodes_.clear();
            emitMove(endX_, endY_);
            moved = true;
        }
        // The delayed stitch of a final move is a real move: it is written, so
        // that the output ends where the design ends.
        if (moved) flushPending();
        provider_.putStitch(0, 0, kCodeEnd);
    }

private:
    Record& rec(int i) {
        TQX_CHECK(i >= 1 && i <= kBufferSize);
        return (*buffer_)[static_cast<size_t>(i)];
    }

    // Reads one input stitch with one stitch of look-ahead; x, y absolute (0.1 mm).
    void readInputStitch(int32_t& x, int32_t& y, Codes& codes) {
        codes.clear();
        if (firstCall_) {
            firstCall_ = false;
            lookAheadOk_ = readProvider(laX_, laY_, laCodes_);
        }
        int32_t dx = 0;
        int32_t dy = 0;
        if (!lookAheadOk_) {
            codes.add(kCodeInputEnd);
            codes.add(kCodeEndMarker);
            endOfDesign_ = true;
        } else if (laIsEnd_) {
            codes = laCodes_;
            endOfDesign_ = true;
            lookAheadOk_ = false;
        } else {
            dx = laX_;
            dy = laY_;
            codes = laCodes_;
            lookAheadOk_ = readProvider(laX_, laY_, laCodes_);
            if (!lookAheadOk_) {
                if (dx == 0 && dy == 0) {
                    codes.add(kCodeInputEnd);
                    codes.add(kCodeEndMarker);
                    endOfDesign_ = true;
                } else {
                    // The end arrives as a zero move of its own.
                    laX_ = laY_ = 0;
                    laCodes_.clear();
                    laCodes_.add(kCodeInputEnd);
                    laCodes_.add(kCodeEndMarker);
                    laIsEnd_ = true;
                    lookAheadOk_ = true;
                }
            }
        }
        absX_ += dx;
        absY_ += dy;
        x = absX_;
        y = absY_;
        if (dx == 0 && dy == 0) codes.add(kCodeZeroMove);
    }

    bool readProvider(int32_t& x, int32_t& y, Codes& codes) {
        int32_t raw[kMaxCodes] = {0, 0, 0, 0, 0};
        x = y = 0;
        const bool ok = provider_.getNextStitch(x, y, raw);
        codes.clear();
        if (ok) {
            for (int i = 0; i < kMaxCodes; ++i) codes.add(raw[i] & 0xff);
        }
        return ok;
    }

    // Fills the buffer after the records in use.
    void fillStitchBuffer(bool first) {
        int i = count_;
        if (first) {
            rec(1) = Record{kPlaceholderX, 1.0f, {}};
            rec(2) = Record{0.0f, 0.0f, {}};
            rec(2).codes.add(kCodeZeroMove);
            i = 2;
        }
        while (i < kBufferSize && !endOfDesign_) {
            int32_t x = 0;
            int32_t y = 0;
            Codes codes;
            readInputStitch(x, y, codes);
            Record r;
            r.x = static_cast<float>(x) / 10.0f;
            r.y = static_cast<float>(y) / 10.0f;
            bool function = false;
            for (int k = 0; k < codes.n; ++k) {
                const int c = codes.v[k];
                if (c != kCodeJump && c != kCodeZeroMove && c != kCodeInputEnd && c != kCodeEndMarker) function = true;
            }
            if (!function || i + 2 > kBufferSize) {
                r.codes = codes;
                rec(++i) = r;
                continue;
            }
            // A function code: a move record and a code record at the same place.
            Record move{r.x, r.y, {}};
            if (codes.has(kCodeZeroMove)) move.codes.add(kCodeZeroMove);
            if (codes.has(kCodeJump)) move.codes.add(kCodeJump);
            Record code{r.x, r.y, {}};
            const bool ends = codes.has(kCodeEndMarker);
            for (int k = 0; k < codes.n; ++k) {
                const int c = codes.v[k];
                if (c != kCodeJump && c != kCodeZeroMove && c != kCodeInputEnd && c != kCodeEndMarker)
                    code.codes.add(c);
            }
            if (codes.has(kCodeJump) && !ends) code.codes.add(kCodeJump);
            if (!move.codes.has(kCodeZeroMove)) code.codes.add(kCodeZeroMove);
            if (ends) {
                code.codes.add(kCodeEndMarker);
            } else {
                code.codes.add(kCodeBelongsBefore);
            }
            rec(++i) = move;
            rec(++i) = code;
        }
        count_ = i;
    }

    // Keeps the records from the cursor on, moved to the front.
    void shiftStitchBuffer() {
        int n = 0;
        for (int i = std::max(cursor_, 1); i <= count_; ++i) rec(++n) = rec(i);
        for (int i = n + 1; i <= count_; ++i) rec(i) = Record{};
        count_ = n;
        cursor_ = 1;
    }

    // The end position, kept within the area where points are emitted, so
    // that the final move stays bounded.
    void setEnd(const Record& r) {
        const int32_t limit = static_cast<int32_t>(kMaxPositionMm * 10.0f);
        endX_ = std::clamp(roundToInt(static_cast<double>(r.x) * p_.scaleX * 10.0), -limit, limit);
        endY_ = std::clamp(roundToInt(static_cast<double>(r.y) * p_.scaleY * 10.0), -limit, limit);
        haveEnd_ = true;
    }

    void processStitchBuffer() {
        lastEmitted_ = Point{kInvalid, kInvalid};
        cursor_ = 1;
        while (true) {
            const int segStart = cursor_;
            const bool jumpPendingBefore = jumpPending_;
            const Point jumpTargetBefore = jumpTarget_;
            beginSegment();
            if (p_.changed) detectMotif();
            Codes emitCodes;
            bool holds = false;
            bool hit99 = false;
            bool exhausted = false;
            while (true) {
                if (cursor_ > count_) {
                    exhausted = true;
                    break;
                }
                Record& r = rec(cursor_);
                if (r.x == kPlaceholderX) {
                    ++cursor_;
                    continue;
                }
                if (r.codes.has(kCodeEndMarker)) {
                    setEnd(r);
                    endOfDesign_ = true;
                    hit99 = true;
                    break;
                }
                if (r.codes.has(kCodeStop) || r.codes.has(kCodeInputEnd)) setEnd(r);
                if (r.codes.empty()) {
                    if (segRecords_.size() >= static_cast<size_t>(kSegmentPoints - 1)) break;
                    if (cursor_ == motifStart_ && !segRecords_.empty()) break;  // a motif follows
                    jumpPending_ = false;
                    holds = true;
                    const int giveBack = addSegmentPoint(cursor_);
                    if (giveBack < 0) {
                        ++cursor_;
                        continue;
                    }
                    // Closed: the records of the points given back are read again.
                    cursor_ =
                        giveBack > 0 ? segRecords_[segRecords_.size() - static_cast<size_t>(giveBack)] : cursor_ + 1;
                    segRecords_.resize(segRecords_.size() - static_cast<size_t>(giveBack));
                    break;
                }
                if (r.codes.first() == kCodeJump) {
                    jumpTarget_ = Point{r.x, r.y};
                    if (!r.codes.has(kCodeZeroMove)) jumpPending_ = true;
                    ++cursor_;
                    holds = true;
                    continue;
                }
                if (holds) break;
                emitCodes = r.codes;
                ++cursor_;
                break;
            }
            // A segment cut by the end of the window is collected again from a refilled one.
            if (exhausted && !endOfDesign_ && segStart > 1 && emitCodes.empty()) {
                cursor_ = segStart;
                jumpPending_ = jumpPendingBefore;
                jumpTarget_ = jumpTargetBefore;
                shiftStitchBuffer();
                fillStitchBuffer(false);
                continue;
            }
            if (!segRecords_.empty()) regenerate(segKind_);
            emitRecordCodes(emitCodes);
            if (hit99) break;
            if (cursor_ > count_) {
                if (endOfDesign_) break;
                shiftStitchBuffer();
                fillStitchBuffer(false);
                if (count_ == 0) break;
            }
        }
    }

    void emitRecordCodes(const Codes& codes) {
        bool function = false;
        for (int k = 0; k < codes.n; ++k) {
            const int c = codes.v[k];
            if (c != kCodeJump && c != kCodeZeroMove) function = true;
        }
        if (codes.empty()) return;
        if (function && jumpPending_) {
            jumpFlag_ = true;
            skip_ = 0;
            emitPoint(jumpTarget_.x * p_.scaleX, jumpTarget_.y * p_.scaleY);
            jumpPending_ = false;
        }
        if (codes.has(kCodeStop) && haveEnd_ && (outX_ != endX_ || outY_ != endY_)) {
            jumpFlag_ = true;
            outCodes_.clear();
            emitMove(endX_, endY_);
            lastEmitted_ = Point{static_cast<float>(endX_) / 10.0f, static_cast<float>(endY_) / 10.0f};
        }
        if (codes.has(kCodeBelongsBefore)) {
            for (int k = 0; k < codes.n; ++k) {
                const int c = codes.v[k];
                if (c != kCodeZeroMove && c != kCodeInputEnd && c != kCodeEndMarker && c != kCodeBelongsBefore) {
                    if (std::find(pending_.codes.begin(), pending_.codes.begin() + pending_.n, c) ==
                            pending_.codes.begin() + pending_.n &&
                        pending_.n < kMaxCodes) {
                        pending_.codes[static_cast<size_t>(pending_.n++)] = c;
                    }
                }
            }
            return;
        }
        outCodes_ = codes;
        emitMove(outX_, outY_);
        outCodes_.clear();
    }

    // ---- segments: collection and recognition ----

    struct SegPoint {
        Point p;
        float length = 0.0f;
        float direction = 0.0f;
        float turn = 0.0f;
        bool reversal = false;  // a row of a fill area ends here
    };

    // A segment starts at the last emitted point (in input size), which is
    // not emitted again.
    void beginSegment() {
        seg_.clear();
        segRecords_.clear();
        segKind_ = Kind::Plain;
        reference_ = 0.0f;
        width_ = 0.0f;
        rungs_ = 0;
        corners_ = 0;
        motifStart_ = 0;
        if (lastEmitted_.x >= kInvalid) lastEmitted_ = Point{0.0f, 0.0f};
        seg_.push_back(SegPoint{Point{lastEmitted_.x / p_.scaleX, lastEmitted_.y / p_.scaleY}});
        skip_ = 1;
    }

    // Adds the point of a plain record and recognises the segment's kind with
    // it: -1 when the segment goes on, otherwise the segment closes and the
    // result is the number of its records to give back (this one included
    // when it is not used).
    int addSegmentPoint(int record) {
        std::vector<SegPoint>& s = seg_;
        const Record& rr = rec(record);
        SegPoint sp{Point{rr.x, rr.y}};
        const SegPoint& prev = s.back();
        sp.length = pointDistance(prev.p, sp.p);
        if (sp.length < 0.09f && segKind_ != Kind::Motif) {
            // A duplicate point closes the segment; as its first point it is passed over.
            if (segRecords_.empty()) return 0;
            segRecords_.push_back(record);
            return 1;
        }
        sp.direction = pointDirection(prev.p, sp.p);
        if (s.size() >= 2) sp.turn = wrap(sp.direction - prev.direction);
        s.push_back(sp);
        segRecords_.push_back(record);
        const size_t n = s.size();
        if (!p_.changed || n < 3) return -1;
        if (segKind_ == Kind::Motif) {
            if (motifGoesOn()) return -1;
            s.pop_back();
            return 1;
        }
        int giveBack = 0;
        bool close = false;
        if (segKind_ == Kind::Plain) {
            segKind_ = classifySegmentStart(s, reference_, width_, rungs_);
            if ((segKind_ == Kind::Straight || segKind_ == Kind::Column) && n > 3) {
                // Plain points before: they leave as they are, the run starts afresh.
                giveBack = 2;
                segKind_ = Kind::Plain;
                close = true;
            }
        } else if (segKind_ == Kind::Straight) {
            if (!continueStraightRun(s, reference_, segKind_)) giveBack = 1, close = true;
        } else if (segKind_ == Kind::Column) {
            giveBack = continueColumn(s, reference_, width_, rungs_, segKind_);
            close = giveBack > 0;
        } else {
            if (!continueZigzag(s[n - 1], s[n - 2], s, segKind_, width_, rungs_)) giveBack = 1, close = true;
        }
        if (!close && segKind_ == Kind::Fill && std::fabs(s[n - 1].turn - kPi) <= 80 * kDeg) s[n - 2].reversal = true;
        if (!close) return -1;
        // At least one record of the segment is used.
        giveBack = std::min<int>(giveBack, static_cast<int>(segRecords_.size()) - 1);
        if (giveBack > 0) s.resize(n - static_cast<size_t>(giveBack));
        return giveBack;
    }

    float segmentWidth(const std::vector<SegPoint>& s) const {
        const size_t n = s.size();
        if (n < 3) return 0.0f;
        return distanceFromLine(s[n - 1].p, s[n - 3].p, s[n - 2].p);
    }

    bool shortRunTest(const std::vector<SegPoint>& s) const { return s.back().length < 9.0f && segmentWidth(s) < 1.5f; }

    Kind classifySegmentStart(const std::vector<SegPoint>& s, float& reference, float& width, int& rungs) {
        const SegPoint& a = s.back();
        const SegPoint& b = s[s.size() - 2];
        const float rev = std::fabs(a.turn - kPi);
        if (rev >= 80 * kDeg) {
            if (a.turn < 45 * kDeg || a.turn > (360 - 45) * kDeg) {
                if (std::fabs(a.length - b.length) >= 3.0f) return shortRunTest(s) ? Kind::ShortRun : Kind::Plain;
                reference = a.direction;
                return Kind::Straight;
            }
            return Kind::Plain;
        }
        width = segmentWidth(s);
        const float shorter = std::min(a.length, b.length);
        const float longer = std::max(a.length, b.length);
        if (longer > 0 && shorter / longer > 0.4f && std::fabs(a.length - b.length) < 6.0f) {
            reference = b.direction;
            rungs = 1;
            return Kind::Column;
        }
        if (rev >= 40 * kDeg) return shortRunTest(s) ? Kind::ShortRun : Kind::Plain;
        rungs = 1;
        return Kind::Fill;
    }

    // Straight run: goes on while the direction stays within 45 degrees of the
    // reference, the turn within 60 and the lengths alike; every bend above
    // 5 degrees counts as a corner. Right after a zigzag was written (see
    // zigzagWriting_) only bends above 20 degrees count and the lengths may
    // differ. A sharper reversal continues a run without corners as a fill
    // area, a short-stitch line as a short run; a run that has bent (a curve)
    // ends there instead.
    bool continueStraightRun(const std::vector<SegPoint>& s, float& reference, Kind& kind) {
        const SegPoint& a = s.back();
        const SegPoint& b = s[s.size() - 2];
        if (offZero(a.direction - reference) <= 45 * kDeg) {
            reference = a.direction;
            if (offZero(a.turn) <= 60 * kDeg) {
                if (offZero(a.turn) > (zigzagWriting_ ? 20 : 5) * kDeg) ++corners_;
                if (zigzagWriting_) return true;
                const float shorter = std::min(a.length, b.length);
                const float longer = std::max(a.length, b.length);
                if (std::fabs(a.length - b.length) <= 3.0f && longer > 0 && shorter / longer >= 0.5f) return true;
            }
        }
        if (corners_ == 0 && s.size() >= 4) {
            const float diff = wrap(a.direction - s[s.size() - 3].direction);
            if (std::fabs(diff - kPi) >= 40 * kDeg) {
                if (shortRunTest(s)) {
                    kind = Kind::ShortRun;
                    return true;
                }
            } else if (std::fabs(diff - kPi) > 0.001f) {
                kind = Kind::Fill;
                return true;
            }
        }
        return false;
    }

    // Column: a reversal with alternating turns, alike lengths, a direction
    // within 30 degrees of the stitch two back and a steady width goes on;
    // returns the points to give back when it ends (0 when it goes on).
    // A stitch that carries on without reversing ends the column's rungs at
    // the last reversal: within 20 degrees of straight the segment goes on as
    // a fill area, a short stitch near its line as a short run. The column's
    // legs then become the area's first rows (single-stitch rows), and the
    // last leg with this stitch the next row.
    int continueColumn(std::vector<SegPoint>& s, float& reference, float& width, int& rungs, Kind& kind) {
        const SegPoint& a = s.back();
        const SegPoint& b = s[s.size() - 2];
        const float shorter = std::min(a.length, b.length);
        const float longer = std::max(a.length, b.length);
        const float ratio = longer > 0 ? shorter / longer : 0.0f;
        if (std::fabs(a.turn - kPi) < 80 * kDeg) {
            const bool alternates = (a.turn < kPi) != (b.turn < kPi) || s.size() < 4;
            const bool steady = checkWidthContinuity(true, segmentWidth(s), width, a.turn);
            if (alternates && std::fabs(a.turn - kPi) >= 0.01f && ratio >= 0.4f &&
                std::fabs(a.length - b.length) <= 6.0f && offZero(a.direction - reference) <= 30 * kDeg && steady) {
                reference = b.direction;  // the next stitch runs like this one's predecessor
                ++rungs;
                return 0;
            }
            return ratio < 0.6f ? 2 : 1;
        }
        const bool fits = rungs + 1 < kSidePoints;  // its legs fit the row table as rows
        Kind next = Kind::Plain;
        if (fits && (a.turn < 20 * kDeg || a.turn > 340 * kDeg)) {
            next = Kind::Fill;
        } else if (fits && shortRunTest(s)) {
            next = Kind::ShortRun;
        }
        if (next == Kind::Plain) return (std::fabs(a.length - b.length) > 2.0f || ratio < 0.6f) ? 2 : 1;
        for (size_t i = 1; i + 2 < s.size(); ++i) s[i].reversal = true;
        kind = next;
        width = 0.0f;  // the rows take their own width
        return 0;
    }

    // Fill area or short run: a stitch that keeps its direction continues a
    // row; a reversal ends a row when the row's length changes by at most
    // 9 mm and a factor of 5 and the width stays steady; anything else ends it.
    bool continueZigzag(const SegPoint& a, const SegPoint& b, const std::vector<SegPoint>& s, Kind& kind, float& width,
                        int& rungs) {
        if (a.turn < 45 * kDeg || a.turn > 315 * kDeg) {
            if (kind == Kind::ShortRun) return a.length < 9.0f && segmentWidth(s) < 3.0f;
            return true;
        }
        if (std::fabs(a.turn - kPi) > 80 * kDeg) return false;
        const float shorter = std::min(a.length, b.length);
        const float longer = std::max(a.length, b.length);
        if (longer <= 0 || shorter / longer < 0.2f || longer - shorter > 9.0f) return false;
        if (rungs > 1 && !checkWidthContinuity(false, segmentWidth(s), width, a.turn)) return false;
        if (rungs <= 1) width = segmentWidth(s);
        if (rungs + 1 >= kSidePoints) return false;  // the row table is full: the area ends here
        ++rungs;
        kind = Kind::Fill;
        return true;
    }

    bool checkWidthContinuity(bool column, float w, float& previous, float turn) {
        const float p = previous;
        if (p <= 0.0f) {
            previous = w;
            return true;
        }
        if (column) {
            if ((w > 3.0f * p && w > 1.1f) || (w < 0.2f * p && w < 0.1f)) {
                return std::fabs(turn - kPi) <= 10 * kDeg;
            }
            previous = (w + p) / 2;
            return true;
        }
        if (w > 3.0f * p || w < 0.2f * p) return false;
        previous = w;
        return true;
    }

    // Motifs: a figure of four stitches back to its start (within 1.0 mm),
    // opposite stitches alike in length (0.3 mm) and about parallel (1.05),
    // neighbouring stitches in a ratio of 0.6 to 1.4, turning one way with
    // turns that differ by at most 1 radian. It is sought among the first 12
    // points ahead of a segment; a figure that begins later ends the segment
    // before it, so that the next segment starts with it.
    void detectMotif() {
        std::array<Point, 12> q{};
        std::array<int, 12> at{};
        q[0] = seg_[0].p;
        size_t n = 1;
        for (int i = std::max(cursor_, 1); i <= count_ && n < q.size(); ++i) {
            const Record& r = rec(i);
            if (r.x == kPlaceholderX) continue;
            if (!r.codes.empty()) return;
            q[n] = Point{r.x, r.y};
            at[n] = i;
            ++n;
            if (n >= 6 && isMotifFigure(&q[n - 5])) {
                if (n == 6) {
                    segKind_ = Kind::Motif;
                } else {
                    motifStart_ = at[n - 5];
                }
                return;
            }
        }
    }

    static bool isMotifFigure(const Point* q) {
        float length[4];
        float direction[4];
        for (int k = 0; k < 4; ++k) {
            length[k] = pointDistance(q[k], q[k + 1]);
            if (length[k] < 0.09f) return false;
            direction[k] = pointDirection(q[k], q[k + 1]);
        }
        if (pointDistance(q[0], q[4]) > 1.0f) return false;
        if (std::fabs(length[0] - length[2]) > 0.3f || std::fabs(length[1] - length[3]) > 0.3f) return false;
        const float ratio = length[0] / length[1];
        if (ratio < 0.6f || ratio > 1.4f) return false;
        if (offZero(direction[2] - direction[0] - kPi) > 1.05f) return false;
        float turn[3];
        for (int k = 0; k < 3; ++k) turn[k] = wrap(direction[k + 1] - direction[k]);
        for (int k = 0; k < 3; ++k) {
            if ((turn[k] < kPi) != (turn[0] < kPi) || turn[k] == 0.0f) return false;
            if (k > 0 && std::fabs(turn[k] - turn[k - 1]) > 1.0f) return false;
        }
        return true;
    }

    // A motif goes on while every point repeats the one a figure back (within
    // 1.0 mm, its stitch within 0.3 mm), up to 99 points; false when the
    // newest point ends it.
    bool motifGoesOn() const {
        const std::vector<SegPoint>& s = seg_;
        const size_t n = s.size();
        if (n > 99) return false;
        return n < 7 ||
               (pointDistance(s[n - 1].p, s[n - 5].p) <= 1.0f && std::fabs(s[n - 1].length - s[n - 5].length) <= 0.3f);
    }

    // ---- regeneration ----

    Point scaled(Point q) const { return Point{q.x * p_.scaleX, q.y * p_.scaleY}; }

    void regenerate(Kind kind) {
        const std::vector<SegPoint>& s = seg_;
        if (s.size() < 2) return;
        if (observer_ != nullptr) observer_->segmentRecognised(kind, static_cast<int>(s.size()));
        zigzagWriting_ = kind == Kind::Column || kind == Kind::Fill || kind == Kind::ShortRun;
        const bool unscaled = p_.scaleX == 1.0f && p_.scaleY == 1.0f;
        if (!p_.changed || kind == Kind::Plain) return copySegmentPoints();
        if (kind == Kind::Straight) return unscaled ? copySegmentPoints() : resampleStraightRun();
        if (kind == Kind::Column) {
            if (p_.columnSpacingFactor == 1.0f && unscaled) return copySegmentPoints();
            if (!writeArea([&] { return regenerateColumn(0, s.size() - 1, p_.columnSpacingFactor); })) {
                copySegmentPoints();
            }
            return;
        }
        if (kind == Kind::Motif) {
            if (unscaled || !regenerateMotif()) copySegmentPoints();
            return;
        }
        if (!p_.resize) return copySegmentPoints();
        if (!writeArea([&] { return regenerateFill(); })) copySegmentPoints();
    }

    // Runs the regeneration of a column or fill area. Its own points, placed
    // anew, do not become the last emitted point; the next segment starts
    // where the input's segment ended (scaled), so that its stitches are
    // measured from the input and not from where the new rungs happened to
    // stop. New fill rows end there themselves (a widened last row a little
    // outwards); a column's rungs may stop on either side, or short of the
    // end. An end that cannot be emitted leaves the area's last emitted point
    // instead. False when the area emitted nothing.
    template <class Regenerate>
    bool writeArea(Regenerate regenerate) {
        areaWriting_ = true;
        areaEmitted_ = lastEmitted_;
        const bool written = regenerate();
        areaWriting_ = false;
        const Point end = scaled(seg_.back().p);
        if (written) lastEmitted_ = emittable(end.x, end.y) ? end : areaEmitted_;
        return written;
    }

    // Redraws a motif closed within 0.05 mm whose diagonals differ by at most
    // 3 mm around its scaled corners C1..C4 at the last rung spacing s. Its
    // rows are taken at distances t from C1 along the first side (C1-C2), the
    // diagonal (C1-C3) and the last side (C1-C4), each row emitting its points
    // on the first side, the diagonal, the first side again and the last side.
    // False when it is not redrawn (no rung spacing known yet).
    bool regenerateMotif() {
        const std::vector<SegPoint>& s = seg_;
        if (s.size() < 6 || lastSpacing_ <= 0.09f) return false;
        if (pointDistance(s[1].p, s[5].p) > 0.05f) return false;
        if (std::fabs(pointDistance(s[1].p, s[3].p) - pointDistance(s[2].p, s[4].p)) > 3.0f) return false;
        skip_ = 0;  // the segment's start point is not among the points drawn
        const Point c1 = scaled(s[1].p);
        const Point c2 = scaled(s[2].p);
        const Point c3 = scaled(s[3].p);
        const Point c4 = scaled(s[4].p);
        const float spacing = lastSpacing_;
        const float a = pointDistance(c1, c2);
        const float b = pointDistance(c1, c4);
        const float diagonal = pointDistance(c1, c3);
        const float w = offZero(pointDirection(c1, c4) - pointDirection(c1, c2));
        const float offset = w <= kPi / 4 && a > 4.0f ? 0.8f * spacing : spacing;
        float step = b >= 4.0f ? 0.9f * spacing : 0.75f * spacing;
        if (w > kPi / 2) step = (0.75f + 0.318f * (w - kPi / 2)) * spacing;
        if (w > 3 * kPi / 4) step = spacing;
        const int rows = std::min(static_cast<int>(std::fabs((std::max(a, b) - offset) / spacing)), kSidePoints);
        auto along = [](Point from, Point to, float length, float t) {
            return length > 0.0f ? lerp(from, to, std::min(t, length) / length) : from;
        };
        for (int k = 0; k < rows; ++k) {
            const float t = offset + static_cast<float>(k) * step;
            const Point first = along(c1, c2, a, t);
            const Point middle = along(c1, c3, diagonal, t);
            const Point last = along(c1, c4, b, t);
            emitPoint(first.x, first.y);
            emitPoint(middle.x, middle.y);
            emitPoint(first.x, first.y);
            emitPoint(last.x, last.y);
        }
        emitPoint(c2.x, c2.y);
        if (a <= 4.0f) {
            emitPoint(c3.x, c3.y);
            emitPoint(c2.x, c2.y);
        }
        // An open figure (the motif stopped away from its start) is not closed.
        if (pointDistance(s.back().p, s[1].p) <= 1.0f) emitPoint(c4.x, c4.y);
        return true;
    }

    void copySegmentPoints() { copyPoints(0, seg_.size() - 1); }

    // The segment's points from .. to, scaled.
    void copyPoints(size_t from, size_t to) {
        for (size_t i = from; i <= to && i < seg_.size(); ++i) {
            const Point q = seg_[i].p;
            if (q.x >= kInvalid || q.y >= kInvalid) break;
            const Point t = scaled(q);
            emitPoint(t.x, t.y);
        }
    }

    // New points at the input's stitch lengths along the scaled path; with a
    // given stitch length every scaled stitch is subdivided at that length.
    void resampleStraightRun() {
        const std::vector<SegPoint>& s = seg_;
        if (p_.stitchLengthGiven) {
            runStart_ = true;
            for (const SegPoint& q : s) {
                const Point t = scaled(q.p);
                subdivideByStitchLength(t.x, t.y, 1);
            }
            return;
        }
        // The newest points wait in a ring of five places (the run's start
        // first), so that the remainder at the end can be spread over them.
        ring_.clear();
        ringHasStart_ = true;
        Point last = scaled(s[0].p);
        ring_.push_back(last);
        float target = 0.0f;
        float lastTarget = 0.0f;
        for (size_t i = 1; i < s.size(); ++i) {
            float t = s[i].length;
            if (target > 0.0f) t = (t + target) / 2;
            target = t;
            if (p_.meanScale < 1.0f && s[i].turn > 10 * kDeg && s[i].turn < 350 * kDeg) t *= p_.meanScale;
            if (t < 0.1f) t = 0.1f;
            lastTarget = t;
            Point from = scaled(s[i - 1].p);
            const Point to = scaled(s[i].p);
            float ds = pointDistance(from, last);
            float de = pointDistance(to, last);
            while (de >= t && de > ds) {
                // A point already due where this stitch starts (the target
                // shrank, or rounding left it just short) is placed there.
                const float f = std::max(0.0f, (t - ds) / (de - ds));
                if (f > 1.0f) break;
                last = lerp(from, to, f);
                placeInRing(last);
                from = last;
                ds = 0.0f;
                de = pointDistance(to, last);
            }
        }
        const Point end = scaled(s.back().p);
        const float rest = pointDistance(end, last);
        if (rest >= 0.1f) {
            // A short last stitch (at most half the target) is merged into the
            // one before; a longer one is kept. Either way the difference to
            // the target is spread evenly over the placed points in the ring,
            // each moved along its stitch.
            const float remainder = rest <= lastTarget / 2 ? rest : rest - lastTarget;
            const size_t first = ringHasStart_ ? 1 : 0;
            if (std::fabs(remainder) >= 0.1f && ring_.size() > first) {
                if (remainder > 0.0f) ring_.pop_back();
                const size_t movable = ring_.size() - first;
                const float step = remainder / static_cast<float>(movable + 1);
                for (size_t k = 0; k < movable; ++k) {
                    const size_t at = first + k;
                    const Point before = at > 0 ? ring_[at - 1] : ring_[at];
                    const Point after = at + 1 < ring_.size() ? ring_[at + 1] : end;
                    const float along = pointDistance(before, after);
                    if (along <= 0.0f) continue;
                    const float d = step * static_cast<float>(k + 1);
                    ring_[at].x += (after.x - before.x) / along * d;
                    ring_[at].y += (after.y - before.y) / along * d;
                }
            }
            ring_.push_back(end);
        }
        for (const Point& q : ring_) emitPoint(q.x, q.y);
        ring_.clear();
    }

    void placeInRing(Point q) {
        if (ring_.size() == kRingPlaces) {
            emitPoint(ring_.front().x, ring_.front().y);
            ring_.erase(ring_.begin());
            ringHasStart_ = false;
        }
        ring_.push_back(q);
    }

    // Column rungs: pairs of consecutive points (side 1, side 2). New rungs are
    // placed along the scaled column whenever the advance from the last placed
    // rung reaches the input's rung spacing times the spacing factor.
    // - The column is split into runs where the rung's direction turns by 90
    //   to 270 degrees; each run starts anew at its first rung.
    // - A side is irregular when one of its points lies more than 0.3 mm
    //   inside the line through its neighbours (towards the other side). Its
    //   inner points are then replaced by linear interpolation between its
    //   other points, and its rung ends are smoothed by the rungs' weights.
    // - A rung's weight is its length over the mean length of its two
    //   neighbours, when that lies between 0 and 1, else 1.0. The six-place
    //   weight table holds the weights from the column's first full rung on;
    //   the placed rungs take its places in turn, back to the first at a
    //   weight of 1.0, so that a pattern of shortened rungs goes on at the new
    //   spacing. A smoothed end moves towards the other side's middle by
    //   (1 - weight) of the rung (see emitColumnRung for whose weight).
    // - The rungs' run ends with the rest spread over its last rungs
    //   (finishRungRun).
    // The column is the segment's points from .. to. False when nothing was
    // emitted.
    bool regenerateColumn(size_t from, size_t to, float spacingFactor) {
        const std::vector<SegPoint>& s = seg_;
        const size_t points = to - from + 1;
        const size_t rungCount = std::min<size_t>(points / 2, kSidePoints);
        if (rungCount < 2) return false;
        std::vector<Point>& sideA = columnA_;
        std::vector<Point>& sideB = columnB_;
        sideA.resize(rungCount);
        sideB.resize(rungCount);
        for (size_t k = 0; k < rungCount; ++k) {
            sideA[k] = s[from + 2 * k].p;
            sideB[k] = s[from + 2 * k + 1].p;
        }
        // The spacings first: a spacing of 0.09 mm or less places nothing.
        for (size_t k = 1; k < rungCount; ++k) {
            if (computeRungSpacing(sideA[k - 1], sideB[k - 1], sideA[k], sideB[k], spacingFactor) <= 0.09f)
                return false;
        }
        setRungWeights(sideA, sideB);
        smoothA_ = regulariseSide(sideA, sideB);
        smoothB_ = regulariseSide(sideB, sideA);
        runStart_ = true;
        havePreviousRung_ = false;
        size_t first = 0;
        for (size_t k = 1; k <= rungCount; ++k) {
            const bool folds =
                k < rungCount &&
                std::fabs(wrap(pointDirection(sideA[k], sideB[k]) - pointDirection(sideA[k - 1], sideB[k - 1])) -
                          kPi) <= 90 * kDeg;
            if (k == rungCount || folds) {
                regenerateRungRun(first, k - 1, spacingFactor);
                first = k;
            }
        }
        // A last point on side 1 after the rungs.
        if (points > 2 * rungCount) {
            const Point t = scaled(s[to].p);
            emitColumnEnd(t, 1);
        }
        return true;
    }

    // Rungs first .. last of a column, placed at their spacing.
    void regenerateRungRun(size_t first, size_t last, float spacingFactor) {
        const std::vector<Point>& sideA = columnA_;
        const std::vector<Point>& sideB = columnB_;
        weightPlace_ = 0;
        previousWeight_ = weightBeforePrevious_ = 1.0f;
        runStart_ = true;
        const size_t maxRungs = 40 * (last - first + 1) + 10;
        size_t placed = 0;
        float largest = 0.0f;
        float spacing = 0.0f;
        auto write = [this](const Rung& r, bool) { emitColumnRung(r.a, r.b); };
        Point placedA = scaled(sideA[first]);
        Point placedB = scaled(sideB[first]);
        startRungRing(Rung{placedA, placedB});
        for (size_t k = first + 1; k <= last; ++k) {
            spacing = computeRungSpacing(sideA[k - 1], sideB[k - 1], sideA[k], sideB[k], spacingFactor);
            largest = std::max(largest, spacing);
            const Point a = scaled(sideA[k]);
            const Point b = scaled(sideB[k]);
            float advance = std::max(distanceFromLine(a, placedA, placedB), distanceFromLine(b, placedA, placedB));
            while (advance >= spacing && placed < maxRungs) {
                ++placed;
                const float f = spacing / advance;
                if (f <= 0.0f) break;
                placedA = lerp(placedA, a, f);
                placedB = lerp(placedB, b, f);
                placeRung(Rung{placedA, placedB}, write);
                advance = std::max(distanceFromLine(a, placedA, placedB), distanceFromLine(b, placedA, placedB));
            }
        }
        Point lastA = scaled(sideA[last]);
        Point lastB = scaled(sideB[last]);
        if (last > first && placed < maxRungs) {
            widenLastRung(lastA, lastB, scaled(sideA[last - 1]), scaled(sideB[last - 1]), spacing, largest);
        }
        const float rest = last > first ? std::max(distanceFromLine(lastA, placedA, placedB),
                                                   distanceFromLine(lastB, placedA, placedB))
                                        : 0.0f;
        finishRungRun(Rung{lastA, lastB}, rest, spacing, write);
        finishColumnRun();
    }

    // The newest rungs of a run wait in a ring of five places (the run's
    // start rung first), so that the remainder at its end can be spread over
    // them; a rung that leaves the ring is written.
    struct Rung {
        Point a;
        Point b;
    };

    void startRungRing(const Rung& start) {
        rungRing_.clear();
        rungRing_.push_back(start);
        rungRingHasStart_ = true;
    }

    template <class Write>
    void placeRung(const Rung& r, Write& write) {
        if (rungRing_.size() == kRingPlaces) {
            write(rungRing_.front(), false);
            rungRing_.erase(rungRing_.begin());
            rungRingHasStart_ = false;
        }
        rungRing_.push_back(r);
    }

    // Writes what is left of a run: the last input rung when it lies more
    // than 0.1 mm beyond the last placed one (rest). The remainder is that
    // rest, or, above half the spacing, the rest minus the spacing; from
    // 0.1 mm on it is spread over the placed rungs in the ring, each moved
    // along the run by an equal share more than the one before, so that the
    // last gap comes close to the others. A positive remainder also drops the
    // last placed rung. Then the ring is written in order, the run's last
    // rung marked as the last (write(rung, last)).
    template <class Write>
    void finishRungRun(const Rung& last, float rest, float spacing, Write& write) {
        if (rest > 0.1f) {
            const float remainder = rest <= spacing / 2 ? rest : rest - spacing;
            const size_t first = rungRingHasStart_ ? 1 : 0;
            if (std::fabs(remainder) >= 0.1f && rungRing_.size() > first) {
                if (remainder > 0.0f) rungRing_.pop_back();
                const size_t movable = rungRing_.size() - first;
                const float step = remainder / static_cast<float>(movable + 1);
                for (size_t k = 0; k < movable; ++k) {
                    const size_t at = first + k;
                    const Rung& before = at > 0 ? rungRing_[at - 1] : rungRing_[at];
                    const Rung& after = at + 1 < rungRing_.size() ? rungRing_[at + 1] : last;
                    const Point from = lerp(before.a, before.b, 0.5f);
                    const Point to = lerp(after.a, after.b, 0.5f);
                    const float along = pointDistance(from, to);
                    if (along <= 0.0f) continue;
                    const float d = step * static_cast<float>(k + 1);
                    const Point shift{(to.x - from.x) / along * d, (to.y - from.y) / along * d};
                    rungRing_[at].a = Point{rungRing_[at].a.x + shift.x, rungRing_[at].a.y + shift.y};
                    rungRing_[at].b = Point{rungRing_[at].b.x + shift.x, rungRing_[at].b.y + shift.y};
                }
            }
            rungRing_.push_back(last);
        }
        for (size_t k = 0; k < rungRing_.size(); ++k) write(rungRing_[k], k + 1 == rungRing_.size());
        rungRing_.clear();
    }

    // A run of dense rungs (all spacings below 0.9 mm) that is enlarged ends
    // with its last rung (a, b) pushed outwards, away from the rung before
    // it, by (mean scale - 1) / 2 times its own spacing: the thread's own
    // width, which does not grow, no longer covers the enlarged end. The rung
    // keeps its length and direction.
    void widenLastRung(Point& a, Point& b, Point previousA, Point previousB, float own, float largest) const {
        if (p_.meanScale <= 1.0f || largest >= 0.9f || own <= 0.0f) return;
        const float length = pointDistance(a, b);
        if (length <= 0.0f) return;
        Point normal{(a.y - b.y) / length, (b.x - a.x) / length};
        const Point middle = lerp(a, b, 0.5f);
        const Point before = lerp(previousA, previousB, 0.5f);
        if (normal.x * (middle.x - before.x) + normal.y * (middle.y - before.y) < 0.0f) {
            normal = Point{-normal.x, -normal.y};
        }
        const float shift = (p_.meanScale - 1.0f) / 2 * own;
        a = Point{a.x + normal.x * shift, a.y + normal.y * shift};
        b = Point{b.x + normal.x * shift, b.y + normal.y * shift};
    }

    // Weights from the rung lengths; the table starts at the first full rung.
    void setRungWeights(const std::vector<Point>& sideA, const std::vector<Point>& sideB) {
        weights_.fill(1.0f);
        const size_t n = sideA.size();
        auto weight = [&](size_t k) {
            if (k == 0 || k + 1 >= n) return 1.0f;
            const float around =
                (pointDistance(sideA[k - 1], sideB[k - 1]) + pointDistance(sideA[k + 1], sideB[k + 1])) / 2;
            const float w = around > 0.0f ? pointDistance(sideA[k], sideB[k]) / around : 1.0f;
            return w > 0.0f && w < 1.0f ? w : 1.0f;
        };
        size_t start = 1;
        while (start + 1 < n && weight(start) < 1.0f) ++start;
        for (size_t place = 0; place < weights_.size() && start + place + 1 < n; ++place) {
            weights_[place] = weight(start + place);
        }
    }

    // Replaces the points of a side that lie more than 0.3 mm inside the line
    // through their neighbours by linear interpolation between the others;
    // true when the side was irregular.
    static bool regulariseSide(std::vector<Point>& side, const std::vector<Point>& other) {
        const size_t n = side.size();
        std::vector<bool> inside(n, false);
        bool irregular = false;
        for (size_t k = 1; k + 1 < n; ++k) {
            const float across = pointDistance(side[k], other[k]);
            if (across <= 0.0f) continue;
            const Point chord = lerp(side[k - 1], side[k + 1], 0.5f);
            const float depth =
                ((side[k].x - chord.x) * (other[k].x - side[k].x) + (side[k].y - chord.y) * (other[k].y - side[k].y)) /
                across;
            inside[k] = depth > 0.3f;
            irregular = irregular || inside[k];
        }
        if (!irregular) return false;
        size_t before = 0;
        for (size_t k = 1; k < n; ++k) {
            if (inside[k]) continue;
            for (size_t m = before + 1; m < k; ++m) {
                side[m] = lerp(side[before], side[k], static_cast<float>(m - before) / static_cast<float>(k - before));
            }
            before = k;
        }
        return true;
    }

    // The weight table moves on by one place per rung, back to its first
    // place where the next holds a weight of 1.0.
    void advanceRungWeights() {
        weightPlace_ = weightPlace_ + 1 < weights_.size() && weights_[weightPlace_ + 1] < 1.0f ? weightPlace_ + 1 : 0;
    }

    // Writes a placed rung one rung late, side 1 then side 2. A smoothed
    // side-1 end moves towards the middle of the previous side-2 end and its
    // own side-2 end by (1 - the previous rung's weight); a smoothed side-2
    // end towards the middle of its own and the next side-1 end by (1 - the
    // weight of the rung before it). Each rung takes the weight of the table
    // place it came to, so both ends of a rung are drawn in by the weight of
    // the place before its own.
    void emitColumnRung(Point a, Point b) {
        advanceRungWeights();
        if (havePreviousRung_) {
            if (smoothA_) a = lerp(a, lerp(previousB_, b, 0.5f), 1.0f - previousWeight_);
            emitColumnEnd(previousA_, 1);
            Point previousB = previousB_;
            if (smoothB_) previousB = lerp(previousB, lerp(previousA_, a, 0.5f), 1.0f - weightBeforePrevious_);
            emitColumnEnd(previousB, 2);
        } else {
            runStart_ = true;
        }
        previousA_ = a;
        previousB_ = b;
        weightBeforePrevious_ = previousWeight_;
        previousWeight_ = weights_[weightPlace_];
        havePreviousRung_ = true;
    }

    // The run's last rung: its smoothed side-1 end moves towards its side-2
    // end by (1 - its own weight); the side-2 end stays.
    void finishColumnRun() {
        if (!havePreviousRung_) return;
        havePreviousRung_ = false;
        emitColumnEnd(smoothA_ ? lerp(previousA_, previousB_, 1.0f - previousWeight_) : previousA_, 1);
        emitColumnEnd(previousB_, 2);
    }

    // Fill areas: the rows run between the points marked as reversals
    // (rowEnds_ holds their places in the segment, one row between two
    // neighbours). The fill stitch length is taken over the whole area. The
    // rows are then split into groups:
    // - A row of one stitch is a single-stitch row. A run of them whose
    //   length (along the middles of its rows, input size) exceeds the fill
    //   stitch length or 8 mm, whichever is shorter, is a satin part of the
    //   area and is regenerated by the column rules.
    // - The rows between such runs (shorter runs of single-stitch rows among
    //   them) are one fill group each. Its new rows are placed along the
    //   scaled group at its rows' mean spacing (times the spacing factor) and
    //   filled at the fill stitch length, the penetrations of neighbouring
    //   rows staggered by half a stitch. Its first row's first penetration
    //   lies a quarter of a stitch from its start, or three quarters when the
    //   group's first row's first stitch (taken modulo the stitch length) is
    //   longer than its second row's. A group of a single row, or one whose
    //   rows lie 0.09 mm apart or closer, is copied.
    // Each group starts where the group before it ended in the input (see
    // joinAreaGroup). An area of more rows than the row table holds (which
    // recognition does not let grow) is copied. False when nothing was
    // emitted.
    bool regenerateFill() {
        const std::vector<SegPoint>& s = seg_;
        std::vector<size_t>& ends = rowEnds_;
        ends.assign(1, 0);
        for (size_t i = 1; i + 1 < s.size(); ++i) {
            if (s[i].reversal) ends.push_back(i);
        }
        ends.push_back(s.size() - 1);
        const size_t rows = ends.size() - 1;
        if (rows < 2 || rows > static_cast<size_t>(kSidePoints)) return false;
        float longest = 0.0f;
        float sum = 0.0f;
        int counted = 0;
        for (size_t r = 0; r < rows; ++r) {
            for (size_t i = ends[r] + 1; i <= ends[r + 1]; ++i) {
                longest = std::min(std::max(longest, s[i].length), kLongestStitchMm);
                if (ends[r + 1] - ends[r] > 2 && s[i].length > longest / 2) {
                    sum += s[i].length;
                    ++counted;
                }
            }
        }
        fillLength_ = counted > 0 ? sum / static_cast<float>(counted) : longest;
        const float satinRun = std::min(fillLength_, 8.0f);
        auto single = [&](size_t r) { return ends[r + 1] - ends[r] == 1; };
        auto middle = [&](size_t r) { return lerp(s[ends[r]].p, s[ends[r + 1]].p, 0.5f); };
        size_t groupStart = 0;
        size_t r = 0;
        while (r < rows) {
            if (!single(r)) {
                ++r;
                continue;
            }
            size_t last = r;
            float length = 0.0f;
            while (last + 1 < rows && single(last + 1)) {
                length += pointDistance(middle(last), middle(last + 1));
                ++last;
            }
            if (length > satinRun) {
                if (r > groupStart) writeFillGroup(groupStart, r - 1);
                joinAreaGroup(r);
                if (!regenerateColumn(ends[r], ends[last + 1], p_.fillSpacingFactor))
                    copyPoints(ends[r], ends[last + 1]);
                groupStart = last + 1;
            }
            r = last + 1;
        }
        if (groupStart < rows) writeFillGroup(groupStart, rows - 1);
        return true;
    }

    // The fill group of rows first .. last of the area.
    void writeFillGroup(size_t first, size_t last) {
        joinAreaGroup(first);
        if (!resampleFill(first, last)) copyPoints(rowEnds_[first], rowEnds_[last + 1]);
    }

    // Before a group after the area's first: its start, the input's point
    // where the group before it ended, is not emitted again when the output
    // is there already (a fill group ends there, a column need not).
    void joinAreaGroup(size_t row) {
        if (row == 0) return;  // the segment's start, skipped already
        const Point start = scaled(seg_[rowEnds_[row]].p);
        if (roundToInt(static_cast<double>(start.x) * 10.0) == outX_ &&
            roundToInt(static_cast<double>(start.y) * 10.0) == outY_) {
            skip_ = 1;
        }
    }

    // New rows for rows first .. last of the area; false when nothing was
    // emitted.
    bool resampleFill(size_t first, size_t last) {
        const std::vector<SegPoint>& s = seg_;
        const std::vector<size_t>& ends = rowEnds_;
        const size_t rows = last - first + 1;
        if (rows < 2 || fillLength_ < 0.1f) return false;
        auto phase = [&](size_t r) { return std::fmod(s[ends[first + r] + 1].length, fillLength_); };
        fillStartOffset_ = (phase(0) > phase(1) ? 0.75f : 0.25f) * fillLength_;
        // Row r of the group as a rung from its side-1 end to its side-2 end;
        // the group's first row starts on side 1.
        auto side1 = [&](size_t r) { return s[r % 2 == 0 ? ends[first + r] : ends[first + r + 1]].p; };
        auto side2 = [&](size_t r) { return s[r % 2 == 0 ? ends[first + r + 1] : ends[first + r]].p; };
        // Measuring: the mean spacing of the rows.
        float spacing = 0.0f;
        float largest = 0.0f;
        float own = 0.0f;  // the last row's
        for (size_t r = 1; r < rows; ++r) {
            own = std::max(distanceFromLine(side1(r - 1), side1(r), side2(r)),
                           distanceFromLine(side2(r - 1), side1(r), side2(r))) *
                  p_.fillSpacingFactor;
            largest = std::max(largest, own);
            spacing += own;
        }
        spacing = spacing / static_cast<float>(rows - 1);
        if (spacing <= 0.09f) return false;
        // Placing; a scale of at most 3 at a tenth of the spacing stays far below the bound.
        rowIndex_ = 0;
        const uint32_t maxRows = 40 * static_cast<uint32_t>(rows) + 10;
        // The group is left where its input left it: at the end of its last
        // input row, on side 1 after an even number of rows, else on side 2
        // (exit: that end of the row's rung, so pushed outwards with it when
        // it is widened). The last row written ends there also when a placed
        // row within 0.1 mm stands in for the input's last.
        const bool exitOnSide1 = rows % 2 == 0;
        Point exit{};
        // The way from one row to the next runs along the area's edge, from
        // where the last row ended through the middle between that end and
        // the new row's start (both on the same edge, the rows alternating),
        // in stitches of at most the fill stitch length. It is not filled
        // through the rows' carried offset: that would shift the stagger of
        // the rows' penetrations.
        auto connect = [&](Point start) {
            if (rowIndex_ == 0) return;
            const Point middle = lerp(rowEnd_, start, 0.5f);
            if (pointDistance(rowEnd_, start) > fillLength_) {
                emitFillEdge(rowEnd_, middle, true);
                emitFillEdge(middle, start, false);
            } else {
                emitFillEdge(rowEnd_, start, false);
            }
        };
        // The rows alternate direction: a row is written from its side-1 end
        // to its side-2 end, the next one back. The last row is not crossed:
        // only the connection and its end on the exit edge are written, when
        // the row before it ended on that edge (the last row then starts
        // there). When the row before it ended on the other edge, the exit
        // cannot be reached along an edge, and the last row is crossed as
        // any other, ending at the exit.
        auto write = [&](const Rung& r, bool lastRow) {
            const bool forward = rowIndex_ % 2 == 0;
            const Point from = forward ? r.a : r.b;
            const Point to = lastRow ? exit : (forward ? r.b : r.a);
            if (lastRow && forward == exitOnSide1) {
                connect(exit);
                emitPoint(exit.x, exit.y);
                rowEnd_ = exit;
                return;
            }
            connect(from);
            emitZigzagRung(from, to);
        };
        Point placedA = scaled(side1(0));
        Point placedB = scaled(side2(0));
        startRungRing(Rung{placedA, placedB});
        uint32_t placed = 0;
        for (size_t r = 1; r < rows; ++r) {
            const Point a = scaled(side1(r));
            const Point b = scaled(side2(r));
            float advance = std::max(distanceFromLine(a, placedA, placedB), distanceFromLine(b, placedA, placedB));
            while (advance >= spacing && placed < maxRows) {
                ++placed;
                const float f = spacing / advance;
                placedA = lerp(placedA, a, f);
                placedB = lerp(placedB, b, f);
                placeRung(Rung{placedA, placedB}, write);
                advance = std::max(distanceFromLine(a, placedA, placedB), distanceFromLine(b, placedA, placedB));
            }
        }
        Point lastA = scaled(side1(rows - 1));
        Point lastB = scaled(side2(rows - 1));
        if (placed < maxRows) {
            widenLastRung(lastA, lastB, scaled(side1(rows - 2)), scaled(side2(rows - 2)), own, largest);
        }
        exit = exitOnSide1 ? lastA : lastB;
        const float rest =
            std::max(distanceFromLine(lastA, placedA, placedB), distanceFromLine(lastB, placedA, placedB));
        finishRungRun(Rung{lastA, lastB}, rest, spacing, write);
        return true;
    }

    // A piece of the area's edge from a to b in equal stitches of at most the
    // fill stitch length; b itself is emitted when asked.
    void emitFillEdge(Point a, Point b, bool withEnd) {
        const float length = pointDistance(a, b);
        if (length < 0.1f) return;
        const int pieces = std::min(static_cast<int>(std::ceil(length / fillLength_)), kSidePoints);
        for (int k = 1; k < pieces; ++k) {
            const Point m = lerp(a, b, static_cast<float>(k) / static_cast<float>(pieces));
            emitPoint(m.x, m.y);
        }
        if (withEnd) emitPoint(b.x, b.y);
    }

    // One fill row, written from `from` to `to`.
    void emitZigzagRung(Point from, Point to) {
        emitPoint(from.x, from.y);
        emitFillLine(from, to);
        ++rowIndex_;
        emitPoint(to.x, to.y);
        rowEnd_ = to;
    }

    // The penetrations of a row from `from` to `to` at the fill stitch length
    // s. The first row starts at the group's start offset; every later row
    // continues the pattern of the row before: its first penetration lies at
    // (its length - the previous row's length) + the carried offset + s / 2,
    // taken into 0..s, so that neighbouring rows are staggered by half a
    // stitch. What is left after the last penetration is carried on. A
    // penetration closer than 0.1 mm to a row end is left out (the row end is
    // one already).
    void emitFillLine(Point from, Point to) {
        const float length = pointDistance(from, to);
        const float s = fillLength_;
        float p = rowIndex_ == 0 ? fillStartOffset_ : (length - fillPreviousLength_) + fillCarried_ + s / 2;
        p = std::fmod(p, s);
        if (p < 0.0f) p += s;
        fillPreviousLength_ = length;
        auto penetrate = [&](float at) {
            if (at < 0.1f || length - at < 0.1f) return;
            const Point m = lerp(from, to, at / length);
            emitPoint(m.x, m.y);
        };
        if (p > length) {
            fillCarried_ = length - p;
            while (fillCarried_ < 0.0f) fillCarried_ += s;
            return;
        }
        penetrate(p);
        float rest = length - p;
        while (rest > s) {
            rest -= s;
            if (rest >= 0.01f) penetrate(length - rest);
        }
        fillCarried_ = rest;
    }

    // The larger distance of the previous rung's ends from the line of this
    // rung (input size), times the spacing factor.
    float computeRungSpacing(Point prevA, Point prevB, Point a, Point b, float spacingFactor) {
        const float d = std::max(distanceFromLine(prevA, a, b), distanceFromLine(prevB, a, b));
        lastSpacing_ = d * spacingFactor;
        return lastSpacing_;
    }

    void emitColumnEnd(Point q, int side) {
        if (p_.stitchLengthGiven) {
            subdivideByStitchLength(q.x, q.y, side);
        } else {
            emitPoint(q.x, q.y);
        }
    }

    // Points at the given stitch length between the remembered point and (x, y).
    void subdivideByStitchLength(float x, float y, int side) {
        static constexpr float kOffsets[6] = {0.0f, 0.05f, 0.15f, 0.15f, 0.05f, 0.25f};
        const Point q{x, y};
        if (runStart_) {
            runStart_ = false;
            offsetIndex_ = 0;
            remembered_ = q;
            previousSide_ = side;
            emitPoint(x, y);
            return;
        }
        const float L = p_.stitchLength;
        const float d = pointDistance(remembered_, q);
        if (side != previousSide_) offsetIndex_ = (offsetIndex_ + 1) % 6;
        previousSide_ = side;
        if (d > L - 0.05f && d > 0.0f) {
            const int n = static_cast<int>(d / L + 0.3f);
            const float step = d / static_cast<float>(n + 1);
            const float offset = kOffsets[offsetIndex_];
            for (int k = 1; k <= kSegmentPoints; ++k) {
                const float pos = (static_cast<float>(k) - offset) * step;
                if (d - pos < 1.0f) break;
                if (pos > 1.0f) {
                    const Point m = lerp(remembered_, q, pos / d);
                    emitPoint(m.x, m.y);
                }
                if (d - pos < L) break;
            }
        }
        remembered_ = q;
        emitPoint(x, y);
    }

    // ---- output ----

    void emitPoint(float x, float y) {
        outCodes_.clear();
        if (skip_ > 0) {
            --skip_;
            return;
        }
        if (!emittable(x, y)) return;
        emitMove(roundToInt(static_cast<double>(x) * 10.0), roundToInt(static_cast<double>(y) * 10.0));
        (areaWriting_ ? areaEmitted_ : lastEmitted_) = Point{x, y};
    }

    // A valid point within 3400 mm of the origin.
    static bool emittable(float x, float y) {
        if (x >= kInvalid || y >= kInvalid) return false;
        return std::abs(roundToInt(x)) <= kMaxPositionMm && std::abs(roundToInt(y)) <= kMaxPositionMm;
    }

    // Moves to an absolute position (0.1 mm), in pieces of at most the longest move.
    void emitMove(int32_t x, int32_t y) {
        if (!outCodes_.empty()) {
            writeOutputStitch(0, 0, 0);
            return;
        }
        const double dx = static_cast<double>(x) - outX_;
        const double dy = static_cast<double>(y) - outY_;
        const double larger = std::max(std::fabs(dx), std::fabs(dy));
        int n = 1;
        if (larger > p_.longestMove) n = static_cast<int>(std::ceil(larger / p_.longestMove));
        const double px = dx / n;
        const double py = dy / n;
        double vx = px;
        double vy = py;
        for (int k = 1; k <= n; ++k) {
            const int32_t ix = roundToInt(vx);
            const int32_t iy = roundToInt(vy);
            const int flag = jumpFlag_ ? 1 : (k < n ? 1 : 0);
            writeOutputStitch(ix, iy, flag);
            outX_ += ix;
            outY_ += iy;
            vx = px + vx - ix;
            vy = py + vy - iy;
        }
        jumpFlag_ = false;
    }

    // Writes with a delay of one stitch: the previous stitch leaves now.
    void writeOutputStitch(int32_t dx, int32_t dy, int flag) {
        if (outState_ == 2) return;
        if (outState_ == 1) outState_ = 2;
        Pending next;
        next.dx = dx;
        next.dy = dy;
        for (int k = 0; k < outCodes_.n; ++k) {
            const int c = outCodes_.v[k];
            if (c == kCodeZeroMove || c == kCodeBelongsBefore) continue;
            if (c == kCodeInputEnd || c == kCodeEndMarker) {
                if (outState_ == 0) outState_ = 1;
                continue;
            }
            if (next.n < kMaxCodes) next.codes[static_cast<size_t>(next.n++)] = c;
        }
        const bool hasJump =
            std::find(next.codes.begin(), next.codes.begin() + next.n, kCodeJump) != next.codes.begin() + next.n;
        if (!hasJump && flag == 1 && next.n < kMaxCodes) next.codes[static_cast<size_t>(next.n++)] = kCodeJump;
        if (havePending_) {
            provider_.putStitch(static_cast<int8_t>(pending_.dx & 0xff), static_cast<int8_t>(pending_.dy & 0xff),
                                pending_.n > 0 ? pending_.codes[0] : 0);
        }
        pending_ = next;
        havePending_ = true;
    }

    void flushPending() {
        if (!havePending_ || outState_ == 2) return;
        provider_.putStitch(static_cast<int8_t>(pending_.dx & 0xff), static_cast<int8_t>(pending_.dy & 0xff),
                            pending_.n > 0 ? pending_.codes[0] : 0);
        havePending_ = false;
    }

    struct Pending {
        int32_t dx = 0;
        int32_t dy = 0;
        std::array<int32_t, kMaxCodes> codes{};
        int n = 0;
    };

    const CRecalcParameters p_;
    IEspDataProvider& provider_;
    IRecalcRunObserver* const observer_;

    // Reader.
    bool firstCall_ = true;
    bool lookAheadOk_ = false;
    bool laIsEnd_ = false;
    int32_t laX_ = 0;
    int32_t laY_ = 0;
    Codes laCodes_;
    int32_t absX_ = 0;
    int32_t absY_ = 0;

    // Buffer.
    std::unique_ptr<std::array<Record, kBufferSize + 1>> buffer_;
    int count_ = 0;
    int cursor_ = 1;
    bool endOfDesign_ = false;
    std::vector<int> segRecords_;
    std::vector<SegPoint> seg_;
    Kind segKind_ = Kind::Plain;
    float reference_ = 0.0f;
    float width_ = 0.0f;
    int rungs_ = 0;
    int corners_ = 0;  // bends of a straight run above the corner angle
    // Set while the last segment written was a zigzag (column, fill area or
    // short run), until another segment is written: the stitches that lead
    // on from a zigzag are one straight run, whatever their lengths.
    bool zigzagWriting_ = false;
    bool areaWriting_ = false;               // a column or fill area is being regenerated
    Point areaEmitted_{kInvalid, kInvalid};  // the last point it emitted
    int motifStart_ = 0;                     // the record where a motif begins after this segment's points
    float lastSpacing_ = 0.0f;               // the last rung spacing measured, for motifs

    // Design state.
    bool jumpPending_ = false;
    Point jumpTarget_{0.0f, 0.0f};
    bool haveEnd_ = false;
    int32_t endX_ = 0;
    int32_t endY_ = 0;

    // Output.
    int32_t outX_ = 0;
    int32_t outY_ = 0;
    Codes outCodes_;
    Pending pending_;
    bool havePending_ = false;
    int outState_ = 0;
    bool jumpFlag_ = false;
    int skip_ = 0;
    Point lastEmitted_{kInvalid, kInvalid};

    // Straight runs.
    std::vector<Point> ring_;
    bool ringHasStart_ = true;

    // Rung runs.
    std::vector<Rung> rungRing_;
    bool rungRingHasStart_ = true;

    // Fill rows.
    std::vector<size_t> rowEnds_;  // the area's row ends, places in the segment
    float fillLength_ = 0.0f;
    uint32_t rowIndex_ = 0;
    Point rowEnd_{0.0f, 0.0f};  // where the last row was left
    float fillStartOffset_ = 0.0f;
    float fillPreviousLength_ = 0.0f;
    float fillCarried_ = 0.0f;

    // Columns.
    std::vector<Point> columnA_;
    std::vector<Point> columnB_;
    std::array<float, 6> weights_{};
    size_t weightPlace_ = 0;
    bool smoothA_ = false;
    bool smoothB_ = false;
    bool havePreviousRung_ = false;
    Point previousA_{0.0f, 0.0f};
    Point previousB_{0.0f, 0.0f};
    float previousWeight_ = 1.0f;        // the weight the previous rung took
    float weightBeforePrevious_ = 1.0f;  // the one the rung before it took

    // Subdivision.
    bool runStart_ = true;
    Point remembered_{0.0f, 0.0f};
    int previousSide_ = 1;
    int offsetIndex_ = 0;
};

}  // namespace

CRecalcParameters setRecalcParameters(float scaleX, float scaleY, float spacingFactor, float stitchLength) {
    CRecalcParameters p;
    p.scaleX = scaleX;
    p.scaleY = scaleY;
    p.columnSpacingFactor = spacingFactor;
    p.fillSpacingFactor = spacingFactor;
    float longest = kLongestStitchMm;
    if (stitchLength > 0.0f && std::isfinite(stitchLength)) {
        p.stitchLength = stitchLength;
        p.stitchLengthGiven = true;
    } else {
        p.stitchLength = longest - 0.5f;
    }
    longest *= 10.0f;
    p.longestMove = longest;
    for (float* s : {&p.scaleX, &p.scaleY}) {
        if (!(*s >= 0.01f && *s <= 3.0f)) *s = 1.0f;  // also a value that is not a number
        if (*s != 1.0f) p.resize = p.changed = true;
    }
    if (p.stitchLengthGiven && p.scaleX == 1.0f && p.scaleY == 1.0f) {
        p.scaleX = p.scaleY = 1.01f;
        p.resize = p.changed = true;
    }
    for (float* f : {&p.columnSpacingFactor, &p.fillSpacingFactor}) {
        *f = std::isnan(*f) ? 1.0f : std::clamp(*f, 0.1f, 4.0f);
        if (*f != 1.0f) p.resize = p.changed = true;
    }
    p.meanScale = (p.scaleX + p.scaleY) / 2;
    return p;
}

void recalcDesignStitches(float scaleX, float scaleY, float spacingFactor, float stitchLength,
                          IEspDataProvider& provider, IRecalcRunObserver* observer) {
    CRecalcRun run(setRecalcParameters(scaleX, scaleY, spacingFactor, stitchLength), provider, observer);
    run.run();
}

}  // namespace ESP
