#pragma once
// Numbers of the kit: message types, status and style bits, fill and bitmap flags.
#include <cstdint>

namespace peg {

// Message types.
enum : uint16_t {
    kMsgClose = 6,  // ends a modal run and destroys the window
    kMsgHide = 7,
    kMsgShow = 8,
    kMsgPointerMove = 9,  // data 1 while the button is held; folded
    kMsgPointerDown = 10,
    kMsgPointerUp = 11,
    kMsgDraw = 14,         // addressed to the presentation manager: invalidate and draw everything
    kMsgClickable15 = 15,  // passed on to the widgets' own handling
    kMsgClickable16 = 16,
    kMsgClickable19 = 19,
    kMsgPressEnd = 20,  // end of a press without a click
    kMsgExit = 21,      // ends the innermost presentation-manager loop
    kMsgWake = 22,      // handled by no thing: a waiting loop comes round (an ended run returns)
    kMsgTimer = 31,     // data = timer id; folded
    kMsgKeyDown = 32,   // data = key code, user word 0 = key state
    kMsgKeyUp = 33,
    kMsgCut = 34,
    kMsgCopy = 35,
    kMsgPaste = 36,
    kMsgZoomBegin = 42,
    kMsgZoom = 43,  // also the wheel: 1.2 or 0.8
    kMsgZoomEnd = 44,
    kMsgRotateBegin = 45,
    kMsgRotate = 46,
    kMsgRotateEnd = 47,
    kMsgPanBegin = 48,
    kMsgPan = 49,
    kMsgPanEnd = 50,
    kMsgTwoFingerTap = 51,
    kMsgFirstSignal = 0x1000,  // a signal s reaches the parent as kMsgFirstSignal + s, data = the sender's id
    kMsgDestroy = 0x4000,      // the target destroys itself
};

constexpr bool isPointerMessage(uint16_t type) { return type >= kMsgPointerMove && type <= kMsgPointerUp; }
constexpr bool isGestureMessage(uint16_t type) { return type >= kMsgZoomBegin && type <= kMsgTwoFingerTap; }
constexpr bool isKeyMessage(uint16_t type) { return type >= kMsgKeyDown && type <= kMsgPaste; }

// Status word.
enum : uint16_t {
    kStatusVisible = 0x0001,
    kStatusClickable = 0x0404,
    kStatusTestPanel = 0x0018,
    kStatusSkipped = 0x0020,
    kStatusHandCursor = 0x0100,
    kStatusHasCapture = 0x0800,
    kStatusKeepsSiblingsShown = 0x2000,
    kStatusDialogLayer = 0x4000,
    kStatusStaysInFront = 0x8000,
};

// Style word: the kit reads only the bits of its own controls.
enum : uint16_t {
    kStyleClickOnPress = 0x0008,
};

// Styles of the kit's standard controls, as their users give them.
enum : uint16_t {
    kStyleNotebook = 0x0500,
    kStyleVertList = 0x0002,
    kStyleEditString = 0xA108,
    kStyleGroup = 0x8000,
    kStyleTextButton = 0x8080,
    kStyleTextButtonSmall = 0x808A,
    kStylePrompt = 0xA001,
    kStylePromptRight = 0xA021,
    kStylePromptList = 0xA041,
};

// Message-window styles.
enum : uint16_t {
    kMessageWindowError = 36,
    kMessageWindowNoIcon = 48,
};

// Window frame styles.
enum : uint8_t {
    kFrameNone = 0,
    kFrameThin = 1,    // one line in the frame colour
    kFrameRaised = 2,  // two lines, light above and left, dark below and right
};

// Signal mask: bit s enables signal s.
constexpr uint16_t signalBit(uint8_t signal) { return static_cast<uint16_t>(1u << signal); }
enum : uint8_t { kSignalClick = 8 };
// Signals of the standard controls: a list's selection changed, a string's text was edited, a
// notebook shows another page.
enum : uint8_t { kSignalSelect = 9, kSignalTextEdit = 10, kSignalPageSelect = 11 };

// Type byte of a thing.
enum : uint8_t {
    kTypeThing = 0,
    kTypeWindow = 1,
    kTypeDecoratedWindow = 2,
    kTypeDialog = 3,
    kTypeMessageWindow = 4,
    kTypePresentationManager = 5,
    kTypeWidget = 80,  // 'P': the program's framework widgets
};

// Fill flags of a colour set.
enum : uint8_t {
    kFillNone = 0x00,
    kFillPlain = 0x01,
    kFillPatternChecker = 0x21,  // background on every pixel whose x + y is even
    kFillPatternRows = 0x11,     // background on every even row
};

// Bitmap flags.
enum : uint8_t {
    kBitmapRgb24 = 0x02,  // 24-bit pixels stored red, green, blue
    kBitmapHasTransparentColour = 0x10,
    kBitmapOwnPalette = 0x80,
};

// Effects of a bitmap draw.
enum : uint8_t {
    kEffectNone = 0,
    kEffectDropShadow = 1,
    kEffectGreyed = 3,
};

// Kit timers count ticks of this length.
constexpr uint32_t kTimerTickMs = 50;

}  // namespace peg
