#pragma once
// A node of the emulated machine's expression network: a double computed from
// its inputs, cached, and propagated to its dependents when it changes by at
// least 1e-13. Sources change only through update(), which holds the one
// process-wide network lock for the whole propagation.
//
// Concurrency: the network lock may be held while messages are sent (output
// items announce values, input points raise interrupts, all inside update);
// a message's deliver override must never take it, or a sender holding the
// channel's lock and a propagation holding the network lock could deadlock.
// The one exception is the tick: the rotor and the monoflop take the lock in
// their synchronous tick handlers, so no tick is ever sent under the lock.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "seri/icomplextype.h"
#include "symi/cconfirmationtoken.h"

namespace PFE {

class CAttribute;
class CExpressionNamespace;

class CExpression : public SERI::IComplexType {
public:
    // Two values differ when they are this far apart or more.
    static constexpr double kTolerance = 1e-13;

    CExpression();
    ~CExpression() override;
    CExpression(const CExpression&) = delete;
    CExpression& operator=(const CExpression&) = delete;

    const char* getClassName() override { return getTypeName(); }
    virtual const char* getTypeName() const = 0;
    // "Attributes" (name to CAttribute) and "Expressions" (key to CExpression).
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    // Releases the token (operating items announce themselves first).
    virtual void doInitialize(SYMI::CConfirmationTokenPtr token);
    // Activates the sub-expressions in key order (IO points register first).
    virtual void activate();
    // Non-empty only for a clone: the id of the point it copies.
    virtual std::string getClonedPointId() const { return std::string(); }
    // Non-empty only for operating items: the item id.
    virtual std::string getDescription() const { return std::string(); }
    // Refreshes the inputs in order, then takes the first value (stale stays).
    virtual void refresh();
    virtual bool isSettable() const { return false; }
    // Reads the attributes and binds the inputs.
    virtual void bindInputs() = 0;
    // Keeps the namespace, binds, then resolves the sub-expressions in key order.
    virtual void resolve(CExpressionNamespace* space);
    // Enters itself among the dependents of each input, then connects the sub-expressions.
    virtual void connect(CExpressionNamespace* space);
    virtual void reset();
    // The full name as one text attribute "Name".
    virtual void describeName(SERI::ISerContext& context);
    virtual double evaluate() = 0;
    // The hook of sinks, after a change has been propagated downstream.
    virtual void onValueChanged(double value) { (void)value; }
    virtual void propagate();
    virtual void addDependent(CExpression* expression);
    virtual double getValue() { return evaluate(); }

    // Recomputes when stale; a result that differs becomes the cached value and marks a change.
    double getCachedValue();
    // The cached value without recomputation; safe from any thread.
    double getLastValue() const { return cached_.load(std::memory_order_acquire); }
    // The entry of every source change: under the network lock, mark stale,
    // propagate, clear the marks. Once an outermost update has left everything
    // downstream fresh, an unchanged value marks nothing.
    void update();
    // This expression and, transitively, every dependent (each once per call).
    void markStale();
    void clearStale();

    void setFullName(const std::string& name);
    const std::string& getFullName() const { return fullName_; }
    // Fatal after an Error trace for a name the expression does not hold.
    CAttribute* getAttribute(const std::string& name);
    CExpression* getSubExpression(const std::string& key);
    // A top-level expression of the namespace; fatal before resolve.
    CExpression* lookUp(const std::string& name);
    // "PFE\Expressions\" and the full name.
    std::string makeRegistryKey() const;
    // The stored value replaces value when there is one.
    void loadFromRegistry(double& value);
    void saveToRegistry();

    // Typed attribute reads: a number that is not one as a whole is traced
    // (level 2, full name and attribute name) and read as its leading part.
    double readFloat(const std::string& name);
    uint32_t readUnsigned(const std::string& name);
    const std::string& readString(const std::string& name);

    const std::map<std::string, CExpression*>& getSubExpressions() const { return expressions_; }
    const std::map<std::string, CAttribute*>& getAttributes() const { return attributes_; }
    const std::vector<CExpression*>& getInputs() const { return inputs_; }
    const std::vector<CExpression*>& getDependents() const { return dependents_; }
    CExpressionNamespace* getNamespace() const { return namespace_; }
    bool isStale() const { return stale_; }

    // Adds an attribute or sub-expression (owned) as the namespace file would.
    void addAttribute(const std::string& name, CAttribute* attribute);
    void addSubExpression(const std::string& key, CExpression* expression);

    // The one process-wide recursive lock of the network.
    static std::recursive_mutex& networkLock();
    // Whether two values differ (NaN and NaN do not).
    static bool differs(double a, double b);

protected:
    void markStale(uint64_t pass);
    void clearStale(uint64_t pass);
    // Looks the sub-expression up and appends it to the inputs.
    CExpression* bindInput(const std::string& key);
    void addInput(CExpression* input);
    void setCachedValue(double value) { cached_.store(value, std::memory_order_release); }

private:
    std::string fullName_;
    bool stale_ = true;
    CExpressionNamespace* namespace_ = nullptr;
    uint16_t id_ = 1;
    std::atomic<double> cached_{0.0};
    bool changed_ = false;
    uint64_t pass_ = 0;            // the last marking pass that reached this expression (under the network lock)
    uint64_t settledVersion_ = 0;  // the network as an outermost update last left all downstream fresh
    std::map<std::string, CAttribute*> attributes_;
    std::vector<CExpression*> dependents_;
    std::vector<CExpression*> inputs_;
    std::map<std::string, CExpression*> expressions_;
};

}  // namespace PFE
