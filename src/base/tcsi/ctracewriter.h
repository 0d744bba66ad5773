#pragma once
// Writer of one binary trace record into a sink writer: header (source id,
// level, category, thread id, time), then each value behind its tag, then the
// end byte when the writer ends.
#include <cstddef>
#include <cstdint>

#include "bti/itypedwriter.h"
#include "mmu/cgenericrcptr.h"
#include "tcsi/ctracecontrollerref.h"

namespace TCSI {

class CTraceWriter : public BTI::ITypedWriter {
public:
    using Sink = MMU::CGenericRcPtr<BTI::ITypedWriter>;

    enum ETag : int8_t {
        TAG_BOOL = 0,
        TAG_BYTES = 1,
        TAG_INT8 = 2,
        TAG_UINT8 = 3,
        TAG_STRING = 4,
        TAG_DOUBLE = 5,
        TAG_FLOAT = 6,
        TAG_INT32 = 7,
        TAG_INT16 = 8,
        TAG_UINT32 = 9,
        TAG_UINT16 = 10,
        TAG_END = 11,
    };

    // The record of the calling thread.
    CTraceWriter(uint32_t sourceId, int32_t level, int32_t category, Sink sink);
    // The record of the given thread (the assertion record).
    CTraceWriter(uint32_t sourceId, uint32_t threadId, int32_t level, int32_t category, Sink sink);
    // Writes the end byte and hands the record over by dropping the sink.
    ~CTraceWriter() override;
    // From a paged pool of blocks of the class's size; another size is fatal.
    static void* operator new(std::size_t size);
    static void operator delete(void* address);

    // A record is ended only by destruction: flushing is a broken precondition.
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
    // Raw blocks travel in the byte-array form (tag 1, 16-bit length, bytes),
    // the one form a record reader understands; at most 65,535 bytes are taken.
    int32_t writeRaw(const char* data, int32_t length) override;
    int32_t writeRaw(const unsigned char* data, int32_t length) override;

private:
    void writeHeader(uint32_t sourceId, uint32_t threadId, int32_t level, int32_t category);
    void tag(ETag t);

    // Held to the end of the record, whose sink may be the controller's.
    CTraceControllerRef controller_;
    Sink sink_;
};

}  // namespace TCSI
