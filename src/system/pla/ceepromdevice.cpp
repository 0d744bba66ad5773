#include "pla/ceepromdevice.h"

#include <cstring>

#include "exmi/ctqx_hwerror.h"
#include "exmi/iexmmgr.h"
#include "framework/omoseventflag.h"
#include "framework/omosfactory.h"
#include "iopi/iiicdevice.h"
#include "iopi/iiopointmgr.h"
#include "pla/ceepromimagefile.h"
#include "pla/cdeflatebufferwriter.h"
#include "pla/cinflatebufferreader.h"
#include "pla/platrace.h"
#include "fatal/assertionfailed.h"

namespace PLA {

namespace {
constexpr uint32_t kInvalidSize = 0xFFFFFFFFu;
constexpr int kParamAttempts = 3;

void raiseHwError(const char* text) {
    if (EXMI::IExmMGR* m = EXMI::IExmMGR::instance()) m->throwException(new EXMI::CTQX_HwError(text, 2));
}
}  // namespace

CEepromDevice::CEepromDevice() : useI2c_(true) {}

CEepromDevice* CEepromDevice::onImageFile(const std::string& path) {
    auto* device = new CEepromDevice();
    device->useI2c_ = false;
    device->ownBus_ = std::make_unique<CEepromImageFile>(path);
    device->bus_ = device->ownBus_.get();
    return device;
}

CEepromDevice::CEepromDevice(IEepromBus* bus) : bus_(bus) {}

CEepromDevice::~CEepromDevice() { delete completion_; }

bool CEepromDevice::connectDevice() {
    if (!completion_) {
        completion_ = OMOSFactory::instance()->createEventFlag();
        TQX_CHECK(completion_ != nullptr);
    }
    if (useI2c_ && i2c_ == nullptr) {
        IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
        i2c_ = points != nullptr ? IOPI::IIicDevice::fromIOPoint(points->getIOPoint(I2C_DEVICE)) : nullptr;
        if (i2c_ == nullptr) {
            trace(TCSI::TL_ERROR, std::string("CEepromDevice: no I2C device ") + I2C_DEVICE);
            return false;
        }
        i2c_->stop();
        i2c_->start();
    }
    return useI2c_ ? i2c_ != nullptr : bus_ != nullptr;
}

void CEepromDevice::onTransferFailed(int32_t) {
    transferResult_ = false;
    completion_->signal();
}

void CEepromDevice::onReadDone() {
    transferResult_ = true;
    completion_->signal();
}

void CEepromDevice::onWriteDone() {
    transferResult_ = true;
    completion_->signal();
}

bool CEepromDevice::transfer(bool write, uint32_t address, void* buffer, uint32_t count) {
    if (!connectDevice()) return false;
    if (count == 0) return true;
    if (count > SIZE || address > SIZE - count) {
        trace(TCSI::TL_ERROR, write ? "CEepromDevice::writeRaw: trying to write behind EEPROM-Size!"
                                    : "CEepromDevice::readRaw: trying to read behind EEPROM-Size!");
        return false;
    }
    transferResult_ = false;
    completion_->reset();
    bool started = true;
    if (i2c_ != nullptr) {
        // The device reports through this object as its streamer client.
        const auto offset = static_cast<int32_t>(address);
        const auto length = static_cast<int32_t>(count);
        started = write ? i2c_->write(offset, static_cast<const char*>(buffer), length, this)
                        : i2c_->read(offset, static_cast<char*>(buffer), length, this);
    } else if (write) {
        bus_->write(address, buffer, count, this);
    } else {
        bus_->read(address, buffer, count, this);
    }
    const bool ended = started && completion_->wait(timeoutMs_) == 0;
    const bool ok = ended && transferResult_;
    if (!ok) {
        trace(TCSI::TL_FATAL_ERROR,
              write ? "CEepromDevice::writeRaw failed in EEProm" : "CEepromDevice::readRaw failed in EEProm");
        raiseHwError(write ? "Failed to write to EEProm" : "Failed to read from EEProm");
    }
    return ok;
}

bool CEepromDevice::readRaw(uint32_t address, void* buffer, uint32_t count) {
    return transfer(false, address, buffer, count);
}

bool CEepromDevice::writeRaw(uint32_t address, const void* buffer, uint32_t count) {
    return transfer(true, address, const_cast<void*>(buffer), count);
}

bool CEepromDevice::readWord(uint32_t address, uint32_t& value) {
    unsigned char b[4];
    if (!readRaw(address, b, 4)) return false;
    value = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
            (static_cast<uint32_t>(b[3]) << 24);
    return true;
}

bool CEepromDevice::writeWord(uint32_t address, uint32_t value) {
    const unsigned char b[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    return writeRaw(address, b, 4);
}

bool CEepromDevice::format() {
    std::string ff(SIZE - 16, '\xFF');
    return writeRaw(0, ff.data(), static_cast<uint32_t>(ff.size()));
}

bool CEepromDevice::checkLayout() {
    if (layoutChecked_) return true;
    if (!connectDevice()) return false;
    char signature[8] = {};
    if (!readRaw(0, signature, 7)) {
        trace(TCSI::TL_FATAL_ERROR, "CEepromDevice::checkLayout: failed to read from EERPOM!");
        return false;
    }
    const bool intact = std::strcmp(signature, "CORVANE") == 0;
    if (intact) {
        uint32_t version = 0;
        if (readWord(FIXED_DATA_ADDRESS, version) && version == LAYOUT_VERSION) {
            layoutChecked_ = true;
            return true;
        }
        trace(TCSI::TL_ERROR, "CEepromDevice::checkLayout: wrong Layoutversion!");
    }
    uint32_t kept = 0;
    if (intact && !readWord(FIXED_DATA_ADDRESS + 4 * 15, kept)) kept = 0;
    trace(TCSI::TL_WARNING,
          "CEepromDevice::checkLayout: invalid EEPROM-Version - EEPROM will be formatted and initialized!");

    bool ok = format() && writeRaw(0, "CORVANE", 7);
    if (ok) {
        char back[8] = {};
        ok = readRaw(0, back, 7) && std::strcmp(back, "CORVANE") == 0;
    }
    const int32_t initial[16] = {static_cast<int32_t>(LAYOUT_VERSION),
                                 0,
                                 35,
                                 85,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 WORD13_INITIAL,
                                 -1,
                                 static_cast<int32_t>(kept)};
    for (uint32_t i = 0; ok && i < 16; ++i)
        ok = writeWord(FIXED_DATA_ADDRESS + 4 * i, static_cast<uint32_t>(initial[i]));
    if (!ok) {
        trace(TCSI::TL_FATAL_ERROR, "CEepromDevice::checkLayout: failed to format EERPOM!");
        return false;
    }
    layoutChecked_ = true;
    return true;
}

bool CEepromDevice::readFixedData(uint32_t index, int32_t& value) {
    if (!checkLayout()) return false;
    uint32_t v;
    if (index > (SIZE - FIXED_DATA_ADDRESS) / 4 || !readWord(FIXED_DATA_ADDRESS + 4 * index, v)) return false;
    value = static_cast<int32_t>(v);
    return true;
}

bool CEepromDevice::writeFixedData(uint32_t index, int32_t value) {
    if (!checkLayout()) return false;
    if (index > (SIZE - FIXED_DATA_ADDRESS) / 4) return false;
    return writeWord(FIXED_DATA_ADDRESS + 4 * index, static_cast<uint32_t>(value));
}

bool CEepromDevice::readServiceBlock(uint32_t offset, std::string& data, uint32_t count) {
    if (!checkLayout()) return false;
    if (offset > SIZE || count > SIZE) return false;
    data.resize(count);
    return readRaw(SERVICE_ADDRESS + offset, data.data(), count);
}

bool CEepromDevice::writeServiceBlock(uint32_t offset, const std::string& data) {
    if (!checkLayout()) return false;
    if (offset > SIZE || data.size() > SIZE) return false;
    return writeRaw(SERVICE_ADDRESS + offset, data.data(), static_cast<uint32_t>(data.size()));
}

bool CEepromDevice::readIdentification(std::string& data) {
    if (!checkLayout()) return false;
    data.resize(16);
    return readRaw(IDENTIFICATION_ADDRESS, data.data(), 16);
}

bool CEepromDevice::readCounters(FSAI::CEepromCounters& c) {
    if (!checkLayout()) return false;
    int32_t w[7];
    for (int i = 0; i < 7; ++i) {
        uint32_t v;
        if (!readWord(FIXED_DATA_ADDRESS + 16 + 4 * i, v)) return false;
        w[i] = static_cast<int32_t>(v) < 0 ? 0 : static_cast<int32_t>(v);
    }
    c.counter6 = w[0];
    c.counter7 = w[1];
    c.counter5 = w[2];
    c.counter4 = w[3];
    c.counter3 = w[4];
    c.counter2 = w[5];
    c.counter1 = w[6];
    return true;
}

bool CEepromDevice::writeCounters(const FSAI::CEepromCounters& c) {
    if (!checkLayout()) return false;
    const int32_t w[7] = {c.counter6, c.counter7, c.counter5, c.counter4, c.counter3, c.counter2, c.counter1};
    unsigned char b[28];
    for (int i = 0; i < 7; ++i)
        for (int k = 0; k < 4; ++k) b[4 * i + k] = static_cast<unsigned char>(static_cast<uint32_t>(w[i]) >> (8 * k));
    return writeRaw(FIXED_DATA_ADDRESS + 16, b, 28);
}

bool CEepromDevice::inflateData(const std::string& block, std::string& data) {
    data.clear();
    CInflateBufferReader reader(block.data(), static_cast<int32_t>(block.size()), 70000);
    reader >> data;
    if (!reader.isValid() || !reader.atEndOfStream()) {
        trace(TCSI::TL_ERROR, "CEepromDevice::inflateData failed!");
        return false;
    }
    return true;
}

bool CEepromDevice::deflateData(const std::string& data, std::string& block) {
    block.clear();
    CDeflateBufferWriter writer(block, true);
    writer << data;
    writer.flush();
    if (!writer.isValid()) {
        trace(TCSI::TL_ERROR, "CEepromDevice::deflateData failed!");
        return false;
    }
    return true;
}

bool CEepromDevice::readParamData(std::string& data) {
    if (!checkLayout()) return false;
    for (int attempt = 0; attempt < kParamAttempts; ++attempt) {
        uint32_t size = kInvalidSize;
        const bool sizeRead = readWord(PARAM_ADDRESS, size);
        if (sizeRead && size != kInvalidSize && size != 0) {
            std::string block;
            // The bounds check of the raw read refuses a size beyond the EEPROM before anything is reserved.
            if (size <= SIZE - PARAM_ADDRESS - 4) {
                block.resize(size);
                if (readRaw(PARAM_ADDRESS + 4, block.data(), size)) {
                    if (inflateData(block, data)) return true;
                    trace(TCSI::TL_ERROR, "CEepromDevice::readParamData: failed to inflate data!");
                }
            } else {
                trace(TCSI::TL_ERROR, "CEepromDevice::readRaw: trying to read behind EEPROM-Size!");
            }
        } else {
            trace(TCSI::TL_WARNING, "CEepromDevice::readParamData: invalid data-size: " +
                                        std::to_string(sizeRead ? size : kInvalidSize) + " - may be dirty!");
        }
        if (attempt + 1 < kParamAttempts) OMOSFactory::instance()->sleep(10);
    }
    return false;
}

bool CEepromDevice::writeParamData(const std::string& data) {
    if (!checkLayout()) return false;
    if (PARAM_ADDRESS + data.size() > SERVICE_ADDRESS || data.size() > 0xFFFF) {
        trace(TCSI::TL_ERROR, "CEepromDevice::writeParamData: request to overwrite parts of Service-Data!");
        return false;
    }
    std::string block;
    if (!deflateData(data, block)) return false;
    // The block and its size word must end before the service area, whatever the data compresses to.
    if (PARAM_ADDRESS + 4 + block.size() > SERVICE_ADDRESS) {
        trace(TCSI::TL_ERROR, "CEepromDevice::writeParamData: request to overwrite parts of Service-Data!");
        return false;
    }
    return writeWord(PARAM_ADDRESS, kInvalidSize) &&
           writeRaw(PARAM_ADDRESS + 4, block.data(), static_cast<uint32_t>(block.size())) &&
           writeWord(PARAM_ADDRESS, static_cast<uint32_t>(block.size()));
}

}  // namespace PLA
