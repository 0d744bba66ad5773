#pragma once
// The kit's one presentation manager, message queue and screen, each installed by whoever builds it.
namespace peg {

class PegPresentationManager;
class PegMessageQueue;
class PegScreen;
class PegThing;

PegPresentationManager* getPresentationManager();
PegMessageQueue* getPegMessageQueue();
PegScreen* getPegScreen();
void setPresentationManager(PegPresentationManager* manager);
void setPegMessageQueue(PegMessageQueue* queue);
void setPegScreen(PegScreen* screen);
// Queues a redraw of everything (kMsgDraw) addressed to the target, by default the presentation
// manager; nothing while no queue is installed.
void queueRedraw();
void queueRedraw(PegThing* target);

}  // namespace peg
