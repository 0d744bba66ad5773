#pragma once
// Designs for the engine's tests: EXP bytes read through a memory streamer,
// layers built from absolute points, and a memory limit on the node pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "bti/cbytearray.h"
#include "osswin32/cosservicemgr.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbytestream2obj.h"
#include "support/servicetable.h"
#include "uepexp/cdesign.h"
#include "uepexp/cstitchcoord.h"
#include "uepexp/cstoplayer.h"

namespace uepexp_tests {

namespace uepexptest {

struct Node {
    float x;
    float y;
    int function;
    bool visible = true;
    bool operator==(const Node&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Node& n) {
    return out << "(" << n.x << "," << n.y << " f" << n.function << (n.visible ? "" : " hidden") << ")";
}
using Layers = std::vector<std::vector<Node>>;

inline void read(UEPExp::CDesign& design, const std::vector<uint8_t>& bytes) {
    const char* data = bytes.empty() ? "" : reinterpret_cast<const char*>(bytes.data());
    SERI::CBinaryBufferReader reader(data, static_cast<int32_t>(bytes.size()));
    SERI::CByteStream2Obj stream(&reader, nullptr);
    design.read(stream);
}

inline Layers layersOf(const UEPExp::CStopLayer* first) {
    Layers layers;
    for (const UEPExp::CStopLayer* layer = first; layer != nullptr; layer = layer->getNext()) {
        layers.emplace_back();
        for (const UEPExp::CStitchCoord* n = layer->getFirstStitch(); n != nullptr; n = n->next) {
            layers.back().push_back({n->x, n->y, n->function, n->isVisible()});
        }
    }
    return layers;
}

struct Colour {
    unsigned char red, green, blue;
};

// Replaces the design's layers by the given ones (absolute points).
inline void setLayers(UEPExp::CDesign& design, const Layers& layers, const std::vector<Colour>& colours = {}) {
    design.clear();
    UEPExp::CStopLayer** slot = &design.firstStopLayerRef();
    for (size_t i = 0; i < layers.size(); ++i) {
        const Colour c = i < colours.size() ? colours[i] : Colour{255, 30, 150};
        auto* layer = new UEPExp::CStopLayer(c.red, c.green, c.blue);
        UEPExp::CStitchCoord** tail = &layer->firstStitchRef();
        for (const Node& n : layers[i]) {
            UEPExp::CStitchCoord* node = UEPExp::CStitchCoord::create();
            node->x = n.x;
            node->y = n.y;
            node->function = static_cast<uint8_t>(n.function);
            node->flags = n.visible ? UEPExp::CStitchCoord::kVisible : 0;
            *tail = node;
            tail = &node->next;
        }
        *slot = layer;
        slot = &layer->nextRef();
    }
    design.clearExtentCache();
}

// An INF colour block of the records, the count announced in the four bytes of its header's field.
inline BTI::CByteArray infBlock(bool prefix, const std::vector<std::vector<uint8_t>>& records, int announced) {
    std::vector<uint8_t> bytes;
    if (prefix) bytes = {'i', 'n', 'f'};
    std::vector<uint8_t> header(16, 0);
    header[7] = 8;  // the header part after its first 8 bytes
    for (int i = 0; i < 4; ++i) header[12 + i] = static_cast<uint8_t>(announced >> (24 - 8 * i));
    bytes.insert(bytes.end(), header.begin(), header.end());
    for (const auto& r : records) bytes.insert(bytes.end(), r.begin(), r.end());
    BTI::CByteArray data(static_cast<uint32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), data.getData());
    return data;
}

// An INF record of the 1-based index, colour, thread number, brand and name.
inline std::vector<uint8_t> infRecord(int index, uint8_t r, uint8_t g, uint8_t b, int number, const std::string& brand,
                                      const std::string& name) {
    std::vector<uint8_t> rec = {0, 0, static_cast<uint8_t>(index >> 8),  static_cast<uint8_t>(index), r,
                                g, b, static_cast<uint8_t>(number >> 8), static_cast<uint8_t>(number)};
    rec.insert(rec.end(), brand.begin(), brand.end());
    rec.push_back(0);
    rec.insert(rec.end(), name.begin(), name.end());
    rec.push_back(0);
    rec[0] = static_cast<uint8_t>(rec.size() >> 8);
    rec[1] = static_cast<uint8_t>(rec.size());
    return rec;
}

// While it lives, the node pool sees room for exactly `nodes` more nodes;
// after countDown() every look at the memory uses one of them up.
class MemoryLimit {
public:
    explicit MemoryLimit(uint32_t nodes) {
        OSSI::IOSServiceMGR::deleteInstance();
        service_ = new Service(nodes);
        OSSI::IOSServiceMGR::setInstance(service_);
    }
    ~MemoryLimit() {
        OSSI::IOSServiceMGR::deleteInstance();
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR());
    }
    MemoryLimit(const MemoryLimit&) = delete;
    MemoryLimit& operator=(const MemoryLimit&) = delete;
    void countDown() { service_->counting = true; }

private:
    struct Service : OSSWin32::COSServiceMGR {
        static constexpr uint32_t kTotal = 50176000;
        explicit Service(uint32_t nodes) : used(kTotal - kTotal / 10 - 30 * nodes) {}
        void getMemoryStatus(uint32_t& total, uint32_t& usedOut) override {
            total = kTotal;
            usedOut = used;
            if (counting && used < kTotal) used += 30;
        }
        uint32_t used;
        bool counting = false;
    };
    Service* service_;
};

}  // namespace uepexptest

}  // namespace uepexp_tests
