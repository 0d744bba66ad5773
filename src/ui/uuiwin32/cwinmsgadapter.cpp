/*
 * Connects a host window to the kit on the UI thread. run opens the window, registers screen,
 * queue and presentation manager with the kit, and then stays in the manager's loop until that
 * ends. While the loop is idle, waitForInput takes host events and handle turns them into kit
 * messages, ticks, cursor changes or a stored position. On the current adapter, clicks, moves and
 * one-finger pans leave as pointing-state messages and reach the queue only when they come back;
 * keys, wheel and the other gestures go on without that detour. Picture requests and wakes come in
 * through atomics.
 */
#include "uuiwin32/cwinmsgadapter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <vector>

#include "bti/itypedwriter.h"
#include "fatal/assertionfailed.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "msgi/imsgchannel.h"
#include "peg/pegconstants.h"
#include "peg/pegkit.h"
#include "peg/pegpresentationmanager.h"
#include "platform/registrystore.h"
#include "symi/isystemmgr.h"
#include "uif/cuifwidget.h"
#include "uuii/ctqxpegmessagequeue.h"
#include "uuii/cuuiwinthread.h"
#include "uuii/iuuimgr.h"
#include "uuiwin32/cpegwinscreen.h"
#include "uuiwin32/cservedwindow.h"
#include "uuiwin32/uuiwin32trace.h"
#include "ver/cversioninfo.h"

namespace UUIWin32 {

namespace {

// The adapter made last, until it is destroyed. Besides lookup it decides behaviour: onMouse,
// onGesture and storePosition compare it with this.
std::atomic<CWinMsgAdapter*> gCurrent{nullptr};
std::atomic<CWinMsgAdapter::CloseHandler> gCloseHandler{nullptr};
std::mutex gPngLock;
// Guarded by gPngLock; gPngRequested tells whether a picture for this path is still due.
std::string gPngPath;
std::atomic<bool> gPngRequested{false};

using Event = display::DisplayEvent;

// Virtual keys that have kit codes of their own.
int32_t kitKeyCode(int32_t virtualKey) {
    switch (virtualKey) {
        case 46:
            return 600;  // delete
        case 45:
            return 601;  // insert
        case 36:
            return 602;  // home
        case 35:
            return 603;  // end
        case 33:
            return 604;  // page up
        case 34:
            return 605;  // page down
        case 38:
            return 606;  // up
        case 40:
            return 607;  // down
        case 37:
            return 608;  // left
        case 39:
            return 609;  // right
        case 18:
            return 610;  // alt
        case 17:
            return 611;  // control
        case 16:
            return 612;  // shift
        case 20:
            return 613;  // caps lock
        case 144:
            return 614;  // num lock
        case 145:
            return 615;  // scroll lock
        default:
            break;
    }
    // The range maps in order: 112 gives 650 and 123 gives 661.
    if (virtualKey >= 112 && virtualKey <= 123) return 650 + (virtualKey - 112);  // F1 to F12
    return 0;
}

// Packs the host's modifier flags into the kit's bits. Shift sets two bits at once, so Shift with
// Control gives 0x03 | 0x04 = 0x07.
uint16_t kitKeyState(uint32_t modifiers) {
    uint16_t state = 0;
    if (modifiers & Event::kCapsLock) state |= 0x40;
    if (modifiers & Event::kAlt) state |= 0x08;
    if (modifiers & Event::kControl) state |= 0x04;
    if (modifiers & Event::kNumLock) state |= 0x20;
    if (modifiers & Event::kScrollLock) state |= 0x10;
    if (modifiers & Event::kShift) state |= 0x03;
    return state;
}

// Leaves value untouched when it returns false; initialPosition relies on this to keep its centred
// default.
bool readCoordinate(platform::RegistryStore& registry, const char* name, int32_t& value) {
    uint32_t type = 0;
    std::vector<uint8_t> data;
    // A value of another type or length counts as missing.
    if (!registry.queryValue(CWinMsgAdapter::kRegistryKey, name, type, data)) return false;
    if (type != platform::RegistryStore::kDword || data.size() != 4) return false;
    // The bytes are stored lowest first: 0x14, 0, 0, 0 reads as 20, and four bytes of 0xFF read as
    // -1. Widening to uint32_t before the shift keeps the top byte out of the sign bit of an int.
    value = static_cast<int32_t>(uint32_t{data[0]} | uint32_t{data[1]} << 8 | uint32_t{data[2]} << 16 |
                                 uint32_t{data[3]} << 24);
    return true;
}

}  // namespace

CWinMsgAdapter::CWinMsgAdapter(WindowFactory factory, platform::RegistryStore* registry)
    : factory_(std::move(factory)), registry_(registry) {
    gCurrent.store(this);
}

// Takes down in the reverse of the order in which run built things, since the screens hold a
// reference to the window's drawing target and the kit holds bare pointers to all three objects.
// Each global is cleared only if it still points at this adapter's object, so one registered since
// by another adapter stays.
CWinMsgAdapter::~CWinMsgAdapter() {
    CWinMsgAdapter* self = this;
    gCurrent.compare_exchange_strong(self, nullptr);
    // Cleared before the window goes, so that a wake arriving from now on finds no target.
    wakeTarget_.store(nullptr);
    window_.reset();
    if (peg::getPresentationManager() == manager_.get()) peg::setPresentationManager(nullptr);
    manager_.reset();
    if (peg::getPegMessageQueue() == queue_.get()) peg::setPegMessageQueue(nullptr);
    queue_.reset();
    if (peg::getPegScreen() == screen_.get()) peg::setPegScreen(nullptr);
    screen_.reset();
}

CWinMsgAdapter* CWinMsgAdapter::current() { return gCurrent.load(); }

void CWinMsgAdapter::setCloseHandler(CloseHandler handler) { gCloseHandler.store(handler); }

void CWinMsgAdapter::stopWaitingForWindow(bool stop) { CServedWindow::stopWaiting(stop); }

bool CWinMsgAdapter::awaitOpenings(int32_t ms) { return CServedWindow::awaitThreads(ms); }

// Needs a UI thread instance and a window from the factory; both are checked. It returns only
// after the manager's loop has ended.
void CWinMsgAdapter::run(SYMI::CConfirmationTokenPtr token) {
    UUII::CUUIWinThread* thread = UUII::CUUIWinThread::findInstance();
    TQX_CHECK(thread != nullptr);
    window_ = CServedWindow::open(factory_);
    TQX_CHECK(window_ != nullptr);
    // From here wake reaches the window; before this a wake has no target and is dropped.
    wakeTarget_.store(window_.get());

    // The initial size stands unless a window manager exists to change it through screenSize.
    int32_t width = UUII::IUUIWindowManager::kInitialWidth;
    int32_t height = UUII::IUUIWindowManager::kInitialHeight;
    UUII::IUUIMGR* owner = UUII::getUuiThreadOwner();
    UUII::IUUIWindowManager* windows = owner != nullptr ? owner->getWindowManager() : nullptr;
    if (windows != nullptr) windows->screenSize(width, height);
    const Position at = initialPosition(width, height);
    // A negative coordinate is raised to 0, each on its own: a stored position of (-8, 40) opens
    // the window at (0, 40).
    TQX_CHECK(window_->create(windowTitle(), width, height, at.x < 0 ? 0 : at.x, at.y < 0 ? 0 : at.y));

    const peg::PegRectangle rect = peg::PegRectangle::sized(0, 0, width, height);
    switch (kBytesPerPixel) {
        case 1:
            screen_ = std::make_unique<CPegWinScreen8Bit>(rect, *window_);
            break;
        case 2:
            screen_ = std::make_unique<CPegWinScreen16Bit>(rect, *window_);
            break;
        case 3:
            screen_ = std::make_unique<CPegWinScreen24Bit>(rect, *window_);
            break;
        default:
            screen_ = std::make_unique<CPegWinScreen32Bit>(rect, *window_);
            break;
    }
    // Screen, queue and manager are all registered before the first paint and before buildWindow,
    // so code reached from either finds them through the kit's globals.
    peg::setPegScreen(screen_.get());
    queue_ = std::make_unique<UUII::CTqxPegMessageQueue>(*thread);
    peg::setPegMessageQueue(queue_.get());
    manager_ = std::make_unique<peg::PegPresentationManager>(rect);
    peg::setPresentationManager(manager_.get());
    // The widgets' deferred area is drawn whenever the thread runs dry.
    UUII::IUUIWinMsgAdapter::setRedrawFlush(&UIF::CUIFWidget::flushInvalidArea);

    window_->startTicks(kTickMs);
    window_->setCursor(display::Cursor::Arrow);
    // The first picture, as the window's first paint asks for it: painted now, as the window is
    // shown, so that it does not wait in the queue to draw again what the window's build drew.
    peg::PegMessage firstPaint;
    firstPaint.type = peg::kMsgDraw;
    firstPaint.target = manager_.get();
    manager_->message(firstPaint);
    if (windows != nullptr) windows->buildWindow();

    // Set before the pending token is released: a token that confirmWhenRunning gets from now on
    // is not kept, as nothing would release it after this point.
    running_.store(true);
    pendingToken_.release();
    token.release();
    manager_->execute();
    running_.store(false);
    // The flush is a static hook shared through the base class, so it is taken back once the loop
    // no longer runs.
    UUII::IUUIWinMsgAdapter::setRedrawFlush(nullptr);
}

// Centres the window, then lets each stored coordinate replace its own half. A desktop of 1920 by
// 1080 and a window of 800 by 480 give (560, 300); with only yTopLeft stored as 50 the result is
// (560, 50). When the desktop size is unknown the registry is not read and (20, 20) stands.
CWinMsgAdapter::Position CWinMsgAdapter::initialPosition(int32_t width, int32_t height) {
    Position at{20, 20};
    if (auto desktop = window_->desktopSize()) {
        at.x = (desktop->first - width) / 2;
        at.y = (desktop->second - height) / 2;
        platform::RegistryStore& registry = registry_ != nullptr ? *registry_ : platform::RegistryStore::instance();
        readCoordinate(registry, "xTopLeft", at.x);
        readCoordinate(registry, "yTopLeft", at.y);
    }
    return at;
}

// Takes the first title it finds: the window manager's, then the system's version text, then the
// application's.
std::string CWinMsgAdapter::windowTitle() {
    UUII::IUUIMGR* owner = UUII::getUuiThreadOwner();
    if (owner != nullptr) {
        if (const char* title = owner->getWindowManager()->getTitle()) return title;
    }
    if (SYMI::ISystemMGR* system = SYMI::ISystemMGR::findInstance()) return system->getVersionInfo().toString();
    return VER::CVersionInfo::application().toString();
}

// Before the loop runs, a copy of the token is kept for run to release, which holds the
// confirmation back until then. Once it runs, nothing is kept.
void CWinMsgAdapter::confirmWhenRunning(SYMI::CConfirmationTokenPtr token) {
    if (!running_.load()) pendingToken_ = token;
    token.release();
}

void CWinMsgAdapter::wake() {
    if (display::HostWindow* window = wakeTarget_.load()) window->wake();
}

void CWinMsgAdapter::flushRedraw() {
    IUUIWinMsgAdapter::flushRedraw();
    // Comes after the base class's flush, so that the picture includes what that flush has drawn.
    writePendingScreenPng();
}

// Blocks for one event, then takes whatever else is ready without blocking, so a burst of input is
// handled in one go. A wake only ends the wait and has no event to handle.
void CWinMsgAdapter::waitForInput(UUII::CUUIWinThread&) {
    // The thread wakes for the kit's next due timer, not for every tick.
    window_->wantTick(queue_ ? queue_->ticksUntilDue() : 0);
    const Event first = window_->wait();
    if (first.kind != Event::Kind::Wake) handle(first);
    while (auto more = window_->poll())
        if (more->kind != Event::Kind::Wake) handle(*more);
}

void CWinMsgAdapter::push(const peg::PegMessage& message) {
    // Before run has made the queue there is nowhere to put a message, and it is dropped.
    if (queue_) queue_->push(message);
}

void CWinMsgAdapter::fold(const peg::PegMessage& message) {
    if (queue_) queue_->fold(message);
}

bool CWinMsgAdapter::deliveryOpen() const { return MSGI::IMsgChannel::isDeliveryStarted(); }

void CWinMsgAdapter::handle(const Event& event) {
    // Happens once, at the first event of whatever kind, and only writes a trace line.
    if (gestureConfigPending_) {
        gestureConfigPending_ = false;
        trace(TCSI::TL_INFO, "Calling SetGestureConfig...");
    }
    switch (event.kind) {
        case Event::Kind::CloseRequest:
            // The program's orderly end; the loop ends in the terminate step.
            if (CloseHandler handler = gCloseHandler.load()) {
                handler();
            } else if (SYMI::ISystemMGR* system = SYMI::ISystemMGR::findInstance()) {
                system->requestTermination();
            }
            break;
        case Event::Kind::Moved:
            storePosition();
            break;
        case Event::Kind::Expose: {
            // The redraw is queued for the manager rather than painted here, so it takes its turn
            // among the other messages.
            peg::PegMessage redraw;
            redraw.type = peg::kMsgDraw;
            redraw.target = manager_.get();
            push(redraw);
            break;
        }
        case Event::Kind::Tick:
            // One tick per period passed; without timers the rest change nothing.
            for (int32_t i = 0; queue_ && i < std::max(event.repeat, 1) && queue_->timerCount() > 0; ++i)
                queue_->timerTick();
            break;
        case Event::Kind::KeyDown:
        case Event::Kind::KeyUp:
        case Event::Kind::Text:
            onKey(event);
            break;
        case Event::Kind::Gesture:
            onGesture(event);
            break;
        case Event::Kind::MouseMove:
        case Event::Kind::ButtonDown:
        case Event::Kind::ButtonUp:
        case Event::Kind::Wheel:
            onMouse(event);
            break;
        case Event::Kind::Wake:
            break;
    }
}

void CWinMsgAdapter::storePosition() {
    // An adapter that is no longer the current one must not overwrite the stored position.
    if (current() != this || !window_) return;
    const auto [x, y] = window_->position();
    platform::RegistryStore& registry = registry_ != nullptr ? *registry_ : platform::RegistryStore::instance();
    registry.createKey(kRegistryKey);
    // The cast keeps the bits of a negative coordinate: -8 is stored as 4294967288, and
    // readCoordinate turns it back into -8.
    registry.setDword(kRegistryKey, "xTopLeft", static_cast<uint32_t>(x));
    registry.setDword(kRegistryKey, "yTopLeft", static_cast<uint32_t>(y));
}

// The live adapter does not hand a touch to the kit: it sends it out as a pointing-state message,
// and the kit message is made when that message comes back (onMsgPDCPointingStateChanged), so
// that recorders, the host and scripts see the same touches as the screen. Any other adapter
// puts the kit message straight into its queue.
void CWinMsgAdapter::onMouse(const Event& event) {
    const bool adapter = current() == this;
    peg::PegMessage m;
    m.point = peg::PegPoint::of(event.x, event.y);
    switch (event.kind) {
        case Event::Kind::MouseMove:
            // A move to the same point ends here, before the cursor lookup, so repeated reports
            // cost no walk through the widgets and send nothing.
            if (event.x == lastMouseX_ && event.y == lastMouseY_) return;
            lastMouseX_ = event.x;
            lastMouseY_ = event.y;
            updateCursor();
            if (adapter) {
                // While delivery is not open the move is not sent, yet the last position and the
                // cursor are already up to date.
                if (deliveryOpen()) send(PDCI::CMsgPDCPointingStateChanged::Moved, 1, event.x, event.y);
            } else {
                m.type = peg::kMsgPointerMove;
                m.data = keyState_;
                fold(m);
            }
            return;
        case Event::Kind::ButtonDown:
        case Event::Kind::ButtonUp: {
            const bool down = event.kind == Event::Kind::ButtonDown;
            if (adapter) {
                if (deliveryOpen())
                    send(
                        down ? PDCI::CMsgPDCPointingStateChanged::Pressed : PDCI::CMsgPDCPointingStateChanged::Released,
                        1, event.x, event.y);
            } else {
                // Captured from press to release, so that the release is still reported when the
                // pointer has left the window.
                if (window_) window_->captureMouse(down);
                m.type = down ? peg::kMsgPointerDown : peg::kMsgPointerUp;
                m.data = keyState_;
                push(m);
            }
            return;
        }
        case Event::Kind::Wheel:
            m.type = peg::kMsgZoom;
            // Only the sign of the delta counts, not its size: a delta above 0 zooms by 1.2,
            // others by 0.8. The message goes straight to the queue for every adapter.
            m.setFloat(event.delta > 0 ? 1.2f : 0.8f);
            push(m);
            return;
        default:
            return;
    }
}

void CWinMsgAdapter::onKey(const Event& event) {
    // A missing repeat count is taken as one key stroke.
    const int32_t repeat = event.repeat > 0 ? event.repeat : 1;
    auto pushRepeated = [&](const std::optional<peg::PegMessage>& message) {
        if (!message) return;
        for (int32_t i = 0; i < repeat; ++i) push(*message);
    };
    if (event.kind == Event::Kind::Text) {
        // Each byte is translated once and then pushed repeat times, so the text "ab" with a
        // repeat of 3 gives a, a, a, b, b, b. The cast keeps bytes above 127 from turning
        // negative.
        for (const char c : event.text) pushRepeated(translateKey(static_cast<uint8_t>(c), true, 0, event.modifiers));
        return;
    }
    pushRepeated(translateKey(0, event.kind == Event::Kind::KeyDown, event.key, event.modifiers));
}

// Joins the host's separate key and text events. For the letter a, the key down has neither code
// nor character and yields nothing; the text event then brings 97, which makes the key-down
// message and is remembered; the key up, again without a character, takes 97 from lastChar_ and
// clears it. An empty result means there is nothing to push.
std::optional<peg::PegMessage> CWinMsgAdapter::translateKey(uint8_t character, bool keyDown, int32_t virtualKey,
                                                            uint32_t modifiers) {
    // Updated even when no message results, because onMouse puts the same state into its pointer
    // messages.
    keyState_ = kitKeyState(modifiers);
    peg::PegMessage m;
    m.user[0] = static_cast<int16_t>(keyState_);
    m.type = keyDown ? peg::kMsgKeyDown : peg::kMsgKeyUp;
    int32_t code = kitKeyCode(virtualKey);
    // kitKeyCode gives 0 for key 9, so with Control held the code is set here and does not wait
    // for a character. Without Control the key takes the ordinary path.
    if (virtualKey == 9 && (modifiers & Event::kControl)) code = 9;
    if (code == 0) {
        if (character != 0) {
            code = character;
        } else if (!keyDown && lastChar_ != 0) {
            code = lastChar_;
            // Cleared after one use, so a second key up without a new character yields nothing.
            lastChar_ = 0;
        } else {
            // A key down of an ordinary key: its character follows.
            return std::nullopt;
        }
    }
    if (keyDown) {
        lastChar_ = static_cast<uint8_t>(code & 0xFF);
        if (code == 24) {
            m.type = peg::kMsgCut;
        } else if (code == 3) {
            m.type = peg::kMsgCopy;
            // The screen's picture is written to a file here, in addition to the copy message the
            // kit gets.
            copyScreen();
        } else if (code == 22) {
            m.type = peg::kMsgPaste;
        } else if (code == 601) {
            if (modifiers & Event::kShift)
                m.type = peg::kMsgPaste;
            else if (modifiers & Event::kControl)
                m.type = peg::kMsgCopy;
        }
    }
    // With Alt held, the codes from kitKeyCode's table are held back, since they all start at 600;
    // plain characters fit in a byte and still pass.
    if ((modifiers & Event::kAlt) && code >= 256) return std::nullopt;
    m.data = static_cast<uint32_t>(code);
    return m;
}

// Turns a host gesture into one kit message, or, for a one-finger pan, into a pointing-state
// message. Nothing is done for an adapter that is not current or while delivery is closed, and the
// last gesture position then stays as it was.
void CWinMsgAdapter::onGesture(const Event& event) {
    trace(TCSI::TL_INFO, "DecodeGesture");
    if (current() != this || !deliveryOpen()) return;
    const bool begin = event.phase == Event::GesturePhase::Begin;
    const bool end = event.phase == Event::GesturePhase::End;
    peg::PegMessage m;
    m.point = peg::PegPoint::of(event.x, event.y);
    // The distance since the previous gesture event. Subtracting in 64 bits cannot overflow, and
    // the clamp then fits the result into the message's 16-bit field: a jump of 40000 arrives as
    // 32767.
    m.user[0] = peg::clampToInt16(int64_t{event.x} - lastGestureX_);
    m.user[1] = peg::clampToInt16(int64_t{event.y} - lastGestureY_);
    m.setFloat(0.0f);
    // This local hides the send method, which is why the calls below are written this->send.
    bool send = true;
    switch (event.gesture) {
        case Event::GestureKind::Zoom:
            trace(TCSI::TL_INFO, "GID_ZOOM");
            m.type = begin ? peg::kMsgZoomBegin : end ? peg::kMsgZoomEnd : peg::kMsgZoom;
            // A factor of 1 leaves the size as it is; it stands in at the start of the gesture and
            // when the host reports 0.
            m.setFloat(begin || event.value == 0.0f ? 1.0f : event.value);
            break;
        case Event::GestureKind::Pan:
            trace(TCSI::TL_INFO, "GID_PAN");
            // A value other than 0 makes it a kit pan message that carries the value; 0 marks the
            // one-finger case below.
            if (event.value != 0.0f) {
                m.type = begin ? peg::kMsgPanBegin : end ? peg::kMsgPanEnd : peg::kMsgPan;
                m.setFloat(event.value);
                break;
            }
            // One finger: a touch, sent out as a pointing-state message and made a kit message
            // when it comes back.
            send = false;
            if (begin) {
                this->send(PDCI::CMsgPDCPointingStateChanged::Pressed, 1, event.x, event.y);
            } else if (end) {
                // A release is sent even if the finger has not moved; only the steps in between
                // are skipped when the point is unchanged.
                this->send(PDCI::CMsgPDCPointingStateChanged::Released, 1, event.x, event.y);
            } else if (event.x != lastGestureX_ || event.y != lastGestureY_) {
                this->send(PDCI::CMsgPDCPointingStateChanged::Moved, 1, event.x, event.y);
            }
            break;
        case Event::GestureKind::Rotate:
            trace(TCSI::TL_INFO, "GID_ROTATE");
            m.type = begin ? peg::kMsgRotateBegin : end ? peg::kMsgRotateEnd : peg::kMsgRotate;
            // The begin message and the one right after it carry 0, and the host's angle is passed
            // on from then on. A begin followed by values 0.5 and 0.7 reaches the kit as 0, 0 and
            // 0.7.
            if (begin) {
                rotateStarting_ = true;
            } else if (rotateStarting_) {
                rotateStarting_ = false;
            } else {
                m.setFloat(event.value);
            }
            break;
        case Event::GestureKind::TwoFingerTap:
            trace(TCSI::TL_INFO, "GID_TWOFINGERTAP");
            m.type = peg::kMsgTwoFingerTap;
            break;
    }
    if (send) push(m);
    // Stored for every kind of gesture, as the next event's distance and the one-finger move check
    // start from here.
    lastGestureX_ = event.x;
    lastGestureY_ = event.y;
}

void CWinMsgAdapter::updateCursor() {
    if (!manager_ || !window_) return;
    bool hand = false;
    // Starts at the thing under the pointer and climbs through its parents, so a child shows the
    // hand when any thing around it has the status. No thing at the point gives the arrow.
    for (peg::PegThing* thing = manager_->thingAt(peg::PegPoint::of(lastMouseX_, lastMouseY_)); thing != nullptr;
         thing = thing->parent()) {
        if (thing->hasStatus(peg::kStatusHandCursor)) {
            hand = true;
            break;
        }
    }
    window_->setCursor(hand ? display::Cursor::Hand : display::Cursor::Arrow);
}

// A touch coming back: the pointing-state message that onMouse and onGesture sent (or that a
// recorder, the host or a script sent) becomes the kit's pointer message here.
void CWinMsgAdapter::onMsgPDCPointingStateChanged(const PDCI::CMsgPDCPointingStateChanged& message) {
    peg::PegMessage m;
    m.point = peg::PegPoint::of(message.getPositionX(), message.getPositionY());
    m.user[0] = peg::clampToInt16(int64_t{message.getDeltaX()});
    m.user[1] = peg::clampToInt16(int64_t{message.getDeltaY()});
    switch (message.getAction()) {
        case PDCI::CMsgPDCPointingStateChanged::Released:
            // Remembered because a move message does not say here whether the button is down; the
            // Moved case reads it for its data.
            buttonDown_ = false;
            m.type = peg::kMsgPointerUp;
            m.data = 0;
            break;
        case PDCI::CMsgPDCPointingStateChanged::Pressed:
            buttonDown_ = true;
            m.type = peg::kMsgPointerDown;
            m.data = 1;
            break;
        case PDCI::CMsgPDCPointingStateChanged::Moved:
            m.type = peg::kMsgPointerMove;
            m.data = buttonDown_ ? 1 : 0;
            // Moves go through fold and return early, so they skip the trace line written for
            // presses and releases.
            fold(m);
            return;
        default:
            return;
    }
    auto writer = trace.writer(TCSI::TL_INFO);
    if (BTI::ITypedWriter* w = writer.get())
        *w << "Kit message " << int32_t{m.type} << " at (" << int32_t{m.point.x} << ", " << int32_t{m.point.y} << ")";
    push(m);
}

// Pictures the root window's area when there is one, else the whole screen.
void CWinMsgAdapter::copyScreen() {
    if (!screen_) return;
    peg::PegRectangle area = screen_->screenRect();
    if (UUII::IUUIMGR* owner = UUII::getUuiThreadOwner()) {
        if (peg::PegThing* root = owner->getWindowManager()->rootWindow()) area = root->realRect();
    }
    std::string folder = copyFolder_;
    // A folder set on the adapter wins over the file factory's working folder. If neither gives
    // one, the bare file name is used, which resolves against the process's current directory.
    if (folder.empty()) {
        if (auto* files = dynamic_cast<FSAWin32::CFileAccessFactory*>(FSAI::IAbstractFactory::getInstance()))
            folder = files->workingFolder();
    }
    const std::string path = folder.empty() ? std::string(kScreenCopyFile) : folder + "/" + kScreenCopyFile;
    // The callback holds its own copy of the path, so it does not depend on this method's local
    // still being there when it runs.
    writeScreenPng(*screen_, area, path, [path] {
        auto writer = trace.writer(TCSI::TL_INFO);
        if (BTI::ITypedWriter* w = writer.get()) *w << "Screen copied to " << path.c_str();
    });
}

// The path is stored before the flag is raised, so whoever sees the flag finds this path or a
// newer one. Two requests before the next flush make one picture, in the file named last. The wake
// brings an idle UI thread round to that flush.
void CWinMsgAdapter::requestScreenPng(const std::string& path) {
    {
        std::lock_guard<std::mutex> guard(gPngLock);
        gPngPath = path;
    }
    gPngRequested.store(true);
    if (UUII::CUUIWinThread* thread = UUII::CUUIWinThread::findInstance()) thread->wakeAdapter();
}

void CWinMsgAdapter::writePendingScreenPng() {
    // The screen is tested first, so a request made before the screen exists keeps its flag and is
    // served later. The exchange reads and clears the flag in one step: a request that arrives
    // while the picture is being written raises it again and is not lost.
    if (!screen_ || !gPngRequested.exchange(false)) return;
    std::string path;
    {
        std::lock_guard<std::mutex> guard(gPngLock);
        path = gPngPath;
    }
    if (!path.empty()) writeScreenPng(*screen_, screen_->screenRect(), path);
}

}  // namespace UUIWin32
