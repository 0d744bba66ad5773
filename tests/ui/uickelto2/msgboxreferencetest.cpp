// Reference images of the message box's eleven cards on the headless screen. Every picture is a
// plate of the size the picture list gives it, coloured after its name, so the images show
// where each card puts its pictures, texts and keys; a key's plate is lettered with what the key
// is (its characters, or what the meaning table says it does).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "msgi/imsgchannel.h"
#include "pari/cparaminfo.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/threadrunner.h"
#include "support/uikit.h"
#include "uickelto2/cuiwinmsgbox.h"
#include "uicutil/iuiwinmsgbox.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifwidget.h"
#include "uif/iuifbitmapstreamfactory.h"
#include "uimsg/cmsguicmessageboxclose.h"
#include "pictures.h"

// The picture generator's canvas and meaning table (tools/uigfx).
#include "canvas.h"
#include "meanings.h"
#include "states.h"

namespace uickelto2_tests {

namespace {

const std::string kReferences = TQX_SOURCE_DIR "/tests/ui/uickelto2/ref";

// The words a key's plate is lettered with: a key's characters as the meaning table draws them,
// or what it says the key does; an icon's own words where its picture writes some (label
// "symbol|text" of the picture list); none for a face the screen draws on, a panel or a wallpaper.
std::string plateWord(const std::string& name, const std::string& kind, const std::string& label,
                      const uigfx::Meanings& meanings) {
    if (kind == "icon" && label.find('|') != std::string::npos && label.find('|') + 1 < label.size())
        return label.substr(label.find('|') + 1);
    std::string key = name, base, state;
    auto found = meanings.find(key);
    while (found == meanings.end() && uigfx::stripState(key, base, state)) found = meanings.find(key = base);
    if (found == meanings.end()) return {};
    const uigfx::Drawing& drawing = found->second.drawing;
    if (const auto* text = drawing.as<uigfx::word::Text>()) return text->text;
    if (const auto* icon = drawing.as<uigfx::word::Icon>())
        return icon->caption.empty() ? found->second.meaning : icon->caption;
    if (const auto* machine = drawing.as<uigfx::word::Machine>())
        return machine->caption.empty() ? found->second.meaning : machine->caption;
    return {};
}

// The named pictures of the picture list as coloured plates with a darker rim, a key's lettered
// in the small font, wrapped to the plate's width; an icon too small for its words is drawn as the
// program draws it, its white clear, so that a check mark or a crumb tells what it is.
class PlateFactory : public UIF::IUIFBitmapStreamFactory {
public:
    PlateFactory() {
        uigfx::Meanings meanings;
        std::string error;
        EXPECT_TRUE(uigfx::readMeanings(TQX_SOURCE_DIR "/data/ui/picturemeanings.csv", meanings, error)) << error;
        std::ifstream list(TQX_SOURCE_DIR "/data/ui/pictures.csv");
        std::string line;
        while (std::getline(list, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::stringstream fields(line);
            std::string name, w, h, kind, colours, label, archive;
            std::getline(fields, name, ',');
            std::getline(fields, w, ',');
            std::getline(fields, h, ',');
            std::getline(fields, kind, ',');
            std::getline(fields, colours, ',');
            std::getline(fields, label, ',');
            std::getline(fields, archive, ',');
            const std::vector<std::string> suffixes =
                kind == "button" ? std::vector<std::string>{"NORMAL", "PRESSED", "DISABLED", "SELECTED", "ALTERNATE"}
                                 : std::vector<std::string>{""};
            const std::string word =
                kind == "button" || kind == "icon" ? plateWord(name, kind, label, meanings) : std::string();
            // Each language archive has its own language picture: one plate a language.
            if (name == "languagenormal") {
                languages_.push_back(name + "_" + archive);
                plates_[languages_.back()] = {std::stoi(w), std::stoi(h), word};
                continue;
            }
            for (const std::string& suffix : suffixes) plates_[name + suffix] = {std::stoi(w), std::stoi(h), word};
        }
        plates_[kEntryPicture] = {100, 100, "the picture of Pattern 12"};
        // The icons of the graphics archive and the language picture, from one read of the list.
        std::vector<uigfx::Picture> pictures;
        EXPECT_TRUE(uigfx::readPictures({TQX_SOURCE_DIR "/data/ui/pictures.csv"}, meanings, pictures, error) &&
                    uigfx::attachSizes(pictures, TQX_PICTURE_SIZES, false, error))
            << error;
        for (const uigfx::Picture& picture : pictures) {
            if (picture.kind == "icon" && picture.archive == "graphics") icons_.emplace(picture.name, picture);
            if (picture.name == "languagenormal" && !languageTile_) languageTile_ = picture;
        }
        languageModel_ = new Languages(languages_);
        languageModel_->retain();
        UIF::setBitmapStreamFactory(this);
    }
    ~PlateFactory() override {
        UIF::setBitmapStreamFactory(nullptr);
        languageModel_->release();
    }

    // The picture of the stored entry the entry questions ask about.
    static constexpr const char* kEntryPicture = "ENTRYPICTUREPATTERN12";

    // The languages of the picture list's language archives, the first one current.
    UIF::CUIFValueModel* languagesModel() override { return languageModel_; }
    UIF::CUIFValueModel* themesModel() override { return nullptr; }
    UIF::CUIFValueModel* texturesModel() override { return nullptr; }
    const uint8_t* openBitmap(const char*, size_t&) override { return nullptr; }
    bool exists(const char* name) override { return plates_.count(name) != 0; }
    void selectLanguage(const char*) override {}
    UIF::CUIFStreamedBitmapProvider::IStreamReader* openStream(const char* name) override {
        auto it = plates_.find(name);
        if (it == plates_.end()) return nullptr;
        uint32_t hash = 2166136261u;
        for (const char* c = name; *c; ++c) hash = (hash ^ static_cast<uint8_t>(*c)) * 16777619u;
        const uint32_t r = 64 + hash % 160, g = 64 + (hash >> 8) % 160, b = 64 + (hash >> 16) % 160;
        const Plate& plate = it->second;
        uigfx::Canvas canvas(plate.width, plate.height);
        canvas.fill(canvas.area(), r << 16 | g << 8 | b);
        canvas.frame(canvas.area(), (r / 2) << 16 | (g / 2) << 8 | b / 2, 2);
        // Dark letters on a light plate, light ones on a dark plate; never pure white, the
        // named bitmaps' transparent colour.
        const peg::PegColour ink = r * 3 + g * 6 + b > 1400 ? 0x101010 : 0xF4F4F4;
        std::vector<std::string> lines = wrapped(canvas, plate.word, plate.width - 8);
        // A plate too small for a word of it stays plain.
        if (std::any_of(lines.begin(), lines.end(),
                        [&](const std::string& l) { return canvas.smallTextWidth(l) > plate.width - 4; }))
            lines.clear();
        const int32_t step = canvas.smallTextHeight();
        const int32_t shown = std::min<int32_t>(static_cast<int32_t>(lines.size()), (plate.height - 4) / step);
        for (int32_t i = 0; i < shown; ++i) {
            const int32_t x = (plate.width - canvas.smallTextWidth(lines[i])) / 2;
            canvas.smallTextAt(x, (plate.height - shown * step) / 2 + i * step, lines[i], ink);
        }
        uigfx::Image image = canvas.finish(name);
        if (auto icon = icons_.find(name); lines.empty() && icon != icons_.end()) {
            const uigfx::Image drawn = uigfx::drawPicture(icon->second).front();
            if (drawn.width == image.width && drawn.height == image.height) image.pixels = drawn.pixels;
        }
        // A language's plate takes the shape of the language picture, whose clear right end holds
        // the current language's check mark under the next entry of the list.
        if (std::string_view(name).starts_with("languagenormal_") && languageTile_) {
            const uigfx::Image drawn = uigfx::drawPicture(*languageTile_).front();
            if (drawn.width == image.width && drawn.height == image.height)
                for (size_t i = 0; i < image.pixels.size(); ++i)
                    if (drawn.pixels[i] == languageTile_->ground) image.pixels[i] = languageTile_->ground;
        }
        return new PlateReader(testsupport::encodePng(image.width, image.height, image.pixels.data()));
    }

private:
    struct Plate {
        int32_t width = 0;
        int32_t height = 0;
        std::string word;
    };

    // A language shown by its own plate.
    class Language : public UIF::CUIFDefaultPresentationModel {
    public:
        explicit Language(std::string plate) : plate_(std::move(plate)) {}
        ~Language() override {
            if (picture_ != nullptr) picture_->release();
        }
        UIF::IUIFBitmapProvider* bitmap() override {
            if (picture_ == nullptr) {
                picture_ = UIF::getStreamedBitmap(plate_.c_str());
                picture_->setTransparentColor(0xFF, 0xFF, 0xFF);  // as the program's languages model keys it
                picture_->retain();
            }
            return picture_;
        }

    private:
        std::string plate_;
        UIF::CUIFLoadableBitmapProvider* picture_ = nullptr;
    };

    class Languages : public UIF::CUIFDefaultValueModel {
    public:
        explicit Languages(const std::vector<std::string>& plates) {
            for (const std::string& plate : plates) {
                entries_.push_back(new Language(plate));
                entries_.back()->retain();
            }
            setMaximum(static_cast<float>(entries_.size()) - 1);
            setValue(0);
        }
        ~Languages() override {
            for (Language* entry : entries_) entry->release();
        }
        UIF::CUIFPresentationModel* modelForValue(float v) override {
            return v >= 0 && v < static_cast<float>(entries_.size()) ? entries_[static_cast<size_t>(v)] : nullptr;
        }

    private:
        std::vector<Language*> entries_;
    };

    // The words in lines no wider than width where a word alone is not wider.
    static std::vector<std::string> wrapped(uigfx::Canvas& canvas, const std::string& text, int32_t width) {
        std::vector<std::string> lines;
        std::stringstream words(text);
        std::string word;
        while (words >> word) {
            if (!lines.empty() && canvas.smallTextWidth(lines.back() + " " + word) <= width)
                lines.back() += " " + word;
            else
                lines.push_back(word);
        }
        return lines;
    }

private:
    class PlateReader : public UIF::CUIFStreamedBitmapProvider::IStreamReader {
    public:
        explicit PlateReader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
        size_t size() override { return bytes_.size(); }
        const char* type() override { return "png"; }
        size_t read(uint8_t* buffer, size_t count) override {
            const size_t n = std::min(count, bytes_.size() - position_);
            std::memcpy(buffer, bytes_.data() + position_, n);
            position_ += n;
            return n;
        }

    private:
        std::vector<uint8_t> bytes_;
        size_t position_ = 0;
    };

    std::map<std::string, Plate> plates_;
    std::map<std::string, uigfx::Picture> icons_;
    std::optional<uigfx::Picture> languageTile_;
    std::vector<std::string> languages_;
    Languages* languageModel_ = nullptr;
};

uint16_t firstReferenceIdOfType(uint32_t type) {
    for (uint16_t id = 0; id < PARI::CParamInfo::PARAM_ID_LIMIT; ++id)
        if (PARI::CParamInfo::exists(id) && PARI::CParamInfo::getType(id) == type && id != 44 && id != 234) return id;
    return 0xFFFF;
}

class MsgBoxReference : public ::testing::Test {
protected:
    MsgBoxReference() {
        // Bitmaps another test loaded stay with their shared providers: drop them for the plates.
        UIF::freeAllStreamedBitmaps();
        MSGI::IMsgChannel::startDelivery();
        UICUtil::IUIWinMsgBox::setFactory(new UICKelto2::CUIWinMsgBox::CFactory());
    }
    ~MsgBoxReference() override {
        UICUtil::IUIWinMsgBox::deleteFactory();
        UIF::freeAllStreamedBitmaps();
        kit_.queue().idleHook = nullptr;
    }

    msgitest::Threads threads_;
    OMThread* ui_ = threads_.thread("UI", 21);
    testsupport::UiKit kit_;
    PlateFactory plates_;
};

TEST_F(MsgBoxReference, EachCardOnTheScreen) {
    const uint16_t longId = firstReferenceIdOfType(PARI::CVariant::TYPE_LONG);
    const uint16_t textId = firstReferenceIdOfType(PARI::CVariant::TYPE_STRING);
    struct Card {
        int32_t type;
        const char* text;
        UICUtil::IUIWinMsgBox::ParameterPtr parameter;
    };
    UICUtil::IUIWinMsgBox::ParameterPtr number(new PARI::CParameter(longId));
    number->setTempValue(new PARI::CVariant(int32_t{25}));
    UICUtil::IUIWinMsgBox::ParameterPtr text(new PARI::CParameter(textId));
    text->setTempValue(new PARI::CVariant(std::string("Name &#1046;&#8364;")));
    // An entry's picture: the entry box asks its question above it.
    UICUtil::IUIWinMsgBox::ParameterPtr picture(new PARI::CParameter(UICUtil::IUIWinMsgBox::kThumbnailId));
    picture->setTempValue(new PARI::CVariant(std::string(PlateFactory::kEntryPicture)));
    const std::vector<Card> cards{
        {0, "Cant Overwrite Combination - it is read only!", {}},
        {5, nullptr, text},
        {2, "Continue sewing?", {}},
        {7, "Delete Pattern 12?", picture},
        {8, "Footcontrol connected", {}},
        {1, "Bobbin empty", {}},
        {6, "#", number},
        {9, "Please wait", {}},
        {10, "Initial User Setup", {}},
        {11, "Overwrite Pattern 12?", {}},
        {12, nullptr, text},
    };
    for (size_t i = 0; i < cards.size(); ++i) {
        bool captured = false;
        kit_.queue().idleHook = [&] {
            UIF::CUIFWidget::flushInvalidArea();
            if (captured) return false;
            captured = true;
            EXPECT_TRUE(testsupport::matchesReference(kReferences, "msgbox-card-" + std::to_string(i), kit_.screen(),
                                                      {0, 0, 799, 479}))
                << "card " << i;
            UICI::CMsgUICMessageBoxClose::CMsgUICMessageBoxCloseSender().send(0);
            return true;
        };
        threads_.runOn(ui_,
                       [&] { UICUtil::IUIWinMsgBox::requestBox(cards[i].type, cards[i].text, cards[i].parameter); });
        EXPECT_TRUE(captured);
    }
}

}  // namespace
}  // namespace uickelto2_tests
