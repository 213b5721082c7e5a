// The colour index table, computed from its hue, brightness and saturation rule.
#include "host/gi/AciColors.h"

#include <cmath>

namespace zhost {

namespace {

// Hue in degrees, saturation 0..1, value 0..255; channels truncated as the table has them.
Rgb FromHsv(double hue, double saturation, double value) {
  double c = value * saturation;
  // h is the hue's 60-degree sector with its fraction. Hue 15 gives 0.25, which lies between red
  // and yellow.
  double h = std::fmod(hue, 360.0) / 60.0;
  double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
  double r = 0, g = 0, b = 0;
  if (h < 1) r = c, g = x;
  else if (h < 2) r = x, g = c;
  else if (h < 3) g = c, b = x;
  else if (h < 4) g = x, b = c;
  else if (h < 5) r = x, b = c;
  else r = c, b = x;
  // m lifts every channel so that the largest is value and the smallest is value - c. The casts
  // then truncate, so 127.5 becomes 127.
  double m = value - c;
  Rgb out;
  out.r = static_cast<uint8_t>(r + m);
  out.g = static_cast<uint8_t>(g + m);
  out.b = static_cast<uint8_t>(b + m);
  return out;
}

Rgb Grey(uint8_t v) {
  Rgb out;
  out.r = out.g = out.b = v;
  return out;
}

}  // namespace

Rgb AciToRgb(int index, bool darkBackground) {
  static const uint8_t kNamed[10][3] = {{0, 0, 0},       {255, 0, 0},     {255, 255, 0}, {0, 255, 0},
                                        {0, 255, 255},   {0, 0, 255},     {255, 0, 255}, {255, 255, 255},
                                        {128, 128, 128}, {192, 192, 192}};
  static const uint8_t kGreys[6] = {51, 91, 132, 173, 214, 255};
  static const double kValues[5] = {255, 204, 153, 127, 76};
  // Indexes outside 1..255 and index 7 both give the foreground: white on a dark background, black
  // on a light one.
  if (index < 1 || index > 255 || index == 7) return darkBackground ? Grey(255) : Grey(0);
  if (index < 10) {
    Rgb out;
    out.r = kNamed[index][0];
    out.g = kNamed[index][1];
    out.b = kNamed[index][2];
    return out;
  }
  // Indexes 250..255 map in order onto kGreys[0..5].
  if (index >= 250) return Grey(kGreys[index - 250]);
  // Index 11 gives hueStep 0 and shade 1: hue 0, half saturation and value 255, so the colour is
  // 255,127,127.
  int hueStep = (index - 10) / 10, shade = (index - 10) % 10;
  return FromHsv(hueStep * 15.0, shade % 2 ? 0.5 : 1.0, kValues[shade / 2]);
}

Rgb ResolvedRgb(const AcCmEntityColor& resolved, int resolvedIndex, bool darkBackground) {
  // A true colour keeps its own channels; any other colour looks up its resolved index in the
  // table.
  if (!resolved.isByColor()) return AciToRgb(resolvedIndex, darkBackground);
  Rgb c;
  c.r = resolved.red(), c.g = resolved.green(), c.b = resolved.blue();
  return c;
}

}  // namespace zhost
