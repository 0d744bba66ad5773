#pragma once
// The combination of designs in the hoop that the embroidery screen edits and
// stitches. So far: the layer tool types and the edit restrictions they bring.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "peg/pegrecords.h"
#include "uiceby/cviewmapping.h"

namespace UEPI {
class IDesign;
class IStopLayer;
}  // namespace UEPI

namespace UICEby {

class CUICEbyCombinedDesign {
public:
    // The drawing of the combination for one area and one mapping, kept in a
    // bitmap lent by gEbyBitmapCache so that it can be put on the screen again.
    class CCachedDrawing {
    public:
        CCachedDrawing() = default;
        virtual ~CCachedDrawing();
        CCachedDrawing(const CCachedDrawing&) = delete;
        CCachedDrawing& operator=(const CCachedDrawing&) = delete;

        // Takes a fresh bitmap for the area and remembers the mapping, then
        // shifts the caller's mapping so that drawing goes into the bitmap.
        peg::PegBitmap* prepare(const peg::PegRectangle& area, CViewMapping& mapping);
        // Puts the bitmap at the area's top-left corner; nothing without an area or a bitmap.
        void draw(peg::PegThing* thing, const peg::PegRectangle* area) const;
        // Whether the drawing stands in for drawing into the area with the (unshifted) mapping.
        bool matches(const peg::PegRectangle* area, const CViewMapping& mapping) const;

        const peg::PegBitmap* getBitmap() const { return bitmap_; }
        const CViewMapping& getMapping() const { return mapping_; }

    private:
        peg::PegBitmap* bitmap_ = nullptr;
        CViewMapping mapping_;
    };

    static constexpr const char* kSnapshotDataFile = "ebysnapshot.dat";
    static constexpr const char* kSnapshotPlacementFile = "ebysnapshot.xml";
    static constexpr int32_t kSnapshotPlacementVersion = 3;
    // What a snapshot keeps beside the stitches: the hoop index (-1 none),
    // the first real stitch and the basting setting.
    struct CSnapshotPlacement {
        int32_t hoop = -1;
        int32_t x = 0;
        int32_t y = 0;
        int32_t basting = 0;
    };
    // In the working folder, as an XML environment: version, hoop, x, y, basting.
    static bool writeSnapshotPlacement(const std::string& path, const CSnapshotPlacement& placement);
    // False, the placement unchanged, for a file that is missing, of another
    // version or cut short; a hoop index outside -1..5 makes it unreadable too
    // (Error trace naming the file).
    static bool readSnapshotPlacement(const std::string& path, CSnapshotPlacement& placement);
    // Writes the stitch file into the path it is given.
    using SnapshotDataWriter = std::function<bool(const std::string& path)>;
    // The snapshot pair whole or not at all: both files go to temporary names
    // and replace the old pair only when both were written; when either fails
    // the old pair is removed as well (a restore then finds no snapshot) and an
    // Error trace is written.
    static bool writeSnapshotFiles(const SnapshotDataWriter& writeData, const CSnapshotPlacement& placement);

    // Layer tool types.
    enum : int32_t {
        kToolStandard = 0,
        kToolCut1 = 1,
        kToolCut4 = 4,
        kToolPaint = 5,
        kToolStone = 6,
        kToolStoneSS10 = 7,
        kToolStoneSS12 = 8,
        kToolStoneSS16 = 9,
        kToolLooping = 20,
        kToolPunch = 21,
    };
    // Edit functions beyond the transformation kinds 0-22.
    enum : int32_t { kEditResequenceColors = 23, kEditOneColor = 24 };

    // 1-4 when the brand or the description names "Cut n" or "Cut-n"; 0 otherwise or for null.
    static int32_t getCutToolNumber(UEPI::IStopLayer* layer);
    // The cut number, else the tags of the description (paint, punch, stone
    // with its size), else looping when a stitch among the first ten has
    // function code 7, else standard; 0 for null.
    static int32_t getLayerToolType(UEPI::IStopLayer* layer);
    static bool isStoneLayerType(int32_t type) { return type >= kToolStone && type <= kToolStoneSS16; }
    // The tool types of a design's stop layers, in order; none for null.
    static std::vector<int32_t> getLayerToolTypes(UEPI::IDesign* design);
    // Whether an edit function may be applied to a design with these stop
    // layer types; combinationStopLayers counts the whole combination's layers.
    static bool isEditFunctionAllowed(int32_t function, const std::vector<int32_t>& layerTypes,
                                      int32_t combinationStopLayers);
};

}  // namespace UICEby
