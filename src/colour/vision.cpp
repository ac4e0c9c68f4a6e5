// SPDX-License-Identifier: MIT
#include "colour/vision.h"

#include <algorithm>

#include "colour/matrix3.h"

namespace tintora {

namespace {

using linear::Apply;
using linear::Inverse;
using linear::Mat3;
using linear::Multiply;
using linear::Vec3;

Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// ---- Full dichromacy: Brettel, Viénot and Mollon (1997) ----------------

// Linear sRGB to CIE XYZ (D65), IEC 61966-2-1.
constexpr Mat3 kSrgbToXyz{{{0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}}};
// XYZ to the cone responses of Smith and Pokorny (1975), as Viénot, Brettel
// and Mollon (1999) give the transform.
constexpr Mat3 kXyzToLms{{{0.15514, 0.54312, -0.03286}, {-0.15514, 0.45684, 0.03286}, {0, 0, 0.00801}}};
// The CIE 1931 2° colour-matching functions at the wavelengths that anchor
// the dichromats' half-planes: 475 and 575 nm for protanopes and
// deuteranopes, 485 and 660 nm for tritanopes.
constexpr Vec3 k475nm{0.1421, 0.1126, 1.0419};
constexpr Vec3 k575nm{0.8425, 0.9154, 0.0018};
constexpr Vec3 k485nm{0.05801, 0.1693, 0.6162};
constexpr Vec3 k660nm{0.1649, 0.0610, 0.0};

// A dichromat's two half-planes, each as one matrix on linear sRGB: the
// missing cone's response is replaced by the one that puts the colour on the
// half-plane through the neutral axis (the display's white) and an anchor.
// The first matrix applies where separator · colour >= 0, the other elsewhere.
struct Dichromat {
  Mat3 wing[2];
  Vec3 separator;
};

Dichromat MakeDichromat(std::size_t missing, const Vec3& anchor0Xyz, const Vec3& anchor1Xyz) {
  const Mat3 rgbToLms = Multiply(kXyzToLms, kSrgbToXyz);
  const Mat3 lmsToRgb = Inverse(rgbToLms);
  const Vec3 white = Apply(rgbToLms, {1, 1, 1});
  const Vec3 anchors[2] = {Apply(kXyzToLms, anchor0Xyz), Apply(kXyzToLms, anchor1Xyz)};

  Dichromat d;
  for (std::size_t i = 0; i < 2; ++i) {
    const Vec3 normal = Cross(white, anchors[i]);
    Mat3 projection{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    for (std::size_t k = 0; k < 3; ++k) projection[missing][k] = k == missing ? 0 : -normal[k] / normal[missing];
    d.wing[i] = Multiply(lmsToRgb, Multiply(projection, rgbToLms));
  }
  // Which side of the neutral axis a colour lies on, seen in the plane of the
  // two cones that remain (j, k): the sign of Q_k W_j - Q_j W_k.
  const std::size_t j = missing == 0 ? 1 : 0, k = missing == 2 ? 1 : 2;
  Vec3 side{};
  side[j] = -white[k];
  side[k] = white[j];
  const double anchor0Side = side[j] * anchors[0][j] + side[k] * anchors[0][k];
  for (std::size_t c = 0; c < 3; ++c) {
    double s = 0;
    for (std::size_t i = 0; i < 3; ++i) s += side[i] * rgbToLms[i][c];
    d.separator[c] = anchor0Side < 0 ? -s : s;
  }
  return d;
}

struct Dichromats {
  Dichromat protan = MakeDichromat(0, k475nm, k575nm);
  Dichromat deutan = MakeDichromat(1, k475nm, k575nm);
  Dichromat tritan = MakeDichromat(2, k485nm, k660nm);
};

const Dichromats& TheDichromats() {
  static const Dichromats d;
  return d;
}

Vec3 SimulateDichromat(const Dichromat& d, const Vec3& rgb) {
  const double side = d.separator[0] * rgb[0] + d.separator[1] * rgb[1] + d.separator[2] * rgb[2];
  return Apply(d.wing[side >= 0 ? 0 : 1], rgb);
}

// ---- Anomalous trichromacy: Machado, Oliveira and Fernandes (2009) -----

// The published matrices on linear RGB for severities 0.0, 0.1, ..., 1.0.
using Table = std::array<Mat3, 11>;
constexpr Mat3 kIdentity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

constexpr Table kProtanomaly{{
    kIdentity,
    {{{0.856167, 0.182038, -0.038205}, {0.029342, 0.955115, 0.015544}, {-0.002880, -0.001563, 1.004443}}},
    {{{0.734766, 0.334872, -0.069637}, {0.051840, 0.919198, 0.028963}, {-0.004928, -0.004209, 1.009137}}},
    {{{0.630323, 0.465641, -0.095964}, {0.069181, 0.890046, 0.040773}, {-0.006308, -0.007724, 1.014032}}},
    {{{0.539009, 0.579343, -0.118352}, {0.082546, 0.866121, 0.051332}, {-0.007136, -0.011959, 1.019095}}},
    {{{0.458064, 0.679578, -0.137642}, {0.092785, 0.846313, 0.060902}, {-0.007494, -0.016807, 1.024301}}},
    {{{0.385450, 0.769005, -0.154455}, {0.100526, 0.829802, 0.069673}, {-0.007442, -0.022190, 1.029632}}},
    {{{0.319627, 0.849633, -0.169261}, {0.106241, 0.815969, 0.077790}, {-0.007025, -0.028051, 1.035076}}},
    {{{0.259411, 0.923008, -0.182420}, {0.110296, 0.804340, 0.085364}, {-0.006276, -0.034346, 1.040622}}},
    {{{0.203876, 0.990338, -0.194214}, {0.112975, 0.794542, 0.092483}, {-0.005222, -0.041043, 1.046265}}},
    {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}},
}};

constexpr Table kDeuteranomaly{{
    kIdentity,
    {{{0.866435, 0.177704, -0.044139}, {0.049567, 0.939063, 0.011370}, {-0.003453, 0.007233, 0.996220}}},
    {{{0.760729, 0.319078, -0.079807}, {0.090568, 0.889315, 0.020117}, {-0.006027, 0.013325, 0.992702}}},
    {{{0.675425, 0.433850, -0.109275}, {0.125303, 0.847755, 0.026942}, {-0.007950, 0.018572, 0.989378}}},
    {{{0.605511, 0.528560, -0.134071}, {0.155318, 0.812366, 0.032316}, {-0.009376, 0.023176, 0.986200}}},
    {{{0.547494, 0.607765, -0.155259}, {0.181692, 0.781742, 0.036566}, {-0.010410, 0.027275, 0.983136}}},
    {{{0.498864, 0.674741, -0.173604}, {0.205199, 0.754872, 0.039929}, {-0.011131, 0.030969, 0.980162}}},
    {{{0.457771, 0.731899, -0.189670}, {0.226409, 0.731012, 0.042579}, {-0.011595, 0.034333, 0.977261}}},
    {{{0.422823, 0.781057, -0.203881}, {0.245752, 0.709602, 0.044646}, {-0.011843, 0.037423, 0.974421}}},
    {{{0.392952, 0.823610, -0.216562}, {0.263559, 0.690210, 0.046232}, {-0.011910, 0.040281, 0.971630}}},
    {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}},
}};

constexpr Table kTritanomaly{{
    kIdentity,
    {{{0.926670, 0.092514, -0.019184}, {0.021191, 0.964503, 0.014306}, {0.008437, 0.054813, 0.936750}}},
    {{{0.895720, 0.133330, -0.029050}, {0.029997, 0.945400, 0.024603}, {0.013027, 0.104707, 0.882266}}},
    {{{0.905871, 0.127791, -0.033662}, {0.026856, 0.941251, 0.031893}, {0.013410, 0.148296, 0.838294}}},
    {{{0.948035, 0.089490, -0.037526}, {0.014364, 0.946792, 0.038844}, {0.010853, 0.193991, 0.795156}}},
    {{{1.017277, 0.027029, -0.044306}, {-0.006113, 0.958479, 0.047634}, {0.006379, 0.248708, 0.744913}}},
    {{{1.104996, -0.046633, -0.058363}, {-0.032137, 0.971635, 0.060503}, {0.001336, 0.317922, 0.680742}}},
    {{{1.193214, -0.109812, -0.083402}, {-0.058496, 0.979410, 0.079086}, {-0.002346, 0.403492, 0.598854}}},
    {{{1.257728, -0.139648, -0.118081}, {-0.078003, 0.975409, 0.102594}, {-0.003316, 0.501214, 0.502102}}},
    {{{1.278864, -0.125333, -0.153531}, {-0.084748, 0.957674, 0.127074}, {-0.000989, 0.601151, 0.399838}}},
    {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}},
}};

// The matrix at a severity in per cent: linear between the two tabulated
// severities around it (exactly the table at multiples of 10 %).
Mat3 AnomalyMatrix(const Table& table, int percent) {
  percent = std::clamp(percent, 0, 100);
  const auto below = static_cast<std::size_t>(percent / 10);
  if (percent % 10 == 0) return table[below];
  const double t = (percent % 10) / 10.0;
  Mat3 m;
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) m[i][j] = (1 - t) * table[below][i][j] + t * table[below + 1][i][j];
  return m;
}

}  // namespace

bool HasSeverity(Vision kind) {
  return kind == Vision::Protanomaly || kind == Vision::Deuteranomaly || kind == Vision::Tritanomaly;
}

std::string VisionName(Vision kind) {
  switch (kind) {
    case Vision::Normal: return "normal vision";
    case Vision::Protanopia: return "protanopia";
    case Vision::Deuteranopia: return "deuteranopia";
    case Vision::Tritanopia: return "tritanopia";
    case Vision::Protanomaly: return "protanomaly";
    case Vision::Deuteranomaly: return "deuteranomaly";
    case Vision::Tritanomaly: return "tritanomaly";
    case Vision::Achromatopsia: return "achromatopsia";
  }
  return "normal vision";
}

std::string ViewName(const VisionView& view) {
  std::string name = VisionName(view.kind);
  if (HasSeverity(view.kind)) name += " at " + std::to_string(std::clamp(view.severity, 0, 100)) + "%";
  return name;
}

LinearRgb SimulateLinear(const LinearRgb& colour, const VisionView& view) {
  const Vec3 rgb{colour.r, colour.g, colour.b};
  Vec3 seen = rgb;
  switch (view.kind) {
    case Vision::Normal: break;
    case Vision::Protanopia: seen = SimulateDichromat(TheDichromats().protan, rgb); break;
    case Vision::Deuteranopia: seen = SimulateDichromat(TheDichromats().deutan, rgb); break;
    case Vision::Tritanopia: seen = SimulateDichromat(TheDichromats().tritan, rgb); break;
    case Vision::Protanomaly: seen = Apply(AnomalyMatrix(kProtanomaly, view.severity), rgb); break;
    case Vision::Deuteranomaly: seen = Apply(AnomalyMatrix(kDeuteranomaly, view.severity), rgb); break;
    case Vision::Tritanomaly: seen = Apply(AnomalyMatrix(kTritanomaly, view.severity), rgb); break;
    case Vision::Achromatopsia: {
      // WCAG's relative luminance, as a grey of that luminance.
      const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
      seen = {y, y, y};
      break;
    }
  }
  return {seen[0], seen[1], seen[2]};
}

Rgb Simulate(const Rgb& colour, const VisionView& view) {
  if (view.kind == Vision::Normal) return colour;
  return FromLinearRounded(SimulateLinear(ToLinear(colour), view));
}

}  // namespace tintora
