// The EoS engine: records, model set-up, P-V-T physics, checks, files and
// reports. One include line per topic header.
#ifndef PELK_EOS_H
#define PELK_EOS_H

#include "eos_types.h"
#include "eos_init.h"
#include "eos_names.h"
#include "eos_vec.h"
#include "eos_pressure.h"
#include "eos_thermal.h"
#include "eos_lists.h"
#include "eos_file.h"
#include "eos_file_values.h"
#include "eos_datafile.h"
#include "eos_text_file.h"
#include "eos_report.h"
#include "eos_derivs.h"
#include "eos_checks.h"
#include "eos_esd.h"
#include "eos_moduli.h"
#include "eos_heat.h"
#include "eos_strain.h"
#include "eos_temperature.h"
#include "eos_axial.h"

#endif
