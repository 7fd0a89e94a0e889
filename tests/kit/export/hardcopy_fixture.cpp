// Readers of the hard copies and the probes of the sample plot.
#include "hardcopy_fixture.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <tuple>

#include <jpeglib.h>

namespace kit_test {
namespace {

using kit::gfx::item;
using kit::gfx::item_kind;

// Reads from the last of the four bytes down, so the byte at the lowest address ends up least
// significant: 36 00 00 00 gives 54. The cast keeps a byte of 0x80 or more from being
// sign-extended over the higher bits. The caller must make sure that at + 4 bytes exist.
std::uint32_t le32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// pub has to stay the first member: libjpeg hands back only a pointer to it, and jpeg_failed casts
// that pointer to the whole struct to reach jump.
struct jpeg_failure {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

// libjpeg does not expect error_exit to return, and its default one ends the process. The jump
// lands in read_jpeg's setjmp branch, so jump must be set before a libjpeg call can fail.
[[noreturn]] void jpeg_failed(j_common_ptr c) { std::longjmp(reinterpret_cast<jpeg_failure*>(c->err)->jump, 1); }

double area(const kit::gfx::rect& r) { return (r.x2 - r.x1) * (r.y2 - r.y1); }

}  // namespace

image read_png(const fs::path& p) {
  image im;
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, p.c_str())) return im;
  // The format must be chosen before PNG_IMAGE_SIZE, which works out the buffer from it: three
  // bytes a pixel, rows without padding.
  png.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) return im;
  im.width = static_cast<int>(png.width);
  im.height = static_cast<int>(png.height);
  im.rgb = std::move(pixels);
  return im;
}

// Gives an image without pixels when the file cannot be opened or decoded, which check_probes
// reports as "no image".
image read_jpeg(const fs::path& p) {
  image im;
  FILE* f = std::fopen(p.c_str(), "rb");
  if (f == nullptr) return im;
  jpeg_decompress_struct cinfo;
  jpeg_failure err;
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = jpeg_failed;
  std::vector<std::uint8_t> pixels;
  // Returns 0 when first called and 1 when jpeg_failed jumps back here; the branch then releases
  // the decoder and the file, as the normal end of the function does.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    return image{};
  }
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  jpeg_read_header(&cinfo, TRUE);
  // Set after the header is read, because that fills in the default output settings, and before
  // decompression starts, which fixes them.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const std::size_t row = 3u * cinfo.output_width;
  pixels.resize(row * cinfo.output_height);
  // jpeg_read_scanlines advances output_scanline, which both ends the loop and selects the row of
  // pixels to be filled next.
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW rows[1] = {pixels.data() + row * cinfo.output_scanline};
    jpeg_read_scanlines(&cinfo, rows, 1);
  }
  im.width = static_cast<int>(cinfo.output_width);
  im.height = static_cast<int>(cinfo.output_height);
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
  im.rgb = std::move(pixels);
  return im;
}

// Takes only uncompressed 24-bit files stored bottom-up; anything else, or a file too short for
// its pixels, gives an empty image.
image read_bmp(const fs::path& p) {
  const std::string b = slurp(p);
  image im;
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return im;
  const std::uint32_t offset = le32(b, 10), width = le32(b, 18);
  const auto height = static_cast<std::int32_t>(le32(b, 22));
  const std::uint32_t planes_bits = le32(b, 26), compression = le32(b, 30);
  // One read covers two 16-bit fields: planes, 1, in the low half and bits a pixel, 24, in the
  // high half. A negative height would mean rows stored top-down.
  if (planes_bits != (1u | (24u << 16)) || compression != 0 || height <= 0) return im;
  // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
  const std::size_t row = (3u * width + 3u) & ~3u;
  if (b.size() < offset + row * static_cast<std::size_t>(height)) return im;
  im.width = static_cast<int>(width);
  im.height = height;
  im.rgb.resize(3u * width * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // Rows bottom-up; each pixel blue, green, red.
    const char* src = b.data() + offset + row * static_cast<std::size_t>(height - 1 - y);
    for (std::uint32_t x = 0; x < width; ++x) {
      std::uint8_t* dst = &im.rgb[3 * (static_cast<std::size_t>(y) * width + x)];
      dst[0] = static_cast<std::uint8_t>(src[3 * x + 2]);
      dst[1] = static_cast<std::uint8_t>(src[3 * x + 1]);
      dst[2] = static_cast<std::uint8_t>(src[3 * x]);
    }
  }
  return im;
}

// The gaps between the thresholds are deliberate room for blended edge pixels: (200, 80, 80) is
// still red, while (255, 128, 128) is other.
hue hue_of(const std::uint8_t* px) {
  const int r = px[0], g = px[1], b = px[2];
  if (r > 215 && g > 215 && b > 215) return hue::white;
  if (r < 90 && g < 90 && b < 90) return hue::black;
  if (r > 170 && g < 90 && b < 90) return hue::red;
  if (b > 170 && r < 90 && g < 90) return hue::blue;
  return hue::other;
}

const char* name_of(hue h) {
  switch (h) {
    case hue::white: return "white";
    case hue::black: return "black";
    case hue::red: return "red";
    case hue::blue: return "blue";
    case hue::other: return "other";
  }
  return "other";
}

// Returns an empty string when every probe and region holds, otherwise one line for each that
// fails, so a single run shows them all.
std::string check_probes(const image& im, const placement& where, const std::vector<probe>& probes,
                         const std::vector<region_probe>& regions) {
  if (im.empty()) return "no image";
  std::string failed;
  // The box is cut to the image, so one wholly outside finds nothing: an ordinary probe there
  // fails and an absent one passes.
  const auto seen = [&](int x1, int y1, int x2, int y2, hue h) {
    for (int y = std::max(0, y1); y <= std::min(im.height - 1, y2); ++y)
      for (int x = std::max(0, x1); x <= std::min(im.width - 1, x2); ++x)
        if (hue_of(im.at(x, y)) == h) return true;
    return false;
  };
  for (const probe& p : probes) {
    const kit::gfx::point c = where.pixel(p.at);
    const int x = static_cast<int>(std::floor(c.x)), y = static_cast<int>(std::floor(c.y));
    const bool found = seen(x - p.radius, y - p.radius, x + p.radius, y + p.radius, p.expect);
    // Equal in both failing cases: the colour was found but should be absent, or was not found but
    // is expected.
    if (found == p.absent) {
      const bool inside = x >= 0 && y >= 0 && x < im.width && y < im.height;
      failed += p.name + (p.absent ? ": shows " : ": lacks ") + name_of(p.expect) + " at (" + std::to_string(x) +
                "," + std::to_string(y) + ")" +
                (inside ? std::string(", which is ") + name_of(hue_of(im.at(x, y))) : std::string()) + "\n";
    }
  }
  for (const region_probe& r : regions) {
    // Image rows count downwards while y in the pane grows upwards, so the box's top left corner
    // is (x1, y2).
    const kit::gfx::point a = where.pixel({r.box.x1, r.box.y2}), b = where.pixel({r.box.x2, r.box.y1});
    if (!seen(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y), r.expect))
      failed += r.name + ": lacks " + name_of(r.expect) + "\n";
  }
  return failed;
}

// Takes the positions from the recorded display list and the pane's own transforms, so the sample
// plot must be drawn before this is called.
void HardcopyTest::sample_probes(std::vector<probe>& probes, std::vector<region_probe>& regions) const {
  const kit::gfx::display_list& l = list();
  const double aspect = l.aspect;
  const auto window_of = [&](double px, double py) {
    double gx = 0, gy = 0, wx = 0, wy = 0;
    kit::gfx::plot_to_graphics(pane, px, py, gx, gy);
    kit::gfx::graphics_to_window(pane, gx, gy, wx, wy);
    return kit::gfx::point{wx, wy};
  };
  probes.push_back({"background beside the drawing area", {0.02, 0.5}, hue::white, 0});
  probes.push_back({"background in the plot", window_of(6.6, -1000.0), hue::white, 0});

  // The frame: the largest black line, probed on its top edge.
  const item* frame = nullptr;
  for (const item& it : l.items)
    if (it.kind == item_kind::line && it.rgb == 0 && (!frame || area(it.bounds) > area(frame->bounds))) frame = &it;
  if (frame) {
    // With bounds from 0.1 to 0.9 this is 0.7, three quarters of the way along the edge.
    const double x = frame->bounds.x1 + 0.75 * (frame->bounds.x2 - frame->bounds.x1);
    // Its bounds reach half a stroke beyond its path.
    probes.push_back({"frame", {x, frame->bounds.y2 - 0.5 * frame->width}, hue::black, 3});
  }
  // The largest bar of each colour, probed at its middle.
  for (const auto& [rgb, colour, name] :
       {std::tuple{255, hue::red, "red bar"}, std::tuple{16711680, hue::blue, "blue bar"}}) {
    // The colours hold red in the lowest byte, so 255 is pure red and 16711680, 255 shifted left
    // by 16, pure blue.
    const item* bar = nullptr;
    for (const item& it : l.items)
      if (it.kind == item_kind::fill && it.rgb == rgb && (!bar || area(it.bounds) > area(bar->bounds))) bar = &it;
    if (bar)
      probes.push_back({name, {0.5 * (bar->bounds.x1 + bar->bounds.x2), 0.5 * (bar->bounds.y1 + bar->bounds.y2)}, colour, 0});
  }
  // A data marker: its ring at 45 degrees, away from its error bars.
  for (const item& it : l.items)
    if (it.kind == item_kind::markers && it.rgb == 255 && it.points.size() > 1) {
      // Half the size is the radius, and sqrt(0.5) gives its share along each axis: a size of 0.02
      // gives about 0.0071. Dividing by the aspect in x keeps the offset at 45 degrees on the
      // page.
      const double r = 0.5 * it.size * std::sqrt(0.5);
      probes.push_back({"marker ring", {it.points[0].x + r / aspect, it.points[0].y + r}, hue::red, 2});
      break;
    }
  // The centred title's colour somewhere in its box.
  for (const item& it : l.items)
    if (it.kind == item_kind::text && it.text.h == kit::gfx::halign::centre && it.rgb == 255) {
      // A region asks for just one matching pixel, since the letters cover only part of their box.
      regions.push_back({"title colour", it.bounds, hue::red});
      break;
    }
  // The curve runs above the plot at its left end, where the plot clips it:
  // nothing of it shows there.
  for (const item& it : l.items)
    if (it.kind == item_kind::line && it.rgb == 16711680 && !(it.clip == kit::gfx::whole_pane)) {
      const double margin = 0.006;  // clear of the frame
      for (std::size_t i = 0; i + 1 < it.points.size(); ++i) {
        const kit::gfx::point a = it.points[i], b = it.points[i + 1];
        // Both ends must lie above the clip, so that the midpoint does too; a segment crossing the
        // edge is partly visible and is skipped. The final true makes the probe fail if blue is
        // found.
        if (a.y > it.clip.y2 + margin && b.y > it.clip.y2 + margin)
          probes.push_back({"clipped curve", {0.5 * (a.x + b.x), 0.5 * (a.y + b.y)}, hue::blue, 2, true});
      }
      break;
    }
}

}  // namespace kit_test
