#pragma once
// The exception manager as raisers and handlers reach it. The manager itself
// publishes its instance; before that, instance() answers null and raisers
// raise nothing.
#include <cstdint>

namespace EXMI {

class IException;
class IExceptionHandler;

class IExmMGR {
public:
    virtual ~IExmMGR() = default;

    virtual bool isLowMemory() = 0;
    // Posts the registration to the manager's thread.
    virtual void registerExceptionHandler(IExceptionHandler* handler) = 0;
    // Takes its own reference on entry and releases it on return: an exception
    // that nobody else holds is deleted before this returns.
    virtual void throwException(IException* exception) = 0;
    virtual void unregisterExceptionHandler(IExceptionHandler* handler) = 0;

    // A second registration or a null manager is fatal.
    static void registerInstance(IExmMGR* manager);
    static IExmMGR* instance();
};

}  // namespace EXMI
