// The shaper: copies of a design placed along a shape's path, turned and mirrored, the copy
// count the engine has room for, apply, cancel and the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "exmi/iexmmgr.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "hgd/choop.h"
#include "msgi/imsgchannel.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "pla/czipfilehandler.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cobj2bytestream.h"
#include "support/fileaccess.h"
#include "support/nullsystem.h"
#include "support/storedzip.h"
#include "support/tempdir.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/uikit.h"
#include "uepexp/ccombineddesign.h"
#include "uepexp/cuepexpmgr.h"
#include "uepi/csimplestitchiterator.h"
#include "uepi/icombineddesign.h"
#include "uepi/idesign.h"
#include "uepi/idesigniterator.h"
#include "uepi/istitchcoord.h"
#include "uepi/istitchiterator.h"
#include "uepi/istoplayer.h"
#include "uepi/istoplayeriterator.h"
#include "uepi/ithreaddata.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebycontrol.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uiceby/cuicebyshaper.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifpanel.h"

namespace uiceby_tests {

using UICEby::CUICEbyShaper;

// Runs one shaper on a UI thread over a combined design, a hoop model and a control, with shapes
// read from a zip archive that the fixture writes. A test adds a design, which also selects it,
// picks a shape and starts the shaper with a copy count. The results are read back as placements,
// or as the designs named "$shaping" inside the combination, until apply, cancel or discard ends
// the run. Expected numbers follow from simple polylines, several of them 1000 long. The fixture
// keeps the engine, the exception manager and the hoop store in place for as long as the shaper
// lives.
const std::string kShaperReferences = TQX_SOURCE_DIR "/tests/ui/uiceby/ref";

namespace {

struct ShaperPoint {
    float x;
    float y;
};

// Callers get the access, not the raw iterator: it is wrapped before the first stitch is added,
// and the points keep their order.
UEPI::CStitchIteratorAccess shaperStitches(const std::vector<ShaperPoint>& points) {
    auto* stitches = new UEPI::CSimpleStitchIterator();
    UEPI::CStitchIteratorAccess access(stitches);
    for (const ShaperPoint& p : points) stitches->addStitch(p.x, p.y, 0);
    return access;
}

// Stitches from (x0, y0) to (x1, y1), step apart along the longer axis; the corners of a polyline.
std::vector<ShaperPoint> shaperRun(const std::vector<ShaperPoint>& corners, float step = 10) {
    std::vector<ShaperPoint> points{corners.front()};
    for (size_t i = 1; i < corners.size(); ++i) {
        const ShaperPoint a = corners[i - 1];
        const ShaperPoint b = corners[i];
        // The longer axis sets the number of steps: (0, 0) to (700, 700) gives 70, so points on
        // the diagonal lie about 14.1 apart. The cast cuts off fractions, and a side shorter than
        // one step adds no point at all, not even its end corner.
        const int n = static_cast<int>(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)) / step);
        // k starts at 1 because the start corner is already in the list, and k == n lands exactly
        // on the next corner, so corners are not doubled.
        for (int k = 1; k <= n; ++k) points.push_back({a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n});
    }
    return points;
}

// A shape as the design tool writes it: the engine's own stream of one design.
std::string shapeExp(const std::vector<ShaperPoint>& points) {
    UEPExp::CCombinedDesign owner;
    owner.addDesignFromStitches(shaperStitches(points), 0);
    std::string bytes;
    SERI::CBinaryBufferWriter writer(&bytes, nullptr, 0);
    {
        // The stream lives in its own block: it is gone before the writer is flushed, and bytes is
        // complete when it is returned.
        SERI::CObj2ByteStream stream(&writer, nullptr);
        owner.save(stream);
    }
    writer.flush();
    return bytes;
}

std::vector<ShaperPoint> shaperWave() {
    constexpr double kPi = 3.141592653589793;
    std::vector<ShaperPoint> wave;
    // 81 points, 12.5 apart, run from x = 0 to 1000. A period is 40 steps, so there are two full
    // waves: i = 10 gives the crest at y = 750, i = 30 the trough at y = 250.
    for (int i = 0; i <= 80; ++i)
        wave.push_back({static_cast<float>(i * 12.5), static_cast<float>(500 + 250 * std::sin(2 * kPi * i / 40))});
    return wave;
}

// The free stitch storage as a test sets it.
class ShaperEngine : public UEPExp::CUepExpMGR {
public:
    uint32_t getFreeStitchCount() override { return free; }
    // Read afresh at each call, so a test can change it between two starts. The default leaves
    // room for far more than 50 copies of the 11-stitch row that addDesign makes.
    uint32_t free = 1000000;
};

// An exception manager whose handlers do nothing. It has to be registered for the shaper to make
// copies at all, which ApplyWithoutACopyRemovesNothing shows by taking it away.
class ShaperExceptions : public EXMI::IExmMGR {
public:
    uint32_t getDefaultPriority() const override { return 20; }
    void doCreateSubSystem() override {}
    void doInitialize(SYMI::CConfirmationTokenPtr) override {}
    bool doReadConfiguration() override { return true; }
    bool doResolveRelations() override { return true; }
    void doTerminate() override {}
    bool isLowMemory() override { return false; }
    void registerExceptionHandler(EXMI::IExceptionHandler*) override {}
    void registerFatalErrorListener(EXMI::IFatalErrorListener*) override {}
    void throwException(EXMI::IException*) override {}
    void unregisterExceptionHandler(EXMI::IExceptionHandler*) override {}
    void unregisterFatalErrorListener() override {}
};

struct ShaperExtent {
    int32_t xMin, xMax, yMin, yMax;
    // Half the width is added to the lower bound, so an odd width rounds towards that bound on
    // both sides of zero: -3 to 0 gives -3 + 1 = -2.
    int32_t centreX() const { return xMin + (xMax - xMin) / 2; }
    int32_t centreY() const { return yMin + (yMax - yMin) / 2; }
};

// Holds the whole environment of one shaper. Objects with UI state are made, used and destroyed
// through ui(), while the test thread waits for results and compares them.
class ShaperTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        // Set before the hoop model is made and taken back at the end of TearDown, because store_
        // dies with the fixture.
        HGD::CHoop::setPersistenceForTest(&store_);
        const std::vector<ShaperPoint> square = shaperRun({{0, 0}, {250, 0}, {250, 250}, {0, 250}, {0, 0}});
        // The archive must be in place before the shaper is made. Its entries are written with
        // capitals, but the tests ask for "line.exp" and the like, since the shape library gives
        // the names in lower case.
        dir_.write("AppData/eby_shapes.zip",
                   testsupport::storedZip({{"Back.exp", shapeExp(shaperRun({{1000, 0}, {0, 0}}))},
                                           {"BackDiagonal.exp", shapeExp(shaperRun({{700, 700}, {0, 0}}))},
                                           {"Diagonal.exp", shapeExp(shaperRun({{0, 0}, {700, 700}}))},
                                           {"Line.exp", shapeExp(shaperRun({{0, 0}, {1000, 0}}))},
                                           {"Square.exp", shapeExp(square)},
                                           {"Wave.exp", shapeExp(shaperWave())}}));
        // The factory makes the working folder the current one: given back in TearDown.
        previous_ = testsupport::enterFileAccess(dir_.file("prog"));
        zip_ = std::make_unique<PLA::CZIPFileHandler>();
        engine_ = new ShaperEngine();
        // The engine is allocated here and given up through deleteInstance in TearDown, which is
        // why engine_ is a plain pointer. The exception manager is a member and is just
        // unregistered.
        UEPI::IUepMGR::setInstance(engine_);
        EXMI::IExmMGR::registerInstance(&exceptions_);
        ui_ = threads_.thread("UI", 25);
        ui([&] {
            hoop_ = std::make_unique<UICEby::CUICEbyModelHoop>();
            design_ = std::make_unique<UICEby::CUICEbyCombinedDesign>();
            ASSERT_TRUE(design_->create());
            ASSERT_TRUE(design_->isStarted());
            design_->setHoopModel(hoop_.get());
            control_ = std::make_unique<UICEby::CUICEbyControl>(design_.get(), hoop_.get(), nullptr);
            shaper_ = new CUICEbyShaper(design_.get(), control_.get());
            // The shaper is reference counted: this reference keeps it alive through the test and
            // is given back in TearDown.
            shaper_->retain();
        });
    }
    // Takes things down against the order of SetUp. The shaper goes first, since it was made with
    // pointers to the design and the control, and the hoop model goes last, since both of them use
    // it.
    void TearDown() override {
        ui([&] {
            shaper_->release();
            design_->removeAllDesigns();
            design_->terminate();
            control_.reset();
            design_.reset();
            hoop_.reset();
        });
        // Messages still on their way are handled before the shared instances disappear.
        threads_.drain();
        UICEby::CUICEbyModelHoop::clearInstanceForTest();
        EXMI::IExmMGR::clearInstance();
        UEPI::IUepMGR::deleteInstance();
        zip_.reset();
        testsupport::leaveFileAccess(previous_);
        HGD::CHoop::setPersistenceForTest(nullptr);
    }

    void ui(testsupport::FunctionRef fn) { threads_.runOn(ui_, fn); }
    void useShape(const std::string& name) {
        ui([&] {
            CUICEbyShaper::CUIModelShapes* shapes = shaper_->getShapeLibrary();
            // maximum() is the last valid index, so it is included. If no name matches, the
            // selection stays as it was and the name check below fails.
            for (int32_t i = 0; i <= shapes->maximum(); ++i) {
                auto* file = static_cast<CUICEbyShaper::CUIModelShapes::CFile*>(shapes->modelForValue(i));
                if (file->name() == name) shapes->setValue(static_cast<float>(i));
            }
            ASSERT_NE(shapes->getCurrentShape(), nullptr) << name;
            ASSERT_EQ(shapes->getCurrentShape()->name(), name);
        });
    }
    // A row of stitches 100 long from (x, y), selected.
    UEPI::IDesign* addDesign(float x = 0, float y = 0, int32_t stitches = 11) {
        std::vector<ShaperPoint> points;
        // The offset wraps every 100 stitches: i = 99 gives 990 and i = 100 gives 0 again. A
        // design of 20000 stitches therefore stays within 1000 units, while the usual 11 stitches
        // span 0 to 100.
        for (int32_t i = 0; i < stitches; ++i) points.push_back({x + static_cast<float>(i * 10 % 1000), y});
        UEPI::IDesign* added = nullptr;
        ui([&] {
            added = design_->addStitchDesign(shaperStitches(points));
            // The new design becomes the selected one, so a start shapes the design added last
            // unless the test selects another.
            design_->selectDesign(design_->getDesignIndex(added));
        });
        return added;
    }
    void start(int32_t count) {
        ui([&] {
            // Start comes first because it works out the largest count and sets the count back to
            // its least value; a count set earlier would be lost.
            shaper_->perform(CUICEbyShaper::kStart);
            shaper_->getCopyCountModel()->setValue(static_cast<float>(count));
        });
    }
    std::vector<std::pair<int32_t, int32_t>> placed() {
        std::vector<std::pair<int32_t, int32_t>> points;
        ui([&] {
            for (const auto& p : shaper_->getPlacements()) points.emplace_back(p->x, p->y);
        });
        return points;
    }
    // Tells the shaper's copies from ordinary designs by the name "$shaping", in the order the
    // combination lists them. With shaping false it returns the rest, and a design without a name
    // counts as one of these.
    std::vector<UEPI::IDesign*> designs(bool shaping) {
        std::vector<UEPI::IDesign*> found;
        ui([&] {
            UEPI::CDesignIteratorAccess all = design_->getCombinedDesign()->getDesignIterator();
            while (UEPI::IDesign* d = all->next()) {
                const bool named = d->getName() != nullptr && std::string(d->getName()) == "$shaping";
                if (named == shaping) found.push_back(d);
            }
        });
        return found;
    }
    ShaperExtent extentOf(UEPI::IDesign* design) {
        UEPI::CUepRect r;
        ui([&] { r = design->getExtent(true); });
        return {r.xMin, r.xMax, r.yMin, r.yMax};
    }
    // The first real stitch of a design.
    std::pair<int32_t, int32_t> firstStitch(UEPI::IDesign* design) {
        // This value is returned when the design has no real stitch, so (0, 0) alone does not
        // prove that a stitch was found.
        std::pair<int32_t, int32_t> at{0, 0};
        ui([&] {
            UEPI::CStitchIteratorAccess stitches = design->getStitchIterator();
            while (UEPI::IStitchCoord* s = stitches->next()) {
                if (!s->isNotJump()) continue;
                float x = 0;
                float y = 0;
                s->getPosition(&x, &y);
                // Rounded to whole units, because the placements it is compared with are integers.
                at = {static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))};
                break;
            }
        });
        return at;
    }

    testsupport::NullSystemMGR system_;
    testsupport::TextStore store_{testsupport::TextStore::kAuthored};
    testsupport::TempDir dir_;
    std::filesystem::path previous_;
    std::unique_ptr<PLA::CZIPFileHandler> zip_;
    ShaperEngine* engine_ = nullptr;
    ShaperExceptions exceptions_;
    // Declared after the store, the folder and the exception manager, so it is destroyed before
    // them.
    msgitest::Threads threads_;
    OMThread* ui_ = nullptr;
    std::unique_ptr<UICEby::CUICEbyModelHoop> hoop_;
    std::unique_ptr<UICEby::CUICEbyCombinedDesign> design_;
    std::unique_ptr<UICEby::CUICEbyControl> control_;
    CUICEbyShaper* shaper_ = nullptr;
};

using ShaperPlacements = std::vector<std::pair<int32_t, int32_t>>;

}  // namespace

// Without a hoop the shape keeps its size (the fit factor is 1) and is centred on (0, 0).
TEST_F(ShaperTest, CopiesGoOnStitchPointsAtEvenDistancesAlongThePath) {
    addDesign();
    struct Case {
        const char* shape;
        int32_t count;
        float spacing;
        float closed;
        ShaperPlacements points;
    };
    // An open path is divided by the count less one, 1000 / 4 = 250, a closed one by the count,
    // 1000 / 5 = 200. On the square the third copy is 400 along: 250 to the corner (125, -125),
    // then 150 up to (125, 25). The fifth is 800 along: 750 to (-125, 125), then 50 down to (-125,
    // 75).
    const std::vector<Case> cases = {
        // Open, 1000 long: the first point, the points at 250, 500 and 750, the last point.
        {"line.exp", 5, 250, 0, {{-500, 0}, {-250, 0}, {0, 0}, {250, 0}, {500, 0}}},
        // Closed, 1000 around: every 200; the end coincides with the start and takes no copy.
        {"square.exp", 5, 200, 1, {{-125, -125}, {75, -125}, {125, 25}, {25, 125}, {-125, 75}}},
        {"line.exp", 1, 0, 0, {{-500, 0}}},
        {"line.exp", 2, 1000, 0, {{-500, 0}, {500, 0}}},
    };
    for (const Case& c : cases) {
        useShape(c.shape);
        // The shaper is started again without a cancel in between. The check on the number of
        // "$shaping" designs at the end of the pass shows that the copies of the previous case are
        // gone.
        start(c.count);
        EXPECT_EQ(placed(), c.points) << c.shape << " " << c.count;
        ui([&] {
            EXPECT_EQ(shaper_->getFitFactor(), 1.0f);
            EXPECT_EQ(shaper_->getPathLength(), 1000.0f) << c.shape;
            EXPECT_EQ(shaper_->getSpacing(), c.spacing) << c.shape << " " << c.count;
            EXPECT_EQ(shaper_->getClosedModel()->value(), c.closed) << c.shape;
        });
        EXPECT_EQ(designs(true).size(), c.points.size()) << c.shape << " " << c.count;
    }
}

TEST_F(ShaperTest, CopiesTurnWithThePathAndTheQuarterTurns) {
    addDesign();
    struct Case {
        const char* shape;
        float rotation;
        double angle;
    };
    // The angle is the path's direction taken clockwise; a shape running left adds a half turn.
    for (const Case& c : {Case{"diagonal.exp", 0, -45}, Case{"diagonal.exp", 2, 135}, Case{"diagonal.exp", 1, 45},
                          Case{"backdiagonal.exp", 0, 315}, Case{"line.exp", 0, 0}, Case{"back.exp", 0, 360}}) {
        useShape(c.shape);
        start(3);
        ui([&] {
            // Set after the start: the placements read below already follow the new value without
            // another start. Each step adds 90 degrees, so the diagonal goes from -45 to 45 and
            // then 135.
            shaper_->getRotationModel()->setValue(c.rotation);
            ASSERT_EQ(shaper_->getPlacements().size(), 3u);
            for (const auto& p : shaper_->getPlacements()) {
                // Angles are not reduced to one turn. The path back down the diagonal is 135
                // clockwise plus the half turn, 315, and the line running left is 180 + 180 = 360;
                // both look the same as their rightward twins at -45 and 0.
                EXPECT_NEAR(p->angle, c.angle, 1e-4) << c.shape << " " << c.rotation << " " << p->index;
                EXPECT_EQ(p->valid, 1);
            }
        });
    }
    // A copy of a row turns with the path: it runs up the diagonal.
    useShape("diagonal.exp");
    start(3);
    std::vector<UEPI::IDesign*> copies = designs(true);
    ASSERT_EQ(copies.size(), 3u);
    const ShaperExtent e = extentOf(copies[1]);
    // The row is 100 long, so at 45 degrees it covers 100 * 0.707, about 71, on both axes.
    EXPECT_NEAR(e.xMax - e.xMin, 71, 2);
    EXPECT_NEAR(e.yMax - e.yMin, 71, 2);
    const std::pair<int32_t, int32_t> first = firstStitch(copies[1]);
    // The extent alone would be the same for a row turned the other way round; the first stitch at
    // the lower left end settles the direction.
    EXPECT_LT(first.first, e.centreX());
    EXPECT_LT(first.second, e.centreY());
}

TEST_F(ShaperTest, MirrorAlternateMirrorsEveryOddCopy) {
    addDesign();
    useShape("line.exp");
    start(5);
    ui([&] { shaper_->getMirrorAlternateModel()->setValue(1); });
    std::vector<uint8_t> mirrored;
    ui([&] {
        for (const auto& p : shaper_->getPlacements()) mirrored.push_back(p->mirrored);
    });
    EXPECT_EQ(mirrored, std::vector<uint8_t>({0, 1, 0, 1, 0}));
    // The row's first stitch is left of the placement point, right of it when mirrored.
    const std::vector<UEPI::IDesign*> copies = designs(true);
    ASSERT_EQ(copies.size(), 5u);
    const ShaperPlacements points = placed();
    for (size_t i = 0; i < copies.size(); ++i) {
        // The row is centred on its point, so its first stitch is 50 away. Copy 0 at -500 begins
        // at -550, and copy 1 at -250, mirrored, begins at -200.
        const int32_t side = firstStitch(copies[i]).first - points[i].first;
        EXPECT_NEAR(side, i % 2 == 0 ? -50 : 50, 1) << i;
    }
}

TEST_F(ShaperTest, ScalesChangeTogetherWhileProportionsAreKept) {
    addDesign();
    useShape("line.exp");
    start(2);
    UICEby::CUICEbyShaper::CModelScale* scaleX = nullptr;
    UICEby::CUICEbyShaper::CModelScale* scaleY = nullptr;
    ui([&] {
        // Axis 0 is x and axis 1 is y. The models are reference counted, so they are retained
        // while in use and released at the end of the block.
        scaleX = shaper_->createScaleModel(0);
        scaleY = shaper_->createScaleModel(1);
        scaleX->retain();
        scaleY->retain();
        EXPECT_EQ(scaleX->value(), 100);
        EXPECT_FALSE(scaleX->isActive());
        // The model counts in percent and the shaper in factors, so 200 becomes 2.0. With
        // proportions kept, the y model follows and turns active although nobody set it.
        scaleX->setValue(200);
        EXPECT_EQ(shaper_->getScale(0), 2.0f);
        EXPECT_EQ(shaper_->getScale(1), 2.0f);
        EXPECT_EQ(scaleY->value(), 200);
        EXPECT_TRUE(scaleY->isActive());
        // The path grows with the scale: the line of 1000 becomes 2000.
        EXPECT_EQ(shaper_->getPathLength(), 2000.0f);
        shaper_->getKeepProportionsModel()->setValue(0);
        // With proportions released, the y scale changes alone and x stays at 2.
        shaper_->setScale(1, 0.5f);
        EXPECT_EQ(shaper_->getScale(0), 2.0f);
        EXPECT_EQ(shaper_->getScale(1), 0.5f);
        // There are two axes; asking for another index gives 0.
        EXPECT_EQ(shaper_->getScale(2), 0.0f);
        // A start sets the scales and the kept proportions back.
        shaper_->perform(CUICEbyShaper::kStart);
        EXPECT_EQ(shaper_->getScale(0), 1.0f);
        EXPECT_EQ(shaper_->getScale(1), 1.0f);
        EXPECT_EQ(shaper_->getKeepProportionsModel()->value(), 1);
        scaleX->release();
        scaleY->release();
    });
}

TEST_F(ShaperTest, TheCopyCountIsWhatTheStitchStorageHolds) {
    struct Case {
        int32_t stitches;  // 0: no design
        uint32_t free;
        float largest;
    };
    // 1000 stitches of room per copy, at most 50.
    for (const Case& c : {Case{20000, 100000, 4}, Case{100, 100000, 50}, Case{100, 500, 0}, Case{0, 100000, 0}}) {
        // A copy takes its own stitches plus 1000. For 20000 stitches that is 21000, and 100000 /
        // 21000 leaves 4 whole copies. For 100 stitches it is 1100, which would fit 90 times and
        // is held at 50, while 500 free stitches do not hold even one.
        ui([&] { design_->removeAllDesigns(); });
        if (c.stitches > 0) addDesign(0, 0, c.stitches);
        // Has to be set before the start, which is when the largest count is worked out.
        engine_->free = c.free;
        ui([&] {
            shaper_->perform(CUICEbyShaper::kStart);
            UIF::CUIFDefaultValueModel* count = shaper_->getCopyCountModel();
            EXPECT_EQ(count->maximum(), c.largest) << c.stitches;
            // The count starts at one copy when there is room and at 0 when there is none or no
            // design is selected; the range then closes to 0 to 0.
            const float least = c.largest > 0 ? 1 : 0;
            EXPECT_EQ(count->value(), least) << c.stitches;
            EXPECT_EQ(count->minimum(), least) << c.stitches;
            EXPECT_EQ(count->defaultValue(), least) << c.stitches;
            // Ends the run, so the next row removes its designs with no shaping in progress.
            shaper_->perform(CUICEbyShaper::kDiscard);
        });
    }
}

// The fit factor makes the shape fill four fifths of the hoop; without a hoop it is 1.
TEST_F(ShaperTest, TheShapeIsFittedIntoTheHoop) {
    addDesign();
    useShape("line.exp");
    start(1);
    ui([&] { EXPECT_EQ(shaper_->getFitFactor(), 1.0f); });
    int32_t w = 0;
    int32_t h = 0;
    ui([&] {
        hoop_->selectHoop(1, true);
        hoop_->getHoopSize(w, h);
    });
    ASSERT_GT(w, 0);
    // Started again so that the fit is worked out with the hoop now selected.
    start(1);
    ui([&] {
        // Integer arithmetic from left to right: a width of 1001 would give 8008 / 10 = 800. The
        // expectation has to cut off the fraction in the same way as the shaper.
        const float usable = static_cast<float>(w * 8 / 10);
        // The line counts as 1001 wide and 1 high, since both end points belong to its extent. The
        // side that needs the stronger reduction decides, which for so flat a shape is the width.
        EXPECT_FLOAT_EQ(shaper_->getFitFactor(),
                        1.0f / std::max(1001.0f / usable, 1.0f / static_cast<float>(h * 8 / 10)));
        // A line of 1000 scaled by usable / 1001 comes out slightly short of the usable width,
        // hence the tolerance.
        EXPECT_NEAR(shaper_->getPathLength(), usable, 2);
    });
    // The shape's centre is the hoop's.
    int32_t cx = 0;
    int32_t cy = 0;
    ui([&] { hoop_->getHoopCentre(cx, cy); });
    const ShaperPlacements points = placed();
    ASSERT_EQ(points.size(), 1u);
    // A single copy sits on the first point of the path, the line's left end, which is half the
    // usable width left of the hoop's centre.
    EXPECT_NEAR(points[0].first, cx - w * 8 / 10 / 2, 2);
    EXPECT_EQ(points[0].second, cy);
}

TEST_F(ShaperTest, ApplyJoinsTheCopiesInPlaceOfTheShapedDesign) {
    testsupport::UiKit kit(200, 200);
    struct Case {
        int32_t moveX;
        bool whole;  // nothing selected: the whole combination is shaped
    };
    for (const Case& c : {Case{0, false}, Case{10, false}, Case{0, true}}) {
        ui([&] {
            design_->removeAllDesigns();
            hoop_->selectHoop(2, true);
        });
        addDesign(100, 100);
        UEPI::IDesign* other = addDesign(300, 300);
        // addDesign has just selected the second design, so the first is chosen explicitly; -1
        // clears the selection.
        ui([&] { design_->selectDesign(c.whole ? -1 : 0); });
        useShape("wave.exp");
        start(5);
        const ShaperExtent before = extentOf(designs(true).front());
        ShaperExtent copies = before;
        // The box around all copies before the move, against which the joined design is compared
        // later.
        for (UEPI::IDesign* copy : designs(true)) {
            const ShaperExtent e = extentOf(copy);
            copies = {std::min(copies.xMin, e.xMin), std::max(copies.xMax, e.xMax), std::min(copies.yMin, e.yMin),
                      std::max(copies.yMax, e.yMax)};
        }
        auto widget = std::make_unique<UIF::CUIFPanel>(0, 0, 200, 200, 0, 0);
        int32_t dx = 0;
        ui([&] {
            peg::PegScreen* screen = peg::getPegScreen();
            screen->beginDraw(widget.get());
            shaper_->draw(widget.get());
            screen->endDraw();
            shaper_->moveShape(c.moveX, 0);
            // The shape is moved in view units, the designs lie in design units. Mapping both (0,
            // 0) and (moveX, 0) and taking the difference leaves the distance alone, free of the
            // mapping's origin.
            int32_t x0 = 0;
            int32_t y0 = 0;
            int32_t x1 = c.moveX;
            int32_t y1 = 0;
            shaper_->getViewMapping().toDesign(x0, y0);
            shaper_->getViewMapping().toDesign(x1, y1);
            dx = x1 - x0;
            shaper_->perform(CUICEbyShaper::kApply);
        });
        EXPECT_TRUE(designs(true).empty());
        const std::vector<UEPI::IDesign*> kept = designs(false);
        // The other design and the joined one remain, or just the joined one when the whole
        // combination was shaped. The joined design is added at the end, so it is the last in the
        // list.
        ASSERT_EQ(kept.size(), c.whole ? 1u : 2u);
        UEPI::IDesign* result = kept.back();
        if (!c.whole) {
            EXPECT_EQ(kept.front(), other);  // the shaped design is gone
        }
        // Neither an index nor the -1 for no selection, so the check cannot pass on a value that
        // was never read.
        int32_t selected = -2;
        int32_t layers = 0;
        ui([&] {
            selected = design_->getSelectedDesignIndex();
            layers = result->getStopLayerIterator()->getCount();
        });
        EXPECT_EQ(selected, static_cast<int32_t>(kept.size()) - 1);
        // Five copies of the two-layer combination bring ten layers, which merge into two; five
        // copies of a single row merge into one.
        EXPECT_EQ(layers, c.whole ? 2 : 1);  // copies' layers merged pair by pair
        const ShaperExtent after = extentOf(result);
        // An unmoved shape ends up centred in the hoop. A moved one keeps the place its copies
        // had, shifted by dx along x.
        if (c.moveX == 0) {
            int32_t cx = 0;
            int32_t cy = 0;
            ui([&] { hoop_->getHoopCentre(cx, cy); });
            EXPECT_NEAR(after.centreX(), cx, 1);
            EXPECT_NEAR(after.centreY(), cy, 1);
        } else {
            // A mapping that gave 0 would make the next check pass even if the move had been lost.
            EXPECT_GT(dx, 0);
            EXPECT_NEAR(after.centreX(), copies.centreX() + dx, 1);
            EXPECT_NEAR(after.centreY(), copies.centreY(), 1);
        }
    }
}

TEST_F(ShaperTest, CancelRemovesTheCopiesAndSelectsTheShapedDesign) {
    addDesign(100, 100);
    addDesign(300, 300);
    ui([&] { design_->selectDesign(0); });
    useShape("line.exp");
    start(4);
    EXPECT_EQ(designs(true).size(), 4u);
    int32_t selected = -2;
    ui([&] {
        // Moves the selection away from the shaped design, so index 0 afterwards must come from
        // the cancel.
        design_->selectDesign(3);
        shaper_->perform(CUICEbyShaper::kCancel);
        selected = design_->getSelectedDesignIndex();
    });
    EXPECT_TRUE(designs(true).empty());
    EXPECT_EQ(designs(false).size(), 2u);
    EXPECT_EQ(selected, 0);
}

// Without the exception manager no copy is made; apply then keeps the shaped design.
TEST_F(ShaperTest, ApplyWithoutACopyRemovesNothing) {
    // Taken away after SetUp, so the shaper itself was made with the manager present and the start
    // alone has to do without it.
    EXMI::IExmMGR::clearInstance();
    UEPI::IDesign* shaped = addDesign(100, 100);
    addDesign(300, 300);
    ui([&] { design_->selectDesign(0); });
    useShape("line.exp");
    start(3);
    EXPECT_TRUE(designs(true).empty());
    int32_t selected = -2;
    ui([&] {
        // With no copies there is nothing to join, so the shaped design must stay first in the
        // list and stay selected.
        shaper_->perform(CUICEbyShaper::kApply);
        selected = design_->getSelectedDesignIndex();
    });
    const std::vector<UEPI::IDesign*> kept = designs(false);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept.front(), shaped);
    EXPECT_EQ(selected, 0);
    // Puts back what SetUp registered, so TearDown meets the state it expects.
    EXMI::IExmMGR::registerInstance(&exceptions_);
}

TEST_F(ShaperTest, ThereIsOneShaperAndItsActionsRunItsOperations) {
    ui([&] { EXPECT_EQ(CUICEbyShaper::getInstance(), shaper_); });
    addDesign();
    useShape("line.exp");
    ui([&] {
        UIF::IUIFActionCB* begin = shaper_->createAction(CUICEbyShaper::kStart);
        begin->retain();
        begin->perform(nullptr);
        begin->release();
        // The start remembers the design that was selected at that moment.
        EXPECT_EQ(shaper_->getDesignBeingShaped(), design_->getDesign(0));
        CUICEbyShaper::CActionMoveShape* move = shaper_->createActionMoveShape();
        move->retain();
        // A pressed position moves the shape by its x and y. If the second, unpressed call counted
        // as well, the offsets would be 12 and 4 rather than 5 and -3.
        move->perform(nullptr, UIF::CUIFPosition{5, -3, 0, 0, true});
        move->perform(nullptr, UIF::CUIFPosition{7, 7, 0, 0, false});  // not pressed
        EXPECT_EQ(shaper_->getOffsetX(), 5);
        EXPECT_EQ(shaper_->getOffsetY(), -3);
        move->release();
        // A change of the hoop data puts the shape back.
        hoop_->selectHoop(1, true);
        // While shaping is on, the shaper follows the hoop model, and a new hoop clears the offset
        // of 5.
        EXPECT_EQ(shaper_->getOffsetX(), 0);
        UIF::IUIFActionCB* discard = shaper_->createAction(CUICEbyShaper::kDiscard);
        discard->retain();
        discard->perform(nullptr);
        discard->release();
        // No longer a hoop callback.
        shaper_->moveShape(4, 4);
        hoop_->selectHoop(2, true);
        // After the discard the same kind of hoop change no longer reaches the shaper, so the
        // offset of 4 stays.
        EXPECT_EQ(shaper_->getOffsetX(), 4);
    });
    EXPECT_TRUE(designs(true).empty());
}

// Five copies of a small design along the wave in the middle hoop.
TEST_F(ShaperTest, ThePictureLooksAsReviewed) {
    testsupport::UiKit kit(240, 240);
    peg::PegScreen* screen = peg::getPegScreen();
    ASSERT_NE(screen, nullptr);
    ui([&] { hoop_->selectHoop(1, true); });
    // The slanted sides are 80 high and take 8 steps each, the first moving by (-3.75, 10) per
    // stitch.
    std::vector<ShaperPoint> triangle = shaperRun({{0, 0}, {60, 0}, {30, 80}, {0, 0}});
    ui([&] {
        UEPI::IDesign* added = design_->addStitchDesign(shaperStitches(triangle));
        // The colour is set before the start, since the copies are made from the design as it is
        // then.
        UEPI::IThreadData* thread = added->getStopLayerIterator()->next()->getThreadData();
        thread->setRed(30);  // the copies in blue, the shape in the engine's own colour
        thread->setGreen(60);
        thread->setBlue(200);
        design_->selectDesign(design_->getDesignIndex(added));
    });
    addDesign(600, 1100);  // another design, drawn in grey
    // Adding the second design selected it, so the triangle has to be chosen again before the
    // start.
    ui([&] { design_->selectDesign(0); });
    useShape("wave.exp");
    start(5);
    ASSERT_EQ(designs(true).size(), 5u);
    peg::PegThing* widget = &kit.manager();
    ui([&] {
        // The whole screen is marked for redrawing, because the whole 240 by 240 area is compared
        // with the stored picture.
        screen->invalidate(screen->screenRect());
        screen->beginDraw(widget);
        shaper_->bitmap()->drawMissing(widget);
        screen->endDraw();
    });
    EXPECT_TRUE(testsupport::matchesReference(kShaperReferences, "eby-shaper", *screen,
                                              peg::PegRectangle::sized(0, 0, 240, 240)));
}

}  // namespace uiceby_tests
