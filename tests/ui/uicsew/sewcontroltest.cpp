// The sewing control on a UI thread over storage devices held in memory: categories and numbers,
// the selection types, the upper shaft security's block with its late notice, pattern families,
// inserting into a combination with its wait for the new snapshot, and the small models.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../uicutil/catalogfixture.h"
#include "bti/cbytearray.h"
#include "msbi/imsgbus.h"
#include "msbi/cmsgsewloadandinsertcombination.h"
#include "msbi/cmsgsewloadnewcombination.h"
#include "msbi/cmsgsewsavecombination.h"
#include "msbi/cmsgsewstitchsnapshot.h"
#include "msbi/csewcombinationstitches.h"
#include "msbi/csewpatternstitches.h"
#include "msbi/csewsegmentstitches.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/crwparamset.h"
#include "support/servicetable.h"
#include "support/tracecapture.h"
#include "support/uibus.h"
#include "support/uikit.h"
#include "swci/cmsgswcloadnewcombination.h"
#include "swci/cmsgswcselectpattern.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/cuicsewdisplaysettings.h"
#include "uicsew/cuicsewstitchsnapshotcombination.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "umsi/cmsgumsdrivestate.h"
#include "ussi/cmsgussset.h"

namespace uicsew_tests {

namespace {

using uicutil_tests::catalogtest::FakeDevice;
using uicutil_tests::catalogtest::FakeManager;
using uicutil_tests::catalogtest::longParam;
using uicutil_tests::catalogtest::textParam;
using Control = UICSew::CUICSewControl;
using ParameterPtr = Control::ParameterPtr;
using Changed = PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender;
using Request = PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender;

// The combination the sewing controller holds, as the stitch pictures would report it.
class FakeCombination : public Control::ICombination {
public:
    int32_t selection() override { return selected; }
    bool allSelected() override { return all; }
    bool allPatternsSelected() override { return all; }
    int32_t maximum() override { return patterns - 1; }
    void removePattern(int32_t index) override { removed.push_back(index); }
    void keepRecentBalancedSegments(bool) override { ++kept; }
    ParameterPtr createImageParameter(int32_t width, int32_t height, bool, bool) override {
        imageSizes.emplace_back(width, height);
        return {};
    }
    ParameterPtr createPatternThumbnail(int32_t, int32_t) override { return {}; }

    int32_t selected = -1;
    bool all = false;
    int32_t patterns = 0;
    int kept = 0;
    std::vector<int32_t> removed;
    std::vector<std::pair<int32_t, int32_t>> imageSizes;
};

// Counts the notices of a model.
class Notices : public UIF::CUIFModelCB {
public:
    void modelChanged() override { ++count; }
    int count = 0;
};

// The bus messages of the loads, with the index an insert goes after.
class LoadRecorder : public testsupport::UiBusRecorder {
public:
    LoadRecorder()
        : UiBusRecorder({MSBI::CMsgSewLoadNewCombination::TYPE, MSBI::CMsgSewLoadAndInsertCombination::TYPE}) {}
    bool dispatchMsg(MSBI::IMsg* message) override {
        if (auto* insert = dynamic_cast<MSBI::CMsgSewLoadAndInsertCombination*>(message))
            inserts.add(insert->getInsertAfterIndex());
        return UiBusRecorder::dispatchMsg(message);
    }
    msgitest::Log<int32_t> inserts;
};

class SewControlTest : public testsupport::UiBusFixture {
protected:
    void SetUp() override {
        UiBusFixture::SetUp();
        UICSew::CUICSewDisplaySettings::reset();
        recorder_ = std::make_unique<LoadRecorder>();
        SDDI::IDeviceMGR::setInstance(manager_);
        practical_ = manager_->add("Practical");
        practical_->medium->entry("01_Straight", {longParam(195, 1), longParam(43, 1), longParam(45, 101)})
            .entry("02_Zigzag", {longParam(195, 2), longParam(43, 2), longParam(45, 102)})
            .entry("03_Satin", {longParam(195, 3), longParam(43, 3), longParam(45, 103), textParam(202, "Satin")});
        manager_->add("Buttonhole")->medium->entry("50_Standard", {longParam(43, 50), longParam(45, 150)});
        manager_->add("Quilt")->medium->entry("70_Quilt", {longParam(43, 70)});
        decorative_ = manager_->add("Decorative");
        decorative_->medium->entry("80_Leaf", {longParam(43, 80), longParam(45, 180)})
            .entry("81_Twin", {longParam(43, 3), longParam(45, 181)})
            .entry("82_Satin", {longParam(43, 82), longParam(45, 182), textParam(202, "Satin")});
        families_ = manager_->add("PatternFamilies");
        auto satin = families_->medium->folder("Satin");
        satin->entry("Satin_S", {longParam(203, 0)}).entry("Satin_M", {longParam(203, 1)});
        manager_->add("Personal");
        manager_->add("MyCombination");
        manager_->add("Utility")->medium->entry("Tie", {longParam(59, 7)});
    }
    void TearDown() override {
        if (control_ != nullptr) {
            control_->deinitialize(down_.take());
            threads_.drain();
            onUi([&] { control_->terminate(); });  // the framework deletes it
        }
        SDDI::IDeviceMGR::deleteInstance();
        recorder_.reset();
        UICSew::CUICSewDisplaySettings::reset();
        UiBusFixture::TearDown();
    }
    // The control made, initialised and started on the UI thread, the machine in the given mode.
    void bringUp(bool combination = false) {
        publish<Changed>(boolValue(81, combination));
        onUi([&] {
            control_ = new Control();
            if (fakeCombination_) control_->setCombination(&combination_);
            ASSERT_TRUE(control_->create());
            ASSERT_TRUE(control_->resolveRelations());
            ASSERT_TRUE(control_->attachThread(ui_));
        });
        control_->initialize(root_.take());
        threads_.drain();
        control_->start();
        threads_.drain();
    }
    static PARI::CParameter* boolValue(uint16_t id, bool value) {
        auto* p = new PARI::CParameter(id, new PARI::CVariant(value));
        p->setTempValue(new PARI::CVariant(value));
        return p;
    }
    static PARI::CParameter* longValue(uint16_t id, int32_t value) {
        auto* p = new PARI::CParameter(id, new PARI::CVariant(value));
        p->setTempValue(new PARI::CVariant(value));
        return p;
    }
    template <class Sender>
    void publish(PARI::CParameter* parameter) {
        const MMU::CRcPtrConst<PARI::CParameter> p(parameter);
        threads_.runOn(other_, [&] { Sender().send(p); });
        threads_.drain();
    }
    void security(bool activate) {
        threads_.runOn(other_, [&] { USSI::CMsgUSSSet::CMsgUSSSetSender().send(activate); });
        threads_.drain();
    }
    void selectByMessage(int32_t nr) {
        threads_.runOn(other_, [&] { SWCI::CMsgSWCSelectPattern::CMsgSWCSelectPatternSender().send(nr); });
        threads_.drain();
    }
    // Milliseconds of the framework clock (10 ms a tick).
    void wait(uint32_t ms) { threads_.advance(ms / 10); }
    std::string state() const { return control_->getStateName(); }
    std::string selectedName() const {
        return control_->selectedEntry().isNull() ? std::string("-") : control_->selectedEntry()->getName();
    }
    // The entries the devices were asked to read since the last look.
    std::vector<std::string> reads() {
        std::vector<std::string> out;
        for (FakeDevice* device : {practical_, decorative_, families_}) {
            for (const std::string& r : device->requests)
                if (r.rfind("read ", 0) == 0) out.push_back(device->getName() + ":" + r.substr(5));
            device->requests.clear();
        }
        return out;
    }

    OMThread* other_ = threads_.thread("SWC", 13);
    testsupport::UiRootToken root_;
    testsupport::UiRootToken down_;
    std::unique_ptr<LoadRecorder> recorder_;
    FakeManager* manager_ = new FakeManager();
    FakeDevice* practical_ = nullptr;
    FakeDevice* decorative_ = nullptr;
    FakeDevice* families_ = nullptr;
    FakeCombination combination_;
    // Off: the control works on its own combination snapshot.
    bool fakeCombination_ = true;
    Control* control_ = nullptr;
};

}  // namespace

TEST_F(SewControlTest, TheDefaultCategoryLoadsItsFirstStitchOnceAndOnlyWhileNoneIsLoaded) {
    bringUp();
    EXPECT_EQ(state(), "selectPattern");
    onUi([&] { control_->openDefaultCategory(Control::kPractical); });
    EXPECT_EQ(reads(), std::vector<std::string>{"Practical:01_Straight"});
    EXPECT_EQ(selectedName(), "01_Straight");
    EXPECT_EQ(control_->currentCategory(), Control::kPractical);
    EXPECT_EQ(recorder_->count(MSBI::CMsgSewLoadNewCombination::TYPE), 1u);

    onUi([&] { control_->openDefaultCategory(Control::kPractical); });
    onUi([&] { control_->openDefaultCategory(Control::kQuilt); });  // a pattern is loaded
    EXPECT_TRUE(reads().empty());
    onUi([&] { control_->openDefaultCategory(Control::kDecorative, true); });
    EXPECT_EQ(reads(), std::vector<std::string>{"Decorative:80_Leaf"});
}

TEST_F(SewControlTest, ANumberChosenBeforeTheScreenShowsIsNotReplacedByTheDefault) {
    bringUp();
    onUi([&] {
        control_->selectPatternByNumber(2);
        control_->openDefaultCategory(Control::kPractical);
    });
    EXPECT_EQ(reads(), std::vector<std::string>{"Practical:02_Zigzag"});
    EXPECT_EQ(selectedName(), "02_Zigzag");
}

TEST_F(SewControlTest, ANumberOpensTheFirstCategoryThatHoldsItAndAnUnknownOneShowsQuestionMarks) {
    bringUp();
    struct Case {
        int32_t number;
        const char* read;  // null: none found
        int32_t category;
    };
    const Case cases[] = {
        {3, "Practical:03_Satin", Control::kPractical},  // before Decorative's 3
        {80, "Decorative:80_Leaf", Control::kDecorative},
        {50, nullptr, Control::kButtonhole},  // found: the category opens, read from its own device
        {99, nullptr, Control::kButtonhole},  // changes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        bool found = false;
        onUi([&] { found = control_->selectPatternByNumber(c.number); });
        EXPECT_EQ(found, c.number != 99);
        EXPECT_EQ(reads(), c.read != nullptr ? std::vector<std::string>{c.read} : std::vector<std::string>{});
        EXPECT_EQ(control_->currentCategory(), c.category);
        EXPECT_STREQ(control_->patternNumberTextModel()->text(), c.number == 99 ? "???" : "");
    }
    EXPECT_EQ(selectedName(), "50_Standard");
}

TEST_F(SewControlTest, TheSelectionMessageUnblocksAndLoadsTheZigzag) {
    bringUp();
    security(true);
    EXPECT_EQ(control_->patternSelectionType(), Control::kBlocked);
    selectByMessage(2);
    EXPECT_TRUE(control_->isSelectionEnabled());
    EXPECT_EQ(reads(), std::vector<std::string>{"Practical:02_Zigzag"});
    EXPECT_EQ(selectedName(), "02_Zigzag");
}

TEST_F(SewControlTest, SelectionTypesReturnFromTheOverlaysToTheRememberedType) {
    bringUp();
    struct Step {
        int32_t set;
        int32_t stored;
        int32_t remembered;
    };
    struct Case {
        bool product;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        // The overlay 4 twice goes back; another type while it shows is only remembered.
        {false, {{2, 2, 1}, {4, 4, 2}, {6, 4, 6}, {4, 6, 6}, {7, 7, 6}, {1, 7, 1}, {0, 1, 1}}},
        // With the product switch the second 4 changes nothing.
        {true, {{2, 2, 1}, {4, 4, 2}, {4, 4, 2}, {0, 2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        onUi([&] {
            UICSew::CUICSewDisplaySettings::setProductSwitch(c.product);
            control_->setPatternSelectionType(0);
            control_->setPatternSelectionType(1);
        });
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.set);
            onUi([&] { control_->setPatternSelectionType(s.set); });
            EXPECT_EQ(control_->storedPatternSelectionType(), s.stored);
            EXPECT_EQ(control_->rememberedSelectionType(), s.remembered);
        }
    }
}

TEST_F(SewControlTest, TheSecurityBlocksAtOnceAndTellsTheTypeModel600MsLate) {
    bringUp();
    Notices notices;
    onUi([&] { control_->patternSelectionTypeModel()->addObserver(&notices); });

    // Held long enough: told once, while it reports blocked.
    security(true);
    EXPECT_FALSE(control_->isSelectionEnabled());
    EXPECT_FALSE(control_->categoryCatalog()->enabledFlag());
    EXPECT_EQ(control_->patternSelectionTypeModel()->isEnabled(), false);
    wait(590);
    EXPECT_EQ(notices.count, 0);
    wait(10);
    EXPECT_EQ(notices.count, 1);
    security(false);
    EXPECT_EQ(notices.count, 2);

    // Released after 300 ms: told at the release, the late notice does nothing.
    auto* delayer = control_->driveStartDelayer();
    security(true);
    wait(300);
    security(false);
    EXPECT_EQ(notices.count, 3);
    wait(300);
    EXPECT_EQ(notices.count, 3);
    EXPECT_FALSE(delayer->isRunning());

    // Twice within 600 ms: one delayer, one notice 600 ms after the first.
    security(true);
    wait(200);
    security(true);
    EXPECT_EQ(control_->driveStartDelayer(), delayer);
    wait(400);
    EXPECT_EQ(notices.count, 4);
    wait(400);
    EXPECT_EQ(notices.count, 4);
    EXPECT_EQ(control_->patternSelectionType(), Control::kBlocked);
    onUi([&] { control_->patternSelectionTypeModel()->removeObserver(&notices); });
}

TEST_F(SewControlTest, AFamilyIndexRequestLoadsTheVariantOrIsTraced) {
    bringUp();
    onUi([&] { control_->openDefaultCategory(Control::kPractical); });
    reads();
    publish<Changed>(new PARI::CParameter(202));
    {
        testsupport::TraceCapture capture;
        publish<Request>(longValue(203, 1));
        EXPECT_TRUE(
            capture.contains("CUICSewControl: Pattern for SEW_PATTERN_FAMILY and SEW_PATTERN_FAMILY_INDEX not found"));
        EXPECT_TRUE(reads().empty());
    }
    auto* family = new PARI::CParameter(202, new PARI::CVariant("Satin"));
    family->setTempValue(new PARI::CVariant("Satin"));
    publish<Changed>(family);
    publish<Request>(longValue(203, 1));
    EXPECT_EQ(reads(), std::vector<std::string>{"PatternFamilies:Satin_M"});
    EXPECT_EQ(state(), "selectPattern");
    EXPECT_EQ(control_->boundCatalog(), control_->categoryCatalog());
    ASSERT_FALSE(control_->currentPatternFamilyIndex().isNull());
    EXPECT_EQ(control_->currentPatternFamilyIndex()->getValue(PARI::CParameter::TEMP, true)->asLong(), 1);
    EXPECT_EQ(selectedName(), "01_Straight");  // a variant leaves the picked entry
}

TEST_F(SewControlTest, PickingAFamilyEntryLoadsTheAnnouncedSizeOrInAnotherFolderTheFirst) {
    bringUp();
    publish<Changed>(longValue(203, 1));
    onUi([&] { control_->selectPatternByNumber(3); });
    // The satin carries the family: its variant of the announced index is loaded instead.
    EXPECT_EQ(reads(), std::vector<std::string>{"PatternFamilies:Satin_M"});
    EXPECT_EQ(selectedName(), "03_Satin");
    EXPECT_TRUE(control_->isHistoryUpdatePending());
    // The same family from another folder starts again at its first size.
    onUi([&] { control_->selectPatternByNumber(82); });
    EXPECT_EQ(reads(), std::vector<std::string>{"PatternFamilies:Satin_S"});
    EXPECT_EQ(selectedName(), "82_Satin");
}

TEST_F(SewControlTest, InsertingGoesAfterTheSelectedPatternAndWaitsForTheSnapshot) {
    bringUp(true);
    EXPECT_EQ(state(), "selectOrRemovePattern");
    onUi([&] { control_->openDefaultCategory(Control::kPractical); });
    EXPECT_TRUE(reads().empty());  // combination mode opens without loading

    struct Case {
        int32_t selected;
        bool all;
        int32_t patterns;
        int32_t inserted;  // -2: nothing sent
    };
    const Case cases[] = {
        {2, false, 3, 2},    {2, true, 3, 1},     {0, true, 3, -1}, {-1, true, 0, -1},  // below -1 becomes -1
        {68, false, 69, 68}, {69, false, 70, -2},  // full: ignored, the wait still runs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.patterns);
        combination_.selected = c.selected;
        combination_.all = c.all;
        combination_.patterns = c.patterns;
        const size_t before = recorder_->inserts.size();
        onUi([&] { control_->categoryCatalog()->setValue(1); });  // the user picks the zigzag
        EXPECT_EQ(reads(), std::vector<std::string>{"Practical:02_Zigzag"});
        EXPECT_EQ(state(), "waitCombinationChanged");
        const std::vector<int32_t> inserts = recorder_->inserts.values();
        EXPECT_EQ(std::vector<int32_t>(inserts.begin() + static_cast<long>(before), inserts.end()),
                  c.inserted == -2 ? std::vector<int32_t>{} : std::vector<int32_t>{c.inserted});
        if (c.inserted != -2) {
            EXPECT_TRUE(control_->isCombinationModified());
        }
        // The new snapshot ends the wait; without one the 800 ms do.
        if (c.patterns % 2 == 0) {
            onUi([&] {
                control_->onMsgSewStitchSnapShot(MSBI::CMsgSewStitchSnapShot(MSBI::CSewCombinationStitches(), true));
            });
        } else {
            wait(790);
            EXPECT_EQ(state(), "waitCombinationChanged");
            wait(10);
        }
        EXPECT_EQ(state(), "selectOrRemovePattern");
    }
}

TEST_F(SewControlTest, TheModeFollowsTheSewingControllerAndRemovingTheLastPatternClearsTheModified) {
    bringUp(true);
    combination_.selected = 0;
    combination_.patterns = 2;
    onUi([&] { control_->removePattern(); });
    EXPECT_TRUE(control_->isCombinationModified());
    EXPECT_EQ(state(), "waitCombinationChanged");
    onUi([&] { control_->onMsgSewStitchSnapShot(MSBI::CMsgSewStitchSnapShot(MSBI::CSewCombinationStitches(), true)); });
    combination_.patterns = 1;
    onUi([&] { control_->removePattern(); });
    EXPECT_FALSE(control_->isCombinationModified());
    EXPECT_EQ(combination_.removed, (std::vector<int32_t>{0, 0}));

    // Back in single mode the default category opens and loads its first stitch.
    publish<Changed>(boolValue(81, false));
    EXPECT_EQ(state(), "selectPattern");
    EXPECT_EQ(reads(), std::vector<std::string>{"Practical:01_Straight"});

    // The drive stopping in position records the pattern in the history once.
    threads_.runOn(other_, [] { UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender().send(1); });
    threads_.drain();
    EXPECT_EQ(combination_.kept, 0);
    EXPECT_TRUE(control_->isHistoryUpdatePending());
    threads_.runOn(other_, [] { UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender().send(0); });
    threads_.drain();
    EXPECT_EQ(combination_.kept, 1);
    EXPECT_FALSE(control_->isHistoryUpdatePending());
}

TEST_F(SewControlTest, CategoryOverlaysAndCategoryActions) {
    bringUp();
    onUi([&] { control_->openDefaultCategory(Control::kDecorative); });
    Control::CModelStitchCategory* model = control_->stitchCategoryModel();
    // Category 14 twice returns to the category open before.
    onUi([&] { model->setValue(14); });
    EXPECT_EQ(control_->currentCategory(), 14);
    EXPECT_EQ(control_->storedPatternSelectionType(), Control::kCategoryOverlayType);
    onUi([&] { model->setValue(14); });
    EXPECT_EQ(control_->currentCategory(), Control::kDecorative);
    EXPECT_EQ(control_->storedPatternSelectionType(), Control::kPlainFolder);

    // The overlay 7 closes when another category is chosen; the open one stays open.
    onUi([&] { model->setValue(8); });
    EXPECT_EQ(model->value(), 8);
    const size_t asked = manager_->asked.size();
    onUi([&] { model->setValue(Control::kDecorative); });
    EXPECT_EQ(control_->storedPatternSelectionType(), Control::kPlainFolder);
    EXPECT_EQ(manager_->asked.size(), asked);
    onUi([&] {
        UICI::IUIAction* action = control_->createCategoryAction(Control::kPractical);
        action->retain();
        action->performWithValue(0);
        action->release();
    });
    EXPECT_EQ(control_->currentCategory(), Control::kPractical);

    // The browsing catalogue's folder shows no text, the personal folder its pattern id; the
    // entries show their names throughout.
    EXPECT_EQ(control_->categoryCatalog()->folderTextProperty(), -1);
    onUi([&] { model->setValue(6); });
    EXPECT_EQ(control_->categoryCatalog()->folderTextProperty(), 18);
    onUi([&] { model->setValue(Control::kPractical); });
    EXPECT_EQ(control_->categoryCatalog()->folderTextProperty(), -1);
}

TEST_F(SewControlTest, WhileASaveStateHoldsThePersonalCatalogueNoCategoryOpens) {
    bringUp();
    onUi([&] { control_->openDefaultCategory(Control::kPractical); });
    onUi([&] { control_->performAction(1); });  // begin save
    EXPECT_EQ(state(), "saveSingle");
    EXPECT_EQ(control_->boundCatalog(), control_->personalCatalog());
    int32_t before = 0;
    onUi([&] { before = control_->openCategory(Control::kDecorative, ParameterPtr(), true); });
    EXPECT_EQ(before, Control::kPractical);
    EXPECT_EQ(control_->currentCategory(), Control::kPractical);
    onUi([&] { control_->performAction(6); });  // escape
    EXPECT_EQ(state(), "selectPattern");
    EXPECT_EQ(control_->boundCatalog(), control_->categoryCatalog());
    onUi([&] { control_->performAction(9); });  // no such action
    EXPECT_EQ(state(), "selectPattern");
}

TEST_F(SewControlTest, FiltersFollowTheUpperFeedAndTheModeAndMovesModifyTheCombination) {
    publish<Changed>(boolValue(325, true));  // published before the control starts
    bringUp(true);
    const auto condition = [&](int32_t id) {
        const MMU::CRcPtrConst<PARI::CParameter> p = control_->categoryCatalog()->enablingConditions().getParameter(id);
        if (p.isNull()) return std::string("none");
        return std::string(p->getValue(PARI::CParameter::TEMP, true)->asBool() ? "true" : "false");
    };
    EXPECT_EQ(condition(120), "false");  // only patterns without sideways motion
    EXPECT_EQ(condition(116), "true");   // only patterns allowed in a combination
    publish<Changed>(boolValue(325, false));
    EXPECT_EQ(condition(120), "none");

    // A pattern moved or mirrored in combination mode modifies the combination.
    EXPECT_FALSE(control_->isCombinationModified());
    publish<Request>(longValue(382, 500));
    EXPECT_TRUE(control_->isCombinationModified());
    EXPECT_EQ(control_->fileActionModel()->value(), 1);

    publish<Changed>(boolValue(81, false));
    EXPECT_EQ(condition(116), "none");
}

TEST(SewControlModels, FileActionTutorialAndPatternSizeKeeper) {
    Control::CModelFileAction file;
    struct Case {
        float set;
        float value;
    };
    for (const Case& c : {Case{2.5f, 0}, Case{-1, 0}, Case{1.9f, 1}, Case{2, 2}, Case{0, 0}}) {
        file.setValue(c.set);
        EXPECT_EQ(file.value(), c.value) << c.set;
    }
    Control::CModelTutorialIsActive tutorial;
    tutorial.setValue(1);
    EXPECT_EQ(tutorial.value(), 1);
    tutorial.setValue(1);
    EXPECT_EQ(tutorial.value(), 0);
    tutorial.setValue(1);
    tutorial.setValue(0);
    EXPECT_EQ(tutorial.value(), 0);
    tutorial.setValue(0);
    EXPECT_EQ(tutorial.value(), 0);
}

// The size kept across the patterns of one folder: the requests of the sibling index.
class SiblingRequests : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    SiblingRequests() {
        setSynchronous(true);
        subscribe(562);
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override {
        values.add(message.getParameter()->getValue(PARI::CParameter::TEMP, true)->asLong());
    }
    msgitest::Log<int32_t> values;
};

TEST_F(SewControlTest, TwoPicksInOneFolderAskForTheFirstPatternsSizeOnce) {
    std::unique_ptr<SiblingRequests> requests;
    onUi([&] {
        requests = std::make_unique<SiblingRequests>();
        Control::CPatternSizeHelper sizes;
        sizes.setFolder("Practical");
        sizes.onSiblingIndex(2);  // remembered
        sizes.setFolder("Practical");
        sizes.onSiblingIndex(0);  // asks for 2, once
        sizes.onSiblingIndex(0);
        EXPECT_EQ(sizes.rememberedSiblingIndex(), 0);
        sizes.setFolder("Decorative");
        sizes.onSiblingIndex(1);  // only remembered
        EXPECT_EQ(sizes.rememberedSiblingIndex(), 1);
    });
    EXPECT_EQ(requests->values.values(), std::vector<int32_t>{2});
    onUi([&] { requests.reset(); });
}

TEST_F(SewControlTest, TheDisplaySettingsReachTheControlAndItsSelectionTypeModel) {
    bringUp(true);
    // The picture in the box before all patterns go has the combination thumbnail's size.
    UICSew::CUICSewDisplaySettings::setCombinationThumbnailSize(120, 40);
    onUi([&] { control_->removeAllPatterns(); });  // no box factory: declined
    EXPECT_EQ(combination_.imageSizes, (std::vector<std::pair<int32_t, int32_t>>{{120, 40}}));
    EXPECT_TRUE(combination_.removed.empty());

    // While blocked the model shows the stored type, or with the alternative source the effective one.
    security(true);
    Control::CModelPatternSelectionType* model = control_->patternSelectionTypeModel();
    EXPECT_EQ(model->value(), Control::kPlainFolder);
    UICSew::CUICSewDisplaySettings::setAlternativeSelectionTypeSource(true);
    EXPECT_EQ(model->value(), Control::kBlocked);
    security(false);
    EXPECT_EQ(model->value(), Control::kPlainFolder);
}

// n patterns of three zigzag stitches each, keys 0 to n - 1.
MMU::CRcPtr<MSBI::CSewCombinationStitches> zigzagPatterns(int32_t n) {
    MMU::CRcPtr<MSBI::CSewCombinationStitches> stitches(new MSBI::CSewCombinationStitches());
    for (int32_t key = 0; key < n; ++key) {
        PARI::CRwParamSet parameters;
        parameters.addParameterObject(new PARI::CParameter(59, new PARI::CVariant(int32_t{1})));
        MSBI::CSewSegmentStitches* segment =
            stitches->addPattern(static_cast<uint16_t>(key), 1, &parameters)->addSegment(0);
        for (int32_t x : {1500, -3000, 1500}) segment->addStitch(x, 1000, 0, 0, false, true);
    }
    return stitches;
}

// The control on its own combination snapshot and its own storing of combinations.
class SewControlWired : public SewControlTest {
protected:
    void SetUp() override {
        SewControlTest::SetUp();
        fakeCombination_ = false;
    }
    // The sewing controller publishes its combination.
    void publishCombination(int32_t patterns) {
        const MMU::CRcPtr<MSBI::CSewCombinationStitches> stitches = zigzagPatterns(patterns);
        bus_->getMsgBus()->sendMsg(new MSBI::CMsgSewStitchSnapShot(*stitches, true));
        threads_.drain();
    }
    int32_t maximum() {
        int32_t value = 0;
        onUi([&] { value = control_->combination()->maximum(); });
        return value;
    }
};

TEST_F(SewControlWired, ACombinationIsSavedToMyCombinationWithItsPicture) {
    testsupport::UiKit kit(800, 480);
    UICSew::CUICSewDisplaySettings::setCombinationThumbnailSize(120, 40);
    testsupport::UiBusRecorder saves({MSBI::CMsgSewSaveCombination::TYPE});
    FakeDevice* combinations = manager_->find("MyCombination");
    bringUp(true);
    ASSERT_NE(control_->stitchSnapshotCombination(), nullptr);
    EXPECT_EQ(maximum(), -1);
    publishCombination(2);  // the control's snapshot follows the bus
    EXPECT_EQ(maximum(), 1);
    publish<Request>(longValue(382, 500));  // a pattern moved
    EXPECT_TRUE(control_->isCombinationModified());

    onUi([&] { control_->performAction(1); });  // begin save
    EXPECT_EQ(state(), "saveCombi");
    EXPECT_EQ(control_->boundCatalog(), control_->myCombinationCatalog());
    bool pictureOffered = false;
    onUi([&] { pictureOffered = !control_->entryData(nullptr, {}, {}).isNull(); });
    EXPECT_TRUE(pictureOffered);
    onUi([&] { control_->performAction(2); });  // save, no slot picked: a new entry
    const uicutil_tests::catalogtest::Medium::Item* saved = nullptr;
    for (const auto& item : combinations->medium->items)
        if (item.name == "Pattern7") saved = &item;
    ASSERT_NE(saved, nullptr);
    const PARI::CVariant* picture = nullptr;
    for (const ParameterPtr& p : saved->properties)
        if (p->getId() == 44) picture = p->getValue(PARI::CParameter::TEMP, true);
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->isByteArray());
    // "bmp" and a BMP file of the combination thumbnail's size.
    const BTI::CByteArray& bytes = picture->getByteArray();
    ASSERT_GT(bytes.getLength(), 29u);
    const auto* data = reinterpret_cast<const char*>(bytes.getConstData());
    EXPECT_EQ(std::string(data, 5), "bmpBM");
    const auto at = [data](size_t offset) {
        int32_t value = 0;
        std::memcpy(&value, data + offset, sizeof value);
        return value;
    };
    EXPECT_EQ(at(3 + 18), 120);
    EXPECT_EQ(std::abs(at(3 + 22)), 40);
    EXPECT_EQ(saves.count(MSBI::CMsgSewSaveCombination::TYPE), 1u);
    EXPECT_EQ(control_->saveStateModel()->value(), 2);
    EXPECT_FALSE(control_->isCombinationModified());

    onUi([&] { control_->performAction(6); });  // escape
    EXPECT_EQ(state(), "selectOrRemovePattern");
    EXPECT_EQ(control_->boundCatalog(), control_->categoryCatalog());
    onUi([&] { pictureOffered = !control_->entryData(nullptr, {}, {}).isNull(); });
    EXPECT_FALSE(pictureOffered);
}

TEST_F(SewControlWired, TheSnapshotsSeventiethPatternEndsTheInserts) {
    bringUp(true);
    onUi([&] { control_->openDefaultCategory(Control::kPractical); });
    for (const auto& [patterns, inserted] : {std::pair{69, true}, std::pair{70, false}}) {
        SCOPED_TRACE(patterns);
        publishCombination(patterns);
        EXPECT_EQ(maximum(), patterns - 1);
        const size_t before = recorder_->inserts.size();
        onUi([&] { control_->categoryCatalog()->setValue(1); });  // the user picks the zigzag
        EXPECT_EQ(state(), "waitCombinationChanged");
        EXPECT_EQ(recorder_->inserts.size() - before, inserted ? 1u : 0u);
        wait(800);
        EXPECT_EQ(state(), "selectOrRemovePattern");
    }
}

TEST_F(SewControlWired, PersonalPatternsAreAddedSavedIntoAPickedSlotAndRemoved) {
    testsupport::UiKit kit(800, 480);
    testsupport::UiBusRecorder saves({MSBI::CMsgSewSaveCombination::TYPE});
    FakeDevice* personal = manager_->find("Personal");
    bringUp();
    onUi([&] { control_->openDefaultCategory(Control::kPractical); });
    EXPECT_EQ(selectedName(), "01_Straight");

    // Added without a choice of slot: a new entry, then back to the selection.
    onUi([&] { control_->addPatternToPersonalProgram(); });
    EXPECT_EQ(state(), "selectPattern");
    EXPECT_EQ(personal->requests, (std::vector<std::string>{"open", "unique", "create Pattern7", "write Pattern7"}));
    EXPECT_EQ(saves.count(MSBI::CMsgSewSaveCombination::TYPE), 1u);
    EXPECT_EQ(control_->boundCatalog(), control_->categoryCatalog());

    // Saving into a picked slot: picking the entry saves over it.
    personal->requests.clear();
    onUi([&] { control_->performAction(1); });
    EXPECT_EQ(state(), "saveSingle");
    onUi([&] { control_->personalCatalog()->setValue(0); });
    EXPECT_EQ(saves.count(MSBI::CMsgSewSaveCombination::TYPE), 2u);
    EXPECT_EQ(control_->saveStateModel()->value(), 2);
    EXPECT_EQ(control_->personalCatalog()->value(), -1);
    onUi([&] { control_->performAction(4); });
    EXPECT_EQ(state(), "selectPattern");

    // Removed from the personal program: the picked personal entry goes without asking.
    personal->requests.clear();
    onUi([&] {
        control_->personalCatalog()->setValue(0);
        control_->removePatternFromPersonalProgram();
    });
    EXPECT_EQ(personal->requests, std::vector<std::string>{"delete Pattern7"});
    EXPECT_EQ(control_->boundCatalog(), control_->categoryCatalog());
}

}  // namespace uicsew_tests
