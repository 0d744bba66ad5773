#pragma once
// What a command tells the runner that executes it.
namespace ASL {

class CDqpCommand;
class IDQPFootCB;

class IDqpCommandExecutor {
public:
    virtual ~IDqpCommandExecutor() = default;
    // Finished, successfully or not: the next command may start.
    virtual void onCommandExecuted(CDqpCommand* command) = 0;
    // Execute again for the same requester (a wrong answer or a line error).
    virtual void onCommandFailed(CDqpCommand* command, IDQPFootCB* callback) = 0;
    // Execute again after a time-out.
    virtual void onCommandTimeout(CDqpCommand* command, IDQPFootCB* callback) = 0;
};

}  // namespace ASL
