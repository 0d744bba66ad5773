#pragma once
// "EmbroideryModuleNGOutputPoint": the embroidery module of the NG protocol on
// its UART line. Inputs "Connected" (not 0: plugged in), "HoopType" and
// "EFControl" (not 0: the hoop still moves and the position answer is held).
// Each write is one command; answers that the module gives after a delay come
// from a message timer on the emulator's thread.
#include <cstdint>
#include <mutex>
#include <string>

#include "pfe/canswerscheduler.h"
#include "pfe/cuartoutputpoint.h"

namespace PFE {

class CEmbroideryModuleNGOutputPoint : public CUartOutputPoint::CStreamWriter,
                                       public CUartOutputPoint::CStreamReader,
                                       public CUartOutputPoint {
public:
    static constexpr uint32_t kAckDelayMs = 50;
    static constexpr uint32_t kPositionDelayMs = 100;
    static constexpr uint32_t kReleaseDelayMs = 50;

    CEmbroideryModuleNGOutputPoint();
    const char* getTypeName() const override { return "EmbroideryModuleNGOutputPoint"; }
    void bindInputs() override;
    // The value of "EFControl"; with it 0 a held position answer is delivered 50 ms later.
    double evaluate() override;
    void onWritten(int32_t count) override;

    // Checksum A, taken before it is appended: the XOR of all bytes of the
    // answer except its last one. It leaves the last data byte out, which looks
    // odd, but the module answers so ('v', x_hi, x_lo, 'v' ^ x_hi) and the
    // machine checks nothing more.
    static char checksumA(const std::string& answer);
    // Checksum B: the XOR of the answer's bytes from index on.
    static char checksumB(const std::string& answer, size_t index);
    static uint8_t hoopCodeOf(double hoopType);

private:
    void handle(const std::string& command);
    void move(const std::string& command, char letter);
    void information(uint8_t record);
    std::string positionAnswer(char letter, int32_t value) const;
    void deliverNow(const std::string& bytes) { deliver(bytes.data(), static_cast<int32_t>(bytes.size())); }

    CExpression* connected_ = nullptr;
    CExpression* hoopType_ = nullptr;
    CExpression* efControl_ = nullptr;
    int32_t x_ = 0;
    int32_t y_ = 0;
    std::mutex heldLock_;
    std::string held_;
    CAnswerScheduler later_;
};

}  // namespace PFE
