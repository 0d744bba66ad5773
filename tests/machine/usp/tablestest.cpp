#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pari/cvariant.h"
#include "support/servicetable.h"
#include "support/tracecapture.h"
#include "usp/cdefaulterrortable.h"
#include "usp/cdefaultpropertydescriptiontable.h"
#include "usp/celementdefaultfactory.h"
#include "usp/cerrormanager.h"
#include "usp/uspparamids.h"

namespace usp_tests {

using namespace USP;

namespace {

const std::string kRule = std::string(50, '=') + "\r\n";

struct Handler : IErrorHandler {
    void handleError(int32_t code, const char* info) override { seen.push_back("E" + std::to_string(code) + info); }
    void handleError(int32_t code, int32_t id, const char* info) override {
        seen.push_back("E" + std::to_string(code) + "/" + std::to_string(id) + info);
    }
    void handleError(int32_t code, int32_t id) override {
        seen.push_back("E" + std::to_string(code) + "/" + std::to_string(id));
    }
    void handleError(int32_t code, const MMU::CRcPtr<PARI::CParameter>& p) override {
        seen.push_back("E" + std::to_string(code) + (p.isNull() ? "null" : "p"));
    }
    void handleError(int32_t code) override { seen.push_back("E" + std::to_string(code)); }
    void handleWarning(int32_t code, const char*) override { seen.push_back("W" + std::to_string(code)); }
    void handleWarning(int32_t code, int32_t, const char*) override { seen.push_back("W" + std::to_string(code)); }
    void handleWarning(int32_t code, int32_t) override { seen.push_back("W" + std::to_string(code)); }
    void handleWarning(int32_t code, const MMU::CRcPtr<PARI::CParameter>&) override {
        seen.push_back("W" + std::to_string(code));
    }
    void handleWarning(int32_t code) override { seen.push_back("W" + std::to_string(code)); }
    std::vector<std::string> seen;
};

}  // namespace

TEST(ErrorTable, TextsAndFallbacks) {
    CDefaultErrorTable* table = CDefaultErrorTable::getInstance();
    EXPECT_EQ(table, CDefaultErrorTable::getInstance());
    struct Case {
        bool error;
        int32_t code;
        const char* text;
    };
    const Case cases[] = {
        {true, 1, "This file cannot be loaded"},
        {true, 9, "A segment needs at least 2 actions"},
        {true, 25, "Invalid request, because the processor is not initialized (no valid combination!?)"},
        {true, 58, "approval test failed"},
        {true, 12, "unknown error"},
        {true, 0, "unknown error"},
        {true, 59, "unknown error"},
        {false, 1, "This file cannot be reset completely"},
        {false, 10, "Coordinates in X-direction are ignored for securing stitches."},
        {false, 11, "unknown warning"},
        {false, 0, "unknown warning"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.error ? table->getErrorText(c.code) : table->getWarningText(c.code)) << c.code;
    table->addError(1, "another text");
    EXPECT_EQ("This file cannot be loaded", table->getErrorText(1));
}

TEST(ErrorManager, TracesWithoutHandlerAndForwardsToTheLastHandler) {
    testsupport::TraceCapture trace;
    CErrorManager manager;
    manager.handleError(9);
    manager.handleWarning(3, 196, "C || P");
    EXPECT_TRUE(trace.contains("USP/Error/Default> unknown error   itsErrorHandler is NULL !!!!!!"));
    EXPECT_TRUE(trace.contains("USP/Warning/Default> unknown warning   itsErrorHandler is NULL !!!!!!"));

    manager.setErrorTable(CDefaultErrorTable::getInstance());
    trace.clear();
    manager.handleError(9, "Segment");
    manager.handleError(12);
    EXPECT_TRUE(
        trace.contains("USP/Error/Default> A segment needs at least 2 actions   itsErrorHandler is NULL !!!!!!"));
    EXPECT_TRUE(trace.contains("USP/Error/Default> unknown error   itsErrorHandler is NULL !!!!!!"));

    Handler first;
    Handler second;
    manager.setErrorHandler(&first);
    manager.setErrorHandler(&second);
    manager.handleError(17, 196, "C");
    manager.handleError(5, MMU::CRcPtr<PARI::CParameter>());
    manager.handleWarning(4);
    EXPECT_TRUE(first.seen.empty());
    EXPECT_EQ((std::vector<std::string>{"E17/196C", "E5null", "W4"}), second.seen);

    manager.setErrorHandler(nullptr);
    trace.clear();
    manager.handleWarning(5);
    EXPECT_TRUE(trace.contains("Cannot determine sewable range   itsErrorHandler is NULL !!!!!!"));

    const std::string& text = manager.getErrorText(1);
    manager.getErrorText(2);
    EXPECT_EQ("This file cannot be saved", text) << "one buffer per kind";
}

TEST(DescriptionTable, LastTextWinsAndUnknownIdsGetTheFallback) {
    CDefaultPropertyDescriptionTable table;
    for (int32_t id : {0, -1, 1})
        EXPECT_EQ("(no description available for this property)", table.getPropertyDescription(id));
    table.setPropertyDescription(1, "first");
    table.setPropertyDescription(1, "second");
    table.setPropertyDescription(2, "second");
    EXPECT_EQ("second", table.getPropertyDescription(1));
    table.setPropertyDescription(2, "third");
    EXPECT_EQ("second", table.getPropertyDescription(1));
}

TEST(DefaultFactory, LevelTablesAnswerTheirDefaults) {
    CElementDefaultFactory* factory = CElementDefaultFactory::getInstance();
    EXPECT_TRUE(factory->getDefaultPatternProperty(SEW_COMBINATION_NUMBER).isNull());
    struct Case {
        int32_t level;
        int32_t id;
        double value, min, max;
    };
    const Case cases[] = {
        {1, SEW_COMBINATION_NUMBER, 99, 0, 99999},
        {1, SEW_MAX_SPEED, 2147483647.0, 100, 2147483647.0},
        {3, SEW_BREAK_AT_END, 1, 0, 3},
        {2, SEW_BASELINE_POSITION, 2.2, -100, 100},
        {3, SEW_HIDDEN_SEGMENT, 1, 0, 1},
        {4, SEW_ACTION_SKIP, 1, 1, 1},
        {2, SEW_PATTERN_HAS_SIDEWAY_MOTION, 1, 1, 1},
        {3, SEW_SEGMENT_HAS_SELECTIVE_BALANCE_Y, 1, 1, 1},
        {2, SEW_PATTERN_ZOOM_X, 1.0, 0.01, 100},
        {2, SEW_PATTERN_TAPERING_CENTER_LINE_POSITION, -1, -1, 1},
        {3, SEW_ELONGATION_STYLE, 2, 1, 2},
        {2, SEW_PATTERN_CUTTING_SPACE_WIDTH, 0.37, 0, 10},
    };
    for (const Case& c : cases) {
        MMU::CRcPtr<PARI::CParameter> p = c.level == 1   ? factory->getDefaultCombinationProperty(c.id)
                                          : c.level == 2 ? factory->getDefaultPatternProperty(c.id)
                                          : c.level == 3 ? factory->getDefaultSegmentProperty(c.id)
                                                         : factory->getDefaultActionProperty(c.id);
        ASSERT_FALSE(p.isNull()) << c.id;
        EXPECT_NEAR(c.value, p->getValue(PARI::CParameter::DEFAULT, false)->asDouble(), 1e-4) << c.id;
        EXPECT_NEAR(c.min, p->getMinValue()->asDouble(), 1e-4) << c.id;
        EXPECT_NEAR(c.max, p->getMaxValue()->asDouble(), 1e-4) << c.id;
        EXPECT_FALSE(p->isLayerSet(PARI::CParameter::TEMP));
    }
    EXPECT_EQ(2, factory->getDefaultCombinationProperty(SEW_MAX_SPEED)->getValue(0, false)->getType());
    EXPECT_EQ("(nameless author)",
              factory->getDefaultCombinationProperty(SEW_DESIGN_AUTHOR)->getMinValue()->asString());
    EXPECT_EQ("(ToDo: description for nameless author)",
              factory->getDefaultPatternProperty(SEW_DESIGN_AUTHOR)->getValue(0, false)->asString());
    EXPECT_EQ("", factory->getDefaultPatternProperty(TQX_NEEDLE_ACCESSORIES)->getMaxValue()->asString());

    // Clones are independent.
    MMU::CRcPtr<PARI::CParameter> a = factory->getDefaultSegmentProperty(SEW_BALANCE_X);
    MMU::CRcPtr<PARI::CParameter> b = factory->getDefaultSegmentProperty(SEW_BALANCE_X);
    EXPECT_NE(a.get(), b.get());
    a->setTempFloat(0.25F);
    EXPECT_FALSE(b->isLayerSet(PARI::CParameter::TEMP));
    EXPECT_FALSE(factory->getDefaultSegmentProperty(SEW_BALANCE_X)->isLayerSet(PARI::CParameter::TEMP));

    std::vector<int32_t> ids;
    factory->getDefaultActionKeys().toVector(ids);
    EXPECT_EQ((std::vector<int32_t>{SEW_THREAD_TENSION, SEW_ACTION_ALLOW_ADJUST_Y, SEW_BREAK_AT_END, SEW_ACTION_SKIP,
                                    SEW_ACTION_HAS_TO_BE_Y_BALANCED, SEW_ACTION_HAS_TO_BE_X_BALANCED,
                                    SEW_THREAD_TENSION_STRATEGY, SEW_THREAD_TENSION_STRATEGY_DIRECTIONAL_SEWING}),
              ids);
    factory->getDefaultCombinationKeys().toVector(ids);
    EXPECT_EQ(17u, ids.size());
    factory->getDefaultPatternKeys().toVector(ids);
    EXPECT_EQ(78u, ids.size());
    factory->getDefaultSegmentKeys().toVector(ids);
    EXPECT_EQ(33u, ids.size());
}

TEST(DefaultFactory, FunctionDescriptionsKeepTheirLayout) {
    CElementDefaultFactory* factory = CElementDefaultFactory::getInstance();
    EXPECT_EQ(kRule +
                  "RPT-0100: counted repetition of the combination (on level Combination)\r\n\r\n"
                  "  Activation:\r\n\r\n    SEW_COMBINATION_REPEAT_COUNT (required) on level Combination\r\n\r\n"
                  "  Control links:\r\n\r\n    SEW_COMBINATION_REPEAT_COUNT on level Combination\r\n\r\n"
                  "  State outputs:\r\n\r\n    SEW_COMBINATION_REPEAT_REMAINDER on level Combination\r\n\r\n",
              factory->getPropertyDescription(SEW_COMBINATION_REPEAT_COUNT));
    EXPECT_EQ(kRule +
                  "OFG-0700: restrict scaling in X-direction for a pattern (on level Pattern)\r\n\r\n"
                  "  Activation:\r\n\r\n    SEW_SCALE_X_RESTRICTION (optional) on level Pattern\r\n\r\n"
                  "  Control links:\r\n\r\n    (none)\r\n\r\n"
                  "  State outputs:\r\n\r\n    SEW_SCALE_X_RESTRICTION on level Pattern\r\n\r\n" +
                  kRule +
                  "OFG-0710: restrict scaling in X-direction for a segment (on level Segment)\r\n\r\n"
                  "  Activation:\r\n\r\n    SEW_SCALE_X_RESTRICTION (optional) on level Segment\r\n\r\n"
                  "  Control links:\r\n\r\n    (none)\r\n\r\n"
                  "  State outputs:\r\n\r\n    SEW_SCALE_X_RESTRICTION on level Segment\r\n\r\n",
              factory->getPropertyDescription(SEW_SCALE_X_RESTRICTION));
    const std::string activation =
        "  Activation:\r\n\r\n    SEW_THREAD_TENSION_STRATEGY (optional) on level Combination\r\n";
    EXPECT_EQ(kRule + "OFI-0510: set thread-tension strategy for the combination (on level Combination)\r\n\r\n" +
                  activation + "\r\n  State outputs:\r\n\r\n    (none)\r\n\r\n" + kRule +
                  "OFI-0520: set thread-tension strategy for a pattern (on level Pattern)\r\n\r\n" + activation +
                  "\r\n  State outputs:\r\n\r\n    (none)\r\n\r\n" + kRule +
                  "OFI-0530: set thread-tension strategy for a segment (on level Segment)\r\n\r\n" + activation +
                  "    (none)\r\n\r\n" + kRule +
                  "OFI-0540: set thread-tension for an action (on level Action)\r\n\r\n" + activation +
                  "    (none)\r\n\r\n\r\n",
              factory->getPropertyDescription(SEW_THREAD_TENSION_STRATEGY));

    const std::string& breakAtEnd = factory->getPropertyDescription(SEW_BREAK_AT_END);
    EXPECT_EQ(0u, breakAtEnd.find(kRule + "FAB-0230: automatic fade and break for an action (on level Action)\r\n"));
    EXPECT_LT(breakAtEnd.find("FAB-0200"), breakAtEnd.find("FAB-0210"));
    EXPECT_LT(breakAtEnd.find("FAB-0210"), breakAtEnd.find("FAB-0220"));
    EXPECT_EQ(factory->getPropertyDescription(TQX_PRESSER_FOOT_RECOMMENDATION),
              factory->getPropertyDescription(TQX_PRESSER_FOOT_ACCESSORIES));
    EXPECT_NE(std::string::npos, factory->getPropertyDescription(DQP_INSERT_SECURING_STITCHES)
                                     .find("OFS-0410: insert DQP securing stitches immediately on active Stitch"));
    EXPECT_EQ("(no description available for this property)",
              factory->getPropertyDescription(SEW_COMBINATION_REPEAT_REMAINDER));

    // 58 keys, 52 texts; entering them twice keeps one per key.
    factory->createFunctionDescriptions();
    std::vector<std::string> texts;
    int32_t keys = 0;
    for (int32_t id = 0; id < 700; ++id) {
        const std::string& text = factory->getPropertyDescription(id);
        if (text[0] != '=') continue;
        ++keys;
        if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
    }
    EXPECT_EQ(58, keys);
    EXPECT_EQ(52u, texts.size());
}

}  // namespace usp_tests
