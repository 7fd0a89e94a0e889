// Writes argv[2..] to the file argv[1], each argument followed by a NUL. It
// first sleeps a little and writes through a temporary file renamed at the
// end, so a caller that did not wait finds no file.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const std::string target = argv[1];
  const std::string tmp = target + ".part";
  {
    std::ofstream out(tmp, std::ios::binary);
    for (int i = 2; i < argc; ++i) {
      out << argv[i];
      out.put('\0');
    }
  }
  if (std::rename(tmp.c_str(), target.c_str()) != 0) return 3;
  return argc - 2;  // the exit status tells the caller how many arguments arrived
}
