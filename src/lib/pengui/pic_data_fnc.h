/*
 * Blends the pixels of a picture into a rendering buffer, at a whole, fractional or rotated
 * position. The picture's own clip methods first turn the caller's rectangles into a loop range,
 * and the loops then change the buffer in place, writing b, g and r. draw_subpix and draw_rotated
 * spread the opacity, counted out of 256, over four neighbours with bilinear_weights;
 * blend_bilinear then sums them through the caller's fetch, which turns a source index into a
 * Sample.
 */
#pragma once

// Pixel walks and blends shared by the picture data kinds. Every blend works
// on signed ints, so a negative intermediate shifts toward minus infinity.

#include "basic/round_int.h"
#include "pengui/AlphaRGB.h"
#include "pengui/PicDataInterface.h"
#include "pengui/RenderingBufferInterface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pengui
{
namespace pic_data_fnc
{

// One picture pixel as the alpha blends see it.
struct Sample
{
	AlphaRGB col;
	// 0 leaves the buffer pixel as it was, 255 is full strength.
	int a = 0;
};

// f(source index, buffer pixel) for each pixel of area ∩ clip, cut to the buffer.
template <class F>
void walk_clipped(PicDataInterface const& pic, Rect const& area, RenderingBufferInterface& buf,
                  Rect const& clip, F f)
{
	PicDataInterface::ClippingVar c;
	c.dest_ptr = &area;
	c.src_clip_ptr = &clip;
	c.src_width = pic.get_size().x;
	c.dest_width = buf.get_size().x;
	c.dest_height = buf.get_size().y;
	pic.clip(c);
	if (c.width <= 0 || c.height <= 0)
	{
		return;
	}
	AlphaRGB* const dst_ptr = buf.get_data_ptr();
	std::int64_t src = c.src_offset;
	std::int64_t dst = c.dest_offset;
	for (int y = 0; y < c.height; ++y)
	{
		for (int x = 0; x < c.width; ++x)
		{
			f(src, dst_ptr [dst]);
			++src;
			++dst;
		}
		// The inner loop has already moved both indices by c.width, so a skip holds just the rest
		// of the line: 70 when 30 pixels are read from a picture 100 wide.
		src += c.src_skip;
		dst += c.dest_skip;
	}
}

// Divides by 256, not 255, so white times white gives 65025 >> 8 = 254.
inline std::uint8_t mul(int d, int p) { return std::uint8_t((d * p) >> 8); }
inline std::uint8_t add_sat(int d, int p) { return std::uint8_t(std::min(d + p, 255)); }
// Moves d toward p by (p - d) × a / 256.
inline std::uint8_t toward(int d, int p, int a) { return std::uint8_t(d + (((p - d) * a) >> 8)); }

inline void mul_rgb(AlphaRGB& d, AlphaRGB const& p)
{
	d.b = mul(d.b, p.b);
	d.g = mul(d.g, p.g);
	d.r = mul(d.r, p.r);
}

inline void add_rgb(AlphaRGB& d, AlphaRGB const& p)
{
	d.b = add_sat(d.b, p.b);
	d.g = add_sat(d.g, p.g);
	d.r = add_sat(d.r, p.r);
}

inline void toward_rgb(AlphaRGB& d, AlphaRGB const& p, int a)
{
	d.b = toward(d.b, p.b, a);
	d.g = toward(d.g, p.g, a);
	d.r = toward(d.r, p.r, a);
}

// Multiply and add of the alpha kinds.
inline void multiply_alpha(AlphaRGB& d, Sample const& s)
{
	// A shortcut with the same result: the product is at most d, and the shift rounds a negative
	// step down, so toward at 255 lands on it too. From 200 to 100 the step is -25500 >> 8 = -100.
	if (s.a == 255)
	{
		mul_rgb(d, s.col);
	}
	else if (s.a != 0)
	{
		d.b = toward(d.b, mul(s.col.b, d.b), s.a);
		d.g = toward(d.g, mul(s.col.g, d.g), s.a);
		d.r = toward(d.r, mul(s.col.r, d.r), s.a);
	}
}

inline void add_alpha(AlphaRGB& d, Sample const& s)
{
	// Full alpha needs its own branch, as an upward step rounds short: 100 plus 50 at 255 would
	// move by 12750 >> 8 = 49 and give 149.
	if (s.a == 255)
	{
		add_rgb(d, s.col);
	}
	else if (s.a != 0)
	{
		// The sum saturates before alpha scales it: d 200, colour 100 and alpha 128 give 200 +
		// (128 × 55 >> 8) = 227.
		d.b = std::uint8_t(d.b + ((s.a * (add_sat(d.b, s.col.b) - d.b)) >> 8));
		d.g = std::uint8_t(d.g + ((s.a * (add_sat(d.g, s.col.g) - d.g)) >> 8));
		d.r = std::uint8_t(d.r + ((s.a * (add_sat(d.r, s.col.r) - d.r)) >> 8));
	}
}

// Scales t to 255, so 0.5 gives 127; NaN and infinity give 0. The bound of 65536 keeps the product
// in lerp, at most 255 × 65536, inside an int.
inline int interpolation_weight(float t)
{
	float const k = std::floor(t * 255.0f);
	return std::isfinite(k) ? int(std::clamp(k, -65536.0f, 65536.0f)) : 0;
}

inline std::uint8_t lerp(int a, int b, int k) { return std::uint8_t(a + (((b - a) * k) >> 8)); }

inline void lerp_rgb(AlphaRGB& out, AlphaRGB const& a, AlphaRGB const& b, int k)
{
	out.b = lerp(a.b, b.b, k);
	out.g = lerp(a.g, b.g, k);
	out.r = lerp(a.r, b.r, k);
}

// Bilinear blend of the four neighbours (ix, iy) .. (ix + 1, iy + 1) with
// the weights w [4]; a neighbour outside clip counts for nothing.
template <class Fetch>
void blend_bilinear(AlphaRGB& d, PicDataInterface const& pic, Rect const& clip, int ix, int iy,
                    int const (&w) [4], Fetch const& fetch)
{
	int sum_b = 0;
	int sum_g = 0;
	int sum_r = 0;
	bool touched = false;
	for (int k = 0; k < 4; ++k)
	{
		int const px = ix + (k & 1);
		int const py = iy + (k >> 1);
		if (!clip.contains(Coord2D(px, py)))
		{
			continue;
		}
		// The clip test above is the one bound on this index, so callers must cut clip to the
		// picture first, as both draw functions do.
		Sample const s = fetch(std::int64_t(py) * pic.get_size().x + px);
		int const weight = w [k] * s.a;
		sum_b += (s.col.b - d.b) * weight;
		sum_g += (s.col.g - d.g) * weight;
		sum_r += (s.col.r - d.r) * weight;
		touched = true;
	}
	if (touched)
	{
		// The shift undoes two 8-bit scales, weight and alpha. At weights totalling 256 and alpha
		// 255, white over black gives 255 × 65280 >> 16 = 254.
		d.b = std::uint8_t(d.b + (sum_b >> 16));
		d.g = std::uint8_t(d.g + (sum_g >> 16));
		d.r = std::uint8_t(d.r + (sum_r >> 16));
	}
}

// The four weights add up to o however wx, wy and w11 were rounded, so rounding does not change
// the total opacity. With o 256, wx 64, wy 128 and w11 32 they are 96, 32, 96 and 32.
inline void bilinear_weights(int (&w) [4], int o, int wx, int wy, int w11)
{
	w [0] = o - wx - wy + w11;
	w [1] = wx - w11;
	w [2] = wy - w11;
	w [3] = w11;
}

// The fractional offset is the same for the whole picture, so one set of weights serves each
// pixel.
template <class Fetch>
void draw_subpix(PicDataInterface const& pic, float x, float y, Coord2D const& size,
                 RenderingBufferInterface& buf, Rect const& clip_arg, float opacity,
                 Fetch const& fetch)
{
	Rect const clip = pic.cut_to_picture(clip_arg);
	PicDataInterface::ClipperSubpix c;
	c.src_clip_ptr = &clip;
	c.x = x;
	c.y = y;
	c.dest_size = size;
	c.dest_width = buf.get_size().x;
	c.dest_height = buf.get_size().y;
	pic.clip_subpix(c);
	if (c.width <= 0 || c.height <= 0 || !std::isfinite(opacity))
	{
		return;
	}
	int const o = int(std::floor(std::clamp(opacity, 0.0f, 1.0f) * 256.0f));
	int w [4];
	bilinear_weights(w, o, int(std::floor(c.frac_x * float(o))), int(std::floor(c.frac_y * float(o))),
	                 int(std::floor(c.frac_x * c.frac_y * float(o))));
	// Rounds down rather than toward zero: -0.25 must give -1, whose right neighbour is then
	// column 0.
	int const ix = int(std::floor(c.src_x));
	int const iy = int(std::floor(c.src_y));
	AlphaRGB* const row_ptr = buf.get_data_ptr() + c.dest_offset;
	for (int j = 0; j < c.height; ++j)
	{
		for (int i = 0; i < c.width; ++i)
		{
			blend_bilinear(row_ptr [std::int64_t(j) * c.dest_width + i], pic, clip, ix + i, iy + j,
			               w, fetch);
		}
	}
}

// Walks the buffer and maps each pixel back into the picture, which leaves no holes. (x, y) is the
// picture point that falls on the buffer's origin.
template <class Fetch>
void draw_rotated(PicDataInterface const& pic, float x, float y, float angle,
                  RenderingBufferInterface& buf, Rect const& clip_arg, float opacity,
                  Fetch const& fetch)
{
	if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(angle) || !std::isfinite(opacity))
	{
		return;
	}
	Rect const clip = pic.cut_to_picture(clip_arg);
	PicDataInterface::ClipperRotation c;
	c.src_clip_ptr = &clip;
	c.cx = x;
	c.cy = y;
	c.cos_a = std::cos(angle);
	c.sin_a = std::sin(angle);
	c.dest_width = buf.get_size().x;
	c.dest_height = buf.get_size().y;
	pic.clip_rotation(c);
	int const o = basic::round_int(std::clamp(opacity, 0.0f, 1.0f) * 256.0f);
	AlphaRGB* const data_ptr = buf.get_data_ptr();
	for (int dy = c.dest.top; dy < c.dest.bottom; ++dy)
	{
		// Worked out afresh for each row, so the rounding of the repeated additions builds up over
		// one row at most.
		float sx = x + c.cos_a * float(c.dest.left) - c.sin_a * float(dy);
		float sy = y + c.sin_a * float(c.dest.left) + c.cos_a * float(dy);
		for (int dx = c.dest.left; dx < c.dest.right; ++dx, sx += c.cos_a, sy += c.sin_a)
		{
			// Far samples have no neighbour inside the clip.
			if (!(sx >= float(clip.left) - 2 && sx < float(clip.right) + 1
			   && sy >= float(clip.top) - 2 && sy < float(clip.bottom) + 1))
			{
				// The loop header still advances sx and sy, so skipped pixels keep the mapping in
				// step.
				continue;
			}
			int const ix = int(std::floor(sx));
			int const iy = int(std::floor(sy));
			// The factor keeps a fraction just below 1 at 255; 0.5 becomes 127.
			int const fx = int(std::floor((sx - float(ix)) * 255.99f));
			int const fy = int(std::floor((sy - float(iy)) * 255.99f));
			int w [4];
			bilinear_weights(w, o, (fx * o) >> 8, (fy * o) >> 8, (fy * o * fx) >> 16);
			blend_bilinear(data_ptr [std::int64_t(dy) * c.dest_width + dx], pic, clip, ix, iy, w,
			               fetch);
		}
	}
}

}  // namespace pic_data_fnc
}  // namespace pengui
