/*
 * Renders a grid of embroidery buttons and compares the screen with a stored reference image. The
 * fixture first generates the picture table from the data files, writes it to a temporary
 * directory and builds a picture factory from it, so the bitmaps exist before any button is drawn.
 * The test then fills one panel with buttons, puts it on the kit's screen, flushes the drawing and
 * compares. The fixture owns that panel, so the test detaches it before teardown deletes it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "ebytables.h"
#include "pictures.h"
#include "support/tempdir.h"
#include "support/uikit.h"
#include "uickelto2/cuiwinembroidery.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifpanel.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuifvisuallook.h"
#include "uitables.h"

namespace uickelto2_tests {

using UICKelto2::CUIWinEmbroidery;

namespace {

// Pairs a table's name with the file's whole content. A file that cannot be opened yields empty
// text here, not an error.
uitables::Source tableText(const std::string& name, const std::string& file) {
    std::ifstream in(TQX_SOURCE_DIR "/data/" + file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return {name, text.str()};
}

// A model whose widget is active, disabled or neither, with a caption.
class StateModel : public UIF::CUIFDefaultPresentationModel {
public:
    explicit StateModel(const char* caption) : caption_(new UIF::CUIFSimpleTextProvider(caption, false)) {
        // This reference is held until the destructor releases it, so the pointer handed out by
        // textProvider() stays valid as long as the model lives.
        caption_->retain();
    }
    ~StateModel() override { caption_->release(); }
    UIF::IUIFTextProvider* textProvider() override { return caption_; }

private:
    UIF::CUIFSimpleTextProvider* caption_;
};

// A button held down for as long as it lives.
class HeldDown : public UIF::CUIFActionButton {
public:
    using CUIFActionButton::CUIFActionButton;
    // Reporting the press from here gives a pressed drawing without sending any touch input.
    bool isPressed() override { return true; }
};

}  // namespace

// Ten looks of the embroidery screens, each in its normal, active, pressed and disabled state
// (one row each), drawn with the pictures the build draws for their bitmaps.
class EbyLooksPanel : public ::testing::Test {
protected:
    void SetUp() override {
        // The manifest rows of the embroidery bitmaps, as the build writes them.
        uitables::EbyOutputs embroidery;
        std::string error;
        ASSERT_TRUE(uitables::generateEmbroidery(
            {tableText("bitmaps", "ui/bitmaps-embroidery.txt"), tableText("looks", "ui/looks-embroidery.txt"),
             tableText("sewing", "ui/bitmaps-sewing.txt"), tableText("pictures", "ui/pictures.csv"),
             tableText("layout", "ui/layout-embroidery.txt"), tableText("catalogue", "param-catalogue.csv")},
            embroidery, error))
            << error;
        dir_.write("ebypictures.csv", embroidery.pictures);
        pictures_.emplace(std::vector<std::string>{dir_.file("ebypictures.csv")});
    }
    void TearDown() override {
        // The panel goes before the picture factory, so no widget outlives the pictures it was
        // drawn with. Deleting null is harmless when a test stopped before making the panel.
        delete root_;
        root_ = nullptr;
        pictures_.reset();
    }
    // Settles the kit both before and after the invalid area is flushed, so a comparison sees the
    // finished drawing.
    void flush() {
        kit_.settle();
        UIF::CUIFWidget::flushInvalidArea();
        kit_.settle();
    }

    testsupport::UiKit kit_;
    testsupport::TempDir dir_;
    std::optional<PictureFactory> pictures_;
    UIF::CUIFPanel* root_ = nullptr;
};

TEST_F(EbyLooksPanel, TenLooksInTheirNormalActivePressedAndDisabledStates) {
    struct Shown {
        const char* look;
        const char* caption;
        int16_t height;
    };
    const Shown shown[] = {
        {"aspect_BUTTONPANELPAGINGPREV", "", 60},
        {"aspect_BUTTONIDIALOGSMALL", "", 65},
        {"aspect_BUTTONPANELSOURCEMACHINE", "", 60},
        {"aspect_captionRgb150_150_150", "3.5", 66},
        {"aspect_ICONSTATUSBARPRESSERFOOT", "1A", 66},
        {"aspect_BUTTONPANELBREADCRUMBFOLLOW_5", "", 43},
        {"aspect_BUTTONIDIALOGVALUEEDITTOGGLENORMALMINUS", "", 70},
        {"aspect_ICONSTATUSBARFEEDDOGALTERNATE", "", 66},
        {"aspect_textNormal", "", 32},
        {"aspect_BUTTONPANELKEYBOARD1", "", 60},
    };
    root_ = new UIF::CUIFPanel(0, 0, 800, 480, 0, 0);
    root_->addStatus(0x8000);
    root_->visualAspect(0)->frameKind() = 1;
    root_->visualAspect(0)->fillColor().setRGB(228, 236, 244);
    // Row 0 is normal, row 1 active, row 2 held down and row 3 disabled.
    for (int32_t row = 0; row < 4; ++row) {
        for (int32_t column = 0; column < 10; ++column) {
            const Shown& s = shown[column];
            auto* model = new StateModel(s.caption);
            model->setActive(row == 1);
            model->setEnabled(row != 3);
            // Cells are 80 by 120, and a button 76 wide leaves 2 free on either side. Heights are
            // centred: 65 in row 2 gives y = 240 + 27 = 267.
            const auto x = static_cast<int16_t>(column * 80 + 2);
            const auto y = static_cast<int16_t>(row * 120 + (120 - s.height) / 2);
            UIF::CUIFActionButton* button = row == 2 ? new HeldDown(x, y, 76, s.height, model, 0, 0)
                                                     : new UIF::CUIFActionButton(x, y, 76, s.height, model, 0, 0);
            const int32_t look = CUIWinEmbroidery::lookIndex(s.look);
            // A negative index means the name is unknown, so the test stops before applying it.
            ASSERT_GE(look, 0) << s.look;
            CUIWinEmbroidery::applyLook(button, look);
            root_->add(button, false);
        }
    }
    kit_.manager().add(root_, true);
    flush();
    // A mismatch is only recorded, so the panel is still removed below. The corners are inclusive:
    // 799 and 479 cover the full 800 by 480.
    EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/ui/uickelto2/ref", "eby-looks", kit_.screen(),
                                              {0, 0, 799, 479}));
    kit_.manager().remove(root_, false);
}

}  // namespace uickelto2_tests
