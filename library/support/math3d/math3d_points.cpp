// Mean point, circle and sphere centres, polyhedron volume and the plane
// through three points.
#include <algorithm>
#include <cmath>
#include <vector>

#include "math3d_internal.h"
#include "math3d_points.h"
#include "math_vector.h"

namespace pelk_math_3d {
namespace {

using internal::column_of;
using internal::dot;
using internal::minus;
using internal::row_of;
using internal::scaled;

void fail(std::string_view text) {
  err_math3d = true;
  err_math3d_mess = text;
}

float length(const vector3<float>& v) { return pelk_math_general::euclidean_norm(3, v.v); }

// Below these the centre of the points is not defined.
constexpr float centroid_floor = 1.0e-4f;
// A triple whose plane passes this close to the centre is no face. A vertex
// farther than face_slack times the polyhedron's size (its largest vertex
// distance from the centre) beyond a candidate plane makes it no face; one
// within that distance lies in the face. The band covers the float rounding
// of coplanar vertices, also when they sit far from the origin; a face bent
// by more is taken as its triangles, which is exact. Distances, not distances
// times h: near the centre the product would put every vertex in the plane.
constexpr float face_min_distance = 1.0e-5f;
constexpr float face_slack = 1.0e-4f;

// Solves w c = r by Cramer's rule; false when |det w| is at most the floor.
bool cramer(const mat3& w, const vector3<float>& r, vector3<float>& c) {
  const float det = determ_a_r(w);
  if (!(std::fabs(det) > centroid_floor)) return false;
  for (int k = 1; k <= 3; ++k) {
    mat3 wk = w;
    for (int i = 1; i <= 3; ++i) wk(i, k) = r(i);
    c(k) = determ_a_r(wk) / det;
  }
  return true;
}

const char* circle_centre(const pelk::matrix1<float>& x, vector3<float>& centre, vector3<float>& mean) {
  const vector3<float> p1 = column_of(x, 1), p2 = column_of(x, 2), p3 = column_of(x, 3);
  const vector3<float> u = minus(p2, p1), v = minus(p3, p1);
  const vector3<float> nn = cross_product(u, v);
  const float ln = length(nn);
  if (!(ln > centroid_floor)) return "Imposible to define a Plane with the three given points ";
  const vector3<float> nh = scaled(nn, 1.0f / ln);
  const float d1 = -dot(nh, p2);
  const float lu = length(u), lv = length(v);
  if (!(lu > centroid_floor) || !(lv > centroid_floor)) return "Check your points! Seems that two of them are equal";
  // The planes that bisect p1p2 and p1p3.
  const vector3<float> uh = scaled(u, 1.0f / lu), vh = scaled(v, 1.0f / lv);
  const vector3<float> mu{{p1(1) + u(1) / 2.0f, p1(2) + u(2) / 2.0f, p1(3) + u(3) / 2.0f}};
  const vector3<float> mv{{p1(1) + v(1) / 2.0f, p1(2) + v(2) / 2.0f, p1(3) + v(3) / 2.0f}};
  const float d2 = -dot(uh, mu), d3 = -dot(vh, mv);
  mat3 w;
  for (int k = 1; k <= 3; ++k) {
    w(1, k) = nh(k);
    w(2, k) = uh(k);
    w(3, k) = vh(k);
  }
  if (!cramer(w, vector3<float>{{-d1, -d2, -d3}}, centre)) return "Determinant is singular to calculate Centroid point";
  for (int k = 1; k <= 3; ++k) mean(k) = (p1(k) + p2(k) + p3(k)) / 3.0f;
  return nullptr;
}

// Centre of the least-squares sphere: with the sums of the coordinates and
// their second and third powers, the centred normal equations W c = b.
const char* sphere_centre(int n, const pelk::matrix1<float>& x, vector3<float>& centre, vector3<float>& mean) {
  float sx = 0, sy = 0, sz = 0, sxx = 0, syy = 0, szz = 0, sxy = 0, sxz = 0, syz = 0;
  float sxxx = 0, syyy = 0, szzz = 0, sxyy = 0, sxzz = 0, syxx = 0, syzz = 0, szxx = 0, szyy = 0;
  for (int i = 1; i <= n; ++i) {
    const float px = x(1, i), py = x(2, i), pz = x(3, i);
    const float xx = px * px, yy = py * py, zz = pz * pz;
    sx += px, sy += py, sz += pz;
    sxx += xx, syy += yy, szz += zz;
    sxy += px * py, sxz += px * pz, syz += py * pz;
    sxxx += xx * px, syyy += yy * py, szzz += zz * pz;
    sxyy += px * yy, sxzz += px * zz, syxx += py * xx;
    syzz += py * zz, szxx += pz * xx, szyy += pz * yy;
  }
  const float fn = static_cast<float>(n);
  const float r = sxx + syy + szz;
  mat3 w;
  w(1, 1) = sxx - sx * sx / fn;
  w(2, 2) = syy - sy * sy / fn;
  w(3, 3) = szz - sz * sz / fn;
  w(1, 2) = w(2, 1) = sxy - sx * sy / fn;
  w(1, 3) = w(3, 1) = sxz - sx * sz / fn;
  w(2, 3) = w(3, 2) = syz - sy * sz / fn;
  const vector3<float> b{{0.5f * (sxxx + sxyy + sxzz - sx * r / fn), 0.5f * (syxx + syyy + syzz - sy * r / fn),
                          0.5f * (szxx + szyy + szzz - sz * r / fn)}};
  if (!cramer(w, b, centre)) return "Determinant is singular to calculate Centroid point";
  mean = vector3<float>{{sx / fn, sy / fn, sz / fn}};
  return nullptr;
}

// True when some three of the points do not lie on one line.
bool spans_plane(const std::vector<vector3<float>>& p, const std::vector<int>& idx) {
  if (idx.size() < 3) return false;
  const vector3<float>& a = p[static_cast<std::size_t>(idx[0])];
  // b: the point farthest from a; then any point off the line ab.
  vector3<float> ab{};
  float best = 0.0f;
  for (int k : idx) {
    const vector3<float> q = minus(p[static_cast<std::size_t>(k)], a);
    if (dot(q, q) > best) best = dot(q, q), ab = q;
  }
  if (!(best > 0.0f)) return false;
  for (int k : idx) {
    const vector3<float> q = minus(p[static_cast<std::size_t>(k)], a);
    const vector3<float> c = cross_product(ab, q);
    if (std::sqrt(dot(c, c)) > internal::collinear_sine * std::sqrt(best) * std::sqrt(dot(q, q))) return true;
  }
  return false;
}

// Area of a face: the convex hull of its vertices in the plane of the unit
// normal nh (so that points on its edges or inside it, given as vertices,
// change nothing), by the shoelace sum over the hull.
float face_area(const std::vector<vector3<float>>& p, const std::vector<int>& face, const vector3<float>& nh) {
  // In-plane axes: e1 towards the vertex farthest from the first, e2 = nh x e1.
  const vector3<float>& o = p[static_cast<std::size_t>(face.front())];
  vector3<float> e1{};
  float best = 0.0f;
  for (int k : face) {
    const vector3<float> q = minus(p[static_cast<std::size_t>(k)], o);
    const float l = dot(q, q);
    if (l > best) best = l, e1 = q;
  }
  if (!(best > 0.0f)) return 0.0f;
  e1 = scaled(e1, 1.0f / std::sqrt(best));
  const vector3<float> e2 = cross_product(nh, e1);
  struct xy {
    float x, y;
  };
  std::vector<xy> pts;
  pts.reserve(face.size());
  for (int k : face) {
    const vector3<float> q = minus(p[static_cast<std::size_t>(k)], o);
    pts.push_back({dot(q, e1), dot(q, e2)});
  }
  // Monotone chain: lower then upper hull, collinear points dropped.
  std::sort(pts.begin(), pts.end(), [](const xy& a, const xy& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto turn = [](const xy& a, const xy& b, const xy& c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
  std::vector<xy> hull(2 * pts.size());
  std::size_t h = 0;
  for (std::size_t k = 0; k < pts.size(); ++k) {
    while (h >= 2 && turn(hull[h - 2], hull[h - 1], pts[k]) <= 0.0f) --h;
    hull[h++] = pts[k];
  }
  for (std::size_t k = pts.size() - 1, lower = h + 1; k-- > 0;) {
    while (h >= lower && turn(hull[h - 2], hull[h - 1], pts[k]) <= 0.0f) --h;
    hull[h++] = pts[k];
  }
  float twice = 0.0f;
  for (std::size_t k = 0; k + 1 < h; ++k) twice += hull[k].x * hull[k + 1].y - hull[k + 1].x * hull[k].y;
  return 0.5f * std::fabs(twice);
}

}  // namespace

void get_baricentre(int n, const pelk::matrix1<float>& x, vector3<float>& ba, const pelk::matrix1<float>* sx,
                    vector3<float>* sba) {
  init_err_math3d();
  if (sba) sba->fill(0.0f);
  ba.fill(0.0f);
  if (n < 1) {
    fail("Number of Points for Baricenter calculations was zero or negative!");
    return;
  }
  const float fn = static_cast<float>(n);
  for (int j = 1; j <= 3; ++j) {
    float s = 0.0f;
    for (int i = 1; i <= n; ++i) s += x(i, j);
    ba(j) = s / fn;
  }
  if (sx && sba)
    for (int j = 1; j <= 3; ++j) {
      float s = 0.0f;
      for (int i = 1; i <= n; ++i) s += std::fabs((*sx)(i, j));
      (*sba)(j) = s / fn;
    }
}

void get_centroid_coord(int n, const pelk::matrix1<float>& x, vector3<float>& centre, vector3<float>& mean) {
  init_err_math3d();
  centre.fill(0.0f);
  mean.fill(0.0f);
  const char* failure = n < 3    ? "Centroid calculation needs 3 vertives as minimum"
                        : n == 3 ? circle_centre(x, centre, mean)
                                 : sphere_centre(n, x, centre, mean);
  if (failure) {
    centre.fill(0.0f);
    mean.fill(0.0f);
    fail(failure);
  }
}

float polyhedron_volume(int n, const pelk::matrix1<float>& x, const vector3<float>& centre) {
  init_err_math3d();
  if (n < 4) {
    fail("The number of vertices for polyhedron volume is less than 4");
    return 0.0f;
  }
  const auto un = static_cast<std::size_t>(n);
  std::vector<vector3<float>> p(un);
  float size = 0.0f;
  for (int i = 1; i <= n; ++i) {
    p[static_cast<std::size_t>(i - 1)] = minus(row_of(x, i), centre);
    size = std::max(size, std::sqrt(dot(p[static_cast<std::size_t>(i - 1)], p[static_cast<std::size_t>(i - 1)])));
  }
  const float slack = face_slack * size;

  // Faces found so far, with a membership row each, and per vertex the faces
  // it belongs to. A triple inside one face is that face again, whatever the
  // rounding of its own plane.
  struct face_record {
    std::vector<int> vertices;
    vector3<float> nh;
    float h;
    float part;  // area * |h| / 3
  };
  std::vector<face_record> faces;
  std::vector<std::vector<char>> member;
  std::vector<std::vector<int>> faces_of(un);
  auto known = [&](int i, int j, int k) {
    for (int f : faces_of[static_cast<std::size_t>(i)])
      if (member[static_cast<std::size_t>(f)][static_cast<std::size_t>(j)] &&
          member[static_cast<std::size_t>(f)][static_cast<std::size_t>(k)])
        return true;
    return false;
  };
  auto join = [&](int f, int m) {
    if (member[static_cast<std::size_t>(f)][static_cast<std::size_t>(m)]) return;
    member[static_cast<std::size_t>(f)][static_cast<std::size_t>(m)] = 1;
    faces_of[static_cast<std::size_t>(m)].push_back(f);
    faces[static_cast<std::size_t>(f)].vertices.push_back(m);
  };
  // A recorded face sharing three vertices not on one line with the new one
  // lies in the same plane (within the slack): the two are one face.
  auto same_plane_face = [&](const std::vector<int>& vs) {
    for (int v : vs)
      for (int f : faces_of[static_cast<std::size_t>(v)]) {
        std::vector<int> shared;
        for (int m : vs)
          if (member[static_cast<std::size_t>(f)][static_cast<std::size_t>(m)]) shared.push_back(m);
        if (spans_plane(p, shared)) return f;
      }
    return -1;
  };

  float volume = 0.0f;
  std::vector<int> face;
  face.reserve(un);
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      for (int k = j + 1; k < n; ++k) {
        if (known(i, j, k)) continue;
        const vector3<float>& pi = p[static_cast<std::size_t>(i)];
        const vector3<float> u = minus(p[static_cast<std::size_t>(j)], pi);
        const vector3<float> v = minus(p[static_cast<std::size_t>(k)], pi);
        const vector3<float> nn = cross_product(u, v);
        const float ln = std::sqrt(dot(nn, nn));
        if (!(ln > internal::collinear_sine * std::sqrt(dot(u, u)) * std::sqrt(dot(v, v)))) continue;
        const vector3<float> nh = scaled(nn, 1.0f / ln);
        const float h = dot(pi, nh);
        if (!(std::fabs(h) >= face_min_distance)) continue;
        const float side = h > 0.0f ? 1.0f : -1.0f;
        face.assign({i, j, k});
        bool is_face = true;
        for (int m = 0; m < n && is_face; ++m) {
          if (m == i || m == j || m == k) continue;
          // Distance of vertex m from the plane, positive on the centre's side.
          const float t = dot(minus(pi, p[static_cast<std::size_t>(m)]), nh) * side;
          if (t < -slack)
            is_face = false;
          else if (std::fabs(t) < slack)
            face.push_back(m);
        }
        if (!is_face) continue;
        int f = same_plane_face(face);
        if (f < 0) {
          f = static_cast<int>(faces.size());
          faces.push_back({{}, nh, h, 0.0f});
          member.emplace_back(un, 0);
        }
        for (int m : face) join(f, m);
        face_record& rec = faces[static_cast<std::size_t>(f)];
        const float part = face_area(p, rec.vertices, rec.nh) * std::fabs(rec.h) / 3.0f;
        volume += part - rec.part;
        rec.part = part;
      }
  return volume;
}

void get_plane_from_3points(const vector3<float>& p1, const vector3<float>& p2, const vector3<float>& p3, float& a,
                            float& b, float& c, float& d) {
  init_err_math3d();
  a = b = c = d = 0.0f;
  const vector3<float> u = minus(p2, p1), v = minus(p3, p1);
  const vector3<float> nn = cross_product(u, v);
  const float ln = std::sqrt(dot(nn, nn));
  if (!(ln > internal::collinear_sine * std::sqrt(dot(u, u)) * std::sqrt(dot(v, v)))) {
    fail("Imposible to define a Plane with the three given points ");
    return;
  }
  a = nn(1) / ln;
  b = nn(2) / ln;
  c = nn(3) / ln;
  d = -(a * p2(1) + b * p2(2) + c * p2(3));
}

}  // namespace pelk_math_3d
