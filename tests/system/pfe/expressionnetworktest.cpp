// The expression network: value cache and the 1e-13 rule, propagation over
// two paths, full names and registry keys, saved values, the resolve passes,
// reading the namespace file and its refusals.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "pfe/cregistry.h"
#include "pfei/cmsgpfesaveitemvalues.h"
#include "pfetestsupport.h"
#include "platform/registrystore.h"
#include "seri/icomplextype.h"
#include "seri/istreamer.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"

namespace pfe_tests {

using namespace pfetest;
using PFE::CExpression;

namespace {

// Adds nothing to NetworkTest but a suite name of its own.
class ExpressionNetworkTest : public NetworkTest {};

// Writes a value of any registry type and size past the expressions' own saving, so that a test
// can plant data they would not write themselves. The key is relative; fullKey completes it.
void storeRaw(const std::string& key, uint32_t type, const void* data, std::size_t size) {
    platform::RegistryStore& store = platform::RegistryStore::instance();
    store.createKey(PFE::CRegistry::fullKey(key));
    store.setValue(PFE::CRegistry::fullKey(key), "Value", type, data, size);
}

// Removes the stored value but not its key. Tests call it beforehand because a leftover value
// would replace an initial value, and afterwards so that they leave none behind.
void forget(const std::string& key) {
    platform::RegistryStore::instance().deleteValue(PFE::CRegistry::fullKey(key), "Value");
}

// An object whose only attribute is an expression's name.
class NameOf : public SERI::IComplexType {
public:
    explicit NameOf(CExpression* expression) : expression_(expression) {}
    const char* getClassName() override { return "NameOf"; }
    // Writing and reading both run through this call, so reading XML into a NameOf changes the
    // full name of the expression behind it.
    void describeAttributes(SERI::ISerContext& context) override { expression_->describeName(context); }
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}

private:
    // Not owned: the expression has to outlive this object, and whoever made it deletes it.
    CExpression* expression_;
};

}  // namespace

TEST_F(ExpressionNetworkTest, ChangesBelowTheToleranceAreNotAnnounced) {
    Source* source = nullptr;
    Sink* sink = nullptr;
    on([&] { source = new Source(1.0); });
    on([&] { sink = new Sink(ref("Src")); });
    build({{"Src", source}, {"Out", sink}});
    on([&] {
        EXPECT_DOUBLE_EQ(sink->getLastValue(), 1.0);  // refresh took the first value
        source->changeValue(1.0 + 5e-14);
        // This is only 7e-14 away from the value set just before, yet it is announced. The
        // comparison runs against 1.0, the last value that was accepted, so many small steps
        // cannot add up to an unnoticed drift.
        source->changeValue(1.0 + 1.2e-13);
        source->changeValue(1.0 + 1.2e-13);  // applied, but nothing moved
        source->changeValue(-2.0);
    });
    // The first value 1.0 is missing here because the build's refresh does not announce.
    EXPECT_EQ(sink->seen, (std::vector<double>{1.0 + 1.2e-13, -2.0}));
}

TEST_F(ExpressionNetworkTest, ASinkOnTwoPathsAnnouncesOnceWithBothNewInputs) {
    Source* source = nullptr;
    Sink* sink = nullptr;
    on([&] {
        source = new Source(1.0);
        // (Src + 1) + (Src x 2)
        sink = new Sink(
            expr("Addition", {},
                 {{"SummandA", expr("Addition", {}, {{"SummandA", ref("Src")}, {"SummandB", constant(1)}})},
                  {"SummandB", expr("Multiplication", {}, {{"FactorA", ref("Src")}, {"FactorB", constant(2)}})}}));
    });
    build({{"Src", source}, {"Out", sink}});
    on([&] { source->changeValue(3.0); });
    // 3 + 1 = 4 and 3 x 2 = 6 give 10. Updating one path at a time would also show a mixed sum, 4
    // + 2 = 6 or 2 + 6 = 8, before the 10.
    EXPECT_EQ(sink->seen, (std::vector<double>{10.0}));
}

TEST_F(ExpressionNetworkTest, NaNStaysNaNWithoutAnnouncements) {
    Source* source = nullptr;
    Sink* sink = nullptr;
    on([&] {
        source = new Source(1.0);
        sink = new Sink(expr("Division", {}, {{"Dividend", ref("Src")}, {"Divisor", ref("Zero")}}));
    });
    build({{"Src", source}, {"Zero", constant(0)}, {"Out", sink}});
    on([&] {
        source->changeValue(0.0);  // 1/0 = inf -> 0/0 = NaN
        source->changeValue(0.0);
        source->changeValue(-0.0);
    });
    // NaN is unequal even to itself, so the list cannot be compared as a whole. The size is
    // asserted first because the next line reads element 0.
    ASSERT_EQ(sink->seen.size(), 1u);
    EXPECT_TRUE(std::isnan(sink->seen[0]));
}

TEST_F(ExpressionNetworkTest, FullNamesJoinKeysAndMakeTheRegistryKey) {
    CExpression* inner = nullptr;
    CExpression* outer = nullptr;
    on([&] {
        inner = constant(2);
        // The constant sits two levels down, each time under the key Input. Its full name is made
        // of the top name and these keys; the type names play no part.
        outer = expr("Negation", {}, {{"Input", expr("Negation", {}, {{"Input", inner}})}});
    });
    build({{"Outer", outer}});
    EXPECT_EQ(inner->getFullName(), "Outer.Input.Input");
    EXPECT_EQ(PFE::CRegistry::fullKey(inner->makeRegistryKey()),
              "Software\\Corvane\\Tqx\\PFE\\Expressions\\Outer.Input.Input");
    // The name streams as the one attribute "Name" and reads back into the full name.
    NameOf name(inner);
    const std::string text = testsupport::toXmlEnv(name);
    EXPECT_NE(text.find("<Name>Outer.Input.Input</Name>"), std::string::npos) << text;
    CExpression* other = nullptr;
    on([&] { other = constant(3); });
    // This expression has no place in any network, so the name it shows afterwards can only come
    // from the text. For the same reason the test deletes it itself.
    NameOf otherName(other);
    EXPECT_EQ(testsupport::fromXmlEnv(text, otherName), SERI::IStreamer::eGood) << text;
    EXPECT_EQ(other->getFullName(), "Outer.Input.Input");
    on([&] { delete other; });
}

TEST_F(ExpressionNetworkTest, SavedValuesReplaceTheInitialValueOnlyWhenBinary) {
    // 0.625 is 5/8 and exact in binary.
    const double saved = 0.625;
    forget("PFE\\Expressions\\Binary");
    forget("PFE\\Expressions\\Missing");
    // The values have to be in the store before the build, since that is when the expressions pick
    // them up.
    storeRaw("PFE\\Expressions\\Binary", platform::RegistryStore::kBinary, &saved, sizeof saved);
    const uint32_t dword = 7;
    storeRaw("PFE\\Expressions\\Dword", platform::RegistryStore::kDword, &dword, sizeof dword);  // outside input
    Source *binary = nullptr, *missing = nullptr, *other = nullptr;
    std::string trace;
    on([&] {
        binary = new Source(1);
        missing = new Source(2);
        other = new Source(3);
    });
    // The trace has to be captured around the build, because the Dword is refused there with a
    // message naming its path. The expression then keeps its initial value 3, and a value that is
    // merely missing leaves 2 in place.
    trace = testsupport::captureTrace([&] { build({{"Binary", binary}, {"Missing", missing}, {"Dword", other}}); });
    EXPECT_DOUBLE_EQ(binary->getHeldValue(), 0.625);
    EXPECT_DOUBLE_EQ(missing->getHeldValue(), 2.0);
    EXPECT_DOUBLE_EQ(other->getHeldValue(), 3.0);
    EXPECT_NE(trace.find("Software\\Corvane\\Tqx\\PFE\\Expressions\\Dword\\Value"), std::string::npos) << trace;

    // Saving writes 8 bytes REG_BINARY, which the next run takes; the Dword is overwritten.
    on([&] {
        missing->changeValue(-4.5);
        PFEI::CMsgPFESaveItemValues save;
        // The handlers are called directly, and each writes the value of its own expression. The
        // Dword's expression still holds 3, so its 4 bytes are replaced by the 8 bytes of 3.0.
        other->onMsgPFESaveItemValues(save);
        missing->onMsgPFESaveItemValues(save);
    });
    uint32_t type = 0;
    std::vector<uint8_t> data;
    ASSERT_TRUE(platform::RegistryStore::instance().queryValue(PFE::CRegistry::fullKey("PFE\\Expressions\\Missing"),
                                                               "Value", type, data));
    EXPECT_EQ(type, platform::RegistryStore::kBinary);
    // Has to hold before the memcpy below, which reads 8 bytes whatever the size.
    ASSERT_EQ(data.size(), 8u);
    double back = 0;
    std::memcpy(&back, data.data(), 8);
    EXPECT_DOUBLE_EQ(back, -4.5);
    double dwordBack = 0;
    EXPECT_TRUE(PFE::CRegistry::readValue("PFE\\Expressions\\Dword", "Value", dwordBack));
    EXPECT_DOUBLE_EQ(dwordBack, 3.0);
    forget("PFE\\Expressions\\Binary");
    forget("PFE\\Expressions\\Missing");
    forget("PFE\\Expressions\\Dword");
}

namespace {

// Counts its evaluations; the value of its input "Input".
class Counter : public CExpression {
public:
    // The input is registered here by key but not yet bound: it may be a reference, and its target
    // need not exist at this point.
    explicit Counter(CExpression* input) { addSubExpression("Input", input); }
    const char* getTypeName() const override { return "TestCounter"; }
    // Looks the input up under the key the constructor used, so the two strings have to agree.
    void bindInputs() override { input_ = bindInput("Input"); }
    double evaluate() override {
        ++evaluations;
        // Takes the cached value and so does not evaluate the input again. Passing it on unchanged
        // keeps the sums in the test easy to follow.
        return input_->getCachedValue();
    }
    int evaluations = 0;

private:
    // Null until bindInputs() has run, which must come before the first evaluate().
    CExpression* input_ = nullptr;
};

}  // namespace

// The first update leaves everything downstream fresh, also what resolve left
// stale; later updates of an unchanged value evaluate nothing downstream, and a
// change after them still reaches every path once.
TEST_F(ExpressionNetworkTest, UpdatesOfAnUnchangedValueLeaveTheNetworkAsItIs) {
    Source* source = nullptr;
    Counter* counter = nullptr;
    Sink* sink = nullptr;
    on([&] {
        source = new Source(1.0);
        counter = new Counter(ref("Src"));
        // Count + Src x 2
        sink = new Sink(
            expr("Addition", {},
                 {{"SummandA", ref("Count")},
                  {"SummandB", expr("Multiplication", {}, {{"FactorA", ref("Src")}, {"FactorB", constant(2)}})}}));
    });
    build({{"Src", source}, {"Count", counter}, {"Out", sink}});
    on([&] {
        EXPECT_TRUE(sink->isStale());
        // The same value again moves nothing, but as the first update it still clears the stale
        // marks that resolve left.
        source->changeValue(1.0);
        EXPECT_FALSE(sink->isStale());
        EXPECT_FALSE(counter->isStale());
        // The count so far includes evaluations from the build, so the checks below measure the
        // increase from here.
        const int evaluations = counter->evaluations;
        // 1e-14 is below the tolerance, so none of the 50 updates may reach the counter.
        for (int i = 0; i < 50; ++i) source->changeValue(1.0 + 1e-14);
        EXPECT_EQ(counter->evaluations, evaluations);
        EXPECT_FALSE(sink->isStale());
        source->changeValue(2.0);
        EXPECT_EQ(counter->evaluations, evaluations + 1);
        source->changeValue(2.0);
        source->changeValue(3.0);
        EXPECT_FALSE(sink->isStale());
    });
    // The sink shows Src + 2 x Src: 2 + 4 = 6 and 3 + 6 = 9. The unchanged updates in between add
    // no entry.
    EXPECT_EQ(sink->seen, (std::vector<double>{6.0, 9.0}));
}

TEST_F(ExpressionNetworkTest, ResolveRefreshesFirstValuesAndLeavesThemStale) {
    Sink* sink = nullptr;
    on([&] { sink = new Sink(expr("Addition", {}, {{"SummandA", constant(2)}, {"SummandB", ref("B")}})); });
    build({{"B", constant(5)}, {"Out", sink}});
    // 2 + 5 = 7 is there without any update: resolve evaluates once to fill in first values. It
    // announces nothing and leaves the sink marked stale until an update arrives.
    EXPECT_DOUBLE_EQ(sink->getLastValue(), 7.0);
    EXPECT_TRUE(sink->isStale());
    EXPECT_TRUE(sink->seen.empty());
    // Dependents were connected once per input.
    EXPECT_EQ(top("B")->getDependents().size(), 1u);
}

namespace {

// A namespace of two expressions: the constant Speed, and a rotor starting at 0.25 with one nested
// Input. The three names in percent signs are places that rotorFile() fills in.
const char* kRotorFile = R"(<root>
<ExpressionNamespace ID="1" VERSION="0">
<Expressions>
<e><Key>Speed</Key><Value v="ConstantExpression">
<Attributes>
<e><Key>Value</Key><Value v="Attribute"><Type>Float</Type><Value>%SPEED%</Value></Value></e>
</Attributes>
<Expressions>
</Expressions>
</Value></e>
<e><Key>MainShaftRotor</Key><Value v="Rotor">
<Attributes>
<e><Key>InitialValue</Key><Value v="Attribute"><Type>Float</Type><Value>0.25</Value></Value></e>
</Attributes>
<Expressions>
<e><Key>Input</Key><Value v="%INPUTTYPE%">
%INPUTATTRIBUTES%
<Expressions>
</Expressions>
</Value></e>
</Expressions>
</Value></e>
</Expressions>
</ExpressionNamespace>
</root>
)";

// With the defaults the rotor's Input is a reference to Speed, which makes a valid file. The tests
// for refusals swap the type or the attributes of that one input.
std::string rotorFile(const std::string& speed, const std::string& inputType = "ExpressionReference",
                      const std::string& inputAttributes =
                          "<Attributes>\n<e><Key>ReferencedExpression</Key><Value "
                          "v=\"Attribute\"><Type>Reference</Type><Value>Speed</"
                          "Value></Value></e>\n</Attributes>") {
    std::string text = kRotorFile;
    auto put = [&](const std::string& mark, const std::string& value) {
        // Replaces the first occurrence only, so each mark may stand in the text once. If a mark
        // is absent, find returns npos and replace throws std::out_of_range, so template and marks
        // have to change together.
        text.replace(text.find(mark), mark.size(), value);
    };
    put("%SPEED%", speed);
    put("%INPUTTYPE%", inputType);
    put("%INPUTATTRIBUTES%", inputAttributes);
    return text;
}

}  // namespace

TEST_F(ExpressionNetworkTest, TheNamespaceFileReadsIntoExpressions) {
    // A saved rotor value would take the place of the 0.25 from the file.
    forget("PFE\\Expressions\\MainShaftRotor");
    on([&] {
        space_ = std::make_unique<PFE::CExpressionNamespace>();
        space_->loadText(rotorFile("10"), "Test1.xml");
        space_->resolve();
    });
    // The rotor's nested Input is not counted here; it is reached through its parent by
    // getSubExpression.
    ASSERT_EQ(space_->getExpressions().size(), 2u);
    EXPECT_STREQ(top("MainShaftRotor")->getTypeName(), "Rotor");
    EXPECT_DOUBLE_EQ(top("MainShaftRotor")->getLastValue(), 0.25);
    EXPECT_DOUBLE_EQ(top("MainShaftRotor")->getSubExpression("Input")->getLastValue(), 10.0);
    EXPECT_EQ(top("MainShaftRotor")->getSubExpression("Input")->getFullName(), "MainShaftRotor.Input");
}

TEST_F(ExpressionNetworkTest, ANumberThatIsNotOneAsAWholeIsTracedAndReadAsItsLeadingPart) {
    struct Case {
        const char* text;
        double value;
        bool traced;
    };
    // Trailing blanks and an exponent still make a whole number. A comma ends it, so 1,5 reads as
    // 1, and text without a leading number reads as 0; both are traced.
    for (const Case& c :
         {Case{"1.5  ", 1.5, false}, Case{"1,5", 1.0, true}, Case{"abc", 0.0, true}, Case{"-2e1", -20.0, false}}) {
        std::string trace = testsupport::captureTrace([&] {
            on([&] {
                space_ = std::make_unique<PFE::CExpressionNamespace>();
                space_->loadText(rotorFile(c.text), "Test1.xml");
                space_->resolve();
            });
        });
        EXPECT_DOUBLE_EQ(top("Speed")->getLastValue(), c.value) << c.text;
        // Compares presence with expectation, so a trace for a good number fails the test as well
        // as a missing one for a bad number.
        EXPECT_EQ(trace.find("'Speed': attribute 'Value'") != std::string::npos, c.traced) << c.text << trace;
        on([&] { space_.reset(); });
    }
}

TEST(AttributeTest, AccessorsReadTheirTypesOnly) {
    bool whole = false;
    EXPECT_EQ(PFE::CAttribute("UnsignedInteger", "143").getUnsigned(&whole), 143u);
    EXPECT_TRUE(whole);
    EXPECT_EQ(PFE::CAttribute("UnsignedInteger", "12ab").getUnsigned(&whole), 12u);
    EXPECT_FALSE(whole);
    // 99999999999 does not fit into 32 bits. The result stops at the largest value, 4294967295,
    // and the flag reports it like a number with letters behind it.
    EXPECT_EQ(PFE::CAttribute("UnsignedInteger", "99999999999").getUnsigned(&whole), 0xFFFFFFFFu);
    EXPECT_FALSE(whole);
    for (const char* type : {"String", "Text", "Reference"}) {
        EXPECT_EQ(PFE::CAttribute(type, "x").getString(), "x");
    }
    EXPECT_DEATH(PFE::CAttribute("String", "1").getFloat(), "");
    // Type names are case-sensitive: the files write Float, and float is refused like any other
    // wrong type.
    EXPECT_DEATH(PFE::CAttribute("float", "1").getFloat(), "");
}

TEST(ExpressionNetworkRefusalTest, FaultsOfTheNamespaceAreFatalAfterATraceNamingThem) {
    // This style starts the test program anew for each death test instead of carrying on from a
    // fork, which matters because the statement below starts threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        std::string file;
        const char* trace;
    };
    // Leaves the element Attributes out altogether. An empty element is a different fault with its
    // own message, so both are in the table.
    const std::string noAttributes = rotorFile("1", "ExpressionReference", "");
    const Case cases[] = {
        {rotorFile("1", "NoSuchType"), "'MainShaftRotor.Input' has the unknown type 'NoSuchType'"},
        {noAttributes, "'MainShaftRotor.Input' has no element Attributes"},
        {rotorFile("1", "ExpressionReference", "<Attributes>\n</Attributes>"),
         "unknown attribute 'ReferencedExpression' requested!"},
        {rotorFile("1", "ExpressionReference",
                   "<Attributes>\n<e><Key>ReferencedExpression</Key><Value "
                   "v=\"Attribute\"><Type>Reference</Type><Value>MainShaftRotor</Value></Value></e>\n</Attributes>"),
         "cycle through its inputs: 'MainShaftRotor' -> 'MainShaftRotor.Input' -> 'MainShaftRotor'"},
        {rotorFile("1", "ExpressionReference",
                   "<Attributes>\n<e><Key>ReferencedExpression</Key><Value "
                   "v=\"Attribute\"><Type>Reference</Type><Value>Nothing</Value></Value></e>\n</Attributes>"),
         "unknown expression 'Nothing' requested!"},
        {"<root><Other/></root>", "'Test1.xml': holds no ExpressionNamespace"},
    };
    for (const Case& c : cases) {
        // The block runs in a child process that has to die in it. The trace text is then searched
        // as a regular expression in what the child wrote to stderr, so a dot in it matches any
        // character.
        EXPECT_DEATH(
            {
                // The console trace prints to stdout: let the death test see it.
                std::fflush(stdout);
                dup2(2, 1);
                std::setvbuf(stdout, nullptr, _IONBF, 0);
                testsupport::ConsoleTrace console;
                msgitest::Threads threads;
                OMThread* pfe = threads.thread("PFE", 15);
                threads.runOn(pfe, [&] {
                    auto* space = new PFE::CExpressionNamespace();
                    space->loadText(c.file, "Test1.xml");
                    space->resolve();
                });
            },
            c.trace);
    }
}

}  // namespace pfe_tests
