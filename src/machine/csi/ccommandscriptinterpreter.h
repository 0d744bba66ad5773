#pragma once
// The remote script interpreter: takes framed scripts on serial-protocol port
// 2, runs one at a time in an executer on its own thread and answers with the
// outcome and the session's variables; its variable handler serves port 22.
#include <atomic>
#include <cstdint>
#include <map>
#include <string>

#include "cmdi/ccmdexecuter.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "framework/omwaitingevent.h"
#include "seri/icomplextype.h"
#include "seri/icomplextypefactory.h"
#include "spdi/iprotokollcb.h"
#include "spdi/iprotokollport.h"

namespace SPDI {
class ISerialProtokollMGR;
}  // namespace SPDI

namespace CSI {

class CCommandScriptInterpreter : public OMReactive,
                                  public CMDI::CCmdExecuter::ICmdExecuterCB,
                                  public SPDI::IProtokollCB {
public:
    static constexpr uint8_t kPortNumber = 2;
    static constexpr const char* kStartTag = "<CSI_Command>";
    static constexpr const char* kEndTag = "</CSI_Command>";
    static constexpr const char* kAnswerStartTag = "<Response_CSI>";
    static constexpr const char* kAnswerEndTag = "</Response_CSI>";
    // Width of both length fields.
    static constexpr size_t kLengthWidth = 10;
    // The longest script a host may send, the executer's limit for every
    // script source. A longer one is refused before it is read, answered as a
    // failed script.
    static constexpr uint64_t kMaxScriptBytes = CMDI::CCmdExecuter::kMaxScriptBytes;

    // Reads and sets the running script's variables on port 22, or aborts it.
    class CScriptVariableHandler : public OMReactive, public SPDI::IProtokollCB {
    public:
        static constexpr uint8_t kPortNumber = 22;
        // The answers on their way out at which the records still waiting are held until some
        // are sent: a burst of queries fills a quarter of the datagrams all ports share at most.
        static constexpr int32_t kMostAnswersOnTheirWay = 256;

        // Fatal without a thread.
        CScriptVariableHandler(CCommandScriptInterpreter* interpreter, OMThread* thread);
        ~CScriptVariableHandler() override;

        bool openPort(SPDI::ISerialProtokollMGR* protocol);
        void closePort(SPDI::ISerialProtokollMGR* protocol);
        // Serves the records waiting at the port, until kMostAnswersOnTheirWay are on their way
        // out; the rest wait for an answer sent or failed.
        void serveWaiting();
        // One record: "?" lists every variable, "name ?" asks for one, "name
        // value" sets one ("$abort" aborts the script).
        void handleRequest(const std::string& text);

        // Protocol threads: each posts an event to the handler.
        void onConnectionFailed() override;
        void onReceived() override;
        void onSent() override;

    private:
        void answer(const std::string& first, const std::string* second = nullptr);

        CCommandScriptInterpreter* interpreter_;
        SPDI::IProtokollPort* port_ = nullptr;
        // A reception event is queued and not yet taken.
        OMWaitingEvent receptionQueued_;
        OMWaitingEvent sentQueued_;   // a Sent event is posted and not yet consumed
        OMWaitingEvent errorQueued_;  // an Error event likewise, for every answer failed since
        bool holding_ = false;        // records wait until answers go out
        // Idle: serves received records.
        OMStatechartOf<CScriptVariableHandler> chart_{this, "CScriptVariableHandler"};
    };

    // One variable of the answer: "VariableValue".
    class CVariable : public SERI::IComplexType {
    public:
        explicit CVariable(double value = 0) : value_(value) {}
        const char* getClassName() override { return "CVariable"; }
        void describeAttributes(SERI::ISerContext& context) override;
        uint16_t getObjectId() override { return 1; }
        void setObjectId(uint16_t) override {}
        double getValue() const { return value_; }

    private:
        double value_;
    };

    // The answer: "Successful" and the map "Variable" of the session's variables.
    class CResult : public SERI::IComplexType {
    public:
        // Makes nothing: a result is only written.
        class CFactory : public SERI::IComplexTypeFactory {
        public:
            SERI::IComplexType* create(const std::string&) override { return nullptr; }
        };

        CResult(bool successful, const std::map<std::string, double>* variables);
        ~CResult() override;
        const char* getClassName() override { return "Result"; }
        void describeAttributes(SERI::ISerContext& context) override;
        uint16_t getObjectId() override { return 1; }
        void setObjectId(uint16_t) override {}

        // In the attribute XML format.
        std::string toText();

    private:
        std::string successful_;
        std::map<std::string, CVariable*> variables_;
    };

    // Fatal without a thread; the handler is made on the same thread.
    explicit CCommandScriptInterpreter(OMThread* thread);
    // Deletes the handler; the ports must be closed.
    ~CCommandScriptInterpreter() override;

    // Opens port 2 and the handler's port 22; false when the protocol is
    // missing or a port could not be opened.
    bool openPorts(SPDI::ISerialProtokollMGR* protocol);
    // Closes and deletes both ports (before the interpreter is deleted).
    void closePorts();
    // Starts the behaviour of the interpreter and the handler.
    bool start();
    // Any thread: no request is served any more; a running script is dropped.
    void prepareTerminate();

    // Reads every record waiting at port 2 and runs what it holds.
    void serveWaiting();
    // The request of one record, or false (traced) when it is no request. A
    // script above kMaxScriptBytes is a request that runScript refuses; so is
    // one whose record the port kept only the head of, unless that head holds
    // the whole request (the bytes beyond its end tag are ignored anyway).
    bool readRequest(const std::string& record,
                     SPDI::IProtokollPort::ERecord kind = SPDI::IProtokollPort::ERecord::eWhole);
    // Runs the script text, or aborts the running script instead.
    void runScript();
    void writeAnswer(bool successful);
    // Sets "$abort" to 1 in the running script.
    void abortScript();
    // The running remote script, or null.
    CMDI::CCmdExecuter* getExecuter() const { return executer_; }
    const std::string& getScript() const { return script_; }

    // The executer's report, on this thread.
    void onFailed() override { writeAnswer(false); }
    void onSuccessful() override { writeAnswer(true); }

    // Protocol threads: each posts an event to the interpreter.
    void onConnectionFailed() override;
    void onStreamError() override;
    void onReceived() override;
    void onSent() override;

    bool isWorking() const;

private:
    void enterWorking();
    void takePrepareTerminate();
    // Frames and sends the result; variables null: none.
    void sendAnswer(bool successful, const std::map<std::string, double>* variables);
    void postError();

    std::string script_;
    std::string refusal_;  // why the request read last is refused, else empty
    std::string answer_;
    std::string answerBuffer_;
    CMDI::CCmdExecuter* executer_ = nullptr;
    CScriptVariableHandler* handler_ = nullptr;
    SPDI::ISerialProtokollMGR* protocol_ = nullptr;
    SPDI::IProtokollPort* port_ = nullptr;
    OMWaitingEvent receptionQueued_;
    OMWaitingEvent sentQueued_;   // a Sent event is posted and not yet taken
    OMWaitingEvent errorQueued_;  // an Error event likewise
    // working: serves requests; deinitialized: discards everything.
    OMStatechartOf<CCommandScriptInterpreter> chart_{this, "CCommandScriptInterpreter"};
};

}  // namespace CSI
