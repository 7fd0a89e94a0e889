/*
 * Two constant tables of field ids and formats are paired, index by index, with arrays of pointers
 * to the caller's floats, so one loop can write, read or disable a from/to/step triple.
 * export_conditions uses datamode to decide which triple is disabled and which receives a result.
 * The axis dialog uses none of this and only reads a radio group.
 */
#include "files/vumo_export_dialogs.h"

#include <array>

#include "kit.h"
#include "state/vumo_ids.h"
#include "state/vumo_parameters.h"

namespace kalvor7 {

namespace {

constexpr int FIELD_DISABLED = 0;  // WDialogFieldState

struct limit_field {
  int id;
  const char* format;
};
// The order from, to, step must match the pointer arrays built in export_conditions; cancelled
// also relies on index 2 being the step.
constexpr std::array<limit_field, 3> PRESSURE_FIELDS{{
    {ids::EXP_PMIN, "(F10.3)"}, {ids::EXP_PMAX, "(F10.3)"}, {ids::EXP_PSTEP, "(F10.4)"}}};
constexpr std::array<limit_field, 3> TEMPERATURE_FIELDS{{
    {ids::EXP_TMIN, "(F10.2)"}, {ids::EXP_TMAX, "(F10.2)"}, {ids::EXP_TSTEP, "(F10.3)"}}};

void put(const std::array<limit_field, 3>& fields, const std::array<float*, 3>& values) {
  for (std::size_t i = 0; i < fields.size(); ++i) kit::WDialogPutReal(fields[i].id, *values[i], fields[i].format);
}

// A field that does not read leaves its value as passed.
void get(const std::array<limit_field, 3>& fields, const std::array<float*, 3>& values) {
  for (std::size_t i = 0; i < fields.size(); ++i) kit::WDialogGetReal(fields[i].id, *values[i]);
}

void disable(const std::array<limit_field, 3>& fields) {
  for (const limit_field& f : fields) kit::WDialogFieldState(f.id, FIELD_DISABLED);
}

void cancelled(const std::array<float*, 3>& values) {
  *values[0] = 0.0f;
  *values[1] = 0.0f;
  *values[2] = -1.0f;
}

}  // namespace

void export_conditions(float& pmin, float& pmax, float& pstep, float& tmin, float& tmax, float& tstep) {
  const std::array<float*, 3> pressure{&pmin, &pmax, &pstep};
  const std::array<float*, 3> temperature{&tmin, &tmax, &tstep};
  // With any other datamode both flags stay false: the dialog still opens, with all six fields
  // enabled, but neither button changes a value.
  const bool wants_p = datamode == DATAMODE_PV || datamode == DATAMODE_PTV;
  const bool wants_t = datamode == DATAMODE_TV || datamode == DATAMODE_PTV;
  kit::WDialogLoad(ids::DLG_EXPORT_CONDITIONS);
  if (datamode == DATAMODE_TV) disable(PRESSURE_FIELDS);
  if (datamode == DATAMODE_PV) disable(TEMPERATURE_FIELDS);
  // Both triples are filled, so a disabled field still shows the caller's value.
  put(PRESSURE_FIELDS, pressure);
  put(TEMPERATURE_FIELDS, temperature);
  kit::WDialogShow(-1, -1, 0, kit::Modal);
  const bool ok = kit::WInfoDialog(1) == ids::BTN_OK;
  if (wants_p) (ok ? get(PRESSURE_FIELDS, pressure) : cancelled(pressure));
  if (wants_t) (ok ? get(TEMPERATURE_FIELDS, temperature) : cancelled(temperature));
  kit::WDialogUnload(ids::DLG_EXPORT_CONDITIONS);
}

int define_linear_eos() {
  int axis = 0;
  kit::WDialogLoad(ids::DLG_EOS_IMPORT);
  kit::WDialogShow(-1, -1, 0, kit::Modal);
  if (kit::WInfoDialog(1) == ids::BTN_OK) kit::WDialogGetRadioButton(ids::IMP_AXIS_A, axis);
  kit::WDialogUnload(ids::DLG_EOS_IMPORT);
  return axis;
}

}  // namespace kalvor7
