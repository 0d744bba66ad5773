#include "emmcmd/cspeedstitchlength.h"

#include "emmcmd/cleftoutobject.h"
#include "emmcmd/emmcmdtrace.h"
#include "seri/attributes.h"

namespace EMMCmd {

CSpeedStitchLength::~CSpeedStitchLength() { clear(); }

void CSpeedStitchLength::clear() {
    for (HGD::CPoint* point : points_) delete point;
    points_.clear();
}

void CSpeedStitchLength::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "HoopID", hoopId_);
    SERI::addAttribute(context, "SectorID", sectorId_);
    SERI::addAttribute(context, "TableID", tableId_);
    SERI::addAttribute(context, "StartAt", startAt_);
    SERI::addCollection(context, "SpeedStitchLength", points_, this);
}

SERI::IInputStreamer& CSpeedStitchLength::read(SERI::IInputStreamer& streamer) {
    clear();
    SERI::IInputStreamer& result = SERI::IComplexType::read(streamer);
    if (points_.empty()) trace(TCSI::TL_WARNING, "CSpeedStitchLength: the table holds no points");
    return result;
}

SERI::IComplexType* CSpeedStitchLength::create(const std::string& className) {
    if (className == HGD::CPoint::kClassName) return new HGD::CPoint();
    return new CLeftOutObject(className);
}

const HGD::CPoint* CSpeedStitchLength::pointFor(uint16_t value) const {
    if (points_.empty()) return nullptr;
    const uint16_t index = value <= startAt_ ? 1 : static_cast<uint16_t>(value - startAt_);
    return index < points_.size() ? points_[index] : points_.back();
}

int16_t CSpeedStitchLength::lookupX(uint16_t value) const {
    const HGD::CPoint* point = pointFor(value);
    return point != nullptr ? point->getX() : 0;
}

int16_t CSpeedStitchLength::lookupY(uint16_t value) const {
    const HGD::CPoint* point = pointFor(value);
    return point != nullptr ? point->getY() : 0;
}

}  // namespace EMMCmd
