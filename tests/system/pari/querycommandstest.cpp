// The parameter query and check commands run through scripts: waiting checks
// and comparisons on the manual tick, values bound to session variables,
// range vectors and announcements made by a script.
#include "parcmdfixture.h"
#include "support/poolcheck.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"

#include "pari/ccmdparcheckparameter.h"
#include "pari/ccmdparparameterchanged.h"
#include "pari/parcmdsupport.h"

namespace pari_tests {

using namespace partest;
using namespace PARI;

namespace {

// It adds nothing to ScriptCommands and exists to give these tests a suite name of their own.
// GoogleTest refuses a suite that mixes TEST and TEST_F, so the tests below that need no script
// runner use other suite names.
class QueryCommands : public ScriptCommands {};

// The value arrives as ready XML from variant(), so a caller picks both the type code and the
// text. That matters because the command compares types as well as numbers.
std::string check(int timeoutMs, const std::string& name, const std::string& value) {
    return element("CCmdPARCheckParameter",
                   field("TimeoutMs", std::to_string(timeoutMs)) + field("ParamName", name) + value);
}
// The operator stands in double quotes inside the script text. They are no longer part of it when
// the command reports a bad operator: the trace expected further down shows a bare =<.
std::string compare(int timeoutMs, const std::string& name, const std::string& comparison, const std::string& target) {
    return element("CCmdPARCompareParameter", field("TimeoutMs", std::to_string(timeoutMs)) + field("ParamName", name) +
                                                  field("Comparison", "\"" + comparison + "\"") +
                                                  field("TargetValue", target));
}
// The target variable is fixed to v, the name the tests read back with variable("v"). The
// reference may carry a layer suffix such as ::USER.
std::string toVariable(const std::string& reference, bool permanently) {
    return element("CCmdPARParameterToVariable", field("ParamName", reference) + field("Variable", "v") +
                                                     field("UpdatePermanently", permanently ? "1" : "0"));
}
// The numbers are passed as text, so that a case can hand the command inputs such as 20.9 or 1e12
// exactly as a script would write them.
std::string inRange(const std::string& reference, const std::string& value, const std::string& tolerance) {
    return element("CCmdPARInRangeVector",
                   field("Parameter", reference) + field("Value", value) + field("Tolerance", tolerance));
}

}  // namespace

TEST(ParamReferences, NamesWithLayers) {
    struct Case {
        const char* text;
        int32_t id;
        int32_t layer;
    };
    // Layer 2 is the answer when no known suffix follows the name, and suffixes are case
    // sensitive: ::user gives 2 where ::USER gives 1. Name and layer are judged separately, so
    // ::USER reports layer 1 although its id is -1.
    const Case cases[] = {
        {"SEW_MAX_SPEED", 1, 2},          {"SEW_MAX_SPEED::USER", 1, 1},
        {"SEW_MAX_SPEED::DEFAULT", 1, 0}, {"SEW_MAX_SPEED::TEMP", 1, 2},
        {"SEW_MAX_SPEED::user", 1, 2},    {"SEW_MAX_SPEED::USER::TEMP", 1, 2},
        {"SEW_MAX_SPEED::", 1, 2},        {"::USER", -1, 1},
        {"NO_SUCH::USER", -1, 1},         {"", -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both outputs start at 0 so that a call that leaves them alone is noticed: a failed
        // lookup must still write id -1 and its layer. The ::DEFAULT row expects layer 0 and so
        // can't show this for the layer.
        int32_t id = 0;
        int32_t layer = 0;
        EXPECT_EQ(c.id != -1, parseParamNameAndLayer(c.text, id, layer));
        EXPECT_EQ(c.id, id);
        EXPECT_EQ(c.layer, layer);
    }
}

TEST(RangeVectors, BoundsOpenAndCloseIntervals) {
    struct Case {
        std::vector<double> bounds;
        double value;
        double tolerance;
        bool contained;
    };
    // Bounds are taken in pairs, so {1, 2, 5, 6} means 1 to 2 and 5 to 6 with the ends included.
    // The tolerance widens an interval: 2.9 lies within 2 + 1. A last bound without a partner
    // leaves its interval open upwards, which is why {1, 2, 5} contains 100. No bounds contain
    // nothing.
    const Case cases[] = {
        {{1, 2, 5, 6}, 1.5, 0, true},  {{1, 2, 5, 6}, 3, 0, false},
        {{1, 2, 5, 6}, 2.9, 1, true},  {{1, 2, 5, 6}, 2, 0, true},
        {{1, 2, 5, 6}, 0.5, 0, false}, {{1, 2, 5}, 100, 0, true},
        {{1, 2, 5, 6}, 7, 0, false},   {{}, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.contained, rangeContains(c.bounds, c.value, c.tolerance));
    }
}

TEST_F(QueryCommands, ChecksHoldAtOnceOrWithinTheirTimeOut) {
    // Never announced: only a check without a value holds.
    EXPECT_EQ("ok", run(check(0, "TQX_DISPLAY_BRIGHTNESS", variant(0, ""))));
    // With a time-out of 0 the check is decided at once, and a parameter without an announcement
    // can't match a value.
    EXPECT_EQ("failed", run(check(0, "TQX_DISPLAY_BRIGHTNESS", variant(2, "3"))));

    publish(69, new CVariant(int32_t{3}));
    EXPECT_EQ("ok", run(check(0, "SEW_ELEMENT_PATTERN_INDEX", variant(2, "3"))));
    // Type code 3 is a float, while the announced value is a long. Equal numbers are not enough,
    // so 3.0 doesn't match 3.
    EXPECT_EQ("failed", run(check(0, "SEW_ELEMENT_PATTERN_INDEX", variant(3, "3.0"))));  // another type

    // A matching announcement 100 ms later; none within 500 ms; a late one changes nothing.
    start(check(500, "SEW_ELEMENT_PATTERN_INDEX", variant(2, "4")));
    // advance() counts ticks of 10 ms, so 10 ticks are the 100 ms named above and leave 400 ms of
    // the time-out unused.
    advance(10);
    publish(69, new CVariant(int32_t{4}));
    EXPECT_EQ("ok", result());
    start(check(500, "SEW_ELEMENT_PATTERN_INDEX", variant(2, "5")));
    // 500 ms are 50 ticks. Stopping at 49 and then adding one pins the expiry to the exact tick.
    advance(49);
    EXPECT_EQ("running", result());
    advance(1);
    EXPECT_EQ("failed", result());
    publish(69, new CVariant(int32_t{5}));
    // The value 5 would have matched, but the script has already ended as failed. Counting
    // successes shows that no second outcome is reported after the first.
    EXPECT_EQ(0, outcome->successes.load());

    // Time-outs run in whole ticks: 5 ms after one, 25 ms after two.
    start(check(5, "SEW_ELEMENT_PATTERN_INDEX", variant(2, "6")));
    // Less than one tick of 10 ms still waits for one whole tick instead of expiring at once.
    advance(1);
    EXPECT_EQ("failed", result());
    // 25 ms end after 20 ms of ticks: the part of a tick that is left over is dropped, not rounded
    // up to a third tick.
    start(check(25, "SEW_ELEMENT_PATTERN_INDEX", variant(2, "6")));
    advance(1);
    EXPECT_EQ("running", result());
    advance(1);
    EXPECT_EQ("failed", result());

    // Without a limit.
    start(check(-1, "SEW_ELEMENT_PATTERN_INDEX", variant(2, "6")));
    // 200 ticks are 2 seconds, four times the longest limit used above, and the check is still
    // open. Only the matching announcement ends it.
    advance(200);
    EXPECT_EQ("running", result());
    publish(69, new CVariant(int32_t{6}));
    EXPECT_EQ("ok", result());
}

TEST_F(QueryCommands, ComparisonsOfNumbers) {
    // Ids 70 and 33 are the long and the bool that the table compares. The parameters of the
    // "never announced" and "string parameter" rows get no value here.
    publish(70, new CVariant(int32_t{10}));
    publish(33, new CVariant(true));
    struct Case {
        const char* name;
        std::string script;
        const char* result;
    };
    // Every row uses a time-out of 0, so the comparison is judged once against the current value.
    // The target keeps its fraction: 10 >= 10.5 fails, whereas a target cut to 10 would hold. A
    // parameter without a number is not read as 0: != 0 holds for it and == 0 fails.
    const Case cases[] = {
        {"<", compare(0, "SEW_ELEMENT_SEGMENT_INDEX", "<", "11"), "ok"},
        {"< equal", compare(0, "SEW_ELEMENT_SEGMENT_INDEX", "<", "10"), "failed"},
        {"<=", compare(0, "SEW_ELEMENT_SEGMENT_INDEX", "<=", "10"), "ok"},
        {"==", compare(0, "SEW_ELEMENT_SEGMENT_INDEX", "==", "10"), "ok"},
        {">", compare(0, "SEW_ELEMENT_SEGMENT_INDEX", ">", "9.5"), "ok"},
        {">=", compare(0, "SEW_ELEMENT_SEGMENT_INDEX", ">=", "10.5"), "failed"},
        {"!=", compare(0, "SEW_ELEMENT_SEGMENT_INDEX", "!=", "10"), "failed"},
        {"bool >= 1", compare(0, "SEW_COMBINATION_MIRROR_HORIZONTAL", ">=", "1"), "ok"},
        {"never announced !=", compare(0, "SEW_ELEMENT_ACTION_INDEX", "!=", "0"), "ok"},
        {"never announced ==", compare(0, "SEW_ELEMENT_ACTION_INDEX", "==", "0"), "failed"},
        {"string parameter !=", compare(0, "TQX_WELCOME_TEXT", "!=", "0"), "ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, run(c.script));
    }
    // The capture starts after the table has run, so the count of 1 belongs to the bad operator
    // alone. An unknown operator fails the script and names itself in the trace.
    testsupport::TraceCapture trace;
    EXPECT_EQ("failed", run(compare(0, "SEW_ELEMENT_SEGMENT_INDEX", "=<", "10")));
    EXPECT_EQ(1, trace.count("CCmdPARCompareParameter: Invalid Comparison: =<"));

    // The current value is 10, so the command has to wait. 15 is announced but is not above 20 and
    // leaves it waiting; 25 ends it, without any tick being advanced.
    start(compare(1000, "SEW_ELEMENT_SEGMENT_INDEX", ">", "20"));
    publish(70, new CVariant(int32_t{15}));
    EXPECT_EQ("running", result());
    publish(70, new CVariant(int32_t{25}));
    EXPECT_EQ("ok", result());
}

TEST_F(QueryCommands, ChangeRequestsAreWatched) {
    // These scripts look at requests to change parameter 74, not at announced values, so the test
    // drives them with request() instead of publish().
    auto watch = [](int timeoutMs, const std::string& value) {
        return element("CCmdPARCheckChangeParameter", field("TimeoutMs", std::to_string(timeoutMs)) +
                                                          field("ParamName", "TQX_DISPLAY_CONTRAST") + value);
    };
    // 0 waits for as long as it takes.
    start(watch(0, variant(2, "35")));
    // 300 ticks are 3 seconds. A time-out of 0 means no limit for this command, unlike
    // CCmdPARCheckParameter, where 0 decides at once.
    advance(300);
    request(74, new CVariant(int32_t{34}));
    EXPECT_EQ("running", result());
    request(74, new CVariant(int32_t{35}));
    EXPECT_EQ("ok", result());

    // The request for 35 made just before doesn't count for a watch started after it. With no new
    // request the command fails after 100 ms, which are 10 ticks.
    start(watch(100, variant(2, "35")));
    advance(10);
    EXPECT_EQ("failed", result());

    // Requests to a variable, until the script is cancelled.
    start(element("CCmdPARChangeParameterRequestToVariable",
                  field("ParamName", "TQX_DISPLAY_CONTRAST") + field("Variable", "v")) +
          element("CCmdWait", field("TimeoutMs", "-1")));
    // The command itself has finished and the script is held open by the endless wait behind it,
    // yet requests still reach the variable.
    request(74, new CVariant(int32_t{40}));
    EXPECT_EQ(40, variable("v"));
    // A text can't become a number, so the variable keeps 40 and the following request for 41 is
    // still taken.
    request(74, new CVariant("text"));
    EXPECT_EQ(40, variable("v"));
    request(74, new CVariant(int32_t{41}));
    EXPECT_EQ(41, variable("v"));

    testsupport::TraceCapture trace;
    // Two refusals with messages of their own: a known parameter that holds a string, and a name
    // that doesn't exist.
    EXPECT_EQ("failed", run(element("CCmdPARChangeParameterRequestToVariable",
                                    field("ParamName", "TQX_WELCOME_TEXT") + field("Variable", "v"))));
    EXPECT_EQ("failed", run(element("CCmdPARChangeParameterRequestToVariable",
                                    field("ParamName", "NO_SUCH") + field("Variable", "v"))));
    EXPECT_TRUE(trace.contains("CCmdPARChangeParameterRequestToVariable: Param: TQX_WELCOME_TEXT is not numerical!"));
    EXPECT_TRUE(trace.contains("CCmdPARChangeParameterRequestToVariable: Invalid ParamName: NO_SUCH"));
}

TEST_F(QueryCommands, ParametersBecomeVariables) {
    // DEFAULT 100, USER 200 not set yet.
    auto published = [](int32_t defaultValue, const int32_t* userValue) {
        // A null userValue leaves the USER layer unset, which is the state the first lookup needs.
        auto* p = new CParameter(71, new CVariant(defaultValue));
        if (userValue != nullptr) p->setUserValue(new CVariant(*userValue));
        return p;
    };
    // The announcement is sent on the owner's thread, and drain() lets it arrive before the script
    // looks at the parameter. Without that the script could still find the state before it.
    threads.runOn(ownerThread, [&] { owner->send(CRcPtrConst<CParameter>(published(100, nullptr))); });
    threads.drain();
    // USER is asked for but not set, so the value falls back to DEFAULT and v becomes 100. The
    // same script gives 200 once a USER value is there.
    EXPECT_EQ("ok", run(toVariable("SEW_ELEMENT_ACTION_INDEX::USER", false)));
    EXPECT_EQ(100, variable("v"));
    const int32_t user = 200;
    threads.runOn(ownerThread, [&] { owner->send(CRcPtrConst<CParameter>(published(100, &user))); });
    threads.drain();
    EXPECT_EQ("ok", run(toVariable("SEW_ELEMENT_ACTION_INDEX::USER", false)));
    EXPECT_EQ(200, variable("v"));
    // The fallback goes downwards only: DEFAULT still yields 100 although a USER value of 200 lies
    // above it.
    EXPECT_EQ("ok", run(toVariable("SEW_ELEMENT_ACTION_INDEX::DEFAULT", false)));
    EXPECT_EQ(100, variable("v"));
    // An unknown layer word is not an error. The reference is read like one without a suffix,
    // layer 2, and from there reaches the USER value 200.
    EXPECT_EQ("ok", run(toVariable("SEW_ELEMENT_ACTION_INDEX::NOLAYER", false)));
    EXPECT_EQ(200, variable("v"));

    // Kept up to date while the script runs.
    start(toVariable("SEW_ELEMENT_ACTION_INDEX", true) + element("CCmdWait", field("TimeoutMs", "-1")));
    EXPECT_EQ(200, variable("v"));
    publish(71, new CVariant(int32_t{7}));
    EXPECT_EQ(7, variable("v"));

    // A string: fails (the text goes out at level Info), unless it keeps a variable that exists.
    publish(259, new CVariant("hello"));
    // No variable v exists in this run, so the string has nothing to give it. The next run brings
    // v = 3 along, and the command succeeds and leaves the 3 as it is.
    EXPECT_EQ("failed", run(toVariable("TQX_WELCOME_TEXT", true)));
    EXPECT_EQ("ok", run(toVariable("TQX_WELCOME_TEXT", true), {{"v", 3}}));
    EXPECT_EQ(3, variable("v"));
    {
        testsupport::TraceCapture trace;
        EXPECT_EQ("failed", run(toVariable("NO_SUCH::USER", false)));
        EXPECT_EQ(1, trace.count("CCmdPARParameterToVariable: Invalid ParamName: NO_SUCH::USER"));
    }

    // The check as a variable: 0.0, then 1.0 once the value is announced.
    start(element("CCmdPARCheckParameterToVariable",
                  field("ParamName", "SEW_ELEMENT_ACTION_INDEX") + variant(2, "8") + field("Variable", "ok")) +
          element("CCmdWait", field("TimeoutMs", "-1")));
    // The last announced value is 7, so the check for 8 starts at 0. It goes to 1 with 8 and back
    // to 0 with 9, so it follows the value instead of stopping at the first match.
    EXPECT_EQ(0, variable("ok"));
    publish(71, new CVariant(int32_t{8}));
    EXPECT_EQ(1, variable("ok"));
    publish(71, new CVariant(int32_t{9}));
    EXPECT_EQ(0, variable("ok"));
}

TEST_F(QueryCommands, RangeVectorsOfParameters) {
    publish(330, new CVariant(std::vector<double>{1.0, 2.0, 5.0, 6.0}));
    publish(379, new CVariant(std::vector<int32_t>{10, 20}));
    struct Case {
        const char* name;
        std::string script;
        const char* result;
    };
    // A long vector is compared in whole numbers: 20.9 is cut to 20, which is still in 10 to 20.
    // The tolerance has no effect there, since 21 fails in spite of a tolerance of 5, while for
    // doubles 2.9 passes with a tolerance of 1. A value beyond int32 fails, as does a parameter
    // without an announcement.
    const Case cases[] = {
        {"double 1.5", inRange("TQX_NEEDLE_WIDTH_RANGE", "1.5", "0"), "ok"},
        {"double 3", inRange("TQX_NEEDLE_WIDTH_RANGE", "3", "0"), "failed"},
        {"double 2.9 near 2", inRange("TQX_NEEDLE_WIDTH_RANGE", "2.9", "1"), "ok"},
        {"long 20.9 cut to 20", inRange("TQX_NEEDLE_TYPE_SIZES::USER", "20.9", "5"), "ok"},
        {"long 21", inRange("TQX_NEEDLE_TYPE_SIZES", "21", "5"), "failed"},
        {"long beyond int32", inRange("TQX_NEEDLE_TYPE_SIZES", "1e12", "0"), "failed"},
        {"never announced", inRange("DQP_SPI_PRESETS", "1", "0"), "failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, run(c.script));
    }
    testsupport::TraceCapture trace;
    // SEW_MAX_SPEED exists but is no vector, so it is refused for its type, while NO_SUCH is
    // refused for its name. Each message must appear once.
    EXPECT_EQ("failed", run(inRange("SEW_MAX_SPEED", "1", "0")));
    EXPECT_EQ("failed", run(inRange("NO_SUCH", "1", "0")));
    EXPECT_EQ(1, trace.count("CCmdPARInRangeVector: Invalid Parameter Type (no Float or Long Vector)"));
    EXPECT_EQ(1, trace.count("CCmdPARInRangeVector: Invalid Parameter Name: NO_SUCH"));
}

TEST_F(QueryCommands, ScriptsAnnounceParametersForTheirOwner) {
    const std::string announce =
        element("CCmdPARParameterChanged", field("ParamName", "SEW_ELEMENT_ACTION_INDEX") + variant(2, "50") +
                                               "<ParamMinValue v=\"VARIANT\">" + field("VARIANT_TYPE", "2") +
                                               field("VARIANT_VALUE", "0") + "</ParamMinValue>" +
                                               "<ParamMaxValue v=\"VARIANT\">" + field("VARIANT_TYPE", "2") +
                                               field("VARIANT_VALUE", "60") + "</ParamMaxValue>");
    EXPECT_EQ("ok", run(announce));
    // The announcement is read back from the message's current state, as any other reader would
    // see it. The value 50 lies inside the announced limits of 0 to 60.
    CRcPtrConst<CParameter> p = CMsgPARParameterChanged::getCurrentParameter(71);
    ASSERT_FALSE(p.isNull());
    EXPECT_EQ(50, p->getValue(CParameter::TEMP, true)->asLong());
    EXPECT_EQ(60, p->getMaxValue()->asLong());
    // Announcing is not asking: the script speaks for the owner here, so no change request may
    // turn up at the owner.
    EXPECT_TRUE(takeRequests().empty());
}

// No script is run, so this is a plain TEST. A command built without arguments must write out a
// filled-in example. The blank after 900 belongs to the value's text form, which ends each value
// with one.
TEST(QueryCommandForms, FreshCommandsShowTheExample) {
    CCmdPARCheckParameter check;
    const std::string text = toXml(check);
    EXPECT_NE(std::string::npos, text.find("<ParamName>TQX_ACTUAL_MAX_SPEED</ParamName>")) << text;
    EXPECT_NE(std::string::npos, text.find("<VARIANT_VALUE>900 </VARIANT_VALUE>")) << text;
    CCmdPARParameterChanged changed;
    EXPECT_NE(std::string::npos, toXml(changed).find("<ParamName>TQX_ACTUAL_MAX_SPEED</ParamName>"));
}

}  // namespace pari_tests
