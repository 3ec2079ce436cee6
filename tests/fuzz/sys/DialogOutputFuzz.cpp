#include "fuzz/Targets.h"

#include "sys/sys_linux/CommandPresenter.h"

#include <string>

namespace plx_fuzz
{

namespace
{

// Any bytes as what a dialog program printed on success: one absolute
// path of one line, or a failure that leaves the path alone.
void run(uint8_t const* data_ptr, size_t len)
{
	const std::string output(reinterpret_cast<char const*>(data_ptr), len);
	std::string path = "kept";
	const int ret = sys::CommandPresenter::map_panel_exit(0, output, path);
	require(ret == 1 || ret == -1, "dialog output: chosen or failed");
	if (ret == 1)
	{
		require(!path.empty() && path[0] == '/', "dialog output: an absolute path");
		require(path.find('\n') == std::string::npos, "dialog output: one line");
		require(output.compare(0, path.size(), path) == 0, "dialog output: the path as printed");
	}
	else
	{
		require(path == "kept", "dialog output: the path unchanged on failure");
	}
}

std::vector<Bytes> make_seeds()
{
	return { to_bytes("/home/u/Banks/a b.jxv\n"), to_bytes("/x\nsecond\n"), to_bytes("relative\n"), to_bytes("") };
}

}  // namespace

Target const dialog_output { "dialog_output", &run, &make_seeds };

}  // namespace plx_fuzz
