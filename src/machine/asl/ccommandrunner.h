#pragma once
// Executes foot commands one at a time from a ring of 16, executes a command
// again when it asks for it, and starts the next when it has finished. A
// completion or retry of an execution the runner abandoned (deleteLastCommands)
// is dropped, so it never ends the turn of a newer command.
#include <cstdint>

#include "asl/idqpcommandexecutor.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "symi/cconfirmationtoken.h"

namespace ASL {

class CCommandRunner : public OMReactive, public IDqpCommandExecutor {
public:
    enum EState { None, idle, executing, terminationPrepared };
    static constexpr uint16_t kSlots = 16;

    // Not on the framework's main thread (fatal).
    explicit CCommandRunner(OMThread* thread);
    ~CCommandRunner() override;

    // Queues the command for the requester; dropped when 16 are waiting.
    void addToCmdList(CDqpCommand* command, IDQPFootCB* callback);
    // Empties the queue and abandons the command on the line; no reports follow.
    void deleteLastCommands();
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token);
    void start(SYMI::CConfirmationTokenPtr token);

    void onCommandExecuted(CDqpCommand* command) override;
    void onCommandFailed(CDqpCommand* command, IDQPFootCB* callback) override;
    void onCommandTimeout(CDqpCommand* command, IDQPFootCB* callback) override;

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(None)); }

private:
    void add(CDqpCommand* command, IDQPFootCB* callback);
    void startNext();
    void clear();
    void run(CDqpCommand* command, IDQPFootCB* callback);
    // The command's series is the one on the line.
    bool isCurrent(const CDqpCommand* command) const;

    bool executePending_ = false;
    IDQPFootCB* callbacks_[kSlots] = {};
    CDqpCommand* commands_[kSlots] = {};
    uint16_t writeIndex_ = 0;
    uint16_t readIndex_ = 0;
    uint32_t executions_ = 0;
    uint32_t current_ = 0;  // the tag of the series on the line; 0 for none
    CDqpCommand* onLine_ = nullptr;
    OMStatechartOf<CCommandRunner> chart_{this, "CCommandRunner"};
};

}  // namespace ASL
