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
export const kAgentStride = 18;

const f = Math.fround;

function makeBridge() {
  const {Raw} = rn;
  let mesh = null;
  let query = null;
  let crowd = null;  // the raw dtCrowd
  let crowdWrap = null;
  const ctx = new rn.RecastBuildContext(false);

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
    return idx;
  }

  function updateAgent(idx, p) {
    const params = agentParams(p);
    crowd.updateAgentParameters(idx, params);
    Raw.destroy(params);
  }

  function moveTarget(idx, x, y, z) {
    const r = nearest(x, y, z);
    if (!r) return false;
    const pt = r.nearestPoint;
    return crowd.requestMoveTarget(idx, r.nearestRef, [pt.x, pt.y, pt.z]);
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
  // 1 when the last corner ends the route, the last corner (3), and a spare.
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
        len += Math.hypot(cx - px, cy - py, cz - pz);
        px = cx; py = cy; pz = cz;
      }
      out[o + 12] = len;
      out[o + 13] = nc > 0 && (ag.get_cornerFlags(nc - 1) & 2) ? 1 : 0;
      out[o + 14] = px; out[o + 15] = py; out[o + 16] = pz;
      out[o + 17] = 0;
    }
  }

  return {
    build, nearestPoint, findPath, addAgent, updateAgent, moveTarget, hold, readAgents,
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
