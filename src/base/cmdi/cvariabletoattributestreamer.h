#pragma once
// Sets a command's bound attributes from the session's variables, converting
// the double to the member's type.
#include <string>

#include "seri/iinputstreamer.h"

namespace CMDI {

class ICmd;

class CVariableToAttributeStreamer : public SERI::IInputStreamer {
public:
    explicit CVariableToAttributeStreamer(ICmd* command);

    bool isOk() const { return ok_; }
    const std::string& getErrorText() const { return errorText_; }

    // Looks the attribute's alias up among the variables (without creating
    // them), then among the script constants, and lets the attribute read the value.
    SERI::IInputStreamer& readSimpleAttribute(SERI::ISimpleAttribute* attribute) override;

    void endObject() override {}
    SERI::ISerContext* getContext() override { return nullptr; }
    uint32_t getPosition() override { return 0; }
    bool isGood() override { return true; }

    SERI::IInputStreamer& readChar(char& value) override;
    SERI::IInputStreamer& readByteArray(BTI::CByteArray& value) override;
    SERI::IInputStreamer& readFloat(float& value) override;
    SERI::IInputStreamer& readUShort(uint16_t& value) override;
    SERI::IInputStreamer& readULong(uint32_t& value) override;
    SERI::IInputStreamer& readString(std::string& value) override;
    SERI::IInputStreamer& readShort(int16_t& value) override;
    SERI::IInputStreamer& readLong(int32_t& value) override;
    SERI::IInputStreamer& readDouble(double& value) override;
    SERI::IInputStreamer& readUChar(unsigned char& value) override;
    SERI::IInputStreamer& readBool(bool& value) override;
    SERI::IInputStreamer& readComplexAttribute(SERI::CComplexAttribute* attribute) override;
    SERI::IInputStreamer& readCollection(SERI::ICollectionAttribute* collection) override;
    SERI::IInputStreamer& readComplexType(SERI::IComplexType* object) override;
    int32_t readBytes(char* buffer, int32_t length) override;

private:
    SERI::IInputStreamer& refuse(const char* text);
    SERI::IInputStreamer& accept();

    ICmd* command_;
    bool ok_ = false;
    std::string errorText_;
    double value_ = 0;
};

}  // namespace CMDI
