#pragma once
// Collects the values an owner writes on a port; each flush with something
// written hands the bytes to the port's sender as one record. Releasing the
// writer flushes.
#include <cstdint>
#include <string>

#include "bti/itypedwriter.h"
#include "seri/cbinarybufferwriter.h"

namespace SPDI {
class IProtokollCB;
}

namespace SPDS {

class CSpdSender;

class CSpdWriter : public BTI::ITypedWriter {
public:
    CSpdWriter(uint8_t port, SPDI::IProtokollCB* callback, CSpdSender* sender);
    ~CSpdWriter() override;

    using BTI::ITypedWriter::operator<<;
    void flush() override;
    int32_t getCurrentPos() override { return out_.getCurrentPos(); }
    bool isValid() override { return out_.isValid(); }
    ITypedWriter& operator<<(uint8_t value) override { return put(value); }
    ITypedWriter& operator<<(const char* value) override { return put(value); }
    ITypedWriter& operator<<(const BTI::CByteArray& value) override { return put(value); }
    ITypedWriter& operator<<(uint16_t value) override { return put(value); }
    ITypedWriter& operator<<(uint32_t value) override { return put(value); }
    ITypedWriter& operator<<(const std::string& value) override { return put(value); }
    ITypedWriter& operator<<(int16_t value) override { return put(value); }
    ITypedWriter& operator<<(int32_t value) override { return put(value); }
    ITypedWriter& operator<<(float value) override { return put(value); }
    ITypedWriter& operator<<(double value) override { return put(value); }
    ITypedWriter& operator<<(char value) override { return put(value); }
    ITypedWriter& setCurrentPos(int32_t pos) override;
    int32_t writeRaw(const char* data, int32_t length) override { return out_.writeRaw(data, length); }
    int32_t writeRaw(const unsigned char* data, int32_t length) override { return out_.writeRaw(data, length); }

private:
    template <typename T>
    ITypedWriter& put(const T& value) {
        out_ << value;
        return *this;
    }

    uint8_t port_;
    SPDI::IProtokollCB* callback_;
    CSpdSender* sender_;
    std::string record_;
    // Held, not derived from: it flushes itself inside some of its operations,
    // which must not cut the record.
    SERI::CBinaryBufferWriter out_{&record_, nullptr, 0};
};

}  // namespace SPDS
