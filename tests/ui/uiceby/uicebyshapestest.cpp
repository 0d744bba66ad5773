// The shape library: the shapes of an archive with their pictures, and the chosen shape.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "pla/czipfilehandler.h"
#include "support/fileaccess.h"
#include "support/storedzip.h"
#include "support/tempdir.h"
#include "support/uikit.h"
#include "uiceby/cuicebyshaper.h"
#include "uif/cuifmodelcb.h"
#include "uif/iuifbitmapprovider.h"

namespace uiceby_tests {

using CUIModelShapes = UICEby::CUICEbyShaper::CUIModelShapes;

namespace {

// A PNG whose width tells which member it was.
std::string shapePicture(int32_t width) {
    // The picture is always two pixels high, so width is its one distinguishing mark: 11 comes
    // back as 11 only from the member written with 11.
    const std::vector<uint8_t> png = testsupport::encodePng(width, 2, [](int32_t, int32_t) {
        return std::array<uint8_t, 4>{10, 20, 30, 255};
    });
    // Built from a range, not a C string, so the zero bytes inside a PNG are kept.
    return std::string(png.begin(), png.end());
}

// Gives 0 both for no provider and for a provider without a bitmap, so a shape lacking pictures
// can be compared like the others.
int32_t shapeWidth(UIF::IUIFBitmapProvider* provider) {
    return provider && provider->pegBitmap() ? provider->pegBitmap()->width : 0;
}

// Counts notices. It lives on the test's stack while the library lives until TearDown, so it has
// to be removed before the test ends.
struct ShapeNotices : UIF::CUIFModelCB {
    int count = 0;
    void modelChanged() override { ++count; }
};

class ShapeLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        // Three designs among seven members: Heart and My.Heart have a normal and a pressed
        // picture, Star has none. The archive must be on disk before the model is constructed
        // below.
        dir_.write("AppData/eby_shapes.zip", testsupport::storedZip({{"Heart.exp", "stitches"},
                                                                     {"Heartnormal.png", shapePicture(11)},
                                                                     {"Heartpressed.png", shapePicture(12)},
                                                                     {"Star.exp", "stitches"},
                                                                     {"My.Heart.exp", "stitches"},
                                                                     {"My.Heartnormal.png", shapePicture(21)},
                                                                     {"My.Heartpressed.png", shapePicture(22)}}));
        // The factory makes the working folder the current one: given back in TearDown (a
        // folder that exists when an earlier test left a removed one current).
        previous_ = testsupport::enterFileAccess(dir_.file("prog"));
        zip_ = std::make_unique<PLA::CZIPFileHandler>();
        shapes_ = new CUIModelShapes("eby_shapes.zip", "*.exp");
        // The test holds its own reference to the raw pointer, given back in TearDown.
        shapes_->retain();
    }
    void TearDown() override {
        // The library goes first, while the zip handler and the file access it was created under
        // still exist.
        shapes_->release();
        zip_.reset();
        testsupport::leaveFileAccess(previous_);
    }
    // The cast is unchecked, but an index outside the list stays null through it, so callers test
    // for null.
    CUIModelShapes::CFile* shape(int32_t index) {
        return static_cast<CUIModelShapes::CFile*>(shapes_->modelForValue(static_cast<float>(index)));
    }

    testsupport::UiKit kit_;
    std::filesystem::path previous_;
    testsupport::TempDir dir_;
    std::unique_ptr<PLA::CZIPFileHandler> zip_;
    CUIModelShapes* shapes_ = nullptr;
};

}  // namespace

TEST_F(ShapeLibrary, ListsTheDesignsWithTheirPictures) {
    // The maximum is the last index, not the count: three designs give 2.
    ASSERT_EQ(shapes_->maximum(), 2);
    EXPECT_EQ(shapes_->value(), -1);
    EXPECT_EQ(shapes_->getCurrentShape(), nullptr);
    struct Case {
        const char* name;
        int32_t normal;
        int32_t pressed;
    };
    // Names as the archive lists them (lower case, byte order); a further dot belongs to the name.
    const std::vector<Case> cases = {{"heart.exp", 11, 12}, {"my.heart.exp", 21, 22}, {"star.exp", 0, 0}};
    for (size_t i = 0; i < cases.size(); ++i) {
        CUIModelShapes::CFile* file = shape(static_cast<int32_t>(i));
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->name(), cases[i].name);
        // A path is the archive name, a bar and the member name, as in eby_shapes.zip|heart.exp.
        EXPECT_EQ(file->path(), std::string("eby_shapes.zip|") + cases[i].name);
        EXPECT_EQ(shapeWidth(file->bitmap()), cases[i].normal) << cases[i].name;
        // The same provider call now yields the pressed picture: Heart goes from width 11 to 12,
        // while Star stays at 0.
        file->setActive(true);
        EXPECT_EQ(shapeWidth(file->bitmap()), cases[i].pressed) << cases[i].name;
    }
}

TEST_F(ShapeLibrary, TheValueIsStoredEvenOutsideTheList) {
    ShapeNotices heard;
    shapes_->addObserver(&heard);
    // The fraction is dropped, not rounded: 1.6 selects index 1.
    shapes_->setValue(1.6f);
    EXPECT_EQ(shapes_->getCurrentShape(), shape(1));
    shapes_->setValue(5);
    EXPECT_EQ(shapes_->value(), 5);
    EXPECT_EQ(shapes_->getCurrentShape(), nullptr);
    // 3 is the first index past the end. NAN compares false with every bound, so it needs its own
    // case.
    for (float outside : {-1.0f, 3.0f, 5.0f, NAN}) EXPECT_EQ(shapes_->modelForValue(outside), nullptr);
    // A shape's change reaches the library's observers.
    shape(0)->setSelected(true);
    // Two value changes and one selection make three; the lookups in between notify nobody.
    EXPECT_EQ(heard.count, 3);
    shapes_->removeObserver(&heard);
}

TEST_F(ShapeLibrary, AMissingArchiveGivesAnEmptyLibrary) {
    auto* none = new CUIModelShapes("absent.zip", "*.exp");
    none->retain();
    // With no entries the last index is -1, so even 0 is stored without finding a shape.
    EXPECT_EQ(none->maximum(), -1);
    none->setValue(0);
    EXPECT_EQ(none->getCurrentShape(), nullptr);
    none->release();
}

}  // namespace uiceby_tests
