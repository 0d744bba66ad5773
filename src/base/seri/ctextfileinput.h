#pragma once
// Reads an object file, or from a typed reader the caller has, in the format
// of its mode (see CTextFileOutput).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mmu/cgenericrcptr.h"
#include "seri/iinputstreamer.h"

namespace BTI {
class ITypedReader;
}

namespace SERI {

class CTraceFileScope;

class CTextFileInput : public IInputStreamer {
public:
    // The reader's own bound of a whole file.
    static constexpr int32_t kNoLimit = 64 * 1024 * 1024;

    CTextFileInput(const std::string& path, int32_t mode);
    // A file above the limit (bytes) is not read: the input is not good and
    // getRefusedSize gives its size.
    CTextFileInput(const std::string& fileName, const std::string& directory, int32_t mode, bool flag,
                   int32_t limit = kNoLimit);
    // Mode 1 text, 2 XML environment, any other binary.
    CTextFileInput(const MMU::CGenericRcPtr<BTI::ITypedReader>& reader, int32_t mode);
    ~CTextFileInput() override;

    bool isGood() override;
    // The size of a file not read for being above the limit, else 0.
    int64_t getRefusedSize() const { return refusedSize_; }
    int32_t getState() override;
    uint32_t getPosition() override;
    void setPosition(uint32_t position) override;
    std::vector<IReference*>* getReferenceTable() override { return &references_; }
    void endObject() override;
    ISerContext* getContext() override;

    IInputStreamer& readChar(char& value) override;
    IInputStreamer& readByteArray(BTI::CByteArray& value) override;
    IInputStreamer& readFloat(float& value) override;
    IInputStreamer& readUShort(uint16_t& value) override;
    IInputStreamer& readULong(uint32_t& value) override;
    IInputStreamer& readString(std::string& value) override;
    IInputStreamer& readShort(int16_t& value) override;
    IInputStreamer& readLong(int32_t& value) override;
    IInputStreamer& readDouble(double& value) override;
    IInputStreamer& readUChar(unsigned char& value) override;
    IInputStreamer& readBool(bool& value) override;
    IInputStreamer& readComplexAttribute(CComplexAttribute* attribute) override;
    IInputStreamer& readCollection(ICollectionAttribute* collection) override;
    IInputStreamer& readSimpleAttribute(ISimpleAttribute* attribute) override;
    IInputStreamer& readComplexType(IComplexType* object) override;
    IInputStreamer& readObject(ISerializable* object) override;
    int32_t readBytes(char* buffer, int32_t length) override;

private:
    void open(const std::string& fileName, const std::string& directory, int32_t limit = kNoLimit);
    void makeStreamer();
    bool forwarding() { return format_ != nullptr && getState() == eGood; }

    // Names the file in every record while it is read; ends last.
    std::unique_ptr<CTraceFileScope> fileScope_;
    MMU::CGenericRcPtr<BTI::ITypedReader> reader_;
    int32_t mode_;
    std::unique_ptr<IInputStreamer> format_;
    std::vector<IReference*> references_;
    int64_t refusedSize_ = 0;
};

}  // namespace SERI
