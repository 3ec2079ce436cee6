#pragma once

#include "brn/pinst/PrimFocusRing.h"
#include "brn/zani/AutoPrimPtr.h"
#include "brn/zgeo/Rect.h"

#include <cstdint>
#include <vector>

namespace brn::zgeo
{
class Bundle;
}

namespace brn::zwin
{
class Key;
}

namespace brn::pinst
{

class Engine;
class WidgetBase;

// The keyboard of one script window: which of its shown controls has the
// focus, drawn as a ring round it, and what the keys that no control took
// do there. Tab and Shift+Tab go through the controls in reading order (by
// rows, top to bottom, then left to right), Return takes the default button,
// Space presses the focused button or toggles the focused check box, and
// the scroll keys move the focused scroll view, or the window's first one.
// Controls are found through the engine by reference, so one that goes
// simply leaves the order. GUI thread.
class KeyboardNavigator
{
public:
	// Round the control's rectangle, outside it.
	static constexpr float RING_GAP = 2.f;

	// The ring goes into the bundle's top plane.
	KeyboardNavigator(Engine& engine, int32_t window_ref, zgeo::Bundle& bundle);
	~KeyboardNavigator();

	KeyboardNavigator(KeyboardNavigator const&) = delete;
	KeyboardNavigator& operator=(KeyboardNavigator const&) = delete;

	// True when the key did something here.
	bool handle_key(zwin::Key const& key, bool repeat_flag);
	// The controls changed (a synchronize): a focus whose control went moves
	// to the default button, if there is one.
	void refresh();
	// The user went to a control by other means (a click, editing a field).
	void take(int32_t ref);

	int32_t get_focus_ref() const { return _focus_ref; }
	// The ring as last drawn: hidden, or round which rectangle.
	bool is_ring_shown() const { return _ring_shown_flag; }
	zgeo::Rect const& get_ring_rect() const { return _ring_rect; }

private:
	class Item
	{
	public:
		WidgetBase* _widget_ptr = nullptr;
		zgeo::Rect _rect;
		int _row = 0;
	};
	typedef std::vector<Item> ItemArr;

	// The shown controls of the window, in reading order.
	ItemArr collect() const;
	static int find(ItemArr const& item_arr, int32_t ref);
	bool move(int step);
	void focus(ItemArr const& item_arr, Item const& item, bool by_key_flag);
	bool activate_default();
	bool activate_focus();
	bool scroll(int32_t key_code);
	void update_ring(ItemArr const& item_arr);

	Engine& _engine;
	int32_t _window_ref;
	int32_t _focus_ref = 0;
	zani::AutoPrimPtr<PrimFocusRing> _ring;
	bool _ring_shown_flag = false;
	zgeo::Rect _ring_rect;
};

}  // namespace brn::pinst
