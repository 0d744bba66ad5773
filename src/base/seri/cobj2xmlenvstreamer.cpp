/*
 * Writes objects as nested XML elements, without indentation. Tags are assembled as strings and
 * sent raw by markup(), while single values, byte arrays aside, pass through writeValue(), which
 * uses inline_ to tell an attribute's own value from a loose one such as a collection element.
 * Composite writes open a tag, let the content write itself through this same streamer, close the
 * tag and then check the writer. Null complex attributes and omissible default values leave no
 * trace in the output.
 */
#include "seri/cobj2xmlenvstreamer.h"

#include <cstdio>

#include "bti/itypedwriter.h"
#include "seri/ccomplexattribute.h"
#include "seri/cstreamingerror.h"
#include "seri/icollectionattribute.h"
#include "seri/icomplextype.h"
#include "seri/isimpleattribute.h"
#include "fatal/assertionfailed.h"

namespace SERI {

CObj2XMLENVStreamer::CObj2XMLENVStreamer(BTI::ITypedWriter* writer, std::vector<IReference*>* references)
    : references_(references), writer_(writer) {}

uint32_t CObj2XMLENVStreamer::getPosition() {
    TQX_CHECK(writer_ != nullptr);
    return static_cast<uint32_t>(writer_->getCurrentPos());
}

bool CObj2XMLENVStreamer::isGood() { return getState() == eGood && writer_ != nullptr && writer_->isValid(); }

void CObj2XMLENVStreamer::setPosition(uint32_t position) {
    TQX_CHECK(writer_ != nullptr);
    writer_->setCurrentPos(static_cast<int32_t>(position));
}

IOutputStreamer& CObj2XMLENVStreamer::flush() {
    TQX_CHECK(writer_ != nullptr);
    writer_->flush();
    return *this;
}

void CObj2XMLENVStreamer::markup(const std::string& text) {
    TQX_CHECK(writer_ != nullptr);
    // The text is sent as it stands, so class and attribute names must already be legal element
    // names.
    writer_->writeRaw(text.data(), static_cast<int32_t>(text.size()));
}

void CObj2XMLENVStreamer::writeCheck() {
    // There is no null test here, so callers must have gone through markup() or an explicit check
    // first.
    if (!writer_->isValid()) {
        setState(eReadWriteError);
        CStreamingError::reportReadWriteError(writer_->getCurrentPos(), nullptr);
    }
}

// Bare inside a simple attribute, else wrapped in "<e>" ... "</e>".
template <class F>
void CObj2XMLENVStreamer::writeValue(F&& write) {
    TQX_CHECK(writer_ != nullptr);
    // Tested before the wrapper, so an invalid writer gets neither the wrapper nor the value.
    if (!writer_->isValid()) return;
    if (inline_) {
        write();
    } else {
        // The lengths 3 and 6 count the bytes of the literals, CR LF included, and have to change
        // with them.
        writer_->writeRaw("<e>", 3);
        write();
        writer_->writeRaw("</e>\r\n", 6);
    }
}

IOutputStreamer& CObj2XMLENVStreamer::writeChar(char value) {
    writeValue([&] { *writer_ << value; });
    return *this;
}

IOutputStreamer& CObj2XMLENVStreamer::writeBool(bool value) {
    writeValue([&] { *writer_ << value; });
    return *this;
}

IOutputStreamer& CObj2XMLENVStreamer::writeUChar(unsigned char value) {
    writeValue([&] { *writer_ << static_cast<uint8_t>(value); });
    return *this;
}

// Strings are written unchanged, except two kinds that would not read back:
// one holding "<" (and no double quote), which the parser would take as
// markup, and one that begins with a double quote and holds another, whose
// quotes the reader would strip. These are written quoted with backslash
// escapes; the reader strips quotes and escapes. A string holding both "<"
// and a double quote has no safe form in this format.
IOutputStreamer& CObj2XMLENVStreamer::writeString(const std::string& value) {
    const bool markup = value.find('<') != std::string::npos;
    const bool quotes = value.find('"') != std::string::npos;
    // For example, a<b is quoted, since it has markup and no double quote. The text say "hi" is
    // not, since its first character is no quote, and neither is a lone quote or an empty string.
    const bool quote =
        markup ? !quotes : (!value.empty() && value[0] == '"' && value.find('"', 1) != std::string::npos);
    writeValue([&] {
        if (!quote) {
            writer_->writeRaw(value.data(), static_cast<int32_t>(value.size()));
            return;
        }
        std::string quoted = "\"";
        for (char c : value) {
            // Backslashes are doubled, so a<b\c goes out as "a<b\\c" and the reader's unescaping
            // gives back a single one.
            if (c == '\\') quoted += '\\';
            quoted += c;
        }
        quoted += '"';
        writer_->writeRaw(quoted.data(), static_cast<int32_t>(quoted.size()));
    });
    return *this;
}

IOutputStreamer& CObj2XMLENVStreamer::writeDouble(double value) {
    writeValue([&] { *writer_ << value; });
    return *this;
}

IOutputStreamer& CObj2XMLENVStreamer::writeFloat(float value) {
    writeValue([&] { *writer_ << value; });
    return *this;
}

IOutputStreamer& CObj2XMLENVStreamer::writeLong(int32_t value) {
    writeValue([&] { *writer_ << value; });
    return *this;
}

IOutputStreamer& CObj2XMLENVStreamer::writeULong(uint32_t value) {
    writeValue([&] { *writer_ << value; });
    return *this;
}

IOutputStreamer& CObj2XMLENVStreamer::writeShort(int16_t value) {
    writeValue([&] { *writer_ << value; });
    return *this;
}

IOutputStreamer& CObj2XMLENVStreamer::writeUShort(uint16_t value) {
    writeValue([&] { *writer_ << value; });
    return *this;
}

IOutputStreamer& CObj2XMLENVStreamer::writeByteArray(const BTI::CByteArray& value) {
    TQX_CHECK(writer_ != nullptr);
    // Bypasses writeValue(), so a byte array gets no element of its own, whatever inline_ says.
    if (writer_->isValid()) *writer_ << value;
    return *this;
}

IOutputStreamer& CObj2XMLENVStreamer::writeComplexType(IComplexType* object) {
    // Copied once, so the opening and closing tags carry the same text whatever the object does
    // while it writes itself.
    const std::string name = object->getClassName();
    // Large enough for the longest case: a 5-digit id and an 11-character version make 36
    // characters plus the terminator. The class name is joined separately because its length has
    // no limit here.
    char header[64];
    std::snprintf(header, sizeof header, " ID=\"%d\" VERSION=\"%d\">\r\n", static_cast<int>(object->getObjectId()),
                  static_cast<int>(object->getVersion()));
    markup("<" + name + header);
    object->write(*this);
    markup("</" + name + ">\r\n");
    writeCheck();
    return *this;
}

IOutputStreamer& CObj2XMLENVStreamer::writeCollection(ICollectionAttribute* collection) {
    const std::string name = collection->getName();
    // No element count is written, unlike in the other formats here; the end tag shows where the
    // elements stop.
    markup("<" + name + ">\r\n");
    collection->write(*this);
    markup("</" + name + ">\r\n");
    writeCheck();
    return *this;
}

IOutputStreamer& CObj2XMLENVStreamer::writeSimpleAttribute(ISimpleAttribute* attribute) {
    // An omissible attribute at its default value produces no element at all, so a reader has to
    // supply the default itself.
    if (!attribute->isAlwaysWritten() && attribute->isDefault()) return *this;
    const std::string name = attribute->getName();
    markup("<" + name + ">");
    // Set just around the value. If it stayed on, later collection elements would lose their
    // wrapper; if it were not set, this value would gain one.
    inline_ = true;
    attribute->write(*this);
    inline_ = false;
    markup("</" + name + ">\r\n");
    writeCheck();
    return *this;
}

IOutputStreamer& CObj2XMLENVStreamer::writeComplexAttribute(CComplexAttribute* attribute) {
    // Null is expressed by absence. Otherwise the v attribute carries the type name, and the
    // content follows on the next line.
    if (!attribute->isNull()) {
        const std::string name = attribute->getName();
        markup("<" + name + " v=\"" + attribute->getTypeName() + "\">\r\n");
        attribute->write(*this);
        markup("</" + name + ">\r\n");
    }
    // For a null attribute markup() has not run, so this is the one check before writeCheck()
    // dereferences the writer.
    TQX_CHECK(writer_ != nullptr);
    writeCheck();
    return *this;
}

int32_t CObj2XMLENVStreamer::writeBytes(const char* data, int32_t length) {
    TQX_CHECK(writer_ != nullptr);
    return writer_->writeRaw(data, length);
}

}  // namespace SERI
