/*
 * Runs the editing of one text field, from the first press or caught focus to the end of the edit.
 * begin_edit() takes the keyboard focus and mouse capture and binds the Edit menu; key, mouse and
 * menu handlers then change the Scripture or the two positions. A change of text goes through
 * scripture_changed(), which renews the Typesetter and tells the delegate. An edit ends by the
 * user through leave_by_user(), or from outside through focus_lost() or lost_to_other(), and each
 * way sends its own events. The anchor and caret bound the selection, in either order; equal
 * positions mean none.
 */
#include "brn/pinst/FrameTextField.h"

#include "brn/txt/utf8/Codec8.h"
#include "brn/zgeo/Rect.h"
#include "brn/zwin/Application.h"
#include "brn/zwin/Data.h"
#include "brn/zwin/MenuEvent.h"
#include "brn/zwin/Scripture.h"

#include <algorithm>

namespace brn::pinst
{

namespace
{

// Portable key codes of the keys the field handles.
enum KeyCode : int32_t
{
	KeyCode_TAB = 2,
	KeyCode_BACKSPACE = 4,
	KeyCode_FORWARD_DELETE = 5,
	KeyCode_HOME = 23,
	KeyCode_END = 24,
	KeyCode_LEFT = 25,
	KeyCode_RIGHT = 26,
	KeyCode_DOWN = 27,
	KeyCode_UP = 28
};

constexpr char TEXT_PLAIN[] = "text/plain";
const zgeo::Point IBEAM_HOT_SPOT(3, 8);

// One element per code point, so its size compares directly with _max_len and with the positions.
typedef std::basic_string<long> CodePoints;

}  // namespace

FrameTextField::FrameTextField(zwin::Scripture& scripture)
:	Frame("FrameTextField")
,	_scripture(scripture)
,	_dispatcher(*this)
,	_typesetter_aptr(std::make_unique<zwin::Typesetter>(scripture))
{
	auto& mouse = _dispatcher._mouse;
	for (int pass : { zwin::Event::Pass_TARGET, zwin::Event::Pass_POINTER })
	{
		mouse.set_pressed(pass, 1, 1, &FrameTextField::mouse_button_pressed);
		mouse.set_pressed(pass, 1, 2, &FrameTextField::mouse_button_pressed_twice);
		mouse.set_released(pass, 1, 2, &FrameTextField::mouse_button_released_twice);
	}
	mouse.set_released(zwin::Event::Pass_TARGET, 1, 1, &FrameTextField::mouse_button_released);
	mouse.set_dragged(zwin::Event::Pass_TARGET, 1, 1, &FrameTextField::mouse_dragged);
	mouse.set_moved(zwin::Event::Pass_TARGET, &FrameTextField::mouse_moved);
	auto& keyboard = _dispatcher._keyboard;
	keyboard.set_key_pressed(zwin::Event::Pass_TARGET, &FrameTextField::focus_key_pressed);
	// A held key repeats its action, as repeats go to the same handler as the first press.
	keyboard.set_key_repeated(zwin::Event::Pass_TARGET, &FrameTextField::focus_key_pressed);
	keyboard.set_key_released(zwin::Event::Pass_TARGET, &FrameTextField::focus_key_released);
	keyboard.set_characters_typed(zwin::Event::Pass_TARGET, &FrameTextField::focus_characters_typed);
	keyboard.set_catch_focus(&FrameTextField::catch_focus);
	_dispatcher._user_input.set_user_input_lost(&FrameTextField::user_input_lost);
	add(_dispatcher);
}

// The links unbind themselves; the Scripture belongs to the widget.
FrameTextField::~FrameTextField() = default;

// The event lives on the stack until signal() returns, so a delegate must not keep a reference to
// it. The delegate runs at once and may call back, so state must be settled before a send.
void FrameTextField::send(Event::Type type, uint32_t anchor_pos, uint32_t caret_pos)
{
	Event event(*this, type, anchor_pos, caret_pos);
	_delegate.signal(event);
}

void FrameTextField::set(std::string const& text)
{
	CodePoints code_points;
	zwin::Scripture::decode_utf8(code_points, text);
	code_points.resize(std::min<size_t>(code_points.size(), _max_len));
	_scripture.begin_edit();
	_scripture.clear();
	_scripture.insert(0, code_points);
	_scripture.end_edit();
	// Set before the change is announced: the event carries these positions, and the old ones may
	// lie beyond the end of a shorter text.
	set_positions(_scripture.size());
	scripture_changed();
}

// Must follow each edit of the Scripture. The new Typesetter holds no lines until
// update_typesetter() lays them out, so several changes in a row cost one layout.
void FrameTextField::scripture_changed()
{
	_typesetter_aptr = std::make_unique<zwin::Typesetter>(_scripture);
	_typesetter_dirty_flag = true;
	send(Event::Type_TEXT_CHANGED);
}

void FrameTextField::update_typesetter()
{
	if (! _typesetter_dirty_flag)
	{
		return;
	}
	// The inset counts on both sides: bounds of 200 with an inset of 8 leave 184, and a frame
	// narrower than its margins gives 0, not a negative width.
	const float width = std::max(get_bounds()._width - 2 * _text_inset._x, 0.f);
	const unsigned long n = _scripture.size();
	zwin::Typesetter::LineInfo const* prev_ptr = nullptr;
	// With n at 10 and pos at 4, an answer of 7 ends the line at 7, while 4 or 12 ends it at 10;
	// so the loop ends for any answer.
	for (unsigned long pos = 0; pos < n; )
	{
		unsigned long brk = 0;
		float height = 0;
		_typesetter_aptr->suggest_line_break(brk, height, pos, width);
		// Always forward, whatever the break answered.
		brk = (brk > pos) ? std::min(brk, n) : n;
		prev_ptr = &_typesetter_aptr->layout_line(zwin::Scripture::Range(pos, brk), width, false, prev_ptr);
		pos = brk;
	}
	_typesetter_dirty_flag = false;
}

void FrameTextField::set_positions(unsigned long pos)
{
	_anchor_pos = uint32_t(pos);
	_caret_pos = uint32_t(pos);
}

void FrameTextField::select_all()
{
	// An empty text has nothing to select, and no event is sent.
	if (_scripture.size() == 0)
	{
		return;
	}
	_anchor_pos = 0;
	_caret_pos = uint32_t(_scripture.size());
	send(Event::Type_SELECTION_CHANGED);
}

void FrameTextField::acquire_holds()
{
	// Covers only the losses reported before these calls return; lost_to_other() ignores those.
	_own_release_flag = true;
	acquire_keyboard_focus();
	acquire_mouse_capture();
	_own_release_flag = false;
}

void FrameTextField::release_holds()
{
	_own_release_flag = true;
	release_keyboard_focus();
	release_mouse_capture();
	_own_release_flag = false;
}

void FrameTextField::begin_edit()
{
	set_ibeam_cursor();
	acquire_holds();
	_editing_flag = true;
	// With text in the field, the delegate hears SELECTION_CHANGED before BEGIN_EDIT.
	select_all();
	_link_cut.bind<FrameTextField, &FrameTextField::req_menu_cut>(*this, zwin::MenuStdId_CUT);
	_link_copy.bind<FrameTextField, &FrameTextField::req_menu_copy>(*this, zwin::MenuStdId_COPY);
	_link_paste.bind<FrameTextField, &FrameTextField::req_menu_paste>(*this, zwin::MenuStdId_PASTE);
	_link_select_all.bind<FrameTextField, &FrameTextField::req_menu_select_all>(*this, zwin::MenuStdId_SELECT_ALL);
	send(Event::Type_BEGIN_EDIT);
}

void FrameTextField::end_edit()
{
	_editing_flag = false;
	_link_cut.unbind();
	_link_copy.unbind();
	_link_paste.unbind();
	_link_select_all.unbind();
	release_holds();
	send(Event::Type_END_EDIT);
	// Sent even when the pointer is still over the field, so END_EDIT is not the last event of
	// this call.
	send(Event::Type_MOUSE_EXITED);
}

void FrameTextField::focus_lost()
{
	// Kept because the flag is cleared before the events go out, so that a delegate asking
	// is_editing() already gets false; ABORTED depends on the earlier value.
	const bool was_editing_flag = _editing_flag;
	release_holds();
	_editing_flag = false;
	set_positions(_scripture.size());
	send(Event::Type_SELECTION_CHANGED);
	release_cursor();
	if (was_editing_flag)
	{
		send(Event::Type_ABORTED);
	}
}

void FrameTextField::lost_to_other()
{
	if (_own_release_flag)
	{
		return;
	}
	const bool was_editing_flag = _editing_flag;
	// Cleared early so that focus_lost() finds no edit running and sends no ABORTED: a loss to
	// another frame is reported as END_EDIT alone, with no VALIDATED.
	_editing_flag = false;
	focus_lost();
	if (was_editing_flag)
	{
		send(Event::Type_END_EDIT);
	}
}

void FrameTextField::mouse_target_lost(zwin::Event const& /*event*/)
{
	lost_to_other();
}

void FrameTextField::keyboard_focus_lost(zwin::Event const& /*event*/)
{
	lost_to_other();
}

void FrameTextField::user_input_lost(zwin::Event& /*event*/)
{
	focus_lost();
}

void FrameTextField::erase_between_carets()
{
	if (_anchor_pos == _caret_pos)
	{
		return;
	}
	// The selection may run backwards: an anchor at 7 and a caret at 3 erase from 3 up to 7, and
	// both positions end at 3.
	const uint32_t first = std::min(_anchor_pos, _caret_pos);
	const uint32_t last = std::max(_anchor_pos, _caret_pos);
	_scripture.begin_edit();
	_scripture.erase(first, last);
	_scripture.end_edit();
	set_positions(first);
	scripture_changed();
}

void FrameTextField::handle_backspace()
{
	if (_anchor_pos == _caret_pos)
	{
		// Goes back to a cluster boundary, not by one code point, so a letter with a combining
		// accent of its own goes whole.
		const unsigned long first = _scripture.get_previous_cluster_boundary(_anchor_pos);
		_scripture.begin_edit();
		_scripture.erase(first, _anchor_pos);
		_scripture.end_edit();
		set_positions(first);
	}
	else
	{
		erase_between_carets();
	}
	scripture_changed();
}

void FrameTextField::handle_suppr()
{
	if (_anchor_pos == _caret_pos)
	{
		// The text after the caret moves down to it, so the position itself stays.
		const unsigned long last = _scripture.get_next_cluster_boundary(_anchor_pos);
		_scripture.begin_edit();
		_scripture.erase(_anchor_pos, last);
		_scripture.end_edit();
		_caret_pos = _anchor_pos;
	}
	else
	{
		erase_between_carets();
	}
	scripture_changed();
}

void FrameTextField::handle_characters(std::string const& text)
{
	CodePoints code_points;
	zwin::Scripture::decode_utf8(code_points, text);
	const unsigned long selected = (_anchor_pos > _caret_pos) ? _anchor_pos - _caret_pos : _caret_pos - _anchor_pos;
	// What the selection frees counts as room: a limit of 255, a size of 250 and 10 selected give
	// 255 - 240 = 15. The inner and outer min keep the unsigned subtractions from wrapping; a text
	// already over the limit gives 0.
	const unsigned long room = _max_len - std::min<unsigned long>(_max_len, _scripture.size() - std::min<unsigned long>(selected, _scripture.size()));
	// A full field takes nothing more: what does not fit is dropped, and
	// typing on changes neither the text nor what is drawn.
	if (! code_points.empty() && room == 0)
	{
		return;
	}
	code_points.resize(std::min<size_t>(code_points.size(), room));
	// An empty input gets here too and just erases the selection. Replacing a selection sends
	// TEXT_CHANGED twice, first for the text without it, then for the text with the new
	// characters.
	erase_between_carets();
	const unsigned long pos = std::min<unsigned long>(_anchor_pos, _scripture.size());
	_scripture.begin_edit();
	_scripture.insert(pos, code_points);
	_scripture.end_edit();
	set_positions(pos + code_points.size());
	scripture_changed();
}

// False means that nothing was selected and the pasteboard is untouched. Code points that cannot
// be encoded are left out of the copy.
bool FrameTextField::copy()
{
	if (_anchor_pos == _caret_pos)
	{
		return false;
	}
	std::string utf8;
	const uint32_t last = std::min<uint32_t>(std::max(_anchor_pos, _caret_pos), uint32_t(_scripture.size()));
	for (uint32_t pos = std::min(_anchor_pos, _caret_pos); pos < last; ++pos)
	{
		std::string one;
		if (txt::utf8::Codec8::encode_char(one, _scripture.get_char(pos)) == 0)
		{
			utf8 += one;
		}
	}
	zwin::Data data;
	data.add_item() [TEXT_PLAIN] = zwin::Data::Bytes(utf8.begin(), utf8.end());
	zwin::Application::use_instance().set_pasteboard(data);
	return true;
}

void FrameTextField::paste()
{
	zwin::Data data;
	zwin::Application::use_instance().get_pasteboard(data);
	if (data.empty())
	{
		return;
	}
	// Only the first item is looked at, and only its plain text; it goes in like typed characters,
	// under the same length limit.
	zwin::Data::Item const& item = data.get_items().front();
	const auto it = item.find(TEXT_PLAIN);
	if (it == item.end())
	{
		return;
	}
	handle_characters(std::string(it->second.begin(), it->second.end()));
}

void FrameTextField::req_menu_cut(zwin::MenuEvent& event)
{
	// Erases only what has been copied; without a selection the event stays unhandled.
	if (copy())
	{
		erase_between_carets();
		event._handled_flag = true;
	}
}

void FrameTextField::req_menu_copy(zwin::MenuEvent& event)
{
	if (copy())
	{
		event._handled_flag = true;
	}
}

void FrameTextField::req_menu_paste(zwin::MenuEvent& event)
{
	paste();
	// Handled even when the pasteboard had no text to give.
	event._handled_flag = true;
}

void FrameTextField::req_menu_select_all(zwin::MenuEvent& event)
{
	select_all();
	event._handled_flag = true;
}

bool FrameTextField::is_inside(zgeo::Point const& location) const
{
	return zgeo::Rect(zgeo::Point(0, 0), get_bounds()).contains(location);
}

// Needs lines that are laid out, so a press calls update_typesetter() first. The inset is taken
// off because the lines do not include it.
unsigned long FrameTextField::position_at(zwin::Event const& event) const
{
	const zgeo::Point loc = event.get_mouse()._location.get();
	const unsigned long pos = _typesetter_aptr->location_to_position(zgeo::Point(loc._x - _text_inset._x, loc._y - _text_inset._y));
	return std::min(pos, _scripture.size());
}

void FrameTextField::set_ibeam_cursor()
{
	set_cursor(IBEAM_CURSOR_NAME, IBEAM_HOT_SPOT);
}

void FrameTextField::leave_by_user()
{
	// Saved before end_edit(), whose events may lead the delegate to call set() and move both;
	// VALIDATED still reports the selection the user left, after END_EDIT and MOUSE_EXITED.
	const uint32_t anchor_pos = _anchor_pos;
	const uint32_t caret_pos = _caret_pos;
	end_edit();
	send(Event::Type_VALIDATED, anchor_pos, caret_pos);
}

void FrameTextField::mouse_button_pressed(zwin::Event& event)
{
	if (! _editing_flag)
	{
		// The press that starts an edit selects everything and leaves _selecting_flag alone; a
		// later press inside puts the caret under the pointer.
		begin_edit();
		select_all();
		event.block();
		return;
	}
	if (! is_inside(event.get_mouse()._location.get()))
	{
		// Left unblocked: the frame under the pointer takes the same press.
		leave_by_user();
		return;
	}
	update_typesetter();
	set_positions(position_at(event));
	send(Event::Type_SELECTION_CHANGED);
	_selecting_flag = true;
	event.block();
}

void FrameTextField::mouse_dragged(zwin::Event& event)
{
	if (! _selecting_flag)
	{
		return;
	}
	// Only the caret follows the pointer: a press at 5 dragged to 2 selects from 2 up to 5.
	_caret_pos = uint32_t(position_at(event));
	send(Event::Type_SELECTION_CHANGED);
	event.block();
}

void FrameTextField::mouse_button_released(zwin::Event& event)
{
	if (! _selecting_flag)
	{
		return;
	}
	_caret_pos = uint32_t(position_at(event));
	send(Event::Type_SELECTION_CHANGED);
	_selecting_flag = false;
	event.block();
}

void FrameTextField::mouse_button_pressed_twice(zwin::Event& event)
{
	if (_editing_flag)
	{
		select_all();
		event.block();
	}
}

void FrameTextField::mouse_button_released_twice(zwin::Event& event)
{
	if (_editing_flag)
	{
		event.block();
	}
	// Cleared whether or not an edit is running, so that no later drag goes on selecting.
	_selecting_flag = false;
}

void FrameTextField::mouse_moved(zwin::Event& event)
{
	if (is_inside(event.get_mouse()._location.get()))
	{
		set_ibeam_cursor();
	}
	else
	{
		release_cursor();
	}
}

void FrameTextField::mouse_entered(zwin::Event& /*event*/)
{
	set_ibeam_cursor();
	send(Event::Type_MOUSE_ENTERED);
}

void FrameTextField::mouse_exited(zwin::Event& /*event*/)
{
	release_cursor();
	send(Event::Type_MOUSE_EXITED);
}

// The target pass reaches every field while nobody holds the focus: keys
// are for the one that edits.
void FrameTextField::focus_key_pressed(zwin::Event& event)
{
	if (! _editing_flag)
	{
		return;
	}
	obscure_cursor();
	zwin::Key const& key = event.get_key();
	const bool shift_flag = key.has_shift_modifier();
	const unsigned long size = _scripture.size();
	switch (key.get_key_code())
	{
	case KeyCode_TAB:
	{
		// The edit ends first, whether or not a field follows; the field that gets the focus
		// starts its own edit in catch_focus().
		leave_by_user();
		Frame* const to_ptr = shift_flag ? get_previous_keyboard_focus_ptr() : get_next_keyboard_focus_ptr();
		if (to_ptr == nullptr)
		{
			// No field follows in the chain: the window moves on to its
			// next control.
			event.skip_passes();
			return;
		}
		if (shift_flag)
		{
			previous_keyboard_focus();
		}
		else
		{
			next_keyboard_focus();
		}
		break;
	}
	case KeyCode_BACKSPACE:
		handle_backspace();
		break;
	case KeyCode_FORWARD_DELETE:
		handle_suppr();
		break;
	case KeyCode_HOME:
	case KeyCode_UP:
		// Shift keeps the anchor: from anchor 4 and caret 6, it selects from 0 up to 4. Up and
		// Down act as Home and End.
		_caret_pos = 0;
		_anchor_pos = shift_flag ? _anchor_pos : 0;
		send(Event::Type_SELECTION_CHANGED);
		break;
	case KeyCode_END:
	case KeyCode_DOWN:
		_caret_pos = uint32_t(size);
		_anchor_pos = shift_flag ? _anchor_pos : uint32_t(size);
		send(Event::Type_SELECTION_CHANGED);
		break;
	case KeyCode_LEFT:
		if (shift_flag)
		{
			_caret_pos = uint32_t(_scripture.get_previous_cluster_boundary(_caret_pos));
		}
		else if (_anchor_pos == _caret_pos)
		{
			set_positions(_scripture.get_previous_cluster_boundary(_caret_pos));
		}
		else
		{
			// Without shift a selection collapses to its left edge and goes no further: anchor 2
			// and caret 6 give 2, where the right key gives 6.
			set_positions(std::min(_anchor_pos, _caret_pos));
		}
		send(Event::Type_SELECTION_CHANGED);
		break;
	case KeyCode_RIGHT:
		if (shift_flag)
		{
			_caret_pos = uint32_t(_scripture.get_next_cluster_boundary(_caret_pos));
		}
		else if (_anchor_pos == _caret_pos)
		{
			set_positions(_scripture.get_next_cluster_boundary(_caret_pos));
		}
		else
		{
			set_positions(std::max(_anchor_pos, _caret_pos));
		}
		send(Event::Type_SELECTION_CHANGED);
		break;
	default:
		// Not blocked, unlike the keys handled above, since the field made no use of it.
		event.skip_passes();
		return;
	}
	event.block();
	event.skip_passes();
}

void FrameTextField::focus_key_released(zwin::Event& event)
{
	if (_editing_flag)
	{
		event.skip_passes();
	}
}

void FrameTextField::focus_characters_typed(zwin::Event& event)
{
	if (! _editing_flag)
	{
		return;
	}
	// With the command modifier nothing is inserted and the event stays unblocked.
	if (! event.get_key().has_command_modifier())
	{
		handle_characters(event.get_typed_text());
		event.block();
	}
	event.skip_passes();
}

void FrameTextField::catch_focus(zwin::Event& event)
{
	// A field already editing must not begin again: that would send a second BEGIN_EDIT.
	if (! _editing_flag)
	{
		begin_edit();
	}
	select_all();
	event.block();
}

}  // namespace brn::pinst
