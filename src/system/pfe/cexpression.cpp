#include "pfe/cexpression.h"

#include <cmath>

#include "fatal/assertionfailed.h"
#include "pfe/cattribute.h"
#include "pfe/cexpressionfactory.h"
#include "pfe/cexpressionnamespace.h"
#include "pfe/cregistry.h"
#include "pfe/pfetrace.h"
#include "seri/attributes.h"
#include "seri/ccomplexmap.h"
#include "seri/isercontext.h"

namespace PFE {

namespace {
// Numbers the marking passes, so that an expression reached on several paths
// is marked once per pass. Counted under the network lock.
uint64_t gMarkingPass = 0;
// Updates in progress on the thread holding the network lock.
uint32_t gUpdateDepth = 0;
// Counts the edges added to the network, under the network lock.
uint64_t gNetworkVersion = 1;
}  // namespace

CExpression::CExpression() = default;

CExpression::~CExpression() {
    for (auto& entry : attributes_) delete entry.second;
    for (auto& entry : expressions_) delete entry.second;
}

void CExpression::describeAttributes(SERI::ISerContext& context) {
    SERI::CComplexMap<std::string, CAttribute> attributes("Attributes", &attributes_, &CExpressionFactory::instance());
    context.addCollection(attributes);
    SERI::CComplexMap<std::string, CExpression> expressions("Expressions", &expressions_,
                                                            &CExpressionFactory::instance());
    context.addCollection(expressions);
}

void CExpression::doInitialize(SYMI::CConfirmationTokenPtr token) { token = SYMI::CConfirmationTokenPtr(); }

void CExpression::activate() {
    for (auto& entry : expressions_) entry.second->activate();
}

void CExpression::refresh() {
    for (CExpression* input : inputs_) input->refresh();
    setCachedValue(getValue());
}

void CExpression::resolve(CExpressionNamespace* space) {
    namespace_ = space;
    bindInputs();
    for (auto& entry : expressions_) entry.second->resolve(space);
}

void CExpression::connect(CExpressionNamespace* space) {
    for (CExpression* input : inputs_) input->addDependent(this);
    for (auto& entry : expressions_) entry.second->connect(space);
}

void CExpression::reset() {
    for (auto& entry : expressions_) entry.second->reset();
}

void CExpression::describeName(SERI::ISerContext& context) { SERI::addAttribute(context, "Name", fullName_); }

bool CExpression::differs(double a, double b) {
    if (a == b) return false;
    const bool nanA = std::isnan(a);
    const bool nanB = std::isnan(b);
    if (nanA || nanB) return nanA != nanB;
    const double d = std::fabs(a - b);
    // Two infinities of one sign compared above; of other signs d is infinite.
    return std::isnan(d) || d >= kTolerance;
}

double CExpression::getCachedValue() {
    if (stale_) {
        stale_ = false;
        const double value = evaluate();
        if (differs(value, getLastValue())) {
            setCachedValue(value);
            changed_ = true;
        }
    }
    return getLastValue();
}

void CExpression::propagate() {
    getCachedValue();
    if (!changed_) return;
    changed_ = false;
    // By index: a hook may start a further update on this thread.
    for (std::size_t i = 0; i < dependents_.size(); ++i) dependents_[i]->propagate();
    onValueChanged(getCachedValue());
}

void CExpression::addDependent(CExpression* expression) {
    TQX_CHECK(expression != nullptr);
    std::lock_guard<std::recursive_mutex> guard(networkLock());
    dependents_.push_back(expression);
    ++gNetworkVersion;
}

std::recursive_mutex& CExpression::networkLock() {
    static std::recursive_mutex* lock = new std::recursive_mutex();  // lives until exit
    return *lock;
}

void CExpression::update() {
    std::lock_guard<std::recursive_mutex> guard(networkLock());
    ++gUpdateDepth;
    if (gUpdateDepth == 1 && settledVersion_ == gNetworkVersion) {
        // An earlier outermost update left everything downstream fresh and
        // nothing has marked it since: marking it again and clearing it changes
        // nothing unless this value changes, and then only the dependents need
        // marking (this one is evaluated already).
        stale_ = true;
        getCachedValue();
        if (changed_) {
            const uint64_t pass = ++gMarkingPass;
            pass_ = pass;
            for (CExpression* dependent : dependents_) dependent->markStale(pass);
            propagate();
            clearStale();
        }
    } else {
        markStale();
        propagate();
        clearStale();
        if (gUpdateDepth == 1) settledVersion_ = gNetworkVersion;
    }
    --gUpdateDepth;
}

void CExpression::markStale() {
    std::lock_guard<std::recursive_mutex> guard(networkLock());
    // Marks left outside an update: no update may take its dependents as fresh.
    if (gUpdateDepth == 0) ++gNetworkVersion;
    markStale(++gMarkingPass);
}

void CExpression::clearStale() {
    std::lock_guard<std::recursive_mutex> guard(networkLock());
    clearStale(++gMarkingPass);
}

void CExpression::markStale(uint64_t pass) {
    if (pass_ == pass) return;
    pass_ = pass;
    stale_ = true;
    for (CExpression* dependent : dependents_) dependent->markStale(pass);
}

void CExpression::clearStale(uint64_t pass) {
    if (pass_ == pass) return;
    pass_ = pass;
    stale_ = false;
    for (CExpression* dependent : dependents_) dependent->clearStale(pass);
}

void CExpression::setFullName(const std::string& name) {
    fullName_ = name;
    for (auto& entry : expressions_) entry.second->setFullName(name + "." + entry.first);
}

CAttribute* CExpression::getAttribute(const std::string& name) {
    auto it = attributes_.find(name);
    if (it == attributes_.end()) {
        pfeTrace(TCSI::TL_ERROR, "unknown attribute '" + name + "' requested!");
        TQX_FATAL();
    }
    return it->second;
}

CExpression* CExpression::getSubExpression(const std::string& key) {
    auto it = expressions_.find(key);
    if (it == expressions_.end()) {
        pfeTrace(TCSI::TL_ERROR, "unknown expression '" + key + "' requested!");
        TQX_FATAL();
    }
    return it->second;
}

CExpression* CExpression::lookUp(const std::string& name) {
    TQX_CHECK(namespace_ != nullptr);
    return namespace_->findExpression(name);
}

std::string CExpression::makeRegistryKey() const { return std::string("PFE\\Expressions") + "\\" + fullName_; }

void CExpression::loadFromRegistry(double& value) { CRegistry::readValue(makeRegistryKey(), "Value", value); }

void CExpression::saveToRegistry() { CRegistry::writeValue(makeRegistryKey(), "Value", getCachedValue()); }

double CExpression::readFloat(const std::string& name) {
    bool whole = true;
    const double value = getAttribute(name)->getFloat(&whole);
    if (!whole) {
        pfeTrace(TCSI::TL_ERROR, "expression '" + fullName_ + "': attribute '" + name + "' is not a number: '" +
                                     getAttribute(name)->getValueText() + "'");
    }
    return value;
}

uint32_t CExpression::readUnsigned(const std::string& name) {
    bool whole = true;
    const uint32_t value = getAttribute(name)->getUnsigned(&whole);
    if (!whole) {
        pfeTrace(TCSI::TL_ERROR, "expression '" + fullName_ + "': attribute '" + name +
                                     "' is not an unsigned number: '" + getAttribute(name)->getValueText() + "'");
    }
    return value;
}

const std::string& CExpression::readString(const std::string& name) { return getAttribute(name)->getString(); }

void CExpression::addAttribute(const std::string& name, CAttribute* attribute) {
    TQX_CHECK(attribute != nullptr);
    if (!attributes_.emplace(name, attribute).second) delete attribute;
}

void CExpression::addSubExpression(const std::string& key, CExpression* expression) {
    TQX_CHECK(expression != nullptr);
    if (!expressions_.emplace(key, expression).second) delete expression;
}

CExpression* CExpression::bindInput(const std::string& key) {
    CExpression* input = getSubExpression(key);
    addInput(input);
    return input;
}

void CExpression::addInput(CExpression* input) {
    TQX_CHECK(input != nullptr);
    inputs_.push_back(input);
}

}  // namespace PFE
