// Row-echelon and Smith normal forms of integer matrices by exact row and
// column operations (pelk::matrix1<int>, 1-based, column by column).
#ifndef PELK_MATH_INTEGER_FORMS_H
#define PELK_MATH_INTEGER_FORMS_H

#include "pelk_numeric.h"

namespace pelk_math_general {

// M (n x m) replaced by a row-echelon form: each non-zero row begins with a
// positive pivot, zeros below each pivot, pivot columns increasing, zero rows
// last; entries above the pivots are not reduced. Each column is reduced
// Euclid's way: the non-zero entry of smallest magnitude (the first met of
// equal ones) becomes the pivot, truncated multiples of it are subtracted
// below, until the column is clear under the pivot. Intermediates are 64-bit:
// a value leaving the 32-bit range sets err_mathgen and stops the reduction
// with every element still in range (the matrix partly reduced).
void rowechelonformm(pelk::matrix1<int>& M);
// The same, with every row operation also done on T (n rows, any number of
// columns): T = I on entry gives T M(entry) = M(exit). A T without n rows
// sets err_mathgen and changes nothing.
void rowechelonformt(pelk::matrix1<int>& M, pelk::matrix1<int>& T);

// D = P M Q diagonal with non-negative entries, by row and column echelon
// passes in turn until D is diagonal; P (n x n) and Q (m x m) are
// unimodular. The diagonal is neither sorted nor made divisible. An overflow
// of 32 bits (or a count of passes far beyond any reachable one) sets
// err_mathgen; D, P and Q then hold the last pass's values.
void smithnormalform(const pelk::matrix1<int>& M, pelk::matrix1<int>& D, pelk::matrix1<int>& P,
                     pelk::matrix1<int>& Q);

}  // namespace pelk_math_general

#endif
