// The storage-stick device of the stitch editor: designs read from a stick onto the editor (their
// counts and limits), the editor's pattern saved as a design, overwriting and deleting entries
// with their confirmations, the space checks and the completion action.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "../uicutil/catalogfixture.h"
#include "ui/uiceby/bytesreader.h"
#include "msbi/cmsghandler.h"
#include "msbi/cmsguimessagebox.h"
#include "msbi/csewcombinationstitches.h"
#include "msbi/csewpatternstitches.h"
#include "msbi/csewsegmentstitches.h"
#include "pari/crwparamset.h"
#include "msgi/cmsgtimer.h"
#include "sddi/cdevicecatalogwriter.h"
#include "seri/iserializable.h"
#include "support/msgboxanswers.h"
#include "support/uibus.h"
#include "uepexp/cuepexpmgr.h"
#include "uepi/icombineddesign.h"
#include "uepi/istitchcoord.h"
#include "uepi/istitchiterator.h"
#include "uepi/istoplayer.h"
#include "uepi/ithreaddata.h"
#include "uepi/iuepmgr.h"
#include "uicsew/cuicsewapp.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/cuicsewstitchsnapshotcombination.h"
#include "uicsew/cuicsewusbstickdevice.h"
#include "uicsew/cuistitcheditor.h"
#include "uif/cuifdefaultvaluemodel.h"

namespace uicsew_tests {

namespace {

using UICSew::CUICSewUSBStickDevice;
using UICSew::CUIStitchEditor;
using Device = CUICSewUSBStickDevice;
using Step = std::pair<int8_t, int8_t>;

class StickSewApp : public UICSew::CUICSewApp {
public:
    StickSewApp() : CUICSewApp(nullptr, "StickSewApp") {}
    using CUICSewApp::setControl;
};

// Takes the design, or fails to.
class StickWriter : public SDDI::CDeviceCatalogWriter {
public:
    StickWriter(bool good, int& written) : good_(good), written_(written) {}
    bool writeObject(const SERI::ISerializable&) override {
        ++written_;
        return good_;
    }

private:
    bool good_;
    int& written_;
};

// An EXP file: one signed byte pair per stitch.
std::vector<uint8_t> stickExpFile(const std::vector<Step>& steps) {
    std::vector<uint8_t> bytes;
    for (const auto& [dx, dy] : steps) {
        bytes.push_back(static_cast<uint8_t>(dx));
        bytes.push_back(static_cast<uint8_t>(dy));
    }
    return bytes;
}

// A DST file of plain stitches of ±9 on each axis (bits 2 to 5 of a record's first byte).
std::vector<uint8_t> stickDstFile(const std::vector<Step>& steps) {
    std::vector<uint8_t> bytes(512, 0x20);
    for (const auto& [dx, dy] : steps) {
        uint8_t b0 = 0;
        if (dx == 9) b0 |= 0x04;
        if (dx == -9) b0 |= 0x08;
        if (dy == 9) b0 |= 0x20;
        if (dy == -9) b0 |= 0x10;
        bytes.insert(bytes.end(), {b0, 0x00, 0x03});
    }
    bytes.insert(bytes.end(), {0x00, 0x00, 0xF3});
    return bytes;
}

// Zigzag stitches of the given size: across and back, always forward along the feed.
std::vector<Step> stickZigzag(int32_t n, int8_t size) {
    std::vector<Step> steps;
    for (int32_t i = 0; i < n; ++i) steps.emplace_back(i % 2 == 0 ? size : static_cast<int8_t>(-size), size);
    return steps;
}

// Forward, back and forward again (the three stitches of a triple stitch), then one plain stitch.
void addStickTriples(std::vector<Step>& steps, int32_t n, int8_t size) {
    for (int32_t i = 0; i < n; ++i) {
        steps.emplace_back(size, size);
        steps.emplace_back(static_cast<int8_t>(-size), static_cast<int8_t>(-size));
        steps.emplace_back(size, size);
        steps.emplace_back(static_cast<int8_t>(-size), size);
    }
}

// The message boxes shown through the bus: text and name.
class StickMessageBoxes : public MSBI::CMsgHandler {
public:
    StickMessageBoxes() {
        enable(36, true);
        subscribe(1);
    }
    ~StickMessageBoxes() override { unsubscribe(); }
    const char* getName() override { return "StickMessageBoxes"; }
    bool dispatchMsg(MSBI::IMsg* message) override {
        if (auto* box = dynamic_cast<MSBI::CMsgUIMessageBox*>(message)) {
            std::lock_guard<std::mutex> lock(mutex_);
            seen_.emplace_back(box->getText(), box->getTextKey());
        }
        return true;
    }
    std::vector<std::pair<std::string, std::string>> seen() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, std::string>> seen_;
};

class StickCompletion : public UIF::IUIFActionCB {
public:
    void perform(peg::PegThing*) override { ++performed; }
    int performed = 0;
};

const std::pair<std::string, std::string> kStickNoSpace{Device::kNoSpaceText, Device::kNoSpaceName};
const std::pair<std::string, std::string> kStickTooLarge{Device::kTooLargeText, Device::kTooLargeName};

}  // namespace

class StickDevice : public testsupport::UiBusFixture {
protected:
    using Catalog = UICUtil::CUIStorageDeviceCatalog;

    void SetUp() override {
        UiBusFixture::SetUp();
        MSGI::CMsgTimer::initTimers();
        UEPI::IUepMGR::setInstance(new UEPExp::CUepExpMGR());
        manager_ = uicutil_tests::catalogtest::installManager();
        stick_ = manager_->add("USB");
        stick_->medium->entry("Rose.exp").entry("Leaf.dst");
        stick_->freeSpace = 1000000;
        onUi([this] {
            app_ = new StickSewApp();
            editor_ = new CUIStitchEditor(app_);
            editor_->retain();
            catalog_ = new Catalog(nullptr);
            catalog_->create();
            catalog_->isStarted();
            ASSERT_TRUE(catalog_->attachThread(ui_));
            catalog_->initialize(UICI::CUIConfirmationTokenRef());
        });
        onUi([this] {
            catalog_->openDevice("USB", {}, true);
            device_ = std::make_unique<Device>(catalog_, editor_);
        });
    }
    void TearDown() override {
        onUi([this] {
            device_.reset();
            catalog_->deinitialize(UICI::CUIConfirmationTokenRef());
        });
        onUi([this] {
            catalog_->terminate();
            editor_->release();
            delete app_;
        });
        uicutil_tests::catalogtest::removeManager();
        UEPI::IUepMGR::deleteInstance();
        UiBusFixture::TearDown();
    }
    void onDevice(const std::function<void(Device&, CUIStitchEditor&)>& fn) {
        onUi([&] { fn(*device_, *editor_); });
    }
    // Reads the file as the entry of that name; answers the editor's point count.
    int32_t load(const std::string& name, const std::vector<uint8_t>& bytes) {
        int32_t count = -1;
        onDevice([&](Device& d, CUIStitchEditor& e) {
            d.setMode(Device::kLoad);
            d.onEntryRead(SDDI::ReaderPtr(new uicebytest::BytesReader(bytes)),
                          PCC::NodePtr(new PCC::CCatalogEntry(name, nullptr)));
            count = e.count();
        });
        return count;
    }
    std::vector<std::string> listed() {
        std::vector<std::string> names;
        onUi([&] {
            for (int32_t i = 0; i <= static_cast<int32_t>(catalog_->maximum()); ++i)
                names.push_back(catalog_->nodeAt(i)->getName());
        });
        return names;
    }
    void select(int32_t index) {
        onUi([&] { catalog_->setValue(static_cast<float>(index)); });
    }

    uicutil_tests::catalogtest::FakeManager* manager_ = nullptr;
    uicutil_tests::catalogtest::FakeDevice* stick_ = nullptr;
    StickSewApp* app_ = nullptr;
    CUIStitchEditor* editor_ = nullptr;
    Catalog* catalog_ = nullptr;
    std::unique_ptr<Device> device_;
};

TEST_F(StickDevice, BindsItselfToTheCatalogueIdle) {
    onDevice([&](Device& d, CUIStitchEditor&) {
        EXPECT_EQ(catalog_->callback(), &d);
        EXPECT_EQ(d.catalog(), catalog_);
        EXPECT_EQ(catalog_->folderTextProperty(), 233);
        EXPECT_EQ(d.mode(), Device::kIdle);
        EXPECT_EQ(d.modeModel()->value(), 0);
        d.modeModel()->setValue(3);
        EXPECT_EQ(d.mode(), Device::kDelete);
        d.handleAction(Device::kActionLoad, nullptr);
        EXPECT_EQ(d.mode(), Device::kLoad);
        EXPECT_EQ(d.modeModel()->value(), 1);
    });
    EXPECT_EQ(listed(), (std::vector<std::string>{"Rose.exp", "Leaf.dst"}));
}

// The start point counts; forward, back and forward collapse into one triple stitch; a refused
// design leaves the editor empty with the size message.
TEST_F(StickDevice, ADesignLoadsOntoTheEditorWithinTwoThousandPoints) {
    struct Case {
        const char* what;
        const char* name;
        std::vector<uint8_t> bytes;
        int32_t points;  // 0: refused
    };
    std::vector<Step> triples = stickZigzag(2500 - 1200, 10);
    addStickTriples(triples, 300, 10);
    std::vector<Step> beyond(6000, Step{0, 0});  // zero-length stitches add no point
    const std::vector<Step> more = stickZigzag(2000, 10);
    beyond.insert(beyond.end(), more.begin(), more.end());
    const Case cases[] = {
        {"1999 stitches from EXP", "A.exp", stickExpFile(stickZigzag(1999, 10)), 2000},
        {"2000 stitches from EXP", "B.exp", stickExpFile(stickZigzag(2000, 10)), 0},
        {"1999 stitches from DST", "C.DST", stickDstFile(stickZigzag(1999, 9)), 2000},
        {"2000 stitches from DST", "D.dst", stickDstFile(stickZigzag(2000, 9)), 0},
        {"2500 stitches with 300 triples", "E.exp", stickExpFile(triples), 2501 - 600},
        {"stitches after the 6000th unread", "F.exp", stickExpFile(beyond), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StickMessageBoxes boxes;
        EXPECT_EQ(load(c.name, c.bytes), c.points);
        threads_.drain();
        if (c.points == 0) {
            EXPECT_EQ(boxes.seen(), (std::vector<std::pair<std::string, std::string>>{kStickTooLarge}));
        } else {
            EXPECT_TRUE(boxes.seen().empty());
        }
    }
}

TEST_F(StickDevice, ALoadedDesignIsAppliedAndTheCompletionActionRunsOnce) {
    testsupport::UiBusRecorder bus({24});
    auto* done = new StickCompletion();
    done->retain();
    onDevice([&](Device& d, CUIStitchEditor&) {
        CUICSewUSBStickDevice::CAction* action = d.createAction(Device::kActionSetCompletion, done);
        action->retain();
        action->perform(nullptr);
        action->release();
        EXPECT_EQ(d.completionAction(), done);
    });
    EXPECT_EQ(load("A.exp", stickExpFile({{10, 0}, {0, 30}, {-10, 0}})), 4);
    onDevice([](Device&, CUIStitchEditor& e) {
        std::vector<std::pair<int32_t, int32_t>> points;
        for (auto* p = e.firstPoint(); p != nullptr; p = p->next) points.emplace_back(p->x, p->y);
        EXPECT_EQ(points, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1000, 0}, {1000, -3000}, {0, -3000}}));
    });
    EXPECT_EQ(done->performed, 1);
    EXPECT_EQ(bus.count(24), 1u);
    load("B.exp", stickExpFile({{10, 0}}));
    EXPECT_EQ(done->performed, 1);
    done->release();
}

// Points in micrometres become stitches in tenths of a millimetre with y turned over; a triple
// stitch goes back and forth again; the thread is pink.
TEST_F(StickDevice, SaveModeMakesTheDesignFromTheEditorAndListsEmptyFirst) {
    onDevice([](Device& d, CUIStitchEditor& e) {
        e.addPoint(0, 0);
        e.addPoint(1050, 3000);
        e.addPoint(-1000, 5999);
        e.currentPoint()->setFlags(CUIStitchEditor::CEditorPoint::kTriple, true);
        d.handleAction(Device::kActionSave, nullptr);
        std::vector<std::pair<float, float>> stitches;
        UEPI::CStitchIteratorAccess it = d.design()->getStitchIterator();
        while (UEPI::IStitchCoord* s = it->next()) {
            float x = 0, y = 0;
            s->getPosition(&x, &y);
            stitches.emplace_back(x, y);
        }
        EXPECT_EQ(stitches,
                  (std::vector<std::pair<float, float>>{{0, 0}, {10, -30}, {-10, -59}, {10, -30}, {-10, -59}}));
        UEPI::IThreadData* thread = d.design()->getStopLayerAt(0)->getThreadData();
        EXPECT_EQ(std::vector<int>({thread->getRed(), thread->getGreen(), thread->getBlue()}),
                  (std::vector<int>{255, 30, 150}));
    });
    EXPECT_EQ(listed(), (std::vector<std::string>{"Empty", "Rose.exp", "Leaf.dst"}));
    onUi([&] { EXPECT_EQ(catalog_->value(), 0); });  // chosen without saving
    EXPECT_EQ(stick_->requests, (std::vector<std::string>{"open"}));
    onDevice([](Device& d, CUIStitchEditor&) { d.setMode(Device::kLoad); });
    EXPECT_EQ(listed(), (std::vector<std::string>{"Rose.exp", "Leaf.dst"}));
}

// Switching the mode model to saving takes the combination's first pattern over into the editor
// before the design is made: the design holds that pattern's stitches, not what the editor held.
TEST_F(StickDevice, SwitchingToSaveModeTakesTheFirstPatternOverBeforeTheDesignIsMade) {
    UICSew::CUICSewControl* control = nullptr;
    onUi([&] {
        control = new UICSew::CUICSewControl();
        ASSERT_TRUE(control->create());
        app_->setControl(control);
        // Pattern 0: three stitches of 2 mm straight ahead, 1 mm to the right of the centre; then
        // a zigzag that is not taken over.
        MMU::CRcPtr<MSBI::CSewCombinationStitches> stitches(new MSBI::CSewCombinationStitches());
        for (uint16_t index : {0, 1}) {
            PARI::CRwParamSet parameters;
            parameters.addParameterObject(new PARI::CParameter(59, new PARI::CVariant(4)));
            MSBI::CSewSegmentStitches* segment = stitches->addPattern(index, 1, &parameters)->addSegment(0);
            for (int32_t i = 0; i < 3; ++i)
                segment->addStitch(index == 0 ? 0 : (i % 2 ? 3000 : -3000), 2000, 0, 0, false, true);
        }
        control->stitchSnapshotCombination()->update(stitches, true);
    });
    onDevice([](Device& d, CUIStitchEditor& e) {
        e.addPoint(0, 0);
        e.addPoint(4000, 4000);
        d.modeModel()->setValue(static_cast<float>(Device::kSave));
        EXPECT_EQ(d.mode(), Device::kSave);
        std::vector<std::pair<float, float>> stitches;
        UEPI::CStitchIteratorAccess it = d.design()->getStitchIterator();
        while (UEPI::IStitchCoord* s = it->next()) {
            float x = 0, y = 0;
            s->getPosition(&x, &y);
            stitches.emplace_back(x, y);
        }
        EXPECT_EQ(stitches, (std::vector<std::pair<float, float>>{{0, -20}, {0, -40}, {0, -60}}));
        EXPECT_EQ(e.widthLockModel()->value(), 9.0f);  // a pattern within the needle's swing
    });
    onUi([&] {
        app_->setControl(nullptr);
        control->stitchSnapshotCombination()->update(
            MMU::CRcPtr<MSBI::CSewCombinationStitches>(new MSBI::CSewCombinationStitches()), true);
        // Made without a thread: on the UI thread its end takes its children, then the framework
        // deletes it, before the fixture's threads end.
        ASSERT_TRUE(control->attachThread(ui_));
        control->terminate();
    });
    onUi([] {});
}

TEST_F(StickDevice, EmptyInSaveModeSavesUnderTheCataloguesNameWithoutAsking) {
    testsupport::AnsweredBoxesRegistration registration;
    StickMessageBoxes boxes;
    onDevice([](Device& d, CUIStitchEditor& e) {
        e.addPoint(0, 0);
        e.addPoint(0, 3000);
        d.handleAction(Device::kActionSave, nullptr);
    });
    select(0);
    EXPECT_TRUE(registration.boxes->requests.empty());
    ASSERT_GE(stick_->requests.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(stick_->requests.begin() + 1, stick_->requests.begin() + 3),
              (std::vector<std::string>{"unique", "create Pattern7"}));
    EXPECT_EQ(listed(), (std::vector<std::string>{"Empty", "Rose.exp", "Leaf.dst", "Pattern7"}));
    // Its thread colours and not read-only (no screen here to draw its picture on).
    std::vector<int32_t> ids;
    for (const auto& p : stick_->medium->items.back().properties) ids.push_back(p->getId());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int32_t>{78, 79}));
    EXPECT_EQ(stick_->requests.back(), "write Pattern7");
    threads_.drain();
    // The fake stick hands over no writer: the write fails.
    EXPECT_EQ(boxes.seen(), (std::vector<std::pair<std::string, std::string>>{kStickNoSpace}));
}

TEST_F(StickDevice, EveryWriteEndsWithTheCompletionActionAndAFailedOneWithTheSpaceMessage) {
    auto* done = new StickCompletion();
    done->retain();
    StickMessageBoxes boxes;
    for (const bool good : {true, false}) {
        onDevice([&](Device& d, CUIStitchEditor& e) {
            e.addPoint(0, 0);
            e.addPoint(0, 3000);
            d.handleAction(Device::kActionSave, nullptr);
            d.handleAction(Device::kActionSetCompletion, done);
            int written = 0;
            d.onEntryWritten(SDDI::WriterPtr(new StickWriter(good, written)), PCC::NodePtr());
            EXPECT_EQ(written, 1);
            EXPECT_EQ(d.completionAction(), nullptr);
        });
    }
    threads_.drain();
    EXPECT_EQ(done->performed, 2);
    EXPECT_EQ(boxes.seen(), (std::vector<std::pair<std::string, std::string>>{kStickNoSpace}));
    done->release();
}

TEST_F(StickDevice, OverwritingAsksWithTheEntrysNameAndPictureWhileLocked) {
    testsupport::AnsweredBoxesRegistration registration;
    registration.boxes->answers = {{1, std::nullopt}, {0, std::nullopt}};
    onDevice([](Device& d, CUIStitchEditor& e) {
        e.addPoint(0, 0);
        e.addPoint(0, 3000);
        d.handleAction(Device::kActionSave, nullptr);
    });
    select(1);  // declined
    EXPECT_EQ(stick_->requests, (std::vector<std::string>{"open"}));
    select(2);
    ASSERT_EQ(registration.boxes->requests.size(), 2u);
    EXPECT_EQ(registration.boxes->types(), (std::vector<int32_t>{11, 11}));
    EXPECT_EQ(registration.boxes->requests[1].text, "Overwrite Leaf.dst?");
    ASSERT_GE(stick_->requests.size(), 2u);
    EXPECT_NE(stick_->requests[1].find("Leaf.dst"), std::string::npos);
}

TEST_F(StickDevice, DeletingClearsTheSelectionWhetherOrNotConfirmed) {
    testsupport::AnsweredBoxesRegistration registration;
    registration.boxes->answers = {{1, std::nullopt}, {0, std::nullopt}};
    onDevice([](Device& d, CUIStitchEditor&) { d.handleAction(Device::kActionDelete, nullptr); });
    for (int32_t answer = 0; answer < 2; ++answer) {
        select(0);
        onUi([&] { EXPECT_EQ(catalog_->value(), -1); });
    }
    EXPECT_EQ(registration.boxes->types(), (std::vector<int32_t>{7, 7}));
    EXPECT_EQ(registration.boxes->requests[0].text, "Delete Rose.exp?");
    EXPECT_EQ(stick_->requests, (std::vector<std::string>{"open", "delete Rose.exp"}));
    EXPECT_EQ(listed(), (std::vector<std::string>{"Leaf.dst"}));
}

TEST_F(StickDevice, SpaceChecksKeepOneHundredThousandBytesFree) {
    struct Case {
        float free, entry;
        int32_t stitches;
        bool overwrite, asNew;
    };
    const Case cases[] = {
        {120000, 50000, 30000, true, false},                                // 110000 left over an old entry
        {160000, 50000, 30000, true, false},                                // exactly 100000 left as a new one
        {160001, 0, 30000, true, true},      {0, 500000, 0, false, false},  // a device without free space
        {-1, 500000, 0, false, false},                                      // without a medium
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Device::enoughSpaceToOverwrite(c.free, c.entry, c.stitches), c.overwrite) << c.free;
        EXPECT_EQ(Device::enoughSpaceForNew(c.free, c.stitches), c.asNew) << c.free;
    }
    StickMessageBoxes boxes;
    stick_->freeSpace = 100000;
    onDevice([](Device& d, CUIStitchEditor&) { d.handleAction(Device::kActionSaveAsNew, nullptr); });
    threads_.drain();
    EXPECT_EQ(boxes.seen(), (std::vector<std::pair<std::string, std::string>>{kStickNoSpace}));
    EXPECT_EQ(stick_->requests, (std::vector<std::string>{"open"}));
}

}  // namespace uicsew_tests
