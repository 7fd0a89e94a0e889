// The program icon and the picture of the main dialog: a compression curve
// V(P) falling over pressure axes, drawn into 64 x 64 pixels.
#include <cmath>
#include <cstdint>

#include "calc_resources.h"
#include "vumo_ids.h"

namespace vumocalc::resources_internal {

using namespace kit::res;

namespace {

constexpr int side = 64;
constexpr std::uint32_t paper = 0xFFF4F1E8u;
constexpr std::uint32_t ink = 0xFF202830u;
constexpr std::uint32_t curve = 0xFF1F5FBFu;

image_def compression_icon(int id) {
  image_def im{id, image_kind::icon, side, side, {}};
  im.pixels.assign(static_cast<std::size_t>(side * side), paper);
  const auto put = [&](int x, int y, std::uint32_t c) {
    if (x >= 0 && x < side && y >= 0 && y < side) im.pixels[static_cast<std::size_t>(y * side + x)] = c;
  };
  for (int i = 6; i < side - 4; ++i) {
    put(8, i - 2, ink);   // volume axis
    put(9, i - 2, ink);
    put(i, side - 9, ink);  // pressure axis
    put(i, side - 8, ink);
  }
  // V/V0 = (1 + 4P/K0)^(-1/4) over 0 <= P/K0 <= 3, scaled into the frame.
  for (int x = 11; x < side - 5; ++x) {
    const double p = 3.0 * (x - 11) / (side - 16);
    const double v = std::pow(1.0 + 4.0 * p, -0.25);
    const int y = side - 10 - static_cast<int>(std::lround((v - 0.45) / 0.55 * (side - 18)));
    for (int t = -1; t <= 1; ++t) put(x, y + t, curve);
  }
  return im;
}

}  // namespace

std::vector<image_def> icons() { return {compression_icon(ids::img_program), compression_icon(ids::img_picture)}; }

}  // namespace vumocalc::resources_internal
