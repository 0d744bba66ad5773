/*
 * Keeps the state that the commands of one script run share. Contexts are owned by the session,
 * found by their type and told the script's outcome in the order they were added; the variable
 * store is one of them, made on demand. Trace source, running depth and current command are
 * atomic, while the context list and the variables have no lock, so their callers must not use
 * them from several threads at once.
 */
#include "cmdi/ccmdsession.h"

#include <algorithm>

#include "cmdi/cmdinumeric.h"
#include "cmdi/cmditrace.h"
#include "cmdi/icmd.h"
#include "cmdi/icmdsessioncb.h"
#include "framework/ommainthread.h"
#include "fatal/assertionfailed.h"

namespace CMDI {

namespace {

// Counts up across all sessions of the process; the first one gets id 1.
std::atomic<int32_t> gSessionCounter{0};

}  // namespace

CCmdSession::CCmdSession(OMThread* thread, ICmdSessionCB* callback)
    : sessionId_(gSessionCounter.fetch_add(1) + 1), thread_(thread), callback_(callback) {
    TQX_CHECK(thread != nullptr && thread != OMMainThread::instance(false));
}

CCmdSession::~CCmdSession() {
    for (ICmdContext* context : contexts_) delete context;
}

TCSI::CTraceSource& CCmdSession::getEffectiveTraceSource() const {
    TCSI::CTraceSource* source = traceSource_.load();
    return source != nullptr ? *source : trace.source();
}

// A plain atomic add could not hold the floor at 0. When another thread changes the depth in
// between, the exchange fails and reloads depth, and next is worked out again. A depth of 1 with a
// delta of -3 gives 0.
void CCmdSession::changeRunningDepth(int32_t delta) {
    int32_t depth = runningDepth_.load();
    int32_t next = 0;
    do {
        next = std::max(0, depth + delta);
    } while (!runningDepth_.compare_exchange_weak(depth, next));
}

// Compare and clear in one step, so a command that has become current meanwhile is not wiped out.
// The exchange writes to its first argument on a mismatch, hence the local copy.
void CCmdSession::forgetCommand(ICmd* command) {
    ICmd* expected = command;
    currentCommand_.compare_exchange_strong(expected, nullptr);
}

std::string CCmdSession::describeCurrentCommand() const {
    ICmd* command = currentCommand_.load();
    if (command == nullptr) return "not running";
    std::string text = command->describe(true);
    if (text.empty()) return "not running";
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

void CCmdSession::addContext(ICmdContext* context) {
    TQX_CHECK(context != nullptr);
    // A context listed twice would be deleted twice by the destructor.
    TQX_CHECK(std::find(contexts_.begin(), contexts_.end(), context) == contexts_.end());
    contexts_.push_back(context);
}

// An object of a class derived from the asked type is not found; the exact match is what makes the
// cast in the template version valid.
ICmdContext* CCmdSession::getContext(const std::type_info& type) const {
    for (ICmdContext* context : contexts_)
        if (typeid(*context) == type) return context;
    return nullptr;
}

CCmdSession::CVariableContext* CCmdSession::getVariableContext(bool create) {
    auto* variables = getContext<CVariableContext>();
    if (variables == nullptr && create) {
        variables = new CVariableContext();
        addContext(variables);
    }
    return variables;
}

void CCmdSession::notifyScriptFailed() {
    // By index: a context may add another one while it is told.
    for (size_t i = 0; i < contexts_.size(); ++i) contexts_[i]->onScriptFailed();
}

void CCmdSession::notifyScriptSucceeded() {
    for (size_t i = 0; i < contexts_.size(); ++i) contexts_[i]->onScriptSucceeded();
}

void CCmdSession::abort() {
    if (callback_ != nullptr) callback_->abortSession();
}

void CCmdSession::CVariableContext::setVariable(const std::string& name, double value) {
    auto it = variables_.find(name);
    if (it != variables_.end()) {
        // Also ends the echo when an observer sets the same value again. Not-a-number is unequal
        // to itself, so setting it tells the observers each time.
        if (it->second == value) return;
        it->second = value;
    } else {
        variables_.emplace(name, value);
    }
    // A copy: an observer may add or remove observers while it is told.
    const std::vector<IVariableChangedCB*> observers = observers_;
    for (IVariableChangedCB* observer : observers) observer->onVariableChanged(name, value);
}

bool CCmdSession::CVariableContext::getVariable(const std::string& name, double& value) const {
    auto it = variables_.find(name);
    // The caller's value stays untouched when the name is unknown.
    if (it == variables_.end()) return false;
    value = it->second;
    return true;
}

bool CCmdSession::CVariableContext::getVariableAsInt(const std::string& name, int32_t& value) const {
    double v = 0;
    if (!getVariable(name, v)) return false;
    value = toInt32(v);
    return true;
}

bool CCmdSession::CVariableContext::isEqual(const std::string& name, double value) const {
    double v = 0;
    return getVariable(name, v) && v == value;
}

void CCmdSession::CVariableContext::addObserver(IVariableChangedCB* observer) {
    // Adding an observer again changes nothing, so it is told once per change.
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) observers_.push_back(observer);
}

void CCmdSession::CVariableContext::removeObserver(IVariableChangedCB* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

}  // namespace CMDI
