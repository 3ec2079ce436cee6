/*
 * Feeds arbitrary bytes to a script parser and checks that it either refuses them with a message
 * and no steps, or yields steps whose fields lie in range. The range test depends on the operation
 * of each step, because the value, text and time fields mean something only for some operations.
 * The target at the end joins this check with three sample scripts from which the mutations start.
 */
#include "fuzz/Targets.h"

#include "brn/zwin/headless/InputScript.h"

#include <cmath>
#include <string>

using brn::zwin::InputScript;

namespace plx_fuzz
{

namespace
{

// A script read or refused: refused gives no steps and a message; read gives
// steps whose values stay within the reader's limits.
void run_input_script(uint8_t const* data_ptr, size_t len)
{
	InputScript script;
	std::string err;
	const int ret = script.parse_text(std::string(reinterpret_cast<char const*>(data_ptr), len), err);
	auto const& step_arr = script.get_steps();
	if (ret != InputScript::Err_OK)
	{
		require(step_arr.empty() && ! err.empty(), "input script: refused with a message and no steps");
		return;
	}
	require(step_arr.size() <= InputScript::MAX_STEPS, "input script: bounded length");
	for (InputScript::Step const& s : step_arr)
	{
		// Coordinates are tested for each step whatever its operation, so one that takes no point
		// must still hold values in range.
		const bool point_ok = std::abs(s._x) <= InputScript::MAX_COORD && std::abs(s._y) <= InputScript::MAX_COORD;
		bool ok = point_ok;
		switch (s._op)
		{
		case InputScript::Op_PRESS:
		case InputScript::Op_RELEASE:
			ok = ok && s._value >= 1 && s._value <= 3;
			break;
		case InputScript::Op_WHEEL:
			ok = ok && s._value != 0 && std::abs(s._value) <= InputScript::MAX_WHEEL;
			break;
		case InputScript::Op_TYPE:
		case InputScript::Op_AWAIT:
			// A text may hold spaces, as the seeds show, but a line feed would mean that the
			// parser read past the end of its line.
			ok = ok && ! s._text.empty() && s._text.size() <= InputScript::MAX_TEXT_LEN
				&& s._text.find('\n') == std::string::npos;
			break;
		case InputScript::Op_KEY:
			ok = ok && s._value != 0;
			break;
		case InputScript::Op_MENU:
		case InputScript::Op_SNAPSHOT:
			ok = ok && ! s._text.empty() && s._text.find(' ') == std::string::npos;
			break;
		case InputScript::Op_FRAME:
			ok = ok && std::isfinite(s._time_s) && s._time_s >= 0 && s._time_s <= InputScript::MAX_TIME_S;
			break;
		default:
			break;
		}
		require(ok, "input script: values within the limits");
	}
}

std::vector<Bytes> make_seeds()
{
	// Together the seeds name each operation that the switch above tests, with a negative
	// coordinate, a negative wheel value and text outside ASCII.
	return {
		to_bytes("# the options page\nmove 40 138\nclick 34 170\nclick 100 250\nkey ctrl+a\ntype Studio \xC3\xA9t\xC3\xA9\n"
		         "key shift+Tab\nmenu paste\nframe 1.5\nsnapshot options.png\n"),
		to_bytes("click 560 388\nawait /tmp/home/.vst/Brantel/.Plexivo Compact.vst.new-*/Contents\nclick 84 388\n"),
		to_bytes("press 10 -20\nmove 30 40\nrelease 30 40\nwheel 100 200 -3\nclick 5 5 3\nkey Return\nkey BackSpace\n"),
	};
}

}  // namespace

Target const input_script { "input_script", &run_input_script, &make_seeds };

}  // namespace plx_fuzz
