/*
 * Routes packages by protocol id to short-lived handlers and keeps one CAppScript for each
 * application name. Connect and disconnect messages become start and stop events for that script's
 * statechart, and the executer's callbacks become the event that tells the chart its script has
 * ended. Entries in scripts_ stay after a disconnect, so a returning application finds its old
 * chart again.
 */
#include "kwl/ckwlinterpreter.h"

#include <algorithm>
#include <cctype>

#include "fatal/assertionfailed.h"
#include "kwl/ckwl_cmp.h"
#include "kwl/ckwl_sp.h"
#include "kwl/ckwl_sp_changeparam.h"
#include "kwl/kwlevents.h"
#include "kwl/kwltrace.h"

namespace KWL {

CKWLInterpreter::CKWLInterpreter(OMThread* thread) : thread_(thread) {}

CKWLInterpreter::~CKWLInterpreter() {
    scripts_.clear();
    // The pending writes live in a static list, which would otherwise outlast the interpreter.
    CKWL_SP_ChangeParam::clearPending();
}

bool CKWLInterpreter::isValidAppName(const std::string& name) {
    // The name becomes part of the script path, so characters such as "." and "|" are refused. The
    // cast is needed because isalnum is undefined for negative char values.
    return !name.empty() && name.size() <= kMaxAppNameLength && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
    });
}

void CKWLInterpreter::onMsgKWLPackage(const KWLI::CMsgKWLPackage& message) {
    const KWLI::CKWLPackagePtr& package = message.getPackage();
    if (package.isNull() || !package->isValid() || package->getDestination() != 0) return;
    const int32_t protocol = package->getProtocolId();
    if (protocol == 0) {
        // The handler exists for this call only; work that outlasts it, such as a script run,
        // needs an object of its own.
        CKWL_CMP().handle(package);
    } else if (protocol == 1) {
        CKWL_SP().handle(package);
    } else {
        trace(TCSI::TL_ERROR, "Unknown ProtocolID: " + std::to_string(protocol) + " received");
        // The refusal goes back to the sender under protocol 0, with one payload byte.
        CMsgKWLPackageSender::send(CKWLHandler::makePackage(0, package->getSource(), std::string(1, '\x12')));
    }
}

void CKWLInterpreter::onMsgKWLAppConnected(const KWLI::CMsgKWLAppConnected& message) {
    const std::string& app = message.getApp();
    if (!isValidAppName(app)) {
        // A refused name can have any length, so the trace is cut to 64 characters.
        trace(TCSI::TL_ERROR, "Application name refused: " + app.substr(0, 64));
        return;
    }
    auto it = std::find_if(scripts_.begin(), scripts_.end(), [&](const auto& s) { return s->getAppName() == app; });
    if (!message.getConnected()) {
        // A disconnect for an unknown name is ignored.
        if (it != scripts_.end()) (*it)->stop();
        return;
    }
    CAppScript* script = nullptr;
    if (it != scripts_.end()) {
        script = it->get();
    } else if (scripts_.size() >= kMaxApplications) {
        trace(TCSI::TL_ERROR, "Application refused, " + std::to_string(kMaxApplications) + " are known: " + app);
        return;
    } else {
        // The chart and the executer keep pointers to the script object, so it is held by
        // unique_ptr and does not move when the vector grows.
        scripts_.push_back(std::make_unique<CAppScript>(app, thread_));
        script = scripts_.back().get();
    }
    script->start();
}

void CKWLInterpreter::onMsgMACSystemModeChanged(const MACI::CMsgMACSystemModeChanged&) {
    int32_t runMode = 0;
    int32_t subMode = 0;
    // The mode is read from the current state, not from the message; any submode but 145 sends
    // nothing.
    MACI::CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    if (subMode != kSubModeThreadRegulator) return;
    CMsgCCVConditionItemStateChangedSender::send(kItemLowerThread, true, false);
    CMsgCCVConditionItemStateChangedSender::send(kItemUpperThread, true, false);
}

CKWLInterpreter::CAppScript::CAppScript(std::string appName, OMThread* thread)
    : OMReactive(thread), appName_(std::move(appName)) {
    using C = CAppScript;
    auto idle = chart_.leaf("idle");
    auto started = chart_.leaf("started").entry(&C::runStartScript);
    auto stopping = chart_.leaf("stopping").entry(&C::abort);
    auto restartPending = chart_.leaf("restartPending").entry([](C& o) {
        trace(TCSI::TL_WARNING, "Application: " + o.appName_ + " restarting pending");
    });
    // A start during an abort waits: started, stopping, restartPending, then started again once
    // the old script has ended. A script that ends by itself leaves the state at started, so only
    // a disconnect followed by a connect runs it again.
    chart_.on<evKWLStart>(idle).to(started);
    chart_.on<evKWLStop>(started).to(stopping);
    chart_.on<evKWLScriptTerminated>(stopping).to(idle);
    chart_.on<evKWLStart>(stopping).to(restartPending);
    chart_.on<evKWLScriptTerminated>(restartPending).to(started);
    chart_.on<evKWLStop>(restartPending).to(idle);
    setRootState(chart_.getRoot());
    TQX_CHECK(startBehavior());
}

CKWLInterpreter::CAppScript::~CAppScript() {
    // A run still in progress reports to nobody.
    if (executer_ != nullptr) executer_->terminate();
}

// Connects and disconnects come from outside (the link, or the host by name): a
// refused event is dropped with a trace.
void CKWLInterpreter::CAppScript::start() { post(new evKWLStart(), "start"); }

void CKWLInterpreter::CAppScript::stop() { post(new evKWLStop(), "stop"); }

void CKWLInterpreter::CAppScript::post(IExfEvent* event, const char* what) {
    if (OMReactive::send(event)) return;
    // A refused event was not taken over, so it is deleted here.
    delete event;
    trace(TCSI::TL_ERROR, "Application: " + appName_ + " " + what + " dropped");
}

void CKWLInterpreter::CAppScript::runStartScript() {
    trace(TCSI::TL_WARNING, "Application: " + appName_ + " started");
    // "App1" gives "App1scripts.zip|enter.xml".
    const std::string path = appName_ + "scripts.zip|enter.xml";
    executer_ = new CMDI::CCmdExecuter();
    if (executer_->load(path)) {
        executer_->run(this, true);
        return;
    }
    CMsgUICMessageBoxShowSender::send(1, "Failed to load script: " + path);
    executer_->terminate();
    // Cleared so that a later stop finds no executer and abort() can still bring the chart to
    // idle.
    executer_ = nullptr;
    OMReactive::post(new evKWLScriptTerminated());
}

void CKWLInterpreter::CAppScript::abort() {
    if (executer_ != nullptr) {
        // This only asks the script to end; the chart stays in stopping until onSuccessful() or
        // onFailed() reports.
        executer_->setSessionVariable("$abort", 1);
    } else {
        // No script is left to report its end, so the event is posted here; without it the chart
        // would stay in stopping.
        OMReactive::post(new evKWLScriptTerminated());
    }
}

void CKWLInterpreter::CAppScript::onSuccessful() {
    trace(TCSI::TL_WARNING, "Application: " + appName_ + " terminated successfully");
    terminated();
}

void CKWLInterpreter::CAppScript::onFailed() {
    trace(TCSI::TL_WARNING, "Application: " + appName_ + " terminated with failure");
    terminated();
}

// Success and failure move the chart alike. The pointer is cleared first so that abort() and the
// destructor leave an executer that has reported alone.
void CKWLInterpreter::CAppScript::terminated() {
    executer_ = nullptr;
    OMReactive::post(new evKWLScriptTerminated());
}

}  // namespace KWL
