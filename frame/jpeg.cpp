// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <optional>

#include <jpeglib.h>

#include "picture.h"

namespace frame {
namespace {

// libjpeg reports a fatal error through a callback that must not return, so both decoders hand it
// this record and call setjmp before any decoding. base must stay the first member: onError gets
// only info->err, the address of base, and casts it to the whole record to reach jump.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void onMessage(j_common_ptr) {}  // warnings of damaged data stay quiet

// An error ends the decoding at the caller's setjmp.
jpeg_error_mgr* errorsTo(ErrorManager& errors) {
    jpeg_error_mgr* manager = jpeg_std_error(&errors.base);
    // Set after jpeg_std_error, which fills in every callback and would overwrite these two.
    errors.base.error_exit = onError;
    errors.base.output_message = onMessage;
    return manager;
}

// Reads the header and sets the output up: `colours`, at the largest DCT
// reduction that still covers `fit`.
void readHeader(jpeg_decompress_struct& info, std::span<const unsigned char> data, QSize fit, J_COLOR_SPACE colours) {
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = colours;
    info.scale_num = 1;
    info.scale_denom = 1;
    // Halves the output while both sides still cover fit: 1000 x 800 for a fit of 240 x 180 goes
    // to 500 x 400, then 250 x 200, and stops at 1/4 because 125 is below 240. An invalid fit, the
    // default, keeps the full size.
    if (fit.isValid())
        while (info.scale_denom < 8 && static_cast<int>(info.image_width / (info.scale_denom * 2)) >= fit.width() &&
               static_cast<int>(info.image_height / (info.scale_denom * 2)) >= fit.height())
            info.scale_denom *= 2;
    jpeg_calc_output_dimensions(&info);
}

// Decoded pixels as the words 0xffRRGGBB of a 32-bit image.
constexpr J_COLOR_SPACE kRgbWords = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

}  // namespace

QImage DecodeJpeg(std::span<const unsigned char> data, QSize fit) {
    if (data.empty()) return {};
    // Everything that must survive a longjmp lives outside the guarded part.
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    QImage image;
    info.err = errorsTo(errors);
    // Comes before readHeader because even jpeg_create_decompress can raise an error; info starts
    // zeroed, so destroying it then finds nothing to release.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    readHeader(info, data, fit, JCS_RGB);
    jpeg_start_decompress(&info);
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        // Asked for row by row, since QImage pads each RGB888 row to a multiple of four bytes.
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

QImage DecodeJpegPicture(std::span<const unsigned char> data, QSize size) {
    if (data.empty()) return {};
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    std::optional<PictureStretch> stretch;
    info.err = errorsTo(errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    readHeader(info, data, size, kRgbWords);
    const QSize decoded(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    if (!PictureStretch::Drawable(decoded, size)) {
        // DecodeJpeg reads the data again from its start with a decoder of its own, so this one is
        // released first.
        jpeg_destroy_decompress(&info);
        return StretchedPicture(DecodeJpeg(data, size), size);
    }
    jpeg_start_decompress(&info);
    stretch.emplace(decoded, size);
    // done() must not turn true before the last decoded row is read: jpeg_finish_decompress raises
    // an error when rows are left over.
    while (!stretch->done()) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(stretch->nextRow());
        jpeg_read_scanlines(&info, &row, 1);
        stretch->rowFilled();
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return stretch->picture();
}

}  // namespace frame
