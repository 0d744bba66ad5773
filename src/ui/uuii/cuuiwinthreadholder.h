#pragma once
// The process's holder of the UI thread, published through THMI::IWinThread
// before any manager exists; the thread is made on first use.
#include <memory>
#include <mutex>

#include "thmi/iwinthread.h"

namespace UUII {

class CUUIWinThread;

class CUUIWinThreadHolder : public THMI::IWinThread {
public:
    CUUIWinThreadHolder();
    ~CUUIWinThreadHolder() override;

    OMThread* getThread() override;
    void terminate() override;

private:
    std::mutex lock_;
    std::unique_ptr<CUUIWinThread> thread_;
    bool terminated_ = false;
};

}  // namespace UUII
