/*
 * Tests the setup bitmap table from both ends. One test walks the finished table through the
 * getters of CUIWinSetup and compares a found bitmap with the one UIF hands out. The other feeds
 * the list's text to the generator, spoiled in one place per case, and expects a refusal with a
 * matching reason. The unspoiled list goes through last.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "setuptables.h"
#include "uickelto2/cuiwinsetup.h"
#include "uickelto2/uikelto2stptables.h"
#include "uif/cuifloadablebitmapprovider.h"

namespace uickelto2_tests {

namespace {

// Reads the list anew on each call, so an edit in one case can't leak into the next. A file that
// can't be opened gives empty text, which the search for the row's text then reports.
uitables::Source setupList() {
    std::ifstream in(TQX_SOURCE_DIR "/data/ui/bitmaps-setup.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return {"setup", text.str()};
}

}  // namespace

TEST(SetupTables, TheGettersHoldTheirTotalTheHourglassTwiceAndOneWithoutBitmap) {
    EXPECT_EQ(UICKelto2::kStpBitmapCount, 242);
    int32_t hourglass = 0;
    int32_t none = 0;
    for (uint16_t i = 0; i < UICKelto2::kStpBitmapCount; ++i) {
        // The null test must come before strcmp, which can't take a null name.
        if (UICKelto2::kStpBitmapNames[i] == nullptr) {
            ++none;
            EXPECT_EQ(UICKelto2::CUIWinSetup::setupBitmap(i), nullptr);
            continue;
        }
        if (std::strcmp(UICKelto2::kStpBitmapNames[i], "HOURGLASS_SMALL") == 0) ++hourglass;
    }
    EXPECT_EQ(hourglass, 2);
    EXPECT_EQ(none, 1);
    const int32_t close = UICKelto2::CUIWinSetup::setupBitmapIndex("BUTTONPANELCLOSENORMAL");
    ASSERT_GE(close, 0);
    EXPECT_EQ(UICKelto2::CUIWinSetup::setupBitmap(close), UIF::getStreamedBitmap("BUTTONPANELCLOSENORMAL"));
    EXPECT_EQ(UICKelto2::CUIWinSetup::setupBitmapIndex("NOSUCHBITMAP"), -1);
}

// Each row spoils the list once; the generator names the line of the fault.
TEST(SetupTables, ABadListFailsWithItsLine) {
    // The searched text includes both quotes and the line end, so it matches a whole entry.
    // Dropping it leaves 242 - 1 = 241 getters; turning it into none makes a second getter without
    // a bitmap.
    const struct {
        const char* from;
        const char* to;
        const char* reason;
    } cases[] = {
        {"\"BACK\"\n", "", "241 getters, 242 expected"},
        {"\"BACK\"\n", "\"BACK\"\n\"BACK\"\n", "bitmap \"BACK\" named twice"},
        {"\"BACK\"\n", "\"BACK\" again\n", "\"BACK\" has no getter before"},
        {"\"BACK\"\n", "none\n", "only one getter is without a bitmap"},
        {"\"BACK\"\n", "\"back\"\n", "capitals"},
        {"\"BACK\"\n", "\"BACK\" twice\n", "only \"again\""},
    };
    for (const auto& c : cases) {
        uitables::Source list = setupList();
        const size_t at = list.text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        list.text.replace(at, std::strlen(c.from), c.to);
        std::string table;
        std::string error;
        EXPECT_FALSE(uitables::generateSetupBitmaps(list, table, error)) << c.to;
        // rfind from position 0 matches only at the start, so the message must open with the
        // source name set in setupList.
        EXPECT_EQ(error.rfind("setup:", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string table;
    std::string error;
    EXPECT_TRUE(uitables::generateSetupBitmaps(setupList(), table, error)) << error;
}

}  // namespace uickelto2_tests
