// SPDX-License-Identifier: MIT
// Three-by-three matrices of doubles, as the conversions between colour
// spaces and the simulations of colour vision use them.
#pragma once

#include <array>
#include <cstddef>

namespace tintora::linear {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

// m v
constexpr Vec3 Apply(const Mat3& m, const Vec3& v) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// a b
constexpr Mat3 Multiply(const Mat3& a, const Mat3& b) {
  Mat3 p{};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j)
      for (std::size_t k = 0; k < 3; ++k) p[i][j] += a[i][k] * b[k][j];
  return p;
}

// The inverse of m, which must not be singular.
constexpr Mat3 Inverse(const Mat3& m) {
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  Mat3 r{};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) {
      // The cofactor of m[j][i], by the cyclic rule.
      const std::size_t a = (j + 1) % 3, b = (j + 2) % 3, c = (i + 1) % 3, d = (i + 2) % 3;
      r[i][j] = (m[a][c] * m[b][d] - m[a][d] * m[b][c]) / det;
    }
  return r;
}

}  // namespace tintora::linear
