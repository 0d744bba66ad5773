#pragma once
// The sewing-advice window as the sewing UI knows it: the product layer registers the factory
// that makes and shows it.
namespace UICSew {

class CUICSewMuseGuide;

class IUICSewWinMuseGuide {
public:
    class IFactory {
    public:
        virtual ~IFactory() = default;
        virtual void showWindow(CUICSewMuseGuide* museGuide) = 0;
    };

    // A second registration is fatal.
    static void setFactory(IFactory* factory);
    // Fatal when none is registered.
    static void deleteFactory();
    // Shows the window through the registered factory; fatal when none is registered.
    static void requestWindow(CUICSewMuseGuide* museGuide);
};

}  // namespace UICSew
