#pragma once
// A typed writer that collects the values in the binary form; each flush with
// something written hands the bytes on as one record. The binary writer is
// held, not derived from: it flushes itself inside some of its operations,
// which must not cut the record. A derived writer flushes in its destructor.
#include <cstdint>
#include <string>

#include "bti/itypedwriter.h"
#include "seri/cbinarybufferwriter.h"

namespace SERI {

class CRecordWriter : public BTI::ITypedWriter {
public:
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

protected:
    // One record: the bytes written since the last one, never empty.
    virtual void recordWritten(std::string&& record) = 0;

private:
    template <typename T>
    ITypedWriter& put(const T& value) {
        out_ << value;
        return *this;
    }

    std::string record_;
    CBinaryBufferWriter out_{&record_, nullptr, 0};
};

}  // namespace SERI
