#pragma once

#include "brn/zwin/headless/InputScript.h"

#include <functional>
#include <memory>
#include <string>

namespace brn::zwin
{

class PacerManual;

// Plays an input script (InputScript) into the running application, one step
// at a time on the GUI thread: a step is taken only when the application
// says it waits for the user, so a click never reaches a page that is still
// being built. The script is named by the environment variable
// BRN_ZWIN_INPUT_SCRIPT; a script with frame steps sets the video thread's
// time itself, through a manual pacer whose time stands still in between.
class InputPlayer
{
public:
	static constexpr char const* ENV_NAME = "BRN_ZWIN_INPUT_SCRIPT";
	static constexpr double POLL_PERIOD_S = 0.005;

	// Turns steps into input of one desktop: the headless one by default,
	// or a real one. GUI thread.
	class Injector
	{
	public:
		virtual ~Injector() = default;
		// 0, or -1 when the step could not be played (no front window,
		// unknown menu item).
		virtual int inject(InputScript::Step const& step) = 0;
		// The front window's content as a PNG file; 0 or -1.
		virtual int snapshot(std::string const& path) = 0;
	};

	InputPlayer();
	virtual ~InputPlayer();

	InputPlayer(InputPlayer const&) = delete;
	InputPlayer& operator=(InputPlayer const&) = delete;

	// 0 when the environment names no script, 1 when the named one was
	// read, -1 (logged) when it could not be: nothing is played then.
	int load_from_environment();
	void set_script(InputScript const& script);
	bool has_script() const { return ! _script.get_steps().empty(); }
	bool needs_manual_pacer() const { return _script.has_frames(); }

	void set_injector(std::unique_ptr<Injector> injector_aptr);
	// The pacer that frame steps drive; without one they fail.
	void set_pacer(PacerManual* pacer_ptr) { _pacer_ptr = pacer_ptr; }
	// Answers true when the application waits for the user.
	void set_ready_test(std::function<bool()> const& ready_fnc) { _ready_fnc = ready_fnc; }
	// Before a snapshot on a freely running video thread: waits until what
	// was sent is drawn.
	void set_settle(std::function<void()> const& settle_fnc) { _settle_fnc = settle_fnc; }

	// GUI thread: polls on the GUI loop until the script is done or stop.
	// The polls come between the loop's passes, where input belongs.
	void start();
	void stop();
	// Takes the next step when the application is ready (the steps of the
	// line after an await as soon as its pattern matches); true when it did.
	bool poll();

	bool is_done() const { return _next >= _script.get_steps().size(); }
	int get_nbr_failed() const { return _nbr_failed; }

private:
	void timer_fired();
	int play(InputScript::Step const& step);
	static bool is_matched(std::string const& pattern);

	InputScript _script;
	size_t _next = 0;
	int _nbr_failed = 0;
	// The line whose steps are played busy or not, 0 for none.
	int _busy_line = 0;
	std::unique_ptr<Injector> _injector_aptr;
	PacerManual* _pacer_ptr = nullptr;
	std::function<bool()> _ready_fnc;
	std::function<void()> _settle_fnc;
	// A timer file descriptor among the loop's native sources.
	int _timer_fd = -1;
};

}  // namespace brn::zwin
