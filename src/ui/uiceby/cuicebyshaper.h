#pragma once
// The shaper arranges copies of a design along a shape of the shape library: the embroidery
// designs of "eby_shapes.zip", each with a normal and a pressed picture beside it.
#include <cstdint>
#include <string>
#include <vector>

#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"

namespace UIF {
class CUIFStreamedBitmapProvider;
}

namespace UICEby {

class CUICEbyShaper {
public:
    static constexpr const char* kShapeArchive = "eby_shapes.zip";
    static constexpr const char* kShapePattern = "*.exp";

    // The shapes of an archive in its listing order; the value is the chosen shape's index.
    class CUIModelShapes : public UIF::CUIFValueModel, public UIF::CUIFModelCB {
    public:
        // One shape: its member name, its full path ("archive|member") and its pictures
        // "<path without extension>normal.png" and "...pressed.png".
        class CFile : public UIF::CUIFDefaultPresentationModel {
        public:
            CFile(const std::string& path, const std::string& name);
            ~CFile() override;
            CFile(const CFile&) = delete;
            CFile& operator=(const CFile&) = delete;

            // The pressed picture while active, else the normal one; each tried until it opens.
            UIF::IUIFBitmapProvider* bitmap() override;

            const std::string& name() const { return name_; }
            const std::string& path() const { return path_; }

        private:
            UIF::CUIFStreamedBitmapProvider* picture(UIF::CUIFStreamedBitmapProvider*& held, const char* suffix);

            std::string text_;
            int32_t number_ = 0;
            std::string name_;
            std::string path_;
            UIF::CUIFStreamedBitmapProvider* active_ = nullptr;
            UIF::CUIFStreamedBitmapProvider* normal_ = nullptr;
        };

        // Lists the shapes once; nothing is selected.
        CUIModelShapes(const std::string& archive, const std::string& pattern);
        ~CUIModelShapes() override;
        CUIModelShapes(const CUIModelShapes&) = delete;
        CUIModelShapes& operator=(const CUIModelShapes&) = delete;

        float maximum() override { return static_cast<float>(shapes_.size()) - 1; }
        float minimum() override { return 0; }
        UIF::CUIFPresentationModel* modelForValue(float value) override;
        float value() override { return static_cast<float>(selected_); }
        // Stores the whole-number part, in range or not, and notifies.
        void setValue(float value) override;

        // The shape at the value; null when the value is no shape's index.
        CFile* getCurrentShape() const;
        // A shape changed.
        void modelChanged() override { notifyObservers(); }

        size_t shapeCount() const { return shapes_.size(); }

    private:
        void listShapes();
        void clearShapes();

        std::string archive_;
        std::string pattern_;
        int32_t selected_ = -1;
        std::vector<CFile*> shapes_;
    };

    // The one shaper of the process: a second one is fatal.
    CUICEbyShaper();
    ~CUICEbyShaper();
    CUICEbyShaper(const CUICEbyShaper&) = delete;
    CUICEbyShaper& operator=(const CUICEbyShaper&) = delete;

    // The one shaper; null while there is none.
    static CUICEbyShaper* getInstance();
};

}  // namespace UICEby
