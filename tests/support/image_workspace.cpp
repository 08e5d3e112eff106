/*
 * Builds a Workspace over freshly written JPEGs: each TestImage is written as a marked picture and
 * its name listed, the three annotation lists get one empty entry per image, and the first image
 * is selected, or -1 when there are none.
 */
#include "support/image_workspace.hpp"

#include "support/jpeg_fixtures.hpp"

Workspace workspaceOfImages(const std::filesystem::path& folder, const std::vector<TestImage>& images)
{
    std::filesystem::create_directories(folder);
    Workspace ws;
    ws.directory = folder;
    for (const TestImage& image : images) {
        writeBytes(folder / image.name, jpegBytes(markedPicture(image.width, image.height, 0, 0)));
        ws.images.push_back(image.name);
    }
    const std::size_t n = images.size();
    ws.imagesContent.assign(n, {});
    ws.pointsImages.assign(n, {});
    ws.rectangles.assign(n, {});
    ws.indexImage = n > 0 ? 0 : -1;
    return ws;
}
