#include "hgd/choop.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "exmi/ctqx_datanotfound.h"
#include "exmi/iexmmgr.h"
#include "fatal/assertionfailed.h"
#include "hgd/cbrannohoop.h"
#include "hgd/hgdtrace.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"

namespace HGD {

namespace {

constexpr int32_t kHighestType = 315;

// Slots of the cache by slot type: every type with a description of its own,
// and the three-part hoops 6, 106, 206 and 306 for their parts as well.
struct CHoopCache {
    std::mutex lock;
    std::array<MMU::CRcPtr<CHoop>, kHighestType + 1> slots;
    PLAI::IPersistenceMGR* persistence = nullptr;
    bool persistenceForTest = false;
};

CHoopCache& hoopCache() {
    // Kept to the end of the process: descriptions are never deleted while it runs.
    static CHoopCache* cache = new CHoopCache();
    return *cache;
}

// Stands for an element of a class a hoop does not make: it reads nothing, and
// the collection leaves it out.
class CLeftOutElement : public SERI::IComplexType {
public:
    explicit CLeftOutElement(std::string className) : className_(std::move(className)) {}
    const char* getClassName() override { return className_.c_str(); }
    void describeAttributes(SERI::ISerContext&) override {}
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}

private:
    std::string className_;
};

bool isThreePartType(int32_t base) { return base == 6 || base == 7 || base == 9 || base == 11; }

}  // namespace

bool CHoop::hasDescription(int32_t hoopType) {
    if (hoopType == 1 || hoopType == 2) return true;
    if (hoopType < 4 || hoopType > kHighestType) return false;
    switch (hoopType % 100) {
        case 4:
        case 5:
        case 6:
        case 7:
        case 9:
        case 10:
        case 11:
        case 13:
        case 14:
        case 15:
            return true;
        default:
            return false;
    }
}

CHoop::CHoop(uint16_t hoopType) : hoopType_(hoopType) {}

CHoop::~CHoop() = default;

void CHoop::addRef() { references_.fetch_add(1); }

void CHoop::release() {
    if (references_.fetch_sub(1) == 1) delete this;
}

int32_t CHoop::getHoopType() const { return hasDescription(hoopType_) ? hoopType_ : kNoHoop; }

void CHoop::setPersistenceForTest(PLAI::IPersistenceMGR* persistence) {
    CHoopCache& cache = hoopCache();
    std::lock_guard<std::mutex> guard(cache.lock);
    for (auto& slot : cache.slots) slot.release();
    cache.persistence = persistence;
    cache.persistenceForTest = persistence != nullptr;
}

MMU::CRcPtr<CHoop> CHoop::getHoop(int32_t hoopType) {
    if (!hasDescription(hoopType)) return {};
    CHoopCache& cache = hoopCache();
    std::lock_guard<std::mutex> guard(cache.lock);
    const int32_t hundreds = hoopType - hoopType % 100;
    const int32_t base = hoopType % 100;
    const bool threePart = hoopType > 2 && isThreePartType(base);
    const int32_t slotType = threePart ? hundreds + 6 : hoopType;
    MMU::CRcPtr<CHoop>& slot = cache.slots[static_cast<size_t>(slotType)];
    bool created = false;
    if (slot.isNull()) {
        if (threePart) {
            slot = new CBrannoHoop(static_cast<uint16_t>(slotType));
        } else {
            slot = new CHoop(static_cast<uint16_t>(slotType));
        }
        created = true;
    }
    MMU::CRcPtr<CHoop> result = slot;
    if (threePart && base != 6) {
        auto* whole = static_cast<CBrannoHoop*>(slot.get());
        result = base == 7 ? whole->getLowerHoop() : base == 9 ? whole->getMiddleHoop() : whole->getUpperHoop();
    }
    if (!created) return result;

    PLAI::IPersistenceMGR* persistence =
        cache.persistenceForTest ? cache.persistence : PLAI::IPersistenceMGR::getInstance();
    TQX_CHECK(persistence != nullptr);
    if (persistence->loadObject(*slot)) {
        slot->onLoaded();
        return result;
    }
    static constexpr const char* kText = "Unable to load Hoop Data. Data not found.";
    trace(TCSI::TL_ERROR, std::string(kText) + " Hoop type " + std::to_string(slotType));
    if (EXMI::IExmMGR* exceptions = EXMI::IExmMGR::instance()) {
        exceptions->throwException(new EXMI::CTQX_DataNotFound(kText, 1, 1));
    }
    return {};
}

void CHoop::onLoaded() {
    edges_.clear();
    for (const CLine* line : outline_.getLines()) {
        if (!addEdge(*line)) {
            trace(TCSI::TL_ERROR,
                  "Hoop type " + std::to_string(hoopType_) + ": an outline line of two equal points is left out");
        }
    }
}

bool CHoop::addEdge(const CLine& line) {
    const CPoint start = line.getStartPoint();
    const CPoint end = line.getEndPoint();
    const auto x1 = static_cast<int16_t>(centredX(start.getX()));
    const auto y1 = static_cast<int16_t>(centredY(start.getY()));
    const auto x2 = static_cast<int16_t>(centredX(end.getX()));
    const auto y2 = static_cast<int16_t>(centredY(end.getY()));
    if (x1 == x2 && y1 == y2) return false;
    CHoopEdge edge;
    if (x1 == x2) {
        edge.xFactor = x1 < 0 ? -edgeScale_ : edgeScale_;
        edge.limit = std::abs(x1) * edgeScale_;
    } else if (y1 == y2) {
        edge.yFactor = y1 < 0 ? -edgeScale_ : edgeScale_;
        edge.limit = std::abs(y1) * edgeScale_;
    } else {
        const float dx = static_cast<float>(x2 - x1);
        const float dy = static_cast<float>(y2 - y1);
        const float nx = 1.0f / dx;
        const float ny = -1.0f / dy;
        const float n = std::sqrt(nx * nx + ny * ny);
        const float ux = nx / n;
        const float uy = ny / n;
        edge.xFactor = static_cast<int32_t>(ux * static_cast<float>(edgeScale_));
        edge.yFactor = static_cast<int32_t>(uy * static_cast<float>(edgeScale_));
        if (ux * dy - uy * dx > 0.0f) {
            edge.xFactor = -edge.xFactor;
            edge.yFactor = -edge.yFactor;
        }
        const float sum = static_cast<float>(x1) * ux + static_cast<float>(y1) * uy;
        edge.limit = static_cast<int32_t>(std::fabs(sum) * static_cast<float>(edgeScale_));
    }
    edges_.push_back(edge);
    return true;
}

int32_t CHoop::getHoopTypeAt(int32_t x, int32_t y) { return isInside(x, y) ? getHoopType() : kNoHoop; }

bool CHoop::isInside(int32_t x, int32_t y) const {
    if (edges_.empty()) return false;
    const int64_t cx = centredX(x);
    const int64_t cy = centredY(y);
    for (const CHoopEdge& edge : edges_) {
        if (!edge.admits(cx, cy)) return false;
    }
    return true;
}

void CHoop::describeHoopAttributes(SERI::ISerContext& context) {
    SERI::addComplexAttribute(context, "Size", &size_);
    SERI::addAttribute(context, "VerticalOffset", verticalOffset_);
    SERI::addComplexAttribute(context, "StartPoint", &startPoint_);
    SERI::addComplexAttribute(context, "BobbinChange", &bobbinChange_);
    SERI::addComplexAttribute(context, "HoopCentre", &hoopCentre_);
    SERI::addComplexAttribute(context, "Outline", &outline_);
    SERI::addComplexAttribute(context, "GridVertical", &gridVertical_);
    SERI::addComplexAttribute(context, "GridHorizontal", &gridHorizontal_);
    SERI::addComplexAttribute(context, "CrossHair", &crossHair_);
}

void CHoop::describeAttributes(SERI::ISerContext& context) { describeHoopAttributes(context); }

SERI::IComplexType* CHoop::create(const std::string& className) {
    if (className == CLine::kClassName) return new CLine();
    if (className == CPoint::kClassName) return new CPoint();
    if (className == CLineCollection::kClassName) return new CLineCollection(this);
    trace(TCSI::TL_ERROR, "Hoop type " + std::to_string(hoopType_) + ": element of class " + className + " left out");
    return new CLeftOutElement(className);
}

}  // namespace HGD
