#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "display/headlessdisplay.h"
#include "msgi/imsgchannel.h"
#include "pdci/cmsgpdcpointingstatechanged.h"
#include "peg/pegconstants.h"
#include "peg/pegkit.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegpresentationmanager.h"
#include "peg/pegthing.h"
#include "platform/eventflag.h"
#include "platform/registrystore.h"
#include "platform/slowdown.h"
#include "platform/thread.h"
#include "support/tempdir.h"
#include "support/uikit.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "thm/cthreadmgr.h"
#include "thmi/ithreadowner.h"
#include "thmi/iwinthread.h"
#include "uif/cuifwidget.h"
#include "uuii/cuuiwinthread.h"
#include "uuii/cuuiwinthreadholder.h"
#include "uuiwin32/cscreenpngwriter.h"
#include "uuiwin32/cservedwindow.h"
#include "uuiwin32/cwinmsgadapter.h"
#include "uuiwin32/uuiwin32trace.h"

namespace uuiwin32_tests {

using display::DisplayEvent;
using Kind = display::DisplayEvent::Kind;

struct Outcome : SYMI::IManagerCB {
    std::atomic<int> done{0};
    void confirmDone() override {
        ++done;
        confirmed.signal();
    }
    // The loop confirms on the UI thread once it runs.
    bool waitConfirmed() { return confirmed.wait(10000) == platform::EventFlag::kSignalled; }
    platform::EventFlag confirmed;
    void confirmFailed() override {}
};

// A headless display on a desktop, so that the window is placed.
class DesktopDisplay : public display::HeadlessDisplay {
public:
    std::optional<std::pair<int32_t, int32_t>> desktopSize() override { return std::make_pair(1920, 1080); }
};

// What reaches the kit: a thing over the whole screen that records its messages.
class Spy : public peg::PegThing {
public:
    explicit Spy(const peg::PegRectangle& rect) : PegThing(rect) { addStatus(peg::kStatusVisible); }
    int32_t message(const peg::PegMessage& message) override {
        seen.add(message);
        return 0;
    }
    msgitest::Log<peg::PegMessage> seen;
};

DisplayEvent key(Kind kind, int32_t virtualKey, uint32_t modifiers = 0, int32_t repeat = 0) {
    DisplayEvent event = DisplayEvent::of(kind);
    event.key = virtualKey;
    event.modifiers = modifiers;
    event.repeat = repeat;
    return event;
}
DisplayEvent text(const std::string& bytes, uint32_t modifiers = 0) {
    DisplayEvent event = DisplayEvent::of(Kind::Text);
    event.text = bytes;
    event.modifiers = modifiers;
    return event;
}
DisplayEvent gesture(DisplayEvent::GestureKind kind, DisplayEvent::GesturePhase phase, int32_t x, int32_t y,
                     float value) {
    DisplayEvent event = DisplayEvent::of(Kind::Gesture, x, y);
    event.gesture = kind;
    event.phase = phase;
    event.value = value;
    return event;
}

// An owner on the UI thread, so that the thread manager knows the thread.
struct UiOwner : THMI::IThreadOwner {
    const char* getName() const override { return "UUI"; }
    bool needsWinThread() const override { return true; }
    uint32_t getDefaultPriority() const override { return 29; }
};

std::atomic<int> gCloseRequests{0};
void onClose() { ++gCloseRequests; }

// A headless display that asks to be served apart, as a window on a display server does: it
// notes the threads it is used and closed on, and holds a present, once asked to, until released.
struct ServedGates {
    std::atomic<bool> hold{false};
    platform::EventFlag held;
    platform::EventFlag release;
    std::atomic<uint32_t> presentedOn{0};
    std::atomic<uint32_t> closedOn{0};
    std::atomic<int> wakes{0};
    // Wakes that the display server takes and never answers.
    std::atomic<bool> swallowWakes{false};
    platform::EventFlag waiting;
    // Held while the test injects into a display that its window's thread may close meanwhile.
    std::mutex injecting;
};
class ServedDisplay : public DesktopDisplay {
public:
    explicit ServedDisplay(std::shared_ptr<ServedGates> gates) : gates_(std::move(gates)) {}
    // Closed once an injection from the test has returned.
    ~ServedDisplay() override {
        std::lock_guard<std::mutex> guard(gates_->injecting);
        gates_->closedOn.store(platform::Thread::currentId());
    }
    bool servedApart() const override { return true; }
    void wake() override {
        ++gates_->wakes;
        if (!gates_->swallowWakes.load()) DesktopDisplay::wake();
    }
    DisplayEvent wait() override {
        gates_->waiting.signal();
        return DesktopDisplay::wait();
    }
    // An event from the test's thread: the window's thread may close the display as soon as its
    // wait has taken the event, while the injection still wakes it.
    void injectApart(DisplayEvent event) {
        std::lock_guard<std::mutex> guard(gates_->injecting);
        inject(std::move(event));
    }
    void present(const display::Area& area, const uint32_t* pixels, int32_t stride) override {
        gates_->presentedOn.store(platform::Thread::currentId());
        if (gates_->hold.exchange(false)) {
            // A display server that stopped answering; the frame may be gone once released.
            gates_->held.signal();
            gates_->release.wait();
            return;
        }
        DesktopDisplay::present(area, pixels, stride);
    }

private:
    std::shared_ptr<ServedGates> gates_;
};

platform::EventFlag gClosed;
void onCloseSignal() { gClosed.signal(); }

class WinMsgAdapterTest : public ::testing::Test {
protected:
    void SetUp() override {
        PDCI::CMsgPDCPointingStateChanged::resetForTest();
        THMI::IWinThread::setInstance(holder_.get());
        THM::CThreadMgr::instance()->registerThreadOwner(&owner_);
    }
    void TearDown() override {
        THM::CThreadMgr::instance()->unregisterThreadOwner(&owner_);
        THMI::IWinThread::releaseInstance();
        holder_.reset();
        PDCI::CMsgPDCPointingStateChanged::resetForTest();
        UUIWin32::CWinMsgAdapter::setCloseHandler(nullptr);
        UUIWin32::CWinMsgAdapter::stopWaitingForWindow(false);
        UUIWin32::CServedWindow::setEndWait(UUIWin32::CServedWindow::kEndWaitMs * platform::kSlowdown);
    }

    void open(bool openDelivery = true) {
        if (openDelivery) MSGI::IMsgChannel::startDelivery();
        ASSERT_NE(holder_->getThread(), nullptr);
        UUIWin32::CWinMsgAdapter* adapter = nullptr;
        // Its receiver belongs to the thread that makes it.
        threads_.runOn(holder_->getThread(), [&] {
            adapter = new UUIWin32::CWinMsgAdapter(
                [this]() -> std::unique_ptr<display::HostWindow> {
                    auto window =
                        served_ ? std::make_unique<ServedDisplay>(served_) : std::make_unique<DesktopDisplay>();
                    display_ = window.get();
                    return window;
                },
                &registry_);
        });
        adapter->setScreenCopyFolder(folder_.path());
        ui().startWinLoop(adapter, SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome_)));
        ASSERT_TRUE(outcome_.waitConfirmed());
        threads_.drain();
        adapter_ = adapter;
        threads_.runOn(holder_->getThread(), [this] {
            spy_ = new Spy(adapter_->presentationManager()->realRect());
            adapter_->presentationManager()->add(spy_);
        });
        threads_.drain();
        seenFrom_ = spy_->seen.size();
    }
    UUII::CUUIWinThread& ui() { return *UUII::CUUIWinThread::findInstance(); }
    // The event reaches the window procedure on the UI thread before the drain.
    void inject(const DisplayEvent& event) {
        display_->inject(event);
        threads_.runOn(holder_->getThread(), [this] {
            while (auto next = display_->poll())
                if (next->kind != Kind::Wake) adapter_->handle(*next);
        });
        threads_.drain();
    }
    // Handles the event on the UI thread and answers what it queued for the kit.
    std::vector<peg::PegMessage> translate(const DisplayEvent& event) {
        std::vector<peg::PegMessage> queued;
        threads_.runOn(holder_->getThread(), [&] {
            adapter_->handle(event);
            queued = ui().getQueuedPegMessages();
        });
        threads_.drain();
        return queued;
    }
    // What reaches the kit from now on.
    void mark() { seenFrom_ = spy_->seen.size(); }
    // What reached the kit since the window opened or the mark.
    std::vector<peg::PegMessage> seen() {
        std::vector<peg::PegMessage> all = spy_->seen.values();
        return {all.begin() + static_cast<std::ptrdiff_t>(seenFrom_), all.end()};
    }

    msgitest::Threads threads_;
    UiOwner owner_;
    std::unique_ptr<UUII::CUUIWinThreadHolder> holder_ = std::make_unique<UUII::CUUIWinThreadHolder>();
    testsupport::TempDir folder_;
    platform::RegistryStore registry_{folder_.file("registry")};
    Outcome outcome_;
    UUIWin32::CWinMsgAdapter* adapter_ = nullptr;
    DesktopDisplay* display_ = nullptr;
    // Set: the window is a served display with these gates.
    std::shared_ptr<ServedGates> served_;
    Spy* spy_ = nullptr;
    size_t seenFrom_ = 0;
};

// First in the file: delivery opens once per process.
TEST_F(WinMsgAdapterTest, BeforeDeliveryOpensClicksDoNothing) {
    if (MSGI::IMsgChannel::isDeliveryStarted()) GTEST_SKIP() << "delivery is open in this process";
    open(false);
    inject(DisplayEvent::of(Kind::ButtonDown, 10, 10));
    inject(DisplayEvent::of(Kind::MouseMove, 12, 10));
    inject(DisplayEvent::of(Kind::ButtonUp, 12, 10));
    EXPECT_TRUE(seen().empty());
    threads_.runOn(holder_->getThread(), [&] { EXPECT_TRUE(ui().getQueuedPegMessages().empty()); });
}

TEST_F(WinMsgAdapterTest, TheWindowOpensAtTheStoredPositionAndStoresItsMoves) {
    registry_.createKey(UUIWin32::CWinMsgAdapter::kRegistryKey);
    registry_.setDword(UUIWin32::CWinMsgAdapter::kRegistryKey, "xTopLeft", static_cast<uint32_t>(-50));
    registry_.setDword(UUIWin32::CWinMsgAdapter::kRegistryKey, "yTopLeft", 10);
    open();
    EXPECT_EQ(display_->width(), 320);
    EXPECT_EQ(display_->height(), 240);
    EXPECT_EQ(display_->position(), std::make_pair(0, 10));
    EXPECT_EQ(display_->title(), "EmulatorCorvane612_V34.24.20");
    // The first picture was presented.
    EXPECT_GT(display_->presentCount(), 0);

    registry_.setDword(UUIWin32::CWinMsgAdapter::kRegistryKey, "yTopLeft", 99);
    inject(DisplayEvent::of(Kind::Moved, 0, 10));
    uint32_t y = 0;
    ASSERT_TRUE(registry_.queryDword(UUIWin32::CWinMsgAdapter::kRegistryKey, "yTopLeft", y));
    EXPECT_EQ(y, 10u);
}

TEST_F(WinMsgAdapterTest, AStoredValueOfAnotherTypeLeavesTheCentredPosition) {
    registry_.createKey(UUIWin32::CWinMsgAdapter::kRegistryKey);
    const uint16_t shortValue = 5;
    registry_.setValue(UUIWin32::CWinMsgAdapter::kRegistryKey, "xTopLeft", platform::RegistryStore::kDword, &shortValue,
                       sizeof shortValue);
    registry_.setValue(UUIWin32::CWinMsgAdapter::kRegistryKey, "yTopLeft", platform::RegistryStore::kString, "7", 2);
    open();
    EXPECT_EQ(display_->position(), std::make_pair((1920 - 320) / 2, (1080 - 240) / 2));
}

// Mouse input goes out as pointing messages and comes back to the kit with the deltas.
TEST_F(WinMsgAdapterTest, PointerInputTakesTheDetourThroughThePointingMessage) {
    open();
    inject(DisplayEvent::of(Kind::MouseMove, 100, 50));
    inject(DisplayEvent::of(Kind::ButtonDown, 100, 50));
    inject(DisplayEvent::of(Kind::MouseMove, 110, 55));
    inject(DisplayEvent::of(Kind::MouseMove, 110, 55));  // no change: nothing
    inject(DisplayEvent::of(Kind::ButtonUp, 110, 55));
    const std::vector<peg::PegMessage> kit = seen();
    ASSERT_EQ(kit.size(), 4u);
    EXPECT_EQ(kit[0].type, peg::kMsgPointerMove);
    EXPECT_EQ(kit[0].data, 0u);
    EXPECT_EQ(kit[1].type, peg::kMsgPointerDown);
    EXPECT_EQ(kit[1].data, 1u);
    EXPECT_EQ(kit[2].type, peg::kMsgPointerMove);
    EXPECT_EQ(kit[2].data, 1u);
    EXPECT_EQ(kit[2].point, (peg::PegPoint{110, 55}));
    EXPECT_EQ(kit[2].user[0], 10);
    EXPECT_EQ(kit[2].user[1], 5);
    EXPECT_EQ(kit[3].type, peg::kMsgPointerUp);
    EXPECT_EQ(kit[3].data, 0u);
}

// Positions from the host or a script beyond the kit's 16 bits are clamped and hit nothing.
TEST_F(WinMsgAdapterTest, PointingMessagesFarOffTheScreenHitNothing) {
    open();
    threads_.runOn(threads_.thread("HOST"), [] {
        PDCI::CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedSender sender;
        sender.send(PDCI::CMsgPDCPointingStateChanged::Pressed, 1, 70000, 10);
        sender.send(PDCI::CMsgPDCPointingStateChanged::Released, 1, 70000, 10);
    });
    threads_.drain();
    EXPECT_TRUE(seen().empty());
}

struct KeyCase {
    const char* name;
    std::vector<DisplayEvent> events;
    std::vector<std::pair<uint16_t, uint32_t>> expected;  // type, data
};

TEST_F(WinMsgAdapterTest, KeyboardTranslation) {
    using E = DisplayEvent;
    const std::vector<KeyCase> cases = {
        {"delete down and up", {key(Kind::KeyDown, 46), key(Kind::KeyUp, 46)}, {{32, 600}, {33, 600}}},
        {"F1 and F12", {key(Kind::KeyDown, 112), key(Kind::KeyDown, 123)}, {{32, 650}, {32, 661}}},
        {"arrows and locks", {key(Kind::KeyDown, 37), key(Kind::KeyDown, 145)}, {{32, 608}, {32, 615}}},
        {"control with tab", {key(Kind::KeyDown, 9, E::kControl)}, {{32, 9}}},
        {"an ordinary key: its character, the key-up takes it once",
         {key(Kind::KeyDown, 65), text("a"), key(Kind::KeyUp, 65), key(Kind::KeyUp, 65)},
         {{32, 'a'}, {33, 'a'}}},
        {"repeat count", {key(Kind::KeyDown, 40, 0, 3)}, {{32, 607}, {32, 607}, {32, 607}}},
        {"control X, V", {text("\x18", E::kControl), text("\x16", E::kControl)}, {{34, 24}, {36, 22}}},
        {"insert with control and with shift",
         {key(Kind::KeyDown, 45, E::kControl), key(Kind::KeyDown, 45, E::kShift)},
         {{35, 601}, {36, 601}}},
        {"alt drops the kit's own codes", {key(Kind::KeyDown, 112, E::kAlt), text("b", E::kAlt)}, {{32, 'b'}}},
    };
    open();
    for (const KeyCase& c : cases) {
        std::vector<std::pair<uint16_t, uint32_t>> got;
        threads_.runOn(holder_->getThread(), [&] {
            for (const DisplayEvent& event : c.events) adapter_->handle(event);
            for (const peg::PegMessage& m : ui().getQueuedPegMessages()) got.emplace_back(m.type, m.data);
        });
        threads_.drain();
        EXPECT_EQ(got, c.expected) << c.name;
    }
    UUIWin32::CScreenPngWriter::instance().flush();
    EXPECT_FALSE(std::ifstream(folder_.file("EmulatorScreen.png")).good()) << "control with insert copies no screen";
}

TEST_F(WinMsgAdapterTest, KeyStateFlagsAndTheScreenCopyOfControlC) {
    open();
    const auto queued = translate(text("\x03", DisplayEvent::kControl | DisplayEvent::kCapsLock));
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].type, peg::kMsgCopy);
    EXPECT_EQ(queued[0].user[0], 0x44);
    UUIWin32::CScreenPngWriter::instance().flush();
    EXPECT_TRUE(std::ifstream(folder_.file("EmulatorScreen.png")).good());

    const auto all =
        translate(key(Kind::KeyDown, 46, DisplayEvent::kShift | DisplayEvent::kNumLock | DisplayEvent::kScrollLock));
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].user[0], 0x03 | 0x20 | 0x10);
}

TEST_F(WinMsgAdapterTest, WheelPaintAndTicks) {
    open();
    DisplayEvent forward = DisplayEvent::of(Kind::Wheel, 30, 40);
    forward.delta = 1;
    DisplayEvent back = forward;
    back.delta = -1;
    auto wheel = translate(forward);
    ASSERT_EQ(wheel.size(), 1u);
    EXPECT_EQ(wheel[0].type, peg::kMsgZoom);
    EXPECT_FLOAT_EQ(wheel[0].dataAsFloat(), 1.2f);
    EXPECT_EQ(wheel[0].point, (peg::PegPoint{30, 40}));
    EXPECT_FLOAT_EQ(translate(back)[0].dataAsFloat(), 0.8f);

    const auto paint = translate(DisplayEvent::of(Kind::Expose));
    ASSERT_EQ(paint.size(), 1u);
    EXPECT_EQ(paint[0].type, peg::kMsgDraw);
    EXPECT_EQ(paint[0].target, adapter_->presentationManager());

    threads_.runOn(holder_->getThread(), [&] { peg::getPegMessageQueue()->setTimer(spy_, 7, 2, 0); });
    mark();
    inject(DisplayEvent::of(Kind::Tick));
    EXPECT_TRUE(seen().empty());
    inject(DisplayEvent::of(Kind::Tick));
    ASSERT_EQ(seen().size(), 1u);
    EXPECT_EQ(seen()[0].type, peg::kMsgTimer);
    EXPECT_EQ(seen()[0].data, 7u);
}

TEST_F(WinMsgAdapterTest, Gestures) {
    using G = DisplayEvent::GestureKind;
    using P = DisplayEvent::GesturePhase;
    UUIWin32::trace.source().setThreshold(TCSI::TL_INFO);
    testsupport::TraceCapture trace;
    open();
    auto one = [&](const DisplayEvent& event) {
        const auto queued = translate(event);
        EXPECT_EQ(queued.size(), 1u);
        return queued.empty() ? peg::PegMessage{} : queued[0];
    };
    EXPECT_EQ(one(gesture(G::Zoom, P::Begin, 50, 50, 0)).type, peg::kMsgZoomBegin);
    const peg::PegMessage zoom = one(gesture(G::Zoom, P::Update, 52, 49, 1.5f));
    EXPECT_EQ(zoom.type, peg::kMsgZoom);
    EXPECT_FLOAT_EQ(zoom.dataAsFloat(), 1.5f);
    EXPECT_EQ(zoom.user[0], 2);
    EXPECT_EQ(zoom.user[1], -1);
    EXPECT_EQ(one(gesture(G::Zoom, P::End, 52, 49, 1.0f)).type, peg::kMsgZoomEnd);

    EXPECT_FLOAT_EQ(one(gesture(G::Rotate, P::Begin, 50, 50, 10)).dataAsFloat(), 0.0f);
    EXPECT_FLOAT_EQ(one(gesture(G::Rotate, P::Update, 50, 50, 20)).dataAsFloat(), 0.0f);
    const peg::PegMessage rotate = one(gesture(G::Rotate, P::Update, 50, 50, 30));
    EXPECT_EQ(rotate.type, peg::kMsgRotate);
    EXPECT_FLOAT_EQ(rotate.dataAsFloat(), 30.0f);
    EXPECT_EQ(one(gesture(G::Pan, P::Update, 50, 50, 12)).type, peg::kMsgPan);
    EXPECT_EQ(one(gesture(G::TwoFingerTap, P::Update, 50, 50, 0)).type, peg::kMsgTwoFingerTap);

    // One finger: press, moves only for changed locations, release, through the pointing message.
    mark();
    inject(gesture(G::Pan, P::Begin, 60, 60, 0));
    inject(gesture(G::Pan, P::Update, 60, 60, 0));
    inject(gesture(G::Pan, P::Update, 70, 60, 0));
    inject(gesture(G::Pan, P::End, 70, 60, 0));
    std::vector<uint16_t> types;
    for (const peg::PegMessage& m : seen()) types.push_back(m.type);
    EXPECT_EQ(types, (std::vector<uint16_t>{peg::kMsgPointerDown, peg::kMsgPointerMove, peg::kMsgPointerUp}));
    for (const char* line :
         {"Calling SetGestureConfig...", "DecodeGesture", "GID_ZOOM", "GID_PAN", "GID_ROTATE", "GID_TWOFINGERTAP"})
        EXPECT_TRUE(trace.contains(line)) << line;
    UUIWin32::trace.source().resetThreshold();
}

// What the widgets left to redraw is drawn at the flush the thread makes before it waits.
TEST_F(WinMsgAdapterTest, TheFlushBeforeTheThreadWaitsDrawsTheWidgetsPendingArea) {
    open();
    threads_.runOn(holder_->getThread(), [this] {
        UIF::CUIFWidget::invalidateArea(peg::PegRectangle::sized(10, 10, 20, 20));
        EXPECT_TRUE(UIF::CUIFWidget::hasPendingArea());
        adapter_->flushRedraw();
        EXPECT_FALSE(UIF::CUIFWidget::hasPendingArea());
    });
}

TEST_F(WinMsgAdapterTest, HandCursorCloseRequestAndScreenPng) {
    open();
    threads_.runOn(holder_->getThread(), [&] { spy_->addStatus(peg::kStatusHandCursor); });
    inject(DisplayEvent::of(Kind::MouseMove, 5, 5));
    EXPECT_EQ(display_->cursor(), display::Cursor::Hand);

    UUIWin32::CWinMsgAdapter::setCloseHandler(&onClose);
    const int before = gCloseRequests.load();
    inject(DisplayEvent::of(Kind::CloseRequest));
    EXPECT_EQ(gCloseRequests.load(), before + 1);
    EXPECT_TRUE(adapter_->isRunning()) << "the loop ends only in the terminate step";

    // Any thread asks; the UI thread copies the frame at its next flush, before it waits, and the
    // writer's thread writes that copy: a picture drawn afterwards is not in the file.
    auto pattern = [](int32_t x, int32_t y) {
        return static_cast<uint32_t>((x * 7 & 0xFF) << 16 | (y * 3 & 0xFF) << 8 | ((x + y) & 0xFF));
    };
    threads_.runOn(holder_->getThread(), [&] {
        peg::PegColour* const* rows = adapter_->screen()->scanLines();
        for (int32_t y = 0; y < 240; ++y)
            for (int32_t x = 0; x < 320; ++x) rows[y][x] = 0xFF000000u | pattern(x, y);
        UUIWin32::CWinMsgAdapter::requestScreenPng(folder_.file("screen.png"));
        adapter_->flushRedraw();
        for (int32_t y = 0; y < 240; ++y)
            for (int32_t x = 0; x < 320; ++x) rows[y][x] = 0;
    });
    UUIWin32::CScreenPngWriter::instance().flush();
    std::vector<uint32_t> pixels;
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_TRUE(testsupport::readPng(folder_.file("screen.png"), pixels, width, height));
    ASSERT_EQ(width, 320);
    ASSERT_EQ(height, 240);
    int32_t differing = 0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) differing += pixels[static_cast<size_t>(y) * width + x] != pattern(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_FALSE(std::ifstream(folder_.file("screen.png.tmp")).good()) << "renamed into place";
}

// A window whose library does not return holds only the thread that opens it: once the end is
// asked for, the loop runs with a headless display in its place and confirms, so that the UI's
// steps to the end come; the window, when it comes at last, is closed on the thread that opened it.
TEST_F(WinMsgAdapterTest, AWindowThatDoesNotOpenIsGivenUpAtTheEnd) {
    struct Gates {
        platform::EventFlag entered;
        platform::EventFlag release;
        std::atomic<bool> closed{false};
    };
    class Late : public DesktopDisplay {
    public:
        explicit Late(std::shared_ptr<Gates> gates) : gates_(std::move(gates)) {}
        ~Late() override { gates_->closed.store(true); }

    private:
        std::shared_ptr<Gates> gates_;
    };
    auto gates = std::make_shared<Gates>();
    UUIWin32::CWinMsgAdapter* adapter = nullptr;
    threads_.runOn(holder_->getThread(), [&] {
        adapter = new UUIWin32::CWinMsgAdapter(
            [gates] {
                gates->entered.signal();
                gates->release.wait();
                return std::make_unique<Late>(gates);
            },
            &registry_);
    });
    ui().startWinLoop(adapter, SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome_)));
    ASSERT_EQ(gates->entered.wait(10000), platform::EventFlag::kSignalled);
    EXPECT_FALSE(UUIWin32::CWinMsgAdapter::awaitOpenings(0));
    EXPECT_EQ(outcome_.done.load(), 0) << "the loop waits for its window";

    UUIWin32::CWinMsgAdapter::stopWaitingForWindow();
    EXPECT_TRUE(outcome_.waitConfirmed());
    threads_.runOn(holder_->getThread(), [&] {
        EXPECT_TRUE(adapter->isRunning());
        EXPECT_NE(dynamic_cast<display::HeadlessDisplay*>(adapter->window()), nullptr);
        EXPECT_EQ(dynamic_cast<Late*>(adapter->window()), nullptr);
        EXPECT_NE(adapter->presentationManager(), nullptr);
    });
    threads_.drain();

    gates->release.signal();
    EXPECT_TRUE(UUIWin32::CWinMsgAdapter::awaitOpenings(10000));
    EXPECT_TRUE(gates->closed.load()) << "the late window is closed on its own thread";
}

// A window on a display server is used and closed on its own thread: the UI thread hands its
// calls over, input comes through the served wait, and the normal end closes the window there
// and leaves no thread behind.
TEST_F(WinMsgAdapterTest, AServedWindowRunsOnItsOwnThreadAndClosesThereAtTheEnd) {
    served_ = std::make_shared<ServedGates>();
    open();
    const uint32_t uiThread = ui().getOsThreadId();
    threads_.runOn(holder_->getThread(), [&] {
        EXPECT_NE(dynamic_cast<UUIWin32::CServedWindow*>(adapter_->window()), nullptr);
        EXPECT_GT(display_->presentCount(), 0) << "the first picture";
    });
    EXPECT_NE(served_->presentedOn.load(), 0u);
    EXPECT_NE(served_->presentedOn.load(), uiThread);

    UUIWin32::CWinMsgAdapter::setCloseHandler(&onCloseSignal);
    gClosed.reset();
    display_->inject(DisplayEvent::of(Kind::CloseRequest));
    EXPECT_EQ(gClosed.wait(10000), platform::EventFlag::kSignalled) << "the served wait hands input over";

    holder_->terminate();
    EXPECT_EQ(served_->closedOn.load(), served_->presentedOn.load()) << "closed on the thread that served it";
    EXPECT_TRUE(UUIWin32::CWinMsgAdapter::awaitOpenings(10000));
}

// A window whose library stops answering after it opened (a display server stopped while the
// window presents) holds only its own thread: once the end is asked for, the UI thread gives the
// call up after the end's wait, says so, and goes on headless, so that its steps to the end come;
// the window's thread, still inside the library, is what the end's wait reports, and when the
// call returns at last it closes the window there.
TEST_F(WinMsgAdapterTest, AWindowThatStopsAnsweringIsGivenUpAtTheEnd) {
    testsupport::TraceCapture trace;
    served_ = std::make_shared<ServedGates>();
    open();
    served_->hold.store(true);
    display_->inject(DisplayEvent::of(Kind::Expose));
    ASSERT_EQ(served_->held.wait(10000), platform::EventFlag::kSignalled);

    UUIWin32::CServedWindow::setEndWait(0);
    UUIWin32::CWinMsgAdapter::stopWaitingForWindow();
    threads_.runOn(holder_->getThread(), [&] {
        auto* window = dynamic_cast<UUIWin32::CServedWindow*>(adapter_->window());
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isGivenUp());
        EXPECT_TRUE(adapter_->isRunning());
    });
    threads_.drain();
    EXPECT_EQ(trace.count("The window's library has not returned from present within 0 ms of the run's end: the "
                          "window is given up and the end goes on headless"),
              1);

    // The UI's steps to the end: the last picture drawn, the loop ended, the thread joined.
    Outcome prepared;
    ui().prepareTerminateWinLoop(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&prepared)));
    EXPECT_TRUE(prepared.waitConfirmed());
    threads_.runOn(holder_->getThread(), [&] {
        peg::PegPresentationManager* manager = adapter_->presentationManager();
        manager->invalidate(manager->realRect());
        manager->draw();
    });
    ui().terminateWinLoop();
    holder_->terminate();
    EXPECT_FALSE(UUIWin32::CWinMsgAdapter::awaitOpenings(0)) << "the window's thread is inside its library";
    EXPECT_EQ(served_->closedOn.load(), 0u);

    served_->release.signal();
    EXPECT_TRUE(UUIWin32::CWinMsgAdapter::awaitOpenings(10000));
    EXPECT_EQ(served_->closedOn.load(), served_->presentedOn.load()) << "closed on its own thread";
}

// Wakes from other threads reach the library one at a time: until a wait or poll has taken the
// one sent, more are not sent (a display server that stopped answering would take them all, and
// a full connection would hold the thread that wakes).
TEST(ServedWindowTest, OneWakeAtATimeReachesTheLibrary) {
    auto gates = std::make_shared<ServedGates>();
    std::unique_ptr<display::HostWindow> window =
        UUIWin32::CServedWindow::open([gates] { return std::make_unique<ServedDisplay>(gates); });
    ASSERT_NE(dynamic_cast<UUIWin32::CServedWindow*>(window.get()), nullptr);
    for (int i = 0; i < 5; ++i) window->wake();
    EXPECT_EQ(gates->wakes.load(), 1);
    EXPECT_EQ(window->wait().kind, Kind::Wake);
    window->wake();
    window->wake();
    EXPECT_EQ(gates->wakes.load(), 2);
    EXPECT_EQ(window->poll()->kind, Kind::Wake);
    window->wake();
    EXPECT_EQ(gates->wakes.load(), 3);
    window.reset();
    EXPECT_NE(gates->closedOn.load(), 0u);
    EXPECT_NE(gates->closedOn.load(), platform::Thread::currentId()) << "closed on the window's thread";
    EXPECT_TRUE(UUIWin32::CWinMsgAdapter::awaitOpenings(10000));
}

// During the end a wait for input is not given up for lack of input: it is due to return only
// once a wake was sent, and is given up when that wake goes unanswered.
TEST_F(WinMsgAdapterTest, DuringTheEndAWaitIsGivenUpOnlyWhenAWakeGoesUnanswered) {
    auto gates = std::make_shared<ServedGates>();
    ServedDisplay* display = nullptr;
    std::unique_ptr<display::HostWindow> window = UUIWin32::CServedWindow::open([gates, &display] {
        auto made = std::make_unique<ServedDisplay>(gates);
        display = made.get();
        return made;
    });
    auto* served = dynamic_cast<UUIWin32::CServedWindow*>(window.get());
    ASSERT_NE(served, nullptr);
    UUIWin32::CServedWindow::setEndWait(0);
    UUIWin32::CWinMsgAdapter::stopWaitingForWindow();

    // Input comes to a wait that began before it.
    DisplayEvent taken;
    std::thread ui([&] { taken = window->wait(); });
    ASSERT_EQ(gates->waiting.wait(10000), platform::EventFlag::kSignalled);
    display->injectApart(DisplayEvent::of(Kind::MouseMove, 3, 4));
    ui.join();
    EXPECT_EQ(taken.kind, Kind::MouseMove);
    EXPECT_FALSE(served->isGivenUp());

    gates->waiting.reset();
    gates->swallowWakes.store(true);
    ui = std::thread([&] { taken = window->wait(); });
    ASSERT_EQ(gates->waiting.wait(10000), platform::EventFlag::kSignalled);
    window->wake();
    ui.join();
    EXPECT_EQ(taken.kind, Kind::Wake);
    EXPECT_TRUE(served->isGivenUp());
    window->wake();
    EXPECT_EQ(window->wait().kind, Kind::Wake) << "the headless display takes the wakes now";

    display->injectApart(DisplayEvent::of(Kind::Expose));
    EXPECT_TRUE(UUIWin32::CWinMsgAdapter::awaitOpenings(10000)) << "the window closes once its wait returns";
    EXPECT_NE(gates->closedOn.load(), 0u);
    window.reset();
}

}  // namespace uuiwin32_tests
