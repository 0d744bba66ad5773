/*
 * Shows the frame buffer in an X11 window through SDL and turns SDL's events into the program's
 * own. open() brings up the library, create() then makes the window, and the destructor shuts down
 * all of SDL. wait() and poll() ask the tick grid first, then the pending queue, then SDL, whose
 * events translate() appends to that queue as none, one or two entries. The touch fields of the
 * state carry a two-finger gesture from one SDL event to the next.
 */
#include "displaysdl/sdldisplay.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "display/tickgrid.h"
#include "displaysdl/xthreads.h"
#include "platform/clock.h"
#include "platform/keyboard.h"

namespace displaysdl {

using display::DisplayEvent;
using Kind = DisplayEvent::Kind;

struct SdlDisplay::State {
    // The five SDL pointers are owned here and freed by the display's destructor. Each may still
    // be null, because create() can stop halfway.
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Cursor* arrow = nullptr;
    SDL_Cursor* hand = nullptr;
    uint32_t wakeEvent = 0;  // the user event of a wake
    display::TickGrid ticks;
    // The size given to create(), needed to turn SDL's touch positions, which run from 0 to 1,
    // into window coordinates.
    int32_t width = 0;
    int32_t height = 0;
    // Two fingers: a gesture under way, and a tap candidate.
    bool gesture = false;
    DisplayEvent::GestureKind kind = DisplayEvent::GestureKind::Pan;
    // Set by the first two-finger movement after the second finger lands; it rules out a tap.
    bool moved = false;
    // SDL's event time in milliseconds at which the second finger landed.
    uint32_t twoDownAt = 0;
    int32_t fingers = 0;
};

namespace {

// Why the last open on the thread gave no display.
thread_local std::string tOpenFailure;

// Copies the reason at once, since SDL's error text lives in storage that the clean-up at the end
// of open() frees. The null it returns lets a caller report and leave in one statement.
std::unique_ptr<SdlDisplay> failed(const char* why) {
    tOpenFailure = why != nullptr && *why != '\0' ? why : "no reason given";
    return nullptr;
}

constexpr uint32_t kTapMs = 300;

// Folds SDL's left and right variants into one bit each: either Shift key sets kShift. The state
// is the one SDL holds at the time of the call, not one stored with an event.
uint32_t modifiersNow() {
    const SDL_Keymod mod = SDL_GetModState();
    uint32_t bits = 0;
    if (mod & KMOD_SHIFT) bits |= DisplayEvent::kShift;
    if (mod & KMOD_CTRL) bits |= DisplayEvent::kControl;
    if (mod & KMOD_ALT) bits |= DisplayEvent::kAlt;
    if (mod & KMOD_CAPS) bits |= DisplayEvent::kCapsLock;
    if (mod & KMOD_NUM) bits |= DisplayEvent::kNumLock;
    return bits;
}

}  // namespace

SdlDisplay::SdlDisplay() : state_(std::make_unique<State>()) {}

std::unique_ptr<SdlDisplay> SdlDisplay::open() {
    // What the library keeps for the opening thread (its error text, say) goes when open returns,
    // and again when the display closes (on the same thread): no thread end frees it.
    struct ThreadData {
        ~ThreadData() { SDL_TLSCleanup(); }
    } threadData;
    // Xlib serves several threads (the control window's, this one and those that wake the window): threads first.
    // Only an X display: probing the other video drivers without one prints and leaks.
    tOpenFailure.clear();
    // An empty variable counts as unset, so no connection is tried in either case.
    const char* x = std::getenv("DISPLAY");
    if (x == nullptr || *x == '\0') return failed("no X display is set");
    // A static, so Xlib is prepared once per process, and a later open() reuses the first result.
    static const bool threads = initialiseXThreads();
    if (!threads) return failed("Xlib has no threads");
    // Both hints have to be in place before the video subsystem starts and the window gets its
    // surface, because SDL reads them then.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // The software renderer draws into the window's own X image, never through GL (below).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return failed(SDL_GetError());
    std::unique_ptr<SdlDisplay> display(new SdlDisplay());
    display->state_->wakeEvent = SDL_RegisterEvents(1);
    // SDL answers with all bits set when no user event number is left. The display made above is
    // then destroyed on return, which also quits SDL; the error text has been copied by that time.
    if (display->state_->wakeEvent == static_cast<uint32_t>(-1)) return failed(SDL_GetError());
    return display;
}

// The text belongs to the calling thread, so it must be read on the thread that called open().
// After a successful open() it is empty, as each call clears it first.
const std::string& SdlDisplay::openFailure() { return tOpenFailure; }

SdlDisplay::~SdlDisplay() {
    // Goes from the dependent object to the one it depends on: the texture belongs to the
    // renderer, and the renderer draws into the window.
    if (state_->texture != nullptr) SDL_DestroyTexture(state_->texture);
    if (state_->renderer != nullptr) SDL_DestroyRenderer(state_->renderer);
    if (state_->window != nullptr) SDL_DestroyWindow(state_->window);
    if (state_->arrow != nullptr) SDL_FreeCursor(state_->arrow);
    if (state_->hand != nullptr) SDL_FreeCursor(state_->hand);
    // The whole library: its core keeps allocations (events, hints) that only the full quit frees.
    SDL_Quit();
    // Comes last, since the calls above may themselves use SDL's data for this thread.
    SDL_TLSCleanup();
}

bool SdlDisplay::create(const std::string& title, int32_t width, int32_t height, int32_t x, int32_t y) {
    State& s = *state_;
    // A failure at any step below returns false and leaves what was made so far in the state,
    // where the destructor finds it.
    s.window = SDL_CreateWindow(title.c_str(), x, y, width, height, SDL_WINDOW_SHOWN);
    if (s.window == nullptr) return false;
    // The software renderer: the window shows one picture, copied when it changes. GL would load
    // the display's GL driver, which is unloaded at the end with its memory still allocated, and
    // the leak check of the sanitizer build would report it.
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    if (s.renderer == nullptr) return false;
    // The texture has the size of the window and keeps the whole picture, so present() can update
    // one rectangle and still redraw everything. The format is 32 bits a pixel with the top byte
    // unused.
    s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (s.texture == nullptr) return false;
    s.width = width;
    s.height = height;
    // A missing cursor does not fail the creation; setCursor() then leaves the current shape
    // alone.
    s.arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    s.hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    // SDL sends text events only while text input is on, and the typed characters in translate()
    // come from those.
    SDL_StartTextInput();
    return true;
}

std::optional<std::pair<int32_t, int32_t>> SdlDisplay::desktopSize() {
    SDL_DisplayMode mode;
    // Asks about the first display only, whichever one the window is on.
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return std::nullopt;
    return std::make_pair(mode.w, mode.h);
}

std::pair<int32_t, int32_t> SdlDisplay::position() {
    int x = 0;
    int y = 0;
    // Before create() there is no window to ask, and the answer is 0, 0.
    if (state_->window != nullptr) SDL_GetWindowPosition(state_->window, &x, &y);
    return {x, y};
}

void SdlDisplay::present(const display::Area& area, const uint32_t* pixels, int32_t stride) {
    State& s = *state_;
    if (s.texture == nullptr || area.isEmpty()) return;
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    // The stride counts pixels: with a stride of 640, an area at x 10, y 2 starts at pixel 1290.
    // SDL wants its pitch in bytes, hence the factor 4 below.
    const uint32_t* first = pixels + static_cast<size_t>(area.y) * stride + area.x;
    SDL_UpdateTexture(s.texture, &rect, first, stride * 4);
    // The whole texture is copied, not just the changed rectangle, because SDL does not promise
    // that the back buffer keeps its content after a present.
    SDL_RenderCopy(s.renderer, s.texture, nullptr, nullptr);
    SDL_RenderPresent(s.renderer);
}

// Asks the grid for the periods that passed and packs them into one tick event. The count is
// capped because repeat is signed while the grid counts unsigned.
std::optional<DisplayEvent> SdlDisplay::takeTick(bool waited) {
    const uint32_t periods = state_->ticks.take(platform::clock::counter(), waited);
    if (periods == 0) return std::nullopt;
    DisplayEvent tick = DisplayEvent::of(Kind::Tick);
    tick.repeat = static_cast<int32_t>(std::min<uint32_t>(periods, INT32_MAX));
    return tick;
}

DisplayEvent SdlDisplay::wait() {
    bool waited = false;
    for (;;) {
        // The periods that passed come before the input that followed them.
        if (auto tick = takeTick(waited)) return *tick;
        // One SDL event can leave two entries, such as a key and its character, so the rest of the
        // last one is handed out before SDL is asked again.
        if (!pending_.empty()) {
            DisplayEvent event = pending_.front();
            pending_.pop_front();
            return event;
        }
        SDL_Event event;
        if (const std::optional<uint64_t> due = state_->ticks.dueUs()) {
            const uint64_t now = platform::clock::counter();
            // Rounded up: a wait that ends early only waits again.
            const uint64_t ms = *due > now ? (*due - now + 999) / 1000 : 0;
            if (SDL_WaitEventTimeout(&event, static_cast<int>(std::min<uint64_t>(ms, INT32_MAX))) != 0)
                translate(&event);
        } else {
            // If SDL reports an error, a wake is returned, so the caller gets control back instead
            // of looping here.
            if (SDL_WaitEvent(&event) == 0) return DisplayEvent::of(Kind::Wake);
            translate(&event);
        }
        // The event may have translated to nothing, a right click for instance; the loop then goes
        // on waiting. From here on a tick counts all the periods that passed, not just one.
        waited = true;
    }
}

std::optional<DisplayEvent> SdlDisplay::poll() {
    // Nothing was waited for, so the periods passed since the last call count as one tick.
    if (auto tick = takeTick(false)) return tick;
    SDL_Event event;
    while (pending_.empty() && SDL_PollEvent(&event) != 0) translate(&event);
    if (pending_.empty()) return std::nullopt;
    DisplayEvent next = pending_.front();
    pending_.pop_front();
    return next;
}

// Pushes an event of the registered type into SDL's own queue, which other threads may do, and so
// ends a wait inside SDL. The only state it reads is the event number set in open().
void SdlDisplay::wake() {
    SDL_Event event{};
    event.type = state_->wakeEvent;
    SDL_PushEvent(&event);
}

void SdlDisplay::setCursor(display::Cursor cursor) {
    SDL_Cursor* shape = cursor == display::Cursor::Hand ? state_->hand : state_->arrow;
    if (shape != nullptr) SDL_SetCursor(shape);
}

// While captured, SDL goes on reporting the mouse outside the window, so a drag that leaves it
// still gets its moves and its button release.
void SdlDisplay::captureMouse(bool on) { SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE); }

void SdlDisplay::startTicks(uint32_t periodMs) { state_->ticks.start(periodMs, platform::clock::counter()); }

void SdlDisplay::wantTick(uint32_t ticks) { state_->ticks.want(ticks); }

// Maps an SDL key code to a Windows virtual-key number, or 0 for a key not listed. Letters give
// their capital's code and digits their own: SDLK_c gives 67, SDLK_F3 gives 114. Left and right
// modifier keys share one number.
int32_t SdlDisplay::virtualKeyOf(int32_t key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + (key - SDLK_F1);
    switch (key) {
        case SDLK_DELETE:
            return 46;
        case SDLK_INSERT:
            return 45;
        case SDLK_HOME:
            return 36;
        case SDLK_END:
            return 35;
        case SDLK_PAGEUP:
            return 33;
        case SDLK_PAGEDOWN:
            return 34;
        case SDLK_UP:
            return 38;
        case SDLK_DOWN:
            return 40;
        case SDLK_LEFT:
            return 37;
        case SDLK_RIGHT:
            return 39;
        case SDLK_LALT:
        case SDLK_RALT:
            return 18;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return 17;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return 16;
        case SDLK_CAPSLOCK:
            return 20;
        case SDLK_NUMLOCKCLEAR:
            return 144;
        case SDLK_SCROLLLOCK:
            return 145;
        case SDLK_TAB:
            return 9;
        case SDLK_RETURN:
            return 13;
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_ESCAPE:
            return 27;
        case SDLK_SPACE:
            return 32;
        default:
            return 0;
    }
}

// Decodes one UTF-8 sequence at a time and writes one byte for each character the code page has.
// Characters outside it are dropped without a substitute, so the result can be empty for text that
// was not.
std::string SdlDisplay::toWindows1252(const std::string& utf8) {
    // Windows-1252 0x80-0x9F by code point.
    static const struct {
        uint32_t codePoint;
        uint8_t byte;
    } kHigh[] = {{0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
                 {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
                 {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
                 {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
                 {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F}};
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<uint8_t>(utf8[i]);
        // The leading bits give the length: 110 starts two bytes, 1110 three, 11110 four. A
        // continuation byte in this place gives 0.
        const size_t length = lead < 0x80         ? 1
                              : (lead >> 5) == 6  ? 2
                              : (lead >> 4) == 14 ? 3
                              : (lead >> 3) == 30 ? 4
                                                  : 0;
        // A bad lead byte or a sequence cut off by the end stops the conversion; what was
        // converted before it is still returned.
        if (length == 0 || i + length > utf8.size()) break;
        // The mask keeps the payload bits of the lead byte, 0x1F for two bytes. So C3 A9 gives 3,
        // then 3 * 64 + 0x29 = 0xE9; E2 82 AC gives 0x20AC, which the table turns into 0x80.
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<uint8_t>(utf8[i + k]) & 0x3F);
        i += length;
        // In these two ranges the code page and Unicode agree, so the code is the byte itself.
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            out.push_back(static_cast<char>(code));
            continue;
        }
        for (const auto& high : kHigh)
            if (high.codePoint == code) out.push_back(static_cast<char>(high.byte));
    }
    return out;
}

// Takes a void pointer to an SDL_Event. Events of no interest leave the queue unchanged, which
// both callers allow for by looping.
void SdlDisplay::translate(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    State& s = *state_;
    // Compared outside the switch because the number is assigned at run time and cannot be a case
    // label.
    if (e.type == s.wakeEvent) {
        pending_.push_back(DisplayEvent::of(Kind::Wake));
        return;
    }
    switch (e.type) {
        case SDL_QUIT:
            pending_.push_back(DisplayEvent::of(Kind::CloseRequest));
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) pending_.push_back(DisplayEvent::of(Kind::CloseRequest));
            if (e.window.event == SDL_WINDOWEVENT_MOVED)
                pending_.push_back(DisplayEvent::of(Kind::Moved, e.window.data1, e.window.data2));
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) pending_.push_back(DisplayEvent::of(Kind::Expose));
            return;
        case SDL_MOUSEMOTION:
            pending_.push_back(DisplayEvent::of(Kind::MouseMove, e.motion.x, e.motion.y));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Only the left button is passed on; a press or release of another one vanishes here.
            if (e.button.button != SDL_BUTTON_LEFT) return;
            pending_.push_back(DisplayEvent::of(e.type == SDL_MOUSEBUTTONDOWN ? Kind::ButtonDown : Kind::ButtonUp,
                                                e.button.x, e.button.y));
            return;
        case SDL_MOUSEWHEEL: {
            int x = 0;
            int y = 0;
            // The position is asked for separately, as the wheel fields read here give only the
            // steps.
            SDL_GetMouseState(&x, &y);
            DisplayEvent wheel = DisplayEvent::of(Kind::Wheel, x, y);
            // With a flipped direction SDL reports the opposite sign, so -1 becomes 1 and positive
            // still means away from the user. Purely sideways scrolling gives 0 steps and is
            // dropped.
            const int32_t steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            wheel.delta = static_cast<float>(steps);
            if (steps != 0) pending_.push_back(wheel);
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const uint32_t modifiers = modifiersNow();
            // Passed on for key-ups as well, so that letting go of Control is noticed too.
            platform::setControlKeyDown((modifiers & DisplayEvent::kControl) != 0);
            DisplayEvent key = DisplayEvent::of(e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp);
            key.key = virtualKeyOf(e.key.keysym.sym);
            key.modifiers = modifiers;
            // Auto-repeat arrives from SDL as further key-down events, and each of them is queued
            // on its own with a count of 1.
            key.repeat = 1;
            pending_.push_back(key);
            if (e.type != SDL_KEYDOWN) return;
            // The characters SDL gives no text for: control letters and the editing keys.
            const int32_t sym = e.key.keysym.sym;
            char character = 0;
            // Control with a letter gives that letter's place in the alphabet, so Control+C gives
            // 3. The key event is already in the queue, so the character follows it.
            if ((modifiers & DisplayEvent::kControl) && sym >= SDLK_a && sym <= SDLK_z)
                character = static_cast<char>(sym - SDLK_a + 1);
            else if (sym == SDLK_RETURN || sym == SDLK_BACKSPACE || sym == SDLK_ESCAPE || sym == SDLK_TAB)
                character = static_cast<char>(sym == SDLK_RETURN      ? 13
                                              : sym == SDLK_BACKSPACE ? 8
                                              : sym == SDLK_ESCAPE    ? 27
                                                                      : 9);
            if (character != 0) {
                DisplayEvent text = DisplayEvent::of(Kind::Text);
                text.text = std::string(1, character);
                text.modifiers = modifiers;
                pending_.push_back(text);
            }
            return;
        }
        case SDL_TEXTINPUT: {
            DisplayEvent text = DisplayEvent::of(Kind::Text);
            text.text = toWindows1252(e.text.text);
            text.modifiers = modifiersNow();
            // Text with no character in the code page converts to nothing and makes no event.
            if (!text.text.empty()) pending_.push_back(text);
            return;
        }
        case SDL_FINGERDOWN:
            // Reaching two fingers starts a new tap candidate: its time runs from here, and an
            // earlier movement is forgotten.
            if (++s.fingers == 2) {
                s.twoDownAt = e.tfinger.timestamp;
                s.moved = false;
            }
            return;
        case SDL_FINGERUP: {
            const int32_t before = s.fingers;
            // Stops at 0, so a finger lifted without a counted landing cannot make the count
            // negative.
            s.fingers = s.fingers > 0 ? s.fingers - 1 : 0;
            // The gesture ends when two fingers become one; lifting a third finger leaves it under
            // way.
            if (before != 2) return;
            const int32_t x = static_cast<int32_t>(e.tfinger.x * static_cast<float>(s.width));
            const int32_t y = static_cast<int32_t>(e.tfinger.y * static_cast<float>(s.height));
            if (s.gesture) {
                DisplayEvent end = DisplayEvent::of(Kind::Gesture, x, y);
                end.phase = DisplayEvent::GesturePhase::End;
                end.gesture = s.kind;
                // The end carries a value that changes nothing: factor 1 for a zoom, 0 degrees for
                // a rotation. A pan gets 1, the same as in its other steps.
                end.value = s.kind == DisplayEvent::GestureKind::Zoom ? 1.0f : 0.0f;
                if (s.kind == DisplayEvent::GestureKind::Pan) end.value = 1;
                pending_.push_back(end);
                s.gesture = false;
            } else if (!s.moved && e.tfinger.timestamp - s.twoDownAt <= kTapMs) {
                DisplayEvent tap = DisplayEvent::of(Kind::Gesture, x, y);
                tap.gesture = DisplayEvent::GestureKind::TwoFingerTap;
                pending_.push_back(tap);
            }
            return;
        }
        case SDL_MULTIGESTURE: {
            if (e.mgesture.numFingers != 2) return;
            s.moved = true;
            DisplayEvent g =
                DisplayEvent::of(Kind::Gesture, static_cast<int32_t>(e.mgesture.x * static_cast<float>(s.width)),
                                 static_cast<int32_t>(e.mgesture.y * static_cast<float>(s.height)));
            // SDL gives the turn since its last event in radians: 0.02 becomes about 1.15 degrees.
            const float degrees = e.mgesture.dTheta * 180.0f / static_cast<float>(M_PI);
            if (!s.gesture) {
                // The gesture keeps the kind its first step shows.
                s.kind = std::fabs(e.mgesture.dDist) >= 0.002f ? DisplayEvent::GestureKind::Zoom
                         : std::fabs(degrees) >= 0.5f          ? DisplayEvent::GestureKind::Rotate
                                                               : DisplayEvent::GestureKind::Pan;
            }
            // Has to read the flag before the next line sets it, or no gesture would report a
            // beginning.
            g.phase = s.gesture ? DisplayEvent::GesturePhase::Update : DisplayEvent::GesturePhase::Begin;
            s.gesture = true;
            g.gesture = s.kind;
            // The values are steps, not totals: a distance change of 0.01 gives the factor 1.01
            // for this event alone.
            if (s.kind == DisplayEvent::GestureKind::Zoom)
                g.value = 1.0f + e.mgesture.dDist;
            else if (s.kind == DisplayEvent::GestureKind::Rotate)
                g.value = degrees;
            else
                g.value = 1;  // two fingers: never the one-finger pan
            pending_.push_back(g);
            return;
        }
        default:
            return;
    }
}

}  // namespace displaysdl
