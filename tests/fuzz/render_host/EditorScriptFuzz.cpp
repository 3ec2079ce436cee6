#include "fuzz/Targets.h"

#include "EditorScript.h"

#include <string>

using render_host::EditorScript;

namespace plx_fuzz
{

namespace
{

// A script read or refused: refused gives no commands, read gives commands
// whose values stay within the script's limits.
void run_editor_script(uint8_t const* data_ptr, size_t len)
{
	EditorScript script;
	std::string err;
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
		bool const ok = (c.op == EditorScript::Op_MOVE)
			? (c.x >= -EditorScript::MAX_COORD && c.x <= EditorScript::MAX_COORD
			   && c.y >= -EditorScript::MAX_COORD && c.y <= EditorScript::MAX_COORD)
			: (c.op == EditorScript::Op_DOWN || c.op == EditorScript::Op_UP) ? (c.a >= 1 && c.a <= 7)
			: (c.op == EditorScript::Op_WAIT) ? (c.a >= 0 && c.a <= EditorScript::MAX_WAIT_MS)
			: !c.name.empty();
		require(ok, "editor script: values within the limits");
	}
}

std::vector<Bytes> make_seeds()
{
	return {
		to_bytes("# turn the knob\nsnapshot before.png\ndrag 80 60 80 30 6\nwait 50\nsnapshot after.png\n"),
		to_bytes("move 10 -20\nclick\ndown 3\nup 3\nwheel up\nwheel right\nkey Return\nkeydown Shift_L\nkeyup Shift_L\n"),
	};
}

}  // namespace

Target const editor_script { "editor_script", &run_editor_script, &make_seeds };

}  // namespace plx_fuzz
