// The parameter tracker: its tracks from the catalogue, switching them, the
// common range, the curve's points and label, and the redraws it asks for.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "mmu/crcptrconst.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparaminfo.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "uicutiltestsupport.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "support/uikit.h"
#include "uici/cuiparameters.h"
#include "uicutil/cuiparamtracker.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvaluebutton.h"
#include "uif/iuiftextprovider.h"

namespace uicutil_tests {

using UICUtil::CUIParamTracker;

namespace {

// Wraps the samples in a parameter of this id and sends it as a change message, the way the
// tracker gets its curves. The id is narrowed to 16 bits, so it must fit them. The callers here
// run it on the UI thread.
void publishSamples(int32_t id, std::vector<double> samples) {
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(MMU::CRcPtrConst<PARI::CParameter>(
        new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(std::move(samples)))));
}

// Builds and takes down the cache and the tracker on the UI thread. The tracker is given a pointer
// to the cache, so the cache is created first and deleted last.
class ParamTracker : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        ui_ = threads_.thread("UI", 21);
        onUi([&] {
            cache_ = new UICI::CUIParameters;
            tracker_ = new CUIParamTracker(cache_);
            // The fixture holds its own reference for the whole test and gives it back in
            // TearDown, after the observer has been taken off.
            tracker_->retain();
            tracker_->addObserver(&redraws_);
        });
    }
    void TearDown() override {
        onUi([&] {
            tracker_->removeObserver(&redraws_);
            tracker_->release();
            delete cache_;
        });
    }
    // Dereferences what modelForValue returns without a check, so the index must lie within 0 to
    // maximum(). Outside that range the model is null.
    CUIParamTracker::CTrack& track(int index) {
        return *static_cast<CUIParamTracker::CTrack*>(tracker_->modelForValue(static_cast<float>(index)));
    }
    // Searches the tracks for the id, so the tests need not rely on positions: 413 gives 2. An
    // unknown id gives -1, which must not be passed on to track().
    int indexOf(int32_t id) {
        for (int i = 0; i <= static_cast<int>(tracker_->maximum()); ++i)
            if (track(i).paramId() == id) return i;
        return -1;
    }

    UICI::CUIParameters* cache_ = nullptr;
    CUIParamTracker* tracker_ = nullptr;
    Notifications redraws_;
};

}  // namespace

TEST_F(ParamTracker, OneTrackPerTraceParameterInAscendingIdWithItsColour) {
    const std::vector<std::pair<int32_t, uint32_t>> expected{
        {411, 0x0000FF}, {412, 0x000000}, {413, 0x00C800}, {414, 0x008282}, {415, 0xFF0000},
        {416, 0x0000FF}, {417, 0x000000}, {435, 0xFF0000}, {484, 0x008282}, {485, 0xFF0000},
        {492, 0x000000}, {493, 0x00C800}, {494, 0x008282}, {627, 0x000000}, {628, 0x00C800}};
    // This has to stop the test when it fails, because the loop below takes a track for each
    // expected row and track() cannot handle a missing one.
    ASSERT_EQ(tracker_->trackCount(), expected.size());
    EXPECT_EQ(tracker_->maximum(), 14.0f);
    for (size_t i = 0; i < expected.size(); ++i) {
        CUIParamTracker::CTrack& t = track(static_cast<int>(i));
        EXPECT_EQ(t.paramId(), expected[i].first);
        // The mask drops the top byte of the packed colour and leaves the three colour bytes to
        // compare.
        EXPECT_EQ(t.colour().packed() & 0xFFFFFF, expected[i].second) << t.name();
        // Searching backwards from position 0 can match at the start only, so 0 means the name
        // begins with the prefix.
        EXPECT_EQ(t.name().rfind("TR_", 0), 0u);
        EXPECT_STREQ(t.textProvider()->text(), PARI::CParamInfo::getName(static_cast<uint16_t>(t.paramId())));
    }
    EXPECT_EQ(track(2).name(), "TR_UTO_ACTUAL");
    EXPECT_EQ(tracker_->modelForValue(-1), nullptr);
    EXPECT_EQ(tracker_->modelForValue(15), nullptr);
}

TEST_F(ParamTracker, SetValueSwitchesTheTrackOfTheIndexAndAlwaysNotifies) {
    onUi([&] {
        tracker_->setValue(2);
        EXPECT_TRUE(track(2).isTracking());
        EXPECT_TRUE(track(2).isActive());
        // The same index a second time switches the track off again, so setValue toggles and does
        // not merely select.
        tracker_->setValue(2);
        EXPECT_FALSE(track(2).isTracking());
        tracker_->setValue(15);
        tracker_->setValue(-1);
        // Each of the four calls counts: on, off, and the two indexes 15 and -1 that have no
        // track.
        EXPECT_EQ(redraws_.count, 4);
    });
}

TEST_F(ParamTracker, CurvePointsAndLabelOfOneTrack) {
    const int32_t id = 413;
    // The samples arrive before the track is switched on, yet the curve is there afterwards, so
    // values that come in while a track is off are not lost.
    onUi([&] { publishSamples(id, {2, 4, 6}); });
    onUi([&] { tracker_->setValue(static_cast<float>(indexOf(id))); });
    double lo = 0;
    double hi = 0;
    tracker_->range(lo, hi);
    // The samples run from 2 to 6, but the range reaches down to 0.
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 6.0);
    const CUIParamTracker::CTrack& t = track(indexOf(id));
    const std::vector<peg::PegPoint> points = t.points(peg::PegRectangle::of(0, 0, 799, 299), lo, hi);
    ASSERT_EQ(points.size(), 3u);
    // The three samples are spread evenly in x, 15 pixels in from both edges (0 + 15 and 799 -
    // 15). Larger values lie higher: 2 is at y 199, 4 at 114 and 6 at 30, about 42 pixels for each
    // unit.
    const std::vector<std::pair<int, int>> expected{{15, 199}, {399, 114}, {784, 30}};
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].x, expected[i].first) << i;
        EXPECT_EQ(points[i].y, expected[i].second) << i;
    }
    EXPECT_EQ(t.label(lo, hi), "TR_UTO_ACTUAL (0.0..6.0)");
}

TEST_F(ParamTracker, TheRangeCoversEveryTrackingTrackAndShortVectorsDrawNothing) {
    onUi([&] {
        publishSamples(411, {-3, 0.5});
        publishSamples(412, {0, 10});
        publishSamples(413, {99});       // one sample: no curve, range untouched
        publishSamples(414, {-50, 50});  // not tracking
    });
    onUi([&] {
        for (int32_t id : {411, 412, 413}) tracker_->setValue(static_cast<float>(indexOf(id)));
    });
    double lo = 0;
    double hi = 0;
    tracker_->range(lo, hi);
    // The -3 comes from 411 and the 10 from 412. Neither the lone 99 of 413 nor the -50 and 50 of
    // the untracked 414 widen the range.
    EXPECT_EQ(lo, -3.0);
    EXPECT_EQ(hi, 10.0);
    EXPECT_TRUE(track(indexOf(413)).points(peg::PegRectangle::of(0, 0, 99, 99), lo, hi).empty());
}

TEST_F(ParamTracker, OnlyATrackedParameterAsksForARedraw) {
    onUi([&] { tracker_->setValue(static_cast<float>(indexOf(484))); });
    // Switching the track on has itself notified, so the count restarts here and holds parameter
    // changes only.
    redraws_.count = 0;
    onUi([&] { publishSamples(485, {1, 2}); });
    EXPECT_EQ(redraws_.count, 0);
    onUi([&] { publishSamples(484, {1, 2}); });
    EXPECT_EQ(redraws_.count, 1);
}

TEST_F(ParamTracker, ThePanelShowsTheTrackedCurvesAndOtherWidgetsNothing) {
    onUi([&] {
        publishSamples(413, {2, 4, 6});
        tracker_->setValue(static_cast<float>(indexOf(413)));
    });
    testsupport::UiKit kit;
    // The panel covers 800 by 300 pixels from the origin, the same area as in the test of the
    // curve points, so the same pixel positions can be checked on the screen.
    auto* panel = new UIF::CUIFPanel(0, 0, 800, 300, tracker_, 0, 0);
    panel->visualAspect(0);
    kit.manager().add(panel, true);
    kit.settle();
    const auto at = [&](int32_t x, int32_t y) { return kit.screen().scanLines()[y][x] & 0xFFFFFF; };
    EXPECT_EQ(at(15, 199), 0x00C800u);   // the first point, in the track's green
    EXPECT_EQ(at(399, 114), 0x00C800u);  // the second
    bool labelled = false;               // the label stands in the top right corner
    // The curve's highest point is at y 30, below this strip of y 4 to 17, so a green pixel found
    // here belongs to the label. Both loops end at the first hit.
    for (int32_t x = 600; x < 796 && !labelled; ++x)
        for (int32_t y = 4; y < 18 && !labelled; ++y) labelled = at(x, y) == 0x00C800u;
    EXPECT_TRUE(labelled);
    peg::PegThing::destroy(panel);
    kit.settle();

    // The button has the same place, size and model as the panel before it, so only the kind of
    // widget can make the difference.
    auto* button = new UIF::CUIFValueButton(0, 0, 800, 300, tracker_, 0, 0);
    button->visualAspect(0);
    kit.manager().add(button, true);
    kit.settle();
    EXPECT_NE(at(15, 199), 0x00C800u);
    peg::PegThing::destroy(button);
    kit.settle();
}

}  // namespace uicutil_tests
