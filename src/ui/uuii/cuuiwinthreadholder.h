#pragma once
// The process's holder of the UI thread, published through THMI::IWinThread
// before any manager exists; the thread is made on first use.
#include <mutex>

#include "thmi/iwinthread.h"

namespace UUII {

class CUUIWinThreadHolder : public THMI::IWinThread {
public:
    // How long terminate waits for the thread; one that does not end is abandoned.
    static constexpr int32_t kEndWaitMs = 1000;

    CUUIWinThreadHolder();
    ~CUUIWinThreadHolder() override;

    // Null once stopped.
    OMThread* getThread() override;
    // Once: queues the thread's end (making the thread when there is none),
    // waits for it and deletes it.
    void terminate() override;

private:
    std::mutex lock_;
    bool stopped_ = false;
};

}  // namespace UUII
