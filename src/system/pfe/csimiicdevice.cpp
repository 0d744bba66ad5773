/*
 * Serves byte transfers of the emulated device from an image file. read() and write() pass the
 * range through refuses(), then give the image file an adapter that forwards its reports to the
 * caller's callback. The adapter lives on the stack, so it is valid only during that one call.
 */
#include "pfe/csimiicdevice.h"

#include "iopi/istreamerclientcb.h"
#include "pfe/pfetrace.h"
#include "pla/ceepromimagefile.h"

namespace PFE {

namespace {

// Reported to onError for a transfer outside the device.
constexpr int32_t kOutsideDevice = 1;

// Passes the image file's report on to the streamer client.
class CImageTransfer : public PLA::IEepromBusClientCB {
public:
    explicit CImageTransfer(IOPI::IStreamerClientCB* client) : client_(client) {}
    void onTransferFailed(int32_t reason) override {
        // A transfer may come without a client; its reports are then dropped.
        if (client_ != nullptr) client_->onError(reason);
    }
    void onReadDone() override {
        if (client_ != nullptr) client_->onReadDone();
    }
    void onWriteDone() override {
        if (client_ != nullptr) client_->onWriteDone();
    }

private:
    IOPI::IStreamerClientCB* client_;
};

}  // namespace

CSimIIcDevice::CSimIIcDevice(const std::string& fileName) : image_(std::make_unique<PLA::CEepromImageFile>(fileName)) {}

CSimIIcDevice::~CSimIIcDevice() = default;

bool CSimIIcDevice::refuses(int32_t offset, int32_t count, IOPI::IStreamerClientCB* callback) const {
    // The sum is formed in 64 bits so that it cannot overflow. Offset 4090 with count 6 ends at
    // 4096 and passes; count 7 is refused.
    if (offset >= 0 && count >= 0 && static_cast<int64_t>(offset) + count <= static_cast<int64_t>(kSize)) {
        return false;
    }
    pfeTrace(TCSI::TL_ERROR, std::string(kPointId) + ": transfer of " + std::to_string(count) + " bytes at " +
                                 std::to_string(offset) + " is outside the device");
    if (callback != nullptr) callback->onError(kOutsideDevice);
    return true;
}

bool CSimIIcDevice::read(int32_t offset, char* buffer, int32_t count, IOPI::IStreamerClientCB* callback) {
    if (refuses(offset, count, callback)) return false;
    CImageTransfer transfer(callback);
    image_->read(static_cast<uint32_t>(offset), buffer, static_cast<uint32_t>(count), &transfer);
    // True means that the range was accepted; a file error is reported through onError() alone.
    return true;
}

bool CSimIIcDevice::write(int32_t offset, const char* data, int32_t count, IOPI::IStreamerClientCB* callback) {
    if (refuses(offset, count, callback)) return false;
    CImageTransfer transfer(callback);
    image_->write(static_cast<uint32_t>(offset), data, static_cast<uint32_t>(count), &transfer);
    return true;
}

}  // namespace PFE
