#pragma once

#include "brn/pinst/InstallSequence.h"
#include "brn/pinst/PrivilegedOp.h"
#include "brn/sys/ThreadBase.h"
#include "brn/sys/ThreadSync.h"
#include "brn/task/Observer.h"
#include "brn/task/Port.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace brn::sys
{
class ResourceLoader;
}

namespace brn::task
{
class Event;
class RunLoopBase;
}

namespace brn::pinst
{

// The platform's way of starting elevox (posix/ProcessLauncher.h).
class ProcessLauncher;
class WidgetBase;
class WidgetWindow;

// The installer's script thread and its bridge to the GUI thread. The script
// runs as plain sequential code on the engine thread; every call that touches
// the user interface becomes a numbered command posted to the GUI run loop,
// and a command with a result blocks the engine thread on the reply port
// until the GUI thread answers. At most one command waits at a time, so
// replies match commands by order.
//
// No reply is waited for forever: stop() posts a last reply that ends any
// wait, and every sender called afterwards returns its neutral value at once.
class Engine
:	public sys::ThreadBase
{
public:
	enum EventType : int32_t
	{
		EventType_GUI_CREATE_WINDOW = 0,
		EventType_GUI_CREATE_IMAGE,
		EventType_GUI_CREATE_CLICK_ZONE,
		EventType_GUI_CREATE_SCROLL_IMAGE,
		EventType_GUI_CREATE_BUTTON,
		EventType_GUI_CREATE_FLIP_FLOP,
		EventType_GUI_CREATE_TEXT_INPUT,
		EventType_GUI_CREATE_TEXT_LABEL,
		EventType_GUI_CREATE_PROGRESS,
		EventType_GUI_SET_NEXT_FOCUS,
		EventType_GUI_SET_IMAGE,
		EventType_GUI_SET_FLIP_FLOP,
		EventType_GUI_SET_TEXT,
		EventType_GUI_GET_TEXT,
		EventType_GUI_PROGRESS_STOP_GLOWING,
		EventType_GUI_SYNCHRONIZE,
		EventType_GUI_WAIT_SIGNAL,
		EventType_GUI_RELEASE,
		EventType_SYS_DIALOG_OK,
		EventType_SYS_DIRECTORY_SELECTOR,
		EventType_PRIV_AUTHORIZE,
		EventType_PRIV_PROGRESS,
		EventType_GUI_SET_CANCEL,
		EventType_GUI_SET_DEFAULT,
		EventType_GUI_SET_PROGRESS_SPAN,

		EventType_NBR_ELT
	};

	// Builds the widget of a create command (see WidgetFactory).
	typedef std::unique_ptr<WidgetBase> (*WidgetMakeFnc)(Engine& engine, int32_t ref, task::Event& event);

	class GuiCommand
	{
	public:
		enum Kind : int32_t
		{
			Kind_SHOW = 0,
			Kind_RELEASE
		};
		int32_t _kind = Kind_SHOW;
		int32_t _ref = 0;
	};

	class ExpandedRsrc
	{
	public:
		enum Kind : int32_t
		{
			Kind_NONE = 0,
			Kind_FILE,
			Kind_RESOURCE
		};
		std::string _path;
		int32_t _kind = Kind_NONE;
	};

	// Where the engine finds its resources, the run loop its commands go to
	// and how elevox is started. Empty members take the application's own.
	class Setup
	{
	public:
		sys::ResourceLoader const* _loader_ptr = nullptr;
		task::RunLoopBase* _gui_loop_ptr = nullptr;
		std::shared_ptr<ProcessLauncher> _launcher_sptr;
		// Named without a folder: found on PATH.
		std::string _pkexec_path = "pkexec";
	};

	// Files read whole by download_to_memory stay below 1 GiB.
	static constexpr long long MAX_DOWNLOAD_LEN = 0x3FFFFFFF;
	// Longest sleep a script may ask for, in seconds.
	static constexpr double MAX_SLEEP_S = 24.0 * 3600;

	Engine();
	explicit Engine(Setup const& setup);
	~Engine() override;

	Engine(Engine const&) = delete;
	Engine& operator=(Engine const&) = delete;

	// GUI thread.
	int run();
	void stop();
	bool is_stopped() const { return _stop_flag.load(); }
	// What the run came to, as the process's exit status (Application's
	// ExitStatus): a failure wins over a cancel.
	int get_exit_status() const;

	// Engine thread: the command senders.
	int32_t api_gui_create_window(std::string const& title, int32_t width, int32_t height);
	int32_t api_gui_create_image(std::string const& path, int32_t x, int32_t y);
	int32_t api_gui_create_click_zone(int32_t x, int32_t y, int32_t width, int32_t height);
	int32_t api_gui_create_scroll_image(std::string const& path, std::string const& scroll, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sb_width, int32_t sb_sprung_x, int32_t sb_sprung_y, int32_t sb_sprung_w, int32_t sb_sprung_h);
	int32_t api_gui_create_button(std::string const& path, int32_t x, int32_t y);
	int32_t api_gui_create_flip_flop(std::string const& path, int32_t x, int32_t y);
	int32_t api_gui_create_text_input(std::string const& sprung_path, int32_t sprung_x, int32_t sprung_y, int32_t sprung_width, int32_t sprung_height, int32_t x, int32_t y, int32_t width, int32_t height, std::string const& font_name, int32_t font_size);
	int32_t api_gui_create_text_label(int32_t x, int32_t y, int32_t width, int32_t height, std::string const& text, std::string const& font_name, int32_t font_size);
	int32_t api_gui_create_progress(std::string const& sprung_path, int32_t sprung_x, int32_t sprung_y, int32_t sprung_width, int32_t sprung_height, int32_t x, int32_t y, int32_t width, int32_t height);
	void api_gui_set_next_focus(int32_t ref, int32_t next_ref);
	void api_gui_set_image(int32_t ref, std::string const& path);
	void api_gui_set_flip_flop(int32_t ref, bool on_flag);
	void api_gui_set_text(int32_t ref, std::string const& text);
	std::string api_gui_get_text(int32_t ref);
	void api_gui_progress_stop_glowing(int32_t ref);
	void api_gui_synchronize();
	int32_t api_gui_wait_signal();
	void api_gui_release(int32_t ref);
	void api_sys_dialog_ok(std::string const& title, std::string const& message, std::string const& ok);
	// inside: the chooser stays inside path, and the folders it makes follow
	// the rule of FolderName.
	int api_sys_directory_selector(std::string const& title, std::string& path, bool inside_flag = false);
	int req_authorize();
	void notify_progress(float fraction);
	// The widget whose activation asks to cancel, like the window's close.
	void api_gui_set_cancel(int32_t ref);
	// The button that Return presses, and that has the keyboard focus when
	// its page shows.
	void api_gui_set_default(int32_t ref);
	// The part of a progress bar that the next install fills, as weights:
	// from from / of to to / of.
	void api_gui_set_progress_span(int32_t ref, int32_t from, int32_t to, int32_t of);

	void api_sys_sleep(double seconds);
	void api_console_log(std::string const& text);
	void api_console_error(std::string const& text);
	void api_console_warning(std::string const& text);
	bool api_sys_check_dir_path(std::string const& path);
	// What writing at path would take, nothing made to find out: "yes" when
	// this user may write there (or make it), "rights" when administrator
	// rights are needed and can be asked for, "no" when they cannot.
	std::string api_sys_check_write(std::string const& path);
	// Empty when name may name the folder Setup installs into, else the
	// rule in words (FolderName).
	std::string api_sys_check_folder_name(std::string const& name);
	// A path with its special-folder token resolved, the home folder shown
	// as "~"; nothing is made. Empty when the token names no folder.
	std::string api_sys_show_path(std::string const& path);
	void api_inst_describe(std::string const& pack, std::string const& path, std::string const& rsrc, std::string const& rc_id, std::string const& rights, long weight, std::string const& sum = std::string(), bool keep_flag = false, std::string const& fallback = std::string());
	void api_inst_substitute(std::string const& pattern, std::string const& replacement);
	void api_inst_trash(std::string const& pack, std::string const& path);
	bool api_inst_install(std::list<std::string> const& packs);
	// result: what the script receives on failure, "Installation failed" or
	// "Installation cancelled".
	bool api_inst_install(std::list<std::string> const& packs, std::string& result);
	// Why the last install failed, in a sentence for the user.
	std::string api_inst_last_failure() const;
	// What else the last install did that the user should know, a sentence
	// each (InstallSequence::get_notes).
	std::vector<std::string> api_inst_last_notes() const;
	int api_execute_js(std::string const& path);
	// What the user must know of how the run ended (what a cancel left as
	// it was): logged and written on standard error.
	void api_sys_tell(std::string const& text);

	// GUI thread.
	WidgetWindow* use_window() const { return _window_ptr; }
	int download_to_memory(std::vector<unsigned char>& bytes, std::string const& path) const;
	// The command observer's handler: reads the code and hands the event on.
	void process(task::Event& event);
	// Answers the command that the engine thread waits for.
	void post_reply(task::Event& event) { do_post_reply(event); }
	// A widget the user activated: its reference answers a pending
	// wait_signal; without one the activation is dropped.
	void signal(WidgetBase& widget);
	// Takes a newly built widget into the registry and queues its show.
	void enqueue_create(std::unique_ptr<WidgetBase> widget_uptr);
	// The widget of a reference, until the synchronize that follows its
	// release; null for any other reference.
	WidgetBase* find_widget(int32_t ref) const;
	int32_t get_last_ref() const { return _last_ref; }
	int32_t get_progress_ref() const { return _progress_ref; }
	int32_t get_default_ref() const { return _default_ref; }
	// The widgets of a window that a synchronize has shown, by reference.
	std::vector<WidgetBase*> get_shown_widgets(int32_t window_ref) const;
	// The user went to a widget by other means than the window's keys (a
	// click, editing a text field): its window's focus follows.
	void notify_key_focus(WidgetBase const& widget);
	bool is_waiting_signal() const { return _wait_flag; }
	size_t get_nbr_pending() const { return _gui_command_list.size(); }
	// Whether the script waits for the user: a page waits for a click (a
	// wait_signal under way), not for the reply of any other command.
	bool is_waiting_for_user() const;
	// The user asks to stop (a cancel widget, the window's close, Escape):
	// a pending wait_signal answers ref, and a running install stops after
	// putting its current pack back.
	void request_cancel(int32_t ref);

	// Any thread.
	bool is_cancel_requested() const { return _cancel_flag.load(); }
	// Something the user has to know went wrong: logged, written on standard
	// error (the user may see no window) and remembered for the exit status.
	void report_failure(std::string const& sentence);
	// GUI thread: something of the installer's own copy is damaged but the
	// run goes on (a face, a picture): logged and written on standard error
	// once, and the status stays.
	void tell_damaged(std::string const& sentence);
	// A picture that cannot be shown, and what shows instead.
	void tell_bad_picture(std::string const& path, char const* instead_0);

	// Any thread.
	PrivilegedOp& use_privileged_op() { return *_privileged_op_aptr; }
	Setup const& get_setup() const { return _setup; }
	sys::ResourceLoader const& use_loader() const { return *_loader_ptr; }

	static ExpandedRsrc expand(std::string const& path);

protected:
	// GUI thread: what the GUI side does with one command, its code already
	// read: the handler of the code; other codes are ignored.
	virtual void do_process(EventType code, task::Event& event);
	// Where replies go: the engine thread's port.
	virtual void do_post_reply(task::Event& event);
	// The maker of a create code: the factory's.
	virtual WidgetMakeFnc do_find_maker(EventType code) const;

	void do_run() override;
	void do_request_kill() override;

private:
	// A widget and the window it went into (0 for a window).
	class WidgetEntry
	{
	public:
		std::unique_ptr<WidgetBase> _widget_uptr;
		int32_t _window_ref = 0;
		bool _shown_flag = false;
	};
	typedef std::map<int32_t, WidgetEntry> WidgetMap;
	typedef std::list<GuiCommand> GuiCommandList;

	// GUI thread: the handlers, one per code; every create command has the
	// same: it builds the kind of the code and answers its reference, or 0
	// when it cannot be built.
	void process_gui_create(EventType code, task::Event& event);
	void tell_damaged_fonts();
	void process_gui_set_next_focus(task::Event& event);
	void process_gui_set_image(task::Event& event);
	void process_gui_set_flip_flop(task::Event& event);
	void process_gui_set_text(task::Event& event);
	void process_gui_get_text(task::Event& event);
	void process_gui_progress_stop_glowing(task::Event& event);
	void process_gui_synchronize(task::Event& event);
	void process_gui_wait_signal(task::Event& event);
	void process_gui_release(task::Event& event);
	void process_sys_dialog_ok(task::Event& event);
	void process_sys_directory_selector(task::Event& event);
	void process_priv_authorize(task::Event& event);
	void process_priv_progress(task::Event& event);
	void process_gui_set_cancel(task::Event& event);
	void process_gui_set_default(task::Event& event);
	void process_gui_set_progress_span(task::Event& event);

	void reply_int(int32_t val);
	// A window goes with the widgets inside it, those first.
	void destroy_widget(int32_t ref);
	void destroy_all_widgets();

	void boot();
	// Posts the event; false (and the event back to the pool) once stopped.
	bool send(task::Event& event);
	bool load_script(std::vector<unsigned char>& bytes, std::string const& path);
	static int read_file(std::vector<unsigned char>& bytes, std::string const& path);

	// A command event: its code, then the arguments in order, each pushed
	// with its own type. name_0 names the sender, for the log.
	template <class... A>
	static task::Event& make_command(char const* name_0, EventType code, A const&... args);
	// Posts a create command and answers the reference of its reply, 0 when
	// there is none.
	int32_t send_for_ref(task::Event& event);

	// Posts the command and reads its reply; false, with nothing read, when
	// the engine stopped or another thread already waits.
	bool send_and_wait(task::Event& event, std::function<void(task::Event&)> const& read);

	Setup _setup;
	sys::ResourceLoader const* _loader_ptr;
	task::RunLoopBase* _gui_loop_ptr;
	task::Observer _observer;
	task::Port _port;
	WidgetMap _widget_map;
	int32_t _last_ref = 0;
	WidgetWindow* _window_ptr = nullptr;
	// Set and cleared on the GUI thread: a wait_signal waits for its answer.
	std::atomic<bool> _wait_flag { false };
	std::unique_ptr<PrivilegedOp> _privileged_op_aptr;
	GuiCommandList _gui_command_list;
	int32_t _progress_ref = 0;
	std::unique_ptr<InstallSequence> _install_sequence_aptr;
	std::atomic<bool> _stop_flag { false };
	std::atomic<bool> _attached_flag { false };
	// Set by the thread as it leaves: it waits for no reply any more.
	std::atomic<bool> _ended_flag { false };
	// The engine thread that waits for a reply; a second waiter is refused.
	std::atomic<int32_t> _nbr_waiters { 0 };
	// Wakes a sleeping script when the engine stops.
	sys::ThreadSync _sleep_sync;
	std::atomic<bool> _cancel_flag { false };
	std::atomic<bool> _failed_flag { false };
	// Engine thread: an install succeeded.
	std::atomic<bool> _installed_flag { false };
	// Engine thread: a cancel kept a pack from being installed.
	std::atomic<bool> _install_cancelled_flag { false };
	// GUI thread: the damaged font files were told.
	bool _fonts_told_flag = false;
	// GUI thread: what tell_damaged wrote.
	std::set<std::string> _told_set;
	// GUI thread: the script's cancel widget, 0 for none.
	int32_t _cancel_ref = 0;
	// GUI thread: the script's default button, 0 for none.
	int32_t _default_ref = 0;
	// A cancel that came while no wait_signal was pending: the next one
	// answers it at once, unless the install it stopped has served it
	// (cleared by the engine thread).
	std::atomic<int32_t> _cancel_pending_ref { 0 };
};

}  // namespace brn::pinst
