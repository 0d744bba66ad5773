#include "seri/cxmlreadercontext.h"

#include "seri/iinputstreamer.h"
#include "fatal/assertionfailed.h"

namespace SERI {

void CXmlReaderContext::setReader(IInputStreamer* reader) {
    TQX_CHECK(reader != nullptr);
    reader_ = reader;
}

void CXmlReaderContext::addCollection(ICollectionAttribute& attribute) {
    TQX_CHECK(reader_ != nullptr);
    reader_->streamCollection(&attribute);
}

void CXmlReaderContext::addComplexAttribute(CComplexAttribute& attribute) {
    TQX_CHECK(reader_ != nullptr);
    reader_->streamComplexAttribute(&attribute);
}

void CXmlReaderContext::addSimpleAttribute(ISimpleAttribute& attribute) {
    TQX_CHECK(reader_ != nullptr);
    reader_->streamSimpleAttribute(&attribute);
}

}  // namespace SERI
