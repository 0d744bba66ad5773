/*
 * Declares a streamer that pairs a typed writer with a serialisation context of its own. One
 * constructor ties that context to this object; the other ties it to an outer streamer, so that
 * this class can serve as the inner part of a wrapper. The write methods return the streamer
 * itself, which lets calls be chained.
 */
#pragma once
// Writes objects in the binary object format: no names, attributes in the
// order of their description, little-endian values.
#include <vector>

#include "seri/cscontext.h"
#include "seri/ioutputstreamer.h"

namespace BTI {
class ITypedWriter;
}

namespace SERI {

class CObj2ByteStream : public IOutputStreamer {
public:
    // Both pointers are stored without taking ownership, so the writer must outlive the streamer's
    // use. A null writer is accepted here but fails the check at the first value written.
    CObj2ByteStream(BTI::ITypedWriter* writer, std::vector<IReference*>* references);
    // The context streams through outer, which forwards back to this streamer.
    CObj2ByteStream(BTI::ITypedWriter* writer, IStreamer* outer, std::vector<IReference*>* references);

    // Objects carry no end mark in this format, so there is nothing to emit.
    void endObject() override {}
    ISerContext* getContext() override { return &context_; }
    uint32_t getPosition() override;
    bool isGood() override;
    void setPosition(uint32_t position) override;
    // Hands out the caller's own table, not a copy; the write methods of this class neither read
    // nor fill it.
    std::vector<IReference*>* getReferenceTable() override { return references_; }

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

protected:
    bool writerGood();
    // Runs last in the composite writes. Unlike writerGood(), it lets a null writer pass without a
    // failed check.
    void writeCheck();

    CSContext context_;
    std::vector<IReference*>* references_;
    BTI::ITypedWriter* writer_;
};

}  // namespace SERI
