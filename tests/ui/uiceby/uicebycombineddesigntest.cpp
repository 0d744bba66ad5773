// The combined design on the engine's combination: selection, transformation
// records, cloning, hoop fitting, basting stitches, stitch data and snapshots.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "ebyi/cebystitches.h"
#include "ebyi/cmsgebyhoopstatus.h"
#include "ebyi/cmsgebymovehooptopositionandsetstitchindex.h"
#include "ebyi/cmsgebystitchdata.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "hgd/choop.h"
#include "msgi/imsgchannel.h"
#include "pcc/ccatalogentry.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/fileaccess.h"
#include "support/msgboxanswers.h"
#include "support/tempdir.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cbytestream2obj.h"
#include "seri/cobj2bytestream.h"
#include "uepexp/ccombineddesign.h"
#include "uepexp/cdesign.h"
#include "uepexp/cuepexpmgr.h"
#include "uepi/csimplestitchiterator.h"
#include "uepi/icombineddesign.h"
#include "uepi/idesign.h"
#include "uepi/istitchcoord.h"
#include "uepi/istitchiterator.h"
#include "uepi/istoplayer.h"
#include "uepi/iletteringdata.h"
#include "uepi/istoplayeriterator.h"
#include "uepi/ithreaddata.h"
#include "uepi/iuepmgr.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebycombineddesignmodels.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uiceby/iuiebydesigncb.h"
#include "productlayoutflag.h"

namespace uicebycombineddesign_tests {

using UICEby::CUICEbyCombinedDesign;
using UICEby::CUICEbyModelHoop;

namespace {

// A position in hoop units plus a number with two uses: stitchesOf passes it on as the stitch's
// function code, and ModuleLog keeps a stitch index in it. It defaults to 0, so a list such as
// {380, 300} describes a plain stitch.
struct Point {
    int32_t x;
    int32_t y;
    int function = 0;
};

// Builds the engine's iterator from plain points. The raw pointer is kept just for filling; the
// access object made from it is what the caller gets, so nothing here deletes the iterator.
UEPI::CStitchIteratorAccess stitchesOf(const std::vector<Point>& points) {
    auto* stitches = new UEPI::CSimpleStitchIterator();
    UEPI::CStitchIteratorAccess access(stitches);
    for (const Point& p : points) stitches->addStitch(static_cast<float>(p.x), static_cast<float>(p.y), p.function);
    return access;
}

// A row of stitches from (x, y), step apart along x.
std::vector<Point> row(int32_t x, int32_t y, int count, int32_t step = 10) {
    // For example, row(300, 300, 5) gives x = 300, 310, 320, 330, 340 at y = 300. The short step
    // matters: a long move would get jumps put in front of it and shift the stitch indices.
    std::vector<Point> points;
    for (int i = 0; i < count; ++i) points.push_back({x + i * step, y});
    return points;
}

// Writes each notice of the design as one line of text, so that a test can compare arguments and
// order with plain strings. A bool prints as 0 or 1: a change without geometry and with reason 4
// reads "changed 0 4".
class CallLog : public UICEby::IUIEbyDesignCB {
public:
    void onDesignChanged(bool geometry, int reason) override {
        calls.push_back("changed " + std::to_string(geometry) + " " + std::to_string(reason));
    }
    void onStitchIndexChanged(int oldStitch, int newStitch, int count) override {
        calls.push_back("stitch " + std::to_string(oldStitch) + " " + std::to_string(newStitch) + " " +
                        std::to_string(count));
    }
    void onStopLayerChanged(int oldLayer, int newLayer) override {
        calls.push_back("layer " + std::to_string(oldLayer) + " " + std::to_string(newLayer));
    }
    std::vector<std::string> calls;
};

// What the module is sent.
class ModuleLog
    : public EBYI::CMsgEBYStitchData::CMsgEBYStitchDataReceiver,
      public EBYI::CMsgEBYMoveHoopToPositionAndSetStitchIndex::CMsgEBYMoveHoopToPositionAndSetStitchIndexReceiver {
public:
    // The counted pointer is kept, so the stitches can still be examined after the message itself
    // is gone.
    void onMsgEBYStitchData(const EBYI::CMsgEBYStitchData& message) override { data.push_back(message.getStitches()); }
    void onMsgEBYMoveHoopToPositionAndSetStitchIndex(
        const EBYI::CMsgEBYMoveHoopToPositionAndSetStitchIndex& message) override {
        // The third number is the stitch index, stored in Point's function field, not a stitch
        // function.
        moves.push_back({message.getPositionX(), message.getPositionY(), static_cast<int>(message.getStitchIndex())});
    }
    std::vector<MMU::CRcPtr<EBYI::CEbyStitches>> data;
    std::vector<Point> moves;
};

// Builds a started combined design with an engine, a hoop model and a listening module, and runs
// the work on them on one thread named UI. Tests reach the design through ui() and check plain
// results afterwards. Messages are delivered later, so a test that expects one calls drain() on
// the test's own thread first.
class CombinedDesignTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        // The hoop's settings go to a store owned by the fixture. TearDown has to detach it again,
        // because the pointer is kept in process-wide state and the store dies with the test.
        HGD::CHoop::setPersistenceForTest(&store_);
        std::filesystem::create_directories(dir_.path() + "/AppData");
        // The factory makes the working folder the current one; an earlier test
        // may have left the process in a folder it removed.
        previous_ = testsupport::enterFileAccess(dir_.path() + "/tqx");
        // The engine has to be installed before the design is created: create() without one leaves
        // the design unstarted, as WithoutAnEngineItDoesNotStart shows.
        UEPI::IUepMGR::setInstance(new UEPExp::CUepExpMGR());
        ui_ = threads_.thread("UI", 25);
        ui([&] {
            module_ = std::make_unique<ModuleLog>();
            hoop_ = std::make_unique<CUICEbyModelHoop>();
            design_ = std::make_unique<CUICEbyCombinedDesign>();
            // A failing ASSERT returns from the lambda alone, so the observer is then not added;
            // the fatal failure still keeps the test body from running.
            ASSERT_TRUE(design_->create());
            ASSERT_TRUE(design_->isStarted());
            // log_ is the last member and so is destroyed first. That is harmless because TearDown
            // has already destroyed the design that holds its address.
            design_->addDesignCB(&log_);
        });
    }
    void TearDown() override {
        // The objects go on the thread that made them and in reverse order of creation. The design
        // was given a plain pointer to the hoop model by useHoop, so it must go before the hoop.
        ui([&] {
            design_->removeAllDesigns();
            design_->terminate();
            design_.reset();
            hoop_.reset();
            module_.reset();
        });
        // From here on process-wide state is put back, after the objects that use it are gone. A
        // test that switched the attached hoop off, such as HoopChoice, would otherwise change the
        // tests that run after it.
        CUICEbyModelHoop::clearInstanceForTest();
        CUICEbyCombinedDesign::setIgnoreAttachedHoop(false);
        UEPI::IUepMGR::deleteInstance();
        testsupport::leaveFileAccess(previous_);
        HGD::CHoop::setPersistenceForTest(nullptr);
    }

    // Waits until the function has run: callers capture locals by reference and read the results
    // on the next line.
    void ui(testsupport::FunctionRef fn) { threads_.runOn(ui_, fn); }
    // The hoop model set and the hoop of that index selected.
    void useHoop(int32_t index) {
        ui([&] {
            design_->setHoopModel(hoop_.get());
            hoop_->selectHoop(index, true);
        });
    }
    // Returns the new design, or null when addStitchDesign gives none. The pointer is for looking
    // and for passing back to design_; tests do not delete it, and it must not be used once the
    // design is removed.
    UEPI::IDesign* add(const std::vector<Point>& points) {
        UEPI::IDesign* added = nullptr;
        ui([&] { added = design_->addStitchDesign(stitchesOf(points)); });
        return added;
    }
    // Sends a parameter change the way the rest of the program would, from the UI thread.
    void publish(int32_t id, int32_t value) {
        ui([&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(id, new PARI::CVariant(value))));
        });
        // Without this the new value might not have reached the design when the next check reads
        // it.
        threads_.drain();
    }
    void hoopSize(int32_t& w, int32_t& h) {
        ui([&] { hoop_->getHoopSize(w, h); });
    }
    // The global index of the first real stitch at (x, y); -1 for none. The
    // engine puts jumps in front of long moves, so indices are looked up.
    int32_t indexOf(int32_t x, int32_t y) {
        // Jumps are counted in k but cannot match, so the result is a global index that can be
        // passed to the design's methods. Positions are cut to whole numbers before the
        // comparison.
        int32_t found = -1;
        ui([&] {
            UEPI::CStitchIteratorAccess stitches = design_->getCombinedDesign()->getStitchIterator();
            int32_t k = 0;
            for (UEPI::IStitchCoord* s = stitches->next(); s != nullptr && found < 0; s = stitches->next(), ++k) {
                float sx = 0;
                float sy = 0;
                s->getPosition(&sx, &sy);
                if (s->isNotJump() && static_cast<int32_t>(sx) == x && static_cast<int32_t>(sy) == y) found = k;
            }
        });
        return found;
    }
    // Both work on the AppData folder of the temporary directory, which is where the design puts
    // its two snapshot files.
    std::string read(const std::string& name) const { return dir_.read("AppData/" + name); }
    void write(const std::string& name, const std::string& content) const { dir_.write("AppData/" + name, content); }

    ebytest::ProductLayoutFlag productLayout_;  // off unless a test sets it
    testsupport::TextStore store_{testsupport::TextStore::kAuthored};
    testsupport::TempDir dir_;
    std::filesystem::path previous_;
    msgitest::Threads threads_;
    OMThread* ui_ = nullptr;
    std::unique_ptr<ModuleLog> module_;
    std::unique_ptr<CUICEbyModelHoop> hoop_;
    std::unique_ptr<CUICEbyCombinedDesign> design_;
    CallLog log_;
};

}  // namespace

// The design made by SetUp is taken down first, while its engine still exists. A second one is
// then created with no engine and must report itself as not started, with no combination behind it
// and one line in the trace.
TEST_F(CombinedDesignTest, WithoutAnEngineItDoesNotStart) {
    ui([&] {
        design_->terminate();
        design_.reset();
    });
    UEPI::IUepMGR::deleteInstance();
    testsupport::TraceCapture trace;
    ui([&] {
        design_ = std::make_unique<CUICEbyCombinedDesign>();
        design_->create();
        EXPECT_FALSE(design_->isStarted());
        EXPECT_EQ(design_->getCombinedDesign(), nullptr);
    });
    EXPECT_TRUE(trace.contains("CUICEbyCombinedDesign: no UEPI::IUepMGR available!"));
    // An engine is put back for TearDown. TearDown also calls removeAllDesigns and terminate on
    // the unstarted design, so both have to cope with a missing combination.
    UEPI::IUepMGR::setInstance(new UEPExp::CUepExpMGR());
}

// Walks through how a requested index becomes the selected one: no design, one design, an index
// past the end, two designs, and the state after everything was removed.
TEST_F(CombinedDesignTest, SelectionRules) {
    useHoop(2);
    ui([&] {
        design_->selectDesign(0);
        EXPECT_EQ(design_->getSelectedDesignIndex(), -1) << "no design: -1 stays";
    });
    add(row(300, 300, 5));
    ui([&] {
        design_->selectDesign(-1);
        EXPECT_EQ(design_->getSelectedDesignIndex(), -1) << "-1 is already selected";
        design_->selectDesign(5);
        EXPECT_EQ(design_->getSelectedDesignIndex(), 0) << "beyond the end: the last";
    });
    add(row(300, 600, 5));
    ui([&] {
        design_->selectDesign(1);
        EXPECT_EQ(design_->getSelectedDesignIndex(), 1);
        // Each row is one design with one stop layer, so design 1 starts at global stop layer 1.
        EXPECT_EQ(design_->getStopLayerIndex(), 1);
        design_->removeAllDesigns();
        // Removing everything leaves kAllRemoved as the selection, while the stop layer and stitch
        // go back to -1. Code that tests the selection for -1 alone would miss this state.
        EXPECT_EQ(design_->getSelectedDesignIndex(), CUICEbyCombinedDesign::kAllRemoved);
        EXPECT_EQ(design_->getStopLayerIndex(), -1);
        EXPECT_EQ(design_->getStitchIndex(), -1);
    });
    add(row(300, 300, 5));
    // Cleared after the add, so that what is found in the log below comes from the selection.
    log_.calls.clear();
    ui([&] { design_->selectDesign(-1); });
    // One design: -1 becomes 0, and the selection is carried out although -1 was "selected".
    ui([&] { EXPECT_EQ(design_->getSelectedDesignIndex(), 0); });
    EXPECT_FALSE(log_.calls.empty());
}

// Stop-layer mode and hoop-position mode switch each other off, in both directions. Two designs
// are used because with a single one a request for -1 can end at 0, which would hide the
// deselection.
TEST_F(CombinedDesignTest, ModesExcludeEachOther) {
    useHoop(2);
    add(row(300, 300, 5));
    add(row(300, 600, 5));
    ui([&] {
        design_->selectDesign(1);
        design_->setStopLayerMode(true);
        design_->setHoopPosMode(true);
        EXPECT_TRUE(design_->getHoopPosMode());
        EXPECT_FALSE(design_->getStopLayerMode());
        EXPECT_EQ(design_->getSelectedDesignIndex(), -1) << "leaving stop-layer mode deselects";
        design_->setStopLayerMode(true);
        EXPECT_FALSE(design_->getHoopPosMode());
    });
}

// Checks the search for a stitch near a point and the notice it sends: old index, new index, and
// the signed number of real stitches between them.
TEST_F(CombinedDesignTest, TheNearestStitchWinsAndTiesTakeTheLaterOne) {
    useHoop(2);
    // (400, 300) and (400, 340) lie 20 from (400, 320).
    add({{380, 300}, {400, 300}, {420, 300}, {400, 340}, {380, 340}});
    log_.calls.clear();
    ui([&] {
        // Squared distances from (400, 320): 400 for stitches 1 and 3, 800 for 0, 2 and 4. Of the
        // two nearest the later one, 3, wins. It lies 20 away although 10 was passed, so that
        // argument does not cut the search off at 10.
        design_->selectStitchNear(400, 320, 10);
        EXPECT_EQ(design_->getStitchIndex(), 3);
    });
    ASSERT_FALSE(log_.calls.empty());
    EXPECT_EQ(log_.calls.front(), "stitch -1 3 4") << "the real stitches from 0 to 3";
    ui([&] {
        // (381, 300) is 1 unit from stitch 0. Going back from 3 to 0 takes stitches 3, 2 and 1
        // away, hence the count of -3 expected below.
        design_->selectStitchNear(381, 300, 10);
        EXPECT_EQ(design_->getStitchIndex(), 0);
    });
    EXPECT_NE(std::find(log_.calls.begin(), log_.calls.end(), "stitch 3 0 -3"), log_.calls.end());
    // Outside the hoop, and far beyond it: nothing.
    ui([&] {
        design_->selectStitchNear(-100000, 300, 10);
        EXPECT_EQ(design_->getStitchIndex(), 0);
    });
}

// Exercises the numbered transformation kinds and reads the result from the design's record. Even
// kinds are not simply "set" and odd ones "change by", so look up the kind used in each step
// before reusing a number.
TEST_F(CombinedDesignTest, TransformationKindsAndTheirLimits) {
    useHoop(2);
    UEPI::IDesign* d = add({{500, 500}, {600, 500}, {600, 700}, {500, 700}});
    ui([&] {
        design_->selectDesign(0);
        CUICEbyCombinedDesign::CTransformedDesign* record = design_->findDesignRecord(d);
        ASSERT_NE(record, nullptr);
        // Kind 7: 0 -> 90, 90 -> 180; -30 (330) -> 0.
        struct Turn {
            float from;
            float after;
        };
        for (const Turn& turn : {Turn{0, 90}, Turn{90, 180}, Turn{-30, 0}}) {
            // Kind 5 sets the angle outright, so each case starts afresh; kind 7 then turns on to
            // the next quarter. -30 counts as 330 and goes to 360, which fmod brings to 0.
            design_->applyTransformation(5, turn.from, 0);
            design_->applyTransformation(7, 0, 0);
            EXPECT_FLOAT_EQ(std::fmod(record->getAngle(), 360.0f), turn.after) << "from " << turn.from;
        }
        // A scale that leaves 1 % or less is ignored.
        design_->applyTransformation(9, -99, 0);
        // Kind 9 changes the scale by a percentage: 100 - 99 leaves 1, which is ignored, and the
        // record keeps 100. Kind 11 does the same for the width, where 100 - 99.5 would leave 0.5.
        EXPECT_FLOAT_EQ(record->getScale(), 100);
        design_->applyTransformation(11, -99.5f, 0);
        EXPECT_FLOAT_EQ(record->getScaleX(), 100);
        const UEPI::CUepRect before = design_->getExtent(d);
        // Kind 8 sets the scale itself, so 200 means twice the original size. The width may differ
        // by 2 from the exact double and the centre by 1, since stitches end up on whole units.
        design_->applyTransformation(8, 200, 0);
        EXPECT_FLOAT_EQ(record->getScale(), 200);
        const UEPI::CUepRect after = design_->getExtent(d);
        EXPECT_NEAR(after.getWidth(), 2 * before.getWidth(), 2);
        EXPECT_NEAR(after.getCentreX(), before.getCentreX(), 1) << "a scaled design keeps its centre";
        // Moves: to x, by y.
        design_->applyTransformation(0, 0, 0);
        EXPECT_EQ(record->getPositionX(), 0);
        design_->applyTransformation(3, 50, 0);
        // The position in the record is measured from the hoop's centre: position y equals the
        // design's centre y less the hoop centre's y. The lambda is called on the spot, because
        // getHoopCentre returns through references.
        EXPECT_EQ(
            record->getPositionY() - 0, record->getCentreY() - [&] {
                int32_t x = 0;
                int32_t y = 0;
                hoop_->getHoopCentre(x, y);
                return y;
            }());
        design_->applyTransformation(14, 1, 0);
        EXPECT_TRUE(record->isMirroredHorizontally());
        // A reset clears angle, scale and mirroring and sets the position to 0, 0. Since positions
        // are measured from the hoop's centre, the design ends there and not where its stitches
        // were added.
        design_->resetTransformations(d);
        EXPECT_FLOAT_EQ(record->getAngle(), 0);
        EXPECT_FLOAT_EQ(record->getScale(), 100);
        EXPECT_FALSE(record->isMirroredHorizontally());
        EXPECT_EQ(record->getPositionX(), 0);
        EXPECT_EQ(record->getPositionY(), 0);
    });
}

// F3: a design the engine holds without a record is left as it is.
TEST_F(CombinedDesignTest, ADesignWithoutARecordIsNotTransformed) {
    useHoop(2);
    ui([&] {
        // Adding straight to the engine's combination bypasses addStitchDesign, which is what
        // makes the record. Both calls below must find no record and leave the extent alone.
        UEPI::IDesign* bare = design_->getCombinedDesign()->addDesignFromStitches(stitchesOf(row(300, 300, 4)), 0);
        design_->selectDesign(0);
        const UEPI::CUepRect before = design_->getExtent(bare);
        EXPECT_FALSE(design_->applyTransformation(4, 10, 10));
        design_->resetTransformations(bare);
        EXPECT_EQ(design_->getExtent(bare), before);
    });
}

// A thread name beginning with "<" can mark a stop layer as a tool, here "<punch". For such a
// design applyTransformation accepts the move (4) and kind 17 but returns false for the rotation
// (6).
TEST_F(CombinedDesignTest, ToolLayersRestrictTheTransformations) {
    useHoop(2);
    UEPI::IDesign* d = add({{500, 500}, {600, 500}, {600, 600}});
    ui([&] {
        UEPI::CStopLayerIteratorAccess layers = d->getStopLayerIterator();
        UEPI::IStopLayer* layer = layers->next();
        layer->getThreadData()->setName("<punch");
        layer->getThreadData()->setRed(0x12);
        layer->getThreadData()->setGreen(0x34);
        layer->getThreadData()->setBlue(0x56);
        // The mask drops the top byte, leaving red, green and blue from high to low: 0x12, 0x34,
        // 0x56.
        EXPECT_EQ(design_->getStopLayerColor(layer).packed() & 0xFFFFFFu, 0x123456u);
        EXPECT_FALSE(design_->getStopLayerColor(nullptr).isSet());
        design_->selectDesign(0);
        EXPECT_TRUE(design_->applyTransformation(4, 10, 10));
        EXPECT_TRUE(design_->applyTransformation(17, 6, 0));
        EXPECT_FALSE(design_->applyTransformation(6, 45, 0));
        EXPECT_FALSE(design_->isEditFunctionAllowed(24)) << "one stop layer";
    });
}

// 5,800 stitches in 10 minutes is a rate of 580 a minute before a limit arrives. With a limit of
// 500 the rate is 290, that is 58 % of it, and the time 5800 / 290 = 20 minutes.
TEST_F(CombinedDesignTest, StitchingTimeFromTheSpeedLimit) {
    std::vector<Point> points;
    // x swings by 10 and y climbs 1 every hundred stitches, so no move is long enough to need
    // jumps and the count is exactly the number of points.
    for (int i = 0; i < 5800; ++i) points.push_back({i % 2 == 0 ? 100 : 110, 100 + i / 100});
    UEPI::IDesign* d = add(points);
    ui([&] {
        ASSERT_EQ(design_->getStitchCount(d), 5800);
        EXPECT_EQ(design_->getStitchingTime(nullptr), 10);
    });
    publish(CUICEbyCombinedDesign::kSpeedLimitParameter, 500);  // 290 a minute
    ui([&] { EXPECT_EQ(design_->getStitchingTime(nullptr), 20); });
    // 58 % of 1 is below one stitch a minute. The rate is held at 1, which avoids a division by
    // zero and gives 5,800 minutes.
    publish(CUICEbyCombinedDesign::kSpeedLimitParameter, 1);  // the rate stays positive
    ui([&] { EXPECT_EQ(design_->getStitchingTime(nullptr), 5800); });
}

// The copy of the first design goes right below it; a copy whose step is zero 10 mm down;
// one that cannot be placed in the hoop to its centre.
TEST_F(CombinedDesignTest, ClonePlacement) {
    useHoop(2);
    int32_t w = 0;
    int32_t h = 0;
    hoopSize(w, h);
    // The design spans y = 1000 to 1100 and is 100 high, so its copy reaches from 900 to 1000.
    // Below means a smaller y.
    UEPI::IDesign* first = add({{500, 1000}, {600, 1000}, {600, 1100}});
    ui([&] {
        design_->selectDesign(0);
        design_->cloneSelectedDesign();
        ASSERT_EQ(design_->getDesignCount(), 2);
        const UEPI::CUepRect original = design_->getExtent(first);
        const UEPI::CUepRect copy = design_->getExtent(design_->getDesign(1));
        EXPECT_EQ(copy.xMin, original.xMin);
        EXPECT_EQ(copy.yMax, original.yMax - original.getHeight());
        EXPECT_EQ(design_->getSelectedDesignIndex(), 1);
    });
    ui([&] {
        design_->removeAllDesigns();
        design_->addStitchDesign(stitchesOf({{500, 1000}, {600, 1000}, {600, 1100}}));
        // Two designs on the same spot: the step from the first to the second is zero, and
        // repeating it would put the copy exactly on its original. With ten units to a millimetre
        // the copy goes down by 100, from 1100 to 1000.
        design_->addStitchDesign(stitchesOf({{500, 1000}, {600, 1000}, {600, 1100}}));
        design_->selectDesign(1);
        design_->cloneSelectedDesign();
        const UEPI::CUepRect copy = design_->getExtent(design_->getDesign(2));
        EXPECT_EQ(copy.xMin, 500);
        EXPECT_EQ(copy.yMax, 1000) << "10 mm below the 1100 of the design";
    });
    ui([&] {
        design_->removeAllDesigns();
        // The design is h - 210 high and starts at y = 10, so a copy right below it would lie
        // under the hoop's lower edge. The copy is centred in the hoop instead, within 1 unit for
        // rounding.
        design_->addStitchDesign(stitchesOf({{10, 10}, {w - 10, 10}, {w - 10, h - 200}, {10, h - 200}}));
        design_->selectDesign(0);
        design_->cloneSelectedDesign();
        const UEPI::CUepRect copy = design_->getExtent(design_->getDesign(1));
        EXPECT_NEAR((copy.xMin + copy.xMax) / 2, w / 2, 1);
        EXPECT_NEAR((copy.yMin + copy.yMax) / 2, h / 2, 1);
    });
}

// A design of half the stitch limit duplicated with the edit tool's copy (placed above the
// original): what the combination keeps is saved as the machine saves (prepared, written) and
// loads again whole; a copy that would go above the limit, hidden jumps counted, is refused, and
// the notice box tells the person so.
TEST_F(CombinedDesignTest, ADuplicatedDesignIsSavedAndLoadsAgain) {
    useHoop(2);
    // The counts below sit around half of this limit of 300,000. Two designs of 149,995 leave 10
    // stitches for the move between them, two of 149,999 leave 2, and two of 150,000 leave none.
    const uint32_t limit = UEPExp::CDesign::kMaxStitches;
    for (const uint32_t stitches : {149995u, 149999u, 150000u}) {
        SCOPED_TRACE(stitches);
        std::vector<Point> zigzag;
        // One point more than the stitch count, because the first is the start point. Each move is
        // 100 units along both axes, short enough not to be split, so the number stays
        // predictable.
        for (uint32_t i = 0; i <= stitches; ++i) zigzag.push_back({i % 2 == 0 ? 500 : 600, i % 2 == 0 ? 1000 : 1100});
        // The trace and the answered boxes are made anew in each pass, so the counts below belong
        // to one stitch number.
        testsupport::TraceCapture capture;
        testsupport::AnsweredBoxesRegistration registration;
        std::string saved;
        uint32_t stored = 0;
        int designs = 0;
        ui([&] {
            design_->removeAllDesigns();
            ASSERT_NE(design_->addStitchDesign(stitchesOf(zigzag)), nullptr);
            design_->selectDesign(0);
            design_->cloneSelectedDesign();
            designs = design_->getDesignCount();
            // The stitch data is prepared before it is written, and the writer flushed before
            // saved is read; skipping the flush could leave the end of the design out of the
            // string.
            design_->recalculateStitchData(nullptr);
            SERI::CBinaryBufferWriter writer(&saved, nullptr, 0);
            SERI::CObj2ByteStream stream(&writer, nullptr);
            design_->writeDesign(stream);
            writer.flush();
            stored = static_cast<UEPExp::CCombinedDesign*>(design_->getCombinedDesign())->storedStitches();
        });
        EXPECT_LE(stored, limit);
        // One design stores no more than its own stitches and two store more, so the stored number
        // must agree with the number of designs kept.
        EXPECT_EQ(designs, stored > stitches ? 2 : 1);
        // The copy of 149,999 fits on its original and is refused where it is placed, 200 units
        // (one hidden jump) from where the original ends.
        EXPECT_EQ(designs, stitches == 149995u ? 2 : 1);
        EXPECT_EQ(capture.count(" refused: it takes the combination above 300000 stitches"), designs == 1 ? 1 : 0);
        EXPECT_EQ(capture.count("/Error/"), designs == 1 ? 1 : 0) << capture.text();
        EXPECT_EQ(registration.boxes->types(), designs == 1 ? std::vector<int32_t>{0} : std::vector<int32_t>{});
        if (designs == 1 && !registration.boxes->requests.empty()) {
            EXPECT_EQ(registration.boxes->requests[0].text,
                      "Too many stitches! The copy is not made: the design stack holds at most 300,000 stitches.");
        }
        // A fresh combination reads the saved bytes. Equal counts show that nothing was lost,
        // hidden jumps included, and the last check shows that the loader did not refuse what the
        // saver accepted.
        UEPExp::CCombinedDesign readBack;
        SERI::CBinaryBufferReader reader(saved.data(), static_cast<int32_t>(saved.size()));
        SERI::CByteStream2Obj stream(&reader, nullptr);
        EXPECT_NE(readBack.loadAndAddDesign(stream, nullptr, 0), nullptr);
        EXPECT_EQ(readBack.storedStitches(), stored);
        EXPECT_FALSE(capture.contains("Design refused")) << capture.text();
    }
}

// A move of the copy that the stitch limit refuses (the move between the two designs would take
// more hidden jumps than the combination has room for) leaves the copy where it was, and the notice
// box tells the person once.
TEST_F(CombinedDesignTest, AMoveAboveTheLimitIsRefusedAndToldByTheNoticeBox) {
    useHoop(2);
    std::vector<Point> zigzag;
    // Twice 149,995 leaves room for 10 more stitches, enough for the copy to be made but not for a
    // long move between the designs.
    for (uint32_t i = 0; i <= 149995u; ++i) zigzag.push_back({i % 2 == 0 ? 500 : 600, i % 2 == 0 ? 1000 : 1100});
    testsupport::TraceCapture capture;
    testsupport::AnsweredBoxesRegistration registration;
    UEPI::CUepRect before, after;
    ui([&] {
        ASSERT_NE(design_->addStitchDesign(stitchesOf(zigzag)), nullptr);
        design_->selectDesign(0);
        design_->cloneSelectedDesign();
        ASSERT_EQ(design_->getDesignCount(), 2);
        design_->selectDesign(1);
        before = design_->getExtent(design_->getDesign(1));
        // Kind 4 moves by x and y. One jump covers at most 127 units, so 20,000 needs more than
        // 150 jumps against a room of no more than 10.
        design_->applyTransformation(4, 0, 20000);
        after = design_->getExtent(design_->getDesign(1));
    });
    EXPECT_EQ(after.yMax, before.yMax) << "the refused move left the copy";
    EXPECT_EQ(capture.count("Transformation refused"), 1) << capture.text();
    EXPECT_EQ(registration.boxes->types(), std::vector<int32_t>{0});
}

// A rotation, a scaling up and a width scaling that would split the diagonal stitches of 127 of a
// design near the stitch limit are refused: the design and its record stay as they were, so that the
// tools show no change and a reset afterwards neither turns nor scales it.
TEST_F(CombinedDesignTest, ATransformationAboveTheLimitLeavesTheDesignAndItsRecordAsTheyWere) {
    useHoop(2);
    std::vector<Point> diagonal;
    // 299,000 moves of exactly 127 along both axes, the most one stitch can cover. Enlarging any
    // of them splits it in two, which would nearly double the count while just 1,000 stitches are
    // free.
    for (uint32_t i = 0; i <= 299000u; ++i) diagonal.push_back({i % 2 == 0 ? 500 : 627, i % 2 == 0 ? 500 : 627});
    testsupport::TraceCapture capture;
    testsupport::AnsweredBoxesRegistration registration;
    ui([&] {
        UEPI::IDesign* d = design_->addStitchDesign(stitchesOf(diagonal));
        ASSERT_NE(d, nullptr);
        design_->selectDesign(0);
        const CUICEbyCombinedDesign::CTransformedDesign* record = design_->findDesignRecord(d);
        ASSERT_NE(record, nullptr);
        const UEPI::CUepRect before = design_->getExtent(d);
        struct Step {
            int32_t kind;
            float value;
        };
        // A turn by 31 degrees brings the diagonal, about 180 units long, closer to an axis, where
        // it measures about 174. Ten per cent more on the whole, the width or the height makes 127
        // into about 140. All four exceed 127.
        for (const Step& step : {Step{6, 31}, Step{9, 10}, Step{11, 10}, Step{13, 10}}) {
            SCOPED_TRACE(step.kind);
            design_->applyTransformation(step.kind, step.value, 0);
            // Checked after each step: a refused change must not stay in the record, or the next
            // step would build on it.
            EXPECT_FLOAT_EQ(record->getAngle(), 0);
            EXPECT_FLOAT_EQ(record->getScale(), 100);
            EXPECT_FLOAT_EQ(record->getScaleX(), 100);
            EXPECT_FLOAT_EQ(record->getScaleY(), 100);
            const UEPI::CUepRect now = design_->getExtent(d);
            EXPECT_EQ(now.xMax - now.xMin, before.xMax - before.xMin);
            EXPECT_EQ(now.yMax - now.yMin, before.yMax - before.yMin);
        }
        // The reset works from the record. Had a refused angle or scale been kept there, it would
        // undo a change the stitches never had and so alter the design.
        design_->resetTransformations(d);
        const UEPI::CUepRect reset = design_->getExtent(d);
        EXPECT_EQ(reset.xMax - reset.xMin, before.xMax - before.xMin) << "the reset turned or scaled the design";
        EXPECT_EQ(reset.yMax - reset.yMin, before.yMax - before.yMin);
    });
    // One trace line and one box for each of the four steps; the reset adds none.
    EXPECT_EQ(capture.count("Transformation refused"), 4) << capture.text();
    EXPECT_EQ(capture.count("/Error/"), 4) << capture.text();
    EXPECT_EQ(registration.boxes->types(), (std::vector<int32_t>{0, 0, 0, 0}));
}

// Two designs that fill the stitch limit joined as stop layers: the join stores the second one's
// start point too, so it is refused, both designs stay, and the notice box tells it.
TEST_F(CombinedDesignTest, AJoinAboveTheLimitIsRefusedAndToldByTheNoticeBox) {
    useHoop(2);
    std::vector<Point> run;
    // x alternates between 500 and 501, so no move needs jumps and the size comes from the number
    // of points alone. Both designs still fit side by side in the combination; the join is what
    // goes over.
    for (uint32_t i = 0; i < 150000u; ++i) run.push_back({static_cast<int32_t>(500 + i % 2), 1000});
    testsupport::TraceCapture capture;
    testsupport::AnsweredBoxesRegistration registration;
    // Starts as true, so that an ASSERT leaving the lambda early cannot pass for a refused join.
    bool joined = true;
    int designs = 0;
    ui([&] {
        ASSERT_NE(design_->addStitchDesign(stitchesOf(run)), nullptr);
        ASSERT_NE(design_->addStitchDesign(stitchesOf(run)), nullptr);
        joined = design_->joinDesigns(design_->getDesign(0), design_->getDesign(1), true);
        designs = design_->getDesignCount();
    });
    EXPECT_FALSE(joined);
    EXPECT_EQ(designs, 2);
    EXPECT_EQ(capture.count("Joining refused"), 1) << capture.text();
    EXPECT_EQ(registration.boxes->types(), std::vector<int32_t>{0});
}

// Deleting asks first, and the last design can go only while the product layout flag is set.
// Removing it leaves the same state as removeAllDesigns, with the selection at kAllRemoved.
TEST_F(CombinedDesignTest, DeletingAsksAndTheLastDesignEmptiesTheCombination) {
    useHoop(2);
    add(row(300, 300, 5));
    add(row(300, 600, 5));
    testsupport::AnsweredBoxesRegistration registration;
    testsupport::AnsweredBoxes& boxes = *registration.boxes;
    // Answers are used in order: 1 declines, 0 agrees. Three are enough for four delete calls
    // because one of the calls asks nothing.
    boxes.answers = {{1, std::nullopt}, {0, std::nullopt}, {0, std::nullopt}};
    ui([&] {
        design_->selectDesign(1);
        design_->deleteSelectedDesign();
        EXPECT_EQ(design_->getDesignCount(), 2) << "declined";
        design_->deleteSelectedDesign();
        EXPECT_EQ(design_->getDesignCount(), 1);
        EXPECT_EQ(design_->getSelectedDesignIndex(), 0);
        EXPECT_FALSE(design_->canDeleteSelectedDesign()) << "the last design only with the product's rule";
        // The flag is still off, so this call must neither ask nor delete. The three boxes counted
        // at the end are the declined one, the accepted one and the one after the flag is set.
        design_->deleteSelectedDesign();
        productLayout_.set(true);
        design_->deleteSelectedDesign();
        EXPECT_TRUE(design_->isEmpty());
        EXPECT_EQ(design_->getSelectedDesignIndex(), CUICEbyCombinedDesign::kAllRemoved);
    });
    // The confirmation box asks in words and (there is no screen to draw the thumbnail on) without a picture.
    EXPECT_EQ(boxes.types(), (std::vector<int32_t>{7, 7, 7}));
    for (const testsupport::AnsweredBoxes::Request& request : boxes.requests) {
        EXPECT_EQ(request.text, "Delete the design?");  // the designs made from stitches carry no name
        EXPECT_TRUE(request.parameter.isNull());
    }
}

// The search wants a stitch in the hoop that is followed by another one in the hoop, so that
// sewing does not start on a stray stitch. Searching forwards it falls back to a single stitch;
// searching backwards it returns -1.
TEST_F(CombinedDesignTest, StitchInHoopSearch) {
    useHoop(2);
    int32_t w = 0;
    int32_t h = 0;
    hoopSize(w, h);
    // 0, 1 outside; 2 inside alone; 3 outside; 4, 5 inside.
    add({{-500, 100}, {-400, 100}, {300, 300}, {-300, 300}, {400, 400}, {410, 400}});
    // Looked up by position because the long moves between these points get jumps in front, so the
    // list positions 2 to 5 are not the global indices.
    const int32_t alone = indexOf(300, 300);
    const int32_t outside = indexOf(-300, 300);
    const int32_t pair = indexOf(400, 400);
    const int32_t last = indexOf(410, 400);
    ui([&] {
        EXPECT_EQ(design_->findStitchInHoop(0, true), pair);
        EXPECT_EQ(design_->findStitchInHoop(last, true), last) << "a single in-hoop stitch after the start";
        // Starting on the lone stitch does not make it the answer: its successor is outside, so
        // the search goes on to the pair.
        EXPECT_EQ(design_->findStitchInHoop(alone, true), pair);
        EXPECT_EQ(design_->findStitchInHoop(last, false), pair);
        EXPECT_EQ(design_->findStitchInHoop(outside, false), -1);
        // The first stitch of a stop layer follows the same rule and is the start of the pair, not
        // index 0.
        EXPECT_EQ(design_->getFirstStitchOfStopLayer(0), pair);
    });
    ui([&] {
        design_->removeAllDesigns();
        design_->addStitchDesign(stitchesOf({{-500, 100}, {-400, 100}}));
        EXPECT_EQ(design_->findStitchInHoop(0, true), -1) << "none";
    });
}

// F4: a design moved beyond the 16-bit range is outside the hoop, not wrapped into it. The inside
// and beyond models show one of them at a time and tell their observers of every move and of the
// hoop's new data, so that what they show follows.
TEST_F(CombinedDesignTest, InsideHoopTestAndItsCache) {
    struct Heard : UIF::CUIFModelCB {
        int count = 0;
        void modelChanged() override { ++count; }
    } inside, beyond;
    useHoop(2);
    UEPI::IDesign* d = add({{300, 300}, {400, 300}, {400, 400}});
    ui([&] {
        design_->getModelInsideHoop()->addObserver(&inside);
        design_->getModelBeyondHoop()->addObserver(&beyond);
        // Asks the design and both models together, so a model that kept an old answer would show
        // up at once.
        const auto shows = [&](bool in) {
            EXPECT_EQ(design_->isDesignInsideHoop(), in);
            EXPECT_EQ(design_->getModelInsideHoop()->isVisible(), in);
            EXPECT_EQ(design_->getModelBeyondHoop()->isVisible(), !in);
        };
        design_->moveDesignToHoopCenter(nullptr);
        shows(true);
        design_->selectDesign(0);
        int before = inside.count;
        // 100,000 does not fit in 16 bits; cut to a signed 16-bit number it would become -31,072.
        design_->applyTransformation(1, 100000, 0);
        shows(false);
        EXPECT_GT(inside.count, before);
        EXPECT_EQ(beyond.count, inside.count);
        design_->resetTransformations(d);
        shows(true);
        before = beyond.count;
        // Dropping the cached answer sends exactly one notice, even though the design has not
        // moved.
        design_->invalidateInsideHoopCache();
        EXPECT_EQ(beyond.count, before + 1);
        // No design: nothing lies beyond the hoop.
        design_->removeAllDesigns();
        EXPECT_TRUE(design_->getModelInsideHoop()->isVisible());
        EXPECT_FALSE(design_->getModelBeyondHoop()->isVisible());
        // The two observers are locals of this test, while the models live until TearDown, so they
        // must be taken off before the test returns.
        design_->getModelInsideHoop()->removeObserver(&inside);
        design_->getModelBeyondHoop()->removeObserver(&beyond);
    });
}

// Picks a hoop for the design from the six sizes, then with the model parameter set, with a hoop
// attached, and with the attached hoop ignored.
TEST_F(CombinedDesignTest, HoopChoice) {
    int32_t sizes[6][2] = {};
    ui([&] {
        for (int32_t i = 0; i < 6; ++i) hoop_->getHoopSizeForIndex(i, sizes[i][0], sizes[i][1]);
    });
    useHoop(0);
    // 100 units smaller than hoop 1 each way, so some hoop from index 1 up has to hold it; hoop 0
    // is the one selected beforehand.
    add({{0, 0}, {sizes[1][0] - 100, sizes[1][1] - 100}});
    ui([&] {
        design_->selectHoopForDesign();
        EXPECT_TRUE(design_->isDesignInsideHoop());
        EXPECT_GE(hoop_->getSelectedHoopIndex(), 1);
        // Larger than every hoop: the largest index.
        design_->addStitchDesign(stitchesOf({{0, 0}, {100000, 100000}}));
        design_->selectHoopForDesign();
        EXPECT_EQ(hoop_->getSelectedHoopIndex(), 5);
    });
    // With the model parameter at 1 the same oversized design gets hoop 3 instead of 5, so the
    // largest index allowed depends on the model.
    publish(CUICEbyCombinedDesign::kModelParameter, 1);
    ui([&] {
        design_->selectHoopForDesign();
        EXPECT_EQ(hoop_->getSelectedHoopIndex(), 3);
    });
    // An attached hoop is taken even when the design does not fit.
    ui([&] { hoop_->handleHoopStatus(EBYI::CMsgEBYHoopStatus(13, 1, 100, 100, true, true)); });
    ui([&] {
        design_->selectHoopForDesign();
        EXPECT_EQ(hoop_->getSelectedHoopIndex(), 0);
    });
    // The design goes back to choosing by size and gets 3 again. The switch is static, which is
    // why TearDown sets it back to false.
    CUICEbyCombinedDesign::setIgnoreAttachedHoop(true);
    ui([&] {
        design_->selectHoopForDesign();
        EXPECT_EQ(hoop_->getSelectedHoopIndex(), 3);
    });
}

// Around the design: whole 60-unit steps, x kept within 1..w-1, outside points
// moved inward on the top and bottom sides and dropped on the left and right.
TEST_F(CombinedDesignTest, BastingFrameAroundTheDesign) {
    useHoop(2);
    int32_t w = 0;
    int32_t h = 0;
    hoopSize(w, h);
    // The left side is 20 units from the hoop's edge, less than one 60-unit step, so the frame has
    // little room there.
    add({{20, 500}, {500, 500}, {500, 900}, {20, 900}});
    ui([&] {
        design_->addBastingStitches(false);
        ASSERT_EQ(design_->getDesignCount(), 2);
        // The basting is placed in front of the design, at index 0, and is recognised by its name.
        UEPI::IDesign* basting = design_->getDesign(0);
        ASSERT_STREQ(basting->getName(), CUICEbyCombinedDesign::kBastingDesignName);
        UEPI::CStitchIteratorAccess stitches = basting->getStitchIterator();
        int32_t xMin = 1 << 30;
        int32_t xMax = -(1 << 30);
        int count = 0;
        for (UEPI::IStitchCoord* s = stitches->next(); s != nullptr; s = stitches->next()) {
            // Jumps are passed over: the rule of staying in the hoop is checked on real stitches.
            if (!s->isNotJump()) continue;
            float x = 0;
            float y = 0;
            s->getPosition(&x, &y);
            EXPECT_TRUE(hoop_->isPositionInHoop(static_cast<int32_t>(x), static_cast<int32_t>(y))) << x << "," << y;
            xMin = std::min(xMin, static_cast<int32_t>(x));
            xMax = std::max(xMax, static_cast<int32_t>(x));
            ++count;
        }
        EXPECT_GT(count, 10);
        EXPECT_GE(xMin, 1);
        EXPECT_LE(xMax, w - 1);
        // The real extent leaves the basting out; removing it leaves the design alone.
        EXPECT_EQ(design_->getRealExtent().xMin, 20);
        design_->removeBastingStitches();
        EXPECT_EQ(design_->getDesignCount(), 1);
        design_->addBastingStitches(true);
        EXPECT_EQ(design_->getDesignCount(), 2);
    });
}

// Joins a plain design and a paint-tool design into one with two stop layers, sends it, and checks
// both what the module receives and where hoop and stitch index end up.
TEST_F(CombinedDesignTest, StitchDataHasOneRecordPerStopLayer) {
    useHoop(2);
    UEPI::IDesign* first = add({{-300, 300}, {300, 300}, {310, 300}, {320, 300}});
    UEPI::IDesign* second = add({{330, 310}, {340, 310}, {350, 310}});
    ui([&] {
        UEPI::CStopLayerIteratorAccess layers = second->getStopLayerIterator();
        layers->next()->getThreadData()->setName("<paint");
        // Passing true keeps the second design as a stop layer of its own, so one design with two
        // layers remains.
        ASSERT_TRUE(design_->joinDesigns(first, second, true));
        ASSERT_EQ(design_->getDesignCount(), 1);
        ASSERT_EQ(design_->getStopLayerCount(), 2);
        EXPECT_TRUE(design_->sendStitchData(0));
    });
    const int32_t start = indexOf(300, 300);
    // The first point lies left of the hoop, so the start moves on to (300, 300), the first stitch
    // with another in-hoop stitch after it.
    ui([&] { EXPECT_EQ(design_->getStitchIndex(), start); });
    threads_.drain();
    ui([&] {
        ASSERT_EQ(module_->data.size(), 1u);
        EBYI::CEbyStitches& sent = *module_->data.front();
        ASSERT_EQ(sent.getLayerCount(), 2u);
        EXPECT_EQ(sent.getLayer(0).firstStitch, 0);
        // The records join without a gap: the first begins at 0, the next right after the last
        // stitch before it, and the last ends at the stitch count less one.
        EXPECT_EQ(sent.getLayer(1).firstStitch, sent.getLayer(0).lastStitch + 1);
        EXPECT_EQ(sent.getLayer(1).lastStitch, static_cast<int32_t>(sent.getStitchCount()) - 1);
        EXPECT_EQ(sent.getLayer(0).layerType, 0);
        EXPECT_EQ(sent.getLayer(1).layerType, CUICEbyCombinedDesign::kToolPaint);
        ASSERT_EQ(module_->moves.size(), 1u);
        // The hoop is sent to the position of the start stitch together with its index, and the
        // hoop model takes over the same position.
        EXPECT_EQ(module_->moves.front().x, 300);
        EXPECT_EQ(module_->moves.front().y, 300);
        EXPECT_EQ(module_->moves.front().function, start);
        int32_t x = 0;
        int32_t y = 0;
        hoop_->getHoopPosition(x, y);
        EXPECT_EQ(x, 300);
        design_->removeAllDesigns();
        EXPECT_FALSE(design_->sendStitchData(0)) << "no stitches";
    });
    threads_.drain();
    // Checked after another drain: the refused send must not have put a message in the queue.
    ui([&] { EXPECT_EQ(module_->data.size(), 1u); });
}

// Two hex digits and a space for each byte, the last one included, so the strings searched for end
// in a space too. The loop takes unsigned char because a byte such as 0x81 could be negative as a
// char and give an index outside digits.
std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
        out += ' ';
    }
    return out;
}

TEST_F(CombinedDesignTest, SnapshotRoundTrip) {
    useHoop(2);
    publish(CUICEbyCombinedDesign::kBastingParameter, 1);
    add({{300, 300}, {310, 300}, {310, 320}});
    add({{400, 300}, {410, 300}});
    ui([&] { ASSERT_TRUE(design_->saveSnapshot()); });
    const std::string data = read("ebysnapshot.dat");
    ASSERT_GE(data.size(), 6u);
    // The file begins with its version, 2, as four bytes with the lowest first.
    EXPECT_EQ(hex(data.substr(0, 4)), "02 00 00 00 ");
    EXPECT_EQ(hex(data.substr(data.size() - 2)), "80 81 ");
    // Stitches as dx dy; between the designs a stop and a trim; the move to the
    // second design as a jump.
    EXPECT_NE(hex(data).find("0a 00 00 14 80 01 00 00 80 80 07 00 80 02 "), std::string::npos) << hex(data);
    const std::string placement = read("ebysnapshot.xml");
    EXPECT_NE(placement.find("<e>3"), std::string::npos);

    ui([&] {
        // The combination and the hoop are changed first, so that the checks below can only pass
        // if the restore really brings both back.
        design_->removeAllDesigns();
        design_->addStitchDesign(stitchesOf(row(900, 900, 3)));
        hoop_->selectHoop(4, true);
        // The result is the index of the restored hoop, 2, which useHoop selected before the
        // saving.
        EXPECT_EQ(design_->restoreSnapshot(), 2);
        EXPECT_EQ(hoop_->getSelectedHoopIndex(), 2);
        ASSERT_EQ(design_->getDesignCount(), 1) << "the two designs come back as one";
        EXPECT_EQ(design_->getStopLayerCount(), 2);
        int32_t x = 0;
        int32_t y = 0;
        int32_t first = design_->findStitchInHoop(0, true);
        design_->getStitchPosition(first, x, y);
        EXPECT_EQ(x, 300);
        EXPECT_EQ(y, 300);
        EXPECT_NE(design_->findDesignRecord(design_->getDesign(0)), nullptr);
    });
}

// F1, F3: a snapshot of another version, with a hoop that does not exist, cut
// short or without its placement file.
TEST_F(CombinedDesignTest, BadSnapshotsAreNotResumed) {
    useHoop(2);
    add({{300, 300}, {310, 300}, {310, 320}});
    ui([&] { ASSERT_TRUE(design_->saveSnapshot()); });
    const std::string data = read("ebysnapshot.dat");
    const std::string placement = read("ebysnapshot.xml");
    // The length 4 is given because the zero bytes would otherwise end the string after its first
    // character.
    const std::string version1 = std::string("\x01\x00\x00\x00", 4) + data.substr(4);
    // The second entry is the hoop index, here 9, beyond the six hoops; the two after it hold the
    // position.
    const std::string hoop9 = "<root>\r\n<e>3</e>\r\n<e>9</e>\r\n<e>300</e>\r\n<e>300</e>\r\n<e>0</e>\r\n</root>\r\n";
    struct Case {
        const char* name;
        std::string dat;
        std::string xml;
        int32_t result;
        bool unchanged;  // the combination as it was
    };
    // A .dat cut short loads nothing (the placement file still names the hoop);
    // a .dat without its placement file is restored without its placement.
    const std::vector<Case> cases = {
        {"version 1", version1, placement, -1, true},
        {"hoop 9", data, hoop9, -1, false},
        {"cut after 10 bytes", data.substr(0, 10), placement, 2, true},
        {".dat without .xml", data, "", -1, false},
    };
    for (const Case& c : cases) {
        write("ebysnapshot.dat", c.dat);
        if (c.xml.empty()) {
            // The file is deleted, not written empty; otherwise the placement of the case before
            // would still be lying there.
            std::filesystem::remove(dir_.path() + "/AppData/ebysnapshot.xml");
        } else {
            write("ebysnapshot.xml", c.xml);
        }
        ui([&] {
            design_->removeAllDesigns();
            // Each case starts from one design of five stitches. The saved one has three, so the
            // stitch count tells whether the combination was replaced.
            design_->addStitchDesign(stitchesOf(row(900, 900, 5)));
            const int32_t before = design_->getStitchCount(nullptr);
            EXPECT_EQ(design_->restoreSnapshot(), c.result) << c.name;
            ASSERT_EQ(design_->getDesignCount(), 1) << c.name;
            EXPECT_EQ(design_->getStitchCount(nullptr) == before, c.unchanged) << c.name;
            // Whatever came back has its record: a transformation reaches it.
            EXPECT_NE(design_->findDesignRecord(design_->getDesign(0)), nullptr) << c.name;
            design_->selectDesign(0);
            EXPECT_TRUE(design_->applyTransformation(4, 10, 10)) << c.name;
        });
    }
}

// Global indices: layers of the designs in list order, stitches of the layers in order.
TEST_F(CombinedDesignTest, IndicesAcrossDesignsAndLayers) {
    useHoop(2);
    UEPI::IDesign* first = add(row(300, 300, 4));
    UEPI::IDesign* second = add(row(300, 400, 4));
    add(row(300, 500, 4));
    ui([&] {
        // After the join design 0 holds layers 0 and 1 and design 1 holds layer 2. A null design
        // is refused and changes nothing.
        ASSERT_TRUE(design_->joinDesigns(first, second, true));
        EXPECT_FALSE(design_->joinDesigns(first, nullptr, true));
        ASSERT_EQ(design_->getDesignCount(), 2);
        ASSERT_EQ(design_->getStopLayerCount(), 3);
        struct Case {
            int32_t designOrLayer;
            int32_t firstLayerOfDesign;
            int32_t designOfLayer;
        };
        // Read as a design, 1 starts at layer 2; read as a layer, 2 belongs to design 1. The
        // values -1 and 7 are out of range and give 0 in both directions.
        for (const Case& c : {Case{-1, 0, 0}, Case{0, 0, 0}, Case{1, 2, 0}, Case{2, 0, 1}, Case{7, 0, 0}}) {
            EXPECT_EQ(design_->getFirstStopLayerOfDesign(c.designOrLayer), c.firstLayerOfDesign) << c.designOrLayer;
            EXPECT_EQ(design_->getDesignOfStopLayer(c.designOrLayer), c.designOfLayer) << c.designOrLayer;
        }
        const int32_t firstLayer = design_->getStopLayerStitchCount(0);
        const int32_t total = design_->getStitchCount(nullptr);
        EXPECT_EQ(design_->getStopLayerOfStitch(0), 0);
        // The last stitch of layer 0 and the one after it: a boundary off by one would show here.
        EXPECT_EQ(design_->getStopLayerOfStitch(firstLayer - 1), 0);
        EXPECT_EQ(design_->getStopLayerOfStitch(firstLayer), 1);
        EXPECT_EQ(design_->getStopLayerOfStitch(total), 3) << "beyond the end: the layer count";
        // Both ends count, and jumps do not: three rows of four stitches make 12.
        EXPECT_EQ(design_->countRealStitches(0, total - 1), 12);
        // The variables start at 1, so the zeros below show that the call wrote them for an index
        // one past the end.
        int32_t x = 1;
        int32_t y = 1;
        design_->getStitchPosition(total, x, y);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
    });
    // Selecting a layer of the second design selects that design when a design is selected.
    log_.calls.clear();
    ui([&] {
        design_->selectDesign(0);
        design_->selectStopLayer(2);
        EXPECT_EQ(design_->getSelectedDesignIndex(), 1);
        EXPECT_EQ(design_->getStopLayerIndex(), 2);
        const int32_t stitch = design_->getStitchIndex();
        EXPECT_EQ(design_->getStopLayerOfStitch(stitch), 2);
    });
    ASSERT_FALSE(log_.calls.empty());
    EXPECT_EQ(log_.calls.back(), "layer 0 2");
}

// A design is removed when the name matches its own name or the thread brand of a stop layer; the
// third row, at y = 500, matches neither and stays.
TEST_F(CombinedDesignTest, RemovingDesignsByName) {
    useHoop(2);
    UEPI::IDesign* named = add(row(300, 300, 4));
    UEPI::IDesign* branded = add(row(300, 400, 4));
    add(row(300, 500, 4));
    ui([&] {
        named->setName("$shaping");
        UEPI::CStopLayerIteratorAccess layers = branded->getStopLayerIterator();
        layers->next()->getThreadData()->setBrand("$shaping");
        design_->removeDesignsNamed("$shaping");
        ASSERT_EQ(design_->getDesignCount(), 1);
        EXPECT_EQ(design_->getRealExtent().yMin, 500);
        // Given the combination itself in place of one of its designs, removeDesign removes
        // everything.
        design_->removeDesign(design_->getCombinedDesign());
        EXPECT_TRUE(design_->isEmpty());
    });
}

TEST_F(CombinedDesignTest, ThreadOfAStopLayer) {
    useHoop(2);
    UEPI::IDesign* d = add(row(300, 300, 4));
    UEPI::IDesign* chart = add(row(300, 400, 4));
    // The notices from adding the two rows are dropped, so that the comparison at the end can
    // demand exactly one.
    log_.calls.clear();
    ui([&] {
        UEPI::IThreadData* thread = chart->getStopLayerIterator()->next()->getThreadData();
        thread->setRed(1);
        thread->setGreen(2);
        thread->setBlue(3);
        thread->setBrand("Brand");
        thread->setNumber("1234");
        UEPI::IStopLayer* layer = d->getStopLayerIterator()->next();
        design_->setStopLayerThread(layer, thread);
        EXPECT_EQ(layer->getThreadData()->getRed(), 1);
        EXPECT_EQ(layer->getThreadData()->getBlue(), 3);
        EXPECT_STREQ(layer->getThreadData()->getBrand(), "Brand");
        EXPECT_STREQ(layer->getThreadData()->getNumber(), "1234");
    });
    // A new thread leaves the stitches alone, so the geometry flag is 0; the single notice carries
    // reason 4.
    EXPECT_EQ(log_.calls, std::vector<std::string>{"changed 0 4"});
}

TEST_F(CombinedDesignTest, BorderReferencePoints) {
    useHoop(2);
    add({{300, 300}, {500, 250}, {400, 200}, {600, 200}, {700, 400}});
    ui([&] {
        int32_t x = 0;
        int32_t y = 0;
        // With false the point is taken as given. With true it is an offset from the lower left
        // corner of the design: the extent starts at (300, 200), so (10, -5) becomes (310, 195).
        design_->setBorderReferenceStartPoint(350, 420, false);
        design_->getBorderReferenceStartPoint(x, y);
        EXPECT_EQ(x, 350);
        EXPECT_EQ(y, 420);
        design_->setBorderReferenceEndPoint(10, -5, true);
        design_->getBorderReferenceEndPoint(x, y);
        EXPECT_EQ(x, 310);
        EXPECT_EQ(y, 195);
        // The lowest stitch, the later of two: (600, 200).
        design_->alignBorderReferencePoints();
        design_->getBorderReferenceEndPoint(x, y);
        EXPECT_EQ(x, 600);
        EXPECT_EQ(y, 200);
        design_->getBorderReferenceStartPoint(x, y);
        EXPECT_EQ(x, 600);
        EXPECT_EQ(y, 420);
    });
}

// A font file asks for its text (box 5, or 12 for value 2) in an empty text parameter; a
// declined box or an empty text loads nothing, a typed text becomes the lettering's.
TEST_F(CombinedDesignTest, AFontFileAsksForItsText) {
    useHoop(2);
    testsupport::AnsweredBoxesRegistration registration;
    testsupport::AnsweredBoxes& boxes = *registration.boxes;
    for (int32_t value : {1, 2}) {
        // A design is present beforehand, so it can be seen that a declined box keeps it and that
        // the lettering replaces it.
        add(row(300, 300, 4));
        MMU::CRcPtr<PCC::CCatalogNode> entry(new PCC::CCatalogEntry("Font.exp", nullptr));
        entry->setProperty(MMU::CRcPtr<PARI::CParameter>(
            new PARI::CParameter(CUICEbyCombinedDesign::kFontFileParameter, new PARI::CVariant(value))));
        boxes.requests.clear();
        // One declined box whose text must be ignored, one accepted with no text, and one accepted
        // with a text; only the third may load anything.
        boxes.answers = {{1, "Abc"}, {0, ""}, {0, "Abc"}};
        ui([&] {
            for (int i = 0; i < 2; ++i) {
                EXPECT_EQ(design_->loadDesign(true, {}, entry, 0), nullptr) << i;
                EXPECT_EQ(design_->getDesignCount(), 1) << "nothing replaced";
            }
            UEPI::IDesign* lettering = design_->loadDesign(true, {}, entry, 0);
            ASSERT_NE(lettering, nullptr);
            ASSERT_NE(lettering->getLetteringData(), nullptr);
            EXPECT_EQ(lettering->getLetteringData()->getText(), "Abc");
            EXPECT_EQ(design_->getDesignCount(), 1) << "the lettering replaced the design";
        });
        const int32_t expected = value == 2 ? 12 : 5;
        EXPECT_EQ(boxes.types(), (std::vector<int32_t>{expected, expected, expected}));
        for (const testsupport::AnsweredBoxes::Request& request : boxes.requests) {
            ASSERT_FALSE(request.parameter.isNull());
            EXPECT_EQ(request.parameter->getId(), CUICEbyCombinedDesign::kStringValueParameter);
            // The box gets a parameter whose default value is empty, whatever the earlier answer
            // was.
            EXPECT_EQ(request.parameter->getValue(PARI::CParameter::DEFAULT, false)->asString(), "");
        }
        // Empties the combination, so that the second value also starts with one design and the
        // counts of 1 hold again.
        ui([&] { design_->removeAllDesigns(); });
    }
}

}  // namespace uicebycombineddesign_tests
