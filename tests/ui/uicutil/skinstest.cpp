// Skins: the themes of the working folder, the textures of the current skin and the wallpaper,
// each following the GUI style.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "mmu/crcptrconst.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparaminfo.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pla/czipfilehandler.h"
#include "support/storedzip.h"
#include "support/tempdir.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "support/uikit.h"
#include "uicutil/cuibitmapstreamfactory.h"
#include "uicutil/cuiskins.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifcolorbitmapprovider.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuifbitmapprovider.h"
#include "uif/iuiftextprovider.h"

namespace uicutil_tests {

using UICUtil::CUISkins;

namespace {

int32_t guiStyleId() { return PARI::CParamInfo::getId("TQX_GUI_STYLE"); }

// A PNG whose width tells which member it was.
std::string pictureOfWidth(int32_t width) {
    // The height and the opaque colour are the same for every picture, which leaves the width as
    // the one mark a test can recognise.
    const std::vector<uint8_t> png = testsupport::encodePng(width, 2, [](int32_t, int32_t) {
        return std::array<uint8_t, 4>{10, 20, 30, 255};
    });
    return std::string(png.begin(), png.end());
}

// The style change requests, as the parameter's owner receives them.
class StyleRequests : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    StyleRequests() {
        setSynchronous(true);
        subscribe(guiStyleId());
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override {
        // Values are logged in the order of arrival, so a test can compare the whole list and also
        // notice a request too many.
        values.add(message.getParameter()->getValue(PARI::CParameter::TEMP, true)->asLong());
    }
    msgitest::Log<int32_t> values;
};

// Counts the changes a model announces, with the size its list had then.
template <class Model>
struct Announcements : UIF::CUIFModelCB {
    explicit Announcements(Model* model) : model(model) {}
    // The size is read inside the callback. It shows whether the model had already rebuilt its
    // list when it told its observers, which a look afterwards could not show.
    void modelChanged() override { sizes.push_back(model->size()); }
    Model* model;
    std::vector<size_t> sizes;
};

// Lays out a working folder with four skins and some entries that are none, then starts the
// message delivery on a UI thread. A style number is the skin times 100 plus the texture: 1005 is
// skin 10 with texture 5, and 203 is skin 2 with texture 3.
class Skins : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        // Skin 5 is a plain folder instead of an archive. It is empty, so it is listed as a theme
        // but has neither a preview nor textures.
        std::filesystem::create_directories(dir_.file("AppData/ui_skin_5"));
        // Texture 02 stands before 01 so that a list in archive order would be noticed. The member
        // below textures/ does not begin with the prefix and must not be listed. The names without
        // "small" are the wallpapers themselves, with widths 21 and 22.
        zip("ui_skin_2.zip", {{"wallpapertexturesmall02.png", pictureOfWidth(12)},
                              {"wallpapertexturesmall01.png", pictureOfWidth(11)},
                              {"textures/wallpapertexturesmall03.png", pictureOfWidth(13)},
                              {"wallpapertexture01.png", pictureOfWidth(21)},
                              {"wallpapertexture02.png", pictureOfWidth(22)}});
        // The member ending in xx has no number and is listed as -1, ahead of texture 5.
        zip("ui_skin_10.zip", {{"skin_preview.png", pictureOfWidth(9)},
                               {"wallpapertexturesmall05.png", pictureOfWidth(15)},
                               {"wallpapertexturesmallxx.png", pictureOfWidth(16)}});
        // This skin has no number and no pictures, so it becomes theme -1. The language archive
        // and the text file after it lie in the same folder and must not appear among the themes.
        zip("ui_skin_x.zip", {{"readme.txt", "no pictures"}});
        zip("ui_language_english.zip", {{"gl.png", "english"}});
        dir_.write("AppData/skins.txt", "");
        // The file factory has to be in place before the archive handler is created, and TearDown
        // removes the two in the opposite order.
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
        zip_ = std::make_unique<PLA::CZIPFileHandler>();
        MSGI::IMsgChannel::startDelivery();
        ui_ = threads_.thread("WinThread", 21);
        onUi([&] { requests_ = std::make_unique<StyleRequests>(); });
    }
    // The receiver and the background model go first and on the UI thread, while the archive
    // handler and the file factory still exist. The background model is deleted here for each
    // test, including those that did not create one.
    void TearDown() override {
        onUi([&] {
            requests_.reset();
            CUISkins::CBackgroundImagePresentationModel::deleteInstance();
        });
        zip_.reset();
        FSAI::IAbstractFactory::deleteInstance();
    }
    void zip(const std::string& name, const std::vector<std::pair<std::string, std::string>>& members) {
        dir_.write("AppData/" + name, testsupport::storedZip(members));
    }
    // Announces a new style as the parameter's owner would, on the UI thread. It does not pass
    // through StyleRequests, which records only the wishes for a change.
    void publishStyle(int32_t style) {
        onUi([&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(MMU::CRcPtrConst<PARI::CParameter>(
                new PARI::CParameter(static_cast<uint16_t>(guiStyleId()), new PARI::CVariant(style))));
        });
    }
    static std::string textOf(UIF::CUIFPresentationModel* item) { return item->textProvider()->text(); }
    // The width of the item's picture; 0 without one.
    static int32_t widthOf(UIF::IUIFBitmapProvider* provider) {
        return provider && provider->pegBitmap() ? provider->pegBitmap()->width : 0;
    }
    template <class Model>
    std::vector<std::string> texts(Model* model) {
        // An empty list has the maximum -1, so the loop does not run and the result is empty.
        std::vector<std::string> out;
        for (int32_t i = 0; i <= static_cast<int32_t>(model->maximum()); ++i)
            out.push_back(textOf(model->modelForValue(static_cast<float>(i))));
        return out;
    }

    testsupport::UiKit kit_;
    testsupport::TempDir dir_;
    std::unique_ptr<PLA::CZIPFileHandler> zip_;
    std::unique_ptr<StyleRequests> requests_;
};

}  // namespace

TEST_F(Skins, ThemesAreTheSkinsOfTheFolderByNumber) {
    onUi([&] {
        auto* themes = new CUISkins::CModelThemes();
        // The models are counted: the retain makes the test a holder, and the matching release at
        // the end gives the model up.
        themes->retain();
        EXPECT_EQ(themes->value(), -1);  // no style yet
        EXPECT_EQ(themes->maximum(), 3);
        EXPECT_EQ(themes->minimum(), 0);
        // A name without a number lists first; a folder's short rest is read whole.
        EXPECT_EQ(texts(themes), (std::vector<std::string>{"-1", "2", "5", "10"}));
        // Cutting -0.5 down to a whole number would give 0, a valid row, so the range must be
        // checked on the float itself. NaN has to be refused as well.
        EXPECT_EQ(themes->modelForValue(-0.5f), nullptr);
        EXPECT_EQ(themes->modelForValue(NAN), nullptr);
        EXPECT_EQ(themes->modelForValue(4), nullptr);
        // A fraction within the range is cut off, not rounded: 1.9 means row 1, which is skin 2.
        EXPECT_EQ(textOf(themes->modelForValue(1.9f)), "2");
        // The first thumbnail, else the preview, else none.
        EXPECT_EQ(widthOf(themes->modelForValue(1)->bitmap()), 11);
        // Skin 10's first texture is the unnumbered one, for which no picture is found. The
        // preview of width 9 therefore shows, not the width 15 of texture 5.
        EXPECT_EQ(widthOf(themes->modelForValue(3)->bitmap()), 9);
        EXPECT_EQ(themes->modelForValue(0)->bitmap(), nullptr);
        EXPECT_EQ(themes->modelForValue(2)->bitmap(), nullptr);
        themes->release();
    });
}

TEST_F(Skins, TheListsShowTheThemeAndTextureOfTheStyle) {
    struct Case {
        int32_t style;
        float theme;    // index in 2, 5, 10 after the unnumbered skin
        float texture;  // index in the current skin's textures
    };
    // Skin 2 has the textures 1 and 2, skin 10 the unnumbered one and 5; a number no item has is -1.
    for (const Case& c : {Case{203, 1, -1}, Case{202, 1, 1}, Case{1005, 3, 1}, Case{507, 2, -1}, Case{0, -1, -1}}) {
        // The style is published before the models are built, so they have to pick up a value that
        // was announced earlier.
        publishStyle(c.style);
        onUi([&] {
            auto* themes = new CUISkins::CModelThemes();
            auto* textures = new CUISkins::CModelTextures();
            themes->retain();
            textures->retain();
            EXPECT_EQ(themes->value(), c.theme) << c.style;
            EXPECT_EQ(textures->value(), c.texture) << c.style;
            themes->release();
            textures->release();
        });
    }
}

TEST_F(Skins, ChoosingAThemeOrATextureKeepsTheOtherNumber) {
    publishStyle(205);
    onUi([&] {
        auto* themes = new CUISkins::CModelThemes();
        auto* textures = new CUISkins::CModelTextures();
        themes->retain();
        textures->retain();
        EXPECT_EQ(themes->value(), 1);
        EXPECT_EQ(textures->value(), -1);  // no texture 5 in skin 2
        themes->setValue(3);               // skin 10
        textures->setValue(0.5f);          // texture 1
        // Row 1.5 lies above the maximum of 1 and is refused; it is not cut down to row 1 first.
        textures->setValue(1.5f);          // beyond the two textures
        themes->setValue(4);               // beyond the list
        themes->setValue(NAN);
        textures->setValue(-1);
        themes->release();
        textures->release();
    });
    // Six calls lead to two requests. The first joins skin 10 with the old texture 5. The second
    // joins texture 1 with skin 2, because 1005 was only asked for and 205 is still the published
    // style.
    EXPECT_EQ(requests_->values.values(), (std::vector<int32_t>{1005, 201}));
}

TEST_F(Skins, TexturesAreListedAgainForEveryStyle) {
    onUi([&] {
        auto* textures = new CUISkins::CModelTextures();
        textures->retain();
        EXPECT_EQ(textures->maximum(), -1);  // no style: no skin
        EXPECT_EQ(textures->value(), -1);
        // With an empty list row 0 does not exist either, so no request may go out; this is
        // checked after the step.
        textures->setValue(0);
        textures->release();
    });
    EXPECT_TRUE(requests_->values.values().empty());

    publishStyle(202);
    CUISkins::CModelTextures* textures = nullptr;
    CUISkins::CModelThemes* themes = nullptr;
    // The observers are owned outside the lambdas because they are registered in one step on the
    // UI thread and taken off in a later one.
    std::unique_ptr<Announcements<CUISkins::CModelTextures>> heard;
    std::unique_ptr<Announcements<CUISkins::CModelThemes>> themesHeard;
    onUi([&] {
        textures = new CUISkins::CModelTextures();
        themes = new CUISkins::CModelThemes();
        textures->retain();
        themes->retain();
        // Only the members that begin with the prefix, by number.
        EXPECT_EQ(texts(textures), (std::vector<std::string>{"1", "2"}));
        EXPECT_EQ(textures->value(), 1);
        EXPECT_EQ(widthOf(textures->modelForValue(1)->bitmap()), 12);
        EXPECT_EQ(themes->size(), 0u);  // listed on first need
        heard = std::make_unique<Announcements<CUISkins::CModelTextures>>(textures);
        themesHeard = std::make_unique<Announcements<CUISkins::CModelThemes>>(themes);
        textures->addObserver(heard.get());
        themes->addObserver(themesHeard.get());
    });
    publishStyle(1005);
    onUi([&] {
        // Both skins have two textures, so the size alone does not tell their lists apart; the
        // texts below do. The single element also shows that one style change is announced once.
        EXPECT_EQ(heard->sizes, std::vector<size_t>{2});  // skin 10's list, before the observers heard
        // The themes were not listed when the observer was added, yet four were there when it was
        // told.
        EXPECT_EQ(themesHeard->sizes, std::vector<size_t>{4});
        EXPECT_EQ(texts(textures), (std::vector<std::string>{"-1", "5"}));
        EXPECT_EQ(textures->value(), 1);
        EXPECT_EQ(widthOf(textures->modelForValue(1)->bitmap()), 15);
        EXPECT_EQ(textures->modelForValue(0)->bitmap(), nullptr);  // "wallpapertexturesmall-1.png"
        // The observers come off before the models are released, and both happen on the UI thread.
        textures->removeObserver(heard.get());
        themes->removeObserver(themesHeard.get());
        textures->release();
        themes->release();
    });
}

TEST_F(Skins, TheBackgroundShowsTheWallpaperOfTheStyle) {
    onUi([&] {
        auto factory = std::make_unique<UICUtil::CUIBitmapStreamFactory>();
        // The background model is a single shared instance that comes into being when the factory
        // is first asked for it.
        EXPECT_FALSE(CUISkins::CBackgroundImagePresentationModel::hasInstance());
        UIF::CUIFPresentationModel* background = factory->backgroundImageModel();
        EXPECT_TRUE(CUISkins::CBackgroundImagePresentationModel::hasInstance());
        EXPECT_EQ(background, CUISkins::CBackgroundImagePresentationModel::getInstance());
        EXPECT_EQ(background->bitmap(), nullptr);  // no style
        UIF::CUIFValueModel* themes = factory->themesModel();
        UIF::CUIFValueModel* again = factory->themesModel();
        // Themes and textures differ from the background here: each request for the themes builds
        // a new model.
        EXPECT_NE(themes, again);
        EXPECT_NE(dynamic_cast<CUISkins::CModelThemes*>(themes), nullptr);
        UIF::CUIFValueModel* textures = factory->texturesModel();
        EXPECT_NE(dynamic_cast<CUISkins::CModelTextures*>(textures), nullptr);
        for (UIF::CUIFValueModel* model : {themes, again, textures}) {
            EXPECT_EQ(model->refCount(), 0);  // the caller's to hold
            model->retain();
            // The retain and release pair also disposes of the model, since nobody else holds it.
            model->release();
        }
    });

    // The factory went with the lambda above, but the shared background model stays until TearDown
    // deletes it.
    auto* background = CUISkins::CBackgroundImagePresentationModel::getInstance();
    publishStyle(201);
    int32_t redraws = 0;
    struct Redraws : UIF::CUIFModelCB {
        explicit Redraws(int32_t& count) : count(count) {}
        void modelChanged() override { ++count; }
        int32_t& count;
    } observer(redraws);
    onUi([&] {
        EXPECT_EQ(widthOf(background->bitmap()), 21);
        // The observer is added after style 201 has taken effect, so the count of 1 below comes
        // from style 202 alone.
        background->addObserver(&observer);
    });
    publishStyle(202);
    onUi([&] {
        EXPECT_EQ(redraws, 1);
        EXPECT_EQ(widthOf(background->bitmap()), 22);
        // The observer is a local object and must be off the list before it goes out of scope; the
        // later styles are then not counted.
        background->removeObserver(&observer);
    });
    publishStyle(203);  // no such wallpaper
    onUi([&] { EXPECT_EQ(background->bitmap(), nullptr); });

    // A panel with an icon takes the wallpaper as its background; one without loses its own.
    publishStyle(201);
    onUi([&] {
        auto* icon = new UIF::CUIFColorBitmapProvider();
        auto* withIcon = new UIF::CUIFPanel(0, 0, 100, 50, 0, 0);
        withIcon->visualAspect(0)->icon()->setProvider(icon);
        auto* plain = new UIF::CUIFPanel(0, 0, 100, 50, 0, 0);
        plain->visualAspect(0)->bitmap()->setProvider(icon);
        // This panel has no look set. The check for a null aspect below makes sure that preparing
        // the drawing does not create one.
        auto* bare = new UIF::CUIFPanel(0, 0, 100, 50, 0, 0);
        background->prepareDraw(withIcon);
        background->prepareDraw(plain);
        background->prepareDraw(bare);
        EXPECT_EQ(withIcon->currentAspect()->bitmapIfAny()->provider(), background->bitmap());
        EXPECT_EQ(plain->currentAspect()->bitmapIfAny()->provider(), nullptr);
        EXPECT_EQ(bare->currentAspect(), nullptr);
        delete withIcon;
        delete plain;
        delete bare;
    });
}

}  // namespace uicutil_tests
