/*
 * Recalculates the sewing ranges whenever one of four width parameters changes to a new value. The
 * stitch plate and presser foot ranges are intersected to give the allowed penetration, from which
 * the needle's own extent is subtracted to give the allowed needle-bar positions. Each result is
 * published as a parameter change, and the tool combination counts as adequate if at least one bar
 * position remains. No results are stored between calls: every run reads the current parameter
 * values afresh.
 */
#include "ccv/ccccvsewingtoolhandler.h"

#include <string>

#include "bti/crangevector.h"
#include "ccv/ccvparameters.h"
#include "ccv/ccvtrace.h"

namespace CCV {

namespace {

// The constructor, the destructor and the message filter all walk this list, so subscriptions and
// reactions stay in step.
const int32_t kWidthParameters[] = {kPresserFootWidthRange, kStitchPlateWidthRange, kNeedleWidthRange,
                                    kPresserFootWidthBarrier};

// A width range's boundaries, or null without a value. Values from outside
// that are no list of doubles count as none.
const std::vector<double>* rangeOf(const CCurrentValue& value, int32_t id) {
    if (!value.hasValue()) return nullptr;
    if (!value.get()->isDoubleVector()) {
        trace(TCSI::TL_ERROR, "Width range " + std::to_string(id) + " is not a list of doubles; taken as none");
        return nullptr;
    }
    // The pointer leads into data held by the value, so the caller must keep that value alive
    // while using the range.
    return &value.get()->getDoubleVector();
}

// True when the tool name parameter has the text; a value that is no text counts as no name.
bool isNamed(int32_t id, const char* name, const char* other = nullptr) {
    CCurrentValue value(id);
    if (!value.hasValue()) return false;
    if (value.text() == nullptr) {
        trace(TCSI::TL_ERROR, "Tool name " + std::to_string(id) + " is not a text; taken as none");
        return false;
    }
    return *value.text() == name || (other != nullptr && *value.text() == other);
}

}  // namespace

CCCVSewingToolHandler::CCCVSewingToolHandler() {
    for (int32_t id : kWidthParameters) subscribe(id);
}

CCCVSewingToolHandler::~CCCVSewingToolHandler() {
    for (int32_t id : kWidthParameters) subscribe(id, false);
}

void CCCVSewingToolHandler::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
    // A change to a parameter without a value starts no recalculation.
    if (!CCurrentValue(parameter).hasValue()) return;
    for (int32_t id : kWidthParameters) {
        if (parameter->getId() == id) {
            calculateSewingRanges();
            return;
        }
    }
}

// A null range is published as a parameter without a value, which differs from an empty list of
// boundaries.
void CCCVSewingToolHandler::publishRange(int32_t id, const std::vector<double>* range) {
    PARI::CVariant* value = range != nullptr ? new PARI::CVariant(*range) : nullptr;
    ParameterSender::send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), value)));
}

// Boundaries come in pairs, and the needle must not be empty. The bar may stand where the leftmost
// needle point is not left of a stretch and the rightmost is not right of it. Penetration {-4, 4}
// with needle {-1, 1} gives start -4 + 1 = -3 and end 4 - 1 = 3, so the bar range is {-3, 3}.
std::vector<double> CCCVSewingToolHandler::needleBarRange(const std::vector<double>& penetration,
                                                          const std::vector<double>& needle, bool punch) {
    const double lo = needle.front();
    const double hi = needle.back();
    std::vector<double> bar;
    for (size_t i = 0; i + 1 < penetration.size(); i += 2) {
        const double start = penetration[i] - lo;
        const double end = penetration[i + 1] - hi;
        // The needle is wider than this stretch: {-0.5, 0.5} with needle {-1, 1} gives start 0.5
        // and end -0.5. Equal values are kept as a single possible position.
        if (end < start) continue;
        // With a punch tool the bar gets position 0 and no range, once for each stretch that is
        // wide enough.
        if (punch) {
            bar.push_back(0.0);
            bar.push_back(0.0);
        } else {
            bar.push_back(start);
            bar.push_back(end);
        }
    }
    if (bar.empty()) {
        // A needle set whose points each fall into an allowed stretch with the bar at 0.
        BTI::CRangeVector points(needle);
        points.intersectWith(BTI::CRangeVector(penetration));
        std::vector<double> inside;
        points.getBoundaries(&inside);
        // The needle fits only if the intersection cut nothing off. Needle {-3, -2.5, 2.5, 3} over
        // penetration {-4, -2, 2, 4} fails in both stretches above, yet comes back unchanged here
        // and yields {0, 0}.
        if (inside == needle) bar = {0.0, 0.0};
    }
    return bar;
}

void CCCVSewingToolHandler::calculateSewingRanges() {
    // Every tool is asked, so that each name that is not a text is reported.
    const bool punchNeedle = isNamed(kNeedleName, "PUNCH");
    const bool punchFoot = isNamed(kPresserFootName, "PUNCH", "45");
    const bool punchPlate = isNamed(kStitchPlateName, "PUNCH");
    const bool punch = punchNeedle || punchFoot || punchPlate;
    // Kept in named locals because the range pointers below refer into them.
    const CCurrentValue plateValue(kStitchPlateWidthRange);
    const CCurrentValue footValue(kPresserFootWidthRange);
    const std::vector<double>* plate = rangeOf(plateValue, kStitchPlateWidthRange);
    const std::vector<double>* foot = rangeOf(footValue, kPresserFootWidthRange);
    // Both ranges are needed for the intersection; if either is absent, the method publishes
    // nothing at all.
    if (plate == nullptr || foot == nullptr) return;

    std::vector<double> penetration;
    // For example, plate {-5, 5} and foot {-3, 4} leave {-3, 4}.
    BTI::CRangeVector(*plate).intersection(BTI::CRangeVector(*foot)).getBoundaries(&penetration);
    publishRange(kAllowedNeedlePenetrationRange, &penetration);

    const CCurrentValue needleValue(kNeedleWidthRange);
    const std::vector<double>* needle = rangeOf(needleValue, kNeedleWidthRange);
    // needleBarRange() reads the first and last boundary, so an empty list must not reach it.
    if (needle != nullptr && needle->size() < 2) {
        trace(TCSI::TL_ERROR, "TQX_NEEDLE_WIDTH_RANGE with fewer than 2 values; taken as none");
        needle = nullptr;
    }
    // Without a needle the penetration range is already out, the bar range goes out without a
    // value and the tool counts as not adequate.
    if (needle == nullptr) {
        publishRange(kAllowedNeedleBarRange, nullptr);
        ItemSender::send(kAdequateSewingTool, false, false);
        return;
    }
    const std::vector<double> bar = needleBarRange(penetration, *needle, punch);
    publishRange(kAllowedNeedleBarRange, &bar);
    ItemSender::send(kAdequateSewingTool, !bar.empty(), false);

    const CCurrentValue barrierValue(kPresserFootWidthBarrier);
    publishRange(kNeedleBarBarrier, rangeOf(barrierValue, kPresserFootWidthBarrier));
}

}  // namespace CCV
