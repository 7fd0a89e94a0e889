// Raster hard copies: the list drawn on pixels by the cairo renderer, then
// written as a Windows bitmap (24-bit, uncompressed, rows bottom-up) or as
// PNG (8-bit RGB, deflated with zlib).
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "export_internal.h"
#include "gfx/render.h"

namespace kit::hardcopy {

namespace internal {

cairo_status_t write_to_stream(void* stream, const unsigned char* data, unsigned int length) {
  // The pointer must have been a std::ostream* when cairo was given it, as the PostScript and SVG
  // writers pass &out. A pointer to a derived stream turned into void* would be cast back wrongly
  // here.
  auto& out = *static_cast<std::ostream*>(stream);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length));
  return out.good() ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

std::string cairo_reason(cairo_status_t status) { return cairo_status_to_string(status); }

cairo_surface_t* rasterise(const gfx::display_list& list, std::string& reason) {
  const pixel_size size = raster_size(list);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height);
  // cairo never returns a null surface; a failed creation yields one in an error state, which is
  // why the status is checked and the surface still destroyed.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    reason = cairo_reason(cairo_surface_status(surface));
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_t* cr = cairo_create(surface);
  gfx::render(list, cr, size.width, size.height);
  // A drawing error sticks to the context and later calls do nothing, so one check after the whole
  // list is enough. It has to be read before cairo_destroy gives the context up.
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  // Callers read the pixel memory directly, and cairo requires a flush before that so that pending
  // drawing has reached it.
  cairo_surface_flush(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    reason = cairo_reason(status);
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return surface;
}

}  // namespace internal

namespace {

using internal::rasterise;

// Pixels of an RGB24 surface: one 32-bit word each, 0x00RRGGBB.
struct pixels {
  // Borrowed from the surface, so it is valid only while the surface lives; the writers declare
  // their raster before their pixels for this reason.
  const unsigned char* data = nullptr;
  int width = 0, height = 0, stride = 0;

  explicit pixels(cairo_surface_t* s)
      : data(cairo_image_surface_get_data(s)),
        width(cairo_image_surface_get_width(s)),
        height(cairo_image_surface_get_height(s)),
        stride(cairo_image_surface_get_stride(s)) {}

  // The stride is in bytes and may be more than 4 * width. Copying the whole word keeps native
  // byte order, so shifting by 16, 8 and 0 gives red, green and blue on any machine. x and y are
  // not checked against the size.
  std::uint32_t at(int x, int y) const {
    std::uint32_t v = 0;
    std::memcpy(&v, data + static_cast<std::ptrdiff_t>(y) * stride + 4 * x, 4);
    return v;
  }
};

// Owns a rasterised list for the length of one writer.
struct raster {
  cairo_surface_t* surface = nullptr;
  explicit raster(cairo_surface_t* s) : surface(s) {}
  ~raster() {
    // rasterise may have returned nullptr, in which case the writer leaves early with nothing to
    // destroy.
    if (surface) cairo_surface_destroy(surface);
  }
  // A copy would destroy the same surface twice.
  raster(const raster&) = delete;
  raster& operator=(const raster&) = delete;
};

void put_u16le(std::vector<unsigned char>& b, std::uint32_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
void put_u32le(std::vector<unsigned char>& b, std::uint32_t v) {
  put_u16le(b, v & 0xffff);
  put_u16le(b, v >> 16);
}
void put_u32be(std::vector<unsigned char>& b, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<unsigned char>(v >> shift));
}

bool put(std::ostream& out, const std::vector<unsigned char>& bytes) {
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return out.good();
}

// Always false, so that a writer can set the reason and fail in one return statement.
bool stream_failed(std::string& reason) {
  reason = "the output could not be written";
  return false;
}

// One PNG chunk: length, type, data, and the CRC of type and data.
bool put_chunk(std::ostream& out, const char type[4], const unsigned char* data, std::size_t size) {
  std::vector<unsigned char> head;
  put_u32be(head, static_cast<std::uint32_t>(size));
  head.insert(head.end(), type, type + 4);
  uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
  // For empty data zlib may be handed a null pointer, and crc32 then answers its initial value,
  // losing the CRC of the type. IEND relies on this guard.
  if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
  std::vector<unsigned char> tail;
  put_u32be(tail, static_cast<std::uint32_t>(crc));
  if (!put(out, head)) return false;
  // Not checked here: a failed stream stays failed, so the put of the tail reports it.
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return put(out, tail);
}

// 96 pixels to the inch.
constexpr std::uint32_t pixels_per_metre = 3780;

}  // namespace

pixel_size raster_size(const gfx::display_list& list) {
  double aspect = list.aspect;
  // A NaN would pass through clamp unchanged, and zero or a negative value has no meaning as a
  // ratio, so these become 4:3.
  if (!std::isfinite(aspect) || aspect <= 0.0) aspect = 4.0 / 3.0;
  aspect = std::clamp(aspect, 0.1, 10.0);
  pixel_size s;
  s.width = raster_width;
  // The width is fixed and the height follows: 4:3 gives 1200, the limits 10 and 0.1 give 160 and
  // 16000.
  s.height = std::max(1, static_cast<int>(std::lround(raster_width / aspect)));
  return s;
}

bool write_bmp(const gfx::display_list& list, std::ostream& out, std::string& reason) {
  raster r(rasterise(list, reason));
  if (!r.surface) return false;
  const pixels p(r.surface);
  // BMP rows are padded to a multiple of 4 bytes. 1600 pixels take 4800 bytes and need none; 1601
  // would take 4803 and be padded to 4804.
  const std::uint32_t row_size = (3u * static_cast<std::uint32_t>(p.width) + 3u) & ~3u;
  const std::uint32_t image_size = row_size * static_cast<std::uint32_t>(p.height);
  std::vector<unsigned char> head;
  // BITMAPFILEHEADER
  head.push_back('B');
  head.push_back('M');
  // The file's size: at 1600 by 1200 the pixels take 5760000 bytes, and with both headers 5760054.
  put_u32le(head, 14 + 40 + image_size);
  put_u32le(head, 0);
  put_u32le(head, 14 + 40);
  // BITMAPINFOHEADER: positive height, rows bottom-up; BI_RGB.
  put_u32le(head, 40);
  put_u32le(head, static_cast<std::uint32_t>(p.width));
  put_u32le(head, static_cast<std::uint32_t>(p.height));
  put_u16le(head, 1);
  put_u16le(head, 24);
  put_u32le(head, 0);
  put_u32le(head, image_size);
  // 96 pixels / 0.0254 m is 3779.5, rounded up.
  put_u32le(head, pixels_per_metre);
  put_u32le(head, pixels_per_metre);
  put_u32le(head, 0);
  put_u32le(head, 0);
  if (!put(out, head)) return stream_failed(reason);
  // Reused for each row; the loop sets only the 3 * width colour bytes, so any padding stays zero.
  std::vector<unsigned char> row(row_size, 0);
  for (int y = p.height - 1; y >= 0; --y) {
    for (int x = 0; x < p.width; ++x) {
      const std::uint32_t v = p.at(x, y);
      row[3 * x] = static_cast<unsigned char>(v);            // blue
      row[3 * x + 1] = static_cast<unsigned char>(v >> 8);   // green
      row[3 * x + 2] = static_cast<unsigned char>(v >> 16);  // red
    }
    if (!put(out, row)) return stream_failed(reason);
  }
  return true;
}

bool write_png(const gfx::display_list& list, std::ostream& out, std::string& reason) {
  raster r(rasterise(list, reason));
  if (!r.surface) return false;
  const pixels p(r.surface);
  static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  out.write(reinterpret_cast<const char*>(signature), sizeof signature);
  std::vector<unsigned char> header;
  put_u32be(header, static_cast<std::uint32_t>(p.width));
  put_u32be(header, static_cast<std::uint32_t>(p.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, adaptive filters, no interlace
  // The signature's write is checked here too, through out.good().
  if (!out.good() || !put_chunk(out, "IHDR", header.data(), header.size())) return stream_failed(reason);
  std::vector<unsigned char> physical;
  put_u32be(physical, pixels_per_metre);
  put_u32be(physical, pixels_per_metre);
  physical.push_back(1);  // per metre
  // PNG requires pHYs to come before the first IDAT.
  if (!put_chunk(out, "pHYs", physical.data(), physical.size())) return stream_failed(reason);

  z_stream z{};
  if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) {
    reason = "the compressor could not start";
    return false;
  }
  // Each PNG row starts with its filter byte: 4801 bytes for 1600 pixels.
  std::vector<unsigned char> row(1 + 3 * static_cast<std::size_t>(p.width));
  std::vector<unsigned char> chunk(1 << 16);
  bool ok = true;
  // Feeds `in` to the compressor, writing every chunk it fills.
  const auto feed = [&](unsigned char* in, std::size_t size, int flush) {
    z.next_in = in;
    z.avail_in = static_cast<uInt>(size);
    int status = Z_OK;
    // A full output buffer may mean more is waiting, so deflate is called again until it leaves
    // room. By then it has taken all the input, which lets the caller reuse its row. Finishing
    // goes on until the stream's end is reported.
    do {
      z.next_out = chunk.data();
      z.avail_out = static_cast<uInt>(chunk.size());
      status = deflate(&z, flush);
      // Z_BUF_ERROR is let through: it only means no progress was possible, as when the previous
      // call filled the buffer exactly.
      if (status == Z_STREAM_ERROR) return false;
      const std::size_t made = chunk.size() - z.avail_out;
      // deflate often keeps a row to itself and makes no output; that writes no chunk. The IDAT
      // chunks together hold one zlib stream, so their borders need not match rows.
      if (made > 0 && !put_chunk(out, "IDAT", chunk.data(), made)) return false;
    } while (z.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    return true;
  };
  for (int y = 0; y < p.height && ok; ++y) {
    row[0] = 0;  // filter: none
    for (int x = 0; x < p.width; ++x) {
      const std::uint32_t v = p.at(x, y);
      row[1 + 3 * x] = static_cast<unsigned char>(v >> 16);
      row[2 + 3 * x] = static_cast<unsigned char>(v >> 8);
      row[3 + 3 * x] = static_cast<unsigned char>(v);
    }
    ok = feed(row.data(), row.size(), Z_NO_FLUSH);
  }
  ok = ok && feed(nullptr, 0, Z_FINISH);
  // Reached after a failure as well, since the loop stops on ok instead of returning, so zlib's
  // memory is released either way.
  deflateEnd(&z);
  if (!ok || !put_chunk(out, "IEND", nullptr, 0)) return stream_failed(reason);
  return true;
}

}  // namespace kit::hardcopy
