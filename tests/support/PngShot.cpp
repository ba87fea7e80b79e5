/*
 * Loads an image into packed RGB bytes, row after row, and reads single pixels back.
 */
#include "tests/support/PngShot.h"

#include <stb_image.h>

#include <algorithm>

PngShot::PngShot(const std::string& path) {
    int channels = 0;
    // The final 3 makes the loader deliver three channels whatever the file holds, which the
    // indexing in at relies on.
    if (unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3)) {
        rgb.assign(data, data + static_cast<size_t>(width) * height * 3);
        stbi_image_free(data);
    } else {
        width = height = 0;
    }
}

glm::ivec3 PngShot::at(int x, int y) const {
    if (width <= 0 || height <= 0) return glm::ivec3(0);
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
}
