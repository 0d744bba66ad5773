#pragma once
// Small namespaces for the emulator's tests: expressions built as the
// namespace file would hold them, a settable source and a recording sink, all
// made and resolved on a working thread "PFE".
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cmdi/cmdiregistration.h"
#include "iopi/iopiregistration.h"
#include "pfe/cattribute.h"
#include "pfe/cexpression.h"
#include "pfe/cexpressionfactory.h"
#include "pfe/cexpressionnamespace.h"
#include "pfe/cinputexpression.h"
#include "pfe/coutputexpression.h"
#include "support/threadrunner.h"

namespace pfe_tests {

namespace pfetest {

// The script engine's and the IO commands' creators, once per test program.
inline void registerScriptCreators() {
    static const bool registered = (CMDI::registerCreators(), IOPI::registerCreators(), true);
    (void)registered;
}

using Attributes = std::vector<std::pair<std::string, PFE::CAttribute*>>;
using Subs = std::vector<std::pair<std::string, PFE::CExpression*>>;

inline PFE::CAttribute* flt(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    return new PFE::CAttribute("Float", text);
}
inline PFE::CAttribute* uns(uint32_t value) { return new PFE::CAttribute("UnsignedInteger", std::to_string(value)); }
inline PFE::CAttribute* str(const std::string& value) { return new PFE::CAttribute("String", value); }

inline PFE::CExpression* expr(const std::string& type, const Attributes& attributes = {}, const Subs& subs = {}) {
    auto* e = dynamic_cast<PFE::CExpression*>(PFE::CExpressionFactory::instance().create(type));
    EXPECT_NE(e, nullptr) << type;
    for (const auto& [name, attribute] : attributes) e->addAttribute(name, attribute);
    for (const auto& [key, sub] : subs) e->addSubExpression(key, sub);
    return e;
}
inline PFE::CExpression* constant(double value) { return expr("ConstantExpression", {{"Value", flt(value)}}); }
inline PFE::CExpression* ref(const std::string& name) {
    return expr("ExpressionReference", {{"ReferencedExpression", new PFE::CAttribute("Reference", name)}});
}

// A settable source ("InitialValue").
class Source : public PFE::CInputExpression {
public:
    explicit Source(double initial) { addAttribute("InitialValue", flt(initial)); }
    const char* getTypeName() const override { return "TestSource"; }
};

// A sink that records what it announces.
class Sink : public PFE::COutputExpression {
public:
    explicit Sink(PFE::CExpression* value) { addSubExpression("Value", value); }
    const char* getTypeName() const override { return "TestSink"; }
    void onValueChanged(double value) override { seen.push_back(value); }
    std::vector<double> seen;
};

// Framework, thread manager and the working thread "PFE" on which the network lives.
class NetworkTest : public ::testing::Test {
protected:
    void SetUp() override { pfe_ = threads_.thread("PFE", 15); }
    void TearDown() override {
        if (space_) on([&] { space_.reset(); });
    }
    void on(testsupport::FunctionRef fn) { threads_.runOn(pfe_, fn); }
    // A new namespace of the entries, resolved on "PFE".
    void build(const Subs& entries) {
        on([&] {
            space_ = std::make_unique<PFE::CExpressionNamespace>();
            for (const auto& [name, e] : entries) space_->addExpression(name, e);
            space_->resolve();
        });
    }
    PFE::CExpression* top(const std::string& name) { return space_->getExpressions().at(name); }

    msgitest::Threads threads_;
    OMThread* pfe_ = nullptr;
    std::unique_ptr<PFE::CExpressionNamespace> space_;
};

}  // namespace pfetest

}  // namespace pfe_tests
