#include "pfe/csimiicdevice.h"

#include <memory>

#include "fsai/iabstractfactory.h"
#include "fsai/ireader.h"
#include "fsai/iwriter.h"
#include "iopi/istreamerclientcb.h"
#include "pfe/pfetrace.h"

namespace PFE {

namespace {
// Reported to onError for a transfer outside the device.
constexpr int32_t kOutsideDevice = 1;
}  // namespace

bool CSimIIcDevice::refuses(int32_t offset, int32_t count, IOPI::IStreamerClientCB* callback) const {
    if (offset >= 0 && count >= 0 && static_cast<int64_t>(offset) + count <= static_cast<int64_t>(kSize)) {
        return false;
    }
    pfeTrace(TCSI::TL_ERROR, "IO_IicDevice: transfer of " + std::to_string(count) + " bytes at " +
                                 std::to_string(offset) + " is outside the device");
    if (callback != nullptr) callback->onError(kOutsideDevice);
    return true;
}

bool CSimIIcDevice::read(int32_t offset, char* buffer, int32_t count, IOPI::IStreamerClientCB* callback) {
    if (refuses(offset, count, callback)) return false;
    if (FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance()) {
        std::unique_ptr<FSAI::IReader> reader(files->openReader(false, fileName_));
        if (reader && reader->isGood() && reader->seek(offset, 0) && count > 0) {
            reader->read(buffer, static_cast<uint32_t>(count));
        }
    }
    if (callback != nullptr) callback->onReadDone();
    return true;
}

bool CSimIIcDevice::write(int32_t offset, const char* data, int32_t count, IOPI::IStreamerClientCB* callback) {
    if (refuses(offset, count, callback)) return false;
    if (FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance()) {
        std::unique_ptr<FSAI::IWriter> writer(files->openWriter(false, fileName_, false));
        if (writer && writer->isGood() && writer->seek(offset, 0) && count > 0) {
            writer->write(data, static_cast<uint32_t>(count));
        }
    }
    if (callback != nullptr) callback->onWriteDone();
    return true;
}

}  // namespace PFE
