/*
 * Exercises single parameters directly on the test thread, without packers, messages or a store. A
 * parameter answers from three layers, TEMP over USER over DEFAULT, and the tests follow a value
 * from its setter through limits and overrides to the effective read. Values are handed over as
 * bare pointers that the parameter then owns. Observers are told when a layer really changes,
 * which the tests check by counting calls. The last tests cover the text form of a parameter path
 * and the preconditions whose breach ends the process.
 */
#include <gtest/gtest.h>

#include <vector>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"
#include "support/servicetable.h"

namespace pari_tests {

using PARI::CParameter;
using PARI::CVariant;

namespace {

// Catalogue ids of the types and flags the tests need.
constexpr uint16_t kLongClearable = 1;      // SEW_MAX_SPEED: long, flags 0x0B
// Flags of 0 make clearLayer refuse, which the ClearLayer test relies on.
constexpr uint16_t kLongNotClearable = 17;  // SEW_COMBINATION_ID: long, flags 0
constexpr uint16_t kFloat = 3;              // SEW_COMBINATION_SCALE_X: float

// Tests look at the number of calls alone, so the kept pointers are not followed.
struct Recorder : CParameter::CParameterCB {
    void onParameterChanged(CParameter* p) override { calls.push_back(p); }
    std::vector<CParameter*> calls;
};

CVariant* lng(int32_t v) { return new CVariant(v); }

// Needs a value in at least one layer, since the result is used unchecked.
int32_t tempValue(const CParameter& p) { return p.getValue(CParameter::TEMP, true)->asLong(); }

}  // namespace

TEST(Parameter, EffectiveLookup) {
    MMU::CRcPtr<CParameter> p(new CParameter(kLongClearable, lng(5)));
    p->setUserValue(lng(7));
    EXPECT_EQ(p->getValue(CParameter::TEMP, true)->asLong(), 7);
    EXPECT_EQ(p->getValue(CParameter::TEMP, false), nullptr);
    // The fallback goes downwards only: DEFAULT answers 5 although USER holds 7.
    EXPECT_EQ(p->getValue(CParameter::DEFAULT, true)->asLong(), 5);
    EXPECT_EQ(p->getValue(CParameter::USER, true)->asLong(), 7);
    // Layers run from 0 to 2, so 3 finds nothing, even with fallback.
    EXPECT_EQ(p->getValue(3, true), nullptr);
    EXPECT_FALSE(p->isLayerSet(CParameter::TEMP));
    EXPECT_TRUE(p->hasNumericValue(CParameter::TEMP, true));
    MMU::CRcPtr<CParameter> bare(new CParameter(kLongClearable));
    // A set layer may still hold a null value. Code that needs a usable value asks
    // parameterHasValue, which also accepts a null pointer.
    EXPECT_TRUE(bare->isLayerSet(CParameter::DEFAULT));
    EXPECT_TRUE(bare->isValueNull(CParameter::TEMP, true));
    EXPECT_FALSE(PARI::parameterHasValue(bare, CParameter::TEMP, true));
    EXPECT_TRUE(PARI::parameterHasValue(p.asConst(), CParameter::USER, false));
    EXPECT_FALSE(PARI::parameterHasValue(MMU::CRcPtrConst<CParameter>(), CParameter::USER, true));
}

TEST(Parameter, TempClampedIntoOwnLimits) {
    MMU::CRcPtr<CParameter> p(new CParameter(kLongClearable, lng(5), lng(0), lng(10)));
    Recorder rec;
    p->addObserver(&rec);
    p->setTempValue(lng(15));
    EXPECT_EQ(tempValue(*p), 10);
    p->setTempValue(lng(-3));
    EXPECT_EQ(tempValue(*p), 0);
    EXPECT_EQ(rec.calls.size(), 2u);
    // The -3 was already raised to 0, so this sets what is there.
    p->setTempValue(lng(0));  // equal value: not told
    EXPECT_EQ(rec.calls.size(), 2u);
    p->setTempValue(lng(4));
    EXPECT_EQ(rec.calls.size(), 3u);
    p->removeObserver(&rec);
}

TEST(Parameter, TempOutsideOverrides) {
    MMU::CRcPtr<CParameter> p(new CParameter(kLongClearable, lng(5), lng(0), lng(10)));
    p->setMaxOverride(lng(8));
    p->setTempValue(lng(9));
    // The 9 breaks the override of 8 but not the own maximum of 10. It is kept as sent and limited
    // when read, so lifting the override later can bring higher values into effect.
    EXPECT_TRUE(p->isLayerSet(CParameter::TEMP));
    EXPECT_EQ(p->getValue(CParameter::TEMP, false)->asLong(), 9);  // stored value
    EXPECT_EQ(tempValue(*p), 8);                                   // clamped copy
    // 12 breaks the own maximum as well. While an override is set it is ignored, whereas without
    // one it would be clamped to 10.
    p->setTempValue(lng(12));                                      // dropped
    EXPECT_EQ(p->getValue(CParameter::TEMP, false)->asLong(), 9);
    p->setTempValue(lng(5));
    EXPECT_EQ(tempValue(*p), 5);
    p->clearMaxOverride();
    p->setTempValue(lng(9));
    EXPECT_EQ(tempValue(*p), 9);
}

TEST(Parameter, FloatLimitsAndLongValue) {
    MMU::CRcPtr<CParameter> p(new CParameter(kFloat, new CVariant(1.0f), new CVariant(0.5f), new CVariant(1.5f)));
    p->setTempValue(lng(2));  // compared as long: limits read as 0 and 1
    EXPECT_TRUE(p->getValue(CParameter::TEMP, true)->isLong());
    // 2 is above the maximum of 1.5 read as 1, so it becomes 1 and stays a long, although the
    // parameter is a float.
    EXPECT_EQ(tempValue(*p), 1);
    p->setTempFloat(0.2f);
    EXPECT_FLOAT_EQ(p->getValue(CParameter::TEMP, true)->asFloat(), 0.5f);
}

TEST(Parameter, TypedSettersGoThroughFloat) {
    MMU::CRcPtr<CParameter> p(new CParameter(kLongClearable, lng(0)));
    // A float has 24 significant bits, so 16777217 can't be held and becomes 16777216.
    p->setTempLong((1 << 24) + 1);
    EXPECT_EQ(tempValue(*p), 1 << 24);
    p->setUserBool(true);
    EXPECT_EQ(p->getValue(CParameter::USER, false)->asLong(), 1);
}

TEST(Parameter, ClearLayer) {
    MMU::CRcPtr<CParameter> fixed(new CParameter(kLongNotClearable, lng(1)));
    fixed->setUserValue(lng(2));
    // The refusal keeps the USER value in place.
    EXPECT_FALSE(fixed->clearLayer(CParameter::USER));
    EXPECT_TRUE(fixed->isLayerSet(CParameter::USER));
    MMU::CRcPtr<CParameter> p(new CParameter(kLongClearable, lng(1)));
    Recorder rec;
    p->addObserver(&rec);
    p->setUserValue(lng(2));
    EXPECT_TRUE(p->clearLayer(CParameter::USER));
    // Clearing an empty layer returns false and tells no observer, which keeps the count below at
    // four.
    EXPECT_FALSE(p->clearLayer(CParameter::USER));
    EXPECT_FALSE(p->clearLayer(CParameter::TEMP));
    p->setTempValue(lng(3));
    EXPECT_TRUE(p->clearLayer(CParameter::TEMP));
    EXPECT_EQ(rec.calls.size(), 4u);  // user set, user cleared, temp set, temp cleared
}

TEST(Parameter, CloneSharesValuesAndCountsInstances) {
    // Taken first, as other tests may have left instances of this id alive. The peak is compared
    // with "at least" for the same reason.
    const uint32_t before = CParameter::getInstanceCount(kFloat);
    MMU::CRcPtr<CParameter> p(new CParameter(kFloat, new CVariant(1.0f)));
    p->setMinOverride(new CVariant(0.0f));
    Recorder rec;
    p->addObserver(&rec);
    {
        MMU::CRcPtr<CParameter> c(p->clone());
        EXPECT_EQ(CParameter::getInstanceCount(kFloat), before + 2);
        EXPECT_GE(CParameter::getPeakInstanceCount(kFloat), before + 2);
        // Compares pointers, not numbers: the clone refers to the very same value objects.
        EXPECT_EQ(c->getValue(CParameter::DEFAULT, false), p->getValue(CParameter::DEFAULT, false));
        EXPECT_EQ(c->getMinValue(), p->getMinValue());
        c->setTempFloat(0.5f);  // callbacks are not taken over
        EXPECT_TRUE(p->equals(*p));
        EXPECT_FALSE(c->equals(*p));
        // The clone's effective value is now 0.5 against 1.0 in the original, whose layers the
        // setter did not touch.
        EXPECT_TRUE(c->lessThan(*p));
    }
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(CParameter::getInstanceCount(kFloat), before + 1);
    p->removeObserver(&rec);
}

TEST(Parameter, ParsePaths) {
    struct Case {
        const char* text;
        int16_t id;
        int32_t layer;
        bool ok;
    };
    // The layer part is optional: a missing or unknown one, or a path with too many parts, gives
    // TEMP (2) and still succeeds. An unknown name alone makes it fail, with id -1, and its layer
    // is parsed all the same.
    const Case cases[] = {
        {"SEW_MAX_SPEED::USER", 1, 1, true},
        {"SEW_MAX_SPEED", 1, 2, true},
        {"SEW_MAX_SPEED::DEFAULT", 1, 0, true},
        {"SEW_MAX_SPEED::BOGUS", 1, 2, true},
        {"SEW_MAX_SPEED::USER::X", 1, 2, true},
        {"NO_SUCH::USER", -1, 1, false},
        {"", -1, 2, false},
    };
    for (const Case& c : cases) {
        // 99 is no expected result, so both outputs must be written, even on failure.
        int16_t id = 99;
        int32_t layer = 99;
        EXPECT_EQ(PARI::parseParameterPath(c.text, id, layer), c.ok) << c.text;
        EXPECT_EQ(id, c.id) << c.text;
        EXPECT_EQ(layer, c.layer) << c.text;
    }
}

// Each statement runs in a child process, so its end does not stop the test run. The empty pattern
// accepts any message.
TEST(ParameterDeath, BrokenPreconditions) {
    EXPECT_DEATH(new CParameter(0xFFFF), "");
    MMU::CRcPtr<CParameter> p(new CParameter(kLongClearable));
    // Unlike a non-clearable layer, DEFAULT ends the process here. The packer refuses such
    // requests beforehand, and a direct caller has to do the same.
    EXPECT_DEATH(p->clearLayer(CParameter::DEFAULT), "");
    EXPECT_DEATH(p->setMinValue(nullptr), "");
    EXPECT_DEATH(p->setMaxOverride(nullptr), "");
    EXPECT_DEATH(CParameter::clone(nullptr), "");
}

}  // namespace pari_tests
