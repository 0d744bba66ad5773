#include "peg/pegkit.h"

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

}  // namespace peg
