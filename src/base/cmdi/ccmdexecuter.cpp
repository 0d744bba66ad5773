#include "cmdi/ccmdexecuter.h"

#include <unordered_set>

#include "bti/itypedwriter.h"
#include "cmdi/cabortflagcontext.h"
#include "cmdi/ccmdcomposite.h"
#include "cmdi/ccmdsession.h"
#include "cmdi/cmdievents.h"
#include "cmdi/cmditrace.h"
#include "cmdi/icmdfactory.h"
#include "framework/ommainthread.h"
#include "framework/omthread.h"
#include "fsai/iabstractfactory.h"
#include "mmu/cgenericrcptr.h"
#include "platform/thread.h"
#include "seri/textfilemode.h"
#include "seri/ctextfileinput.h"
#include "seri/cstringbufferreader.h"
#include "seri/ifilecontainer.h"
#include "fatal/assertionfailed.h"
#include "tcsi/cobservablesadmin.h"
#include "tcsi/ctracesource.h"
#include "thm/cthreadmgr.h"

namespace CMDI {

namespace {

// The executers runAll started that have not taken their terminate request.
struct StartedExecuters {
    std::mutex mutex;
    std::unordered_set<CCmdExecuter*> executers;
};

// Never destroyed: an executer may end after the static objects.
StartedExecuters& started() {
    static auto* list = new StartedExecuters();
    return *list;
}

OMThread* callingThread() {
    THM::CThreadMgr* threads = THM::CThreadMgr::findInstance();
    TQX_CHECK(threads != nullptr);
    return threads->getThreadById(platform::Thread::currentId());
}

}  // namespace

CCmdExecuter::CCmdExecuter(OMThread* thread) {
    if (thread == nullptr) thread = callingThread();
    TQX_CHECK(thread != nullptr && thread != OMMainThread::instance(false));
    setThread(thread);
    using C = CCmdExecuter;
    auto running = chart_.leaf("running");
    chart_.on<evCMDISetSessionVariable>(running).action([](C& o, evCMDISetSessionVariable& e) {
        o.takeSetSessionVariable(e.name, e.value);
        o.takeWaitingVariables();
    });
    chart_.on<evCMDITerminate>(running).action(&C::takeTerminate);
    setRootState(chart_.getRoot());
    TQX_CHECK(startBehavior());
    session_ = new CCmdSession(thread, this);
    root_ = new CCmdComposite();
    TCSI::CObservablesAdmin::instance()->registerReactive(this);
}

CCmdExecuter::~CCmdExecuter() {
    leaveStarted();
    if (TCSI::CObservablesAdmin* admin = TCSI::CObservablesAdmin::getExisting()) admin->unregisterReactive(this);
    delete root_;
    delete session_;
    delete traceSource_;
    setRootState(nullptr);
}

std::string CCmdExecuter::describeTooLong(uint64_t bytes) {
    return ": a script of " + std::to_string(bytes) + " bytes is above the limit of " +
           std::to_string(kMaxScriptBytes) + " bytes";
}

std::string CCmdExecuter::describeTooMany() {
    return ": a script of more than " + std::to_string(kMaxScriptCommands) + " commands";
}

bool CCmdExecuter::readCounted(SERI::IInputStreamer& input, CCmdComposite* script, uint32_t& made) {
    const uint32_t before = made;
    bool exceeded = false;
    {
        ICmdFactory::CBudget budget(made, kMaxScriptCommands);
        input.streamComplexType(script);
        exceeded = budget.isExceeded();
    }
    if (exceeded) made = before;
    return !exceeded;
}

bool CCmdExecuter::readRoot(SERI::IInputStreamer& input, std::string& why) {
    // A fresh root for every reading: a collection is only read into an empty list.
    delete root_;
    root_ = new CCmdComposite();
    session_->commandsMade() = 0;
    if (!input.isGood()) return false;
    if (!readCounted(input, root_, session_->commandsMade())) {
        // Nothing of a script beyond the limit is kept.
        delete root_;
        root_ = new CCmdComposite();
        why = describeTooMany();
        return false;
    }
    return input.isGood();
}

bool CCmdExecuter::load(const std::string& path) {
    path_ = path;
    std::string directory = "V:";
    std::string fileName = path;
    const size_t backslash = path.find('\\');
    if (backslash != std::string::npos) {
        directory = path.substr(0, backslash + 1);
        fileName = path.substr(backslash + 1);
    }
    bool loaded = false;
    std::string why;
    {
        SERI::CTextFileInput input(fileName, directory, 0, false, static_cast<int32_t>(kMaxScriptBytes));
        if (input.getRefusedSize() > 0) why = describeTooLong(static_cast<uint64_t>(input.getRefusedSize()));
        loaded = why.empty() && readRoot(input, why);
    }
    beyondLimits_ = !why.empty();
    if (!loaded) {
        trace(TCSI::TL_ERROR, "Failed to load: " + path + why);
        return false;
    }
    if (traceSource_ == nullptr) {
        // The source keeps the name's address: the name lives as long as the source.
        traceName_ = std::make_unique<std::string>(path);
        traceSource_ = new TCSI::CTraceSource(traceName_->c_str(), TCSI::TL_ERROR);
        session_->setTraceSource(traceSource_);
    }
    return true;
}

bool CCmdExecuter::loadString(const std::string& text) {
    bool loaded = false;
    std::string why;
    if (text.size() > kMaxScriptBytes) {
        why = describeTooLong(text.size());
    } else {
        MMU::CGenericRcPtr<BTI::ITypedReader> reader(
            new SERI::CStringBufferReader(text.data(), static_cast<int32_t>(text.size())));
        SERI::CTextFileInput input(reader, SERI::kFileModeXmlEnvironment);
        loaded = readRoot(input, why);
    }
    beyondLimits_ = !why.empty();
    if (!loaded) trace(TCSI::TL_ERROR, "Failed to load in ScriptString" + why);
    return loaded;
}

int32_t CCmdExecuter::run(ICmdExecuterCB* client, bool terminateWhenDone) {
    client_.store(client);
    terminateWhenDone_ = terminateWhenDone;
    // Taken first: with terminate-when-done, a script on another thread may end
    // and delete the executer before start returns.
    const int32_t sessionId = session_->getSessionId();
    root_->init(session_);
    root_->callPrepare();
    root_->start(this);
    return sessionId;
}

void CCmdExecuter::terminate() {
    if (shouldTerminate() || isTerminating()) {
        // The framework ends the behaviour of an executer that asked to end.
        OMReactive::terminate();
        return;
    }
    client_.store(nullptr);
    terminating_.post<evCMDITerminate>(*this);
}

// One event waits at a time; the changes asked for meanwhile wait in order behind it, so a burst of
// them (a host's abort requests) does not drain the event's small pool.
void CCmdExecuter::setSessionVariable(const std::string& name, double value) {
    {
        std::lock_guard<std::mutex> lock(waitingMutex_);
        if (eventWaiting_) {
            waiting_.emplace_back(name, value);
            return;
        }
        eventWaiting_ = true;
    }
    post(new evCMDISetSessionVariable(name, value));
}

void CCmdExecuter::takeWaitingVariables() {
    for (;;) {
        std::pair<std::string, double> change;
        {
            std::lock_guard<std::mutex> lock(waitingMutex_);
            if (waiting_.empty()) {
                eventWaiting_ = false;
                return;
            }
            change = std::move(waiting_.front());
            waiting_.pop_front();
        }
        takeSetSessionVariable(change.first, change.second);
    }
}

void CCmdExecuter::takeSetSessionVariable(const std::string& name, double value) {
    CCmdSession::CVariableContext* variables = session_->getVariableContext(false);
    double held = 0;
    if (variables != nullptr && variables->getVariable(name, held)) {
        variables->setVariable(name, value);
    } else if (name == "$abort") {
        // A script that sets "$abort" itself has not done so yet: it takes the abort then.
        if (auto* flag = session_->getContext<CAbortFlagContext>())
            flag->hold();
        else
            onRootFailed();
    }
}

void CCmdExecuter::leaveStarted() {
    StartedExecuters& list = started();
    std::lock_guard<std::mutex> lock(list.mutex);
    list.executers.erase(this);
}

void CCmdExecuter::takeTerminate() {
    // From here on terminateAll leaves the executer alone: it ends already.
    leaveStarted();
    // No command of the tree may run on once the executer is gone.
    root_->cancel();
    setShouldTerminate();
}

void CCmdExecuter::onRootFailed() {
    root_->cancel();
    session_->notifyScriptFailed();
    if (ICmdExecuterCB* client = client_.load()) client->onFailed();
    if (terminateWhenDone_) terminate();
}

void CCmdExecuter::onRootSucceeded() {
    root_->cancel();
    session_->notifyScriptSucceeded();
    if (ICmdExecuterCB* client = client_.load()) client->onSuccessful();
    if (terminateWhenDone_) terminate();
}

void CCmdExecuter::writeTo(BTI::ITypedWriter& writer) {
    OMThread* thread = getThread();
    writer << static_cast<uint32_t>(thread != nullptr ? thread->getOsThreadId() : 0u) << path_
           << session_->describeCurrentCommand();
}

void CCmdExecuter::runAll(const std::string& folder) {
    // An archive through the file containers, else a folder of the working folder.
    // A character, not a string: GCC 12 misreads the assignment of a literal to
    // a string here as an overlapping copy (-Wrestrict in the optimised build).
    char separator = '|';
    FSAI::FileEnumeratorPtr entries;
    MMU::CGenericRcPtr<SERI::IFileContainer> container =
        SERI::IFileContainer::CFactory::getInstance().openContainer(folder);
    if (!container.isNull()) {
        entries = container->enumerate("*.xml");
    } else if (FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance()) {
        separator = '\\';
        entries = files->enumerate(folder + separator + "*.xml");
    }
    if (entries.isNull()) return;
    for (FSAI::CFileEntry entry = entries->next(); !entry.name.empty(); entry = entries->next()) {
        if (entry.name[0] == '_' || (entry.attributes & FSAI::CFileEntry::eDirectory) != 0) continue;
        auto* executer = new CCmdExecuter(nullptr);
        if (executer->load(folder + separator + entry.name)) {
            {
                StartedExecuters& list = started();
                std::lock_guard<std::mutex> lock(list.mutex);
                list.executers.insert(executer);
            }
            executer->run(nullptr, true);
        } else {
            executer->terminate();
        }
    }
}

void CCmdExecuter::terminateAll(OMThread* thread, std::shared_ptr<void> held) {
    StartedExecuters& list = started();
    std::lock_guard<std::mutex> lock(list.mutex);
    for (auto it = list.executers.begin(); it != list.executers.end();) {
        CCmdExecuter* executer = *it;
        if (executer->getThread() != thread) {
            ++it;
            continue;
        }
        // Still listed, so its terminate request is not taken yet and the executer lives on
        // at least until the request is taken on its thread.
        executer->held_ = held;
        it = list.executers.erase(it);
        executer->terminate();
    }
}

}  // namespace CMDI
