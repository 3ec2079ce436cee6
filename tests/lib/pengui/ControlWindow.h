/*
 * Hosts controls in a headless window for tests, and logs what they ask of a listener. A test adds
 * its controls, opens the window itself and may fire timers by hand instead of waiting. Controls
 * are held by address and not owned, so each one added must outlive the window, whose destructor
 * takes them out of the root again.
 */
#pragma once

#include "pengui/BackgroundItem.h"
#include "pengui/BackgroundSplit.h"
#include "pengui/ControlInterface.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/DefaultEventListener.h"
#include "pengui/headless/WindowImpl.h"

#include "TestPictures.h"

#include <vector>

namespace pengui_test
{

// Records what a control asks of its listeners; can refuse every change.
class ValueLog : public pengui::DefaultEventListener
{
public:
	struct Change
	{
		double _val;
		int _prio;
	};

	// Refusal is expressed here alone: the other calls are still recorded and answered as usual
	// while the flag is set.
	bool can_num_val_be_changed(int /*priority*/) override { return !_refuse_flag; }
	bool reserve_num_val(int priority) override
	{
		_reserve_arr.push_back(priority);
		return true;
	}
	void release_num_val(int priority) override { _release_arr.push_back(priority); }
	double change_num_val(double val, int priority) override
	{
		_change_arr.push_back(Change { val, priority });
		// Hands back the value unchanged, so the control gets what it asked for.
		return val;
	}
	void send_custom_event(long code, void* /*data_ptr*/) override { _event_arr.push_back(code); }

	void clear()
	{
		_change_arr.clear();
		_reserve_arr.clear();
		_release_arr.clear();
		_event_arr.clear();
	}

	bool _refuse_flag = false;
	std::vector<Change> _change_arr;
	std::vector<int> _reserve_arr;
	std::vector<int> _release_arr;
	std::vector<long> _event_arr;
};

// A headless window whose control root holds the controls under test, over
// a plain background.
class ControlWindow
{
public:
	static pengui::AlphaRGB background() { return argb(255, 40, 40, 40); }

	explicit ControlWindow(pengui::Coord2D const& size = pengui::Coord2D(320, 240))
	:	_bkg_data(size, background())
	,	_win(size)
	{
		_bkg_item.set_picture(_bkg_data.pic());
		_bkg_split.push_back(_bkg_item, size.x);
		_win.set_background_root(_bkg_split);
		_bkg_split.refresh_coord(pengui::Coord2D(0, 0));
		_win.set_ctrl_group_root(_root);
		_root.refresh_coord(pengui::Coord2D(0, 0));
	}
	~ControlWindow()
	{
		// Opening is up to the test, so the window may never have been open.
		if (_win.is_open())
		{
			_win.close();
		}
		// Done in the body, while the root still exists and after the window has closed.
		for (auto* ctrl_ptr : _ctrl_arr)
		{
			_root.erase(*ctrl_ptr);
		}
	}
	ControlWindow(ControlWindow const&) = delete;
	ControlWindow& operator=(ControlWindow const&) = delete;

	void add(pengui::ControlInterface& ctrl, pengui::Coord2D const& pos)
	{
		ctrl.set_rel_coord(pos);
		_root.push_back(ctrl);
		// The position set above is relative, so coordinates are worked out again once the control
		// is in the root.
		_root.refresh_coord(pengui::Coord2D(0, 0));
		_ctrl_arr.push_back(&ctrl);
	}

	// Fires every running timer once.
	void tick()
	{
		// A copy, so that timers started or stopped by a fired one do not disturb the loop.
		auto const timer_map = _win.get_running_timers();
		for (auto const& [id, period] : timer_map)
		{
			_win.fire_timer(id);
		}
	}

	// The roots outlive the window, which detaches them.
	OwnedPic _bkg_data;
	pengui::BackgroundItem _bkg_item;
	pengui::BackgroundSplit _bkg_split { pengui::SPTreeSplit::Type_X };
	pengui::CtrlGroupItem _root;
	pengui::headless::WindowImpl _win;
	std::vector<pengui::ControlInterface*> _ctrl_arr;
};

}  // namespace pengui_test
