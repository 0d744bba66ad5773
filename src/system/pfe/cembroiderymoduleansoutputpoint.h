#pragma once
// "EmbroideryModuleANSOutputPoint": the embroidery module of the ANS protocol
// on its UART line. Inputs "Connected", "HoopType", "EFControl" (bound, not
// used) and "FreearmAttached". Each write is one command.
#include <atomic>
#include <cstdint>
#include <string>

#include "pfe/canswerscheduler.h"
#include "pfe/cuartoutputpoint.h"

namespace PFE {

class CEmbroideryModuleANSOutputPoint : public CUartOutputPoint::CStreamWriter,
                                        public CUartOutputPoint::CStreamReader,
                                        public CUartOutputPoint {
public:
    using DriveStateSource = int32_t (*)();
    static constexpr uint32_t kSecondAckDelayMs = 100;

    CEmbroideryModuleANSOutputPoint();
    const char* getTypeName() const override { return "EmbroideryModuleANSOutputPoint"; }
    void bindInputs() override;
    void onWritten(int32_t count) override;

    static uint8_t hoopCodeOf(double hoopType);
    // The main drive's last published state, for 'D'; without a source the
    // drive counts as at rest (0).
    static void setDriveStateSource(DriveStateSource source) { driveState_.store(source); }

private:
    void handle(const std::string& command);
    uint8_t statusByte() const;
    void deliverNow(const std::string& bytes) { deliver(bytes.data(), static_cast<int32_t>(bytes.size())); }

    CExpression* connected_ = nullptr;
    CExpression* hoopType_ = nullptr;
    CExpression* efControl_ = nullptr;
    CExpression* freearm_ = nullptr;
    std::atomic<uint8_t> hoopCode_{0};
    std::atomic<bool> handshake_{false};
    CAnswerScheduler later_;
    static inline std::atomic<DriveStateSource> driveState_{nullptr};
};

}  // namespace PFE
