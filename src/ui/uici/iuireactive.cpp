/*
 * Turns life-cycle calls into events on the object's own statechart, so the work runs when the
 * chart handles them and not inside the caller's call. Initialising and de-initialising each hand
 * a fresh token to the subclass hook; when its last holder lets go, onUIConfirmDone posts the
 * event that moves the chart on. Teardown is put off while a modal run is on the stack.
 */
#include "uici/iuireactive.h"

#include "fatal/assertionfailed.h"
#include "msbi/imsg.h"
#include "peg/pegkit.h"
#include "peg/pegpresentationmanager.h"
#include "uici/cuithingcontainer.h"
#include "uici/uicievents.h"
#include "uici/uicitrace.h"

namespace UICI {

evUICIDispatchMsg::~evUICIDispatchMsg() {
    // The event owns one reference; a handler that takes the message over sets the pointer to null
    // first.
    if (message != nullptr) message->release();
}

IUIReactive::IUIReactive(OMThread* thread, const char* className, const char* composite, bool compositeStarted)
    : OMReactive(nullptr), chart_(this, className) {
    setThread(thread);
    using C = IUIReactive;
    auto top = chart_.orState(composite);
    auto uninitialized = chart_.leaf("uninitialized", top);
    auto initializing = chart_.leaf("initializing", top);
    auto ready = chart_.orState("ready", top);
    auto initialized = chart_.leaf("initialized", ready);
    // The name is the same in both forms, so isSubSystemReady and subclasses find the state either
    // way.
    auto started = compositeStarted ? chart_.orState("started", ready) : chart_.leaf("started", ready);
    auto uninitializing = chart_.leaf("uninitializing", top);

    chart_.on<evUICIInitialize>(uninitialized)
        .action([](C& o, evUICIInitialize& e) { o.onInitialize(e.token); })
        .to(initializing);
    // Only uninitialized takes this event: an object that is still ready has to be deinitialized
    // first, or its terminate is discarded.
    chart_.on<evUICITerminate>(uninitialized).action([](C& o) {
        afterModalRuns([&o] {
            o.terminateChildren();
            o.setShouldTerminate();
        });
    });
    chart_.on<evUICIConfirmFailed>(initializing).to(uninitialized);
    chart_.on<evUICIConfirmDone>(initializing).to(initialized);
    // Declared on ready, so it holds for initialized and started alike. The token is copied into
    // the teardown because the event may be gone when that runs; the copy also keeps the chart in
    // uninitializing, as no confirmation can come while it is held.
    chart_.on<evUICIDeInitialize>(ready)
        .action([](C& o, evUICIDeInitialize& e) { afterModalRuns([&o, token = e.token] { o.onDeinitialize(token); }); })
        .to(uninitializing);
    chart_.on<evUICIStart>(initialized).action([](C& o) { o.startChildren(); }).to(started);
    chart_.on<evUICIConfirmDone>(uninitializing).to(uninitialized);
    setRootState(chart_.getRoot());
}

// chart_ is destroyed before the OMReactive base, so the base must not keep the root it got from
// it.
IUIReactive::~IUIReactive() { setRootState(nullptr); }

IUIReactive::Chart::State IUIReactive::state(const char* name) {
    OMChartState* found = chart_.find(name);
    TQX_CHECK(found != nullptr);
    return Chart::State(this, found);
}

// The teardown may run after this call has returned, so it must hold by value what belongs to the
// event, and the object it refers to must still exist then.
void IUIReactive::afterModalRuns(std::function<void()> teardown) {
    peg::PegPresentationManager* manager = peg::getPresentationManager();
    if (manager == nullptr || !manager->inModalRun()) {
        teardown();
        return;
    }
    // Declined: a box's caller that finds its screen going takes no answer from it.
    manager->endAllRuns(1);
    manager->whenOutermost(std::move(teardown));
}

void IUIReactive::postOwn(IExfEvent* event, OMCallSite where) { OMReactive::post(event, where); }

bool IUIReactive::resolveRelations() { return container().resolveRelations(); }

void IUIReactive::initialize(CUIConfirmationTokenRef token) {
    // Set before the event is queued: the confirmation can follow as soon as the event is handled,
    // and the message handler's onUIConfirmDone chooses by this value.
    pending_.store(Initializing);
    postOwn(new evUICIInitialize(CUIConfirmationTokenRef(new CUIConfirmationToken(token, this))));
}

void IUIReactive::deinitialize(CUIConfirmationTokenRef token) {
    pending_.store(Deinitializing);
    postOwn(new evUICIDeInitialize(CUIConfirmationTokenRef(new CUIConfirmationToken(token, this))));
}

void IUIReactive::start() { postOwn(new evUICIStart()); }

bool IUIReactive::isInitialized() {
    const OMChartState* ready = chart_.find("ready");
    return ready != nullptr && ready->isActive() && IUIBehavior::isInitialized();
}

bool IUIReactive::isSubSystemReady() {
    const OMChartState* started = chart_.find("started");
    return started != nullptr && started->isActive() && IUIBehavior::isSubSystemReady();
}

void IUIReactive::terminate() {
    // Once the statechart has asked to end, the framework's end of the object.
    if (shouldTerminate()) {
        OMReactive::terminate();
        return;
    }
    postOwn(new evUICITerminate());
}

bool IUIReactive::attachThread(OMThread* thread) {
    setThread(thread);
    // The own chart starts before the children are attached; if it fails, they are left
    // unattached.
    if (!startBehavior()) return false;
    return container().attachThread(thread);
}

void IUIReactive::onUIConfirmDone() {
    trace(TCSI::TL_INFO, "IUIReactive::onUIConfirmDone");
    postOwn(new evUICIConfirmDone());
    // Cleared last, and an override that needs the value has to read it before calling this
    // method.
    pending_.store(None);
}

void IUIReactive::onUIConfirmFailed() {
    trace(TCSI::TL_INFO, "IUIReactive::onUIConfirmFailed");
    postOwn(new evUICIConfirmFailed());
    pending_.store(None);
}

void IUIReactive::startChildren() { container().start(); }

void IUIReactive::terminateChildren() { container().terminate(); }

std::string IUIReactive::getStateName() const { return chart_.getCurrentStateName(""); }

}  // namespace UICI
