#include "uuii/cuuiwinthread.h"

#include <atomic>

#include "fatal/assertionfailed.h"
#include "framework/omosfactory.h"
#include "peg/pegbitmappool.h"
#include "peg/pegconstants.h"
#include "peg/pegkit.h"
#include "peg/pegpresentationmanager.h"
#include "uuii/iuuiwinmsgadapter.h"
#include "uuii/uuiievents.h"

namespace UUII {

namespace {
std::atomic<CUUIWinThread*> gWinThread{nullptr};
std::mutex gCreation;
}  // namespace

CUUIWinThread::CUUIWinThread(int priority) : OMThread(kName, priority, kStackSize, kEventQueueSize, true) {
    // The holder deletes the thread once its OS thread has ended.
    setDeletable(false);
    setThread(this, true);
    head_.next = &tail_;
    tail_.prevLink = &head_.next;

    using C = CUUIWinThread;
    auto running = chart_.leaf("running");
    chart_.on<evUUIStartWinLoop>(running).action([](C& o, evUUIStartWinLoop& e) { o.onStartWinLoop(e); });
    chart_.on<evUUIPrepareTerminateWinLoop>(running).action(
        [](C& o, evUUIPrepareTerminateWinLoop& e) { o.onPrepareTerminateWinLoop(e); });
    chart_.on<evUUITerminateWinLoop>(running).action([](C& o) { o.onTerminateWinLoop(); });
    chart_.on<evUUITerminateWinThread>(running).terminate();
    setRootState(chart_.getRoot());

    CUUIWinThread* expected = nullptr;
    TQX_CHECK(gWinThread.compare_exchange_strong(expected, this));
    TQX_CHECK(startBehavior());
    start(true);
}

CUUIWinThread::~CUUIWinThread() {
    deleteAdapter();
    token_.release();
    while (head_.next != &tail_) {
        CPegMessage* node = head_.next;
        node->unlink();
        node->valid = false;
    }
    CUUIWinThread* self = this;
    gWinThread.compare_exchange_strong(self, nullptr);
    setRootState(nullptr);
}

CUUIWinThread* CUUIWinThread::findInstance() { return gWinThread.load(); }

CUUIWinThread& getUuiWinThread() {
    std::lock_guard<std::mutex> guard(gCreation);
    CUUIWinThread* thread = CUUIWinThread::findInstance();
    if (thread == nullptr) thread = new CUUIWinThread(0);
    return *thread;
}

void CUUIWinThread::startWinLoop(IUUIWinMsgAdapter* adapter, SYMI::CConfirmationTokenPtr token) {
    post(new evUUIStartWinLoop(adapter, token));
}

void CUUIWinThread::prepareTerminateWinLoop(SYMI::CConfirmationTokenPtr token) {
    bool hasAdapter;
    {
        std::lock_guard<std::mutex> guard(adapterLock_);
        hasAdapter = adapter_ != nullptr;
    }
    // Without a window loop there is nothing to prepare: the step is done.
    if (!hasAdapter) {
        token.release();
        return;
    }
    post(new evUUIPrepareTerminateWinLoop(token));
}

void CUUIWinThread::terminateWinLoop() {
    {
        std::lock_guard<std::mutex> guard(adapterLock_);
        if (adapter_ == nullptr) return;
    }
    post(new evUUITerminateWinLoop());
}

void CUUIWinThread::terminateThread() { post(new evUUITerminateWinThread()); }

bool CUUIWinThread::terminateAndWait(int32_t ms) {
    // The handle first: it tells the end of the OS thread even after the thread let go of it.
    OMOSHandle* handle = getOsHandle();
    terminateThread();
    if (handle == nullptr) return true;
    OMOSFactory* factory = OMOSFactory::instance();
    if (factory->waitForThreadEnd(handle, ms)) return true;
    factory->closeHandle(handle);
    return false;
}

bool CUUIWinThread::queue(IExfEvent* event, const IExfEventGenerationParams* params) {
    if (!OMThread::queue(event, params)) return false;
    std::lock_guard<std::mutex> guard(adapterLock_);
    if (adapter_ != nullptr) adapter_->wake();
    return true;
}

void CUUIWinThread::wakeAdapter() {
    std::lock_guard<std::mutex> guard(adapterLock_);
    if (adapter_ != nullptr) adapter_->wake();
}

int CUUIWinThread::execute() {
    setInLoop(true);
    pumpEvents(nullptr);
    setInLoop(false);
    return 0;
}

void CUUIWinThread::pumpEvents(peg::PegMessage* out) {
    // A copy handed to the adapter's run stays; the thread's own goes.
    token_.release();
    bool gotMessage = false;
    while (isLoopRunning()) {
        while (isLoopRunning()) {
            IExfEvent* event = takeNext(false);
            if (event == nullptr) break;
            if (event->getId() == evUUIPegMessage_id) {
                auto* carrier = static_cast<evUUIPegMessage*>(event);
                if (CPegMessage* node = carrier->node) {
                    if (out != nullptr && node->valid) {
                        *out = node->message;
                        gotMessage = true;
                    }
                    node->unlink();
                    delete node;
                    carrier->node = nullptr;
                }
            }
            dispatchTaken(event);
            if (gotMessage) return;
        }
        if (!isLoopRunning()) break;
        IUUIWinMsgAdapter* adapter = adapter_;
        if (out != nullptr || adapter == nullptr) {
            // A burst of pictures has been decoded: the block kept for the next goes.
            peg::releaseSpareBitmapMemory();
            if (adapter != nullptr) {
                adapter->flushRedraw();
                adapter->waitForInput(*this);
            } else {
                waitForEvent();
            }
            continue;
        }
        // run releases its copy before the kit's loop starts; the loop's first
        // pumpEvents releases the thread's own, the last one.
        adapter->run(token_);
        deleteAdapter();
    }
    if (out != nullptr) *out = exitMessage();
}

peg::PegMessage CUUIWinThread::exitMessage() const {
    peg::PegMessage message;
    message.type = peg::kMsgExit;
    message.target = peg::getPresentationManager();
    return message;
}

void CUUIWinThread::pushPegMessage(const peg::PegMessage& message) {
    // Without a window loop, and once the thread ends, nobody would take it.
    if (adapter_ == nullptr || isTerminating()) return;
    auto* node = new CPegMessage(message);
    node->linkBefore(tail_);
    post(new evUUIPegMessage(node));
}

void CUUIWinThread::foldPegMessage(const peg::PegMessage& message) {
    for (CPegMessage* node = head_.next; node != nullptr; node = node->next) {
        if (node == &tail_) break;
        const peg::PegMessage& queued = node->message;
        if (queued.type == message.type && queued.target == message.target && queued.data == message.data) {
            node->message = message;
            return;
        }
    }
    pushPegMessage(message);
}

void CUUIWinThread::purgePegMessages(peg::PegThing* thing) {
    for (CPegMessage* node = head_.next; node != &tail_; node = node->next)
        if (node->message.target == thing) node->valid = false;
}

std::size_t CUUIWinThread::getQueuedPegMessageCount() const {
    std::size_t count = 0;
    for (const CPegMessage* node = head_.next; node != &tail_; node = node->next) ++count;
    return count;
}

std::vector<peg::PegMessage> CUUIWinThread::getQueuedPegMessages() const {
    std::vector<peg::PegMessage> messages;
    for (const CPegMessage* node = head_.next; node != &tail_; node = node->next)
        if (node->valid) messages.push_back(node->message);
    return messages;
}

void CUUIWinThread::copyScreen() {
    if (adapter_ != nullptr) adapter_->copyScreen();
}

void CUUIWinThread::onStartWinLoop(evUUIStartWinLoop& event) {
    TQX_CHECK(adapter_ == nullptr);
    {
        std::lock_guard<std::mutex> guard(adapterLock_);
        adapter_ = event.adapter;
    }
    event.adapter = nullptr;
    token_ = event.token;
    event.token.release();
}

void CUUIWinThread::onPrepareTerminateWinLoop(evUUIPrepareTerminateWinLoop& event) {
    SYMI::CConfirmationTokenPtr token = event.token;
    event.token.release();
    if (adapter_ != nullptr) adapter_->prepareTerminate(token);
}

void CUUIWinThread::onTerminateWinLoop() {
    if (adapter_ == nullptr) return;
    pushPegMessage(exitMessage());
}

void CUUIWinThread::deleteAdapter() {
    IUUIWinMsgAdapter* adapter;
    {
        std::lock_guard<std::mutex> guard(adapterLock_);
        adapter = adapter_;
        adapter_ = nullptr;
    }
    delete adapter;
}

}  // namespace UUII
