// JPEG hard copies through libjpeg, quality 90.
//
// libjpeg's own error handler ends the process; ours jumps back to the
// writer with libjpeg's message instead, and its destination writes to the
// caller's stream, where a failed write is an error of libjpeg's too.
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "export_internal.h"

namespace kit::hardcopy {
namespace {

constexpr int quality = 90;

struct error_manager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void on_error(j_common_ptr cinfo) {
  auto* e = reinterpret_cast<error_manager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, e->message);
  std::longjmp(e->jump, 1);
}

// Warnings and traces are not shown.
void on_message(j_common_ptr) {}

struct destination {
  jpeg_destination_mgr pub;
  std::ostream* out = nullptr;
  unsigned char buffer[16384];
};

void init_destination(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<destination*>(cinfo->dest);
  d->pub.next_output_byte = d->buffer;
  d->pub.free_in_buffer = sizeof d->buffer;
}

boolean empty_output_buffer(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<destination*>(cinfo->dest);
  d->out->write(reinterpret_cast<const char*>(d->buffer), sizeof d->buffer);
  if (!d->out->good()) ERREXIT(cinfo, JERR_FILE_WRITE);
  d->pub.next_output_byte = d->buffer;
  d->pub.free_in_buffer = sizeof d->buffer;
  return TRUE;
}

void term_destination(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<destination*>(cinfo->dest);
  const std::size_t n = sizeof d->buffer - d->pub.free_in_buffer;
  d->out->write(reinterpret_cast<const char*>(d->buffer), static_cast<std::streamsize>(n));
  d->out->flush();
  if (!d->out->good()) ERREXIT(cinfo, JERR_FILE_WRITE);
}

// Everything with a destructor lives in the caller: a jump out of libjpeg
// skips no destructor here.
bool compress(cairo_surface_t* surface, std::vector<unsigned char>& row, destination& dest, std::string& reason) {
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);

  jpeg_compress_struct cinfo;
  error_manager err;
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = on_error;
  err.pub.output_message = on_message;
  err.message[0] = '\0';
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    reason = err.message;
    return false;
  }
  jpeg_create_compress(&cinfo);
  dest.pub.init_destination = init_destination;
  dest.pub.empty_output_buffer = empty_output_buffer;
  dest.pub.term_destination = term_destination;
  cinfo.dest = &dest.pub;
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  // 96 pixels to the inch, as the other rasters.
  cinfo.density_unit = 1;
  cinfo.X_density = 96;
  cinfo.Y_density = 96;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    const unsigned char* line = data + static_cast<std::ptrdiff_t>(cinfo.next_scanline) * stride;
    for (int x = 0; x < width; ++x) {
      std::uint32_t v = 0;
      std::memcpy(&v, line + 4 * x, 4);
      row[3 * x] = static_cast<unsigned char>(v >> 16);
      row[3 * x + 1] = static_cast<unsigned char>(v >> 8);
      row[3 * x + 2] = static_cast<unsigned char>(v);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

bool write_jpeg(const gfx::display_list& list, std::ostream& out, std::string& reason) {
  cairo_surface_t* surface = internal::rasterise(list, reason);
  if (!surface) return false;
  std::vector<unsigned char> row(3 * static_cast<std::size_t>(cairo_image_surface_get_width(surface)));
  destination dest{};
  dest.out = &out;
  const bool ok = compress(surface, row, dest, reason);
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace kit::hardcopy
