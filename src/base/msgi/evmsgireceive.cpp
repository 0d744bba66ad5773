#include "msgi/evmsgireceive.h"

#include "mmu/cuntypedmempool.h"
#include "msgi/imessage.h"
#include "fatal/assertionfailed.h"

namespace MSGI {

namespace {

MMU::CUntypedMemPool& pool() {
    static MMU::CUntypedMemPool* events = new MMU::CUntypedMemPool(50000, sizeof(evMSGIReceive), "evMSGIReceive");
    return *events;
}

}  // namespace

evMSGIReceive::evMSGIReceive(IMessage* message, IMsgReceiver* receiver)
    : OMEvent(ID), message_(message), receiver_(receiver) {}

evMSGIReceive::~evMSGIReceive() {
    if (message_ != nullptr) message_->release();
}

void* evMSGIReceive::operator new(std::size_t size) {
    TQX_CHECK(size == sizeof(evMSGIReceive));
    return pool().allocate();
}

void evMSGIReceive::operator delete(void* address) { pool().free(address); }

IMessage* evMSGIReceive::takeMessage() {
    IMessage* message = message_;
    message_ = nullptr;
    return message;
}

}  // namespace MSGI
