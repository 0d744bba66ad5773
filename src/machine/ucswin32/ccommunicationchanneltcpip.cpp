#include "ucswin32/ccommunicationchanneltcpip.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <thread>

#include "fatal/assertionfailed.h"
#include "framework/omthread.h"
#include "iopi/iiopointmgr.h"
#include "ucswin32/csockethandle.h"
#include "ucswin32/ucswin32events.h"
#include "ucswin32/ucswin32trace.h"

namespace UCSWin32 {

namespace {

// Accept errors after which accepting again at once would only spin.
bool lacksResources(int error) { return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM; }

}  // namespace

// ---- CHelper ---------------------------------------------------------------

CCommunicationChannelTcpIp::CHelper::CHelper(CCommunicationChannelTcpIp* channel, OMThread* thread)
    : OMReactive(thread), channel_(channel) {
    using C = CHelper;
    auto running = chart_.leaf("running");
    chart_.on<evUCSWin32Accept>(running).action(&C::acceptHost);
    chart_.on<evUCSWin32Receive>(running).action(&C::receiveAll);
    chart_.on<evUCSWin32Send>(running).action(&C::sendAll);
    setRootState(chart_.getRoot());
}

void CCommunicationChannelTcpIp::CHelper::acceptHost(evUCSWin32Accept& event) {
    for (;;) {
        const int fd = ::accept4(event.listener->get(), nullptr, nullptr, SOCK_CLOEXEC);
        const int error = fd < 0 ? errno : 0;
        if (fd < 0 && error == EINTR) continue;
        if (!channel_->accepted(event.listener, fd, error)) return;
        // Still listening after a failed accept: accept again, after a pause
        // when the process is out of descriptors or memory.
        if (lacksResources(error)) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

void CCommunicationChannelTcpIp::CHelper::receiveAll(evUCSWin32Receive& event) {
    // The event starts the reading of its connection: the worker reads on as
    // long as the channel asks for it, and every block it reads serves the
    // pending receive and then the next ones at once, without a new request.
    for (;;) {
        if (block_.size() < static_cast<std::size_t>(kReadAheadBlock)) block_.resize(kReadAheadBlock);
        const ssize_t n = ::recv(event.socket->get(), block_.data(), kReadAheadBlock, 0);
        if (n < 0 && errno == EINTR) continue;
        if (!channel_->received(event.socket, block_, n)) return;
    }
}

void CCommunicationChannelTcpIp::CHelper::sendAll(evUCSWin32Send& event) {
    int32_t put = 0;
    while (put < event.count) {
        const ssize_t n =
            ::send(event.socket->get(), event.buffer + put, static_cast<size_t>(event.count - put), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        put += static_cast<int32_t>(n);
    }
    channel_->sent(event.socket, event.done + event.count, put == event.count);
}

// ---- the channel -----------------------------------------------------------

CCommunicationChannelTcpIp::CCommunicationChannelTcpIp(const std::string& name, uint16_t port,
                                                       const std::string& address)
    : CCommunicationChannelTcpIp(name, CHostAddress(address, port)) {}

CCommunicationChannelTcpIp::CCommunicationChannelTcpIp(const std::string& name, const CHostAddress& place)
    : name_(name), place_(place) {
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    TQX_CHECK(points != nullptr);
    points->registerIOPoint(name_, this);
    startWorker(receivingThread_, receiveWorker_);
    startWorker(sendingThread_, sendWorker_);
}

CCommunicationChannelTcpIp::~CCommunicationChannelTcpIp() {
    {
        std::lock_guard<BTI::CMutex> guard(getLock());
        dropCB();
        if (client_) client_->shutdown();
        if (listener_) listener_->shutdown();
        client_.reset();
        listener_.reset();
        state_.store(eClosed);
    }
    endWorker(sendingThread_, sendWorker_);
    endWorker(receivingThread_, receiveWorker_);
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    TQX_CHECK(points != nullptr);
    points->unregisterIOPoint(name_.c_str());
}

void CCommunicationChannelTcpIp::startWorker(OMThread*& thread, CHelper*& worker) {
    // Unnamed, normal priority, default stack, a queue of 100 events.
    thread = new OMThread(nullptr, 0, 0, 100, true);
    TQX_CHECK(thread != nullptr);
    thread->start(true);
    worker = new CHelper(this, thread);
    TQX_CHECK(worker->startBehavior());
}

void CCommunicationChannelTcpIp::endWorker(OMThread*& thread, CHelper*& worker) {
    TQX_CHECK(thread != nullptr && worker != nullptr);
    // The sockets are shut down, so a call under way returns; the worker's
    // dispatch is waited for and its queued work taken back before it goes.
    // The thread then ends within a bounded time (or is abandoned).
    thread->cancelEvents(worker);
    delete worker;
    thread->destroyThread();
    thread = nullptr;
    worker = nullptr;
}

std::shared_ptr<CSocketHandle> CCommunicationChannelTcpIp::setUpListener() {
    std::string reason;
    std::shared_ptr<CSocketHandle> listener;
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(place_.getPort());
    if (!place_.getFault().empty()) {
        reason = place_.getFault();
    } else {
        ::inet_pton(AF_INET, place_.getAddress().c_str(), &where.sin_addr);  // a place without a fault parses
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            reason = std::strerror(errno);
        } else {
            listener = std::make_shared<CSocketHandle>(fd);
            const int on = 1;
            ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
            if (::bind(fd, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0 || ::listen(fd, 1) != 0) {
                reason = std::strerror(errno);
                listener.reset();
            }
        }
    }
    if (!listener) {
        // One line per run of failures (the user enables again every second).
        const std::string text = "Host channel " + name_ + " cannot listen on " + place_.getText() + ": " + reason;
        if (text != lastFailure_) trace(TCSI::TL_ERROR, text);
        lastFailure_ = text;
        return nullptr;
    }
    lastFailure_.clear();
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    if (::getsockname(listener->get(), reinterpret_cast<sockaddr*>(&bound), &length) == 0) {
        boundPort_.store(ntohs(bound.sin_port));
    }
    return listener;
}

bool CCommunicationChannelTcpIp::open() {
    if (state_.load() != eClosed) return false;
    std::shared_ptr<CSocketHandle> listener = setUpListener();
    if (!listener) return false;
    listener_ = listener;
    state_.store(eListening);
    receiveWorker_->post(new evUCSWin32Accept(listener));
    return true;
}

void CCommunicationChannelTcpIp::close() {
    const int32_t state = state_.load();
    TQX_CHECK(state != eClosed);
    if (client_) client_->shutdown();
    if (listener_) listener_->shutdown();
    client_.reset();
    listener_.reset();
    readAhead_.clear();
    readFrom_ = 0;
    readEnd_ = 0;
    receiveBuffer_ = nullptr;
    reading_ = false;
    boundPort_.store(0);
    state_.store(eClosed);
    if (state != eListening && hasCB()) notifyDisconnected();
}

void CCommunicationChannelTcpIp::doReceive(int32_t count, char* buffer) {
    const int32_t state = state_.load();
    TQX_CHECK(state == eConnected || state == eSending);
    // Bytes the receive worker took along already complete the receive at once.
    const int32_t got = takeReadAhead(buffer, count);
    if (got == count) {
        if (hasCB()) notifyReceived(count);
        return;
    }
    receiveBuffer_ = buffer;
    receiveCount_ = count;
    receiveGot_ = got;
    state_.store(state == eConnected ? eReceiving : eReceivingAndSending);
    // A worker that reads already completes the receive with its next block.
    if (reading_) return;
    reading_ = true;
    receiveWorker_->post(new evUCSWin32Receive(client_, buffer, count));
}

void CCommunicationChannelTcpIp::doSend(int32_t count, const char* data) {
    const int32_t state = state_.load();
    TQX_CHECK(state == eConnected || state == eReceiving);
    // What the socket takes without waiting goes at once; the send worker
    // sends the rest (a blocking call never runs on the user's thread).
    int32_t put = 0;
    while (put < count) {
        const ssize_t n =
            ::send(client_->get(), data + put, static_cast<size_t>(count - put), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        put += static_cast<int32_t>(n);
    }
    if (put == count) {
        if (hasCB()) notifySent(count);
        return;
    }
    state_.store(state == eConnected ? eSending : eReceivingAndSending);
    sendWorker_->post(new evUCSWin32Send(client_, data + put, count - put, put));
}

int32_t CCommunicationChannelTcpIp::takeReadAhead(char* buffer, int32_t count) {
    const std::size_t n = std::min(readAheadSize(), static_cast<std::size_t>(count));
    std::memcpy(buffer, readAhead_.data() + readFrom_, n);
    readFrom_ += n;
    if (readFrom_ == readEnd_) {
        readFrom_ = 0;
        readEnd_ = 0;
    }
    return static_cast<int32_t>(n);
}

void CCommunicationChannelTcpIp::keepReadAhead(std::string& block, std::size_t length) {
    if (readAheadSize() == 0) {
        // The block becomes the read-ahead as it is; the worker reads on into
        // the storage the read-ahead had.
        readAhead_.swap(block);
        readFrom_ = 0;
        readEnd_ = length;
        return;
    }
    if (readFrom_ > 0) {
        std::memmove(readAhead_.data(), readAhead_.data() + readFrom_, readAheadSize());
        readEnd_ -= readFrom_;
        readFrom_ = 0;
    }
    if (readAhead_.size() < readEnd_ + length) readAhead_.resize(readEnd_ + length);
    std::memcpy(readAhead_.data() + readEnd_, block.data(), length);
    readEnd_ += length;
}

bool CCommunicationChannelTcpIp::accepted(const std::shared_ptr<CSocketHandle>& listener, int fd, int error) {
    std::lock_guard<BTI::CMutex> guard(getLock());
    const bool listening = state_.load() == eListening && listener == listener_;
    if (fd >= 0) {
        auto socket = std::make_shared<CSocketHandle>(fd);
        // Accepted just after the channel was closed: the socket goes again.
        if (!listening) return false;
        // Each datagram goes out as soon as it is sent, not held back for the
        // peer's acknowledgement of the previous one.
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        client_ = std::move(socket);
        state_.store(eConnected);
        if (hasCB()) onConnected();
        return false;
    }
    if (!listening) return false;  // the listener was closed while the accept waited
    if (lacksResources(error))
        trace(TCSI::TL_ERROR, "Host channel " + name_ + ": accept failed: " + std::strerror(error));
    return true;
}

bool CCommunicationChannelTcpIp::received(const std::shared_ptr<CSocketHandle>& socket, std::string& block,
                                          ssize_t length) {
    std::lock_guard<BTI::CMutex> guard(getLock());
    // The reading of a connection that is gone meanwhile ends.
    if (socket != client_) return false;
    const auto receiving = [this] {
        const int32_t state = state_.load();
        return state == eReceiving || state == eReceivingAndSending;
    };
    if (length <= 0) {
        reading_ = false;
        // A pending receive cannot complete; without one the next receive
        // finds the end of the connection.
        if (receiving()) stop();
        return false;
    }
    keepReadAhead(block, static_cast<std::size_t>(length));
    if (receiving()) {
        receiveGot_ += takeReadAhead(receiveBuffer_ + receiveGot_, receiveCount_ - receiveGot_);
        if (receiveGot_ == receiveCount_) {
            const int32_t state = state_.load();
            state_.store(state == eReceiving ? eConnected : eSending);
            receiveBuffer_ = nullptr;
            if (hasCB()) notifyReceived(receiveCount_);
        }
    }
    if (socket != client_) return false;
    if (receiving() || readAheadSize() < static_cast<std::size_t>(kReadAheadLimit)) return true;
    reading_ = false;
    return false;
}

void CCommunicationChannelTcpIp::sent(const std::shared_ptr<CSocketHandle>& socket, int32_t count, bool complete) {
    std::lock_guard<BTI::CMutex> guard(getLock());
    if (socket != client_) return;
    const int32_t state = state_.load();
    if (state != eSending && state != eReceivingAndSending) return;
    if (!complete) {
        stop();
        return;
    }
    state_.store(state == eSending ? eConnected : eReceiving);
    if (hasCB()) notifySent(count);
}

}  // namespace UCSWin32
