#pragma once
// A reactive UI object that is also a bus handler: bus messages are queued
// into its statechart and handled only while it is ready; it subscribes to the
// bus when its initialisation is confirmed and leaves it when its
// de-initialisation is. A message that arrives while a handler of its own runs a nested loop (a
// modal box) is handled once that handler has returned.
#include <vector>

#include "msbi/cmsghandler.h"
#include "uici/iuireactive.h"

namespace UICI {

class IUIReactiveAndMsgHandler : public IUIReactive, public MSBI::CMsgHandler {
public:
    explicit IUIReactiveAndMsgHandler(OMThread* thread)
        : IUIReactiveAndMsgHandler(thread, "IUIReactiveAndMsgHandler") {}
    ~IUIReactiveAndMsgHandler() override;

    // False while no bus exists.
    bool resolveRelations() override;
    void onUIConfirmDone() override;
    // Takes a reference and queues the message; handled only while ready.
    bool dispatchMsg(MSBI::IMsg* message) override;

protected:
    // A composite started state takes the substates a subclass adds.
    IUIReactiveAndMsgHandler(OMThread* thread, const char* className, bool compositeStarted = false);

    // The outermost dispatch queues again the messages kept while it ran.
    int takeEvent(IExfEvent* event) override;
    // A message refused because a dispatch of this object is under way is kept.
    void onEventNotConsumed(IExfEvent* event, int reason) override;

private:
    int32_t depth_ = 0;
    std::vector<MSBI::IMsg*> deferred_;
};

}  // namespace UICI
