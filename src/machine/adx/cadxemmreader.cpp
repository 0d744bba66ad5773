#include "adx/cadxemmreader.h"

#include "seri/ctextfileinput.h"

namespace ADX {

CAdxEmmReader::CAdxEmmReader(const MMU::CGenericRcPtr<BTI::ITypedReader>& request, CStorageCmd::CLink* doneCallback)
    : link_(doneCallback), input_(std::make_unique<SERI::CTextFileInput>(request, 3)) {}

CAdxEmmReader::~CAdxEmmReader() {
    if (!told_) {
        told_ = true;
        link_->onCancel();
    }
    input_.reset();
    link_->release();
}

bool CAdxEmmReader::readObject(SERI::ISerializable& object) {
    bool read = false;
    link_->withCommand([&](CStorageCmd&) {
        if (told_) return;
        input_->readObject(&object);
        read = true;
    });
    if (read) {
        told_ = true;
        link_->onReadDone();
    }
    return read;
}

}  // namespace ADX
