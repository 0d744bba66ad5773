#pragma once
// A UART line whose far end is emulator code: what the machine writes is
// handed to the peripheral inside the same write, and the peripheral's
// answers complete the machine's pending read when they have exactly its
// size. Each stream holds 4096 bytes; a write or delivery beyond that keeps
// what fits and invokes the serial-buffer-overflow handler.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <initializer_list>
#include <mutex>
#include <string>

#include "iopi/istreamreader.h"
#include "iopi/istreamwriter.h"
#include "iopi/iuartdevice.h"
#include "pfe/cexpression.h"
#include "pfe/cnumericiopoint.h"

namespace PFE {

class CUartOutputPoint : public IOPI::IUartDevice, public CExpression {
public:
    static constexpr int32_t kBufferSize = 4096;

    // The send side: the machine writes, the peripheral takes.
    class CStreamWriter : public IOPI::IStreamWriter {
    public:
        ~CStreamWriter() override;
        int32_t getPendingCount() override { return 0; }
        bool isReady() override { return true; }
        void configure(int32_t, int32_t) override {}
        // Stores what fits, tells the line's callback that data were sent, lets
        // the peripheral handle them (onWritten) and answers the count taken.
        int32_t write(const char* data, int32_t count) override;
        // The peripheral's hook, inside write with the writer's lock held.
        virtual void onWritten(int32_t count) { (void)count; }
        // Copies at most count of the bytes written and not yet taken; answers how many.
        int32_t take(char* buffer, int32_t count);
        void setReadPos(int32_t position);
        void setFill(int32_t fill);

    private:
        friend class CUartOutputPoint;
        std::array<char, kBufferSize> buffer_{};
        int32_t readPos_ = 0;
        int32_t fill_ = 0;
        CUartOutputPoint* owner_ = nullptr;
        std::recursive_mutex lock_;
    };

    // The receive side: the peripheral delivers, the machine reads.
    class CStreamReader : public IOPI::IStreamReader {
    public:
        ~CStreamReader() override;
        int32_t getPos() override { return 0; }
        bool isReady() override { return true; }
        // Copies what is there; all of it: onDataReceived and count; fewer: the
        // request stays pending (completed by a delivery of exactly count
        // bytes) and the answer is -1.
        int32_t read(char* buffer, uint32_t count) override;
        void configure(int32_t, int32_t) override {}
        // Empties the buffer and drops a pending request.
        virtual void reset();
        virtual void onRead(int32_t result) { (void)result; }
        // Forgets a pending request; the bytes stay.
        void dropRequest();
        // The peripheral's answer; answers the count given.
        int32_t deliver(const char* data, int32_t count);
        // Bytes waiting to be read.
        int32_t available();

    private:
        friend class CUartOutputPoint;
        std::array<char, kBufferSize> buffer_{};
        int32_t readPos_ = 0;
        int32_t fill_ = 0;
        char* destination_ = nullptr;
        int32_t delivered_ = 0;
        int32_t requested_ = 0;
        bool pending_ = false;
        CUartOutputPoint* owner_ = nullptr;
        std::recursive_mutex lock_;
    };

    CUartOutputPoint();
    ~CUartOutputPoint() override;

    // Answer bytes of the peripherals.
    static std::string bytesOf(std::initializer_list<int> values) {
        std::string text;
        for (int v : values) text.push_back(static_cast<char>(v));
        return text;
    }
    static std::string ack() { return std::string(1, '\x06'); }

    // The identity attributes; a subclass binds its inputs after them.
    void bindInputs() override;
    void activate() override;
    double evaluate() override { return 0.0; }

    uint32_t getRangeMax() override { return identity_->getRangeMax(); }
    uint32_t getRangeMin() override { return identity_->getRangeMin(); }
    IOPI::IStreamReader* getStreamReader() override { return reader_; }
    IOPI::IStreamWriter* getStreamWriter() override { return writer_; }
    bool setCB(IOPI::IUartDeviceCB* callback) override {
        callback_.store(callback);
        return true;
    }
    // Baud rate and framing are not emulated.
    bool setSettings(const IOPI::CUartSettings&) override { return true; }
    // Resets the reader and empties the writer.
    bool stop() override;
    bool start() override { return true; }
    bool initialize() override { return true; }

    IOPI::IUartDeviceCB* getCB() const { return callback_.load(); }
    const std::string& getPointId() const { return identity_->getPointId(); }

protected:
    void attachStreamReader(CStreamReader* reader);
    void attachStreamWriter(CStreamWriter* writer);

private:
    std::unique_ptr<CNumericIOPoint> identity_;
    CStreamReader* reader_ = nullptr;
    CStreamWriter* writer_ = nullptr;
    std::atomic<IOPI::IUartDeviceCB*> callback_{nullptr};
};

}  // namespace PFE
