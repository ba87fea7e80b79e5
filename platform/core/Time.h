#pragma once
// Frame time for the game's components. The engine advances it once a frame:
// deltaTime = min(real frame time, 1/3 s) * timeScale. Inside a physics step deltaTime
// reads the fixed step (0.02 s), as components expect there.
class Time {
public:
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;
    static constexpr float kFixedStep = 0.02f;

    static float deltaTime() { return inFixedStep_ ? kFixedStep : delta_; }
    static float unscaledDeltaTime() { return unscaledDelta_; }
    static float fixedDeltaTime() { return kFixedStep; }
    static double time() { return time_; }                  // scaled seconds since start
    static double unscaledTime() { return unscaledTime_; }  // real seconds since start
    static float timeScale() { return timeScale_; }
    static void setTimeScale(float scale) {
        timeScale_ = scale < 0.0f ? 0.0f : scale;
        ++scaleWrites_;
    }
    // How many times the scale was set: tells a write of the same value from none.
    static unsigned scaleWrites() { return scaleWrites_; }
    static long frameCount() { return frameCount_; }
    static bool inFixedStep() { return inFixedStep_; }

    // Engine side.
    static void reset();
    // Advances by a real frame time; returns how many fixed steps the accumulator allows.
    static int advance(float realSeconds);
    static void setInFixedStep(bool inside) { inFixedStep_ = inside; }

private:
    static inline float delta_ = 0.0f;
    static inline float unscaledDelta_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline float timeScale_ = 1.0f;
    static inline unsigned scaleWrites_ = 0;
    static inline float accumulator_ = 0.0f;
    static inline long frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};
