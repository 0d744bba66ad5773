#include "ttang1/cconfiguration.h"

#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"
#include "ttang1/cregulation.h"

namespace TTANG1 {

CConfiguration::CConfiguration(OMThread* thread) : regulation_(std::make_unique<CRegulation>(thread)) {}

CConfiguration::~CConfiguration() = default;

void CConfiguration::describeAttributes(SERI::ISerContext& context) {
    if (regulation_) SERI::addComplexAttribute(context, "Regulation", regulation_.get());
    SERI::addComplexAttribute(context, "CalibrationPoints", &points_);
}

bool CConfiguration::readConfiguration(PLAI::IPersistenceMGR* persistence) {
    if (persistence == nullptr || !persistence->loadObject(*this)) return false;
    points_.refuseUnknownParameters();
    return true;
}

}  // namespace TTANG1
