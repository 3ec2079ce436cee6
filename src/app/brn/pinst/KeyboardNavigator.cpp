/*
 * Keeps the keyboard focus of one window and turns keys into actions on its controls. Each action
 * works on a fresh, sorted list from collect, so between calls only the reference in _focus_ref
 * and the ring's last state are kept, not widget pointers. handle_key picks move,
 * activate_default, activate_focus or scroll by key code, and their result tells the caller
 * whether the key was used. After construction only update_ring changes the ring, so code that
 * sets _focus_ref must call it afterwards.
 */
#include "brn/pinst/KeyboardNavigator.h"

#include "brn/pinst/Engine.h"
#include "brn/pinst/WidgetBase.h"
#include "brn/zani/Layer.h"
#include "brn/zgeo/widget/Bundle.h"
#include "brn/zgeo/widget/BundleView.h"
#include "brn/zwin/Color.h"
#include "brn/zwin/Key.h"
#include "brn/zwin/Key_KeyMap.h"

#include <algorithm>

namespace brn::pinst
{

namespace
{

typedef zwin::Key_KeyMap Map;

// A clear blue that stands out on the white pages and their grey buttons.
const zwin::Color RING_COLOR(1.f, 0.16f, 0.42f, 0.86f);

}  // namespace

KeyboardNavigator::KeyboardNavigator(Engine& engine, int32_t window_ref, zgeo::Bundle& bundle)
:	_engine(engine)
,	_window_ref(window_ref)
{
	_ring.reset(new PrimFocusRing);
	// Hidden to agree with _ring_shown_flag, which starts false: update_ring does not hide a ring
	// that the flag says is hidden.
	_ring->visibility = false;
	_ring->color = RING_COLOR;
	bundle.get_slot_layer(zgeo::BundleView::Plane_OVERLAY)->push_back(*_ring);
}

KeyboardNavigator::~KeyboardNavigator() = default;

// Rows first: a control starts a new row when it starts below the bottom of
// the row's first control, so a button a little higher than the field beside
// it still follows the field.
KeyboardNavigator::ItemArr KeyboardNavigator::collect() const
{
	ItemArr item_arr;
	for (WidgetBase* widget_ptr : _engine.get_shown_widgets(_window_ref))
	{
		Item item;
		item._widget_ptr = widget_ptr;
		// get_key_rect also fills item._rect, on which the sorting and the ring depend; a control
		// without a rectangle stays out of the order.
		if (widget_ptr->get_key_role() != WidgetBase::KeyRole_NONE && widget_ptr->get_key_rect(item._rect))
		{
			item_arr.push_back(item);
		}
	}
	// Sorted by top edge first, so that one sweep downwards can form the rows.
	std::stable_sort(item_arr.begin(), item_arr.end(), [] (Item const& a, Item const& b) {
		return a._rect._origin._y < b._rect._origin._y;
	});
	int row = -1;
	float row_bottom = 0;
	for (Item& item : item_arr)
	{
		// With a button at y 96, 30 high, the row's bottom is 126: a field at 100 joins the row, a
		// control at 126 opens the next. Later controls do not move the bottom, however tall they
		// are.
		if (row < 0 || item._rect._origin._y >= row_bottom)
		{
			++ row;
			row_bottom = item._rect._origin._y + item._rect._size._height;
		}
		item._row = row;
	}
	// Comparing row numbers keeps the order consistent, which a test for overlapping heights
	// inside the comparison would not.
	std::stable_sort(item_arr.begin(), item_arr.end(), [] (Item const& a, Item const& b) {
		return (a._row != b._row) ? a._row < b._row : a._rect._origin._x < b._rect._origin._x;
	});
	return item_arr;
}

int KeyboardNavigator::find(ItemArr const& item_arr, int32_t ref)
{
	// 0 stands for no focus and must not match a control.
	if (ref == 0)
	{
		return -1;
	}
	for (size_t pos = 0; pos < item_arr.size(); ++pos)
	{
		if (item_arr [pos]._widget_ptr->get_ref() == ref)
		{
			return int(pos);
		}
	}
	return -1;
}

bool KeyboardNavigator::handle_key(zwin::Key const& key, bool repeat_flag)
{
	// Shortcuts with Ctrl or Alt are the menus' business.
	if (key.has_command_modifier() || key.has_alt_modifier())
	{
		return false;
	}
	const int32_t code = key.get_key_code();
	switch (code)
	{
	case Map::TAB_CODE:
		return move(key.has_shift_modifier() ? -1 : 1);
	case Map::RETURN_CODE:
		// Held down, it must not run through the pages.
		return ! repeat_flag && activate_default();
	// A repeat counts as not used, so holding Space does not flip a check box back and forth.
	case Map::SPACE_CODE:
		return ! repeat_flag && activate_focus();
	case Map::UP_CODE:
	case Map::DOWN_CODE:
	case Map::PAGE_UP_CODE:
	case Map::PAGE_DOWN_CODE:
	case Map::HOME_CODE:
	case Map::END_CODE:
		return scroll(code);
	default:
		return false;
	}
}

bool KeyboardNavigator::move(int step)
{
	const ItemArr item_arr = collect();
	if (item_arr.empty())
	{
		return false;
	}
	const int nbr = int(item_arr.size());
	int pos = find(item_arr, _focus_ref);
	// Without a focus, Tab starts at the first control and Shift+Tab at the last. Adding nbr keeps
	// the remainder from going negative: among 5 controls, -1 from 0 gives 4 % 5 = 4, and +1 from
	// 4 gives 10 % 5 = 0.
	pos = (pos < 0) ? ((step > 0) ? 0 : nbr - 1) : (pos + step + nbr) % nbr;
	focus(item_arr, item_arr [size_t(pos)], true);
	return true;
}

void KeyboardNavigator::focus(ItemArr const& item_arr, Item const& item, bool by_key_flag)
{
	// Set before update_ring, which looks the control up by this reference.
	_focus_ref = item._widget_ptr->get_ref();
	update_ring(item_arr);
	if (by_key_flag)
	{
		item._widget_ptr->key_focus();
	}
}

bool KeyboardNavigator::activate_default()
{
	const ItemArr item_arr = collect();
	int pos = find(item_arr, _engine.get_default_ref());
	if (pos < 0)
	{
		// Without a default, the focused button.
		pos = find(item_arr, _focus_ref);
		if (pos < 0 || item_arr [size_t(pos)]._widget_ptr->get_key_role() != WidgetBase::KeyRole_BUTTON)
		{
			return false;
		}
	}
	item_arr [size_t(pos)]._widget_ptr->key_activate();
	return true;
}

// A focused text field types the space itself.
bool KeyboardNavigator::activate_focus()
{
	const ItemArr item_arr = collect();
	const int pos = find(item_arr, _focus_ref);
	if (pos < 0)
	{
		return false;
	}
	WidgetBase& widget = *item_arr [size_t(pos)]._widget_ptr;
	const WidgetBase::KeyRole role = widget.get_key_role();
	if (role != WidgetBase::KeyRole_BUTTON && role != WidgetBase::KeyRole_TOGGLE)
	{
		return false;
	}
	widget.key_activate();
	return true;
}

bool KeyboardNavigator::scroll(int32_t key_code)
{
	const ItemArr item_arr = collect();
	const int pos = find(item_arr, _focus_ref);
	WidgetBase* target_ptr = nullptr;
	// A focused scroll view wins; otherwise the loop below takes the first one in reading order.
	if (pos >= 0 && item_arr [size_t(pos)]._widget_ptr->get_key_role() == WidgetBase::KeyRole_SCROLL)
	{
		target_ptr = item_arr [size_t(pos)]._widget_ptr;
	}
	for (size_t k = 0; target_ptr == nullptr && k < item_arr.size(); ++k)
	{
		if (item_arr [k]._widget_ptr->get_key_role() == WidgetBase::KeyRole_SCROLL)
		{
			target_ptr = item_arr [k]._widget_ptr;
		}
	}
	if (target_ptr == nullptr)
	{
		return false;
	}
	// Taken also at either end: the key belongs to the view.
	target_ptr->key_scroll(key_code);
	return true;
}

void KeyboardNavigator::refresh()
{
	const ItemArr item_arr = collect();
	// A reference of 0 is not found either, so a window without a focus gets its default control
	// here. Only the ring moves: key_focus is not called.
	if (find(item_arr, _focus_ref) < 0)
	{
		_focus_ref = 0;
		const int pos = find(item_arr, _engine.get_default_ref());
		if (pos >= 0)
		{
			_focus_ref = item_arr [size_t(pos)]._widget_ptr->get_ref();
		}
	}
	// Needed also when the focus stays, as its control may have moved or changed size.
	update_ring(item_arr);
}

void KeyboardNavigator::take(int32_t ref)
{
	// Stored unchecked: if ref is not among the shown controls, the ring hides and the next Tab
	// starts from an end.
	_focus_ref = ref;
	update_ring(collect());
}

void KeyboardNavigator::update_ring(ItemArr const& item_arr)
{
	const int pos = find(item_arr, _focus_ref);
	if (pos < 0)
	{
		if (_ring_shown_flag)
		{
			_ring->visibility = false;
			_ring_shown_flag = false;
		}
		return;
	}
	// The ring's size is its outer edge, so it grows by gap plus band, 2 + 2 = 4, on each side: a
	// control at (100, 50) of 80 by 20 gets a ring at (96, 46) of 88 by 28.
	const float out = RING_GAP + PrimFocusRing::BAND;
	zgeo::Rect const& rect = item_arr [size_t(pos)]._rect;
	const zgeo::Rect ring(rect._origin._x - out, rect._origin._y - out, rect._size._width + 2 * out, rect._size._height + 2 * out);
	// _ring_rect keeps its value while the ring is hidden, so the flag is tested too, or a ring
	// coming back at the same place would stay hidden.
	if (_ring_shown_flag && ring == _ring_rect)
	{
		return;
	}
	_ring->origin = ring._origin;
	_ring->size = ring._size;
	_ring->visibility = true;
	_ring_shown_flag = true;
	_ring_rect = ring;
}

}  // namespace brn::pinst
