// Crystal metrics: the cell record and everything built on it. One include
// line per topic header.
#ifndef PELK_CRYSTAL_METRICS_H
#define PELK_CRYSTAL_METRICS_H

#include "crystal_cell.h"
#include "crystal_family.h"
#include "crystal_metrics.h"
#include "crystal_tensor.h"
#include "crystal_strain.h"
#include "crystal_settings.h"
#include "crystal_det1_matrices.h"
#include "crystal_cell_io.h"
#include "crystal_niggli.h"
#include "crystal_twofold.h"
#include "crystal_conventional.h"

#endif
