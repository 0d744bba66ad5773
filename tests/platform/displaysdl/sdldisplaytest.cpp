#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "displaysdl/sdldisplay.h"

// The message-bus library that SDL2 opens keeps its global data to the end of the process, as it
// does in the program.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace displaysdl_tests {

using displaysdl::SdlDisplay;

TEST(SdlDisplay, TextBecomesWindows1252AndWhatItLacksIsDropped) {
    EXPECT_EQ(SdlDisplay::toWindows1252("abc"), "abc");
    EXPECT_EQ(SdlDisplay::toWindows1252("\xC3\xA4\xC3\x9F"), "\xE4\xDF");  // a umlaut, sharp s
    EXPECT_EQ(SdlDisplay::toWindows1252("\xE2\x82\xAC"), "\x80");          // euro sign
    EXPECT_EQ(SdlDisplay::toWindows1252("x\xE4\xB8\x80y"), "xy");          // a CJK character
    EXPECT_EQ(SdlDisplay::toWindows1252("\xF0\x9F\x98\x80!"), "!");        // outside the plane
    EXPECT_EQ(SdlDisplay::toWindows1252("ok\xE2\x82"), "ok");              // cut short
}

// SDL key codes (letters and control keys are their characters) as Windows virtual keys.
TEST(SdlDisplay, KeysBecomeVirtualKeys) {
    EXPECT_EQ(SdlDisplay::virtualKeyOf('a'), 'A');
    EXPECT_EQ(SdlDisplay::virtualKeyOf('z'), 'Z');
    EXPECT_EQ(SdlDisplay::virtualKeyOf('7'), '7');
    EXPECT_EQ(SdlDisplay::virtualKeyOf(127), 46);  // delete
    EXPECT_EQ(SdlDisplay::virtualKeyOf('\t'), 9);
    EXPECT_EQ(SdlDisplay::virtualKeyOf('\r'), 13);
    EXPECT_EQ(SdlDisplay::virtualKeyOf((1 << 30) | 58), 112);  // F1
    EXPECT_EQ(SdlDisplay::virtualKeyOf((1 << 30) | 69), 123);  // F12
    EXPECT_EQ(SdlDisplay::virtualKeyOf('['), 0);
}

// A display that does not open gives none, with the reason; the next open's reason is its own.
TEST(SdlDisplay, ADisplayThatDoesNotOpenTellsWhy) {
    const char* was = std::getenv("DISPLAY");
    const std::string kept = was != nullptr ? was : "";
    ::unsetenv("DISPLAY");
    EXPECT_EQ(SdlDisplay::open(), nullptr);
    EXPECT_EQ(SdlDisplay::openFailure(), "no X display is set");
    // A display number no server runs; no session bus is launched for the library.
    ::setenv("DISPLAY", ":251", 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    EXPECT_EQ(SdlDisplay::open(), nullptr);
    EXPECT_FALSE(SdlDisplay::openFailure().empty());
    EXPECT_NE(SdlDisplay::openFailure(), "no X display is set");
    if (was != nullptr)
        ::setenv("DISPLAY", kept.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
}

}  // namespace displaysdl_tests
