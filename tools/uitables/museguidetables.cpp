/*
 * Repacks the window's own sources as the shared generator's inputs and leaves all reading,
 * checking and writing to generate().
 */
#include "museguidetables.h"

namespace uitables {

bool generateMuseGuide(const MuseGuideInputs& inputs, Outputs& outputs, std::string& error) {
    static const Family family{"MuseGuide", "applyMuseGuide", "", "museguidelookhelpers.h", false};
    Inputs in;
    in.bitmaps = inputs.bitmaps;
    in.looks = inputs.looks;
    in.layout = inputs.layout;
    in.catalogue = inputs.catalogue;
    // The newline keeps the first manifest's last row apart from the second's first.
    in.pictures = {inputs.pictures.name, inputs.pictures.text + "\n" + inputs.sewPictures.text};
    return generate(in, family, outputs, error);
}

}  // namespace uitables
