/*
 * Keeps one GL texture per image pointer and hands out its name for drawing. A lookup in get
 * compares the stored version, size, format, mipmap choice and pixel sample with the image and,
 * when one differs, sends either the changed rect or the whole image. An image that cannot be
 * drawn gets the 1x1 white texture made by the constructor. endFrame advances the frame counter
 * that get stamps on entries and drops those left unused too long. Construction, get, endFrame and
 * destruction issue GL calls, so the context that owns the textures must be current for them.
 */
#include "platform/render/TextureCache.h"

#include <vector>

TextureCache::TextureCache() {
    const std::uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // GL's default minifying filter expects mip levels; with only level 0 present the texture
    // would be incomplete and could not be sampled properly.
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
    const auto bytes = static_cast<size_t>(image.bytesPerPixel());
    size_t pixels = image.rgba.size() / bytes;
    if (pixels == 0) return h;
    // The +1 keeps the step above zero and the count at 64 or less: 100 pixels give step 2 and 50
    // samples, 4096 give step 65 and 64 samples.
    size_t step = pixels / 64 + 1;
    for (size_t i = 0; i < pixels; i += step) {
        for (size_t c = 0; c < bytes; ++c) {
            h ^= image.rgba[i * bytes + c];
            h *= 1099511628211ull;
        }
    }
    return h;
}

namespace {
void specify(const Image& image) {
    // Rows are tightly packed. With GL's default alignment of 4, a one-byte-a-texel image 5 wide
    // would be read as 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (image.format == Image::Format::Rgba) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image.rgba.data());
#ifndef __EMSCRIPTEN__
        // Swizzle settings stay with the texture object, and this one may have held coverage
        // before, so the plain mapping is put back.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_GREEN);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_BLUE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ALPHA);
#endif
        return;
    }
#ifdef __EMSCRIPTEN__
    // WebGL cannot swizzle: white luminance beside the coverage, two bytes a texel.
    std::vector<std::uint8_t> pairs(image.rgba.size() * 2, 255);
    for (size_t i = 0; i < image.rgba.size(); ++i) pairs[i * 2 + 1] = image.rgba[i];
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, image.width, image.height, 0,
                 GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, pairs.data());
#else
    // One byte a texel, read as white with the coverage as alpha.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, image.width, image.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
#endif
}
}  // namespace

void TextureCache::upload(Entry& e, const Image& image, bool mipmapped) {
    if (!e.texture) glGenTextures(1, &e.texture);
    // specify and the parameter calls act on the bound texture, so the bind comes first. An
    // existing name is reused even when the size or format changes, since glTexImage2D replaces
    // the storage.
    glBindTexture(GL_TEXTURE_2D, e.texture);
    specify(image);
    if (mipmapped) {
        // The smaller levels are made from level 0, so this has to follow specify.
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
    e.format = image.format;
    e.sample = sampleOf(image);
    e.mipmapped = mipmapped;
    ++uploads_;
}

// Only the rect again, into the texture as it is.
void TextureCache::uploadPart(Entry& e, const Image& image, const Image::Rect& r) {
    glBindTexture(GL_TEXTURE_2D, e.texture);
    // An empty rect sends nothing, but the new version is still recorded below.
    if (r.width > 0 && r.height > 0) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // GL steps by whole image rows while reading only the rect, so the source pointer can
        // point at the rect's first pixel inside the full image.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, image.width);
        const bool rgba = image.format == Image::Format::Rgba;
        glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, rgba ? GL_RGBA : GL_RED,
                        GL_UNSIGNED_BYTE, image.pixel(r.x, r.y));
        // Row length is context state, not texture state; left set, the next whole upload would
        // read its rows with this image's width.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    e.version = image.version;
    e.sample = sampleOf(image);
    ++uploads_;
    ++partUploads_;
}

GLuint TextureCache::get(const Image* image, bool mipmapped) {
    // A buffer shorter than width * height * bytes per pixel would make glTexImage2D read past its
    // end. The product is taken in size_t so that it does not overflow an int.
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->rgba.size() < static_cast<size_t>(image->width) *
                                 static_cast<size_t>(image->height) *
                                 static_cast<size_t>(image->bytesPerPixel())) {
        return white_;
    }
    Entry& e = entries_[image];
    // The sample is compared last, so the pixels are hashed here only when the cheaper checks all
    // match.
    bool stale = !e.texture || e.version != image->version || e.width != image->width ||
                 e.height != image->height || e.format != image->format ||
                 e.mipmapped != mipmapped || e.sample != sampleOf(*image);
    if (stale) {
        // Changed in place where the image says (a distance-field cell baked into its atlas):
        // that part alone. A mipmapped copy has its smaller levels to make again, and WebGL's
        // coverage is sent as pairs of bytes: sent whole.
        std::optional<Image::Rect> part;
        if (e.texture && e.width == image->width && e.height == image->height &&
            e.format == image->format && e.mipmapped == mipmapped && !mipmapped)
            part = image->changedSince(e.version);
#ifdef __EMSCRIPTEN__
        if (image->format == Image::Format::Coverage) part.reset();
#endif
        if (part) {
            uploadPart(e, *image, *part);
        } else {
            upload(e, *image, mipmapped);
        }
    }
    e.lastUsed = frame_;
    return e.texture;
}

void TextureCache::endFrame(int maxAgeFrames) {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With the default of 120, an entry last used in frame 10 survives frame 130 and is freed
        // when the counter reaches 131.
        if (frame_ - it->second.lastUsed > maxAgeFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}
