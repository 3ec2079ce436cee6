#pragma once

// The render host as a window host: an X11 window of the editor's size,
// the plug-in's editor opened in it in the order a host chooses, idle calls
// at the host's rate, a script of input faked through the XTest extension,
// of what hosts do around an editor, and window snapshots as PNG. In run,
// audio goes on meanwhile as a host's does: silent blocks in real time on a
// thread of their own, from before the editor opens until after it closed,
// so that what the plug-in's audio side reports reaches the editor.

#include "EditorScript.h"
#include "ThreadUsage.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

struct _XDisplay;

namespace render_host
{

class PluginInstance;

class EditorSession
{
public:
	// How the host's window is when the editor opens in it.
	enum Parent
	{
		// Asked the editor's size first, made the window at that size, mapped it.
		Parent_SIZED,
		// A mapped 1 x 1 window, sized from the rectangle asked after the open.
		Parent_LATE,
		// An unmapped 1 x 1 window, sized after the open, then put into a
		// frame window of the host's and mapped there.
		Parent_UNMAPPED
	};

	struct Options
	{
		Parent parent = Parent_SIZED;
		// Ardour 7 calls an open editor's idle about every 40 ms.
		double idle_hz = 25;
		// Each wait prints the processor time the plug-in took over it.
		bool bench = false;
		// Silent audio periods beside the editor, as in a host whose engine
		// runs; off, the editor's idle calls alone.
		bool audio = true;
	};

	// Idle calls after each input command: the editor's connection reads it.
	static constexpr int SETTLE_FRAMES = 3;
	static constexpr double MIN_IDLE_HZ = 1;
	static constexpr double MAX_IDLE_HZ = 1000;
	// Frames of silent audio a wake-up of the audio thread: Ardour's default
	// period.
	static constexpr int HOST_PERIOD = 1024;

	EditorSession() = default;
	explicit EditorSession(Options const& opt) : _opt(opt) {}
	EditorSession(EditorSession const&) = delete;
	EditorSession& operator=(EditorSession const&) = delete;
	~EditorSession();

	// 0, or -1 with a message. The display is $DISPLAY.
	int run(PluginInstance& plugin, EditorScript const& script, std::string& err_msg);

	// The same in steps, for a host of several editors at once.
	int open(PluginInstance& plugin, std::string& err_msg);
	int execute(EditorScript::Command const& cmd, std::string& err_msg);
	void close();

	// The host's window that holds the editor; 0 when there is none.
	unsigned long get_window() const { return _window; }

private:
	// settle_flag: idle calls follow, for the editor to show.
	int open_editor(std::string& err_msg, bool settle_flag = true);
	int make_window(std::string& err_msg);
	void wait_mapped(unsigned long window);
	void destroy_window();
	void close_editor();
	int read_rect(std::string& err_msg);
	// measured_flag: the idle calls go through measured_idle.
	void pump(int nbr_frames, bool measured_flag = false);
	// One frame without its wait: the round trip, our events, the idle call.
	void serve_frame(bool measured_flag);
	// Out of line, the idle calls of the waits alone, for a profiler to
	// collect by name.
	__attribute__((noinline)) void measured_idle();
	void wait(int nbr_frames);
	void print_threads(std::vector<ThreadUsage::Thread> const& thread_arr, double wall_s, long nbr_periods) const;
	void cover();
	int snapshot(EditorScript::Command const& cmd, std::string& err_msg);
	void to_root(int x, int y, int& rx, int& ry) const;
	double frame_s() const { return 1.0 / _opt.idle_hz; }
	void start_audio(PluginInstance& plugin);
	void stop_audio();
	double audio_cpu_s();

	Options _opt;
	PluginInstance* _plugin_ptr = nullptr;
	_XDisplay* _display_ptr = nullptr;
	unsigned long _window = 0;
	unsigned long _frame = 0;
	int _width = 0;
	int _height = 0;
	bool _editor_open_flag = false;
	bool _idle_flag = true;
	std::thread _audio_thread;
	std::atomic<bool> _audio_flag { false };
	// The audio thread's id and the periods it served (it alone writes them).
	std::atomic<int> _audio_tid { 0 };
	std::atomic<long> _nbr_periods { 0 };
	int _nbr_settle_frames = SETTLE_FRAMES;
	// The connection's next request after the last round trip.
	unsigned long _synced_request = 0;
	// The host thread's processor time inside the idle calls, and their count.
	double _idle_cpu_s = 0;
	long _nbr_idle_calls = 0;
};

}  // namespace render_host
