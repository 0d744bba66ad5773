#pragma once
// The thread of every reactive object created without a thread of its own.
#include "framework/omthread.h"

class OMMainThread : public OMThread {
public:
    // The recorded main thread; with create, built (wrapping the calling
    // thread) or set up again after an earlier end of the framework.
    static OMThread* instance(bool create = true);
    // Forgets the recorded main thread (the object itself stays).
    static void clearInstance();
    static void setStackSize(int stackSize);

    // fork false: runs the loop on the calling thread until it ends; fork true:
    // the loop runs on a new OS thread "mainThread".
    void start(bool fork = false) override;
    // Cleans the thread up; the object stays.
    void destroyThread() override;

private:
    OMMainThread();
    void reinitialize();
};
