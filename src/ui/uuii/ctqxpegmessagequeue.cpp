#include "uuii/ctqxpegmessagequeue.h"

#include "uuii/cuuiwinthread.h"

namespace UUII {

void CTqxPegMessageQueue::push(peg::PegMessage* message) {
    if (message != nullptr) thread_.pushPegMessage(*message);
}

void CTqxPegMessageQueue::pop(peg::PegMessage& out) { thread_.pumpEvents(&out); }

void CTqxPegMessageQueue::fold(const peg::PegMessage& message) { thread_.foldPegMessage(message); }

void CTqxPegMessageQueue::purge(peg::PegThing* thing) { thread_.purgePegMessages(thing); }

}  // namespace UUII
