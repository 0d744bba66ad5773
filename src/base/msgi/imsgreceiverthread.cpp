/*
 * Binds a receiver object to the framework thread that constructs it and runs its deliveries
 * there. postMessage() hands the message to the automaton, which wraps it in an event and sends it
 * to its thread's queue; that thread later enters takeEvent(), which delivers the message to the
 * receiver.
 */
#include "msgi/imsgreceiverthread.h"

#include <string>

#include "bti/itypedwriter.h"
#include "framework/omreactive.h"
#include "msgi/evmsgireceive.h"
#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/msgithreads.h"
#include "msgi/msgitrace.h"
#include "tcsi/typename.h"
#include "fatal/assertionfailed.h"
#include "tcsi/ctracesource.h"
#include "thm/cthreadmgr.h"

namespace MSGI {

// Runs the deliveries of one receiver object on its thread.
class IMsgReceiverThread::CAutomaton : public OMReactive {
public:
    explicit CAutomaton(OMThread* thread) : OMReactive(thread) {}

    bool startBehavior() override { return OMReactive::startBehavior(); }

    int takeEvent(IExfEvent* event) override {
        if (!event->isTypeOf(evMSGIReceive::ID)) return OMReactive::takeEvent(event);
        // The event's reference keeps the message until the event is released.
        auto* receive = static_cast<evMSGIReceive*>(event);
        receive->getMessage()->deliverTo(receive->getReceiver());
        return Consumed;
    }

    void post(IMessage* message, IMsgReceiver* receiver, CDeliveryRoom& room, bool held) {
        // The reference of a sender that alone holds the message is raised,
        // and its room taken, without locked instructions.
        bool alone = false;
        // addHeldRef() may be used only when the caller's own reference lasts for the whole call;
        // its answer tells create() whether the sender was the sole holder. Otherwise addRef() is
        // used and alone stays false.
        if (held) {
            alone = message->addHeldRef();
        } else {
            message->addRef();
        }
        evMSGIReceive* event = evMSGIReceive::create(message, receiver, room, alone);
        // Past this line the queue has refused the event, so this method must release it itself.
        if (send(event)) return;

        OMThread* thread = getThread();
        THM::CThreadMgr* manager = THM::CThreadMgr::findInstance();
        const std::string name = (manager != nullptr && thread != nullptr)
                                     ? manager->getThreadName(thread->getOsThreadId())
                                     : std::string("???");
        if (auto writer = trace.writer(TCSI::TL_FATAL_ERROR); BTI::ITypedWriter* w = writer.get()) {
            *w << "Eventqueue of MsgReceiverThread: " << name << " is FULL!";
        }
        // Written before the release below, which may give back the last reference to the message.
        if (auto writer = trace.writer(TCSI::TL_FATAL_ERROR); BTI::ITypedWriter* w = writer.get()) {
            *w << "Cant send Msg: " << message->getClassName();
        }
        event->release();  // gives the message's reference back
        TQX_CHECK(false);
    }
};

IMsgReceiverThread::IMsgReceiverThread() {
    THM::CThreadMgr* manager = THM::CThreadMgr::findInstance();
    TQX_CHECK(manager != nullptr);
    const uint32_t osId = currentOsThreadId();
    thread_ = manager->getThreadById(osId);
    TQX_CHECK(thread_ != nullptr);
    TQX_CHECK(!isMainThread(thread_));
    priority_ = static_cast<uint32_t>(manager->getThreadPriority(osId));
    automaton_ = new CAutomaton(thread_);
    deliveryRoom_ = new CDeliveryRoom();
}

IMsgReceiverThread::~IMsgReceiverThread() {
    delete automaton_;
    // With a delivery still queued in the room the count goes from 2 to 1 and the room stays; when
    // that event lets go later, the count goes from 1 to 0 and the room is freed.
    deliveryRoom_->letGo();
}

void IMsgReceiverThread::setThread(OMThread* thread) {
    TQX_CHECK(thread != nullptr);
    TQX_CHECK(!isMainThread(thread));
    thread_ = thread;
    if (automaton_->getThread() != thread) automaton_->setThread(thread);
}

void IMsgReceiverThread::postMessage(IMessage* message, IMsgReceiver* receiver, bool held) {
    automaton_->post(message, receiver, *deliveryRoom_, held);
}

const std::string& IMsgReceiverThread::getName() {
    // The first call fixes the name for good. typeid sees the dynamic type of that moment, so a
    // call from a base class constructor would keep the base's name.
    std::call_once(nameOnce_, [this] { name_ = TCSI::getTypeName(typeid(*this)); });
    return name_;
}

}  // namespace MSGI
