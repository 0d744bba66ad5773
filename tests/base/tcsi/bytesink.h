/*
 * Records what is written through the typed writer interface, so that a test can compare it with a
 * vector of expected bytes. The sink appends to a vector it does not own, which has to outlive it,
 * and puts neither type marks nor separators between values.
 */
#pragma once
// Test sink: little-endian binary encoding into a byte vector, as the host
// port's and the log's writers encode values; expected bytes are built with
// le32, str (a 16-bit length and the characters) and cat.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "bti/cbytearray.h"
#include "bti/itypedwriter.h"

namespace tcsi_tests {

class ByteSink : public BTI::ITypedWriter {
public:
    explicit ByteSink(std::vector<uint8_t>* out) : out_(out) {}
    ~ByteSink() override { ++*finished(); }
    // Counts destroyed sinks over the whole run. Nothing here resets the count, so a test has to
    // compare it with the value it had before.
    static int* finished() {
        static int count = 0;
        return &count;
    }

    void flush() override {}
    int32_t getCurrentPos() override { return static_cast<int32_t>(out_->size()); }
    bool isValid() override { return true; }
    ITypedWriter& operator<<(uint8_t v) override { return put(&v, 1); }
    ITypedWriter& operator<<(const char* v) override { return *this << std::string(v); }
    ITypedWriter& operator<<(const BTI::CByteArray& v) override {
        *this << v.getLength();
        return put(v.getConstData(), v.getLength());
    }
    ITypedWriter& operator<<(uint16_t v) override { return put(&v, 2); }
    ITypedWriter& operator<<(uint32_t v) override { return put(&v, 4); }
    // The length is cut to 16 bits while all characters are appended, so a string has to stay
    // below 65536 characters for the two to agree; str has the same limit.
    ITypedWriter& operator<<(const std::string& v) override {
        *this << static_cast<uint16_t>(v.size());
        return put(v.data(), v.size());
    }
    ITypedWriter& operator<<(int16_t v) override { return put(&v, 2); }
    ITypedWriter& operator<<(int32_t v) override { return put(&v, 4); }
    ITypedWriter& operator<<(float v) override { return put(&v, 4); }
    ITypedWriter& operator<<(double v) override { return put(&v, 8); }
    ITypedWriter& operator<<(char v) override { return put(&v, 1); }
    // A bool takes two bytes, so true is written as 01 00.
    ITypedWriter& operator<<(bool v) override { return *this << static_cast<int16_t>(v ? 1 : 0); }
    // The sink can only append, so a request to move is ignored.
    ITypedWriter& setCurrentPos(int32_t) override { return *this; }
    int32_t writeRaw(const char* d, int32_t n) override {
        put(d, static_cast<size_t>(n));
        return n;
    }
    int32_t writeRaw(const unsigned char* d, int32_t n) override {
        put(d, static_cast<size_t>(n));
        return n;
    }

private:
    // Copies the bytes as they lie in memory. The output is therefore little-endian only on a
    // little-endian machine, whereas le32 and str produce that order by shifting.
    ITypedWriter& put(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        out_->insert(out_->end(), b, b + n);
        return *this;
    }
    std::vector<uint8_t>* out_;
};

inline std::vector<uint8_t> le32(uint32_t v) {
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

// For example, "abc" gives 03 00 61 62 63.
inline std::vector<uint8_t> str(const std::string& s) {
    std::vector<uint8_t> out{uint8_t(s.size()), uint8_t(s.size() >> 8)};
    out.insert(out.end(), s.begin(), s.end());
    return out;
}

inline std::vector<uint8_t> cat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace tcsi_tests
