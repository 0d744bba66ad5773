// The track manager: ten items recorded over time, their visibility kept in the registry, cut to
// the last 4 seconds and restarted.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/registrystore.h"
#include "simfixture.h"
#include "support/tempdir.h"
#include "uicsim/cuicsimtrackmgr.h"
#include "uif/cuifmodelcb.h"

namespace uicsim_tests {

using UICSim::CUICSimTrackMgr;

namespace {
// The manager gets its clock as a plain function, so the time lives outside the fixture. SetUp
// puts it back to 10000 for each test.
uint32_t trackClock = 0;
uint32_t readTrackClock() { return trackClock; }
}  // namespace

class SimTracksTest : public SimFixture {
protected:
    void SetUp() override {
        SimFixture::SetUp();
        trackClock = 10000;
        make();
    }
    void TearDown() override {
        // Goes before the base's TearDown, since dropping the manager still needs the UI thread.
        drop();
        SimFixture::TearDown();
    }
    // Makes a manager over the same registry_, so drop() followed by make() acts as a restart:
    // only what was stored carries over.
    void make() {
        onUi([&] {
            tracks_ = new CUICSimTrackMgr(&registry_, &readTrackClock);
            tracks_->retain();
            tracks_->addObserver(&notified_);
        });
    }
    void drop() {
        onUi([&] {
            // Unhooked before the release, since notified_ stays in use for the next manager.
            // After drop() tracks_ must not be used until make() sets it again.
            tracks_->removeObserver(&notified_);
            tracks_->release();
        });
    }
    // The index is not checked; the tests stay within 0 to 9.
    CUICSimTrackMgr::CTrack* track(size_t index) const { return tracks_->tracks()[index]; }
    std::vector<std::string> visible() const {
        std::vector<std::string> labels;
        for (const auto* t : tracks_->tracks())
            if (t->isTrackVisible()) labels.push_back(t->label());
        return labels;
    }
    std::vector<uint32_t> times(size_t index) const {
        std::vector<uint32_t> stamps;
        for (const auto* sample : track(index)->samples()) stamps.push_back(sample->time);
        return stamps;
    }

    testsupport::TempDir folder_;
    // Its file lies in folder_, which is declared first and so is made before the store and
    // removed after it.
    platform::RegistryStore registry_{folder_.file("registry")};
    struct Notified : UIF::CUIFModelCB {
        void modelChanged() override { ++count; }
        // Never reset, not even by make(), so tests compare it with a count taken beforehand.
        int count = 0;
    } notified_;
    CUICSimTrackMgr* tracks_ = nullptr;
};

TEST_F(SimTracksTest, AFreshRegistryShowsTheWheelAndAToggledTrackSurvivesARestart) {
    EXPECT_EQ(visible(), (std::vector<std::string>{"Wheel"}));
    EXPECT_EQ(tracks_->minimum(), 0.0f);
    EXPECT_EQ(tracks_->maximum(), 9.0f);
    EXPECT_EQ(tracks_->defaultValue(), -1.0f);
    EXPECT_EQ(tracks_->modelForValue(-1), nullptr);
    EXPECT_EQ(tracks_->modelForValue(10), nullptr);
    // The fraction is cut off, not rounded: 9.7 gives track 9, while 10 has no track.
    EXPECT_EQ(tracks_->modelForValue(9.7f), track(9));

    onUi([&] { tracks_->setValue(9); });
    EXPECT_TRUE(track(9)->isActive());
    uint32_t type = 0;
    std::vector<uint8_t> data;
    ASSERT_TRUE(registry_.queryValue("Software\\Corvane\\Tqx\\UICSimNG1\\Track\\Speed", "Visible", type, data));
    EXPECT_EQ(type, platform::RegistryStore::kDword);
    EXPECT_EQ(data, (std::vector<uint8_t>{1}));
    // Each value toggles the track of that index. 9 switched Speed on and 0 now switches the Wheel
    // off, so Speed alone is left after the restart.
    onUi([&] { tracks_->setValue(0); });
    drop();
    make();
    EXPECT_EQ(visible(), (std::vector<std::string>{"Speed"}));
    const int before = notified_.count;
    onUi([&] { tracks_->setValue(12); });  // no such track: still notifies
    EXPECT_EQ(notified_.count, before + 1);
    EXPECT_EQ(visible(), (std::vector<std::string>{"Speed"}));
}

TEST_F(SimTracksTest, ANegativeValueCutsToTheLastFourSecondsThenRestartsFromTheNewest) {
    // Each value is a tenth of its time, so a value tells which sample it came from.
    for (uint32_t t : {1000u, 5000u, 9000u, 12000u}) onUi([&] { track(9)->addSample(t / 10.0, t); });
    onUi([&] { track(3)->addSample(1, 2000); });
    uint32_t earliest = 0, latest = 0;
    ASSERT_TRUE(tracks_->getTimeSpan(earliest, latest));
    EXPECT_EQ(earliest, 1000u);
    EXPECT_EQ(latest, 12000u);

    trackClock = 13000;
    onUi([&] { tracks_->setValue(-1); });
    // 13000 less 4000 is 9000, and the sample at exactly 9000 stays, so the limit is inclusive;
    // 1000 and 5000 are cut.
    EXPECT_EQ(times(9), (std::vector<uint32_t>{9000, 12000}));
    EXPECT_EQ(times(3), (std::vector<uint32_t>{13000}));  // its only sample kept, stamped now
    EXPECT_EQ(track(9)->sampleCount(), 2);

    trackClock = 14000;
    onUi([&] { tracks_->setValue(-1); });
    // Another cut would have kept 12000, which is later than 14000 less 4000. With nothing left to
    // cut, the track restarts instead: one sample, stamped with the present time.
    EXPECT_EQ(times(9), (std::vector<uint32_t>{14000}));
    // The value of the sample from 12000, carried over to the new time.
    EXPECT_DOUBLE_EQ(track(9)->samples().front()->value, 1200.0);
    EXPECT_EQ(track(9)->sampleCount(), 1);
    // A track without samples stays empty; a restart does not invent one.
    EXPECT_TRUE(times(0).empty());
}

TEST_F(SimTracksTest, TheFiveThousandAndFirstSampleDropsTheOldest) {
    onUi([&] {
        // Times 0 to 4999 fill the track to its limit. The sample at 5000 then pushes out the one
        // at 0, leaving 1 to 5000.
        for (uint32_t t = 0; t < 5000; ++t) track(1)->addSample(0.5, t);
        EXPECT_EQ(track(1)->sampleCount(), 5000);
        track(1)->addSample(0.5, 5000);
    });
    EXPECT_EQ(track(1)->sampleCount(), 5000);
    EXPECT_EQ(track(1)->samples().front()->time, 1u);
    EXPECT_EQ(track(1)->samples().back()->time, 5000u);
}

TEST_F(SimTracksTest, AnnouncementsBecomeSamplesAndOnlyVisibleTracksAskForARedraw) {
    threads_.advance(20);  // the first redraw (pending since construction)
    const int before = notified_.count;
    announce("MainDriveSpeed", 800);                                       // hidden: recorded, no redraw
    announce("MainDriveSpeed", std::numeric_limits<double>::quiet_NaN());  // not recorded
    // Gives a redraw the time to arrive; without it the unchanged count would prove nothing.
    threads_.advance(20);
    EXPECT_EQ(track(9)->sampleCount(), 1);
    EXPECT_EQ(notified_.count, before);
    announce("Handwheel", 0.25);
    announceInitial("Handwheel", 0.5, 0);  // factor 0: ignored
    announceInitial("Handwheel", 0.5, 1);
    // The samples are 0.25 and the 0.5 announced with factor 1.
    EXPECT_EQ(track(0)->sampleCount(), 2);
    threads_.advance(20);
    // Two new samples, but one notification: redraws asked for close together are merged.
    EXPECT_EQ(notified_.count, before + 1);
    threads_.advance(20);
    // The redraw is not repeated while no new sample arrives.
    EXPECT_EQ(notified_.count, before + 1);
}

}  // namespace uicsim_tests
