#pragma once
// The UI's pictures as the generator draws them, served as the bitmap streams of a screen test,
// and a knob map that notes what its actions do.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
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
    // bitmaps, and those of the further manifests given (each picture encoded once per program).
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

    // The pictures of the manifests, but for the archives' other than "graphics" and those named in
    // the left out set.
    static std::vector<uigfx::Picture> picturesOf(const std::vector<std::string>& manifests,
                                                  const std::set<std::string>& leftOut = {}) {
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
        std::erase_if(pictures, [&](const uigfx::Picture& picture) {
            return picture.archive != "graphics" || leftOut.count(picture.name) != 0;
        });
        return pictures;
    }
    static const std::vector<std::string>& baseManifests() {
        static const std::vector<std::string> manifests{TQX_SOURCE_DIR "/data/ui/pictures.csv", TQX_SEW_PICTURES,
                                                        TQX_SRC_PICTURES, TQX_SETUP_PICTURES};
        return manifests;
    }
    // The names of the UI's own manifest, which a further set leaves out: the program draws them
    // from it whatever row a table's manifest gives them.
    static const std::set<std::string>& ownNames() {
        static const std::set<std::string> own = [] {
            std::vector<uigfx::Picture> pictures;
            std::string error;
            EXPECT_TRUE(uigfx::readManifest(TQX_SOURCE_DIR "/data/ui/pictures.csv", pictures, error)) << error;
            std::set<std::string> names;
            for (const uigfx::Picture& p : pictures) names.insert(p.name);
            return names;
        }();
        return own;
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

    // The pictures of a set of manifests, each drawn and encoded once for the test program, when
    // a name it gives is first asked for: a case draws the few it shows, not the whole set. A
    // picture's images are named after it or after a room it is drawn for (ScreenPictures.*
    // checks it), so the pictures a name asks for are those whose name begins it.
    class Drawn {
    public:
        explicit Drawn(std::vector<uigfx::Picture> pictures) : pictures_(std::move(pictures)) {
            for (size_t i = 0; i < pictures_.size(); ++i) {
                byName_.emplace(pictures_[i].name, i);
                for (const uigfx::Sized& sized : pictures_[i].sized) byRoom_.emplace(sized.name(), i);
            }
            drawn_.resize(pictures_.size(), false);
        }
        // A name's answer holds once its pictures are drawn: no other picture gives its image.
        const std::vector<uint8_t>* find(const std::string& name) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (const auto known = resolved_.find(name); known != resolved_.end()) return known->second;
            const std::string_view whole(name);
            for (size_t length = 0; length <= whole.size(); ++length) {
                const auto [first, last] = byName_.equal_range(whole.substr(0, length));
                for (auto it = first; it != last; ++it) draw(it->second);
            }
            const auto [first, last] = byRoom_.equal_range(name);
            for (auto it = first; it != last; ++it) draw(it->second);
            const auto found = pngs_.find(name);
            return resolved_[name] = found != pngs_.end() ? &found->second.second : nullptr;
        }

    private:
        // Of two images of one name the later picture's holds, as if all were drawn in order.
        void draw(size_t i) {
            if (drawn_[i]) return;
            drawn_[i] = true;
            for (const uigfx::Image& image : uigfx::drawPicture(pictures_[i])) {
                auto& [picture, png] = pngs_[image.name];
                if (!png.empty() && picture > i) continue;
                picture = i;
                png = testsupport::encodePng(image.width, image.height, image.pixels.data());
            }
        }

        std::vector<uigfx::Picture> pictures_;
        std::multimap<std::string, size_t, std::less<>> byName_;
        std::multimap<std::string, size_t> byRoom_;
        std::vector<bool> drawn_;
        std::map<std::string, std::pair<size_t, std::vector<uint8_t>>> pngs_;
        std::map<std::string, const std::vector<uint8_t>*> resolved_;
        std::mutex mutex_;
    };

    static Drawn& encoded() {
        static Drawn pngs(picturesOf(baseManifests()));
        return pngs;
    }
    static Drawn& encodedOnce(const std::vector<std::string>& manifests) {
        static std::map<std::vector<std::string>, Drawn> sets;
        auto found = sets.find(manifests);
        if (found == sets.end()) found = sets.try_emplace(manifests, picturesOf(manifests, ownNames())).first;
        return found->second;
    }
    // A further manifest's picture comes before the base one of its name.
    const std::vector<uint8_t>* find(const char* name) const {
        if (further_ != nullptr) {
            if (const std::vector<uint8_t>* png = further_->find(name)) return png;
        }
        return base_.find(name);
    }

    Drawn& base_;
    Drawn* further_;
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
