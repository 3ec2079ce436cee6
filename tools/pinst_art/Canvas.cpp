/*
 * A small software painter over an array of float RGBA pixels, stored row by row, with colour not
 * multiplied by alpha. A shape supplies a bounding box and an inside test; paint() samples the
 * test on a grid within each pixel, and blend() lays the colour over the pixel in proportion to
 * the hits. Later shapes therefore cover earlier ones. to_rgba8() converts the result to bytes,
 * which write_png() saves.
 */
#include "Canvas.h"

#include "brn/zwin/headless/HeadlessDisplay.h"

#include <algorithm>
#include <cmath>

namespace pinst_art
{

namespace
{

// Sample points per pixel side: 4 by 4 gives 16 points, so coverage moves in steps of 1/16.
constexpr int SUB = 4;

uint8_t to_byte(float v)
{
	// Clamped before scaling, so a value out of range cannot wrap round in the byte; 0.5 gives
	// 127.5, rounded to 128.
	return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// Distance test of a point against a rounded box.
bool in_round_box(float px, float py, float x, float y, float w, float h, float radius)
{
	if (px < x || py < y || px >= x + w || py >= y + h)
	{
		return false;
	}
	// At most half the shorter side, which also keeps the lower bound of each clamp from passing
	// the upper one.
	const float r = std::min(radius, std::min(w, h) * 0.5f);
	// Nearest point of the box shrunk by r. In a 20 by 20 box at the origin with radius 4, (1, 1)
	// goes to (4, 4), at squared distance 18 > 16: outside. (1, 10) goes to (4, 10), at 9: inside.
	const float cx = std::clamp(px, x + r, x + w - r);
	const float cy = std::clamp(py, y + r, y + h - r);
	const float dx = px - cx;
	const float dy = py - cy;
	return dx * dx + dy * dy <= r * r;
}

}  // namespace

Rgba mix(Rgba const& c0, Rgba const& c1, float t)
{
	return Rgba { c0.r + (c1.r - c0.r) * t, c0.g + (c1.g - c0.g) * t, c0.b + (c1.b - c0.b) * t, c0.a + (c1.a - c0.a) * t };
}

Canvas::Canvas(int width, int height)
:	_width(width)
,	_height(height)
,	_pix(size_t(width) * size_t(height), Rgba { 0, 0, 0, 0 })
{
}

void Canvas::blend(int x, int y, Rgba const& colour, float coverage)
{
	if (x < 0 || y < 0 || x >= _width || y >= _height || coverage <= 0)
	{
		return;
	}
	Rgba& dst = _pix [size_t(y) * _width + x];
	// Source-over blending. White at half coverage over opaque black gives mid grey with alpha 1;
	// over an empty pixel it stays pure white with alpha 0.5, because the division by out_a takes
	// the weight out again, so edges get no dark fringe.
	const float sa = colour.a * std::min(coverage, 1.f);
	const float out_a = sa + dst.a * (1 - sa);
	if (out_a <= 0)
	{
		dst = Rgba { 0, 0, 0, 0 };
		return;
	}
	auto ch = [&] (float s, float d) { return (s * sa + d * dst.a * (1 - sa)) / out_a; };
	dst = Rgba { ch(colour.r, dst.r), ch(colour.g, dst.g), ch(colour.b, dst.b), out_a };
}

void Canvas::fill(Rgba const& colour)
{
	// Replaces the pixels, alpha included, instead of blending over them.
	std::fill(_pix.begin(), _pix.end(), colour);
}

template <class Inside>
void Canvas::paint(float x0, float y0, float x1, float y1, Inside const& inside, Rgba const& top, Rgba const& bottom)
{
	// Rounded outwards so that partly covered edge pixels are sampled too, then clipped to the
	// canvas. A box starting at x = 2.5 begins at pixel 2, where two of the four sample columns
	// hit: coverage one half.
	const int px0 = std::max(0, int(std::floor(x0)));
	const int py0 = std::max(0, int(std::floor(y0)));
	const int px1 = std::min(_width, int(std::ceil(x1)));
	const int py1 = std::min(_height, int(std::ceil(y1)));
	// At least 1, so a shape without height causes no division by zero.
	const float span = std::max(y1 - y0, 1.f);
	for (int py = py0; py < py1; ++py)
	{
		// The gradient follows the shape's full height, even where the canvas clips it, and is
		// taken at the middle of each row.
		const Rgba colour = mix(top, bottom, std::clamp((py + 0.5f - y0) / span, 0.f, 1.f));
		for (int px = px0; px < px1; ++px)
		{
			int hits = 0;
			for (int sy = 0; sy < SUB; ++sy)
			{
				for (int sx = 0; sx < SUB; ++sx)
				{
					hits += inside(px + (sx + 0.5f) / SUB, py + (sy + 0.5f) / SUB) ? 1 : 0;
				}
			}
			blend(px, py, colour, float(hits) / (SUB * SUB));
		}
	}
}

void Canvas::round_box(float x, float y, float w, float h, float radius, Rgba const& top, Rgba const& bottom)
{
	paint(x, y, x + w, y + h, [&] (float px, float py) { return in_round_box(px, py, x, y, w, h, radius); }, top, bottom);
}

void Canvas::round_frame(float x, float y, float w, float h, float radius, float thickness, Rgba const& colour)
{
	const float t = thickness;
	paint(x, y, x + w, y + h, [&] (float px, float py) {
		// Inside the outer box but not the inner one. The inner radius shrinks by the thickness,
		// which keeps the band even round the corners; if the thickness uses up the box, the inner
		// test fails everywhere and the frame is solid.
		return in_round_box(px, py, x, y, w, h, radius)
			&& ! in_round_box(px, py, x + t, y + t, w - 2 * t, h - 2 * t, std::max(radius - t, 0.f));
	}, colour, colour);
}

void Canvas::stroke(float x0, float y0, float x1, float y1, float thickness, Rgba const& colour)
{
	const float r = thickness * 0.5f;
	const float dx = x1 - x0;
	const float dy = y1 - y0;
	// Keeps the division below valid for a stroke of no length, which comes out as a dot of radius
	// r.
	const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
	paint(std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r,
	      [&] (float px, float py) {
		      // Position along the segment of the point nearest to the sample; clamping it to the
		      // two ends is what makes them round.
		      const float t = std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.f, 1.f);
		      const float ex = px - (x0 + t * dx);
		      const float ey = py - (y0 + t * dy);
		      return ex * ex + ey * ey <= r * r;
	      }, colour, colour);
}

std::vector<uint8_t> Canvas::to_rgba8() const
{
	std::vector<uint8_t> out;
	out.reserve(_pix.size() * 4);
	for (Rgba const& p : _pix)
	{
		// Fully transparent pixels carry no colour: the file stays the same
		// whatever was painted under zero alpha.
		const bool clear_flag = to_byte(p.a) == 0;
		out.push_back(clear_flag ? 0 : to_byte(p.r));
		out.push_back(clear_flag ? 0 : to_byte(p.g));
		out.push_back(clear_flag ? 0 : to_byte(p.b));
		out.push_back(to_byte(p.a));
	}
	return out;
}

bool write_png(Canvas const& canvas, std::string const& path, std::string& err_msg)
{
	// The writer that the installer's own snapshots use: libpng, through a
	// temporary file beside the target.
	if (brn::zwin::HeadlessDisplay::write_rgba_png(path, canvas.get_width(), canvas.get_height(), canvas.to_rgba8()) != 0)
	{
		err_msg = "cannot write " + path;
		return false;
	}
	return true;
}

}  // namespace pinst_art
