// The parameter change commands run through scripts: change requests to a
// test owner, confirmed changes on the manual tick, saved states, and
// announcements made from variables and texts.
#include "parcmdfixture.h"
#include "support/poolcheck.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"

#include "pari/ccmdparchangeparameter.h"
#include "pari/ccmdparchangeparameterconfirmed.h"
#include "pari/ccmdparpushpopparameter.h"

namespace pari_tests {

using namespace partest;
using namespace PARI;

namespace {
class ChangeCommands : public ScriptCommands {};
}  // namespace

TEST_F(ChangeCommands, ChangeRequestsReachTheOwnerOrFailWithTheirText) {
    struct Case {
        const char* name;
        std::string script;
        const char* result;
        Texts requests;
        const char* logged;
    };
    const Case cases[] = {
        {"long", change("TQX_AUDIO_VOLUME", variant(2, "30")), "ok", {"241:30"}, nullptr},
        {"string", change("TQX_WELCOME_TEXT", variant(4, "\"Undefined\"")), "ok", {"259:\"Undefined\""}, nullptr},
        {"no value", change("TQX_WELCOME_TEXT", variant(0, "")), "ok", {"259:null"}, nullptr},
        {"nobody owns it",
         change("SEW_MAX_SPEED", variant(2, "1")),
         "failed",
         {},
         "CCmdPARChangeParameter: No Receiver for ParamName: SEW_MAX_SPEED"},
        // Read before the script has a session: nothing to log into.
        {"unknown name", change("NO_SUCH_PARAMETER", variant(2, "1")), "failed", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TraceCapture trace;
        EXPECT_EQ(c.result, run(c.script));
        EXPECT_EQ(c.requests, takeRequests());
        if (c.logged != nullptr) {
            EXPECT_EQ(1, trace.count(c.logged)) << trace.text();
        } else {
            EXPECT_FALSE(trace.contains("CCmdPAR")) << trace.text();
        }
    }
}

TEST_F(ChangeCommands, VariablesBecomeValuesOfTheParameterType) {
    auto toParameter = [](const char* name) {
        return element("CCmdPARVariableToParameter", field("ParamName", name) + field("Variable", "v"));
    };
    auto confirmedToParameter = [](const char* name) {
        return element("CCmdPARVariableToParameterConfirmed",
                       field("TimeoutMs", "-1") + field("ParamName", name) + field("Variable", "v"));
    };
    struct Case {
        const char* name;
        std::string script;
        double v;
        const char* request;
    };
    const double big = 16777217.0;  // 2^24 + 1
    const Case cases[] = {
        {"bool 0.7", toParameter("SEW_SEGMENT_CHANGE"), 0.7, "20:false"},
        {"bool -1.2", toParameter("SEW_SEGMENT_CHANGE"), -1.2, "20:true"},
        {"long 2.9", toParameter("TQX_AUDIO_VOLUME"), 2.9, "241:2"},
        {"long -2.9", toParameter("TQX_AUDIO_VOLUME"), -2.9, "241:-2"},
        {"long beyond int32", toParameter("TQX_AUDIO_VOLUME"), 1e12, "241:2147483647"},
        {"long below int32", toParameter("TQX_AUDIO_VOLUME"), -1e12, "241:-2147483648"},
        {"long 2^24 + 1", toParameter("TQX_AUDIO_VOLUME"), big, "241:16777217"},
        {"float 2^24 + 1", toParameter("TQX_NEEDLE_WIDTH"), big, "65:16777216f"},
        {"confirmed bool 0.7", confirmedToParameter("SEW_SEGMENT_CHANGE"), 0.7, "20:true"},
        {"confirmed long 2^24 + 1", confirmedToParameter("TQX_AUDIO_VOLUME"), big, "241:16777216"},
        {"confirmed long -2.9", confirmedToParameter("TQX_AUDIO_VOLUME"), -2.9, "241:-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ("ok", run(c.script, {{"v", c.v}}));
        EXPECT_EQ(Texts{c.request}, takeRequests());
    }
}

TEST_F(ChangeCommands, VariablesThatCannotBeSentFailWithTheirText) {
    struct Case {
        const char* name;
        std::string script;
        const char* logged;
    };
    const Case cases[] = {
        {"variable never set",
         element("CCmdPARVariableToParameter", field("ParamName", "TQX_AUDIO_VOLUME") + field("Variable", "nope")),
         "CCmdPARVariableToParameter: Invalid VariableName: nope"},
        {"string parameter",
         element("CCmdPARVariableToParameter", field("ParamName", "TQX_WELCOME_TEXT") + field("Variable", "v")),
         "CCmdPARVariableToParameter: Param: TQX_WELCOME_TEXT is not numerical!"},
        {"unknown name",
         element("CCmdPARVariableToParameter", field("ParamName", "NO_SUCH_PARAMETER") + field("Variable", "v")),
         "CCmdPARVariableToParameter: Invalid ParamName: NO_SUCH_PARAMETER"},
        {"nobody owns it",
         element("CCmdPARVariableToParameter", field("ParamName", "SEW_MAX_SPEED") + field("Variable", "v")),
         "CCmdPARVariableToParameter: No Receiver for ParamName: SEW_MAX_SPEED"},
        {"confirmed, variable never set",
         element("CCmdPARVariableToParameterConfirmed",
                 field("TimeoutMs", "0") + field("ParamName", "TQX_AUDIO_VOLUME") + field("Variable", "nope")),
         nullptr},
        {"confirmed, vector parameter",
         element("CCmdPARVariableToParameterConfirmed",
                 field("TimeoutMs", "0") + field("ParamName", "TR_UMS_SPEED") + field("Variable", "v")),
         "CCmdPARVariableToParameterConfirmed: Param: TR_UMS_SPEED is not numerical!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TraceCapture trace;
        EXPECT_EQ("failed", run(c.script, {{"v", 3}}));
        EXPECT_TRUE(takeRequests().empty());
        if (c.logged != nullptr) {
            EXPECT_EQ(1, trace.count(c.logged)) << trace.text();
        } else {
            EXPECT_FALSE(trace.contains("CCmdPARVariable")) << trace.text();
        }
    }
}

TEST_F(ChangeCommands, ConfirmedChangesWaitForTheAnnouncementOnTheTick) {
    publish(241, new CVariant(int32_t{40}));
    // Already announced with the value: at once, even without waiting.
    EXPECT_EQ("ok", run(confirmed(0, "TQX_AUDIO_VOLUME", variant(2, "40"))));
    // Not yet announced and no waiting: fails right after sending.
    owner->silent = true;
    EXPECT_EQ("failed", run(confirmed(0, "TQX_AUDIO_VOLUME", variant(2, "41"))));
    EXPECT_EQ((Texts{"241:40", "241:41"}), takeRequests());

    // The owner's announcement within the time-out.
    owner->silent = false;
    EXPECT_EQ("ok", run(confirmed(1000, "TQX_AUDIO_VOLUME", variant(2, "42"))));

    // No announcement: fails after one second, and a late one changes nothing.
    owner->silent = true;
    start(confirmed(1000, "TQX_AUDIO_VOLUME", variant(2, "43")));
    advance(99);
    EXPECT_EQ("running", result());
    advance(1);
    EXPECT_EQ("failed", result());
    publish(241, new CVariant(int32_t{43}));
    EXPECT_EQ(1, outcome->failures.load());
    EXPECT_EQ(0, outcome->successes.load());

    // Without a limit it waits for as long as it takes.
    start(confirmed(-1, "TQX_AUDIO_VOLUME", variant(2, "44")));
    advance(300);
    EXPECT_EQ("running", result());
    publish(241, new CVariant(int32_t{45}));
    EXPECT_EQ("running", result());
    publish(241, new CVariant(int32_t{44}));
    EXPECT_EQ("ok", result());

    // An unknown name fails; nobody owning the id fails with its text.
    testsupport::TraceCapture trace;
    EXPECT_EQ("failed", run(confirmed(-1, "NO_SUCH_PARAMETER", variant(2, "1"))));
    EXPECT_EQ("failed", run(confirmed(-1, "SEW_MAX_SPEED", variant(2, "1"))));
    EXPECT_TRUE(trace.contains("CCmdPARChangeParameterConfirmed: No Receiver for ParamName: SEW_MAX_SPEED"));
}

TEST_F(ChangeCommands, PopsSendBackTheEarliestSavedStateOfTheParameter) {
    publish(241, new CVariant(int32_t{5}));
    const std::string script = pushPop("TQX_AUDIO_VOLUME", true) + confirmed(-1, "TQX_AUDIO_VOLUME", variant(2, "7")) +
                               pushPop("TQX_AUDIO_VOLUME", true) + confirmed(-1, "TQX_AUDIO_VOLUME", variant(2, "9")) +
                               pushPop("TQX_AUDIO_VOLUME", false) + pushPop("TQX_AUDIO_VOLUME", false);
    EXPECT_EQ("ok", run(script));
    EXPECT_EQ((Texts{"241:7", "241:9", "241:5", "241:7"}), takeRequests());

    // Nothing left to pop; a parameter never announced saves an empty entry.
    struct Case {
        const char* name;
        std::string script;
    };
    const Case cases[] = {
        {"pop without push", pushPop("TQX_AUDIO_VOLUME", false)},
        {"third pop",
         pushPop("TQX_AUDIO_VOLUME", true) + pushPop("TQX_AUDIO_VOLUME", false) + pushPop("TQX_AUDIO_VOLUME", false)},
        {"never announced", pushPop("TQX_DISPLAY_BRIGHTNESS", true) + pushPop("TQX_DISPLAY_BRIGHTNESS", false)},
        {"unknown name", pushPop("NO_SUCH_PARAMETER", true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ("failed", run(c.script));
    }
    EXPECT_EQ(Texts{"241:7"}, takeRequests());
}

TEST_F(ChangeCommands, AnnouncementsFromVariablesAndTexts) {
    auto fromVariables = [](const char* name, const char* defaultName) {
        return element("CCmdPARVariableToParameterChanged",
                       field("ParamName", name) + field("Variable", "v") + field("VariableDefault", defaultName) +
                           field("VariableMin", "lo") + field("VariableMax", "hi"));
    };
    // With a default: DEFAULT 1, limits 0 and 2, and the value 5 held at the max in TEMP.
    EXPECT_EQ("ok", run(fromVariables("SEW_MAX_SPEED", "d"), {{"v", 5}, {"d", 1}, {"lo", 0}, {"hi", 2}}));
    CRcPtrConst<CParameter> p = CMsgPARParameterChanged::getCurrentParameter(1);
    ASSERT_FALSE(p.isNull());
    EXPECT_EQ(1, p->getValue(CParameter::DEFAULT, false)->asLong());
    ASSERT_NE(nullptr, p->getMaxValue());
    EXPECT_EQ(2, p->getMaxValue()->asLong());
    EXPECT_EQ(2, p->getValue(CParameter::TEMP, true)->asLong());
    // Without: DEFAULT is the value.
    EXPECT_EQ("ok", run(fromVariables("SEW_MAX_SPEED", ""), {{"v", 5}}));
    p = CMsgPARParameterChanged::getCurrentParameter(1);
    EXPECT_EQ(5, p->getValue(CParameter::DEFAULT, false)->asLong());
    EXPECT_FALSE(p->isLayerSet(CParameter::TEMP));
    // A string parameter gets no values, but is announced.
    {
        testsupport::TraceCapture trace;
        EXPECT_EQ("ok", run(fromVariables("TQX_CURRENT_LANGUAGE", ""), {{"v", 5}}));
        EXPECT_EQ(1, trace.count("CCmdPARVariableToParameterChanged: Param is not numerical!"));
        EXPECT_TRUE(CMsgPARParameterChanged::getCurrentParameter(138)->isValueNull(CParameter::TEMP, true));
    }
    EXPECT_EQ("failed", run(fromVariables("SEW_MAX_SPEED", "")));  // no variables at all

    auto text = [](const char* name, const std::string& value) {
        return element("CCmdPARTextToParameterChanged", field("ParamName", name) + field("Text", "\"" + value + "\""));
    };
    struct Case {
        const char* name;
        std::string script;
        std::vector<Variable> variables;
        const char* announced;
    };
    const Case cases[] = {
        {"variable filled in", text("TQX_WELCOME_TEXT", "Speed  x rpm"), {{"x", 12.5}}, "Speed 12.5000 rpm "},
        {"blanks around", text("TQX_WELCOME_TEXT", "  a   b  "), {{"x", 1}}, "a b "},
        {"large number", text("TQX_WELCOME_TEXT", "x"), {{"x", 1e30}}, "1000000000000000019884624838656.0000 "},
        {"no variables", text("TQX_WELCOME_TEXT", "Speed  x rpm"), {}, "Speed  x rpm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ("ok", run(c.script, c.variables));
        EXPECT_EQ(c.announced,
                  CMsgPARParameterChanged::getCurrentParameter(259)->getValue(CParameter::TEMP, true)->asString());
    }
    testsupport::TraceCapture trace;
    EXPECT_EQ("failed", run(text("TQX_AUDIO_VOLUME", "x"), {{"x", 1}}));
    EXPECT_EQ("failed", run(text("NO_SUCH_PARAMETER", "x")));
    EXPECT_EQ(1, trace.count("CCmdPARTextToParameterChanged: Invalid ParamName: NO_SUCH_PARAMETER"));
    EXPECT_EQ(1, trace.count("CCmdPARTextToParameterChanged:"));
    EXPECT_TRUE(takeRequests().empty());
}

TEST_F(ChangeCommands, AGroupThatCannotBeLoadedFails) {
    EXPECT_EQ("failed", run(element("CCmdPARSendParamSet", field("Name", "MAC"))));
}

TEST(ChangeCommandForms, FreshCommandsShowTheExampleWithoutKeepingIt) {
    CCmdPARChangeParameter change;
    const std::string example = toXml(change);
    EXPECT_NE(std::string::npos, example.find("<ParamName>TQX_ACTUAL_MAX_SPEED</ParamName>")) << example;
    EXPECT_NE(std::string::npos, example.find("<VARIANT_TYPE>2 </VARIANT_TYPE>\r\n<VARIANT_VALUE>900 </VARIANT_VALUE>"))
        << example;
    EXPECT_EQ(example, toXml(change));
    EXPECT_EQ(-1, change.getParamId());

    CCmdPARChangeParameterConfirmed confirmed;
    EXPECT_NE(std::string::npos, toXml(confirmed).find("<ParamName>UNDEF</ParamName>"));
    CCmdPARPushPopParameter pushPop;
    EXPECT_NE(std::string::npos, toXml(pushPop).find("<ParamName>TQX_ACTUAL_MAX_SPEED</ParamName>"));
}

}  // namespace pari_tests
