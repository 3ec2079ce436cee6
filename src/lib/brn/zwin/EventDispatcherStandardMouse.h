/*
 * Finds the handler for a mouse event in tables of member-function pointers. Presses, releases and
 * drags have a table each, indexed by pass, button and folded click count; plain moves and the
 * wheel depend on the pass only. The setters also raise a click maximum per button, shared by the
 * three tables, and both dispatch and get_cnt fold with it. Binding must therefore be finished
 * before the counts are taken, as a higher maximum changes which entry a click reaches.
 */
#pragma once

#include "brn/zwin/Event.h"
#include "brn/zwin/EventDispatcher.h"
#include "brn/zwin/EventTypeCounter.h"

#include <array>

namespace brn::zwin
{

// Mouse events of a frame class T to its member functions, by pass and, for
// buttons and drags, by button and click count. Click counts above a button's
// maximum fold back cyclically, so with a maximum of 2 clicks 1, 2, 3, 4 give
// single, double, single, double.
template <class T>
class EventDispatcherStandardMouse : public EventDispatcher
{
public:
	typedef void (T::*Proc)(Event& event);

	// Target and pointer pass; in the broadcast pass only the catch-capture handler can run.
	static constexpr int NBR_PASSES = 2;
	static constexpr int NBR_BUTTONS = 2;
	static constexpr int NBR_CLICKS = 3;

	explicit EventDispatcherStandardMouse(T& frame) : _frame(frame) {}

	// pass 0 or 1, button 1 or 2, click 1 to 3. Raises the button's maximum
	// click count to click when lower.
	void set_pressed(int pass, int button, int click, Proc proc);
	void set_released(int pass, int button, int click, Proc proc);
	void set_dragged(int pass, int button, int click, Proc proc);
	void set_moved(int pass, Proc proc) { _moved_arr[pass] = proc; }
	void set_wheel(int pass, Proc proc) { _wheel_arr[pass] = proc; }
	void set_catch_capture(Proc proc) { _catch_capture = proc; }
	int get_max_click_count(int button) const { return _max_click_arr[button - 1]; }

	void get_cnt(EventTypeCounter& cnt) override;
	void dispatch(Event& event) override;

	// ((click - 1) mod max) + 1 with truncating division; 0 when there is no
	// table entry for it.
	static int fold_click_count(int click, int max_click);

private:
	typedef std::array<std::array<std::array<Proc, NBR_CLICKS>, NBR_BUTTONS>, NBR_PASSES> Table;

	void set_button(Table& table, int pass, int button, int click, Proc proc);

	T& _frame;
	// Highest click count bound per button, or 0 while nothing is bound.
	std::array<int, NBR_BUTTONS> _max_click_arr {};
	Table _pressed {};
	Table _released {};
	Table _dragged {};
	std::array<Proc, NBR_PASSES> _moved_arr {};
	std::array<Proc, NBR_PASSES> _wheel_arr {};
	Proc _catch_capture = nullptr;
};

template <class T>
void EventDispatcherStandardMouse<T>::set_pressed(int pass, int button, int click, Proc proc)
{
	set_button(_pressed, pass, button, click, proc);
}

template <class T>
void EventDispatcherStandardMouse<T>::set_released(int pass, int button, int click, Proc proc)
{
	set_button(_released, pass, button, click, proc);
}

template <class T>
void EventDispatcherStandardMouse<T>::set_dragged(int pass, int button, int click, Proc proc)
{
	set_button(_dragged, pass, button, click, proc);
}

template <class T>
void EventDispatcherStandardMouse<T>::set_button(Table& table, int pass, int button, int click, Proc proc)
{
	// Binding a double-click release makes presses of that button fold by 2 as well, so a double
	// press without a handler of its own finds a null entry, not the single-click one. The maximum
	// never goes down, and even a null proc raises it.
	int& max_click = _max_click_arr[button - 1];
	if (max_click < click)
	{
		max_click = click;
	}
	table[pass][button - 1][click - 1] = proc;
}

template <class T>
int EventDispatcherStandardMouse<T>::fold_click_count(int click, int max_click)
{
	// Nothing is bound for this button, and the modulo below needs a non-zero divisor.
	if (max_click <= 0)
	{
		return 0;
	}
	// With a maximum of 3, click 5 gives (4 % 3) + 1 = 2. With a maximum of 2, click 0 gives (-1 %
	// 2) + 1 = 0, no entry.
	const int folded = ((click - 1) % max_click) + 1;
	return (folded >= 1 && folded <= NBR_CLICKS) ? folded : 0;
}

template <class T>
void EventDispatcherStandardMouse<T>::dispatch(Event& event)
{
	const int32_t type = event.get_type();
	Proc proc = nullptr;
	// Comes before the pass check, since this handler is not bound to a pass.
	if (type == Event::Type_MOUSE_CATCH_CAPTURE)
	{
		proc = _catch_capture;
	}
	else
	{
		const int pass = event.get_pass();
		if (pass < 0 || pass >= NBR_PASSES)
		{
			return;
		}
		Mouse const& mouse = event.get_mouse();
		if (type == Event::Type_MOUSE_WHEEL_MOVED)
		{
			proc = _wheel_arr[pass];
		}
		else if (type == Event::Type_MOUSE_MOVED && !mouse._button_down_flag)
		{
			// A move with a button held falls to the next branch and uses the drag table.
			proc = _moved_arr[pass];
		}
		else if (type >= Event::Type_MOUSE_MOVED && type <= Event::Type_MOUSE_BUTTON_RELEASED)
		{
			// Checked before button - 1 becomes an index; buttons above 2 are dropped.
			const int button = mouse._button;
			if (button < 1 || button > NBR_BUTTONS)
			{
				return;
			}
			const int click = fold_click_count(mouse._click_count, _max_click_arr[button - 1]);
			if (click == 0)
			{
				return;
			}
			Table const& table = (type == Event::Type_MOUSE_BUTTON_PRESSED)    ? _pressed
			                     : (type == Event::Type_MOUSE_BUTTON_RELEASED) ? _released
			                                                                   : _dragged;
			proc = table[pass][button - 1][click - 1];
		}
	}
	if (proc != nullptr)
	{
		(_frame.*proc)(event);
	}
}

template <class T>
void EventDispatcherStandardMouse<T>::get_cnt(EventTypeCounter& cnt)
{
	for (int pass = 0; pass < NBR_PASSES; ++pass)
	{
		const auto pass_e = static_cast<Event::Pass>(pass);
		for (int button = 1; button <= NBR_BUTTONS; ++button)
		{
			const int max_click = _max_click_arr[button - 1];
			for (int click = 1; click <= NBR_CLICKS; ++click)
			{
				// Folds as dispatch does, so that repeated clicks are counted too: with a maximum
				// of 2, click 3 gives index 1 and counts when a single-click handler is bound.
				// With a maximum of 0 the fold would give 0 and index - 1 would be -1, so click is
				// used as it is.
				const int index = (max_click <= 0) ? click : fold_click_count(click, max_click);
				if (_pressed[pass][button - 1][index - 1] != nullptr)
				{
					cnt.add_mouse_button_state_changed(pass_e, button, click);
				}
				if (_released[pass][button - 1][index - 1] != nullptr)
				{
					cnt.add_mouse_button_state_changed(pass_e, button, click);
				}
				if (_dragged[pass][button - 1][index - 1] != nullptr)
				{
					// A drag counts as a move with its button, a plain move as one with button 0.
					cnt.add_mouse_moved(pass_e, button);
				}
			}
		}
		if (_moved_arr[pass] != nullptr)
		{
			cnt.add_mouse_moved(pass_e, 0);
		}
		if (_wheel_arr[pass] != nullptr)
		{
			cnt.add_mouse_wheel_moved(pass_e);
		}
	}
	if (_catch_capture != nullptr)
	{
		cnt.add_mouse_catch_capture();
	}
}

}  // namespace brn::zwin
