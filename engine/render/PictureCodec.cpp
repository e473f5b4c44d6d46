#include "engine/render/PictureCodec.h"

#include <SDL.h>
#include <jpeglib.h>
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// Both libraries report a fatal problem by jumping back to where the work began, so
// nothing between such a point and the jump may own anything: the functions below
// keep to plain data there and free what they made on the way back.

namespace engine::picture_codec {
namespace {

// Where the pixels go: rows already there, or (pixels null) a surface made once the
// header gives the size.
struct Target {
    uint8_t* pixels;
    int pitch;
    int width, height;
    SDL_Surface* made;
};

// Points the target at memory for a picture of this size; false when it has none, or
// rows of another size.
bool prepareTarget(Target& target, int width, int height) {
    if (target.pixels) return target.width == width && target.height == height;
    target.made = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target.made) return false;
    target.pixels = static_cast<uint8_t*>(target.made->pixels);
    target.pitch = target.made->pitch;
    return true;
}

// ---- PNG ----

struct PngInput {
    const uint8_t* data;
    size_t size;
    size_t at;
};

struct PngProblem {
    char text[200];
};

void readPngBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    if (length > input->size - input->at) png_error(png, "the picture ends too soon");
    std::memcpy(out, input->data + input->at, length);
    input->at += length;
}

[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
    auto* problem = static_cast<PngProblem*>(png_get_error_ptr(png));
    std::snprintf(problem->text, sizeof problem->text, "%s", message);
    png_longjmp(png, 1);
}

// Warnings (a profile it does not like, a damaged ancillary chunk) change nothing drawn.
void onPngWarning(png_structp, png_const_charp) {}

bool decodePng(const uint8_t* data, size_t size, Target& target, PngProblem& problem) {
    PngInput input{data, size, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &problem, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        if (!info) std::snprintf(problem.text, sizeof problem.text, "no memory for the decoder");
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &input, readPngBytes);
    png_read_info(png, info);
    // Every kind of PNG as 8-bit RGBA: 16-bit channels cut to 8, palettes, grey and a
    // transparent colour expanded, and opaque alpha added where there is none.
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "rows that are not 8-bit RGBA");
    if (!prepareTarget(target, int(width), int(height)))
        png_error(png, target.pixels ? "a picture of another size" : "no memory for the pixels");
    const size_t pitch = size_t(target.pitch);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, target.pixels + y * pitch, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool encodePng(FILE* file, const uint8_t* rgba, int width, int height, int pitch, const WriteOptions& options,
               PngProblem& problem) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &problem, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        if (!info) std::snprintf(problem.text, sizeof problem.text, "no memory for the encoder");
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 options.alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, options.pngLevel);
    png_write_info(png, info);
    if (!options.alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);  // the fourth byte is left out
    for (int y = 0; y < height; ++y) png_write_row(png, rgba + size_t(y) * size_t(pitch));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// ---- JPEG ----

struct JpegProblem {
    jpeg_error_mgr manager;  // first: libjpeg hands back a pointer to it
    std::jmp_buf jump;
    char text[JMSG_LENGTH_MAX];
};

[[noreturn]] void onJpegError(j_common_ptr info) {
    auto* problem = reinterpret_cast<JpegProblem*>(info->err);
    (*info->err->format_message)(info, problem->text);
    std::longjmp(problem->jump, 1);
}

void onJpegMessage(j_common_ptr) {}

void listenTo(JpegProblem& problem, jpeg_error_mgr*& err) {
    err = jpeg_std_error(&problem.manager);
    problem.manager.error_exit = onJpegError;
    problem.manager.output_message = onJpegMessage;
}

// CMYK as most JPEGs store it (inverted, with an Adobe marker) or plainly, to RGB.
void cmykToRgb(uint8_t* row, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x) {
        uint8_t* p = row + size_t(x) * 4;
        const unsigned k = inverted ? p[3] : 255u - p[3];
        for (int c = 0; c < 3; ++c) p[c] = uint8_t((inverted ? p[c] : 255u - p[c]) * k / 255u);
        p[3] = 255;
    }
}

bool decodeJpeg(const uint8_t* data, size_t size, Target& target, JpegProblem& problem) {
    jpeg_decompress_struct info;
    listenTo(problem, info.err);
    if (setjmp(problem.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    const bool cmyk = info.num_components == 4;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    info.quantize_colors = FALSE;
    jpeg_start_decompress(&info);
    if (!prepareTarget(target, int(info.output_width), int(info.output_height))) {
        std::snprintf(problem.text, sizeof problem.text, "%s",
                      target.pixels ? "a picture of another size" : "no memory for the pixels");
        std::longjmp(problem.jump, 1);
    }
    const size_t pitch = size_t(target.pitch);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = target.pixels + size_t(info.output_scanline) * pitch;
        jpeg_read_scanlines(&info, &row, 1);
        if (cmyk) cmykToRgb(row, info.output_width, info.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool encodeJpeg(FILE* file, const uint8_t* rgba, int width, int height, int pitch, const WriteOptions& options,
                JpegProblem& problem) {
    jpeg_compress_struct info;
    listenTo(problem, info.err);
    if (setjmp(problem.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    // The fourth byte of each pixel is skipped: a JPEG has no alpha.
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.jpegQuality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto row = const_cast<JSAMPROW>(rgba + size_t(info.next_scanline) * size_t(pitch));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

template <typename Encode>
bool writeFile(const std::string& path, std::string& why, Encode encode) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        why = std::string("cannot open it: ") + std::strerror(errno);
        return false;
    }
    bool ok = encode(file);
    if (std::fclose(file) != 0 && ok) {
        why = std::string("cannot finish it: ") + std::strerror(errno);
        ok = false;
    }
    return ok;
}

template <typename Encode>
bool encodeToBytes(std::vector<uint8_t>& bytes, std::string& why, Encode encode) {
    char* buffer = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&buffer, &size);
    if (!stream) {
        why = std::string("no memory to encode it: ") + std::strerror(errno);
        return false;
    }
    bool ok = encode(stream);
    if (std::fclose(stream) != 0 && ok) {
        why = std::string("cannot finish it: ") + std::strerror(errno);
        ok = false;
    }
    if (ok) bytes.assign(buffer, buffer + size);
    std::free(buffer);
    return ok;
}

// Decodes into the target; on failure frees what it made for it.
bool decodeToTarget(const uint8_t* data, size_t size, Target& target, std::string& why) {
    if (!data || size == 0) {
        why = "no bytes";
        return false;
    }
    bool decoded = false;
    if (data[0] == 0x89) {
        PngProblem problem{};
        decoded = decodePng(data, size, target, problem);
        if (!decoded) why = problem.text;
    } else {
        JpegProblem problem{};
        decoded = decodeJpeg(data, size, target, problem);
        if (!decoded) why = problem.text;
    }
    if (!decoded && target.made) {
        SDL_FreeSurface(target.made);
        target.made = nullptr;
    }
    return decoded;
}

}  // namespace

SDL_Surface* decode(const uint8_t* data, size_t size, std::string& why) {
    Target target{nullptr, 0, 0, 0, nullptr};
    return decodeToTarget(data, size, target, why) ? target.made : nullptr;
}

bool decodeInto(const uint8_t* data, size_t size, uint8_t* pixels, int pitch, int width, int height,
                std::string& why) {
    Target target{pixels, pitch, width, height, nullptr};
    if (!pixels) {
        why = "no pixels to decode into";
        return false;
    }
    return decodeToTarget(data, size, target, why);
}

namespace {

bool pngInto(FILE* file, const uint8_t* rgba, int width, int height, int pitch, const WriteOptions& options,
             std::string& why) {
    PngProblem problem{};
    if (encodePng(file, rgba, width, height, pitch, options, problem)) return true;
    why = problem.text;
    return false;
}

bool jpegInto(FILE* file, const uint8_t* rgba, int width, int height, int pitch, const WriteOptions& options,
              std::string& why) {
    JpegProblem problem{};
    if (encodeJpeg(file, rgba, width, height, pitch, options, problem)) return true;
    why = problem.text;
    return false;
}

}  // namespace

bool writePng(const std::string& path, const uint8_t* rgba, int width, int height, int pitch,
              const WriteOptions& options, std::string& why) {
    return writeFile(path, why, [&](FILE* file) { return pngInto(file, rgba, width, height, pitch, options, why); });
}

bool writeJpeg(const std::string& path, const uint8_t* rgba, int width, int height, int pitch,
               const WriteOptions& options, std::string& why) {
    return writeFile(path, why, [&](FILE* file) { return jpegInto(file, rgba, width, height, pitch, options, why); });
}

bool encodePicture(bool jpeg, const uint8_t* rgba, int width, int height, int pitch, const WriteOptions& options,
                   std::vector<uint8_t>& bytes, std::string& why) {
    return encodeToBytes(bytes, why, [&](FILE* stream) {
        return jpeg ? jpegInto(stream, rgba, width, height, pitch, options, why)
                    : pngInto(stream, rgba, width, height, pitch, options, why);
    });
}

}  // namespace engine::picture_codec
