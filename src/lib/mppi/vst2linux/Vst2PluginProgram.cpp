// Audio blocks, the bank hand-over to the audio thread, programs and state
// chunks of the adapter.

#include "mppi/vst2linux/Vst2Plugin.h"

#include "basic/Err.h"
#include "basic/SerializableInterface.h"
#include "basic/str_fnc.h"
#include "brn/zlog/LogMsg.h"
#include "dsp/LevelScan.h"
#include "mppi/host/DspInterface.h"
#include "mppi/host/GuiInterface.h"
#include "mppi/host/HostDspInterface.h"
#include "mppi/midi/MidiMgr.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/host/TimeInfo.h"
#include "mppi/vst2linux/HostOpcode.h"
#include "mppi/vst2linux/VstEvents.h"
#include "mppi/vst2linux/Vst2MidiDevSelComp.h"
#include "sys/fnc.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

namespace mppi
{

namespace
{

// Room the host gives for names, terminator included.
constexpr long PROG_NAME_LEN = 23;
constexpr long PROG_NAME_INDEXED_LEN = 64;

// Why a program record or bank image from the host was refused: its reader's
// code, or a size that is not that of the record it holds.
std::string describe_record_err(int err, long record_size)
{
	switch (err)
	{
	case 0:
		return "it is " + std::to_string(record_size) + " bytes long by its own fields";
	case basic::Err_DATA_TRUNCATED:
		return "a record runs past its data";
	case BankManager::Err_UNEVEN_RECORDS:
		return "its programs differ in size";
	default:
		return "it cannot be read (code " + std::to_string(err) + ")";
	}
}

// Whatever state the engine is in, the host gets numbers: a channel holding
// a sample that is not finite is silenced for the block.
void silence_non_finite(float** outputs, int32_t nbr_chn, int32_t nbr_spl)
{
	if (outputs == nullptr)
	{
		return;
	}
	for (int32_t c = 0; c < nbr_chn; ++c)
	{
		float* const chn_ptr = outputs[c];
		if (chn_ptr == nullptr)
		{
			continue;
		}
		if (dsp::LevelScan::has_non_finite(chn_ptr, nbr_spl))
		{
			std::fill(chn_ptr, chn_ptr + nbr_spl, 0.0f);
		}
	}
}

// A MIDI record as long as its type says; other records (SysEx included) are
// not read here.
bool is_whole_midi_event(vst2::VstEvent const* event_ptr)
{
	constexpr int32_t MIDI_BODY_LEN = int32_t(sizeof(vst2::VstMidiEvent) - 2 * sizeof(int32_t));
	return (event_ptr != nullptr
	     && event_ptr->type == vst2::EventType_MIDI
	     && event_ptr->byteSize >= MIDI_BODY_LEN);
}

}  // namespace

// What the plug-in changed itself (an edit in its editor, a MIDI program
// change): the host updates its lists and its idea of the program.
void Vst2Plugin::tell_host_of_change()
{
	if (_host_change_depth == 0)
	{
		updateDisplay();
	}
}

// Audio thread //////////////////////////////////////////////////////////////

void Vst2Plugin::processReplacing(float** inputs, float** outputs, int32_t nbr_spl)
{
	// Zeros are finite: silence needs no scan, nor what the part vouches for.
	bool finite_flag = false;
	try
	{
		process_pre();
		_dsp_ptr->process_replacing(outputs, const_cast<const float**>(inputs), nbr_spl, false);
		finite_flag = _dsp_ptr->is_output_zero() || _dsp_ptr->is_output_finite();
		process_post();
	}
	catch (...)
	{
		// The outputs keep what was written; nothing may reach the host.
		finite_flag = false;
	}
	if (is_sample_rate_refused())
	{
		// The SDK's block: silence.
		AudioEffectX::processReplacing(inputs, outputs, nbr_spl);
		return;
	}
	if (! finite_flag)
	{
		silence_non_finite(outputs, getAeffect()->numOutputs, nbr_spl);
	}
}

void Vst2Plugin::process_pre()
{
	if (_bank_buffer.has_unread())
	{
		_dsp_ptr->update_bank(_bank_buffer);
		// A bank the DSP part could not take yet (a post was being written)
		// stays for the next block: it is never dropped unread.
		if (! _bank_buffer.has_unread() && _bank_news_flag.exchange(false, std::memory_order_acq_rel))
		{
			updateDisplay();
		}
	}
	update_vst_info();
	if (_midi_mgr_ptr != nullptr)
	{
		_midi_mgr_ptr->process_pre();
	}
}

void Vst2Plugin::process_post()
{
	if (_midi_mgr_ptr != nullptr)
	{
		_midi_mgr_ptr->reset_time_stamp(0);
		_midi_mgr_ptr->set_time_stamp(0);
		_midi_mgr_ptr->process_post();
	}
}

// The DSP part folds the tempo into a range by doubling or halving, which
// never ends for a tempo that is not finite and positive: such a tempo is
// ignored and the last one kept.
void Vst2Plugin::update_vst_info()
{
	HostDspInterface* const host_ptr = _dsp_ptr->get_host();
	if (host_ptr == nullptr)
	{
		return;
	}
	TimeInfo info;
	info._tempo_flag = true;
	host_ptr->get_time_info(info);
	if (info._unavailable_flag || ! info._tempo_flag)
	{
		return;
	}
	const float tempo = float(info._tempo);
	if (! std::isfinite(tempo) || tempo <= 0 || tempo == _last_tempo)
	{
		return;
	}
	_dsp_ptr->set_tempo(tempo);
	if (_gui_ptr != nullptr)
	{
		request_tempo_gui_refresh_from_process(tempo);
	}
	_last_tempo = tempo;
}

int32_t Vst2Plugin::processEvents(vst2::VstEvents* events)
{
	if (_midi_mgr_ptr == nullptr || events == nullptr)
	{
		return 1;
	}
	Vst2MidiIn& midi_in = _midi_dev_comp_ptr->use_vst_in();
	if (! midi_in.is_active())
	{
		return 1;
	}
	// The sender allocates numEvents pointers after the declared two: walk them
	// from the first one, never through the two-element array.
	vst2::VstEvent* const* const list_ptr = &events->events[0];
	for (int32_t pos = 0; pos < events->numEvents; ++pos)
	{
		vst2::VstEvent const* const event_ptr = list_ptr[pos];
		if (is_whole_midi_event(event_ptr))
		{
			midi_in.process_midi_event(*reinterpret_cast<vst2::VstMidiEvent const*>(event_ptr));
		}
	}
	return 1;
}

// Banks //////////////////////////////////////////////////////////////////////

void Vst2Plugin::update_bank_from_gui(BankManager const& bank)
{
	keep_param_edits();
	adopt_bank(bank);
	post_bank(bank);
}

void Vst2Plugin::update_bank_from_dsp(BankManager const& bank)
{
	keep_param_edits();
	if (_gui_ptr != nullptr)
	{
		_gui_ptr->update_bank(bank);
	}
	adopt_bank(bank);
	post_bank(bank);
}

// One producer (the main thread), one consumer (the audio thread).
void Vst2Plugin::post_bank(BankManager const& bank)
{
	if (_host_change_depth == 0)
	{
		_bank_news_flag.store(true, std::memory_order_release);
	}
	_dsp_ptr->prepare_bank(bank);
	_bank_buffer.write(bank);
	// A bank is large and the audio thread reads only the newest post.
	_bank_buffer.clear_writer_slot();
	_dsp_ptr->keep_posted_bank(bank);
}

// The host sees a fixed number of programs: only those are taken.
void Vst2Plugin::adopt_bank(BankManager const& bank)
{
	if (&bank == &_bank)
	{
		return;
	}
	// Shared, not copied: the bank has other holders (the main thread's only).
	const int nbr = std::min(bank.get_nbr_prog(), _bank.get_nbr_prog());
	for (int p = 0; p < nbr; ++p)
	{
		_bank[p].share(bank[p]);
	}
}

// Programs ///////////////////////////////////////////////////////////////////

void Vst2Plugin::keep_param_edits()
{
	const int prog = getProgram();
	ProgramSlot* const slot_ptr = is_prog_index(prog) ? &_bank[prog] : nullptr;
	for (int index = 0; index < _nbr_param_edit; ++index)
	{
		const float val = _param_edit_arr[size_t(index)].exchange(std::numeric_limits<float>::quiet_NaN(), std::memory_order_acq_rel);
		if (! std::isnan(val) && slot_ptr != nullptr && index < slot_ptr->get_nbr_param())
		{
			slot_ptr->set_param(index, val);
		}
	}
}

void Vst2Plugin::setProgram(int32_t program)
{
	const HostChangeScope scope(*this);
	keep_param_edits();
	select_program(program);
}

void Vst2Plugin::take_program(int32_t program)
{
	if (! is_prog_index(program) || program == getProgram())
	{
		return;
	}
	keep_param_edits();
	_cur_program = program;
	// A state the host sets brings its program back: no news for the host.
	tell_host_of_change();
}

// The program's own edits are already in the bank.
void Vst2Plugin::select_program(int32_t program)
{
	try
	{
		if (! is_prog_index(program))
		{
			return;
		}
		_cur_program = program;
		set_program_pi_and_host(_bank[program], ParamPriorityList::Prio_USER, true, false);
	}
	catch (...)
	{
		// A program the DSP part refused leaves the previous sound.
	}
}

void Vst2Plugin::set_program_pi_and_host(ProgramSlot const& program, int priority, bool release, bool notify_host)
{
	keep_param_edits();
	const double now = sys::get_time_stamp();
	const int prog = getProgram();
	if (is_prog_index(prog) && &program != &_bank[prog])
	{
		_bank[prog] = program;
	}
	_dsp_ptr->set_program_name(program.get_name());
	_dsp_ptr->set_program(program);

	const int nbr = std::min({ program.get_nbr_param(), _dsp_ptr->get_nbr_param(), _prio_list.get_nbr_param() });
	const bool host_flag = notify_host && ! _hide_param_flag && get_host_callback() != nullptr;
	for (int index = 0; index < nbr; ++index)
	{
		if (! _prio_list.get(index, now, priority))
		{
			continue;
		}
		const float val = _dsp_ptr->get_param_ref(index).get_norm_val();
		show_param_in_gui(index, val, priority);
		if (_midi_mgr_ptr != nullptr)
		{
			send_param_to_midi_out(index, val);
		}
		if (host_flag)
		{
			call_host(vst2::HostOpcode_AUTOMATE, _param_reorder.map_nat_2_wrap(index), 0, nullptr, val);
		}
		if (release)
		{
			_prio_list.release(index, priority);
		}
	}
	tell_host_of_change();
}

void Vst2Plugin::getProgramName(char* name)
{
	name[0] = '\0';
	try
	{
		const int prog = getProgram();
		if (is_prog_index(prog))
		{
			basic::strncpy_0(name, _bank[prog].get_name(), PROG_NAME_LEN);
		}
	}
	catch (...)
	{
		name[0] = '\0';
	}
}

void Vst2Plugin::setProgramName(char* name)
{
	try
	{
		const int prog = getProgram();
		if (is_prog_index(prog))
		{
			_bank[prog].set_name(name);
			_dsp_ptr->set_program_name(_bank[prog].get_name());
		}
	}
	catch (...)
	{
		// The name stays as it was.
	}
}

bool Vst2Plugin::getProgramNameIndexed(int32_t /*category*/, int32_t index, char* text)
{
	try
	{
		if (! is_prog_index(index))
		{
			return false;
		}
		basic::strncpy_0(text, _bank[index].get_name(), PROG_NAME_INDEXED_LEN);
		return true;
	}
	catch (...)
	{
		return false;
	}
}

// Chunks /////////////////////////////////////////////////////////////////////

void Vst2Plugin::refresh_cur_program_from_dsp()
{
	keep_param_edits();
	const int prog = getProgram();
	if (! is_prog_index(prog))
	{
		return;
	}
	ProgramSlot& cur = _bank[prog];
	cur.set_name(_dsp_ptr->get_program_name());
	_dsp_ptr->get_program(cur);
	cur.set_name(_dsp_ptr->get_program_name());
}

int32_t Vst2Plugin::getChunk(void** data, bool is_preset)
{
	refresh_cur_program_from_dsp();
	basic::SerializableInterface const* obj_ptr = nullptr;
	if (is_preset)
	{
		const int prog = getProgram();
		obj_ptr = is_prog_index(prog) ? &_bank[prog] : nullptr;
	}
	else
	{
		obj_ptr = _dsp_ptr->get_serializer();
		if (obj_ptr == nullptr)
		{
			obj_ptr = &_bank;
		}
	}
	const long size = (obj_ptr != nullptr) ? obj_ptr->get_object_size() : 0;
	if (size <= 0 || size > INT32_MAX)
	{
		return 0;
	}
	_chunk.assign(size_t(size), 0);
	if (obj_ptr->write_to_memory(_chunk.data()) != 0)
	{
		release_chunk();
		return 0;
	}
	*data = _chunk.data();
	return int32_t(size);
}

int32_t Vst2Plugin::setChunk(void* data, int32_t byte_size, bool is_preset)
{
	if (data == nullptr || byte_size <= 0)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_WARNING, "Vst2Plugin::setChunk the host's %1% is refused: it gives no data.",
			is_preset ? "program" : "state");
		return 0;
	}
	const HostChangeScope scope(*this);
	const uint8_t* const data_ptr = static_cast<const uint8_t*>(data);
	if (is_preset)
	{
		return set_preset_chunk(data_ptr, byte_size);
	}
	basic::SerializableInterface* const ser_ptr = _dsp_ptr->get_serializer();
	if (ser_ptr == nullptr)
	{
		return set_bank_chunk(data_ptr, byte_size);
	}
	if (ser_ptr->read_from_memory(data_ptr, byte_size) != 0)
	{
		return 0;
	}
	refresh_cur_program_from_dsp();
	select_program(getProgram());
	return 1;
}

// Read into a copy first: a record that fails, or that does not fill the
// chunk exactly, changes nothing.
int32_t Vst2Plugin::set_preset_chunk(const uint8_t* data_ptr, int32_t byte_size)
{
	keep_param_edits();
	const int prog = getProgram();
	if (! is_prog_index(prog))
	{
		return 0;
	}
	ProgramSlot record(_bank[prog]);
	const int ret = record.read_from_memory(data_ptr, byte_size);
	if (ret != 0 || record.get_object_size() != byte_size)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_WARNING,
			"Vst2Plugin::setChunk the host's program of %1% bytes is refused: %2%; program %3% stays as it was.",
			long(byte_size), describe_record_err(ret, record.get_object_size()).c_str(), prog);
		return 0;
	}
	_bank[prog] = record;
	select_program(prog);
	return 1;
}

// The host knows a fixed number of programs: an image of another count is
// refused. The DSP part and the editor receive the new bank too.
int32_t Vst2Plugin::set_bank_chunk(const uint8_t* data_ptr, int32_t byte_size)
{
	BankManager image;
	const int ret = image.read_from_memory(data_ptr, byte_size);
	std::string why;
	if (ret == 0 && image.get_nbr_prog() != _bank.get_nbr_prog())
	{
		why = "it holds " + std::to_string(image.get_nbr_prog()) + " programs, not " + std::to_string(_bank.get_nbr_prog());
	}
	else if (ret != 0 || image.get_object_size() != byte_size)
	{
		why = describe_record_err(ret, image.get_object_size());
	}
	if (! why.empty())
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_WARNING,
			"Vst2Plugin::setChunk the host's bank of %1% bytes is refused: %2%; the bank stays as it was.",
			long(byte_size), why.c_str());
		return 0;
	}
	update_bank_from_dsp(image);
	select_program(getProgram());
	return 1;
}

}  // namespace mppi
