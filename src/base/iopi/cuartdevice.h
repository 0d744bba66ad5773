#pragma once
// One-at-a-time reads and writes on a UART point for a client on its own
// thread: the point's completions are turned into events and the client's
// callback runs on the device's thread.
#include <cstdint>
#include <string>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "iopi/iuartdevicecb.h"

namespace IOPI {

class IStreamReader;
class IStreamWriter;
class IUartDevice;

class CUartDevice : public OMReactive, public IUartDeviceCB {
public:
    // What read and write answer when the device holds no point: nothing was
    // requested and no callback will follow.
    static constexpr int32_t kNoLine = INT32_MIN;

    class CUartDeviceReadCB {
    public:
        virtual ~CUartDeviceReadCB() = default;
        char* getBuffer() const { return buffer_; }
        void setBuffer(char* buffer) { buffer_ = buffer; }
        int32_t getCount() const { return count_; }
        void setCount(int32_t count) { count_ = count; }
        // On the device's thread once the read is complete.
        virtual void onDataRead() = 0;

    private:
        char* buffer_ = nullptr;
        int32_t count_ = 0;
    };

    class CUartDeviceWriteCB {
    public:
        virtual ~CUartDeviceWriteCB() = default;
        int32_t getCount() const { return count_; }
        void setCount(int32_t count) { count_ = count; }
        const char* getData() const { return data_; }
        void setData(const char* data) { data_ = data; }
        // On the device's thread once the bytes are sent.
        virtual void onDataWritten() = 0;

    private:
        int32_t count_ = 0;
        const char* data_ = nullptr;
    };

    CUartDevice(const std::string& name, OMThread* thread);
    explicit CUartDevice(OMThread* thread);
    // Stops and unlocks a held point.
    ~CUartDevice() override;

    // Starts the behaviour (once), acquires and locks the point on first use,
    // and restarts it.
    void start();
    // What the stream reader answers (-1 while the request is pending); a
    // second read while one is busy is fatal; kNoLine without a point.
    int32_t read(char* buffer, int32_t count, CUartDeviceReadCB* callback);
    // What the stream writer answers; a second write while one is busy is
    // fatal; kNoLine without a point.
    int32_t write(const char* data, int32_t count, CUartDeviceWriteCB* callback);
    void cancelRead();
    void cancelWrite();
    // Leaves the point (no callback, stopped); it stays locked by this device.
    void close();
    bool hasPoint() const { return point_ != nullptr; }
    const std::string& getName() const { return name_; }

    void onError(int32_t) override {}
    void onDataReceived() override;
    void onDataSent() override;

private:
    void acquire();
    void restartPoint();
    void completeRead();
    void completeWrite();
    void traceBytes(const char* direction, const char* bytes, int32_t count) const;

    OMStatechartOf<CUartDevice> chart_;
    std::string name_;
    CUartDeviceReadCB* readCB_ = nullptr;
    bool readBusy_ = false;
    CUartDeviceWriteCB* writeCB_ = nullptr;
    bool writeBusy_ = false;
    IUartDevice* point_ = nullptr;
    IStreamReader* reader_ = nullptr;
    IStreamWriter* writer_ = nullptr;
};

}  // namespace IOPI
