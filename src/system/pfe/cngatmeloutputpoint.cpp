#include "pfe/cngatmeloutputpoint.h"

#include <algorithm>
#include <cstring>

#include "fatal/assertionfailed.h"
#include "iopi/istreamerclientcb.h"
#include "pfe/pfetrace.h"

namespace PFE {

void CNgAtmelOutputPoint::bindInputs() {
    CIicDeviceOutputPoint::bindInputs();
    bobbinCaseCover_ = bindInput("BobbinCaseCover");
    hookSwingPosition_ = bindInput("HookSwingPosition");
    counter_ = bindInput("LtoAbCounter");
    cSignal_ = bindInput("LtoCSignal");
}

uint32_t CNgAtmelOutputPoint::getSize() {
    TQX_FATAL();
    return 0;
}

bool CNgAtmelOutputPoint::read(int32_t, char* buffer, int32_t count, IOPI::IStreamerClientCB* callback) {
    const int32_t raw = counter_ != nullptr ? CIOPoint::toInt(counter_->getLastValue()) : 0;
    int32_t record = 0;
    if (raw >= lastRaw_) {
        lastRaw_ = raw;
        record = raw + offset_;
    } else {
        offset_ += 255;
        record = offset_;
        lastRaw_ = 0;
    }
    const uint32_t value = static_cast<uint32_t>(record) + 10000u;
    const uint8_t bytes[kRecordBytes] = {0x00,
                                         0x00,
                                         0x10,
                                         0x05,
                                         static_cast<uint8_t>(value & 0xFF),
                                         static_cast<uint8_t>((value >> 8) & 0xFF),
                                         static_cast<uint8_t>((value >> 16) & 0xFF),
                                         static_cast<uint8_t>(value >> 24)};
    if (buffer != nullptr && count > 0) {
        std::memset(buffer, 0, static_cast<size_t>(count));
        std::memcpy(buffer, bytes, static_cast<size_t>(std::min(count, kRecordBytes)));
    }
    if (callback != nullptr) callback->onReadDone();
    return true;
}

bool CNgAtmelOutputPoint::write(int32_t, const char* data, int32_t count, IOPI::IStreamerClientCB*) {
    if (data != nullptr && count > 0 && (data[0] & 1) != 0) pfeTrace(TCSI::TL_WARNING, "(TODO) Reset on LTO Counter");
    return true;
}

bool CNgAtmelOutputPoint::exchange(char* buffer, int32_t length, IOPI::IStreamerClientCB* callback) {
    if (buffer == nullptr || length <= 0) return false;
    const std::string answer = answerTo(std::string(buffer, static_cast<size_t>(length)));
    std::memcpy(buffer, answer.data(), std::min(answer.size(), static_cast<size_t>(length)));
    if (callback != nullptr) callback->onReadDone();
    return true;
}

std::string CNgAtmelOutputPoint::answerTo(const std::string& command) {
    const auto at = [&](size_t i) { return i < command.size() ? static_cast<uint8_t>(command[i]) : uint8_t{0}; };
    const auto le16 = [](std::string& out, uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    std::string answer;
    switch (at(0)) {
        case 0x40: {
            const uint16_t id = static_cast<uint16_t>(at(1) | (at(2) << 8));
            Page& page = pages_[id];
            page.id = id;
            current_ = &page;
            readIndex_ = 0;
            return std::string(1, '\x06');
        }
        case 'A':
            return version_;
        case 'L':
            return "L";
        case 'M': {
            // At most one page, and at most the bytes that came along.
            const size_t n = std::min<size_t>({at(1), kPageBytes, command.size() >= 2 ? command.size() - 2 : 0});
            if (current_ != nullptr) std::memcpy(current_->data.data(), command.data() + 2, n);
            const uint16_t id = current_ != nullptr ? current_->id : 0;
            answer.push_back(static_cast<char>(n));
            le16(answer, id);
            le16(answer, static_cast<uint16_t>(id + n));
            return answer;
        }
        case 'R':
            if (current_ == nullptr || readIndex_ >= kReadLimit) return std::string(2, '\0');
            answer.push_back(static_cast<char>(current_->data[static_cast<size_t>(readIndex_)]));
            answer.push_back(static_cast<char>(current_->data[static_cast<size_t>(readIndex_) + 1]));
            readIndex_ += 2;
            return answer;
        case 'S':
            return std::string("S\x40", 2);
        case 'e':
        case 'm':
            return std::string(1, '\x06');
        case 'w':
            return "w";
        default:
            return command;
    }
}

}  // namespace PFE
