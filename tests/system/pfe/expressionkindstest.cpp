// The expression kinds: the stateless table, and the rotor, derivation,
// clutch, monoflop and flip-flop with ticks given by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pfe/cderivation.h"
#include "pfe/cmonoflop.h"
#include "pfe/cmsgpfetick.h"
#include "pfe/crotor.h"
#include "pfetestsupport.h"
#include "platform/registrystore.h"
#include "support/threadrunner.h"

namespace pfe_tests {

using namespace pfetest;
using PFE::CExpression;

namespace {

// Base for the tests that need no rotor, and for RotorTest below. Its tests create, change and
// tear down expressions inside on() and read getLastValue() once on() has returned.
class ExpressionKindsTest : public NetworkTest {
protected:
    // Builds a network holding one expression under the name E and returns the value it has
    // straight after the build. No input changes afterwards, so this suits kinds whose result
    // depends on nothing but their present inputs.
    double valueOf(const std::string& type, const Subs& inputs) {
        CExpression* e = nullptr;
        on([&] { e = expr(type, {}, inputs); });
        build({{"E", e}});
        return e->getLastValue();
    }
};

// One row of the table: the type name, its inputs by key, and the value expected from them. A type
// may fill several rows, one for each branch or limit.
struct StatelessCase {
    const char* type;
    std::vector<std::pair<const char*, double>> inputs;
    double expected;
};

}  // namespace

TEST_F(ExpressionKindsTest, StatelessKindsComputeTheirTable) {
    // Some rows hold limits worth knowing. Any non-zero input counts as true, also -1 and 0.1. Two
    // values 5e-14 apart are equal, 2e-13 apart they are not. The conversion to digital cuts off
    // and wraps: 0.9999 x 144 = 143.98 gives 143, while 1.0 x 144 = 144 gives 0. The AB signal
    // takes the step modulo 4: 0.0065 x 1000 = 6.5, step 6, state 2. Sinus takes its input in
    // turns and swings between -0.5 and 0.5, so a quarter turn gives 0.5.
    const StatelessCase cases[] = {
        {"Addition", {{"SummandA", 2}, {"SummandB", 0.5}}, 2.5},
        {"Substraction", {{"Minuend", 2}, {"Subtrahend", 0.5}}, 1.5},
        {"Multiplication", {{"FactorA", -2}, {"FactorB", 0.5}}, -1},
        {"Division", {{"Dividend", 3}, {"Divisor", 4}}, 0.75},
        {"Division", {{"Dividend", 1}, {"Divisor", 0}}, INFINITY},
        {"Minimum", {{"InputA", 3}, {"InputB", 1}}, 1},
        {"Minimum", {{"InputA", 1}, {"InputB", 3}}, 1},
        {"Maximum", {{"InputA", 3}, {"InputB", 1}}, 3},
        {"Maximum", {{"InputA", 1}, {"InputB", 3}}, 3},
        {"Conjunction", {{"InputA", 2}, {"InputB", -1}}, 1},
        {"Conjunction", {{"InputA", 2}, {"InputB", 0}}, 0},
        {"Disjunction", {{"InputA", 0}, {"InputB", 0.1}}, 1},
        {"Disjunction", {{"InputA", 0}, {"InputB", 0}}, 0},
        {"Negation", {{"Input", 0}}, 1},
        {"Negation", {{"Input", 0.5}}, 0},
        {"Condition", {{"Condition", 1}, {"TrueValue", 7}, {"FalseValue", 8}}, 7},
        {"Condition", {{"Condition", 0}, {"TrueValue", 7}, {"FalseValue", 8}}, 8},
        {"ALessThanBComparsion", {{"AValue", 1}, {"BValue", 2}}, 1},
        {"ALessThanBComparsion", {{"AValue", 2}, {"BValue", 2}}, 0},
        {"AGreaterThanBComparsion", {{"AValue", 3}, {"BValue", 2}}, 1},
        {"AGreaterThanBComparsion", {{"AValue", 2}, {"BValue", 2}}, 0},
        {"AEqualBComparsion", {{"AValue", 1}, {"BValue", 1 + 5e-14}}, 1},
        {"AEqualBComparsion", {{"AValue", 1}, {"BValue", 1 + 2e-13}}, 0},
        {"DigitalToFloatingConversion", {{"DigitalValue", 72}, {"Denominator", 144}}, 0.5},
        {"FloatingToDigitalConversion", {{"FloatingValue", 0.5}, {"Denominator", 144}}, 72},
        {"FloatingToDigitalConversion", {{"FloatingValue", 0.9999}, {"Denominator", 144}}, 143},
        {"FloatingToDigitalConversion", {{"FloatingValue", 1.0}, {"Denominator", 144}}, 0},
        {"FloatingToABSignalConversion", {{"FloatingValue", 0.0065}, {"Denominator", 1000}}, 2},
        {"Sinus", {{"Input", 0.25}}, 0.5},
        {"Sinus", {{"Input", 0.75}}, -0.5},
    };
    for (const StatelessCase& c : cases) {
        Subs inputs;
        // The constants are expressions too, so they are made inside on() like the expression that
        // takes them as inputs.
        on([&] {
            for (const auto& [key, value] : c.inputs) inputs.push_back({key, constant(value)});
        });
        const double value = valueOf(c.type, inputs);
        // An infinite result needs an exact comparison: inf - inf is NaN, and NaN lies within no
        // tolerance.
        if (std::isinf(c.expected)) {
            EXPECT_EQ(value, c.expected) << c.type;
        } else {
            EXPECT_NEAR(value, c.expected, 1e-12) << c.type;
        }
        // The next row builds a new network under the same name E, so this one is dropped first.
        on([&] { space_.reset(); });
    }
}

TEST_F(ExpressionKindsTest, TheABSignalCyclesThroughFourStates) {
    Source* position = nullptr;
    Sink* sink = nullptr;
    on([&] {
        position = new Source(0);
        sink = new Sink(
            expr("FloatingToABSignalConversion", {}, {{"FloatingValue", ref("Pos")}, {"Denominator", constant(1000)}}));
    });
    build({{"Pos", position}, {"Out", sink}});
    on([&] {
        // Each step adds 1e-9 so that rounding cannot leave the product just below a whole number.
        // For i = 3 it is 0.003000001 x 1000 = 3.000001, which cuts off to 3.
        for (int i = 1; i <= 5; ++i) position->changeValue(i * 0.001 + 1e-9);
    });
    // Five changes inside one on() give five entries, so a change reaches the sink before the next
    // one is made. Steps 4 and 5 wrap to the states 0 and 1. The starting state 0 is not in the
    // list, since the build announces nothing.
    EXPECT_EQ(sink->seen, (std::vector<double>{1, 2, 3, 0, 1}));
}

namespace {

// A rotor on a settable speed with its derivation.
class RotorTest : public ExpressionKindsTest {
protected:
    // Wires Speed to Rotor to Motion to the sink. It may be called again in the same test once
    // space_ has been reset; the four pointers then refer to the new expressions.
    void make(double initial, double speed) {
        // A value saved under the rotor's name would replace InitialValue during the build, so it
        // is removed first.
        platform::RegistryStore::instance().deleteValue("Software\\Corvane\\Tqx\\PFE\\Expressions\\Rotor", "Value");
        on([&] {
            speed_ = new Source(speed);
            rotor_ =
                static_cast<PFE::CRotor*>(expr("Rotor", {{"InitialValue", flt(initial)}}, {{"Input", ref("Speed")}}));
            derivation_ =
                static_cast<PFE::CDerivation*>(expr("Derivation", {{"TimeOut", flt(1.0)}}, {{"Input", ref("Rotor")}}));
            sink_ = new Sink(ref("Motion"));
        });
        build({{"Speed", speed_}, {"Rotor", rotor_}, {"Motion", derivation_}, {"Out", sink_}});
    }
    // The rotor ticks before the derivation, so a move and the derivation's first count of the
    // time-out fall into the same round. The count of 98 ticks in the test below relies on this
    // order.
    void tick(int n = 1) {
        on([&] {
            for (int i = 0; i < n; ++i) {
                rotor_->tick();
                derivation_->tick();
            }
        });
    }

    // These are set by make() and belong to the network, so they must not be used after space_ has
    // been reset.
    Source* speed_ = nullptr;
    PFE::CRotor* rotor_ = nullptr;
    PFE::CDerivation* derivation_ = nullptr;
    Sink* sink_ = nullptr;
};

}  // namespace

TEST_F(RotorTest, TurnsForwardsWrapsAndItsDerivationFallsBackAfterTheTimeOut) {
    make(0.95, 10);
    tick();  // the first tick only arms the rotor
    EXPECT_NEAR(rotor_->getLastValue(), 0.95, 1e-12);
    tick();
    // Speed 10 moves the rotor by 0.1 per tick: 0.95 + 0.1 = 1.05, which wraps to 0.05. The
    // derivation sees a difference of -0.9 and reports it as +0.1.
    EXPECT_NEAR(rotor_->getLastValue(), 0.05, 1e-12);
    EXPECT_NEAR(derivation_->getLastValue(), 0.1, 1e-12);
    tick(3);
    EXPECT_NEAR(rotor_->getLastValue(), 0.35, 1e-12);
    EXPECT_NEAR(derivation_->getLastValue(), 0.1, 1e-12);
    on([&] { speed_->changeValue(0); });
    // The tick of the last move counted one already.
    tick(98);
    // The time-out of 1.0 lasts 100 ticks. One was counted with the last move and 98 came since,
    // which makes 99, so the old value still stands and the next tick clears it.
    EXPECT_NEAR(derivation_->getLastValue(), 0.1, 1e-12);
    tick();
    EXPECT_EQ(derivation_->getLastValue(), 0.0);
    ASSERT_FALSE(sink_->seen.empty());
    EXPECT_EQ(sink_->seen.back(), 0.0);
}

TEST_F(RotorTest, TurnsBackwardsAcrossZero) {
    make(0.99, -5);
    // Speed -5 moves by -0.05, and only the second tick moves: 0.99 becomes 0.94. In the second
    // network 0.02 - 0.05 = -0.03 wraps to 0.97.
    tick(2);
    EXPECT_NEAR(rotor_->getLastValue(), 0.94, 1e-12);
    on([&] { space_.reset(); });
    make(0.02, -5);
    tick(2);
    EXPECT_NEAR(rotor_->getLastValue(), 0.97, 1e-12);
}

TEST_F(ExpressionKindsTest, TheDerivationTakesTheShortWayAcrossTheWrap) {
    struct Case {
        double from, to, expected;
    };
    // A difference beyond half a turn is corrected by a whole one: 0.03 - 0.98 = -0.95 becomes
    // 0.05. Exactly half a turn keeps its sign, so 0.5 and -0.5 both occur, unlike in the clutch
    // below.
    for (const Case& c : {Case{0.98, 0.03, 0.05}, Case{0.1, 0.6, 0.5}, Case{0.6, 0.1, -0.5}, Case{0.2, 0.1, -0.1}}) {
        Source* position = nullptr;
        CExpression* derivation = nullptr;
        on([&] {
            position = new Source(c.from);
            derivation = expr("Derivation", {{"TimeOut", flt(0.5)}}, {{"Input", ref("Pos")}});
        });
        build({{"Pos", position}, {"D", derivation}});
        on([&] { position->changeValue(c.to); });
        // No tick has run, so this value comes from the input change alone.
        EXPECT_NEAR(derivation->getLastValue(), c.expected, 1e-12) << c.from << " -> " << c.to;
        on([&] { space_.reset(); });
    }
}

TEST_F(ExpressionKindsTest, TheClutchFollowsWhileEngagedWithinItsLimits) {
    struct Step {
        double declutch, input, expected;
    };
    struct Case {
        double min, max;
        std::vector<Step> steps;
    };
    // The output adds up the input's moves, starting from 0.1. In the first case the input going
    // from 0.6 to 0.1 counts as +0.5: 0.7 + 0.5 = 1.2, which wraps to 0.2. In the second, 0.3 +
    // 0.3 = 0.6 is held at 0.4, and the next move of -0.2 starts from 0.4 and gives 0.2, so the
    // part cut off is not remembered.
    const Case cases[] = {
        // Equal limits never clamp; a move of exactly -0.5 counts as +0.5.
        {0, 0, {{0, 0.1, 0.2}, {0, 0.6, 0.7}, {0, 0.1, 0.2}, {0, 0.95, 0.05}}},
        // Within [0.2, 0.4].
        {0.2, 0.4, {{0, 0.2, 0.3}, {0, 0.5, 0.4}, {0, 0.3, 0.2}, {0, 0.2, 0.2}}},
        // Declutched it stays and does not jump when engaged again.
        {0, 0, {{1, 0.3, 0.1}, {1, 0.5, 0.1}, {0, 0.5, 0.1}, {0, 0.6, 0.2}}},
    };
    for (const Case& c : cases) {
        // The clutch is built under the name C, and a value saved there would replace its
        // InitialValue.
        platform::RegistryStore::instance().deleteValue("Software\\Corvane\\Tqx\\PFE\\Expressions\\C", "Value");
        Source *declutch = nullptr, *input = nullptr;
        CExpression* clutch = nullptr;
        on([&] {
            declutch = new Source(0);
            input = new Source(0);
            clutch = expr("Clutch", {{"InitialValue", flt(0.1)}, {"MinValue", flt(c.min)}, {"MaxValue", flt(c.max)}},
                          {{"InputDeclutch", ref("Declutch")}, {"InputValue", ref("In")}});
        });
        build({{"Declutch", declutch}, {"In", input}, {"C", clutch}});
        // In the second case 0.1 lies below the minimum of 0.2, so the limits do not act on the
        // initial value before the input moves.
        EXPECT_NEAR(clutch->getLastValue(), 0.1, 1e-12);
        for (const Step& s : c.steps) {
            on([&] {
                // The declutch input goes first. In the other order the still engaged clutch would
                // follow the first move of the third case, from 0 to 0.3.
                declutch->changeValue(s.declutch);
                input->changeValue(s.input);
            });
            EXPECT_NEAR(clutch->getLastValue(), s.expected, 1e-12) << c.min << " " << s.input;
        }
        on([&] { space_.reset(); });
    }
}

namespace {

// The monoflop's clock in microseconds. It stands still unless the test's tick moves it, so pulse
// lengths come out exact.
int64_t gMonoflopNow = 0;
int64_t monoflopNow() { return gMonoflopNow; }

}  // namespace

TEST_F(ExpressionKindsTest, TheMonoflopPulsesOnAFallingNotAAndEndsAfterItsTime) {
    PFE::CMonoflop::setTimeSource(&monoflopNow);
    gMonoflopNow = 0;
    Source *b = nullptr, *notA = nullptr, *notReset = nullptr;
    CExpression* monoflop = nullptr;
    on([&] {
        b = new Source(1);
        notA = new Source(1);
        notReset = new Source(1);
        monoflop = expr("Monoflop", {{"Time", uns(1)}},
                        {{"InputB", ref("B")}, {"InputNotA", ref("NotA")}, {"InputNotReset", ref("NotReset")}});
    });
    build({{"B", b}, {"NotA", notA}, {"NotReset", notReset}, {"M", monoflop}});
    // Moves the clock on by 10 ms before each message, which goes straight to the handler. The
    // capture by reference lets the same lambda drive the second monoflop made further down.
    auto tick = [&](int n) {
        on([&] {
            PFE::CMsgPFETick message;
            for (int i = 0; i < n; ++i) {
                gMonoflopNow += 10000;
                static_cast<PFE::CMonoflop*>(monoflop)->onMsgPFETick(message);
            }
        });
    };
    EXPECT_EQ(monoflop->getLastValue(), 0.0);
    on([&] { notA->changeValue(0); });  // falling edge of NotA
    EXPECT_EQ(monoflop->getLastValue(), 1.0);
    tick(100);  // exactly 1 s: not more than the pulse time
    EXPECT_EQ(monoflop->getLastValue(), 1.0);
    tick(1);
    EXPECT_EQ(monoflop->getLastValue(), 0.0);

    // Retrigger, then NotReset 0 ends the pulse at once.
    on([&] {
        // NotA is still 0 from the first pulse, so it has to rise before it can fall again;
        // setting 0 once more would be no edge.
        notA->changeValue(1);
        notA->changeValue(0);
    });
    EXPECT_EQ(monoflop->getLastValue(), 1.0);
    on([&] { notReset->changeValue(0); });
    EXPECT_EQ(monoflop->getLastValue(), 0.0);
    on([&] { space_.reset(); });

    // A pulse time of 0 ends on the next tick.
    on([&] {
        b = new Source(1);
        notA = new Source(1);
        notReset = new Source(1);
        monoflop = expr("Monoflop", {{"Time", uns(0)}},
                        {{"InputB", ref("B")}, {"InputNotA", ref("NotA")}, {"InputNotReset", ref("NotReset")}});
    });
    build({{"B", b}, {"NotA", notA}, {"NotReset", notReset}, {"M", monoflop}});
    on([&] { notA->changeValue(0); });
    EXPECT_EQ(monoflop->getLastValue(), 1.0);
    // The clock is now 10 ms past the start, which is more than a pulse time of 0.
    tick(1);
    EXPECT_EQ(monoflop->getLastValue(), 0.0);
    // The time source is set for the class and not for one monoflop, so the test's clock must not
    // stay behind for later tests.
    PFE::CMonoflop::setTimeSource(nullptr);
}

TEST_F(ExpressionKindsTest, TheFlipflopTakesDataOnARisingClockEdge) {
    Source *clock = nullptr, *data = nullptr, *notReset = nullptr, *notSet = nullptr;
    CExpression* flipflop = nullptr;
    on([&] {
        clock = new Source(0);
        data = new Source(1);
        notReset = new Source(1);
        notSet = new Source(1);
        flipflop = expr("DFlipflop", {},
                        {{"InputClock", ref("Clock")},
                         {"InputData", ref("Data")},
                         {"InputNotReset", ref("NotReset")},
                         {"InputNotSet", ref("NotSet")}});
    });
    build({{"Clock", clock}, {"Data", data}, {"NotReset", notReset}, {"NotSet", notSet}, {"F", flipflop}});
    struct Step {
        Source* source;
        double value;
        double expected;
    };
    // The steps build on each other and cannot be reordered. The clock stays at 1 through the last
    // three, so those results come from NotSet and NotReset alone, and the final 0 needs NotReset
    // still held at 0 from the step before.
    const Step steps[] = {
        {clock, 1, 1},     // rising edge takes data 1
        {data, 0, 1},      // data alone changes nothing
        {clock, 0, 1},     // falling edge changes nothing
        {clock, 1, 0},     // rising edge takes data 0
        {notSet, 0, 1},    // set
        {notReset, 0, 1},  // set wins over reset
        {notSet, 1, 0},    // reset
    };
    for (const Step& s : steps) {
        on([&] { s.source->changeValue(s.value); });
        EXPECT_EQ(flipflop->getLastValue(), s.expected);
    }
}

}  // namespace pfe_tests
