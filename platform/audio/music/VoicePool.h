#pragma once
// A fixed set of voices of one instrument: a new note takes a free voice, else the quietest
// one already dying away (else the quietest of all), so a busy passage never allocates.
#include <array>
#include <cstddef>

template <class Voice, std::size_t N>
class VoicePool {
public:
    Voice& take() {
        Voice* best = nullptr;
        for (Voice& v : voices_) {
            if (!v.active()) return v;
            if (!best || quieter(v, *best)) best = &v;
        }
        return *best;
    }
    void releaseAll() {
        for (Voice& v : voices_) v.release();
    }
    template <class Fn>
    void forActive(Fn&& fn) {
        for (Voice& v : voices_) {
            if (v.active()) fn(v);
        }
    }
    int activeCount() const {
        int n = 0;
        for (const Voice& v : voices_) n += v.active() ? 1 : 0;
        return n;
    }

private:
    static bool quieter(const Voice& a, const Voice& b) {
        if (a.releasing() != b.releasing()) return a.releasing();
        return a.loudness() < b.loudness();
    }
    std::array<Voice, N> voices_{};
};
