/*
 * Turns names into image streams, page text and running scripts by trying a fixed order of zip
 * archives and then the loose folder. The graphics and language archives open at the first lookup
 * that needs them and their handles are kept, while the skin archive is opened as soon as a style
 * is chosen. Announced parameters steer this: the language goes to selectLanguage, which empties
 * the language handles, and the GUI style goes to selectSkin. Loaded bitmaps are freed after such
 * a switch so that they are read again from the new archives. Pages are built in one shared string
 * whose buffer is handed out.
 */
#include "uicutil/cuibitmapstreamfactory.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "bti/itypedwriter.h"
#include "cmdi/ccmdexecuter.h"
#include "fatal/assertionfailed.h"
#include "fsai/iabstractfactory.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"
#include "uici/cuithingcontainer.h"
#include "uicutil/cmodellanguages.h"
#include "uicutil/cuiskins.h"
#include "uicutil/uicutiltrace.h"
#include "uif/cuifloadablebitmapprovider.h"

namespace UICUtil {

namespace {

const uint8_t kPlaceholder[] = {
#include "notfoundpicture.inc"
};
// openBitmap reports PLACEHOLDER_SIZE as the length of this block, so a picture of another size
// must stop the build.
static_assert(sizeof(kPlaceholder) == CUIBitmapStreamFactory::PLACEHOLDER_SIZE);

uint16_t idOf(const char* name) { return static_cast<uint16_t>(PARI::CParamInfo::getId(name)); }
uint16_t currentLanguageId() { return idOf("TQX_CURRENT_LANGUAGE"); }
uint16_t guiStyleId() { return idOf("TQX_GUI_STYLE"); }

constexpr const char* kLanguagePrefix = "language::";
constexpr const char* kLooseFolder = "PC_CARD/AppData/";
constexpr const char* kServiceScripts = "servicescriptsstandard.zip";

std::string lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string languageArchiveName(const std::string& language) { return "ui_language_" + language + ".zip"; }

// Compares the last four characters with case: "a.png" is an image name, "a.PNG" is not.
bool isImageName(const std::string& name) {
    if (name.size() < 4) return false;
    const std::string ending = name.substr(name.size() - 4);
    return ending == ".gif" || ending == ".png" || ending == ".bmp";
}

// Cuts four characters whatever they are, which fits endings of a dot and three letters:
// "help.htm" gives "help". Shorter names stay whole.
std::string baseName(const std::string& name) { return name.size() < 4 ? name : name.substr(0, name.size() - 4); }

bool good(const MMU::CGenericRcPtr<FSAI::IReader>& reader) { return !reader.isNull() && reader->isGood(); }

}  // namespace

CUIBitmapStreamFactory::CStreamReader::CStreamReader(const MMU::CGenericRcPtr<FSAI::IReader>& reader,
                                                     const std::string& type)
    : reader_(reader), type_(type) {
    // The size comes from seeking to the end and asking for the position. The seek back to the
    // start is needed, or the first read would begin at the end. With a bad reader or a negative
    // position the size stays 0.
    if (good(reader_) && reader_->seek(0, 2)) {
        const int32_t end = reader_->tell();
        size_ = end > 0 ? static_cast<uint32_t>(end) : 0;
        reader_->seek(0, 0);
    }
}

size_t CUIBitmapStreamFactory::CStreamReader::read(uint8_t* buffer, size_t count) {
    if (!good(reader_)) return 0;
    // The reader counts in 32 bits; a larger request is cut to UINT32_MAX rather than wrapped to a
    // small number.
    return reader_->read(buffer, static_cast<uint32_t>(std::min<size_t>(count, UINT32_MAX)));
}

CUIBitmapStreamFactory::CUIBitmapStreamFactory() : announcements_(nullptr, this) {
    TQX_CHECK(UIF::getBitmapStreamFactory() == nullptr);
    UIF::setBitmapStreamFactory(this);
}

CUIBitmapStreamFactory::~CUIBitmapStreamFactory() {
    // Withdraws the registration only if it is still this object's own, so another factory set in
    // the meantime stays in place.
    if (UIF::getBitmapStreamFactory() == this) UIF::setBitmapStreamFactory(nullptr);
}

UIF::CUIFValueModel* CUIBitmapStreamFactory::languagesModel() { return new CModelLanguages(); }
UIF::CUIFValueModel* CUIBitmapStreamFactory::themesModel() { return new CUISkins::CModelThemes(); }
UIF::CUIFValueModel* CUIBitmapStreamFactory::texturesModel() { return new CUISkins::CModelTextures(); }
UIF::CUIFPresentationModel* CUIBitmapStreamFactory::backgroundImageModel() {
    return CUISkins::CBackgroundImagePresentationModel::getInstance();
}

CUIBitmapStreamFactory::Archive& CUIBitmapStreamFactory::open(Archive& archive, const std::string& file) {
    // A handle that is still null after a failed opening is tried again at the next call, so a
    // failure is not remembered.
    if (archive.isNull()) archive = SERI::IFileContainer::CFactory::getInstance().openContainer(file);
    return archive;
}

CUIBitmapStreamFactory::CStreamReader* CUIBitmapStreamFactory::openInArchive(const std::string& name,
                                                                             Archive& archive) {
    if (name.empty() || archive.isNull()) return nullptr;
    // The first type present wins, so a "flag.png" hides a "flag.gif" in the same archive. The
    // stream is a new object that the caller has to delete.
    for (const char* type : {"png", "bmp", "gif"}) {
        MMU::CGenericRcPtr<FSAI::IReader> reader = archive->openReader((name + "." + type).c_str());
        if (!reader.isNull()) return new CStreamReader(reader, type);
    }
    return nullptr;
}

MMU::CGenericRcPtr<FSAI::IReader> CUIBitmapStreamFactory::openLoose(const std::string& path) {
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (!files) return {};
    FSAI::IReader* reader = files->openReader(false, path);
    if (!reader) return {};
    return MMU::CGenericRcPtr<FSAI::IReader>(reader);
}

// Searches the skin, the graphics archive, the current language, English and last the loose
// folder, and stops at the first hit. A skin can thus replace any picture of the general graphics
// by using its name.
CUIBitmapStreamFactory::CStreamReader* CUIBitmapStreamFactory::openStream(const char* given) {
    std::string name = given ? given : "";
    if (name.empty()) return nullptr;
    std::string language = lower(language_);
    // No archive is looked for under "undefined"; English stands in for it.
    if (language == "undefined") language = "english";
    const std::string languageFile = languageArchiveName(language);
    const std::string englishFile = languageArchiveName("english");
    CStreamReader* found = nullptr;
    // The prefix moves the language archive to the front: "language::flag" is looked up as "flag"
    // there first. If that fails, the name without the prefix goes through the usual order.
    if (name.rfind(kLanguagePrefix, 0) == 0) {
        name.erase(0, std::char_traits<char>::length(kLanguagePrefix));
        found = openInArchive(name, open(languageArchive_, languageFile));
    }
    if (!found) found = openInArchive(name, skin_);
    if (!found) found = openInArchive(name, open(graphics_, "ui_graphics.zip"));
    if (!found) found = openInArchive(name, open(languageArchive_, languageFile));
    // When the language is English, its archive was searched a line earlier, so a second handle on
    // the same file is not opened.
    if (!found && englishFile != languageFile) found = openInArchive(name, open(english_, englishFile));
    if (!found) {
        for (const char* type : {"png", "gif"}) {
            // Loose files are tried as png and gif only, for example "PC_CARD/AppData/flag.png",
            // and must also be good, not just present.
            MMU::CGenericRcPtr<FSAI::IReader> reader = openLoose(kLooseFolder + name + "." + type);
            if (good(reader)) return new CStreamReader(reader, type);
        }
    }
    return found;
}

bool CUIBitmapStreamFactory::exists(const char* name) {
    // Runs the full search, with its opening of archives, and the unique_ptr deletes the stream
    // again.
    std::unique_ptr<CStreamReader> reader(openStream(name));
    return reader != nullptr;
}

// Does no lookup of its own: whatever the name, it traces a warning and answers the static block,
// which the caller must not free.
const uint8_t* CUIBitmapStreamFactory::openBitmap(const char* name, size_t& length) {
    auto writer = trace.writer(TCSI::TL_WARNING);
    if (BTI::ITypedWriter* w = writer.get()) *w << "CUIBitmapStreamFactory bitmap not found: " << (name ? name : "");
    length = PLACEHOLDER_SIZE;
    return kPlaceholder;
}

std::string CUIBitmapStreamFactory::imageMember(Archive& archive, const std::string& base) {
    if (archive.isNull()) return {};
    for (const char* ending : {".png", ".gif", ".bmp"}) {
        if (!archive->openReader((base + ending).c_str()).isNull()) return base + ending;
    }
    return {};
}

void CUIBitmapStreamFactory::setImagePage(const std::string& source) {
    page_ = "<body><img src=\"" + source + "\"/></body>";
}

bool CUIBitmapStreamFactory::readPage(FSAI::IReader& reader) {
    if (!reader.seek(0, 2)) return false;
    const int32_t end = reader.tell();
    reader.seek(0, 0);
    // Checked before the text is allocated, so the file's length cannot ask for more than
    // MAX_PAGE_SIZE bytes.
    if (end < 0 || static_cast<uint32_t>(end) > MAX_PAGE_SIZE) return false;
    std::string text(static_cast<size_t>(end), '\0');
    const uint32_t got = end == 0 ? 0 : reader.read(text.data(), static_cast<uint32_t>(end));
    // A short read leaves fewer bytes than measured; the text shrinks to what arrived. An empty
    // file is a valid, empty page.
    text.resize(got);
    text.resize(std::char_traits<char>::length(text.c_str()));  // the text ends at a zero byte
    page_ = std::move(text);
    return true;
}

const char* CUIBitmapStreamFactory::openPage(const char* given) {
    const std::string name = given ? given : "";
    if (name.empty()) return nullptr;
    // A name that is itself an image needs no search: the page is just an img element with that
    // name as its source.
    if (isImageName(name)) {
        setImagePage(name);
        return page_.c_str();
    }
    const std::string languageFile = languageArchiveName(lower(language_));
    const std::string englishFile = languageArchiveName("english");
    const bool twoArchives = languageFile != englishFile;
    const std::string base = baseName(name);
    MMU::CGenericRcPtr<FSAI::IReader> reader;
    if (!open(languageArchive_, languageFile).isNull()) {
        reader = languageArchive_->openReader(name.c_str());
        if (!good(reader)) {
            // An image of the same base name can stand in for a missing text page: asked for
            // "help.htm", an archive that holds only "help.png" yields a page showing that
            // picture.
            const std::string image = imageMember(languageArchive_, base);
            if (!image.empty()) {
                setImagePage(image);
                return page_.c_str();
            }
        }
    }
    // From here on a place is tried only while no reader has been found, so the order of these
    // steps is the order of preference.
    if (reader.isNull() && twoArchives && !open(english_, englishFile).isNull())
        reader = english_->openReader(name.c_str());
    if (reader.isNull()) {
        // A local handle, so this archive is asked for again by every page that gets this far.
        Archive scripts = SERI::IFileContainer::CFactory::getInstance().openContainer(kServiceScripts);
        if (!scripts.isNull()) reader = scripts->openReader(name.c_str());
    }
    if (reader.isNull()) reader = openLoose(kLooseFolder + name);
    if (good(reader)) {
        if (readPage(*reader)) return page_.c_str();
        trace(TCSI::TL_ERROR, "CUIBitmapStreamFactory page too large: " + name);
    } else if (twoArchives && !english_.isNull()) {
        // The English picture comes last, after the scripts and the loose folder have had their
        // chance to supply text.
        const std::string image = imageMember(english_, base);
        if (!image.empty()) {
            setImagePage(image);
            return page_.c_str();
        }
    }
    // Also reached when a page was found but readPage refused it, so a non-empty name never gets
    // null.
    page_ = "<body><font color=red>Page " + name + " not found!</font></body>";
    return page_.c_str();
}

void CUIBitmapStreamFactory::runScript(const char* name) {
    auto* executer = new CMDI::CCmdExecuter(nullptr);
    // A script that does not load is ended with terminate instead of run. The pointer is given up
    // after either call; nothing here deletes the executer.
    if (executer->load(name ? name : ""))
        executer->run(nullptr, true);
    else
        executer->terminate();
}

void CUIBitmapStreamFactory::selectLanguage(const char* given) {
    const std::string name = given ? given : "";
    // Ends the circle of request and announcement: when the name sent below comes back through
    // onParameterAnnounced, it equals language_ and is not sent again. The comparison heeds case.
    if (name == language_) return;
    language_ = name;
    // Emptying the handles makes open() fetch the new files. Name and handles change before the
    // bitmaps are freed, so that a bitmap loaded again already comes from the new language.
    languageArchive_ = Archive();
    english_ = Archive();
    UIF::freeAllStreamedBitmaps();
    send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(currentLanguageId(), new PARI::CVariant(name))));
}

void CUIBitmapStreamFactory::initialize(UICI::CUIConfirmationTokenRef token) {
    announcements_.follow(currentLanguageId());
    announcements_.follow(guiStyleId());
    IUIBehavior::initialize(token);
}

bool CUIBitmapStreamFactory::attachThread(OMThread* thread) { return container().attachThread(thread); }

void CUIBitmapStreamFactory::start() { container().start(); }

void CUIBitmapStreamFactory::deinitialize(UICI::CUIConfirmationTokenRef token) {
    announcements_.leaveAll();
    IUIBehavior::deinitialize(token);
}

void CUIBitmapStreamFactory::onParameterAnnounced(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    if (parameter.isNull()) return;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    if (!value || value->isNull()) return;
    // A value of the wrong kind is ignored: the language must be a string and the style a number.
    if (parameter->getId() == currentLanguageId() && value->isString()) {
        selectLanguage(value->asString().c_str());
    } else if (parameter->getId() == guiStyleId() && value->isNumeric()) {
        selectSkin(value->asLong());
        // The first style announced only picks the skin and frees nothing. Later ones free the
        // bitmaps, after the new skin is in place.
        if (styleAnnounced_) UIF::freeAllStreamedBitmaps();
        styleAnnounced_ = true;
    }
}

int32_t CUIBitmapStreamFactory::skinNumber(int32_t style) {
    // Integer division: 100 gives 1, 250 gives 2, 7 stays 7, and 0 or a negative value gives 1.
    if (style >= 100) style /= 100;
    return style <= 0 ? 1 : style;
}

void CUIBitmapStreamFactory::selectSkin(int32_t style) {
    // Replaces the skin handle at once, not at the next lookup; a style of 300 opens
    // "ui_skin_3.zip".
    skin_ = SERI::IFileContainer::CFactory::getInstance().openContainer("ui_skin_" + std::to_string(skinNumber(style)) +
                                                                        ".zip");
}

}  // namespace UICUtil
