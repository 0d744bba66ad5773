#pragma once
// In-memory protocol ports for the tests of port owners, without the serial
// protocol underneath. ProtocolPort keeps the records its owner writes for the
// test, and the test feeds records into it, which calls the owner's
// onReceived. FakeSerialProtokollMGR opens such ports; the callbacks come on
// the thread of the test's call (the real protocol calls from its own thread).
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "fatal/assertionfailed.h"
#include "seri/cbinarybufferreader.h"
#include "seri/crecordwriter.h"
#include "spdi/iprotokollcb.h"
#include "spdi/iprotokollport.h"
#include "spdi/iserialprotokollmgr.h"

namespace testsupport {

class ProtocolPort : public SPDI::IProtokollPort {
public:
    // What a flushed record gets: onSent at once, onConnectionFailed at once, or
    // nothing until the test calls completeSent / failSent.
    enum class Outcome { Sent, Failed, Deferred };

    ProtocolPort(uint8_t number, SPDI::IProtokollCB* callback) : IProtokollPort(number, callback) {}

    MMU::CGenericRcPtr<BTI::ITypedReader> getReader() override {
        ERecord kind = ERecord::eWhole;
        return takeRecord(kind);
    }
    MMU::CGenericRcPtr<BTI::ITypedReader> takeRecord(ERecord& kind) override {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        kind = ERecord::eWhole;
        if (received_.empty()) return MMU::CGenericRcPtr<BTI::ITypedReader>();
        auto [record, received] = std::move(received_.front());
        received_.pop_front();
        kind = received;
        return MMU::CGenericRcPtr<BTI::ITypedReader>(new Reader(std::move(record)));
    }

    MMU::CGenericRcPtr<BTI::ITypedWriter> getWriter() override {
        return MMU::CGenericRcPtr<BTI::ITypedWriter>(new Writer(*this));
    }

    // Queues the record (or, as the protocol's port may hand it, only its head)
    // and calls the owner's onReceived (under the port's lock, as the protocol does).
    void feed(std::string record, ERecord kind = ERecord::eWhole) {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        received_.emplace_back(std::move(record), kind);
        getCallback()->onReceived();
    }
    // A record of 32-bit little-endian integers, as the control port carries them.
    void feedInts(const std::vector<int32_t>& values) {
        std::string record;
        for (int32_t v : values) record.append(reinterpret_cast<const char*>(&v), sizeof v);
        feed(std::move(record));
    }
    // The owner's onStreamError, as when the host connection is lost.
    void loseStream() { getCallback()->onStreamError(); }
    // The size above which the owner takes records by their heads (0: it never
    // asked), and the size of those heads.
    void keepHeadsAbove(int32_t limit, int32_t head) override {
        headLimit_ = limit;
        headBytes_ = head;
    }
    int32_t headLimit() const { return headLimit_; }
    // The deferred records.
    int32_t getRecordsOnTheirWay() const override {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        return deferred_;
    }
    int32_t headBytes() const { return headBytes_; }

    void setOutcome(Outcome outcome) {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        outcome_ = outcome;
    }
    // Completes the oldest deferred record: onSent or onConnectionFailed. False when none waits.
    bool completeSent() { return completeDeferred(true); }
    bool failSent() { return completeDeferred(false); }

    // The records written so far, oldest first; taking them empties the list.
    std::vector<std::string> takeWritten() {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        std::vector<std::string> records(written_.begin(), written_.end());
        written_.clear();
        return records;
    }
    std::size_t writtenCount() {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        return written_.size();
    }
    std::size_t waitingCount() {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        return received_.size();
    }

private:
    struct Bytes {
        std::string bytes;
    };
    // The record's bytes live before the binary reader that reads them.
    class Reader : private Bytes, public SERI::CBinaryBufferReader {
    public:
        explicit Reader(std::string record)
            : Bytes{std::move(record)}, CBinaryBufferReader(bytes.data(), static_cast<int32_t>(bytes.size())) {}
    };
    // Each flush with something written hands one record to the port.
    class Writer : public SERI::CRecordWriter {
    public:
        explicit Writer(ProtocolPort& port) : port_(port) {}
        ~Writer() override { flush(); }

    protected:
        void recordWritten(std::string&& record) override { port_.written(std::move(record)); }

    private:
        ProtocolPort& port_;
    };

    void written(std::string record) {
        Outcome outcome;
        {
            std::lock_guard<std::recursive_mutex> lock(mutex_);
            written_.push_back(std::move(record));
            outcome = outcome_;
            if (outcome == Outcome::Deferred) ++deferred_;
        }
        if (outcome == Outcome::Sent) getCallback()->onSent();
        if (outcome == Outcome::Failed) getCallback()->onConnectionFailed();
    }

    bool completeDeferred(bool sent) {
        {
            std::lock_guard<std::recursive_mutex> lock(mutex_);
            if (deferred_ == 0) return false;
            --deferred_;
        }
        if (sent) {
            getCallback()->onSent();
        } else {
            getCallback()->onConnectionFailed();
        }
        return true;
    }

    mutable std::recursive_mutex mutex_;
    std::deque<std::pair<std::string, ERecord>> received_;
    std::deque<std::string> written_;
    Outcome outcome_ = Outcome::Sent;
    int32_t headLimit_ = 0;
    int32_t headBytes_ = 0;
    int deferred_ = 0;
};

// A serial protocol manager whose ports are ProtocolPorts. Publish it with
// SPDI::ISerialProtokollMGR::setInstance where a system manager exists, or hand
// it to the owner directly.
class FakeSerialProtokollMGR : public SPDI::ISerialProtokollMGR {
public:
    uint32_t getDefaultPriority() const override { return 12; }
    void doCreateSubSystem() override {}
    void doInitialize(SYMI::CConfirmationTokenPtr) override {}
    bool doReadConfiguration() override { return true; }
    bool doResolveRelations() override { return true; }
    void doTerminate() override {}

    SPDI::IProtokollPort* openPort(uint8_t number, SPDI::IProtokollCB* callback) override {
        std::lock_guard<std::mutex> lock(mutex_);
        TQX_CHECK(ports_.count(number) == 0);
        auto* port = new ProtocolPort(number, callback);
        ports_[number] = port;
        opened_.push_back(number);
        return port;
    }
    void closePort(SPDI::IProtokollPort*& port) override {
        std::lock_guard<std::mutex> lock(mutex_);
        TQX_CHECK(port != nullptr && ports_.count(port->getPortNumber()) == 1);
        ports_.erase(port->getPortNumber());
        closed_.push_back(port->getPortNumber());
    }

    // The open port of that number, or null.
    ProtocolPort* port(uint8_t number) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = ports_.find(number);
        return it != ports_.end() ? it->second : nullptr;
    }
    // Numbers opened and closed so far, in order.
    std::vector<uint8_t> opened() {
        std::lock_guard<std::mutex> lock(mutex_);
        return opened_;
    }
    std::vector<uint8_t> closed() {
        std::lock_guard<std::mutex> lock(mutex_);
        return closed_;
    }

private:
    std::mutex mutex_;
    std::map<uint8_t, ProtocolPort*> ports_;  // owned by their owners
    std::vector<uint8_t> opened_;
    std::vector<uint8_t> closed_;
};

}  // namespace testsupport
