#pragma once
// Builds the move requests 'D' and 'M' of the module, remembers the module
// position last requested and judges the module's answers to a move. One
// instance per process, made once on first use from any thread; the requested
// position is read and written atomically.
#include <atomic>
#include <cstdint>
#include <string>

#include "ebyi/cmsgebyerrorcode.h"
#include "ebyi/cmsgebysenddata.h"
#include "emmcmd/cmdstate.h"

namespace EMMCmdNG {

class CMoveNGModule : public EBYI::CMsgEBYErrorCode::CMsgEBYErrorCodeSender {
public:
    static constexpr int32_t kTolerance = 3;   // the largest accepted deviation is one less
    static constexpr uint8_t kMove = 0x44;     // 'D'
    static constexpr uint8_t kExtMove = 0x4D;  // 'M'

    static CMoveNGModule* getInstance();
    static void deleteInstance();

    // The 'D' request; with convert the coordinates are hoop coordinates. Empty
    // when a module coordinate lies outside the module's range (nothing is
    // stored then).
    std::string createMoveRequest(int32_t x, int32_t y, bool convert);
    // The 'M' request to a hoop position; empty as above.
    std::string createExtMoveRequest(int32_t x, int32_t y, int32_t parameter1, int32_t parameter2, int32_t parameter3);
    // Checks a position answer: checksum, letter, position, tolerance, status bytes.
    bool evaluateMoveResponse(const std::string& answer);

    int32_t getRequestedX() const { return requestedX_.load(); }
    int32_t getRequestedY() const { return requestedY_.load(); }

    // The part of evaluateResponse the three move classes share: a one-byte
    // first answer (0x06 arms the read of the position answer of answerSize
    // bytes and gives acknowledged, 0x15 error code 3, other bytes error code 8
    // with the class's protocol trace), a position answer of at least 8 bytes
    // through evaluateMoveResponse, anything else a protocol error.
    static EMMCmd::ECmdState evaluateAnswer(const std::string& answer, int32_t answerSize,
                                            EBYI::CMsgEBYSendData::CMsgEBYSendDataSender& sender,
                                            EBYI::CMsgEBYErrorCode::CMsgEBYErrorCodeSender& errors,
                                            const char* className, EMMCmd::ECmdState onAcknowledge);

private:
    CMoveNGModule() = default;
    std::string buildRequest(uint8_t letter, int32_t x, int32_t y, const std::string& parameters);

    const int32_t tolerance_ = kTolerance;
    std::atomic<int32_t> requestedX_{0};
    std::atomic<int32_t> requestedY_{0};
};

}  // namespace EMMCmdNG
