#pragma once
// Registry of all framework threads.
#include "framework/omlist.h"
#include "framework/omprotected.h"

class OMThread;

class OMThreadManager {
public:
    static OMThreadManager* instance();

    void registerThread(OMThread* thread);
    // True when the thread was registered (and is not any more).
    bool unregisterThread(OMThread* thread);
    bool isRegistered(OMThread* thread) const;
    OMList<OMThread*> getThreads() const;
    // Calls visitor for every registered thread under the registry's lock,
    // so that none of them can finish destroying itself meanwhile.
    void visitThreads(void (*visitor)(OMThread* thread, void* context), void* context) const;

    // End of program: stops every thread but the excepted one, waiting a
    // bounded time for each; returns the caller's own thread object or none.
    OMThread* endOtherThreads(OMThread* except);
    // End of program: destroys every registered thread but the main thread;
    // returns the caller's own thread object (to be deleted last) or none.
    OMThread* destroyAllThreads();

private:
    OMThreadManager() = default;
    OMProtected lock_;
    OMList<OMThread*> threads_;
};
