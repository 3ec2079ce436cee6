/*
 * Paints a small scene from per-pixel formulas and ties its knob to a host parameter in both
 * directions. The constructor builds pictures and scene without a window; set_msg_mgr_ptr() later
 * hangs the two roots in one, and open() and close() pass through to it. User moves arrive in the
 * listener methods and go to the host, while host changes arrive in set_param(). _user_change_flag
 * keeps the first path from feeding the second.
 */
#include "KnobEditor.h"

#include "pengui/Window.h"

#include <algorithm>
#include <cmath>

namespace plx_test
{

using pengui::AlphaRGB;
using pengui::Coord2D;
using pengui_test::argb;

namespace
{

int const graduation_d = 80;
int const spot_d = 6;

}  // namespace

AlphaRGB KnobEditor::bkg_pixel(int x, int y)
{
	return argb(255, 30 + x / 2, 40 + y / 2, 60);
}

// Alpha follows the distance from the pixel's centre to the rim, which gives a soft edge one pixel
// wide. With d = 6, pixel (0, 2) lies 2.55 from the centre, so 0.45 of it is covered and an alpha
// of 255 becomes 115.
AlphaRGB KnobEditor::disc_pixel(int x, int y, int d, AlphaRGB col)
{
	double const r = d * 0.5;
	double const dist = std::hypot(x + 0.5 - r, y + 0.5 - r);
	col.a = std::uint8_t(std::lround(std::clamp(r - dist, 0.0, 1.0) * col.a));
	return col;
}

AlphaRGB KnobEditor::button_pixel(int x, int y)
{
	double const dist = std::hypot(x + 0.5 - 25, y + 0.5 - 25);
	// The bar runs from right of the centre to the rim and takes the disc's alpha, so it ends with
	// the disc. Being off centre, it makes the rotation visible.
	bool const pointer = (x > 28 && y >= 23 && y <= 26);
	std::uint8_t const a = std::uint8_t(std::lround(std::clamp(25 - dist, 0.0, 1.0) * 255));
	return pointer ? argb(a, 250, 200, 60) : argb(a, 140 + y, 140 + y, 150 + y);
}

KnobEditor::KnobEditor()
:	_bkg_data(Coord2D(WIDTH, HEIGHT), &bkg_pixel)
,	_graduation_data(Coord2D(graduation_d, graduation_d), [] (int x, int y) {
		return disc_pixel(x, y, graduation_d, argb(255, 70, 70, 80));
	})
,	_button_data(Coord2D(50, 50), &button_pixel)
,	_spot_data(Coord2D(spot_d, spot_d), [] (int x, int y) {
		return disc_pixel(x, y, spot_d, argb(255, 255, 255, 255));
	})
{
	_bkg_item.set_picture(_bkg_data.pic());
	_bkg_split.push_back(_bkg_item, WIDTH);
	_knob.set_box(pengui::Rect(-40, -40, 40, 40));
	_knob.set_graduation_pic(_graduation_data.pic(Coord2D(graduation_d / 2, graduation_d / 2)));
	_knob.set_nbr_button_frames(1);
	_knob.set_button_pic(0, _button_data.pic(Coord2D(25, 25)));
	_knob.set_rotating_button_flag(true);
	_knob.set_spot_pic(_spot_data.pic(Coord2D(spot_d / 2, spot_d / 2)));
	_knob.set_radius(32);
	_knob.set_listener(this);
	_knob.set_rel_coord(Coord2D(KNOB_X, KNOB_Y));
	_root.push_back(_knob);
}

KnobEditor::~KnobEditor()
{
	// The window may outlive the scene.
	if (_win_ptr != nullptr)
	{
		_win_ptr->detach_roots();
	}
	// Members die in reverse order, so _knob goes before _root; taking it out first keeps the
	// group from holding a dead child.
	_root.erase(_knob);
}

void KnobEditor::bind(mppi::Vst2LinuxPlugin& plugin)
{
	_own_host.set_plugin(plugin);
	set_host(_own_host);
}

void KnobEditor::set_msg_mgr_ptr(void* msg_mgr_ptr)
{
	_win_ptr = static_cast<pengui::Window*>(msg_mgr_ptr);
	if (_win_ptr != nullptr)
	{
		_win_ptr->set_size(Coord2D(WIDTH, HEIGHT));
		_win_ptr->set_background_root(_bkg_split);
		_bkg_split.refresh_coord(Coord2D(0, 0));
		_win_ptr->set_ctrl_group_root(_root);
		_root.refresh_coord(Coord2D(0, 0));
	}
}

int KnobEditor::open(void* parent_view_ptr)
{
	return (_win_ptr != nullptr) ? _win_ptr->open(parent_view_ptr) : -1;
}

void KnobEditor::close()
{
	if (_win_ptr != nullptr)
	{
		_win_ptr->close();
	}
}

// The adapter tells the editor of every change, the editor's own included.
void KnobEditor::set_param(int index, float val_norm, int /*flags*/)
{
	if (index == PARAM_INDEX && !_user_change_flag)
	{
		_knob.set_val_auto(val_norm, 0);
	}
}

bool KnobEditor::reserve_num_val(int priority)
{
	return _host_ptr == nullptr || _host_ptr->reserve_param(PARAM_INDEX, priority);
}

void KnobEditor::release_num_val(int priority)
{
	if (_host_ptr != nullptr)
	{
		_host_ptr->release_param(PARAM_INDEX, priority);
	}
}

double KnobEditor::change_num_val_user(double val, int priority)
{
	if (_host_ptr != nullptr)
	{
		// The host may report the change back through set_param() before this call returns; the
		// flag makes that echo leave the knob alone during a drag.
		_user_change_flag = true;
		_host_ptr->set_param(PARAM_INDEX, float(val), priority);
		_user_change_flag = false;
	}
	// The knob shows what the host keeps, a float.
	return double(float(val));
}

}  // namespace plx_test
