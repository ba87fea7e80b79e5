/*
 * Turns triangles and boxes, or ready-made polygons, into a Detour navigation mesh, answers route
 * queries on it and moves the agents over it with a DetourCrowd. Both ways of building drop the
 * old mesh first and end in adoptMesh, which sets up the query and the crowd and puts the
 * registered agents on the new mesh. Each frame has three passes: prepare hands settings,
 * teleports, stops and move requests to the crowd, the crowd takes one step, and finish writes the
 * results into the transforms. An agent's index_ is its crowd slot, and -1 marks one that is
 * registered but not on the mesh.
 */
#include "platform/nav/NavWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"

// The Debian libraries are built with their asserts on, and abort the process on one unless
// a handler is set. The headers hide the setters when NDEBUG is defined, so declare them.
void dtAssertFailSetCustom(void (*fail)(const char* expression, const char* file, int line));
void rcAssertFailSetCustom(void (*fail)(const char* expression, const char* file, int line));

namespace {
// Any non-zero value would do, since the filter's include mask is 0xffff; it only has to match at
// least one bit.
constexpr unsigned short kWalkFlag = 1;
// The box is taller than it is wide, so a point 3 units above a floor still finds it.
constexpr float kSearchExtents[3] = {2.0f, 4.0f, 2.0f};  // nearest-poly search box, half sizes
// Used twice: as the size of the query's search node pool and as the length of findPath's polygon
// buffer.
constexpr int kMaxPathPolys = 4096;
constexpr int kMaxCorners = 1024;
// The crowd sizes its neighbour grid from this at init, so paramsOf clamps every agent's radius to
// it.
constexpr float kMaxAgentRadius = 2.0f;
constexpr float kReplanDistance = 2.0f;  // a destination moved farther gets a new route

// The handler returns instead of aborting, so the library carries on past the failed check.
// Asserts other than the one below are logged as errors each time they fire.
void onAssert(const char* expression, const char* file, int line) {
    // A crowd agent's corridor holds 256 polygons, and Detour asserts a route is shorter though
    // one of exactly that length fits: the route was cut there, and the agent plans the rest
    // as it nears the end (Impl::prepare). Said once, as what it is.
    if (std::string_view(expression) == "npath < m_maxPath" &&
        std::string_view(file).ends_with("DetourPathCorridor.cpp")) {
        static bool told = false;
        if (!told) Log::info("nav", "a route longer than a crowd corridor is planned in parts");
        told = true;
        return;
    }
    Log::error("nav", std::string("navigation assert ") + expression + " at " + file + ":" +
                          std::to_string(line));
}

// The handlers are global to the process, so one installation serves every NavWorld. The plain
// flag expects worlds to be created on one thread.
void routeAssertsOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    dtAssertFailSetCustom(onAssert);
    rcAssertFailSetCustom(onAssert);
}

// Detour and Recast pass points as three floats in a row. The other direction uses &v.x, which
// relies on glm::vec3 keeping x, y and z next to each other.
glm::vec3 vec(const float* p) {
    return {p[0], p[1], p[2]};
}

// Owns the intermediate results of one Recast build, so every early return in build frees what was
// made so far. Stages not reached stay null, which Recast's free functions accept.
struct RecastData {
    // False switches off the context's log and timers.
    rcContext ctx{false};
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    ~RecastData() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
    }
};

// Detour objects come from its own allocator, so the smart pointers have to release them with the
// matching dtFree call and not with delete.
struct DtDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
}  // namespace

// mesh, query and crowd are set and reset together, which is why methods test just one of them.
// The query and the crowd point into the mesh; members are destroyed in reverse order of
// declaration, so mesh has to stay declared before them.
struct NavWorld::Impl {
    Scene* scene;
    std::unique_ptr<dtNavMesh, DtDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, DtDeleter> query;
    std::unique_ptr<dtCrowd, DtDeleter> crowd;
    dtQueryFilter filter;
    std::vector<NavAgent*> agents;  // every registered agent, on the mesh or waiting for one

    explicit Impl(Scene& s) : scene(&s) {
        // Every polygon with at least one flag passes, so what can be walked on is settled by the
        // flags given at build time.
        filter.setIncludeFlags(0xffff);
        filter.setExcludeFlags(0);
    }

    // Snaps p to the mesh. Detour reports success with a zero ref when no polygon lies in the
    // search box, so the status alone is not enough. out is written only on success.
    bool nearest(const glm::vec3& p, dtPolyRef& ref, glm::vec3& out) const {
        if (!query) return false;
        float pt[3];
        if (dtStatusFailed(query->findNearestPoly(&p.x, kSearchExtents, &filter, &ref, pt)) ||
            !ref) {
            return false;
        }
        out = vec(pt);
        return true;
    }

    // Clamps the agent's settings to values the crowd can work with and derives its ranges from
    // the radius: a radius of 0.5 gives a query range of 6 and an optimisation range of 15.
    // prepare calls this every frame to notice changed settings, so a new field that varies by
    // agent must be added to the comparison there.
    static dtCrowdAgentParams paramsOf(const NavAgent& a) {
        dtCrowdAgentParams p{};
        p.radius = std::clamp(a.radius, 0.05f, kMaxAgentRadius);
        p.height = std::max(a.height, 0.1f);
        p.maxAcceleration = std::max(a.acceleration, 0.01f);
        p.maxSpeed = std::max(a.speed, 0.0f);
        p.collisionQueryRange = p.radius * 12.0f;
        p.pathOptimizationRange = p.radius * 30.0f;
        p.separationWeight = 2.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        // Set 0 of the avoidance parameters is the one adoptMesh adjusts.
        p.obstacleAvoidanceType = 0;
        p.queryFilterType = 0;
        return p;
    }

    // The transform sits baseOffset above the mesh point the agent stands on: with an offset of 1,
    // a transform at y 3 has its foot at y 2. write adds the offset back.
    glm::vec3 footOf(const NavAgent& a) const {
        return a.transform().position() - glm::vec3(0, a.baseOffset, 0);
    }

    // Adds the agent to the crowd at the mesh point nearest to foot and moves its transform there.
    // When no point is near, index_ is not touched, so an agent that had a slot must go through
    // unplace first, which sets it to -1.
    void place(NavAgent& a, const glm::vec3& foot) {
        if (!crowd) return;
        dtPolyRef ref = 0;
        glm::vec3 at;
        if (!nearest(foot, ref, at)) {
            Log::warning("nav", "agent is too far from the navigation mesh to be placed",
                         &a.gameObject());
            return;
        }
        dtCrowdAgentParams p = paramsOf(a);
        a.index_ = crowd->addAgent(&at.x, &p);
        // addAgent answers -1 when all kMaxAgents slots are taken, which is also the mark for an
        // agent off the mesh.
        if (a.index_ < 0) {
            Log::warning("nav", "crowd is full; agent left off the mesh", &a.gameObject());
            return;
        }
        a.arrived_ = false;
        write(a, at);
        // A new crowd agent has no route, so a destination set earlier is planned again. It is
        // forced because plannedTo_ still describes a route of the former placement.
        if (a.hasDestination_) requestMove(a, true);
    }

    // Has to run while the crowd that gave out the index still exists. An agent without a slot
    // passes through unchanged.
    void unplace(NavAgent& a) {
        if (crowd && a.index_ >= 0) crowd->removeAgent(a.index_);
        a.index_ = -1;
    }

    // A destination close to the one last planned for (a chased player a step further on)
    // slides the end of the agent's route along the mesh, or waits for the route being
    // planned, instead of starting a new plan; a farther one, a slide that cannot get there,
    // or force plans a new route.
    bool requestMove(NavAgent& a, bool force = false) {
        if (!crowd || a.index_ < 0) return false;
        dtPolyRef ref = 0;
        glm::vec3 at;
        // A destination off the mesh is refused before anything is changed, so the agent keeps the
        // route it has.
        if (!nearest(a.destination_, ref, at)) return false;
        a.arrived_ = false;
        dtCrowdAgent* ag = crowd->getEditableAgent(a.index_);
        // The distance is taken from the end of the last full plan, and a slide leaves plannedTo_
        // alone, so small moves add up: 1.5 units away the route's end is slid, at 2 units a new
        // route is planned.
        if (!force && glm::distance(at, a.plannedTo_) < kReplanDistance) {
            unsigned char st = ag->targetState;
            if (st == DT_CROWDAGENT_TARGET_REQUESTING ||
                st == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                st == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) {
                return true;
            }
            // A partial route does not lead to the destination's polygon, so its end is not slid;
            // it is kept and the call counts as done.
            if (st == DT_CROWDAGENT_TARGET_VALID && ag->partial) return true;
            // The slide follows the surface and can be stopped by a wall, so it counts only if the
            // corridor's end lands within 0.01 of the wanted point. Otherwise control falls
            // through to a full plan, which replaces the changed corridor.
            if (st == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0 &&
                ag->corridor.moveTargetPosition(&at.x, query.get(), &filter) &&
                glm::distance(vec(ag->corridor.getTarget()), at) < 0.01f) {
                // The crowd agent has its own copy of the target besides the corridor's. remaining
                // and the crowd's route checks read that copy, so both must agree.
                dtVcopy(ag->targetPos, ag->corridor.getTarget());
                ag->targetRef = ag->corridor.getLastPoly();
                return true;
            }
        }
        // requestMoveTarget only files the request; the route is searched in later crowd updates,
        // and the target state is not VALID until then.
        a.plannedTo_ = at;
        return crowd->requestMoveTarget(a.index_, ref, &at.x);
    }

    // Every position this class gives an agent must go through here: prepare takes a transform
    // that differs from written_ by more than 0.001 as a teleport by game code.
    void write(NavAgent& a, const glm::vec3& foot) {
        Transform& t = a.transform();
        a.written_ = foot + glm::vec3(0, a.baseOffset, 0);
        t.setPosition(a.written_);
    }

    // Adds up the way along the corners the crowd knows, which are only the next few, then a
    // straight line to the target if they stop before it, so a winding route can come out short.
    // From (0,0,0) over corners (3,0,0) and (3,0,4) to a target at (3,0,6) it gives 3 + 4 + 2 = 9.
    // Without a valid route it is the straight line to the destination.
    float remaining(const NavAgent& a) const {
        if (!crowd || a.index_ < 0 || !a.hasDestination_) return 0.0f;
        const dtCrowdAgent* ag = crowd->getAgent(a.index_);
        if (ag->targetState != DT_CROWDAGENT_TARGET_VALID)
            return glm::distance(vec(ag->npos), a.destination_);
        glm::vec3 at = vec(ag->npos);
        float d = 0.0f;
        for (int i = 0; i < ag->ncorners; ++i) {
            glm::vec3 c = vec(&ag->cornerVerts[i * 3]);
            d += glm::distance(at, c);
            at = c;
        }
        bool reachesEnd =
            ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
        if (!reachesEnd) d += glm::distance(at, vec(ag->targetPos));
        if (ag->partial) d += glm::distance(vec(ag->targetPos), a.destination_);
        return d;
    }

    // Before the crowd step: settings, teleports by game code, stops and arrivals.
    void prepare(NavAgent& a) {
        // An agent left off the mesh is not retried here, even if its transform moves. The next
        // mesh, a warpAgent or a new registration places it.
        if (a.index_ < 0) return;
        dtCrowdAgent* ag = crowd->getEditableAgent(a.index_);
        // Avoidance samples velocities against neighbours and walls, the crowd's largest
        // cost; an agent with no other agent near it follows its corridor, which already
        // keeps it off the walls.
        dtCrowdAgentParams p = paramsOf(a);
        // The neighbour count is from the last crowd step, so avoidance comes on one step after
        // another agent gets near.
        if (ag->nneis == 0) p.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
        const dtCrowdAgentParams& cur = ag->params;
        // These are the fields that can differ from one frame to the next: both ranges follow the
        // radius, and the rest are constants in paramsOf.
        if (p.radius != cur.radius || p.height != cur.height || p.maxSpeed != cur.maxSpeed ||
            p.maxAcceleration != cur.maxAcceleration || p.updateFlags != cur.updateFlags) {
            crowd->updateAgentParameters(a.index_, &p);
        }
        // Something other than write has moved the transform, so the agent is taken out and added
        // again at its new foot point, which also plans its route again.
        if (glm::distance(a.transform().position(), a.written_) > 1e-3f) {
            glm::vec3 foot = footOf(a);
            unplace(a);
            place(a, foot);
            if (a.index_ < 0) return;
            // The agent may have been given another slot, so the earlier pointer must not be used
            // any more.
            ag = crowd->getEditableAgent(a.index_);
        }
        bool hold = a.stopped_ || !a.hasDestination_;
        // Once set, arrived_ holds until a move request or a new placement clears it, so an agent
        // pushed a little away by others does not set off again. A stoppingDistance of 0 turns the
        // test off.
        if (!hold && a.stoppingDistance > 0.0f && remaining(a) <= a.stoppingDistance) {
            a.arrived_ = true;
        }
        if (hold || a.arrived_) {
            // Velocity mode drops the route and makes the crowd steer towards standing still.
            const float zero[3] = {0, 0, 0};
            crowd->requestMoveVelocity(a.index_, zero);
            // An agent that was stopped or has no destination loses its speed at once, while one
            // that has arrived is slowed by the crowd within its acceleration.
            if (a.stopped_ || !a.hasDestination_) {
                dtVset(ag->vel, 0, 0, 0);
                dtVset(ag->dvel, 0, 0, 0);
                dtVset(ag->nvel, 0, 0, 0);
            }
            return;
        }
        // A move request left in velocity mode (stopped, arrived) or a route cut short by
        // the corridor's length is asked for again.
        bool velocityMode = ag->targetState == DT_CROWDAGENT_TARGET_VELOCITY;
        bool idle = ag->targetState == DT_CROWDAGENT_TARGET_NONE ||
                    ag->targetState == DT_CROWDAGENT_TARGET_FAILED;
        bool partialEnd = ag->partial && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
                          glm::distance(vec(ag->npos), vec(ag->targetPos)) < 1.0f;
        // Forced, because for a partial route near its old destination the unforced call would
        // return with that route kept.
        if (velocityMode || idle || partialEnd) requestMove(a, true);
    }

    // Copies the crowd's result into the transform. The heading follows the horizontal velocity
    // only above 0.01 units per second (the square is compared with 1e-4), as the direction of a
    // nearly zero vector is mostly noise.
    void finish(NavAgent& a, float dt) {
        if (a.index_ < 0) return;
        const dtCrowdAgent* ag = crowd->getAgent(a.index_);
        write(a, vec(ag->npos));
        glm::vec3 v = vec(ag->vel);
        v.y = 0.0f;
        if (a.updateRotation && glm::dot(v, v) > 1e-4f) {
            Transform& t = a.transform();
            // x comes first because a yaw of zero faces +z: a velocity of (1,0,0) gives 90 degrees
            // about the y axis.
            float yaw = std::atan2(v.x, v.z);
            glm::quat want = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
            glm::quat have = t.rotation();
            // A quaternion and its negative are the same rotation, so abs picks the shorter way
            // round. min keeps a dot product rounded to just above 1 from turning acos into NaN.
            float angle =
                glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(want, have)))));
            float step = a.angularSpeed * dt;
            // With an angularSpeed of 120 and dt 0.05 the step is 6 degrees, so a turn of 30
            // degrees advances by a fraction of 0.2. The small-angle test keeps the division away
            // from a nearly zero angle.
            t.setRotation(angle <= step || angle < 1e-3f ? want
                                                         : glm::slerp(have, want, step / angle));
        }
    }
};

NavWorld::NavWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {
    routeAssertsOnce();
}

// The agents are not owned, so they are detached here and keep no pointer to a world that is gone.
// Their slots vanish with the crowd.
NavWorld::~NavWorld() {
    for (NavAgent* a : impl_->agents) {
        a->index_ = -1;
        a->world_ = nullptr;
    }
}

namespace {
// Boxes given twice (a wall shared by two cells) are voxelised once.
std::vector<glm::vec3> uniqueBoxes(const std::vector<glm::vec3>& boxes) {
    using Key = std::array<long, 6>;
    std::vector<std::pair<Key, size_t>> keys;
    keys.reserve(boxes.size() / 2);
    // Corners come in pairs, so an odd one left at the end is ignored.
    for (size_t i = 0; i + 1 < boxes.size(); i += 2) {
        Key k;
        for (int j = 0; j < 3; ++j) {
            // Rounding to thousandths makes a wall computed from either of its cells compare equal
            // despite float noise: 0.99999 and 1.00001 both become 1000.
            k[static_cast<size_t>(j)] = std::lround(boxes[i][j] * 1000.0f);
            k[static_cast<size_t>(j + 3)] = std::lround(boxes[i + 1][j] * 1000.0f);
        }
        keys.push_back({k, i});
    }
    // Sorting brings equal keys together, and the index as second sort value puts the box given
    // first at the front, which is the one kept. The result is in key order, not in the order
    // given.
    std::sort(keys.begin(), keys.end());
    std::vector<glm::vec3> out;
    out.reserve(boxes.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0 && keys[i].first == keys[i - 1].first) continue;
        out.push_back(boxes[keys[i].second]);
        out.push_back(boxes[keys[i].second + 1]);
    }
    return out;
}

// Adds the columns of one axis-aligned box straight into the heightfield: the cells its
// footprint overlaps, from its bottom to its (walkable) top, as the triangle rasteriser does.
void addBox(rcContext& ctx, rcHeightfield& hf, const glm::vec3& lo, const glm::vec3& hi,
            int mergeThreshold) {
    float ics = 1.0f / hf.cs, ich = 1.0f / hf.ch;
    // With cells of 0.25 and the grid starting at 0, a box from x 0.3 to 1.0 covers cells 1 to 3:
    // floor(1.2) is 1 and ceil(4) - 1 is 3. An edge right on a border does not claim the next
    // cell, and parts outside the grid are cut off.
    int x0 = std::max(0, static_cast<int>(std::floor((lo.x - hf.bmin[0]) * ics)));
    int x1 = std::min(hf.width - 1, static_cast<int>(std::ceil((hi.x - hf.bmin[0]) * ics)) - 1);
    int z0 = std::max(0, static_cast<int>(std::floor((lo.z - hf.bmin[2]) * ics)));
    int z1 = std::min(hf.height - 1, static_cast<int>(std::ceil((hi.z - hf.bmin[2]) * ics)) - 1);
    int smin =
        std::clamp(static_cast<int>(std::floor((lo.y - hf.bmin[1]) * ich)), 0, RC_SPAN_MAX_HEIGHT);
    // The top is at least one step above the bottom, so a flat box still leaves a span.
    int smax = std::clamp(static_cast<int>(std::ceil((hi.y - hf.bmin[1]) * ich)), smin + 1,
                          RC_SPAN_MAX_HEIGHT);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            // The top of an axis-aligned box is level, so it is marked walkable without a slope
            // test. Tops within mergeThreshold of each other keep the walkable mark when spans
            // merge.
            rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin),
                      static_cast<unsigned short>(smax), RC_WALKABLE_AREA, mergeThreshold);
        }
    }
}
}  // namespace

// Voxelises the geometry and reduces it stage by stage to polygons: heightfield, filters, compact
// heightfield, regions, contours, polygon mesh, Detour data. Each stage reads the one before, so
// the order is fixed. The old mesh is dropped first, so after a failure the scene has none.
bool NavWorld::build(const Geometry& geometry, const NavBuildSettings& s) {
    const std::vector<glm::vec3>& tris = geometry.triangles;
    std::vector<glm::vec3> boxes = uniqueBoxes(geometry.boxes);
    dropMesh();
    if (tris.size() < 3 && boxes.empty()) {
        Log::warning("nav", "no geometry to build a navigation mesh from");
        return false;
    }
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Height and radius are rounded up and the climb down, so the mesh leans towards too little
    // room rather than too much: with cells 0.2 high, a height of 1.7 takes 9 cells and a climb of
    // 0.5 only 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Counted in cells, so the real size follows cellSize: at 0.2, 64 cells are 2.56 square units.
    // Separate regions smaller than this are dropped, and those under mergeRegionArea are joined
    // to neighbours where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Six is the most vertices a Detour polygon can hold.
    cfg.maxVertsPerPoly = 6;

    const float* verts = tris.empty() ? nullptr : &tris[0].x;
    int nverts = static_cast<int>(tris.size());
    // Leftover vertices form no triangle: 8 vertices give 2. No vertex is shared, so the indices
    // simply count up.
    int ntris = nverts / 3;
    std::vector<int> indices(static_cast<size_t>(ntris) * 3);
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
    // Starts inside out, so the first vertex sets both corners.
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const glm::vec3& v : tris) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    for (const glm::vec3& v : boxes) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    rcVcopy(cfg.bmin, &lo.x);
    rcVcopy(cfg.bmax, &hi.x);
    // Height here is the number of cells along z, not upwards.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    RecastData r;
    auto fail = [](const char* what) {
        Log::error("nav", std::string("navigation mesh build failed: ") + what);
        return false;
    };
    r.solid = rcAllocHeightfield();
    if (!r.solid || !rcCreateHeightfield(&r.ctx, *r.solid, cfg.width, cfg.height, cfg.bmin,
                                         cfg.bmax, cfg.cs, cfg.ch)) {
        return fail("heightfield");
    }
    // A triangle's normal decides whether it can be walked on, so the winding matters: steep ones
    // and those facing down keep area 0 and only block.
    if (ntris > 0) {
        std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
        rcMarkWalkableTriangles(&r.ctx, cfg.walkableSlopeAngle, verts, nverts, indices.data(),
                                ntris, areas.data());
        if (!rcRasterizeTriangles(&r.ctx, verts, nverts, indices.data(), areas.data(), ntris,
                                  *r.solid, cfg.walkableClimb)) {
            return fail("rasterise");
        }
    }
    for (size_t i = 0; i + 1 < boxes.size(); i += 2)
        addBox(r.ctx, *r.solid, boxes[i], boxes[i + 1], cfg.walkableClimb);
    // The filters judge a span by its neighbours and by the room above it, so all triangles and
    // boxes must be in the heightfield before they run.
    rcFilterLowHangingWalkableObstacles(&r.ctx, cfg.walkableClimb, *r.solid);
    rcFilterLedgeSpans(&r.ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
    rcFilterWalkableLowHeightSpans(&r.ctx, cfg.walkableHeight, *r.solid);
    r.chf = rcAllocCompactHeightfield();
    if (!r.chf || !rcBuildCompactHeightfield(&r.ctx, cfg.walkableHeight, cfg.walkableClimb,
                                             *r.solid, *r.chf)) {
        return fail("compact heightfield");
    }
    // Pulls the walkable area back from walls and edges by the agent's radius, so routes can be
    // planned for a point.
    if (!rcErodeWalkableArea(&r.ctx, cfg.walkableRadius, *r.chf)) return fail("erode");
    // Monotone: watershed merges a perfect maze into one region and takes seconds.
    if (!rcBuildRegionsMonotone(&r.ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return fail("regions");
    }
    r.cset = rcAllocContourSet();
    if (!r.cset ||
        !rcBuildContours(&r.ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.cset)) {
        return fail("contours");
    }
    r.pmesh = rcAllocPolyMesh();
    if (!r.pmesh || !rcBuildPolyMesh(&r.ctx, *r.cset, cfg.maxVertsPerPoly, *r.pmesh))
        return fail("polygons");
    if (r.pmesh->npolys == 0) return fail("no walkable area");
    // Without flags the query filter excludes every polygon.
    for (int i = 0; i < r.pmesh->npolys; ++i) {
        if (r.pmesh->areas[i] == RC_WALKABLE_AREA) r.pmesh->flags[i] = kWalkFlag;
    }

    dtNavMeshCreateParams p{};
    p.verts = r.pmesh->verts;
    p.vertCount = r.pmesh->nverts;
    p.polys = r.pmesh->polys;
    p.polyAreas = r.pmesh->areas;
    p.polyFlags = r.pmesh->flags;
    p.polyCount = r.pmesh->npolys;
    p.nvp = r.pmesh->nvp;
    // No detail mesh: the floors are flat, and Detour triangulates the polygons itself.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentClimb;
    rcVcopy(p.bmin, r.pmesh->bmin);
    rcVcopy(p.bmax, r.pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    // The tree lets box queries such as findNearestPoly avoid testing every polygon.
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    // Detour copies the arrays into one new block, so r may free its own on return; the block
    // passes on to adoptMesh.
    if (!dtCreateNavMeshData(&p, &data, &dataSize)) return fail("detour data");
    return adoptMesh(data, dataSize);
}

bool NavWorld::buildFromPolygons(const NavPolygons& polygons, const NavBuildSettings& s) {
    dropMesh();
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!createDetourData(polygons, s, &data, &dataSize)) {
        Log::error("nav", "navigation mesh build failed: detour data from polygons");
        return false;
    }
    return adoptMesh(data, dataSize);
}

// Agents leave while the crowd still exists, and the crowd and query go before the mesh they point
// into. The agents stay registered, so adoptMesh can place them again.
void NavWorld::dropMesh() {
    for (NavAgent* a : impl_->agents) impl_->unplace(*a);
    impl_->crowd.reset();
    impl_->query.reset();
    impl_->mesh.reset();
}

bool NavWorld::adoptMesh(unsigned char* data, int dataSize) {
    auto fail = [](const char* what) {
        Log::error("nav", std::string("navigation mesh build failed: ") + what);
        return false;
    };
    impl_->mesh.reset(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh owns the block once init succeeds. Until then it still
    // belongs to this function, which is why the failure branch frees it.
    if (!impl_->mesh || dtStatusFailed(impl_->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        impl_->mesh.reset();
        return fail("detour mesh");
    }
    impl_->query.reset(dtAllocNavMeshQuery());
    impl_->crowd.reset(dtAllocCrowd());
    if (dtStatusFailed(impl_->query->init(impl_->mesh.get(), kMaxPathPolys)) ||
        !impl_->crowd->init(kMaxAgents, kMaxAgentRadius, impl_->mesh.get())) {
        impl_->crowd.reset();
        impl_->query.reset();
        impl_->mesh.reset();
        return fail("queries");
    }
    // Avoidance refines its velocity samples three times instead of five: 37 monsters cost
    // a quarter less, and fewer refinements leave a fast agent stalled short of its goal.
    dtObstacleAvoidanceParams avoid = *impl_->crowd->getObstacleAvoidanceParams(0);
    avoid.adaptiveDepth = 3;
    impl_->crowd->setObstacleAvoidanceParams(0, &avoid);
    // Agents are placed by where their transforms are now, so one registered before there was a
    // mesh joins the crowd here.
    for (NavAgent* a : impl_->agents) impl_->place(*a, impl_->footOf(*a));
    return true;
}

bool NavWorld::hasMesh() const {
    return impl_->mesh != nullptr;
}

int NavWorld::polygonCount() const {
    if (!impl_->mesh) return 0;
    const dtNavMesh& m = *impl_->mesh;
    int n = 0;
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* t = m.getTile(i);
        // Tile slots not in use have no header.
        if (t && t->header) n += t->header->polyCount;
    }
    return n;
}

bool NavWorld::nearestPoint(const glm::vec3& p, glm::vec3& out) const {
    dtPolyRef ref = 0;
    return impl_->nearest(p, ref, out);
}

// Finds the chain of polygons first, then pulls a straight line tight through it, which leaves
// just the corners.
std::vector<glm::vec3> NavWorld::findPath(const glm::vec3& from, const glm::vec3& to) const {
    dtPolyRef startRef = 0, endRef = 0;
    glm::vec3 start, end;
    if (!impl_->nearest(from, startRef, start) || !impl_->nearest(to, endRef, end)) return {};
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int npolys = 0;
    dtStatus st = impl_->query->findPath(startRef, endRef, &start.x, &end.x, &impl_->filter,
                                         polys.data(), &npolys, kMaxPathPolys);

    // When the goal cannot be reached, Detour still succeeds, with a route to the polygon nearest
    // to it. Only a chain ending in endRef is a full route.
    if (dtStatusFailed(st) || npolys == 0 || polys[static_cast<size_t>(npolys - 1)] != endRef)
        return {};
    std::vector<float> corners(kMaxCorners * 3);
    int ncorners = 0;
    st = impl_->query->findStraightPath(&start.x, &end.x, polys.data(), npolys, corners.data(),
                                        nullptr, nullptr, &ncorners, kMaxCorners);
    if (dtStatusFailed(st)) return {};
    std::vector<glm::vec3> out;
    out.reserve(static_cast<size_t>(ncorners));
    for (int i = 0; i < ncorners; ++i) out.push_back(vec(&corners[static_cast<size_t>(i) * 3]));
    return out;
}

// All agents are prepared before the step and finished after it, so none is steered by another's
// half-updated state. A dt of zero leaves teleports and stops waiting for the next real step.
void NavWorld::frameUpdate(float dt) {
    if (!impl_->crowd || dt <= 0.0f) return;
    for (NavAgent* a : impl_->agents) impl_->prepare(*a);
    impl_->crowd->update(dt, nullptr);
    for (NavAgent* a : impl_->agents) impl_->finish(*a, dt);
}

// Works without a mesh: place then returns at once and the agent waits for adoptMesh. An agent
// that already has a world is ignored, so it cannot be listed twice.
void NavWorld::addAgent(NavAgent& a) {
    if (a.world_) return;
    a.world_ = this;
    impl_->agents.push_back(&a);
    impl_->place(a, impl_->footOf(a));
}

// Must be called before an agent is destroyed, since the list keeps plain pointers that
// frameUpdate follows.
void NavWorld::removeAgent(NavAgent& a) {
    if (a.world_ != this) return;
    impl_->unplace(a);
    auto& v = impl_->agents;
    v.erase(std::remove(v.begin(), v.end(), &a), v.end());
    a.world_ = nullptr;
}

// Not forced, so game code can call it every frame for a moving target without a new plan each
// time.
bool NavWorld::requestDestination(NavAgent& a) {
    return impl_->requestMove(a);
}

// position is meant for the transform, so the offset is taken off to get the foot. With no mesh
// point near it, the agent ends up off the mesh and its transform stays where it was.
bool NavWorld::warpAgent(NavAgent& a, const glm::vec3& position) {
    if (!impl_->crowd) return false;
    impl_->unplace(a);
    impl_->place(a, position - glm::vec3(0, a.baseOffset, 0));
    return a.index_ >= 0;
}

float NavWorld::remainingDistance(const NavAgent& a) const {
    return impl_->remaining(a);
}

// False while a route is still being planned, and also once the agent is held, because that puts
// its target into velocity mode.
bool NavWorld::agentHasPath(const NavAgent& a) const {
    if (!impl_->crowd || a.index_ < 0) return false;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(a.index_);
    return ag->targetState == DT_CROWDAGENT_TARGET_VALID && a.hasDestination_;
}

glm::vec3 NavWorld::agentVelocity(const NavAgent& a) const {
    if (!impl_->crowd || a.index_ < 0) return glm::vec3(0.0f);
    return vec(impl_->crowd->getAgent(a.index_)->vel);
}
