// The combination snapshot: the pattern snapshots it builds from the controller's stitch
// snapshots, the selection and its models, pattern removal, the range width, the pointer
// actions and the picture it draws.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bti/cbytearray.h"
#include "mmu/crcptr.h"
#include "msbi/cmsgsewstitchsnapshot.h"
#include "msbi/csewcombinationstitches.h"
#include "msbi/csewpatternstitches.h"
#include "msbi/csewsegmentstitches.h"
#include "msbi/imsgbus.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "pdci/cmsgpdcpointingstatechanged.h"
#include "peg/pegscreen.h"
#include "peg/pegthing.h"
#include "support/uibus.h"
#include "support/uikit.h"
#include "uicsew/cuicsewstitchsnapshotcombination.h"
#include "uicsew/cuicsewstitchsnapshotpattern.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvisuallook.h"
#include "uif/cuifwidget.h"

namespace uicsew_tests {

using UICSew::CUICSewStitchSnapshot;
using UICSew::CUICSewStitchSnapshotCombination;
using UICSew::CUICSewStitchSnapshotPattern;
using Stitches = MMU::CRcPtr<MSBI::CSewCombinationStitches>;

namespace {

const std::string kSnapshotReferences = TQX_SOURCE_DIR "/tests/ui/uicsew/ref";

// One pattern of a test combination: its key, kind and relative stitches in one segment.
struct Pattern {
    uint16_t key;
    int32_t kind;
    std::vector<std::pair<int32_t, int32_t>> steps;
};

Stitches combinationOf(const std::vector<Pattern>& patterns) {
    Stitches stitches(new MSBI::CSewCombinationStitches());
    for (const Pattern& p : patterns) {
        PARI::CRwParamSet parameters;
        parameters.addParameterObject(new PARI::CParameter(59, new PARI::CVariant(p.kind)));
        MSBI::CSewPatternStitches* pattern = stitches->addPattern(p.key, 1, &parameters);
        MSBI::CSewSegmentStitches* segment = pattern->addSegment(0);
        for (auto [x, y] : p.steps) segment->addStitch(x, y, 0, 0, false, true);
    }
    return stitches;
}

// A straight line of n stitches of 1 mm along y.
Pattern straight(uint16_t key, int32_t n = 4, int32_t kind = 1) {
    return {key, kind, std::vector<std::pair<int32_t, int32_t>>(static_cast<size_t>(n), {0, 1000})};
}

// A zigzag 3 mm wide, 2 mm long.
Pattern zigzag(uint16_t key) { return {key, 2, {{1500, 500}, {-3000, 500}, {3000, 500}, {-1500, 500}}}; }

void announce(int32_t id, PARI::CVariant* value, PARI::CVariant* min = nullptr, PARI::CVariant* max = nullptr) {
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
        MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), value, min, max)));
}

// The change requests the combination sends, as "id=value".
struct Requests : PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
    std::vector<std::string> seen;
    Requests() {
        for (int32_t id : {69, 70, 382, 383}) subscribe(id);
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& m) override {
        seen.push_back(std::to_string(m.getKey()) + "=" +
                       std::to_string(m.getParameter()->getValue(PARI::CParameter::TEMP, true)->asLong()));
    }
};

struct Pointer : PDCI::CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedReceiver {
    void onMsgPDCPointingStateChanged(const PDCI::CMsgPDCPointingStateChanged&) override {}
};

struct Seen : CUICSewStitchSnapshot::ISewStitchSnapshotCB {
    int complete = 0;
    void stitchesChanged(const Stitches&) override { ++complete; }
};

struct Notes : UIF::CUIFModelCB {
    int count = 0;
    void modelChanged() override { ++count; }
};

}  // namespace

class SnapshotCombination : public testsupport::UiBusFixture {
protected:
    void SetUp() override {
        UiBusFixture::SetUp();
        PDCI::CMsgPDCPointingStateChanged::resetForTest();
        CUICSewStitchSnapshot::setRangeWidth(9000);
        onUi([this] {
            requests_ = new Requests();
            pointer_ = new Pointer();
            combination_ = new CUICSewStitchSnapshotCombination(nullptr);
            ASSERT_TRUE(combination_->create());
        });
    }
    void TearDown() override {
        if (started_) {
            testsupport::UiRootToken root;
            combination_->deinitialize(root.take());
            threads_.drain();
            combination_->terminate();  // the framework ends it
            threads_.drain();
        } else {
            onUi([this] { static_cast<UIF::CUIFValueModel*>(combination_)->release(); });
        }
        onUi([this] {
            delete requests_;
            delete pointer_;
        });
        PDCI::CMsgPDCPointingStateChanged::resetForTest();
        UiBusFixture::TearDown();
    }
    void load(const std::vector<Pattern>& patterns, bool complete = true) {
        const Stitches stitches = combinationOf(patterns);
        onUi([&] { combination_->update(stitches, complete); });
    }
    std::vector<std::string> requests() {
        std::vector<std::string> seen;
        onUi([&] { seen.swap(requests_->seen); });
        return seen;
    }
    std::vector<int32_t> keys() const {
        std::vector<int32_t> keys;
        for (CUICSewStitchSnapshotPattern* p : combination_->patterns()) keys.push_back(p->patternIndex());
        return keys;
    }
    void start() {
        ASSERT_TRUE(combination_->attachThread(ui_));
        testsupport::UiRootToken root;
        combination_->initialize(root.take());
        threads_.drain();
        combination_->start();
        threads_.drain();
        started_ = true;
    }

    CUICSewStitchSnapshotCombination* combination_ = nullptr;
    Requests* requests_ = nullptr;
    Pointer* pointer_ = nullptr;
    bool started_ = false;
};

TEST_F(SnapshotCombination, CompleteSnapshotsReplaceThePatternsAndIncrementalOnesMergeByKey) {
    Seen seen;
    combination_->registerCallback(&seen, true);
    load({straight(0), zigzag(1), straight(2, 2)});
    onUi([this] { combination_->setValue(2); });
    load({straight(0), zigzag(1), straight(2, 2)});
    EXPECT_EQ(combination_->selection(), 2);
    EXPECT_EQ(seen.complete, 2);
    EXPECT_EQ(keys(), (std::vector<int32_t>{0, 1, 2}));

    // The origins chain from the start: each pattern begins where the one before ended.
    int32_t x = -1;
    int32_t y = -1;
    combination_->patterns()[1]->getStart(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(0, 4000));
    combination_->patterns()[2]->getStart(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(0, 6000));
    int32_t minX = 0;
    int32_t maxX = 0;
    int32_t minY = 0;
    int32_t maxY = 0;
    combination_->getExtent(minX, maxX, minY, maxY, false, true);
    EXPECT_EQ(std::make_tuple(minX, maxX, minY, maxY), std::make_tuple(-1500, 1500, 0, 8000));
    EXPECT_STREQ(combination_->textProvider()->text(), "3x8");

    // An incremental snapshot without pattern 1 leaves it; pattern 2 grows, pattern 3 is added.
    load({straight(0), straight(2, 3), straight(3, 1)}, false);
    EXPECT_EQ(keys(), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(seen.complete, 2);
    combination_->patterns()[3]->getStart(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(0, 9000));

    load({});
    EXPECT_EQ(combination_->selection(), -1);
    EXPECT_TRUE(combination_->patterns().empty());
    combination_->registerCallback(&seen, false);
}

TEST_F(SnapshotCombination, SelectionIsClampedAndToldToTheControllerOnlyWhenItChanges) {
    start();
    load({straight(0), zigzag(1), straight(2), straight(3)});
    requests();
    onUi([this] {
        combination_->setValue(7);
        combination_->setValue(3);
    });
    EXPECT_EQ(combination_->selection(), 3);
    EXPECT_EQ(requests(), std::vector<std::string>{"69=3"});

    // The position model shows -1 for all patterns: pattern 0 is selected and the controller told.
    CUICSewStitchSnapshotCombination::CModelPatternPosition* position = combination_->patternPositionModel();
    EXPECT_EQ(position->minimum(), -1);
    EXPECT_EQ(position->maximum(), 3);
    onUi([&] { position->setValue(-1); });
    EXPECT_EQ(position->value(), -1);
    EXPECT_EQ(combination_->selection(), 0);
    EXPECT_TRUE(combination_->allSelected());
    EXPECT_EQ(requests(), std::vector<std::string>{"69=0"});
    onUi([&] { position->setValue(0); });
    EXPECT_EQ(position->value(), 0);
    EXPECT_FALSE(combination_->allSelected());
    EXPECT_TRUE(requests().empty());

    // The controller's own choice is taken without a request back; none selects nothing.
    onUi([] { announce(69, new PARI::CVariant(int32_t{2})); });
    EXPECT_EQ(combination_->selection(), 2);
    onUi([] { announce(69, nullptr); });
    EXPECT_EQ(combination_->selection(), -1);
    EXPECT_TRUE(requests().empty());

    // The selected pattern's model speaks for that pattern; without one it is empty.
    CUICSewStitchSnapshotCombination::CModelSelectedPattern* selected = combination_->selectedPatternModel();
    EXPECT_EQ(selected->maximum(), -1);
    EXPECT_EQ(selected->bitmap(), nullptr);
    onUi([this] { combination_->setValue(1); });
    EXPECT_EQ(selected->maximum(), 0);
    EXPECT_EQ(selected->bitmap(), combination_->patterns()[1]->bitmapProvider());
    requests();
    onUi([&] { selected->setValue(0.9f); });
    EXPECT_EQ(requests(), std::vector<std::string>{"70=0"});
}

TEST_F(SnapshotCombination, TheMachinesPlaceAndTheAllSelectedFlagFollowTheParameters) {
    start();
    load({straight(0), zigzag(1), straight(2)});
    Notes notes;
    onUi([&] {
        combination_->addObserver(&notes);
        announce(70, new PARI::CVariant(int32_t{3}));
        announce(250, new PARI::CVariant(int32_t{1}));
        announce(575, new PARI::CVariant(std::vector<int32_t>{0, 3, 5}));
        announce(575, new PARI::CVariant(std::vector<int32_t>{1, 3, 5}));  // the same stitch: no news
        announce(70, new PARI::CVariant(int32_t{3}));
    });
    EXPECT_EQ(combination_->elementSegment(), 3);
    EXPECT_EQ(combination_->elementRepetition(), 1);
    EXPECT_EQ(combination_->elementStitch(), 5);
    EXPECT_EQ(notes.count, 3);

    // All selected until another pattern is chosen or the machine leaves combination mode.
    CUICSewStitchSnapshotCombination::CModelAllPatternsSelected* all = nullptr;
    onUi([&] {
        all = combination_->allPatternsSelectedModel();
        all->setValue(1);
    });
    EXPECT_TRUE(combination_->isAllPatternsSelected());
    EXPECT_TRUE(combination_->patterns()[2]->isActive());
    onUi([this] { combination_->setValue(2); });
    EXPECT_FALSE(combination_->isAllPatternsSelected());
    onUi([&] {
        all->setValue(1);
        announce(81, new PARI::CVariant(true));
    });
    EXPECT_TRUE(combination_->isAllPatternsSelected());
    const int before = notes.count;
    onUi([] { announce(81, new PARI::CVariant(false)); });
    EXPECT_FALSE(combination_->isAllPatternsSelected());
    EXPECT_EQ(notes.count, before + 1);
    onUi([&] { combination_->removeObserver(&notes); });
}

// The view highlights the current segment while the manual mode or the tapering is on: either,
// announced after the stitches have been drawn, has them drawn again.
TEST_F(SnapshotCombination, TheManualModeAndTheTaperingHaveThePictureDrawnAgain) {
    start();
    load({straight(0), zigzag(1)});
    for (int32_t id : {61, 301}) {
        SCOPED_TRACE(id);
        Notes notes;
        onUi([&] {
            combination_->addObserver(&notes);
            announce(id, new PARI::CVariant(true));
        });
        EXPECT_EQ(notes.count, 1);
        onUi([&] { announce(id, new PARI::CVariant(false)); });
        EXPECT_EQ(notes.count, 2);
        onUi([&] { combination_->removeObserver(&notes); });
    }
}

TEST_F(SnapshotCombination, TheRealPositionSkipsIconPatterns) {
    load({straight(0, 1, 5), straight(1, 1, 31), straight(2, 1, 7), straight(3, 1, 44), straight(4, 1, 9)});
    CUICSewStitchSnapshotCombination::CModelRealPatternPosition* real = nullptr;
    onUi([&] {
        real = combination_->realPatternPositionModel();
        combination_->setValue(2);
    });
    EXPECT_EQ(real->value(), 1);
    EXPECT_EQ(real->maximum(), 2);
    onUi([&] { real->setValue(2); });
    EXPECT_EQ(combination_->selection(), 4);
    onUi([&] { real->setValue(9); });  // fewer real patterns: the last position
    EXPECT_EQ(combination_->selection(), 4);
    onUi([&] { real->setValue(0); });
    EXPECT_EQ(combination_->selection(), 0);
}

TEST_F(SnapshotCombination, RemovingAPatternKeepsTheSelectionOnItsPatternAndTellsTheBus) {
    testsupport::UiBusRecorder bus({28});
    const std::vector<std::tuple<int32_t, int32_t>> rows{{3, 2}, {1, 1}, {0, 0}};
    for (auto [before, after] : rows) {
        load({straight(0), zigzag(1), straight(2), straight(3)});
        onUi([&, before = before] {
            combination_->setValue(static_cast<float>(before));
            combination_->removePattern(1);
        });
        EXPECT_EQ(combination_->selection(), after) << before;
        EXPECT_EQ(keys(), (std::vector<int32_t>{0, 2, 3})) << before;
    }
    threads_.drain();
    EXPECT_EQ(bus.count(28), 3u);

    load({straight(0), zigzag(1), straight(2), straight(3)});
    onUi([this] { combination_->removePattern(5); });  // past the end: nothing at all
    EXPECT_EQ(keys().size(), 4u);
    onUi([this] { combination_->removePattern(-1); });  // all
    EXPECT_TRUE(combination_->patterns().empty());
    EXPECT_EQ(combination_->selection(), 0);
    load({straight(0)});
    onUi([this] { combination_->removePattern(0); });  // the only one: all
    EXPECT_TRUE(combination_->patterns().empty());
    threads_.drain();
    EXPECT_EQ(bus.count(28), 5u);
}

TEST_F(SnapshotCombination, RangeWidthFollowsTheNarrowerOfMachineAndFootRange) {
    const std::vector<std::tuple<double, double, int32_t>> rows{
        {9, 5.5, 5500}, {9, 9, 9000}, {12, 12, 11000}, {0.5, 9, 5500}, {9, 7, 9000}};
    for (auto [machine, foot, width] : rows) {
        onUi([&, machine = machine, foot = foot] {
            announce(196, new PARI::CVariant(0.0f), new PARI::CVariant(0.0f),
                     new PARI::CVariant(static_cast<float>(machine)));
            announce(359, new PARI::CVariant(std::vector<double>{-foot / 2, foot / 2}));
            combination_->updateRangeWidth();
        });
        EXPECT_EQ(CUICSewStitchSnapshot::rangeWidth(), width) << machine << " " << foot;
    }
}

// A stitch view of 100 x 200 inner pixels for 9 mm from the top (range mapping): 90 micrometres
// a pixel, model x 0 at pixel 54, model y 0 at pixel 5.
TEST_F(SnapshotCombination, ATouchSelectsThePatternUnderItAndAGapSelectsNothing) {
    load({straight(0), zigzag(1), {2, 31, {{0, 500}, {0, 500}}}});
    peg::PegThing widget(peg::PegRectangle::of(0, 0, 109, 209), 0, 0);
    auto* select = combination_->createSelectPatternAction();
    select->retain();
    auto touch = [&](int32_t x, int32_t y) { onUi([&] { select->performAt(&widget, x, y); }); };
    touch(56, 27);  // 180 micrometres beside the straight line: within the 200 added to its sides
    EXPECT_EQ(combination_->selection(), 0);
    touch(64, 60);  // the zigzag
    EXPECT_EQ(combination_->selection(), 1);
    touch(57, 27);  // 270 micrometres beside the line: nothing
    EXPECT_EQ(combination_->selection(), 1);
    touch(54, 51);  // between the straight line and the zigzag
    EXPECT_EQ(combination_->selection(), 1);
    EXPECT_EQ(std::make_pair(combination_->lastPointerX(), combination_->lastPointerY()), std::make_pair(54, 51));
    touch(54, 80);  // the icon pattern counts only for pictures that select icons
    EXPECT_EQ(combination_->selection(), 1);
    widget.setStyle(CUICSewStitchSnapshot::kStyleBand);
    touch(54, 80);
    EXPECT_EQ(combination_->selection(), 2);
    onUi([&] { select->release(); });
}

// 54 pixels for 9 mm: a drag of 10 pixels is 1666 micrometres.
TEST_F(SnapshotCombination, ADragWhileHeldMovesTheSelectedPatternByItsOffsets) {
    load({straight(0), zigzag(1)});
    peg::PegThing widget(peg::PegRectangle::of(0, 0, 63, 209), 0, 0);
    auto* select = combination_->createSelectPatternAction();
    auto* move = combination_->createMovePatternAction();
    select->retain();
    move->retain();
    onUi([&] {
        announce(382, new PARI::CVariant(int32_t{500}));
        select->performAt(&widget, 31, 20);
    });
    requests();
    onUi([&] { move->performAt(&widget, 41, 20); });  // the pointer is up
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(combination_->lastPointerX(), 31);

    onUi([] { PDCI::CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedSender().send(1, 1, 31, 20); });
    onUi([&] { move->performAt(&widget, 41, 20); });
    EXPECT_EQ(requests(), std::vector<std::string>{"382=2166"});
    onUi([&] { move->performAt(&widget, 41, 30); });  // straight down: only y
    EXPECT_EQ(requests(), std::vector<std::string>{"383=1666"});

    // The scroll action adds the vertical delta of a held move.
    auto* scroll = combination_->createMoveCombiAction();
    scroll->retain();
    onUi([&] {
        scroll->perform(&widget, UIF::CUIFPosition{0, 7, 0, 0, true});
        scroll->perform(&widget, UIF::CUIFPosition{0, 5, 0, 0, false});
    });
    EXPECT_EQ(combination_->verticalScroll(), 7);
    onUi([&] {
        select->release();
        move->release();
        scroll->release();
    });
}

TEST_F(SnapshotCombination, FollowsEveryStitchSnapshotOnTheBus) {
    EXPECT_STREQ(combination_->getName(), "CUICSewStitchSnaphsotCombination");
    start();
    Notes notes;
    onUi([&] { combination_->addObserver(&notes); });
    const Stitches first = combinationOf({straight(0), zigzag(1)});
    bus_->getMsgBus()->sendMsg(new MSBI::CMsgSewStitchSnapShot(*first, true));
    threads_.drain();
    EXPECT_EQ(keys(), (std::vector<int32_t>{0, 1}));
    const Stitches second = combinationOf({straight(0, 2)});
    bus_->getMsgBus()->sendMsg(new MSBI::CMsgSewStitchSnapShot(*second, true));
    threads_.drain();
    EXPECT_EQ(keys(), std::vector<int32_t>{0});
    EXPECT_GE(notes.count, 2);
    onUi([&] { combination_->removeObserver(&notes); });
}

// A tall picture that follows the needle keeps the followed stitch its value's pixels below the top.
TEST_F(SnapshotCombination, AFollowingPictureCentresOnTheStitchTheElementPointerNames) {
    load({straight(0), zigzag(1), straight(2, 3)});
    onUi([this] { combination_->setValue(0); });
    UIF::CUIFPanel panel(0, 0, 100, 200, 0, CUICSewStitchSnapshot::kStyleNoAutoFit);
    panel.setValue(30);
    auto followed = [&] {
        CUICSewStitchSnapshot::CMapping mapping;
        onUi([&] { combination_->setupMapping(&panel, mapping); });
        EXPECT_EQ(mapping.screenCentreY(), panel.clientRect().top + 30);
        return mapping.modelCentreY();
    };
    EXPECT_EQ(followed(), 1000);  // the first stitch of the selected pattern
    // Pattern 2, segment 0, stitch 1: the second stitch of the third pattern.
    onUi([] { announce(575, new PARI::CVariant(std::vector<int32_t>{2, 0, 1})); });
    EXPECT_EQ(followed(), 8000);
    onUi([] { announce(575, new PARI::CVariant(std::vector<int32_t>{7, 0, 1})); });
    EXPECT_EQ(followed(), 0);  // no such pattern
}

// Left: fitted with 20 % air, a grid every 10 mm and the outline relief inside the frame.
// Right: 9 mm over the width following the needle 20 pixels below the top, the strips outside
// the needle's range and the shadow relief.
TEST_F(SnapshotCombination, APictureOfTheCombinationAsReviewed) {
    load({straight(0, 6), zigzag(1), zigzag(2), {3, 1, {{0, 700}, {2000, 700}, {-2000, 700}, {0, 700}}}});
    onUi([this] {
        announce(360, new PARI::CVariant(std::vector<double>{-2.75, 2.75}));
        testsupport::UiKit kit(400, 200);
        kit.queue().idleHook = [] {
            UIF::CUIFWidget::flushInvalidArea();
            return false;
        };
        auto* fitted = new UIF::CUIFPanel(10, 10, 180, 180, combination_, 0,
                                          CUICSewStitchSnapshot::kStyleAlwaysFit | CUICSewStitchSnapshot::kStyleGrid);
        auto* followed =
            new UIF::CUIFPanel(210, 10, 120, 180, combination_, 0,
                               CUICSewStitchSnapshot::kStyleNoAutoFit | CUICSewStitchSnapshot::kStyleForbiddenShown |
                                   CUICSewStitchSnapshot::kStyleGrid);
        followed->setValue(20);
        for (UIF::CUIFPanel* panel : {fitted, followed}) {
            UIF::CUIFVisualAspect* aspect = panel->visualAspect(0);
            aspect->fillColor().setPacked(0xE4E8EC);
            aspect->frameColor().setPacked(0x405468);
            kit.manager().add(panel, true);
        }
        kit.settle();
        EXPECT_TRUE(
            testsupport::matchesReference(kSnapshotReferences, "sew-combination", kit.screen(), {0, 0, 399, 199}));
        peg::PegThing::destroy(fitted);
        peg::PegThing::destroy(followed);
        kit.settle();
    });
}

// A combination picture 270 x 30 sideways and an 80 x 60 thumbnail: 24-bit BMP files behind "bmp".
TEST_F(SnapshotCombination, PicturesAreStoredAsEncodedThumbnailParameters) {
    load({straight(0, 6), zigzag(1)});
    onUi([this] {
        testsupport::UiKit kit(400, 200);
        const std::vector<std::tuple<int32_t, int32_t, bool, size_t>> rows{{270, 30, false, 24417},
                                                                           {80, 60, true, 14457}};
        for (auto [width, height, thumbnail, size] : rows) {
            const MMU::CRcPtr<PARI::CParameter> picture =
                thumbnail ? combination_->createThumbnailParameter(width, height)
                          : combination_->createImageParameter(width, height, true, false);
            ASSERT_TRUE(!!picture);
            EXPECT_EQ(picture->getId(), 44);
            const PARI::CVariant* value = picture->getValue(PARI::CParameter::TEMP, true);
            ASSERT_TRUE(value->isByteArray());
            const BTI::CByteArray& bytes = value->getByteArray();
            ASSERT_EQ(bytes.getLength(), size) << width;
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.getConstData()), 5), "bmpBM");
        }
    });
}

TEST_F(SnapshotCombination, ThumbnailTextsFollowTheSewingMode) {
    auto texts = [this] {
        CUICSewStitchSnapshot::CThumbnailTexts t;
        onUi([&] { t = CUICSewStitchSnapshot::thumbnailTexts(); });
        return t;
    };
    EXPECT_EQ(texts().label, "");
    onUi([] {
        announce(553, new PARI::CVariant(5.4f));
        announce(327, new PARI::CVariant(30.5f));
    });
    EXPECT_EQ(texts().width, "5.4");
    EXPECT_EQ(texts().length, "30.5");
    // Automatic length: the cutting space rounded to half millimetres.
    const std::vector<std::tuple<float, std::string>> rows{{1.26f, "1.5"}, {1.24f, "1.0"}};
    for (const auto& [cutting, shown] : rows) {
        onUi([&, cutting = cutting] {
            announce(82, new PARI::CVariant(int32_t{5}));
            announce(167, new PARI::CVariant(cutting));
        });
        EXPECT_EQ(texts().label, "auto");
        EXPECT_EQ(texts().length, shown) << cutting;
    }
    // The figures and the label in the small font; only "auto123" takes font 0.
    EXPECT_EQ(texts().font, 1);
    EXPECT_EQ(texts().labelFont, 1);
    onUi([] { announce(82, new PARI::CVariant(int32_t{3})); });
    EXPECT_EQ(texts().label, "auto123");
    EXPECT_EQ(texts().labelFont, 0);
    onUi([] { announce(61, new PARI::CVariant(true)); });
    EXPECT_EQ(texts().label, "man");
}

// Drawn straight into the kit's screen at 1 pixel a tenth of a millimetre, model (0, 0) at (20, 20):
// the stitch pixels in the columns from x to x + 19.
class DrawnCombination : public SnapshotCombination {
protected:
    int32_t stitchPixels(uint16_t style, int32_t x) {
        int32_t count = 0;
        onUi([&] {
            testsupport::UiKit kit(400, 200);
            peg::PegThing widget(peg::PegRectangle::of(0, 0, 399, 199), 0, style);
            CUICSewStitchSnapshot::CMapping mapping;
            mapping.setRangePair(1, 100);
            mapping.setScreenCentreX(20);
            mapping.setScreenCentreY(20);
            peg::PegScreen& screen = kit.screen();
            screen.invalidate(peg::PegRectangle::of(0, 0, 399, 199));
            screen.beginDraw(&widget);
            combination_->drawStitches(mapping, &widget, false);
            screen.endDraw();
            for (int32_t row = 0; row < 200; ++row)
                for (int32_t column = x; column < x + 20; ++column)
                    if ((screen.scanLines()[row][column] & 0xFFFFFF) == CUICSewStitchSnapshot::stitchColour()) ++count;
        });
        return count;
    }
};

TEST_F(DrawnCombination, ARepeatedPictureEndingFarToTheSideWithAnEndPatternIsDrawnOnce) {
    // Each copy continues at the end of the last: the second copy starts where the first ends.
    const std::vector<std::tuple<int32_t, int32_t, bool>> rows{{29, 2000, false}, {1, 2000, true}, {29, 1500, true}};
    for (auto [kind, step, repeated] : rows) {
        load({{0, 1, {{0, 500}}}, {1, kind, {{step, 500}, {step, 500}}}});
        EXPECT_GT(stitchPixels(CUICSewStitchSnapshot::kStylePinTop, 20 + step / 100), 0) << kind << " " << step;
        EXPECT_EQ(stitchPixels(CUICSewStitchSnapshot::kStylePinTop, 20 + 3 * step / 100) > 0, repeated)
            << kind << " " << step;
    }
}

TEST_F(DrawnCombination, SingleModeDrawsOnlyTheSelectedPattern) {
    // Two patterns side by side: pattern 0 in the columns 20 to 39, pattern 1 from 60.
    load({{0, 1, {{500, 0}, {1000, 0}}}, {1, 1, {{2500, 0}, {1000, 0}}}});
    EXPECT_GT(stitchPixels(CUICSewStitchSnapshot::kStyleNoAutoFit, 20), 0);
    EXPECT_GT(stitchPixels(CUICSewStitchSnapshot::kStyleNoAutoFit, 60), 0);
    onUi([] { announce(81, new PARI::CVariant(false)); });
    EXPECT_EQ(stitchPixels(CUICSewStitchSnapshot::kStyleNoAutoFit, 20) +
                  stitchPixels(CUICSewStitchSnapshot::kStyleNoAutoFit, 60),
              0);
    onUi([this] { combination_->setValue(1); });
    EXPECT_EQ(stitchPixels(CUICSewStitchSnapshot::kStyleNoAutoFit, 20), 0);
    EXPECT_GT(stitchPixels(CUICSewStitchSnapshot::kStyleNoAutoFit, 60), 0);
    EXPECT_GT(stitchPixels(0, 20), 0);  // without the style both are drawn
}

// A tall picture with the band: the rows of the selected pattern are tinted over the whole width.
TEST_F(DrawnCombination, TheBandLiesBehindTheSelectedPatternOnly) {
    load({straight(0), zigzag(1), straight(2)});  // the zigzag from 4.5 to 6 mm: rows 65 to 80
    auto tinted = [this](int32_t row) {
        uint32_t pixel = 0;
        onUi([&] {
            testsupport::UiKit kit(200, 300);
            peg::PegThing widget(peg::PegRectangle::of(0, 0, 199, 299), 0,
                                 CUICSewStitchSnapshot::kStyleNoAutoFit | CUICSewStitchSnapshot::kStyleBand);
            CUICSewStitchSnapshot::CMapping mapping;
            mapping.setRangePair(1, 100);
            mapping.setScreenCentreX(20);
            mapping.setScreenCentreY(20);
            peg::PegScreen& screen = kit.screen();
            screen.invalidate(peg::PegRectangle::of(0, 0, 199, 299));
            screen.beginDraw(&widget);
            combination_->drawStitches(mapping, &widget, false);
            screen.endDraw();
            pixel = screen.scanLines()[row][150] & 0xFFFFFF;
        });
        return pixel != 0;
    };
    EXPECT_FALSE(tinted(70));  // nothing selected
    onUi([this] { combination_->setValue(1); });
    EXPECT_TRUE(tinted(65));
    EXPECT_TRUE(tinted(80));
    EXPECT_FALSE(tinted(64));
    EXPECT_FALSE(tinted(81));
}

}  // namespace uicsew_tests
