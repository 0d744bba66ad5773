#pragma once
// A scripted UART line for the add-on device link: the test queues the
// device's bytes, takes what the machine wrote and reports errors. Bytes go
// into the open read as they arrive; onDataReceived follows when it is full.
// Writes are reported sent at once unless the test holds them.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>
#include <mutex>
#include <string>
#include <utility>

#include "iopi/cuartsettings.h"
#include "iopi/istreamreader.h"
#include "iopi/istreamwriter.h"
#include "iopi/iuartdevice.h"
#include "iopi/iuartdevicecb.h"

namespace kwl_tests {

namespace kwltest {

class ScriptedUart : public IOPI::IUartDevice, public IOPI::IStreamReader, public IOPI::IStreamWriter {
public:
    // The device's bytes.
    void queue(const std::string& bytes) {
        IOPI::IUartDeviceCB* callback = nullptr;
        {
            std::lock_guard<std::mutex> guard(lock_);
            inbox_ += bytes;
            callback = fill();
        }
        if (callback != nullptr) callback->onDataReceived();
    }
    // What the machine wrote since the last call.
    std::string takeWritten() {
        std::lock_guard<std::mutex> guard(lock_);
        return std::exchange(written_, std::string());
    }
    void error(int32_t code) {
        if (IOPI::IUartDeviceCB* callback = cb()) callback->onError(code);
    }
    // Held writes are reported sent by release.
    void holdWrites(bool hold) {
        std::lock_guard<std::mutex> guard(lock_);
        hold_ = hold;
    }
    void reportSent() {
        if (IOPI::IUartDeviceCB* callback = cb()) callback->onDataSent();
    }
    IOPI::IUartDeviceCB* cb() {
        std::lock_guard<std::mutex> guard(lock_);
        return callback_;
    }
    size_t openRead() {
        std::lock_guard<std::mutex> guard(lock_);
        return wanted_ - got_;
    }
    size_t waiting() {
        std::lock_guard<std::mutex> guard(lock_);
        return inbox_.size();
    }
    uint32_t baudrate = 0;
    int starts = 0;

    // IUartDevice
    uint32_t getRangeMax() override { return 255; }
    uint32_t getRangeMin() override { return 0; }
    IOPI::IStreamReader* getStreamReader() override { return this; }
    IOPI::IStreamWriter* getStreamWriter() override { return this; }
    bool setCB(IOPI::IUartDeviceCB* callback) override {
        std::lock_guard<std::mutex> guard(lock_);
        callback_ = callback;
        return true;
    }
    bool setSettings(const IOPI::CUartSettings& settings) override {
        baudrate = settings.getBaudrate();
        return true;
    }
    bool stop() override {
        std::lock_guard<std::mutex> guard(lock_);
        destination_ = nullptr;
        wanted_ = got_ = 0;
        return true;
    }
    bool start() override {
        ++starts;
        return true;
    }
    bool initialize() override { return true; }

    // IStreamReader
    int32_t getPos() override { return 0; }
    bool isReady() override { return true; }
    int32_t read(char* buffer, uint32_t count) override {
        IOPI::IUartDeviceCB* callback = nullptr;
        int32_t taken = 0;
        {
            std::lock_guard<std::mutex> guard(lock_);
            destination_ = buffer;
            wanted_ = count;
            got_ = 0;
            callback = fill();
            taken = static_cast<int32_t>(callback != nullptr ? count : got_);
        }
        if (callback != nullptr) callback->onDataReceived();
        return taken;
    }

    // IStreamWriter
    int32_t write(const char* data, int32_t count) override {
        bool hold = false;
        {
            std::lock_guard<std::mutex> guard(lock_);
            written_.append(data, static_cast<size_t>(count));
            hold = hold_;
        }
        if (!hold) reportSent();
        return count;
    }

private:
    // Under the lock: moves waiting bytes into the open read; the callback to
    // tell when the read became full.
    IOPI::IUartDeviceCB* fill() {
        if (destination_ == nullptr || got_ >= wanted_) return nullptr;
        const size_t n = std::min(wanted_ - got_, inbox_.size());
        std::memcpy(destination_ + got_, inbox_.data(), n);
        inbox_.erase(0, n);
        got_ += n;
        if (got_ < wanted_) return nullptr;
        destination_ = nullptr;
        wanted_ = got_ = 0;
        return callback_;
    }

    std::mutex lock_;
    std::string inbox_;
    std::string written_;
    char* destination_ = nullptr;
    size_t wanted_ = 0;
    size_t got_ = 0;
    bool hold_ = false;
    IOPI::IUartDeviceCB* callback_ = nullptr;
};

// Bytes from a list of values.
inline std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (int v : values) text.push_back(static_cast<char>(v));
    return text;
}

// A ZIP archive of stored members (name, content), as script archives are read.
inline void writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& members) {
    const auto crc32 = [](const std::string& data) {
        uint32_t crc = 0xFFFFFFFFu;
        for (unsigned char c : data) {
            crc ^= c;
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    const auto le = [](std::string& out, uint32_t value, int size) {
        for (int i = 0; i < size; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    std::string body;
    std::string directory;
    for (const auto& [name, content] : members) {
        const uint32_t offset = static_cast<uint32_t>(body.size());
        const uint32_t crc = crc32(content);
        const uint32_t size = static_cast<uint32_t>(content.size());
        le(body, 0x04034B50u, 4);
        le(body, 10, 2), le(body, 0, 2), le(body, 0, 2), le(body, 0, 2), le(body, 0x21, 2);
        le(body, crc, 4), le(body, size, 4), le(body, size, 4);
        le(body, static_cast<uint32_t>(name.size()), 2), le(body, 0, 2);
        body += name + content;
        le(directory, 0x02014B50u, 4);
        le(directory, 20, 2), le(directory, 10, 2), le(directory, 0, 2), le(directory, 0, 2), le(directory, 0, 2);
        le(directory, 0x21, 2), le(directory, crc, 4), le(directory, size, 4), le(directory, size, 4);
        le(directory, static_cast<uint32_t>(name.size()), 2), le(directory, 0, 2), le(directory, 0, 2);
        le(directory, 0, 2), le(directory, 0, 2), le(directory, 0, 4), le(directory, offset, 4);
        directory += name;
    }
    std::string end;
    le(end, 0x06054B50u, 4), le(end, 0, 2), le(end, 0, 2);
    le(end, static_cast<uint32_t>(members.size()), 2), le(end, static_cast<uint32_t>(members.size()), 2);
    le(end, static_cast<uint32_t>(directory.size()), 4), le(end, static_cast<uint32_t>(body.size()), 4), le(end, 0, 2);
    std::ofstream(path, std::ios::binary) << body << directory << end;
}

// A file's bytes.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The machine's ping: a CMP identification request.
inline const std::string kPing = bytes({0xAA, 0x00, 0x00, 0x01, 0x00});

// Every byte as "%02X ".
inline std::string hex(const std::string& data) {
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (unsigned char c : data) {
        text += digits[c >> 4];
        text += digits[c & 15];
        text += ' ';
    }
    return text;
}

}  // namespace kwltest

}  // namespace kwl_tests
