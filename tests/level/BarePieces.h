#pragma once
// Bare maze pieces for tests of the level controller: names, tags, the wall's x scale (the
// cell size) and a layer of their own, no models or colliders.
#include "level/Maze.h"
#include "platform/core/Template.h"
#include "vocab/GameLayers.h"
#include "vocab/Tags.h"

inline TemplateRef barePiece(const char* name, const char* tag, glm::vec3 scale = glm::vec3(1.0f)) {
    return makeTemplate({name, tag, layer::kWalls, scale, {}});
}

inline void giveBarePieces(Maze& maze) {
    maze.Floor = barePiece("Floor", tag::kFloor);
    maze.thaythe = barePiece("Wall", tag::kLevelPart, {2.5f, 1.5f, 0.1f});
    maze.Vedich = barePiece("Exit", tag::kKhobau);
}
