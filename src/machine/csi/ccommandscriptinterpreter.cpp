#include "csi/ccommandscriptinterpreter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bti/itypedreader.h"
#include "bti/itypedwriter.h"
#include "cmdi/ccmdsession.h"
#include "csi/csievents.h"
#include "csi/csitrace.h"
#include "fatal/assertionfailed.h"
#include "seri/ccomplexmap.h"
#include "seri/cobj2xmlstreamer.h"
#include "seri/csimpleattribute.h"
#include "seri/cstringbufferwriter.h"
#include "seri/isercontext.h"
#include "spdi/iprotokollport.h"
#include "spdi/iserialprotokollmgr.h"

namespace CSI {

namespace {

// Every byte of the record (the reader delivers at most what it holds).
std::string recordBytes(BTI::ITypedReader& reader) {
    std::string bytes;
    char chunk[512];
    for (int32_t n = reader.readRaw(chunk, sizeof chunk); n > 0; n = reader.readRaw(chunk, sizeof chunk))
        bytes.append(chunk, static_cast<size_t>(n));
    return bytes;
}

// The length field as "%10u" reads it: blanks, then decimal digits; false
// when it holds no digits.
bool parseLength(const std::string& field, uint64_t& length) {
    size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || (field[i] >= '\t' && field[i] <= '\r'))) ++i;
    if (i < field.size() && field[i] == '+') ++i;
    uint64_t value = 0;
    const size_t first = i;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) value = value * 10 + (field[i] - '0');
    if (i == first) return false;
    length = value;
    return true;
}

std::string formatVariable(const std::string& name, double value) {
    char number[64];
    std::snprintf(number, sizeof number, " %lf", value);
    return name + number;
}

}  // namespace

// ---------------------------------------------------------------------------

void CCommandScriptInterpreter::CVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<double> value("VariableValue", &value_, true);
    context.addSimpleAttribute(value);
}

CCommandScriptInterpreter::CResult::CResult(bool successful, const std::map<std::string, double>* variables)
    : successful_(successful ? "onCmdExecuterSuccessful" : "onCmdExecuterFailed") {
    if (variables == nullptr) return;
    for (const auto& [name, value] : *variables) variables_.emplace(name, new CVariable(value));
}

CCommandScriptInterpreter::CResult::~CResult() {
    for (auto& entry : variables_) delete entry.second;
}

void CCommandScriptInterpreter::CResult::describeAttributes(SERI::ISerContext& context) {
    static CFactory factory;
    SERI::CSimpleAttribute<std::string> successful("Successful", &successful_, true);
    SERI::CComplexMap<std::string, CVariable> variables("Variable", &variables_, &factory);
    context.addSimpleAttribute(successful);
    context.addCollection(variables);
}

std::string CCommandScriptInterpreter::CResult::toText() {
    std::string text;
    {
        SERI::CStringBufferWriter writer(&text, nullptr, 0);
        SERI::CObj2XMLStreamer streamer(&writer, nullptr);
        streamer.streamComplexType(this);
        streamer.flush();
    }
    return text;
}

// ---------------------------------------------------------------------------

CCommandScriptInterpreter::CScriptVariableHandler::CScriptVariableHandler(CCommandScriptInterpreter* interpreter,
                                                                          OMThread* thread)
    : interpreter_(interpreter) {
    TQX_CHECK(thread != nullptr && interpreter != nullptr);
    setThread(thread);
    using C = CScriptVariableHandler;
    auto idle = chart_.leaf("Idle");
    chart_.on<evCSIOnAbortStreamReceived>(idle).action(&C::serveWaiting);
    chart_.on<evCSIOnAbortStreamSent>(idle).action([](C& o) {
        o.sentQueued_.taken();
        if (o.holding_) o.serveWaiting();
    });
    chart_.on<evCSIOnAbortStreamError>(idle).action([](C& o) {
        o.errorQueued_.taken();
        if (o.holding_) o.serveWaiting();
    });
    setRootState(chart_.getRoot());
}

CCommandScriptInterpreter::CScriptVariableHandler::~CScriptVariableHandler() { setRootState(nullptr); }

bool CCommandScriptInterpreter::CScriptVariableHandler::openPort(SPDI::ISerialProtokollMGR* protocol) {
    port_ = protocol->openPort(kPortNumber, this);
    return port_ != nullptr;
}

void CCommandScriptInterpreter::CScriptVariableHandler::closePort(SPDI::ISerialProtokollMGR* protocol) {
    protocol->releasePort(port_);
}

// As the Sent event: a lost connection fails every answer still queued at once, and one queued
// event stands for all of them.
void CCommandScriptInterpreter::CScriptVariableHandler::onConnectionFailed() {
    errorQueued_.post<evCSIOnAbortStreamError>(*this);
}

void CCommandScriptInterpreter::CScriptVariableHandler::onReceived() {
    // One queued event serves every record waiting when it is taken.
    receptionQueued_.post<evCSIOnAbortStreamReceived>(*this);
}

// One queued Sent event stands for every answer sent since, so a burst of queries does not drain
// its small pool; it serves the records held while the answers were on their way.
void CCommandScriptInterpreter::CScriptVariableHandler::onSent() { sentQueued_.post<evCSIOnAbortStreamSent>(*this); }

void CCommandScriptInterpreter::CScriptVariableHandler::serveWaiting() {
    // Records that arrive from now on queue a new event.
    receptionQueued_.taken();
    holding_ = false;
    if (port_ == nullptr) return;
    while (true) {
        // Each answer sent or failed posts an event while answers are on their way.
        if (port_->getRecordsOnTheirWay() >= kMostAnswersOnTheirWay) {
            holding_ = true;
            return;
        }
        auto reader = port_->getReader();
        if (reader.isNull()) return;
        std::string text;
        if (reader->isValid()) *reader >> text;
        handleRequest(text);
    }
}

void CCommandScriptInterpreter::CScriptVariableHandler::answer(const std::string& first, const std::string* second) {
    MMU::CGenericRcPtr<BTI::ITypedWriter> writer = port_->getWriter();
    TQX_CHECK(!writer.isNull() && writer->isValid());
    *writer << first;
    if (second != nullptr) *writer << *second;
    writer->flush();
}

void CCommandScriptInterpreter::CScriptVariableHandler::handleRequest(const std::string& text) {
    const size_t blank = text.find(' ');
    const std::string name = text.substr(0, blank);
    const std::string value = blank == std::string::npos ? text : text.substr(blank + 1);
    CMDI::CCmdExecuter* executer = interpreter_->getExecuter();
    CMDI::CCmdSession::CVariableContext* variables =
        executer != nullptr ? executer->getSession()->getVariableContext(false) : nullptr;
    if (name == "?") {
        if (variables == nullptr || port_ == nullptr) return;
        for (const auto& [variable, held] : variables->getVariables()) answer(formatVariable(variable, held));
        return;
    }
    if (value == "?") {
        if (port_ == nullptr) return;
        double held = 0;
        if (variables != nullptr && variables->getVariable(name, held)) {
            answer(formatVariable(name, held));
        } else {
            const std::string missing = " ---";
            answer(name, &missing);
        }
        return;
    }
    if (executer == nullptr) return;
    double number = 0;
    if (std::sscanf(value.c_str(), "%lf", &number) != 1) number = 0;
    executer->setSessionVariable(name, number);
}

// ---------------------------------------------------------------------------

CCommandScriptInterpreter::CCommandScriptInterpreter(OMThread* thread) {
    TQX_CHECK(thread != nullptr);
    setThread(thread);
    using C = CCommandScriptInterpreter;
    auto working = chart_.leaf("working").entry(&C::enterWorking);
    auto deinitialized = chart_.leaf("deinitialized");
    chart_.on<evCSIOnStreamReceived>(working).action(&C::serveWaiting);
    chart_.on<evCSIOnStreamError>(working).action([](C& o) {
        o.errorQueued_.taken();
        o.abortScript();
    });
    chart_.on<evCSIOnStreamSent>(working).action([](C& o) {
        o.sentQueued_.taken();
        o.answerBuffer_.clear();
    });
    chart_.on<evCSIdoPrepareTerminate>(working).action(&C::takePrepareTerminate).to(deinitialized);
    // Discarded.
    chart_.on<evCSIOnStreamReceived>(deinitialized);
    chart_.on<evCSIOnStreamError>(deinitialized).action([](C& o) { o.errorQueued_.taken(); });
    chart_.on<evCSIOnStreamSent>(deinitialized).action([](C& o) { o.sentQueued_.taken(); });
    chart_.on<evCSIdoPrepareTerminate>(deinitialized);
    setRootState(chart_.getRoot());
    handler_ = new CScriptVariableHandler(this, thread);
}

CCommandScriptInterpreter::~CCommandScriptInterpreter() {
    if (executer_ != nullptr) executer_->terminate();
    delete handler_;
    setRootState(nullptr);
}

bool CCommandScriptInterpreter::openPorts(SPDI::ISerialProtokollMGR* protocol) {
    protocol_ = protocol;
    if (protocol == nullptr) return false;
    port_ = protocol->openPort(kPortNumber, this);
    // A longer record reaches the interpreter as its head of that size: enough
    // to run a request followed by other bytes, or to refuse it by its length.
    const auto request =
        static_cast<int32_t>(std::strlen(kStartTag) + kLengthWidth + kMaxScriptBytes + std::strlen(kEndTag));
    if (port_ != nullptr) port_->keepHeadsAbove(request, request);
    const bool handlerOpened = handler_->openPort(protocol);
    return port_ != nullptr && handlerOpened;
}

void CCommandScriptInterpreter::closePorts() {
    if (protocol_ == nullptr) return;
    protocol_->releasePort(port_);
    handler_->closePort(protocol_);
}

bool CCommandScriptInterpreter::start() { return startBehavior() && handler_->startBehavior(); }

void CCommandScriptInterpreter::prepareTerminate() { post(new evCSIdoPrepareTerminate()); }

bool CCommandScriptInterpreter::isWorking() const {
    const OMChartState* working = chart_.find("working");
    return working != nullptr && working->isActive();
}

void CCommandScriptInterpreter::enterWorking() {
    trace(TCSI::TL_INFO, "CSI Running");
    // Records that came before the behaviour started.
    serveWaiting();
    handler_->serveWaiting();
}

void CCommandScriptInterpreter::takePrepareTerminate() {
    if (executer_ == nullptr) return;
    executer_->terminate();
    executer_ = nullptr;
}

// One queued Error event aborts the running script for every failure since, and one queued Sent
// event stands for every answer sent since: a lost connection fails all answers still queued at
// once, and a burst of refused requests is answered faster than the thread takes the events.
void CCommandScriptInterpreter::onConnectionFailed() { postError(); }

void CCommandScriptInterpreter::onStreamError() { postError(); }

void CCommandScriptInterpreter::postError() { errorQueued_.post<evCSIOnStreamError>(*this); }

void CCommandScriptInterpreter::onReceived() {
    // One queued event serves every record waiting when it is taken.
    receptionQueued_.post<evCSIOnStreamReceived>(*this);
}

void CCommandScriptInterpreter::onSent() { sentQueued_.post<evCSIOnStreamSent>(*this); }

void CCommandScriptInterpreter::serveWaiting() {
    // Records that arrive from now on queue a new event.
    receptionQueued_.taken();
    if (port_ == nullptr) return;
    SPDI::IProtokollPort::ERecord kind = SPDI::IProtokollPort::ERecord::eWhole;
    for (auto reader = port_->takeRecord(kind); !reader.isNull(); reader = port_->takeRecord(kind)) {
        if (readRequest(recordBytes(*reader), kind)) runScript();
    }
}

bool CCommandScriptInterpreter::readRequest(const std::string& record, SPDI::IProtokollPort::ERecord kind) {
    refusal_.clear();
    const std::string startTag = kStartTag;
    const std::string endTag = kEndTag;
    size_t at = 0;
    // Takes n bytes of the record, or fails when it ends first.
    auto take = [&](size_t n, std::string& out) {
        if (record.size() - at < n) return false;
        out.append(record, at, n);
        at += n;
        return true;
    };
    auto refuse = [&](const char* why) {
        trace(TCSI::TL_ERROR, std::string("Request refused: ") + why);
        return false;
    };

    // 1: the start tag, through a window of its size.
    std::string window;
    if (!take(startTag.size(), window)) return refuse("no start tag");
    while (window != startTag) {
        const size_t p = window.find('<');
        size_t drop = window.size();
        if (p != std::string::npos) drop = p > 0 ? p : 1;
        window.erase(0, drop);
        if (!take(drop, window)) return refuse("no start tag");
    }
    // 2: the length.
    std::string field;
    if (!take(kLengthWidth, field)) return refuse("no length");
    uint64_t length = 0;
    if (!parseLength(field, length)) return refuse("no number in the length field");
    if (length > kMaxScriptBytes) {
        refusal_ = "a script of " + std::to_string(length) + " bytes is above the limit of " +
                   std::to_string(kMaxScriptBytes) + " bytes";
        return true;
    }
    if (kind == SPDI::IProtokollPort::ERecord::eNoRoom) {
        refusal_ = SPDI::IProtokollPort::describeHead(kind, kMaxScriptBytes);
        return true;
    }
    // A head that ends inside the request: the record ran on beyond the limit.
    const auto cut = [&](const char* why) {
        if (kind == SPDI::IProtokollPort::ERecord::eWhole) return refuse(why);
        refusal_ = SPDI::IProtokollPort::describeHead(kind, kMaxScriptBytes);
        return true;
    };
    // 3: the script, never longer than the record.
    if (length > record.size() - at) return cut("shorter than its length");
    std::string script(record, at, static_cast<size_t>(length));
    at += length;
    const size_t zero = script.find('\0');
    if (zero != std::string::npos) script.resize(zero);
    const std::string objectEnd = "</OBJECT>";
    const size_t last = script.rfind(objectEnd);
    if (last != std::string::npos) script.resize(last + objectEnd.size());
    // 4: the end tag; what follows it is ignored.
    std::string tail;
    if (!take(endTag.size(), tail)) return cut("no end tag");
    if (tail != endTag) return refuse("no end tag");
    script_ = std::move(script);
    return true;
}

void CCommandScriptInterpreter::runScript() {
    if (executer_ != nullptr) {
        // One remote script at a time: the new request only aborts the running one.
        executer_->setSessionVariable("$abort", 1);
        return;
    }
    if (!refusal_.empty()) {
        trace(TCSI::TL_ERROR, "Request refused: " + refusal_);
        sendAnswer(false, nullptr);
        return;
    }
    auto* executer = new CMDI::CCmdExecuter(getThread());
    if (!executer->loadString(script_)) {
        // A script beyond the executer's limits is refused with an answer; one
        // that cannot be read gets none.
        const bool refused = executer->isBeyondLimits();
        executer->terminate();
        if (refused) sendAnswer(false, nullptr);
        return;
    }
    executer_ = executer;
    executer->run(this, true);
}

void CCommandScriptInterpreter::abortScript() {
    if (executer_ != nullptr) executer_->setSessionVariable("$abort", 1);
}

void CCommandScriptInterpreter::writeAnswer(bool successful) {
    if (executer_ == nullptr) return;
    answer_.clear();
    if (port_ == nullptr) {
        executer_->terminate();
        executer_ = nullptr;
        return;
    }
    CMDI::CCmdSession::CVariableContext* variables = executer_->getSession()->getVariableContext(false);
    sendAnswer(successful, variables != nullptr ? &variables->getVariables() : nullptr);
    // Its own terminate-when-done request that follows has no further effect.
    executer_->terminate();
    executer_ = nullptr;
}

void CCommandScriptInterpreter::sendAnswer(bool successful, const std::map<std::string, double>* variables) {
    answer_.clear();
    if (port_ == nullptr) return;
    MMU::CGenericRcPtr<BTI::ITypedWriter> writer = port_->getWriter();
    TQX_CHECK(!writer.isNull() && writer->isValid());
    const std::string result = CResult(successful, variables).toText();
    char length[32];
    std::snprintf(length, sizeof length, "%10d", static_cast<int>(result.size()));
    answer_ = std::string(kAnswerStartTag) + length + result + kAnswerEndTag;
    answerBuffer_ = answer_;
    writer->writeRaw(answerBuffer_.data(), static_cast<int32_t>(answerBuffer_.size()));
    writer->flush();
    if (trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO, "CommandExecution Result:");
        trace(TCSI::TL_INFO, answer_);
    }
}

}  // namespace CSI
