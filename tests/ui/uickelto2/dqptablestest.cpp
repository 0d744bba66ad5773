/*
 * Runs the table generator uitables::generateDqp on the project's real data files and checks both
 * its results and its error messages. The helpers read the tables from the source tree into
 * memory, so a test can alter a table without touching the file. One test generates from the
 * unaltered tables and looks for expected lines in the output texts. The other spoils one table at
 * a time and expects generation to fail with a given reason. Both depend on the exact wording of
 * the data files, so an edit there may need one here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "dqptables.h"

namespace uickelto2_tests {

namespace {

// Keeps the name relative to data/, because the error check below compares messages with it. A
// file that can't be opened gives an empty text, not a failure at this point.
uitables::Source readTable(const std::string& name) {
    std::ifstream in(TQX_SOURCE_DIR "/data/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return {name, text.str()};
}

uitables::DqpInputs dqpTables() {
    // The members are filled by position; the empty braces stand for the layout list, which the
    // loop below fills.
    uitables::DqpInputs in{
        readTable("ui/bitmaps-dqp.txt"),  readTable("ui/looks-dqp.txt"), {},
        readTable("param-catalogue.csv"), readTable("ui/pictures.csv"),  readTable("ui/bitmaps-sewing.txt")};
    // The order matters: the empty suffix puts the tree, ui/layout-dqp.txt, at index 0, and
    // "-sewing" lands at index 2, where the bad-row test looks for it.
    for (const char* card : {"", "-statusbar", "-sewing", "-tension", "-pressure", "-help", "-needle", "-tutorial"})
        in.layout.push_back(readTable(std::string("ui/layout-dqp") + card + ".txt"));
    return in;
}

}  // namespace

TEST(DqpTables, TheProjectsTablesResolveAndHoldTheirTotals) {
    uitables::DqpOutputs out;
    std::string error;
    ASSERT_TRUE(uitables::generateDqp(dqpTables(), out, error)) << error;
    EXPECT_NE(out.tables.find("kDqpBitmapCount = 151;"), std::string::npos);
    EXPECT_NE(out.tables.find("kDqpLookCount = 153;"), std::string::npos);
    EXPECT_NE(out.looks.find("void aspectValueEditMinusButton(UIF::CUIFWidget* widget);"), std::string::npos);
    // Names the sewing screens or the manifest draw keep their one picture.
    EXPECT_EQ(out.pictures.find("\nSWGBACKGROUND,"), std::string::npos);
    // The leading newline ties the match to the start of a row, so a longer name with the same
    // ending can't satisfy it.
    EXPECT_NE(
        out.pictures.find("\nBUTTONSAAMODESWITCHDQPNORMAL,130,70,panel,D0DCE8 405468 A8BCD0,|FREE HAND,graphics\n"),
        std::string::npos);
    EXPECT_EQ(out.pictures.find("\nSTITCHLENGTHICON,"), std::string::npos);  // drawn for its look's room
    EXPECT_NE(out.pictures.find("\nBUTTONSLAUTO,70,79,"), std::string::npos);
}

// Each row spoils one table; the generator names the file and the line of the fault.
TEST(DqpTables, ABadRowFailsWithItsFileAndReason) {
    struct Case {
        int32_t table;  // 0 bitmaps, 1 looks, 2 the tree, 3 the sewing card
        // Must occur in the chosen table word for word; only its first occurrence is replaced.
        const char* from;
        const char* to;
        const char* reason;
    };
    const Case cases[] = {
        {0, "\"LOCK\"\n", "", "150 bitmaps, 151 expected"},
        {0, "\"BACK\"\n", "\"BACK\"\n\"BACK\"\n", "bitmap \"BACK\" named twice"},
        {0, "\"LOCK\"\n", "\"LOCK\" picture \"24,24,icon,405468 none D0DCE8,|\"\n",
         "\"LOCK\" has its picture already and keeps it"},
        {1, "look aspectHourglass\n", "look hourglass\n", "a look is named aspectName"},
        {1, "bg \"HOURGLASS_SMALL\"", "bg \"NOSUCH\"", "unknown bitmap \"NOSUCH\""},
        {1, "  1: bg \"BUTTONPATTERNREGULARDISABLED\"", "  1: frame 1; bg \"BUTTONPATTERNREGULARDISABLED\"",
         "a derived state gets no frame kind"},
        {2, "use tensionCard()", "use noSuchCard()", "unknown template noSuchCard"},
        {2, "use needleCard()", "use needleCard(1)", "template needleCard takes 0 arguments"},
        {2, "deck mainDeck 0 0 800 480 cards=6", "deck mainDeck 0 0 800 480 cards=5",
         "deck mainDeck has 6 cards, 5 expected"},
        {3, "param(SEW_SHOW_LENGTH_TYPE)", "param(SEW_NO_SUCH)", "unknown parameter SEW_NO_SUCH"},
        {3, "param(SEW_SHOW_LENGTH_TYPE)", "param(555)",
         "parameter 555 is written by number: write SEW_SHOW_LENGTH_TYPE"},
        {3, "look=aspectStatusRepeat", "look=aspectNoSuch",
         "unknown look aspectNoSuch (in template sewingCard, its line 111 of ui/layout-dqp-sewing.txt)"},
        {3, "template patternNumberDeck()", "panel - 0 0 60 43 look=aspectPlain\ntemplate patternNumberDeck()",
         "ui/layout-dqp-sewing.txt:139: the files after the first hold templates only"},
        {3, "selectCard(sideDeck, 1)", "selectCard(noDeck, 1)", "no widget noDeck"},
        {3, "value=200 look=aspectPlain", "value=200 look=aspectStatusRec", "widgets, 175 of them plain"},
        // The settings are spelt as in every family's tables: the old words and forms are refused.
        {3, "help=\"w5017\" repeat=auto", "help=\"w5017\" repeat", "a setting is key=value: repeat"},
        {3, "help=\"w5017\" repeat=auto", "help=\"w5017\" nostyle", "unknown setting nostyle"},
        {3, "help=\"w5017\" repeat=auto", "help=\"w5017\" step=1", "step is a value button's setting"},
    };
    // Each case starts from freshly read tables, so one fault can't carry over into the next.
    for (const Case& c : cases) {
        uitables::DqpInputs in = dqpTables();
        uitables::Source* table = c.table == 0   ? &in.bitmaps
                                  : c.table == 1 ? &in.looks
                                  : c.table == 2 ? &in.layout[0]
                                                 : &in.layout[2];
        const size_t at = table->text.find(c.from);
        // Stops the test when the data no longer holds the text; replacing at npos would throw
        // std::out_of_range.
        ASSERT_NE(at, std::string::npos) << c.from;
        table->text.replace(at, std::string(c.from).size(), c.to);
        uitables::DqpOutputs out;
        std::string error;
        EXPECT_FALSE(uitables::generateDqp(in, out, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // rfind from position 0 tests for a prefix. The tree's name is accepted too, since a fault
        // inside a card's template may be reported from the tree, with the card's own line given
        // in the reason, as for aspectNoSuch.
        EXPECT_EQ(error.rfind(table->name + ":", 0) == 0 || error.rfind("ui/layout-dqp.txt:", 0) == 0, true) << error;
    }
}

}  // namespace uickelto2_tests
