#pragma once
// A PNG screenshot read back as RGB, for checks of what a player sees.
#include <glm/glm.hpp>
#include <string>
#include <vector>

struct PngShot {
    int width = 0, height = 0;  // 0 when the file could not be read
    std::vector<unsigned char> rgb;

    explicit PngShot(const std::string& path);
    // The pixel at (x, y), clamped into the picture.
    glm::ivec3 at(int x, int y) const;
    // The pixel under a point of the interface's 1280 x 720 layout.
    glm::ivec3 atLayout(int x, int y) const { return at(x * width / 1280, y * height / 720); }
};
