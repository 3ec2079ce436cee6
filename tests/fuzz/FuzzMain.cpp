// libFuzzer entry of one target, chosen by PLX_FUZZ_TARGET at compile time.
#include "fuzz/FuzzFile.h"
#include "fuzz/Targets.h"

#include "brn/zlog/LogMgr.h"

#include <cstdlib>
#include <filesystem>

namespace
{

int drop_log_line(int /*cmd*/, void* /*rec_ptr*/)
{
	return 0;
}

}  // namespace

// Settings, keys and logs go to the scratch folder, never to the real home;
// log lines are dropped (the readers log every refusal).
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
	const std::string& home = plx_fuzz::get_scratch_dir();
	for (char const* var : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME" })
	{
		const std::string dir = home + "/" + var;
		std::filesystem::create_directories(dir);
		::setenv(var, (var[0] == 'H') ? home.c_str() : dir.c_str(), 1);
	}
	brn::zlog::LogMgr::create_as_plugin("fuzz", &drop_log_line);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data_ptr, size_t len)
{
	plx_fuzz::PLX_FUZZ_TARGET.run(data_ptr, len);
	return 0;
}
