#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pinst_art
{

// A colour with straight (not premultiplied) alpha, channels 0 to 1.
struct Rgba
{
	float r = 0;
	float g = 0;
	float b = 0;
	float a = 1;
};

Rgba mix(Rgba const& c0, Rgba const& c1, float t);

// An RGBA picture that the installer's pictures are painted on. Shapes are
// antialiased by sampling each pixel on a 4 by 4 grid, so edges come out the
// same on every machine.
class Canvas
{
public:
	Canvas(int width, int height);

	int get_width() const { return _width; }
	int get_height() const { return _height; }
	Rgba const& at(int x, int y) const { return _pix [size_t(y) * _width + x]; }

	// Paints colour over the pixel with the given coverage (0 to 1).
	void blend(int x, int y, Rgba const& colour, float coverage);
	void fill(Rgba const& colour);
	// A rounded box with a vertical gradient from top to bottom colour.
	void round_box(float x, float y, float w, float h, float radius, Rgba const& top, Rgba const& bottom);
	// A rounded frame of the given thickness.
	void round_frame(float x, float y, float w, float h, float radius, float thickness, Rgba const& colour);
	// A line with round ends.
	void stroke(float x0, float y0, float x1, float y1, float thickness, Rgba const& colour);

	// Rows of R, G, B, A bytes, top row first.
	std::vector<uint8_t> to_rgba8() const;

private:
	template <class Inside>
	void paint(float x0, float y0, float x1, float y1, Inside const& inside, Rgba const& top, Rgba const& bottom);

	int _width;
	int _height;
	std::vector<Rgba> _pix;
};

// Writes the canvas as an 8-bit RGBA PNG, safely; false with a message when
// it could not.
bool write_png(Canvas const& canvas, std::string const& path, std::string& err_msg);

}  // namespace pinst_art
