/*
 * Converts objects to attribute XML and back, and moves such texts through a protocol port as one
 * string per record. For sending, writeAttributes fills a text that sendRecord passes on; for
 * receiving, takeRecord yields the text that readAttributes applies to an object.
 */
#include "mgc/attributexml.h"

#include "bti/itypedreader.h"
#include "bti/itypedwriter.h"
#include "mgc/mgctrace.h"
#include "seri/cobj2xmlstreamer.h"
#include "seri/cstringbufferreader.h"
#include "seri/cstringbufferwriter.h"
#include "seri/cxml2objstreamer.h"
#include "seri/icomplextype.h"
#include "seri/isimpleattribute.h"
#include "spdi/iprotokollport.h"

namespace MGC {

void writeAttributes(SERI::IComplexType& object, std::string& text) {
    SERI::CStringBufferWriter writer(&text, nullptr, 0);
    SERI::CObj2XMLStreamer streamer(&writer, nullptr);
    streamer.streamObject(&object);
    // Pushes out what the streamer still holds while the writer and the text are both alive.
    streamer.flush();
}

int32_t readAttributes(SERI::IComplexType& object, const std::string& text) {
    SERI::CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
    SERI::CXML2ObjStreamer streamer(&reader, nullptr);
    streamer.streamObject(&object);
    // The alias attributes are left to the caller of the streamer, so they are deleted here, while
    // the streamer and its list still exist.
    for (SERI::ISimpleAttribute* alias : streamer.getAliasList()) delete alias;
    return streamer.getState();
}

bool takeRecord(SPDI::IProtokollPort& port, std::string& text) {
    MMU::CGenericRcPtr<BTI::ITypedReader> reader = port.getReader();
    // On false the text keeps its old content; it is cleared only once a record has been taken.
    if (reader.isNull()) return false;
    // The string's 16-bit length, then its bytes; a record shorter than that gives no text.
    text.clear();
    uint16_t length = 0;
    *reader >> length;
    // The answer is still true for a broken or empty string, because a record was taken and more
    // may wait.
    if (!reader->isValid() || length == 0) return true;
    text.resize(length);
    // With a length of 5 and only 3 bytes left, the read count differs and the partial text is
    // dropped.
    if (reader->readRaw(text.data(), length) != length) text.clear();
    return true;
}

bool sendRecord(SPDI::IProtokollPort& port, const std::string& text) {
    // The length field has 16 bits: 65535 bytes still fit, while 65536 are refused before a writer
    // is requested.
    if (text.size() > 0xFFFF) {
        TCSI::CTraceWriterPtr writer = trace.writer(TCSI::TL_ERROR);
        if (BTI::ITypedWriter* out = writer.get()) {
            *out << "Text too long for port " << static_cast<uint32_t>(port.getPortNumber()) << ": "
                 << static_cast<uint32_t>(text.size());
        }
        return false;
    }
    MMU::CGenericRcPtr<BTI::ITypedWriter> writer = port.getWriter();
    *writer << text;
    writer->flush();
    return true;
}

}  // namespace MGC
