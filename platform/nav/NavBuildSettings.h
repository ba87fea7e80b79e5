#pragma once
// Sizes the navigation mesh is built with, in world units (metres).
struct NavBuildSettings {
    float agentRadius = 0.4f;  // walkable area keeps this far from walls
    float agentHeight = 1.8f;  // clearance needed under anything overhead
    float agentClimb = 0.4f;   // highest step walked up
    float maxSlope = 45.0f;    // degrees
    float cellSize = 0.2f;     // voxel size across
    float cellHeight = 0.1f;   // voxel size up
};
