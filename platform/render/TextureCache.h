#pragma once
// GPU copies of Images, made on first use and refreshed when an image's version, size or
// a sparse sample of its pixels changes (the 2D list holds raw pointers, so a new image at
// a reused address is told apart by its contents); an image whose changes were marked
// (Image::markChanged) has only their rect sent again. Entries unused for a while are freed.
#include <GLES3/gl3.h>
#include <cstdint>
#include <unordered_map>

#include "platform/core/Image.h"

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture for an image (repeat wrap and mipmaps when mipmapped); null gives white.
    GLuint get(const Image* image, bool mipmapped);
    GLuint white() const { return white_; }
    // Frees entries not used in the last maxAgeFrames frames; call once a frame.
    void endFrame(int maxAgeFrames = 120);
    int uploads() const { return uploads_; }  // whole or in part
    int partUploads() const { return partUploads_; }

private:
    struct Entry {
        GLuint texture = 0;
        std::uint32_t version = 0;
        int width = 0, height = 0;
        Image::Format format = Image::Format::Rgba;
        std::uint64_t sample = 0;
        bool mipmapped = false;
        long lastUsed = 0;
    };
    static std::uint64_t sampleOf(const Image& image);
    void upload(Entry& e, const Image& image, bool mipmapped);
    void uploadPart(Entry& e, const Image& image, const Image::Rect& r);

    std::unordered_map<const Image*, Entry> entries_;
    GLuint white_ = 0;
    long frame_ = 0;
    int partUploads_ = 0;
    int uploads_ = 0;
};
