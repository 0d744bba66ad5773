#pragma once
// The installed UI languages, one per language archive of the working folder, in the order the
// folder lists them; choosing one switches the UI language.
#include <string>
#include <vector>

#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifvaluemodel.h"

namespace UIF {
class CUIFSimpleTextProvider;
class CUIFStreamedBitmapProvider;
}  // namespace UIF

namespace UICUtil {

class CModelLanguages : public UIF::CUIFValueModel {
public:
    // One language: its name and the pictures of its own archive.
    class CLanguagePresentationModel : public UIF::CUIFDefaultPresentationModel {
    public:
        CLanguagePresentationModel(const std::string& archive, const std::string& name);
        ~CLanguagePresentationModel() override;
        UIF::IUIFBitmapProvider* bitmap() override;
        UIF::IUIFTextProvider* textProvider() override;
        const std::string& name() const { return name_; }

    private:
        UIF::CUIFStreamedBitmapProvider* picture(UIF::CUIFStreamedBitmapProvider*& held, const char* member);

        std::string name_;
        std::string archive_;
        UIF::CUIFSimpleTextProvider* text_ = nullptr;
        UIF::CUIFStreamedBitmapProvider* normal_ = nullptr;
        UIF::CUIFStreamedBitmapProvider* pressed_ = nullptr;
    };

    CModelLanguages() = default;
    ~CModelLanguages() override;

    float maximum() override;
    float minimum() override { return 0; }
    UIF::CUIFPresentationModel* modelForValue(float value) override;
    float value() override;
    void setValue(float value) override;

    // The language name of an archive's file name: "ui_language_" + name + ".zip" with the
    // name's first letter raised; empty for any other file name.
    static std::string languageOf(const std::string& file);

private:
    void loadLanguages();

    int32_t current_ = -1;
    std::vector<CLanguagePresentationModel*> languages_;
};

}  // namespace UICUtil
