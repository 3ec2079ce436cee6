/*
 * Chooses between plain and fractional drawing for a float position, and supplies a fallback for
 * classes without fractional drawing of their own.
 */
#include "pengui/PicDataInterface.h"

#include "basic/round_int.h"

#include <cmath>

namespace pengui
{

void PicDataInterface::blit_subpix(float x, float y, Coord2D const& size,
                                   RenderingBufferInterface& buf, Rect const& clip) const
{
	int const rx = basic::round_int(x);
	int const ry = basic::round_int(y);
	// The tolerance is finer than float spacing, so only exact whole numbers pass; 100.00001 takes
	// the other path.
	bool const whole_x = std::fabs(double(rx) - x) <= 1e-9 * std::fabs(double(rx));
	bool const whole_y = std::fabs(double(ry) - y) <= 1e-9 * std::fabs(double(ry));
	if (whole_x && whole_y)
	{
		blit(Rect(rx, ry, rx + size.x, ry + size.y), buf, clip);
	}
	else
	{
		do_blit_subpix(x, y, size, buf, clip);
	}
}

void PicDataInterface::do_blit_subpix(float x, float y, Coord2D const& size,
                                      RenderingBufferInterface& buf, Rect const& clip) const
{
	// floor, not a cast: -0.5 must give -1, while truncation would give 0.
	int const fx = int(std::floor(x));
	int const fy = int(std::floor(y));
	blit(Rect(fx, fy, fx + size.x, fy + size.y), buf, clip);
}

}  // namespace pengui
