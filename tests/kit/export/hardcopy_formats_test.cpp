// Every hard-copy format of the sample plot, exported as the fitting
// program exports, each file opened by a real reader and rendered back by
// an outside program, then probed where the plot has its background, frame,
// bars, a marker and its title, and where the plot clips a curve: a flipped
// Y, swapped colour channels, a lost fill or a lost clip fail. The same with
// nothing drawn: a valid file showing the background.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "hardcopy_fixture.h"

namespace {

using namespace kit_test;
using kit::hardcopy::format;

// One row of the table below. The option is sent with its value after the driver is chosen; option
// 0 means that no option call is made, as for SVG. The file is a bare name, placed in the test's
// own folder.
struct format_row {
  const char* name;
  format f;
  int driver, option, value;
  const char* file;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case shows the format's name
// and not the raw bytes of the row.
void PrintTo(const format_row& row, std::ostream* os) { *os << row.name; }

// The PNG numbers 6, 26, 3 are written again in the tests below, where the reference picture is
// exported, so a change to that row has to be made there too.
constexpr format_row formats[] = {
    {"BMP", format::bmp, 6, 26, 1, "plot.bmp"},   {"PNG", format::png, 6, 26, 3, "plot.png"},
    {"JPEG", format::jpeg, 6, 26, 4, "plot.jpg"}, {"EMF", format::emf, 11, 27, 2, "plot.emf"},
    {"PS", format::ps, 2, 22, 0, "plot.ps"},      {"EPS", format::eps, 2, 22, 1, "plot.eps"},
    {"SVG", format::svg, 3, 0, 0, "plot.svg"},
};

// Builds the value from the highest byte down, so the bytes 36 00 00 00 give 54. The cast keeps a
// byte of 0x80 or more from being sign-extended over the others. Nothing is bounds-checked here:
// the caller first asserts that the four bytes at this offset exist.
std::uint32_t le32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// Searching backwards from position 0 can match only at the start of a line, so a prefix in the
// middle of a line is not counted. The trailing colon in the callers' prefixes matters: "%%Page:"
// does not match "%%Pages:".
std::vector<std::string> lines_starting(const std::string& text, const std::string& prefix) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

struct box {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// The keyword is skipped and not counted, so "%%BoundingBox: 10 20 300 400" yields four
// conversions and true. A line such as "%%BoundingBox: (atend)" yields none and is refused.
bool read_box(const std::string& line, box& b) {
  return std::sscanf(line.c_str(), "%*s %lf %lf %lf %lf", &b.x1, &b.y1, &b.x2, &b.y2) == 4;
}

// Batch mode without pauses makes ghostscript exit by itself; otherwise run() would wait for it.
// The resolution, output file and input are appended by each caller, because the resolution
// depends on the plot's size.
const char* gs = "gs -dSAFER -q -dNOPAUSE -dBATCH -sDEVICE=png16m -dTextAlphaBits=4 -dGraphicsAlphaBits=4";

// Each case is a pair: a format, and whether the plot is drawn. The reader returns its results
// through references because the fatal assertions need a void function.
class EveryFormat : public HardcopyTest, public ::testing::WithParamInterface<std::tuple<format_row, bool>> {
 protected:
  // Checks the file with its format's readers and renders it back; the
  // rendering and where the window lies on it.
  void read_back(const format_row& row, const fs::path& file, bool drawn, image& back, placement& where) {
    // The expected size is worked out from the pane's display list, not taken from the file, so a
    // file of the wrong size cannot vouch for itself.
    const kit::hardcopy::pixel_size size = kit::hardcopy::raster_size(list());
    const std::string wh = std::to_string(size.width) + "x" + std::to_string(size.height);
    const std::string bytes = slurp(file);
    where = {0.0, 0.0, double(size.width), double(size.height)};
    // Used by the vector formats, which an outside program has to turn into pixels first; the
    // bitmap formats are read directly from the exported file.
    const fs::path png = dir / "back.png";
    switch (row.f) {
      case format::bmp: {
        EXPECT_NE(run("identify " + quoted(file)).output.find("BMP3 " + wh), std::string::npos);
        // Fatal, since the header fields read below reach up to byte 33 and a shorter file would
        // be read past its end.
        ASSERT_GE(bytes.size(), 54u);
        // Rounds the three bytes per pixel up to a multiple of 4: a width of 101 needs 303 bytes
        // and takes 304.
        const std::uint32_t row_size = (3u * size.width + 3u) & ~3u;
        EXPECT_EQ(bytes.substr(0, 2), "BM");
        EXPECT_EQ(le32(bytes, 2), bytes.size());
        EXPECT_EQ(le32(bytes, 10), 54u) << "pixels right after the two headers";
        EXPECT_EQ(le32(bytes, 14), 40u) << "BITMAPINFOHEADER";
        EXPECT_EQ(le32(bytes, 18), std::uint32_t(size.width));
        EXPECT_EQ(le32(bytes, 22), std::uint32_t(size.height)) << "a positive height: rows bottom-up";
        // Two neighbouring 16-bit fields are read as one 32-bit value, the planes in the low half
        // and the bit count in the high half.
        EXPECT_EQ(le32(bytes, 26), 1u | (24u << 16)) << "one plane, 24 bits";
        EXPECT_EQ(le32(bytes, 30), 0u) << "BI_RGB";
        EXPECT_EQ(bytes.size(), 54u + row_size * size.height) << "rows padded to 4 bytes";
        back = read_bmp(file);
        break;
      }
      case format::png:
        EXPECT_NE(run("identify " + quoted(file)).output.find("PNG " + wh), std::string::npos);
        back = read_png(file);
        break;
      case format::jpeg:
        EXPECT_NE(run("identify " + quoted(file)).output.find("JPEG " + wh), std::string::npos);
        back = read_jpeg(file);
        break;
      case format::emf: {
        // The record walk: header, sizes multiples of 4, counts, EOF last.
        ASSERT_GE(bytes.size(), 108u);
        EXPECT_EQ(le32(bytes, 0), 1u) << "EMR_HEADER first";
        // In file order these bytes are 20 45 4D 46, the text " EMF".
        EXPECT_EQ(le32(bytes, 40), 0x464D4520u) << "signature";
        EXPECT_EQ(le32(bytes, 48), bytes.size()) << "byte count";
        // The bounds rectangle starts at byte 8 and its right edge is the third value, hence 8 +
        // 8. The edge is inclusive, so a width of 800 is stored as 799.
        EXPECT_EQ(le32(bytes, 8 + 8), std::uint32_t(size.width - 1)) << "bounds";
        // The handle count is only 16 bits wide, so the upper half of the value read is masked
        // off.
        EXPECT_GE(le32(bytes, 56) & 0xffff, 1u) << "handles";
        std::size_t at = 0, records = 0;
        std::uint32_t last = 0;
        // Each record starts with its type and its size in bytes, and the size leads to the next
        // one. The assertions on the size are fatal because a size of 0 would loop forever and one
        // too large would leave the file. The loop stops with fewer than 8 bytes left, so the
        // check after it catches a stray tail.
        while (at + 8 <= bytes.size()) {
          const std::uint32_t type = le32(bytes, at), rsize = le32(bytes, at + 4);
          ASSERT_EQ(rsize % 4, 0u) << "record " << records << " of type " << type;
          ASSERT_GE(rsize, 8u);
          ASSERT_LE(at + rsize, bytes.size());
          last = type;
          at += rsize;
          ++records;
        }
        EXPECT_EQ(at, bytes.size());
        EXPECT_EQ(le32(bytes, 52), records) << "record count";
        EXPECT_EQ(last, 14u) << "EMR_EOF last";
        const fs::path svg = dir / "back.svg";
        const ran conv = run("emf2svg-conv -i " + quoted(file) + " -o " + quoted(svg));
        ASSERT_EQ(conv.status, 0) << conv.output;
        // The size is forced to the window's pixels, so the placement set at the top, the whole
        // picture, still holds whatever size the converter wrote into the SVG.
        const ran r = run("rsvg-convert -w " + std::to_string(size.width) + " -h " + std::to_string(size.height) +
                          " -o " + quoted(png) + " " + quoted(svg));
        ASSERT_EQ(r.status, 0) << r.output;
        back = read_png(png);
        break;
      }
      case format::ps: {
        // The newline belongs to the check: an EPS file continues this first line with its own
        // marker and would fail.
        EXPECT_EQ(bytes.rfind("%!PS-Adobe-3.0\n", 0), 0u);
        EXPECT_EQ(lines_starting(bytes, "%%Page:").size(), 1u) << "one page";
        const kit::hardcopy::page_layout page = kit::hardcopy::postscript_page(list().aspect);
        EXPECT_EQ(page.width, size.width >= size.height ? 842.0 : 595.0) << "A4";
        // Chooses the resolution at which the plot is exactly as wide as the window: a plot 720
        // points wide and 1000 pixels across needs 100 dpi. The whole page is rendered, so the
        // placement is offset by the page margins. PostScript counts y upwards and the picture
        // downwards, so the top margin is the page height less the plot's upper edge.
        const double dpi = 72.0 * size.width / (page.plot.x2 - page.plot.x1);
        const ran r = run(std::string(gs) + " -r" + std::to_string(dpi) + " -sOutputFile=" + quoted(png) + " " +
                          quoted(file));
        ASSERT_EQ(r.status, 0) << r.output;
        where = {page.plot.x1 * dpi / 72.0, (page.height - page.plot.y2) * dpi / 72.0, double(size.width),
                 double(size.height)};
        back = read_png(png);
        break;
      }
      case format::eps: {
        EXPECT_EQ(bytes.rfind("%!PS-Adobe-3.0 EPSF-3.0\n", 0), 0u);
        const auto declared = lines_starting(bytes, "%%BoundingBox:");
        ASSERT_EQ(declared.size(), 1u);
        box ours;
        ASSERT_TRUE(read_box(declared[0], ours)) << declared[0];
        if (drawn) {
          // The bbox device reports the ink on standard error, which run() joins to the output. It
          // also prints a high-resolution box, but that line starts differently and is not
          // counted.
          const ran bbox = run("gs -dSAFER -q -dNOPAUSE -dBATCH -sDEVICE=bbox " + quoted(file));
          const auto found = lines_starting(bbox.output, "%%BoundingBox:");
          ASSERT_EQ(found.size(), 1u) << bbox.output;
          box ink;
          ASSERT_TRUE(read_box(found[0], ink));
          // Ours holds the ink, and is tight about it.
          EXPECT_LE(ours.x1, ink.x1);
          EXPECT_LE(ours.y1, ink.y1);
          EXPECT_GE(ours.x2, ink.x2);
          EXPECT_GE(ours.y2, ink.y2);
          // Up to two points of slack on each side: with our edge at 10, ink starting at 12 passes
          // and ink starting at 13 fails.
          EXPECT_LE(ink.x1 - ours.x1, 2.0);
          EXPECT_LE(ink.y1 - ours.y1, 2.0);
          EXPECT_LE(ours.x2 - ink.x2, 2.0);
          EXPECT_LE(ours.y2 - ink.y2, 2.0);
        }
        const kit::hardcopy::page_layout page = kit::hardcopy::postscript_page(list().aspect);
        const double dpi = 72.0 * size.width / (page.plot.x2 - page.plot.x1);
        // The output is fixed to the window's size in pixels, so the picture is the plot alone
        // and, unlike for the PostScript page, the placement needs no margins.
        const ran r = run(std::string(gs) + " -r" + std::to_string(dpi) + " -g" + wh + " -sOutputFile=" + quoted(png) +
                          " " + quoted(file));
        ASSERT_EQ(r.status, 0) << r.output;
        back = read_png(png);
        break;
      }
      case format::svg: {
        const ran lint = run("xmllint --noout " + quoted(file));
        ASSERT_EQ(lint.status, 0) << lint.output;
        for (const char* attribute : {"width", "height", "viewBox"}) {
          // The element is matched by its local name because SVG elements lie in a namespace,
          // where a plain "svg" in the path would not match. A missing attribute gives an empty
          // string, printed as a lone newline.
          const ran value = run("xmllint --xpath \"string(/*[local-name()='svg']/@" + std::string(attribute) + ")\" " +
                                quoted(file));
          EXPECT_NE(value.output, "\n") << "the root svg has no " << attribute;
          if (std::string(attribute) == "viewBox") {
            EXPECT_EQ(value.output, "0 0 " + std::to_string(size.width) + " " + std::to_string(size.height) + "\n");
          }
        }
        // No size is given, so the file's own width and height decide the picture, and wrong ones
        // move the probes off their places.
        const ran r = run("rsvg-convert -o " + quoted(png) + " " + quoted(file));
        ASSERT_EQ(r.status, 0) << r.output;
        back = read_png(png);
        break;
      }
    }
  }
};

TEST_P(EveryFormat, IsReadAndRenderedBackAsTheScreenShowsIt) {
  const auto& [row, drawn] = GetParam();
  if (drawn) kitdemo::draw_sample_plot(pane);
  const fs::path file = dir / row.file;
  const fs::path reference = dir / "reference.png";
  if (drawn) {
    export_sample(row.driver, row.option, row.value, file);
    export_sample(6, 26, 3, reference);
  } else {
    // The same calls as export_sample makes, without the redraw between opening and closing the
    // hard copy.
    for (const auto& [name, driver, option, value] :
         {std::tuple{file, row.driver, row.option, row.value}, std::tuple{reference, 6, 26, 3}}) {
      kit::IGrHardCopySelect(1, driver);
      if (option != 0) kit::IGrHardCopyOptions(option, value);
      kit::IGrHardCopy(name.string());
      kit::IGrHardCopy("S");
    }
  }
  EXPECT_EQ(kit::WInfoError(1), kit::ErrNone);
  EXPECT_TRUE(user.boxes().empty());
  ASSERT_TRUE(fs::is_regular_file(file));

  std::vector<probe> probes;
  std::vector<region_probe> regions;
  if (drawn) {
    sample_probes(probes, regions);
    // Without this, a change to the sample plot could drop a probe unnoticed, and the fault it
    // catches would pass.
    for (const char* name : {"frame", "red bar", "blue bar", "marker ring", "clipped curve"})
      ASSERT_TRUE(std::any_of(probes.begin(), probes.end(), [&](const probe& p) { return p.name == name; }))
          << "the sample plot has changed: no probe " << name;
    ASSERT_EQ(regions.size(), 1u);
  } else {
    for (const kit::gfx::point& p : {kit::gfx::point{0.5, 0.5}, {0.02, 0.02}, {0.98, 0.98}, {0.3, 0.7}})
      probes.push_back({"background", p, hue::white, 0});
  }
  const kit::hardcopy::pixel_size size = kit::hardcopy::raster_size(list());
  // The probes are tried on the reference first, so that a failure here points to the probes or
  // the PNG export and not to the format under test. Comparing the text with "" prints the reason
  // when it fails.
  EXPECT_EQ(check_probes(read_png(reference), {0, 0, double(size.width), double(size.height)}, probes, regions), "")
      << "the probes do not fit the PNG";

  image back;
  placement where;
  read_back(row, file, drawn, back, where);
  // A fatal assertion in read_back leaves only that function, so the test has to stop here itself.
  if (HasFatalFailure()) return;
  ASSERT_FALSE(back.empty());
  // The vector formats are left out: their size was set when rendering, and the PostScript picture
  // is a whole page, larger than the plot.
  if (row.f == format::bmp || row.f == format::png || row.f == format::jpeg) {
    EXPECT_EQ(back.width, size.width);
    EXPECT_EQ(back.height, size.height);
  }
  EXPECT_EQ(check_probes(back, where, probes, regions), "") << "in " << dir;
}

INSTANTIATE_TEST_SUITE_P(HardCopy, EveryFormat,
                         ::testing::Combine(::testing::ValuesIn(formats), ::testing::Bool()),
                         [](const auto& info) {
                           // Gives names such as PNG_Drawn. They may hold only letters, digits and
                           // underscores, and must differ from case to case.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_Drawn" : "_NothingDrawn");
                         });

// The probes catch the faults they are there for: on the PNG turned upside
// down, with red and blue swapped, with the bars unfilled, or drawn without
// its clips, they fail.
TEST_F(HardcopyTest, ProbesRejectAFlippedASwappedAnUnfilledAndAnUnclippedPlot) {
  kitdemo::draw_sample_plot(pane);
  const fs::path file = dir / "plot.png";
  export_sample(6, 26, 3, file);
  const image good = read_png(file);
  ASSERT_FALSE(good.empty());
  std::vector<probe> probes;
  std::vector<region_probe> regions;
  sample_probes(probes, regions);
  const placement where{0, 0, double(good.width), double(good.height)};
  // The untouched picture has to pass, or the failures expected below would prove nothing.
  ASSERT_EQ(check_probes(good, where, probes, regions), "");

  // Each fault is made on its own copy, and the rows are taken from the good picture, so flipping
  // never reads a row already overwritten.
  image flipped = good, swapped = good, unfilled = good;
  for (int y = 0; y < good.height; ++y)
    std::copy_n(good.at(0, good.height - 1 - y), 3 * good.width, &flipped.rgb[3 * std::size_t(y) * good.width]);
  for (std::size_t i = 0; i < swapped.rgb.size(); i += 3) std::swap(swapped.rgb[i], swapped.rgb[i + 2]);
  // The bars' insides painted white.
  for (const probe& p : probes)
    if (p.name.find("bar") != std::string::npos) {
      // Whitens 11 by 11 pixels around the probe's place. The indices are not checked, so a bar's
      // probe must lie at least 5 pixels from the picture's edges.
      const kit::gfx::point c = where.pixel(p.at);
      for (int y = int(c.y) - 5; y <= int(c.y) + 5; ++y)
        for (int x = int(c.x) - 5; x <= int(c.x) + 5; ++x)
          std::fill_n(&unfilled.rgb[3 * (std::size_t(y) * good.width + x)], 3, 255);
    }
  EXPECT_NE(check_probes(flipped, where, probes, regions), "");
  EXPECT_NE(check_probes(swapped, where, probes, regions), "");
  EXPECT_NE(check_probes(unfilled, where, probes, regions), "");

  kit::gfx::display_list unclipped = list();
  for (kit::gfx::item& it : unclipped.items) it.clip = kit::gfx::whole_pane;
  std::string reason;
  ASSERT_TRUE(kit::hardcopy::write_file(unclipped, format::png, (dir / "unclipped.png").string(), reason)) << reason;
  // Looks for the name of the clip's own probe, since a failure of some other probe would not show
  // that a lost clip is noticed.
  EXPECT_NE(check_probes(read_png(dir / "unclipped.png"), where, probes, regions).find("clipped curve"),
            std::string::npos);
}

}  // namespace
