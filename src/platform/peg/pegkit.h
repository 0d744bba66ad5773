#pragma once
// The kit's one presentation manager, message queue and screen, each installed by whoever builds it.
namespace peg {

class PegPresentationManager;
class PegMessageQueue;
class PegScreen;

PegPresentationManager* getPresentationManager();
PegMessageQueue* getPegMessageQueue();
PegScreen* getPegScreen();
void setPresentationManager(PegPresentationManager* manager);
void setPegMessageQueue(PegMessageQueue* queue);
void setPegScreen(PegScreen* screen);

}  // namespace peg
