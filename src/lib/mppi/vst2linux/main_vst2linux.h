#pragma once

// The start-up sequence of a VST 2 plug-in of this framework on Linux: the
// process-wide services (log file, bundle resources, bundle paths), then one
// instance in two phases. The application binds it to its own part classes
// (main_vst2linux.hpp) and defines extra_init_plugin.

#include "mppi/host/FactoryBankCopies.h"
#include "mppi/vst2linux/AEffect.h"
#include "mppi/vst2linux/TimerService.h"
#include "mppi/vst2linux/Vst2LinuxEditor.h"

#include <functional>
#include <memory>
#include <string>

namespace mppi
{

// The application's extra initialisation, at the start of phase 1.
void extra_init_plugin();

namespace vst2_main
{

// What the sequence needs to know of its surroundings.
class EntryParam
{
public:
	// The plug-in's shared object: <bundle>/Contents/x86_64-linux/<name>.so.
	std::string _so_path;
	// The adapter's timer; null gives it its own timer thread.
	std::function<std::unique_ptr<TimerService>()> _timer_factory;
	// The editor's window; empty for the headless one.
	Vst2LinuxEditor::WindowFactory _window_factory;
	// The factory bank, and the copies read when it does not read.
	FactoryBankCopies _factory_bank { { "static_presets" }, std::string() };
};

// The paths the preparation steps found.
class BundlePaths
{
public:
	std::string _bundle_path;
	std::string _plugin_dir;
};

// The bundle identifier the entry looks for: "com.Brantel.<name>.Macho.Vst".
std::string make_bundle_id();
// The host's VST version (opcode 1 with null record).
intptr_t ask_host_version(vst2::HostCallback audio_master);
// The persistent setting that asks for the notices in the log, under the
// plug-in's preferences node: "1" writes INFO and DEBUG lines too.
constexpr char KEY_LOG_INFO[] = "Log Info";
// Log file, log target (warnings and errors, buffered; notices when the
// setting asks for them) and resource method.
void open_services();
// Whether the setting asks for the notices; false when it cannot be read.
bool read_log_info_setting(std::string const& pref_path);
// Finds the bundle from the shared object's path and checks its identifier;
// logs and stores the paths. False, with the panic line logged, on failure.
bool find_bundle(std::string const& so_path, BundlePaths& paths);
// The identifier in a bundle's Contents/Info.plist, empty when there is none.
// Reads at most MAX_INFO_SIZE bytes.
std::string read_bundle_id(std::string const& bundle_path);
// The identifier within a property list's text, empty when there is none.
std::string find_bundle_id(std::string const& plist);

constexpr long MAX_INFO_SIZE = 64 * 1024;

// The path of the shared object that holds addr_ptr, empty when unknown.
std::string find_own_object_path(void const* addr_ptr);

}  // namespace vst2_main
}  // namespace mppi
