// The context help: its window over a screen, the help key that toggles it, the close key and
// button, and the knobs bound while its page is shown.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "peg/pegpresentationmanager.h"
#include "support/uikit.h"
#include "uici/imiemapaction.h"
#include "uickelto2/cuiactioncontexthelp.h"
#include "uif/cuifcontexthelpdialog.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifpanel.h"
#include "uif/cuifwidget.h"
#include "uif/cuifvisualaspect.h"
#include "uif/iuifbitmapstreamfactory.h"
#include "uipictures.h"

namespace uickelto2_tests {

using UICKelto2::CUIActionCloseContextHelp;
using UICKelto2::CUIActionContextHelp;

const std::string kHelpReferences = TQX_SOURCE_DIR "/tests/ui/uickelto2/ref";

// The UI's pictures as the generator draws them, as PNG streams, and the help pages of the
// project's data.
class PictureFactory : public UIF::IUIFBitmapStreamFactory {
public:
    PictureFactory() {
        std::vector<uigfx::Picture> pictures;
        std::string error;
        EXPECT_TRUE(uigfx::readManifest(TQX_SOURCE_DIR "/data/ui/pictures.csv", pictures, error)) << error;
        for (const uigfx::Picture& picture : pictures) {
            if (picture.archive != "graphics") continue;
            for (const uigfx::Image& image : uigfx::drawPicture(picture)) {
                pngs_[image.name] = testsupport::encodePng(image.width, image.height, [&](int32_t x, int32_t y) {
                    const peg::PegColour c = image.pixels[static_cast<size_t>(y * image.width + x)];
                    return std::array<uint8_t, 4>{static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                                                  static_cast<uint8_t>(c), 255};
                });
            }
        }
        UIF::setBitmapStreamFactory(this);
    }
    ~PictureFactory() override { UIF::setBitmapStreamFactory(nullptr); }

    UIF::CUIFValueModel* languagesModel() override { return nullptr; }
    UIF::CUIFValueModel* themesModel() override { return nullptr; }
    UIF::CUIFValueModel* texturesModel() override { return nullptr; }
    const uint8_t* openBitmap(const char*, size_t&) override { return nullptr; }
    UIF::CUIFStreamedBitmapProvider::IStreamReader* openStream(const char* name) override {
        auto found = pngs_.find(name);
        return found != pngs_.end() ? new Reader(found->second) : nullptr;
    }
    bool exists(const char* name) override { return pngs_.count(name) != 0; }
    void selectLanguage(const char*) override {}
    const char* openPage(const char* name) override {
        std::ifstream file(std::string(TQX_SOURCE_DIR "/data/ui/pages/") + name, std::ios::binary);
        if (!file) return nullptr;
        std::stringstream text;
        text << file.rdbuf();
        page_ = text.str();
        return page_.c_str();
    }

private:
    class Reader : public UIF::CUIFStreamedBitmapProvider::IStreamReader {
    public:
        explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
        size_t size() override { return bytes_.size(); }
        const char* type() override { return "png"; }
        size_t read(uint8_t* buffer, size_t count) override {
            const size_t n = std::min(count, bytes_.size() - position_);
            std::copy_n(bytes_.data() + position_, n, buffer);
            position_ += n;
            return n;
        }

    private:
        const std::vector<uint8_t>& bytes_;
        size_t position_ = 0;
    };

    std::map<std::string, std::vector<uint8_t>> pngs_;
    std::string page_;
};

// The knob's map: notes what its actions do when performed.
class RecordingMap : public UICI::IMIEMapAction {
public:
    class Recorded : public UICI::IUIAction {
    public:
        Recorded(RecordingMap& map, std::string line) : map_(map), line_(std::move(line)) {}
        void performWithValue(float) override { map_.log.push_back(line_); }

    private:
        RecordingMap& map_;
        std::string line_;
    };

    UICI::IUIAction* createPopAction(int32_t code) override {
        return new Recorded(*this, "pop " + std::to_string(code));
    }
    UICI::IUIAction* createPushAction(int32_t code, UICI::IUIAction*, float) override {
        return new Recorded(*this, "push action " + std::to_string(code));
    }
    UICI::IUIAction* createPushNULLAction(int32_t code) override {
        return new Recorded(*this, "push null " + std::to_string(code));
    }
    UICI::IUIAction* createPushParamAction(int32_t code, UICI::CUIParamAdapter*, float, float) override {
        return new Recorded(*this, "push param " + std::to_string(code));
    }
    UICI::IUIAction* createPushValueAction(int32_t code, UIF::CUIFValueModel* model, float sweep, float step) override {
        models.push_back(model);
        return new Recorded(*this, "push value " + std::to_string(code) + " sweep " +
                                       std::to_string(static_cast<int>(sweep)) + " step " +
                                       std::to_string(static_cast<int>(step)));
    }

    std::vector<std::string> log;
    std::vector<UIF::CUIFValueModel*> models;
};

class ContextHelp : public ::testing::Test {
protected:
    ContextHelp() {
        // The framework's pending area is drawn when the queue is dry, as on the UI thread.
        kit_.queue().idleHook = [] {
            UIF::CUIFWidget::flushInvalidArea();
            return false;
        };
        UIF::CUIFWidget::flushInvalidArea();
        screen_ = new UIF::CUIFPanel(0, 0, 800, 480, 0, 0);
        screen_->visualAspect(0)->fillColor().setPacked(0x2F6F4F);
        kit_.manager().add(screen_, true);
        help_->retain();
        close_->retain();
    }
    ~ContextHelp() override {
        close_->perform(nullptr);
        kit_.settle();
        help_->release();
        close_->release();
    }
    // A press on the screen while help is open: the page of what lies there.
    void pressOnScreen(int16_t x, int16_t y) {
        peg::PegMessage m;
        m.type = peg::kMsgPointerDown;
        m.point = {x, y};
        UIF::CUIFContextHelpDialog::openDialog()->message(m);
        kit_.ticks(20);  // the cards glide
    }

    testsupport::UiKit kit_;
    PictureFactory pictures_;
    RecordingMap knobs_;
    UIF::CUIFPanel* screen_;
    CUIActionContextHelp* help_ = new CUIActionContextHelp(&knobs_);
    CUIActionCloseContextHelp* close_ = new CUIActionCloseContextHelp;
};

TEST_F(ContextHelp, TheWindowOverAScreenShowsTheDefaultPage) {
    help_->perform(nullptr);
    kit_.settle();
    ASSERT_NE(UIF::CUIFContextHelpDialog::openDialog(), nullptr);
    EXPECT_TRUE(knobs_.log.empty());  // the page card is not shown yet
    pressOnScreen(400, 240);
    EXPECT_STREQ(UIF::CUIFContextHelpDialog::pageName(), "w4724.htm");
    // The help window covers the screen exactly.
    EXPECT_EQ(UIF::CUIFContextHelpDialog::openDialog()->firstChild()->realRect(), (peg::PegRectangle{0, 0, 799, 479}));
    EXPECT_TRUE(
        testsupport::matchesReference(kHelpReferences, "uickelto2contexthelp", kit_.screen(), {0, 0, 799, 479}));
}

TEST_F(ContextHelp, TheKnobsScrollThePageWhileItIsShownTheFastOneTwiceAsFar) {
    help_->perform(nullptr);
    kit_.settle();
    pressOnScreen(400, 240);
    EXPECT_EQ(knobs_.log, (std::vector<std::string>{"push value 1 sweep 0 step 20", "push value 2 sweep 0 step 40"}));
    ASSERT_EQ(knobs_.models.size(), 2u);
    EXPECT_EQ(knobs_.models[0], knobs_.models[1]);
    EXPECT_NE(knobs_.models[0], nullptr);
    knobs_.log.clear();
    close_->perform(nullptr);
    kit_.settle();
    EXPECT_EQ(knobs_.log, (std::vector<std::string>{"pop 1", "pop 2"}));
}

TEST_F(ContextHelp, TheHelpKeyTogglesAndTheCloseKeyAndButtonClose) {
    help_->perform(nullptr);
    kit_.settle();
    ASSERT_NE(UIF::CUIFContextHelpDialog::openDialog(), nullptr);
    help_->perform(nullptr);
    kit_.settle();
    EXPECT_EQ(UIF::CUIFContextHelpDialog::openDialog(), nullptr);
    EXPECT_EQ(kit_.manager().firstChild(), screen_);

    help_->perform(nullptr);
    kit_.settle();
    close_->perform(nullptr);
    kit_.settle();
    EXPECT_EQ(UIF::CUIFContextHelpDialog::openDialog(), nullptr);
    close_->perform(nullptr);  // none open: nothing happens

    // The close button on the page card.
    help_->perform(nullptr);
    kit_.settle();
    pressOnScreen(400, 240);
    kit_.click(766, 34);
    kit_.settle();
    EXPECT_EQ(UIF::CUIFContextHelpDialog::openDialog(), nullptr);
    EXPECT_EQ(kit_.manager().firstChild(), screen_);
}

TEST(ContextHelpDeathTest, AHelpActionWithoutKnobMapIsFatal) {
    EXPECT_DEATH(CUIActionContextHelp(nullptr), "cuiactioncontexthelp");
}

}  // namespace uickelto2_tests
