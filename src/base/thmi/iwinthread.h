#pragma once
// The holder of the UI thread; one instance per process.
class OMThread;

namespace THMI {

class IWinThread {
public:
    virtual ~IWinThread() = default;
    // The UI thread, created on first use; null once it was terminated.
    virtual OMThread* getThread() = 0;
    // Ends the UI thread once; later calls do nothing.
    virtual void terminate() = 0;

    static void setInstance(IWinThread* holder);  // fatal when one is installed
    static IWinThread* instance();                // fatal when none
    static IWinThread* findInstance();            // null when none
    // Terminates the holder's thread and clears the instance (the holder is not
    // deleted); fatal when none.
    static void releaseInstance();
};

}  // namespace THMI
