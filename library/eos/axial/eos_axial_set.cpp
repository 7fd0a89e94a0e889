// Building an axial set, its member states by crystal system, and the
// completeness checks.
#include <string>
#include <string_view>

#include "eos_axial.h"
#include "eos_axial_internal.h"
#include "eos_init.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {

using namespace axial_internal;

namespace {

// Width to which set_cell_types cuts the system name before writing it into each member EoS and
// the angle record.
constexpr std::size_t member_system_width = 20;

// The monoclinic unique axis from the unique letter, else from the letter in
// front of the first hyphen of the system ("Monoclinic b-unique"); left as it
// was when neither names one.
void find_unique_axis(EOS_CELL_TYPE& cell) {
  // An empty unique text gives an empty letter here, so control passes on to the system text.
  const std::string letter = pelk_string_utilities::u_case(std::string_view(cell.unique).substr(0, 1));
  static constexpr std::string_view abc = "ABC";
  if (letter.size() == 1 && abc.find(letter[0]) != std::string_view::npos) {
    cell.unique_axis = static_cast<int>(abc.find(letter[0])) + 1;
    return;
  }
  // "Monoclinic b-unique" has B in front of the hyphen, at position 1 in ABC, so the axis is 2.
  // Another character before the hyphen sets 0, which eos_cell_loaded_check reports as undefined;
  // without a hyphen the old value stays.
  const std::string sys = system_text(cell);
  const auto hyphen = sys.find('-');
  if (hyphen == std::string::npos || hyphen < 1) return;
  const auto pos = abc.find(sys[hyphen - 1]);
  cell.unique_axis = pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
}

// With exactly three of V, a, b, c loaded, the missing one follows from the
// other three.
void calculate_fourth(EOS_CELL_TYPE& cell) {
  auto& s = cell.loaded;
  // The sum works as a count because set_cell_types has just left each state as either none or
  // loaded. With V, a and c loaded it is 3 and b becomes calculated; with two or four loaded
  // nothing changes.
  if (s(0) + s(1) + s(2) + s(3) != 3) return;
  for (int i = 0; i <= 3; ++i) {
    if (s(i) == axial_none) {
      s(i) = axial_calculated;
      return;
    }
  }
}

// The a axis serves as master for b. The order matters: a is settled first, b is copied from it,
// and only then is the remaining member of V, a, c derived.
void uniaxial_rule(EOS_CELL_TYPE& cell) {
  auto& s = cell.loaded;
  // An EoS given for b alone moves to a, because member_eos looks up copied members in slot 1.
  if (s(1) == axial_none && s(2) == axial_loaded) {
    cell.eos(1) = cell.eos(2);
    s(1) = axial_loaded;
  }
  // Where both a and b were loaded, a wins and the record of b is overwritten.
  if (s(1) == axial_loaded) {
    cell.eos(2) = cell.eos(1);
    s(2) = axial_copy_a;
  }
  if (s(0) == axial_none && s(1) == axial_loaded && s(3) == axial_loaded) {
    s(0) = axial_calculated;
  } else if (s(0) != axial_none && s(1) == axial_none && s(0) == axial_loaded && s(3) == axial_loaded) {
    // b has no relation of its own in these systems, so it stays without EoS.
    s(1) = axial_calculated;
  } else if (s(0) != axial_none && s(1) != axial_none && s(3) == axial_none && s(0) == axial_loaded &&
             s(1) == axial_loaded) {
    s(3) = axial_calculated;
  }
}

void cubic_rule(EOS_CELL_TYPE& cell) {
  auto& s = cell.loaded;
  // An EoS on b, or failing that on c, replaces the one on a, so that the steps below need to look
  // only at V and a.
  if (s(2) == axial_loaded) {
    cell.eos(1) = cell.eos(2);
    s(1) = axial_loaded;
  } else if (s(3) == axial_loaded) {
    cell.eos(1) = cell.eos(3);
    s(1) = axial_loaded;
  }
  if (s(0) == axial_loaded) {
    // The volume wins: the axes follow from it even when one was loaded.
    s(1) = s(2) = s(3) = axial_calculated;
  } else if (s(1) == axial_loaded) {
    s(2) = s(3) = axial_copy_a;
    s(0) = axial_calculated;
    cell.eos(2) = cell.eos(1);
    cell.eos(3) = cell.eos(1);
  }
}

int count_in_state(const EOS_CELL_TYPE& cell, int last, int state) {
  int k = 0;
  for (int i = 0; i <= last; ++i)
    if (cell.loaded(i) == state) ++k;
  return k;
}

// Copied and calculated members pass as well as loaded ones: what counts is that each of V, a, b,
// c can be obtained.
bool vabc_loaded(const EOS_CELL_TYPE& cell) {
  for (int i = 0; i <= 3; ++i)
    if (cell.loaded(i) < 1) return false;
  return true;
}

}  // namespace

void init_eos_cell_type(EOS_CELL_TYPE& cell) {
  for (auto& e : cell.eos) init_eos_type(e);
  cell.system = "ORTHORHOMBIC";
  cell.n = 3;
  cell.unique.clear();
  cell.obtuse.fill(true);
  cell.unique_axis = 0;
  init_eos_type(cell.eosang);
  set_cell_types(cell);
}

// Rebuilds the states, flags and common record from the member EoS, so it has to run again after a
// change to a member, the system, the unique axis or the angle polynomial.
void set_cell_types(EOS_CELL_TYPE& cell) {
  // Three runs of seven flags, one per member: compressional model, thermal model, both. Member 3
  // uses places 3, 10 and 17.
  cell.pvt_flags.assign(21, 'N');
  cell.loaded.fill(axial_none);

  const std::string key = system_key(cell);
  const bool angles = cell.eosang.iangle >= 1;
  std::string_view list = "(a,b,c,V)";
  // n is the last member index looked at, not a count: 3 covers V, a, b, c and 6 adds the three
  // d-spacings. Records above n are ignored even when they hold an EoS.
  cell.n = 3;
  if (key == "TRIC") {
    cell.n = angles ? 3 : 6;
    list = angles ? "(a,b,c,V,Ang)" : "(a,b,c,d100,d010,d001,V)";
  } else if (key == "MONO") {
    if (angles) list = "(a,b,c,V,Ang)";
  } else if (key == "ISOT") {
    cell.n = 0;
    list = "V";
  }
  cell.input_list.assign(list);

  if (pelk_string_utilities::trim(cell.system).size() > 0) {
    const std::string member_system = cell.system.substr(0, member_system_width);
    for (auto& e : cell.eos) e.system = member_system;
    cell.eosang.system = member_system;
  }

  for (int i = 0; i <= cell.n; ++i)
    if (cell.eos(i).imodel != 0 || cell.eos(i).itherm != 0) cell.loaded(i) = axial_loaded;

  init_err_eos();

  if (key == "TRIC") {
    if (angles) calculate_fourth(cell);
  } else if (key == "MONO") {
    find_unique_axis(cell);
    if (angles) calculate_fourth(cell);
  } else if (key == "ORTH") {
    calculate_fourth(cell);
  } else if (uniaxial(key)) {
    uniaxial_rule(cell);
  } else if (cubic_like(key)) {
    cubic_rule(cell);
  }

  init_eos_type(cell.eos_common);
  for (int k = 0; k <= cell.n; ++k) {
    if (cell.loaded(k) == axial_loaded) {
      cell.eos_common = cell.eos(k);
      break;
    }
  }
  cell.eos_common.imodel = 1;
  cell.eos_common.itherm = 1;
  // In eos_common the two model numbers become plain yes/no marks: one loaded member lacking a
  // model is enough to set that mark to 0. Copied and calculated members are passed over and keep
  // their N flags.
  for (int k = 0; k <= cell.n; ++k) {
    if (cell.loaded(k) != axial_loaded) continue;
    const auto at = static_cast<std::size_t>(k);
    if (cell.eos(k).imodel != 0)
      cell.pvt_flags[at] = 'Y';
    else
      cell.eos_common.imodel = 0;
    if (cell.eos(k).itherm != 0)
      cell.pvt_flags[at + 7] = 'Y';
    else
      cell.eos_common.itherm = 0;
    if (cell.pvt_flags[at] == 'Y' && cell.pvt_flags[at + 7] == 'Y') cell.pvt_flags[at + 14] = 'Y';
  }
}

// The states are refreshed first, which is why the cell is not const. A general direction needs
// the complete set, whereas a single member needs only its own state.
void check_axis(EOS_CELL_TYPE& cell, const AXIS_TYPE& axis, bool& valid) {
  valid = true;
  set_cell_types(cell);
  if (member_index(axis.ieos)) {
    valid = cell.loaded(axis.ieos) > 0;
  } else if (axis.ieos == axial_general) {
    eos_cell_loaded_check(cell);
    if (warn_eos) valid = false;
  } else {
    valid = false;
  }
}

int principal_eos(const EOS_CELL_TYPE& cell, int ieos) {
  if ((ieos >= 0 && ieos <= 3) || ieos == axial_general) return ieos;
  if (ieos < 4 || ieos > 6) return -1;
  const std::string key = system_key(cell);
  // Here the plane normals lie along the cell axes, so index 5 (d010) becomes 2, the b axis.
  if (key == "ISOT" || key == "CUBI" || key == "TETR" || key == "ORTH") return ieos - 3;
  // With a and b at 120 degrees only d001 is parallel to an axis; the other two normals are
  // treated as general directions.
  if (key == "HEXA" || key == "TRIG") return ieos == 6 ? 3 : axial_general;
  // With b unique, index 5 gives 2, while 4 and 6 become general directions.
  if (key == "MONO") return ieos - 3 == cell.unique_axis ? cell.unique_axis : axial_general;
  if (key == "TRIC") return ieos;
  return 0;
}

bool isotropic_cell(const EOS_CELL_TYPE& cell) {
  const std::string sys = system_text(cell);
  return sys.find("ISOT") != std::string::npos || sys.find("CUB") != std::string::npos;
}

void eos_cell_loaded_check(const EOS_CELL_TYPE& cell) {
  static constexpr std::string_view too_many =
      "More than required EoS are loaded with angles: either delete angle polynomial or 1 EoS";
  static constexpr std::string_view triclinic_short =
      "Triclinic crystal system, but not enough EoS loaded to do calculations";
  // The flag is raised on entry and lowered only after the last check passes, so callers such as
  // check_axis read it as the result.
  warn_eos = true;
  const std::string key = system_key(cell);
  auto fail = [](std::string_view text) { set_warn_eos(text); };
  if (cubic_like(key)) {
    // Testing V is enough, since cubic_rule marks it calculated whenever an axis supplies the EoS.
    if (cell.loaded(0) == 0) return fail("No eos loaded for cubic system, so no calculations possible");
  } else if (key == "ORTH") {
    if (!vabc_loaded(cell))
      return fail("Orthorhombic crystal system, but not enough EoS loaded to do calculations");
  } else if (key == "TRIG" || key == "HEXA" || key == "TETR") {
    if (!vabc_loaded(cell)) return fail("Uniaxial crystal system, but not enough EoS loaded to do calculations");
  } else if (key == "MONO") {
    if (!vabc_loaded(cell))
      return fail("Monoclinic crystal system, but not enough EoS loaded to do calculations");
    if (cell.unique_axis == 0) return fail("Monoclinic crystal system, but unique axis not defined");
    // With the angles known, three of V, a, b, c fix the fourth, so four loaded EoS would
    // overdetermine the cell.
    if (cell.eosang.iangle >= 1 && count_in_state(cell, 3, axial_loaded) >= 4) return fail(too_many);
  } else if (key == "TRIC") {
    if (cell.eosang.iangle != 0) {
      const int direct = count_in_state(cell, 3, axial_loaded);
      if (direct >= 4) return fail(too_many);
      if (direct < 3) return fail(triclinic_short);
    } else {
      // Without an angle polynomial set_cell_types derives no triclinic member, so a sum of 7
      // means that all seven are loaded.
      int sum = 0;
      for (int i = 0; i <= 6; ++i) sum += cell.loaded(i);
      if (sum < 7) return fail(triclinic_short);
    }
  } else {
    return fail("Unrecognised Crystal System");
  }
  warn_eos = false;
}

}  // namespace pelk_eos
