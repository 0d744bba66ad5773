#pragma once
// The remote script interpreter's subsystem manager ("CSI").
#include "symi/isubsystemmgr.h"

namespace CSI {

class CCommandScriptInterpreter;

class CCommandScriptInterpreterMGR : public SYMI::ISubSystemMGR {
public:
    CCommandScriptInterpreterMGR() = default;
    ~CCommandScriptInterpreterMGR() override;

    const char* getName() const override { return "CSI"; }
    uint32_t getDefaultPriority() const override { return 19; }

    // Makes the interpreter on the manager's own thread.
    void doCreateSubSystem() override;
    // Opens ports 2 and 22 of the serial protocol; true when both opened.
    bool doResolveRelations() override;
    bool doReadConfiguration() override { return true; }
    // Starts the interpreter and its variable handler.
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    // No request is served any more; the token is released at once.
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token) override;
    // Closes the ports, then deletes the interpreter.
    void doTerminate() override;

    CCommandScriptInterpreter* getInterpreter() const { return interpreter_; }

    // Fatal for null or a second manager; registers it with the system manager.
    static void setInstance(CCommandScriptInterpreterMGR* manager);
    static CCommandScriptInterpreterMGR* getInstance();
    // Forgets the manager (its runner deletes it at the end of the run).
    static void clearInstance();

private:
    CCommandScriptInterpreter* interpreter_ = nullptr;
};

}  // namespace CSI
