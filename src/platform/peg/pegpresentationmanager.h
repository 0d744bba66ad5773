#pragma once
// The root of the kit's tree: covers the screen, runs the message loop and its nested modal
// runs, and routes input.
#include <cstdint>
#include <functional>
#include <vector>

#include "peg/pegthing.h"

namespace peg {

class PegPresentationManager : public PegThing {
public:
    explicit PegPresentationManager(const PegRectangle& screen);
    ~PegPresentationManager() override;

    int32_t message(const PegMessage& message) override;
    void draw() override;

    // The loop: pops and dispatches messages until an exit message (21) ends it.
    int32_t execute();
    // A modal run of the window: the same loop, ending when the window is closed or destroyed
    // (or an exit message arrives while it is the innermost run). windowGone tells whether the
    // window was destroyed during the run.
    int32_t runModal(PegThing* window, bool* windowGone = nullptr);
    // Ends the run of the window, wherever it is in the nesting; it returns once innermost.
    bool endRun(PegThing* window, int32_t result);
    bool isRunning(const PegThing* window) const;
    // A modal run is on the stack: destruction waits (see runModal).
    bool inModalRun() const { return modalRuns_ > 0; }
    // Ends every modal run with the result; each returns once innermost, and a run started
    // before the last has returned ends at once.
    void endAllRuns(int32_t result);

    // Teardown that a caller of a modal run may still depend on: done at once outside modal
    // runs, else when the outermost dispatch (or outside one, the outermost run) has returned,
    // after the parked things, in the order given.
    void whenOutermost(std::function<void()> work);
    // Takes a thing whose destruction was asked for during a modal run: off the screen now,
    // deleted with the deferred work. Any modal run of a window in it ends, and so does any run
    // opened from a dispatch to it (with kOpenerGoneResult): a box does not outlive its opener.
    void park(PegThing* thing);
    static constexpr int32_t kOpenerGoneResult = 1;

    void dispatch(const PegMessage& message);
    // The front-most visible thing with a non-empty rectangle under the point, searched depth
    // first from the first child: the lowest thing there. None outside the screen.
    PegThing* thingAt(PegPoint point);
    PegThing* inputFocus() const { return focus_; }

    void invalidate(const PegRectangle& rect);

    // A thing goes: nothing of the manager refers to it any more.
    void forget(PegThing* thing);

private:
    struct Run {
        Run* outer;
        PegThing* window;
        PegThing* opener = nullptr;  // the receiver of the dispatch that started the run
        bool ended = false;
        bool windowGone = false;
        int32_t result = 0;
        uint64_t firstSerial = PegThing::nextSerial();  // of the things made during the run
        int dispatchBase = 0;                           // the dispatches below the run
        PegThing* taken = nullptr;                      // the target of the message taken, until it is dispatched
    };
    int32_t loop(Run& run);
    // Deletes the parked things made during the innermost run, once none of its dispatches is
    // on the stack: nothing below the run can refer to them.
    void releaseMadeDuring(const Run& run);
    // Carries out the deferred work once neither a dispatch nor a modal run is on the stack.
    void flushDeferred();
    void wake();

    Run* innermost_ = nullptr;
    PegThing* focus_ = nullptr;
    PegThing* receiver_ = nullptr;  // of the innermost dispatch
    int modalRuns_ = 0;
    int dispatching_ = 0;
    bool ending_ = false;
    int32_t endResult_ = 0;
    std::vector<std::function<void()>> deferred_;
    std::vector<PegThing*> parked_;
};

}  // namespace peg
