/*
 * Works out how long a device pixel is in the primitive's units along each axis, and caches the
 * result until it is marked stale.
 */
#include "brn/zani/GraphicState.h"

#include "brn/zgeo/Size.h"

#include <bit>
#include <cstdint>

namespace brn::zani
{

void GraphicState::get_inv_px(float& w, float& h)
{
	if (_stale_flag)
	{
		// The lengths of the mapped unit vectors are the scales along x and y; a scale of 2 gives
		// s = 4 and an inverse near 0.499.
		zgeo::Size ux(1, 0);
		zgeo::Size uy(0, 1);
		_transform.apply(ux, false);
		_transform.apply(uy, false);
		_inv_px_w = fast_inv_sqrt(ux._width * ux._width + ux._height * ux._height);
		_inv_px_h = fast_inv_sqrt(uy._width * uy._width + uy._height * uy._height);
		_stale_flag = false;
	}
	w = _inv_px_w;
	h = _inv_px_h;
}

float GraphicState::fast_inv_sqrt(float s)
{
	// Keeps an unscaled axis exact; the approximation below would give about 0.998.
	if (s == 1)
	{
		return 1;
	}
	// The integer subtraction gives a first guess that the Newton step refines. A zero s gives a
	// huge but finite result.
	const uint32_t bits = 0x5F375A86u - (std::bit_cast<uint32_t>(s) >> 1);
	const float y = std::bit_cast<float>(bits);
	return y * (1.5f - 0.5f * s * y * y);
}

}  // namespace brn::zani
