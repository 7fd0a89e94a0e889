// A print command for the tests: print_copy [--exit N] DEST FILE copies
// FILE, which must be private to its owner (mode 0600), to DEST. With
// --exit N it refuses instead: two lines on its error output, exit status N.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  int first = 1;
  if (argc >= 3 && std::string(argv[1]) == "--exit") {
    std::fprintf(stderr, "print_copy: the printer refused the job\nprint_copy: a second line\n");
    return std::atoi(argv[2]);
  }
  if (argc - first != 2) {
    std::fprintf(stderr, "usage: print_copy [--exit N] DEST FILE\n");
    return 2;
  }
  const char* dest = argv[first];
  const char* file = argv[first + 1];
  struct stat st {};
  if (::stat(file, &st) != 0) {
    std::fprintf(stderr, "print_copy: %s is missing\n", file);
    return 4;
  }
  if ((st.st_mode & 0777) != 0600) {
    std::fprintf(stderr, "print_copy: %s is not private (mode %o)\n", file, st.st_mode & 0777);
    return 5;
  }
  std::ifstream in(file, std::ios::binary);
  std::ofstream out(dest, std::ios::binary);
  out << in.rdbuf();
  return out.good() ? 0 : 6;
}
