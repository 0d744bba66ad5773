#pragma once
// Reads one frame of thread-tension samples from the UART "UartDeviceName"
// (values closed by a zero byte, the frame by a line feed; sample k stands for
// the position 210 + 2.5 k), writes the means of two windows of the frame to
// "Window1Variable" and "Window2Variable", and replays the frame through the
// three trace variables. A window outside the frame fails the command.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "cmdi/icmd.h"
#include "iopi/cuartdevice.h"

namespace IOPI {

class CCmdIOPUartReadAndAnalyseThreadTension : public CMDI::ICmd, public CUartDevice::CUartDeviceReadCB {
public:
    static constexpr const char* kClassName = "CCmdIOPUartReadAndAnalyseThreadTension";
    static void registerCreator();

    // The samples a window covers: from start, count of them.
    struct Window {
        int32_t start;
        int32_t count;
        bool holds(int32_t k) const { return k >= start && k < start + count; }
    };
    static Window windowOf(int32_t position, int32_t size);

    CCmdIOPUartReadAndAnalyseThreadTension();
    ~CCmdIOPUartReadAndAnalyseThreadTension() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void prepare() override;
    void execute() override;
    void onCancel() override;
    void onDataRead() override;

private:
    void makeDevice();
    void requestByte();
    void store(double value);
    // False (after a level-2 record) when a window lies outside the frame.
    bool analyse();
    void replay();

    std::string deviceName_;
    int32_t window1_ = 0;
    int32_t window1Size_ = 0;
    std::string window1Variable_;
    int32_t window2_ = 0;
    int32_t window2Size_ = 0;
    std::string window2Variable_;
    std::string actualValueTraceVariable_;
    std::string window1TraceVariable_;
    std::string window2TraceVariable_;
    int32_t frameSize_ = 0;

    std::unique_ptr<CUartDevice> device_;
    std::string text_;
    char received_ = 0;
    std::deque<double> samples_;
};

}  // namespace IOPI
