#pragma once
// Runs one script on a thread: reads it into a root composite, runs it in a
// session of its own and reports the end to its client.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "cmdi/icmdcb.h"
#include "cmdi/icmdsessioncb.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "framework/omwaitingevent.h"
#include "tcsi/iobservable.h"

namespace BTI {
class ITypedWriter;
}
namespace SERI {
class IInputStreamer;
}
namespace TCSI {
class CTraceSource;
}

namespace CMDI {

class CCmdComposite;
class CCmdSession;

class CCmdExecuter : public OMReactive, public ICmdCB, public TCSI::IObservable, public ICmdSessionCB {
public:
    class ICmdExecuterCB {
    public:
        virtual ~ICmdExecuterCB() = default;
        virtual void onFailed() = 0;
        virtual void onSuccessful() = 0;
    };

    // The longest script text of any source (a host's request, a script file,
    // a file it includes) and the most commands one script with the files it
    // includes may make. A command takes about 2 KB once it has run, so the count
    // keeps a script below 10 MB also where few bytes make a command (binary
    // files, one file included many times). Both are checked before the work
    // (the size before a file is read, the count at each command made) and a
    // script beyond them is not loaded.
    static constexpr uint32_t kMaxScriptBytes = 128 * 1024;
    static constexpr uint32_t kMaxScriptCommands = 4096;
    // ": a script of N bytes is above the limit of kMaxScriptBytes bytes".
    static std::string describeTooLong(uint64_t bytes);
    // ": a script of more than kMaxScriptCommands commands".
    static std::string describeTooMany();
    // Reads the script, its commands counted in made against
    // kMaxScriptCommands; false, with made as it was, when it makes more.
    static bool readCounted(SERI::IInputStreamer& input, CCmdComposite* script, uint32_t& made);

    // Null: the thread the thread manager knows for the calling thread. No
    // thread, or the framework's main thread, is fatal.
    explicit CCmdExecuter(OMThread* thread = nullptr);
    ~CCmdExecuter() override;

    // Reads the script file: the directory is the path up to its first
    // backslash ("V:" without one), "archive|member" names a ZIP member.
    bool load(const std::string& path);
    // Reads a script text in the XML environment format.
    bool loadString(const std::string& text);
    // Starts the script; answers the session id at once. With terminate-when-done
    // the executer may be gone when this returns on another thread.
    int32_t run(ICmdExecuterCB* client, bool terminateWhenDone);
    // Any thread: the client hears nothing more; the executer is deleted on its
    // thread, after its script was cancelled. (Called by the framework once the
    // executer asked to end, it ends the behaviour.)
    void terminate() override;
    // Any thread: sets a variable the script has; "$abort" without such a
    // variable ends the run as failed, unless the script sets "$abort" itself:
    // then the abort waits for that command.
    void setSessionVariable(const std::string& name, double value);
    CCmdSession* getSession() const { return session_; }
    // The last load was refused at kMaxScriptBytes or kMaxScriptCommands.
    bool isBeyondLimits() const { return beyondLimits_; }
    const std::string& getPath() const { return path_; }

    // Runs every "*.xml" script of the folder or archive whose name does not
    // begin with '_', each in an executer of its own on the calling thread.
    static void runAll(const std::string& folder);
    // Any thread: terminates every executer that runAll started on the thread,
    // unless it has taken its terminate request or an earlier call had it. Each
    // keeps a share of held until it is deleted, so the last share goes once the
    // last of them was cancelled and deleted (at once when none is left).
    static void terminateAll(OMThread* thread, std::shared_ptr<void> held = {});

    // The monitor's view: the OS id of the session's thread, the path and
    // the current command.
    void writeTo(BTI::ITypedWriter& writer) override;

    OMThread* getThread() const override { return OMReactive::getThread(); }
    void onFailed() override { onRootFailed(); }
    void onSuccessful() override { onRootSucceeded(); }
    void abortSession() override { onRootFailed(); }

    // Executer thread: the event handlers of the running state.
    void takeSetSessionVariable(const std::string& name, double value);
    void takeTerminate();

private:
    // False with why set when the script makes too many commands.
    bool readRoot(SERI::IInputStreamer& input, std::string& why);
    void onRootFailed();
    void onRootSucceeded();
    // Takes the changes that came while the event waited, oldest first.
    void takeWaitingVariables();

    // Takes the executer out of those runAll started, when it is one.
    void leaveStarted();

    std::string path_;
    bool terminateWhenDone_ = false;
    std::shared_ptr<void> held_;  // given by terminateAll, let go with the executer
    bool beyondLimits_ = false;
    CCmdComposite* root_ = nullptr;
    CCmdSession* session_ = nullptr;
    std::unique_ptr<std::string> traceName_;
    TCSI::CTraceSource* traceSource_ = nullptr;
    std::atomic<ICmdExecuterCB*> client_{nullptr};
    OMWaitingEvent terminating_;  // the terminate request is posted, once
    std::mutex waitingMutex_;
    bool eventWaiting_ = false;  // a variable event is posted and not yet taken
    std::deque<std::pair<std::string, double>> waiting_;
    // running: takes variable changes and the terminate request.
    OMStatechartOf<CCmdExecuter> chart_{this, "CCmdExecuter"};
};

}  // namespace CMDI
