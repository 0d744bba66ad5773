#include "emmcmdng/ccmdemmsendfiledata.h"

#include <cstdio>

#include "cmdi/icmdfactory.h"
#include "emmcmd/moduleprotocol.h"
#include "emmcmdng/modulecommands.h"
#include "seri/attributes.h"
#include "seri/ctextfileinput.h"
#include "tcsi/ctracesource.h"

namespace EMMCmdNG {

namespace {
constexpr uint8_t kNextBlock = 0x06;
constexpr uint8_t kFailed1 = 0x11;
constexpr uint8_t kFailed2 = 0x53;
constexpr uint8_t kWaitMore = 0xD0;

// The pair as the C library's "%X" reads it; false when no number results.
bool hexPair(char first, char second, uint8_t& value) {
    const char text[3] = {first, second, '\0'};
    unsigned int number = 0;
    if (std::sscanf(text, "%X", &number) != 1) return false;
    value = static_cast<uint8_t>(number & 0xFF);
    return true;
}

// Reads up to count characters; those the file does not deliver stay 0xFF.
std::string readCharacters(SERI::CTextFileInput& file, int32_t count) {
    std::string characters(static_cast<size_t>(count), '\xFF');
    file.readBytes(characters.data(), count);
    return characters;
}
}  // namespace

void CCmdEMMSendFileData::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdEMMSendFileData(); });
}

CCmdEMMSendFileData::CCmdEMMSendFileData() = default;

CCmdEMMSendFileData::~CCmdEMMSendFileData() { timer_.reset(); }

void CCmdEMMSendFileData::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "FileName", fileName_);
    SERI::addAttribute(context, "FileLocation", fileLocation_);
    SERI::addAttribute(context, "BlockSize", blockSize_);
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_);
}

void CCmdEMMSendFileData::openFile() {
    file_ = std::make_unique<SERI::CTextFileInput>(fileName_, fileLocation_, kFirmwareFileMode, false);
}

void CCmdEMMSendFileData::prepare() {
    if (!file_) openFile();
}

std::string CCmdEMMSendFileData::buildBlock(SERI::CTextFileInput& file, int32_t blockSize, int32_t& offset) {
    const std::string characters = readCharacters(file, blockSize);
    const size_t n = static_cast<size_t>(blockSize / 2);
    std::string data;
    data.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const char first = characters[2 * i];
        if (first == '\r' || first == '\n') continue;
        uint8_t value = 0;
        if (hexPair(first, characters[2 * i + 1], value)) data.push_back(static_cast<char>(value));
    }
    if (data.size() < n) {
        const size_t missing = n - data.size();
        if (file.isGood()) {
            const std::string more = readCharacters(file, static_cast<int32_t>(2 * missing));
            for (size_t i = 0; i < missing; ++i) {
                uint8_t value = 0;
                if (hexPair(more[2 * i], more[2 * i + 1], value)) data.push_back(static_cast<char>(value));
            }
        } else {
            data.append(missing, '\xFF');
        }
    }
    std::string block(1, 'P');
    EMMCmd::protocol::appendBigEndian(block, static_cast<uint32_t>(offset), 4);
    block += data;
    block.push_back(static_cast<char>(EMMCmd::protocol::blockChecksum(block)));
    offset += static_cast<int32_t>(n);
    return block;
}

void CCmdEMMSendFileData::execute() {
    if (blockSize_ <= 0) {
        logError("BlockSize " + std::to_string(blockSize_) + " is not above 0", TCSI::TL_ERROR);
        fail();
        return;
    }
    if (blockSize_ > kMaxBlockSize) {
        logError("BlockSize " + std::to_string(blockSize_) + " is above the limit of " + std::to_string(kMaxBlockSize),
                 TCSI::TL_ERROR);
        fail();
        return;
    }
    if (timeoutMs_ <= 0 || timeoutMs_ > kMaxTimeoutMs) {
        logError("TimeoutMs " + std::to_string(timeoutMs_) + " is outside 1 to 65535", TCSI::TL_ERROR);
        fail();
        return;
    }
    if (!file_) {
        fail();
        return;
    }
    // A file read to its end by an earlier execution is read again.
    if (!file_->isGood()) openFile();
    if (!file_->isGood()) {
        fail();
        return;
    }
    offset_ = 0;
    file_->setPosition(kFirmwareHeaderSize);
    if (!timer_) timer_ = std::make_unique<CBlockTimer>(this);
    if (!attachReply()) return;
    sendNextBlock();
}

void CCmdEMMSendFileData::sendNextBlock() {
    const std::string block = buildBlock(*file_, blockSize_, offset_);
    awaitAnswer(sendRequest(block, 1));
}

void CCmdEMMSendFileData::awaitAnswer(uint32_t serial) {
    pending_ = static_cast<int32_t>(serial & 0x7FFFFFFF);
    timer_->startPeriodic(static_cast<uint32_t>(timeoutMs_));
}

void CCmdEMMSendFileData::stopTimer() {
    if (timer_) timer_->stop();
}

void CCmdEMMSendFileData::onReply(const std::string& answer) {
    if (pending_ >= 0) stopTimer();
    const uint8_t code = answer.empty() ? 0 : EMMCmd::protocol::byteAt(answer, 0);
    switch (code) {
        case kNextBlock:
            if (file_->isGood()) {
                sendNextBlock();
                return;
            }
            detachReply();
            succeed();
            return;
        case kWaitMore:
            awaitAnswer(sendRequest(std::string(), 1));
            return;
        case kFailed1:
        case kFailed2:
            detachReply();
            fail();
            return;
        default: {
            char text[64];
            std::snprintf(text, sizeof(text), "unexpected answer 0x%02X to a block", code);
            logError(text, TCSI::TL_ERROR);
            detachReply();
            fail();
            return;
        }
    }
}

void CCmdEMMSendFileData::onBlockTimeout() {
    pending_ = -1;
    stopTimer();
    detachReply();
    if (isRunning()) fail();
}

void CCmdEMMSendFileData::onCancel() {
    detachReply();
    stopTimer();
    file_.reset();
}

}  // namespace EMMCmdNG
