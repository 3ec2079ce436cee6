#pragma once

// One VST 2 plug-in loaded from a shared object or a bundle, opened as a host
// opens it, with this program's own host callback: time information (tempo
// and position), sample rate and block size, events from the plug-in dropped.

#include "mppi/vst2linux/AEffect.h"
#include "mppi/vst2linux/HostOpcode.h"
#include "mppi/vst2linux/VstEvents.h"
#include "mppi/vst2linux/VstTimeInfo.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace render_host
{

struct ScoreEvent;

class PluginInstance
{
public:
	struct ParamInfo
	{
		std::string name;
		std::string label;
		std::string display;
	};

	PluginInstance() = default;
	~PluginInstance();

	PluginInstance(PluginInstance const&) = delete;
	PluginInstance& operator=(PluginInstance const&) = delete;

	// A ".so", or a bundle folder: <name>.vst/Contents/x86_64-linux/<name>.so
	// (or <name>.vst/<name>.so). False with a message when it is no plug-in.
	bool load(std::string const& path, std::string& err_msg);
	// effOpen, sample rate, block size, resume.
	// tempo_bpm 0: the host gives no tempo.
	void start(double sample_rate, int max_block, double tempo_bpm);
	// Suspends and closes; the library stays loaded until destruction.
	void close();
	// What a host does when the user picks another rate on a live instance:
	// suspend, the new rate, resume.
	void change_sample_rate(double sample_rate);

	mppi::vst2::AEffect* effect() const { return _effect_ptr; }
	std::string get_text(int32_t opcode, int32_t index = 0);
	intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0);
	bool is_synth() const;
	std::vector<ParamInfo> list_params();
	std::vector<std::string> list_programs();

	// Sends the events (delta frames within the block) then renders the block.
	void process(ScoreEvent const* ev_ptr, int nbr_ev, std::vector<int> const& offsets, float** out_ptr_arr, float** in_ptr_arr, int nbr_spl);

	int get_nbr_plugin_events() const { return _nbr_plugin_events; }

	static constexpr std::size_t MAX_AUTOMATION = 1'000'000;
	// Parameter changes the plug-in reported (audioMasterAutomate), in order.
	struct Automation
	{
		int32_t index;
		float value;
	};
	std::vector<Automation> const& get_automation() const { return _automation_arr; }
	// What the plug-in told the host of its own changes since the last
	// clear: display updates (hosts take one as a changed program or
	// state), automation reports and edit gestures begun.
	struct Reports
	{
		int update_display = 0;
		int automate = 0;
		int begin_edit = 0;
		int total() const { return update_display + automate + begin_edit; }
	};
	Reports get_reports() const;
	void clear_reports();

	// The plug-in's whole state (bank chunk); empty when it keeps none.
	std::vector<unsigned char> get_state();
	// False when the plug-in refuses it.
	bool set_state(std::vector<unsigned char> const& data);
	// A saved song opened, as session hosts do it: the instance is resumed
	// before its state comes, and resumed again once it has it.
	bool restore_state(std::vector<unsigned char> const& data);
	// The host sits idle: no blocks, the plug-in's own threads go on.
	static void wait(double seconds);
	// What the host answers when asked its process level (offline by
	// default, as a render is; some hosts answer 0, unknown, even then).
	void set_process_level(int32_t level) { _process_level = level; }
	// Silent blocks in real time, so a plug-in can bring in what it loads in
	// the background before the render starts: the seconds of audio at the
	// rate whatever the block size, as a host plays them. Nothing is written.
	void preroll(double seconds);
	// One block of silence through the plug-in, its output dropped: what a
	// host's audio thread does while nothing plays. Never at once with
	// another call that processes.
	void process_silence();
	// The same, nbr_spl samples (at most the largest block).
	void process_silence(int nbr_spl);
	double get_sample_rate() const { return _sample_rate; }
	int get_max_block() const { return _max_block; }

private:
	static intptr_t host_callback(mppi::vst2::AEffect* effect_ptr, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
	intptr_t answer(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
	void update_time_info(int nbr_spl);

	void* _lib_handle = nullptr;
	mppi::vst2::AEffect* _effect_ptr = nullptr;
	bool _started = false;
	double _sample_rate = 44100;
	int _max_block = 512;
	double _tempo = 120;
	double _sample_pos = 0;
	int32_t _process_level = mppi::vst2::ProcessLevel_OFFLINE;
	mppi::vst2::VstTimeInfo _time_info {};
	std::vector<mppi::vst2::VstMidiEvent> _midi_arr;
	std::vector<unsigned char> _events_buf;
	int _nbr_plugin_events = 0;
	std::vector<Automation> _automation_arr;
	std::atomic<int> _nbr_update_display { 0 };
	std::atomic<int> _nbr_automate { 0 };
	std::atomic<int> _nbr_begin_edit { 0 };
	// The audio thread may report too.
	std::mutex _automation_mutex;
	std::vector<float> _silence_buf;
	std::vector<float*> _silence_ptr_arr;
};

}  // namespace render_host
