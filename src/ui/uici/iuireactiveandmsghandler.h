#pragma once
// A reactive UI object that is also a bus handler: bus messages are queued
// into its statechart and handled only while it is ready; it subscribes to the
// bus when its initialisation is confirmed and leaves it when its
// de-initialisation is.
#include "msbi/cmsghandler.h"
#include "uici/iuireactive.h"

namespace UICI {

class IUIReactiveAndMsgHandler : public IUIReactive, public MSBI::CMsgHandler {
public:
    explicit IUIReactiveAndMsgHandler(OMThread* thread)
        : IUIReactiveAndMsgHandler(thread, "IUIReactiveAndMsgHandler") {}

    // False while no bus exists.
    bool resolveRelations() override;
    void onUIConfirmDone() override;
    // Takes a reference and queues the message; handled only while ready.
    bool dispatchMsg(MSBI::IMsg* message) override;

protected:
    // A composite started state takes the substates a subclass adds.
    IUIReactiveAndMsgHandler(OMThread* thread, const char* className, bool compositeStarted = false);
};

}  // namespace UICI
