/*
 * Runs at most one read and one write at a time on a named, locked point. A request stores its
 * callback and sets a busy flag; the point's completion only posts an event, and the chart then
 * runs completeRead or completeWrite, which clears the flag and calls the client. start has to
 * acquire the point before requests are passed on.
 */
#include "iopi/cuartdevice.h"

#include <cstdio>
#include <vector>

#include "fatal/assertionfailed.h"
#include "iopi/iiopointmgr.h"
#include "iopi/iopievents.h"
#include "iopi/iopitrace.h"
#include "iopi/istreamreader.h"
#include "iopi/istreamwriter.h"
#include "iopi/iuartdevice.h"

namespace IOPI {

CUartDevice::CUartDevice(const std::string& name, OMThread* thread)
    : OMReactive(thread), chart_(this, "CUartDevice"), name_(name) {
    using C = CUartDevice;
    auto running = chart_.leaf("running");
    chart_.on<evIOPIUartDataReceived>(running).action(&C::completeRead).to(running);
    chart_.on<evIOPIUartDataSent>(running).action(&C::completeWrite).to(running);
    setRootState(chart_.getRoot());
}

CUartDevice::CUartDevice(OMThread* thread) : CUartDevice(std::string(), thread) {}

CUartDevice::~CUartDevice() {
    if (point_ != nullptr) {
        // The callback is detached before the stop, so the point is not left with a pointer to a
        // destroyed object.
        point_->setCB(nullptr);
        point_->stop();
        if (!point_->unlock()) trace(TCSI::TL_ERROR, "UartDevice could not be unlocked: " + name_);
    }
    setRootState(nullptr);
}

void CUartDevice::start() {
    if (!isBehaviorStarted()) TQX_CHECK(startBehavior());
    if (point_ == nullptr) acquire();
    if (point_ != nullptr) {
        point_->setCB(this);
        point_->start();
    }
}

void CUartDevice::acquire() {
    IIOPointMGR* manager = IIOPointMGR::getInstance();
    if (manager == nullptr) return;
    IUartDevice* point = manager->existsIOPoint(name_) ? IUartDevice::fromIOPoint(manager->getIOPoint(name_)) : nullptr;
    if (point == nullptr) {
        trace(TCSI::TL_ERROR, "Failed to find IOPoint: " + name_);
        return;
    }
    readBusy_ = writeBusy_ = false;
    // point_ is set only after the lock succeeds, so after a failure the destructor leaves the
    // point alone and the next start tries again.
    if (!point->lock()) {
        trace(TCSI::TL_ERROR, "UartDevice is locked by another one: " + name_);
        return;
    }
    point_ = point;
    point_->initialize();
    point_->setCB(this);
    writer_ = point_->getStreamWriter();
    reader_ = point_->getStreamReader();
    point_->start();
}

void CUartDevice::restartPoint() {
    if (point_ == nullptr) return;
    point_->stop();
    point_->start();
}

int32_t CUartDevice::read(char* buffer, int32_t count, CUartDeviceReadCB* callback) {
    TQX_CHECK(!readBusy_);
    if (point_ == nullptr || reader_ == nullptr) return kNoLine;
    // Busy flag and callback are in place before the request goes out, because the completion may
    // be handled on the device's thread before this call returns.
    readBusy_ = true;
    readCB_ = callback;
    if (callback != nullptr) {
        callback->setCount(count);
        callback->setBuffer(buffer);
    }
    return reader_->read(buffer, static_cast<uint32_t>(count));
}

int32_t CUartDevice::write(const char* data, int32_t count, CUartDeviceWriteCB* callback) {
    TQX_CHECK(!writeBusy_);
    if (point_ == nullptr || writer_ == nullptr) return kNoLine;
    writeBusy_ = true;
    writeCB_ = callback;
    if (callback != nullptr) {
        callback->setCount(count);
        callback->setData(data);
    }
    return writer_->write(data, count);
}

void CUartDevice::cancelRead() {
    // With the callback cleared first, a completion event still in the queue finds null and is
    // dropped. The restart acts on the whole point, not just the read side.
    readCB_ = nullptr;
    restartPoint();
    readBusy_ = false;
}

void CUartDevice::cancelWrite() {
    writeCB_ = nullptr;
    restartPoint();
    writeBusy_ = false;
}

void CUartDevice::close() {
    if (point_ == nullptr) return;
    point_->setCB(nullptr);
    point_->stop();
}

void CUartDevice::onDataReceived() { post(new evIOPIUartDataReceived()); }

void CUartDevice::onDataSent() { post(new evIOPIUartDataSent()); }

void CUartDevice::completeRead() {
    CUartDeviceReadCB* callback = readCB_;
    if (callback == nullptr) return;
    traceBytes(" received H'", callback->getBuffer(), callback->getCount());
    // Flag and pointer are cleared before the client is called, so onDataRead may start the next
    // read at once without tripping the busy check.
    readBusy_ = false;
    readCB_ = nullptr;
    callback->onDataRead();
}

void CUartDevice::completeWrite() {
    CUartDeviceWriteCB* callback = writeCB_;
    if (callback == nullptr) return;
    traceBytes(" sent H'", callback->getData(), callback->getCount());
    writeBusy_ = false;
    writeCB_ = nullptr;
    callback->onDataWritten();
}

void CUartDevice::traceBytes(const char* direction, const char* bytes, int32_t count) const {
    if (!trace.isEnabled(TCSI::TL_INFO) || bytes == nullptr || count <= 0) return;
    // Three characters per byte plus the terminator: 2 bytes need 7, written at 0 and 3, the
    // second write covering the first terminator. The unsigned cast below keeps 0xFF as ff without
    // sign extension, and 0x0A is padded with a blank, not a zero.
    std::vector<char> text(static_cast<size_t>(count) * 3 + 1);
    for (int32_t i = 0; i < count; ++i)
        std::snprintf(&text[static_cast<size_t>(i) * 3], 4, "%2x ", static_cast<unsigned char>(bytes[i]));
    trace(TCSI::TL_INFO, "Uartdevice: " + name_ + direction + std::string(text.data()));
}

}  // namespace IOPI
