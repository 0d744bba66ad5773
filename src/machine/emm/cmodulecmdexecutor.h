#pragma once
// The module link: writes each CMsgEBYSendData to the UART point
// "uartEmbroidery" and publishes exactly "ResponseSize" answer bytes as
// CMsgEBYReceiveData. Requests, replies and baud-rate changes run on the
// thread that builds the executor; the point's completions only post events.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "ebyi/cmsgebyreceivedata.h"
#include "ebyi/cmsgebysenddata.h"
#include "ebyi/cmsgebysetuartdevicebaudrate.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "iopi/cuartsettings.h"
#include "iopi/iuartdevicecb.h"
#include "symi/cconfirmationtoken.h"

namespace IOPI {
class IUartDevice;
}

namespace EMM {

class evEMMUartError;
class evEMMUartReceive;

class CModuleCmdExecutor : public EBYI::CMsgEBYSendData::CMsgEBYSendDataReceiver {
public:
    // The largest answer a request may ask for: the line's receive buffer.
    static constexpr int32_t kMaxResponseSize = 4096;

    // The wrapper of the UART point.
    class CUartDevice : public EBYI::CMsgEBYSetUartDeviceBaudrate::CMsgEBYSetUartDeviceBaudrateReceiver {
    public:
        static constexpr const char* kDeviceName = "uartEmbroidery";
        static constexpr uint32_t kBaudrate = 57600;

        CUartDevice();
        // Empties the point's buffers and drops its open read.
        ~CUartDevice() override;

        // Looks the point up and starts it with the line settings; false when
        // it is held already, missing, not a UART or not ready.
        bool connect();
        // Empties the point's buffers, drops its open read and installs the
        // callback; fatal without a point or when the point does not start.
        void setCallback(IOPI::IUartDeviceCB* callback);
        // What the point's reader answers (-1 while the read stays open).
        int32_t read(char* buffer, int32_t count);
        int32_t write(const char* data, int32_t count);
        void onMsgEBYSetUartDeviceBaudrate(const EBYI::CMsgEBYSetUartDeviceBaudrate& message) override;

        bool isConnected() const { return point_ != nullptr; }
        const IOPI::CUartSettings& getSettings() const { return settings_; }

    private:
        std::string deviceName_ = kDeviceName;
        IOPI::CUartSettings settings_;
        IOPI::IUartDevice* point_ = nullptr;
    };

    // Turns the point's callbacks (on the point's thread) into events.
    class CUartCallback : public OMReactive, public IOPI::IUartDeviceCB {
    public:
        CUartCallback(CModuleCmdExecutor* executor, OMThread* thread);
        ~CUartCallback() override;

        void onError(int32_t code) override;
        void onDataReceived() override;
        void onDataSent() override {}

    private:
        CModuleCmdExecutor* executor_;
        OMStatechartOf<CUartCallback> chart_{this, "CUartCallback"};
    };

    // Fatal for a null thread.
    explicit CModuleCmdExecutor(OMThread* thread);
    ~CModuleCmdExecutor() override;

    // Starts the callback and connects the point; a failure is reported on the token.
    void initialize(SYMI::CConfirmationTokenPtr token);
    void onMsgEBYSendData(const EBYI::CMsgEBYSendData& message) override;
    virtual void onUartError(int32_t code);
    virtual void onUartDataReceived(uint32_t request);

    CUartDevice& getUartDevice() { return *uartDevice_; }
    // The request the open read belongs to (read by the point's thread).
    uint32_t getCurrentRequest() const { return request_.load(); }

private:
    EBYI::CMsgEBYReceiveData::CMsgEBYReceiveDataSender sender_;
    // The buffer of the open read: kept until the point has let go of that read.
    std::unique_ptr<std::string> responseBuffer_;
    std::string requestData_;
    std::atomic<uint32_t> request_{0};
    std::unique_ptr<CUartCallback> uartCallback_;
    std::unique_ptr<CUartDevice> uartDevice_;
};

}  // namespace EMM
