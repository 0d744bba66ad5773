#pragma once
// Console writer: the values of one record in text form on one line of the
// standard output. The line is collected in the writer and printed whole,
// under the console lock, when the writer ends (or is flushed), so records of
// different threads never interleave and no lock is held while values are
// streamed or across threads.
#include <string>

#include "bti/itypedwriter.h"

namespace TCSI {

class CStdOutWriter : public BTI::ITypedWriter {
public:
    CStdOutWriter();
    ~CStdOutWriter() override;

    // Ends the line and prints it.
    void flush() override;
    int32_t getCurrentPos() override { return 0; }
    bool isValid() override { return true; }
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
    ITypedWriter& setCurrentPos(int32_t) override { return *this; }
    int32_t writeRaw(const char* data, int32_t length) override;
    int32_t writeRaw(const unsigned char* data, int32_t length) override;

private:
    void printLine();
    std::string line_;
};

}  // namespace TCSI
