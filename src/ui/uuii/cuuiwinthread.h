#pragma once
// The UI thread "WinThread": a framework thread with an event queue of 500 and
// a reactive object on it. The kit's messages travel as evUUIPegMessage through
// the same queue as every other event; the kit's queue asks pumpEvents for its
// next message, which dispatches the framework's events until one comes up.
// While a window loop exists, every queued event wakes the adapter's wait.
#include <cstddef>
#include <mutex>
#include <vector>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "framework/omthread.h"
#include "peg/pegrecords.h"
#include "symi/cconfirmationtoken.h"
#include "uuii/cpegmessage.h"

namespace UUII {

class IUUIWinMsgAdapter;
class evUUIStartWinLoop;
class evUUIPrepareTerminateWinLoop;

class CUUIWinThread : public OMThread, public OMReactive {
public:
    static constexpr const char* kName = "WinThread";
    static constexpr int kStackSize = 32768;
    static constexpr int kEventQueueSize = 500;

    // Fatal when one exists. Starts the statechart and the thread.
    explicit CUUIWinThread(int priority = 0);
    ~CUUIWinThread() override;

    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* block) { ::operator delete(block); }

    // The one thread, or null.
    static CUUIWinThread* findInstance();

    // Any thread: each queues its event.
    void startWinLoop(IUUIWinMsgAdapter* adapter, SYMI::CConfirmationTokenPtr token);
    // Without a window loop the token is released at once.
    void prepareTerminateWinLoop(SYMI::CConfirmationTokenPtr token);
    void terminateWinLoop();
    void terminateThread();
    // terminateThread, then waits up to ms for the OS thread to end; false when it did not.
    bool terminateAndWait(int32_t ms);

    // The UI thread only.
    // Blocks until a kit message can be returned in out; without out, serves
    // the queue and the window loop until the thread ends. When the thread ends,
    // out receives the kit's exit message.
    void pumpEvents(peg::PegMessage* out);
    // Dropped while no window loop exists.
    void pushPegMessage(const peg::PegMessage& message);
    // Replaces the first queued message of the same type, target and data word, else pushes.
    void foldPegMessage(const peg::PegMessage& message);
    // The queued messages for the thing are delivered to nobody.
    void purgePegMessages(peg::PegThing* thing);
    void copyScreen();
    IUUIWinMsgAdapter* getAdapter() const { return adapter_; }
    // Blocks until an event is queued.
    void waitForEvents() { waitForEvent(); }

    // Any thread: makes the adapter's wait return.
    void wakeAdapter();
    // A queued event wakes the adapter's wait.
    bool queue(IExfEvent* event, const IExfEventGenerationParams* params) override;
    int execute() override;

    // Queued kit messages (valid or purged) not yet taken.
    std::size_t getQueuedPegMessageCount() const;
    // The valid ones, in order.
    std::vector<peg::PegMessage> getQueuedPegMessages() const;

private:
    void onStartWinLoop(evUUIStartWinLoop& event);
    void onPrepareTerminateWinLoop(evUUIPrepareTerminateWinLoop& event);
    void onTerminateWinLoop();
    void deleteAdapter();
    peg::PegMessage exitMessage() const;

    IUUIWinMsgAdapter* adapter_ = nullptr;
    // Guards adapter_ against its deletion while another thread wakes it.
    mutable std::mutex adapterLock_;
    SYMI::CConfirmationTokenPtr token_;
    CPegMessage head_;
    CPegMessage tail_;
    OMStatechartOf<CUUIWinThread> chart_{this, "CUUIWinThread"};
};

// The UI thread, made on first use (priority 0).
CUUIWinThread& getUuiWinThread();

}  // namespace UUII
