#include "platform/render/TextureCache.h"

#include <vector>

TextureCache::TextureCache() {
    const std::uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

TextureCache::~TextureCache() {
    for (auto& [image, e] : entries_) glDeleteTextures(1, &e.texture);
    glDeleteTextures(1, &white_);
}

std::uint64_t TextureCache::sampleOf(const Image& image) {
    // FNV-1a over up to 64 evenly spaced pixels.
    std::uint64_t h = 1469598103934665603ull;
    size_t pixels = image.rgba.size() / 4;
    if (pixels == 0) return h;
    size_t step = pixels / 64 + 1;
    for (size_t i = 0; i < pixels; i += step) {
        for (int c = 0; c < 4; ++c) {
            h ^= image.rgba[i * 4 + static_cast<size_t>(c)];
            h *= 1099511628211ull;
        }
    }
    return h;
}

void TextureCache::upload(Entry& e, const Image& image, bool mipmapped) {
    if (!e.texture) glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.rgba.data());
    if (mipmapped) {
        glGenerateMipmap(GL_TEXTURE_2D);
        // The nearest mip level, filtered: trilinear blending costs the software rasteriser
        // about a tenth of a frame for a difference no one sees at a maze's distances.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    e.version = image.version;
    e.width = image.width;
    e.height = image.height;
    e.sample = sampleOf(image);
    e.mipmapped = mipmapped;
    ++uploads_;
}

GLuint TextureCache::get(const Image* image, bool mipmapped) {
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->rgba.size() <
            static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4) {
        return white_;
    }
    Entry& e = entries_[image];
    bool stale = !e.texture || e.version != image->version || e.width != image->width ||
                 e.height != image->height || e.mipmapped != mipmapped ||
                 e.sample != sampleOf(*image);
    if (stale) upload(e, *image, mipmapped);
    e.lastUsed = frame_;
    return e.texture;
}

void TextureCache::endFrame(int maxAgeFrames) {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > maxAgeFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}
