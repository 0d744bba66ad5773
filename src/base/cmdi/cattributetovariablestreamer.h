#pragma once
// Stores attribute values into the session variables their aliases name.
#include <string>

#include "seri/ioutputstreamer.h"

namespace CMDI {

class ICmd;

class CAttributeToVariableStreamer : public SERI::IOutputStreamer {
public:
    // The command must be attached to a session (fatal otherwise, at the first write).
    explicit CAttributeToVariableStreamer(ICmd* command);

    bool isOk() const { return ok_; }
    const std::string& getErrorText() const { return errorText_; }

    // Writes the attribute's value as a double into the variable of its alias
    // (the variable store is created when missing).
    SERI::IOutputStreamer& writeSimpleAttribute(SERI::ISimpleAttribute* attribute) override;

    void endObject() override {}
    SERI::ISerContext* getContext() override { return nullptr; }
    uint32_t getPosition() override { return 0; }
    bool isGood() override { return true; }

    SERI::IOutputStreamer& flush() override { return *this; }
    SERI::IOutputStreamer& writeChar(char value) override;
    SERI::IOutputStreamer& writeByteArray(const BTI::CByteArray& value) override;
    SERI::IOutputStreamer& writeBool(bool value) override;
    SERI::IOutputStreamer& writeUChar(unsigned char value) override;
    SERI::IOutputStreamer& writeComplexAttribute(SERI::CComplexAttribute* attribute) override;
    SERI::IOutputStreamer& writeString(const std::string& value) override;
    SERI::IOutputStreamer& writeDouble(double value) override;
    SERI::IOutputStreamer& writeFloat(float value) override;
    SERI::IOutputStreamer& writeLong(int32_t value) override;
    SERI::IOutputStreamer& writeULong(uint32_t value) override;
    SERI::IOutputStreamer& writeShort(int16_t value) override;
    SERI::IOutputStreamer& writeUShort(uint16_t value) override;
    SERI::IOutputStreamer& writeCollection(SERI::ICollectionAttribute* collection) override;
    SERI::IOutputStreamer& writeComplexType(SERI::IComplexType* object) override;
    int32_t writeBytes(const char* data, int32_t length) override;

private:
    SERI::IOutputStreamer& store(double value);
    SERI::IOutputStreamer& refuse(const char* text);

    ICmd* command_;
    bool ok_ = false;
    std::string errorText_;
    std::string variable_;
};

}  // namespace CMDI
