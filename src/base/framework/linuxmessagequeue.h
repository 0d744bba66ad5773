#pragma once
// Event queue between threads: a ring under a mutex and a flag for "not empty".
#include <mutex>

#include "framework/omosmessagequeue.h"
#include "framework/omqueue.h"
#include "platform/eventflag.h"

class LinuxMessageQueue : public OMOSMessageQueue {
public:
    LinuxMessageQueue(bool growing, int size);

    void* get() override;
    void getMessageList(OMList<void*>& list) override;
    bool isEmpty() const override;
    bool isFull() const override;
    void pend() override;
    bool put(void* item, bool fromInterrupt) override;
    bool put(void* item, const IExfEventGenerationParams* params) override;
    void visit(Visitor visitor, void* context) override;

private:
    OMQueue<void*> ring_;
    mutable std::mutex mutex_;
    platform::EventFlag notEmpty_;
};
