#pragma once

#include "brn/util/Delegate.h"
#include "brn/zgeo/Point.h"
#include "brn/zwin/EventDispatcherStandard.h"
#include "brn/zwin/Frame.h"
#include "brn/zwin/MenuStdIdLink.h"
#include "brn/zwin/Typesetter.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brn::zwin
{
class MenuEvent;
class Scripture;
}

namespace brn::pinst
{

// The editing side of a text input: caret and selection, keys, mouse
// selection, the Edit menu, the I-beam cursor and the hand-over of the
// keyboard focus along the chain. Edits a Scripture its widget owns and
// reports every change through the delegate, in order, at once. Positions
// count code points and stay within 0 .. size. GUI thread.
class FrameTextField
:	public zwin::Frame
{
public:
	// Handed to the delegate by reference.
	class Event
	{
	public:
		enum Type : int32_t
		{
			Type_BEGIN_EDIT = 0,
			Type_VALIDATED,
			Type_ABORTED,
			Type_END_EDIT,
			Type_TEXT_CHANGED,
			Type_SELECTION_CHANGED,
			Type_MOUSE_ENTERED,
			Type_MOUSE_EXITED
		};

		Event(FrameTextField& frame, Type type, uint32_t anchor_pos, uint32_t caret_pos)
		:	_frame(frame), _type(type), _anchor_pos(anchor_pos), _caret_pos(caret_pos) {}

		FrameTextField& _frame;
		Type _type;
		uint32_t _anchor_pos;
		uint32_t _caret_pos;
	};

	static constexpr char const* IBEAM_CURSOR_NAME = "brn.cursor.ibeam.png";
	// Code points a field holds unless told otherwise: the longest file
	// name, which is what the installer's fields take.
	static constexpr unsigned long MAX_LEN_DEFAULT = 255;

	explicit FrameTextField(zwin::Scripture& scripture);
	~FrameTextField() override;

	// Receives Event&.
	void set_delegate(util::Delegate const& delegate) { _delegate = delegate; }
	// Typed, pasted and set text stops there. Each change of the text goes
	// whole to the video thread, so an unbounded field would cost memory in
	// the square of its length.
	void set_max_len(unsigned long max_len) { _max_len = max_len; }
	// Where the text starts inside the frame; the same margin is kept on the
	// right. The whole frame still takes clicks.
	void set_text_inset(zgeo::Point const& inset) { _text_inset = inset; _typesetter_dirty_flag = true; }
	unsigned long get_max_len() const { return _max_len; }

	// Replaces the whole text; the caret goes to its end. Any state.
	void set(std::string const& text);
	void scripture_changed();
	void update_typesetter();
	void begin_edit();
	void end_edit();
	void focus_lost();

	void erase_between_carets();
	void handle_backspace();
	void handle_suppr();
	void handle_characters(std::string const& text);
	bool copy();
	void paste();

	bool is_editing() const { return _editing_flag; }
	bool is_selecting() const { return _selecting_flag; }
	uint32_t get_anchor_pos() const { return _anchor_pos; }
	uint32_t get_caret_pos() const { return _caret_pos; }

	// Input handlers.
	void mouse_button_pressed(zwin::Event& event);
	void mouse_button_pressed_twice(zwin::Event& event);
	void mouse_button_released(zwin::Event& event);
	void mouse_button_released_twice(zwin::Event& event);
	void mouse_dragged(zwin::Event& event);
	void mouse_moved(zwin::Event& event);
	void focus_key_pressed(zwin::Event& event);
	void focus_key_released(zwin::Event& event);
	void focus_characters_typed(zwin::Event& event);
	void catch_focus(zwin::Event& event);
	void user_input_lost(zwin::Event& event);

	void req_menu_cut(zwin::MenuEvent& event);
	void req_menu_copy(zwin::MenuEvent& event);
	void req_menu_paste(zwin::MenuEvent& event);
	void req_menu_select_all(zwin::MenuEvent& event);

	void mouse_entered(zwin::Event& event) override;
	void mouse_exited(zwin::Event& event) override;
	void mouse_target_lost(zwin::Event const& event) override;
	void keyboard_focus_lost(zwin::Event const& event) override;

private:
	void send(Event::Type type) { send(type, _anchor_pos, _caret_pos); }
	void send(Event::Type type, uint32_t anchor_pos, uint32_t caret_pos);
	void select_all();
	void set_positions(unsigned long pos);
	void leave_by_user();
	// Losses of focus or capture that this frame causes itself are not
	// losses to react to: the view reports them all the same.
	void acquire_holds();
	void release_holds();
	void lost_to_other();
	bool is_inside(zgeo::Point const& location) const;
	unsigned long position_at(zwin::Event const& event) const;
	void set_ibeam_cursor();

	zwin::Scripture& _scripture;
	zwin::EventDispatcherStandard<FrameTextField> _dispatcher;
	bool _editing_flag = false;
	std::unique_ptr<zwin::Typesetter> _typesetter_aptr;
	bool _typesetter_dirty_flag = true;
	uint32_t _anchor_pos = 0;
	uint32_t _caret_pos = 0;
	bool _selecting_flag = false;
	util::Delegate _delegate;
	zwin::MenuStdIdLink _link_cut;
	zwin::MenuStdIdLink _link_copy;
	zwin::MenuStdIdLink _link_paste;
	zwin::MenuStdIdLink _link_select_all;
	bool _own_release_flag = false;
	unsigned long _max_len = MAX_LEN_DEFAULT;
	zgeo::Point _text_inset { 0, 0 };
};

}  // namespace brn::pinst
