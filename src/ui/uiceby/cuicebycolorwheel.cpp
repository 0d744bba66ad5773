/*
 * Turns the thread colours of a design around the hue circle and draws the control for it.
 * Starting the wheel stores the colours of the stop layers. Each later change of angle or
 * lightness computes new colours from that store, writes them into the layers' thread data and has
 * the brand's thread list map the layers. The angle comes in through setValue and the lightness
 * through modelChanged, and both end in applyColors. Until colours have been taken there is
 * nothing to recolour. A drawn ring belongs to one angle and is dropped when the angle changes.
 */
#include "uiceby/cuicebycolorwheel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "fatal/assertionfailed.h"
#include "peg/pegthing.h"
#include "uepi/istoplayer.h"
#include "uepi/ithreaddata.h"
#include "uiceby/cuicebythreadbrand.h"
#include "uiceby/iuiebythreaddesign.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifvisuallook.h"
#include "uif/cuifwidget.h"
#include "uif/uifscreen.h"

namespace UICEby {

namespace {

// 252 divides evenly by 2, 3, 6 and 12, so the sector borders 42, 84, 126 and 168 used below are
// exact integers.
constexpr int32_t kHlsMax = CUICEbyColorWheel::kHlsMax;
constexpr int32_t kRgbMax = CUICEbyColorWheel::kRgbMax;
// The hue given to greys. It has no effect on the way back, because toRgb ignores the hue at
// saturation 0.
constexpr int32_t kUndefinedHue = kHlsMax * 2 / 3;

// The colour of every hue at lightness 128 and saturation 252, made on the first ring drawing.
std::unique_ptr<std::array<peg::PegColour, 360>> gHueTable;

const std::array<peg::PegColour, 360>& hueTable() {
    if (!gHueTable) {
        gHueTable = std::make_unique<std::array<peg::PegColour, 360>>();
        for (int32_t k = 0; k < 360; ++k) {
            const CUICEbyColorWheel::Rgb c = CUICEbyColorWheel::toRgb({k, 128, 252});
            (*gHueTable)[static_cast<size_t>(k)] = static_cast<peg::PegColour>((c.red << 16) | (c.green << 8) | c.blue);
        }
    }
    return *gHueTable;
}

// Gives one channel between n1 (low) and n2 (high) from its place on the hue circle. The hue is
// wrapped once only, so it has to lie within one turn of the range; toRgb shifts it by a third at
// most.
int32_t hueToRgb(int32_t n1, int32_t n2, int32_t hue) {
    if (hue < 0) hue += kHlsMax;
    if (hue > kHlsMax) hue -= kHlsMax;
    // Rising sixth of the circle, rounded by adding half the divisor: n1 0, n2 252, hue 21 gives
    // (5292 + 21) / 42 = 126.
    if (hue < kHlsMax / 6) return n1 + (((n2 - n1) * hue + kHlsMax / 12) / (kHlsMax / 6));
    if (hue < kHlsMax / 2) return n2;
    if (hue < kHlsMax * 2 / 3) return n1 + (((n2 - n1) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6));
    return n1;
}

uint32_t pack(const CUICEbyColorWheel::Rgb& c) {
    return (static_cast<uint32_t>(c.red) << 16) | (static_cast<uint32_t>(c.green) << 8) | static_cast<uint32_t>(c.blue);
}

CUICEbyColorWheel::Rgb unpack(uint32_t v) {
    return {static_cast<int32_t>((v >> 16) & 0xFF), static_cast<int32_t>((v >> 8) & 0xFF),
            static_cast<int32_t>(v & 0xFF)};
}

}  // namespace

// ---- nested classes

void CUICEbyColorWheel::CDrawer::drawMissing(peg::PegThing* thing) {
    if (auto* widget = dynamic_cast<UIF::CUIFWidget*>(thing)) wheel_->drawWheel(widget);
}

void CUICEbyColorWheel::CAction::performWithValue(float /*value*/) { wheel_->execute(command_); }

void CUICEbyColorWheel::CActionTurnWheel::perform(peg::PegThing* source, const UIF::CUIFPosition& position) {
    if (!source || !position.pressed) return;
    const peg::PegRectangle& client = source->clientRect();
    const double cx = (client.left + client.right) / 2;
    const double cy = (client.top + client.bottom) / 2;
    const double degrees = 180 / 3.14159265;
    // The screen's y grows downwards, so it is subtracted from the centre to make angles grow
    // anticlockwise. The first angle is the pointer's place before this move.
    const double before = std::atan2(cy - (position.y - position.dy), (position.x - position.dx) - cx) * degrees;
    const double after = std::atan2(cy - position.y, position.x - cx) * degrees;
    // An anticlockwise turn lowers the value: from 0 to 90 degrees takes 90 off. A step over the
    // 180 border, 179 to -179, adds 358, which setValue reduces to the same place as -2.
    wheel_->setValue(static_cast<float>(wheel_->value() - (after - before)));
}

// ---- the wheel

CUICEbyColorWheel::CUICEbyColorWheel(IUIEbyThreadDesign* design, CUICEbyThreadBrand* brand)
    : design_(design), brand_(brand) {
    TQX_CHECK(design != nullptr);
    TQX_CHECK(brand != nullptr);
}

CUICEbyColorWheel::~CUICEbyColorWheel() {
    if (drawer_) drawer_->release();
    if (lightness_) {
        // The model may have other holders, so the wheel leaves its observers before giving up its
        // own reference.
        lightness_->removeObserver(this);
        lightness_->release();
    }
    dropRing();
}

// A null ring_ is what makes drawWheel paint a new one.
void CUICEbyColorWheel::dropRing() {
    cache_.release(ring_);
    ring_ = nullptr;
}

float CUICEbyColorWheel::normalizeAngle(float angle) {
    // Infinity would keep the loops below running for ever, and NaN would pass through them
    // unchanged.
    if (!std::isfinite(angle)) return 0;
    // For very large floats taking off 360 no longer changes the number, so these are reduced in
    // one step. The loops do the rest: 725 becomes 5, -30 becomes 330.
    if (std::fabs(angle) >= 360 * 1000) angle = std::fmod(angle, 360.0f);
    while (angle >= 360) angle -= 360;
    while (angle < 0) angle += 360;
    return angle;
}

CUICEbyColorWheel::Hls CUICEbyColorWheel::toHls(const Rgb& c) {
    const int32_t high = std::max({c.red, c.green, c.blue});
    const int32_t low = std::min({c.red, c.green, c.blue});
    Hls out{kUndefinedHue, ((high + low) * kHlsMax + kRgbMax) / (2 * kRgbMax), 0};
    // Greys leave here, which also keeps span and both saturation divisors below from being 0.
    if (high == low) return out;
    const int32_t sum = high + low;
    const int32_t span = high - low;
    if (out.lightness <= kHlsMax / 2) {
        out.saturation = (span * kHlsMax + sum / 2) / sum;
    } else {
        out.saturation = (span * kHlsMax + (2 * kRgbMax - sum) / 2) / (2 * kRgbMax - sum);
    }
    // Distance of each channel from the highest one, in sixths of the circle (0 to 42). The
    // highest channel picks the third in which the hue lies, the other two move it within that
    // third.
    const int32_t rd = ((high - c.red) * (kHlsMax / 6) + span / 2) / span;
    const int32_t gd = ((high - c.green) * (kHlsMax / 6) + span / 2) / span;
    const int32_t bd = ((high - c.blue) * (kHlsMax / 6) + span / 2) / span;
    if (c.red == high) {
        out.hue = bd - gd;
    } else if (c.green == high) {
        out.hue = kHlsMax / 3 + rd - bd;
    } else {
        out.hue = kHlsMax * 2 / 3 + gd - rd;
    }
    // Reds that lean to blue come out negative: 255, 0, 128 gives 21 - 42 = -21, stored as 231.
    if (out.hue < 0) out.hue += kHlsMax;
    if (out.hue > kHlsMax) out.hue -= kHlsMax;
    return out;
}

CUICEbyColorWheel::Rgb CUICEbyColorWheel::toRgb(const Hls& c) {
    if (c.saturation == 0) {
        const int32_t grey = c.lightness * kRgbMax / kHlsMax;
        return {grey, grey, grey};
    }
    // The high channel level, with the low one mirrored around the lightness. Pure red, hue 0,
    // lightness 126, saturation 252, gives 252 and 0, and so 255, 0, 0.
    const int32_t magic2 = c.lightness <= kHlsMax / 2
                               ? (c.lightness * (kHlsMax + c.saturation) + kHlsMax / 2) / kHlsMax
                               : c.lightness + c.saturation - (c.lightness * c.saturation + kHlsMax / 2) / kHlsMax;
    const int32_t magic1 = 2 * c.lightness - magic2;
    const auto channel = [&](int32_t hue) {
        return std::clamp((hueToRgb(magic1, magic2, hue) * kRgbMax + kHlsMax / 2) / kHlsMax, 0, 255);
    };
    return {channel(c.hue + kHlsMax / 3), channel(c.hue), channel(c.hue - kHlsMax / 3)};
}

// With x from -1 to 1 the result stays within 0 to 252: lightness 126 becomes 176 at 0.4 and 75 at
// -0.4.
int32_t CUICEbyColorWheel::adjustLightness(int32_t lightness, float x) {
    const float moved = x > 0 ? static_cast<float>(lightness) + static_cast<float>(kHlsMax - lightness) * x
                              : static_cast<float>(lightness) + static_cast<float>(lightness) * x;
    return static_cast<int32_t>(moved) & 0xFF;
}

void CUICEbyColorWheel::setValue(float angle) {
    if (angle == angle_) return;
    dropRing();
    // Has to be stored before applyColors, which reads angle_. Observers come last, when the
    // layers already have their new colours.
    angle_ = normalizeAngle(angle);
    applyColors();
    notifyObservers();
}

UIF::IUIFBitmapProvider* CUICEbyColorWheel::bitmap() {
    if (!drawer_) {
        drawer_ = new CDrawer(this);
        drawer_->retain();
    }
    return drawer_;
}

UICI::IUIAction* CUICEbyColorWheel::createAction(int32_t command) { return new CAction(this, command); }

CUICEbyColorWheel::CActionTurnWheel* CUICEbyColorWheel::createActionTurnWheel() { return new CActionTurnWheel(this); }

UIF::CUIFDefaultValueModel* CUICEbyColorWheel::getLightnessModel() {
    if (!lightness_) {
        lightness_ = new UIF::CUIFDefaultValueModel(0);
        lightness_->retain();
        lightness_->setMinimum(-0.4f);
        lightness_->setMaximum(0.4f);
        lightness_->setDefaultValue(0);
        lightness_->addObserver(this);
    }
    return lightness_;
}

void CUICEbyColorWheel::execute(int32_t command) {
    if (command == 0) {
        // Set directly, since setValue would first recolour the layers from the previous store.
        angle_ = 0;
        dropRing();
        // Comes before the lightness reset: a change of that model calls applyColors, which must
        // find the new colours.
        captureColors();
        getLightnessModel()->setValue(0);
        notifyObservers();
    } else if (command == 2) {
        setValue(0);
        getLightnessModel()->setValue(0);
        // setValue returns early when the angle is 0 already, so the colours are put back here in
        // any case.
        applyColors();
    }
}

void CUICEbyColorWheel::captureColors() {
    captured_.clear();
    const int32_t count = design_->getStopLayerCount();
    for (int32_t index = 0; index < count; ++index) {
        UEPI::IStopLayer* layer = design_->getStopLayer(index);
        UEPI::IThreadData* thread = layer ? layer->getThreadData() : nullptr;
        // A layer without thread data still gets an entry, so that the position in captured_ stays
        // the layer's index.
        captured_.push_back(thread ? pack({thread->getRed(), thread->getGreen(), thread->getBlue()}) : 0);
    }
}

void CUICEbyColorWheel::applyColors() {
    const int32_t count = static_cast<int32_t>(captured_.size());
    int32_t first = 0;
    int32_t last = count - 1;
    const int32_t selected = design_->getSelectedDesignIndex();
    // With several designs and one selected, only its layers are turned: designs of 3 and 2 layers
    // with the first selected give 0 to 2. If the next design's start does not lie beyond this
    // one's, the range runs to the last stored layer.
    if (design_->getDesignCount() > 1 && selected >= 0) {
        first = design_->getFirstStopLayerOfDesign(selected);
        last = design_->getFirstStopLayerOfDesign(selected + 1) - 1;
        if (last < first) last = count - 1;
    }
    const float x = lightness_ ? lightness_->value() : 0;
    for (int32_t index = std::max(first, 0); index <= last && index < count; ++index) {
        UEPI::IStopLayer* layer = design_->getStopLayer(index);
        UEPI::IThreadData* thread = layer ? layer->getThreadData() : nullptr;
        if (!thread) continue;
        // Computed from the stored colour, not the layer's present one. The integer conversions
        // round (grey 128 comes back as 127), and this would add up over many small turns.
        const Hls hls = toHls(unpack(captured_[static_cast<size_t>(index)]));
        const int32_t degrees = hls.hue * 360 / kHlsMax;
        // Stored hue 84 is 120 degrees; with the wheel at 30 it becomes 90 degrees, which is hue
        // 63.
        const auto turned = static_cast<int32_t>(normalizeAngle(static_cast<float>(degrees) - angle_));
        const Rgb rgb = toRgb({turned * kHlsMax / 360, adjustLightness(hls.lightness, x), hls.saturation});
        thread->setRed(static_cast<unsigned char>(rgb.red));
        thread->setGreen(static_cast<unsigned char>(rgb.green));
        thread->setBlue(static_cast<unsigned char>(rgb.blue));
    }
    if (CUICEbyThreadBrand::CThreadList* list = brand_->getThreadList()) list->mapAllDesignStopLayers(false);
}

void CUICEbyColorWheel::drawWheel(UIF::CUIFWidget* widget) {
    if (!widget) return;
    const peg::PegRectangle client = widget->clientRect();
    const int32_t width = int32_t{client.right} - client.left + 1;
    const int32_t height = int32_t{client.bottom} - client.top + 1;
    if (width <= 0 || height <= 0) return;
    const int32_t cx = (int32_t{client.left} + client.right) / 2;
    const int32_t cy = (int32_t{client.top} + client.bottom) / 2;
    int32_t r = std::min(width, height) / 2;
    const peg::PegBitmap* knob = nullptr;
    if (UIF::CUIFVisualAspect* aspect = widget->findVisualAspect(8)) {
        if (UIF::CUIFBitmapDescriptor* icon = aspect->iconIfAny(); icon && icon->provider())
            knob = icon->provider()->pegBitmap();
    }
    // Half the knob's width is taken off so that it stays inside the widget at the sides.
    if (knob) r -= knob->width / 2;
    if (!ring_ && !knob) {
        ring_ = cache_.acquire(client);
        const float hole = widget->value();
        // The widget's value is the radius of the hole. Values that an int32_t might not hold
        // count as no hole.
        const int32_t t = std::isfinite(hole) && std::fabs(hole) < 1e6f ? static_cast<int32_t>(hole) : 0;
        const auto& table = hueTable();
        if (ring_ && t < r) {
            const int32_t mx = width / 2;
            const int32_t my = height / 2;
            const auto put = [&](int32_t px, int32_t py, float c) {
                if (px < 0 || py < 0 || px >= ring_->width || py >= ring_->height) return;
                // Degrees times 0.7 give the hue scale of 252: 45 degrees reads entry 31.
                ring_->row32(py)[px] = table[static_cast<size_t>(static_cast<int32_t>(c * 0.7f))];
            };
            const auto step = [](float c) {
                c += 90;
                return c >= 360 ? c - 360 : c;
            };
            // Only one quarter is computed. The other three pixels are the same point turned by 90
            // degrees each time, with 90 added to the colour angle, which saves three arctangents.
            for (int32_t i = 0; i < r; ++i) {
                for (int32_t j = 0; j < r; ++j) {
                    const int32_t d = i * i + j * j;
                    if (d < t * t || d > r * r) continue;
                    const float a = std::atan2(static_cast<float>(j), static_cast<float>(i)) * 57.295776f;
                    float c = normalizeAngle(a - angle_);
                    put(mx + i, my + j, c);
                    c = step(c);
                    put(mx - j, my + i, c);
                    c = step(c);
                    put(mx - i, my - j, c);
                    c = step(c);
                    put(mx + j, my - i, c);
                }
            }
        }
    }
    if (ring_ && !knob) {
        UIF::screenDrawBitmap(widget, peg::PegPoint{client.left, client.top}.packed(), ring_, false);
    }
    if (knob) {
        // Here a growing angle goes clockwise on the screen: at 90 degrees the knob lies straight
        // below the centre.
        const float radians = angle_ * 3.1415927f / 180.0f;
        const auto kx = static_cast<int32_t>(std::lround(static_cast<float>(r) * std::cos(radians)));
        const auto ky = static_cast<int32_t>(std::lround(static_cast<float>(r) * std::sin(radians)));
        UIF::screenDrawBitmap(widget, peg::PegPoint::of(cx + kx - knob->width / 2, cy + ky - knob->height / 2).packed(),
                              knob, false);
    }
}

}  // namespace UICEby
