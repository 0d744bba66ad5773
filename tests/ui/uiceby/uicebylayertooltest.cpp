/*
 * Checks how a stop layer is classified by the tool it needs and which edit functions the
 * resulting types leave open, through static functions of CUICEbyCombinedDesign. A fake layer
 * supplies the thread's brand and name and a row of stitches, so no design has to be loaded. The
 * first test turns such layers into type numbers. The other two start from the numbers themselves,
 * so a changed type has to be followed through all three.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uepi/csimplestitchiterator.h"
#include "uepi/istoplayer.h"
#include "uepi/ithreaddata.h"
#include "uiceby/cuicebycombineddesign.h"

namespace uiceby_tests {

using UICEby::CUICEbyCombinedDesign;

// Keeps its own copies of brand and name, because the getters hand out pointers into these
// strings; such a pointer holds until the text is set again or the thread goes. Colours and number
// are fixed and their setters do nothing.
class Thread : public UEPI::IThreadData {
public:
    Thread(std::string brand, std::string name) : brand_(std::move(brand)), name_(std::move(name)) {}
    unsigned char getBlue() override { return 0; }
    unsigned char getGreen() override { return 0; }
    unsigned char getRed() override { return 0; }
    const char* getBrand() override { return brand_.c_str(); }
    const char* getNumber() override { return "1000"; }
    const char* getName() override { return name_.c_str(); }
    void setBlue(unsigned char) override {}
    void setGreen(unsigned char) override {}
    void setRed(unsigned char) override {}
    void setBrand(const char* text) override { brand_ = text; }
    void setNumber(const char*) override {}
    void setName(const char* text) override { name_ = text; }

private:
    std::string brand_;
    std::string name_;
};

// A stop layer of plain stitches, one of them of the given function at a position (none: -1).
class Layer : public UEPI::IStopLayer {
public:
    // With the defaults no index equals -1, so all 20 stitches have function 0. With specialAt 9
    // the tenth stitch, and no other, gets function 7.
    Layer(std::string brand, std::string name, int specialAt = -1, int function = 7, int count = 20)
        : thread_(std::move(brand), std::move(name)), specialAt_(specialAt), function_(function), count_(count) {}
    void clear() override {}
    UEPI::CUepRect getExtent(bool) override { return {}; }
    // Builds a new iterator for every call, so each classification starts at the first stitch,
    // whatever an earlier one has read.
    UEPI::CStitchIteratorAccess getStitchIterator() override {
        auto* stitches = new UEPI::CSimpleStitchIterator();
        for (int i = 0; i < count_; ++i) stitches->addStitch(float(i), 0.0f, i == specialAt_ ? function_ : 0);
        return UEPI::CStitchIteratorAccess(stitches);
    }
    // Points to a member, so it must not be used after the layer is gone.
    UEPI::IThreadData* getThreadData() override { return &thread_; }

private:
    Thread thread_;
    int specialAt_;
    int function_;
    int count_;
};

TEST(UICEbyLayerToolTest, ToolTypesFollowBrandDescriptionAndStitches) {
    struct Case {
        const char* brand;
        const char* description;
        int loopingAt;
        int32_t cut;
        int32_t type;
    };
    // The columns are brand, thread name, position of the looping stitch, expected cut number and
    // expected type. A cut number other than 0 is also the type: "Cut 2 <paint" gives 2 and not
    // the 5 of painting.
    const std::vector<Case> cases = {
        {"Madeira", "Red", -1, 0, 0},          {"Cut-3", "Blue", -1, 3, 3},
        {"Madeira", "Cut 2 <paint", -1, 2, 2},                                  // the cut number first
        {"Cut 1", "Cut 4", -1, 1, 1},                                           // lower numbers first
        {"Madeira", "Cut-4 edge", -1, 4, 4},   {"Madeira", "cut 1", -1, 0, 0},  // case-sensitive
        {"Madeira", "Cut 5", -1, 0, 0},        {"Madeira", "x<Paint", -1, 0, 5},
        {"Madeira", "<PAINT", -1, 0, 5},       {"Madeira", "<punch <paint", -1, 0, 5},   // painting before punching
        {"Madeira", "<Punch", -1, 0, 21},      {"Madeira", "<PUNCH <stone", -1, 0, 21},  // punching before stones
        {"Madeira", "<stone", -1, 0, 6},       {"Madeira", "<Stone SS12", -1, 0, 8},
        {"Madeira", "<STONE SS16", -1, 0, 9},  {"Madeira", "<stone SS16 SS10", -1, 0, 7},  // SS10 tested first
        {"Madeira", "SS10", -1, 0, 0},                                                     // a size without the tag
        {"Madeira", "<paint", 0, 0, 5},                                                    // tags before looping
        {"Madeira", "Red", 0, 0, 20},          {"Madeira", "Red", 9, 0, 20},               // the tenth stitch
        {"Madeira", "Red", 10, 0, 0},  // the eleventh is not looked at
    };
    for (const Case& c : cases) {
        Layer layer(c.brand, c.description, c.loopingAt);
        EXPECT_EQ(CUICEbyCombinedDesign::getCutToolNumber(&layer), c.cut) << c.brand << " / " << c.description;
        EXPECT_EQ(CUICEbyCombinedDesign::getLayerToolType(&layer), c.type)
            << c.brand << " / " << c.description << " / " << c.loopingAt;
    }
    // No layer gives 0, the same answer as a layer without a special tool, so callers cannot tell
    // the two apart.
    EXPECT_EQ(CUICEbyCombinedDesign::getCutToolNumber(nullptr), 0);
    EXPECT_EQ(CUICEbyCombinedDesign::getLayerToolType(nullptr), 0);

    // Position 3 is among the stitches looked at, so it is function 6 instead of 7 that keeps this
    // layer from being looping.
    Layer otherFunction("Madeira", "Red", 3, 6);
    EXPECT_EQ(CUICEbyCombinedDesign::getLayerToolType(&otherFunction), 0);
    // Two stitches are fewer than the ten looked at; the search has to end with the iterator.
    Layer shortLayer("Madeira", "Red", -1, 7, 2);
    EXPECT_EQ(CUICEbyCombinedDesign::getLayerToolType(&shortLayer), 0);
}

TEST(UICEbyLayerToolTest, StonesAreTypesSixToNine) {
    // 5 and 10 are the neighbours on either side of the range, painting being 5.
    for (int32_t type : {-1, 0, 1, 5, 10, 20, 21}) EXPECT_FALSE(CUICEbyCombinedDesign::isStoneLayerType(type)) << type;
    for (int32_t type : {6, 7, 8, 9}) EXPECT_TRUE(CUICEbyCombinedDesign::isStoneLayerType(type)) << type;
}

TEST(UICEbyLayerToolTest, ToolAndLoopingLayersRestrictTheEditFunctions) {
    // Each vector lists the tool types of the stop layers. The stop layer count is passed
    // separately and need not equal the vector's length, as {7} with 2 shows.
    const std::vector<int32_t> standard = {0, 0};
    const std::vector<int32_t> punching = {0, 21};
    const std::vector<int32_t> stones = {7};
    const std::vector<int32_t> looping = {0, 20};
    const std::vector<int32_t> both = {3, 20};
    for (int32_t f = 0; f <= 23; ++f) {
        // Functions 0 to 4, 17, 21 and 22 stay open beside either kind of layer. Within this loop
        // the two rules differ at 23 alone, which a tool layer permits and a looping layer does
        // not.
        const bool toolAllows = f <= 4 || f == 17 || f >= 21;
        const bool loopingAllows = f <= 4 || f == 17 || f == 21 || f == 22;
        EXPECT_TRUE(CUICEbyCombinedDesign::isEditFunctionAllowed(f, standard, 2)) << f;
        EXPECT_EQ(CUICEbyCombinedDesign::isEditFunctionAllowed(f, punching, 2), toolAllows) << f;
        EXPECT_EQ(CUICEbyCombinedDesign::isEditFunctionAllowed(f, stones, 2), toolAllows) << f;
        EXPECT_EQ(CUICEbyCombinedDesign::isEditFunctionAllowed(f, looping, 2), loopingAllows) << f;
        // The restrictions add up: with {3, 20} function 23 is refused because of the 20, although
        // the 3 would permit it.
        EXPECT_EQ(CUICEbyCombinedDesign::isEditFunctionAllowed(f, both, 2), toolAllows && loopingAllows) << f;
    }
    // One colour for the whole combination: more than one stop layer and no tool or looping layer.
    EXPECT_TRUE(CUICEbyCombinedDesign::isEditFunctionAllowed(24, standard, 2));
    // Refused for the count: the only layer is a standard one, but one stop layer is not enough.
    EXPECT_FALSE(CUICEbyCombinedDesign::isEditFunctionAllowed(24, {0}, 1));
    EXPECT_FALSE(CUICEbyCombinedDesign::isEditFunctionAllowed(24, punching, 2));
    EXPECT_FALSE(CUICEbyCombinedDesign::isEditFunctionAllowed(24, looping, 2));
    // Without types nothing restricts: function 5, which {7} or {0, 20} would refuse, is open.
    EXPECT_TRUE(CUICEbyCombinedDesign::isEditFunctionAllowed(5, {}, 0));
}

}  // namespace uiceby_tests
