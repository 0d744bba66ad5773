/*
 * Turns a DST stream into one design: it skips the header, then adds up the relative moves of the
 * records into absolute stitch nodes, chained in coloured stop layers. Two budgets bound the read,
 * the caller's room for nodes and takeLayer for colour layers.
 */
#include "uepexp/cdstdesign.h"

#include <new>

#include "seri/iinputstreamer.h"
#include "uepexp/cstitchcoord.h"
#include "uepexp/cstoplayer.h"

namespace UEPExp {

namespace {

constexpr int kHeaderBlocks = 64;  // 64 blocks of 8 bytes

struct Weight {
    int bit;
    int dx;
    int dy;
};

// The moves of one record byte's bits, for b0, b1 and b2.
constexpr Weight kB0[] = {{7, 0, 1}, {6, 0, -1}, {5, 0, 9}, {4, 0, -9}, {3, -9, 0}, {2, 9, 0}, {1, -1, 0}, {0, 1, 0}};
constexpr Weight kB1[] = {{7, 0, 3},   {6, 0, -3}, {5, 0, 27}, {4, 0, -27},
                          {3, -27, 0}, {2, 27, 0}, {1, -3, 0}, {0, 3, 0}};
constexpr Weight kB2[] = {{5, 0, 81}, {4, 0, -81}, {3, -81, 0}, {2, 81, 0}};

// Adds the weights of the set bits: 0x81 as the first byte gives dx 1 and dy 1. Over a whole
// record an axis reaches at most 121 (81 + 27 + 9 + 3 + 1).
void decode(uint8_t byte, const Weight* weights, int count, int32_t& dx, int32_t& dy) {
    for (int i = 0; i < count; ++i) {
        if ((byte >> weights[i].bit) & 1) {
            dx += weights[i].dx;
            dy += weights[i].dy;
        }
    }
}

}  // namespace

CDesign* CDSTDesign::readStitches(SERI::IInputStreamer& input, int32_t& startX, int32_t& startY, uint32_t& room) {
    clear();
    char block[8];
    for (int i = 0; i < kHeaderBlocks && input.isGood(); ++i) {
        if (input.readBytes(block, 8) != 8) break;
    }
    auto* layer = new (std::nothrow) CStopLayer(255, 30, 150);
    if (layer == nullptr) return nullptr;
    firstStopLayerRef() = layer;
    int32_t x = startX;
    int32_t y = startY;
    // The first node is not stored: it is where the previous design ended.
    CStitchCoord::CRun nodes(room < UINT32_MAX ? room + 1 : room);
    // The run holds one node more than the room, so this start node costs the caller nothing.
    CStitchCoord* last = nodes.create();
    if (last == nullptr) {
        room = 0;
        return nullptr;
    }
    last->x = static_cast<float>(x);
    last->y = static_cast<float>(y);
    last->function = 1;
    layer->firstStitchRef() = last;

    uint8_t record[3];
    while (input.isGood() && input.readBytes(reinterpret_cast<char*>(record), 3) == 3) {
        int32_t dx = 0;
        int32_t dy = 0;
        decode(record[0], kB0, 8, dx, dy);
        decode(record[1], kB1, 8, dx, dy);
        decode(record[2], kB2, 4, dx, dy);
        x += dx;
        y += dy;
        const bool control7 = (record[2] & 0x80) != 0;
        const bool control6 = (record[2] & 0x40) != 0;
        // The end record: bits 5 and 4 are both set, so their moves of 81 and -81 cancel out.
        if (control7 && control6 && record[0] == 0 && record[1] == 0 && (record[2] & 0x30) == 0x30) break;
        const bool colourChange = control7 && control6;
        CStitchCoord* node = reserveJumps(nodes, x - dx, y - dy, x, y, colourChange) ? nodes.create() : nullptr;
        if (node == nullptr) {
            // Only a spent budget counts as a refusal; a node that could not be made for another
            // reason just ends the read.
            markRefused(nodes.spent());
            break;
        }
        node->x = static_cast<float>(x);
        node->y = static_cast<float>(y);
        node->function = control7 ? 1 : 0;
        if (colourChange) {
            // Each new colour is derived from the last: (255, 30, 150) is followed by (60, 120,
            // 230).
            auto* next = !takeLayer() ? nullptr
                                      : new (std::nothrow)
                                            CStopLayer(static_cast<unsigned char>((layer->getRed() + 60) % 255),
                                                       static_cast<unsigned char>((layer->getGreen() + 90) % 255),
                                                       static_cast<unsigned char>((layer->getBlue() + 80) % 255));
            if (next == nullptr) {
                // The node is not linked to a layer yet, so nothing else would free it.
                CStitchCoord::destroy(node);
                break;
            }
            // The node opens the new layer and is not linked from last, which therefore ends the
            // old layer's chain.
            next->firstStitchRef() = node;
            layer->setNext(next);
            layer = next;
        } else {
            last->next = node;
        }
        last = node;
    }
    room = wasRefused() ? 0 : nodes.left();
    clearExtentCache();
    return nullptr;
}

}  // namespace UEPExp
