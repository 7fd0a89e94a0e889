// Fuzz target of the EoS parameter file reader: any bytes as the lines of a
// file. Beyond not crashing, whatever reads without an error must write out
// and read back without one, to the same models: a saved EoS always loads.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "pelk_eos.h"

namespace {

// The lines as the file reader gets them: split at line feeds, a final
// carriage return dropped, each cut to 1024 characters.
std::vector<std::string> split_lines(std::string_view data) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < data.size()) {
    std::size_t end = data.find('\n', start);
    if (end == std::string_view::npos) end = data.size();
    std::string line(data.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 1024) line.resize(1024);
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

[[noreturn]] void fail(const char* what, const pelk_eos::EOS_TYPE& eos) {
  std::fprintf(stderr, "round trip failed: %s (%s) for the EoS titled [%s]\n", what,
               pelk_eos::err_eos_mess.c_str(), eos.title.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pelk_eos;
  init_err_eos();
  EOS_LIST_TYPE list;
  read_eos_blocks(split_lines(std::string_view(reinterpret_cast<const char*>(data), size)), list);
  if (err_eos) return 0;
  for (const EOS_TYPE& eos : list.eos) {
    std::ostringstream out;
    write_eos_file(eos, out);
    init_err_eos();
    EOS_LIST_TYPE back;
    read_eos_blocks(split_lines(out.str()), back);
    if (err_eos) fail("the written block does not read", eos);
    if (back.n != 1) fail("the written block reads as several", eos);
    const EOS_TYPE& b = back.eos(1);
    const auto models = [](const EOS_TYPE& e) {
      return std::to_string(e.imodel) + " " + std::to_string(e.iorder) + " " + std::to_string(e.itherm) + " " +
             std::to_string(e.icross) + " " + std::to_string(e.itran) + " " + std::to_string(e.ishear) + " " +
             std::to_string(e.iangle) + " " + std::to_string(e.linear) + " " + std::to_string(e.iosc(1)) + " " +
             std::to_string(e.iosc(2)) + " [" + e.title + "]";
    };
    if (models(b) != models(eos)) {
      std::fprintf(stderr, "read:    %s\nwritten: %s\n", models(eos).c_str(), models(b).c_str());
      fail("the models or the title changed", eos);
    }
  }
  return 0;
}
