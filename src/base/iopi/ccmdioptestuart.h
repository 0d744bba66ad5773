#pragma once
// A loop-back test of the UART "Name": sends "B" and expects it back within
// "TimeoutMs" (0: fail right after sending; negative: no limit).
#include <cstdint>
#include <memory>
#include <string>

#include "cmdi/icmd.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "iopi/iuartdevicecb.h"

namespace IOPI {

class IUartDevice;

class CCmdIOPTestUART : public CMDI::ICmd {
public:
    // Takes the line's reception on the session's thread.
    class CUARTContext : public OMReactive, public IUartDeviceCB {
    public:
        CUARTContext(CCmdIOPTestUART* command, OMThread* thread);
        ~CUARTContext() override;
        void onError(int32_t) override {}
        void onDataReceived() override;
        void onDataSent() override {}

    private:
        void check() { command_->checkReception(); }

        OMStatechartOf<CUARTContext> chart_;
        CCmdIOPTestUART* command_;
    };

    static constexpr const char* kClassName = "CCmdIOPTestUART";
    static void registerCreator();

    CCmdIOPTestUART();
    ~CCmdIOPTestUART() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void prepare() override;
    void execute() override;
    void onCancel() override;
    void onTimeout() override { fail(); }

private:
    void checkReception();

    std::string name_;
    int32_t timeoutMs_ = 1;
    std::string testText_ = "B";
    std::string received_ = " ";
    bool ready_ = false;
    bool locked_ = false;
    IUartDevice* point_ = nullptr;
    std::unique_ptr<CUARTContext> context_;
};

}  // namespace IOPI
