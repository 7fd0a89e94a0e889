// Stands in for the calculator in the launch tests: writes its arguments,
// each followed by a NUL, to <folder>/arguments and a copy of the file its
// first argument names to <folder>/eos, where <folder> is the value of
// KALVOR7_FAKE_CALCULATOR_RECORD. Exits 0 when both could be written.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  const char* folder = std::getenv("KALVOR7_FAKE_CALCULATOR_RECORD");
  if (folder == nullptr) return 2;
  const std::string record(folder);
  {
    std::ofstream out(record + "/arguments", std::ios::binary);
    for (int i = 1; i < argc; ++i) {
      out << argv[i];
      out.put('\0');
    }
  }
  if (argc < 2) return 3;
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) return 4;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream(record + "/eos", std::ios::binary) << text;
  return 0;
}
