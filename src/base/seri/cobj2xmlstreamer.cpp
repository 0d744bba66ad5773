/*
 * Writes objects as indented XML, with ids, versions, sizes and type names held in tag attributes.
 * Composite writes emit a start tag through CUtilities, let the object or attribute write its
 * content through this same streamer, add the end tag and finally check the writer. Single values
 * go to the typed writer bare, so the enclosing composite write has to supply the tags and line
 * breaks. The depth in level_ is shared by the nested calls and must be back at its old value
 * before an end tag is indented.
 */
#include "seri/cobj2xmlstreamer.h"

#include "bti/itypedwriter.h"
#include "seri/ccomplexattribute.h"
#include "seri/cstreamingerror.h"
#include "seri/cutilities.h"
#include "seri/icollectionattribute.h"
#include "seri/icomplextype.h"
#include "seri/isimpleattribute.h"
#include "fatal/assertionfailed.h"

namespace SERI {

CObj2XMLStreamer::CObj2XMLStreamer(BTI::ITypedWriter* writer, std::vector<IReference*>* references)
    : references_(references), writer_(writer) {
    // Attributes described to the context are streamed through this object, so it must not move
    // while the context is in use.
    context_.setStreamer(this);
}

uint32_t CObj2XMLStreamer::getPosition() {
    TQX_CHECK(writer_ != nullptr);
    return static_cast<uint32_t>(writer_->getCurrentPos());
}

// Needs both a clean state and a usable writer; an error recorded by writeCheck() therefore keeps
// the answer false. A null writer gives false, not a failed check.
bool CObj2XMLStreamer::isGood() { return getState() == eGood && writer_ != nullptr && writer_->isValid(); }

void CObj2XMLStreamer::setPosition(uint32_t position) {
    TQX_CHECK(writer_ != nullptr);
    writer_->setCurrentPos(static_cast<int32_t>(position));
}

IOutputStreamer& CObj2XMLStreamer::flush() {
    TQX_CHECK(writer_ != nullptr);
    writer_->flush();
    return *this;
}

bool CObj2XMLStreamer::writerGood() {
    // Stops on a null writer but only reports an invalid one, which lets the value writes skip
    // without raising an error themselves.
    TQX_CHECK(writer_ != nullptr);
    return writer_->isValid();
}

void CObj2XMLStreamer::indent() {
    // Uses writer_ without a null test, as lineEnd() and writeCheck() do; the composite writes
    // check it on entry. At level 2 this gives four spaces.
    for (int32_t i = 0; i < level_; ++i) writer_->writeRaw("  ", 2);
}

void CObj2XMLStreamer::lineEnd() { *writer_ << static_cast<uint8_t>(13) << static_cast<uint8_t>(10); }

void CObj2XMLStreamer::writeCheck() {
    if (!writer_->isValid()) {
        // The value writes skip silently on an invalid writer, so this is where such a failure
        // becomes a recorded error.
        setState(eReadWriteError);
        CStreamingError::reportReadWriteError(writer_->getCurrentPos(), nullptr);
    }
}

IOutputStreamer& CObj2XMLStreamer::writeChar(char value) {
    if (writerGood()) *writer_ << value;
    return *this;
}

IOutputStreamer& CObj2XMLStreamer::writeByteArray(const BTI::CByteArray& value) {
    if (writerGood()) *writer_ << value;
    return *this;
}

IOutputStreamer& CObj2XMLStreamer::writeBool(bool value) {
    if (writerGood()) *writer_ << value;
    return *this;
}

IOutputStreamer& CObj2XMLStreamer::writeUChar(unsigned char value) {
    if (writerGood()) *writer_ << static_cast<uint8_t>(value);
    return *this;
}

IOutputStreamer& CObj2XMLStreamer::writeString(const std::string& value) {
    if (writerGood()) *writer_ << value;
    return *this;
}

IOutputStreamer& CObj2XMLStreamer::writeDouble(double value) {
    if (writerGood()) *writer_ << value;
    return *this;
}

IOutputStreamer& CObj2XMLStreamer::writeFloat(float value) {
    if (writerGood()) *writer_ << value;
    return *this;
}

IOutputStreamer& CObj2XMLStreamer::writeLong(int32_t value) {
    if (writerGood()) *writer_ << value;
    return *this;
}

IOutputStreamer& CObj2XMLStreamer::writeULong(uint32_t value) {
    if (writerGood()) *writer_ << value;
    return *this;
}

IOutputStreamer& CObj2XMLStreamer::writeShort(int16_t value) {
    if (writerGood()) *writer_ << value;
    return *this;
}

IOutputStreamer& CObj2XMLStreamer::writeUShort(uint16_t value) {
    if (writerGood()) *writer_ << value;
    return *this;
}

IOutputStreamer& CObj2XMLStreamer::writeComplexType(IComplexType* object) {
    // Checked up front because the helpers and the CUtilities calls below dereference the writer
    // directly.
    TQX_CHECK(writer_ != nullptr);
    // The copy outlives the nested write, so the end tag matches the start tag.
    const std::string name = object->getClassName();
    indent();
    CUtilities::writeText("<", *writer_);
    CUtilities::writeText(name.c_str(), *writer_);
    CUtilities::writeNumberAttribute("ID", object->getObjectId(), *writer_);
    CUtilities::writeText(" ", *writer_);
    CUtilities::writeNumberAttribute("VERSION", object->getVersion(), *writer_);
    CUtilities::writeText(">", *writer_);
    lineEnd();
    ++level_;
    object->write(*this);
    // Restored before the indent, so that the end tag lines up with its start tag.
    --level_;
    indent();
    CUtilities::writeEndTag(name, *writer_);
    writeCheck();
    return *this;
}

IOutputStreamer& CObj2XMLStreamer::writeCollection(ICollectionAttribute* collection) {
    TQX_CHECK(writer_ != nullptr);
    const std::string name = collection->getName();
    indent();
    CUtilities::writeText("<", *writer_);
    CUtilities::writeText(name.c_str(), *writer_);
    // The count is in the start tag, so a reader can know it before it meets the first element.
    CUtilities::writeNumberAttribute("SIZE", collection->getSize(), *writer_);
    CUtilities::writeText(">", *writer_);
    lineEnd();
    ++level_;
    // One indent serves all the elements because value writes such as writeLong() add neither
    // indentation nor a line end. At level 0, a collection of numbers thus has its tags in the
    // first column and its elements on one line, two spaces in.
    indent();
    collection->write(*this);
    --level_;
    lineEnd();
    indent();
    CUtilities::writeEndTag(name, *writer_);
    writeCheck();
    return *this;
}

IOutputStreamer& CObj2XMLStreamer::writeSimpleAttribute(ISimpleAttribute* attribute) {
    TQX_CHECK(writer_ != nullptr);
    // Returns before the indent, so an omitted default leaves no stray spaces or empty line
    // behind.
    if (!attribute->isAlwaysWritten() && attribute->isDefault()) return *this;
    indent();
    CUtilities::writeText("<", *writer_);
    CUtilities::writeText(attribute->getName(), *writer_);
    CUtilities::writeText(">", *writer_);
    // The value follows the start tag directly, with no line break or indentation that could be
    // taken as part of it.
    attribute->write(*this);
    CUtilities::writeEndTag(attribute->getName(), *writer_);
    writeCheck();
    return *this;
}

IOutputStreamer& CObj2XMLStreamer::writeComplexAttribute(CComplexAttribute* attribute) {
    TQX_CHECK(writer_ != nullptr);
    indent();
    CUtilities::writeText("<", *writer_);
    CUtilities::writeText(attribute->getName(), *writer_);
    if (attribute->isNull()) {
        // Null is written out as a self-closing element of type NULL, so a reader can tell a null
        // attribute from one that is not there.
        CUtilities::writeStringAttribute("TYPE", "NULL", *writer_);
        CUtilities::writeText("/>", *writer_);
    } else {
        CUtilities::writeStringAttribute("TYPE", attribute->getTypeName(), *writer_);
        CUtilities::writeText(">", *writer_);
        lineEnd();
        ++level_;
        attribute->write(*this);
        // The null branch leaves level_ alone, so the increase and decrease stay paired within
        // this branch.
        --level_;
        indent();
        CUtilities::writeEndTag(attribute->getName(), *writer_);
    }
    writeCheck();
    return *this;
}

int32_t CObj2XMLStreamer::writeBytes(const char* data, int32_t length) {
    TQX_CHECK(writer_ != nullptr);
    // Passes the bytes on without a validity test or a change of state; the writer's result is the
    // caller's sign of success or failure.
    return writer_->writeRaw(data, length);
}

}  // namespace SERI
