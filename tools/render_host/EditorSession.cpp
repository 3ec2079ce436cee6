#include "EditorSession.h"

#include "PluginInstance.h"

#include "mppi/vst2linux/ERect.h"
#include "mppi/vst2linux/EffOpcode.h"
#include "pengui/AlphaRGB.h"
#include "pengui/headless/PngWriter.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <pthread.h>
#include <thread>
#include <vector>

namespace render_host
{

using namespace mppi::vst2;

namespace
{

std::uint8_t channel(unsigned long pixel, unsigned long mask)
{
	if (mask == 0)
	{
		return 0;
	}
	int const shift = __builtin_ctzl(mask);
	int const bits = __builtin_popcountl(mask);
	unsigned long const v = (pixel & mask) >> shift;
	return std::uint8_t((bits >= 8) ? (v >> (bits - 8)) : (v * 255 / ((1ul << bits) - 1)));
}

double clock_s(clockid_t clock_id)
{
	timespec ts {};
	::clock_gettime(clock_id, &ts);
	return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

}  // namespace

EditorSession::~EditorSession()
{
	close();
	stop_audio();
}

int EditorSession::run(PluginInstance& plugin, EditorScript const& script, std::string& err_msg)
{
	if (_opt.audio)
	{
		start_audio(plugin);
	}
	int ret = open(plugin, err_msg);
	for (std::size_t i = 0; ret == 0 && i < script.commands().size(); ++i)
	{
		ret = execute(script.commands()[i], err_msg);
	}
	close();
	stop_audio();
	return (ret == 0) ? 0 : -1;
}

// One wake-up a host period, as Ardour's engine does (its default period is
// 1024 frames); a period longer than the plug-in's largest block is handed
// over in blocks of that size, as hosts cut their periods.
void EditorSession::start_audio(PluginInstance& plugin)
{
	stop_audio();
	_audio_flag = true;
	int const max_block = plugin.get_max_block();
	int const nbr_blocks = std::max((HOST_PERIOD + max_block - 1) / max_block, 1);
	double const period_s = double(max_block) * nbr_blocks / plugin.get_sample_rate();
	_audio_thread = std::thread([this, &plugin, nbr_blocks, period_s] {
		_audio_tid.store(ThreadUsage::get_tid(), std::memory_order_relaxed);
		auto const period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
			std::chrono::duration<double>(period_s));
		auto next = std::chrono::steady_clock::now();
		while (_audio_flag)
		{
			for (int b = 0; b < nbr_blocks; ++b)
			{
				plugin.process_silence();
			}
			_nbr_periods.store(_nbr_periods.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
			next += period;
			std::this_thread::sleep_until(next);
		}
	});
}

// Read from the host's thread at the ends of a wait: like Ardour's, the audio
// thread reads no processor clock of its own, a system call each period.
double EditorSession::audio_cpu_s()
{
	clockid_t clock_id {};
	if (!_audio_thread.joinable() || ::pthread_getcpuclockid(_audio_thread.native_handle(), &clock_id) != 0)
	{
		return 0;
	}
	return clock_s(clock_id);
}

void EditorSession::stop_audio()
{
	_audio_flag = false;
	if (_audio_thread.joinable())
	{
		_audio_thread.join();
	}
}

int EditorSession::open(PluginInstance& plugin, std::string& err_msg)
{
	_plugin_ptr = &plugin;
	if ((plugin.effect()->flags & EffFlag_HAS_EDITOR) == 0)
	{
		err_msg = "the plug-in has no editor";
		return -1;
	}
	if (!(_opt.idle_hz >= MIN_IDLE_HZ && _opt.idle_hz <= MAX_IDLE_HZ))
	{
		err_msg = "the idle rate is out of range";
		return -1;
	}
	_display_ptr = XOpenDisplay(nullptr);
	if (_display_ptr == nullptr)
	{
		err_msg = "cannot connect to the X display (is DISPLAY set?)";
		return -1;
	}
	int ev_base = 0;
	int err_base = 0;
	int major = 0;
	int minor = 0;
	if (!XTestQueryExtension(_display_ptr, &ev_base, &err_base, &major, &minor))
	{
		err_msg = "the X server has no XTest extension";
		return -1;
	}
	return open_editor(err_msg);
}

int EditorSession::read_rect(std::string& err_msg)
{
	ERect* rect_ptr = nullptr;
	_plugin_ptr->dispatch(EffOpcode_EDIT_GET_RECT, 0, 0, &rect_ptr);
	_width = (rect_ptr != nullptr) ? rect_ptr->right - rect_ptr->left : 0;
	_height = (rect_ptr != nullptr) ? rect_ptr->bottom - rect_ptr->top : 0;
	if (_width <= 0 || _height <= 0)
	{
		err_msg = "the editor gives no size";
		return -1;
	}
	return 0;
}

void EditorSession::wait_mapped(unsigned long window)
{
	XEvent event;
	do
	{
		XNextEvent(_display_ptr, &event);
	}
	while (event.type != MapNotify || event.xmap.window != window);
}

int EditorSession::make_window(std::string& err_msg)
{
	bool const sized_flag = (_opt.parent == Parent_SIZED);
	if (sized_flag && read_rect(err_msg) != 0)
	{
		return -1;
	}
	int const screen = DefaultScreen(_display_ptr);
	_window = XCreateSimpleWindow(_display_ptr, RootWindow(_display_ptr, screen), 0, 0,
	                              unsigned(sized_flag ? _width : 1), unsigned(sized_flag ? _height : 1), 0,
	                              BlackPixel(_display_ptr, screen), BlackPixel(_display_ptr, screen));
	XStoreName(_display_ptr, _window, "render_host editor");
	XSelectInput(_display_ptr, _window, StructureNotifyMask);
	if (_opt.parent != Parent_UNMAPPED)
	{
		XMapWindow(_display_ptr, _window);
		wait_mapped(_window);
	}
	// The editor's own connection must find the window on the server.
	XSync(_display_ptr, False);
	return 0;
}

// The host's window sized from the editor's rectangle once it is open, as
// hosts do that make their window before they know the size.
int EditorSession::open_editor(std::string& err_msg, bool settle_flag)
{
	bool const new_flag = (_window == 0);
	if (new_flag && make_window(err_msg) != 0)
	{
		return -1;
	}
	// Linux hosts hand their window's id in the pointer argument.
	void* const parent_ptr = reinterpret_cast<void*>(static_cast<std::uintptr_t>(_window));
	if (_plugin_ptr->dispatch(EffOpcode_EDIT_OPEN, 0, 0, parent_ptr) == 0)
	{
		err_msg = "the plug-in's editor did not open";
		return -1;
	}
	_editor_open_flag = true;
	if (new_flag && _opt.parent != Parent_SIZED)
	{
		if (read_rect(err_msg) != 0)
		{
			return -1;
		}
		XResizeWindow(_display_ptr, _window, unsigned(_width), unsigned(_height));
		if (_opt.parent == Parent_UNMAPPED)
		{
			int const screen = DefaultScreen(_display_ptr);
			_frame = XCreateSimpleWindow(_display_ptr, RootWindow(_display_ptr, screen), 0, 0, unsigned(_width),
			                             unsigned(_height), 0, BlackPixel(_display_ptr, screen),
			                             BlackPixel(_display_ptr, screen));
			XMapWindow(_display_ptr, _frame);
			XReparentWindow(_display_ptr, _window, _frame, 0, 0);
			XMapWindow(_display_ptr, _window);
			wait_mapped(_window);
		}
	}
	if (settle_flag)
	{
		pump(SETTLE_FRAMES * 2);
	}
	return 0;
}

void EditorSession::close_editor()
{
	if (_editor_open_flag)
	{
		_plugin_ptr->dispatch(EffOpcode_EDIT_CLOSE);
		_editor_open_flag = false;
	}
}

void EditorSession::destroy_window()
{
	if (_display_ptr != nullptr && _window != 0)
	{
		XDestroyWindow(_display_ptr, (_frame != 0) ? _frame : _window);
		XSync(_display_ptr, False);
	}
	_window = 0;
	_frame = 0;
}

void EditorSession::close()
{
	close_editor();
	if (_display_ptr != nullptr)
	{
		destroy_window();
		XCloseDisplay(_display_ptr);
		_display_ptr = nullptr;
	}
}

// Frames at the host's rate, with an idle call each while idle calls are on;
// our own window's events are only drained. A frame makes a round trip only
// after the host sent requests of its own (faked input, windows), which the
// server must have handled before the editor looks; an idle frame reads what
// is there without one, as Ardour's editor loop does.
void EditorSession::pump(int nbr_frames, bool measured_flag)
{
	for (int f = 0; f < nbr_frames; ++f)
	{
		serve_frame(measured_flag);
		std::this_thread::sleep_for(std::chrono::duration<double>(frame_s()));
	}
}

void EditorSession::serve_frame(bool measured_flag)
{
	if (NextRequest(_display_ptr) != _synced_request)
	{
		XSync(_display_ptr, False);
		_synced_request = NextRequest(_display_ptr);
	}
	while (XPending(_display_ptr) > 0)
	{
		XEvent event;
		XNextEvent(_display_ptr, &event);
	}
	if (_idle_flag && _editor_open_flag)
	{
		// The processor clock is a system call: read only when measured.
		double const cpu0 = _opt.bench ? clock_s(CLOCK_THREAD_CPUTIME_ID) : 0.0;
		if (measured_flag)
		{
			measured_idle();
		}
		else
		{
			_plugin_ptr->dispatch(EffOpcode_EDIT_IDLE);
		}
		if (_opt.bench)
		{
			_idle_cpu_s += clock_s(CLOCK_THREAD_CPUTIME_ID) - cpu0;
		}
		++_nbr_idle_calls;
	}
}

void EditorSession::measured_idle()
{
	_plugin_ptr->dispatch(EffOpcode_EDIT_IDLE);
}

// The editor's share: the host thread's time inside the idle calls and the
// time of the plug-in's own threads (every thread but the host's two). The
// audio thread's silent blocks are told apart; then each thread on its own.
void EditorSession::wait(int nbr_frames)
{
	std::vector<ThreadUsage::Thread> const thread0_arr = _opt.bench ? ThreadUsage::read_all()
	                                                                : std::vector<ThreadUsage::Thread>();
	long const period0 = _nbr_periods.load(std::memory_order_relaxed);
	double const wall0 = clock_s(CLOCK_MONOTONIC);
	double const proc0 = clock_s(CLOCK_PROCESS_CPUTIME_ID);
	double const host0 = clock_s(CLOCK_THREAD_CPUTIME_ID);
	double const audio0 = _opt.bench ? audio_cpu_s() : 0.0;
	double const idle0 = _idle_cpu_s;
	long const nbr0 = _nbr_idle_calls;
	pump(nbr_frames, true);
	if (! _opt.bench)
	{
		return;
	}
	double const wall_s = clock_s(CLOCK_MONOTONIC) - wall0;
	long const nbr_periods = _nbr_periods.load(std::memory_order_relaxed) - period0;
	print_threads(ThreadUsage::since(thread0_arr, ThreadUsage::read_all()), wall_s, nbr_periods);
	double const proc_s = clock_s(CLOCK_PROCESS_CPUTIME_ID) - proc0;
	double const host_s = clock_s(CLOCK_THREAD_CPUTIME_ID) - host0;
	double const audio_s = audio_cpu_s() - audio0;
	double const idle_s = _idle_cpu_s - idle0;
	long const nbr = _nbr_idle_calls - nbr0;
	double const own_s = proc_s - host_s - audio_s;
	std::printf("editor wait: %.3f s, %ld idle calls of %.1f us, the editor %.3f %% of a core "
	            "(the plug-in's own threads %.3f %%), silent audio %.3f %%, the process %.3f %%\n",
	            wall_s, nbr, (nbr > 0) ? idle_s / double(nbr) * 1e6 : 0.0, 100 * (idle_s + own_s) / wall_s,
	            100 * own_s / wall_s, 100 * audio_s / wall_s, 100 * proc_s / wall_s);
}

// Host: the thread making the idle calls; audio: the host's audio thread,
// whose time per period includes its wake-up and sleep.
void EditorSession::print_threads(std::vector<ThreadUsage::Thread> const& thread_arr, double wall_s,
                                  long nbr_periods) const
{
	int const host_tid = ThreadUsage::get_tid();
	int const audio_tid = _audio_tid.load(std::memory_order_relaxed);
	for (ThreadUsage::Thread const& t : thread_arr)
	{
		char const* const role = (t.tid == host_tid) ? "host" : (t.tid == audio_tid) ? "audio" : "plug-in";
		std::printf("wait thread: %s %d %s: %.4f %% of a core, %.1f runs/s\n", role, t.tid, t.name.c_str(),
		            100 * t.cpu_s / wall_s, double(t.nbr_runs) / wall_s);
		if (t.tid == audio_tid && nbr_periods > 0)
		{
			std::printf("wait audio: %ld periods, %.2f us a period\n", nbr_periods, t.cpu_s / double(nbr_periods) * 1e6);
		}
	}
}

void EditorSession::to_root(int x, int y, int& rx, int& ry) const
{
	::Window child = 0;
	XTranslateCoordinates(_display_ptr, _window, DefaultRootWindow(_display_ptr), x, y, &rx, &ry, &child);
}

// Opaque magenta over the editor, shown, then taken away: what lay below
// is exposed and has to be drawn again.
void EditorSession::cover()
{
	int rx = 0;
	int ry = 0;
	to_root(0, 0, rx, ry);
	int const screen = DefaultScreen(_display_ptr);
	Visual const* const visual_ptr = DefaultVisual(_display_ptr, screen);
	XSetWindowAttributes attr {};
	attr.override_redirect = True;
	attr.background_pixel = visual_ptr->red_mask | visual_ptr->blue_mask;
	::Window const win = XCreateWindow(_display_ptr, RootWindow(_display_ptr, screen), rx, ry, unsigned(_width),
	                                   unsigned(_height), 0, CopyFromParent, InputOutput, CopyFromParent,
	                                   CWOverrideRedirect | CWBackPixel, &attr);
	XSelectInput(_display_ptr, win, StructureNotifyMask);
	XMapRaised(_display_ptr, win);
	wait_mapped(win);
	XSync(_display_ptr, False);
	XDestroyWindow(_display_ptr, win);
	XSync(_display_ptr, False);
}

int EditorSession::execute(EditorScript::Command const& cmd, std::string& err_msg)
{
	bool const window_flag = (cmd.op != EditorScript::Op_OPEN && cmd.op != EditorScript::Op_IDLE
	                          && cmd.op != EditorScript::Op_WAIT && cmd.op != EditorScript::Op_CLOSE
	                          && cmd.op != EditorScript::Op_PROGRAM);
	if (window_flag && _window == 0)
	{
		err_msg = "the host has no window now";
		return -1;
	}
	bool const needs_open = (cmd.op == EditorScript::Op_CLOSE || cmd.op == EditorScript::Op_REOPEN);
	if ((needs_open && !_editor_open_flag) || (cmd.op == EditorScript::Op_OPEN && _editor_open_flag))
	{
		err_msg = _editor_open_flag ? "the editor is open already" : "the editor is not open";
		return -1;
	}
	switch (cmd.op)
	{
	case EditorScript::Op_MOVE:
	{
		int rx = 0;
		int ry = 0;
		to_root(cmd.x, cmd.y, rx, ry);
		XTestFakeMotionEvent(_display_ptr, DefaultScreen(_display_ptr), rx, ry, CurrentTime);
		break;
	}
	case EditorScript::Op_MOVE_BY:
		XTestFakeRelativeMotionEvent(_display_ptr, cmd.x, cmd.y, CurrentTime);
		break;
	case EditorScript::Op_DOWN:
	case EditorScript::Op_UP:
		XTestFakeButtonEvent(_display_ptr, unsigned(cmd.a), cmd.op == EditorScript::Op_DOWN, CurrentTime);
		break;
	case EditorScript::Op_KEY_DOWN:
	case EditorScript::Op_KEY_UP:
	{
		KeySym const sym = XStringToKeysym(cmd.name.c_str());
		KeyCode const code = (sym != NoSymbol) ? XKeysymToKeycode(_display_ptr, sym) : 0;
		if (code == 0)
		{
			err_msg = "no key for \"" + cmd.name + "\"";
			return -1;
		}
		XTestFakeKeyEvent(_display_ptr, code, cmd.op == EditorScript::Op_KEY_DOWN, CurrentTime);
		break;
	}
	case EditorScript::Op_WAIT:
		wait(int(cmd.a * 1e-3 / frame_s() + 0.5));
		return 0;
	case EditorScript::Op_SETTLE:
		_nbr_settle_frames = cmd.a;
		return 0;
	case EditorScript::Op_SNAPSHOT:
		return snapshot(cmd, err_msg);
	case EditorScript::Op_IDLE:
		_idle_flag = (cmd.a != 0);
		return 0;
	case EditorScript::Op_PROGRAM:
		if (cmd.a >= _plugin_ptr->effect()->numPrograms)
		{
			err_msg = "no program " + std::to_string(cmd.a);
			return -1;
		}
		_plugin_ptr->dispatch(EffOpcode_SET_PROGRAM, 0, cmd.a);
		// From here on, what the plug-in reports is what it changed itself.
		_plugin_ptr->clear_reports();
		break;
	case EditorScript::Op_COVER:
		cover();
		break;
	case EditorScript::Op_CLOSE:
		close_editor();
		return 0;
	case EditorScript::Op_OPEN:
		return open_editor(err_msg);
	case EditorScript::Op_REOPEN:
		for (int i = 0; i < cmd.a; ++i)
		{
			close_editor();
			if (open_editor(err_msg, false) != 0)
			{
				return -1;
			}
		}
		break;
	case EditorScript::Op_DESTROY:
		destroy_window();
		return 0;
	}
	pump(_nbr_settle_frames);
	return 0;
}

// The window is read from the screen: the host raises it first, and what
// another window hid is to be drawn again. Settling at 0, the pixels are
// read right after one idle call, the one that takes the input sent since
// the last: what a control shows for a moment of the plug-in's own clock
// (a push button's pressed face) cannot have gone under a loaded machine's
// slow frames.
int EditorSession::snapshot(EditorScript::Command const& cmd, std::string& err_msg)
{
	int const x0 = (cmd.w > 0) ? cmd.x : 0;
	int const y0 = (cmd.w > 0) ? cmd.y : 0;
	int const w = (cmd.w > 0) ? cmd.w : _width;
	int const h = (cmd.w > 0) ? cmd.h : _height;
	if (x0 + w > _width || y0 + h > _height)
	{
		err_msg = "the snapshot's area leaves the window";
		return -1;
	}
	XRaiseWindow(_display_ptr, (_frame != 0) ? _frame : _window);
	if (_nbr_settle_frames == 0)
	{
		serve_frame(false);
	}
	else
	{
		pump(SETTLE_FRAMES);
	}
	XImage* const image_ptr = XGetImage(_display_ptr, _window, x0, y0, unsigned(w), unsigned(h),
	                                    AllPlanes, ZPixmap);
	if (image_ptr == nullptr)
	{
		err_msg = "cannot read the window's pixels";
		return -1;
	}
	std::vector<pengui::AlphaRGB> pix_arr(std::size_t(w) * std::size_t(h));
	for (int y = 0; y < h; ++y)
	{
		for (int x = 0; x < w; ++x)
		{
			unsigned long const p = XGetPixel(image_ptr, x, y);
			pix_arr[std::size_t(y) * std::size_t(w) + std::size_t(x)] = pengui::AlphaRGB {
				channel(p, image_ptr->blue_mask), channel(p, image_ptr->green_mask),
				channel(p, image_ptr->red_mask), 255 };
		}
	}
	XDestroyImage(image_ptr);
	if (pengui::headless::write_png_bgrx(cmd.name, pix_arr.data(), pengui::Coord2D(w, h)) != 0)
	{
		err_msg = "cannot write " + cmd.name;
		return -1;
	}
	return 0;
}

}  // namespace render_host
