// Counting sort of an index array by integer keys, and the sorting and
// partition of texts (compared byte by byte as unsigned values).
#ifndef PELK_MATH_TEXT_SORT_H
#define PELK_MATH_TEXT_SORT_H

#include <span>
#include <string>

namespace pelk_math_general {

// q(1..k) = p(1..k) ordered by ascending id(p(.)), equal keys in their order
// in p (a stable counting sort; over a key range above 2^24 values a stable
// comparison sort gives the same q in less memory). The range is taken over
// all of id. k <= 0 writes nothing. A p(i) outside 1..size(id), or a k beyond
// p or q, sets err_mathgen and writes nothing.
void in_sort(std::span<const int> id, int k, std::span<const int> p, std::span<int> q);

// Hoare partition about x = A(1): afterwards A(1..marker-1) <= x <=
// A(marker..n); both scans stop at texts equal to x. For n >= 1, marker is in
// 2..max(n, 2); an empty A gives marker 1.
void partition(std::span<std::string> a, int& marker);

// A in ascending order (equal texts are identical, so the order is unique).
void sort_strings(std::span<std::string> a);

}  // namespace pelk_math_general

#endif
