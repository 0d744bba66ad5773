/*
 * Computes the tension of one queued stitch and may correct two earlier ones. Draft mode and
 * special thread type form a name that selects a loaded strategy, and current_ points to it. By
 * the change of direction, calculate labels a stitch "ZZ", "Z" or "GS" and gets its tension from
 * zz or gs, which interpolate a factor over the stitch length. Labels, lengths, angles and
 * tensions are written back to the items, and later calls read them, so stitches have to be
 * processed in order. Without a selected strategy calculate changes nothing and the two getters
 * return 0.
 */
#include "emmcmdng/ccalculatethreadtension.h"

#include <algorithm>
#include <cmath>

#include "emmcmdng/cebyparameteraccess.h"
#include "emmcmdng/cfsstrategyfactory.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "seri/attributes.h"

namespace EMMCmdNG {

namespace {

constexpr int32_t kCalcDraftMode = PARI::EBY_ENABLE_DRAFT_MODE;
constexpr int32_t kCalcSpecialThreadType = PARI::EBY_SPECIAL_THREAD_TYPE;

// Rounds to the nearest whole length: a move of (3, 4) gives 5, and (1, 1) gives 1.41, rounded to
// 1. The sum of the squares must fit into 32 bits.
int32_t calcVectorLength(const EMMCmd::CDriveSpeedItem* item) {
    const int32_t squares = item->moveX * item->moveX + item->moveY * item->moveY;
    return static_cast<int32_t>(std::sqrt(static_cast<double>(squares)) + 0.5);
}

// The published value of the id, or null.
const PARI::CVariant* calcAnnouncedValue(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    if (parameter.isNull()) return nullptr;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && !value->isNull() && (value->isNumeric() || value->isBool()) ? value : nullptr;
}

// Type 0 and negative types take the first suffix, positive types the second.
const char* calcThreadSuffix(int32_t threadType) { return threadType <= 0 ? "MitStdFaden" : "MitMetallicFaden"; }

}  // namespace

CCalculateThreadTension::CCalculateThreadTension() {
    subscribe(kCalcDraftMode);
    subscribe(kCalcSpecialThreadType);
    // Finds a strategy only if the list is already filled; read chooses again after loading it.
    chooseStrategy();
}

CCalculateThreadTension::~CCalculateThreadTension() {
    subscribe(kCalcDraftMode, false);
    subscribe(kCalcSpecialThreadType, false);
    clearStrategies();
}

void CCalculateThreadTension::clearStrategies() {
    // current_ points into the list, so it is reset before the strategies are deleted.
    current_ = nullptr;
    for (CThreadTensionStrategy* strategy : strategies_) delete strategy;
    strategies_.clear();
}

void CCalculateThreadTension::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "EnableOfsStrategy", enableOfsStrategy);
    SERI::addAttribute(context, "EnablePPrevReduction", enablePPrevReduction);
    SERI::addAttribute(context, "GS_Range", GS_Range);
    SERI::addAttribute(context, "GS_BastingFac", GS_BastingFac);
    SERI::addAttribute(context, "GS_StartHighAngle", GS_StartHighAngle);
    SERI::addAttribute(context, "GS_EndHighAngle", GS_EndHighAngle);
    SERI::addAttribute(context, "ZZ_Range", ZZ_Range);
    SERI::addCollection(context, "ThreadTensionStrategy", strategies_, &CFSStrategyFactory::getInstance());
}

// Empties the list first, so a repeated read does not add to the old strategies. That also resets
// current_, which is why the choice is made again at the end.
SERI::IInputStreamer& CCalculateThreadTension::read(SERI::IInputStreamer& streamer) {
    clearStrategies();
    SERI::IInputStreamer& result = SERI::IComplexType::read(streamer);
    chooseStrategy();
    return result;
}

// The first strategy of that name wins. Without a match current_ stays as it was, so a name that
// is not loaded does not undo an earlier choice.
void CCalculateThreadTension::selectByName(const std::string& name) {
    for (CThreadTensionStrategy* strategy : strategies_) {
        if (strategy->getName() == name) {
            current_ = strategy;
            return;
        }
    }
}

// Draft mode true with thread type 0 gives "HaseMitStdFaden"; with no thread type published the
// name is just "Hase". Without a published draft mode no choice is made.
void CCalculateThreadTension::chooseStrategy() {
    const PARI::CVariant* draft =
        calcAnnouncedValue(PARI::CMsgPARParameterChanged::getCurrentParameter(kCalcDraftMode));
    if (draft == nullptr) return;
    std::string name = draft->asBool() ? "Hase" : "Kroete";
    if (const PARI::CVariant* thread =
            calcAnnouncedValue(PARI::CMsgPARParameterChanged::getCurrentParameter(kCalcSpecialThreadType))) {
        name += calcThreadSuffix(thread->asLong());
    }
    selectByName(name);
}

// Takes the changed value from the message and the other one from the published parameters. If
// draft mode changes to false while the thread type is 2, the name is "KroeteMitMetallicFaden".
// Other parameters are ignored.
void CCalculateThreadTension::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
    const PARI::CVariant* value = calcAnnouncedValue(parameter);
    if (value == nullptr) return;
    std::string name;
    if (parameter->getId() == kCalcDraftMode) {
        name = value->asBool() ? "Hase" : "Kroete";
        if (const PARI::CVariant* thread =
                calcAnnouncedValue(PARI::CMsgPARParameterChanged::getCurrentParameter(kCalcSpecialThreadType))) {
            name += calcThreadSuffix(thread->asLong());
        }
    } else if (parameter->getId() == kCalcSpecialThreadType) {
        const PARI::CVariant* draft =
            calcAnnouncedValue(PARI::CMsgPARParameterChanged::getCurrentParameter(kCalcDraftMode));
        if (draft != nullptr)
            name = std::string(draft->asBool() ? "Hase" : "Kroete") + calcThreadSuffix(value->asLong());
    } else {
        return;
    }
    selectByName(name);
}

// Rounds a non-negative value to the nearest multiple of 0.025: 0.49 / 0.025 + 0.5 = 20.1, cut to
// 20, gives 0.5.
double CCalculateThreadTension::snap(double value) { return 0.025 * std::trunc(value / 0.025 + 0.5); }

// Direction of a move in whole degrees from 0 to 360. atan covers only -90 to 90 degrees, so half
// a turn is added for a negative dx and a full turn for a negative result: (-1, 1) gives -45 + 180
// = 135. A zero move counts as 90. The factor 57.3 is slightly above 180 / pi, so cutting the
// fraction does not turn 135 into 134.
int32_t CCalculateThreadTension::direction(int32_t dx, int32_t dy) {
    const double pi = 4.0 * std::atan(1.0);
    double theta = 0.0;
    if (dx != 0) {
        theta = std::atan(static_cast<double>(dy) / dx);
        if (dx < 0) theta += pi;
    } else {
        theta = dy >= 0 ? pi / 2.0 : -pi / 2.0;
    }
    if (theta < 0.0) theta += 2.0 * pi;
    return static_cast<int32_t>(theta * 57.3);
}

// Multiplies the tension by a factor that is f1 up to GS_MinSL, runs linearly to f2 at GS_MidSL
// and to f3 at GS_MaxSL, and stays f3 beyond. With bounds 10 and 20, factors 0.8 and 1.0 and
// tension 4, length 15 gives 4 * 0.9 = 3.6. Basting uses one factor for all lengths. Each division
// is reached only when length lies above one bound and not above the next, so the divisor is
// positive.
double CCalculateThreadTension::gs(double length, double f1, double f2, double f3, double tension, bool basting) const {
    const CThreadTensionStrategyConfig& s = current_->config();
    // The floor is limited to the tension itself: with GS_OFSMin 3 and tension 2 the result is
    // held at 2, not raised to 3.
    const double floor = std::min(s.GS_OFSMin, tension);
    double v = 0.0;
    if (basting) {
        v = snap(tension * GS_BastingFac);
    } else if (length <= s.GS_MinSL) {
        v = snap(tension * f1);
    } else if (length <= s.GS_MidSL) {
        v = snap(tension * (f1 + (f2 - f1) * (length - s.GS_MinSL) / (s.GS_MidSL - s.GS_MinSL)));
    } else if (length <= s.GS_MaxSL) {
        v = snap(tension * (f2 + (f3 - f2) * (length - s.GS_MidSL) / (s.GS_MaxSL - s.GS_MidSL)));
    } else {
        v = snap(tension * f3);
    }
    return std::max(v, floor);
}

// Same curve and floor as gs, but with the strategy's own ZZ factors and no basting case.
double CCalculateThreadTension::zz(double length, double tension) const {
    const CThreadTensionStrategyConfig& s = current_->config();
    const double floor = std::min(s.ZZ_OFSMin, tension);
    double v = 0.0;
    if (length <= s.ZZ_MinSL) {
        v = snap(tension * s.ZZ_MinSLFac);
    } else if (length <= s.ZZ_MidSL) {
        v = snap(tension *
                 (s.ZZ_MinSLFac + (s.ZZ_MidSLFac - s.ZZ_MinSLFac) * (length - s.ZZ_MinSL) / (s.ZZ_MidSL - s.ZZ_MinSL)));
    } else if (length <= s.ZZ_MaxSL) {
        v = snap(tension *
                 (s.ZZ_MidSLFac + (s.ZZ_MaxSLFac - s.ZZ_MidSLFac) * (length - s.ZZ_MidSL) / (s.ZZ_MaxSL - s.ZZ_MidSL)));
    } else {
        v = snap(tension * s.ZZ_MaxSLFac);
    }
    return std::max(v, floor);
}

void CCalculateThreadTension::calculate(EMMCmd::CDriveSpeedItemQueue& queue, int32_t) {
    // The check covers the four queue accesses below, so minimumPosition_ must not be smaller than
    // the largest of the positions used.
    if (queue.size() <= minimumPosition_ || current_ == nullptr) return;
    const CThreadTensionStrategyConfig& s = current_->config();
    const double tension = CEbyParameterAccess::getInstance()->getThreadTension();
    const bool basting = CEbyParameterAccess::getInstance()->insertBastingStitches();
    auto gsNormal = [&](double length) {
        return gs(length, s.GS_MinSLFac, s.GS_MidSLFac, s.GS_MaxSLFac, tension, basting);
    };
    EMMCmd::CDriveSpeedItem* item0 = queue[position0_];
    EMMCmd::CDriveSpeedItem* item1 = queue[position1_];
    EMMCmd::CDriveSpeedItem* item2 = queue[position2_];
    EMMCmd::CDriveSpeedItem* item3 = queue[currentPosition_];
    double length = calcVectorLength(item3);
    const double t0 = item0->threadTension;
    double t1 = item1->threadTension;
    double t2 = item2->threadTension;
    double tc = 0.0;
    const int32_t a0 = direction(item3->moveX, item3->moveY);
    // Maps the direction to -179 to 180, so 270 becomes -90.
    const int32_t a = a0 > 180 ? a0 - 360 : a0;
    int32_t turn = std::abs(a - item2->auxValue1);
    // Takes the smaller of the two angles between the directions: 170 and -170 differ by 340,
    // which is a turn of 20.
    if (turn > 180) turn = 360 - turn;
    const int32_t prevTurn = item2->auxValue2;
    // Two sharp turns in a row: the tension follows the mean length of a window that starts at
    // this stitch and ends at the queue's end at the latest.
    if (prevTurn > s.Z_MinAngle && turn > s.Z_MinAngle) {
        const std::size_t end = std::min<std::size_t>(queue.size(), currentPosition_ + std::max(ZZ_Range, 0));
        double sum = 0.0;
        for (std::size_t i = currentPosition_; i < end; ++i) sum += queue[i]->stitchLength;
        // A ZZ_Range of 0 would divide by zero below.
        const int32_t range = ZZ_Range == 0 ? 1 : ZZ_Range;
        length = std::trunc(sum / range + 0.5);
        tc = zz(length, tension);
        // The item was labelled "Z" at the first turn; the second turn puts it in the run, so it
        // gets the run's tension.
        if (item2->description == "Z") t2 = tc;
        item3->description = "ZZ";
    } else if (turn > s.Z_MinLowAngle) {
        double pf = s.PrevLowReduction;
        double cf = s.ThisLowReduction;
        // The stronger pair of factors applies when this turn alone exceeds Z_MinAngle, or when it
        // does so together with the previous turn and neither earlier item is a "Z" yet. With
        // Z_MinAngle 60, turns of 35 and 40 add up to 75 and qualify.
        if (turn > s.Z_MinAngle ||
            (turn + prevTurn > s.Z_MinAngle && item2->description != "Z" && item1->description != "Z")) {
            pf = s.PrevReduction;
            cf = s.ThisReduction;
            // Computed again from the item's own move, because the "ZZ" branch may have stored a
            // mean length there.
            item2->stitchLength = calcVectorLength(item2);
        }
        // Works the tension out afresh from label and stored length, dropping changes made by
        // earlier calls; a "Z" item keeps its value.
        if (item1->description == "GS") {
            t1 = snap(gsNormal(item1->stitchLength));
        } else if (item1->description == "ZZ") {
            t1 = snap(zz(item1->stitchLength, tension));
        }
        // The reduction comes after the floor inside gs, so the minimum has to be applied once
        // more.
        t2 = std::max(snap(gsNormal(item2->stitchLength) * pf), s.GS_OFSMin);
        // Puts item1 midway between its neighbours: t0 = 4 and t2 = 3 give 3.5. The threshold is
        // below one snap step of 0.025, so a difference of a single step is enough.
        if (enablePPrevReduction && std::fabs(t2 - t1) > 0.0175) t1 = snap((t2 + t0) / 2.0);
        tc = std::max(snap(gsNormal(length) * cf), s.GS_OFSMin);
        item2->description = "Z";
        item3->description = "Z";
    } else {
        const std::size_t end = std::min<std::size_t>(queue.size(), currentPosition_ + std::max(GS_Range, 0));
        int32_t longest = 0;
        // The tension follows the longest stitch of the window, so it is ready before a long
        // stitch arrives.
        for (std::size_t i = currentPosition_; i < end; ++i) longest = std::max(longest, queue[i]->stitchLength);
        const int32_t e = GS_StartHighAngle;
        const int32_t f = GS_EndHighAngle;
        // The angle range may run through 0: start 330 and end 30 include 350 and 10. Equal bounds
        // switch the high factors off.
        const bool high = (e < f && e <= a0 && a0 <= f) || (e > f && (a0 >= e || a0 <= f));
        tc = high ? gs(longest, s.GS_MinSLHighFac, s.GS_MidSLHighFac, s.GS_MaxSLHighFac, tension, basting)
                  : gsNormal(longest);
        item3->description = "GS";
    }
    // Levels a single outlier: with t1 = 3, t2 = 3.2 and tc = 3, t2 becomes 3. A "Z" item keeps
    // its own tension.
    if (s.SingleFilter && item2->description != "Z" && std::fabs(t1 - tc) < 0.02 && std::fabs(tc - t2) > 0.02) {
        t2 = t1;
    }
    item1->threadTension = t1;
    item2->threadTension = t2;
    item3->threadTension = tc;
    item3->stitchLength = static_cast<int32_t>(length);
    // The next stitch compares its direction with this angle, and its turn is judged together with
    // the one stored here.
    item3->auxValue1 = a;
    item3->auxValue2 = turn;
}

// The limits belong to the upper band: with StitchLength2 at 20 and StitchLength3 at 40, length 19
// gives SL1, 20 gives SL2 and 40 gives SL3.
double CCalculateThreadTension::getReleaseAngle(int32_t stitchLength) {
    if (current_ == nullptr) return 0.0;
    const CThreadTensionStrategyConfig& s = current_->config();
    if (stitchLength < s.StitchLength2) return s.ReleaseAngleSL1;
    if (stitchLength < s.StitchLength3) return s.ReleaseAngleSL2;
    return s.ReleaseAngleSL3;
}

// Uses the same limits as getReleaseAngle, so both values change at the same stitch lengths.
double CCalculateThreadTension::getThreadUsage(int32_t stitchLength) {
    if (current_ == nullptr) return 0.0;
    const CThreadTensionStrategyConfig& s = current_->config();
    if (stitchLength < s.StitchLength2) return s.ThreadUsageSL1;
    if (stitchLength < s.StitchLength3) return s.ThreadUsageSL2;
    return s.ThreadUsageSL3;
}

}  // namespace EMMCmdNG
