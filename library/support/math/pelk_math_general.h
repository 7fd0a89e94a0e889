// General mathematics: the module's error pair and tolerances, index sorts,
// LU decomposition and inversion, determinants, degree trigonometry, Debye
// functions, Bessel functions, the error function, integer arithmetic, cubic
// splines, the symmetric and Hermitian eigen-problems, tolerance tests,
// searches, vector helpers and metric products, triangular parts, the
// polynomial fit and the median. Arrays are indexed from 1 (pelk::array1, pelk::matrix1,
// column-major). One include line per topic header.
#ifndef PELK_MATH_GENERAL_H
#define PELK_MATH_GENERAL_H

#include "math_state.h"
#include "math_sort.h"
#include "math_linear.h"
#include "math_trig.h"
#include "math_debye.h"
#include "math_bessel.h"
#include "math_erf.h"
#include "math_integer.h"
#include "math_spline.h"
#include "math_eigen.h"
#include "math_determinant.h"
#include "math_compare.h"
#include "math_search.h"
#include "math_vector.h"
#include "math_triangular.h"
#include "math_polyfit.h"
#include "math_median.h"
#include "math_swap.h"
#include "math_lu.h"
#include "math_svd.h"
#include "math_integer_forms.h"
#include "math_text_sort.h"
#include "math_interpolation.h"

#endif
