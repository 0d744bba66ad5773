#pragma once
// The exception manager as raisers and handlers reach it. Before the manager
// is published, instance() answers null and raisers raise nothing.
#include "symi/isubsystemmgr.h"

namespace EXMI {

class IException;
class IExceptionHandler;
class IFatalErrorListener;

class IExmMGR : public SYMI::ISubSystemMGR {
public:
    const char* getName() const override { return "EXM"; }

    virtual bool isLowMemory() = 0;
    // Posts the registration to the manager's thread.
    virtual void registerExceptionHandler(IExceptionHandler* handler) = 0;
    // One listener at a time; set and cleared under the manager's lock.
    virtual void registerFatalErrorListener(IFatalErrorListener* listener) = 0;
    // Takes its own reference on entry and releases it on return: an exception
    // that nobody else holds is deleted before this returns.
    virtual void throwException(IException* exception) = 0;
    virtual void unregisterExceptionHandler(IExceptionHandler* handler) = 0;
    virtual void unregisterFatalErrorListener() = 0;

    // A second registration or a null manager is fatal; registers the manager
    // with the system manager.
    static void registerInstance(IExmMGR* manager);
    // The published manager, or null; declares the caller's relation to it.
    static IExmMGR* instance();
    // Forgets the manager (its runner deletes it at the end of the run).
    static void clearInstance();
};

}  // namespace EXMI
