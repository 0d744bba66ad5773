#pragma once
// Typed reader of a file: a binary reader over the open file in mode 3, else
// a text reader over the whole file read into memory.
#include <cstdint>
#include <memory>
#include <string>

#include "bti/itypedreader.h"

namespace SERI {

class CBufferedFileReader : public BTI::ITypedReader {
public:
    // Files above this size are not read into memory.
    static constexpr int32_t MAX_WHOLE_FILE = 64 * 1024 * 1024;

    // A bare name holding "|" names an archive member; a path on drive "V:",
    // or one that cannot be opened, is looked up by its bare name. A file above
    // the limit is not read (in any mode); above a limit of the caller's own,
    // the caller says why.
    CBufferedFileReader(const std::string& fileName, const std::string& directory, int32_t mode, bool flag = false,
                        int32_t limit = MAX_WHOLE_FILE);
    ~CBufferedFileReader() override;

    using BTI::ITypedReader::operator>>;
    int32_t getCurrentPos() override;
    bool isValid() override { return inner_ != nullptr && inner_->isValid(); }
    // The size of a file not read for being above the limit, else 0.
    int64_t getRefusedSize() const { return refusedSize_; }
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
    BTI::ITypedReader& inner();

    std::unique_ptr<char[]> buffer_;
    std::unique_ptr<BTI::ITypedReader> inner_;
    int64_t refusedSize_ = 0;
};

}  // namespace SERI
