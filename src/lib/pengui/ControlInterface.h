#pragma once

#include "pengui/BoundingBoxDefaultChecker.h"
#include "pengui/HighlightInfo.h"
#include "pengui/MessageHandlerInterface.h"
#include "pengui/Picture.h"

#include <utility>
#include <vector>

namespace pengui
{

class ClearTimer;
class CtrlGroupItem;
class Disconnecting;
class EventListenerInterface;
class Invalidate;
class KeyPressed;
class MouseCapture;
class MouseCaptureLost;
class MouseClick;
class MouseDirectCapture;
class MouseDirectMove;
class MouseDirectRelease;
class MouseMove;
class MouseRelease;
class MouseWheelMove;
class Notify;
class Redraw;
class RedrawBegin;
class RedrawEnd;
class SetTimer;
class ShowObject;
class TextInputFinished;

// Base of every control: a hit box, a normalised value arbitrated by the
// listeners, states, and one send_message that shows each message to the
// listeners, dispatches it by class and shows it to them again.
// The listener list cannot change while it is being walked.
class ControlInterface : public BoundingBoxDefaultChecker, public MessageHandlerInterface
{
public:
	ControlInterface() = default;
	ControlInterface(Coord2D const& pos, EventListenerInterface* listener_ptr, double val,
	                 Coord2D const& size);
	ControlInterface(ControlInterface const&) = delete;
	ControlInterface& operator=(ControlInterface const&) = delete;
	// Leaves its group, which would otherwise keep it.
	~ControlInterface() override;

	// p in window coordinates.
	bool check_point(Coord2D const& p) const override;
	virtual void refresh_display();
	virtual void stop_user_action() {}
	int send_message(MessageInterface& msg) override;
	// While shown: asks for the box, at the control's position, to be redrawn.
	virtual int invalidate_all();

	// Listeners (not owned). Changing them from inside a listener call throws.
	void set_listener(EventListenerInterface* listener_ptr);
	void push_back_listener(EventListenerInterface* listener_ptr);
	void push_back_listener_unique(EventListenerInterface* listener_ptr);
	void remove_listener(EventListenerInterface* listener_ptr);
	EventListenerInterface* get_listener() const;
	// null for an index outside the list.
	EventListenerInterface* get_listener(int index) const;
	int get_nbr_listeners() const { return int(_listener_arr.size()); }

	// Value. Priorities pass unchanged to the listeners.
	double get_val() const { return _val; }
	void set_neutral_val(double val) { _neutral_val = val; }
	bool set_val_user(double val, int priority);
	bool set_val_auto(double val, int priority);
	bool reserve_val(int priority);
	void release_val(int priority);
	bool reset_to_neutral(int priority) { return set_val_user(_neutral_val, priority); }
	void need_auto_update(bool flag) { _auto_update_flag = flag; }
	void send_custom_event(long code, void* data_ptr);

	// States
	void enable();
	void disable();
	bool is_enable() const { return _enabled_flag; }
	void activate();
	void deactivate();
	bool is_activated() const { return _activated_flag; }
	void highlight(int level, bool on);
	bool is_highlighted(int level) const { return _highlight.is_on(level); }
	bool is_shown() const { return _shown_flag; }

	// Position
	Coord2D const& get_coord() const { return _abs_pos; }
	Coord2D const& get_rel_coord() const { return _rel_pos; }
	void set_rel_coord(Coord2D const& pos);
	void refresh_coord(Coord2D const& abs_pos) { _abs_pos = abs_pos; }
	void set_group(CtrlGroupItem& group) { _group_ptr = &group; }
	void remove_from_group() { _group_ptr = nullptr; }
	CtrlGroupItem* get_group() const { return _group_ptr; }

	// Top layer: an overlay picture drawn by the controls that support it.
	void set_top_layer_nbr_pic(int nbr);
	int get_top_layer_nbr_pic() const { return int(_top_layer_arr.size()); }
	// An index outside the slots is ignored.
	void set_top_layer_pic(int index, Picture const& pic);
	void set_cur_top_layer_pic(int index);
	int get_cur_top_layer_pic() const { return _cur_top_layer; }
	void enable_top_layer(bool flag) { _top_layer_enabled_flag = flag; }
	bool is_top_layer_enabled() const { return _top_layer_enabled_flag; }
	void set_top_layer_offset(int x, int y);
	int redraw_top_layer(Redraw& msg, int dx, int dy);

protected:
	virtual void do_activate(bool /*flag*/) {}
	virtual void do_enable(bool /*flag*/) {}
	virtual void do_highlight(int /*level*/, bool /*on*/) {}

	// Upward messages go to the group (-1 without one); downward ones answer 0.
	virtual int invalidate(Invalidate& msg);
	virtual int redraw_begin(RedrawBegin& /*msg*/) { return 0; }
	virtual int redraw(Redraw& /*msg*/) { return 0; }
	virtual int redraw_end(RedrawEnd& /*msg*/) { return 0; }
	virtual int mouse_capture(MouseCapture& msg);
	virtual int mouse_release(MouseRelease& msg);
	virtual int mouse_capture_lost(MouseCaptureLost& /*msg*/) { return 0; }
	virtual int mouse_move(MouseMove& /*msg*/) { return 0; }
	virtual int mouse_click(MouseClick& /*msg*/) { return 0; }
	virtual int set_timer(SetTimer& msg);
	virtual int clear_timer(ClearTimer& msg);
	virtual int notify(Notify& /*msg*/) { return 0; }
	virtual int key_pressed(KeyPressed& /*msg*/) { return 0; }
	virtual int text_input_finished(TextInputFinished& /*msg*/) { return 0; }
	virtual int show_object(ShowObject& /*msg*/) { return 0; }
	virtual int disconnecting(Disconnecting& /*msg*/) { return 0; }
	virtual int mouse_direct_capture(MouseDirectCapture& msg);
	virtual int mouse_direct_release(MouseDirectRelease& msg);
	virtual int mouse_direct_move(MouseDirectMove& /*msg*/) { return 0; }
	virtual int mouse_wheel_move(MouseWheelMove& /*msg*/) { return 0; }

	int send_to_group(MessageInterface& msg);

private:
	class ListenerCall;

	int dispatch(MessageInterface& msg);
	int dispatch_mouse(MessageInterface& msg, bool& found_flag);
	int dispatch_timer_and_other(MessageInterface& msg, bool& found_flag);
	void check_not_in_listener_call(char const* fnc_name) const;
	bool ask_listeners(int priority);
	bool set_val(double val, int priority, bool user_flag);

	double _val = 0;
	double _neutral_val = 0.5;
	Coord2D _abs_pos;
	Coord2D _rel_pos;
	bool _enabled_flag = true;
	bool _activated_flag = false;
	HighlightInfo _highlight;
	CtrlGroupItem* _group_ptr = nullptr;
	std::vector<EventListenerInterface*> _listener_arr;
	bool _shown_flag = false;
	bool _auto_update_flag = true;
	bool _listener_call_flag = false;
	bool _top_layer_enabled_flag = false;
	std::vector<std::pair<Picture, bool>> _top_layer_arr;   // picture, empty flag
	int _cur_top_layer = -1;
	int _top_layer_offset_x = 0;
	int _top_layer_offset_y = 0;
};

}  // namespace pengui
