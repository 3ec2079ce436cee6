/*
 * Turns the time since the last update into a number of columns, reads the probe once for all of
 * them and draws a band that slides from the previous range to the new one. Each column goes to
 * the display's back buffer and is followed by a scroll of one. Repeated bands are counted so that
 * an idle or deferred display can skip work. Counted columns must be drawn before the look or the
 * previous range changes.
 */
#include "pengui/OscilloRendererTpl.h"

#include "pengui/OscilloProbeInterface.h"
#include "pengui/PixBlenderAlpha.h"
#include "pengui/PixBlenderOpaque.h"
#include "pengui/ScrScrollDispInterface.h"
#include "pengui/TrapezSubPixColRenderer.h"
#include "basic/round_int.h"
#include "sys/fnc.h"

#include <algorithm>
#include <cmath>

namespace pengui
{

template <class B>
std::array<std::uint8_t, 256> OscilloRendererTpl<B>::_gamma_table {};

template <class B>
bool OscilloRendererTpl<B>::_gamma_table_init_flag = false;

template <class B>
OscilloRendererTpl<B>::OscilloRendererTpl()
{
	// The table is static, one per blender type, and the first object constructed fills it.
	if (! _gamma_table_init_flag)
	{
		init_gamma_table();
		_gamma_table_init_flag = true;
	}
}

template <class B>
void OscilloRendererTpl<B>::init_gamma_table()
{
	_gamma_table [0] = 0;
	for (int i = 1; i < 256; ++i)
	{
		// Raises i / 256 to the power 0.7: entry 128 becomes 256 * 0.616, or 158. Entry 0 is set
		// apart because the logarithm of 0 is not finite.
		float const p = std::exp(0.7f * std::log(float(i) * 0.00390625f));
		_gamma_table [i] = std::uint8_t(std::min(255, basic::round_int(256 * p)));
	}
}

template <class B>
void OscilloRendererTpl<B>::do_set_scrolling_dev(ScrScrollDispInterface& disp)
{
	// Owed columns belong to the old display, so they are drawn before the pointer changes.
	draw_owed();
	_disp_ptr = &disp;
	_disp_height = disp.get_height();
	_nbr_same_cols = 0;
}

template <class B>
void OscilloRendererTpl<B>::do_set_scrolling_speed(float speed)
{
	_speed = speed;
	// The speed must be above zero, as the period is its inverse.
	_col_period = 1.0f / speed;
}

template <class B>
void OscilloRendererTpl<B>::do_clear_buffers()
{
	_restart_flag = true;
	_prev_min = 0;
	_prev_max = 0;
	_nbr_same_cols = 0;
	// Owed columns are dropped here, not drawn, since the picture they would continue is being
	// discarded.
	_owed_cols = 0;
}

template <class B>
bool OscilloRendererTpl<B>::do_defer_drawing(bool flag)
{
	_defer_flag = flag;
	return ! flag && draw_owed();
}

// The columns a deferred display counted, as the update would have drawn
// them: a band that did not move.
template <class B>
bool OscilloRendererTpl<B>::draw_owed()
{
	if (_owed_cols <= 0 || _disp_ptr == nullptr)
	{
		_owed_cols = 0;
		return false;
	}
	// Adding 0.0f mirrors the interpolation of a still band in do_update_display(), so both give
	// the same values, even for a negative zero.
	float const t = band_top(_prev_min) + 0.0f;
	float const b = band_bottom(_prev_max) + 0.0f;
	for (int j = 0; j < _owed_cols; ++j)
	{
		render_one_column(t, b, t, b);
		_disp_ptr->scroll(1);
	}
	_owed_cols = 0;
	return true;
}

// A flat trace held until the display has renewed every shown column makes
// the same picture whatever the write column: its columns are left out, so
// an idle scope draws nothing. Out of sight it draws nothing even before.
template <class B>
bool OscilloRendererTpl<B>::do_update_display()
{
	if (_probe_ptr == nullptr || _disp_ptr == nullptr)
	{
		return true;
	}
	double const now = sys::get_time_stamp();
	if (_restart_flag)
	{
		_restart_flag = false;
		// Pretends that one period has passed, so the first update after a restart draws one
		// column.
		_last_time = now - _col_period;
	}
	double const elapsed = now - _last_time;
	// Returns before the probe is read, so its range keeps growing. At 100 columns per second, 4
	// ms is too short, while 6 ms rounds to one column.
	if (elapsed <= _col_period * 0.5)
	{
		return true;
	}
	int const n = basic::round_int(elapsed * _speed);
	float min_val = 0;
	float max_val = 0;
	_probe_ptr->read_and_reset(min_val, max_val);
	bool const same_flag = (min_val == _prev_min && max_val == _prev_max);
	int const renewal = _disp_ptr->get_renewal_length();
	if (same_flag && renewal > 0 && _nbr_same_cols >= renewal)
	{
		// The clock advances though nothing is drawn; otherwise the next movement would be
		// stretched over the whole idle time.
		_last_time = now;
		return false;
	}
	// Out of sight, the same band is only counted, up to a whole ring.
	if (same_flag && renewal > 0 && _defer_flag)
	{
		// With a renewal of 300, 290 same columns and n = 25, k is 10; the next equal reading then
		// takes the idle exit above.
		int const k = std::min(std::max(n, 0), renewal - _nbr_same_cols);
		_owed_cols += k;
		_nbr_same_cols += k;
		_last_time = now;
		return false;
	}
	// Must come before _prev_min and _prev_max change, because the owed columns are drawn from
	// them.
	draw_owed();

	float const pt = band_top(_prev_min);
	float const pb = band_bottom(_prev_max);
	float const ct = band_top(min_val);
	float const cb = band_bottom(max_val);
	// With n = 4 the first column covers 0 to 0.25 of the slide and the last 0.75 to 1, so
	// neighbouring edges meet.
	float const u = 1.0f / float(n);
	for (int j = 0; j < n; ++j)
	{
		float const t0 = float(j) * u;
		float const t1 = u + t0;
		render_one_column(pt + (ct - pt) * t0, pb + (cb - pb) * t0,
		                  pt + (ct - pt) * t1, pb + (cb - pb) * t1);
		_disp_ptr->scroll(1);
	}
	_nbr_same_cols = same_flag ? std::min(_nbr_same_cols + std::max(n, 0), renewal) : 0;
	_prev_min = min_val;
	_prev_max = max_val;
	_last_time = now;
	return true;
}

template <class B>
void OscilloRendererTpl<B>::render_one_column(float top0, float bottom0, float top1, float bottom1)
{
	if (_disp_ptr == nullptr)
	{
		return;
	}
	Coord2D pos(0, 0);
	_disp_ptr->get_drawing_offset(pos);
	PictureDrawableInterface& dst = _disp_ptr->use_back_buffer();
	// Mean band height over the column; the alpha is spread over it, so alpha 200 at brightness 1
	// and height 4 gives 50. A zero height gives infinity or NaN, which becomes 255 below.
	float const h = ((bottom0 - top0) + (bottom1 - top1)) * 0.5f;
	float a = float(_color.a) * _brightness / h;
	if (a > 255 || std::isnan(a))
	{
		a = 255;
	}
	AlphaRGB col = _color;
	col.a = std::uint8_t(std::clamp(basic::round_int(a), 0, 255));
	TrapezSubPixColRenderer<B, OscilloRendererTpl<B>>::render_column(
		dst, pos, col, *this, _disp_height, top0, bottom0, top1, bottom1);
}

// The member bodies live in this source file, so another blender type needs its own line here.
template class OscilloRendererTpl<PixBlenderAlpha>;
template class OscilloRendererTpl<PixBlenderOpaque>;

}  // namespace pengui
