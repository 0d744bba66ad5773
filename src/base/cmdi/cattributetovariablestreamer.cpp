/*
 * Turns an attribute into a numeric session variable by acting as the output stream the attribute
 * writes itself to. writeSimpleAttribute remembers the alias as the target and hands itself to the
 * attribute; the numeric write methods then end in store, while strings and structured values end
 * in refuse. The outcome is kept in ok_ and errorText_ and describes the latest write, so callers
 * read it before writing the next attribute.
 */
#include "cmdi/cattributetovariablestreamer.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmd.h"
#include "seri/isimpleattribute.h"
#include "fatal/assertionfailed.h"

namespace CMDI {

CAttributeToVariableStreamer::CAttributeToVariableStreamer(ICmd* command) : command_(command) {}

SERI::IOutputStreamer& CAttributeToVariableStreamer::writeSimpleAttribute(SERI::ISimpleAttribute* attribute) {
    // Starts out as failed: only store sets ok_, so an attribute that writes nothing is not taken
    // for a success.
    ok_ = false;
    errorText_.clear();
    // The target has to be set before attribute->write, because store learns the variable name
    // only from this member.
    variable_ = attribute->getAlias();
    if (variable_.empty()) {
        errorText_ = std::string("Variable for Attribute: ") + attribute->getName() + " not found";
        return *this;
    }
    attribute->write(*this);
    return *this;
}

SERI::IOutputStreamer& CAttributeToVariableStreamer::store(double value) {
    // The session is looked up at each store, so the command may be attached after this object is
    // built, but before the first value arrives.
    CCmdSession* session = command_ != nullptr ? command_->getSession() : nullptr;
    TQX_CHECK(session != nullptr);
    CCmdSession::CVariableContext* variables = session->getVariableContext(true);
    TQX_CHECK(variables != nullptr);
    variables->setVariable(variable_, value);
    ok_ = true;
    return *this;
}

SERI::IOutputStreamer& CAttributeToVariableStreamer::refuse(const char* text) {
    ok_ = false;
    errorText_ = text;
    return *this;
}

SERI::IOutputStreamer& CAttributeToVariableStreamer::writeBool(bool value) { return store(value ? 1.0 : 0.0); }

SERI::IOutputStreamer& CAttributeToVariableStreamer::writeChar(char value) {
    // Whether plain char is signed depends on the platform; going through signed char makes the
    // byte 0xFF become -1 everywhere.
    return store(static_cast<double>(static_cast<signed char>(value)));
}

SERI::IOutputStreamer& CAttributeToVariableStreamer::writeUChar(unsigned char value) { return store(value); }

SERI::IOutputStreamer& CAttributeToVariableStreamer::writeShort(int16_t value) { return store(value); }

SERI::IOutputStreamer& CAttributeToVariableStreamer::writeUShort(uint16_t value) { return store(value); }

SERI::IOutputStreamer& CAttributeToVariableStreamer::writeLong(int32_t value) { return store(value); }

// A double holds every 32-bit integer exactly, so the integer overloads lose no digits.
SERI::IOutputStreamer& CAttributeToVariableStreamer::writeULong(uint32_t value) { return store(value); }

SERI::IOutputStreamer& CAttributeToVariableStreamer::writeFloat(float value) { return store(value); }

SERI::IOutputStreamer& CAttributeToVariableStreamer::writeDouble(double value) { return store(value); }

SERI::IOutputStreamer& CAttributeToVariableStreamer::writeString(const std::string&) {
    return refuse("String not supported");
}

SERI::IOutputStreamer& CAttributeToVariableStreamer::writeByteArray(const BTI::CByteArray&) {
    return refuse("CByteArray not supported");
}

SERI::IOutputStreamer& CAttributeToVariableStreamer::writeComplexAttribute(SERI::CComplexAttribute*) {
    return refuse("CComplexAttribute not supported");
}

SERI::IOutputStreamer& CAttributeToVariableStreamer::writeCollection(SERI::ICollectionAttribute*) {
    return refuse("ICollectionAttribute not supported");
}

SERI::IOutputStreamer& CAttributeToVariableStreamer::writeComplexType(SERI::IComplexType*) {
    return refuse("IComplexType not supported");
}

// Raw bytes are not stored: zero is reported as written, and neither ok_ nor the error text
// changes.
int32_t CAttributeToVariableStreamer::writeBytes(const char*, int32_t) { return 0; }

}  // namespace CMDI
