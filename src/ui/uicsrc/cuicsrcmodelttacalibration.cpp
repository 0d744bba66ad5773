/*
 * Draws two calibration curves and a tension line into a widget, reading the values from the
 * parameter cache at each draw. prepareDraw builds the tracks and the line, and bitmap() hands out
 * a drawer that leads back into the model's draw. That first finds a range common to the shown
 * curves, then draws each against it with its own label line. Parameter changes reach a shown item
 * through its adapter and are passed on as a notification of the model. The model holds one
 * reference to each track, the line and the drawer, and drops them in clear().
 */
#include "uicsrc/cuicsrcmodelttacalibration.h"

#include <cmath>
#include <cstdio>

#include "fatal/assertionfailed.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"
#include "peg/pegfont.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuifwidget.h"

namespace UICSrc {

namespace {

constexpr const char* kSource = "cuicsrcmodelttacalibration";

// The id's last published value in the TEMP layer, when it has one.
const PARI::CVariant* publishedValue(const UICI::CUIParameters& parameters, int32_t id,
                                     MMU::CRcPtrConst<PARI::CParameter>& holder) {
    // The caller owns the holder because the returned pointer leads into the parameter: it must
    // outlive each use of the value.
    holder = parameters.currentParameter(id);
    if (holder.isNull()) return nullptr;
    const PARI::CVariant* v = holder->getValue(PARI::CParameter::TEMP, true);
    return v != nullptr && !v->isNull() ? v : nullptr;
}

// The elements of a vector value of type 5 or 6.
bool curveElements(const PARI::CVariant* value, std::vector<double>& out) {
    out.clear();
    if (value == nullptr) return false;
    if (value->isDoubleVector()) {
        out = value->getDoubleVector();
    } else if (value->isLongVector()) {
        for (int32_t e : value->getLongVector()) out.push_back(e);
    } else {
        return false;
    }
    // Two elements are the least that make a segment, and CTrack::draw divides by the count less
    // one.
    return out.size() >= 2;
}

const UIF::CUIFColor kPalette[5] = {
    UIF::CUIFColor(0, 0, 0, 0),   UIF::CUIFColor(255, 0, 0, 0),   UIF::CUIFColor(0, 0, 255, 0),
    UIF::CUIFColor(0, 200, 0, 0), UIF::CUIFColor(0, 130, 130, 0),
};

peg::PegColourSet ink(const UIF::CUIFColor& colour) { return {colour.packed(), colour.packed(), peg::kFillNone}; }

struct PlotArea {
    int32_t left, top, right, bottom;
};

PlotArea plotArea(const peg::PegRectangle& outer, int32_t margin) {
    // For a panel from 0,0 to 200,100 and a margin of 15 this gives left 15, top 30, right 185 and
    // bottom 85.
    return {outer.left + margin, outer.top + 2 * margin, outer.right - margin, outer.bottom - margin};
}

UIF::IUIFTextProvider* nameProvider(UIF::IUIFTextProvider*& field, const std::string& name) {
    // Made on first use and retained once in the caller's field; ~CShown releases it.
    if (field == nullptr) {
        field = new UIF::CUIFSimpleTextProvider(name.c_str(), true);
        field->retain();
    }
    return field;
}

void drawLabel(UIF::CUIFWidget* widget, int32_t line, const char* text, const UIF::CUIFColor& colour) {
    peg::PegScreen* screen = peg::getPegScreen();
    if (screen == nullptr) return;
    const peg::PegRectangle& outer = widget->realRect();
    const int32_t h = CUICSrcModelTTACalibration::labelHeight(text);
    screen->drawText(widget, peg::PegPoint::of(int64_t{outer.left} + 4, int64_t{outer.top} + int64_t{line} * h + 4),
                     text, ink(colour), peg::kitFont13(), -1);
}

}  // namespace

int32_t CUICSrcModelTTACalibration::labelHeight(const char* text) {
    peg::PegScreen* screen = peg::getPegScreen();
    return screen ? screen->textHeight(text, peg::kitFont13()) : 0;
}

// ---------------------------------------------------------------------------------------------
// A shown parameter

CUICSrcModelTTACalibration::CShown::CShown(int32_t id, const UIF::CUIFColor& colour, UIF::CUIFModel* owner,
                                           UICI::CUIParameters* parameters)
    : colour_(colour),
      id_(id),
      name_(PARI::CParamInfo::getName(static_cast<uint16_t>(id))),
      owner_(owner),
      parameters_(parameters) {
    TQX_CHECK_AS(parameters != nullptr, kSource);
}

CUICSrcModelTTACalibration::CShown::~CShown() {
    // Ends the observation before the object goes, as the adapter would otherwise still call
    // modelChanged on it.
    UIF::exchangeObserved(adapter_, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
    if (text_ != nullptr) text_->release();
}

UIF::IUIFTextProvider* CUICSrcModelTTACalibration::CShown::textProvider() { return nameProvider(text_, name_); }

void CUICSrcModelTTACalibration::CShown::setActive(bool shown) {
    shown_ = shown;
    // Hiding exchanges the adapter for null, so a hidden item observes nothing.
    UIF::exchangeObserved(adapter_, shown ? parameters_->adapter(id_) : nullptr, this);
}

void CUICSrcModelTTACalibration::CShown::modelChanged() {
    if (shown_ && owner_ != nullptr) owner_->notifyObservers();
}

// ---------------------------------------------------------------------------------------------
// Curve

void CUICSrcModelTTACalibration::CTrack::range(double& minimum, double& maximum) const {
    // Starting from 0 to 1 keeps the span at least 1, so draw never divides by zero. A curve of
    // 0.2 and 0.6 leaves 0 to 1; one of -0.5 and 3 gives -0.5 to 3.
    minimum = 0;
    maximum = 1;
    MMU::CRcPtrConst<PARI::CParameter> holder;
    std::vector<double> elements;
    if (!curveElements(publishedValue(*parameters_, id_, holder), elements)) return;
    for (double e : elements) {
        // One infinite element would otherwise stretch the common range without limit and flatten
        // all curves.
        if (!std::isfinite(e)) continue;
        minimum = std::min(minimum, e);
        maximum = std::max(maximum, e);
    }
}

void CUICSrcModelTTACalibration::CTrack::draw(UIF::CUIFWidget* widget, int32_t line, double minimum, double maximum,
                                              int32_t margin) {
    MMU::CRcPtrConst<PARI::CParameter> holder;
    std::vector<double> elements;
    if (!curveElements(publishedValue(*parameters_, id_, holder), elements)) return;
    peg::PegScreen* screen = peg::getPegScreen();
    if (screen == nullptr) return;
    const PlotArea area = plotArea(widget->realRect(), margin);
    const size_t n = elements.size();
    const double xStep = static_cast<double>(area.right - area.left) / static_cast<double>(n - 1);
    // Screen y grows downwards, so values are subtracted from the bottom. With the area 15,30 to
    // 185,85, five elements and a range of 0 to 1, the step is 42.5 and the scale 55: element 2
    // with value 0.2 lands at x 100, y 74.
    const double yScale = static_cast<double>(area.bottom - area.top) / (maximum - minimum);
    int32_t px = area.left;
    int32_t py = area.bottom;
    bool previous = true;
    for (size_t i = 0; i < n; ++i) {
        // A non-finite element breaks the polyline; huge ones saturate.
        if (!std::isfinite(elements[i])) {
            previous = false;
            continue;
        }
        int32_t x = peg::saturateToInt32(area.left + static_cast<double>(i) * xStep);
        x = std::clamp(x, area.left, area.right);
        const int32_t y = peg::clampToInt16(area.bottom - (elements[i] - minimum) * yScale);
        // Needs a finite predecessor: of 1, NaN, 3, 4 just the segment from 3 to 4 is drawn, and a
        // lone finite element between two gaps leaves no mark.
        if (i > 0 && previous) screen->line(widget, px, py, x, y, ink(colour_), 1);
        px = x;
        py = y;
        previous = true;
    }
    char label[160];
    // The numbers are the common range passed in, not this curve's own extremes. A long name is
    // cut to fit the buffer.
    std::snprintf(label, sizeof label, "%s (%.1f..%.1f)", name_.c_str(),
                  static_cast<double>(static_cast<float>(minimum)), static_cast<double>(static_cast<float>(maximum)));
    drawLabel(widget, line, label, colour_);
}

// ---------------------------------------------------------------------------------------------
// Tension line

void CUICSrcModelTTACalibration::CLine::onMsgTTAStepperStateChanged(const TTAI::CMsgTTAStepperStateChanged&) {
    // The text is taken from the stored last message, the same source buildTracks uses for the
    // first text. The owner is notified whether or not the line is shown.
    setPositionText(currentPositionSteps());
    if (owner_ != nullptr) owner_->notifyObservers();
}

int32_t CUICSrcModelTTACalibration::CLine::currentPositionSteps() {
    MMU::CRcPtr<TTAI::CMsgTTAStepperStateChanged> last = TTAI::CMsgTTAStepperStateChanged::getLastMessage();
    // Zero stands for both no message so far and a message without a position.
    if (last.isNull()) return 0;
    return last->getPositionSteps().value_or(0);
}

void CUICSrcModelTTACalibration::CLine::setPositionText(int32_t steps) { position_ = std::to_string(steps); }

void CUICSrcModelTTACalibration::CLine::draw(UIF::CUIFWidget* widget, int32_t line, double, double, int32_t margin) {
    MMU::CRcPtrConst<PARI::CParameter> holder;
    const PARI::CVariant* value = publishedValue(*parameters_, id_, holder);
    if (value == nullptr) return;
    const float v = value->asFloat();
    if (!std::isfinite(v)) return;
    peg::PegScreen* screen = peg::getPegScreen();
    if (screen == nullptr) return;
    const PlotArea area = plotArea(widget->realRect(), margin);
    // The tension is a fraction of the plot width: with left 15 and right 185, a value of 0.5
    // gives x 100. Values outside 0 to 1 fall beside the plot area, as the clamp merely keeps the
    // coordinate within 16 bits.
    const int32_t x = peg::clampToInt16(
        static_cast<double>(static_cast<float>(area.left) + v * static_cast<float>(area.right - area.left)));
    screen->line(widget, x, area.top, x, area.bottom, ink(colour_), 1);
    const std::string label = "TTA-Pos: (" + position_ + ")";
    drawLabel(widget, line, label.c_str(), colour_);
}

// ---------------------------------------------------------------------------------------------
// The model

void CUICSrcModelTTACalibration::CDrawer::drawMissing(peg::PegThing* thing) {
    // Things that are not widgets are passed over without drawing.
    if (auto* widget = dynamic_cast<UIF::CUIFWidget*>(thing)) model_->draw(widget);
}

CUICSrcModelTTACalibration::CUICSrcModelTTACalibration(UICI::CUIParameters* parameters) : parameters_(parameters) {
    TQX_CHECK_AS(parameters != nullptr, kSource);
}

CUICSrcModelTTACalibration::~CUICSrcModelTTACalibration() {
    clear();
    if (drawer_ != nullptr) drawer_->release();
}

bool CUICSrcModelTTACalibration::create() {
    retain();
    return true;
}

void CUICSrcModelTTACalibration::terminate() {
    // The children go first, since the release gives back the reference from create() and may end
    // this object.
    clear();
    release();
}

UIF::IUIFBitmapProvider* CUICSrcModelTTACalibration::bitmap() {
    if (drawer_ == nullptr) {
        drawer_ = new CDrawer(this);
        drawer_->retain();
    }
    return drawer_;
}

// Tracks do not exist before buildTracks has run; until then modelForValue returns null for any
// index.
void CUICSrcModelTTACalibration::prepareDraw(UIF::CUIFWidget*) { buildTracks(); }

UIF::CUIFPresentationModel* CUICSrcModelTTACalibration::modelForValue(float x) {
    if (x < 0) return nullptr;
    // The fraction is cut off, so 1.7 picks track 1, the service curve.
    const auto i = static_cast<size_t>(x);
    return i < tracks_.size() ? tracks_[i] : nullptr;
}

void CUICSrcModelTTACalibration::setValue(float x) {
    if (UIF::CUIFPresentationModel* model = modelForValue(x)) {
        // The cast holds because modelForValue returns entries of tracks_ alone. An index out of
        // range toggles nothing but still notifies.
        auto* track = static_cast<CTrack*>(model);
        track->setActive(!track->isActive());
    }
    notifyObservers();
}

void CUICSrcModelTTACalibration::buildTracks() {
    if (built_) return;
    int32_t index = 0;
    for (int32_t id : {kFactoryCurve, kServiceCurve}) {
        const uint32_t type = PARI::CParamInfo::getType(static_cast<uint16_t>(id));
        // curveElements reads just these two vector types, so another type could never be drawn.
        TQX_CHECK_AS(type == PARI::CVariant::TYPE_DOUBLE_VECTOR || type == PARI::CVariant::TYPE_LONG_VECTOR, kSource);
        auto* track = new CTrack(id, kPalette[index % 5], this, parameters_);
        track->setActive(true);
        track->retain();
        tracks_.push_back(track);
        ++index;
    }
    line_ = new CLine(kThreadTension, UIF::CUIFColor(0, 0, 255, 0), this, parameters_);
    line_->setPositionText(CLine::currentPositionSteps());
    line_->setActive(true);
    line_->retain();
    built_ = true;
}

void CUICSrcModelTTACalibration::clear() {
    // A drawer made before the tracks were built stays here and is released by the destructor.
    if (!built_) return;
    if (drawer_ != nullptr) drawer_->release();
    drawer_ = nullptr;
    for (CTrack* track : tracks_) track->release();
    tracks_.clear();
    if (line_ != nullptr) line_->release();
    line_ = nullptr;
}

void CUICSrcModelTTACalibration::draw(UIF::CUIFWidget* widget) {
    if (widget == nullptr || widget->widgetKind() != 0) return;
    double minimum = 0;
    double maximum = 1;
    // The first pass must finish before any curve is drawn, because all shown curves share one
    // scale. Hidden ones do not widen it.
    for (CTrack* track : tracks_) {
        if (!track->isActive()) continue;
        double lo = 0;
        double hi = 1;
        track->range(lo, hi);
        minimum = std::min(minimum, lo);
        maximum = std::max(maximum, hi);
    }
    int32_t drawn = 0;
    for (CTrack* track : tracks_) {
        if (!track->isActive()) continue;
        track->draw(widget, drawn, minimum, maximum, kMargin);
        ++drawn;
    }
    if (line_ != nullptr && line_->isActive()) line_->draw(widget, drawn, minimum, maximum, kMargin);
}

}  // namespace UICSrc
