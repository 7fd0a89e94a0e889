// The rows the estimation costs read, handed in by the estimation for the
// length of its run.
#include "eos_anneal.h"

namespace kalvor7 {

namespace {

sa_cost_rows rows_in_use;

}  // namespace

sa_cost_rows_scope::sa_cost_rows_scope(const sa_cost_rows& rows) : before_(rows_in_use) { rows_in_use = rows; }

sa_cost_rows_scope::~sa_cost_rows_scope() { rows_in_use = before_; }

const sa_cost_rows& sa_cost_rows_in_use() { return rows_in_use; }

}  // namespace kalvor7
