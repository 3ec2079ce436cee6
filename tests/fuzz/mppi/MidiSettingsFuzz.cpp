#include "fuzz/FuzzFile.h"
#include "fuzz/Targets.h"

#include "basic/ConfKeyFactory.h"
#include "basic/ConfKeyMulti.h"
#include "mppi/midi/MidiCtrlMap.h"
#include "mppi/midi/MidiDevSelDispatcher.h"
#include "mppi/midi/MidiMgr.h"
#include "mppi/host/SettingMgr.h"

#include "lib/mppi/support/MidiTrace.h"
#include "lib/mppi/support/NamedParamDsp.h"
#include "lib/mppi/support/PluginCmdRecorder.h"

#include <memory>
#include <set>
#include <stdexcept>
#include <string>

using mppi::MidiMgr;

namespace plx_fuzz
{

namespace
{

constexpr int NBR_PARAM = 1216;

// A manager wired as the adapter wires it, with a device selector that has
// no device: its own keys are still read.
struct Wired
{
	Wired() : _dsp(NBR_PARAM) { _mgr.connect_obj(_client, _dsp, _sel, _cmd); }

	plx_test::NamedParamDsp _dsp;
	plx_test::MidiTrace _client;
	mppi::MidiDevSelDispatcher _sel;
	plx_test::PluginCmdRecorder _cmd;
	MidiMgr _mgr;
};

void check_mapping(MidiMgr const& mgr)
{
	std::set<int> params;
	for (auto const& [id, param] : mgr.get_param_mapping())
	{
		require(mppi::MidiCtrlMap::is_valid_id(id), "midi settings: only valid controllers bound");
		require(params.insert(param).second, "midi settings: a parameter bound once");
	}
}

// Any text read as the plug-in's settings, then handed to the MIDI manager
// and its device selector: keys it cannot use are skipped, and the control
// map keeps only valid controllers, each parameter bound once.
void run(uint8_t const* data_ptr, size_t len)
{
	const std::string text(reinterpret_cast<char const*>(data_ptr), len);
	basic::ConfKeyFactory& factory = basic::ConfKeyFactory::get_instance();
	std::unique_ptr<basic::ConfKeyInterface> key;
	try
	{
		key.reset(factory.create_key(text));
	}
	catch (std::runtime_error const&)
	{
		return;
	}
	auto const* multi_ptr = dynamic_cast<basic::ConfKeyMulti const*>(key.get());
	if (factory.get_last_error() != 0 || multi_ptr == nullptr)
	{
		return;
	}
	Wired w;
	w._mgr.load_settings(*multi_ptr);
	check_mapping(w._mgr);
	basic::ConfKeyMulti again("Default");
	require(w._mgr.save_settings(again) == 0, "midi settings: what was loaded saves");
}

// The manager's own save of a few bindings of each kind.
std::vector<Bytes> make_seeds()
{
	Wired w;
	w._mgr.associate_param(3, long(7) << 16);
	w._mgr.associate_param(1, (99L << 16) + 40);
	w._mgr.associate_param(2000, (101L << 16) + 5);
	basic::ConfKeyMulti root("Default");
	std::string text;
	if (w._mgr.save_settings(root) != 0 || root.write_to_string(text) != 0)
	{
		return {};
	}
	return { to_bytes(text.data(), text.size()) };
}

// A settings manager over the manager, as the plug-in registers it.
struct WiredFile : Wired
{
	WiredFile()
	{
		_settings.init(_dsp);
		_settings.register_client(_mgr);
	}
	~WiredFile() { _settings.unregister_all_clients(); }

	mppi::SettingMgr _settings;
};

// Any bytes as a plug-in settings file: refused, or loaded into clients that
// keep only what they can use.
void run_file(uint8_t const* data_ptr, size_t len)
{
	const std::string path = write_scratch_file("settings.txt", data_ptr, len);
	WiredFile w;
	w._settings.load_settings(path);
	check_mapping(w._mgr);
}

std::vector<Bytes> make_file_seeds()
{
	WiredFile w;
	w._mgr.associate_param(3, long(7) << 16);
	w._mgr.associate_param(2000, (101L << 16) + 5);
	const std::string path = scratch_path("settings_seed.txt");
	if (w._settings.save_settings(path) != 0)
	{
		return {};
	}
	return { read_scratch_file(path) };
}

}  // namespace

Target const settings_file { "settings_file", &run_file, &make_file_seeds };
Target const midi_settings { "midi_settings", &run, &make_seeds };

}  // namespace plx_fuzz
