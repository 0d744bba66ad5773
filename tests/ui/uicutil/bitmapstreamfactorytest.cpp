/*
 * Looks up bitmaps and pages by name in a temporary tree of skin, graphics, language and script
 * archives and loose card files, and checks which source wins. Most stored contents name their
 * origin, so the text that comes back tells where the lookup ended. The fixture builds the tree
 * first, then the file access, the archive handler and finally the factory on the UI thread, and
 * takes them down in reverse. Language and style are changed either by calling the factory or by
 * publishing the parameter, and a receiver notes the language requests sent in return. The models
 * for languages, parameter bitmaps and styles run on the same tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "cmdi/cmdiregistration.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"
#include "pla/czipfilehandler.h"
#include "support/servicetable.h"
#include "support/storedzip.h"
#include "support/tempdir.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "support/tracecapture.h"
#include "uici/cuiparameters.h"
#include "uicutil/cmodellanguages.h"
#include "uicutil/cmodelparamtobitmap.h"
#include "uicutil/cuibitmapstreamfactory.h"
#include "uicutil/cuiskins.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/iuiftextprovider.h"

namespace uicutil_tests {

using Members = std::vector<std::pair<std::string, std::string>>;
using UICUtil::CUIBitmapStreamFactory;

uint16_t idOf(const char* name) { return static_cast<uint16_t>(PARI::CParamInfo::getId(name)); }

// The language change requests, as the parameter's owner would receive them.
class LanguageRequests : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    // Subscribes to the language parameter alone, so change requests for other parameters do not
    // end up in the list.
    LanguageRequests() { subscribe(idOf("TQX_CURRENT_LANGUAGE")); }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override {
        names.add(message.getParameter()->getValue(PARI::CParameter::TEMP, true)->asString());
    }
    msgitest::Log<std::string> names;
};

class BitmapStreamFactory : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_.file("AppData"));
        // The names overlap on purpose. "both" is also in skin 1, "gl" also in skin 3 and two
        // languages, while "pb" and "bg" exist in two formats each to show which extension is
        // tried first.
        zip("ui_graphics.zip", {{"both.png", "graphics"},
                                {"IconNeedle_80.png", "needle"},
                                {"gl.png", "graphics"},
                                {"pb.png", "png"},
                                {"pb.bmp", "bmp"},
                                {"bg.bmp", "bmp"},
                                {"bg.gif", "gif"}});
        zip("ui_skin_1.zip", {{"both.gif", "skin"}});
        zip("ui_skin_3.zip", {{"gl.png", "skin 3"}});
        zip("ui_language_english.zip", {{"gl.png", "english"},
                                        {"languagenormal.png", "picture"},
                                        {"en.gif", "english"},
                                        {"help.htm", "english help"},
                                        {"shared.htm", "english shared"},
                                        {"pic.bmp", "english picture"}});
        zip("ui_language_german.zip", {{"gl.png", "german"},
                                       {"de.png", "german"},
                                       {"shared.htm", "german shared"},
                                       {"figure.gif", "german figure"},
                                       {"figure.png", "german figure"}});
        zip("ui_language_undefined.zip", {{"undefined.htm", "undefined page"}});
        zip("servicescriptsstandard.zip", {{"checkout.xml", "<script/>"},
                                           {"help.htm", "scripts help"},
                                           {"hello.xml",
                                            "<root><CCmdComposite><Commands><Element v=\"CCmdTrace\">"
                                            "<Level>Error</Level><Text>hello from the card</Text>"
                                            "</Element></Commands></CCmdComposite></root>"}});
        // Three names that resemble a language archive but are none: one lacks ".zip", one does
        // not begin with the prefix, and one has no language between prefix and extension. The
        // languages model must list none of them.
        for (const char* stray : {"ui_language_x", "myui_language_.zip", "ui_language_.zip"})
            dir_.write(std::string("AppData/") + stray, "");
        // Loose files on the card, outside any archive. "loose" exists as png and gif to show
        // their order, and "loosebmp" only as bmp, a format that the bitmap lookup does not find
        // here.
        dir_.write("AppData/PC_CARD/AppData/loose.png", "loose png");
        dir_.write("AppData/PC_CARD/AppData/loose.gif", "loose gif");
        dir_.write("AppData/PC_CARD/AppData/loosegif.gif", "loose gif");
        dir_.write("AppData/PC_CARD/AppData/loosebmp.bmp", "loose bmp");
        dir_.write("AppData/PC_CARD/AppData/card.htm", "card page");
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
        zip_ = std::make_unique<PLA::CZIPFileHandler>();
        MSGI::IMsgChannel::startDelivery();
        ui_ = threads_.thread("WinThread", 21);
        onUi([&] {
            factory_ = std::make_unique<CUIBitmapStreamFactory>();
            requests_ = std::make_unique<LanguageRequests>();
        });
    }
    // The factory and the receiver are destroyed on the UI thread that made them, while the
    // archive handler and the file access still exist. A test may have reset the factory already;
    // resetting an empty pointer does nothing.
    void TearDown() override {
        onUi([&] {
            factory_.reset();
            requests_.reset();
        });
        zip_.reset();
        FSAI::IAbstractFactory::deleteInstance();
    }
    void selectLanguage(const char* name) {
        onUi([&] { factory_->selectLanguage(name); });
    }
    template <class T>
    void publish(const char* parameter, T value) {
        // Plays the part of the parameter's owner: it announces a value as already changed, where
        // LanguageRequests listens for wishes to change it. The variant takes its type from T, so
        // callers write int32_t or std::string explicitly.
        onUi([&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(
                MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(idOf(parameter), new PARI::CVariant(value))));
        });
    }
    void zip(const std::string& name, const Members& members) {
        dir_.write("AppData/" + name, testsupport::storedZip(members));
    }
    // "<type>:<content>" of what the lookup finds, or "none".
    std::string stream(const char* name) {
        // The caller owns the reader, and null means that nothing was found. The text is cut to
        // the number of bytes actually read, so a read shorter than size() shows up as a
        // difference in content.
        std::unique_ptr<CUIBitmapStreamFactory::CStreamReader> reader(factory_->openStream(name));
        if (!reader) return "none";
        std::string content(reader->size(), '\0');
        content.resize(reader->read(reinterpret_cast<uint8_t*>(content.data()), content.size()));
        return std::string(reader->type()) + ":" + content;
    }
    // The text is copied at once and not freed here. A null pointer becomes "none", which keeps it
    // apart from the page that says a name was not found.
    std::string page(const char* name) {
        const char* text = factory_->openPage(name);
        return text ? text : "none";
    }
    static std::string imagePage(const std::string& source) { return "<body><img src=\"" + source + "\"/></body>"; }
    static std::string notFound(const std::string& name) {
        return "<body><font color=red>Page " + name + " not found!</font></body>";
    }

    testsupport::TempDir dir_;
    std::unique_ptr<PLA::CZIPFileHandler> zip_;
    std::unique_ptr<CUIBitmapStreamFactory> factory_;
    std::unique_ptr<LanguageRequests> requests_;
};

// Without a prefix "gl" comes from the graphics, though the English archive has one too;
// "language::" puts the language archive first. The prefix is only a preference: "language::both"
// still ends at the skin. Within one place png is tried before bmp and bmp before gif, as "pb" and
// "bg" show.
TEST_F(BitmapStreamFactory, BitmapsComeFromTheSkinThenGraphicsThenLanguageArchives) {
    factory_->selectSkin(1);
    const std::vector<std::pair<const char*, std::string>> cases{
        {"both", "gif:skin"},           {"gl", "png:graphics"},     {"language::gl", "png:english"},
        {"language::both", "gif:skin"}, {"pb", "png:png"},          {"bg", "bmp:bmp"},
        {"en", "gif:english"},          {"loose", "png:loose png"}, {"loosegif", "gif:loose gif"},
        {"loosebmp", "none"},           {"absent", "none"},         {"", "none"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(stream(name), expected) << name;
    EXPECT_TRUE(factory_->exists("en"));
    EXPECT_FALSE(factory_->exists("loosebmp"));
    EXPECT_FALSE(factory_->exists(""));
}

// The chosen language is asked first, then English, so "en" is found while German is selected.
// There is no fallback to other languages: "de" disappears as soon as German is no longer the
// choice. The archive "undefined" has no bitmaps, so "gl" comes from English.
TEST_F(BitmapStreamFactory, AnotherLanguageFallsBackToEnglish) {
    selectLanguage("German");
    EXPECT_EQ(stream("language::gl"), "png:german");
    EXPECT_EQ(stream("de"), "png:german");
    EXPECT_EQ(stream("en"), "gif:english");
    selectLanguage("undefined");
    EXPECT_EQ(stream("language::gl"), "png:english");
    EXPECT_EQ(stream("de"), "none");
}

// From 100 upwards the hundreds give the skin, so 199 is skin 1 and 250 is skin 2. Numbers from 1
// to 99 stand for themselves, and 0 or less becomes 1.
TEST_F(BitmapStreamFactory, SkinNumbersOfTheGuiStyle) {
    const std::vector<std::pair<int32_t, int32_t>> cases{{1, 1}, {120, 1}, {199, 1}, {250, 2},
                                                         {0, 1}, {-5, 1},  {99, 99}, {300, 3}};
    for (const auto& [style, skin] : cases) EXPECT_EQ(CUIBitmapStreamFactory::skinNumber(style), skin) << style;
    // selectSkin takes the style value and reduces it itself: 300 opens the archive of skin 3.
    factory_->selectSkin(300);
    EXPECT_EQ(stream("gl"), "png:skin 3");
    factory_->selectSkin(200);  // no such archive: the graphics again
    EXPECT_EQ(stream("gl"), "png:graphics");
}

// An empty name gives null, and a name that cannot be found gives a page saying so. An image name
// is wrapped in a page without checking that the image exists: no "photo.png" was stored. For
// other pages the order is the chosen language, an image there with the same base name, English,
// the service scripts, the card, and at last an English image.
TEST_F(BitmapStreamFactory, PagesInTheirSearchOrder) {
    EXPECT_EQ(page(""), "none");
    EXPECT_EQ(page("photo.png"), imagePage("photo.png"));
    EXPECT_EQ(page("help.htm"), "english help");
    EXPECT_EQ(page("checkout.xml"), "<script/>");
    EXPECT_EQ(page("card.htm"), "card page");
    EXPECT_EQ(page("ab"), notFound("ab"));
    EXPECT_EQ(page("nowhere.htm"), notFound("nowhere.htm"));
    selectLanguage("German");
    const std::vector<std::pair<const char*, std::string>> cases{
        {"shared.htm", "german shared"},
        {"figure.htm", imagePage("figure.png")},  // the language archive's image of the base name
        {"help.htm", "english help"},             // English before the service scripts
        {"card.htm", "card page"},
        {"pic.htm", imagePage("pic.bmp")},  // the English image comes last
        {"nowhere.htm", notFound("nowhere.htm")},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(page(name), expected) << name;
    // The undefined language serves its own page first and falls back to English like any other.
    selectLanguage("undefined");
    EXPECT_EQ(page("undefined.htm"), "undefined page");
    EXPECT_EQ(page("shared.htm"), "english shared");
}

// A page of the card above the limit is not read, also one of 1 MiB of tags,
// whose items would fill the heap.
TEST_F(BitmapStreamFactory, PagesAboveTheLimitAreNotRead) {
    // The limit is inclusive: a page of exactly MAX_PAGE_SIZE is read whole and one byte more is
    // refused. The page of tags repeats 8 characters 131072 times, which is 1 MiB, plus 13 for the
    // body element. A refused page is answered like a missing one but leaves an error in the
    // trace, hence two errors for three pages.
    testsupport::TraceCapture trace;
    dir_.write("AppData/PC_CARD/AppData/huge.htm", std::string(CUIBitmapStreamFactory::MAX_PAGE_SIZE + 1, 'x'));
    dir_.write("AppData/PC_CARD/AppData/full.htm", std::string(CUIBitmapStreamFactory::MAX_PAGE_SIZE, 'x'));
    std::string tags;
    while (tags.size() < (1u << 20)) tags += "<b>x</b>";
    dir_.write("AppData/PC_CARD/AppData/tags.htm", "<body>" + tags + "</body>");
    EXPECT_EQ(page("huge.htm"), notFound("huge.htm"));
    EXPECT_EQ(page("tags.htm"), notFound("tags.htm"));
    EXPECT_EQ(trace.count("UICUtil/Error"), 2) << trace.text();
    EXPECT_EQ(page("full.htm").size(), CUIBitmapStreamFactory::MAX_PAGE_SIZE);
}

// A missing bitmap gives a usable block instead of null, together with a warning that names it.
// The block begins with its type as text, and the image data follows directly: 0x89 is the first
// byte of the PNG signature.
TEST_F(BitmapStreamFactory, AMissingBitmapIsThePlaceholder) {
    testsupport::TraceCapture trace;
    size_t length = 0;
    const uint8_t* block = factory_->openBitmap("hourglass", length);
    EXPECT_EQ(length, 416u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block), 4), "png\x89");
    EXPECT_TRUE(trace.contains("UICUtil/Warning/Default> CUIBitmapStreamFactory bitmap not found: hourglass"));
}

// The factory registers itself with the framework when made and withdraws when destroyed, so no
// dangling pointer stays behind.
TEST_F(BitmapStreamFactory, IsTheFrameworksFactoryWhileItLives) {
    EXPECT_EQ(UIF::getBitmapStreamFactory(), factory_.get());
    onUi([&] { factory_.reset(); });
    EXPECT_EQ(UIF::getBitmapStreamFactory(), nullptr);
}

// A link names its script as archive, bar, member. The second call names a member that does not
// exist: it must return without running anything, so the count stays at 1.
TEST_F(BitmapStreamFactory, RunsTheScriptsOfLinks) {
    static const bool registered = [] {
        CMDI::registerCreators();
        return true;
    }();
    (void)registered;
    testsupport::TraceCapture trace;
    onUi([&] { factory_->runScript("servicescriptsstandard.zip|hello.xml"); });
    EXPECT_EQ(trace.count("hello from the card"), 1);
    onUi([&] { factory_->runScript("servicescriptsstandard.zip|absent.xml"); });
    EXPECT_EQ(trace.count("hello from the card"), 1);
}

// The language is what stands between "ui_language_" at the very start and ".zip" at the end, with
// its first letter made upper case: "english" becomes "English". Anything else gives an empty
// name, which means that the file is no language archive.
TEST(LanguageNames, OfArchiveFileNames) {
    const std::vector<std::pair<const char*, const char*>> cases{{"ui_language_english.zip", "English"},
                                                                 {"ui_language_x.zip", "X"},
                                                                 {"ui_language_.zip", ""},
                                                                 {"ui_language_x", ""},
                                                                 {"myui_language_x.zip", ""},
                                                                 {"ui_language_german.txt", ""}};
    for (const auto& [file, name] : cases) EXPECT_EQ(UICUtil::CModelLanguages::languageOf(file), name) << file;
}

// Values are indexes into the list of archives and -1 stands for no match. Three archives make the
// highest index 2, and indexes outside 0 to 2 have no model.
TEST_F(BitmapStreamFactory, TheLanguagesModelListsTheLanguageArchives) {
    onUi([&] {
        auto* model = static_cast<UICUtil::CModelLanguages*>(factory_->languagesModel());
        model->retain();
        EXPECT_EQ(model->maximum(), 2);
        std::vector<std::string> names;
        for (int32_t i = 0; i <= 2; ++i)
            names.push_back(model->modelForValue(static_cast<float>(i))->textProvider()->text());
        // The order in which the archives are listed is not part of the contract, so the names are
        // sorted before comparing and later indexes are searched for by name.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"English", "German", "Undefined"}));
        EXPECT_EQ(model->modelForValue(-1), nullptr);
        EXPECT_EQ(model->modelForValue(3), nullptr);
        EXPECT_EQ(model->value(), -1);

        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
        // The comparison respects case: "german" does not match the entry "German", so the value
        // stays -1. The exact "English" sent next does match.
        sender.send(MMU::CRcPtrConst<PARI::CParameter>(
            new PARI::CParameter(idOf("TQX_CURRENT_LANGUAGE"), new PARI::CVariant(std::string("german")))));
        EXPECT_EQ(model->value(), -1);
        sender.send(MMU::CRcPtrConst<PARI::CParameter>(
            new PARI::CParameter(idOf("TQX_CURRENT_LANGUAGE"), new PARI::CVariant(std::string("English")))));
        const auto english = static_cast<int32_t>(model->value());
        ASSERT_GE(english, 0);
        auto* englishModel = model->modelForValue(static_cast<float>(english));
        EXPECT_NE(englishModel->bitmap(), nullptr);  // its archive's "languagenormal.png"

        int32_t german = 0;
        while (std::string(model->modelForValue(static_cast<float>(german))->textProvider()->text()) != "German")
            ++german;
        // The German archive holds no "languagenormal.png", and the entry has no bitmap: the
        // picture is not borrowed from English.
        EXPECT_EQ(model->modelForValue(static_cast<float>(german))->bitmap(), nullptr);
        // Setting an index that exists selects the language in the factory and sends the change
        // request. The 5 set afterwards is kept as the value but names no entry, so the language
        // remains German.
        model->setValue(static_cast<float>(german));
        EXPECT_EQ(model->value(), german);
        EXPECT_EQ(factory_->languageName(), "German");
        model->setValue(5);
        EXPECT_EQ(model->value(), 5);
        EXPECT_EQ(factory_->languageName(), "German");
        model->release();
    });
    // A single request in all: neither the language announced by message nor the index without an
    // entry caused one.
    EXPECT_EQ(requests_->names.values(), std::vector<std::string>{"German"});
}

// Counts the notifications of a model.
struct Observer : UIF::CUIFModelCB {
    void modelChanged() override { ++count; }
    int count = 0;
};

// The model appends the parameter's value to two prefixes, one for the bitmap's name and one for
// the text: "80" gives "IconNeedle_80" and "needle_80". Before a value arrives, text and text
// provider are null and the model is not visible.
TEST_F(BitmapStreamFactory, AParameterValueShownAsItsBitmap) {
    UICI::CUIParameters* cache = nullptr;
    UICUtil::CModelParamToBitmap* model = nullptr;
    Observer observer;
    const uint16_t needle = idOf("TQX_NEEDLE_NAME");
    onUi([&] {
        cache = new UICI::CUIParameters;
        model = new UICUtil::CModelParamToBitmap(cache->adapter(needle), "IconNeedle_", "needle_");
        model->retain();
        model->addObserver(&observer);
        EXPECT_EQ(model->textProvider(), nullptr);
        EXPECT_EQ(model->text(), nullptr);
        EXPECT_TRUE(model->isSelected());
        EXPECT_FALSE(model->isVisible());
    });
    publish("TQX_NEEDLE_NAME", std::string("80"));
    onUi([&] {
        EXPECT_EQ(observer.count, 1);
        EXPECT_STREQ(model->text(), "needle_80");
        auto* bitmap = dynamic_cast<UIF::CUIFLoadableBitmapProvider*>(model->bitmap());
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->name(), "IconNeedle_80");
        EXPECT_FALSE(model->isSelected());
        EXPECT_TRUE(model->isVisible());
        EXPECT_FALSE(model->isActive());
    });
    onUi([&] {
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
        // Built by hand because publish sends only a set value. Here the set value stays 80 while
        // the temporary one is 90, and the model follows the temporary one: the text becomes
        // "needle_90" and the model counts as active. No bitmap exists for 90, so the provider is
        // null and isSelected is true again.
        auto* changed = new PARI::CParameter(needle, new PARI::CVariant(std::string("80")));
        changed->setTempValue(new PARI::CVariant(std::string("90")));
        sender.send(MMU::CRcPtrConst<PARI::CParameter>(changed));
    });
    onUi([&] {
        EXPECT_EQ(observer.count, 2);
        EXPECT_STREQ(model->text(), "needle_90");
        EXPECT_EQ(model->bitmap(), nullptr);
        EXPECT_TRUE(model->isSelected());
        EXPECT_TRUE(model->isActive());
        // The observer lives on the test's stack and must be removed before it goes out of scope.
        // The model is released before the cache is deleted, because it was built on an adapter
        // that the cache handed out.
        model->removeObserver(&observer);
        model->release();
        delete cache;
    });
}

// A style is theme times 100 plus texture, so 305 is theme 3 with texture 5. A part that comes out
// as 0 is raised to 1: 99 has theme 1 and 300 has texture 1. Negative styles give 1 for both.
TEST_F(BitmapStreamFactory, StyleValuesPackThemeAndTexture) {
    using UICUtil::CUISkins;
    const std::vector<std::tuple<int32_t, int32_t, int32_t>> cases{{0, 1, 1},   {1, 1, 1},   {99, 1, 99}, {305, 3, 5},
                                                                   {300, 3, 1}, {203, 2, 3}, {-5, 1, 1}};
    for (const auto& [style, theme, texture] : cases) {
        EXPECT_EQ(CUISkins::themeFromStyle(style), theme) << style;
        EXPECT_EQ(CUISkins::textureFromStyle(style), texture) << style;
    }
    publish("TQX_GUI_STYLE", int32_t{203});
    onUi([&] {
        // Each helper replaces one part and keeps the other from the current style 203: theme 1
        // with texture 3 is 103, and theme 2 with texture 7 is 207.
        EXPECT_EQ(CUISkins::styleWithTheme(1), 103);
        EXPECT_EQ(CUISkins::styleWithTexture(7), 207);
    });
}

// The factory follows the parameters between initialize and deinitialize. A language announced
// from outside is sent back as one change request, selecting the language already in use sends
// none, and a real change sends one more.
TEST_F(BitmapStreamFactory, FollowsTheLanguageAndGuiStyleParameters) {
    onUi([&] { factory_->initialize({}); });
    publish("TQX_GUI_STYLE", int32_t{300});
    EXPECT_EQ(stream("gl"), "png:skin 3");
    publish("TQX_CURRENT_LANGUAGE", std::string("German"));
    EXPECT_EQ(factory_->languageName(), "German");
    EXPECT_EQ(stream("language::gl"), "png:german");
    EXPECT_EQ(requests_->names.values(), std::vector<std::string>{"German"});  // echoed once
    selectLanguage("German");
    EXPECT_EQ(requests_->names.size(), 1u);
    selectLanguage("English");
    EXPECT_EQ(requests_->names.values(), (std::vector<std::string>{"German", "English"}));
    EXPECT_EQ(stream("language::gl"), "png:english");

    onUi([&] { factory_->deinitialize({}); });
    // Style 100 would mean skin 1, which has no "gl", and the lookup would end in the graphics.
    // That skin 3 still answers shows that the announcement was no longer heard.
    publish("TQX_GUI_STYLE", int32_t{100});
    EXPECT_EQ(stream("gl"), "png:skin 3");
}

}  // namespace uicutil_tests
