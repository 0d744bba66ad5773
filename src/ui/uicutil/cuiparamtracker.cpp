/*
 * Draws chosen vector parameters as curves over a panel, all on one vertical scale. The
 * constructor makes a track for each vector parameter whose name begins with "TR_", and setValue
 * switches the track at an index on or off. A track that is on observes its parameter's adapter
 * and passes changes on to the tracker's observers. Drawing goes from the drawer to drawTracks,
 * which finds the common range and hands it to each active track; samples are read afresh each
 * time.
 */
#include "uicutil/cuiparamtracker.h"

#include <algorithm>
#include <cstdio>

#include "fatal/assertionfailed.h"
#include "mmu/crcptrconst.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"
#include "peg/pegfont.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuifwidget.h"
#include "uif/uifscreen.h"

namespace UICUtil {

// The tracker is used later without a test, so null is stopped here. A parameter without a name
// gets an empty one.
CUIParamTracker::CTrack::CTrack(int32_t paramId, const UIF::CUIFColor& colour, CUIParamTracker* tracker)
    : colour_(colour), paramId_(paramId), tracker_(tracker) {
    TQX_CHECK(tracker != nullptr);
    const char* name = PARI::CParamInfo::getName(static_cast<uint16_t>(paramId));
    name_ = name ? name : "";
}

CUIParamTracker::CTrack::~CTrack() {
    // Stops observing the adapter, which could otherwise notify a destroyed track.
    UIF::exchangeObserved(adapter_, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
    if (text_ != nullptr) text_->release();
}

UIF::IUIFTextProvider* CUIParamTracker::CTrack::textProvider() {
    if (text_ == nullptr) {
        text_ = new UIF::CUIFSimpleTextProvider(name_.c_str(), false);
        text_->retain();
    }
    return text_;
}

void CUIParamTracker::CTrack::setTracking(bool on) {
    tracking_ = on;
    // Switching off passes null, which ends the observation of the adapter.
    UIF::exchangeObserved(adapter_, on ? tracker_->parameters()->adapter(paramId_) : nullptr, this);
}

std::vector<double> CUIParamTracker::CTrack::samples() const {
    // Held until the return, because the value pointer below belongs to the parameter.
    const MMU::CRcPtrConst<PARI::CParameter> parameter = tracker_->parameters()->currentParameter(paramId_);
    const PARI::CVariant* value = parameter.isNull() ? nullptr : parameter->getValue(PARI::CParameter::TEMP, true);
    std::vector<double> out;
    if (value == nullptr) return out;
    if (value->isDoubleVector()) out = value->getDoubleVector();
    if (value->isLongVector()) out.assign(value->getLongVector().begin(), value->getLongVector().end());
    // A curve needs two samples, and points divides by the count less one. Fewer therefore count
    // as none.
    if (out.size() < 2) out.clear();
    return out;
}

void CUIParamTracker::CTrack::getRange(double& minimum, double& maximum) const {
    // The range starts at 0 to 1 and only widens: samples from 2 to 5 give 0 to 5, samples from
    // 0.2 to 0.8 give 0 to 1. It thus spans at least 1, which keeps the division by hi - lo in
    // points valid.
    minimum = 0.0;
    maximum = 1.0;
    for (double sample : samples()) {
        minimum = std::min(minimum, sample);
        maximum = std::max(maximum, sample);
    }
}

std::vector<peg::PegPoint> CUIParamTracker::CTrack::points(const peg::PegRectangle& rect, double lo, double hi) const {
    const std::vector<double> values = samples();
    std::vector<peg::PegPoint> out;
    if (values.empty()) return out;
    // The margins are 15 on three sides and 30 at the top.
    const int32_t left = rect.left + 15;
    const int32_t top = rect.top + 30;
    const int32_t right = rect.right - 15;
    const int32_t bottom = rect.bottom - 15;
    // The first sample lies on the left edge and the last on the right: with left 15, right 85 and
    // five values the step is 17.5, giving x 15, 32, 50, 67 and 85.
    const double step = static_cast<double>(right - left) / static_cast<double>(values.size() - 1);
    const double scale = static_cast<double>(bottom - top) / (hi - lo);
    for (size_t i = 0; i < values.size(); ++i) {
        const auto x = std::clamp(static_cast<int32_t>(left + static_cast<double>(i) * step), left, right);
        // Screen y grows downwards, so larger values are subtracted from the bottom: with bottom
        // 130, a scale of 100 and lo 0, the value 0.25 lands at 105. Only x is clamped to the
        // margins; y relies on lo and hi covering the samples.
        const auto y = static_cast<int32_t>(bottom - (values[i] - lo) * scale);
        out.push_back({peg::clampToInt16(int64_t{x}), peg::clampToInt16(int64_t{y})});
    }
    return out;
}

std::string CUIParamTracker::CTrack::label(double lo, double hi) const {
    // snprintf cuts a longer label to fit and still ends it with a zero.
    char text[160];
    std::snprintf(text, sizeof text, "%s (%.1f..%.1f)", name_.c_str(), static_cast<double>(static_cast<float>(lo)),
                  static_cast<double>(static_cast<float>(hi)));
    return text;
}

// The caller gives the range common to all active tracks, so the curves can be compared, and the
// row for the label. Without samples neither curve nor label is drawn.
void CUIParamTracker::CTrack::drawTrack(UIF::CUIFWidget* widget, int32_t line, double lo, double hi) {
    const peg::PegRectangle& rect = widget->realRect();
    const std::vector<peg::PegPoint> curve = points(rect, lo, hi);
    if (curve.empty()) return;
    const peg::PegColourSet colour{colour_.packed(), colour_.packed(), peg::kFillNone};
    for (size_t i = 1; i < curve.size(); ++i)
        UIF::screenDrawLine(widget, curve[i - 1].x, curve[i - 1].y, curve[i].x, curve[i].y, colour, 1);
    const std::string text = label(lo, hi);
    const peg::PegFont* font = peg::kitFont13();  // the kit's own, whatever fonts the UI loaded
    const int32_t w = widget->screenTextWidth(text.c_str(), font);
    const int32_t h = widget->screenTextHeight(text.c_str(), font);
    // Right-aligned, 4 from the edge, one row per track: row 2 with a text height of 10 starts 24
    // below the top.
    widget->drawTextString(
        text.c_str(),
        {peg::clampToInt16(int64_t{rect.right - w - 4}), peg::clampToInt16(int64_t{rect.top + line * h + 4})}, colour,
        font);
}

void CUIParamTracker::CTrack::modelChanged() {
    if (tracking_) tracker_->notifyObservers();
}

void CUIParamTracker::CDrawer::drawMissing(peg::PegThing* thing) {
    // Anything that is not a widget is passed over, as the tracks need a widget to draw on.
    if (auto* widget = dynamic_cast<UIF::CUIFWidget*>(thing)) tracker_->drawTracks(widget);
}

CUIParamTracker::CUIParamTracker(UICI::CUIParameters* parameters) : parameters_(parameters) {
    TQX_CHECK(parameters != nullptr);
    // Tracks are stored in rising id order, and their place in the list is the index that
    // modelForValue and setValue take.
    for (int32_t id = 0; id < PARI::CParamInfo::PARAM_ID_LIMIT; ++id) {
        const auto number = static_cast<uint16_t>(id);
        if (!PARI::CParamInfo::exists(number)) continue;
        const uint32_t type = PARI::CParamInfo::getType(number);
        const char* name = PARI::CParamInfo::getName(number);
        // The null test must stand before the string is built from the name, as building one from
        // null is undefined.
        if ((type != PARI::CVariant::TYPE_DOUBLE_VECTOR && type != PARI::CVariant::TYPE_LONG_VECTOR) ||
            name == nullptr || std::string(name).rfind("TR_", 0) != 0)
            continue;
        auto* track = new CTrack(id, colourOf(id), this);
        track->retain();
        tracks_.push_back(track);
    }
}

CUIParamTracker::~CUIParamTracker() {
    if (drawer_ != nullptr) drawer_->release();
    for (CTrack* track : tracks_) track->release();
}

// Ids that differ by a multiple of 5 share a colour: id 7 gives entry 2, black. The id must not be
// negative, or the index would be too.
UIF::CUIFColor CUIParamTracker::colourOf(int32_t paramId) {
    static constexpr uint8_t kPalette[5][3] = {{255, 0, 0}, {0, 0, 255}, {0, 0, 0}, {0, 200, 0}, {0, 130, 130}};
    const uint8_t* rgb = kPalette[paramId % 5];
    return UIF::CUIFColor(rgb[0], rgb[1], rgb[2], 0);
}

// The drawer is made on the first call and kept until the destructor releases it, so later calls
// return the same one.
UIF::IUIFBitmapProvider* CUIParamTracker::bitmap() {
    if (drawer_ == nullptr) {
        drawer_ = new CDrawer(this);
        drawer_->retain();
    }
    return drawer_;
}

UIF::CUIFPresentationModel* CUIParamTracker::modelForValue(float value) {
    // Tested before the cast, which is undefined for a float that does not fit. Indexes count from
    // 0 and fractions are cut, so 2.7 gives track 2 and -0.5 gives track 0.
    if (!(value > -1.0f && value < static_cast<float>(tracks_.size()))) return nullptr;  // NaN too
    return tracks_[static_cast<size_t>(value)];
}

void CUIParamTracker::setValue(float value) {
    // Setting a value toggles that track, so the same value twice restores it. An index without a
    // track changes nothing, but the observers are still told.
    if (auto* track = static_cast<CTrack*>(modelForValue(value))) track->setTracking(!track->isTracking());
    notifyObservers();
}

// Joins the ranges of the active tracks: 0 to 10 and -4 to 2 give -4 to 10. With none active it
// stays 0 to 1.
void CUIParamTracker::range(double& minimum, double& maximum) const {
    minimum = 0.0;
    maximum = 1.0;
    for (const CTrack* track : tracks_) {
        if (!track->isTracking()) continue;
        double lo = 0.0;
        double hi = 1.0;
        track->getRange(lo, hi);
        minimum = std::min(minimum, lo);
        maximum = std::max(maximum, hi);
    }
}

void CUIParamTracker::drawTracks(UIF::CUIFWidget* widget) {
    // Only panels are drawn on; other kinds of widget and null are ignored.
    if (widget == nullptr || widget->widgetKind() != UIF::CUIFWidget::kPanel) return;
    double lo = 0.0;
    double hi = 1.0;
    range(lo, hi);
    int32_t line = 0;
    for (CTrack* track : tracks_) {
        if (!track->isTracking()) continue;
        // The row advances for each active track, also for one without samples, whose row then
        // stays empty.
        track->drawTrack(widget, line++, lo, hi);
    }
}

}  // namespace UICUtil
