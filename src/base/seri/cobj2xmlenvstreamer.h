/*
 * Declares a streamer that acts as both the output side and the serialisation context. An
 * attribute described to it as a context is passed directly to its own stream functions, which
 * spares the separate context object and the binding step that the other streamers need. The write
 * methods share the inline_ flag, which decides whether a value stands bare or gets an element of
 * its own.
 */
#pragma once
// Writes objects in the XML environment format: one element per attribute,
// lines ended by CR LF, nothing escaped. The streamer is its own context.
#include <vector>

#include "seri/ioutputstreamer.h"
#include "seri/isercontext.h"

namespace BTI {
class ITypedWriter;
}

namespace SERI {

class CObj2XMLENVStreamer : public IOutputStreamer, public ISerContext {
public:
    // Stores both pointers without taking ownership. With a null writer isGood() answers false,
    // while the writing calls fail their check.
    CObj2XMLENVStreamer(BTI::ITypedWriter* writer, std::vector<IReference*>* references);

    // writeComplexType() writes the closing tag itself, so nothing is left to do here.
    void endObject() override {}
    // The context is the streamer itself, so the pointer is good for exactly as long as the
    // streamer lives.
    ISerContext* getContext() override { return this; }
    uint32_t getPosition() override;
    bool isGood() override;
    void setPosition(uint32_t position) override;
    std::vector<IReference*>* getReferenceTable() override { return references_; }

    IOutputStreamer& flush() override;
    IOutputStreamer& writeChar(char value) override;
    IOutputStreamer& writeByteArray(const BTI::CByteArray& value) override;
    IOutputStreamer& writeBool(bool value) override;
    IOutputStreamer& writeUChar(unsigned char value) override;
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

    int32_t getUserData() override { return 2; }
    bool hasAttribute(const std::string&) override { return false; }
    // This and the next two functions pass the attribute on at once; nothing is collected or
    // sorted here, so the order of description matters.
    void addCollection(ICollectionAttribute& attribute) override { streamCollection(&attribute); }
    void addComplexAttribute(CComplexAttribute& attribute) override { streamComplexAttribute(&attribute); }
    void addSimpleAttribute(ISimpleAttribute& attribute) override { streamSimpleAttribute(&attribute); }

private:
    // The body is in the .cpp, so the template can be used only there. The callable runs at most
    // once, and not at all on an invalid writer.
    template <class F>
    void writeValue(F&& write);
    void markup(const std::string& text);
    void writeCheck();

    // True only while a simple attribute is writing its value.
    bool inline_ = false;
    std::vector<IReference*>* references_;
    BTI::ITypedWriter* writer_;
};

}  // namespace SERI
