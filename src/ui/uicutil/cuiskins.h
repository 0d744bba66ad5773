#pragma once
// Skins: a GUI style value packs the theme (the skin archive "ui_skin_<n>.zip") times 100 and the
// wallpaper texture of that skin. The lists of themes and textures choose them; the background
// model shows the current wallpaper.
#include <cstdint>
#include <string>
#include <vector>

#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifvaluemodel.h"

namespace UIF {
class CUIFSimpleTextProvider;
class CUIFStreamedBitmapProvider;
class CUIFWidget;
}  // namespace UIF

namespace UICUtil {

class CUISkins {
public:
    // One entry of a list: an archive and a number, shown as the number and a picture.
    class CItemModel : public UIF::CUIFDefaultPresentationModel {
    public:
        CItemModel(const std::string& archiveName, int32_t number);
        ~CItemModel() override;
        // Loaded on the first call that finds it.
        UIF::IUIFBitmapProvider* bitmap() override;
        // The number, "%d".
        UIF::IUIFTextProvider* textProvider() override;
        int32_t getNumber() const { return number_; }
        const std::string& archiveName() const { return archiveName_; }

    protected:
        // The picture's "archive|member" paths, tried in order.
        virtual std::vector<std::string> picturePaths() const = 0;

    private:
        std::string archiveName_;
        int32_t number_;
        UIF::CUIFSimpleTextProvider* text_ = nullptr;
        UIF::CUIFStreamedBitmapProvider* picture_ = nullptr;
    };

    // The skins of the working folder, by number; choosing one keeps the texture.
    class CModelThemes : public UIF::CUIFValueModel,
                         public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                         public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
    public:
        // A skin: its first thumbnail, else its preview.
        class CThemePresentationModel : public CItemModel {
        public:
            using CItemModel::CItemModel;

        protected:
            std::vector<std::string> picturePaths() const override;
        };

        // Made on the UI thread; follows the style parameter.
        CModelThemes();
        ~CModelThemes() override;

        float maximum() override;
        float minimum() override { return 0; }
        UIF::CUIFPresentationModel* modelForValue(float value) override;
        // The index of the current theme; -1 without a style or when no item has its number.
        float value() override;
        // Requests the style with the theme of that index.
        void setValue(float value) override;
        void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;

        // Lists the folder once.
        void refresh();
        size_t size() const { return items_.size(); }

    private:
        std::vector<CThemePresentationModel*> items_;
    };

    // The wallpaper textures of the current skin, by number; choosing one keeps the theme.
    class CModelTextures : public UIF::CUIFValueModel,
                           public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                           public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
    public:
        // A texture: its thumbnail.
        class CTexturePresentationModel : public CItemModel {
        public:
            using CItemModel::CItemModel;

        protected:
            std::vector<std::string> picturePaths() const override;
        };

        CModelTextures();
        ~CModelTextures() override;

        float maximum() override;
        float minimum() override { return 0; }
        UIF::CUIFPresentationModel* modelForValue(float value) override;
        float value() override;
        void setValue(float value) override;
        // Lists the new skin's textures before the observers hear of it.
        void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;

        // Lists the current skin once; clear forgets the list.
        void refresh();
        void clear();
        size_t size() const { return items_.size(); }

    private:
        std::vector<CTexturePresentationModel*> items_;
    };

    // The current wallpaper, for the background panels of the screens.
    class CBackgroundImagePresentationModel : public UIF::CUIFDefaultPresentationModel,
                                              public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
    public:
        // The one model, made (on the UI thread) and held on the first call.
        static CBackgroundImagePresentationModel* getInstance();
        static bool hasInstance();
        // Lets the one model go (at the end of the program and of a test).
        static void deleteInstance();

        UIF::IUIFBitmapProvider* bitmap() override;
        // A panel with an icon gets the wallpaper as its background; one without loses it.
        void prepareDraw(UIF::CUIFWidget* widget) override;
        bool preparesBackground() override { return true; }
        // Drops the wallpaper; the next draw loads the new one.
        void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;

    private:
        CBackgroundImagePresentationModel();
        ~CBackgroundImagePresentationModel() override;

        UIF::CUIFStreamedBitmapProvider* wallpaper_ = nullptr;
    };

    // style / 100 and style % 100, each 1 when 0 or below.
    static int32_t themeFromStyle(int32_t style);
    static int32_t textureFromStyle(int32_t style);
    // The current style with the theme or the texture replaced; 1 while the style has no value.
    static int32_t styleWithTheme(int32_t theme);
    static int32_t styleWithTexture(int32_t texture);
};

}  // namespace UICUtil
