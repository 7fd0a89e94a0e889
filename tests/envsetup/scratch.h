// A fresh folder per test for the set-up tool's files, removed afterwards, and
// byte-exact file helpers.
#ifndef KALVOR7_TESTS_ENVSETUP_SCRATCH_H
#define KALVOR7_TESTS_ENVSETUP_SCRATCH_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace envsetup_test {

namespace fs = std::filesystem;

class scratch_folder {
 public:
  scratch_folder() {
    std::string pattern = (fs::temp_directory_path() / "k7_envsetup_XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~scratch_folder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  scratch_folder(const scratch_folder&) = delete;
  scratch_folder& operator=(const scratch_folder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

inline std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const fs::path& p, std::string_view body) {
  std::ofstream(p, std::ios::binary) << body;
}

// The five lines the tool appends to a start-up file, spelled out here rather
// than taken from the program.
inline constexpr std::string_view expected_block =
    "### Kalvor7 ###\nKALVOR7=/Applications/Kalvor7\nPATH=$PATH:$KALVOR7\n"
    "export PATH KALVOR7\n###############\n";

inline constexpr std::string_view all_font_lines =
    "Wint*xftName: Verdana\n"
    "Wint*xftSize: 8\n"
    "Wint*xftNameMenu: Bitstream Vera Sans\n"
    "Wint*xftSizeMenu: 8\n"
    "Wint*xftNameStatus: Bitstream Vera Sans\n"
    "Wint*xftSizeStatus: 8\n";

}  // namespace envsetup_test

#endif
