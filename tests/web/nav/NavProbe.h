#pragma once
// One navigation run that goes the same way on the desktop and in the browser build, to show
// that both navigations route and chase alike: a mesh built from a level's geometry, routes
// between pairs of points, and monsters chasing a target that walks a route, frame by frame.
// The input travels as text lines (the desktop writes it, the browser's run reads it); the
// results come back as one JSON object.
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavWorld.h"

struct NavProbeInput {
    struct Chaser {
        glm::vec3 start{0.0f};
        float speed = 3.5f;
        float acceleration = 8.0f;
        float radius = 0.45f;
        float height = 2.0f;
        float stoppingDistance = 0.0f;
    };
    NavBuildSettings settings;
    NavWorld::Geometry geometry;
    NavPolygons polygons;  // when there are any, the mesh is built from them, not the geometry
    std::vector<std::pair<glm::vec3, glm::vec3>> routes;
    std::vector<Chaser> chasers;
    std::vector<glm::vec3> walk;  // the target's route, corner to corner
    float walkSpeed = 2.0f;
    int frames = 0;
    float dt = 0.02f;
    int sampleEvery = 25;  // frames between the chase's samples
};

std::string navProbeText(const NavProbeInput& input);
// False, naming the line that could not be read, for text that navProbeText did not write.
bool readNavProbeText(std::string_view text, NavProbeInput& out, std::string& error);

// Builds the mesh (from the polygons when there are any, as a maze level does from its grid),
// finds the routes and runs the chase (every chaser asks for the target's
// position each frame, as the monsters do), in an engine of its own. The results:
//   {"built":true,"polygons":N,"buildMs":T (the mesh build, ms),
//    "routes":[{"corners":[[x,y,z],...],"length":L},...],
//    "chase":[{"samples":[{"frame":F,"position":[x,y,z],"toTarget":D,"remaining":R},...]},...]}
std::string runNavProbe(const NavProbeInput& input);
