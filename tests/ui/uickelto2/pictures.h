#pragma once
// The UI's pictures as the generator draws them, served as the bitmap streams of a screen test,
// and a knob map that notes what its actions do.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/uikit.h"
#include "uici/imiemapaction.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/iuifbitmapstreamfactory.h"
#include "uipictures.h"

namespace uickelto2_tests {

// The UI's pictures as the generator draws them, as PNG streams, and the help pages of the
// project's data.
class PictureFactory : public UIF::IUIFBitmapStreamFactory {
public:
    // The manifest and the rows the table generator adds for the sewing and service screens'
    // bitmaps, and those of the further manifests given (each set encoded once per program).
    explicit PictureFactory(const std::vector<std::string>& further = {})
        : base_(encoded()), further_(further.empty() ? nullptr : &encodedOnce(further)) {
        UIF::setBitmapStreamFactory(this);
    }
    ~PictureFactory() override { UIF::setBitmapStreamFactory(nullptr); }

    UIF::CUIFValueModel* languagesModel() override { return nullptr; }
    UIF::CUIFValueModel* themesModel() override { return nullptr; }
    UIF::CUIFValueModel* texturesModel() override { return nullptr; }
    const uint8_t* openBitmap(const char*, size_t&) override { return nullptr; }
    UIF::CUIFStreamedBitmapProvider::IStreamReader* openStream(const char* name) override {
        const std::vector<uint8_t>* png = find(name);
        return png != nullptr ? new Reader(*png) : nullptr;
    }
    bool exists(const char* name) override { return find(name) != nullptr; }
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

    // Drawn and encoded once for the test program; the pictures named in the left out set are not.
    using Pngs = std::map<std::string, std::vector<uint8_t>>;
    static Pngs encode(const std::vector<std::string>& manifests, const std::set<std::string>& leftOut = {}) {
        Pngs out;
        static const uigfx::Meanings meanings = [] {
            uigfx::Meanings read;
            std::string error;
            EXPECT_TRUE(uigfx::readMeanings(TQX_PICTURE_MEANINGS, read, error)) << error;
            return read;
        }();
        std::vector<uigfx::Picture> pictures;
        std::string error;
        EXPECT_TRUE(uigfx::readPictures(manifests, meanings, pictures, error) &&
                    uigfx::attachSizes(pictures, TQX_PICTURE_SIZES, false, error))
            << error;
        for (const uigfx::Picture& picture : pictures) {
            if (picture.archive != "graphics" || leftOut.count(picture.name) != 0) continue;
            for (const uigfx::Image& image : uigfx::drawPicture(picture)) {
                out[image.name] = testsupport::encodePng(image.width, image.height, image.pixels.data());
            }
        }
        return out;
    }
    static const Pngs& encoded() {
        static const Pngs pngs =
            encode({TQX_SOURCE_DIR "/data/ui/pictures.csv", TQX_SEW_PICTURES, TQX_SRC_PICTURES, TQX_SETUP_PICTURES});
        return pngs;
    }
    // A further set without the pictures of the UI's own manifest, which the program draws from it
    // whatever row a table's manifest gives them.
    static const Pngs& encodedOnce(const std::vector<std::string>& manifests) {
        static const std::set<std::string> own = [] {
            std::vector<uigfx::Picture> pictures;
            std::string error;
            EXPECT_TRUE(uigfx::readManifest(TQX_SOURCE_DIR "/data/ui/pictures.csv", pictures, error)) << error;
            std::set<std::string> names;
            for (const uigfx::Picture& p : pictures) names.insert(p.name);
            return names;
        }();
        static std::map<std::vector<std::string>, Pngs> sets;
        auto found = sets.find(manifests);
        if (found == sets.end()) found = sets.emplace(manifests, encode(manifests, own)).first;
        return found->second;
    }
    // A further manifest's picture comes before the base one of its name.
    const std::vector<uint8_t>* find(const char* name) const {
        if (further_ != nullptr) {
            if (auto found = further_->find(name); found != further_->end()) return &found->second;
        }
        auto found = base_.find(name);
        return found != base_.end() ? &found->second : nullptr;
    }

    const Pngs& base_;
    const Pngs* further_;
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

}  // namespace uickelto2_tests
