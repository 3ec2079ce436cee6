#pragma once

#include "brn/zgeo/AffineTransform.h"
#include "brn/zwin/ConductChange.h"
#include "brn/zwin/ConductStack.h"
#include "brn/zwin/Custom.h"
#include "brn/zwin/Data.h"
#include "brn/zwin/FramePath.h"
#include "brn/zwin/Key.h"
#include "brn/zwin/KeyboardCatchFocus.h"
#include "brn/zwin/MarkStack.h"
#include "brn/zwin/Mouse.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace brn::zgeo
{
class Size;
}

namespace brn::zwin
{

class Frame;

// The one input event of a view, reused for every input. It travels the frame
// tree carrying the road it took (frame path), the transform into the current
// frame and the flags by which frames stop or deflect it.
class Event
{
public:
	enum Type : int32_t
	{
		Type_NONE = -1,
		Type_MOUSE_MOVED = 0,
		Type_MOUSE_BUTTON_PRESSED,
		Type_MOUSE_BUTTON_RELEASED,
		Type_MOUSE_WHEEL_MOVED,
		Type_MOUSE_CATCH_CAPTURE,
		Type_KEY_PRESSED,
		Type_KEY_REPEATED,
		Type_KEY_RELEASED,
		Type_CHARACTERS_TYPED,
		Type_KEYBOARD_CATCH_FOCUS,
		Type_USER_INPUT_LOST,
		Type_CONDUCT_CHANGED,
		Type_CUSTOM_SENT,
		Type_DATA_DROPPED,

		Type_NBR_ELT
	};

	// 0 along the capture or focus holder's path, 1 to the frames under the
	// pointer, 2 to every frame that asked for it.
	enum Pass : int32_t
	{
		Pass_TARGET = 0,
		Pass_POINTER,
		Pass_BROADCAST,

		Pass_NBR_ELT
	};

	enum Direction : int32_t
	{
		Direction_TOP_TO_BOTTOM = 0,
		Direction_BOTTOM_TO_TOP
	};

	Event();
	Event(Event const& other) = delete;
	Event& operator=(Event const& other) = delete;
	virtual ~Event() = default;

	// Start of every action: keeps the mouse location, click location, move
	// delta, button state, key, deflection, custom, conduct change and data.
	void reset();
	void debug_print() const {}

	int32_t get_type() const { return _type; }
	void set_type(int32_t type) { _type = type; }
	Pass get_pass() const { return _pass; }
	void set_pass(Pass pass) { _pass = pass; }
	Direction get_direction() const { return _direction; }
	void set_direction(Direction direction) { _direction = direction; }

	// Types 10 (user input lost) cannot be blocked.
	void block();
	bool is_blocked() const { return _blocked_flag; }
	void skip_passes() { _passes_skipped_flag = true; }
	bool are_passes_skipped() const { return _passes_skipped_flag; }
	void deflect(bool flag) { _deflected_flag = flag; }
	bool is_deflected() const { return _deflected_flag; }
	// After a block, later frames of a mouse-move walk see the pointer outside.
	bool is_mapping_changed() const { return _blocked_flag; }
	bool is_propagation_stopped() const;
	bool is_spatial() const;
	static bool is_spatial(int32_t type, Pass pass);

	// Current frame path.
	void push(Frame& frame);
	void pop();
	FramePath const& get_frame_path() const { return _frame_path; }
	FramePath const& get_target_frame_path() const { return _target_path; }
	FramePath& use_target_frame_path() { return _target_path; }
	bool has_target_frame_path() const { return !_target_path.empty(); }
	bool is_target_frame_path() const;

	void save();
	void restore();
	void translate(float dx, float dy);
	zgeo::AffineTransform const& get_affine_transform() const { return _transform_arr.back(); }
	// View vector into the current frame's coordinates (no translation).
	void apply_transform(zgeo::Size& vec) const;
	void mark(std::type_info const* type_ptr, unsigned int value);

	Mouse const& get_mouse() const { return _mouse; }
	Mouse& use_mouse() { return _mouse; }
	bool is_pointer_inside() const { return _pointer_inside_flag; }
	void set_pointer_inside(bool flag) { _pointer_inside_flag = flag; }

	Key const& get_key() const { return _key; }
	void set_key(Key const& key) { _key = key; }
	std::string const& get_typed_text() const { return _typed_text; }
	void set_typed_text(std::string const& text) { _typed_text = text; }

	KeyboardCatchFocus& use_keyboard_catch_focus() { return _keyboard_catch_focus; }
	KeyboardCatchFocus const& get_keyboard_catch_focus() const { return _keyboard_catch_focus; }

	// Seconds of the current action, and the install time of the timer being
	// fired (the action time outside timers).
	double get_time() const { return _time; }
	void set_time(double time) { _time = time; }
	double get_timer_time() const { return _timer_time; }
	void set_timer_time(double time) { _timer_time = time; }

	Custom& use_custom() { return _custom; }
	Custom const& get_custom() const { return _custom; }
	ConductChange& use_conduct_change() { return _conduct_change; }
	ConductChange const& get_conduct_change() const { return _conduct_change; }
	Data& use_data() { return _data; }
	Data const& get_data() const { return _data; }

	ConductStack const& get_conduct_stack() const { return _conduct_stack; }
	MarkStack const& get_mark_stack() const { return _mark_stack; }

private:
	int32_t _type = Type_NONE;
	Direction _direction = Direction_TOP_TO_BOTTOM;
	Pass _pass = Pass_BROADCAST;
	FramePath _target_path;
	Mouse _mouse;
	bool _pointer_inside_flag = true;
	Key _key;
	std::string _typed_text;
	KeyboardCatchFocus _keyboard_catch_focus;
	double _time = 0;
	double _timer_time = 0;
	Custom _custom;
	ConductChange _conduct_change;
	Data _data;
	bool _blocked_flag = false;
	bool _passes_skipped_flag = false;
	bool _deflected_flag = false;
	std::vector<zgeo::AffineTransform> _transform_arr;
	ConductStack _conduct_stack;
	MarkStack _mark_stack;
	FramePath _frame_path;
};

}  // namespace brn::zwin
