#include "kwl/ckwluart.h"

#include <algorithm>
#include <cstring>

#include "fatal/assertionfailed.h"
#include "iopi/cuartsettings.h"
#include "iopi/iiopointmgr.h"
#include "iopi/istreamreader.h"
#include "iopi/istreamwriter.h"
#include "iopi/iuartdevice.h"
#include "kwl/kwlevents.h"
#include "kwl/kwltrace.h"

namespace KWL {

namespace {
constexpr uint8_t kStart = KWLI::CKWLPackage::kStartByte;

void info(const std::string& text) {
    if (trace.isEnabled(TCSI::TL_INFO)) trace(TCSI::TL_INFO, text);
}
}  // namespace

CKWLUART::CKWLUART(std::string pointName, OMThread* thread)
    : OMReactive(thread), pointName_(std::move(pointName)), payload_(kBufferSize), sendBuffer_(kBufferSize) {
    header_.fill(0xFF);
    using C = CKWLUART;
    auto stopped = chart_.leaf("stopped").entry([](C& o) {
        o.running_ = false;
        o.closeUart();
        info("CKWLUart is stopped!");
    });
    auto running = chart_.orState("running").entry([](C& o) {
        o.running_ = true;
        o.openUart();
        info("CKWLUart is running");
    });
    auto disconnected = chart_.orState("disconnected", running).entry([](C& o) {
        info("State Disconnected");
        o.CMsgKWLAppConnectedSender::send(kAppName, false);
    });
    auto wait = chart_.leaf("wait", disconnected).timeout(777).entry([](C& o) {
        if (o.device_ != nullptr) o.device_->unlock();
    });
    auto waitanswer = chart_.leaf("waitanswer", disconnected).timeout(200);
    auto connected = chart_.orState("connected", running).entry([](C& o) {
        info("State Connected");
        o.CMsgKWLAppConnectedSender::send(kAppName, true);
    });
    auto idle = chart_.orState("idle", connected).timeout(3500);
    auto ping = chart_.leaf("ping", idle).timeout(1000);
    auto waitPackage = chart_.leaf("waitPackage", connected).timeout(2000);

    chart_.on<evKWLStart>(stopped).action([](C& o) { o.armReceive(1); }).to(running);
    chart_.on<evKWLStop>(running).to(stopped);
    chart_.on<evKWLStreamError>(running).action([](C& o, evKWLStreamError& e) { o.onStreamError(e.code); });
    chart_.on<evKWLDataSent>(running).action(&C::onSent);
    chart_.on<evKWLDataReceived>(running).action(&C::onReceived);
    chart_.onTimeout(wait).guard([](C& o) { return o.sendPing(true); }).to(waitanswer);
    chart_.onTimeout(wait).to(wait);
    chart_.onTimeout(waitanswer).to(wait);
    chart_.on<evKWLStartOfPackageReceived>(waitanswer).to(waitPackage);
    chart_.onTimeout(waitPackage)
        .action([](C& o) {
            o.restartReceiver();
            trace(TCSI::TL_ERROR, "UART: Entire Package not received within 1 seconds");
        })
        .to(idle);
    chart_.on<evKWLPackeReceived>(waitPackage).to(idle);
    chart_.onTimeout(idle).to(disconnected);
    chart_.on<evKWLStartOfPackageReceived>(idle).to(waitPackage);
    chart_.onTimeout(ping).action([](C& o) { o.sendPing(false); }).to(ping);
    setRootState(chart_.getRoot());
}

CKWLUART::~CKWLUART() {
    // The line tells this object nothing more.
    if (device_ != nullptr) device_->setCB(nullptr);
}

bool CKWLUART::initializeUart() {
    if (device_ == nullptr) {
        IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
        if (points != nullptr) device_ = IOPI::IUartDevice::fromIOPoint(points->getIOPoint(pointName_));
        if (device_ == nullptr) trace(TCSI::TL_ERROR, "Failed to find IOPoint: " + pointName_);
    }
    if (device_ == nullptr) return false;
    device_->initialize();
    device_->start();
    return true;
}

void CKWLUART::start() {
    if (startRequested_) return;
    OMReactive::post(new evKWLStart());
    startRequested_ = true;
}

void CKWLUART::stop() {
    if (!startRequested_) return;
    OMReactive::post(new evKWLStop());
    startRequested_ = false;
}

// Events that the device's bytes cause: a refused one (a full queue) is dropped
// with a trace; the link recovers through its timeouts.
void CKWLUART::postFromLine(IExfEvent* event, const char* what) {
    if (OMReactive::send(event)) return;
    delete event;
    trace(TCSI::TL_ERROR, std::string("UART: event dropped: ") + what);
}

void CKWLUART::onError(int32_t code) { postFromLine(new evKWLStreamError(code), "error"); }
void CKWLUART::onDataReceived() { postFromLine(new evKWLDataReceived(), "data received"); }
void CKWLUART::onDataSent() { postFromLine(new evKWLDataSent(), "data sent"); }

void CKWLUART::onMsgKWLPackage(const KWLI::CMsgKWLPackage& message) {
    const KWLI::CKWLPackagePtr& package = message.getPackage();
    if (package.isNull() || package->getDestination() != 1 || writer_ == nullptr) return;
    if (!running_) {
        info("Package dropped: the link is stopped");
        return;
    }
    if (enqueue(package) && pending_.size() == 1) sendNextPackage();
}

bool CKWLUART::enqueue(const KWLI::CKWLPackagePtr& package) {
    if (pending_.size() >= kMaxPending) {
        trace(TCSI::TL_ERROR, "PendingSendlist full: package dropped");
        return false;
    }
    pending_.push_back(package);
    return true;
}

void CKWLUART::armReceive(int32_t phase) {
    if (reader_ == nullptr) return;
    switch (phase) {
        case 1:
            info("Receive StartOfPackage");
            reader_->read(reinterpret_cast<char*>(header_.data()), 1);
            break;
        case 2:
            info("Receive Small Header");
            reader_->read(reinterpret_cast<char*>(header_.data() + 1), 3);
            break;
        case 3:
            info("Receive Extended Header");
            reader_->read(reinterpret_cast<char*>(header_.data() + 4), 4);
            break;
        case 4: {
            const int32_t length = header_[2] * 128 + header_[3];
            info("Receive Payload of: " + std::to_string(length));
            if (length > 0) reader_->read(payload_.data(), static_cast<uint32_t>(length));
            break;
        }
        default:
            TQX_FATAL();
    }
    phase_ = phase;
}

void CKWLUART::onReceived() {
    int32_t next = 1;
    switch (phase_) {
        case 1:
            if (header_[0] == kStart) {
                postFromLine(new evKWLStartOfPackageReceived(), "start of package");
                next = 2;
            } else {
                trace(TCSI::TL_WARNING, "StartOfPackage-Byte expected but received: " + std::to_string(header_[0]));
            }
            break;
        case 2:
            if (std::find(header_.begin() + 1, header_.begin() + 4, kStart) != header_.begin() + 4) {
                trace(TCSI::TL_WARNING, "StartOfPackage-Byte found in Header");
            } else if (header_[2] > 0x7F || header_[3] > 0x7F) {
                // The length halves are 7-bit: anything else states more than a payload holds.
                trace(TCSI::TL_WARNING, "Length out of range in Header");
            } else {
                next = (header_[1] & 0x60) != 0 ? 3 : 4;
            }
            break;
        case 3:
            if (std::find(header_.begin() + 4, header_.end(), kStart) != header_.end()) {
                trace(TCSI::TL_WARNING, "StartOfPackage-Byte found in Header");
            } else {
                next = 4;
            }
            break;
        case 4: {
            if (header_[0] == kStart) {
                const int32_t length = header_[2] * 128 + header_[3];
                std::string bytes;
                bytes.reserve(static_cast<size_t>(length) + 8);
                bytes.push_back(static_cast<char>(header_[0]));
                bytes.push_back(static_cast<char>(header_[1] | 0x20));
                bytes.push_back(static_cast<char>(header_[2]));
                bytes.push_back(static_cast<char>(header_[3]));
                bytes.append({'\x00', '\x01', '\x00', '\x00'});  // source 1, destination 0
                char* end = payload_.data() + length;
                if (std::find(payload_.data(), end, static_cast<char>(kStart)) != end) {
                    trace(TCSI::TL_WARNING, "StartOfPackage-Byte found in payload");
                } else {
                    bytes.append(payload_.data(), end);
                    CMsgKWLPackageSender::send(KWLI::CKWLPackagePtr(new KWLI::CKWLPackage(std::move(bytes))));
                }
            }
            postFromLine(new evKWLPackeReceived(), "package received");
            break;
        }
        default:
            TQX_FATAL();
    }
    armReceive(next);
}

void CKWLUART::sendNextPackage() {
    while (!pending_.empty()) {
        const KWLI::CKWLPackagePtr package = pending_.front();
        TQX_CHECK(!package.isNull());
        info("UART: Send Package");
        const size_t n = pending_.size();
        if (n < 6) {
            info("PendingSendlist: " + std::to_string(n));
        } else {
            trace(TCSI::TL_ERROR, "PendingSendlist: " + std::to_string(n) + "!");
        }
        if (writer_ == nullptr) return;
        const std::string& data = package->getData();
        const bool small = package->hasSmallHeader() || data.size() < 8;
        const size_t headerSize = small ? 4 : 8;
        const size_t payload = data.size() > headerSize ? data.size() - headerSize : 0;
        const size_t size = small ? data.size() : data.size() - 4;
        if (data.size() < 4 || payload > static_cast<size_t>(KWLI::CKWLPackage::kMaxPayload) ||
            size > sendBuffer_.size()) {
            // A package that the header cannot state or the buffer cannot hold is never written.
            trace(TCSI::TL_ERROR, "UART: package of " + std::to_string(data.size()) + " bytes dropped");
            pending_.pop_front();
            continue;
        }
        if (small) {
            std::memcpy(sendBuffer_.data(), data.data(), data.size());
        } else {
            std::memcpy(sendBuffer_.data(), data.data(), 4);
            sendBuffer_[1] = static_cast<char>(data[1] & 0x1F);
            std::memcpy(sendBuffer_.data() + 4, data.data() + 8, data.size() - 8);
        }
        writer_->write(sendBuffer_.data(), static_cast<int32_t>(size));
        return;
    }
}

void CKWLUART::onSent() {
    info("Data sent");
    if (pending_.empty()) {
        trace(TCSI::TL_WARNING, "PendingSendList empty");
    } else {
        pending_.pop_front();
    }
    sendNextPackage();
}

bool CKWLUART::sendPing(bool reset) {
    if (device_ == nullptr || !device_->lock() || writer_ == nullptr) return false;
    info("UART: sendPing");
    if (reset) pending_.clear();
    if (!enqueue(KWLI::CKWLPackagePtr(new KWLI::CKWLPackage(std::string("\xAA\x00\x00\x01\x00", 5))))) return true;
    if (pending_.size() == 1) {
        if (reset) {
            device_->initialize();
            device_->start();
            armReceive(1);
        }
        sendNextPackage();
    }
    return true;
}

void CKWLUART::restartReceiver() {
    if (device_ == nullptr) return;
    device_->initialize();
    device_->start();
    armReceive(1);
    pending_.clear();
}

void CKWLUART::onStreamError(int32_t code) {
    trace(TCSI::TL_ERROR, "Error on UART: " + std::to_string(code));
    restartReceiver();
}

void CKWLUART::openUart() {
    if (device_ != nullptr) {
        device_->stop();
        IOPI::CUartSettings settings;
        settings.setBaudrate(kBaudrate);
        device_->setSettings(settings);
        device_->setCB(this);
        writer_ = device_->getStreamWriter();
        reader_ = device_->getStreamReader();
        device_->start();
    } else {
        trace(TCSI::TL_ERROR, "Failed to find IOPoint: " + pointName_);
    }
    if (device_ != nullptr) {
        device_->initialize();
        device_->start();
    }
}

void CKWLUART::closeUart() {
    if (device_ == nullptr) return;
    device_->setCB(nullptr);
    device_->initialize();
}

}  // namespace KWL
