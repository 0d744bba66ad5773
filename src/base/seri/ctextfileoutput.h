#pragma once
// Writes an object file, or into a typed writer the caller has: mode 1 text,
// 2 XML environment inside "root", 3 binary; mode 0 chooses by the name's
// ending ("xml", then "txt", else binary). The file is complete once the
// object is destroyed.
#include <memory>
#include <string>
#include <vector>

#include "mmu/cgenericrcptr.h"
#include "seri/ioutputstreamer.h"

namespace BTI {
class ITypedWriter;
}

namespace SERI {

class CBufferedFileWriter;

class CTextFileOutput : public IOutputStreamer {
public:
    CTextFileOutput(const std::string& path, int32_t mode);
    CTextFileOutput(int32_t location, const std::string& path, int32_t mode);
    // The writer must be present and good; mode 0 counts as binary.
    CTextFileOutput(const MMU::CGenericRcPtr<BTI::ITypedWriter>& writer, int32_t mode);
    ~CTextFileOutput() override;
    // For a file the output opened itself: ends the document and closes the
    // file; true when everything written is in it. Nothing is written afterwards.
    bool close();

    // The mode that a name's ending selects.
    static int32_t modeForName(const std::string& name);

    bool isGood() override;
    int32_t getState() override;
    std::vector<IReference*>* getReferenceTable() override { return &references_; }
    void endObject() override;
    ISerContext* getContext() override;
    uint32_t getPosition() override;
    void setPosition(uint32_t position) override;

    IOutputStreamer& flush() override;
    IOutputStreamer& writeChar(char value) override;
    IOutputStreamer& writeByteArray(const BTI::CByteArray& value) override;
    IOutputStreamer& writeBool(bool value) override;
    IOutputStreamer& writeUChar(unsigned char value) override;
    IOutputStreamer& writeUChars(const unsigned char* values, size_t count) override;
    IOutputStreamer& writeComplexAttribute(CComplexAttribute* attribute) override;
    IOutputStreamer& writeString(const std::string& value) override;
    IOutputStreamer& writeDouble(double value) override;
    IOutputStreamer& writeFloat(float value) override;
    IOutputStreamer& writeLong(int32_t value) override;
    IOutputStreamer& writeULong(uint32_t value) override;
    IOutputStreamer& writeShort(int16_t value) override;
    IOutputStreamer& writeUShort(uint16_t value) override;
    IOutputStreamer& writeSimpleAttribute(ISimpleAttribute* attribute) override;
    IOutputStreamer& writeCollection(ICollectionAttribute* collection) override;
    IOutputStreamer& writeComplexType(IComplexType* object) override;
    int32_t writeBytes(const char* data, int32_t length) override;

private:
    void open(int32_t location, const std::string& path);
    void makeStreamer();
    IOutputStreamer& format();

    int32_t mode_;
    MMU::CGenericRcPtr<BTI::ITypedWriter> writer_;
    CBufferedFileWriter* file_ = nullptr;  // writer_, when the output opened the file
    std::unique_ptr<IOutputStreamer> format_;
    std::vector<IReference*> references_;
};

}  // namespace SERI
