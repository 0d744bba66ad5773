/*
 * Encodes a target as a checksummed request and later checks the module's answer against that
 * target. Building a request stores the target in the shared instance, so another request built
 * before the answer arrives replaces the position the answer is compared with. The move classes
 * enter through evaluateAnswer, which decides one-byte answers itself and leaves the others to
 * evaluateMoveResponse. That method also passes the reported position to CModulePosition.
 */
#include "emmcmdng/cmovengmodule.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "emmcmdng/cebyparameteraccess.h"
#include "emmcmdng/cmoduleposition.h"
#include "emmcmdng/emmcmdngtrace.h"
#include "emmcmdng/modulecommands.h"

namespace EMMCmdNG {

namespace {
std::mutex gMoveLock;
std::atomic<CMoveNGModule*> gMove{nullptr};

constexpr uint8_t kMoveAck = 0x06;
constexpr uint8_t kMoveNak = 0x15;
constexpr int32_t kMoveErrorStatusF1 = 1;  // a status byte 0xF1
constexpr int32_t kMoveErrorChecksum = 2;
constexpr int32_t kMoveErrorRefused = 3;
constexpr int32_t kMoveErrorStatusF2 = 5;  // a status byte 0xF2
constexpr int32_t kMoveErrorTolerance = 7;
constexpr int32_t kPositionAnswerMin = 8;

// char may be signed; without the cast a byte such as 0xF2 could turn negative and spoil the
// comparisons and the position arithmetic.
uint8_t moveByteAt(const std::string& s, size_t i) { return static_cast<uint8_t>(s[i]); }

bool inModuleRange(int32_t value, int32_t max) { return value >= 0 && value <= max; }
}  // namespace

CMoveNGModule* CMoveNGModule::getInstance() {
    // The acquire pairs with the release store below, so a thread that skips the lock still sees a
    // fully built object.
    if (CMoveNGModule* move = gMove.load(std::memory_order_acquire)) return move;
    std::lock_guard<std::mutex> guard(gMoveLock);
    // Looks again under the lock, since another thread may have made the instance while this one
    // waited.
    CMoveNGModule* move = gMove.load(std::memory_order_relaxed);
    if (move == nullptr) {
        move = new CMoveNGModule();
        gMove.store(move, std::memory_order_release);
    }
    return move;
}

// Pointers handed out earlier must no longer be used after this. A later getInstance makes a new
// object whose requested position is 0/0.
void CMoveNGModule::deleteInstance() {
    std::lock_guard<std::mutex> guard(gMoveLock);
    delete gMove.exchange(nullptr);
}

std::string CMoveNGModule::buildRequest(uint8_t letter, int32_t x, int32_t y, const std::string& parameters) {
    // Both limits are inclusive. The check also ensures that two bytes hold each coordinate: the
    // largest, 4060, is 0x0F 0xDC.
    if (!inModuleRange(x, CModulePosition::kMaxX) || !inModuleRange(y, CModulePosition::kMaxY)) return {};
    requestedX_.store(x);
    requestedY_.store(y);
    std::string request;
    request += static_cast<char>(letter);
    request += static_cast<char>((x >> 8) & 0xFF);
    request += static_cast<char>(x & 0xFF);
    request += static_cast<char>((y >> 8) & 0xFF);
    request += static_cast<char>(y & 0xFF);
    request += parameters;
    // XOR over letter, coordinates and parameters. A 'D' request to 1000/2000 is 44 03 E8 07 D0,
    // which gives the checksum 78 (all hexadecimal).
    uint8_t checksum = 0;
    for (char c : request) checksum = static_cast<uint8_t>(checksum ^ static_cast<uint8_t>(c));
    request += static_cast<char>(checksum);
    return request;
}

std::string CMoveNGModule::createMoveRequest(int32_t x, int32_t y, bool convert) {
    if (convert) {
        CModulePosition* position = CModulePosition::getInstance();
        x = position->hoopToModuleX(x);
        y = position->hoopToModuleY(y);
    }
    return buildRequest(kMove, x, y, {});
}

std::string CMoveNGModule::createExtMoveRequest(int32_t x, int32_t y, int32_t parameter1, int32_t parameter2,
                                                int32_t parameter3) {
    CModulePosition* position = CModulePosition::getInstance();
    std::string parameters;
    // Only the low byte of each parameter is sent, so 300 goes out as 44 and -1 as 255.
    parameters += static_cast<char>(parameter1 & 0xFF);
    parameters += static_cast<char>(parameter2 & 0xFF);
    parameters += static_cast<char>(parameter3 & 0xFF);
    return buildRequest(kExtMove, position->hoopToModuleX(x), position->hoopToModuleY(y), parameters);
}

bool CMoveNGModule::evaluateMoveResponse(const std::string& answer) {
    if (answer.size() < kPositionAnswerMin) {
        send(kErrorProtocol);
        trace(TCSI::TL_ERROR,
              "!!! module-move failed: protocol error (answer of " + std::to_string(answer.size()) + " bytes) !!!");
        return false;
    }
    uint8_t checksum = 0;
    // The last byte is the checksum itself and stays out of the sum.
    for (size_t i = 0; i + 1 < answer.size(); ++i) checksum = static_cast<uint8_t>(checksum ^ moveByteAt(answer, i));
    if (checksum != moveByteAt(answer, answer.size() - 1)) {
        send(kMoveErrorChecksum);
        return false;
    }
    const uint8_t letter = moveByteAt(answer, 0);
    // Either letter is accepted, whichever of the two requests was sent.
    if (letter != 'd' && letter != 'm') {
        send(kErrorProtocol);
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", letter);
        trace(TCSI::TL_ERROR, std::string("!!! module-move failed: protocol error (aResponse[0] = ") + hex + ") !!!");
        return false;
    }
    // High byte first, as in the request: 0x03 0xE8 is 1000.
    const int32_t x = moveByteAt(answer, 1) * 256 + moveByteAt(answer, 2);
    const int32_t y = moveByteAt(answer, 3) * 256 + moveByteAt(answer, 4);
    CModulePosition* position = CModulePosition::getInstance();
    // Stored before the tolerance check, so the reported position is known even when the move
    // missed its target.
    position->setModuleX(x);
    position->setModuleY(y);
    const int32_t errorX = std::abs(requestedX_.load() - x);
    const int32_t errorY = std::abs(requestedY_.load() - y);
    // With a tolerance of 3 and 1000 requested, 1002 passes and 1003 fails; one axis is enough to
    // fail.
    if (errorX >= tolerance_ || errorY >= tolerance_) {
        trace(TCSI::TL_ERROR, "!!! module-move failed: position not within accepted tolerance !!!");
        trace(TCSI::TL_ERROR, "--- error in x-axis = " + std::to_string(errorX) + " ---");
        trace(TCSI::TL_ERROR, "--- error in y-axis = " + std::to_string(errorY) + " ---");
        // During the endurance test a miss is traced but counts as success. The status bytes are
        // then not looked at and a published error code is not cleared.
        if (CEbyParameterAccess::getInstance()->isEnduranceTestActive()) return true;
        send(kMoveErrorTolerance);
        return false;
    }
    const uint8_t statusX = moveByteAt(answer, 5);
    const uint8_t statusY = moveByteAt(answer, 6);
    if (statusX <= 0xF0 && statusY <= 0xF0) {
        clearPublishedErrorCode(*this);
        return true;
    }
    // Tested before 0xF1, so it wins when the axes report one each. The code is sent, yet the move
    // counts as done.
    if (statusX == 0xF2 || statusY == 0xF2) {
        send(kMoveErrorStatusF2);
        return true;
    }
    if (statusX == 0xF1 || statusY == 0xF1) {
        send(kMoveErrorStatusF1);
        return false;
    }
    // Reached when a status is above 0xF0 but neither is 0xF1 or 0xF2, such as 0xF3; this is
    // treated as success.
    clearPublishedErrorCode(*this);
    return true;
}

EMMCmd::ECmdState CMoveNGModule::evaluateAnswer(const std::string& answer, int32_t answerSize,
                                                EBYI::CMsgEBYSendData::CMsgEBYSendDataSender& sender,
                                                EBYI::CMsgEBYErrorCode::CMsgEBYErrorCodeSender& errors,
                                                const char* className, EMMCmd::ECmdState onAcknowledge) {
    if (answer.size() == 1) {
        const uint8_t first = moveByteAt(answer, 0);
        if (first == kMoveAck) {
            sender.send(std::string(), answerSize);
            return onAcknowledge;
        }
        if (first == kMoveNak) {
            errors.send(kMoveErrorRefused);
            return EMMCmd::eFailed;
        }
        errors.send(kErrorProtocol);
        trace(TCSI::TL_ERROR, std::string(className) + "::evaluateResponse(): error == eProtocol");
        return EMMCmd::eFailed;
    }
    // An empty answer also comes this way and fails the length check. Errors found there are sent
    // by the shared instance, not through the errors argument.
    return getInstance()->evaluateMoveResponse(answer) ? EMMCmd::eSucceeded : EMMCmd::eFailed;
}

}  // namespace EMMCmdNG
