#pragma once

#include "brn/sys/Mutex.h"
#include "brn/zwin/Data.h"
#include "brn/zwin/StandardMouseCursor.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brn::zwin
{

class Cursor;

// The window system's application, one per process: runs the GUI loop until
// asked to quit, arbitrates the frames' cursor requests and reads and writes
// the clipboard. GUI thread, except request_quit.
class Application
{
public:
	// One cursor request.
	class CursorBundle
	{
	public:
		void* _owner_ptr = nullptr;
		int32_t _priority = 0;
		int32_t _kind = StandardMouseCursor_ARROW;
		Cursor* _cursor_ptr = nullptr;
		bool _visible_flag = true;
		bool _obscured_flag = false;
	};

	static Application& use_instance();

	Application();
	virtual ~Application();

	Application(Application const&) = delete;
	Application& operator=(Application const&) = delete;

	// Returns when the loop is stopped. on_running is called once the loop
	// counts as running and before it takes its first event: work started
	// there may ask to quit at once and the request is not lost.
	void run(std::function<void()> const& on_running = {});
	// Any thread. Returns once the loop has taken the request, or at once
	// when the loop does not run.
	bool request_quit();
	bool is_running() const;

	// Named commands have no effect in this system.
	void process_command(std::string const& command);

	// Cursor requests: one per owner, the highest priority wins and, among
	// equal ones, the one set last. A request without cursor changes nothing.
	void set_cursor(void* owner_ptr, int32_t priority, Cursor* cursor_ptr);
	void obscure_cursor(void* owner_ptr);
	void release_cursor(void* owner_ptr);
	void apply_cursor();
	CursorBundle* find_cursor(void* owner_ptr);
	CursorBundle erase_cursor(void* owner_ptr);
	std::vector<CursorBundle> const& get_cursor_requests() const { return _cursor_list; }

	// After a modal dialog of another toolkit ran on the GUI thread: what the
	// user did in the windows meanwhile is dropped, not acted on later.
	void drop_pending_input();

	void set_pasteboard(Data const& data);
	void get_pasteboard(Data& data);

protected:
	virtual bool do_process_command(std::string const& command);

private:
	Data _clipboard;
	std::vector<CursorBundle> _cursor_list;
	bool _dirty_flag = false;
	int32_t _applied_kind = -1;
	Cursor* _applied_cursor_ptr = nullptr;
	bool _shown_flag = true;
	bool _obscured_flag = false;
	// Whether the GUI loop runs; a quit request is answered under it, so a
	// loop that ended cannot leave a caller waiting.
	mutable sys::Mutex _run_mutex;
	bool _running_flag = false;
};

}  // namespace brn::zwin
