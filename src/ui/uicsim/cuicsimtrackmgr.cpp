/*
 * Announced values go from the message handlers into a sample queue per track, and a sample of a
 * visible track marks the manager dirty. The periodic timer turns any number of marks into one
 * notification. Painting then comes in through the drawer to drawTracks, which gives all visible
 * tracks one common time span, so their curves line up. Sample times come from the messages' tick
 * counts or from the manager's clock, and the two are compared directly, so both must count from
 * the same base.
 */
#include "uicsim/cuicsimtrackmgr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "fatal/assertionfailed.h"
#include "mmu/cuntypedmempool.h"
#include "peg/pegconstants.h"
#include "peg/pegfont.h"
#include "platform/clock.h"
#include "platform/registrystore.h"
#include "uicsim/simvalues.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuifwidget.h"
#include "uif/uifscreen.h"

namespace UICSim {

namespace {
using CTrack = CUICSimTrackMgr::CTrack;

// The position in this table is the value that selects the track, so 3 is the NBC track.
// Reordering the rows changes what a widget's value toggles.
const CTrack::CDescription kTracks[] = {
    {"Handwheel", "Wheel", true, 0, 0, 0, -1, 1},
    {"CNSWheel", "CNS", false, 210, 210, 0, -1, 1},
    {"TTAMotorAxis", "TTA", false, 255, 0, 255, -3.5555555555555554, 8.416666666666666},
    {"doNbcMagnet", "NBC", false, 0, 128, 0, 0, 1},
    {"NPXMotorAxis", "NPX", false, 255, 0, 0, -0.2604166666666667, 0.2604166666666667},
    {"FFYMotorAxis", "FFY", false, 0, 0, 255, -0.3125, 0.3125},
    {"FFXMotorAxis", "FFX", false, 120, 200, 200, -0.2604166666666667, 0.2604166666666667},
    {"UFYMotorAxis", "UFY", false, 0, 120, 100, -0.5208333333333334, 0.5208333333333334},
    {"doMainMotorBrake", "Brake", false, 240, 130, 0, 0, 1},
    {"MainDriveSpeed", "Speed", false, 0, 110, 255, 0, 1300},
};

MMU::CUntypedMemPool& historyPool() {
    // Never destroyed: a sample may go back while the process ends.
    static auto* pool = new MMU::CUntypedMemPool(CTrack::CHistory::kPoolBlocks, sizeof(CTrack::CHistory),
                                                 "Simulation CTrack::CHistory");
    return *pool;
}

// Built during static set-up.
[[maybe_unused]] const bool kPoolBuilt = (historyPool(), true);

// x from the left edge; its (truncated) place in the plot, kept inside it.
int32_t plotX(uint32_t time, uint32_t earliest, double scale, int32_t left, int32_t right) {
    // The signed 64-bit difference turns a time before the earliest into a negative offset, which
    // the clamp puts on the left edge, where an unsigned one would wrap to a huge value. At a
    // scale of 0.1, a sample 1000 ms after the earliest lands 100 pixels in.
    const double offset = static_cast<double>(static_cast<int64_t>(time) - static_cast<int64_t>(earliest)) * scale;
    return std::clamp(truncated(left + offset), left, right);
}
}  // namespace

// --- samples

void* CTrack::CHistory::operator new(std::size_t size) {
    // Every block of the pool is cut to this size, so a larger derived type could not be served.
    TQX_CHECK(size == sizeof(CHistory));
    return historyPool().allocate();
}

void CTrack::CHistory::operator delete(void* block) { historyPool().free(block); }

std::size_t CTrack::CHistory::getFreeCount() { return historyPool().getFreeCount(); }

// --- track

CTrack::CTrack(const CDescription& description, CUICSimTrackMgr* owner)
    : angle_(description.angle),
      itemName_(description.itemName),
      high_(description.high),
      low_(description.low),
      label_(description.label),
      owner_(owner) {
    color_.setRGB(description.red, description.green, description.blue);
    CMsgPFEItemValueChangedReceiver::subscribe(itemName_);
    setItemFilter(itemName_);
    platform::RegistryStore& registry = owner_->registry();
    uint32_t type = 0;
    std::vector<uint8_t> data;
    // This default holds when nothing is stored: angle tracks start shown, the others hidden.
    visible_ = angle_;
    if (registry.createKey(registryKey()) && registry.queryValue(registryKey(), "Visible", type, data) && !data.empty())
        visible_ = data[0] != 0;
}

CTrack::~CTrack() {
    CMsgPFEItemValueChangedReceiver::subscribe(itemName_, false);
    // The queue holds plain pointers, and the track is the one that frees them.
    for (CHistory* sample : samples_) delete sample;
    samples_.clear();
    UIF::exchangeRetained(labelText_, static_cast<UIF::CUIFSimpleTextProvider*>(nullptr));
}

std::string CTrack::registryKey() const {
    char key[128];
    std::snprintf(key, sizeof key, kRegistryKey, label_.c_str());
    return key;
}

UIF::IUIFTextProvider* CTrack::textProvider() {
    if (labelText_ == nullptr) UIF::exchangeRetained(labelText_, new UIF::CUIFSimpleTextProvider(label_.c_str(), true));
    return labelText_;
}

void CTrack::onMsgPFEItemValueChanged(const PFEI::CMsgPFEItemValueChanged& message) {
    addSample(message.getValue(), message.getTickCount());
}

void CTrack::onMsgPFEItemInitialized(const PFEI::CMsgPFEItemInitialized& message) {
    if (message.getFactor() == 0 || message.getItemId() != itemName_) return;
    // Stamped with the manager's clock, unlike an announced change, which carries its own tick
    // count.
    addSample(message.getValue(), owner_->now());
}

void CTrack::addSample(double value, uint32_t time) {
    if (!std::isfinite(value)) return;
    auto* sample = new CHistory{value, time, value};
    samples_.push_back(sample);
    ++count_;
    // The oldest samples go first, so a full track keeps a sliding window of the newest ones.
    while (count_ > kMaxSamples && !samples_.empty()) {
        delete samples_.front();
        samples_.pop_front();
        --count_;
    }
    // A hidden track goes on recording but causes no redraw, so its history is there when it is
    // shown.
    if (visible_) owner_->markDirty();
}

void CTrack::setVisible(bool visible) {
    visible_ = visible;
    platform::RegistryStore& registry = owner_->registry();
    const uint8_t flag = visible ? 1 : 0;
    // If the key can't be created, the new state still applies but is not kept for the next start.
    if (registry.createKey(registryKey()))
        registry.setValue(registryKey(), "Visible", platform::RegistryStore::kDword, &flag, 1);
}

bool CTrack::getTimeSpan(uint32_t& first, uint32_t& last) const {
    // The arguments stay untouched here, so the caller must look at the result before using them.
    if (samples_.empty()) return false;
    first = samples_.front()->time;
    last = samples_.back()->time;
    return true;
}

void CTrack::trim(uint32_t t) {
    // Zero is no time here but the order to restart from the newest sample. Other values drop the
    // samples before t but leave at least one, so the track still has a level to draw.
    if (t != 0) {
        while (samples_.size() > 1 && samples_.front()->time < t) {
            delete samples_.front();
            samples_.pop_front();
            --count_;
        }
        // Without the new stamp, an item that has not changed for minutes would pull the common
        // start far back and squeeze all other tracks against the right edge.
        if (samples_.size() == 1) samples_.front()->time = owner_->now();
        return;
    }
    if (samples_.empty()) return;
    // Copied by value because the loop below frees the original too.
    CHistory newest = *samples_.back();
    for (CHistory* sample : samples_) delete sample;
    samples_.clear();
    count_ = 0;
    newest.time = owner_->now();
    samples_.push_back(new CHistory(newest));
    count_ = 1;
}

void CTrack::draw(UIF::CUIFWidget* widget, uint32_t earliest, uint32_t latest, int32_t index) {
    const peg::PegRectangle& r = widget->realRect();
    const int32_t left = r.left + 8;
    const int32_t top = r.top + 8;
    const int32_t right = r.right - 60;
    const int32_t bottom = r.bottom - 8;
    const int32_t ym = (top + bottom) / 2;
    // With a single moment in the span the scale is 0 instead of a division by zero, and all
    // samples fall on the left edge.
    const double xScale = latest == earliest ? 0.0
                                             : static_cast<double>(right - left) /
                                                   (static_cast<double>(latest) - static_cast<double>(earliest));
    // A range of 0 to 1300 on a plot 260 pixels high gives 0.2 pixels per unit, so 650 lies 130
    // above the bottom. The angle track's range of -1 to 1 gives half the height, which lets its
    // sine swing from edge to edge around ym.
    const double yScale = static_cast<double>(bottom - top) / (high_ - low_);
    peg::PegColourSet colour;
    peg::drawColorSet(colour, color_.packed(), color_.packed(), peg::kFillNone);

    int32_t penX = left;
    int32_t penY = ym;
    const CHistory* previous = nullptr;
    for (const CHistory* sample : samples_) {
        const int32_t x = plotX(sample->time, earliest, xScale, left, right);
        int32_t y = 0;
        if (angle_) {
            // A value of 0.5 becomes 90 degrees, the top of the curve; 0.25 becomes 0, the middle
            // line; and 0 becomes -90, the bottom.
            const int32_t degrees = truncated((sample->drawnValue - 0.5) * 360.0 + 90.0);
            int32_t sine = 0;
            int32_t cosine = 0;
            sinCosDegrees(degrees, sine, cosine);
            y = truncated(ym - static_cast<double>(sine) / 1024.0 * yScale);
        } else {
            y = truncated(bottom - (sample->drawnValue - low_) * yScale);
        }
        // Each further visible track sits one pixel lower, so that equal curves don't hide each
        // other.
        y = truncated(static_cast<double>(y) + index);
        if (sample->time >= earliest) {
            // Close samples of an angle are joined by a slope, since the wheel turns smoothly
            // between them. After a longer pause, and for the other tracks, the old level is held
            // up to the new sample and then jumps.
            const bool slanted = angle_ && previous != nullptr && sample->time - previous->time < kSlantMs;
            if (slanted) {
                if (x != penX || y != penY) UIF::screenDrawLine(widget, penX, penY, x, y, colour, 1);
            } else {
                UIF::screenDrawLine(widget, penX, penY, x, penY, colour, 1);
                UIF::screenDrawLine(widget, x, penY, x, y, colour, 1);
            }
        }
        // The pen also follows samples that are not drawn, so the next line starts from the right
        // level.
        penX = x;
        penY = y;
        previous = sample;
    }
    // Carries the last level on past the plot area towards the labels, as the item still has that
    // value.
    UIF::screenDrawLine(widget, penX, penY, r.right - 45, penY, colour, 1);
    const peg::PegFont* font = peg::kitFont13();
    const int32_t w = widget->screenTextWidth(label_.c_str(), font);
    const int32_t h = widget->screenTextHeight(label_.c_str(), font);
    // Labels are right-aligned and stacked by index, one text height each.
    widget->drawTextString(label_.c_str(), peg::PegPoint::of(int64_t{r.right} - w - 4, int64_t{r.top} + h * index),
                           colour, font);
}

// --- manager

void CUICSimTrackMgr::CDrawer::drawMissing(peg::PegThing* thing) {
    if (auto* widget = dynamic_cast<UIF::CUIFWidget*>(thing)) owner_->drawTracks(widget);
}

CUICSimTrackMgr::CUICSimTrackMgr(platform::RegistryStore* registry, Clock clock)
    : registry_(registry != nullptr ? registry : &platform::RegistryStore::instance()),
      clock_(clock != nullptr ? clock : &platform::clock::tickCountMs) {
    // The tracks' constructors read the registry through this object, so registry_ must be set
    // before this loop runs.
    for (const CTrack::CDescription& description : kTracks) addTrack(new CTrack(description, this));
    startPeriodic(kRedrawMs);
}

CUICSimTrackMgr::~CUICSimTrackMgr() {
    // No tick may arrive once the tracks are being released.
    stop();
    UIF::exchangeRetained(drawer_, static_cast<CDrawer*>(nullptr));
    for (CTrack* track : tracks_) track->release();
    tracks_.clear();
}

void CUICSimTrackMgr::addTrack(CTrack* track) {
    track->retain();
    tracks_.push_back(track);
}

UIF::IUIFBitmapProvider* CUICSimTrackMgr::bitmap() {
    if (drawer_ == nullptr) UIF::exchangeRetained(drawer_, new CDrawer(this));
    return drawer_;
}

UIF::CUIFPresentationModel* CUICSimTrackMgr::modelForValue(float value) {
    // Written as a negation so that NaN is refused too and never reaches the cast. Fractions are
    // cut: 3.7 selects track 3.
    if (!(value >= 0) || value >= static_cast<float>(tracks_.size())) return nullptr;
    return tracks_[static_cast<size_t>(value)];
}

void CUICSimTrackMgr::setValue(float value) {
    if (value < 0) {
        uint32_t earliest = 0;
        uint32_t latest = 0;
        // Negative values take turns between the two ways of trimming. A cut time of 0 would make
        // trim restart the tracks, so a small latest time falls back to 1: 10000 cuts at 6000, but
        // 3000 cuts at 1.
        if (alternateTrim_)
            trimTracks(0);
        else if (getTimeSpan(earliest, latest))
            trimTracks(latest > kCutMs ? latest - kCutMs : 1);
        alternateTrim_ = !alternateTrim_;
    } else if (value < static_cast<float>(tracks_.size())) {
        CTrack* track = tracks_[static_cast<size_t>(value)];
        track->setVisible(!track->isTrackVisible());
    }
    notifyObservers();
}

void CUICSimTrackMgr::drawTracks(UIF::CUIFWidget* widget) {
    uint32_t earliest = 0;
    uint32_t latest = 0;
    // Without samples both times stay 0, which draw handles as an empty span.
    getTimeSpan(earliest, latest);
    // Only visible tracks are counted, so hidden ones leave no gap between the labels.
    int32_t index = 0;
    for (CTrack* track : tracks_) {
        if (!track->isTrackVisible()) continue;
        track->draw(widget, earliest, latest, index);
        ++index;
    }
}

bool CUICSimTrackMgr::getTimeSpan(uint32_t& earliest, uint32_t& latest) const {
    bool any = false;
    for (const CTrack* track : tracks_) {
        uint32_t first = 0;
        uint32_t last = 0;
        if (!track->getTimeSpan(first, last)) continue;
        // The first track with samples sets both ends; comparing with the initial 0 would pin the
        // earliest time to 0.
        earliest = any ? std::min(earliest, first) : first;
        latest = any ? std::max(latest, last) : last;
        any = true;
    }
    return any;
}

void CUICSimTrackMgr::trimTracks(uint32_t t) {
    for (CTrack* track : tracks_) track->trim(t);
    notifyObservers();
}

void CUICSimTrackMgr::onMsgTimer(const MSGI::CMsgTimer&) {
    if (!dirty_) return;
    notifyObservers();
    dirty_ = false;
}

}  // namespace UICSim
