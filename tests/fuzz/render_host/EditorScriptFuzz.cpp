/*
 * Feeds arbitrary bytes as text to the editor script parser and checks the outcome: a refusal must
 * leave a message and no commands, a success a bounded list whose commands each pass a range check
 * chosen by their operation. Each run parses into a fresh script, so nothing carries over from one
 * input to the next. The target at the end pairs this check with seed scripts that mix pointer,
 * key, timing, snapshot and host commands.
 */
#include "fuzz/Targets.h"

#include "EditorScript.h"

#include <string>

using render_host::EditorScript;

namespace plx_fuzz
{

namespace
{

bool is_in(int v, int lo, int hi)
{
	return v >= lo && v <= hi;
}

// Every command as the script's grammar bounds it; those a host does around
// the editor carry nothing but their count or number.
bool is_within_limits(EditorScript::Command const& c)
{
	constexpr int COORD = EditorScript::MAX_COORD;
	switch (c.op)
	{
	case EditorScript::Op_MOVE:
	case EditorScript::Op_MOVE_BY:
		return is_in(c.x, -COORD, COORD) && is_in(c.y, -COORD, COORD);
	case EditorScript::Op_DOWN:
	case EditorScript::Op_UP:
		return is_in(c.a, 1, 7);
	case EditorScript::Op_KEY_DOWN:
	case EditorScript::Op_KEY_UP:
		return ! c.name.empty();
	case EditorScript::Op_WAIT:
		return is_in(c.a, 0, EditorScript::MAX_WAIT_MS);
	case EditorScript::Op_SETTLE:
		return is_in(c.a, 0, EditorScript::MAX_SETTLE);
	case EditorScript::Op_SNAPSHOT:
		// Width and height both zero pass with x and y unchecked. Otherwise each size must be at
		// least 1, so w 30 with h 0 fails.
		return ! c.name.empty()
		    && ((c.w == 0 && c.h == 0)
		        || (is_in(c.x, 0, COORD) && is_in(c.y, 0, COORD) && is_in(c.w, 1, COORD) && is_in(c.h, 1, COORD)));
	case EditorScript::Op_IDLE:
		return is_in(c.a, 0, 1);
	case EditorScript::Op_PROGRAM:
		return is_in(c.a, 0, EditorScript::MAX_PROGRAM);
	case EditorScript::Op_REOPEN:
		return is_in(c.a, 1, EditorScript::MAX_STEPS);
	case EditorScript::Op_COVER:
	case EditorScript::Op_CLOSE:
	case EditorScript::Op_OPEN:
	case EditorScript::Op_DESTROY:
		return true;
	}
	// Reached by an op value that no case lists, so an unknown command fails the check.
	return false;
}

// A script read or refused: refused gives no commands, read gives commands
// whose values stay within the script's limits.
void run_editor_script(uint8_t const* data_ptr, size_t len)
{
	EditorScript script;
	std::string err;
	// The length is passed explicitly, so zero bytes inside the input reach the parser instead of
	// ending the text.
	const int ret = script.parse_text(std::string(reinterpret_cast<char const*>(data_ptr), len), err);
	auto const& cmd_arr = script.commands();
	if (ret != EditorScript::Err_OK)
	{
		require(cmd_arr.empty() && !err.empty(), "editor script: refused with a message and no commands");
		return;
	}
	require(cmd_arr.size() <= EditorScript::MAX_COMMANDS, "editor script: bounded length");
	for (auto const& c : cmd_arr)
	{
		require(is_within_limits(c), "editor script: values within the limits");
	}
}

std::vector<Bytes> make_seeds()
{
	return {
		to_bytes("# turn the knob\nsnapshot before.png\ndrag 80 60 80 30 6\nwait 50\nsnapshot after.png\n"),
		to_bytes("move 10 -20\nclick\ndown 3\nup 3\nwheel up\nwheel right\nkey Return\nkeydown Shift_L\nkeyup Shift_L\n"),
		to_bytes("settle 5\nmoveby -3 4\nsnapshot part.png 10 20 30 40\nidle off\nprogram 3\ncover\nclose\nopen\nreopen 2\ndestroy\n"),
	};
}

}  // namespace

Target const editor_script { "editor_script", &run_editor_script, &make_seeds };

}  // namespace plx_fuzz
