#pragma once

#include "pengui/MessageHandlerInterface.h"
#include "pengui/MouseCapture.h"
#include "pengui/Rect.h"

#include <atomic>
#include <map>
#include <set>

namespace pengui
{

class BackgroundNodeInterface;
class ControlInterface;
class CtrlGroupNodeInterface;
class Menu;
class RenderingBufferInterface;
class TextLineEditorInterface;

// The platform-neutral editor window: its two trees, tiled redraw, timers,
// mouse capture and raw moves. A binding fills the hooks and serves the
// upward messages in send_message. Nothing here is owned.
class WindowInterface : public MessageHandlerInterface
{
public:
	using TimerList = std::map<int, MessageHandlerInterface*>;

	explicit WindowInterface(Coord2D const& size);
	WindowInterface(WindowInterface const&) = delete;
	WindowInterface& operator=(WindowInterface const&) = delete;
	// The roots are detached: they would climb to a dead window.
	~WindowInterface() override;

	// A dialog's start and end, in nested order on each thread. A dialog
	// started while a window is served (its idle call, its timer) belongs to
	// it and holds only that window; any other holds every window.
	static void set_mode_modal(bool flag);
	// Whether the window served on this thread (every window, when none is)
	// is held by a dialog.
	static bool is_mode_modal();
	bool is_modal() const;

	// Marks the window as served on this thread for its lifetime.
	class ServeScope
	{
	public:
		explicit ServeScope(WindowInterface& win);
		~ServeScope();
		ServeScope(ServeScope const&) = delete;
		ServeScope& operator=(ServeScope const&) = delete;
	private:
		WindowInterface* const _prev_ptr;
	};

	void set_size(Coord2D const& size);
	Coord2D const& get_size() const { return _size; }
	void set_max_size(Coord2D const& size) { _max_size = size; }
	Coord2D const& get_max_size() const { return _max_size; }
	void set_resize_flag(bool flag) { _resize_flag = flag; }
	bool can_resize() const { return _resize_flag; }

	void set_background_root(BackgroundNodeInterface& root);
	void set_ctrl_group_root(CtrlGroupNodeInterface& root);
	// For trees that go before the window: the window forgets both roots.
	void detach_roots();
	BackgroundNodeInterface* get_background_root() const { return _bkg_root_ptr; }
	CtrlGroupNodeInterface* get_ctrl_group_root() const { return _ctrl_root_ptr; }

	void set_rd_buf(RenderingBufferInterface* buf_ptr) { _rd_buf_ptr = buf_ptr; }
	RenderingBufferInterface* get_rd_buf() const { return _rd_buf_ptr; }
	void set_text_line_editor(TextLineEditorInterface* editor_ptr) { _editor_ptr = editor_ptr; }
	TextLineEditorInterface* use_text_line_editor() const { return _editor_ptr; }
	void set_menu(Menu* menu_ptr) { _menu_ptr = menu_ptr; }
	Menu* use_menu() const { return _menu_ptr; }

	int open(void* parent_ptr);
	int close();

	// Tiles of the buffer's size, column band by column band, top to bottom.
	void split_redraw(Rect const& zone);

	void set_timer(int id, MessageHandlerInterface& handler);
	int clear_timer(int id);
	MessageHandlerInterface* get_component_with_timer_id(int id) const;
	TimerList const& get_timer_list() const { return _timer_list; }

	void capture_mouse(MessageHandlerInterface& handler, MouseCapture::TrackingType type,
	                   Coord2D const* pos_ptr);
	void release_mouse();
	MessageHandlerInterface* get_mouse_capturer() const { return _capturer_ptr; }
	int get_capture_type() const { return _capture_type; }
	Coord2D const& get_org_mouse_pos() const { return _org_mouse_pos; }
	void capture_direct_mouse(ControlInterface& ctrl);
	void release_direct_mouse(ControlInterface& ctrl);
	void mouse_direct_move(Coord2D const& pos);

	// Sends the editor's result to its target.
	void text_line_editor_finished();

protected:
	virtual int do_open(void* parent_ptr) = 0;
	virtual int do_close() = 0;
	virtual void resize() {}

private:
	void send_to_roots(MessageInterface& msg, bool bkg_first_flag);

	static constexpr int MAX_NBR_DIALOGS = 16;

	// Dialogs that hold this window, and those that hold every window. The
	// editors of several instances may run on threads of their own.
	std::atomic<int> _nbr_dialogs { 0 };
	static std::atomic<int> _nbr_free_dialogs;
	// This thread's served window and its open dialogs, innermost last: the
	// window each holds, null for one that holds every window.
	static thread_local WindowInterface* _served_ptr;
	static thread_local WindowInterface* _dialog_arr[MAX_NBR_DIALOGS];
	static thread_local bool _free_arr[MAX_NBR_DIALOGS];
	static thread_local int _nbr_open;

	bool _resize_flag = false;
	Coord2D _size;
	Coord2D _max_size;
	RenderingBufferInterface* _rd_buf_ptr = nullptr;
	BackgroundNodeInterface* _bkg_root_ptr = nullptr;
	CtrlGroupNodeInterface* _ctrl_root_ptr = nullptr;
	TimerList _timer_list;
	MessageHandlerInterface* _capturer_ptr = nullptr;
	int _capture_type = MouseCapture::TrackingType_PLAIN;
	Coord2D _org_mouse_pos;
	TextLineEditorInterface* _editor_ptr = nullptr;
	Menu* _menu_ptr = nullptr;
	std::set<ControlInterface*> _direct_set;
};

}  // namespace pengui
