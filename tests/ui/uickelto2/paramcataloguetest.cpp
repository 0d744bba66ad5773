/*
 * Checks how a parameter argument in layout text becomes a catalogue number, and which fault text
 * comes back when it can't. The first test puts single arguments to a ParamCatalogue built from a
 * few lines of text. The second runs generateSetup on the project's data files, looks for the
 * resulting numbers in the generated tables, then breaks one argument at a time in a copy of the
 * layout and expects the run to fail.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "paramcatalogue.h"
#include "setuptables.h"
#include "tablewords.h"

namespace uickelto2_tests {

namespace {

// A file that can't be opened gives a Source with empty text, not a failure here, so it shows up
// only in what the caller does with it.
uitables::Source dataFile(const std::string& name, const std::string& file) {
    std::ifstream in(TQX_SOURCE_DIR "/data/" + file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return {name, text.str()};
}

// The fault the argument gives, "" for none; its number in `number`.
std::string readArgument(const uitables::ParamCatalogue& catalogue, const std::string& written, bool optional,
                         int32_t& number) {
    // The name and the 7 passed below as the line make up the "layout:7:" that the expected faults
    // start with.
    const uitables::Source layout{"layout", ""};
    try {
        // When the call throws, the assignment never happens and the caller's number keeps its
        // value.
        number = optional ? catalogue.numberOrNone(layout, 7, written, " (in template t)")
                          : catalogue.number(layout, 7, written, " (in template t)");
        return "";
    } catch (const uitables::Fault& fault) {
        return fault.text;
    }
}

}  // namespace

// A parameter argument of any family: its catalogue name is its number; a number, a name the
// catalogue lacks and "none" where the verb needs the parameter stop the build at the line, a
// number with the name to write.
TEST(ParamCatalogue, AParameterIsReadByItsCatalogueNameOnly) {
    // 619 and SEW_DISTORTION_Z are left out on purpose: the cases use them as an unknown number
    // and an unknown name.
    const uitables::ParamCatalogue catalogue(
        {"catalogue", "id,name,type,flags\n617,SEW_DISTORTION_X,3,11\n618,SEW_DISTORTION_Y,3,11\n# a note\n"});
    const struct {
        const char* written;
        bool optional;  // none allowed
        int32_t number;
        const char* fault;
    } cases[] = {
        {"SEW_DISTORTION_X", false, 617, ""},
        {" SEW_DISTORTION_Y ", true, 618, ""},
        {"none", true, -1, ""},
        {"617", false, 0, "layout:7: parameter 617 is written by number: write SEW_DISTORTION_X (in template t)"},
        {"618", true, 0, "layout:7: parameter 618 is written by number: write SEW_DISTORTION_Y (in template t)"},
        {"619", false, 0, "layout:7: unknown parameter 619 (in template t)"},
        {"617.0", false, 0, "layout:7: unknown parameter 617.0 (in template t)"},
        {"SEW_DISTORTION_Z", false, 0, "layout:7: unknown parameter SEW_DISTORTION_Z (in template t)"},
        {"sew_distortion_x", false, 0, "layout:7: unknown parameter sew_distortion_x (in template t)"},
        {"none", false, 0, "layout:7: unknown parameter none (in template t)"},
        {"-1", true, 0, "layout:7: no parameter is written none, not -1 (in template t)"},
        {"", false, 0, "layout:7: unknown parameter  (in template t)"},
    };
    for (const auto& c : cases) {
        int32_t number = 0;
        EXPECT_EQ(readArgument(catalogue, c.written, c.optional, number), c.fault) << c.written;
        // The number counts only where no fault is expected; the 0 in the fault cases is never
        // compared.
        if (*c.fault == '\0') {
            EXPECT_EQ(number, c.number) << c.written;
        }
    }
}

// The setup screens take their parameters by name in the verbs of their own, through a
// template's arguments too: the tables hold the numbers.
TEST(ParamCatalogue, TheSetupScreensVerbsNameTheirParameters) {
    // Each call reads the files afresh, so a case's edit to its layout can't reach the next case.
    const auto inputs = [] {
        return uitables::SetupInputs{dataFile("bitmaps", "ui/bitmaps-setup.txt"),
                                     dataFile("looks", "ui/looks-setup.txt"), dataFile("layout", "ui/layout-setup.txt"),
                                     dataFile("catalogue", "param-catalogue.csv"),
                                     dataFile("pictures", "ui/pictures.csv")};
    };
    uitables::SetupOutputs out;
    std::string error;
    ASSERT_TRUE(uitables::generateSetup(inputs(), out, error)) << error;
    // This refers into out, which the loop below hands to generateSetup again, so the table checks
    // have to come before it.
    const std::string& tables = out.tree.tables;
    EXPECT_NE(tables.find("TableVerb::kSaveParams, TableModel::kNone, 0, -1, -1, {133.0f, 134.0f,"), std::string::npos);
    // Parameters are stored as floats and none as -1: the arguments
    // "EBY_MODULE_CORRECTION_OFFSET_X, -5, none, 0" correspond to 133, -5, -1, 0.
    EXPECT_NE(tables.find("TableVerb::kIncrement, TableModel::kNone, 0, -1, -1, {133.0f, -5.0f, -1.0f, 0.0f,"),
              std::string::npos);
    const struct {
        const char* from;
        const char* to;
        const char* fault;
    } cases[] = {
        {"saveParams(EBY_MODULE_CORRECTION_OFFSET_X,", "saveParams(133,",
         "parameter 133 is written by number: write EBY_MODULE_CORRECTION_OFFSET_X"},
        {"EBY_MODULE_CORRECTION_OFFSET_X, -5, none, 0)", "133, -5, none, 0)",
         "parameter 133 is written by number: write EBY_MODULE_CORRECTION_OFFSET_X (in template arrow"},
        {"EBY_MODULE_CORRECTION_OFFSET_X, -5, none, 0)", "EBY_MODULE_CORRECTION_OFFSET_X, -5, -1, 0)",
         "no parameter is written none, not -1 (in template arrow"},
    };
    for (const auto& c : cases) {
        uitables::SetupInputs in = inputs();
        const size_t at = in.layout.text.find(c.from);
        // Without this stop, a layout that no longer holds the text would make replace throw on
        // npos.
        ASSERT_NE(at, std::string::npos) << c.from;
        // Only the first occurrence is changed, and the replacement may differ in length from what
        // it replaces.
        in.layout.text.replace(at, std::string(c.from).size(), c.to);
        EXPECT_FALSE(uitables::generateSetup(in, out, error)) << c.to;
        // Searching backwards from position 0 can match only there, so this tests that the error
        // starts with "layout:".
        EXPECT_EQ(error.rfind("layout:", 0), 0u) << error;
        // A substring is enough because the line number before it and the rest of the template
        // note after it depend on the layout file.
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

}  // namespace uickelto2_tests
