/*
 * Keeps three plain pointers that start null; the setters overwrite them without deleting what
 * they held. queueRedraw only pushes a draw message on the installed queue and paints nothing
 * itself.
 */
#include "peg/pegkit.h"

#include "peg/pegconstants.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegpresentationmanager.h"

namespace peg {

namespace {
PegPresentationManager* presentationManager = nullptr;
PegMessageQueue* messageQueue = nullptr;
PegScreen* screen = nullptr;
}  // namespace

PegPresentationManager* getPresentationManager() { return presentationManager; }
PegMessageQueue* getPegMessageQueue() { return messageQueue; }
PegScreen* getPegScreen() { return screen; }
void setPresentationManager(PegPresentationManager* manager) { presentationManager = manager; }
void setPegMessageQueue(PegMessageQueue* queue) { messageQueue = queue; }
void setPegScreen(PegScreen* s) { screen = s; }

// With no manager installed this still pushes a message, with a null target, as long as there is a
// queue.
void queueRedraw() { queueRedraw(presentationManager); }

void queueRedraw(PegThing* target) {
    if (messageQueue == nullptr) return;
    PegMessage redraw;
    redraw.type = kMsgDraw;
    redraw.target = target;
    messageQueue->push(redraw);
}

}  // namespace peg
