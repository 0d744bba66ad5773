#pragma once
// The bobbin's pulse counter: the 16-bit byte pair latched by its freeze output
// when the three points exist and come up, otherwise the counter input
// "diLtoAbCounter". Both wrap; a difference is taken the short way round.
#include <cstdint>

#include "symi/cconfirmationtoken.h"

namespace IOPI {
class IDigitalInput;
class IDigitalOutput;
}  // namespace IOPI

namespace LTONG1 {

class CBobbin {
public:
    static constexpr const char* kCounter = "diLtoAbCounter";
    static constexpr const char* kLowByte = "diUFUABCountFPGA0";
    static constexpr const char* kHighByte = "diUFUABCountFPGA1";
    static constexpr const char* kFreeze = "doUFUABCountFPGAFreeze";

    CBobbin() = default;
    // Stops the counter input when one is held.
    ~CBobbin();
    CBobbin(const CBobbin&) = delete;
    CBobbin& operator=(const CBobbin&) = delete;

    // Takes the byte pair or, without it, the counter input; a counter input
    // that is missing or does not come up fails the token. No IO-point manager
    // is fatal.
    void initialize(SYMI::CConfirmationTokenPtr token);
    // The counts since the last read (a failed read is fatal).
    int32_t getIncrements();
    bool isBytePairCounting() const { return lowByte_ != nullptr; }

private:
    int32_t lastCount_ = 0;
    IOPI::IDigitalInput* counter_ = nullptr;
    IOPI::IDigitalInput* lowByte_ = nullptr;
    IOPI::IDigitalInput* highByte_ = nullptr;
    IOPI::IDigitalOutput* freeze_ = nullptr;
    // Counts of the counter input's range (0: no wrap known).
    int64_t counterSpan_ = 0;
};

}  // namespace LTONG1
