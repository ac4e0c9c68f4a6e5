// SPDX-License-Identifier: MIT
// Writes the reference table the CSS reader's test reads
// (tests/core/data/css-reference.tsv): CSS colour values and the sRGB colour
// Colour.js (colorjs.io, which follows CSS Color 4 and 5) gives for
// each, mapped into the gamut with its CSS method.
//
// usage:  npm install --prefix /tmp/colour-ref colorjs.io
//         NODE_PATH=/tmp/colour-ref/node_modules node tools/css-reference.mjs > tests/core/data/css-reference.tsv
// (node_modules stays outside git; the test itself needs neither Node nor the network.)

import { createRequire } from "node:module";
import { readFileSync } from "node:fs";
import path from "node:path";

const require = createRequire(path.join(process.env.NODE_PATH ?? ".", "noop.js"));
const colorjs = await import(require.resolve("colorjs.io"));
const Color = colorjs.default?.default ?? colorjs.default;
const version = JSON.parse(
  readFileSync(path.join(path.dirname(require.resolve("colorjs.io")).replace(/[/\\]dist$/, ""), "package.json")),
).version;

const rows = [];

// The colour in sRGB, mapped with the CSS method; whether it lay outside.
function finish(input, color) {
  const srgb = color.to("srgb");
  const outside = !srgb.inGamut();
  const mapped = srgb.toGamut({ space: "srgb", method: "css" });
  const channels = mapped.coords.map((v) => (Number.isNaN(v) || v === null ? 0 : Math.min(1, Math.max(0, v))) * 255);
  rows.push([JSON.stringify(input), ...channels.map((v) => v.toFixed(3)), outside ? "1" : "0"].join("\t"));
}

// Values Colour.js reads itself.
function plain(input, asColourJsReadsIt = input) {
  finish(input, new Color(asColourJsReadsIt));
}

// ---- Every form of CSS Color 4, in and near the gamut.
[
  "#f80", "#FF8000", "#ff8000ff", "#f80f", "rgb(255 128 0)", "rgb(255, 128, 0)", "rgba(255,128,0,1)",
  "rgb(100% 50% 0%)", "rgb(100%, 50%, 0%)", "rgb(255 50% 0)", "rgb(none 128 0)", "rgb(127.5 0 0)",
  "rgb(1e2 0 0)", "rgb(25.5e1 1E1 +5)", "rgb(.5 .5 .5)",
  "hsl(30 100% 50%)", "hsl(30deg 100% 50%)", "hsla(30, 100%, 50%, 1)", "hsl(30 100 50)", "hsl(0.5turn 100% 50%)",
  "hsl(200grad 100% 50%)", "hsl(3.14159rad 100% 50%)", "hsl(-330 100% 50%)", "hsl(none 0% 40%)", "hsl(720 50% 25%)",
  "hwb(30 10% 20%)", "hwb(30 10 20)", "hwb(120deg 0% 0%)", "hwb(200 60% 60%)", "hwb(none 20% 30%)",
  "hwb(0.25turn 25% 25%)",
  "lab(50 20 30)", "lab(50% 20% -30%)", "lab(0 0 0)", "lab(100 0 0)", "lab(75 -40 60)", "lab(30 none 10)",
  "lch(50 30 40)", "lch(50% 20% 40deg)", "lch(70 40 none)", "lch(40 50 0.75turn)",
  "oklab(0.5 0.1 -0.1)", "oklab(50% 25% -25%)", "oklab(0.8 -0.05 0.1)", "oklab(70% none 0.05)",
  "oklch(0.7 0.1 50)", "oklch(70% 25% 50deg)", "oklch(62.796% 0.25768 29.234)", "oklch(0.5 0.1 none)",
  "color(srgb 1 0.5 0)", "color(srgb 100% 50% 0%)", "color(srgb-linear 0.5 0.2 0.1)",
  "color(display-p3 0.9 0.5 0.2)", "color(a98-rgb 0.4 0.6 0.3)", "color(prophoto-rgb 0.5 0.3 0.2)",
  "color(rec2020 0.5 0.4 0.3)", "color(xyz 0.2 0.3 0.1)", "color(xyz-d65 0.3 0.3 0.3)",
  "color(xyz-d50 0.2 0.3 0.1)", "color(display-p3 none 0.5 0.5)", "color(prophoto-rgb 0.01 0.02 0.005)",
  "color(a98-rgb -0 0 0)",
  "rebeccapurple", "lightgray", "LightGoldenRodYellow", "darkslategrey",
].forEach((v) => plain(v));

// ---- Outside the sRGB gamut, in every space.
const wide = [
  "oklch(50% 0.4 0)", "oklch(70% 0.4 145)", "oklch(90% 0.3 100)", "oklch(30% 0.3 260)", "oklch(60% 0.35 200)",
  "oklch(0.95 0.2 320)", "oklch(0.2 0.2 30)", "oklch(1.2 0.1 30)", "oklch(0.99 0.4 200)", "oklch(0.01 0.2 300)",
  "oklab(0.6 0.3 0.2)", "oklab(0.4 -0.3 0.1)", "oklab(0.8 0.1 -0.35)", "oklab(0.5 0.4 0.4)",
  "lab(50 100 50)", "lab(80 -100 80)", "lab(30 60 -110)", "lab(95 20 100)", "lab(10 50 50)",
  "lch(60 150 20)", "lch(85 120 140)", "lch(40 130 300)", "lch(20 80 200)", "lch(97 60 80)",
  "color(display-p3 1 0 0)", "color(display-p3 0 1 0)", "color(display-p3 0 0 1)", "color(display-p3 1 1 0)",
  "color(display-p3 0.2 0.9 0.9)", "color(display-p3 1 0.5 0)",
  "color(a98-rgb 0 1 0)", "color(a98-rgb 1 0 0.5)", "color(a98-rgb 0.1 0.8 0.3)",
  "color(prophoto-rgb 0 1 0)", "color(prophoto-rgb 1 0 0)", "color(prophoto-rgb 0.2 0.2 0.9)",
  "color(prophoto-rgb 0.9 0.8 0.1)",
  "color(rec2020 0 1 0)", "color(rec2020 1 0 0)", "color(rec2020 0 0 1)", "color(rec2020 0.7 0.2 0.9)",
  "color(xyz 0.5 0.8 0.1)", "color(xyz 0.1 0.05 0.6)", "color(xyz-d65 0.6 0.3 0.05)",
  "color(xyz-d50 0.4 0.7 0.1)", "color(xyz-d50 0.3 0.1 0.6)",
  "color(srgb 1.2 0.5 -0.1)", "color(srgb -0.2 1 1)", "color(srgb 0.5 0.5 1.4)",
  "color(srgb-linear 1.5 0.2 0)", "color(srgb-linear 0 0 2)",
];
wide.forEach((v) => plain(v));

// A spread of OKLCh and CIE LCh colours, in and out of the gamut, from a
// fixed seed.
let seed = 20260101;
function random() {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return seed / 2147483648;
}
const fixed = (v, n) => Number(v.toFixed(n));
for (let i = 0; i < 120; ++i)
  plain(`oklch(${fixed(random() * 0.96 + 0.02, 4)} ${fixed(random() * 0.37, 4)} ${fixed(random() * 360, 2)})`);
for (let i = 0; i < 60; ++i)
  plain(`lch(${fixed(random() * 96 + 2, 3)} ${fixed(random() * 140, 3)} ${fixed(random() * 360, 2)})`);
for (let i = 0; i < 40; ++i) {
  const c = () => fixed(random() * 1.2 - 0.1, 4);
  plain(`color(display-p3 ${c()} ${c()} ${c()})`);
}

// ---- Math inside channels: each with the plain value Colour.js reads.
[
  ["rgb(calc(255 / 2) 0 0)", "rgb(127.5 0 0)"],
  ["rgb(calc(100 + 28) calc(2 * 32) min(10, 5, 20))", "rgb(128 64 5)"],
  ["rgb(max(10, 20) clamp(0, 300, 255) calc((1 + 2) * 3))", "rgb(20 255 9)"],
  ["rgb(calc(50% + 10%) 0% calc(100% / 4))", "rgb(60% 0% 25%)"],
  ["hsl(calc(0.5turn + 10deg) 100% 50%)", "hsl(190 100% 50%)"],
  ["hsl(calc(30 * 2) calc(50% * 2) 50%)", "hsl(60 100% 50%)"],
  ["oklch(calc(0.5 + 0.1) 0.1 calc(pi * 1rad))", "oklch(0.6 0.1 180)"],
  ["lab(calc(e * 20) 10 -10)", `lab(${Math.E * 20} 10 -10)`],
  ["RGB( 255 /* orange */ 128 0 )", "rgb(255 128 0)"],
  ["/* before */ #ff8000 /* after */", "#ff8000"],
  ["OKLCH(70% 0.1 50DEG)", "oklch(70% 0.1 50deg)"],
  ["  \t#ff8000 ;", "#ff8000"],
  ["rgb(255 128 0 / calc(50% * 2))", "rgb(255 128 0)"],
  ["color(display-p3 calc(0.5 + 0.25) 0.5 min(0.2, 0.3))", "color(display-p3 0.75 0.5 0.2)"],
].forEach(([css, same]) => plain(css, same));

// ---- color-mix(): every space, each hue method, percentages normalised.
const spaces = ["srgb", "srgb-linear", "display-p3", "a98-rgb", "prophoto-rgb", "rec2020", "lab", "oklab",
  "xyz", "xyz-d50", "xyz-d65", "hsl", "hwb", "lch", "oklch"];
const colourJsSpace = { "display-p3": "p3", "a98-rgb": "a98rgb", "prophoto-rgb": "prophoto", xyz: "xyz-d65" };
const polar = new Set(["hsl", "hwb", "lch", "oklch"]);
function mix(space, hue, a, pa, b, pb) {
  const text = `color-mix(in ${space}${hue ? ` ${hue} hue` : ""}, ${a}${pa === undefined ? "" : ` ${pa}%`}, ${b}${
    pb === undefined ? "" : ` ${pb}%`})`;
  // Percentages as CSS normalises them (the sums here reach 100 %).
  let p1 = pa, p2 = pb;
  if (p1 === undefined && p2 === undefined) [p1, p2] = [50, 50];
  else if (p1 === undefined) p1 = 100 - p2;
  else if (p2 === undefined) p2 = 100 - p1;
  const amount = p2 / (p1 + p2);
  const options = { space: colourJsSpace[space] ?? space, outputSpace: "srgb" };
  if (hue) options.hue = hue;
  finish(text, Color.mix(new Color(a), new Color(b), amount, options));
}
const pairs = [["red", "blue"], ["#ff8000", "teal"], ["oklch(70% 0.2 300)", "lab(80 -40 30)"],
  ["color(display-p3 0 1 0)", "rebeccapurple"]];
// Colour.js maps each colour into a bounded interpolation space (sRGB, P3,
// HSL, ...) before mixing, which CSS does not: a colour outside that space is
// mixed here only in spaces without bounds.
const inside = (colour, space) => new Color(colour).to(colourJsSpace[space] ?? space).inGamut(colourJsSpace[space] ?? space, { epsilon: 0 });
for (const space of spaces)
  for (const [a, b] of pairs)
    if (inside(a, space) && inside(b, space)) mix(space, undefined, a, undefined, b, undefined);
for (const space of polar)
  for (const hue of ["shorter", "longer", "increasing", "decreasing"])
    for (const [a, b] of [["red", "blue"], ["#ff8000", "teal"], ["hsl(350 80% 50%)", "hsl(10 80% 50%)"]])
      mix(space, hue, a, undefined, b, undefined);
for (const space of ["srgb", "oklab", "oklch", "lab"]) {
  mix(space, undefined, "red", 30, "blue", undefined);
  mix(space, undefined, "red", undefined, "blue", 80);
  mix(space, undefined, "red", 60, "blue", 60);
  mix(space, undefined, "red", 25, "blue", 75);
  mix(space, undefined, "red", 100, "blue", 0);
}
// Achromatic colours have no hue: the other colour's is taken.
for (const space of polar) {
  mix(space, undefined, "white", undefined, "blue", undefined);
  mix(space, undefined, "black", 30, "#ff8000", 70);
}

// ---- Relative colours: the text, the space Colour.js works in and the
// channels worked out by hand from the origin's.
function relative(text, origin, space, channels, clampTo) {
  const o = new Color(origin).to(space);
  let c = channels(o.coords.map((v) => (v === null || Number.isNaN(v) ? 0 : v)));
  if (clampTo) c = c.map((v, i) => (clampTo[i] ? Math.min(clampTo[i][1], Math.max(clampTo[i][0], v)) : v));
  finish(text, new Color(space, c));
}
const rgbClamp = [[0, 1], [0, 1], [0, 1]];
const slClamp = [null, [0, 100], [0, 100]];
relative("rgb(from #ff8000 r g calc(b + 20))", "#ff8000", "srgb", ([r, g, b]) => [r, g, b + 20 / 255], rgbClamp);
relative("rgb(from #ff8000 b g r)", "#ff8000", "srgb", ([r, g, b]) => [b, g, r], rgbClamp);
relative("rgb(from teal calc(r * 2 + 30) calc(g / 2) 50%)", "teal", "srgb",
  ([r, g]) => [(r * 255 * 2 + 30) / 255, g / 2, 0.5], rgbClamp);
relative("oklch(from teal calc(l + 0.1) c h)", "teal", "oklch", ([l, c, h]) => [l + 0.1, c, h]);
relative("oklch(from #ff8000 l calc(c * 2) calc(h + 120))", "#ff8000", "oklch", ([l, c, h]) => [l, c * 2, h + 120]);
relative("oklch(from red 0.5 c h)", "red", "oklch", ([, c, h]) => [0.5, c, h]);
relative("lab(from #ff8000 l calc(-1 * a) b)", "#ff8000", "lab", ([l, a, b]) => [l, -a, b]);
relative("lch(from rebeccapurple calc(l + 20) c calc(h - 60))", "rebeccapurple", "lch", ([l, c, h]) => [l + 20, c, h - 60]);
relative("oklab(from orange l b a)", "orange", "oklab", ([l, a, b]) => [l, b, a]);
relative("hsl(from #ff8000 calc(h + 180) s l)", "#ff8000", "hsl", ([h, s, l]) => [h + 180, s, l], slClamp);
relative("hsl(from teal h calc(s * 0.5) calc(l + 10))", "teal", "hsl", ([h, s, l]) => [h, s * 0.5, l + 10], slClamp);
relative("hwb(from #ff8000 h calc(w + 20) b)", "#ff8000", "hwb", ([h, w, b]) => [h, w + 20, b], slClamp);
relative("color(from #ff8000 display-p3 r g b)", "#ff8000", "p3", (c) => c);
relative("color(from teal srgb calc(r + 0.2) g calc(b * 0.5))", "teal", "srgb", ([r, g, b]) => [r + 0.2, g, b * 0.5]);
relative("color(from red xyz calc(x * 0.9) y z)", "red", "xyz-d65", ([x, y, z]) => [x * 0.9, y, z]);
relative("color(from color(display-p3 1 0 0) srgb r g b)", "color(display-p3 1 0 0)", "srgb", (c) => c);
relative("oklch(from color(display-p3 0 1 0) l c h)", "color(display-p3 0 1 0)", "oklch", (c) => c);
relative("rgb(from hsl(120 100% 25%) r g calc(b + 100))", "hsl(120 100% 25%)", "srgb",
  ([r, g, b]) => [r, g, b + 100 / 255], rgbClamp);
// Nested: the origin is itself relative.
{
  const inner = new Color("oklch", new Color("#ff8000").to("oklch").coords.map((v, i) => (i === 2 ? v + 90 : v)));
  const o = inner.to("srgb").coords;
  finish("rgb(from oklch(from #ff8000 l c calc(h + 90)) r calc(g / 2) b)",
    new Color("srgb", [o[0], o[1] / 2, o[2]].map((v) => Math.min(1, Math.max(0, v)))));
}
{
  const inner = Color.mix(new Color("red"), new Color("blue"), 0.5, { space: "oklch", outputSpace: "oklch" });
  const c = inner.coords;
  finish("oklch(from color-mix(in oklch, red, blue) calc(l - 0.1) c h)", new Color("oklch", [c[0] - 0.1, c[1], c[2]]));
}

process.stdout.write(
  "# CSS colour values and the sRGB channels (0 to 255, before rounding) Colour.js " +
    `${version} gives, mapped with its CSS method;\n` +
    "# the last column is 1 when the colour lay outside sRGB. The values are quoted as JSON strings.\n" +
    "# Written by tools/css-reference.mjs.\n" +
    rows.join("\n") + "\n",
);
