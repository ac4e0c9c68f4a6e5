// SPDX-License-Identifier: MIT
#include "colour/colourspaces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "colour/matrix3.h"
#include "colour/oklab.h"

namespace tintora {

namespace {

using linear::Apply;
using linear::Mat3;
using linear::Vec3;

// The published matrices of CSS Color 4 (linear RGB to XYZ of the space's own
// white, and back; sRGB's and OKLab's are in oklab.h), and the Bradford
// adaptation between D50 and D65.
constexpr Mat3 kP3ToXyz{{{0.4865709486482162, 0.26566769316909306, 0.1982172852343625},
                        {0.2289745640697488, 0.6917385218365064, 0.079286914093745},
                        {0.0, 0.04511338185890264, 1.043944368900976}}};
// Has to stay the inverse of kP3ToXyz: ToXyz uses one and FromXyz the other, so changing a single
// matrix of a pair makes colours drift on every round trip.
constexpr Mat3 kXyzToP3{{{2.493496911941425, -0.9313836179191239, -0.40271078445071684},
                        {-0.8294889695615747, 1.7626640603183463, 0.023624685841943577},
                        {0.03584583024378447, -0.07617238926804182, 0.9568845240076872}}};
constexpr Mat3 kA98ToXyz{{{0.5766690429101305, 0.1855582379065463, 0.1882286462349947},
                         {0.29734497525053605, 0.6273635662554661, 0.07529145849399788},
                         {0.02703136138641234, 0.07068885253582723, 0.9913375368376388}}};
constexpr Mat3 kXyzToA98{{{2.0415879038107465, -0.5650069742788596, -0.34473135077832956},
                         {-0.9692436362808795, 1.8759675015077202, 0.04155505740717557},
                         {0.013444280632031142, -0.11836239223101838, 1.0151749943912054}}};
// This pair is relative to D50, unlike the other RGB matrices here, so ProPhoto needs a further
// step through kD50ToD65 or kD65ToD50 to meet the D65 values that ToXyz and FromXyz exchange.
constexpr Mat3 kProPhotoToXyzD50{{{0.7977666449006423, 0.13518129740053308, 0.0313477341283922},
                                 {0.2880748288194013, 0.711835234241873, 0.00008993693872564},
                                 {0.0, 0.0, 0.8251046025104602}}};
constexpr Mat3 kXyzD50ToProPhoto{{{1.3457868816471583, -0.25557208737979464, -0.05110186497554526},
                                 {-0.5446307051249019, 1.5082477428451468, 0.02052744743642139},
                                 {0.0, 0.0, 1.2119675456389452}}};
constexpr Mat3 kRec2020ToXyz{{{0.6369580483012914, 0.14461690358620832, 0.1688809751641721},
                             {0.2627002120112671, 0.6779980715188708, 0.05930171646986196},
                             {0.0, 0.028072693049087428, 1.060985057710791}}};
constexpr Mat3 kXyzToRec2020{{{1.716651187971268, -0.355670783776392, -0.25336628137366},
                             {-0.666684351832489, 1.616481236634939, 0.0157685458139111},
                             {0.017639857445311, -0.042770613257809, 0.942103121235474}}};
constexpr Mat3 kD65ToD50{{{1.0479297925449969, 0.022946870601609652, -0.05019226628920524},
                         {0.02962780877005599, 0.9904344267538799, -0.017073799063418826},
                         {-0.009243040646204504, 0.015055191490298152, 0.7518742814281371}}};
constexpr Mat3 kD50ToD65{{{0.955473421488075, -0.02309845494876471, 0.06325924320057072},
                         {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
                         {0.012314014864481998, -0.020507649298898964, 1.330365926242124}}};
// The D50 white of CIE Lab, and its constants.
constexpr Vec3 kD50White{0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};
// These are (6/29)^3 and (29/3)^3. Their product is 8, the lightness at which Lab's straight
// segment and its cube curve meet, so both must change together or the curve gets a step.
constexpr double kLabEpsilon = 216.0 / 24389.0;
constexpr double kLabKappa = 24389.0 / 27.0;

// Applies a transfer function to each channel separately. Decoding must come before a matrix and
// encoding after it, since the matrices hold only for linear light.
template <typename F>
Vec3 Each(const Vec3& v, F f) {
  return {f(v[0]), f(v[1]), f(v[2])};
}

// Transfer functions, extended to negative values by symmetry (sRGB's is
// in oklab.h).
double A98Decode(double v) { return std::copysign(std::pow(std::abs(v), 563.0 / 256.0), v); }
// The exponent is the reciprocal of A98Decode's. The power is taken of the magnitude and the sign
// restored, because pow of a negative base with a fractional exponent gives NaN.
double A98Encode(double v) { return std::copysign(std::pow(std::abs(v), 256.0 / 563.0), v); }
// The straight part near zero joins the curve exactly: at 16/512 the line gives 1/512, and
// (1/32)^1.8 is 1/512 too. Dividing v rather than a keeps the sign.
double ProPhotoDecode(double v) {
  const double a = std::abs(v);
  return a <= 16.0 / 512.0 ? v / 16 : std::copysign(std::pow(a, 1.8), v);
}
// The inverse of ProPhotoDecode, so its threshold is the decoded one: 1/512 here corresponds to
// 16/512 there.
double ProPhotoEncode(double v) {
  const double a = std::abs(v);
  return a >= 1.0 / 512.0 ? std::copysign(std::pow(a, 1 / 1.8), v) : v * 16;
}
double Rec2020Decode(double v) { return std::copysign(std::pow(std::abs(v), 2.4), v); }
double Rec2020Encode(double v) { return std::copysign(std::pow(std::abs(v), 1 / 2.4), v); }

constexpr double kDegree = std::numbers::pi / 180;

// A missing hue counts as 0 degrees and a negative chroma as 0, so the latter yields a grey
// instead of a colour of the opposite hue.
Vec3 PolarToRect(const Vec3& lch) {
  const double h = std::isnan(lch[2]) ? 0 : lch[2];
  const double c = std::max(lch[1], 0.0);
  return {lch[0], c * std::cos(h * kDegree), c * std::sin(h * kDegree)};
}

// Brings an angle into 0 up to but not including 360: -30 becomes 330 and 725 becomes 5. The last
// test is needed because a tiny negative remainder plus 360 rounds to exactly 360.
double NormalHue(double h) {
  h = std::fmod(h, 360);
  if (h < 0) h += 360;
  return h >= 360 ? 0 : h;
}

// Rectangular to polar; a colour whose a and b are both within `epsilon` of
// zero is achromatic, with no hue.
Vec3 RectToPolar(const Vec3& lab, double epsilon) {
  // Rounding leaves small residues in a and b of a grey, and atan2 would turn them into an
  // arbitrary hue. Chroma is set to exactly 0 along with the missing hue.
  if (std::abs(lab[1]) < epsilon && std::abs(lab[2]) < epsilon) return {lab[0], 0, NAN};
  return {lab[0], std::hypot(lab[1], lab[2]), NormalHue(std::atan2(lab[2], lab[1]) / kDegree)};
}

// Expects saturation and lightness to be numbers; only the hue may be NaN, and it then counts as
// 0. The callers replace the other missing coordinates first.
Vec3 HslToSrgb(const Vec3& hsl) {
  const double h = NormalHue(std::isnan(hsl[0]) ? 0 : hsl[0]);
  const double s = hsl[1] / 100, l = hsl[2] / 100;
  // Each channel is the same trapezoid wave over the hue circle, counted in twelfths and shifted
  // by n. For hue 0, saturation 100 and lightness 50, a is 0.5: f(0) has k = 0 and gives 0.5 + 0.5
  // = 1, while f(8) and f(4) give 0, which is red.
  const auto f = [&](double n) {
    const double k = std::fmod(n + h / 30, 12);
    const double a = s * std::min(l, 1 - l);
    return l - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
  };
  return {f(0), f(8), f(4)};
}

Vec3 SrgbToHsl(const Vec3& rgb) {
  const double max = std::max({rgb[0], rgb[1], rgb[2]}), min = std::min({rgb[0], rgb[1], rgb[2]});
  const double l = (max + min) / 2, d = max - min;
  // Equal channels leave these values as they are: no hue and no saturation.
  double h = NAN, s = 0;
  if (d != 0) {
    // With channels outside 0 to 1, lightness can be exactly 0 or 1 while the channels differ, as
    // in (-0.5, 0, 0.5); the divisor would then be zero.
    s = (l == 0 || l == 1) ? 0 : (max - l) / std::min(l, 1 - l);
    if (max == rgb[0])
      h = (rgb[1] - rgb[2]) / d + (rgb[1] < rgb[2] ? 6 : 0);
    else if (max == rgb[1])
      h = (rgb[2] - rgb[0]) / d + 2;
    else
      h = (rgb[0] - rgb[1]) / d + 4;
    // So far h counts sixths of the circle. For (1, 0, 0.5) the red branch gives -0.5 + 6 = 5.5,
    // hence 330 degrees.
    h *= 60;
  }
  // Far outside the gamut saturation can come out negative: the same colour
  // has the opposite hue and a positive saturation.
  if (s < 0) {
    // For (1.5, 1, 1) lightness is 1.25 and the saturation 0.25 / -0.25 = -1, so hue 0 becomes 180
    // with saturation 1. HslToSrgb turns that back into the same channels.
    h += 180;
    s = -s;
  }
  if (!std::isnan(h)) h = NormalHue(h);
  return {h, s * 100, l * 100};
}

Vec3 HwbToSrgb(const Vec3& hwb) {
  double w = hwb[1] / 100, b = hwb[2] / 100;
  // Whiteness and blackness that fill or exceed the whole leave no room for the hue, so only their
  // proportion counts: 60 and 60 give a grey of 0.5. Without this, 1 - w - b below would turn
  // negative and invert the hue.
  if (w + b >= 1) {
    const double grey = w / (w + b);
    return {grey, grey, grey};
  }
  Vec3 rgb = HslToSrgb({hwb[0], 100, 50});
  // Squeezes the pure hue's range of 0 to 1 into w to 1 - b: with whiteness 20 and blackness 30, a
  // channel at 0 becomes 0.2 and one at 1 becomes 0.7.
  for (double& v : rgb) v = v * (1 - w - b) + w;
  return rgb;
}

Vec3 SrgbToHwb(const Vec3& rgb) {
  const Vec3 hsl = SrgbToHsl(rgb);
  const double white = std::min({rgb[0], rgb[1], rgb[2]});
  const double black = 1 - std::max({rgb[0], rgb[1], rgb[2]});
  return {hsl[0], white * 100, black * 100};
}

// Undoes XyzD50ToLab: f1 comes from lightness alone, and a and b are offsets from it towards X and
// Z. Each coordinate picks the cube or the straight segment on its own, so a dark colour may use
// both.
Vec3 LabToXyzD50(const Vec3& lab) {
  const double f1 = (lab[0] + 16) / 116;
  const double f0 = lab[1] / 500 + f1;
  const double f2 = f1 - lab[2] / 200;
  const double x = f0 * f0 * f0 > kLabEpsilon ? f0 * f0 * f0 : (116 * f0 - 16) / kLabKappa;
  // The limit is a lightness of 8. For 50, f1 is 66 / 116, about 0.569, and its cube gives a Y of
  // about 0.184.
  const double y = lab[0] > kLabKappa * kLabEpsilon ? f1 * f1 * f1 : lab[0] / kLabKappa;
  const double z = f2 * f2 * f2 > kLabEpsilon ? f2 * f2 * f2 : (116 * f2 - 16) / kLabKappa;
  return {x * kD50White[0], y * kD50White[1], z * kD50White[2]};
}

Vec3 XyzD50ToLab(const Vec3& xyz) {
  Vec3 f;
  for (int i = 0; i < 3; ++i) {
    const double v = xyz[static_cast<std::size_t>(i)] / kD50White[static_cast<std::size_t>(i)];
    // Both branches give 6/29 at the limit, so the curve has no jump. The white point gives 1 for
    // all three, hence lightness 100 with a and b at 0.
    f[static_cast<std::size_t>(i)] = v > kLabEpsilon ? std::cbrt(v) : (kLabKappa * v + 16) / 116;
  }
  return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

// First half of the general conversion: any space to XYZ under D65. It works on its own copy of
// the coordinates, so the caller's missing ones survive for ConvertForMixing to look at.
Vec3 ToXyz(ColourSpace space, Vec3 c) {
  for (double& v : c)
    if (std::isnan(v)) v = 0;
  switch (space) {
    case ColourSpace::Srgb:
      return Apply(kSrgbToXyz, Each(c, SrgbDecode));
    case ColourSpace::SrgbLinear:
      return Apply(kSrgbToXyz, c);
    case ColourSpace::DisplayP3:
      return Apply(kP3ToXyz, Each(c, SrgbDecode));
    case ColourSpace::A98Rgb:
      return Apply(kA98ToXyz, Each(c, A98Decode));
    case ColourSpace::ProPhotoRgb:
      // The matrices do not commute: the channels must reach XYZ under D50 before the adaptation
      // to D65 is applied. FromXyz takes the same steps in reverse.
      return Apply(kD50ToD65, Apply(kProPhotoToXyzD50, Each(c, ProPhotoDecode)));
    case ColourSpace::Rec2020:
      return Apply(kRec2020ToXyz, Each(c, Rec2020Decode));
    case ColourSpace::XyzD50:
      return Apply(kD50ToD65, c);
    case ColourSpace::XyzD65:
      return c;
    case ColourSpace::Lab:
      return Apply(kD50ToD65, LabToXyzD50(c));
    case ColourSpace::Lch:
      return Apply(kD50ToD65, LabToXyzD50(PolarToRect(c)));
    case ColourSpace::OkLab:
      return OkLabToXyz(c);
    case ColourSpace::OkLch:
      return OkLabToXyz(PolarToRect(c));
    case ColourSpace::Hsl:
      return Apply(kSrgbToXyz, Each(HslToSrgb(c), SrgbDecode));
    case ColourSpace::Hwb:
      return Apply(kSrgbToXyz, Each(HwbToSrgb(c), SrgbDecode));
  }
  // Every enumerator returns above, so this is reached only with a value outside the enumeration,
  // which is treated as XYZ already. A new space needs a case here, in FromXyz and in KindOf, and
  // in HueIndex if it has a hue.
  return c;
}

// Second half of the general conversion. Results are not clipped, so a colour outside the target's
// gamut comes out with coordinates below 0 or above 1, which MapIntoSrgb relies on to detect it.
Vec3 FromXyz(ColourSpace space, const Vec3& xyz) {
  switch (space) {
    case ColourSpace::Srgb:
      return Each(Apply(kXyzToSrgb, xyz), SrgbEncode);
    case ColourSpace::SrgbLinear:
      return Apply(kXyzToSrgb, xyz);
    case ColourSpace::DisplayP3:
      return Each(Apply(kXyzToP3, xyz), SrgbEncode);
    case ColourSpace::A98Rgb:
      return Each(Apply(kXyzToA98, xyz), A98Encode);
    case ColourSpace::ProPhotoRgb:
      return Each(Apply(kXyzD50ToProPhoto, Apply(kD65ToD50, xyz)), ProPhotoEncode);
    case ColourSpace::Rec2020:
      return Each(Apply(kXyzToRec2020, xyz), Rec2020Encode);
    case ColourSpace::XyzD50:
      return Apply(kD65ToD50, xyz);
    case ColourSpace::XyzD65:
      return xyz;
    case ColourSpace::Lab:
      return XyzD50ToLab(Apply(kD65ToD50, xyz));
    case ColourSpace::Lch:
      // Achromatic within a hundred-thousandth of Lab's a and b range.
      return RectToPolar(XyzD50ToLab(Apply(kD65ToD50, xyz)), 250.0 / 100000);
    case ColourSpace::OkLab:
      return XyzToOkLab(xyz);
    case ColourSpace::OkLch:
      // The same share of OKLab's narrower range gives 0.000008; Lab's limit of 0.0025 would
      // swallow faint but real tints here.
      return RectToPolar(XyzToOkLab(xyz), 0.8 / 100000);
    case ColourSpace::Hsl:
      return SrgbToHsl(Each(Apply(kXyzToSrgb, xyz), SrgbEncode));
    case ColourSpace::Hwb:
      return SrgbToHwb(Each(Apply(kXyzToSrgb, xyz), SrgbEncode));
  }
  return xyz;
}

// Analogous coordinates across spaces, which keep a missing value missing.
enum class Kind { Other, Red, Green, Blue, Lightness, Colourfulness, Hue, OpponentA, OpponentB };

// Tells ConvertForMixing which coordinates of two spaces correspond. Within a space no kind but
// Other occurs twice, so a missing coordinate matches at most one in the target.
Kind KindOf(ColourSpace space, int index) {
  switch (space) {
    case ColourSpace::Srgb:
    case ColourSpace::SrgbLinear:
    case ColourSpace::DisplayP3:
    case ColourSpace::A98Rgb:
    case ColourSpace::ProPhotoRgb:
    case ColourSpace::Rec2020:
    case ColourSpace::XyzD50:
    case ColourSpace::XyzD65:
      // X, Y and Z count as analogous to red, green and blue, so a missing X stays missing as red.
      return index == 0 ? Kind::Red : index == 1 ? Kind::Green : Kind::Blue;
    case ColourSpace::Lab:
    case ColourSpace::OkLab:
      return index == 0 ? Kind::Lightness : index == 1 ? Kind::OpponentA : Kind::OpponentB;
    case ColourSpace::Lch:
    case ColourSpace::OkLch:
      return index == 0 ? Kind::Lightness : index == 1 ? Kind::Colourfulness : Kind::Hue;
    case ColourSpace::Hsl:
      return index == 0 ? Kind::Hue : index == 1 ? Kind::Colourfulness : Kind::Lightness;
    case ColourSpace::Hwb:
      // Whiteness and blackness have no counterpart elsewhere, so when missing they simply become
      // the numbers the conversion gives.
      return index == 0 ? Kind::Hue : Kind::Other;
  }
  return Kind::Other;
}

}  // namespace

std::optional<ColourSpace> ColourSpaceNamed(std::string_view name) {
  struct Named {
    std::string_view name;
    ColourSpace space;
  };
  static constexpr Named kNames[] = {
      {"srgb", ColourSpace::Srgb},         {"srgb-linear", ColourSpace::SrgbLinear},
      {"display-p3", ColourSpace::DisplayP3}, {"a98-rgb", ColourSpace::A98Rgb},
      {"prophoto-rgb", ColourSpace::ProPhotoRgb}, {"rec2020", ColourSpace::Rec2020},
      {"xyz", ColourSpace::XyzD65},        {"xyz-d65", ColourSpace::XyzD65},
      {"xyz-d50", ColourSpace::XyzD50},    {"lab", ColourSpace::Lab},
      {"lch", ColourSpace::Lch},           {"oklab", ColourSpace::OkLab},
      {"oklch", ColourSpace::OkLch},       {"hsl", ColourSpace::Hsl},
      {"hwb", ColourSpace::Hwb},
  };
  // The comparison is exact, so upper case finds nothing. Both "xyz" and "xyz-d65" lead to the
  // same space.
  for (const Named& n : kNames)
    if (n.name == name) return n.space;
  return std::nullopt;
}

int HueIndex(ColourSpace space) {
  switch (space) {
    case ColourSpace::Lch:
    case ColourSpace::OkLch:
      return 2;
    case ColourSpace::Hsl:
    case ColourSpace::Hwb:
      return 0;
    default:
      return -1;
  }
}

// Index 0 is a valid hue position, for hsl and hwb, so the test must be against 0 inclusive.
bool IsPolar(ColourSpace space) { return HueIndex(space) >= 0; }

// sRGB, HSL and HWB are forms of one another: converted directly, without
// the rounding of a way through XYZ.
std::optional<Vec3> DirectlyInSrgbForms(ColourSpace from, Vec3 c, ColourSpace to) {
  const auto sRgbForm = [](ColourSpace s) {
    return s == ColourSpace::Srgb || s == ColourSpace::Hsl || s == ColourSpace::Hwb;
  };
  // An empty result tells Convert to take the way through XYZ instead.
  if (!sRgbForm(from) || !sRgbForm(to)) return std::nullopt;
  // Missing coordinates become 0, except a hue in first place: HslToSrgb handles that itself, also
  // when reached through HwbToSrgb.
  for (std::size_t i = 0; i < 3; ++i)
    if (std::isnan(c[i]) && !(i == 0 && from != ColourSpace::Srgb)) c[i] = 0;
  const Vec3 rgb = from == ColourSpace::Srgb ? c : from == ColourSpace::Hsl ? HslToSrgb(c) : HwbToSrgb(c);
  return to == ColourSpace::Srgb ? rgb : to == ColourSpace::Hsl ? SrgbToHsl(rgb) : SrgbToHwb(rgb);
}

SpaceColour Convert(const SpaceColour& colour, ColourSpace to) {
  // Returned untouched, so missing coordinates stay missing here, whereas a real conversion counts
  // them as zero.
  if (colour.space == to) return colour;
  const std::optional<Vec3> direct = DirectlyInSrgbForms(colour.space, colour.c, to);
  SpaceColour out{to, direct ? *direct : FromXyz(to, ToXyz(colour.space, colour.c)), colour.alpha};
  // Whiteness plus blackness is 100 less the spread of the channels. A grey whose channels differ
  // only by rounding can reach 100 and still carry a meaningless hue from SrgbToHsl, which is
  // dropped here.
  if (to == ColourSpace::Hwb && !std::isnan(out.c[0]) && out.c[1] + out.c[2] >= 100) out.c[0] = NAN;
  return out;
}

SpaceColour ConvertForMixing(const SpaceColour& colour, ColourSpace to) {
  if (colour.space == to) return colour;
  SpaceColour out = Convert(colour, to);
  for (int i = 0; i < 3; ++i) {
    // The source is inspected, not the result, because Convert has already replaced missing values
    // by numbers. A missing OKLCh hue, index 2, makes index 0 missing in HSL; a missing Lab a has
    // no match in LCH and stays a number.
    if (!std::isnan(colour.c[static_cast<std::size_t>(i)])) continue;
    const Kind kind = KindOf(colour.space, i);
    if (kind == Kind::Other) continue;
    for (int j = 0; j < 3; ++j)
      if (KindOf(to, j) == kind) out.c[static_cast<std::size_t>(j)] = NAN;
  }
  return out;
}

std::optional<InGamut> MapIntoSrgb(const SpaceColour& colour) {
  const Vec3 xyz = ToXyz(colour.space, colour.c);
  // Overflow shows up here as infinity or NaN. It has to be caught before clip, which would turn
  // NaN into 0 and return a plausible but meaningless colour.
  if (!std::all_of(xyz.begin(), xyz.end(), [](double v) { return std::isfinite(v); })) return std::nullopt;
  SpaceColour srgb = Convert(colour, ColourSpace::Srgb);
  for (double& v : srgb.c)
    if (std::isnan(v)) v = 0;
  constexpr double kTolerance = 0.000075;
  const auto inside = [](const Vec3& v, double tolerance) {
    return std::all_of(v.begin(), v.end(), [tolerance](double x) { return x >= -tolerance && x <= 1 + tolerance; });
  };
  const auto clip = [](Vec3 v) {
    for (double& x : v) x = std::clamp(std::isnan(x) ? 0.0 : x, 0.0, 1.0);
    return v;
  };
  // The tolerance absorbs conversion rounding at the edge of the gamut: a channel of 1.00005 is
  // clipped to 1 and the colour still counts as unmapped.
  if (inside(srgb.c, kTolerance)) return InGamut{clip(srgb.c), false};

  Vec3 origin = FromXyz(ColourSpace::OkLch, xyz);
  // A grey has no hue, and NaN would spread through the distances below, so chroma and hue both
  // become plain zeros.
  if (std::isnan(origin[2])) origin = {origin[0], 0, 0};
  // At or beyond the ends of the lightness range the answer is white or black whatever the chroma,
  // so no search is needed.
  if (origin[0] >= 1) return InGamut{{1, 1, 1}, true};
  if (origin[0] <= 0) return InGamut{{0, 0, 0}, true};
  const auto toSrgb = [](const Vec3& oklch) { return FromXyz(ColourSpace::Srgb, ToXyz(ColourSpace::OkLch, oklch)); };
  // Straight-line distance in OKLab between the clipped colour and the unclipped one it stands
  // for. The polar form is turned back into a and b first, as hue angles cannot be subtracted like
  // lengths.
  const auto deltaEOk = [](const Vec3& srgbClipped, const Vec3& oklch) {
    const Vec3 a = XyzToOkLab(ToXyz(ColourSpace::Srgb, srgbClipped));
    const Vec3 b = PolarToRect(oklch);
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
  };
  constexpr double kJnd = 0.02, kEpsilon = 0.0001;
  Vec3 current = origin;
  Vec3 clipped = clip(toSrgb(current));
  // When clipping alone moves the colour by less than 0.02, its chroma need not be reduced.
  if (deltaEOk(clipped, current) < kJnd) return InGamut{clipped, true};
  // Lightness and hue stay fixed while chroma is halved between grey and the original. From a
  // chroma of 0.4, at most twelve halvings bring the interval under 0.0001.
  double low = 0, high = origin[1];
  bool lowInGamut = true;
  while (high - low > kEpsilon) {
    const double chroma = (low + high) / 2;
    current[1] = chroma;
    const Vec3 candidate = toSrgb(current);
    // While low is inside the gamut, a candidate that is inside too only raises low. Once low has
    // moved to a chroma outside, higher ones are taken to be outside as well and only the distance
    // decides.
    if (lowInGamut && inside(candidate, 0)) {
      low = chroma;
      continue;
    }
    clipped = clip(candidate);
    const double e = deltaEOk(clipped, current);
    if (e < kJnd) {
      // The distance is just under the limit, between 0.0199 and 0.02, so more chroma would gain
      // almost nothing.
      if (kJnd - e < kEpsilon) break;
      lowInGamut = false;
      low = chroma;
    } else {
      high = chroma;
    }
  }
  return InGamut{clipped, true};
}

Rgb ToRgb8(const std::array<double, 3>& srgb) {
  // Clamping comes before scaling, so the result is always 0 to 255, with NaN as 0. Halves round
  // up: 0.5 gives 127.5 and then 128.
  const auto channel = [](double v) {
    return static_cast<int>(std::lround(std::clamp(std::isnan(v) ? 0.0 : v, 0.0, 1.0) * 255));
  };
  return {channel(srgb[0]), channel(srgb[1]), channel(srgb[2])};
}

}  // namespace tintora
