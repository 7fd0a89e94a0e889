// The program's images, drawn in code: the program icon, the two toolbar
// strips, the picture of "Working..." and the Load, Save and Export icons of
// the EoS pages (each under the ids of all five buttons of its role).
#include <cmath>
#include <cstdint>
#include <string_view>

#include "resources/kalvor7_resources.h"

namespace kalvor7::resources_internal {

using namespace kit::res;

namespace {

// Colours as 0xAARRGGBB.
constexpr std::uint32_t clear = 0x00000000u;
constexpr std::uint32_t paper = 0xFFF4F1E8u;
constexpr std::uint32_t ink = 0xFF202830u;
constexpr std::uint32_t grey = 0xFF9098A0u;
constexpr std::uint32_t light = 0xFFD8DCE0u;
constexpr std::uint32_t white = 0xFFFFFFFFu;
constexpr std::uint32_t blue = 0xFF1F5FBFu;
constexpr std::uint32_t red = 0xFFC0302Au;
constexpr std::uint32_t green = 0xFF2E8B3Au;
constexpr std::uint32_t folder = 0xFFE8B840u;
constexpr std::uint32_t folder_dark = 0xFFB88A20u;
constexpr std::uint32_t wood = 0xFF8A5A30u;

// A picture being drawn; shapes are given in the unit square of a cell
// (0, 0 top left, 1, 1 bottom right) so that one glyph serves any size.
struct canvas {
  image_def image;

  canvas(int id, image_kind kind, int width, int height, std::uint32_t background) {
    image = {id, kind, width, height, {}};
    image.pixels.assign(static_cast<std::size_t>(width * height), background);
  }
  void put(int x, int y, std::uint32_t c) {
    if (x >= 0 && x < image.width && y >= 0 && y < image.height)
      image.pixels[static_cast<std::size_t>(y * image.width + x)] = c;
  }
};

struct cell {
  canvas& c;
  int ox, oy, size;

  int px(double u) const { return ox + static_cast<int>(std::lround(u * (size - 1))); }
  int py(double v) const { return oy + static_cast<int>(std::lround(v * (size - 1))); }
  void rect(double u0, double v0, double u1, double v1, std::uint32_t colour) const {
    for (int y = py(v0); y <= py(v1); ++y)
      for (int x = px(u0); x <= px(u1); ++x) c.put(x, y, colour);
  }
  void frame(double u0, double v0, double u1, double v1, std::uint32_t colour) const {
    line(u0, v0, u1, v0, colour);
    line(u1, v0, u1, v1, colour);
    line(u1, v1, u0, v1, colour);
    line(u0, v1, u0, v0, colour);
  }
  // A line of about size/16 pixels' thickness.
  void line(double u0, double v0, double u1, double v1, std::uint32_t colour) const {
    const int x0 = px(u0), y0 = py(v0), x1 = px(u1), y1 = py(v1);
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    const int half = size >= 32 ? 1 : 0;
    for (int i = 0; i <= steps; ++i) {
      const double t = steps == 0 ? 0.0 : double(i) / steps;
      const int x = static_cast<int>(std::lround(x0 + t * (x1 - x0)));
      const int y = static_cast<int>(std::lround(y0 + t * (y1 - y0)));
      for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx) c.put(x + dx, y + dy, colour);
    }
  }
  void disc(double uc, double vc, double r, std::uint32_t colour) const {
    const double cx = uc * (size - 1), cy = vc * (size - 1), rr = r * (size - 1);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= rr * rr) c.put(ox + x, oy + y, colour);
  }
  // A 5 x 7 character pattern ('#' set) filling the box.
  void glyph(const std::string_view (&rows)[7], double u0, double v0, double u1, double v1,
             std::uint32_t colour) const {
    for (int r = 0; r < 7; ++r)
      for (int k = 0; k < 5; ++k)
        if (rows[r][static_cast<std::size_t>(k)] == '#')
          rect(u0 + (u1 - u0) * k / 5.0, v0 + (v1 - v0) * r / 7.0, u0 + (u1 - u0) * (k + 1) / 5.0 - 0.01,
               v0 + (v1 - v0) * (r + 1) / 7.0 - 0.01, colour);
  }
};

constexpr std::string_view question_mark[7] = {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."};
constexpr std::string_view letter_i[7] = {"..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."};

void folder_shape(const cell& c) {
  c.rect(0.08, 0.22, 0.42, 0.32, folder_dark);
  c.rect(0.08, 0.3, 0.92, 0.82, folder);
  c.frame(0.08, 0.3, 0.92, 0.82, folder_dark);
}

void disk_shape(const cell& c) {
  c.rect(0.12, 0.12, 0.88, 0.88, blue);
  c.rect(0.28, 0.12, 0.72, 0.38, light);
  c.rect(0.56, 0.16, 0.66, 0.34, ink);
  c.rect(0.24, 0.56, 0.76, 0.84, white);
}

void open_data(const cell& c) {
  folder_shape(c);
  for (double u : {0.3, 0.5, 0.7}) c.disc(u, 0.62 - 0.12 * (u - 0.3) / 0.2, 0.06, blue);
}

void close_data(const cell& c) {
  folder_shape(c);
  c.line(0.3, 0.42, 0.7, 0.76, red);
  c.line(0.7, 0.42, 0.3, 0.76, red);
}

void calculator_shape(const cell& c) {
  c.rect(0.2, 0.06, 0.8, 0.94, grey);
  c.rect(0.28, 0.14, 0.72, 0.32, 0xFFB8D8B0u);
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k)
      c.rect(0.28 + 0.16 * k, 0.42 + 0.16 * r, 0.38 + 0.16 * k, 0.52 + 0.16 * r, k == 2 && r == 2 ? red : white);
}

void help_shape(const cell& c) {
  c.disc(0.5, 0.5, 0.44, blue);
  c.glyph(question_mark, 0.32, 0.22, 0.68, 0.8, white);
}

void about_shape(const cell& c) {
  c.disc(0.5, 0.5, 0.44, green);
  c.glyph(letter_i, 0.32, 0.22, 0.68, 0.8, white);
}

void exit_shape(const cell& c) {
  c.rect(0.14, 0.08, 0.56, 0.92, wood);
  c.disc(0.48, 0.52, 0.04, folder);
  c.line(0.5, 0.5, 0.9, 0.5, red);
  c.line(0.9, 0.5, 0.76, 0.36, red);
  c.line(0.9, 0.5, 0.76, 0.64, red);
}

void mark_point(const cell& c) {
  c.line(0.5, 0.05, 0.5, 0.95, ink);
  c.line(0.05, 0.5, 0.95, 0.5, ink);
  c.frame(0.3, 0.3, 0.7, 0.7, red);
}

void preferences_shape(const cell& c) {
  for (int k = 0; k < 3; ++k) {
    const double v = 0.2 + 0.3 * k;
    c.line(0.1, v, 0.9, v, ink);
    c.rect(0.25 + 0.22 * k, v - 0.1, 0.4 + 0.22 * k, v + 0.1, blue);
  }
}

void export_plot(const cell& c) {
  c.frame(0.06, 0.06, 0.7, 0.94, ink);
  c.line(0.16, 0.8, 0.36, 0.5, blue);
  c.line(0.36, 0.5, 0.56, 0.6, blue);
  c.line(0.5, 0.3, 0.94, 0.3, green);
  c.line(0.94, 0.3, 0.78, 0.14, green);
  c.line(0.94, 0.3, 0.78, 0.46, green);
}

void print_shape(const cell& c) {
  c.rect(0.28, 0.06, 0.72, 0.4, white);
  c.frame(0.28, 0.06, 0.72, 0.4, ink);
  c.rect(0.06, 0.36, 0.94, 0.72, grey);
  c.rect(0.28, 0.62, 0.72, 0.94, white);
  c.frame(0.28, 0.62, 0.72, 0.94, ink);
}

void reset_plot(const cell& c) {
  c.frame(0.2, 0.2, 0.8, 0.8, ink);
  for (double u : {0.06, 0.94})
    for (double v : {0.06, 0.94}) c.line(u, v, u < 0.5 ? 0.3 : 0.7, v < 0.5 ? 0.3 : 0.7, red);
}

void load_icon(const cell& c) {
  folder_shape(c);
  c.line(0.5, 0.4, 0.5, 0.76, green);
  c.line(0.5, 0.4, 0.32, 0.58, green);
  c.line(0.5, 0.4, 0.68, 0.58, green);
}

void export_icon(const cell& c) {
  c.rect(0.1, 0.06, 0.62, 0.94, white);
  c.frame(0.1, 0.06, 0.62, 0.94, ink);
  for (double v : {0.25, 0.45, 0.65}) c.line(0.2, v, 0.5, v, grey);
  c.line(0.44, 0.55, 0.94, 0.55, red);
  c.line(0.94, 0.55, 0.76, 0.37, red);
  c.line(0.94, 0.55, 0.76, 0.73, red);
}

using glyph_fn = void (*)(const cell&);

image_def strip(int id, int cell_size, std::initializer_list<glyph_fn> glyphs) {
  canvas c(id, image_kind::bitmap, cell_size * static_cast<int>(glyphs.size()), cell_size, clear);
  int k = 0;
  for (glyph_fn g : glyphs) g(cell{c, cell_size * k++, 0, cell_size});
  return c.image;
}

image_def icon(int id, int size, glyph_fn g) {
  canvas c(id, image_kind::icon, size, size, clear);
  g(cell{c, 0, 0, size});
  return c.image;
}

// A fitted compression curve through scattered data points.
void program_picture(const cell& c) {
  c.rect(0.0, 0.0, 1.0, 1.0, paper);
  c.line(0.12, 0.06, 0.12, 0.88, ink);
  c.line(0.12, 0.88, 0.95, 0.88, ink);
  double u_prev = 0.14, v_prev = 0.1;
  for (int i = 1; i <= 40; ++i) {
    // V/V0 = (1 + 4P/K0)^(-1/4) over 0 <= P/K0 <= 3.
    const double u = 0.14 + 0.8 * i / 40.0;
    const double v = 0.1 + (1.0 - std::pow(1.0 + 12.0 * i / 40.0, -0.25)) / 0.55 * 0.76;
    c.line(u_prev, v_prev, u, v, blue);
    u_prev = u;
    v_prev = v;
  }
  const double points[][2] = {{0.22, 0.25}, {0.36, 0.41}, {0.5, 0.5}, {0.66, 0.6}, {0.82, 0.66}};
  for (const auto& p : points) c.disc(p[0], p[1], 0.05, red);
}

void hourglass(const cell& c) {
  c.rect(0.2, 0.06, 0.8, 0.12, wood);
  c.rect(0.2, 0.88, 0.8, 0.94, wood);
  for (int i = 0; i <= 20; ++i) {
    const double v = 0.12 + 0.38 * i / 20.0;
    const double half = 0.28 * (1.0 - i / 20.0) + 0.03;
    c.line(0.5 - half, v, 0.5 + half, v, i > 12 ? folder : light);
    c.line(0.5 - half, 1.0 - v, 0.5 + half, 1.0 - v, i > 6 ? folder : light);
  }
}

}  // namespace

std::vector<image_def> images() {
  std::vector<image_def> out;
  out.push_back(icon(ids::IMG_PROGRAM, 64, program_picture));
  out.push_back(strip(ids::IMG_TOOLBAR_MAIN, 32,
                      {open_data, close_data, disk_shape, calculator_shape, help_shape, about_shape, exit_shape}));
  out.push_back(strip(ids::IMG_TOOLBAR_PLOT, 16, {mark_point, preferences_shape, export_plot, print_shape, reset_plot}));
  out.push_back(icon(ids::IMG_WORKING, 64, hourglass));
  for (const ids::eos_page_ids& e : ids::FIT_EOS) {
    out.push_back(icon(e.load, 16, load_icon));
    out.push_back(icon(e.save, 16, disk_shape));
    out.push_back(icon(e.export_eos, 16, export_icon));
  }
  return out;
}

}  // namespace kalvor7::resources_internal
