#pragma once
// The stitch-length table ("CSpeedStitchLength"): from the move length of one
// axis (0.1 mm) to the value the design turns into the time of a stitch.
#include <cstdint>
#include <string>
#include <vector>

#include "hgd/cpoint.h"
#include "seri/icomplextype.h"
#include "seri/icomplextypefactory.h"

namespace EMMCmd {

class CSpeedStitchLength : public SERI::IComplexType, public SERI::IComplexTypeFactory {
public:
    CSpeedStitchLength() = default;
    ~CSpeedStitchLength() override;
    CSpeedStitchLength(const CSpeedStitchLength&) = delete;
    CSpeedStitchLength& operator=(const CSpeedStitchLength&) = delete;

    const char* getClassName() override { return "CSpeedStitchLength"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return static_cast<uint16_t>(id_); }
    void setObjectId(uint16_t id) override { id_ = static_cast<int16_t>(id); }
    // Reading drops the points held before; an empty table is traced.
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    // A point for "CPoint"; any other class is passed over and dropped by the collection.
    SERI::IComplexType* create(const std::string& className) override;

    // Point 1 at or below "StartAt", the last point beyond the table; 0 for an empty table.
    int16_t lookupX(uint16_t value) const;
    int16_t lookupY(uint16_t value) const;

    int16_t getStartAt() const { return startAt_; }
    void setStartAt(int16_t startAt) { startAt_ = startAt; }
    // Takes the point.
    void addPoint(HGD::CPoint* point) { points_.push_back(point); }
    std::size_t getPointCount() const { return points_.size(); }

private:
    const HGD::CPoint* pointFor(uint16_t value) const;
    void clear();

    int16_t hoopId_ = 0;
    int16_t id_ = 1;
    int16_t sectorId_ = 0;
    int16_t startAt_ = 0;
    int16_t tableId_ = 0;
    std::vector<HGD::CPoint*> points_;
};

}  // namespace EMMCmd
