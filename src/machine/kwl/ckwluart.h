#pragma once
// The add-on device link on its UART point: opens the line, reads packages
// byte-exactly (start byte, small header, extended header, payload), keeps the
// device alive with pings, decides whether it is connected and writes the
// packages addressed to it. Runs on the manager's thread; the line's callbacks
// only post events.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "iopi/iuartdevicecb.h"
#include "kwli/cmsgkwlappconnected.h"
#include "kwli/cmsgkwlpackage.h"

namespace IOPI {
class IStreamReader;
class IStreamWriter;
class IUartDevice;
}  // namespace IOPI

namespace KWL {

class CKWLUART : public OMReactive,
                 public IOPI::IUartDeviceCB,
                 public KWLI::CMsgKWLPackage::CMsgKWLPackageReceiver,
                 public KWLI::CMsgKWLPackage::CMsgKWLPackageSender,
                 public KWLI::CMsgKWLAppConnected::CMsgKWLAppConnectedSender {
public:
    static constexpr int32_t kBufferSize = 20000;
    static constexpr uint32_t kBaudrate = 115200;
    // Packages waiting to be written; a further one is dropped.
    static constexpr size_t kMaxPending = 32;
    static constexpr const char* kAppName = "vn";

    CKWLUART(std::string pointName, OMThread* thread);
    ~CKWLUART() override;

    // Looks the point up when it is not known yet, then initialises and starts
    // it; answers whether it is known.
    bool initializeUart();
    // Posts evKWLStart once (until stop); stop posts evKWLStop after a start.
    void start();
    void stop();

    void onError(int32_t code) override;
    void onDataReceived() override;
    void onDataSent() override;
    void onMsgKWLPackage(const KWLI::CMsgKWLPackage& message) override;

    const char* getState() const { return chart_.getCurrentStateName(""); }
    size_t getPendingCount() const { return pending_.size(); }

private:
    void armReceive(int32_t phase);
    void onReceived();
    void onSent();
    void sendNextPackage();
    bool sendPing(bool reset);
    bool enqueue(const KWLI::CKWLPackagePtr& package);
    void restartReceiver();
    void openUart();
    void closeUart();
    void onStreamError(int32_t code);
    // Posts an event that outside input causes; a refusal is traced, not fatal.
    void postFromLine(IExfEvent* event, const char* what);

    bool startRequested_ = false;
    bool running_ = false;
    std::string pointName_;
    std::deque<KWLI::CKWLPackagePtr> pending_;
    std::vector<char> payload_;
    std::array<uint8_t, 8> header_;
    int32_t phase_ = 0;
    std::vector<char> sendBuffer_;
    IOPI::IStreamReader* reader_ = nullptr;
    IOPI::IStreamWriter* writer_ = nullptr;
    IOPI::IUartDevice* device_ = nullptr;
    OMStatechartOf<CKWLUART> chart_{this, "CKWLUART"};
};

}  // namespace KWL
