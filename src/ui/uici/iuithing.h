#pragma once
// A UI object that takes part in the life cycle; one that owns others keeps
// them in its container and passes each operation on to it.
#include "uici/cuiconfirmationtoken.h"

class OMThread;

namespace UICI {

class CUIThingContainer;

class IUIThing {
public:
    IUIThing() = default;
    IUIThing(const IUIThing&) = delete;
    IUIThing& operator=(const IUIThing&) = delete;
    // Terminates and deletes the container (not the things in it).
    virtual ~IUIThing();

    virtual bool create();
    virtual void deinitialize(CUIConfirmationTokenRef token);
    virtual void initialize(CUIConfirmationTokenRef token);
    virtual bool readConfiguration();
    virtual bool resolveRelations();
    virtual void terminate();

    // Made empty on first use; owned.
    CUIThingContainer& container();

private:
    CUIThingContainer* container_ = nullptr;
};

// A thing with a thread of its own that is started.
class IUIBehavior : public IUIThing {
public:
    // True when every behaviour of the container is (true with none).
    virtual bool isInitialized();
    // True when the UI thread's owner has its thread and every behaviour of the container is
    // started.
    virtual bool isSubSystemReady();
    virtual bool attachThread(OMThread* thread) = 0;
    virtual void start() = 0;
};

}  // namespace UICI
