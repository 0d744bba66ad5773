#pragma once
// The description of one hoop type ("HoopData"): size, vertical offset of the
// reference centre, start, bobbin-change and centre points, outline, grids and
// cross hair, all in 0.1 mm, and the inside test against the outline.
// getHoop hands out one shared description per hoop type, loaded on first use
// and kept for the life of the process.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "hgd/choopedge.h"
#include "hgd/clinecollection.h"
#include "hgd/cpoint.h"
#include "mmu/crcptr.h"
#include "seri/icomplextype.h"
#include "seri/icomplextypefactory.h"

namespace PLAI {
class IPersistenceMGR;
}

namespace HGD {

class CHoop : public SERI::IComplexType, public SERI::IComplexTypeFactory {
public:
    static constexpr const char* kClassName = "HoopData";
    static constexpr int32_t kEdgeScale = 1000;
    static constexpr int32_t kNoHoop = 1;

    explicit CHoop(uint16_t hoopType);
    ~CHoop() override;
    CHoop(const CHoop&) = delete;
    CHoop& operator=(const CHoop&) = delete;

    // The shared description of the hoop type, or empty when the type has none
    // or its record could not be loaded (then CTQX_DataNotFound is raised once).
    // Serialised by one lock for all types; never called on the persistence
    // manager's thread.
    static MMU::CRcPtr<CHoop> getHoop(int32_t hoopType);
    // Whether the type has a description (42 types).
    static bool hasDescription(int32_t hoopType);
    // Tests only: loads through this manager instead of the installed one
    // (null: the installed one again) and forgets every cached description.
    static void setPersistenceForTest(PLAI::IPersistenceMGR* persistence);

    // Rebuilds the edges from the outline.
    virtual void onLoaded();
    CPoint* getBobbinChange() { return &bobbinChange_; }
    CPoint* getStartPoint() { return &startPoint_; }
    // The hoop's type when the position is inside, else 1.
    virtual int32_t getHoopTypeAt(int32_t x, int32_t y);
    int32_t getHoopTypeAt(const CPoint* point) { return getHoopTypeAt(point->getX(), point->getY()); }
    int32_t getVerticalOffset() const { return verticalOffset_; }
    virtual bool isInside(int32_t x, int32_t y) const;
    bool isInside(const CPoint* point) const { return isInside(point->getX(), point->getY()); }

    // The hoop type when it has a description, else 1.
    int32_t getHoopType() const;
    CPoint* getSize() { return &size_; }
    CPoint* getHoopCentre() { return &hoopCentre_; }
    CLineCollection* getOutline() { return &outline_; }
    CLineCollection* getGridVertical() { return &gridVertical_; }
    CLineCollection* getGridHorizontal() { return &gridHorizontal_; }
    CLineCollection* getCrossHair() { return &crossHair_; }
    const std::vector<CHoopEdge>& getEdges() const { return edges_; }
    void setVerticalOffset(int32_t offset) { verticalOffset_ = offset; }

    void addRef();
    void release();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return hoopType_; }
    void setObjectId(uint16_t id) override { hoopType_ = id; }
    // "CLine", "CPoint" and "CLineCollection"; for any other class an empty
    // object that the reading collection leaves out.
    SERI::IComplexType* create(const std::string& className) override;

protected:
    void describeHoopAttributes(SERI::ISerContext& context);
    // The position relative to the reference centre, in 64 bits: a far place's distance from the
    // centre passes the 32-bit range.
    int64_t centredX(int32_t x) const { return int64_t{x} - size_.getX() / 2; }
    int64_t centredY(int32_t y) const { return int64_t{y} - size_.getY() / 2 - verticalOffset_; }

private:
    // Appends the edge of one outline line; false for a line of two equal points.
    bool addEdge(const CLine& line);

    const int32_t edgeScale_ = kEdgeScale;
    std::vector<CHoopEdge> edges_;
    int32_t verticalOffset_ = 0;
    uint16_t hoopType_;
    std::atomic<int32_t> references_{0};
    CPoint bobbinChange_;
    CLineCollection crossHair_{this};
    CLineCollection gridHorizontal_{this};
    CLineCollection gridVertical_{this};
    CPoint hoopCentre_;
    CLineCollection outline_{this};
    CPoint size_;
    CPoint startPoint_;
};

}  // namespace HGD
