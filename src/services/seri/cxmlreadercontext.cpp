/*
 * Passes each attribute to the input streamer through the call for its kind: collection, complex
 * or simple. setReader() has to come first with a non-null reader, because each add method checks
 * for one before it forwards.
 */
#include "seri/cxmlreadercontext.h"

#include "seri/iinputstreamer.h"
#include "tcsi/assertionfailed.h"

namespace SERI {

void CXmlReaderContext::setReader(IInputStreamer* reader) {
    TQX_CHECK(reader != nullptr, "seri\\defaultconfig\\cxmlreadercontext");
    reader_ = reader;
}

void CXmlReaderContext::addCollection(ICollectionAttribute& attribute) {
    TQX_CHECK(reader_ != nullptr, "seri\\defaultconfig\\cxmlreadercontext");
    reader_->streamCollection(&attribute);
}

void CXmlReaderContext::addComplexAttribute(CComplexAttribute& attribute) {
    TQX_CHECK(reader_ != nullptr, "seri\\defaultconfig\\cxmlreadercontext");
    reader_->streamComplexAttribute(&attribute);
}

void CXmlReaderContext::addSimpleAttribute(ISimpleAttribute& attribute) {
    TQX_CHECK(reader_ != nullptr, "seri\\defaultconfig\\cxmlreadercontext");
    reader_->streamSimpleAttribute(&attribute);
}

}  // namespace SERI
