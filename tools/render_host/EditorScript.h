#pragma once

// What the render host does to a plug-in's editor: a small text script of
// pointer and key input and window snapshots. Outside input: a bad script
// gives a clear error with its line and no commands.

#include <cstddef>
#include <string>
#include <vector>

namespace render_host
{

class EditorScript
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
		Op_MOVE,        // pointer to window point (x, y)
		Op_MOVE_BY,     // pointer by (x, y) pixels, as a mouse moves it
		Op_DOWN,        // press button a
		Op_UP,          // release button a
		Op_KEY_DOWN,    // press the key of keysym name
		Op_KEY_UP,
		Op_WAIT,        // a milliseconds of idle calls
		Op_SETTLE,      // a idle calls after each input from now on
		Op_SNAPSHOT,    // the window, or its part (x, y, w, h), into the PNG file name
		// What hosts do around the editor:
		Op_IDLE,        // idle calls on (a 1) or off (a 0)
		Op_PROGRAM,     // the host selects program a
		Op_COVER,       // a window of the host's covers the editor's, then goes
		Op_CLOSE,       // effEditClose; the host keeps its window
		Op_OPEN,        // effEditOpen, in a new window when the host has none
		Op_REOPEN,      // a times close and open
		Op_DESTROY      // the host destroys its window, the editor still open
	};

	struct Command
	{
		Op op;
		int x = 0;
		int y = 0;
		int a = 0;
		std::string name;
		// A snapshot's part, 0 for the whole window.
		int w = 0;
		int h = 0;
		bool operator==(Command const& o) const = default;
	};

	static constexpr size_t MAX_COMMANDS = 100'000;
	static constexpr size_t MAX_FILE_SIZE = 1024 * 1024;
	static constexpr int MAX_COORD = 16384;
	static constexpr int MAX_WAIT_MS = 60'000;
	static constexpr int MAX_STEPS = 1000;
	static constexpr int MAX_PROGRAM = 9999;
	static constexpr int MAX_SETTLE = 60;

	// One command a line, '#' starts a comment; coordinates are the editor
	// window's, buttons 1 to 7 (4 to 7: wheel up, down, left, right):
	//   move <x> <y>       moveby <dx> <dy>
	//   down [button]      up [button]      click [button]
	//   drag <x0> <y0> <x1> <y1> [steps]   (button 1; default 10 steps)
	//   wheel up|down|left|right
	//   keydown <keysym>   keyup <keysym>   key <keysym>
	//   wait <milliseconds>
	//   settle <idle calls after each input, 0 to 60; 3 at first; at 0 a
	//           snapshot reads the pixels right after one idle call>
	//   snapshot <file.png> [<x> <y> <w> <h>]
	// and what a host does around the editor (see Op):
	//   idle on|off   program <n>   cover   close   open   reopen <n>   destroy
	// Composite commands are expanded into the plain ones above.
	int parse_text(std::string const& text, std::string& err_msg);
	int load_file(std::string const& path, std::string& err_msg);

	std::vector<Command> const& commands() const { return _cmd_arr; }

private:
	std::vector<Command> _cmd_arr;
};

}  // namespace render_host
