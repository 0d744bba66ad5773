#include "adx/cadxinputstream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "adx/adxlimits.h"
#include "adx/adxtrace.h"
#include "adx/ccmdbase.h"
#include "adx/idatareceivedcb.h"
#include "bti/cbytearray.h"
#include "fatal/assertionfailed.h"
#include "framework/omoseventflag.h"
#include "framework/omosfactory.h"
#include "spdi/iprotokollport.h"
#include "spdi/iserialprotokollmgr.h"

namespace ADX {

namespace {

constexpr uint32_t kMaxByteArray = 65534;
constexpr int32_t kChunk = 64 * 1024;

bool isNumberChar(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'; }

// The 6-bit value of a base64 character; -1 for '=', -2 for any other.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    if (c == '=') return -1;
    return -2;
}

}  // namespace

CADXInputStream::CADXInputStream(IDataReceivedCB* dataReceived, SPDI::ISerialProtokollMGR* protocol)
    : dataReceived_(dataReceived), protocol_(protocol) {
    TQX_CHECK_AS(protocol_ != nullptr, "adx\\defaultconfig\\cadxinputstream");
    port_ = protocol_->openPort(kPortNumber, this);
    TQX_CHECK_AS(port_ != nullptr, "adx\\defaultconfig\\cadxinputstream");
    // The marker and the length, then the body.
    port_->keepHeadsAbove(static_cast<int32_t>(8 + kMaxFrameBytes), static_cast<int32_t>(8 + kFrameHeadBytes));
    sentEvent_ = OMOSFactory::instance()->createEventFlag();
    TQX_CHECK(sentEvent_ != nullptr);
}

CADXInputStream::~CADXInputStream() {
    recordWriter_ = MMU::CGenericRcPtr<BTI::ITypedWriter>();
    TQX_CHECK_AS(protocol_ != nullptr && port_ != nullptr, "adx\\defaultconfig\\cadxinputstream");
    protocol_->releasePort(port_);
    delete sentEvent_;
}

bool CADXInputStream::readNextMessage() {
    bodyLength_ = 0;
    announced_ = 0;
    position_ = 0;
    record_ = SPDI::IProtokollPort::ERecord::eWhole;
    if (port_ == nullptr) return false;
    MMU::CGenericRcPtr<BTI::ITypedReader> record = port_->takeRecord(record_);
    if (record.get() == nullptr) {
        trace(TCSI::TL_ERROR, "CADXInputStream::readNextMessage: no record waiting");
        return false;
    }
    {
        std::lock_guard<std::mutex> guard(armLock_);
        if (waitingRecords_ > 0) --waitingRecords_;
    }
    // The marker: a byte that breaks a partial match is compared again with the first marker byte.
    std::size_t matched = 0;
    unsigned char byte = 0;
    bool fresh = true;
    while (matched < 4) {
        if (fresh && record->readRaw(&byte, 1) != 1) {
            trace(TCSI::TL_ERROR, "CADXInputStream::readNextMessage: record without a frame marker");
            return false;
        }
        if (byte == kMarker[matched]) {
            ++matched;
            fresh = true;
        } else if (matched > 0) {
            matched = 0;
            fresh = false;
        } else {
            fresh = true;
        }
    }
    unsigned char length[4];
    if (record->readRaw(length, 4) != 4) {
        trace(TCSI::TL_ERROR, "CADXInputStream::readNextMessage: record without a body length");
        return false;
    }
    const uint32_t announced =
        uint32_t(length[0]) | uint32_t(length[1]) << 8 | uint32_t(length[2]) << 16 | uint32_t(length[3]) << 24;
    // A body above the limit, or a record the port kept only the head of, is
    // refused by what its head holds.
    const bool headOnly = announced > kMaxFrameBytes || record_ != SPDI::IProtokollPort::ERecord::eWhole;
    const uint32_t got = readBody(*record, headOnly ? std::min(announced, kFrameHeadBytes) : announced);
    if (!headOnly && got < announced) {
        auto writer = trace.writer(TCSI::TL_ERROR);
        if (BTI::ITypedWriter* w = writer.get()) {
            *w << "CADXInputStream::readNextMessage: body shorter than announced: " << got << " of " << announced;
        }
        return false;
    }
    bodyLength_ = got;
    announced_ = announced;
    auto writer = trace.writer(TCSI::TL_INFO);
    if (BTI::ITypedWriter* w = writer.get()) {
        *w << "CADXInputStream::readNextMessage: request message received, size: " << announced_ << ".";
    }
    return true;
}

uint32_t CADXInputStream::readBody(BTI::ITypedReader& record, uint32_t announced) {
    // Only the bytes present are taken, never more than announced; the buffer
    // grows with them and is kept for the next body, so its bytes are only
    // written once, by the record.
    std::size_t filled = 0;
    while (filled < announced) {
        if (filled == bodyCapacity_) {
            const std::size_t grown =
                std::min<std::size_t>(announced, std::max<std::size_t>(2 * bodyCapacity_, kChunk));
            std::unique_ptr<char[]> larger(new char[grown]);
            if (filled > 0) std::memcpy(larger.get(), body_.get(), filled);
            body_ = std::move(larger);
            bodyCapacity_ = grown;
        }
        const std::size_t want = std::min<std::size_t>(bodyCapacity_, announced) - filled;
        const int32_t got =
            record.readRaw(body_.get() + filled, static_cast<int32_t>(std::min<std::size_t>(want, INT32_MAX)));
        if (got <= 0) break;
        filled += static_cast<std::size_t>(got);
    }
    return static_cast<uint32_t>(filled);
}

void CADXInputStream::enableDataReceived() {
    bool report = false;
    {
        std::lock_guard<std::mutex> guard(armLock_);
        if (waitingRecords_ > 0) {
            notifyArmed_ = false;
            report = true;
        } else {
            notifyArmed_ = true;
        }
    }
    if (report) dataReceived_->onDataReceived();
}

void CADXInputStream::onReceived() {
    bool report = false;
    {
        std::lock_guard<std::mutex> guard(armLock_);
        ++waitingRecords_;
        if (notifyArmed_) {
            notifyArmed_ = false;
            report = true;
        }
    }
    if (report) dataReceived_->onDataReceived();
}

void CADXInputStream::onConnectionFailed() { sentEvent_->signal(); }

void CADXInputStream::onSent() { sentEvent_->signal(); }

void CADXInputStream::writeBytes(const char* bytes, int32_t count, bool flush) {
    if (port_ == nullptr) return;
    if (recordWriter_.get() == nullptr) startRecord();
    if (count > 0) recordWriter_->writeRaw(bytes, count);
    if (flush) flushRecord();
}

void CADXInputStream::writeString(const std::string& bytes, bool flush) {
    writeBytes(bytes.data(), static_cast<int32_t>(bytes.size()), flush);
}

void CADXInputStream::writeResponseData(CCmdBase* command, bool flush) {
    TQX_CHECK(command != nullptr && command->hasData());
    if (port_ == nullptr) return;
    if (recordWriter_.get() == nullptr) startRecord();
    command->writeResponseStream(recordWriter_);
    if (flush) flushRecord();
}

void CADXInputStream::startRecord() {
    // From here on the record's sent report counts: a command's stream may
    // flush the writer itself, and its record can be sent before flushRecord.
    sentEvent_->reset();
    recordWriter_ = port_->getWriter();
    TQX_CHECK(recordWriter_.get() != nullptr);
}

void CADXInputStream::flushRecord() {
    // The port sends the record when its writer goes.
    recordWriter_ = MMU::CGenericRcPtr<BTI::ITypedWriter>();
    sentEvent_->wait(kSentWaitMs);
}

bool CADXInputStream::peek(char& byte) const {
    if (position_ >= bodyLength_) return false;
    byte = body_[position_];
    return true;
}

int32_t CADXInputStream::readRaw(char* data, int32_t length) {
    if (length <= 0 || position_ >= bodyLength_) return 0;
    const uint32_t count = std::min<uint32_t>(static_cast<uint32_t>(length), bodyLength_ - position_);
    std::memcpy(data, body_.get() + position_, count);
    position_ += count;
    return static_cast<int32_t>(count);
}

int32_t CADXInputStream::readRaw(unsigned char* data, int32_t length) {
    return readRaw(reinterpret_cast<char*>(data), length);
}

BTI::ITypedReader& CADXInputStream::setCurrentPos(int32_t pos) {
    int64_t offset = int64_t(pos) - int64_t(position_);
    if (offset < -kMaxMoveBack) {
        auto writer = trace.writer(TCSI::TL_ERROR);
        if (BTI::ITypedWriter* w = writer.get()) {
            *w << "setCurrentPos called on CADXInputStream with invalid offer: " << static_cast<int32_t>(offset);
        }
        offset = -kMaxMoveBack;
    }
    const int64_t target = std::clamp<int64_t>(int64_t(position_) + offset, 0, int64_t(bodyLength_));
    position_ = static_cast<uint32_t>(target);
    return *this;
}

BTI::ITypedReader& CADXInputStream::operator>>(char& value) {
    if (peek(value)) ++position_;
    return *this;
}

BTI::ITypedReader& CADXInputStream::operator>>(uint8_t& value) {
    char c = 0;
    if (peek(c)) {
        value = static_cast<uint8_t>(c);
        ++position_;
    }
    return *this;
}

bool CADXInputStream::numberText(std::string& text) {
    char c = 0;
    while (peek(c) && !isNumberChar(c)) ++position_;
    while (text.size() < 255 && peek(c) && isNumberChar(c)) {
        text.push_back(c);
        ++position_;
    }
    return !text.empty();
}

template <typename T>
BTI::ITypedReader& CADXInputStream::readNumber(T& value, const char* format) {
    std::string text;
    T number{};
    if (numberText(text) && std::sscanf(text.c_str(), format, &number) == 1) value = number;
    return *this;
}

BTI::ITypedReader& CADXInputStream::operator>>(uint16_t& value) { return readNumber(value, "%hu"); }
BTI::ITypedReader& CADXInputStream::operator>>(int16_t& value) { return readNumber(value, "%hi"); }
BTI::ITypedReader& CADXInputStream::operator>>(float& value) { return readNumber(value, "%e"); }
BTI::ITypedReader& CADXInputStream::operator>>(double& value) { return readNumber(value, "%le"); }

BTI::ITypedReader& CADXInputStream::operator>>(uint32_t& value) {
    unsigned long number = 0;
    std::string text;
    if (numberText(text) && std::sscanf(text.c_str(), "%lu", &number) == 1) value = static_cast<uint32_t>(number);
    return *this;
}

BTI::ITypedReader& CADXInputStream::operator>>(int32_t& value) {
    long number = 0;
    std::string text;
    if (numberText(text) && std::sscanf(text.c_str(), "%li", &number) == 1) value = static_cast<int32_t>(number);
    return *this;
}

BTI::ITypedReader& CADXInputStream::operator>>(std::string& value) {
    value.clear();
    char c = 0;
    while (peek(c) && c != '"') ++position_;
    if (!peek(c)) return *this;
    ++position_;  // the opening quote
    while (peek(c)) {
        ++position_;
        if (c == '"') break;
        if (c == '\\') {
            if (!peek(c)) break;
            ++position_;
        }
        value.push_back(c);
    }
    return *this;
}

BTI::ITypedReader& CADXInputStream::operator>>(BTI::CByteArray& value) {
    std::string bytes;
    char c = 0;
    while (peek(c) && c != '"') ++position_;
    if (peek(c)) {
        ++position_;
        int group[4];
        int inGroup = 0;
        while (peek(c)) {
            ++position_;
            if (c == '"') break;
            const int v = base64Value(c);
            if (v == -2) continue;  // passed over
            group[inGroup++] = v;
            if (inGroup < 4) continue;
            inGroup = 0;
            int padding = 0;
            uint32_t bits = 0;
            for (int i = 0; i < 4; ++i) {
                if (group[i] < 0) ++padding;
                bits = (bits << 6) | static_cast<uint32_t>(group[i] < 0 ? 0 : group[i]);
            }
            const char decoded[3] = {static_cast<char>(bits >> 16), static_cast<char>(bits >> 8),
                                     static_cast<char>(bits)};
            const int keep = std::max(0, 3 - padding);
            for (int i = 0; i < keep && bytes.size() < kMaxByteArray; ++i) bytes.push_back(decoded[i]);
        }
    }
    value.allocate(static_cast<uint32_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(value.getData(), bytes.data(), bytes.size());
    return *this;
}

}  // namespace ADX
