// The screen tests' pictures are drawn when a name asks for them, from the pictures whose name
// begins it or that are drawn for a room of that name: every image a picture gives must be named
// so, else a name would find another picture's image or none.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "pictures.h"

namespace uickelto2_tests {

TEST(ScreenPictures, EveryImageIsNamedAfterItsPictureOrARoomItIsDrawnFor) {
    const std::vector<std::vector<uigfx::Picture>> sets{
        PictureFactory::picturesOf(PictureFactory::baseManifests()),
        PictureFactory::picturesOf({TQX_UI_TABLES_DIR "/museguidepictures.csv", TQX_UI_TABLES_DIR "/dqppictures.csv",
                                    TQX_UI_TABLES_DIR "/ebypictures.csv"},
                                   PictureFactory::ownNames())};
    for (const std::vector<uigfx::Picture>& pictures : sets) {
        EXPECT_FALSE(pictures.empty());
        for (const uigfx::Picture& picture : pictures) {
            std::set<std::string> rooms;
            for (const uigfx::Sized& sized : picture.sized) rooms.insert(sized.name());
            for (const uigfx::Image& image : uigfx::drawPicture(picture)) {
                EXPECT_TRUE(image.name.starts_with(picture.name) || rooms.count(image.name) != 0)
                    << picture.where << ": " << picture.name << " gives " << image.name;
            }
        }
    }
}

}  // namespace uickelto2_tests
