#pragma once
// Textures made in code at start-up (the game ships no image files): stone for the maze
// walls, tiles for the floors, and helpers. All are RGBA8, rows top to bottom, and tile
// seamlessly where they are meant to repeat (stone and noise wrap at the image edges).
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/Image.h"

namespace ProceduralTextures {
// One colour everywhere (colour components 0..1).
std::shared_ptr<Image> solid(const glm::vec4& color, int size = 4);
// Tileable Perlin turbulence blended from a to b; scale is noise cells across the image.
std::shared_ptr<Image> noise(int size, float scale, const glm::vec4& a, const glm::vec4& b,
                             int seed = 0);
// Grey-brown stone blocks in running bond with dark mortar and speckled faces.
std::shared_ptr<Image> stoneWall(int size = 256, int seed = 0);
// Square floor tiles (tilesPerSide across) with grout lines and light wear.
std::shared_ptr<Image> floorTiles(int size = 256, int tilesPerSide = 4, int seed = 0);
// Two-colour checkerboard of cells x cells squares.
std::shared_ptr<Image> checker(int size, int cells, const glm::vec4& a, const glm::vec4& b);
}  // namespace ProceduralTextures
