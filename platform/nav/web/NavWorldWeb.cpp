// NavWorld in the browser: the same interface and the same agent rules as the desktop's
// (platform/nav/NavWorld.cpp), over Recast, Detour and DetourCrowd running as the page's own
// WebAssembly module behind window.mazeNav (nav-bridge.mjs). Boxes reach it as their
// triangles, a grid's polygons as the numbers Detour's mesh-building step takes
// (NavPolygonData); everything crosses as arrays of this module's heap.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavPolygonData.h"
#include "platform/nav/NavWorld.h"

// clang-format off
EM_JS(int, maze_nav_build, (const float* tris, int count, const float* settings), {
    return window.mazeNav.build(HEAPF32.subarray(tris >> 2, (tris >> 2) + count),
                                HEAPF32.subarray(settings >> 2, (settings >> 2) + 6));
});
// Pointers are byte addresses, so a shift by 1 or 2 gives the index in the 16-bit or 32-bit view:
// address 4096 is element 1024 of HEAPF32. subarray makes a view and not a copy, so the buffers
// must stay alive during the call. A polygon takes 2 * nvp numbers, nvp vertex indices and then
// nvp neighbour entries.
EM_JS(int, maze_nav_build_polygons, (const unsigned short* verts, int vertCount,
                                     const unsigned short* polys, int polyCount, int nvp,
                                     const float* header), {
    return window.mazeNav.buildPolygons(HEAPU16.subarray(verts >> 1, (verts >> 1) + vertCount * 3),
                                        HEAPU16.subarray(polys >> 1, (polys >> 1) + polyCount * 2 * nvp),
                                        nvp, HEAPF32.subarray(header >> 2, (header >> 2) + 11));
});
EM_JS(void, maze_nav_clear, (), { window.mazeNav.clear(); });
// The view lies over the caller's own array, so the point found needs no copying back.
EM_JS(int, maze_nav_nearest, (float x, float y, float z, float* out), {
    return window.mazeNav.nearestPoint(x, y, z, HEAPF32.subarray(out >> 2, (out >> 2) + 3)) ? 1 : 0;
});
// ends holds both points in a row, the start in 0 to 2 and the goal in 3 to 5. out needs room for
// maxCorners * 3 floats.
EM_JS(int, maze_nav_find_path, (const float* ends, float* out, int maxCorners), {
    return window.mazeNav.findPath(HEAPF32.subarray(ends >> 2, (ends >> 2) + 3),
                                   HEAPF32.subarray((ends >> 2) + 3, (ends >> 2) + 6),
                                   HEAPF32.subarray(out >> 2, (out >> 2) + maxCorners * 3));
});
// The eight parameters are read by position, in the order Params lists them.
EM_JS(int, maze_nav_add_agent, (const float* pos, const float* params), {
    return window.mazeNav.addAgent(HEAPF32.subarray(pos >> 2, (pos >> 2) + 3),
                                   HEAPF32.subarray(params >> 2, (params >> 2) + 8));
});
EM_JS(void, maze_nav_update_agent, (int idx, const float* params), {
    window.mazeNav.updateAgent(idx, HEAPF32.subarray(params >> 2, (params >> 2) + 8));
});
EM_JS(void, maze_nav_remove_agent, (int idx), { window.mazeNav.removeAgent(idx); });
// Answers with a MoveResult. near allows the slide of the route's end, and target receives the
// point requestMove stores as the route's target.
EM_JS(int, maze_nav_move_target, (int idx, float x, float y, float z, int near, float* target), {
    return window.mazeNav.moveTarget(idx, x, y, z, near !== 0,
                                     HEAPF32.subarray(target >> 2, (target >> 2) + 3));
});
EM_JS(void, maze_nav_hold, (int idx, int clear), { window.mazeNav.hold(idx, clear !== 0); });
EM_JS(void, maze_nav_update, (float dt), { window.mazeNav.update(dt); });
// The body is JavaScript text, where C++ constants do not exist, so the 18 is written out and has
// to change together with kStride.
EM_JS(void, maze_nav_read_agents, (const int* indices, int count, float* out), {
    window.mazeNav.readAgents(HEAP32.subarray(indices >> 2, (indices >> 2) + count),
                              HEAPF32.subarray(out >> 2, (out >> 2) + count * 18));
});
// clang-format on

namespace {
// This limit, the agent radius and the replan distance repeat the values in the desktop's
// NavWorld.cpp; they must stay equal for agents to behave alike.
constexpr int kMaxCorners = 1024;
constexpr float kMaxAgentRadius = 2.0f;
constexpr float kReplanDistance = 2.0f;  // a destination moved farther gets a new route
constexpr int kStride = 18;              // numbers per agent read back (nav-bridge.mjs)
// The values are the bits DetourCrowd itself uses, so they cannot be renumbered. They travel
// inside a float, which holds such small integers exactly.
constexpr unsigned kAnticipateTurns = 1, kObstacleAvoidance = 2, kSeparation = 4, kOptimizeVis = 8,
                   kOptimizeTopo = 16;  // Detour's crowd update flags

// Detour's crowd move request states.
enum TargetState {
    // The order gives each state the number Detour gives it, from 0 for none to 6 for velocity.
    // readBack casts the raw number, so entries must not be moved or inserted.
    kNone = 0,
    kFailed,
    kValid,
    kRequesting,
    kWaitingForQueue,
    kWaitingForPath,
    kVelocity
};

// A flat array, so it can be passed to the module as one pointer and compared as a whole to see
// whether anything changed.
struct Params {
    std::array<float, 8> v{};  // radius, height, acceleration, speed, query range,
                               // optimisation range, separation weight, update flags
    bool operator==(const Params& o) const { return v == o.v; }
};

// What the crowd said of one agent after the last update.
struct AgentState {
    // A snapshot of the crowd agent, whose memory belongs to the other module. readBack refreshes
    // it once a frame; in between, place, requestMove and prepare patch the fields they affect, so
    // later tests in the same frame see the change.
    glm::vec3 pos{0.0f}, vel{0.0f}, targetPos{0.0f}, lastCorner{0.0f};
    int targetState = kNone;
    int neighbours = 0;
    int corners = 0;
    // The way from the agent along its known corners up to lastCorner, as a single number, so the
    // corners themselves need not be passed over.
    float cornerLength = 0.0f;
    bool reachesEnd = false;
    bool partial = false;  // the route ends short of the point asked for
};

// What maze_nav_move_target did: the point is off the mesh, the route was kept or its end
// slid there, or a new route is being planned.
enum MoveResult { kOffMesh = 0, kKept = 1, kPlanned = 2 };
// maze_nav_add_agent's answer when the module lays its crowd out otherwise than the bridge's
// route-end slide expects (nav-bridge.mjs's layoutHolds).
constexpr int kUnexpectedLayout = -2;

// The twelve triangles of a box, each wound to face out of it.
void addBoxTriangles(std::vector<glm::vec3>& out, const glm::vec3& lo, const glm::vec3& hi) {
    // The bits of i choose the side on each axis, bit 0 for x, bit 1 for y and bit 2 for z: corner
    // 5, binary 101, is hi.x, lo.y, hi.z.
    glm::vec3 c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    // The faces are -x, +x, -y, +y, -z and +z. For the first, the edges from corner 0 to 4 and to
    // 6 run along (0,0,1) and (0,1,1), whose cross product is (-1,0,0), away from the box. A top
    // face wound the other way would not count as walkable.
    static constexpr int kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    for (const auto& q : kFaces) {
        // Splits the face along the diagonal from its first to its third corner; both triangles
        // keep its winding.
        out.insert(out.end(), {c[q[0]], c[q[1]], c[q[2]], c[q[0]], c[q[2]], c[q[3]]});
    }
}
}  // namespace

// The bridge's calls carry no world handle, so they all act on the page's one mesh and crowd.
// state and sent are indexed by an agent's index_, so the module's crowd slots must stay below
// kMaxAgents.
struct NavWorld::Impl {
    Scene* scene;
    bool hasMesh = false;
    int polygons = 0;
    std::vector<NavAgent*> agents;  // every registered agent, on the mesh or waiting for one
    std::array<AgentState, kMaxAgents> state{};
    std::array<Params, kMaxAgents> sent{};  // parameters the crowd has

    explicit Impl(Scene& s) : scene(&s) {}

    // The module's mesh, of polys polygons, or the step it failed at (a negative number).
    bool adopt(int polys) {
        // A mesh without polygons counts as a failure too. The sign is turned for the log: -3 is
        // reported as step 3.
        if (polys <= 0) {
            Log::error("nav", "navigation mesh build failed at step " + std::to_string(-polys));
            return false;
        }
        // Has to be set before the agents are placed, because place and nearest return at once
        // without a mesh.
        hasMesh = true;
        polygons = polys;
        for (NavAgent* a : agents) place(*a, footOf(*a));
        return true;
    }

    bool nearest(const glm::vec3& p, glm::vec3& out) const {
        if (!hasMesh) return false;
        float pt[3];
        if (!maze_nav_nearest(p.x, p.y, p.z, pt)) return false;
        out = {pt[0], pt[1], pt[2]};
        return true;
    }

    // The same limits and factors as on the desktop, in the order of Params: a radius of 0.4 gives
    // ranges of 4.8 and 12.
    static Params paramsOf(const NavAgent& a) {
        Params p;
        float radius = std::clamp(a.radius, 0.05f, kMaxAgentRadius);
        unsigned flags =
            kAnticipateTurns | kOptimizeVis | kOptimizeTopo | kObstacleAvoidance | kSeparation;
        p.v = {radius,
               std::max(a.height, 0.1f),
               std::max(a.acceleration, 0.01f),
               std::max(a.speed, 0.0f),
               radius * 12.0f,
               radius * 30.0f,
               2.0f,
               static_cast<float>(flags)};
        return p;
    }

    glm::vec3 footOf(const NavAgent& a) const {
        return a.transform().position() - glm::vec3(0, a.baseOffset, 0);
    }

    // Fetches all placed agents in a single call, so the number of crossings into JavaScript does
    // not grow with the number of agents.
    void readBack() {
        std::vector<int> indices;
        std::vector<NavAgent*> placed;
        for (NavAgent* a : agents) {
            if (a->index_ < 0) continue;
            indices.push_back(a->index_);
            placed.push_back(a);
        }
        if (indices.empty()) return;
        std::vector<float> out(indices.size() * kStride);
        maze_nav_read_agents(indices.data(), static_cast<int>(indices.size()), out.data());
        for (size_t i = 0; i < indices.size(); ++i) {
            // Block i belongs to the agent in slot indices[i], not to slot i: the third agent's
            // numbers start at 36.
            const float* o = &out[i * kStride];
            AgentState& s = state[static_cast<size_t>(indices[i])];
            s.pos = {o[0], o[1], o[2]};
            s.vel = {o[3], o[4], o[5]};
            s.targetPos = {o[6], o[7], o[8]};
            s.targetState = static_cast<int>(o[9]);
            s.neighbours = static_cast<int>(o[10]);
            s.corners = static_cast<int>(o[11]);
            s.cornerLength = o[12];
            s.reachesEnd = o[13] != 0.0f;
            s.lastCorner = {o[14], o[15], o[16]};
            s.partial = o[17] != 0.0f;
        }
    }

    // Needs an agent that is on the mesh, since -1 would become a huge index. Callers check index_
    // first.
    AgentState& stateOf(const NavAgent& a) { return state[static_cast<size_t>(a.index_)]; }
    const AgentState& stateOf(const NavAgent& a) const {
        return state[static_cast<size_t>(a.index_)];
    }

    // Snaps foot to the mesh, adds the agent there and moves its transform. index_ is left alone
    // when no mesh point is near, so an agent with a slot goes through unplace before this.
    void place(NavAgent& a, const glm::vec3& foot) {
        if (!hasMesh) return;
        glm::vec3 at;
        if (!nearest(foot, at)) {
            Log::warning("nav", "agent is too far from the navigation mesh to be placed",
                         &a.gameObject());
            return;
        }
        Params p = paramsOf(a);
        a.index_ = maze_nav_add_agent(&at.x, p.v.data());
        if (a.index_ == kUnexpectedLayout) {
            Log::error("nav", "the navigation module's crowd is not laid out as expected",
                       &a.gameObject());
            // Brought back to -1, the usual mark of an agent off the mesh; -2 only serves to pick
            // the message.
            a.index_ = -1;
            return;
        }
        if (a.index_ < 0) {
            Log::warning("nav", "crowd is full; agent left off the mesh", &a.gameObject());
            return;
        }
        // A slot can be used again after another agent has left it, so both entries are reset.
        // Otherwise prepare would compare with the former agent's parameters, and remaining would
        // measure from its position.
        sent[static_cast<size_t>(a.index_)] = p;
        AgentState fresh;
        fresh.pos = at;
        stateOf(a) = fresh;
        a.arrived_ = false;
        write(a, at);
        // Comes after the state was reset, as requestMove writes the target and the requesting
        // state into that entry.
        if (a.hasDestination_) requestMove(a, true);
    }

    // The slot's entries in state and sent stay behind; place overwrites them when the slot is
    // given out again.
    void unplace(NavAgent& a) {
        if (hasMesh && a.index_ >= 0) maze_nav_remove_agent(a.index_);
        a.index_ = -1;
    }

    // A destination close to the one last planned for (a chased player a step further on)
    // slides the end of the agent's route along the mesh, or waits for the route being
    // planned, instead of starting a new plan; a farther one, a slide that cannot get there,
    // or force plans a new route (nav-bridge.mjs's moveTarget, as the desktop's).
    bool requestMove(NavAgent& a, bool force = false) {
        if (!hasMesh || a.index_ < 0) return false;
        glm::vec3 at;
        if (!nearest(a.destination_, at)) return false;
        a.arrived_ = false;
        AgentState& s = stateOf(a);
        // Only tells the bridge whether a slide may be tried; the bridge chooses between sliding
        // and planning and reports which it did.
        bool near = !force && glm::distance(at, a.plannedTo_) < kReplanDistance;
        float target[3];
        int done = maze_nav_move_target(a.index_, a.destination_.x, a.destination_.y,
                                        a.destination_.z, near ? 1 : 0, target);
        s.targetPos = {target[0], target[1], target[2]};
        // plannedTo_ stays at the end of the last full plan, so steps add up: a target moving 0.7
        // at a time is followed by slides at 0.7 and 1.4 and gets a new plan at 2.1.
        if (done == kKept) return true;
        a.plannedTo_ = at;
        if (done != kPlanned) return false;
        // The snapshot would show the old state until the next readBack. Without this, prepare
        // could see it as idle or in velocity mode later in the same frame and ask a second time.
        s.targetState = kRequesting;
        return true;
    }

    // Remembers what was written, because prepare treats any other position in the transform as a
    // teleport.
    void write(NavAgent& a, const glm::vec3& foot) {
        a.written_ = foot + glm::vec3(0, a.baseOffset, 0);
        a.transform().setPosition(a.written_);
    }

    // Works from the snapshot alone. With a cornerLength of 7 and a last corner 2 units short of
    // the target the answer is 9; with no corners the straight line starts at the agent.
    float remaining(const NavAgent& a) const {
        if (!hasMesh || a.index_ < 0 || !a.hasDestination_) return 0.0f;
        const AgentState& s = stateOf(a);
        if (s.targetState != kValid) return glm::distance(s.pos, a.destination_);
        float d = s.cornerLength;
        glm::vec3 at = s.corners > 0 ? s.lastCorner : s.pos;
        if (!s.reachesEnd) d += glm::distance(at, s.targetPos);
        if (s.partial) d += glm::distance(s.targetPos, a.destination_);
        return d;
    }

    // Before the crowd step: settings, teleports by game code, stops and arrivals.
    void prepare(NavAgent& a) {
        if (a.index_ < 0) return;
        Params p = paramsOf(a);
        // Without neighbours in the last update the avoidance bit is cleared. The flags go from
        // float to unsigned and back for that: 31 becomes 29.
        if (stateOf(a).neighbours == 0)
            p.v[7] = static_cast<float>(static_cast<unsigned>(p.v[7]) & ~kObstacleAvoidance);
        // Saves a call into JavaScript for each agent whose settings are as the crowd already has
        // them.
        if (!(p == sent[static_cast<size_t>(a.index_)])) {
            maze_nav_update_agent(a.index_, p.v.data());
            sent[static_cast<size_t>(a.index_)] = p;
        }
        // Moved by game code since the last write, so the agent is taken out and put back at its
        // new foot point. Its slot may change, which is why the state is looked up again further
        // down.
        if (glm::distance(a.transform().position(), a.written_) > 1e-3f) {
            glm::vec3 foot = footOf(a);
            unplace(a);
            place(a, foot);
            if (a.index_ < 0) return;
        }
        bool hold = a.stopped_ || !a.hasDestination_;
        // arrived_ stays set until requestMove or place clears it, so being nudged out of range
        // does not restart the walk.
        if (!hold && a.stoppingDistance > 0.0f && remaining(a) <= a.stoppingDistance) {
            a.arrived_ = true;
        }
        if (hold || a.arrived_) {
            // The second argument is 1 for an agent that was stopped or has no destination and 0
            // for one that has arrived, the two cases the desktop treats differently by clearing
            // velocities only in the first.
            maze_nav_hold(a.index_, a.stopped_ || !a.hasDestination_ ? 1 : 0);
            // Recorded by hand so that agentHasPath is already false before the next readBack, and
            // so that prepare asks for the route again once the agent is released.
            stateOf(a).targetState = kVelocity;
            return;
        }
        const AgentState& s = stateOf(a);
        bool velocityMode = s.targetState == kVelocity;
        bool idle = s.targetState == kNone || s.targetState == kFailed;
        bool partialEnd =
            s.partial && s.targetState == kValid && glm::distance(s.pos, s.targetPos) < 1.0f;
        // Forced, so that a destination near the last plan leads to a new route and not to keeping
        // the old one.
        if (velocityMode || idle || partialEnd) requestMove(a, true);
    }

    // Uses the snapshot readBack has just taken. The agent turns towards its horizontal velocity,
    // and keeps its heading when slower than 0.01 units per second.
    void finish(NavAgent& a, float dt) {
        if (a.index_ < 0) return;
        const AgentState& s = stateOf(a);
        write(a, s.pos);
        glm::vec3 v = s.vel;
        v.y = 0.0f;
        if (a.updateRotation && glm::dot(v, v) > 1e-4f) {
            Transform& t = a.transform();
            float yaw = std::atan2(v.x, v.z);
            glm::quat want = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
            glm::quat have = t.rotation();
            float angle =
                glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(want, have)))));
            // The degrees allowed in this frame: 360 per second at a sixtieth of a second is 6. A
            // larger turn is cut to that share by the slerp.
            float step = a.angularSpeed * dt;
            t.setRotation(angle <= step || angle < 1e-3f ? want
                                                         : glm::slerp(have, want, step / angle));
        }
    }
};

NavWorld::NavWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}

// Agents may live longer than the world, so they are detached and keep no pointer to it.
NavWorld::~NavWorld() {
    for (NavAgent* a : impl_->agents) {
        a->index_ = -1;
        a->world_ = nullptr;
    }
    // The mesh lives in the page's module and would outlast impl_, so it has to be cleared
    // explicitly.
    if (impl_->hasMesh) maze_nav_clear();
}

// hasMesh falls only after the agents have left, because unplace calls the module only while it is
// true.
void NavWorld::dropMesh() {
    for (NavAgent* a : impl_->agents) impl_->unplace(*a);
    if (impl_->hasMesh) maze_nav_clear();
    impl_->hasMesh = false;
    impl_->polygons = 0;
}

// The same numbers as the desktop's createDetourData, handed to the module's Detour.
bool NavWorld::buildFromPolygons(const NavPolygons& polygons, const NavBuildSettings& s) {
    dropMesh();
    NavPolygonData d;
    if (!packNavPolygons(polygons, s, d)) {
        Log::error("nav", "navigation mesh build failed: detour data from polygons");
        return false;
    }
    // Read by position: the bounds' minimum and maximum, the two cell sizes, then the agent's
    // height, radius and climb. The count of 11 is repeated in maze_nav_build_polygons.
    const float header[11] = {d.bmin.x,      d.bmin.y,      d.bmin.z,    d.bmax.x,
                              d.bmax.y,      d.bmax.z,      d.cs,        d.ch,
                              s.agentHeight, s.agentRadius, s.agentClimb};
    // The module works on views into d's vectors, so d has to live until this call returns.
    return impl_->adopt(maze_nav_build_polygons(d.verts.data(), d.vertCount, d.polys.data(),
                                                d.polyCount, NavPolygonData::kNvp, header));
}

// Puts everything into one triangle list, the only form maze_nav_build takes. The old mesh is
// already gone when a failure is found.
bool NavWorld::build(const Geometry& geometry, const NavBuildSettings& s) {
    dropMesh();
    std::vector<glm::vec3> tris = geometry.triangles;
    // Cut to whole triangles, 8 vertices to 6, because the boxes' triangles are appended behind
    // and a leftover vertex would shift all of them.
    tris.resize(tris.size() / 3 * 3);
    // A wall shared by two cells comes twice; its triangles are rasterised once.
    std::vector<std::array<long, 6>> seen;
    // Rounding to thousandths lets the two copies of a shared wall match although their floats may
    // differ slightly.
    for (size_t i = 0; i + 1 < geometry.boxes.size(); i += 2) {
        std::array<long, 6> k;
        for (int j = 0; j < 3; ++j) {
            k[static_cast<size_t>(j)] = std::lround(geometry.boxes[i][j] * 1000.0f);
            k[static_cast<size_t>(j + 3)] = std::lround(geometry.boxes[i + 1][j] * 1000.0f);
        }
        seen.push_back(k);
    }
    // Sorts indices rather than boxes. Equal keys end up side by side, and the stable sort keeps
    // the box given first in front, so that one is used and the rest are skipped.
    std::vector<size_t> order(seen.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return seen[a] < seen[b]; });
    for (size_t n = 0; n < order.size(); ++n) {
        if (n > 0 && seen[order[n]] == seen[order[n - 1]]) continue;
        // Each box takes two entries, so box 4 starts at entry 8.
        size_t i = order[n] * 2;
        addBoxTriangles(tris, geometry.boxes[i], geometry.boxes[i + 1]);
    }
    if (tris.size() < 3) {
        Log::warning("nav", "no geometry to build a navigation mesh from");
        return false;
    }
    const float settings[6] = {s.agentRadius, s.agentHeight, s.agentClimb,
                               s.maxSlope,    s.cellSize,    s.cellHeight};
    // The count is in floats, not vertices: a single box has 36 vertices and so 108 floats.
    return impl_->adopt(maze_nav_build(&tris[0].x, static_cast<int>(tris.size() * 3), settings));
}

bool NavWorld::hasMesh() const {
    return impl_->hasMesh;
}

int NavWorld::polygonCount() const {
    return impl_->polygons;
}

bool NavWorld::nearestPoint(const glm::vec3& p, glm::vec3& out) const {
    return impl_->nearest(p, out);
}

std::vector<glm::vec3> NavWorld::findPath(const glm::vec3& from, const glm::vec3& to) const {
    if (!impl_->hasMesh) return {};
    const float ends[6] = {from.x, from.y, from.z, to.x, to.y, to.z};
    std::vector<float> corners(kMaxCorners * 3);
    // The number of corners written, zero or less when there is none to return. The max below
    // keeps a negative answer from becoming an enormous size.
    int n = maze_nav_find_path(ends, corners.data(), kMaxCorners);
    std::vector<glm::vec3> out;
    out.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
        size_t k = static_cast<size_t>(i) * 3;
        out.push_back({corners[k], corners[k + 1], corners[k + 2]});
    }
    return out;
}

// readBack has to sit between the update and finish, which sees nothing but the snapshot; without
// it the transforms would get the positions of the frame before.
void NavWorld::frameUpdate(float dt) {
    if (!impl_->hasMesh || dt <= 0.0f) return;
    for (NavAgent* a : impl_->agents) impl_->prepare(*a);
    maze_nav_update(dt);
    impl_->readBack();
    for (NavAgent* a : impl_->agents) impl_->finish(*a, dt);
}

// Registering does not need a mesh; the agent then waits until adopt places it.
void NavWorld::addAgent(NavAgent& a) {
    if (a.world_) return;
    a.world_ = this;
    impl_->agents.push_back(&a);
    impl_->place(a, impl_->footOf(a));
}

// An agent of another world, or of none, is left alone. The slot is given back before the agent
// leaves the list.
void NavWorld::removeAgent(NavAgent& a) {
    if (a.world_ != this) return;
    impl_->unplace(a);
    auto& v = impl_->agents;
    v.erase(std::remove(v.begin(), v.end(), &a), v.end());
    a.world_ = nullptr;
}

bool NavWorld::requestDestination(NavAgent& a) {
    return impl_->requestMove(a);
}

// Takes the position wanted for the transform and snaps the foot below it to the mesh. False means
// the agent is now off the mesh, or that there was no mesh and nothing changed.
bool NavWorld::warpAgent(NavAgent& a, const glm::vec3& position) {
    if (!impl_->hasMesh) return false;
    impl_->unplace(a);
    impl_->place(a, position - glm::vec3(0, a.baseOffset, 0));
    return a.index_ >= 0;
}

float NavWorld::remainingDistance(const NavAgent& a) const {
    return impl_->remaining(a);
}

// Answers from the snapshot, so after a new plan it stays false until an update has found the
// route.
bool NavWorld::agentHasPath(const NavAgent& a) const {
    if (!impl_->hasMesh || a.index_ < 0) return false;
    return impl_->stateOf(a).targetState == kValid && a.hasDestination_;
}

glm::vec3 NavWorld::agentVelocity(const NavAgent& a) const {
    if (!impl_->hasMesh || a.index_ < 0) return glm::vec3(0.0f);
    return impl_->stateOf(a).vel;
}
