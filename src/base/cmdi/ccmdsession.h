#pragma once
// The session of one script run: its thread, a process-wide id, its trace
// source, the command last started, the running depth that indents trace
// lines, and the contexts that commands attach, among them the variables.
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "cmdi/icmdcontext.h"

class OMThread;

namespace TCSI {
class CTraceSource;
}

namespace CMDI {

class ICmd;
class ICmdSessionCB;

class CCmdSession {
public:
    // The session's variables: names to doubles, with change observers.
    class CVariableContext : public ICmdContext {
    public:
        class IVariableChangedCB {
        public:
            virtual ~IVariableChangedCB() = default;
            virtual void onVariableChanged(const std::string& name, double value) = 0;
        };

        // Inserts or changes the variable and then tells every observer, in
        // order; setting the value it holds tells nobody.
        void setVariable(const std::string& name, double value);
        bool getVariable(const std::string& name, double& value) const;
        // Truncated toward zero and saturated to 32 bits (not-a-number gives 0).
        bool getVariableAsInt(const std::string& name, int32_t& value) const;
        bool isEqual(const std::string& name, double value) const;
        const std::map<std::string, double>& getVariables() const { return variables_; }
        void addObserver(IVariableChangedCB* observer);
        void removeObserver(IVariableChangedCB* observer);

    private:
        std::map<std::string, double> variables_;
        std::vector<IVariableChangedCB*> observers_;
    };

    // A null thread or the framework's main thread is fatal.
    CCmdSession(OMThread* thread, ICmdSessionCB* callback);
    // Deletes every context.
    virtual ~CCmdSession();
    CCmdSession(const CCmdSession&) = delete;
    CCmdSession& operator=(const CCmdSession&) = delete;

    OMThread* getThread() const { return thread_; }
    int32_t getSessionId() const { return sessionId_; }
    // Null: the engine's default source.
    TCSI::CTraceSource* getTraceSource() const { return traceSource_.load(); }
    void setTraceSource(TCSI::CTraceSource* source) { traceSource_.store(source); }
    // The session's source, or the default one.
    TCSI::CTraceSource& getEffectiveTraceSource() const;

    int32_t getRunningDepth() const { return runningDepth_.load(); }
    // Never below 0.
    void changeRunningDepth(int32_t delta);
    void setCurrentCommand(ICmd* command) { currentCommand_.store(command); }
    // Clears the current command only when it is that one.
    void forgetCommand(ICmd* command);
    ICmd* getCurrentCommand() const { return currentCommand_.load(); }
    // The current command's text with '_' shown as blanks, or "not running".
    std::string describeCurrentCommand() const;

    // Null or a context already added is fatal.
    void addContext(ICmdContext* context);
    // The first context of exactly that dynamic type, or null.
    ICmdContext* getContext(const std::type_info& type) const;
    template <class T>
    T* getContext() const {
        return static_cast<T*>(getContext(typeid(T)));
    }
    CVariableContext* getVariableContext(bool create);

    // The commands made for the session's script and the files it includes,
    // counted against the executer's limit.
    uint32_t& commandsMade() { return commandsMade_; }

    void notifyScriptFailed();
    void notifyScriptSucceeded();
    // Asks the session callback, when there is one.
    void abort();

private:
    std::atomic<int32_t> runningDepth_{0};
    int32_t sessionId_;
    OMThread* thread_;
    std::atomic<TCSI::CTraceSource*> traceSource_{nullptr};
    std::vector<ICmdContext*> contexts_;
    std::atomic<ICmd*> currentCommand_{nullptr};
    ICmdSessionCB* callback_;
    uint32_t commandsMade_ = 0;
};

}  // namespace CMDI
