// The emulator's control window on the headless window layer: the registry
// switch, the item windows and their layout, the list, typed values and the
// announcements that do not fit.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "msgi/imsgchannel.h"
#include "pfei/cmsgpfechangeitemvalue.h"
#include "pfei/cmsgpfeiteminitialized.h"
#include "pfei/cmsgpfeitemvaluechanged.h"
#include "pfgwin32/coperatingitemcontrol.h"
#include "pfgwin32/cplatformemulatorstandardguimgr.h"
#include "platform/controlwindows.h"
#include "platform/registrystore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "thmi/iwinthread.h"

namespace pfgwin32_tests {

namespace pfgwin32test {

using PFGWin32::CPlatformEmulatorStandardGuiMGR;
using platform::HeadlessControlWindows;
using platform::RegistryStore;

// Every test draws on these four ids: SetUp clears their stored values and Items subscribes to
// each of them. A change request for an id missing here would not reach the log.
const char* const kIds[] = {"TstBin", "TstRound", "TstFloat", "TstAngle"};

// Builds the registry key under which one item keeps "Visible", "xPosition" and "yPosition".
std::string keyOf(const std::string& id) {
    return std::string("Software\\Corvane\\Tqx\\PFGWin32\\OperatingItems\\") + id;
}

// Hands the fixture's "UI" thread to the code under test. terminate does nothing because the
// thread itself comes from the fixture's threads_.
class UiThread : public THMI::IWinThread {
public:
    explicit UiThread(OMThread* thread) : thread_(thread) {}
    OMThread* getThread() override { return thread_; }
    void terminate() override {}

private:
    OMThread* thread_;
};

// Takes the change requests of the items, on the emulator's side.
class Items : public PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueReceiver,
              public PFEI::CMsgPFEItemInitialized::CMsgPFEItemInitializedSender,
              public PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedSender {
public:
    // Runs on the emulator thread, since SetUp creates the object through runOn; TearDown destroys
    // it on the same thread.
    Items() {
        for (const char* id : kIds) subscribe(id);
    }
    void onMsgPFEChangeItemValue(const PFEI::CMsgPFEChangeItemValue& message) override {
        changes.add({message.getItemId(), message.getValue()});
    }
    // Filled by the message callback, so a test has to drain the threads before it compares the
    // content.
    msgitest::Log<std::pair<std::string, double>> changes;
};

class ControlWindow : public testing::Test {
protected:
    // The threads come first, as the window thread object and Items both need one. The registry is
    // cleared before a test can create the manager, which reads it.
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        ui_ = threads_.thread("UI", 20);
        emulator_ = threads_.thread("PFE", 15);
        holder_ = std::make_unique<UiThread>(ui_);
        THMI::IWinThread::setInstance(holder_.get());
        RegistryStore& store = RegistryStore::instance();
        // The store is a singleton that outlives a test. Without this loop a position such as
        // 400/300, left by the layout test, would shift the windows of a later one.
        for (const char* id : kIds)
            for (const char* name : {"Visible", "xPosition", "yPosition"}) store.deleteValue(keyOf(id), name);
        store.deleteValue(CPlatformEmulatorStandardGuiMGR::kKey, "DisplayItems");
        threads_.runOn(emulator_, [&] { items_ = std::make_unique<Items>(); });
    }
    // Takes things down in reverse: the manager goes first, while the UI thread object and Items
    // still exist. The window thread instance is released before holder_ frees the object behind
    // it.
    void TearDown() override {
        CPlatformEmulatorStandardGuiMGR::deleteInstance();
        threads_.runOn(emulator_, [&] { items_.reset(); });
        THMI::IWinThread::releaseInstance();
        RegistryStore::instance().deleteValue(CPlatformEmulatorStandardGuiMGR::kKey, "DisplayItems");
    }

    // Starts the control window on a headless layer.
    HeadlessControlWindows& start() {
        // Has to be 1 before createInstance, which otherwise leaves getInstance null.
        RegistryStore::instance().setDword(CPlatformEmulatorStandardGuiMGR::kKey, "DisplayItems", 1);
        auto windows = std::make_unique<HeadlessControlWindows>();
        // Taken before the move, because the unique_ptr is null afterwards.
        HeadlessControlWindows& layer = *windows;
        CPlatformEmulatorStandardGuiMGR::useWindows(std::move(windows));
        CPlatformEmulatorStandardGuiMGR::createInstance();
        EXPECT_NE(CPlatformEmulatorStandardGuiMGR::getInstance(), nullptr);
        return layer;
    }
    // An announcement with output true creates the window; one with output false adds the input
    // box to a window that already exists. Values travel unscaled: factor applies to the shown and
    // typed text, while lo and hi bound the value that is sent.
    void announce(const std::string& id, uint32_t type, bool output, double value = 0, double factor = 1, double lo = 0,
                  double hi = 1) {
        threads_.runOn(emulator_, [&] {
            items_->CMsgPFEItemInitializedSender::send(id, type, output, "about " + id, value, factor, lo, hi, "");
        });
    }
    // The first drain delivers the messages, waitIdle lets the window layer work off what they
    // caused, and the second drain takes messages sent during that work.
    void settle(HeadlessControlWindows& layer) {
        threads_.drain();
        layer.waitIdle();
        threads_.drain();
    }
    // The standard set: three settable items and one shown only.
    void announceAll() {
        // The output goes before the input of the same id, because an input without a control is
        // dropped.
        announce("TstBin", 0, true);
        announce("TstBin", 0, false);
        announce("TstRound", 2, true);
        announce("TstRound", 2, false);
        announce("TstFloat", 1, true, 0, 10, 0, 5);
        announce("TstFloat", 1, false);
        announce("TstAngle", 2, true, 0.5, 360);
    }
    // A copy; the title is empty when there is no such window.
    static HeadlessControlWindows::Window window(const std::vector<HeadlessControlWindows::Window>& all,
                                                 const std::string& title) {
        // Callers pass the temporary returned by layer.windows(), so a reference into it would
        // dangle after the call.
        for (const auto& w : all)
            if (w.title == title) return w;
        return {};
    }

    // Declared first and therefore destroyed last, after the holder and Items that use its
    // threads.
    msgitest::Threads threads_;
    OMThread* ui_ = nullptr;
    OMThread* emulator_ = nullptr;
    std::unique_ptr<UiThread> holder_;
    std::unique_ptr<Items> items_;
};

TEST_F(ControlWindow, DisplayItemsAbsentMeansNoWindow) {
    EXPECT_FALSE(CPlatformEmulatorStandardGuiMGR::isDisplayItemsEnabled());
    // Starts at 7 so that the 0 checked below must come from the store: asking whether the switch
    // is on also writes the missing value.
    uint32_t value = 7;
    EXPECT_TRUE(RegistryStore::instance().queryDword(CPlatformEmulatorStandardGuiMGR::kKey, "DisplayItems", value));
    EXPECT_EQ(value, 0u) << "written as 0";
    CPlatformEmulatorStandardGuiMGR::createInstance();
    EXPECT_EQ(CPlatformEmulatorStandardGuiMGR::getInstance(), nullptr);
}

TEST_F(ControlWindow, ItemWindowsAreLaidOutListedAndShownFromTheList) {
    HeadlessControlWindows& layer = start();
    announceAll();
    settle(layer);
    const auto all = layer.windows();
    ASSERT_EQ(all.size(), 4u);
    struct Expected {
        const char* title;
        int y;
        // Windows stand in one column with a gap of 10: 0 + 65 + 10 = 75, then 150, then 225.
        // TstAngle has no input item and so is 45 high instead of 65.
        int height;
    } expected[] = {{"TstBin", 0, 65}, {"TstRound", 75, 65}, {"TstFloat", 150, 65}, {"TstAngle", 225, 45}};
    for (const Expected& e : expected) {
        const auto found = window(all, e.title);
        const auto* w = &found;
        ASSERT_EQ(w->title, e.title);
        EXPECT_EQ(w->x, 0) << e.title;
        EXPECT_EQ(w->y, e.y) << e.title;
        EXPECT_EQ(w->width, 150) << e.title;
        EXPECT_EQ(w->height, e.height) << e.title;
        EXPECT_FALSE(w->visible) << "no \"Visible\" stored: hidden";
        EXPECT_EQ(w->tooltip, std::string("about ") + e.title);
    }
    EXPECT_EQ(layer.listTitle(), "List of Controls");
    std::vector<std::pair<std::string, bool>> entries;
    // The list is read on the layer's side through post; entries is filled by reference and may be
    // looked at only after waitIdle.
    layer.post([&] { entries = layer.listEntries(); });
    layer.waitIdle();
    // Ordered by name and not by announcement; false means the entry is not selected.
    const std::vector<std::pair<std::string, bool>> sorted = {
        {"TstAngle", false}, {"TstBin", false}, {"TstFloat", false}, {"TstRound", false}};
    EXPECT_EQ(entries, sorted);

    ASSERT_TRUE(layer.select({"TstAngle"}));
    const auto angle = window(layer.windows(), "TstAngle");
    EXPECT_TRUE(angle.visible);
    // The value 0.5 times the factor 360 gives 180, printed with three decimals in a field of
    // eight characters.
    EXPECT_EQ(angle.valueText, " 180.000");
    uint32_t type = 0;
    std::vector<uint8_t> data;
    ASSERT_TRUE(RegistryStore::instance().queryValue(keyOf("TstAngle"), "Visible", type, data));
    EXPECT_EQ(type, RegistryStore::kDword);
    EXPECT_EQ(data, std::vector<uint8_t>{1}) << "one byte";

    // A hidden window keeps its value and shows it once shown.
    threads_.runOn(emulator_, [&] { items_->CMsgPFEItemValueChangedSender::send("TstBin", 1.0); });
    settle(layer);
    // The hidden window still shows the old text; the new value appears only after the selection
    // below.
    EXPECT_EQ(window(layer.windows(), "TstBin").valueText, "   0.000");
    // A selection names all the windows to be shown, so TstAngle is repeated to keep it visible.
    ASSERT_TRUE(layer.select({"TstAngle", "TstBin"}));
    EXPECT_EQ(window(layer.windows(), "TstBin").valueText, "   1.000");

    // Closing hides and deselects; the list brings it back.
    ASSERT_TRUE(layer.close("TstAngle"));
    EXPECT_FALSE(window(layer.windows(), "TstAngle").visible);
    ASSERT_TRUE(RegistryStore::instance().queryValue(keyOf("TstAngle"), "Visible", type, data));
    EXPECT_EQ(data, std::vector<uint8_t>{0});
    ASSERT_TRUE(layer.select({"TstAngle"}));
    EXPECT_TRUE(window(layer.windows(), "TstAngle").visible);

    // A moved window is placed there at the next start; so is a stored "Visible".
    ASSERT_TRUE(layer.move("TstBin", 400, 300));
    // The selection before this named only TstAngle, so TstBin is chosen again to have it stored
    // as visible for the restart.
    layer.select({"TstBin"});
    CPlatformEmulatorStandardGuiMGR::deleteInstance();
    HeadlessControlWindows& again = start();
    announceAll();
    settle(again);
    const auto bin = window(again.windows(), "TstBin");
    ASSERT_EQ(bin.title, "TstBin");
    // The stored position wins over the column layout, which would have put this first window at
    // 0/0.
    EXPECT_EQ(bin.x, 400);
    EXPECT_EQ(bin.y, 300);
    EXPECT_TRUE(bin.visible);
}

TEST_F(ControlWindow, TypedValuesAreScaledAndNormalised) {
    HeadlessControlWindows& layer = start();
    announceAll();
    settle(layer);
    struct Case {
        const char* title;
        const char* text;
        // A binary item turns 5 into 1 and unreadable text into 0. TstRound wraps into one turn:
        // 1.25 becomes 0.25 and -0.25 becomes 0.75. TstFloat divides by its factor 10 and clamps
        // to 0..5: 20 gives 2, 80 gives 8 and then 5, -3 gives 0.
        double sent;
    } cases[] = {{"TstBin", "5", 1.0},       {"TstBin", "0", 0.0},        {"TstBin", "x", 0.0},
                 {"TstRound", "1.25", 0.25}, {"TstRound", "-0.25", 0.75}, {"TstFloat", "20", 2.0},
                 {"TstFloat", "80", 5.0},    {"TstFloat", "-3", 0.0}};
    std::vector<std::pair<std::string, double>> expected;
    for (const Case& c : cases) {
        ASSERT_TRUE(layer.typeAndSet(c.title, c.text)) << c.title;
        expected.push_back({c.title, c.sent});
    }
    EXPECT_FALSE(layer.typeAndSet("TstAngle", "1")) << "no box without an input item";
    // Enter is accepted for this window but adds nothing to expected, whereas Enter on TstBin adds
    // one more change.
    ASSERT_TRUE(layer.typeAndEnter("TstAngle", "0.1"));
    ASSERT_TRUE(layer.typeAndEnter("TstBin", "1"));
    expected.push_back({"TstBin", 1.0});
    threads_.drain();
    EXPECT_EQ(items_->changes.values(), expected) << "Enter sends only where the item is settable";
}

TEST_F(ControlWindow, AnnouncementsThatDoNotFitAreDropped) {
    // Stored before start so that the window of TstBin meets a value of the wrong type when it is
    // created.
    RegistryStore::instance().setValue(keyOf("TstBin"), "Visible", RegistryStore::kString, "1", 2);
    HeadlessControlWindows& layer = start();
    testsupport::TraceCapture trace;
    // Only this announcement yields a window. The next ones fail in turn: a repeated output, type
    // 7, an input without an output, and a name of 35 characters where 34 are allowed.
    announce("TstBin", 0, true);
    announce("TstBin", 0, true);
    announce("TstRound", 7, true);
    announce("TstFloat", 1, false);
    announce(std::string(35, 'L'), 0, true);
    // No control exists for TstAngle, so this value change must not create one.
    threads_.runOn(emulator_, [&] { items_->CMsgPFEItemValueChangedSender::send("TstAngle", 1.0); });
    settle(layer);
    const auto all = layer.windows();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_FALSE(all[0].visible) << "a \"Visible\" of another type counts as absent";
    for (const char* text : {"already has a control", "unknown item type 7", "input item 'TstFloat' has no control",
                             "longer than 34 characters", "is no REG_DWORD"}) {
        EXPECT_TRUE(trace.contains(text)) << text;
    }
}

}  // namespace pfgwin32test

}  // namespace pfgwin32_tests
