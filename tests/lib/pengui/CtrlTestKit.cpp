/*
 * Sets up a headless window with a grey background and one control group, plus the pictures and
 * the recording listener that control tests need. The window is opened and drawn once on
 * construction, so later redraws concern what a test changed. Attached controls must be detached
 * or outlive the window.
 */
#include "CtrlTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pengui_test
{

pengui::Picture PicStore::make(pengui::Coord2D const& pos, pengui::Coord2D const& size,
                               pengui::AlphaRGB col)
{
	auto d = std::make_unique<Data>();
	d->pix_arr.assign(std::size_t(size.x) * std::size_t(size.y), col);
	// The picture data points into pix_arr, so both live in one heap block that stays put when
	// _data_arr grows.
	d->data_ptr = std::make_unique<pengui::AlphaPicData24>(size, d->pix_arr.data());
	pengui::Picture pic;
	pic.set_data(*d->data_ptr);
	// The hot point is the negated position: a corner at (3, 4) needs a hot point of (-3, -4).
	pic.set_hot(pengui::Coord2D(-pos.x, -pos.y));
	_data_arr.push_back(std::move(d));
	return pic;
}

bool RecListener::can_num_val_be_changed(int priority)
{
	// Noted even when the answer is a refusal.
	_priority_arr.push_back(priority);
	return !_refuse_flag;
}

double RecListener::change_num_val(double val, int priority)
{
	_val_arr.push_back(val);
	return DefaultEventListener::change_num_val(val, priority);
}

void RecListener::send_custom_event(long code, void* data_ptr)
{
	_event_arr.push_back(code);
	_data_arr.push_back(data_ptr);
}

CtrlWindow::CtrlWindow(pengui::Coord2D const& size)
:	_win(size)
{
	_bkg_item.set_picture(_pics.make(pengui::Coord2D(0, 0), size, rgb(90, 90, 90)));
	_bkg_split.push_back(_bkg_item, size.x);
	_win.set_background_root(_bkg_split);
	_win.set_ctrl_group_root(_group);
	_bkg_split.refresh_coord(pengui::Coord2D(0, 0));
	_group.refresh_coord(pengui::Coord2D(0, 0));
	EXPECT_EQ(_win.open(nullptr), 0);
	_win.redraw_pending();
}

CtrlWindow::~CtrlWindow()
{
	_win.close();
	for (auto* ctrl_ptr : _ctrl_arr)
	{
		_group.erase(*ctrl_ptr);
	}
}

void CtrlWindow::attach(pengui::ControlInterface& ctrl, pengui::Coord2D const& pos)
{
	ctrl.set_rel_coord(pos);
	_group.push_back(ctrl);
	_group.refresh_coord(pengui::Coord2D(0, 0));
	_ctrl_arr.push_back(&ctrl);
	ctrl.invalidate_all();
}

void CtrlWindow::detach(pengui::ControlInterface& ctrl)
{
	_group.erase(ctrl);
	// Forgets the address, so the control may be destroyed before the window.
	std::erase(_ctrl_arr, &ctrl);
}

int CtrlWindow::only_timer() const
{
	auto const& timer_map = _win.get_running_timers();
	// Does not stop the test, so the first id is still returned when there are several.
	EXPECT_LE(timer_map.size(), 1u);
	return timer_map.empty() ? -1 : timer_map.begin()->first;
}

pengui::AlphaRGB CtrlWindow::pixel(int x, int y)
{
	_win.redraw_pending();
	return _win.get_pixel(x, y);
}

}  // namespace pengui_test
