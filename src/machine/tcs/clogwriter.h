#pragma once
// The sink of one trace record into the stored log, from any thread: the
// record's bytes are collected and handed to the log controller whole.
#include <cstddef>
#include <memory>
#include <string>

#include "bti/itypedwriter.h"
#include "seri/cbinarybufferwriter.h"

namespace TCS {

class CLogController;

class CLogWriter : public BTI::ITypedWriter {
public:
    explicit CLogWriter(CLogController* controller);
    // Hands over what was written since the last flush.
    ~CLogWriter() override;
    // From a paged pool of blocks of the class's size; another size is fatal.
    static void* operator new(std::size_t size);
    static void operator delete(void* address);

    using BTI::ITypedWriter::operator<<;
    // Hands over what was written and starts anew.
    void flush() override;
    int32_t getCurrentPos() override;
    bool isValid() override;
    ITypedWriter& operator<<(uint8_t value) override;
    ITypedWriter& operator<<(const char* value) override;
    ITypedWriter& operator<<(const BTI::CByteArray& value) override;
    ITypedWriter& operator<<(uint16_t value) override;
    ITypedWriter& operator<<(uint32_t value) override;
    ITypedWriter& operator<<(const std::string& value) override;
    ITypedWriter& operator<<(int16_t value) override;
    ITypedWriter& operator<<(int32_t value) override;
    ITypedWriter& operator<<(float value) override;
    ITypedWriter& operator<<(double value) override;
    ITypedWriter& operator<<(char value) override;
    ITypedWriter& operator<<(bool value) override;
    ITypedWriter& setCurrentPos(int32_t pos) override;
    int32_t writeRaw(const char* data, int32_t length) override;
    int32_t writeRaw(const unsigned char* data, int32_t length) override;

private:
    void handOver();

    CLogController* controller_;
    std::string bytes_;
    SERI::CBinaryBufferWriter writer_{&bytes_, nullptr, 0};
};

}  // namespace TCS
