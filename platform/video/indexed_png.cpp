/*
 * Encodes pictures as 8-bit palette PNGs in memory and reads such files back, both through libpng.
 * Encoding checks the picture first and then uses libpng's simplified interface, once to learn the
 * size and once to write. Reading uses the classic interface, whose errors jump out of the reading
 * function, so the file and the picture being filled belong to its caller. Both directions share
 * one limit on the sides.
 */
#include "platform/video/indexed_png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace korvex {
namespace {

// Larger than any picture of this PC; guards the reader against absurd headers.
constexpr uint32_t kMaxSide = 4096;

// The signs are tested before the casts to unsigned, and the sides are limited before they are
// multiplied. Each pixel must name an existing entry: with 16 colours, 15 passes and 16 fails.
bool WellFormed(const IndexedImage& image) {
    if (image.width <= 0 || image.height <= 0 || uint32_t(image.width) > kMaxSide ||
        uint32_t(image.height) > kMaxSide || image.palette.empty() || image.palette.size() > 256 ||
        image.pixels.size() != size_t(image.width) * size_t(image.height)) {
        return false;
    }
    for (const uint8_t pixel : image.pixels) {
        if (pixel >= image.palette.size()) {
            return false;
        }
    }
    return true;
}

// These conditions make each row exactly `width` bytes and deliver the rows in a single pass,
// which the read loop depends on.
bool IsPlain8BitIndexed(png_const_structrp png, png_const_inforp info) {
    return png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
           png_get_bit_depth(png, info) == 8 &&
           png_get_interlace_type(png, info) == PNG_INTERLACE_NONE;
}

// libpng reports errors by longjmp back to the setjmp here, skipping every frame in between, so
// this function holds no object with a destructor; what it fills lives in the caller.
bool ReadPngStream(FILE* file, IndexedImage& image) {
    // With no handlers given, libpng uses its default ones, which print a message and jump.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Has to be in place before the first call that may fail below. `png` and `info` are set
    // before it and not changed afterwards, so they still hold their values when a jump lands
    // here, and both structures are freed.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    const uint32_t width = png_get_image_width(png, info);
    const uint32_t height = png_get_image_height(png, info);
    png_colorp palette = nullptr;
    int entries = 0;
    // Comes before the buffers are sized, so a header can ask for at most 4096 * 4096 bytes, 16
    // MiB of pixels.
    if (!IsPlain8BitIndexed(png, info) || width > kMaxSide || height > kMaxSide ||
        png_get_PLTE(png, info, &palette, &entries) == 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    image.width = int(width);
    image.height = int(height);
    image.palette.resize(size_t(entries));
    for (int i = 0; i < entries; ++i) {
        // The palette returned by libpng lives in `info`, so it is copied out before that is
        // destroyed.
        image.palette[size_t(i)] = {palette[i].red, palette[i].green, palette[i].blue};
    }
    image.pixels.resize(size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y) {
        png_read_row(png, image.pixels.data() + size_t(y) * width, nullptr);
    }
    // Reads on to the closing chunk, so a file cut off after its last row still counts as a
    // failure.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

std::optional<std::vector<uint8_t>> EncodeIndexedPng(const IndexedImage& image) {
    if (!WellFormed(image)) {
        return std::nullopt;
    }
    // libpng packs a palette of up to 16 entries into fewer bits a pixel; a full one keeps 8.
    std::vector<uint8_t> colormap(size_t{256} * 3, 0);
    for (size_t i = 0; i < image.palette.size(); ++i) {
        // Entry i takes bytes i * 3 to i * 3 + 2; entries past the palette stay 0, which is black.
        std::memcpy(&colormap[i * 3], image.palette[i].data(), 3);
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = uint32_t(image.width);
    png.height = uint32_t(image.height);
    png.format = PNG_FORMAT_RGB_COLORMAP;
    png.colormap_entries = 256;
    png_alloc_size_t size = 0;
    // With no buffer given, this only works out the size needed. The row stride of 0 means rows
    // packed without padding, as WellFormed has required.
    if (png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0,
                                  colormap.data()) == 0) {
        png_image_free(&png);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(size);
    if (png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(), 0,
                                  colormap.data()) == 0) {
        png_image_free(&png);
        return std::nullopt;
    }
    // The second call stores the number of bytes really written in `size`, so the buffer is cut to
    // it.
    bytes.resize(size);
    return bytes;
}

std::optional<IndexedImage> ReadIndexedPng(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    // Lives in this frame, so a jump inside ReadPngStream does not skip its destructor. After a
    // failure it may be half filled and is dropped.
    IndexedImage image;
    const bool read = ReadPngStream(file, image);
    // libpng does not close a file given to it through png_init_io, so this runs on success and
    // failure alike.
    std::fclose(file);
    if (!read) {
        return std::nullopt;
    }
    return image;
}

} // namespace korvex
