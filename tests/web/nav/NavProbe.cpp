/*
 * Carries a navigation run as text and plays it out. navProbeText writes an input as lines that
 * each open with a kind word, and readNavProbeText parses them back, so a change to one line's
 * layout must be made in both. runNavProbe opens a scene holding the chasers, builds the mesh,
 * asks for the routes and only then steps the engine frame by frame, since routes and chase both
 * depend on the mesh. Results are joined by hand into one JSON string, with floats printed through
 * num.
 */
#include "tests/web/nav/NavProbe.h"

#include <chrono>
#include <cstdio>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"

namespace {
// Enough digits that a float read back is the float written.
std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

void put(std::string& out, const glm::vec3& v) {
    out += ' ' + num(v.x) + ' ' + num(v.y) + ' ' + num(v.z);
}

std::string json(const glm::vec3& v) {
    return '[' + num(v.x) + ',' + num(v.y) + ',' + num(v.z) + ']';
}

// The point walked to after going distance along the route.
glm::vec3 along(const std::vector<glm::vec3>& route, float distance) {
    // An empty walk gives the origin, so the chasers then head for (0, 0, 0).
    if (route.empty()) return glm::vec3(0.0f);
    for (size_t i = 1; i < route.size(); ++i) {
        float leg = glm::distance(route[i - 1], route[i]);
        // For corners (0,0,0), (4,0,0), (4,0,3) and distance 5, the first leg uses up 4 and the
        // remaining 1 is a third of the second, giving (4,0,1). The leg > 0 test skips repeated
        // corners, which would divide by zero.
        if (distance <= leg && leg > 0.0f) return glm::mix(route[i - 1], route[i], distance / leg);
        distance -= leg;
    }
    // Past the end of the route the target stands still at the last corner.
    return route.back();
}

// Fewer than two corners give 0, so an empty path is reported with length 0.
float lengthOf(const std::vector<glm::vec3>& corners) {
    float d = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) d += glm::distance(corners[i - 1], corners[i]);
    return d;
}

std::string routesJson(const NavWorld& nav, const NavProbeInput& in) {
    std::string out = "[";
    for (size_t i = 0; i < in.routes.size(); ++i) {
        std::vector<glm::vec3> corners = nav.findPath(in.routes[i].first, in.routes[i].second);
        out += i ? ",{\"corners\":[" : "{\"corners\":[";
        for (size_t k = 0; k < corners.size(); ++k) out += (k ? "," : "") + json(corners[k]);
        out += "],\"length\":" + num(lengthOf(corners)) + '}';
    }
    return out + ']';
}
}  // namespace

std::string navProbeText(const NavProbeInput& in) {
    const NavBuildSettings& s = in.settings;
    std::string out = "settings";
    for (float v :
         {s.agentRadius, s.agentHeight, s.agentClimb, s.maxSlope, s.cellSize, s.cellHeight}) {
        out += ' ' + num(v);
    }
    out += '\n';
    // Corners are taken in pairs; a last one without a partner is not written.
    for (size_t i = 0; i + 1 < in.geometry.boxes.size(); i += 2) {
        out += "box";
        put(out, in.geometry.boxes[i]);
        put(out, in.geometry.boxes[i + 1]);
        out += '\n';
    }
    for (size_t i = 0; i + 2 < in.geometry.triangles.size(); i += 3) {
        out += "tri";
        for (size_t k = 0; k < 3; ++k) put(out, in.geometry.triangles[i + k]);
        out += '\n';
    }
    for (const glm::vec3& v : in.polygons.vertices) {
        out += "vertex";
        put(out, v);
        out += '\n';
    }
    for (const NavPolygons::Polygon& p : in.polygons.polygons) {
        out += "polygon " + std::to_string(p.count);
        // Every slot goes out, not just the first count of them, because the reader accepts a
        // polygon line of one fixed length only.
        for (unsigned short v : p.verts) out += ' ' + std::to_string(v);
        for (unsigned short n : p.neighbours) out += ' ' + std::to_string(n);
        out += '\n';
    }
    for (const auto& r : in.routes) {
        out += "route";
        put(out, r.first);
        put(out, r.second);
        out += '\n';
    }
    for (const NavProbeInput::Chaser& c : in.chasers) {
        out += "chaser";
        put(out, c.start);
        for (float v : {c.speed, c.acceleration, c.radius, c.height, c.stoppingDistance})
            out += ' ' + num(v);
        out += '\n';
    }
    // Written even when the walk has no points: the speed alone is a valid walk line.
    out += "walk " + num(in.walkSpeed);
    for (const glm::vec3& p : in.walk) put(out, p);
    out += "\nrun " + std::to_string(in.frames) + ' ' + num(in.dt) + ' ' +
           std::to_string(in.sampleEvery) + '\n';
    return out;
}

bool readNavProbeText(std::string_view text, NavProbeInput& out, std::string& error) {
    // Clears what the caller had in out. After a failure it holds the lines read before the bad
    // one.
    out = NavProbeInput{};
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Blank lines are skipped but still counted, so the number in an error matches the text.
        if (line.empty()) continue;
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        std::vector<float> v;
        for (float f; in >> f;) v.push_back(f);
        // The loop above ends at the end of the line or at a word that is no number. In "box 1 x
        // 3" it stops at x, short of the end, and the line is refused.
        bool whole = in.eof();
        auto vec = [&v](size_t i) { return glm::vec3(v[i], v[i + 1], v[i + 2]); };
        bool ok = whole;
        if (!ok) {
        } else if (kind == "settings" && v.size() == 6) {
            out.settings = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else if (kind == "box" && v.size() == 6) {
            out.geometry.boxes.insert(out.geometry.boxes.end(), {vec(0), vec(3)});
        } else if (kind == "tri" && v.size() == 9) {
            out.geometry.triangles.insert(out.geometry.triangles.end(), {vec(0), vec(3), vec(6)});
        } else if (kind == "vertex" && v.size() == 3) {
            out.polygons.vertices.push_back(vec(0));
        } else if (kind == "polygon" && v.size() == 1 + 2 * NavPolygons::kMaxVerts &&
                   v[0] >= 3.0f && v[0] <= NavPolygons::kMaxVerts) {
            NavPolygons::Polygon p;
            p.count = static_cast<int>(v[0]);
            for (size_t k = 0; k < NavPolygons::kMaxVerts; ++k) {
                // Indices pass through float unharmed, as it holds every whole number an unsigned
                // short can.
                p.verts[k] = static_cast<unsigned short>(v[1 + k]);
                p.neighbours[k] = static_cast<unsigned short>(v[1 + NavPolygons::kMaxVerts + k]);
            }
            out.polygons.polygons.push_back(p);
        } else if (kind == "route" && v.size() == 6) {
            out.routes.push_back({vec(0), vec(3)});
        } else if (kind == "chaser" && v.size() == 8) {
            out.chasers.push_back({vec(0), v[3], v[4], v[5], v[6], v[7]});
        } else if (kind == "walk" && v.size() % 3 == 1) {
            // The remainder of 1 is the speed, followed by whole points: 7 numbers are a speed and
            // two points.
            out.walkSpeed = v[0];
            for (size_t i = 1; i < v.size(); i += 3) out.walk.push_back(vec(i));
        } else if (kind == "run" && v.size() == 3 && v[0] >= 0.0f && v[2] >= 1.0f) {
            // sampleEvery was checked to be at least 1 because runNavProbe takes a remainder by
            // it.
            out.frames = static_cast<int>(v[0]);
            out.dt = v[1];
            out.sampleEvery = static_cast<int>(v[2]);
        } else {
            ok = false;
        }
        if (!ok) {
            error = "line " + std::to_string(number) + ": " + line.substr(0, 60);
            return false;
        }
    }
    return true;
}

std::string runNavProbe(const NavProbeInput& in) {
    Engine engine;
    // Filled while the scene is set up and borrowed from it; the pointers are used only while the
    // local engine lives.
    std::vector<NavAgent*> agents;
    engine.scenes().registerScene("NavProbe", 0, [&](Scene& scene) {
        for (const NavProbeInput::Chaser& c : in.chasers) {
            GameObject& o = scene.createObject("Chaser");
            o.transform().setPosition(c.start);
            NavAgent& a = o.addComponent<NavAgent>();
            a.speed = c.speed;
            a.acceleration = c.acceleration;
            a.radius = c.radius;
            a.height = c.height;
            a.stoppingDistance = c.stoppingDistance;
            agents.push_back(&a);
        }
    });
    Scene& scene = engine.scenes().openNow("NavProbe");
    NavWorld& nav = scene.system<NavWorld>();
    // Only the mesh build is timed; opening the scene and finding routes stay outside.
    auto start = std::chrono::steady_clock::now();
    bool built = in.polygons.polygons.empty() ? nav.build(in.geometry, in.settings)
                                              : nav.buildFromPolygons(in.polygons, in.settings);
    double buildMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // A failed build does not end the run: built is false, and routes and chase are still
    // reported.
    std::string out = std::string("{\"built\":") + (built ? "true" : "false") +
                      ",\"polygons\":" + std::to_string(nav.polygonCount()) +
                      ",\"buildMs\":" + num(static_cast<float>(buildMs)) +
                      ",\"routes\":" + routesJson(nav, in);

    // One string per chaser, sized once the scene is open, keeps each chaser's samples together
    // although they are taken frame by frame.
    std::vector<std::string> samples(agents.size());
    auto sample = [&](int frame, const glm::vec3& target) {
        for (size_t i = 0; i < agents.size(); ++i) {
            glm::vec3 p = agents[i]->transform().position();
            samples[i] += std::string(samples[i].empty() ? "" : ",") +
                          "{\"frame\":" + std::to_string(frame) + ",\"position\":" + json(p) +
                          ",\"toTarget\":" + num(glm::distance(p, target)) +
                          ",\"remaining\":" + num(agents[i]->remainingDistance()) + '}';
        }
    };
    for (int f = 0; f < in.frames; ++f) {
        // Worked out from the frame number, so rounding does not pile up. At speed 2 and dt 0.02,
        // frame 50 puts the target 2 units along.
        glm::vec3 target = along(in.walk, in.walkSpeed * in.dt * static_cast<float>(f));
        for (NavAgent* a : agents) a->setDestination(target);
        engine.frame(in.dt);
        // Samples are numbered by frames completed, and the last frame is included: 60 frames
        // sampled every 25 give 25, 50 and 60.
        if ((f + 1) % in.sampleEvery == 0 || f + 1 == in.frames) sample(f + 1, target);
    }
    out += ",\"chase\":[";
    for (size_t i = 0; i < samples.size(); ++i)
        out += std::string(i ? "," : "") + "{\"samples\":[" + samples[i] + "]}";
    return out + "]}";
}
