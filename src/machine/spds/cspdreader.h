#pragma once
// A received record, joined from the payloads of its datagrams, read with
// the binary encoding of the binary buffer reader.
#include <cstdint>
#include <string>

#include "bti/itypedreader.h"
#include "seri/cbinarybufferreader.h"

namespace SPDS {

class CSpdReader : public BTI::ITypedReader {
public:
    CSpdReader(const char* data, int32_t length);
    // Takes the joined record over.
    explicit CSpdReader(std::string&& record);

    // Appends the next fragment; reading starts again at the beginning.
    void append(const char* data, int32_t length);
    int32_t getLength() const { return static_cast<int32_t>(record_.size()); }
    // Bytes behind the read position.
    int32_t getRemaining() const { return in_.getRemaining(); }

    using BTI::ITypedReader::operator>>;
    int32_t getCurrentPos() override { return in_.getCurrentPos(); }
    bool isValid() override { return in_.isValid(); }
    ITypedReader& operator>>(uint8_t& value) override { return get(value); }
    ITypedReader& operator>>(BTI::CByteArray& value) override { return get(value); }
    ITypedReader& operator>>(uint16_t& value) override { return get(value); }
    ITypedReader& operator>>(uint32_t& value) override { return get(value); }
    ITypedReader& operator>>(std::string& value) override { return get(value); }
    ITypedReader& operator>>(int16_t& value) override { return get(value); }
    ITypedReader& operator>>(int32_t& value) override { return get(value); }
    ITypedReader& operator>>(float& value) override { return get(value); }
    ITypedReader& operator>>(double& value) override { return get(value); }
    ITypedReader& operator>>(char& value) override { return get(value); }
    int32_t readRaw(char* data, int32_t length) override { return in_.readRaw(data, length); }
    int32_t readRaw(unsigned char* data, int32_t length) override { return in_.readRaw(data, length); }
    ITypedReader& setCurrentPos(int32_t pos) override;

private:
    template <typename T>
    ITypedReader& get(T& value) {
        in_ >> value;
        return *this;
    }

    std::string record_;
    SERI::CBinaryBufferReader in_;
};

}  // namespace SPDS
