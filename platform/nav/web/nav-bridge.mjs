// The navigation of the browser build: Recast, Detour and DetourCrowd as their own
// WebAssembly module (with its own heap), driven by the game through window.mazeNav. The
// game passes views of its heap; everything is copied in and out here. One mesh, one query
// and one crowd at a time, built with the same steps and numbers as the desktop build.
import * as rn from '@recast-navigation/core';

const kWalkableArea = 63;
const kWalkFlag = 1;
const kMaxPathPolys = 4096;
const kMaxCorners = 1024;
const kHalfExtents = {x: 2, y: 4, z: 2};
const kMaxAgents = 128;
const kMaxAgentRadius = 2;
const kPolyMeshPointers = 5;  // rcPolyMesh's leading pointer fields
const kMaxVisited = 16;       // polygons a slid corridor end may cross, as Detour's own slide
const kCorridorPath = 256;    // polygons a crowd agent's corridor holds
// Detour's crowd move request states.
const kTargetValid = 2, kTargetRequesting = 3, kTargetWaitingForQueue = 4, kTargetWaitingForPath = 5;
// Where DetourCrowd keeps what its binding does not reach, in bytes (checked at run time as
// each agent is added): an agent's partial flag and path corridor; the corridor's target,
// polygon list, polygon count and capacity.
const kAgentPartial = 2, kAgentCorridor = 4;
const kCorridorTarget = 12, kCorridorPathPtr = 24, kCorridorCount = 28, kCorridorMax = 32;
const kUnexpectedLayout = -2;  // addAgent's answer when those do not hold
export const kAgentStride = 18;

const f = Math.fround;
// The length of a vector between two float points, in float arithmetic as the desktop's
// C++ works it out (glm::distance), so both builds take the same decisions on it.
function distance(x, y, z) {
  const dx = f(x), dy = f(y), dz = f(z);
  return f(Math.sqrt(f(f(f(dx * dx) + f(dy * dy)) + f(dz * dz))));
}

function makeBridge() {
  const {Raw} = rn;
  let mesh = null;
  let query = null;
  let crowd = null;  // the raw dtCrowd
  let crowdWrap = null;
  const ctx = new rn.RecastBuildContext(false);
  const slideResult = new Raw.Vec3();
  const slideVisited = new Raw.Module.UnsignedIntArray();

  function release() {
    if (crowdWrap) crowdWrap.destroy();
    if (query) query.destroy();
    if (mesh) mesh.destroy();
    crowdWrap = crowd = query = mesh = null;
  }

  function rcArray(Kind, data) {
    const a = new Kind();
    a.copy(data);
    return a;
  }

  // tris: world-space triangles (x, y, z per vertex, three vertices each); s: agentRadius,
  // agentHeight, agentClimb, maxSlope, cellSize, cellHeight. Returns the polygon count, or a
  // negative number naming the step that failed.
  function build(tris, s) {
    release();
    const [radius, height, climb, slope, cs, ch] = s;
    const nv = tris.length / 3;
    const nt = Math.floor(nv / 3);
    if (nt < 1) return -1;
    const bmin = [Infinity, Infinity, Infinity];
    const bmax = [-Infinity, -Infinity, -Infinity];
    for (let i = 0; i < nv * 3; i += 3) {
      for (let k = 0; k < 3; ++k) {
        bmin[k] = Math.min(bmin[k], tris[i + k]);
        bmax[k] = Math.max(bmax[k], tris[i + k]);
      }
    }
    const walkableHeight = Math.ceil(f(height / ch));
    const walkableClimb = Math.floor(f(climb / ch));
    const walkableRadius = Math.ceil(f(radius / cs));
    const maxEdgeLen = Math.trunc(f(12 / cs));
    const grid = Raw.Recast.calcGridSize(bmin, bmax, cs);
    const verts = rcArray(rn.FloatArray, tris);
    const indices = new Int32Array(nt * 3);
    for (let i = 0; i < indices.length; ++i) indices[i] = i;
    const triArray = rcArray(rn.IntArray, indices);
    const areas = rcArray(rn.UnsignedCharArray, new Uint8Array(nt));
    const hf = rn.allocHeightfield();
    const chf = rn.allocCompactHeightfield();
    const cset = rn.allocContourSet();
    const pmesh = rn.allocPolyMesh();
    const done = (code) => {
      rn.freeHeightfield(hf);
      rn.freeCompactHeightfield(chf);
      rn.freeContourSet(cset);
      rn.freePolyMesh(pmesh);
      verts.destroy();
      triArray.destroy();
      areas.destroy();
      return code;
    };
    if (!rn.createHeightfield(ctx, hf, grid.width, grid.height, bmin, bmax, cs, ch)) return done(-2);
    rn.markWalkableTriangles(ctx, slope, verts, nv, triArray, nt, areas);
    if (!rn.rasterizeTriangles(ctx, verts, nv, triArray, areas, nt, hf, walkableClimb)) return done(-3);
    rn.filterLowHangingWalkableObstacles(ctx, walkableClimb, hf);
    rn.filterLedgeSpans(ctx, walkableHeight, walkableClimb, hf);
    rn.filterWalkableLowHeightSpans(ctx, walkableHeight, hf);
    if (!rn.buildCompactHeightfield(ctx, walkableHeight, walkableClimb, hf, chf)) return done(-4);
    if (!rn.erodeWalkableArea(ctx, walkableRadius, chf)) return done(-5);
    // Monotone, as on the desktop: watershed merges a perfect maze into one region.
    if (!rn.buildRegionsMonotone(ctx, chf, 0, 8 * 8, 20 * 20)) return done(-6);
    if (!rn.buildContours(ctx, chf, 1.3, maxEdgeLen, cset, 1)) return done(-7);
    if (!rn.buildPolyMesh(ctx, cset, 6, pmesh)) return done(-8);
    const npolys = pmesh.npolys();
    if (npolys === 0) return done(-9);
    for (let i = 0; i < npolys; ++i) {
      if (pmesh.areas(i) === kWalkableArea) pmesh.setFlags(i, kWalkFlag);
    }
    const params = new rn.NavMeshCreateParams();
    params.setPolyMeshCreateParams(pmesh);
    const p = params.raw;
    // No detail mesh: the floors are flat, and Detour triangulates the polygons itself.
    p.set_detailVertsCount(0);
    p.set_detailTriCount(0);
    p.set_walkableHeight(height);
    p.set_walkableRadius(radius);
    p.set_walkableClimb(climb);
    p.set_cs(cs);
    p.set_ch(ch);
    p.set_buildBvTree(true);
    const data = rn.createNavMeshData(params);
    Raw.destroy(p);
    if (!data.success) return done(-10);
    return done(adopt(data.navMeshData));
  }

  // Polygons known beforehand, as Detour's mesh-building step takes them (the game's
  // NavPolygonData): verts (x, y, z in cells from bmin), polys (nvp vertex indices then nvp
  // neighbour indices each), h: bmin (3), bmax (3), cs, ch, agentHeight, agentRadius,
  // agentClimb. The module's binding has no way to hand it arrays of one's own, so a Recast
  // polygon mesh is filled in through the module's heap, its fields where Recast puts them,
  // checked against what the binding reads back. The polygon count, or a negative number
  // naming the step that failed.
  function buildPolygons(verts, polys, nvp, h) {
    release();
    const M = Raw.Module;
    const nverts = verts.length / 3, npolys = polys.length / (2 * nvp);
    if (nverts < 3 || npolys < 1 || !Number.isInteger(npolys)) return -1;
    const pmesh = rn.allocPolyMesh();
    const pm = pmesh.raw, at = M.getPointer(pm);
    const bytes = [verts.byteLength, polys.byteLength, npolys * 2, npolys * 2, npolys];
    const mem = bytes.map((n) => M._malloc(n));
    const done = (code) => {
      for (let i = 0; i < kPolyMeshPointers; ++i) M.HEAPU32[(at >> 2) + i] = 0;
      rn.freePolyMesh(pmesh);
      mem.forEach((p) => M._free(p));
      return code;
    };
    pm.set_nverts(nverts);
    pm.set_npolys(npolys);
    pm.set_maxpolys(npolys);
    pm.set_nvp(nvp);
    for (let k = 0; k < 3; ++k) {
      pm.set_bmin(k, h[k]);
      pm.set_bmax(k, h[3 + k]);
    }
    pm.set_cs(h[6]);
    pm.set_ch(h[7]);
    pm.set_borderSize(0);
    // rcPolyMesh: verts, polys, regs, flags (pointers), areas (pointer), nverts, npolys, ...
    const i32 = (field) => M.HEAP32[(at >> 2) + field];
    if (i32(kPolyMeshPointers) !== nverts || i32(kPolyMeshPointers + 1) !== npolys ||
        i32(kPolyMeshPointers + 3) !== nvp) {
      return done(-12);
    }
    M.HEAPU16.set(verts, mem[0] >> 1);
    M.HEAPU16.set(polys, mem[1] >> 1);
    M.HEAPU16.fill(0, mem[2] >> 1, (mem[2] >> 1) + npolys);
    M.HEAPU16.fill(kWalkFlag, mem[3] >> 1, (mem[3] >> 1) + npolys);
    M.HEAPU8.fill(kWalkableArea, mem[4], mem[4] + npolys);
    mem.forEach((p, i) => { M.HEAPU32[(at >> 2) + i] = p; });
    const last = npolys * 2 * nvp - 1;
    if (pm.get_verts(verts.length - 1) !== verts[verts.length - 1] || pm.get_polys(last) !== polys[last] ||
        pm.get_flags(npolys - 1) !== kWalkFlag || pm.get_areas(npolys - 1) !== kWalkableArea) {
      return done(-12);
    }
    const params = new rn.NavMeshCreateParams();
    params.setPolyMeshCreateParams(pmesh);
    const p = params.raw;
    // No detail mesh: the floor is flat, and Detour triangulates the polygons itself.
    p.set_detailVertsCount(0);
    p.set_detailTriCount(0);
    p.set_walkableHeight(h[8]);
    p.set_walkableRadius(h[9]);
    p.set_walkableClimb(h[10]);
    p.set_cs(h[6]);
    p.set_ch(h[7]);
    p.set_buildBvTree(true);
    const data = rn.createNavMeshData(params);
    Raw.destroy(p);
    if (!data.success) return done(-10);
    return done(adopt(data.navMeshData));
  }

  // Takes Detour mesh data (a solo tile) as the world's mesh; the polygon count or -11.
  function adopt(navMeshData) {
    mesh = new rn.NavMesh();
    // The binding's initSolo answers true or false, not a Detour status.
    if (!mesh.initSolo(navMeshData)) {
      release();
      return -11;
    }
    query = new rn.NavMeshQuery(mesh, {maxNodes: kMaxPathPolys});
    crowdWrap = new rn.Crowd(mesh, {maxAgents: kMaxAgents, maxAgentRadius: kMaxAgentRadius});
    crowd = crowdWrap.raw;
    // Three refinements of the avoidance samples instead of five, as on the desktop.
    const avoid = crowd.getObstacleAvoidanceParams(0);
    avoid.set_adaptiveDepth(3);
    crowd.setObstacleAvoidanceParams(0, avoid);
    let n = 0;
    const tile = mesh.getTile(0);
    if (tile && tile.header()) n = tile.header().polyCount();
    return n;
  }

  function nearest(x, y, z) {
    if (!query) return null;
    const r = query.findNearestPoly({x, y, z}, {halfExtents: kHalfExtents});
    if (!r.success || !r.nearestRef) return null;
    return r;
  }

  // out: x, y, z of the nearest point and the polygon's reference; false when none.
  function nearestPoint(x, y, z, out) {
    const r = nearest(x, y, z);
    if (!r) return false;
    out[0] = r.nearestPoint.x;
    out[1] = r.nearestPoint.y;
    out[2] = r.nearestPoint.z;
    return true;
  }

  function findPath(a, b, out) {
    const s = nearest(a[0], a[1], a[2]);
    const e = nearest(b[0], b[1], b[2]);
    if (!s || !e) return 0;
    const path = query.findPath(s.nearestRef, e.nearestRef, s.nearestPoint, e.nearestPoint,
                                {maxPathPolys: kMaxPathPolys});
    const n = path.polys.size;
    if (!path.success || n === 0 || path.polys.get(n - 1) !== e.nearestRef) {
      path.polys.destroy();
      return 0;
    }
    const st = query.findStraightPath(s.nearestPoint, e.nearestPoint, path.polys,
                                      {maxStraightPathPoints: kMaxCorners});
    path.polys.destroy();
    let count = 0;
    if (st.success) {
      count = Math.min(st.straightPathCount, out.length / 3);
      for (let i = 0; i < count * 3; ++i) out[i] = st.straightPath.get(i);
    }
    st.straightPath.destroy();
    st.straightPathFlags.destroy();
    st.straightPathRefs.destroy();
    return st.success ? count : 0;
  }

  function agentParams(p) {
    const r = new Raw.Module.dtCrowdAgentParams();
    r.radius = p[0];
    r.height = p[1];
    r.maxAcceleration = p[2];
    r.maxSpeed = p[3];
    r.collisionQueryRange = p[4];
    r.pathOptimizationRange = p[5];
    r.separationWeight = p[6];
    r.updateFlags = p[7];
    r.obstacleAvoidanceType = 0;
    r.queryFilterType = 0;
    return r;
  }

  function addAgent(pos, p) {
    if (!crowd) return -1;
    const params = agentParams(p);
    const idx = crowd.addAgent([pos[0], pos[1], pos[2]], params);
    Raw.destroy(params);
    if (idx >= 0 && !layoutHolds(idx)) {
      crowd.removeAgent(idx);
      return kUnexpectedLayout;
    }
    return idx;
  }

  function updateAgent(idx, p) {
    const params = agentParams(p);
    crowd.updateAgentParameters(idx, params);
    Raw.destroy(params);
  }

  // The crowd's record of agent idx in the module's memory: its address and its corridor's.
  function agentMemory(idx) {
    const M = Raw.Module, ag = crowd.getEditableAgent(idx);
    return {ag, at: M.getPointer(ag), corridor: M.getPointer(ag.get_corridor())};
  }

  // A new agent's corridor is its one polygon with the target at its own position; anything
  // else means this build of the module lays its crowd out otherwise than the slide expects.
  function layoutHolds(idx) {
    const M = Raw.Module, {ag, at, corridor} = agentMemory(idx);
    if (corridor - at !== kAgentCorridor || M.HEAPU8[at] !== 1 || M.HEAPU8[at + 1] !== ag.get_state() ||
        M.HEAPU8[at + kAgentPartial] !== 0) {
      return false;
    }
    const i32 = (off) => M.HEAP32[(corridor + off) >> 2];
    if (i32(kCorridorCount) !== 1 || i32(kCorridorMax) !== kCorridorPath || i32(kCorridorPathPtr) === 0) return false;
    const target = corridorTarget(corridor);
    return target.every((v, k) => v === ag.get_npos(k));
  }

  // Detour's dtPathCorridor::moveTargetPosition, which the binding leaves out, over the
  // corridor in the module's memory: the end of the route slides along the mesh to pt (at
  // most kMaxVisited polygons), the polygons it crossed joined to the route where they meet
  // it. False when the slide fails; the corridor is then as it was.
  function slideCorridorEnd(corridor, pt) {
    const M = Raw.Module;
    const count = M.HEAP32[(corridor + kCorridorCount) >> 2];
    const max = M.HEAP32[(corridor + kCorridorMax) >> 2];
    const path = M.HEAPU32[(corridor + kCorridorPathPtr) >> 2] >> 2;
    const status = query.raw.moveAlongSurface(M.HEAPU32[path + count - 1], corridorTarget(corridor),
                                              [pt.x, pt.y, pt.z],
                                              query.defaultFilter.raw, slideResult, slideVisited,
                                              kMaxVisited);
    if (!rn.statusSucceed(status)) return false;
    const nvisited = slideVisited.get_size();
    // The first polygon of the route that the slide crossed, where the slide first crossed it.
    let onPath = -1, onVisited = -1;
    for (let i = 0; i < count && onPath < 0; ++i) {
      for (let j = nvisited - 1; j >= 0; --j) {
        if (M.HEAPU32[path + i] === slideVisited.get(j)) {
          onPath = i;
          onVisited = j;
        }
      }
    }
    if (onPath >= 0) {
      const n = Math.min(nvisited - onVisited - 1, max - onPath - 1);
      for (let k = 0; k < n; ++k) M.HEAPU32[path + onPath + 1 + k] = slideVisited.get(onVisited + 1 + k);
      M.HEAP32[(corridor + kCorridorCount) >> 2] = onPath + 1 + n;
    }
    const target = (corridor + kCorridorTarget) >> 2;
    M.HEAPF32[target] = slideResult.get_x();
    M.HEAPF32[target + 1] = slideResult.get_y();
    M.HEAPF32[target + 2] = slideResult.get_z();
    return true;
  }

  function corridorTarget(corridor) {
    const M = Raw.Module, t = (corridor + kCorridorTarget) >> 2;
    return [M.HEAPF32[t], M.HEAPF32[t + 1], M.HEAPF32[t + 2]];
  }

  // Asks agent idx to go to the mesh point nearest (x, y, z). With near (a destination close
  // to the one it last planned for: a chased player a step further on), as on the desktop, a
  // route being planned or cut short is kept, and a route the agent is on has its end slid
  // there when the slide gets there; otherwise, or without near, a new route is planned.
  // 0 when the point is off the mesh, 1 when the route was kept or slid, 2 for a new plan;
  // out: the agent's target position after it.
  function moveTarget(idx, x, y, z, near, out) {
    const done = retarget(idx, x, y, z, near);
    const ag = crowd.getAgent(idx);
    for (let k = 0; k < 3; ++k) out[k] = ag.get_targetPos(k);
    return done;
  }

  function retarget(idx, x, y, z, near) {
    const r = nearest(x, y, z);
    if (!r) return 0;
    const pt = r.nearestPoint;
    if (near) {
      const M = Raw.Module, {ag, at, corridor} = agentMemory(idx);
      const st = ag.get_targetState();
      if (st === kTargetRequesting || st === kTargetWaitingForQueue || st === kTargetWaitingForPath) return 1;
      const valid = st === kTargetValid;
      if (valid && M.HEAPU8[at + kAgentPartial] !== 0) return 1;
      if (valid && M.HEAP32[(corridor + kCorridorCount) >> 2] > 0 && slideCorridorEnd(corridor, pt)) {
        const end = corridorTarget(corridor);
        if (distance(end[0] - pt.x, end[1] - pt.y, end[2] - pt.z) < f(0.01)) {
          for (let k = 0; k < 3; ++k) ag.set_targetPos(k, end[k]);
          const count = M.HEAP32[(corridor + kCorridorCount) >> 2];
          ag.set_targetRef(M.HEAPU32[(M.HEAPU32[(corridor + kCorridorPathPtr) >> 2] >> 2) + count - 1]);
          return 1;
        }
      }
    }
    return crowd.requestMoveTarget(idx, r.nearestRef, [pt.x, pt.y, pt.z]) ? 2 : 0;
  }

  // Stands the agent: no velocity asked for; with clear, its current velocities zeroed.
  function hold(idx, clear) {
    crowd.requestMoveVelocity(idx, [0, 0, 0]);
    if (!clear) return;
    const ag = crowd.getEditableAgent(idx);
    for (let k = 0; k < 3; ++k) {
      ag.set_vel(k, 0);
      ag.set_dvel(k, 0);
      ag.set_nvel(k, 0);
    }
  }

  // Per agent, kAgentStride numbers: position (3), velocity (3), target position (3), target
  // state, neighbour count, corner count, the length from the position through the corners,
  // 1 when the last corner ends the route, the last corner (3), and 1 when the route is cut
  // short of the point asked for (Detour's partial).
  function readAgents(indices, out) {
    for (let i = 0; i < indices.length; ++i) {
      const ag = crowd.getAgent(indices[i]);
      const o = i * kAgentStride;
      let px = ag.get_npos(0), py = ag.get_npos(1), pz = ag.get_npos(2);
      out[o] = px; out[o + 1] = py; out[o + 2] = pz;
      for (let k = 0; k < 3; ++k) {
        out[o + 3 + k] = ag.get_vel(k);
        out[o + 6 + k] = ag.get_targetPos(k);
      }
      out[o + 9] = ag.get_targetState();
      out[o + 10] = ag.get_nneis();
      const nc = ag.get_ncorners();
      out[o + 11] = nc;
      let len = 0;
      for (let c = 0; c < nc; ++c) {
        const cx = ag.get_cornerVerts(c * 3), cy = ag.get_cornerVerts(c * 3 + 1),
              cz = ag.get_cornerVerts(c * 3 + 2);
        len = f(len + distance(cx - px, cy - py, cz - pz));
        px = cx; py = cy; pz = cz;
      }
      out[o + 12] = len;
      out[o + 13] = nc > 0 && (ag.get_cornerFlags(nc - 1) & 2) ? 1 : 0;
      out[o + 14] = px; out[o + 15] = py; out[o + 16] = pz;
      out[o + 17] = Raw.Module.HEAPU8[Raw.Module.getPointer(ag) + kAgentPartial];
    }
  }

  return {
    build, buildPolygons, nearestPoint, findPath, addAgent, updateAgent, moveTarget, hold, readAgents,
    removeAgent: (idx) => crowd && crowd.removeAgent(idx),
    update: (dt) => crowd && crowd.update(dt, null),
    clear: release,
    polygonCount: () => (mesh ? adoptCount(mesh) : 0),
  };
}

function adoptCount(mesh) {
  const tile = mesh.getTile(0);
  return tile && tile.header() ? tile.header().polyCount() : 0;
}

// Loads the module and publishes the bridge; resolves when the game may start.
export async function installNavBridge() {
  await rn.init();
  window.mazeNav = makeBridge();
  window.mazeNavStride = kAgentStride;
}
