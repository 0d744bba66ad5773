#pragma once
// The writer of one log-to-file row: the values become text without
// separators in a 512-byte row, which goes to the log-to-file controller when
// the writer goes.
#include <cstddef>
#include <cstdint>

#include "bti/itypedwriter.h"

namespace TCS {

class CLogToFileController;

class CLogToFileWriter : public BTI::ITypedWriter {
public:
    static constexpr int32_t kRowSize = 512;

    // fileName must outlive the writer; without controller the row is dropped.
    CLogToFileWriter(const char* fileName, CLogToFileController* controller);
    ~CLogToFileWriter() override;
    // From a paged pool of blocks of the class's size; another size is fatal.
    static void* operator new(std::size_t size);
    static void operator delete(void* address);

    void flush() override {}
    int32_t getCurrentPos() override { return 0; }
    bool isValid() override { return true; }
    ITypedWriter& operator<<(uint8_t value) override;
    // When it does not fit: "Buffer full!" if that fits, otherwise nothing.
    ITypedWriter& operator<<(const char* value) override;
    // Fatal: a row holds text only.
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
    // Fatal.
    ITypedWriter& setCurrentPos(int32_t pos) override;
    int32_t writeRaw(const char* data, int32_t length) override;
    int32_t writeRaw(const unsigned char* data, int32_t length) override;

    const char* getRow() const { return row_; }

private:
    // Room for n more characters: the free bytes minus n stay above 0.
    bool hasRoom(int32_t n) const { return kRowSize - length_ - n > 0; }
    void append(const char* text, int32_t length);
    void appendInteger(int32_t value);

    char row_[kRowSize];
    int32_t length_ = 0;
    const char* fileName_;
    CLogToFileController* controller_;
};

}  // namespace TCS
