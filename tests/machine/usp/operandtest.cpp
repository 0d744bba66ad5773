/*
 * Checks the operand trees, the factories and maps that build and store them, and the repeat
 * conditions that read them, through their public calls. Operands are put together in counted
 * pointers, asked for a value through an out parameter plus a bool, and compared with numbers
 * worked out by hand. Control links tie an operand to a shared parameter, so several tests change
 * the parameter and then look at the result through the link or condition. The machine default
 * table is a process-wide singleton, so its test deletes the instance before and after use.
 * Storage tests write a tree or map to XML and binary, read it back through a factory, and also
 * edit the XML text to provoke entries that cannot be created.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "pari/creadparamset.h"
#include "pari/cvariant.h"
#include "seri/istreamer.h"
#include "support/tracecapture.h"
#include "testlevels.h"
#include "usp/cbiggeroperation.h"
#include "usp/cbiggerorequaloperation.h"
#include "usp/cconditionaloperation.h"
#include "usp/cconstantoperation.h"
#include "usp/ccontrollink.h"
#include "usp/cdifferenceoperation.h"
#include "usp/cdivisionoperation.h"
#include "usp/celementfactory.h"
#include "usp/celementpointer.h"
#include "usp/cequaloperation.h"
#include "usp/cheightofoperation.h"
#include "usp/clinkingoperation.h"
#include "usp/cmachinecontrollink.h"
#include "usp/cmachinedefaultfactory.h"
#include "usp/cnegativeoperation.h"
#include "usp/coperandfactory.h"
#include "usp/coperandmap.h"
#include "usp/cproductoperation.h"
#include "usp/cpropertyoperation.h"
#include "usp/crepeatconditioncompared.h"
#include "usp/crepeatconditioncountedascending.h"
#include "usp/crepeatconditioncounteddescending.h"
#include "usp/crepeatconditionobserved.h"
#include "usp/crepeatconditionswitched.h"
#include "usp/crepeatconditiontriggered.h"
#include "usp/csmalleroperation.h"
#include "usp/csmallerorequaloperation.h"
#include "usp/csumoperation.h"
#include "usp/cwidthofoperation.h"
#include "usp/icontrollinkobserver.h"
#include "usp/uspparamids.h"

namespace usp_tests {

using namespace USP;
using OperandPtr = MMU::CRcPtr<IOperand>;
using ConditionPtr = MMU::CRcPtr<IRepeatCondition>;
using ElementPtr = MMU::CRcPtr<AElement>;
using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;

namespace {

// The returned pointer is the first owner. When the operand is nested directly in another
// constructor call, this temporary goes away and the parent stays as sole holder.
OperandPtr constant(double value) { return OperandPtr(new CConstantOperation(value)); }

// An operand that exists but yields no value (after writing a mark).
class NoValue : public CConstantOperation {
public:
    // The mark is what ends up in the caller's variable although the call reports no value. That
    // lets a test tell whether a consumer uses the number or respects the false result.
    explicit NoValue(double mark = 0.0) : CConstantOperation(mark) {}
    bool getValue(double& value) override {
        // The base call writes the mark first; without it the caller's variable would stay
        // untouched and the case would look like an ordinary missing value.
        CConstantOperation::getValue(value);
        return false;
    }
    bool isComplete() override { return false; }
};

double valueOf(const OperandPtr& operand, bool expectValue = true) {
    double value = -777.0;
    EXPECT_EQ(expectValue, operand->getValue(value)) << operand->getClassName();
    return value;
}

// Shortens the shared helper's name; the arguments are id, default value, lower and upper limit.
ParameterPtr longParameter(int32_t id, int32_t value, int32_t min, int32_t max) {
    return usptest::makeLongParameter(id, value, min, max);
}

// The link works on the parameter itself and not on a clone, so a test can keep its own pointer
// and see what a condition writes through the link.
OperandPtr controlLinkOn(const ParameterPtr& parameter) { return OperandPtr(new CControlLink(parameter)); }

// Reads the TEMP level, where the conditions write their counters. The result is dereferenced at
// once, so the parameter must have a value to give.
int32_t tempOf(const ParameterPtr& parameter) { return parameter->getValue(PARI::CParameter::TEMP, true)->asLong(); }

// Writes its name and the reported id to a log shared with other recorders, so one vector shows
// both who was notified and in which order. The log is held by reference and must outlive the
// recorder.
class Recorder : public IControlLinkObserver {
public:
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void notifyControlLinkChanged(int32_t id) override { log_.push_back(name_ + std::to_string(id)); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

}  // namespace

// Table-driven: each row builds a fresh operation and states both the returned bool and the number
// left in the out variable.
TEST(Operation, ValuesOfTheArithmeticAndComparisonFamily) {
    // Ordered comparisons with NaN are false, which is why the NaN rows expect 0.0 from the
    // comparisons and the third operand from the conditional.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    using Make = std::function<OperandPtr()>;
    struct Case {
        const char* what;
        Make make;
        bool has;
        double value;
    };
    // The tag object is passed only for its type: decltype turns it into T, and the real operation
    // is built later from two new constants. Capturing by copy keeps the numbers valid after this
    // lambda has returned.
    auto two = [](auto tag, double a, double b) {
        using T = decltype(tag);
        return Make([=] { return OperandPtr(new T(constant(a), constant(b))); });
    };
    auto cond = [](double a, double b, double c) {
        return Make([=] { return OperandPtr(new CConditionalOperation(constant(a), constant(b), constant(c))); });
    };
    // Division refuses a divisor of 1e-14 with either sign and leaves -777.0 in place, yet accepts
    // 1e-13. The conditional takes operand 2 only for a selector above zero: 0.5 gives 1.0, while
    // 0.0, -1.0 and NaN give 2.0. Comparisons answer 1.0 or 0.0 and still report a value for NaN.
    // Equality has a tolerance: a gap of 5e-14 counts as equal, 2e-13 does not.
    const Case cases[] = {
        {"sum", two(CSumOperation(), 2.5, 4.0), true, 6.5},
        {"difference", two(CDifferenceOperation(), 2.5, 4.0), true, -1.5},
        {"product", two(CProductOperation(), 2.5, 4.0), true, 10.0},
        {"division", two(CDivisionOperation(), 3.0, 4.0), true, 0.75},
        {"division by 1e-14", two(CDivisionOperation(), 1.0, 1e-14), false, -777.0},
        {"division by -1e-14", two(CDivisionOperation(), 1.0, -1e-14), false, -777.0},
        {"division by 1e-13", two(CDivisionOperation(), 1.0, 1e-13), true, 1.0 / 1e-13},
        {"negative", [] { return OperandPtr(new CNegativeOperation(constant(2.0))); }, true, -2.0},
        {"conditional true", cond(0.5, 1.0, 2.0), true, 1.0},
        {"conditional zero", cond(0.0, 1.0, 2.0), true, 2.0},
        {"conditional negative", cond(-1.0, 1.0, 2.0), true, 2.0},
        {"conditional nan", cond(nan, 1.0, 2.0), true, 2.0},
        {"bigger or equal", two(CBiggerOrEqualOperation(), 2.0, 2.0), true, 1.0},
        {"bigger or equal below", two(CBiggerOrEqualOperation(), 1.0, 2.0), true, 0.0},
        {"bigger", two(CBiggerOperation(), 2.0, 2.0), true, 0.0},
        {"bigger above", two(CBiggerOperation(), 3.0, 2.0), true, 1.0},
        {"smaller", two(CSmallerOperation(), 1.0, 2.0), true, 1.0},
        {"smaller or equal", two(CSmallerOrEqualOperation(), 2.0, 2.0), true, 1.0},
        {"equal within 1e-13", two(CEqualOperation(), 1.0, 1.0 + 5e-14), true, 1.0},
        {"equal beyond 1e-13", two(CEqualOperation(), 1.0, 1.0 + 2e-13), true, 0.0},
        {"bigger or equal nan", two(CBiggerOrEqualOperation(), nan, 1.0), true, 0.0},
        {"bigger nan", two(CBiggerOperation(), 1.0, nan), true, 0.0},
        {"smaller nan", two(CSmallerOperation(), nan, 1.0), true, 0.0},
        {"smaller or equal nan", two(CSmallerOrEqualOperation(), 1.0, nan), true, 0.0},
    };
    for (const Case& c : cases) {
        OperandPtr operation = c.make();
        double value = -777.0;
        EXPECT_EQ(c.has, operation->getValue(value)) << c.what;
        // An exact comparison, so an operation must compute in double precision and in the plain
        // way to pass; 1.0 / 1e-13 is worked out by the same division here.
        EXPECT_EQ(c.value, value) << c.what;
        // Holds for the refused divisions as well: completeness speaks of the operands being
        // there, not of the result being usable.
        EXPECT_TRUE(operation->isComplete()) << c.what;
    }
}

// Separates three situations that a caller might confuse: an operand that is absent, one that is
// present but yields no value, and one that yields no value after writing a number.
TEST(Operation, MissingOperandsAndOperandsWithoutValue) {
    // Built from one present and one null operand: no operands at all.
    OperandPtr sum(new CSumOperation(constant(1.0), OperandPtr()));
    EXPECT_EQ(0u, sum->getChildCount());
    // Only operand 1: no value, out untouched, not complete.
    OperandPtr product(new CProductOperation());
    // Adding operands one by one allows a half-filled operation, whereas the two-operand
    // constructor above takes both or none.
    product->addChild(constant(2.0));
    EXPECT_EQ(-777.0, valueOf(product, false));
    EXPECT_FALSE(product->isComplete());
    // All three needed, even when operand 1 decides for operand 2.
    OperandPtr conditional(new CConditionalOperation());
    conditional->addChild(constant(1.0));
    conditional->addChild(constant(5.0));
    EXPECT_EQ(-777.0, valueOf(conditional, false));
    // Inside a tree a sub-expression without value counts with what it wrote.
    OperandPtr division(new CDivisionOperation(constant(1.0), constant(0.0)));
    EXPECT_EQ(-777.0, valueOf(division, false));
    // The division returns false and writes nothing, so it contributes 0 and the sum is 3.0 + 0 =
    // 3.0. The sum itself still reports a value.
    EXPECT_EQ(3.0, valueOf(OperandPtr(new CSumOperation(constant(3.0), division))));
    // Here the failing operand has written 4.5, which is added regardless of its false result: 3.0
    // + 4.5 = 7.5.
    EXPECT_EQ(7.5, valueOf(OperandPtr(new CSumOperation(constant(3.0), OperandPtr(new NoValue(4.5))))));
    // Completeness does travel upwards: both operands are present, but one calls itself incomplete
    // and so the sum is incomplete too. Use isComplete, not getValue, to detect a gap deep in a
    // tree.
    EXPECT_FALSE(OperandPtr(new CSumOperation(constant(3.0), OperandPtr(new NoValue()))).get()->isComplete());
    // Linking passes the linked operand's answer on.
    OperandPtr linking(new CLinkingOperation());
    EXPECT_EQ(-777.0, valueOf(linking, false));
    EXPECT_FALSE(linking->isComplete());
    // The setter is reached through the concrete class. The linked division has both operands but
    // a zero divisor, so its refusal comes through with the out variable still untouched.
    static_cast<CLinkingOperation*>(linking.get())->setLinkedOperand(division);
    EXPECT_EQ(-777.0, valueOf(linking, false));
}

TEST(Operation, KindsDescriptionsAndChildKinds) {
    OperandPtr sum(new CSumOperation());
    // The accepted kinds are not one closed range: 4 and 7 are refused although 3 and 8 are
    // accepted. Kind 4 is what a linking operation reports about itself further down.
    for (int32_t kind : {1, 2, 3, 8, 13, 25}) EXPECT_TRUE(sum->canHaveChildOfType(kind)) << kind;
    for (int32_t kind : {0, 4, 7, 26}) EXPECT_FALSE(sum->canHaveChildOfType(kind)) << kind;
    // A constant is a leaf and refuses even a kind that the sum takes.
    EXPECT_FALSE(constant(1.0)->canHaveChildOfType(1));
    EXPECT_EQ("returns the value of ( OPERAND 1 + OPERAND 2 )", sum->getDescription());
    EXPECT_EQ(15, sum->getOperandType());
    // A plain control link brings no description of its own and answers with the default text,
    // unlike the machine default link, which is checked in a later test.
    EXPECT_EQ("...default operand description...", OperandPtr(new CControlLink())->getDescription());
    EXPECT_EQ("returns a constant value", constant(0.0)->getDescription());
    EXPECT_EQ(4, OperandPtr(new CLinkingOperation())->getOperandType());
}

// A deep copy duplicates the children, while a linking operation keeps pointing at the very
// operand it was linked to. Mixing the two up would either share edits by accident or cut a link.
TEST(Operation, DeepCopiesAreIndependentAndLinkingSharesTheLinked) {
    OperandPtr sum(new CSumOperation(constant(1.0), constant(2.0)));
    OperandPtr copy = sum->makeDeepCopy();
    ASSERT_EQ(2u, copy->getChildCount());
    EXPECT_NE(sum->getChild(0).get(), copy->getChild(0).get());
    // Changing the copy's first constant to 10.0 must leave the source at 1.0 + 2.0 = 3.0, while
    // the copy gives 10.0 + 2.0 = 12.0.
    static_cast<CConstantOperation*>(copy->getChild(0).get())->setValue(10.0);
    EXPECT_EQ(3.0, valueOf(sum));
    EXPECT_EQ(12.0, valueOf(copy));
    // Identity and factory are not carried over: a copy starts with id 0 and no factory.
    EXPECT_EQ(0, copy->getObjectId());
    EXPECT_EQ(nullptr, copy->getOperandFactory());
    // An incomplete operand list copies as an operation without operands.
    OperandPtr lonely(new CDifferenceOperation());
    lonely->addChild(constant(1.0));
    EXPECT_EQ(0u, lonely->makeDeepCopy()->getChildCount());

    OperandPtr linked = constant(4.0);
    OperandPtr linking(new CLinkingOperation(linked));
    OperandPtr linkingCopy = linking->makeDeepCopy();
    // The change is made on the linked operand after copying. The copied link reads 5.0 because
    // both links lead to the same object.
    static_cast<CConstantOperation*>(linked.get())->setValue(5.0);
    EXPECT_EQ(5.0, valueOf(linkingCopy));
}

// Follows the use counts through sharing, padding, removal and release, and pins down how
// positions in the child list behave.
TEST(Operand, UseCountsAndChildren) {
    // A new operand starts at count 0 and the first counted pointer brings it to 1. The raw
    // pointer is kept just to look at the count and does not own anything.
    auto* raw = new CConditionalOperation();
    EXPECT_EQ(0, raw->getUseCount());
    OperandPtr conditional(raw);
    EXPECT_EQ(1, raw->getUseCount());

    OperandPtr a = constant(1.0);
    OperandPtr b = constant(2.0);
    OperandPtr sum(new CSumOperation(a, b));
    sum->addChild(constant(3.0));  // beyond the arity
    EXPECT_EQ(2u, sum->getChildCount());
    // One reference is the local pointer, the other is the sum's.
    EXPECT_EQ(2, a->getUseCount());
    // A null pointer is not searched for as an empty slot; the answer is -1, as for something not
    // found.
    EXPECT_EQ(-1, sum->getChildIndex(OperandPtr()));
    EXPECT_EQ(1, sum->getChildIndex(b));

    conditional->addChild(a);
    // Setting position 3 in a list of one pads positions 1 and 2 with null, giving [a, null, null,
    // b]. The conditional needs three operands, so unlike addChild on the full sum above, setChild
    // is not stopped by the arity.
    conditional->setChild(3, b);
    EXPECT_EQ(4u, conditional->getChildCount());
    EXPECT_TRUE(conditional->getChild(1).isNull());
    EXPECT_TRUE(conditional->getChild(2).isNull());
    // A position past the end gives a null pointer and not a failure, so a caller cannot tell it
    // from a padded slot without the child count.
    EXPECT_TRUE(conditional->getChild(9).isNull());
    double value = 0.0;
    EXPECT_FALSE(conditional->getChildValue(1, value));
    // Now the list is [a, a, null, b], with the same operand in two places.
    conditional->setChild(1, a);
    EXPECT_EQ(0, conditional->getChildIndex(a)) << "the first of two";
    // One call removes one occurrence and closes the gap: [a, a, null, b] becomes [a, null, b]. So
    // a is still at 0 and b has moved from 3 to 2.
    EXPECT_TRUE(conditional->removeChild(a));
    EXPECT_EQ(3u, conditional->getChildCount());
    EXPECT_EQ(a.get(), conditional->getChild(0).get());
    EXPECT_EQ(b.get(), conditional->getChild(2).get());
    EXPECT_FALSE(conditional->removeChild(constant(0.0)));
    // The conditional's only counted pointer lets go here, so the raw pointer must not be used
    // afterwards. The two references left on a are the local one and the sum's.
    conditional.release();
    EXPECT_EQ(2, a->getUseCount()) << "released with the conditional";
}

TEST(OperandDeathTest, CountsNeverWrapAndRunTimeLinksAreNeverStored) {
    OperandPtr operand = constant(1.0);
    // The statement runs in a child process, so the count in this process stays at 1. Starting
    // from that 1, 65535 more references would make 65536, one more than 16 bits can hold; the
    // assertion has to stop the loop before that. The test needs a build with assertions switched
    // on.
    EXPECT_DEATH(
        {
            for (int i = 0; i < 65535; ++i) operand->addReference();
        },
        "Assertion failed");
    OperandPtr link(new CControlLink());
    // Writing a control link ends in an assertion instead of an error state, so a tree must be
    // free of them before it is stored.
    EXPECT_DEATH(usptest::toXml(*link), "Assertion failed");
}

// Covers the link's two roles: passing notifications to its observers and giving access to a
// parameter that other links may share.
TEST(ControlLink, ObserversValuesCopiesAndHeldParameters) {
    std::vector<std::string> log;
    Recorder a(log, "A");
    Recorder b(log, "B");
    ParameterPtr parameter = longParameter(229, 3, 0, 10);
    OperandPtr link = controlLinkOn(parameter);
    link->addControlLinkObserver(&a);
    link->addControlLinkObserver(&b);
    // Registering the same observer again does not produce a second call; it moves to the end of
    // the order. That is why the log reads B before A, each once.
    link->addControlLinkObserver(&a);
    Recorder stranger(log, "C");
    // Removing an observer that was never added has no effect on the others.
    link->removeControlLinkObserver(&stranger);
    link->notify();
    EXPECT_EQ((std::vector<std::string>{"B229", "A229"}), log);

    EXPECT_EQ(3.0, valueOf(link)) << "the DEFAULT value counts";
    OperandPtr empty(new CControlLink());
    log.clear();
    empty->addControlLinkObserver(&a);
    // Without a parameter there is no id to report, so the registered observer hears nothing.
    empty->notify();
    EXPECT_TRUE(log.empty());
    // A link without a value writes 0.0 before returning false, while the arithmetic operations
    // leave the variable untouched. A parameter that exists but has no value behaves the same way
    // below.
    EXPECT_EQ(0.0, valueOf(empty, false));
    EXPECT_FALSE(empty->isComplete());
    EXPECT_EQ(0.0, valueOf(controlLinkOn(ParameterPtr(new PARI::CParameter(229))), false));
    // The float is cut to five decimals, not rounded: 0.123456 reads as 0.12345, where rounding
    // would give 0.12346.
    EXPECT_EQ(0.12345, valueOf(controlLinkOn(usptest::makeParameter(12, 0.123456F, 0.0F, 1.0F))));

    OperandPtr copy = link->makeDeepCopy();
    log.clear();
    copy->notify();
    EXPECT_TRUE(log.empty()) << "a copy has no observers";
    // Copying a link drops the observers but shares the parameter, so a value set through the copy
    // is seen by the source link.
    copy->getParameter()->setTempLong(7);
    EXPECT_EQ(7.0, valueOf(link));

    EXPECT_TRUE(link->getHeldParameter().isNull());
    // The held parameter is a snapshot. It is taken while the value is 7, and setting the live
    // parameter to 9 afterwards does not change it.
    EXPECT_TRUE(link->setHeldParameter(parameter));
    parameter->setTempLong(9);
    EXPECT_EQ(7, tempOf(link->getHeldParameter()));
    link->removeAllControlLinkObservers();
    log.clear();
    link->notify();
    EXPECT_TRUE(log.empty());
}

// Checks the built-in input and output tables first, then swaps both for other parameter sets.
TEST(MachineDefaults, TheBuiltInTablesAndReplacedDefaults) {
    // An earlier user of the singleton in this process may have replaced its tables; deleting the
    // instance makes the next getInstance start from the built-in ones.
    CMachineDefaultFactory::deleteInstance();
    IMachineDefaultFactory* defaults = CMachineDefaultFactory::getInstance();
    PARI::CParamIdKeySet keys;
    defaults->getControlInputKeys(keys);
    std::vector<int32_t> ids;
    keys.toVector(ids);
    EXPECT_EQ((std::vector<int32_t>{72,  73,  81,  99,  105, 106, 107, 162, 163, 164, 196, 199,
                                    200, 226, 251, 262, 294, 316, 319, 329, 339, 381, 385}),
              ids);
    // The key set is reused on purpose: the input ids from above must be gone, so the call
    // replaces the contents instead of adding to them.
    defaults->getStateOutputKeys(keys);
    keys.toVector(ids);
    EXPECT_EQ((std::vector<int32_t>{68, 69, 70, 71, 182}), ids);

    OperandPtr pressure = defaults->getControlInput(316);
    EXPECT_EQ(static_cast<double>(0.5F), valueOf(pressure));
    EXPECT_EQ(0.0, pressure->getParameter()->getMinValue()->asDouble());
    EXPECT_EQ(1.0, pressure->getParameter()->getMaxValue()->asDouble());
    // Inputs and outputs are separate tables; 68 is known as an output and therefore gives null
    // when asked for as an input.
    EXPECT_TRUE(defaults->getControlInput(68).isNull());
    EXPECT_EQ(-1.0, valueOf(defaults->getStateOutput(68)));
    EXPECT_TRUE(defaults->getControlInput(81)->getParameter()->getValue(PARI::CParameter::TEMP, true)->isBool());

    OperandPtr fade = defaults->getControlInput(99);
    // The same object is handed out on each request, so a change made through one caller's pointer
    // is visible to the next. Copying the operand does not separate them either, because the copy
    // refers to the same parameter.
    EXPECT_EQ(fade.get(), defaults->getControlInput(99).get()) << "shared with the table";
    EXPECT_EQ("MachineControlOperation", std::string(fade->getClassName()));
    EXPECT_EQ(3, fade->getOperandType());
    EXPECT_EQ("returns the current value of a machine default parameter", fade->getDescription());
    OperandPtr fadeCopy = fade->makeDeepCopy();
    EXPECT_EQ(3, fadeCopy->getOperandType());
    EXPECT_EQ(fade->getParameter().get(), fadeCopy->getParameter().get());

    PARI::CReadParamSet inputs;
    PARI::CReadParamSet outputs;
    ParameterPtr own = longParameter(70, 4, 0, 9);
    outputs.addParameter(own);
    // Replaces both tables at once. The input set is empty, so no input key is left, not even a
    // built-in one.
    defaults->setDefaults(inputs, outputs);
    defaults->getControlInputKeys(keys);
    EXPECT_TRUE(keys.isEmpty());
    OperandPtr index = defaults->getStateOutput(70);
    // The source parameter goes to 8 after the tables were filled; the table still answers 4.0
    // from its own clone.
    own->setTempLong(8);
    EXPECT_EQ(4.0, valueOf(index)) << "a clone";
    // Leaves no replaced tables behind for later tests. The defaults pointer is invalid from here
    // on.
    CMachineDefaultFactory::deleteInstance();
}

// The factory is the gate for reading stored trees: a name it refuses cannot come back from a
// file.
TEST(OperandFactory, CreatesStoredOperandsByExactName) {
    COperandFactory factory;
    const char* names[] = {
        "ConstantOperation", "ReferencingOperation", "PropertyOperation",    "HeightOfOperation",
        "WidthOfOperation",  "SumOperation",         "DifferenceOperation",  "ProductOperation",
        "DivisionOperation", "NegativeOperation",    "ConditionalOperation", "BiggerOrEqualOperation",
        "BiggerOperation",   "EqualOperation",       "SmallerOperation",     "SmallerOrEqualOperation"};
    for (const char* name : names) {
        // The factory returns the general serialisable type, so the cast decides whether it is an
        // operand. Both an unknown name and a wrong type end as null and are caught by the
        // assertion before any use.
        OperandPtr operand(dynamic_cast<IOperand*>(factory.create(name)));
        ASSERT_FALSE(operand.isNull()) << name;
        EXPECT_EQ(std::string(name), operand->getClassName());
        // A created operand remembers its factory, in contrast to a deep copy, which has none.
        EXPECT_EQ(&factory, operand->getOperandFactory());
        EXPECT_EQ(0u, operand->getChildCount());
    }
    // Run-time links, other spellings and code-only classes are refused.
    for (const char* name : {"sumOperation", "Sum", "LinkingOperation", "ControlOperation", "MachineControlOperation"})
        EXPECT_EQ(nullptr, factory.create(name)) << name;
    // The factory also makes element pointers, which are no operands. This one is not put into a
    // counted pointer, so it is deleted by hand.
    SERI::IComplexType* pointer = factory.create("ElementPointer");
    EXPECT_NE(nullptr, dynamic_cast<CElementPointer*>(pointer));
    delete pointer;
}

TEST(OperandStore, AnOperandTreeRoundTripsThroughBothFormats) {
    COperandFactory factory;
    // Worked out from the inside: -(4.5) = -4.5, times 3.0 is -13.5, plus 2.0 is -11.5.
    OperandPtr tree(new CSumOperation(
        constant(2.0),
        OperandPtr(new CProductOperation(constant(3.0), OperandPtr(new CNegativeOperation(constant(4.5)))))));
    const std::string xml = usptest::toXml(*tree);
    const std::string binary = usptest::toBinary(*tree);
    for (int format = 0; format < 2; ++format) {
        // The outermost operand must exist before reading and has to match the stored class; the
        // nested ones are created from the class names in the data.
        OperandPtr read(dynamic_cast<IOperand*>(factory.create("SumOperation")));
        const int32_t state = format == 0 ? usptest::fromXml(xml, *read) : usptest::fromBinary(binary, *read);
        EXPECT_EQ(SERI::IStreamer::eGood, state) << format;
        EXPECT_EQ(-11.5, valueOf(read)) << format;
        // Writing the result again as XML and comparing the text also covers what the value alone
        // would miss, and does so for the tree read from binary as well.
        EXPECT_EQ(xml, usptest::toXml(*read)) << format;
        IOperand* product = read->getChild(1).get();
        // The reader must give up its own reference once the child is attached; a count of 2 would
        // mean the product outlives its tree.
        EXPECT_EQ(1, product->getUseCount()) << "held by its operation alone";
    }
    // More operands than the arity: the first ones are kept.
    OperandPtr three(new CConditionalOperation(constant(1.0), constant(2.0), constant(3.0)));
    std::string text = usptest::toXml(*three);
    // The search can start at the beginning each time because the new name does not contain the
    // old one, so the loop ends. 20 is the length of the replaced name.
    for (size_t at = text.find("ConditionalOperation"); at != std::string::npos; at = text.find("ConditionalOperation"))
        text.replace(at, 20, "SumOperation");
    OperandPtr sum(dynamic_cast<IOperand*>(factory.create("SumOperation")));
    usptest::fromXml(text, *sum);
    // Three constants arrive in an operation that takes two: 1.0 and 2.0 are kept, 3.0 is dropped,
    // and the sum is 3.0.
    EXPECT_EQ(2u, sum->getChildCount());
    EXPECT_EQ(3.0, valueOf(sum));
}

// One child that cannot be created must cost just that child: the rest of the tree is read and the
// failure shows up in the trace.
TEST(OperandStore, StoredControlLinksAndUnknownClassesAreDroppedAndTheProcessRunsOn) {
    COperandFactory factory;
    OperandPtr tree(new CSumOperation(constant(2.0), constant(3.0)));
    const std::string xml = usptest::toXml(*tree);
    for (const char* name : {"ControlOperation", "MachineControlOperation", "NoSuchOperation"}) {
        // Declared inside the loop so that each name is checked against its own capture and not
        // against a message from the previous round.
        testsupport::TraceCapture trace;
        std::string text = xml;
        const size_t at = text.rfind("\"ConstantOperation\"");
        ASSERT_NE(std::string::npos, at);
        // The search text includes the quotes, so one is added to step over the opening quote; 17
        // is the length of the class name between them.
        text.replace(at + 1, 17, name);
        OperandPtr read(dynamic_cast<IOperand*>(factory.create("SumOperation")));
        usptest::fromXml(text, *read);
        EXPECT_EQ(1u, read->getChildCount()) << name;
        EXPECT_TRUE(trace.contains("Failed to read a ComplexCollection-Item of Child")) << name;
    }
}

// The map holds one reference per entry. Following the counts through insert, replace, copy and
// remove shows that none is lost or kept too long.
TEST(OperandMapTest, EntriesReferencesAndCopies) {
    COperandMap map;
    EXPECT_EQ(std::string("OperandMap"), map.getClassName());
    EXPECT_EQ(0u, map.getSize());
    EXPECT_TRUE(map.find(12).isNull());
    OperandPtr first = constant(1.0);
    OperandPtr second = constant(2.0);
    // A null operand is refused, so an entry, once present, has an operand behind it.
    EXPECT_FALSE(map.insert(12, OperandPtr()));
    EXPECT_TRUE(map.insert(12, first));
    EXPECT_EQ(2, first->getUseCount());
    EXPECT_TRUE(map.insert(12, second));
    EXPECT_EQ(1, first->getUseCount()) << "the replaced one is released";
    EXPECT_EQ(1u, map.getSize());
    EXPECT_TRUE(map.insert(30, first));
    {
        // The copy shares the operands and takes a reference to each: local pointer, map and copy
        // make 3. When the block ends, the copy gives its references back.
        COperandMap copy(map);
        EXPECT_EQ(3, first->getUseCount());
        EXPECT_EQ(3, second->getUseCount());
        // Unlike find, lookup returns a plain pointer that does not count as a reference; it is
        // valid only as long as something else holds the operand.
        EXPECT_EQ(second.get(), copy.lookup(12));
    }
    EXPECT_EQ(2, first->getUseCount());
    EXPECT_FALSE(map.remove(99));
    EXPECT_TRUE(map.remove(30));
    EXPECT_EQ(1, first->getUseCount());
    EXPECT_FALSE(map.hasOperand(30));
}

TEST(OperandMapTest, RoundTripsInIdOrderAndSkipsBadEntries) {
    usptest::registerTestLevels();
    COperandFactory factory;
    COperandMap map;
    map.setOperandFactory(&factory);
    // Inserted as 30 before 12 on purpose. The stored text has the sum of entry 12 first, which
    // shows that writing follows the ids and not the order of insertion.
    map.insert(30, constant(3.0));
    map.insert(12, OperandPtr(new CSumOperation(constant(1.0), constant(0.5))));
    CElementPointer numbers;
    // The three numbers are pattern, segment and action, counted from 0; -1 means that this level
    // is not addressed.
    numbers.setIndices(0, 1, -1);
    map.insert(SEW_BALANCE_Y, OperandPtr(new CPropertyOperation(numbers, SEW_BALANCE_Y)));
    const std::string xml = usptest::toXml(map);
    EXPECT_LT(xml.find("SumOperation"), xml.find("ConstantOperation"));
    EXPECT_NE(std::string::npos, xml.find("<e>")) << xml;
    EXPECT_NE(std::string::npos, xml.find("</e>\r\n"));
    const std::string binary = usptest::toBinary(map);
    EXPECT_EQ(std::string::npos, binary.find("<e>"));
    for (int format = 0; format < 2; ++format) {
        COperandMap read;
        // The map needs a factory before it is read, because its operands are created from stored
        // class names.
        read.setOperandFactory(&factory);
        // An entry that is not in the data. It must disappear, since reading replaces the contents
        // of the map instead of merging into them.
        read.insert(7, constant(7.0));
        EXPECT_EQ(SERI::IStreamer::eGood,
                  format == 0 ? usptest::fromXml(xml, read) : usptest::fromBinary(binary, read));
        ASSERT_EQ(3u, read.getSize()) << format;
        EXPECT_FALSE(read.hasOperand(7));
        EXPECT_EQ(1.5, valueOf(read.find(12)));
        EXPECT_EQ(2, read.find(30)->getUseCount()) << "the map's and this one";
        IOperand* property = read.lookup(SEW_BALANCE_Y);
        // The fatal assertion guards the cast below: with another kind of operand the cast would
        // give access to members that are not there.
        ASSERT_EQ(IOperand::PROPERTY, property->getOperandType());
        EXPECT_EQ(SEW_BALANCE_Y, static_cast<CPropertyOperation*>(property)->getParameterId());
        EXPECT_EQ(0, property->getElementPointer().getPatternNumber());
        EXPECT_EQ(1, property->getElementPointer().getSegmentNumber());
        EXPECT_EQ(-1, property->getElementPointer().getActionNumber());
    }
    // An entry naming a control link or an unknown class is skipped.
    testsupport::TraceCapture trace;
    std::string text = xml;
    // The last constant in the text belongs to entry 30, because entry 12 with its own two
    // constants is written earlier. So entry 30 is lost and 12 survives.
    const size_t at = text.rfind("\"ConstantOperation\"");
    ASSERT_NE(std::string::npos, at);
    text.replace(at + 1, 17, "MachineControlOperation");
    COperandMap read;
    read.setOperandFactory(&factory);
    usptest::fromXml(text, read);
    EXPECT_EQ(2u, read.getSize());
    EXPECT_TRUE(read.hasOperand(12));
    EXPECT_TRUE(trace.contains("Failed to read a ComplexMap-Value of OperandMap"));

    // Property keys come only from property operations with a parameter.
    PARI::CParamIdKeySet keys;
    // A key planted in advance: it has to be gone afterwards, which shows that the set is filled
    // anew.
    keys.insert(5);
    // Leaves just the sum of entry 12, which is no property operation and adds no key.
    read.remove(SEW_BALANCE_Y);
    read.acquirePropertyKeys(keys);
    EXPECT_TRUE(keys.isEmpty());
    ElementPtr tree = usptest::buildTree(1, 2, 1);
    tree->getChild(0)->getChild(1)->setProperty(usptest::makeParameter(SEW_BALANCE_Y, 0.5F, 0.0F, 1.0F));
    CElementPointer pointer(tree.get(), false);
    pointer.setIndices(0, 1, -1);
    // Both operations point to the same segment, but that segment carries only the Y property.
    // Entry 41 therefore gives no key, and the key of entry 40 is the parameter id and not the map
    // id 40.
    read.insert(40, OperandPtr(new CPropertyOperation(pointer, SEW_BALANCE_Y)));
    read.insert(41, OperandPtr(new CPropertyOperation(pointer, SEW_BALANCE_X)));
    read.acquirePropertyKeys(keys);
    std::vector<int32_t> ids;
    keys.toVector(ids);
    EXPECT_EQ((std::vector<int32_t>{SEW_BALANCE_Y}), ids);
}

// References hold numbers and turn them into an element only when a root is known. The test walks
// through resolving, failing to resolve, renumbering after edits and finding references from
// outside.
TEST(ReferencingOperation, ResolvesFollowsAndReadsTheDesignatedElement) {
    usptest::registerTestLevels();
    ElementPtr tree = usptest::buildTree(3, 4, 2);
    static_cast<usptest::TSegment*>(tree->getChild(0)->getChild(1))->width = 2.5;
    static_cast<usptest::TSegment*>(tree->getChild(0)->getChild(1))->height = 1.25;
    CElementPointer numbers;
    numbers.setIndices(0, 1, -1);
    OperandPtr width(new CWidthOfOperation(numbers));
    OperandPtr height(new CHeightOfOperation(numbers));
    EXPECT_EQ(-777.0, valueOf(width, false)) << "no root yet";
    ElementPtr owner(tree->getChild(2)->getChild(0));
    // The owner lends its tree: the root is found from it and the numbers are applied from there.
    // The owner sits in pattern 2, yet the reference still leads to segment 1 of pattern 0.
    width->setOwnerElement(owner);
    height->setOwnerElement(owner);
    EXPECT_EQ(2.5, valueOf(width));
    EXPECT_EQ(1.25, valueOf(height));
    EXPECT_EQ(tree->getChild(0)->getChild(1), width->getResolvedElement());
    // Not a segment: no value rather than a refusal.
    numbers.setIndices(1, -1, -1);
    width->setElementPointer(numbers);
    // Sets the root directly and without an owner, the second way to make the numbers resolvable.
    width->getElementPointer().setCombination(tree.get());
    EXPECT_EQ(-777.0, valueOf(width, false));
    // The pattern has four segments, so number 9 leads nowhere even with a valid owner.
    numbers.setIndices(0, 9, -1);
    width->setElementPointer(numbers);
    width->setOwnerElement(owner);
    EXPECT_EQ(-777.0, valueOf(width, false));
    // Taking the owner away clears the numbers as well as the root. The reference cannot be
    // restored by setting the owner again; it needs new numbers.
    width->setOwnerElement(ElementPtr());
    EXPECT_EQ(-1, width->getElementPointer().getPatternNumber());
    EXPECT_EQ(nullptr, width->getElementPointer().getCombination());

    // Renumbering: a changed pattern at or before the owner's moves the reference.
    struct Move {
        int32_t ownerPattern;
        int32_t changedPattern;
        int32_t changedSegment;
        bool follow;
        int32_t expectedPattern;
    };
    // The reference starts at pattern 0, segment 3. In the first row the owner is in pattern 2,
    // pattern 1 changed and following is on, so the reference takes the owner's number 2. It stays
    // at 0 when following is off, when a single segment changed, when the change lies behind the
    // owner, or when the owner has no pattern. The segment number is never touched.
    for (const Move& m : {Move{2, 1, -1, true, 2}, Move{2, 1, -1, false, 0}, Move{2, 1, 0, true, 0},
                          Move{0, 0, -1, true, 0}, Move{1, 2, -1, true, 0}, Move{-1, 0, -1, true, 0}}) {
        CElementPointer target;
        target.setIndices(0, 3, -1);
        CReferencingOperation reference(target);
        CElementPointer ownerPosition(tree.get(), false);
        ownerPosition.setIndices(m.ownerPattern, 0, -1);
        CElementPointer changed;
        changed.setIndices(m.changedPattern, m.changedSegment, -1);
        reference.relocateReference(ownerPosition, changed, m.follow);
        EXPECT_EQ(m.expectedPattern, reference.getElementPointer().getPatternNumber()) << m.ownerPattern;
        EXPECT_EQ(3, reference.getElementPointer().getSegmentNumber());
    }

    // Which references point into a target from outside it.
    CElementPointer intoPattern1;
    intoPattern1.setIndices(1, 2, -1);
    // The reference leads to segment 2 of pattern 1, which lies inside the target, pattern 1 as a
    // whole. With the holder in pattern 0 the holder's position is reported; with the holder in
    // pattern 1 the reference is internal and not reported.
    CReferencingOperation reference(intoPattern1);
    CElementPointer target;
    target.setIndices(1, -1, -1);
    CElementPointer holder;
    holder.setIndices(0, 0, -1);
    CElementPointer out;
    EXPECT_TRUE(reference.getReferencingElement(target, holder, out));
    EXPECT_EQ(0, out.getPatternNumber());
    holder.setIndices(1, 0, -1);
    EXPECT_FALSE(reference.getReferencingElement(target, holder, out));
}

// Reverse resolution goes from the element back to its numbers. It therefore needs an element that
// was resolved before, and for a property also the parameter on that element.
TEST(ReferencingOperation, ReverseResolutionWithoutElementFailsAndPropertiesLoseTheirId) {
    usptest::registerTestLevels();
    testsupport::TraceCapture trace;
    CElementPointer numbers;
    numbers.setIndices(0, 0, -1);
    CReferencingOperation reference(numbers);
    EXPECT_FALSE(reference.resolveReverseReferenceInformation());
    EXPECT_TRUE(trace.contains("invalid pointer: mypResolvedElement=0 !!!"));
    double none = 0.0;
    EXPECT_FALSE(reference.getValue(none));

    ElementPtr tree = usptest::buildTree(1, 2, 1);
    tree->getChild(0)->getChild(0)->setProperty(usptest::makeParameter(SEW_BALANCE_Y, 0.25F, 0.0F, 1.0F));
    OperandPtr property(new CPropertyOperation(numbers, SEW_BALANCE_Y));
    // Setting the owner resolves the reference at once, so the element is already known when the
    // tree is edited below.
    property->setOwnerElement(ElementPtr(tree->getChild(0)->getChild(1)));
    EXPECT_EQ(0.25, valueOf(property));
    EXPECT_TRUE(property->isComplete());
    // Moved by an edit: the numbers follow the element.
    ElementPtr moved(tree->getChild(0)->getChild(0));
    tree->getChild(0)->removeChild(moved.get());
    // Added at the end, so the segment goes from number 0 to 1. The property remembers the
    // element, and the reverse step rewrites its number to match.
    tree->getChild(0)->addChild(moved.get());
    EXPECT_TRUE(property->resolveReverseReferenceInformation());
    EXPECT_EQ(1, property->getElementPointer().getSegmentNumber());

    OperandPtr missing(new CPropertyOperation(numbers, SEW_BALANCE_X));
    missing->setOwnerElement(ElementPtr(tree->getChild(0)->getChild(1)));
    EXPECT_FALSE(missing->isComplete());
    // The element has no such parameter, so besides returning false the call resets the parameter
    // id to -1. The operation is changed by a failed call.
    EXPECT_FALSE(missing->resolveReverseReferenceInformation());
    EXPECT_EQ(-1, static_cast<CPropertyOperation*>(missing.get())->getParameterId());
    EXPECT_NE(std::string::npos, usptest::toXml(*missing).find("-1"));
}

// The counter runs from the source value down to 1, where the condition is fulfilled. Source and
// counter are reached through control links, and the results are read from the parameters.
TEST(RepeatCondition, CountingDownFromTheSource) {
    struct Step {
        int32_t counterBefore;
        bool advanced;
        int32_t counterAfter;
    };
    // source 3: 3 -> 2 -> 1 -> back to 3; fulfilled only at 1.
    ParameterPtr counter = longParameter(SEW_COMBINATION_REPEAT_REMAINDER, 0, 0, 99);
    ParameterPtr source = longParameter(SEW_COMBINATION_REPEAT_COUNT, 3, 0, 99);
    ConditionPtr down(new CRepeatConditionCountedDescending(controlLinkOn(counter), controlLinkOn(source), "down"));
    // Copies the source into the counter; before this the counter stands at 0.
    down->reset();
    EXPECT_EQ(3, tempOf(counter));
    for (const Step& s : {Step{3, true, 2}, Step{2, true, 1}, Step{1, true, 3}}) {
        EXPECT_EQ(s.counterBefore, tempOf(counter));
        // Ask before advancing: at 1 the condition is fulfilled, but advancing from 1 reloads the
        // counter with 3 and the answer is gone.
        EXPECT_EQ(s.counterBefore == 1, down->isFulfilled());
        EXPECT_EQ(s.advanced, down->advance());
        EXPECT_EQ(s.counterAfter, tempOf(counter));
    }
    // Source 1: fulfilled at once; advancing starts again at 1.
    source->setTempLong(1);
    down->reset();
    EXPECT_TRUE(down->isFulfilled());
    EXPECT_TRUE(down->advance());
    EXPECT_EQ(1, tempOf(counter));
    // Source 0: never fulfilled; counts down to 1, then to 0 and stops.
    source->setTempLong(0);
    counter->setTempLong(5);
    for (int32_t expected : {4, 3, 2, 1}) {
        EXPECT_TRUE(down->advance());
        EXPECT_EQ(expected, tempOf(counter));
        EXPECT_FALSE(down->isFulfilled());
    }
    // The step from 1 to 0 does change the counter but returns false, so false means that counting
    // has ended and not that nothing happened.
    EXPECT_FALSE(down->advance());
    EXPECT_EQ(0, tempOf(counter));
    EXPECT_FALSE(down->advance());
    // Operands that are no control links are not taken.
    ConditionPtr constants(new CRepeatConditionCountedDescending(constant(1.0), constant(1.0), "c"));
    EXPECT_FALSE(constants->isFulfilled());
    EXPECT_FALSE(constants->advance());
}

// The counterpart that starts at 0 and is fulfilled when the counter reaches the limit.
TEST(RepeatCondition, CountingUpToTheLimitWithinTheCounterLimits) {
    ParameterPtr counter = longParameter(SEW_STITCH_COUNTER_AMOUNT, 0, 0, 9999);
    ParameterPtr limit = longParameter(SEW_SEGMENT_REPEAT_COUNT, 3, 0, 99);
    ConditionPtr up(new CRepeatConditionCountedAscending(controlLinkOn(counter), controlLinkOn(limit), "up"));
    counter->setTempLong(2);
    up->reset();
    EXPECT_EQ(0, tempOf(counter));
    // With limit 3 the condition is not fulfilled at 0, 1 and 2. The third step brings the counter
    // to 3, and one more step starts again at 0.
    for (int32_t expected : {1, 2, 3}) {
        EXPECT_FALSE(up->isFulfilled());
        EXPECT_TRUE(up->advance());
        EXPECT_EQ(expected, tempOf(counter));
    }
    EXPECT_TRUE(up->isFulfilled());
    EXPECT_TRUE(up->advance());
    EXPECT_EQ(0, tempOf(counter)) << "reset when fulfilled";
    // Limit 0 is never reached; the counter stops at its own maximum.
    limit->setTempLong(0);
    ParameterPtr small = longParameter(SEW_STITCH_COUNTER_AMOUNT, 0, 0, 2);
    ConditionPtr capped(new CRepeatConditionCountedAscending(controlLinkOn(small), controlLinkOn(limit), "capped"));
    // The counter's own maximum is 2, so the third step leaves it there and still returns true. A
    // true result does not prove that the counter moved.
    for (int32_t expected : {1, 2, 2}) {
        EXPECT_TRUE(capped->advance());
        EXPECT_EQ(expected, tempOf(small));
        EXPECT_FALSE(capped->isFulfilled());
    }
}

// The sign of the step decides the side from which the target is approached, and 0.01 of slack is
// allowed before it.
TEST(RepeatCondition, ComparedWithinOneHundredthInTheStepDirection) {
    struct Case {
        double source;
        double target;
        double step;
        bool fulfilled;
    };
    // For a positive step 99.995 + 0.01 passes 100, while 99.98 + 0.01 = 99.99 does not. For a
    // negative step 100.005 - 0.01 falls below 100, while 100.02 - 0.01 = 100.01 does not. A
    // source beyond the target in the step direction is fulfilled too.
    for (const Case& c :
         {Case{99.995, 100.0, 1.0, true}, Case{99.98, 100.0, 1.0, false}, Case{100.5, 100.0, 1.0, true},
          Case{100.005, 100.0, -1.0, true}, Case{100.02, 100.0, -1.0, false}, Case{99.0, 100.0, -1.0, true}}) {
        ParameterPtr accumulated = usptest::makeParameter(SEW_LMS_CURRENT_LENGTH, 0.0F, -1000.0F, 1000.0F);
        accumulated->setDefaultValue(new PARI::CVariant(static_cast<float>(c.source)));
        OperandPtr source(new CControlLink(accumulated));
        double exact = 0.0;
        source->getValue(exact);
        // The link reads floats to 5 decimals: compare against what it yields.
        ConditionPtr compared(new CRepeatConditionCompared(source, constant(c.target), constant(c.step), "cmp"));
        EXPECT_EQ(c.fulfilled, compared->isFulfilled()) << c.source << " " << c.step;
        EXPECT_EQ(c.fulfilled, compared->isFulfilledWith(0.0)) << c.source;
    }
    ParameterPtr at99 = usptest::makeParameter(SEW_LMS_CURRENT_LENGTH, 99.0F, 0.0F, 1000.0F);
    ConditionPtr compared(new CRepeatConditionCompared(controlLinkOn(at99), constant(100.0), constant(1.0), "cmp"));
    EXPECT_FALSE(compared->isFulfilled());
    // The source is 1.0 short of the target, and an amount of -1.0 closes exactly that gap.
    EXPECT_TRUE(compared->isFulfilledWith(-1.0));
    compared->setFlag(true);
    EXPECT_TRUE(compared->getFlag());
    // Reset clears the flag. This condition has no counter, so advancing answers false.
    compared->reset();
    EXPECT_FALSE(compared->getFlag());
    EXPECT_FALSE(compared->advance());
    // The target operand writes 50.0 but reports no value. If the number were used, 99.0 would be
    // past it and the condition fulfilled; here, unlike in a sum, the false result is respected.
    ConditionPtr noTarget(
        new CRepeatConditionCompared(controlLinkOn(at99), OperandPtr(new NoValue(50.0)), constant(1.0), "cmp"));
    EXPECT_FALSE(noTarget->isFulfilled());
}

TEST(RepeatCondition, SwitchedObservedAndTriggered) {
    ParameterPtr change = ParameterPtr(new PARI::CParameter(SEW_SEGMENT_CHANGE, new PARI::CVariant(false)));
    // This one condition serves as selector for the switched conditions below, so setting the
    // change parameter turns them over together.
    ConditionPtr triggered(new CRepeatConditionTriggered(controlLinkOn(change), "trigger"));
    EXPECT_FALSE(triggered->isFulfilled());
    change->setTempBool(true);
    EXPECT_TRUE(triggered->isFulfilled());
    // Resetting puts the parameter itself back to false, which everyone else using that parameter
    // will see.
    triggered->reset();
    EXPECT_FALSE(triggered->isFulfilled());
    EXPECT_FALSE(triggered->advance());

    // The inner conditional has 1.0 as selector and so passes on the given value. Zero means not
    // fulfilled; 0.5 is enough to fulfil it.
    auto observed = [](double value) {
        return ConditionPtr(new CRepeatConditionObserved(
            OperandPtr(new CConditionalOperation(constant(1.0), constant(value), constant(9.0))), "observed"));
    };
    EXPECT_FALSE(observed(0.0)->isFulfilled());
    EXPECT_TRUE(observed(0.5)->isFulfilled());

    ParameterPtr counter = longParameter(SEW_SEGMENT_REPEAT_REMAINDER, 2, 0, 99);
    ParameterPtr source = longParameter(SEW_SEGMENT_REPEAT_COUNT, 2, 0, 99);
    ConditionPtr down(new CRepeatConditionCountedDescending(controlLinkOn(counter), controlLinkOn(source), "down"));
    // One branch is missing. Even with the selector turned to the branch that exists, the
    // condition neither answers true nor advances, and the counter stays at 2 for the checks that
    // follow.
    ConditionPtr incomplete(
        new CRepeatConditionSwitched(triggered, down, ConditionPtr(), OperandPtr(), OperandPtr(), "switched"));
    change->setTempBool(true);
    EXPECT_FALSE(incomplete->isFulfilled());
    EXPECT_FALSE(incomplete->advance());
    // Selector off: the counting condition decides and is advanced.
    ConditionPtr switched(
        new CRepeatConditionSwitched(triggered, observed(1.0), down, constant(1.0), OperandPtr(), "switched"));
    change->setTempBool(false);
    EXPECT_FALSE(switched->isFulfilled());
    // The call is passed to the counting branch: the counter goes from 2 to 1, and at 1 that
    // branch is fulfilled.
    EXPECT_TRUE(switched->advance());
    EXPECT_EQ(1, tempOf(counter));
    EXPECT_TRUE(switched->isFulfilled());
    change->setTempBool(true);
    EXPECT_TRUE(switched->isFulfilled()) << "the observed branch";
    // The observed branch was chosen when this was called, yet the counter returns from 1 to its
    // source value 2, and the selector's parameter is set back to false.
    switched->reset();
    EXPECT_EQ(2, tempOf(counter));
    EXPECT_FALSE(change->getValue(PARI::CParameter::TEMP, true)->asBool());

    // With an extra amount it answers as the condition it chooses: the comparison reaches its
    // target with the amount, the observed condition has no answer with one.
    ParameterPtr at99 = usptest::makeParameter(SEW_LMS_CURRENT_LENGTH, 99.0F, 0.0F, 1000.0F);
    ConditionPtr compared(new CRepeatConditionCompared(controlLinkOn(at99), constant(100.0), constant(1.0), "cmp"));
    ConditionPtr either(
        new CRepeatConditionSwitched(triggered, observed(1.0), compared, OperandPtr(), OperandPtr(), "either"));
    EXPECT_FALSE(either->isFulfilled());
    EXPECT_TRUE(either->isFulfilledWith(-1.0));
    change->setTempBool(true);
    EXPECT_TRUE(either->isFulfilled());
    // The observed branch is fulfilled without an amount but answers false with one, so the two
    // questions can differ for the same state.
    EXPECT_FALSE(either->isFulfilledWith(-1.0));
    EXPECT_FALSE(incomplete->isFulfilledWith(-1.0));
}

}  // namespace usp_tests
