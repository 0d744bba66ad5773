/*
 * Declares a binary reader whose state is a character window, a read pointer into it, and the file
 * offset that belongs to the window's start. The current position is computed from these three
 * without asking the file. A single flag, good_, carries validity, so a caller can do a run of
 * reads and test isValid() afterwards.
 */
#pragma once
// Typed reader of little-endian binary values from a file, through a window
// of 8192 bytes.
#include <string>

#include "bti/itypedreader.h"
#include "mmu/cgenericrcptr.h"

namespace FSAI {
class IReader;
}

namespace SERI {

class CBinaryReader : public BTI::ITypedReader {
public:
    static constexpr int32_t WINDOW = 8192;

    explicit CBinaryReader(const MMU::CGenericRcPtr<FSAI::IReader>& file);
    ~CBinaryReader() override;
    // A memberwise copy would share the raw window_ and pos_ pointers, so copying is ruled out.
    CBinaryReader(const CBinaryReader&) = delete;
    CBinaryReader& operator=(const CBinaryReader&) = delete;

    using BTI::ITypedReader::operator>>;
    // With offset_ at 8192 and pos_ 10 bytes into the window, the position is 8202.
    int32_t getCurrentPos() override { return offset_ + static_cast<int32_t>(pos_ - window_); }
    bool isValid() override { return good_; }
    ITypedReader& operator>>(uint8_t& value) override;
    ITypedReader& operator>>(BTI::CByteArray& value) override;
    ITypedReader& operator>>(uint16_t& value) override;
    ITypedReader& operator>>(uint32_t& value) override;
    ITypedReader& operator>>(std::string& value) override;
    ITypedReader& operator>>(int16_t& value) override;
    ITypedReader& operator>>(int32_t& value) override;
    ITypedReader& operator>>(float& value) override;
    ITypedReader& operator>>(double& value) override;
    ITypedReader& operator>>(char& value) override;
    ITypedReader& operator>>(bool& value) override;
    int32_t readRaw(char* data, int32_t length) override;
    int32_t readRaw(unsigned char* data, int32_t length) override;
    ITypedReader& setCurrentPos(int32_t pos) override;

private:
    bool ensure(int32_t n);
    template <class T>
    void readFixed(T& value);
    int32_t windowFill() const { return windowFill_; }

    char* window_;
    char* pos_;
    int32_t offset_ = 0;
    int32_t windowFill_ = 0;
    bool good_ = true;
    // CBufferedFileReader passes in a local pointer, so this member is what keeps the file in use
    // after that constructor returns.
    MMU::CGenericRcPtr<FSAI::IReader> file_;
    int32_t fileSize_ = 0;
};

}  // namespace SERI
