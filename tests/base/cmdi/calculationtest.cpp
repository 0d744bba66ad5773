/*
 * Checks the arithmetic available to scripts: binary operations fetched by name from one shared
 * factory, operands resolved from text, and attribute values written to session variables. An
 * operand's text is looked up as a variable before it is taken as a constant or a number, and
 * without a variable context the other two still work. The last test goes the opposite way, from a
 * command's members through aliased attributes into the session's variable context.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "cmdi/ccalculationfactory.h"
#include "cmdi/cscriptconstants.h"
#include "cmdi/cattributetovariablestreamer.h"
#include "cmdi/ccmdsession.h"
#include "cmditestsupport.h"
#include "seri/csimpleattribute.h"

namespace cmdi_tests {

using namespace CMDI;

TEST(Calculations, OperationsByName) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Modulo works on integer parts and keeps the sign of the first operand: 7.9 % 2.9 is 7 % 2 =
    // 1, and -7 % 3 is -1. INT_MIN % -1 must give 0, although plain int arithmetic overflows
    // there. 1e20 does not fit an int and is expected as INT_MAX, which & -1 leaves unchanged.
    // "=<" gives the smaller operand and "=>" the larger; with nan as first operand "=>" gives the
    // second.
    const struct {
        const char* name;
        double a;
        double b;
        double expected;
    } cases[] = {
        {"+", 1.5, 2, 3.5}, {"-", 1.5, 2, -0.5}, {"*", 1.5, 2, 3},      {"/", 3, 2, 1.5}, {"%", 7, -3, 1},
        {"%", -7, 3, -1},   {"%", 7.9, 2.9, 1},  {"%", INT_MIN, -1, 0}, {"&", 6, 3, 2},   {"|", 6, 3, 7},
        {"^", 6, 3, 5},     {"==", 2, 2, 1},     {"==", nan, nan, 0},   {"!=", 2, 2, 0},  {"!=", nan, 1, 1},
        {">", 3, 2, 1},     {">", nan, 2, 0},    {"<", 3, 2, 0},        {">=", 2, 2, 1},  {"<=", 3, 2, 0},
        {"=<", 1, 2, 1},    {"=<", 3, 2, 2},     {"=>", 3, 2, 3},       {"=>", 1, 2, 2},  {"=>", nan, 2, 2},
        {"!&", 1, 2, 1},    {"!&", 3, 2, 0},     {"!|", 0, 0, 1},       {"!|", 0, 4, 0},  {"&", 1e20, -1, INT_MAX},
    };
    const CCalculationFactory& factory = CCalculationFactory::getInstance();
    EXPECT_EQ(&factory, &CCalculationFactory::getInstance());
    for (const auto& c : cases) {
        // No row expects -99, so an operation that returns true without writing its result is
        // noticed.
        double result = -99;
        const CCalculationFactory::ICalculation& calculation = factory.getCalculation(c.name);
        EXPECT_EQ(c.name, calculation.getName());
        EXPECT_TRUE(calculation.calculate(c.a, c.b, result)) << c.name;
        EXPECT_EQ(c.expected, result) << c.a << " " << c.name << " " << c.b;
    }
    // "=<" with equal operands gives the second one.
    double result = 0;
    // 0.0 and -0.0 compare equal, so the sign bit is what tells which operand came back.
    EXPECT_TRUE(factory.getCalculation("=<").calculate(0.0, -0.0, result));
    EXPECT_TRUE(std::signbit(result));
    // Division by 0 is no failure; modulo by an integer part of 0 gives no result.
    EXPECT_TRUE(factory.getCalculation("/").calculate(1, 0, result));
    EXPECT_TRUE(std::isinf(result));
    // 0.9 and -0.5 both truncate to 0 and so count as zero divisors. The preset 5 shows that a
    // refused modulo leaves the output untouched.
    for (double divisor : {0.0, 0.9, -0.5}) {
        result = 5;
        EXPECT_FALSE(factory.getCalculation("%").calculate(7, divisor, result)) << divisor;
        EXPECT_EQ(5, result);
    }
    // An unknown name yields a real object with an empty name whose calculate returns false, so a
    // caller gets a failure and not a null reference. Names must match exactly: "= =" is not taken
    // for "==".
    for (const char* unknown : {"add", "", "= =", "PLUS"}) {
        const CCalculationFactory::ICalculation& fallback = factory.getCalculation(unknown);
        EXPECT_EQ("", fallback.getName());
        EXPECT_FALSE(fallback.calculate(1, 2, result)) << unknown;
    }
}

TEST(Calculations, OperandsAreVariablesOrNumbers) {
    cmditest::Threads threads;
    CCmdSession session(threads.thread("Session"), nullptr);
    CCmdSession::CVariableContext* variables = session.getVariableContext(true);
    // A variable may be named like a number. "10" therefore gives 3 below, while "11" has no
    // variable and is read as 11.
    variables->setVariable("10", 3);
    variables->setVariable("speed", -4.5);
    const struct {
        const char* text;
        bool found;
        double value;
    } cases[] = {
        {"12.5abc", true, 12.5}, {"  -2e3", true, -2000}, {"abc", false, 0}, {"", false, 0},
        {"10", true, 3},         {"speed", true, -4.5},   {"11", true, 11},
    };
    for (const auto& c : cases) {
        double value = 0;
        EXPECT_EQ(c.found, getOperandValue(variables, c.text, value)) << c.text;
        if (c.found) {
            EXPECT_EQ(c.value, value) << c.text;
        }
    }
    double value = 0;
    // With no context there is no variable "10" to find, so the same text now gives the number 10.
    EXPECT_TRUE(getOperandValue(nullptr, "10", value));
    EXPECT_EQ(10, value);
}

TEST(Calculations, AnOperandNamesAConstantWhereNoVariableHasItsName) {
    cmditest::Threads threads;
    CCmdSession session(threads.thread("Session"), nullptr);
    CCmdSession::CVariableContext* variables = session.getVariableContext(true);
    // The constants live outside the session, which is why "Test.Seven" is still found below with
    // a null context.
    CScriptConstants::getInstance().add("Test.Seven", 7);
    CScriptConstants::getInstance().add("Test.Shadowed", 1);
    variables->setVariable("Test.Shadowed", 2);
    const struct {
        const char* text;
        bool found;
        double value;
    } cases[] = {{"Test.Seven", true, 7}, {"Test.Shadowed", true, 2}, {"Test.Sevn", false, 0}};
    for (const auto& c : cases) {
        double value = 0;
        EXPECT_EQ(c.found, getOperandValue(variables, c.text, value)) << c.text;
        // The value is compared for the misspelt name too: a miss must leave it at 0.
        EXPECT_EQ(c.value, value) << c.text;
    }
    double value = 0;
    EXPECT_TRUE(getOperandValue(nullptr, "Test.Seven", value));
    EXPECT_EQ(7, value);
    CScriptConstants::getInstance().add("Test.Seven", 8);
    EXPECT_TRUE(getOperandValue(nullptr, "Test.Seven", value));
    EXPECT_EQ(8, value) << "a name registered again takes the new value";
}

TEST(AttributeToVariable, ValuesGoIntoTheAliasedVariables) {
    cmditest::Threads threads;
    CCmdSession session(threads.thread("Session"), nullptr);
    cmditest::CCmdTest command;
    command.init(&session);
    command.value = -7;
    // Above the int32_t maximum of 2147483647, so a detour through a signed 32-bit value would
    // show up as a wrong number in "c".
    command.count = 4000000000u;
    command.flag = true;
    CAttributeToVariableStreamer streamer(&command);

    // No alias is set yet, so there is no variable to write to; the error names the attribute, not
    // the member behind it.
    SERI::CSimpleAttribute<int32_t> value("Value", &command.value, false);
    streamer.writeSimpleAttribute(&value);
    EXPECT_FALSE(streamer.isOk());
    EXPECT_EQ("Variable for Attribute: Value not found", streamer.getErrorText());

    value.setAlias("v");
    SERI::CSimpleAttribute<uint32_t> count("Count", &command.count, false);
    count.setAlias("c");
    SERI::CSimpleAttribute<bool> flag("Flag", &command.flag, false);
    flag.setAlias("f");
    for (SERI::ISimpleAttribute* attribute :
         {static_cast<SERI::ISimpleAttribute*>(&value), static_cast<SERI::ISimpleAttribute*>(&count),
          static_cast<SERI::ISimpleAttribute*>(&flag)}) {
        // The same streamer has just failed on the attribute without an alias. isOk must follow
        // the latest write and not keep that failure.
        streamer.writeSimpleAttribute(attribute);
        EXPECT_TRUE(streamer.isOk()) << attribute->getName();
    }
    CCmdSession::CVariableContext* variables = session.getVariableContext(false);
    ASSERT_NE(nullptr, variables);
    EXPECT_TRUE(variables->isEqual("v", -7));
    EXPECT_TRUE(variables->isEqual("c", 4000000000.0));
    EXPECT_TRUE(variables->isEqual("f", 1));

    SERI::CSimpleAttribute<std::string> text("Text", &command.text, false);
    text.setAlias("t");
    streamer.writeSimpleAttribute(&text);
    EXPECT_FALSE(streamer.isOk());
    EXPECT_EQ("String not supported", streamer.getErrorText());
    // The refused string must not leave a variable "t" behind either.
    double ignored = 0;
    EXPECT_FALSE(variables->getVariable("t", ignored));
}

}  // namespace cmdi_tests
