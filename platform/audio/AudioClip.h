#pragma once
// A sound in memory: mono float samples in -1..1 at 44,100 or 22,050 samples a second.
#include <memory>
#include <string>
#include <vector>

struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<float> samples;

    // Seconds.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                              : 0.0f;
    }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;
