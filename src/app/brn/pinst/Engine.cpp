/*
 * Runs the install script on a thread of its own and carries out on the GUI thread what the script
 * asks of the interface. An api call packs a command into an event and sends it through the
 * observer; when it needs an answer it blocks on the port until the GUI side posts a reply.
 * Creations and releases are queued and take effect, in order, at the next synchronize. Install
 * calls go straight to the install sequence. Once the stop flag is up, commands are returned
 * unsent and a last reply frees a waiting script.
 */
#include "brn/pinst/Engine.h"

#include "brn/pinst/Application.h"
#include "brn/pinst/FolderName.h"
#include "brn/pinst/FreeSpace.h"
#include "brn/pinst/PathExpander.h"
#include "brn/pinst/V8Wrapper.h"
#include "brn/pinst/WidgetBase.h"
#include "brn/pinst/WidgetFactory.h"
#include "brn/pinst/WidgetWindow.h"
#include "brn/sys/File.h"
#include "brn/sys/FileRefFactory.h"
#include "brn/sys/ResourceLoader.h"
#include "brn/task/Event.h"
#include "brn/task/EventProvider.h"
#include "brn/task/RunLoopGui.h"
#include "brn/zgeo/widget/WidgetKeyboardFocusBase.h"
#include "brn/zlog/LogMsg.h"
#include "brn/zwin/Application.h"
#include "brn/zwin/freetype/FontResources.h"
#include "sys/DirectorySelector.h"
#include "sys/SimpleMessageBox.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

#include <unistd.h>

namespace brn::pinst
{

namespace
{

typedef zlog::Debugger Dbg;

constexpr char BOOT_SCRIPT[] = "bootstrap.js";
constexpr char PREFIX_RSRC[] = "rsrc://";
constexpr char PREFIX_FILE[] = "file://";

}  // namespace

Engine::Engine()
:	Engine(Setup())
{
}

// A null loader or GUI loop in the setup stands for the process-wide one, so a caller can replace
// either without the other.
Engine::Engine(Setup const& setup)
:	_setup(setup)
,	_loader_ptr((setup._loader_ptr != nullptr) ? setup._loader_ptr : &sys::ResourceLoader::use_instance())
,	_gui_loop_ptr((setup._gui_loop_ptr != nullptr) ? setup._gui_loop_ptr : &task::RunLoopGui::use_instance())
,	_observer("brn.pinst.Engine")
{
	_privileged_op_aptr = std::make_unique<PrivilegedOp>(*this);
	_install_sequence_aptr = std::make_unique<InstallSequence>(*this);
	// The callback is set before the observer joins the loop, so no event can reach an observer
	// that has no handler.
	_observer.use_event_cb().set<Engine, task::Event, &Engine::process>(*this);
	_gui_loop_ptr->add(_observer);
	_attached_flag = true;
	V8Wrapper::use_instance().bind(*this);
}

Engine::~Engine()
{
	// The thread goes before anything it may still use.
	stop();
	kill();
	destroy_all_widgets();
}

int Engine::run()
{
	BRN_ZLOG(Dbg::Level_INFO, "Running Engine");
	return ThreadBase::run();
}

// Application::run calls this and the destructor calls it again: the atomic exchanges make each
// half act once only.
void Engine::stop()
{
	if (_attached_flag.exchange(false))
	{
		_gui_loop_ptr->remove(_observer);
	}
	// The flag goes up before the reply is posted, so the command that wakes finds it set and
	// leaves the empty reply unread. A thread that has ended has nobody left to take a reply.
	if (! _stop_flag.exchange(true) && ! _ended_flag)
	{
		// The last reply: ends a wait under way; later commands wait for none.
		post_reply(task::Event::get("void brn::pinst::Engine::stop()"));
		_sleep_sync.signal(1);
	}
}

void Engine::do_request_kill()
{
	V8Wrapper::use_instance().terminate();
}

void Engine::do_run()
{
	// Its destructor sets the flag on every way out of do_run, a rethrown KillSignal included,
	// which tells stop that no reply is needed any more.
	class EndMark
	{
	public:
		explicit EndMark(std::atomic<bool>& flag) : _flag(flag) {}
		~EndMark() { _flag = true; }
		std::atomic<bool>& _flag;
	} end_mark(_ended_flag);
	// KillSignal has to be caught first and passed on: the last handler would otherwise take it
	// for a failure and swallow it.
	try
	{
		boot();
	}
	catch (sys::ThreadBase::KillSignal const&)
	{
		throw;
	}
	catch (std::exception const& e)
	{
		report_failure(std::string("Setup stopped on an internal error: ") + e.what());
	}
	catch (...)
	{
		report_failure("Setup stopped on an internal error.");
	}
	// Reached after a normal end and after a reported failure, so the GUI loop ends with the
	// script. A kill leaves by the rethrow and does not come here.
	Application::quit();
}

// A failure outranks a cancel. If one install succeeded and the user then closes the window,
// _cancel_flag and _installed_flag are both set and the status is OK; if a later install was
// itself cancelled, _install_cancelled_flag makes it CANCELLED all the same.
int Engine::get_exit_status() const
{
	if (_failed_flag)
	{
		return Application::ExitStatus_FAILED;
	}
	// Closing the window once everything is installed cancels nothing; a
	// cancel that kept a pack out is never a success.
	return (_install_cancelled_flag || (_cancel_flag && ! _installed_flag)) ? Application::ExitStatus_CANCELLED : Application::ExitStatus_OK;
}

// Unlike tell_damaged and api_sys_tell, this also marks the run as failed, which decides the exit
// status.
void Engine::report_failure(std::string const& sentence)
{
	_failed_flag = true;
	BRN_ZLOG(Dbg::Level_ERROR, "%1%", sentence.c_str());
	std::fprintf(stderr, "Setvane: %s\n", sentence.c_str());
	std::fflush(stderr);
}

void Engine::boot()
{
	BRN_ZLOG(Dbg::Level_INFO, "Booting");
	std::vector<unsigned char> bytes;
	if (! _loader_ptr->load(bytes, BOOT_SCRIPT))
	{
		BRN_ZLOG(Dbg::Level_ERROR, "Bootstrap not found");
		report_failure(std::string("Setup cannot start: its script ") + BOOT_SCRIPT + " is missing from its Resources folder.");
		return;
	}
	std::string err_msg;
	// An error that turns up once the engine is stopped is not counted as a failure of the script.
	if (V8Wrapper::use_instance().run_boot(std::string(bytes.begin(), bytes.end()), BOOT_SCRIPT, err_msg) != 0
	&&  ! is_stopped())
	{
		report_failure("Setup stopped on an error in its script: " + err_msg);
	}
}

// The event is given up on both paths, queued or returned to its provider, so the caller must not
// touch it afterwards. True means queued, not carried out.
bool Engine::send(task::Event& event)
{
	if (_stop_flag)
	{
		task::EventProvider::use_instance().return_event(event);
		return false;
	}
	_observer.send(event);
	return true;
}

// Replies carry no mark of the command they answer, so only one command may wait at a time; a
// second one is refused rather than left to take the first one's reply. When the command is
// refused or the engine stops, read is not called and false is returned: callers preset their
// result to the value that should then stand.
bool Engine::send_and_wait(task::Event& event, std::function<void(task::Event&)> const& read)
{
	if (_nbr_waiters.fetch_add(1) != 0)
	{
		-- _nbr_waiters;
		BRN_ZLOG(Dbg::Level_ERROR, "%1% : another command already waits for its reply", event.get_name());
		task::EventProvider::use_instance().return_event(event);
		return false;
	}
	bool ok_flag = send(event);
	if (ok_flag)
	{
		try
		{
			task::Event reply = _port.recv();
			ok_flag = ! _stop_flag;
			if (ok_flag)
			{
				read(reply);
			}
		}
		catch (...)
		{
			// Without this, one exception would leave the count above zero and each later waiting
			// command would be refused.
			-- _nbr_waiters;
			throw;
		}
	}
	-- _nbr_waiters;
	return ok_flag;
}

// Pushes the code first, then the arguments from left to right, an order the comma fold
// guarantees. The handler has to pop the same types in the same order: process takes the code, and
// the process_ method or widget maker takes the rest.
template <class... A>
task::Event& Engine::make_command(char const* name_0, EventType code, A const&... args)
{
	task::Event& event = task::Event::get(name_0);
	event.push(code);
	(event.push(args), ...);
	return event;
}

// Returns 0 when the GUI side could not make the widget, and also when the command was refused or
// the engine stopped.
int32_t Engine::send_for_ref(task::Event& event)
{
	int32_t ref = 0;
	send_and_wait(event, [&](task::Event& reply) { ref = reply.pop<int32_t>(); });
	return ref;
}

// The arguments of a create are popped by the maker that WidgetFactory finds for its code, so a
// change of order or type here needs the same change there. This holds for the creates below too.
int32_t Engine::api_gui_create_window(std::string const& title, int32_t width, int32_t height)
{
	return send_for_ref(make_command(__PRETTY_FUNCTION__, EventType_GUI_CREATE_WINDOW, title, width, height));
}

int32_t Engine::api_gui_create_image(std::string const& path, int32_t x, int32_t y)
{
	return send_for_ref(make_command(__PRETTY_FUNCTION__, EventType_GUI_CREATE_IMAGE, path, x, y));
}

int32_t Engine::api_gui_create_click_zone(int32_t x, int32_t y, int32_t width, int32_t height)
{
	return send_for_ref(make_command(__PRETTY_FUNCTION__, EventType_GUI_CREATE_CLICK_ZONE, x, y, width, height));
}

int32_t Engine::api_gui_create_scroll_image(std::string const& path, std::string const& scroll, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sb_width, int32_t sb_sprung_x, int32_t sb_sprung_y, int32_t sb_sprung_w, int32_t sb_sprung_h)
{
	return send_for_ref(make_command(__PRETTY_FUNCTION__, EventType_GUI_CREATE_SCROLL_IMAGE, path, scroll, x, y, width, height, sb_width, sb_sprung_x, sb_sprung_y, sb_sprung_w, sb_sprung_h));
}

int32_t Engine::api_gui_create_button(std::string const& path, int32_t x, int32_t y)
{
	return send_for_ref(make_command(__PRETTY_FUNCTION__, EventType_GUI_CREATE_BUTTON, path, x, y));
}

int32_t Engine::api_gui_create_flip_flop(std::string const& path, int32_t x, int32_t y)
{
	return send_for_ref(make_command(__PRETTY_FUNCTION__, EventType_GUI_CREATE_FLIP_FLOP, path, x, y));
}

int32_t Engine::api_gui_create_text_input(std::string const& sprung_path, int32_t sprung_x, int32_t sprung_y, int32_t sprung_width, int32_t sprung_height, int32_t x, int32_t y, int32_t width, int32_t height, std::string const& font_name, int32_t font_size)
{
	return send_for_ref(make_command(__PRETTY_FUNCTION__, EventType_GUI_CREATE_TEXT_INPUT, sprung_path, sprung_x, sprung_y, sprung_width, sprung_height, x, y, width, height, font_name, font_size));
}

int32_t Engine::api_gui_create_text_label(int32_t x, int32_t y, int32_t width, int32_t height, std::string const& text, std::string const& font_name, int32_t font_size)
{
	return send_for_ref(make_command(__PRETTY_FUNCTION__, EventType_GUI_CREATE_TEXT_LABEL, x, y, width, height, text, font_name, font_size));
}

int32_t Engine::api_gui_create_progress(std::string const& sprung_path, int32_t sprung_x, int32_t sprung_y, int32_t sprung_width, int32_t sprung_height, int32_t x, int32_t y, int32_t width, int32_t height)
{
	return send_for_ref(make_command(__PRETTY_FUNCTION__, EventType_GUI_CREATE_PROGRESS, sprung_path, sprung_x, sprung_y, sprung_width, sprung_height, x, y, width, height));
}

// Sent without a wait, like the other setters: the script goes on at once and is not told when the
// ref names no widget.
void Engine::api_gui_set_next_focus(int32_t ref, int32_t next_ref)
{
	send(make_command(__PRETTY_FUNCTION__, EventType_GUI_SET_NEXT_FOCUS, ref, next_ref));
}

void Engine::api_gui_set_image(int32_t ref, std::string const& path)
{
	send(make_command(__PRETTY_FUNCTION__, EventType_GUI_SET_IMAGE, ref, path));
}

void Engine::api_gui_set_flip_flop(int32_t ref, bool on_flag)
{
	send(make_command(__PRETTY_FUNCTION__, EventType_GUI_SET_FLIP_FLOP, ref, on_flag));
}

void Engine::api_gui_set_text(int32_t ref, std::string const& text)
{
	send(make_command(__PRETTY_FUNCTION__, EventType_GUI_SET_TEXT, ref, text));
}

// Returns an empty string for an empty text, for an unknown ref, for a widget that has no text to
// give and for a stopped engine alike.
std::string Engine::api_gui_get_text(int32_t ref)
{
	task::Event& event = make_command(__PRETTY_FUNCTION__, EventType_GUI_GET_TEXT, ref);
	std::string text;
	send_and_wait(event, [&](task::Event& reply) { text = reply.pop<std::string>(); });
	return text;
}

void Engine::api_gui_progress_stop_glowing(int32_t ref)
{
	send(make_command(__PRETTY_FUNCTION__, EventType_GUI_PROGRESS_STOP_GLOWING, ref));
}

// Blocks the script until the queued shows and releases are done. The reply has no content, so the
// reader does nothing; only its arrival counts.
void Engine::api_gui_synchronize()
{
	task::Event& event = make_command(__PRETTY_FUNCTION__, EventType_GUI_SYNCHRONIZE);
	send_and_wait(event, [](task::Event&) {});
}

// Blocks until a widget signals or the user cancels and returns that widget's ref, or 0 when the
// engine stops.
int32_t Engine::api_gui_wait_signal()
{
	return send_for_ref(make_command(__PRETTY_FUNCTION__, EventType_GUI_WAIT_SIGNAL));
}

void Engine::api_gui_release(int32_t ref)
{
	send(make_command(__PRETTY_FUNCTION__, EventType_GUI_RELEASE, ref));
}

void Engine::api_sys_dialog_ok(std::string const& title, std::string const& message, std::string const& ok)
{
	task::Event& event = make_command(__PRETTY_FUNCTION__, EventType_SYS_DIALOG_OK, title, message, ok);
	send_and_wait(event, [](task::Event&) {});
}

// path goes in as the starting folder and comes out as the chosen one. It is replaced by its
// expanded form before the dialog opens, and comes back empty when the user cancels, since the
// reply then carries an empty string.
int Engine::api_sys_directory_selector(std::string const& title, std::string& path, bool inside_flag)
{
	std::string expanded;
	bool changed_flag = false;
	const int ret = PathExpander::expand_platform(expanded, path, changed_flag);
	if (changed_flag)
	{
		path = expanded;
	}
	if (ret != 0)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "Error expanding %1%", path.c_str());
		return ret;
	}
	task::Event& event = task::Event::get(__PRETTY_FUNCTION__);
	event.push(EventType_SYS_DIRECTORY_SELECTOR);
	event.push(title);
	event.push(path);
	event.push(inside_flag);
	// Stands when the command is refused or the engine stops before the reply; path then keeps its
	// expanded form.
	int result = -1;
	send_and_wait(event, [&](task::Event& reply) {
		result = reply.pop<int32_t>();
		path = reply.pop<std::string>();
	});
	return result;
}

// Has the GUI thread run the authorization and waits for its result. It returns -1 if no reply
// could be read.
int Engine::req_authorize()
{
	task::Event& event = task::Event::get(__PRETTY_FUNCTION__);
	event.push(EventType_PRIV_AUTHORIZE);
	int result = -1;
	send_and_wait(event, [&](task::Event& reply) { result = reply.pop<int32_t>(); });
	return result;
}

// Only queued, so the caller goes on without waiting for the bar to be redrawn.
void Engine::notify_progress(float fraction)
{
	send(make_command(__PRETTY_FUNCTION__, EventType_PRIV_PROGRESS, fraction));
}

void Engine::api_gui_set_cancel(int32_t ref)
{
	send(make_command(__PRETTY_FUNCTION__, EventType_GUI_SET_CANCEL, ref));
}

void Engine::api_gui_set_default(int32_t ref)
{
	send(make_command(__PRETTY_FUNCTION__, EventType_GUI_SET_DEFAULT, ref));
}

void Engine::api_gui_set_progress_span(int32_t ref, int32_t from, int32_t to, int32_t of)
{
	send(make_command(__PRETTY_FUNCTION__, EventType_GUI_SET_PROGRESS_SPAN, ref, from, to, of));
}

// The test is a negated greater-than because any comparison with NaN is false: written as seconds
// <= 0, it would let NaN through to the wait.
void Engine::api_sys_sleep(double seconds)
{
	// NaN and negative times sleep not at all, huge ones a day; the engine's
	// stop ends a sleep early.
	if (! (seconds > 0) || _stop_flag)
	{
		return;
	}
	_sleep_sync.wait(std::min(seconds, MAX_SLEEP_S));
}

void Engine::api_sys_tell(std::string const& text)
{
	BRN_ZLOG(Dbg::Level_INFO, "Told: %1%", text.c_str());
	std::fprintf(stderr, "Setvane: %s\n", text.c_str());
	std::fflush(stderr);
}

void Engine::api_console_log(std::string const& text)
{
	BRN_ZLOG(Dbg::Level_INFO, "V8: %1%", text.c_str());
}

void Engine::api_console_error(std::string const& text)
{
	BRN_ZLOG(Dbg::Level_INFO, "V8: %1%", text.c_str());
}

void Engine::api_console_warning(std::string const& text)
{
	BRN_ZLOG(Dbg::Level_INFO, "V8: %1%", text.c_str());
}

bool Engine::api_sys_check_dir_path(std::string const& path)
{
	// A special-folder token is resolved, nothing made.
	std::string dest;
	if (path.empty() || ! PathExpander::peek_platform(dest, path) || dest.empty())
	{
		return false;
	}
	sys::FileRefSPtr ref = sys::FileRefFactory::from_utf8_path(dest);
	return ref && ref->is_directory();
}

// Answers "yes" when the user can write there, "rights" when that takes rights the installer is
// able to ask for, and "no" otherwise, which includes a path that does not resolve or is not
// absolute.
std::string Engine::api_sys_check_write(std::string const& path)
{
	std::string dest;
	if (! PathExpander::peek_platform(dest, path) || dest.empty() || dest [0] != '/')
	{
		return "no";
	}
	// A file in the way stops the install whatever the rights: its own
	// message says so then.
	const std::string dir = FreeSpace::find_existing_dir(dest);
	// Making an entry in a directory takes both write and search permission on it, hence the two
	// bits.
	if (dir.empty() || ::access(dir.c_str(), W_OK | X_OK) == 0)
	{
		return "yes";
	}
	return _privileged_op_aptr->can_ask_rights() ? "rights" : "no";
}

// An empty answer means that the name is valid; otherwise the answer is the rule to show the user.
std::string Engine::api_sys_check_folder_name(std::string const& name)
{
	return FolderName::is_valid(name) ? std::string() : std::string(FolderName::RULE);
}

std::string Engine::api_sys_show_path(std::string const& path)
{
	std::string dest;
	if (! PathExpander::peek_platform(dest, path))
	{
		return std::string();
	}
	return PrivilegedOp::show_path(dest);
}

// Adds a command to the sequence, which api_inst_install then runs. The weight is narrowed to 32
// bits and has to fit.
void Engine::api_inst_describe(std::string const& pack, std::string const& path, std::string const& rsrc, std::string const& rc_id, std::string const& rights, long weight, std::string const& sum, bool keep_flag, std::string const& fallback)
{
	_install_sequence_aptr->push_install_command(pack, path, rsrc, rc_id, rights, static_cast<int32_t>(weight), sum, keep_flag, fallback);
}

void Engine::api_inst_substitute(std::string const& pattern, std::string const& replacement)
{
	_install_sequence_aptr->set_replacement(pattern, replacement);
}

void Engine::api_inst_trash(std::string const& pack, std::string const& path)
{
	_install_sequence_aptr->push_erase_command(pack, path);
}

bool Engine::api_inst_install(std::list<std::string> const& packs)
{
	std::string result;
	return api_inst_install(packs, result);
}

// On success result is empty; otherwise it holds a short sentence, and the details come from
// api_inst_last_failure.
bool Engine::api_inst_install(std::list<std::string> const& packs, std::string& result)
{
	if (_install_sequence_aptr->install(packs))
	{
		// An install of no packs succeeds without counting as installed, so a cancel after it
		// still gives ExitStatus_CANCELLED.
		_installed_flag = _installed_flag || ! packs.empty();
		result.clear();
		return true;
	}
	// Tested before the failure path, so that a cancel does not mark the run as failed.
	if (_install_sequence_aptr->was_cancelled())
	{
		// The cancel has had its effect: the page that tells so waits for
		// the user like any other.
		_cancel_pending_ref = 0;
		_install_cancelled_flag = true;
		result = "Installation cancelled";
		return false;
	}
	// The script tells the user which edition failed and why, on the page
	// and on standard error; the run fails.
	const std::string why = _install_sequence_aptr->get_failure();
	_failed_flag = true;
	BRN_ZLOG(Dbg::Level_ERROR, "%1%", (why.empty() ? std::string("Installation failed.") : "Installation failed: " + why).c_str());
	result = "Installation failed";
	return false;
}

std::string Engine::api_inst_last_failure() const
{
	return _install_sequence_aptr->get_failure();
}

std::vector<std::string> Engine::api_inst_last_notes() const
{
	return _install_sequence_aptr->get_notes();
}

// A path with neither prefix is refused: expand then gives a kind that is neither resource nor
// file.
bool Engine::load_script(std::vector<unsigned char>& bytes, std::string const& path)
{
	const ExpandedRsrc rsrc = expand(path);
	if (rsrc._kind == ExpandedRsrc::Kind_RESOURCE)
	{
		if (! _loader_ptr->load(bytes, rsrc._path))
		{
			BRN_ZLOG(Dbg::Level_ERROR, "api_execute_js : can't find %1%", path.c_str());
			return false;
		}
		return true;
	}
	return rsrc._kind == ExpandedRsrc::Kind_FILE && read_file(bytes, rsrc._path) == 0;
}

// Returns 0 on success, -1 for a script that is missing or empty, and otherwise the code from the
// script run. A missing script fails the whole run, whatever the calling script does with the
// result.
int Engine::api_execute_js(std::string const& path)
{
	std::vector<unsigned char> bytes;
	if (! load_script(bytes, path) || bytes.empty())
	{
		BRN_ZLOG(Dbg::Level_ERROR, "resource '%1%' not found", path.c_str());
		BRN_ZLOG(Dbg::Level_ERROR, "api_execute_js : error executing %1%", path.c_str());
		report_failure("The installer's script " + path + " is missing or empty.");
		return -1;
	}
	std::string err_msg;
	const int ret = V8Wrapper::use_instance().run(std::string(bytes.begin(), bytes.end()), path, err_msg);
	if (ret != 0)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "api_execute_js : error executing %1%", path.c_str());
		// As in boot, an error after a stop is logged but does not fail the run.
		if (! is_stopped())
		{
			report_failure("The installer's script " + path + " failed: " + err_msg);
		}
	}
	return ret;
}

Engine::ExpandedRsrc Engine::expand(std::string const& path)
{
	ExpandedRsrc res;
	// sizeof counts the closing zero of the array, so one is taken off: 7 characters are compared
	// and cut.
	if (path.compare(0, sizeof(PREFIX_RSRC) - 1, PREFIX_RSRC) == 0)
	{
		res._kind = ExpandedRsrc::Kind_RESOURCE;
		res._path = path.substr(sizeof(PREFIX_RSRC) - 1);
	}
	else if (path.compare(0, sizeof(PREFIX_FILE) - 1, PREFIX_FILE) == 0)
	{
		res._kind = ExpandedRsrc::Kind_FILE;
		res._path = path.substr(sizeof(PREFIX_FILE) - 1);
	}
	return res;
}

// Returns 0 with the whole file, or -1 for one that cannot be read, is empty or is longer than
// MAX_DOWNLOAD_LEN. The length is checked before the buffer is allocated.
int Engine::read_file(std::vector<unsigned char>& bytes, std::string const& path)
{
	sys::File file;
	long long len = 0;
	if (file.open(path.c_str(), sys::File::make_flags(true, false, false, false)) != 0
	||  file.get_length(len) != 0 || len < 1 || len > MAX_DOWNLOAD_LEN)
	{
		return -1;
	}
	// Read aside: a file cut short meanwhile leaves the caller's bytes alone.
	std::vector<unsigned char> content(static_cast<size_t>(len));
	if (file.read(content.data(), long(len)) != 0)
	{
		return -1;
	}
	file.close();
	bytes.swap(content);
	return 0;
}

// Returns 0 or -1; a path without one of the two prefixes is an error.
int Engine::download_to_memory(std::vector<unsigned char>& bytes, std::string const& path) const
{
	const ExpandedRsrc rsrc = expand(path);
	switch (rsrc._kind)
	{
	case ExpandedRsrc::Kind_RESOURCE:
		return _loader_ptr->load(bytes, rsrc._path) ? 0 : -1;
	case ExpandedRsrc::Kind_FILE:
		return read_file(bytes, rsrc._path);
	default:
		return -1;
	}
}

// The observer's callback, on the GUI thread. An exception from a handler ends here, so a handler
// for a waiting command must not throw before it has replied, or the script goes on waiting.
void Engine::process(task::Event& event)
{
	// Popped outside the try block, so the handler below can name the command in the log.
	const EventType code = event.pop<EventType>();
	try
	{
		do_process(code, event);
	}
	catch (std::exception const& e)
	{
		// The run loop is no place for it; a create has already answered.
		BRN_ZLOG(Dbg::Level_ERROR, "Engine::process %1%: %2%", int(code), e.what());
	}
}

// The port is the one that send_and_wait receives from, which is how a reply crosses to the engine
// thread.
void Engine::do_post_reply(task::Event& event)
{
	_port.send(event);
}

bool Engine::is_waiting_for_user() const
{
	// Set and cleared on the GUI thread as the page's wait starts and ends:
	// a wait for any other reply is the script's own business.
	return _wait_flag && ! _stop_flag;
}

// A waiting command needs exactly one reply. None leaves the script blocked, and a second would
// stay in the port and be read as the answer to the next command.
void Engine::reply_int(int32_t val)
{
	task::Event& reply = task::Event::get(__PRETTY_FUNCTION__);
	reply.push(val);
	post_reply(reply);
}

// An unknown code is dropped without a reply, so a new command that waits needs its case here
// before the script may send it.
void Engine::do_process(EventType code, task::Event& event)
{
	switch (code)
	{
	case EventType_GUI_CREATE_WINDOW:
	case EventType_GUI_CREATE_IMAGE:
	case EventType_GUI_CREATE_CLICK_ZONE:
	case EventType_GUI_CREATE_SCROLL_IMAGE:
	case EventType_GUI_CREATE_BUTTON:
	case EventType_GUI_CREATE_FLIP_FLOP:
	case EventType_GUI_CREATE_TEXT_INPUT:
	case EventType_GUI_CREATE_TEXT_LABEL:
	case EventType_GUI_CREATE_PROGRESS: process_gui_create(code, event); break;
	case EventType_GUI_SET_NEXT_FOCUS: process_gui_set_next_focus(event); break;
	case EventType_GUI_SET_IMAGE: process_gui_set_image(event); break;
	case EventType_GUI_SET_FLIP_FLOP: process_gui_set_flip_flop(event); break;
	case EventType_GUI_SET_TEXT: process_gui_set_text(event); break;
	case EventType_GUI_GET_TEXT: process_gui_get_text(event); break;
	case EventType_GUI_PROGRESS_STOP_GLOWING: process_gui_progress_stop_glowing(event); break;
	case EventType_GUI_SYNCHRONIZE: process_gui_synchronize(event); break;
	case EventType_GUI_WAIT_SIGNAL: process_gui_wait_signal(event); break;
	case EventType_GUI_RELEASE: process_gui_release(event); break;
	case EventType_SYS_DIALOG_OK: process_sys_dialog_ok(event); break;
	case EventType_SYS_DIRECTORY_SELECTOR: process_sys_directory_selector(event); break;
	case EventType_PRIV_AUTHORIZE: process_priv_authorize(event); break;
	case EventType_PRIV_PROGRESS: process_priv_progress(event); break;
	case EventType_GUI_SET_CANCEL: process_gui_set_cancel(event); break;
	case EventType_GUI_SET_DEFAULT: process_gui_set_default(event); break;
	case EventType_GUI_SET_PROGRESS_SPAN: process_gui_set_progress_span(event); break;
	default: break;
	}
}

// Text stays readable in another face; the user still learns that the
// installer's copy is damaged, once.
void Engine::tell_damaged_fonts()
{
	if (_fonts_told_flag)
	{
		return;
	}
	_fonts_told_flag = true;
	std::string const& base = use_loader().get_base_path();
	for (std::string const& path : zwin::FontResources::use_instance().get_damaged())
	{
		// With a base of "/opt/s/", the file "/opt/s/fonts/a.ttf" is named "fonts/a.ttf"; a file
		// outside the base keeps its full path.
		const std::string name = (! base.empty() && path.compare(0, base.size(), base) == 0) ? path.substr(base.size()) : path;
		tell_damaged("The installer's font file " + name
			+ " is damaged: its text is drawn in another face. Download the installer again.");
	}
}

// Pictures are PNG files: anything else, or none, shows as something else.
void Engine::tell_bad_picture(std::string const& path, char const* instead_0)
{
	const bool own_flag = (expand(path)._kind == ExpandedRsrc::Kind_RESOURCE);
	tell_damaged("The picture " + path + " is missing, damaged or not a PNG file: " + instead_0
		+ (own_flag ? ". Download the installer again." : "."));
}

// Each distinct sentence is told once: insert reports false for one already in the set. The exit
// status is not touched.
void Engine::tell_damaged(std::string const& sentence)
{
	if (! _told_set.insert(sentence).second)
	{
		return;
	}
	BRN_ZLOG(Dbg::Level_ERROR, "%1%", sentence.c_str());
	std::fprintf(stderr, "Setvane: %s\n", sentence.c_str());
	std::fflush(stderr);
}

void Engine::process_gui_create(EventType code, task::Event& event)
{
	// Every create is answered, or the engine thread would wait for ever.
	std::unique_ptr<WidgetBase> widget_uptr;
	// Only tried out here: _last_ref moves on once the widget stands. If the last ref is 4 and a
	// creation fails, the next one gets 5 again.
	const int32_t ref = _last_ref + 1;
	const WidgetMakeFnc make_fnc = do_find_maker(code);
	if (make_fnc == nullptr)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "Engine : no widget of kind %1%", int(code));
	}
	else if (code != EventType_GUI_CREATE_WINDOW && _window_ptr == nullptr)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "Engine : widget of kind %1% created without a window", int(code));
	}
	else
	{
		try
		{
			widget_uptr = make_fnc(*this, ref, event);
		}
		catch (std::exception const& e)
		{
			// Caught here rather than in process, so that the code below still answers with 0.
			BRN_ZLOG(Dbg::Level_ERROR, "Engine : widget of kind %1% cannot be built: %2%", int(code), e.what());
			widget_uptr.reset();
		}
	}
	if (! widget_uptr)
	{
		reply_int(0);
		return;
	}
	if (code == EventType_GUI_CREATE_TEXT_LABEL || code == EventType_GUI_CREATE_TEXT_INPUT)
	{
		tell_damaged_fonts();
	}
	_last_ref = ref;
	WidgetBase& widget = *widget_uptr;
	if (code == EventType_GUI_CREATE_WINDOW)
	{
		// Set before enqueue_create, which compares the widget with this pointer to tell the
		// window from what goes into it.
		_window_ptr = static_cast<WidgetWindow*>(&widget);
	}
	else if (code == EventType_GUI_CREATE_PROGRESS)
	{
		// The latest progress widget is the one that install progress goes to.
		_progress_ref = ref;
	}
	// The widget is in the map before the reply leaves, so the script's next command on this ref
	// finds it, though it is not shown yet.
	enqueue_create(std::move(widget_uptr));
	reply_int(ref);
}

Engine::WidgetMakeFnc Engine::do_find_maker(EventType code) const
{
	return WidgetFactory::find(code);
}

void Engine::enqueue_create(std::unique_ptr<WidgetBase> widget_uptr)
{
	const int32_t ref = widget_uptr->get_ref();
	WidgetEntry& entry = _widget_map [ref];
	// Compared before the move below empties widget_uptr.
	const bool window_flag = (widget_uptr.get() == _window_ptr);
	// 0 marks an entry that lies in no window, which is what a window itself gets. destroy_widget
	// finds a window's widgets by this ref.
	entry._window_ref = (window_flag || _window_ptr == nullptr) ? 0 : _window_ptr->get_ref();
	entry._widget_uptr = std::move(widget_uptr);
	// Nothing appears yet: the show waits in the list for the next synchronize.
	_gui_command_list.push_back(GuiCommand { GuiCommand::Kind_SHOW, ref });
}

// A window_ref of 0 gives an empty list, since that value marks the windows themselves.
std::vector<WidgetBase*> Engine::get_shown_widgets(int32_t window_ref) const
{
	std::vector<WidgetBase*> widget_arr;
	for (auto const& [ref, entry] : _widget_map)
	{
		if (entry._window_ref == window_ref && entry._shown_flag && window_ref != 0)
		{
			widget_arr.push_back(entry._widget_uptr.get());
		}
	}
	return widget_arr;
}

// Passes the focus to the keyboard of the window the widget lies in; a widget outside any window,
// or no longer in the map, is ignored.
void Engine::notify_key_focus(WidgetBase const& widget)
{
	auto it = _widget_map.find(widget.get_ref());
	if (it == _widget_map.end() || it->second._window_ref == 0)
	{
		return;
	}
	if (auto* const window_ptr = dynamic_cast<WidgetWindow*>(find_widget(it->second._window_ref)))
	{
		window_ptr->use_keyboard().take(widget.get_ref());
	}
}

// Returns null for a ref that is unknown or already destroyed, and the setters then do nothing.
// Widgets created but not yet shown are found.
WidgetBase* Engine::find_widget(int32_t ref) const
{
	auto it = _widget_map.find(ref);
	return (it != _widget_map.end()) ? it->second._widget_uptr.get() : nullptr;
}

void Engine::process_gui_set_next_focus(task::Event& event)
{
	const int32_t ref = event.pop<int32_t>();
	const int32_t next_ref = event.pop<int32_t>();
	// dynamic_cast of a null pointer gives null, so one test covers both an unknown ref and a
	// widget that takes no keyboard focus.
	auto* const focus_ptr = dynamic_cast<zgeo::WidgetKeyboardFocusBase*>(find_widget(ref));
	auto* const next_ptr = dynamic_cast<zgeo::WidgetKeyboardFocusBase*>(find_widget(next_ref));
	if (focus_ptr != nullptr && next_ptr != nullptr)
	{
		focus_ptr->bind_next_keyboard_focus(*next_ptr);
	}
}

void Engine::process_gui_set_image(task::Event& event)
{
	const int32_t ref = event.pop<int32_t>();
	const std::string path = event.pop<std::string>();
	if (WidgetBase* const widget_ptr = find_widget(ref))
	{
		widget_ptr->script_set_image(path);
	}
}

void Engine::process_gui_set_flip_flop(task::Event& event)
{
	const int32_t ref = event.pop<int32_t>();
	const bool on_flag = event.pop<bool>();
	if (WidgetBase* const widget_ptr = find_widget(ref))
	{
		widget_ptr->script_set_flip_flop(on_flag);
	}
}

void Engine::process_gui_set_text(task::Event& event)
{
	const int32_t ref = event.pop<int32_t>();
	const std::string text = event.pop<std::string>();
	if (WidgetBase* const widget_ptr = find_widget(ref))
	{
		widget_ptr->script_set_text(text);
	}
}

// Replies in every case, as the script is blocked meanwhile.
void Engine::process_gui_get_text(task::Event& event)
{
	const int32_t ref = event.pop<int32_t>();
	std::string text;
	if (WidgetBase const* const widget_ptr = find_widget(ref))
	{
		if (! widget_ptr->script_get_text(text))
		{
			// Drops whatever a widget without text may have left in the string.
			text.clear();
		}
	}
	task::Event& reply = task::Event::get(__PRETTY_FUNCTION__);
	reply.push(text);
	post_reply(reply);
}

void Engine::process_gui_progress_stop_glowing(task::Event& event)
{
	const int32_t ref = event.pop<int32_t>();
	if (WidgetBase* const widget_ptr = find_widget(ref))
	{
		widget_ptr->script_stop_glowing();
	}
}

void Engine::process_gui_synchronize(task::Event& /*event*/)
{
	// Taken whole first: a window's show waits for the video thread, and
	// nothing may add to the list meanwhile unnoticed.
	GuiCommandList command_list;
	command_list.swap(_gui_command_list);
	for (GuiCommand const& command : command_list)
	{
		if (command._kind == GuiCommand::Kind_SHOW)
		{
			// The widget may be gone by now. If a window is released and a widget is then created
			// before the synchronize, the release comes first in the list and takes that widget
			// with it.
			auto it = _widget_map.find(command._ref);
			if (it != _widget_map.end())
			{
				it->second._widget_uptr->show();
				it->second._shown_flag = true;
			}
		}
		else
		{
			destroy_widget(command._ref);
		}
	}
	// The keyboard focus leaves controls that went for the default button.
	for (auto const& [ref, entry] : _widget_map)
	{
		if (auto* const window_ptr = dynamic_cast<WidgetWindow*>(entry._widget_uptr.get()))
		{
			window_ptr->use_keyboard().refresh();
		}
	}
	// Posted last, so the script resumes only when the page is up to date.
	post_reply(task::Event::get(__PRETTY_FUNCTION__));
}

void Engine::process_gui_wait_signal(task::Event& /*event*/)
{
	// The exchange takes and clears the pending cancel in one step, so it answers one wait and not
	// the next.
	const int32_t pending_ref = _cancel_pending_ref.exchange(0);
	if (pending_ref != 0)
	{
		reply_int(pending_ref);
		return;
	}
	// No reply yet: signal or request_cancel sends it when the user acts.
	_wait_flag = true;
}

// The cancel control gets through even while the script is busy. A signal from another widget is
// dropped when no wait is under way.
void Engine::signal(WidgetBase& widget)
{
	if (_cancel_ref != 0 && widget.get_ref() == _cancel_ref)
	{
		request_cancel(_cancel_ref);
		return;
	}
	// The exchange ends the wait, so a second click before the next one sends no stray reply.
	if (_wait_flag.exchange(false))
	{
		reply_int(widget.get_ref());
	}
}

void Engine::request_cancel(int32_t ref)
{
	if (_wait_flag.exchange(false))
	{
		reply_int(ref);
	}
	else
	{
		// The script is busy: its next wait answers at once. Set before the
		// flag, so an install that sees the flag finds it to clear.
		_cancel_pending_ref = ref;
	}
	// Only the first request is logged; later ones find the flag already up.
	if (! _cancel_flag.exchange(true))
	{
		BRN_ZLOG(Dbg::Level_INFO, "The user asks to cancel");
	}
}

void Engine::process_gui_set_cancel(task::Event& event)
{
	_cancel_ref = event.pop<int32_t>();
}

void Engine::process_gui_set_default(task::Event& event)
{
	_default_ref = event.pop<int32_t>();
}

void Engine::process_gui_set_progress_span(task::Event& event)
{
	// Popped one by one into named values, because the arguments of a single call may be evaluated
	// in any order.
	const int32_t ref = event.pop<int32_t>();
	const int32_t from = event.pop<int32_t>();
	const int32_t to = event.pop<int32_t>();
	const int32_t of = event.pop<int32_t>();
	if (WidgetBase* const widget_ptr = find_widget(ref))
	{
		widget_ptr->script_set_progress_span(from, to, of);
	}
}

// Queued behind earlier shows and releases. Until the next synchronize the widget stays in the map
// and can still be used.
void Engine::process_gui_release(task::Event& event)
{
	const int32_t ref = event.pop<int32_t>();
	_gui_command_list.push_back(GuiCommand { GuiCommand::Kind_RELEASE, ref });
}

// Destroys a widget and, for a window, everything inside it. An unknown ref is ignored, so
// releasing a widget after its window does no harm.
void Engine::destroy_widget(int32_t ref)
{
	auto it = _widget_map.find(ref);
	if (it == _widget_map.end())
	{
		return;
	}
	if (it->second._widget_uptr.get() == _window_ptr)
	{
		// Later creations have no window to go into.
		_window_ptr = nullptr;
	}
	// The widgets inside a window go first, the newest first, while the
	// window's view they belong to still stands.
	std::vector<int32_t> inside_arr;
	// The refs are collected first, since erasing entries inside this loop would invalidate its
	// iterator.
	for (auto const& [other_ref, entry] : _widget_map)
	{
		if (entry._window_ref == ref)
		{
			inside_arr.push_back(other_ref);
		}
	}
	for (auto r = inside_arr.rbegin(); r != inside_arr.rend(); ++r)
	{
		_widget_map.erase(*r);
	}
	// Taken out of the map before it is destroyed, so a lookup of its ref during the destruction
	// finds nothing.
	std::unique_ptr<WidgetBase> widget_uptr = std::move(it->second._widget_uptr);
	_widget_map.erase(it);
	widget_uptr.reset();
}

// With window 1 holding widgets 2 and 3, the last entry is 3, its window is found and one call
// removes all three. An entry whose window is gone is destroyed by its own ref, so each pass
// removes at least one and the loop ends.
void Engine::destroy_all_widgets()
{
	while (! _widget_map.empty())
	{
		// Windows take their widgets with them.
		auto it = std::prev(_widget_map.end());
		const int32_t window_ref = it->second._window_ref;
		destroy_widget((window_ref != 0 && find_widget(window_ref) != nullptr) ? window_ref : it->first);
	}
	_window_ptr = nullptr;
}

void Engine::process_sys_dialog_ok(task::Event& event)
{
	const std::string title = event.pop<std::string>();
	const std::string message = event.pop<std::string>();
	// The one button both confirms and cancels: its text names nothing else.
	event.pop<std::string>();
	::sys::SimpleMessageBox::ask(title, message, ::sys::SimpleMessageBox::Type_OK, 0);
	// A key or click that reached the page while the alert was up would act
	// on it now, against what the alert just said.
	zwin::Application::use_instance().drop_pending_input();
	// Also where a user without the window reads it.
	std::fprintf(stderr, "Setvane: %s: %s\n", title.c_str(), message.c_str());
	std::fflush(stderr);
	post_reply(task::Event::get(__PRETTY_FUNCTION__));
}

// Replies with the result first and the folder second, the order in which
// api_sys_directory_selector pops them.
void Engine::process_sys_directory_selector(task::Event& event)
{
	const std::string title = event.pop<std::string>();
	const std::string path = event.pop<std::string>();
	const bool inside_flag = event.pop<bool>();
	::sys::DirectorySelector selector;
	selector.set_title(title);
	selector.set_dir_path(path);
	if (inside_flag)
	{
		// The starting folder becomes the root as well, and new folders follow the same check as
		// api_sys_check_folder_name.
		selector.set_root_path(path);
		selector.set_new_folder_rule(&FolderName::is_valid, FolderName::SHORT_RULE);
	}
	// 0 with the chosen folder; -1 and no folder when cancelled.
	const int ret = selector.select_directory();
	zwin::Application::use_instance().drop_pending_input();
	task::Event& reply = task::Event::get(__PRETTY_FUNCTION__);
	reply.push(int32_t(ret));
	reply.push((ret == 0) ? selector.get_dir_path() : std::string());
	post_reply(reply);
}

void Engine::process_priv_authorize(task::Event& /*event*/)
{
	reply_int(int32_t(_privileged_op_aptr->authorize()));
}

// Goes to the latest progress widget and is dropped if there is none. A fraction of 1.3 is passed
// on as 1; NaN needs its own test because clamp would hand it back unchanged.
void Engine::process_priv_progress(task::Event& event)
{
	const float fraction = event.pop<float>();
	if (WidgetBase* const widget_ptr = find_widget(_progress_ref))
	{
		// NaN counts as nothing done.
		const float clamped = std::isnan(fraction) ? 0.f : std::clamp(fraction, 0.f, 1.f);
		widget_ptr->script_set_progress(clamped);
	}
}

}  // namespace brn::pinst
