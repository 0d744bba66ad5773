// The parameter trace commands run through scripts: lines of scaled values,
// and session variables sampled into vector parameters on the manual tick.
#include <mutex>
#include <vector>

#include "cmdi/cmsgcmdoutput.h"
#include "parcmdfixture.h"
#include "support/poolcheck.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"

namespace pari_tests {

using namespace partest;
using namespace PARI;

namespace {

// Adds the two helpers the sampling tests need: changing a session variable, and reading back the
// vector announced from its samples.
class TraceCommands : public ScriptCommands {
protected:
    // drain() lets each change arrive before the next is made, so that quick changes in a row are
    // seen one by one.
    void set(const std::string& name, double value) {
        setVariable(name, value);
        threads.drain();
    }
    // A missing announcement or value gives {-1} instead of an empty vector, so a failed
    // comparison shows which of the two happened.
    std::vector<double> published(int32_t id) {
        CRcPtrConst<CParameter> p = CMsgPARParameterChanged::getCurrentParameter(id);
        if (p.isNull() || p->getValue(CParameter::TEMP, true) == nullptr) return {-1};
        return p->getValue(CParameter::TEMP, true)->getDoubleVector();
    }
};

// Factor2 is fixed at 1, so scaling is tested on the first value alone. The name UNDEF stands for
// no parameter.
std::string traceLine(const std::string& level, const std::string& text1, const std::string& name1,
                      const std::string& factor1, const std::string& text2, const std::string& name2) {
    return element("CCmdPARTraceParameter", field("Level", level) + field("Text1", text1) + field("ParamName1", name1) +
                                                field("Factor1", factor1) + field("Text2", text2) +
                                                field("ParamName2", name2) + field("Factor2", "1"));
}
// The sampled variable is always x; changes of other variables must therefore leave no samples.
std::string sample(const std::string& name, int size, int sampleTimeMs) {
    return element("CCmdPARVariableToTraceParameter", field("ParamName", name) + field("Variable", "x") +
                                                          field("Size", std::to_string(size)) +
                                                          field("SampleTimeMs", std::to_string(sampleTimeMs)));
}
std::string wait(int ms) { return element("CCmdWait", field("TimeoutMs", std::to_string(ms))); }

}  // namespace

TEST_F(TraceCommands, LinesShowScaledValuesAfterTheirTexts) {
    publish(69, new CVariant(int32_t{800}));
    publish(70, new CVariant(int32_t{2000000000}));
    threads.runOn(ownerThread, [&] { owner->publish(7, new CVariant(12.345f)); });
    publish(30, new CVariant(true));
    struct Case {
        const char* name;
        std::string script;
        std::string line;
    };
    // For a long the factor is cut to a whole number first: 0.5 becomes 0 and gives 0, and 2.9
    // becomes 2 and gives 1600, not 2320. The product is held at the int32 limit: 2000000000 * 2
    // gives 2147483647. A float keeps its fraction, so 12.345 * 2 prints 24.69. A first value that
    // is missing takes its text with it, which leaves " done" with its leading blank.
    const Case cases[] = {
        {"long and a closing text", traceLine("Error", "Speed:", "SEW_ELEMENT_PATTERN_INDEX", "1", "rpm", "UNDEF"),
         "Speed: 800 rpm"},
        {"long factor 0.5", traceLine("Error", "Speed:", "SEW_ELEMENT_PATTERN_INDEX", "0.5", "", "UNDEF"), "Speed: 0"},
        {"long factor 2.9", traceLine("Error", "Speed:", "SEW_ELEMENT_PATTERN_INDEX", "2.9", "", "UNDEF"),
         "Speed: 1600"},
        {"long held at int32", traceLine("Error", "Big:", "SEW_ELEMENT_SEGMENT_INDEX", "2", "", "UNDEF"),
         "Big: 2147483647"},
        {"float factor 2", traceLine("Error", "Scale:", "SEW_PATTERN_SCALE_Y", "2", "", "UNDEF"), "Scale: 24.69"},
        {"bool ignores the factor", traceLine("Error", "Adjust:", "SEW_ACTION_ALLOW_ADJUST_Y", "0", "", "UNDEF"),
         "Adjust: true"},
        {"two values", traceLine("Error", "a", "SEW_ELEMENT_PATTERN_INDEX", "1", "b", "SEW_ACTION_ALLOW_ADJUST_Y"),
         "a 800 b true"},
        {"no first value", traceLine("Error", "Speed:", "UNDEF", "1", "done", "UNDEF"), " done"},
        {"never announced", traceLine("Error", "Speed:", "TQX_CATALOG_NODE_SIZE", "1", "done", "UNDEF"), " done"},

    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh capture, so a line from an earlier case can't satisfy a later
        // one.
        testsupport::TraceCapture trace;
        EXPECT_EQ("ok", run(c.script));
        // The newline pins the end of the line. Without it, "Speed: 0" would also be found in a
        // line such as "Speed: 0.5".
        EXPECT_TRUE(trace.contains("CCmdPARTraceParameter: " + c.line + "\n")) << trace.text();
    }
    testsupport::TraceCapture trace;
    // An unknown parameter is reported in the trace but doesn't fail the script.
    EXPECT_EQ("ok", run(traceLine("Warning", "x", "NOPE", "1", "", "UNDEF")));
    EXPECT_EQ(1, trace.count("CCmdPARTraceParameter: Invalid Parameter: NOPE"));
    trace.clear();
    // Warning and any other level word (Info) stay below the script trace's default threshold.
    EXPECT_EQ("ok", run(traceLine("Warning", "Speed:", "SEW_ELEMENT_PATTERN_INDEX", "1", "", "UNDEF")));
    EXPECT_EQ("ok", run(traceLine("warning", "Speed:", "SEW_ELEMENT_PATTERN_INDEX", "1", "", "UNDEF")));
    // The level word is case sensitive, so "warning" counts as any other word. The scripts still
    // end with ok; the line is merely absent from the trace.
    EXPECT_FALSE(trace.contains("Speed: 800"));
}

// The line also goes out as the script's output, whatever the level.
TEST_F(TraceCommands, LinesAreSentAsScriptOutput) {
    // Lines are added when messages are delivered and read by the test's own thread, hence the
    // mutex around both.
    struct Output : CMDI::CMsgCMDOutput::CMsgCMDOutputReceiver {
        void onMsgCMDOutput(const CMDI::CMsgCMDOutput& message) override {
            std::lock_guard<std::mutex> guard(mutex);
            lines.push_back(message.getText());
        }
        std::mutex mutex;
        std::vector<std::string> lines;
    };
    Output* output = nullptr;
    // The receiver is created on the owner's thread and deleted there at the end, so that its life
    // stays on one thread.
    threads.runOn(ownerThread, [&] { output = new Output(); });
    publish(69, new CVariant(int32_t{800}));
    EXPECT_EQ("ok", run(traceLine("Warning", "Speed:", "SEW_ELEMENT_PATTERN_INDEX", "1", "rpm", "UNDEF")));
    EXPECT_EQ("ok", run(traceLine("Info", "Speed:", "UNDEF", "1", "", "UNDEF")));
    threads.drain();
    {
        std::lock_guard<std::mutex> guard(output->mutex);
        // The Warning line arrives here although the trace above drops it. The second script has
        // neither a value nor a closing text, and still sends its line, as an empty one.
        EXPECT_EQ(output->lines, (std::vector<std::string>{"Speed: 800 rpm", ""}));
    }
    threads.runOn(ownerThread, [&] { delete output; });
}

TEST_F(TraceCommands, SamplesAreAnnouncedAsVectors) {
    // Periodic from the start of the script: the newest 5.
    start(wait(1000) + sample("TR_UMS_SPEED", 5, 100));
    // Ten rounds of 10 ticks are 1000 ms, the length of the wait that keeps the script open. x
    // changes once per 100 ms period, so neighbouring samples differ by 1.
    for (int k = 1; k <= 10; ++k) {
        set("x", k);
        advance(10);
    }
    EXPECT_EQ("ok", result());
    const std::vector<double> periodic = published(484);
    ASSERT_EQ(5u, periodic.size());
    // Only the step between samples is checked, not the numbers themselves. The size of 5 shows
    // that older samples of the longer run were dropped.
    for (size_t i = 1; i < periodic.size(); ++i) EXPECT_EQ(periodic[i - 1] + 1, periodic[i]);

    // At each change of the variable only.
    start(wait(100) + sample("TR_PCS_PRESSURE_REAL", 0, 0));
    // Setting 2.0 a second time is no change and adds no sample, so four calls leave three values.
    // Neither does setting y.
    for (double v : {1.0, 2.0, 2.0, 3.0}) set("x", v);
    set("y", 9);
    // 10 ticks end the 100 ms wait; the sampling command is then executed and announces what it
    // has collected.
    advance(10);
    EXPECT_EQ("ok", result());
    EXPECT_EQ((std::vector<double>{1, 2, 3}), published(findParamId("TR_PCS_PRESSURE_REAL")));

    // "Size" below 0: each execute announces what came after the one before.
    start(element("CCmdRepeat", field("RepeatCount", "2") + field("AbortOnFailure", "1") +
                                    "<CommandRepeat v=\"CCmdComposite\"><Commands>" + wait(100) +
                                    sample("TR_UMS_SPEED", -1, 0) + "</Commands></CommandRepeat>"));
    set("x", 1);
    set("x", 2);
    advance(10);
    // The first round of the repeat announces 1 and 2. The second announces 3 alone, so the
    // samples are given up once they are announced.
    EXPECT_EQ((std::vector<double>{1, 2}), published(484));
    set("x", 3);
    advance(10);
    EXPECT_EQ("ok", result());
    EXPECT_EQ((std::vector<double>{3}), published(484));
}

TEST_F(TraceCommands, SamplingRefusalsAndLimits) {
    testsupport::TraceCapture trace;
    // This parameter is a vector too, but of longs. Samples are doubles, so a long vector is
    // refused by type and an unknown name by name.
    EXPECT_EQ("failed", run(sample("TQX_NEEDLE_TYPE_SIZES", 5, 0)));
    EXPECT_EQ("failed", run(sample("NOPE", 5, 0)));
    EXPECT_EQ(1, trace.count("CCmdPARVariableToTraceParameter: Not a VECT_DOUBLE Parameter: TQX_NEEDLE_TYPE_SIZES"));
    EXPECT_EQ(1, trace.count("CCmdPARVariableToTraceParameter: Invalid ParamName: NOPE"));
    // A period beyond the timer's reach is held at its longest (recorded at level Warning).
    EXPECT_EQ("ok", run(sample("TR_UMS_SPEED", 5, 700000)));
}

}  // namespace pari_tests
