#pragma once
// The base of every UI object with a statechart in the life cycle: each
// life-cycle call posts an event to its own statechart, and initialising and
// de-initialising are confirmed through a token of its own whose parent is the
// caller's, done when every holder (its children) has let go.
//
//   UIReactive (UIApp for the message handlers)
//     uninitialized   -- evUICIInitialize / onInitialize   --> initializing
//                     -- evUICITerminate / terminateChildren, the end
//     initializing    -- evUICIConfirmDone --> ready;  evUICIConfirmFailed --> uninitialized
//     ready           -- evUICIDeInitialize / onDeinitialize --> uninitializing
//       initialized   -- evUICIStart / startChildren --> started
//       started
//     uninitializing  -- evUICIConfirmDone --> uninitialized
// Any other event is discarded.
// Teardown (onDeinitialize, terminateChildren, the main application's run-mode entry) that
// arrives while a modal run of the kit is on the UI thread's stack ends every run first and is
// carried out once they have returned: their callers never meet a torn-down screen.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "framework/omcallsite.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "uici/cuiconfirmationtoken.h"
#include "uici/iuiconfirmationcb.h"
#include "uici/iuithing.h"

namespace UICI {

class IUIReactive : public OMReactive, public IUIBehavior, public IUIConfirmationCB {
public:
    enum EPending : int32_t { None = 0, Initializing = 1, Deinitializing = 2 };

    explicit IUIReactive(OMThread* thread) : IUIReactive(thread, "IUIReactive", "UIReactive") {}
    ~IUIReactive() override;

    bool create() override { return true; }
    bool resolveRelations() override;
    void initialize(CUIConfirmationTokenRef token) override;
    void deinitialize(CUIConfirmationTokenRef token) override;
    void start() override;
    // Ready (initialized or started) and so is every behaviour of the container.
    bool isInitialized() override;
    // Started, and the UI thread's owner and every behaviour of the container are ready.
    bool isSubSystemReady() override;
    // Posts evUICITerminate; once the statechart has asked to end, ends the object
    // as the framework does (it deletes it).
    void terminate() override;
    // Binds to the thread, starts the statechart, then attaches the container's behaviours.
    bool attachThread(OMThread* thread) override;

    void onUIConfirmDone() override;
    void onUIConfirmFailed() override;

    int32_t getPendingConfirmation() const { return pending_.load(); }
    // The innermost active state's name, for traces and tests.
    std::string getStateName() const;

protected:
    // The statechart's class name and the name of its composite state; a composite started
    // state takes the substates a subclass adds.
    IUIReactive(OMThread* thread, const char* className, const char* composite, bool compositeStarted = false);

    virtual void onDeinitialize(CUIConfirmationTokenRef token) = 0;
    virtual void onInitialize(CUIConfirmationTokenRef token) = 0;
    virtual void startChildren();
    virtual void terminateChildren();

    using Chart = OMStatechartOf<IUIReactive>;
    // A declared state, for the rows a subclass adds.
    Chart::State state(const char* name);
    // Runs the teardown at once, or ends the modal runs and runs it once they have returned.
    static void afterModalRuns(std::function<void()> teardown);
    // Queues the event on the own statechart; fatal when that fails.
    void postOwn(IExfEvent* event, OMCallSite where = OMCallSite::current());

    Chart chart_;

private:
    std::atomic<int32_t> pending_{None};
};

}  // namespace UICI
