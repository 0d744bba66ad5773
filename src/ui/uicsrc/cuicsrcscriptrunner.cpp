#include "uicsrc/cuicsrcscriptrunner.h"

#include <algorithm>
#include <cstring>

#include "seri/ifilecontainer.h"
#include "symi/erunmodes.h"
#include "uif/cuifsimpletextprovider.h"

namespace UICSrc {

namespace {

enum : int32_t { eStart = 0, eStep = 1, eStop = 2 };
enum : uint32_t { eTestRunning = 1, eTestPassed = 3, eTestFailed = 4 };

}  // namespace

CUICSrcScriptRunner::CUICSrcScriptRunner() {
    // Its own responses are not a verdict of another package.
    CMsgSRCTestResponseReceiver::setOwnSender(this);
    CMsgCMDOutputReceiver::detachFromChannel();
}

CUICSrcScriptRunner::~CUICSrcScriptRunner() {
    if (executer_ != nullptr) executer_->terminate();
    if (text_ != nullptr) text_->release();
}

std::string CUICSrcScriptRunner::scriptPath(int32_t subMode) {
    if (subMode <= 2) return {};
    const char* name = SYMI::getSubModeName(subMode);
    if (name == nullptr || *name == '\0') return {};
    return std::string(kArchive) + name + ".xml";
}

bool CUICSrcScriptRunner::hasScript(int32_t subMode) {
    const std::string path = scriptPath(subMode);
    if (path.empty()) return false;
    const size_t prefix = std::strlen(kArchive);
    MMU::CGenericRcPtr<SERI::IFileContainer> scripts =
        SERI::IFileContainer::CFactory::getInstance().openContainer(std::string(kArchive, prefix - 1));
    return !scripts.isNull() && scripts->getFileSize(path.c_str() + prefix) > 0;
}

void CUICSrcScriptRunner::run(int32_t, int32_t subMode, int32_t command) {
    if (command == eStop) {
        abortScript();
        return;
    }
    if (command != eStart && command != eStep) return;
    if (executer_ != nullptr) {
        abortScript();
        return;
    }
    const std::string path = scriptPath(subMode);
    if (path.empty()) return;
    auto* executer = new CMDI::CCmdExecuter();
    if (!executer->load(path)) {
        executer->terminate();
        setStatus("Failed to Load: " + path);
        return;
    }
    retain();
    executer_ = executer;
    status_ = "Running...";
    CMsgCMDOutputReceiver::attachToChannel(&CMDI::CMsgCMDOutput::channel());
    sessionId_ = executer->run(this, false);
    notifyObservers();
    send(eTestRunning);
}

void CUICSrcScriptRunner::clearStatus() { setStatus(std::string()); }

UIF::IUIFTextProvider* CUICSrcScriptRunner::textProvider() {
    const size_t length = std::min(status_.size(), kShownLength);
    std::memcpy(shown_.data(), status_.data(), length);
    shown_[length] = '\0';
    if (text_ == nullptr) {
        text_ = new UIF::CUIFSimpleTextProvider(shown_.data(), false);
        text_->retain();
    }
    return text_;
}

void CUICSrcScriptRunner::onMsgCMDOutput(const CMDI::CMsgCMDOutput& message) {
    if (executer_ == nullptr || message.getSessionId() != sessionId_) return;
    setStatus(message.getText());
}

void CUICSrcScriptRunner::onMsgSRCTestUserConfirmed(const SRCI::CMsgSRCTestUserConfirmed&) { abortScript(); }

void CUICSrcScriptRunner::onMsgSRCTestResponse(const SRCI::CMsgSRCTestResponse& message) {
    if (message.getResponse() == eTestPassed)
        finish(true);
    else if (message.getResponse() == eTestFailed)
        finish(false);
}

void CUICSrcScriptRunner::finish(bool successful) {
    if (executer_ == nullptr) return;
    CMsgCMDOutputReceiver::detachFromChannel();
    executer_->terminate();
    executer_ = nullptr;
    status_ = successful ? "Successful!" : "Test failed!";
    send(successful ? eTestPassed : eTestFailed);
    notifyObservers();
    // May be the last reference: nothing follows.
    release();
}

void CUICSrcScriptRunner::abortScript() {
    if (executer_ != nullptr) executer_->setSessionVariable("$abort", 1);
}

void CUICSrcScriptRunner::setStatus(const std::string& text) {
    status_ = text;
    notifyObservers();
}

}  // namespace UICSrc
