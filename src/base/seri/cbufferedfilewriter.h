#pragma once
// Typed writer into a file: values go through a binary or text buffer writer
// into a pending string that reaches the file in blocks of 32768 bytes or more.
#include <cstdint>
#include <memory>
#include <string>

#include "bti/itypedwriter.h"
#include "seri/istringbuffercb.h"

namespace FSAI {
class IWriter;
}

namespace SERI {

class CBufferedFileWriter : public BTI::ITypedWriter, public IStringBufferCB {
public:
    // The pending string goes to the file once it holds this many bytes; a raw
    // write of a binary file this large goes to the file directly.
    static constexpr int32_t kBlockBytes = 32768;

    CBufferedFileWriter(const std::string& path, bool binary);
    // The location is handed to the file access layer (0: the working folder).
    CBufferedFileWriter(int32_t location, const std::string& path, bool binary);
    ~CBufferedFileWriter() override;

    using BTI::ITypedWriter::operator<<;
    void flush() override;
    // Writes out what is pending and closes the file: true when every byte is
    // in it. Nothing is written afterwards.
    bool close();
    int32_t getCurrentPos() override;
    bool isValid() override;
    ITypedWriter& operator<<(uint8_t value) override;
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

    void onBufferFull() override { flush(); }

private:
    template <class T>
    ITypedWriter& forward(const T& value);

    bool binary_;
    std::string pending_;
    std::unique_ptr<FSAI::IWriter> file_;
    std::unique_ptr<BTI::ITypedWriter> inner_;
};

}  // namespace SERI
