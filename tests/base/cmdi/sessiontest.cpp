/*
 * Checks how a command session keeps its variables, contexts, callback and running depth, and how
 * a command's bound attributes are filled from it. Values enter through the session's variable
 * context, reach observers on a change, and are converted when the attribute streamer reads an
 * attribute whose alias is the variable's name. Script constants serve as a second source for such
 * an alias. The helper classes write each call they get into a list or counter, so the tests can
 * compare the calls and their order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "cmdi/ccmdsession.h"
#include "cmdi/cscriptconstants.h"
#include "cmdi/cvariabletoattributestreamer.h"
#include "cmdi/icmdsessioncb.h"
#include "cmditestsupport.h"
#include "seri/csimpleattribute.h"

namespace cmdi_tests {

using namespace CMDI;
using cmditest::CCmdTest;

namespace {

// Writes each notification as text; std::to_string gives six decimals, so 1.5 appears as
// "x=1.500000".
class Observer : public CCmdSession::CVariableContext::IVariableChangedCB {
public:
    void onVariableChanged(const std::string& name, double value) override {
        seen.push_back(name + "=" + std::to_string(value));
    }
    std::vector<std::string> seen;
};

// The log is not owned and must outlive the session that calls into it, which is why the test
// declares it outside the session's block.
class Tracked : public ICmdContext {
public:
    Tracked(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void onScriptFailed() override { log_->push_back(name_ + " failed"); }
    void onScriptSucceeded() override { log_->push_back(name_ + " succeeded"); }

private:
    std::vector<std::string>* log_;
    std::string name_;
};

// Adds no behaviour, only a type of its own, so a lookup by base type can be told from a lookup by
// exact type.
class DerivedTracked : public Tracked {
public:
    using Tracked::Tracked;
};

class AbortRecorder : public ICmdSessionCB {
public:
    void abortSession() override { ++aborts; }
    int aborts = 0;
};

class Sessions : public testing::Test {
protected:
    void SetUp() override {
        // This style starts the test binary anew for each death test instead of only forking,
        // which matters when other threads exist.
        testing::FLAGS_gtest_death_test_style = "threadsafe";
        thread = threads.thread("Session");
    }
    cmditest::Threads threads;
    OMThread* thread = nullptr;
};

}  // namespace

TEST_F(Sessions, IdsCountAcrossThreadsAndDepthNeverGoesNegative) {
    OMThread* other = threads.thread("Other");
    std::unique_ptr<CCmdSession> first;
    std::unique_ptr<CCmdSession> second;
    threads.runOn(thread, [&] { first = std::make_unique<CCmdSession>(thread, nullptr); });
    threads.runOn(other, [&] { second = std::make_unique<CCmdSession>(other, nullptr); });
    // Ids are compared relative to each other, since earlier tests in the process may already have
    // used some. The two sessions belong to different threads yet take consecutive ids.
    EXPECT_EQ(first->getSessionId() + 1, second->getSessionId());
    EXPECT_GE(first->getSessionId(), 1);

    first->changeRunningDepth(-1);
    EXPECT_EQ(0, first->getRunningDepth());
    first->changeRunningDepth(2);
    // 2 - 5 would give -3; the depth stops at 0 instead.
    first->changeRunningDepth(-5);
    EXPECT_EQ(0, first->getRunningDepth());
}

TEST_F(Sessions, VariablesTellObserversOfNewAndChangedValuesOnly) {
    AbortRecorder recorder;
    CCmdSession session(thread, &recorder);
    // With false the call only looks; with true it creates the context once and returns the same
    // one afterwards.
    EXPECT_EQ(nullptr, session.getVariableContext(false));
    CCmdSession::CVariableContext* variables = session.getVariableContext(true);
    ASSERT_NE(nullptr, variables);
    EXPECT_EQ(variables, session.getVariableContext(false));
    EXPECT_EQ(variables, session.getVariableContext(true));

    Observer a;
    Observer b;
    variables->addObserver(&a);
    // Added twice on purpose: a must still see each change once.
    variables->addObserver(&a);
    variables->addObserver(&b);
    variables->setVariable("x", 1.5);
    // The same value again is no change, so neither observer hears of it.
    variables->setVariable("x", 1.5);
    variables->setVariable("x", 2);
    variables->removeObserver(&b);
    variables->setVariable("y", -3);
    EXPECT_EQ((std::vector<std::string>{"x=1.500000", "x=2.000000", "y=-3.000000"}), a.seen);
    EXPECT_EQ((std::vector<std::string>{"x=1.500000", "x=2.000000"}), b.seen);

    double value = 0;
    EXPECT_TRUE(variables->getVariable("y", value));
    EXPECT_EQ(-3, value);
    EXPECT_FALSE(variables->getVariable("z", value));
    EXPECT_TRUE(variables->isEqual("x", 2));
    // Equality is exact, without a tolerance.
    EXPECT_FALSE(variables->isEqual("x", 2.0000001));
    EXPECT_FALSE(variables->isEqual("z", 0));
    // Only x and y: the failed lookups of z left no entry behind.
    EXPECT_EQ(2u, variables->getVariables().size());
    EXPECT_EQ("x", variables->getVariables().begin()->first);

    // The fraction is cut towards zero, values beyond the range are held at its nearest end, and
    // NaN becomes 0.
    const struct {
        double value;
        int32_t expected;
    } ints[] = {{-2.7, -2}, {2.9, 2}, {1e20, INT32_MAX}, {-1e20, INT32_MIN}, {std::nan(""), 0}};
    for (const auto& c : ints) {
        variables->setVariable("i", c.value);
        // Starts at 7, which no case expects, so a call that wrote nothing would show.
        int32_t i = 7;
        EXPECT_TRUE(variables->getVariableAsInt("i", i));
        EXPECT_EQ(c.expected, i) << c.value;
    }
    int32_t missing = 7;
    EXPECT_FALSE(variables->getVariableAsInt("none", missing));

    session.abort();
    EXPECT_EQ(1, recorder.aborts);
}

TEST_F(Sessions, ContextsAreFoundByExactTypeAndToldInOrder) {
    std::vector<std::string> log;
    {
        CCmdSession session(thread, nullptr);
        session.abort();  // no callback: nothing happens
        // Added before the plain one, so a lookup that also accepted derived types would return
        // this object for Tracked.
        auto* derived = new DerivedTracked(&log, "derived");
        auto* plain = new Tracked(&log, "plain");
        session.addContext(derived);
        session.addContext(plain);
        session.addContext(new Tracked(&log, "second plain"));
        EXPECT_EQ(plain, session.getContext<Tracked>());
        EXPECT_EQ(derived, session.getContext<DerivedTracked>());
        EXPECT_EQ(nullptr, session.getContext<CCmdSession::CVariableContext>());
        // The death statement runs in a child process, so the session here keeps its three
        // contexts. Both a context that is already present and a null one end the process.
        EXPECT_DEATH(session.addContext(plain), "");
        EXPECT_DEATH(session.addContext(nullptr), "");
        session.notifyScriptSucceeded();
        session.notifyScriptFailed();
    }
    EXPECT_EQ((std::vector<std::string>{"derived succeeded", "plain succeeded", "second plain succeeded",
                                        "derived failed", "plain failed", "second plain failed"}),
              log);
}

TEST_F(Sessions, BoundAttributesTakeConvertedVariables) {
    CCmdSession session(thread, nullptr);
    CCmdTest command;
    command.init(&session);
    CVariableToAttributeStreamer streamer(&command);

    SERI::CSimpleAttribute<int32_t> value("Value", &command.value, false);
    value.setAlias("v");
    streamer.readSimpleAttribute(&value);
    EXPECT_FALSE(streamer.isOk());
    EXPECT_EQ("Variable: v for Attribute: Value not found", streamer.getErrorText());
    EXPECT_EQ(nullptr, session.getVariableContext(false)) << "the streamer creates no variables";

    CCmdSession::CVariableContext* variables = session.getVariableContext(true);
    // All three attributes share the alias v, so one setVariable feeds three conversions.
    SERI::CSimpleAttribute<uint32_t> count("Count", &command.count, false);
    count.setAlias("v");
    SERI::CSimpleAttribute<bool> flag("Flag", &command.flag, false);
    flag.setAlias("v");
    // Negative values wrap in the unsigned case: -2.7 is cut to -2 and becomes 4294967296 - 2 =
    // 4294967294. Too large ones are held at the maximum of each type. The bool looks at the uncut
    // value, so 0.5 is true though both integers are 0, and NaN is true as well.
    const struct {
        double variable;
        int32_t asLong;
        uint32_t asUnsigned;
        bool asBool;
    } cases[] = {
        {-1, -1, 4294967295u, true},          {0.5, 0, 0, true},
        {-2.7, -2, 4294967294u, true},        {0, 0, 0, false},
        {1e30, INT32_MAX, 0xFFFFFFFFu, true}, {std::nan(""), 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable);
        variables->setVariable("v", c.variable);
        for (SERI::ISimpleAttribute* attribute :
             {static_cast<SERI::ISimpleAttribute*>(&value), static_cast<SERI::ISimpleAttribute*>(&count),
              static_cast<SERI::ISimpleAttribute*>(&flag)}) {
            streamer.readSimpleAttribute(attribute);
            // The failed read above does not stick: the same streamer reports success again after
            // a good read.
            EXPECT_TRUE(streamer.isOk()) << streamer.getErrorText();
        }
        EXPECT_EQ(c.asLong, command.value);
        EXPECT_EQ(c.asUnsigned, command.count);
        EXPECT_EQ(c.asBool, command.flag);
    }

    SERI::CSimpleAttribute<std::string> text("Text", &command.text, false);
    text.setAlias("v");
    streamer.readSimpleAttribute(&text);
    EXPECT_FALSE(streamer.isOk());
    EXPECT_EQ("String not supported", streamer.getErrorText());
}

TEST_F(Sessions, ABoundAttributeTakesAConstantWhereNoVariableHasItsName) {
    CCmdSession session(thread, nullptr);
    CCmdTest command;
    command.init(&session);
    CVariableToAttributeStreamer streamer(&command);
    // The constants are a singleton and this entry is not removed here, so its name must not clash
    // with those of other tests.
    CScriptConstants::getInstance().add("Test.Bound", 5);
    SERI::CSimpleAttribute<int32_t> value("Value", &command.value, false);
    value.setAlias("Test.Bound");
    streamer.readSimpleAttribute(&value);
    EXPECT_TRUE(streamer.isOk()) << streamer.getErrorText();
    EXPECT_EQ(5, command.value) << "without a variable context";
    session.getVariableContext(true)->setVariable("Test.Bound", 9);
    streamer.readSimpleAttribute(&value);
    EXPECT_EQ(9, command.value) << "the variable comes first";
}

}  // namespace cmdi_tests
