#include "pla/carchivebaseddevicereader.h"

#include "fatal/assertionfailed.h"
#include "pla/cinternalstorage.h"
#include "pla/cstoragehandler.h"
#include "pla/platrace.h"
#include "seri/attributes.h"
#include "tcsi/ctracescopetimer.h"

namespace PLA {

CArchiveBasedDeviceReader::CArchiveBasedDeviceReader(CStorageHandler* handler, const PCC::NodePtr& entry,
                                                     const std::string&)
    : handler_(handler) {
    TQX_CHECK(handler_ != nullptr && !entry.isNull());
    className_ = CInternalStorage::classNameOf(*entry);
    TQX_CHECK(!className_.empty() && CInternalStorage::objectIdOf(*entry, objectId_));
    fileName_ = entry->getName();
}

void CArchiveBasedDeviceReader::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "FileName", fileName_);
    SERI::addAttribute(context, "ClassName", className_);
}

bool CArchiveBasedDeviceReader::readObject(SERI::ISerializable& object) {
    TCSI::CTraceScopeTimer timer(trace.source(), 4, 2,
                                 "PLA::CArchiveBasedDeviceReader::read(SERI::SERISerializable & aSerializable)");
    auto* complex = dynamic_cast<SERI::IComplexType*>(&object);
    if (complex == nullptr) return false;
    complex->setObjectId(objectId_);
    return handler_->loadObjectOfEntry(complex, fileName_, className_);
}

}  // namespace PLA
