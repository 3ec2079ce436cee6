#pragma once

#include "basic/SettingClientInterface.h"
#include "mppi/midi/MidiCtrlMap.h"
#include "mppi/midi/MidiReceiverInterface.h"
#include "mppi/midi/PersistentMidiSettings.h"

#include <atomic>
#include <map>
#include <string>

namespace basic
{
class ConfKeyData;
}

namespace mppi
{

class DspInterface;
class MidiDevSelectorInterface;
class MidiInInterface;
class MidiOutInterface;
class PluginCmdInterface;

// The plug-in's MIDI hub: the chosen input and output devices, the DSP root
// and the MIDI client, the controller map with its learning, the "midi"
// settings section, and MIDI out for parameter changes. Receiver calls go on
// to the output device.
//
// Threads: the map is changed on the main thread and learnt on the MIDI
// thread (see MidiCtrlMap); the devices are set on the main thread and used
// on the audio thread; the learning candidate and the latest binding are
// single atomic values.
class MidiMgr
:	public virtual MidiReceiverInterface
,	public basic::SettingClientInterface
{
public:
	enum Err
	{
		Err_SEND_FAILED = -1,
		Err_UNBOUND = -2,
		Err_INVALID_CTRL_ID = -1041
	};

	// The answers of decode_param_conf_key_content and _name.
	enum Decode
	{
		Decode_OK = 0,
		Decode_PREFIX = -1,
		Decode_NUMBER = -2,
		// A controller above 127 or an (N)RPN number above 16383.
		Decode_RANGE = -3
	};

	static constexpr int CTRL_NRPN = MidiCtrlMap::CTRL_NRPN;
	static constexpr int CTRL_RPN = MidiCtrlMap::CTRL_RPN;
	static constexpr int PARAM_NAME_LEN = 128;
	static const char KEY_MIDI_0[];
	static const char KEY_CONTROL_MAP_0[];

	// One saved binding.
	class ParamMapping
	{
	public:
		int _param = -1;
		int _controller = -1;
		int _number = -1;
	};
	class ParamMappingPred
	{
	public:
		bool operator()(ParamMapping const& lhs, ParamMapping const& rhs) const { return lhs._param < rhs._param; }
	};

	MidiMgr() = default;
	~MidiMgr() override = default;
	MidiMgr(MidiMgr const&) = delete;
	MidiMgr& operator=(MidiMgr const&) = delete;

	void connect_obj(MidiReceiverInterface& client, DspInterface& dsp, MidiDevSelectorInterface& selector, PluginCmdInterface& cmd);
	void init();
	void set_default_state() {}
	void restore();
	void set_persistent_midi_settings(const char* path);

	PersistentMidiSettings& use_persistent_midi_settings() { return _persistent; }
	PersistentMidiSettings const& use_persistent_midi_settings() const { return _persistent; }
	DspInterface* use_dsp() { return _dsp_ptr; }
	DspInterface const* use_dsp() const { return _dsp_ptr; }
	MidiReceiverInterface* use_midi_client() { return _midi_client_ptr; }
	MidiReceiverInterface const* use_midi_client() const { return _midi_client_ptr; }
	MidiDevSelectorInterface* use_dev_selector() { return _selector_ptr; }
	MidiDevSelectorInterface const* use_dev_selector() const { return _selector_ptr; }
	PluginCmdInterface* use_plugin_cmd() { return _plugin_cmd_ptr; }
	PluginCmdInterface const* use_plugin_cmd() const { return _plugin_cmd_ptr; }
	bool are_devices_scanned() const { return _scanned_flag; }
	// A copy of the map, in id order.
	std::map<long, int> get_param_mapping() const { return _map.make_snapshot(); }

	// Device selection, main thread; the audio thread sees the old or the new.
	void set_output_device(MidiOutInterface* dev) { _out_ptr.store(dev, std::memory_order_release); }
	MidiOutInterface* get_output_device() const { return _out_ptr.load(std::memory_order_acquire); }
	void set_input_device(MidiInInterface* dev) { _in_ptr.store(dev, std::memory_order_release); }
	MidiInInterface* get_input_device() const { return _in_ptr.load(std::memory_order_acquire); }

	// Audio thread, before and after each block.
	void process_pre();
	void process_post();
	void reset_time_stamp(long /*time_stamp*/) {}

	static long encode_ctrl_id(int controller, int number);
	static void decode_ctrl_id(int& controller, int& number, long ctrl_id);
	static std::string label_ctrl_id(int ctrl_id);

	// 0, or Err_INVALID_CTRL_ID for an id no controller has (nothing changes).
	int associate_param(int param, long ctrl_id);
	int associate_param(int param, int controller, int number);
	int dissociate_param(int param);
	bool is_autobinded(int param) const;
	bool get_binded_cc(int param, int& ctrl_id) const;
	bool get_binded_cc(int param, int& controller, int& number) const;
	// Every parameter of the DSP root on the NRPN of its index.
	void set_default_nrpn_mapping();
	void map_cc_2_param(long ctrl_id, int value, int& param, float& norm) const;
	void map_param_2_cc(int param, float norm, long& ctrl_id, int& value) const;
	// 0, Err_UNBOUND, or Err_SEND_FAILED when no MIDI was sent.
	int param_to_midi_out(int chn, int param, float norm);

	// Learning: the parameter the next controller moved is bound to.
	void set_autobind_param(int param) { _candidate.store(param); }
	int get_autobind_param() const { return _candidate.load(); }
	void clear_cur_autobind() { _candidate.store(-1); }
	bool get_latest_autobind_info(int& param, long& ctrl_id) const;
	void clear_latest_autobind_info() { _latest_param.store(-1); }
	// MIDI thread, for every controller, RPN and NRPN of the input.
	void autobind_cc_2_param(long ctrl_id, int value, int& param, float& norm);

	int save_settings(basic::ConfKeyMulti& parent) override;
	int load_settings(basic::ConfKeyMulti const& parent) override;
	int save_param_map(basic::ConfKeyMulti& midi) const;
	int load_param_map(basic::ConfKeyMulti const& midi);
	int load_param_conf(basic::ConfKeyData const& key);
	static std::string encode_param_conf_key_name(int param);
	static std::string encode_param_conf_key_content(int controller, int number);
	static int decode_parma_conf_key_name(std::string const& text, int& param);
	static int decode_param_conf_key_content(std::string const& text, int& controller, int& number);

private:
	void do_set_time_stamp(long time_stamp) override;
	int do_send_midi_note_on(int chn, int note, float pitch, float value2, float velo, bool flag) override;
	int do_send_midi_note_off(int chn, int note, float velo) override;
	int do_send_midi_velo(int chn, int note, float velo) override;
	int do_send_midi_pitch_bend(int chn, float bend) override;
	int do_send_midi_program_change(int chn, long program) override;
	int do_send_midi_rpn(int chn, int rpn, long value) override;
	int do_send_midi_nrpn(int chn, int nrpn, long value) override;
	int do_send_midi_cc(int chn, int cc, int value) override;
	int do_send_midi_chn_cmd(int chn, int cmd, int data1, int data2) override;
	int do_send_midi_rt_cmd(int cmd) override;
	int do_send_midi_common_cmd(int cmd, int data1, int data2) override;
	int do_send_midi_sys_ex(long len, const unsigned char* data) override;
	int do_send_midi_reset() override;

	MidiCtrlMap _map;
	DspInterface* _dsp_ptr = nullptr;
	MidiReceiverInterface* _midi_client_ptr = nullptr;
	MidiDevSelectorInterface* _selector_ptr = nullptr;
	PluginCmdInterface* _plugin_cmd_ptr = nullptr;
	std::atomic<MidiOutInterface*> _out_ptr { nullptr };
	std::atomic<MidiInInterface*> _in_ptr { nullptr };
	PersistentMidiSettings _persistent;
	std::atomic<int> _candidate { -1 };
	std::atomic<int> _latest_param { -1 };
	std::atomic<long> _latest_ctrl_id { -1 };
	bool _scanned_flag = false;
};

}  // namespace mppi
