/*
 * Renders frames of a sample dialog to PNG files, reads them back and checks colours at chosen
 * points and how far the pictures differ. The fixture points the file system at the game's assets
 * and restores empty search paths afterwards. Its render helper goes through the same request and
 * file output that a user of the viewer would, so writing and reading the picture are both
 * covered. A second test checks that bad requests are reported as failures.
 */
#include "engine/layout/LayoutViewer.h"

#include <filesystem>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/io/FileSystem.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Image.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RenderFixture.h"

using namespace engine;

namespace {

class LayoutViewerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileSystem::getInstance()->setResourceRoot(GAME_TEST_ASSET_ROOT);
        // The layout folder and its pictures, as the game's search paths hold them.
        FileSystem::getInstance()->setSearchPaths({"layouts", "layouts/Resource"});
    }
    void TearDown() override {
        // The file system is shared, so the search paths are cleared before the next test can see
        // them.
        FileSystem::getInstance()->setSearchPaths({});
        EngineTest::TearDown();
    }
    // Renders the sample dialog at a frame of its opening into the build folder, for a look by eye too.
    RefPtr<Image> render(int frame) {
        LayoutViewRequest request;
        request.layout = "samples/sample_dialog.csb";
        request.frame = frame;
        request.animation = "In";
        // The frame number is part of the file name, so the three pictures do not overwrite one
        // another.
        request.outputPath = (std::filesystem::current_path() / ("layout-sample_dialog-" + std::to_string(frame) + ".png")).string();
        EXPECT_TRUE(renderLayoutToPng(request));
        RefPtr<Image> picture(Image::create());
        EXPECT_TRUE(picture->initWithImageFile(request.outputPath));
        return picture;
    }
    static Color4B at(const Image& picture, Vec2 p) {
        // Points are given with y upwards, while picture rows count from the top: at height 1136,
        // y = 100 is row 1035.
        return picture.getPixel(int(p.x), picture.getHeight() - 1 - int(p.y));
    }
};

TEST_F(LayoutViewerTest, TheSampleDialogOpensOverItsFirstTwentyFiveFrames) {
    LayoutBuild build("samples/sample_dialog.csb");
    LayoutLoader::getInstance()->build("samples/sample_dialog.csb", build);
    EXPECT_TRUE(build.problems().empty()) << build.problems().front();

    RefPtr<Image> closedPicture = render(0), openingPicture = render(12), openPicture = render(25);
    // These are references into the pictures held above, which must stay in scope while they are
    // read.
    const Image &closed = *closedPicture, &opening = *openingPicture, &open = *openPicture;
    ASSERT_EQ(open.getWidth(), 640);
    ASSERT_EQ(open.getHeight(), 1136);
    // Taken from a default request, as render() leaves the field alone, so the test follows a
    // change of the default.
    const Color4B background = LayoutViewRequest{}.background;
    const Color4B paper{250, 250, 247, 255};
    Vec2 insidePanel{100, 568}, outsidePanel{30, 100};
    // Frame 0: nothing shows yet.
    EXPECT_TRUE(testing_support::near(at(closed, insidePanel), background));
    EXPECT_TRUE(testing_support::near(at(closed, outsidePanel), background));
    // Frame 25: the box is up over a dimmed screen.
    EXPECT_TRUE(testing_support::near(at(open, insidePanel), paper));
    // The point lies beside the box, where the shade over the background must darken it.
    EXPECT_LT(at(open, outsidePanel).r, background.r);
    // Frame 12 lies between the two.
    EXPECT_GT(testing_support::differingShare(opening, closed), 0.05);
    EXPECT_GT(testing_support::differingShare(opening, open), 0.05);
}

TEST_F(LayoutViewerTest, AMissingLayoutOrAnimationIsAFailure) {
    LayoutViewRequest request;
    request.outputPath = testing_support::makeTempDir() + "none.png";
    request.layout = "no_such_layer.csb";
    EXPECT_FALSE(renderLayoutToPng(request));
    request.layout = "samples/sample_dialog.csb";
    // The layout is good this time, which leaves the unknown animation name as the reason for
    // failing.
    request.frame = 0;
    request.animation = "Sideways";
    EXPECT_FALSE(renderLayoutToPng(request));
}

}  // namespace
