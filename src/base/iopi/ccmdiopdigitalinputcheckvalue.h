#pragma once
// Succeeds when the digital input "Name" reads "Value"; otherwise, unless
// "TimeoutMs" is 0, polls it every "PollingTimeMs" until it does or "TimeoutMs"
// has passed (a negative "TimeoutMs" polls without end).
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"

namespace IOPI {

class IDigitalInput;

class CCmdIOPDigitalInputCheckValue : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdIOPDigitalInputCheckValue";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void prepare() override;
    void onTimeout() override;

private:
    bool matches();

    int32_t timeoutMs_ = 0;
    std::string name_;
    int32_t value_ = 0;
    int32_t pollingTimeMs_ = 0;
    IDigitalInput* point_ = nullptr;
    int64_t waitedMs_ = 0;
};

}  // namespace IOPI
