/*
 * Connects the plug-in's parameters to MIDI controllers and devices. An incoming controller goes
 * through autobind_cc_2_param, which may first bind it to the parameter waiting to be learnt and
 * then looks it up in the map; a parameter change goes out through param_to_midi_out, which
 * searches the map the other way. Both name a controller by one packed id, made by encode_ctrl_id
 * and split by decode_ctrl_id. Settings keep the same bindings as text keys. connect_obj has to
 * run before init, or no device scan takes place.
 */
#include "mppi/midi/MidiMgr.h"

#include "basic/ConfKeyContentString.h"
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyMulti.h"
#include "basic/round_int.h"
#include "basic/str_fnc.h"
#include "mppi/host/DspInterface.h"
#include "mppi/midi/MidiDevSelectorInterface.h"
#include "mppi/midi/MidiInInterface.h"
#include "mppi/midi/MidiOutInterface.h"
#include "mppi/params/NormalizedParamInterface.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <vector>

namespace mppi
{

namespace
{

// Also the bit mask of decode_ctrl_id, so it has to stay all ones over the low 14 bits (0x3FFF).
constexpr int max_14bit_val = 16383;
constexpr int max_7bit = 127;
constexpr int cmd_ctrl_change = 11;

// Kept as arrays, not pointers: the decoders take sizeof minus 1 as the prefix length, 3 for
// "id_".
const char prefix_id_0[] = "id_";
const char prefix_cc_0[] = "cc_";
const char prefix_rpn_0[] = "rpn_";
const char prefix_nrpn_0[] = "nrpn_";

// Case-insensitive prefix test.
bool starts_with_ci(std::string const& text, const char* prefix_0)
{
	size_t pos = 0;
	for ( ; prefix_0[pos] != '\0'; ++pos)
	{
		// The length test comes first, so a text shorter than the prefix fails without a read past
		// its end. The unsigned char casts are needed because toupper is undefined for negative
		// char values.
		if (pos >= text.size()
		||  std::toupper(static_cast<unsigned char>(text[pos])) != std::toupper(static_cast<unsigned char>(prefix_0[pos])))
		{
			return false;
		}
	}
	return true;
}

// The decimal number of 0 or more at pos, as far as its digits go: -1 when
// no digit is there, -2 when it passes INT_MAX.
long long read_number(std::string const& text, size_t pos)
{
	if (pos >= text.size() || ! std::isdigit(static_cast<unsigned char>(text[pos])))
	{
		return -1;
	}
	long long val = 0;
	for ( ; pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])); ++pos)
	{
		val = val * 10 + (text[pos] - '0');
		if (val > INT_MAX)
		{
			return -2;
		}
	}
	return val;
}

std::string make_map_comment()
{
	return std::string("Bind param with ") + prefix_cc_0 + ", " + prefix_rpn_0 + " or " + prefix_nrpn_0
	     + " as prefix + CC/(N)RPN #.";
}

}  // namespace

const char MidiMgr::KEY_MIDI_0[] = "midi";
const char MidiMgr::KEY_CONTROL_MAP_0[] = "control_map";

void MidiMgr::connect_obj(MidiReceiverInterface& client, DspInterface& dsp, MidiDevSelectorInterface& selector, PluginCmdInterface& cmd)
{
	_midi_client_ptr = &client;
	_dsp_ptr = &dsp;
	_selector_ptr = &selector;
	_plugin_cmd_ptr = &cmd;
	selector.connect_midi_mgr(*this);
}

void MidiMgr::init()
{
	// Without a selector nothing is scanned and the flag becomes false; a scan counts as done only
	// when it answers 0.
	_scanned_flag = (_selector_ptr != nullptr && _selector_ptr->scan_devices() == 0);
}

void MidiMgr::restore()
{
	if (_persistent.init_check())
	{
		_persistent.restore();
	}
	_scanned_flag = false;
}

void MidiMgr::set_persistent_midi_settings(const char* path)
{
	_persistent.init(path);
}

void MidiMgr::process_pre()
{
	// The pointer is loaded once and kept locally, so the null test and the call concern the same
	// device even if the main thread changes it in between.
	if (MidiInInterface* in_ptr = get_input_device())
	{
		in_ptr->process_pre();
	}
	if (MidiOutInterface* out_ptr = get_output_device())
	{
		out_ptr->process_pre();
	}
}

void MidiMgr::process_post()
{
	if (MidiInInterface* in_ptr = get_input_device())
	{
		in_ptr->process_post();
	}
	if (MidiOutInterface* out_ptr = get_output_device())
	{
		out_ptr->process_post();
	}
}

// Packs the controller into the bits from 16 up and an (N)RPN number below them. For a plain
// controller the number is dropped, so one CC has just one id: CC 7 gives 7 x 65536 = 458752
// whatever number is passed.
long MidiMgr::encode_ctrl_id(int controller, int number)
{
	const long base = long(controller) << 16;
	return (controller == CTRL_NRPN || controller == CTRL_RPN) ? base + number : base;
}

void MidiMgr::decode_ctrl_id(int& controller, int& number, long ctrl_id)
{
	controller = int(ctrl_id >> 16);
	number = int(ctrl_id & max_14bit_val);
}

std::string MidiMgr::label_ctrl_id(int ctrl_id)
{
	int controller = 0;
	int number = 0;
	decode_ctrl_id(controller, number, ctrl_id);
	char txt_0[64];
	if (controller == CTRL_NRPN)
	{
		std::snprintf(txt_0, sizeof(txt_0), "NRPN %d", number);
	}
	else if (controller == CTRL_RPN)
	{
		std::snprintf(txt_0, sizeof(txt_0), "RPN %d", number);
	}
	else
	{
		std::snprintf(txt_0, sizeof(txt_0), "CC %d", controller);
	}
	return txt_0;
}

int MidiMgr::associate_param(int param, long ctrl_id)
{
	return _map.associate(param, ctrl_id) ? 0 : Err_INVALID_CTRL_ID;
}

int MidiMgr::associate_param(int param, int controller, int number)
{
	return associate_param(param, encode_ctrl_id(controller, number));
}

int MidiMgr::dissociate_param(int param)
{
	_map.dissociate(param);
	return 0;
}

bool MidiMgr::is_autobinded(int param) const
{
	return _map.find_ctrl(param) >= 0;
}

bool MidiMgr::get_binded_cc(int param, int& ctrl_id) const
{
	const long id = _map.find_ctrl(param);
	if (id < 0)
	{
		return false;
	}
	ctrl_id = int(id);
	return true;
}

bool MidiMgr::get_binded_cc(int param, int& controller, int& number) const
{
	int ctrl_id = 0;
	if (! get_binded_cc(param, ctrl_id))
	{
		return false;
	}
	decode_ctrl_id(controller, number, ctrl_id);
	return true;
}

// Replaces the whole map, learnt bindings included. With no DSP connected the count is 0 and the
// map ends empty.
void MidiMgr::set_default_nrpn_mapping()
{
	_map.clear();
	const int nbr_param = (_dsp_ptr != nullptr) ? _dsp_ptr->get_nbr_param() : 0;
	for (int index = 0; index < nbr_param; ++index)
	{
		associate_param(index, encode_ctrl_id(CTRL_NRPN, index));
	}
}

// The scale is 14 bits for plain controllers too, so the caller has to widen 7-bit values: 16383
// gives 1.0, 127 only 0.008. An unbound id gives param -1 and norm -1.
void MidiMgr::map_cc_2_param(long ctrl_id, int value, int& param, float& norm) const
{
	param = _map.find_param(ctrl_id);
	norm = (param == -1) ? -1.0f : float(value) / float(max_14bit_val);
}

void MidiMgr::map_param_2_cc(int param, float norm, long& ctrl_id, int& value) const
{
	ctrl_id = _map.find_ctrl(param);
	if (ctrl_id < 0)
	{
		value = -1;
		return;
	}
	// A value out of 0..1 (or NaN) from a host would make data bytes above 127.
	const float n = (norm >= 0.0f) ? std::min(norm, 1.0f) : 0.0f;
	// Full scale is 16383, not 16384, so 1.0 still fits 14 bits; 0.25 gives 4095.75, rounded to
	// 4096.
	value = basic::round_int(double(n) * max_14bit_val);
}

int MidiMgr::param_to_midi_out(int chn, int param, float norm)
{
	long ctrl_id = -1;
	int value = -1;
	map_param_2_cc(param, norm, ctrl_id, value);
	if (ctrl_id == -1)
	{
		return Err_UNBOUND;
	}
	int controller = 0;
	int number = 0;
	decode_ctrl_id(controller, number, ctrl_id);

	int ret = 0;
	if (controller == CTRL_NRPN)
	{
		ret = send_midi_nrpn(chn, number, value);
	}
	else if (controller == CTRL_RPN)
	{
		ret = send_midi_rpn(chn, number, value);
	}
	else if (controller < 32)
	{
		// The 14-bit pair of a controller and controller + 32.
		ret = send_midi_chn_cmd(chn, cmd_ctrl_change, controller, value >> 7);
		// A failed upper half ends the call, so no lower half goes out alone. For 4096 the halves
		// are 32 and 0, for 16383 both are 127.
		if (ret == 0)
		{
			return Err_SEND_FAILED;
		}
		ret = send_midi_chn_cmd(chn, cmd_ctrl_change, controller + 32, value & max_7bit);
	}
	else
	{
		// With a single controller the value is rounded to 7 bits: 4096 gives 4160 >> 7 = 32. For
		// 16383 the shift gives 128, one too many, which the minimum brings back to 127.
		ret = send_midi_chn_cmd(chn, cmd_ctrl_change, controller, std::min((value + 64) >> 7, max_7bit));
	}
	return (ret == 0) ? Err_SEND_FAILED : 0;
}

bool MidiMgr::get_latest_autobind_info(int& param, long& ctrl_id) const
{
	// The parameter is read before the id, the reverse of the order in which autobind_cc_2_param
	// stores them, so a parameter seen here has its id already stored.
	const int latest = _latest_param.load();
	if (latest < 0)
	{
		return false;
	}
	param = latest;
	ctrl_id = _latest_ctrl_id.load();
	return true;
}

void MidiMgr::autobind_cc_2_param(long ctrl_id, int value, int& param, float& norm)
{
	const int candidate = _candidate.load();
	// A refused binding leaves the candidate armed for the next controller, and the latest binding
	// as it was.
	if (candidate >= 0 && _map.try_associate(candidate, ctrl_id))
	{
		_latest_ctrl_id.store(ctrl_id);
		_latest_param.store(candidate);
		if (_persistent.get_autobind_mode() == PersistentMidiSettings::AutobindMode_ONCE)
		{
			// Only if the main thread did not re-arm meanwhile.
			int expected = candidate;
			_candidate.compare_exchange_strong(expected, -1);
		}
	}
	// Runs after the learning step, so the event that makes a binding already returns its
	// parameter and value.
	map_cc_2_param(ctrl_id, value, param, norm);
}

// The section is built aside and joins parent only once the selector has saved too, so an error
// adds nothing to parent.
int MidiMgr::save_settings(basic::ConfKeyMulti& parent)
{
	basic::ConfKeyMulti midi(KEY_MIDI_0);
	save_param_map(midi);
	if (_selector_ptr != nullptr)
	{
		const int ret = _selector_ptr->save_settings(midi);
		if (ret != 0)
		{
			return ret;
		}
	}
	parent.add_unique(midi);
	return 0;
}

int MidiMgr::load_settings(basic::ConfKeyMulti const& parent)
{
	const long index = parent.find_index_multi(KEY_MIDI_0, 0);
	// A missing section is no error: the map and the selector stay as they are.
	if (index < 0)
	{
		return 0;
	}
	auto const& midi = static_cast<basic::ConfKeyMulti const&>(parent[index]);
	const int ret = load_param_map(midi);
	if (ret != 0 || _selector_ptr == nullptr)
	{
		return ret;
	}
	return _selector_ptr->load_settings(midi);
}

int MidiMgr::save_param_map(basic::ConfKeyMulti& midi) const
{
	std::vector<ParamMapping> mapping_arr;
	for (auto const& [ctrl_id, param] : _map.make_snapshot())
	{
		ParamMapping mapping;
		mapping._param = param;
		decode_ctrl_id(mapping._controller, mapping._number, ctrl_id);
		mapping_arr.push_back(mapping);
	}
	// The snapshot comes in controller id order; a stable sort keeps that order among entries with
	// the same parameter.
	std::stable_sort(mapping_arr.begin(), mapping_arr.end(), ParamMappingPred());

	const int nbr_param = (_dsp_ptr != nullptr) ? _dsp_ptr->get_nbr_param() : 0;
	basic::ConfKeyMulti control_map(KEY_CONTROL_MAP_0);
	control_map.set_comment(make_map_comment());
	for (auto const& mapping : mapping_arr)
	{
		basic::ConfKeyData key(
			encode_param_conf_key_name(mapping._param),
			encode_param_conf_key_content(mapping._controller, mapping._number)
		);
		// A binding may name a parameter the DSP does not have, or there may be no DSP. It is
		// saved all the same, only without the name as its comment.
		if (mapping._param >= 0 && mapping._param < nbr_param)
		{
			char name_0[PARAM_NAME_LEN + 1] = {};
			_dsp_ptr->get_param_ref(mapping._param).get_name(name_0, sizeof(name_0));
			key.set_comment(name_0);
		}
		control_map.push_back(key);
	}
	midi.add_unique(control_map);
	return 0;
}

// Adds the saved bindings to the current map without clearing it. Keys that are not ConfKeyData
// are passed over, and the first refused id stops the load, with the bindings made before it kept.
int MidiMgr::load_param_map(basic::ConfKeyMulti const& midi)
{
	const long index = midi.find_index_multi(KEY_CONTROL_MAP_0, 0);
	if (index < 0)
	{
		return 0;
	}
	auto const& control_map = static_cast<basic::ConfKeyMulti const&>(midi[index]);
	for (long pos = 0; pos < control_map.get_nbr_keys(); ++pos)
	{
		auto const* data_ptr = dynamic_cast<basic::ConfKeyData const*>(&control_map[pos]);
		if (data_ptr != nullptr)
		{
			const int ret = load_param_conf(*data_ptr);
			if (ret != 0)
			{
				return ret;
			}
		}
	}
	return 0;
}

// An entry that cannot be read is skipped with 0, so it does not stop the rest; only an id the map
// refuses gives an error. id_12 with nrpn_300 binds parameter 12 to NRPN 300.
int MidiMgr::load_param_conf(basic::ConfKeyData const& key)
{
	auto const* str_ptr = dynamic_cast<basic::ConfKeyContentString const*>(key.use_content());
	int param = -1;
	int controller = -1;
	int number = -1;
	if (str_ptr == nullptr
	||  decode_parma_conf_key_name(key.get_name(), param) != Decode_OK
	||  decode_param_conf_key_content(str_ptr->get_text(), controller, number) != Decode_OK)
	{
		return 0;
	}
	return associate_param(param, controller, number);
}

std::string MidiMgr::encode_param_conf_key_name(int param)
{
	return prefix_id_0 + std::to_string(param);
}

std::string MidiMgr::encode_param_conf_key_content(int controller, int number)
{
	if (controller == CTRL_NRPN)
	{
		return prefix_nrpn_0 + std::to_string(number);
	}
	if (controller == CTRL_RPN)
	{
		return prefix_rpn_0 + std::to_string(number);
	}
	return prefix_cc_0 + std::to_string(controller);
}

// No digit and a number past INT_MAX both give Decode_NUMBER, and param is then left as it was.
// Characters after the digits are ignored: id_12x reads as 12.
int MidiMgr::decode_parma_conf_key_name(std::string const& text, int& param)
{
	if (! starts_with_ci(text, prefix_id_0))
	{
		return Decode_PREFIX;
	}
	const long long val = read_number(text, sizeof(prefix_id_0) - 1);
	if (val < 0)
	{
		return Decode_NUMBER;
	}
	param = int(val);
	return Decode_OK;
}

int MidiMgr::decode_param_conf_key_content(std::string const& text, int& controller, int& number)
{
	// Set first, so each failing return leaves both at -1.
	controller = -1;
	number = -1;
	int ctrl = -1;
	size_t pos = 0;
	if (starts_with_ci(text, prefix_cc_0))
	{
		pos = sizeof(prefix_cc_0) - 1;
	}
	else if (starts_with_ci(text, prefix_rpn_0))
	{
		ctrl = CTRL_RPN;
		pos = sizeof(prefix_rpn_0) - 1;
	}
	else if (starts_with_ci(text, prefix_nrpn_0))
	{
		ctrl = CTRL_NRPN;
		pos = sizeof(prefix_nrpn_0) - 1;
	}
	else
	{
		return Decode_PREFIX;
	}
	const long long val = read_number(text, pos);
	// Only a missing digit is caught here; -2, for a number past INT_MAX, goes on to the range
	// test and gives Decode_RANGE.
	if (val == -1)
	{
		return Decode_NUMBER;
	}
	// A number that does not fit its field would land on another controller.
	const long long max_val = (ctrl < 0) ? max_7bit : max_14bit_val;
	if (val < 0 || val > max_val)
	{
		return Decode_RANGE;
	}
	controller = (ctrl < 0) ? int(val) : ctrl;
	number = (ctrl < 0) ? 0 : int(val);
	return Decode_OK;
}

void MidiMgr::do_set_time_stamp(long time_stamp)
{
	if (MidiOutInterface* out_ptr = get_output_device())
	{
		out_ptr->set_time_stamp(time_stamp);
	}
}

// This hook and those below load the device once and pass the arguments on unchanged. With no
// device they return 0, the value param_to_midi_out takes as a failed send.
int MidiMgr::do_send_midi_note_on(int chn, int note, float pitch, float value2, float velo, bool flag)
{
	MidiOutInterface* out_ptr = get_output_device();
	return (out_ptr != nullptr) ? out_ptr->send_midi_note_on(chn, note, pitch, value2, velo, flag) : 0;
}

int MidiMgr::do_send_midi_note_off(int chn, int note, float velo)
{
	MidiOutInterface* out_ptr = get_output_device();
	return (out_ptr != nullptr) ? out_ptr->send_midi_note_off(chn, note, velo) : 0;
}

int MidiMgr::do_send_midi_velo(int chn, int note, float velo)
{
	MidiOutInterface* out_ptr = get_output_device();
	return (out_ptr != nullptr) ? out_ptr->send_midi_velo(chn, note, velo) : 0;
}

int MidiMgr::do_send_midi_pitch_bend(int chn, float bend)
{
	MidiOutInterface* out_ptr = get_output_device();
	return (out_ptr != nullptr) ? out_ptr->send_midi_pitch_bend(chn, bend) : 0;
}

int MidiMgr::do_send_midi_program_change(int chn, long program)
{
	MidiOutInterface* out_ptr = get_output_device();
	return (out_ptr != nullptr) ? out_ptr->send_midi_program_change(chn, program) : 0;
}

int MidiMgr::do_send_midi_rpn(int chn, int rpn, long value)
{
	MidiOutInterface* out_ptr = get_output_device();
	return (out_ptr != nullptr) ? out_ptr->send_midi_rpn(chn, rpn, value) : 0;
}

int MidiMgr::do_send_midi_nrpn(int chn, int nrpn, long value)
{
	MidiOutInterface* out_ptr = get_output_device();
	return (out_ptr != nullptr) ? out_ptr->send_midi_nrpn(chn, nrpn, value) : 0;
}

int MidiMgr::do_send_midi_cc(int chn, int cc, int value)
{
	MidiOutInterface* out_ptr = get_output_device();
	return (out_ptr != nullptr) ? out_ptr->send_midi_cc(chn, cc, value) : 0;
}

int MidiMgr::do_send_midi_chn_cmd(int chn, int cmd, int data1, int data2)
{
	MidiOutInterface* out_ptr = get_output_device();
	return (out_ptr != nullptr) ? out_ptr->send_midi_chn_cmd(chn, cmd, data1, data2) : 0;
}

int MidiMgr::do_send_midi_rt_cmd(int cmd)
{
	MidiOutInterface* out_ptr = get_output_device();
	return (out_ptr != nullptr) ? out_ptr->send_midi_rt_cmd(cmd) : 0;
}

int MidiMgr::do_send_midi_common_cmd(int cmd, int data1, int data2)
{
	MidiOutInterface* out_ptr = get_output_device();
	return (out_ptr != nullptr) ? out_ptr->send_midi_common_cmd(cmd, data1, data2) : 0;
}

int MidiMgr::do_send_midi_sys_ex(long len, const unsigned char* data)
{
	MidiOutInterface* out_ptr = get_output_device();
	return (out_ptr != nullptr) ? out_ptr->send_midi_sys_ex(len, data) : 0;
}

int MidiMgr::do_send_midi_reset()
{
	MidiOutInterface* out_ptr = get_output_device();
	return (out_ptr != nullptr) ? out_ptr->send_midi_reset() : 0;
}

}  // namespace mppi
