// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpeg.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace frame {
namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void onMessage(j_common_ptr) {}  // warnings of damaged data stay quiet

}  // namespace

QImage DecodeJpeg(std::span<const unsigned char> data, QSize fit) {
    if (data.empty()) return {};
    // Everything that must survive a longjmp lives outside the guarded part.
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    QImage image;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.output_message = onMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    info.scale_num = 1;
    info.scale_denom = 1;
    if (fit.isValid())
        while (info.scale_denom < 8 && static_cast<int>(info.image_width / (info.scale_denom * 2)) >= fit.width() &&
               static_cast<int>(info.image_height / (info.scale_denom * 2)) >= fit.height())
            info.scale_denom *= 2;
    jpeg_start_decompress(&info);
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

void UseJpegPictures() { pictureDecoder = DecodeJpeg; }

}  // namespace frame
