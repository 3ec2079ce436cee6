#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace brn::zwin
{

// A script of user input for a running application, read from a text file:
// pointer moves, clicks and wheel steps, typed text, keys, menu items,
// refreshes at given times and snapshots of the front window. Outside input:
// a bad script is refused whole, with its line and what was expected, and
// gives no steps.
//
// One step a line; '#' at the start of a line makes it a comment;
// coordinates are the front window's content, in pixels:
//   move <x> <y>
//   click <x> <y> [button 1 to 3]     (press and release at the point)
//   press <x> <y>                     release <x> <y>   (primary button)
//   wheel <x> <y> <steps>             (vertical, positive away from the user)
//   type <text>                       (the rest of the line, UTF-8)
//   key [ctrl+][shift+][alt+]<key>    (an X keysym name: Tab, Return, a, ...)
//   menu <item identifier>            (an item of the menu bar, e.g. paste)
//   frame <seconds>                   (a refresh of the video thread at that
//                                      time; the script then paces it alone)
//   snapshot <file.png>
//   await <path pattern>              (the rest of the line: waits until a
//                                      file matches it, then plays the next
//                                      line at once, busy or not: the user
//                                      who clicks while the work goes on)
class InputScript
{
public:
	enum Err
	{
		Err_OK = 0,
		Err_SYNTAX = -1,
		Err_RANGE = -2,
		Err_TOO_LARGE = -3,
		Err_FILE = -4
	};

	enum Op
	{
		Op_MOVE = 0,
		Op_PRESS,
		Op_RELEASE,
		Op_WHEEL,
		Op_TYPE,
		Op_KEY,
		Op_MENU,
		Op_FRAME,
		Op_SNAPSHOT,
		// The window manager's close of the active window.
		Op_CLOSE,
		Op_AWAIT
	};

	// Modifier masks of a key step, as X11 gives them.
	static constexpr uint32_t MOD_SHIFT = 1u << 0;
	static constexpr uint32_t MOD_CTRL = 1u << 2;
	static constexpr uint32_t MOD_ALT = 1u << 3;

	class Step
	{
	public:
		bool operator==(Step const& other) const = default;

		Op _op = Op_MOVE;
		int _x = 0;
		int _y = 0;
		// Button, wheel steps, or X keysym.
		int64_t _value = 0;
		uint32_t _modifiers = 0;
		double _time_s = 0;
		// Typed text, menu identifier, file name or path pattern.
		std::string _text;
		// Line of the script, for messages.
		int _line = 0;
	};

	static constexpr size_t MAX_FILE_SIZE = 1024 * 1024;
	static constexpr size_t MAX_STEPS = 100'000;
	static constexpr int MAX_COORD = 16384;
	static constexpr int MAX_WHEEL = 100;
	static constexpr size_t MAX_TEXT_LEN = 4096;
	static constexpr double MAX_TIME_S = 24.0 * 3600;

	int parse_text(std::string const& text, std::string& err_msg);
	int load_file(std::string const& path, std::string& err_msg);

	std::vector<Step> const& get_steps() const { return _step_arr; }
	// Whether the script refreshes the video thread itself.
	bool has_frames() const;

private:
	std::vector<Step> _step_arr;
};

}  // namespace brn::zwin
