// The stitch editor's path as a combination: the points prepared for sewing, the element tree
// packer's document in its two forms, the reader that yields it and the two load messages.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "fsai/iabstractfactory.h"
#include "fsai/iwriter.h"
#include "mmu/crcptr.h"
#include "pari/paramids.h"
#include "msbi/cmsgsewloadnewcombination.h"
#include "msbi/cmsgsewresetstitchsettings.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "seri/cxmlenv2objstreamer.h"
#include "seri/cxmlenvparser.h"
#include "seri/icomplextype.h"
#include "swci/cmsgswcloadnewcombination.h"
#include "uicsew/cuistitcheditor.h"

namespace UICSew {

namespace {

// Ready-made child element for an action that is to be skipped. It is appended inside the action
// element, after X, Y and any FFX.
const std::string kSkip = "<Property v='ParameterSet'><Content><Element v='Parameter'><ID>" +
                          std::to_string(PARI::SEW_ACTION_SKIP) + "</ID><Def>1</Def></Element></Content></Property>";
// In micrometres, like the points. It is larger than kLateralFeedStep, so a centre shift of one
// 1000 step fits into a single action without extra feed actions.
constexpr int32_t kFeedPerAction = 1080;

// The format must hold exactly one floating-point conversion, since one double is passed. The
// result is cut at 63 characters. The decimal separator of %f follows the C locale, so the
// document depends on a locale that uses a point.
std::string printed(const char* format, float value) {
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return text;
}

std::string id(int32_t number) { return "<Element v='Parameter'><ID>" + std::to_string(number) + "</ID>"; }

std::string valueParameter(int32_t number, float value) {
    return id(number) + printed("<Def>%f</Def>", value) + "</Element>";
}

// The text goes in unescaped, so it must not contain markup characters.
std::string textParameter(int32_t number, const char* text) { return id(number) + "<Def>" + text + "</Def></Element>"; }

// The argument order is minimum, default, maximum, the same as the order of the elements written.
std::string rangeParameter(int32_t number, float minimum, float value, float maximum) {
    return id(number) + printed("<Min>%f</Min>", minimum) + printed("<Def>%f</Def>", value) +
           printed("<Max>%f</Max>", maximum) + "</Element>";
}

// Sideways feed changes more than its own flag: the default speed drops from 9999 to 500, the
// recommended foot changes, and the upper balance and elongation parameters are left out.
std::string patternParameters(bool sideways) {
    std::string t;
    t += rangeParameter(PARI::SEW_MAX_SPEED, 0, sideways ? 500.0f : 9999.0f, 9999);
    t += valueParameter(PARI::SEW_PATTERN_SCALE_X, 1);
    t += rangeParameter(PARI::SEW_PATTERN_SCALE_Y, 0, 1, 1000);
    t += rangeParameter(PARI::SEW_PATTERN_OFFSET_X, -1, 0, 1);
    t += rangeParameter(PARI::SEW_BALANCE_X, -0.5f, 0, 0.5f);
    t += rangeParameter(PARI::SEW_BALANCE_Y, -0.5f, 0, 0.5f);
    t += rangeParameter(PARI::SEW_THREAD_TENSION, 0, 0.25f, 1);
    t += rangeParameter(PARI::SEW_PATTERN_REPEAT_COUNT, 0, 0, 9);
    for (int32_t flag :
         {PARI::SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED, PARI::SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED,
          PARI::SEW_PATTERN_MIRROR_HORIZONTAL, PARI::SEW_PATTERN_MIRROR_VERTICAL, PARI::SEW_INSERT_SECURING_STITCHES})
        t += valueParameter(flag, 0);
    t += rangeParameter(PARI::SEW_SECURING_STITCH_MODE, 1, 1, 3);
    t += valueParameter(PARI::SEW_PATTERN_SHOW_PENETRATION_POINT, 0);
    t += valueParameter(PARI::SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE, 1);
    t += rangeParameter(PARI::SEW_DESIGN_VERSION, 0, 1, 65536);
    t += textParameter(PARI::SEW_DESIGN_AUTHOR, "Embedded Loomsketch");
    t += textParameter(PARI::SEW_SAP_PATTERN_ID, "0000");
    t += rangeParameter(PARI::SEW_DISTORTION_X, -1, 0, 1);
    t += rangeParameter(PARI::SEW_DISTORTION_Y, -1, 0, 1);
    t += rangeParameter(PARI::SEW_SKIP_STITCHES_COUNT, 0, 0, 1);
    t += rangeParameter(PARI::SEW_PATTERN_ORIENTATION_ANGLE, 0, 0, 359.9f);
    if (sideways) {
        t += textParameter(PARI::TQX_PRESSER_FOOT_RECOMMENDATION, "40C");
        t += valueParameter(PARI::SEW_PATTERN_HAS_SIDEWAY_MOTION, 1);
    } else {
        t += valueParameter(PARI::SEW_PATTERN_HAS_SIDEWAY_MOTION, 0);
        t += textParameter(PARI::TQX_PRESSER_FOOT_RECOMMENDATION, "20C");
        t += rangeParameter(PARI::SEW_BALANCE_UPPER_Y, -0.5f, 0, 0.5f);
        t += rangeParameter(PARI::SEW_ELONGATION_SIZE_FACTOR, 0.1f, 1, 10);
    }
    t += textParameter(PARI::TQX_PRESSER_FOOT_ALTERNATIVES, "20C,40C");
    for (int32_t offset : {PARI::SEW_CHANGE_PATTERN_OFFSET_X, PARI::SEW_CHANGE_PATTERN_OFFSET_Y,
                           PARI::SEW_CHANGE_PATTERN_OFFSET_BALANCE_X, PARI::SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y})
        t += rangeParameter(offset, -1000000, 0, 1000000);
    t += rangeParameter(PARI::SEW_DEDICATED_PRESSER_FOOT_PRESSURE, 0, 0.5f, 1);
    return t;
}

// One stitch; a lateral feed above 1080 goes first in feed-only actions of at most 1080 each.
std::string action(int32_t dx, int32_t dy, int32_t dffx, bool skip) {
    // Points are held in micrometres and the document takes millimetres, so a dx of 2500 becomes
    // 2.500000.
    const std::string xy =
        printed("<X>%f</X>", static_cast<float>(dx) / 1000) + printed("<Y>%f</Y>", static_cast<float>(dy) / 1000);
    // Without lateral feed no FFX element is written at all, and the stitch is a single action.
    if (dffx == 0)
        return "<Element TYPE='Action'>" + xy + (skip ? std::string(" ") + kSkip + " " : std::string()) + "</Element>";
    std::string t;
    const int32_t sign = dffx < 0 ? -1 : 1;
    float ffx = static_cast<float>(dffx) / 1000;
    if (std::abs(dffx) > kFeedPerAction) {
        // The last 1080 is held back for the stitch itself, and the rest goes ahead of it. For a
        // dffx of 3000 the rest is 1920: feeds of 1.080 and 0.840 come first, then the stitch
        // carries the final 1.080, which adds up to 3.000. A negative dffx gives the same parts
        // with the sign reversed.
        for (int32_t rest = std::abs(dffx) - kFeedPerAction; rest > 0; rest -= kFeedPerAction)
            t += "<Element TYPE='Action'><X>0</X><Y>0</Y>" +
                 printed("<FFX>%f</FFX>", static_cast<float>(sign * std::min(rest, kFeedPerAction)) / 1000) + "  " +
                 kSkip + "   </Element>";
        ffx = static_cast<float>(sign) * 1.080f;
    }
    return t + "<Element TYPE='Action'>" + xy + printed("<FFX>%f</FFX>", ffx) +
           (skip ? std::string(" ") + kSkip + "  " : std::string()) + "</Element>";
}

// Turns absolute points into relative actions. A point's x is split into the feed centre and the
// needle's offset from it, so x 5000 with centre 4000 gives needle 1000. The centres must
// therefore be computed beforehand.
std::string actions(const CUIStitchEditor::CEditorPoint* first) {
    std::string t = "<Child>";
    if (first == nullptr) return t + "</Child>";
    int32_t y0 = first->y;
    // Starting from 0 makes the first action's X the needle's offset from the centre, while its Y
    // and lateral feed are 0 because those start from the first point itself.
    int32_t needle0 = 0;
    int32_t centre0 = first->centre;
    int32_t feed = 0;
    const int32_t firstNeedle = first->x - first->centre;
    int32_t lastNeedle = firstNeedle;
    for (const CUIStitchEditor::CEditorPoint* p = first; p != nullptr; p = p->next) {
        const int32_t needle = p->x - p->centre;
        const int32_t dy = p->y - y0;
        const int32_t dx = needle - needle0;
        const int32_t dffx = p->centre - centre0;
        y0 = p->y;
        needle0 = needle;
        centre0 = p->centre;
        feed += dffx;
        t += action(dx, dy, dffx, p->hasFlags(CUIStitchEditor::CEditorPoint::kFeedOnly));
        lastNeedle = needle;
    }
    // The closing action is a skipped one. It moves the needle back to the first point's offset
    // and feeds back the sum of all lateral feeds, with no movement along y.
    if (lastNeedle != firstNeedle) t += action(firstNeedle - lastNeedle, 0, -feed, true);
    return t + "</Child>";
}

}  // namespace

// Compares stored centres, not x values, so it is meaningful after computeFeedCentres; untouched
// points all have centre 0 and give false. An empty path also gives false, because the loop ends
// before first is read.
bool CUIStitchEditor::CUSPReader::needsSidewaysFeed(const CEditorPoint* first) {
    for (const CEditorPoint* p = first; p != nullptr; p = p->next)
        if (p->centre != first->centre) return true;
    return false;
}

// The two forms differ in the version number and in the elements wrapped around the pattern;
// parameters, segment and actions are the same. The opening and closing wrappers are chosen
// separately by olderForm and must be changed together.
std::string CUIStitchEditor::CUSPReader::document(const CEditorPoint* first, bool olderForm) {
    const bool sideways = needsSidewaysFeed(first);
    std::string t = "<root>";
    t += olderForm ? "<ElementTreePacker ID='1' VERSION='2'>" : "<ElementTreePacker ID='1' VERSION='3'>";
    t += "<Combination TYPE='Combination'><Title>'Created by embedded Loomsketch'</Title>"
         "<Property TYPE='ParameterSet'><Content>";
    t += rangeParameter(168, 0, 1, 65536);
    t += "</Content></Property></Combination>";
    if (olderForm)
        t += "<PatternReference><Element v='PatternReference'><Alias>Pattern</Alias><ObjectId>1 </ObjectId></Element>"
             "</PatternReference><Pattern ID='1'><Title>'Loomsketch Pattern'</Title>"
             "<Property TYPE='ParameterSet'><Content>";
    else
        t += "<Patterns><Element TYPE='Pattern' VERSION='2'><Title>'Loomsketch Pattern'</Title>"
             "<Property TYPE='ParameterSet'><Content>";
    t += patternParameters(sideways);
    t += "</Content></Property><Child><Element v='Segment'><Title>'Created by Stitcheditor'</Title>"
         "<Property v='ParameterSet'><Content>";
    t += valueParameter(9, 1) + rangeParameter(10, 0, 1, 1000) + rangeParameter(11, -1, 0, 1);
    t += "</Content></Property>";
    t += actions(first);
    t += olderForm ? "</Element></Child></Pattern>" : "</Element></Child></Element></Patterns>";
    t += "<UserProperties></UserProperties></ElementTreePacker></root>";
    return t;
}

// The text is rendered completely here and the points are not kept, so the caller may delete the
// chain as soon as the reader exists. The text is already set before the file is attempted, so a
// failed write still leaves a usable reader.
CUIStitchEditor::CUSPReader::CUSPReader(const CEditorPoint* first)
    : text_(document(first, false)), sideways_(needsSidewaysFeed(first)) {
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files == nullptr) return;
    const std::unique_ptr<FSAI::IWriter> writer(files->openWriter(false, kFileName, true));
    if (writer == nullptr || !writer->isGood()) return;  // not reported
    const std::string file = document(first, true);
    writer->write(file.data(), static_cast<uint32_t>(file.size()));
}

// Parses the held text anew on each call, so a reader can be read more than once.
bool CUIStitchEditor::CUSPReader::readObject(SERI::ISerializable& object) {
    SERI::CXMLENVParser parser;
    SERI::CXMLENVElement* root = parser.parse(text_.data(), static_cast<int32_t>(text_.size()));
    if (root == nullptr) return false;
    SERI::CXMLENV2ObjStreamer streamer(root, nullptr);
    if (!streamer.isGood()) return false;
    // A target that is not a complex type is left untouched, and the answer then depends on the
    // streamer's state alone.
    if (auto* complex = dynamic_cast<SERI::IComplexType*>(&object)) streamer.readComplexType(complex);
    return streamer.isGood();
}

// A triple stitch from A to B becomes A, B, A, B: a copy of the predecessor and a copy of the
// point follow the point. With y 0 and 2000 the needle goes to 2000, back to 0 and to 2000 again.
void CUIStitchEditor::expandTripleStitches(CEditorPoint* first) {
    CEditorPoint* previous = first;
    for (CEditorPoint* p = first; p != nullptr; p = p->next) {
        if (p->hasFlags(CEditorPoint::kTriple)) {
            // Cleared before copying so that the copies do not carry the flag. This also covers a
            // flagged first point, which is its own predecessor here.
            p->setFlags(CEditorPoint::kTriple, false);
            CEditorPoint* back = previous->copy();
            back->next = p->copy();
            // Continues from the end of the inserted pair, so the copies are not visited again and
            // the next stitch starts from the last of them.
            p = p->insertAfter(back);
        }
        previous = p;
    }
}

namespace {

// Halves the stitch until no part is longer than the limit along y; the distance across is not
// considered. From y 0 to 13000 with a limit of 6000 the middle is 6500, both halves are still too
// long, and points end up at 3250, 6500 and 9750. The new points are feed-only and are written as
// skipped actions. The 64-bit arithmetic keeps differences and sums of extreme coordinates from
// overflowing.
void splitBetween(CUIStitchEditor::CEditorPoint* a, CUIStitchEditor::CEditorPoint* b, int32_t longest) {
    if (std::abs(static_cast<int64_t>(b->y) - a->y) <= longest) return;
    auto* middle = new CUIStitchEditor::CEditorPoint(static_cast<int32_t>((static_cast<int64_t>(a->x) + b->x) / 2),
                                                     static_cast<int32_t>((static_cast<int64_t>(a->y) + b->y) / 2),
                                                     CUIStitchEditor::CEditorPoint::kFeedOnly);
    a->insertAfter(middle);
    splitBetween(a, middle, longest);
    splitBetween(middle, b, longest);
}

}  // namespace

void CUIStitchEditor::splitLongStitches(CEditorPoint* first) {
    for (CEditorPoint* a = first; a != nullptr && a->next != nullptr;) {
        // Taken before splitting, which inserts points between a and b. Going on from b leaves out
        // the parts already split.
        CEditorPoint* b = a->next;
        splitBetween(a, b, kMaxStitchLength);
        a = b;
    }
}

// Gives the longest opening run of points that fits into kMaxWidth one common centre, then moves
// the centre in whole steps of kLateralFeedStep when a later point lies out of the needle's reach.
// A path that fits entirely gets a single centre and needs no sideways feed.
void CUIStitchEditor::computeFeedCentres(CEditorPoint* first) {
    if (first == nullptr) return;
    int32_t lo = first->x, hi = first->x;
    CEditorPoint* end = first;
    for (; end != nullptr; end = end->next) {
        const int32_t nextLo = std::min(lo, end->x);
        const int32_t nextHi = std::max(hi, end->x);
        // Leaves before lo and hi take in the point that does not fit, so it has no influence on
        // the common centre. The first point alone has extent 0, so the run is never empty.
        if (nextHi - nextLo > kMaxWidth) break;
        lo = nextLo;
        hi = nextHi;
    }
    const int32_t centre = static_cast<int32_t>((static_cast<int64_t>(lo) + hi) / 2);
    CEditorPoint* p = first;
    for (; p != end; p = p->next) p->centre = centre;
    CEditorPoint* before = nullptr;
    // Finds the last point of the opening run, whose centre is the starting value for the points
    // after it.
    for (CEditorPoint* q = first; q != end; q = q->next) before = q;
    for (; p != nullptr; before = p, p = p->next) {
        p->centre = before->centre;
        int32_t d = 0;
        if (p->x < before->centre - kMaxWidth / 2)
            d = p->x - (before->centre - kMaxWidth / 2);
        else if (p->x > before->centre + kMaxWidth / 2)
            d = p->x - (before->centre + kMaxWidth / 2);
        if (d != 0) {
            // Rounded up, so the point is certain to be within half the width of the new centre.
            // For x values 0, 8000 and 12000 the first two share centre 4000, which reaches to
            // 8500; 12000 is 3500 beyond, so 4 steps move the centre to 8000 and the needle offset
            // is 4000.
            const int32_t steps = (std::abs(d) + kLateralFeedStep - 1) / kLateralFeedStep;
            p->centre += (d < 0 ? -1 : 1) * steps * kLateralFeedStep;
        }
    }
}

// Works on a deep copy, so the drawn path stays as it is; the caller owns the returned chain and
// frees it with deleteChain. The order matters: triples are expanded first so that their back and
// forward stitches are split too, and centres come last because inserted points start with centre
// 0.
CUIStitchEditor::CEditorPoint* CUIStitchEditor::preparedForSewing(const CEditorPoint* first) {
    if (first == nullptr) return nullptr;
    CEditorPoint* copy = first->copyAll();
    expandTripleStitches(copy);
    splitLongStitches(copy);
    computeFeedCentres(copy);
    return copy;
}

// A path of fewer than two points has no stitch, and nothing is sent.
void CUIStitchEditor::applyToSewing() {
    if (count() < 2) return;
    CEditorPoint* copy = preparedForSewing(first_);
    // Sent twice, as the sewing control's load is (CUICSewControl::sendLoad): on the bus for its
    // handlers, typed for the sewing controller, which loads it; each with a reader of its own.
    const SDDI::ReaderPtr forBus(new CUSPReader(copy));
    // Without a bus the two bus messages are left out, but the typed message to the controller is
    // still sent.
    MSBI::IMsgBus* bus = MSBI::IMsgBusMGR::instance() != nullptr ? MSBI::IMsgBusMGR::instance()->getMsgBus() : nullptr;
    if (bus != nullptr) bus->sendMsg(new MSBI::CMsgSewLoadNewCombination(forBus));
    const SDDI::ReaderPtr forController(new CUSPReader(copy));
    SWCI::CMsgSWCLoadNewCombination::CMsgSWCLoadNewCombinationSender::send(forController);
    // Possible at this point because both readers built their text when they were constructed.
    CEditorPoint::deleteChain(copy);
    // Sent after both load messages.
    if (bus != nullptr) bus->sendMsg(new MSBI::CMsgSewResetStitchSettings(2, 1));
}

}  // namespace UICSew
