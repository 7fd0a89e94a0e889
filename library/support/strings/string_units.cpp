// The unit table: numbers connected to the caller's streams, 6 being
// standard output.
#include <iostream>
#include <map>

#include "pelk_string_utilities.h"

namespace pelk_string_utilities {
namespace {

// The pointers do not own their streams: the caller keeps a stream alive while its unit is
// connected. A null pointer marks a direction the unit does not offer.
struct unit_streams {
  std::istream* in = nullptr;
  std::ostream* out = nullptr;
};

std::map<int, unit_streams>& units() {
  static std::map<int, unit_streams> table;
  return table;
}

bool connectable(int n) { return n >= 1 && n != standard_output_unit; }

bool connect(int n, std::istream* in, std::ostream* out) {
  if (!connectable(n)) return false;
  // The whole entry is replaced, so connecting an output to a number drops its earlier input; the
  // iostream overload sets both.
  units()[n] = unit_streams{in, out};
  return true;
}

constexpr int first_free_unit = 7, last_free_unit = 499;

}  // namespace

bool connect_unit(int n, std::istream& in) { return connect(n, &in, nullptr); }
bool connect_unit(int n, std::ostream& out) { return connect(n, nullptr, &out); }
bool connect_unit(int n, std::iostream& io) { return connect(n, &io, &io); }

void disconnect_unit(int n) { units().erase(n); }

std::ostream* unit_stream(int n) {
  if (n == standard_output_unit) return &std::cout;
  // Looking up with find adds no empty entry, which unit_connected would count as connected.
  const auto it = units().find(n);
  return it == units().end() ? nullptr : it->second.out;
}

std::istream* unit_input(int n) {
  const auto it = units().find(n);
  return it == units().end() ? nullptr : it->second.in;
}

bool unit_connected(int n) { return n == standard_output_unit || units().count(n) != 0; }

// The number is found but not reserved: until it is connected, the next call returns the same one.
void get_logunit(int& unit) {
  for (int n = first_free_unit; n <= last_free_unit; ++n)
    if (!unit_connected(n)) {
      unit = n;
      return;
    }
  unit = -1;
}

}  // namespace pelk_string_utilities
