#include "fuzz/Targets.h"

#include "brn/pinst/PathExpander.h"

#include <string>

using brn::pinst::PathExpander;

namespace plx_fuzz
{

namespace
{

// Any bytes as an install script's destination path, with an optional
// substitution on the lines after it: the substitution ends or gives up,
// and the special-folder token is replaced whole or the path kept as it was.
void run(uint8_t const* data_ptr, size_t len)
{
	const std::string text(reinterpret_cast<char const*>(data_ptr), len);
	const size_t nl_1 = text.find('\n');
	const size_t nl_2 = (nl_1 == std::string::npos) ? nl_1 : text.find('\n', nl_1 + 1);
	std::string path = text.substr(0, nl_1);
	if (nl_2 != std::string::npos)
	{
		const std::string pattern = text.substr(nl_1 + 1, nl_2 - nl_1 - 1);
		const std::string replacement = text.substr(nl_2 + 1);
		std::string next;
		if (PathExpander::expand_all(next, path, pattern, replacement))
		{
			require(pattern.empty() || next.find(pattern) == std::string::npos, "substitution: no pattern left");
		}
		path.swap(next);
	}
	std::string out;
	bool found = false;
	const int ret = PathExpander::expand_platform(out, path, found);
	require(ret <= 0, "token: 0, -1 or a file services' code");
	require(found || out == path, "token: a path without a replaced token is kept");
	require(! found || ret == 0, "token: replaced only on success");
}

std::vector<Bytes> make_seeds()
{
	return {
		to_bytes("!MACOS@-32763@temp!/a/b.txt"),
		to_bytes("!MACOSX@-32763@0x74656D70!/Plug-Ins/x.so"),
		to_bytes("$VST$/Plexivo.so\n$VST$\n!MACOS@-32763@dlib!/Audio/$SUB$"),
		to_bytes("/usr/local/lib/vst/a\nvst\nplug"),
		to_bytes("!MACOS@abc@temp!/a"),
		to_bytes("EAfffffzf\nfz\nzzzBfffffff"),
	};
}

}  // namespace

Target const install_path { "install_path", &run, &make_seeds };

}  // namespace plx_fuzz
