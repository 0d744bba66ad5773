#include "cmdi/cvariabletoattributestreamer.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/cmdinumeric.h"
#include "cmdi/cscriptconstants.h"
#include "cmdi/icmd.h"
#include "seri/isimpleattribute.h"

namespace CMDI {

CVariableToAttributeStreamer::CVariableToAttributeStreamer(ICmd* command) : command_(command) {}

SERI::IInputStreamer& CVariableToAttributeStreamer::readSimpleAttribute(SERI::ISimpleAttribute* attribute) {
    ok_ = false;
    errorText_.clear();
    CCmdSession* session = command_ != nullptr ? command_->getSession() : nullptr;
    CCmdSession::CVariableContext* variables = session != nullptr ? session->getVariableContext(false) : nullptr;
    if ((variables != nullptr && variables->getVariable(attribute->getAlias(), value_)) ||
        CScriptConstants::getInstance().find(attribute->getAlias(), value_)) {
        attribute->read(*this);
    } else {
        errorText_ = "Variable: " + attribute->getAlias() + " for Attribute: " + attribute->getName() + " not found";
    }
    return *this;
}

SERI::IInputStreamer& CVariableToAttributeStreamer::refuse(const char* text) {
    ok_ = false;
    errorText_ = text;
    return *this;
}

SERI::IInputStreamer& CVariableToAttributeStreamer::accept() {
    ok_ = true;
    return *this;
}

SERI::IInputStreamer& CVariableToAttributeStreamer::readBool(bool& value) {
    value = value_ != 0.0;
    return accept();
}

SERI::IInputStreamer& CVariableToAttributeStreamer::readChar(char& value) {
    value = static_cast<char>(toInt32(value_));
    return accept();
}

SERI::IInputStreamer& CVariableToAttributeStreamer::readUChar(unsigned char& value) {
    value = static_cast<unsigned char>(toInt32(value_));
    return accept();
}

SERI::IInputStreamer& CVariableToAttributeStreamer::readShort(int16_t& value) {
    value = static_cast<int16_t>(toInt32(value_));
    return accept();
}

SERI::IInputStreamer& CVariableToAttributeStreamer::readUShort(uint16_t& value) {
    value = static_cast<uint16_t>(toInt32(value_));
    return accept();
}

SERI::IInputStreamer& CVariableToAttributeStreamer::readLong(int32_t& value) {
    value = toInt32(value_);
    return accept();
}

SERI::IInputStreamer& CVariableToAttributeStreamer::readULong(uint32_t& value) {
    // The low 32 bits of the 64-bit integer: -1 gives 4294967295.
    value = static_cast<uint32_t>(static_cast<uint64_t>(toInt64(value_)));
    return accept();
}

SERI::IInputStreamer& CVariableToAttributeStreamer::readFloat(float& value) {
    value = static_cast<float>(value_);
    return accept();
}

SERI::IInputStreamer& CVariableToAttributeStreamer::readDouble(double& value) {
    value = value_;
    return accept();
}

SERI::IInputStreamer& CVariableToAttributeStreamer::readString(std::string&) { return refuse("String not supported"); }

SERI::IInputStreamer& CVariableToAttributeStreamer::readByteArray(BTI::CByteArray&) {
    return refuse("CByteArray not supported");
}

SERI::IInputStreamer& CVariableToAttributeStreamer::readComplexAttribute(SERI::CComplexAttribute*) {
    return refuse("CComplexAttribute not supported");
}

SERI::IInputStreamer& CVariableToAttributeStreamer::readCollection(SERI::ICollectionAttribute*) {
    return refuse("ICollectionAttribute not supported");
}

SERI::IInputStreamer& CVariableToAttributeStreamer::readComplexType(SERI::IComplexType*) {
    return refuse("ComplexType not supported");
}

int32_t CVariableToAttributeStreamer::readBytes(char*, int32_t) { return 0; }

}  // namespace CMDI
