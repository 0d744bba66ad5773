#pragma once
// Bitmaps, pages and scripts by name, from the language, graphics and skin archives and the loose
// files of the card, and the UI language and skin they are taken in. The one instance is the
// framework's resource factory while it lives.
#include <cstdint>
#include <string>

#include "fsai/ireader.h"
#include "mmu/cgenericrcptr.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cparameter.h"
#include "seri/ifilecontainer.h"
#include "uici/cuiparamannouncements.h"
#include "uici/iuithing.h"
#include "uif/iuifbitmapstreamfactory.h"

namespace UICUtil {

class CUIBitmapStreamFactory : public UIF::IUIFBitmapStreamFactory,
                               public UICI::IUIBehavior,
                               public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    // A reader over an archive member or a loose file with its image type.
    class CStreamReader : public UIF::CUIFStreamedBitmapProvider::IStreamReader {
    public:
        CStreamReader(const MMU::CGenericRcPtr<FSAI::IReader>& reader, const std::string& type);
        size_t size() override { return size_; }
        const char* type() override { return type_.c_str(); }
        size_t read(uint8_t* buffer, size_t count) override;

    private:
        MMU::CGenericRcPtr<FSAI::IReader> reader_;
        uint32_t size_ = 0;
        std::string type_;
    };

    CUIBitmapStreamFactory();  // a second factory is fatal
    ~CUIBitmapStreamFactory() override;

    UIF::CUIFValueModel* languagesModel() override;
    // A new list of the skins and of the current skin's textures (count 0); the one background.
    UIF::CUIFValueModel* themesModel() override;
    UIF::CUIFValueModel* texturesModel() override;
    UIF::CUIFPresentationModel* backgroundImageModel() override;
    // The page's text, valid until the next page is opened; the red not-found page when the
    // page is nowhere, none for an empty name.
    const char* openPage(const char* name) override;
    // The placeholder block ("png" and a 40 x 30 image) for a bitmap found nowhere.
    const uint8_t* openBitmap(const char* name, size_t& length) override;
    CStreamReader* openStream(const char* name) override;
    bool exists(const char* name) override;
    // Runs the script of that name ("archive|member" or a file) on the calling thread.
    void runScript(const char* name) override;
    // A new language: its archives are opened anew, the loaded bitmaps flushed and the change
    // requested of the language parameter.
    void selectLanguage(const char* name) override;

    // Between the two the factory follows the language and GUI style parameters, through a
    // cache of its own.
    void initialize(UICI::CUIConfirmationTokenRef token) override;
    void deinitialize(UICI::CUIConfirmationTokenRef token) override;
    bool attachThread(OMThread* thread) override;
    void start() override;
    // Every announcement: a repeated style frees the loaded bitmaps too.
    void onParameterAnnounced(const MMU::CRcPtrConst<PARI::CParameter>& parameter);

    const std::string& languageName() const { return language_; }
    // Takes the skin archive of a GUI style value: n / 100 from 100 on, at least 1.
    void selectSkin(int32_t style);
    static int32_t skinNumber(int32_t style);

    // Pages longer than this are not read. A page's items take many times its
    // bytes and a page may come from the user's card ("PC_CARD/AppData/");
    // the program's own pages are below 2 KB.
    static constexpr uint32_t MAX_PAGE_SIZE = 64 * 1024;
    static constexpr size_t PLACEHOLDER_SIZE = 416;

private:
    using Archive = MMU::CGenericRcPtr<SERI::IFileContainer>;

    static CStreamReader* openInArchive(const std::string& name, Archive& archive);
    // Opens the archive when its handle is empty; answers the handle.
    static Archive& open(Archive& archive, const std::string& file);
    static MMU::CGenericRcPtr<FSAI::IReader> openLoose(const std::string& path);
    // The member of the first of base + ".png", ".gif", ".bmp" the archive holds, or empty.
    static std::string imageMember(Archive& archive, const std::string& base);
    bool readPage(FSAI::IReader& reader);
    void setImagePage(const std::string& source);

    UICI::CUIParamAnnouncements announcements_;
    std::string language_ = "English";
    Archive graphics_;
    Archive english_;
    Archive languageArchive_;
    Archive skin_;
    std::string page_;
    bool styleAnnounced_ = false;
};

}  // namespace UICUtil
