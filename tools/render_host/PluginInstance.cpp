/*
 * Loads a VST 2 plug-in, drives it through its dispatcher and processReplacing, and answers the
 * calls it makes back. The order is load, start, then any number of blocks, then close; apart from
 * close, the methods that reach the plug-in need a load that succeeded. Calls from the plug-in
 * enter at host_callback, which finds the instance and passes them to answer. That reads the same
 * rate, block size and time information that start and process keep up to date, and counts what
 * the plug-in reports.
 */
#include "PluginInstance.h"

#include "MidiScore.h"

#include "mppi/vst2linux/EffOpcode.h"
#include "mppi/vst2linux/HostOpcode.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <thread>

namespace render_host
{

using namespace mppi::vst2;

namespace
{

typedef AEffect* (*EntryFnc)(HostCallback host);

// The instance being opened: the plug-in may call back from its entry
// point, before its record reaches us.
thread_local PluginInstance* opening_ptr = nullptr;

bool is_dir(std::string const& path)
{
	struct stat st;
	return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_file(std::string const& path)
{
	struct stat st;
	return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Gives the shared object for a path. "/x/Foo.vst/" becomes
// "/x/Foo.vst/Contents/x86_64-linux/Foo.so" if that file exists, otherwise "/x/Foo.vst/Foo.so",
// which load still has to check. A path that is no folder comes back without its trailing slashes.
std::string resolve_bundle(std::string path)
{
	// With a slash left at the end, the folder name taken below would be empty.
	while (path.size() > 1 && path.back() == '/')
	{
		path.pop_back();
	}
	if (! is_dir(path))
	{
		return path;
	}
	// Without any slash, npos + 1 is 0 and the whole path is the name.
	std::string name = path.substr(path.find_last_of('/') + 1);
	const size_t dot = name.rfind('.');
	if (dot != std::string::npos)
	{
		name.resize(dot);
	}
	const std::string in_contents = path + "/Contents/x86_64-linux/" + name + ".so";
	return is_file(in_contents) ? in_contents : path + "/" + name + ".so";
}

// The capabilities answer confirms when the plug-in asks; the strings are matched exactly.
const char* const host_can_do_arr[] = {
	"sendVstEvents", "sendVstMidiEvent", "sendVstTimeInfo", "receiveVstEvents", "receiveVstMidiEvent"
};

}  // namespace

// The plug-in has to be closed while its code is still mapped, so close runs before the library is
// released.
PluginInstance::~PluginInstance()
{
	close();
	if (_lib_handle != nullptr)
	{
		::dlclose(_lib_handle);
	}
}

// A failure after dlopen leaves the handle in place for the destructor to release.
bool PluginInstance::load(std::string const& path, std::string& err_msg)
{
	const std::string so_path = resolve_bundle(path);
	if (! is_file(so_path))
	{
		err_msg = "no shared object at " + so_path;
		return false;
	}
	// RTLD_NOW makes an unresolved symbol fail here, with a message, rather than in the middle of
	// a render. RTLD_LOCAL keeps the plug-in's symbols from resolving those of libraries loaded
	// later.
	_lib_handle = ::dlopen(so_path.c_str(), RTLD_NOW | RTLD_LOCAL);
	if (_lib_handle == nullptr)
	{
		const char* dl_err = ::dlerror();
		err_msg = std::string("cannot load ") + so_path + ": " + (dl_err != nullptr ? dl_err : "unknown error");
		return false;
	}
	void* sym = ::dlsym(_lib_handle, "VSTPluginMain");
	if (sym == nullptr)
	{
		sym = ::dlsym(_lib_handle, "main");
	}
	if (sym == nullptr)
	{
		err_msg = so_path + " exports neither VSTPluginMain nor main";
		return false;
	}
	EntryFnc entry = reinterpret_cast<EntryFnc>(sym);
	// Set only around the entry call, and per thread: callbacks made on this thread before the
	// record exists still find their instance.
	opening_ptr = this;
	_effect_ptr = entry(&host_callback);
	opening_ptr = nullptr;
	// The record is dropped if it fails the check, so that close and the destructor do not call
	// into it.
	if (_effect_ptr == nullptr || _effect_ptr->magic != effect_magic || _effect_ptr->dispatcher == nullptr)
	{
		_effect_ptr = nullptr;
		err_msg = so_path + " returned no VST 2 effect";
		return false;
	}
	// From here on host_callback finds the instance through the record itself.
	_effect_ptr->user = this;
	return true;
}

// The members are set before the first dispatch because the plug-in may ask for the rate, block
// size or time while it opens. Rate and block size are then given while it is still suspended,
// before MAINS_CHANGED resumes it.
void PluginInstance::start(double sample_rate, int max_block, double tempo_bpm)
{
	_sample_rate = sample_rate;
	_max_block = max_block;
	_tempo = tempo_bpm;
	_sample_pos = 0;
	update_time_info(0);
	dispatch(EffOpcode_OPEN);
	dispatch(EffOpcode_SET_SAMPLE_RATE, 0, 0, nullptr, float(sample_rate));
	dispatch(EffOpcode_SET_BLOCK_SIZE, 0, max_block);
	dispatch(EffOpcode_MAINS_CHANGED, 0, 1);
	dispatch(EffOpcode_START_PROCESS);
	_started = true;
}

// Undoes start in reverse order. Clearing the record makes a second call do nothing, which the
// destructor counts on after an explicit close.
void PluginInstance::close()
{
	if (_effect_ptr == nullptr)
	{
		return;
	}
	if (_started)
	{
		dispatch(EffOpcode_STOP_PROCESS);
		dispatch(EffOpcode_MAINS_CHANGED, 0, 0);
		_started = false;
	}
	dispatch(EffOpcode_CLOSE);
	_effect_ptr = nullptr;
}

// Expects a started instance and leaves it running. The block size and the sample position stay as
// they were.
void PluginInstance::change_sample_rate(double sample_rate)
{
	dispatch(EffOpcode_STOP_PROCESS);
	dispatch(EffOpcode_MAINS_CHANGED, 0, 0);
	_sample_rate = sample_rate;
	update_time_info(0);
	dispatch(EffOpcode_SET_SAMPLE_RATE, 0, 0, nullptr, float(sample_rate));
	dispatch(EffOpcode_MAINS_CHANGED, 0, 1);
	dispatch(EffOpcode_START_PROCESS);
}

// Every opcode sent to the plug-in goes through here, and the record is used unchecked.
intptr_t PluginInstance::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
	return _effect_ptr->dispatcher(_effect_ptr, opcode, index, value, ptr, opt);
}

std::string PluginInstance::get_text(int32_t opcode, int32_t index)
{
	// Hosts give far more room than the interface promises: plug-ins overrun.
	char buf[512] = {};
	dispatch(opcode, index, 0, buf);
	// Ends the text even if the plug-in filled the buffer without a terminator.
	buf[sizeof(buf) - 1] = '\0';
	return buf;
}

bool PluginInstance::is_synth() const
{
	return (_effect_ptr->flags & EffFlag_IS_SYNTH) != 0;
}

std::vector<PluginInstance::ParamInfo> PluginInstance::list_params()
{
	std::vector<ParamInfo> list;
	for (int32_t k = 0; k < _effect_ptr->numParams; ++k)
	{
		list.push_back({ get_text(EffOpcode_GET_PARAM_NAME, k), get_text(EffOpcode_GET_PARAM_LABEL, k),
		                 get_text(EffOpcode_GET_PARAM_DISPLAY, k) });
	}
	return list;
}

std::vector<std::string> PluginInstance::list_programs()
{
	std::vector<std::string> list;
	for (int32_t k = 0; k < _effect_ptr->numPrograms; ++k)
	{
		char buf[512] = {};
		// A plug-in that cannot name a program by index answers 0. Its programs are then selected
		// one by one to read each name, and the current one is selected again after each, so the
		// list leaves the selection where it was.
		if (dispatch(EffOpcode_GET_PROGRAM_NAME_INDEXED, k, -1, buf) == 0)
		{
			const intptr_t cur = dispatch(EffOpcode_GET_PROGRAM);
			dispatch(EffOpcode_SET_PROGRAM, 0, k);
			dispatch(EffOpcode_GET_PROGRAM_NAME, 0, 0, buf);
			dispatch(EffOpcode_SET_PROGRAM, 0, cur);
		}
		buf[sizeof(buf) - 1] = '\0';
		list.push_back(buf);
	}
	return list;
}

void PluginInstance::update_time_info(int nbr_spl)
{
	_time_info = VstTimeInfo {};
	_time_info.samplePos = _sample_pos;
	_time_info.sampleRate = _sample_rate;
	_time_info.tempo = _tempo;
	// Samples to seconds to quarter notes: at 44100 Hz and 120 bpm, sample 110250 is 2.5 s, or 5
	// quarter notes. In 4/4 the bar then starts at floor(5 / 4) * 4 = 4.
	_time_info.ppqPos = _sample_pos / _sample_rate * _tempo / 60.0;
	_time_info.barStartPos = std::floor(_time_info.ppqPos / 4.0) * 4.0;
	_time_info.timeSigNumerator = 4;
	_time_info.timeSigDenominator = 4;
	_time_info.flags = TimeFlag_TRANSPORT_PLAYING | TimeFlag_PPQ_POS_VALID | TimeFlag_TEMPO_VALID
	                 | TimeFlag_BARS_VALID | TimeFlag_TIME_SIG_VALID;
	if (_tempo <= 0)
	{
		// A host without a transport: sample position and rate only.
		_time_info.tempo = 0;
		_time_info.ppqPos = 0;
		_time_info.barStartPos = 0;
		_time_info.flags = 0;
	}
	(void)nbr_spl;
}

// offsets needs an entry for each event, counted in samples from the start of this block. The
// events are delivered before the audio call that plays them.
void PluginInstance::process(ScoreEvent const* ev_ptr, int nbr_ev, std::vector<int> const& offsets, float** out_ptr_arr, float** in_ptr_arr, int nbr_spl)
{
	update_time_info(nbr_spl);
	if (nbr_ev > 0)
	{
		// Sized in one go, because the list below holds pointers to the elements and they must not
		// move. Both buffers are members, so the events outlive the dispatch and are still there
		// while the block renders.
		_midi_arr.assign(size_t(nbr_ev), VstMidiEvent {});
		const size_t head = offsetof(VstEvents, events);
		// Room for the fixed head of VstEvents followed by one pointer per event, however many the
		// declared array holds.
		_events_buf.assign(head + size_t(nbr_ev) * sizeof(VstEvent*), 0);
		VstEvents* list_ptr = reinterpret_cast<VstEvents*>(_events_buf.data());
		list_ptr->numEvents = nbr_ev;
		VstEvent** ptr_arr = reinterpret_cast<VstEvent**>(_events_buf.data() + head);
		for (int k = 0; k < nbr_ev; ++k)
		{
			VstMidiEvent& m = _midi_arr[size_t(k)];
			m.type = EventType_MIDI;
			m.byteSize = int32_t(sizeof(VstMidiEvent) - 8);
			m.deltaFrames = offsets[size_t(k)];
			// At most three bytes are copied; those not written stay 0 from the assign above.
			for (int b = 0; b < ev_ptr[k].len && b < 3; ++b)
			{
				m.midiData[b] = char(ev_ptr[k].data[b]);
			}
			ptr_arr[k] = reinterpret_cast<VstEvent*>(&m);
		}
		dispatch(EffOpcode_PROCESS_EVENTS, 0, 0, list_ptr);
	}
	_effect_ptr->processReplacing(_effect_ptr, in_ptr_arr, out_ptr_arr, nbr_spl);
	// Moved on only after the block, so during it the time information gives the position of its
	// first sample. process_silence does not move it, so a preroll leaves the render's start at 0.
	_sample_pos += nbr_spl;
}

std::vector<unsigned char> PluginInstance::get_state()
{
	void* data_ptr = nullptr;
	// The plug-in hands out a pointer to memory of its own; the bytes are copied at once, so the
	// result does not depend on how long that memory lives.
	const intptr_t size = dispatch(EffOpcode_GET_CHUNK, 0, 0, &data_ptr);
	if (data_ptr == nullptr || size <= 0)
	{
		return {};
	}
	unsigned char const* const byte_ptr = static_cast<unsigned char const*>(data_ptr);
	return std::vector<unsigned char>(byte_ptr, byte_ptr + size);
}

bool PluginInstance::set_state(std::vector<unsigned char> const& data)
{
	// The dispatcher takes a pointer to non-const data, so the plug-in works on a copy and the
	// caller's state cannot change.
	std::vector<unsigned char> copy = data;
	return dispatch(EffOpcode_SET_CHUNK, 0, intptr_t(copy.size()), copy.data()) != 0;
}

bool PluginInstance::restore_state(std::vector<unsigned char> const& data)
{
	if (! set_state(data))
	{
		return false;
	}
	// Before start there is nothing to resume, and only the state is set.
	if (_started)
	{
		dispatch(EffOpcode_MAINS_CHANGED, 0, 1);
	}
	return true;
}

void PluginInstance::wait(double seconds)
{
	std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// As a host that plays: the seconds of audio at the rate, whatever the block
// size, in blocks paced by the clock (a short one last).
void PluginInstance::preroll(double seconds)
{
	constexpr double PERIOD_S = 0.01;
	const int64_t total = std::llround(std::max(seconds, 0.0) * _sample_rate);
	// At least one sample a turn, or the loop would never end with a block size of 0.
	const int block = std::max(_max_block, 1);
	double ahead_s = 0;
	for (int64_t done = 0; done < total; )
	{
		const int n = int(std::min<int64_t>(block, total - done));
		process_silence(n);
		done += n;
		ahead_s += double(n) / _sample_rate;
		// Short blocks are gathered into sleeps of 10 ms or more: at 48000 Hz a block of 64 lasts
		// 1.33 ms, so the thread sleeps after every eighth. The second condition sleeps off what
		// remains at the end.
		if (ahead_s >= PERIOD_S || done >= total)
		{
			std::this_thread::sleep_for(std::chrono::duration<double>(ahead_s));
			ahead_s = 0;
		}
	}
}

void PluginInstance::process_silence()
{
	process_silence(_max_block);
}

void PluginInstance::process_silence(int nbr_spl)
{
	const int nbr_chn = std::max(_effect_ptr->numOutputs, 2);
	const size_t size = size_t(nbr_chn) * size_t(_max_block);
	// The channels lie one after another, each _max_block long. Resizing may move the buffer, so
	// the channel pointers are rebuilt with it.
	if (_silence_buf.size() != size)
	{
		_silence_buf.assign(size, 0.0f);
		_silence_ptr_arr.clear();
		for (int c = 0; c < nbr_chn; ++c)
		{
			_silence_ptr_arr.push_back(_silence_buf.data() + size_t(c) * size_t(_max_block));
		}
	}
	// The same channels serve as input and output, so the last block's output must be wiped or it
	// would be fed back in.
	std::fill(_silence_buf.begin(), _silence_buf.end(), 0.0f);
	// The clamp keeps the plug-in from writing past the end of a channel.
	_effect_ptr->processReplacing(_effect_ptr, _silence_ptr_arr.data(), _silence_ptr_arr.data(), std::clamp(nbr_spl, 0, _max_block));
}

// The counters are read one by one, so a report arriving meanwhile may show in one and not in
// another. Relaxed order is enough, as no other data is published through them.
PluginInstance::Reports PluginInstance::get_reports() const
{
	Reports r;
	r.update_display = _nbr_update_display.load(std::memory_order_relaxed);
	r.automate = _nbr_automate.load(std::memory_order_relaxed);
	r.begin_edit = _nbr_begin_edit.load(std::memory_order_relaxed);
	return r;
}

// Resets the counts alone; the recorded automation list is kept.
void PluginInstance::clear_reports()
{
	_nbr_update_display.store(0, std::memory_order_relaxed);
	_nbr_automate.store(0, std::memory_order_relaxed);
	_nbr_begin_edit.store(0, std::memory_order_relaxed);
}

// A static function, as the plug-in only knows a plain function pointer. The instance comes from
// the record's user field or, during the entry call, from opening_ptr. With neither, only the
// version gets a real answer.
intptr_t PluginInstance::host_callback(AEffect* effect_ptr, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
	PluginInstance* self = (effect_ptr != nullptr) ? static_cast<PluginInstance*>(effect_ptr->user) : nullptr;
	if (self == nullptr)
	{
		self = opening_ptr;
	}
	if (self == nullptr)
	{
		return (opcode == HostOpcode_VERSION) ? vst_version : 0;
	}
	return self->answer(opcode, index, value, ptr, opt);
}

// May run on whichever thread the plug-in calls from, hence the atomic counters and the lock
// around the automation list.
intptr_t PluginInstance::answer(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
	switch (opcode)
	{
	case HostOpcode_UPDATE_DISPLAY:
		_nbr_update_display.fetch_add(1, std::memory_order_relaxed);
		return 1;
	case HostOpcode_BEGIN_EDIT:
		_nbr_begin_edit.fetch_add(1, std::memory_order_relaxed);
		return 1;
	case HostOpcode_AUTOMATE:
	{
		_nbr_automate.fetch_add(1, std::memory_order_relaxed);
		std::lock_guard<std::mutex> const lock(_automation_mutex);
		// Bounds the memory a chatty plug-in can take. Past the limit changes are still counted
		// above but no longer recorded.
		if (_automation_arr.size() < MAX_AUTOMATION)
		{
			_automation_arr.push_back(Automation { index, opt });
		}
		return 1;
	}
	case HostOpcode_VERSION:
		return vst_version;
	case HostOpcode_GET_TIME:
		// The plug-in gets the address of the member itself, whose content changes with each
		// update_time_info.
		return reinterpret_cast<intptr_t>(&_time_info);
	case HostOpcode_GET_SAMPLE_RATE:
		// The answer is an integer, so a fractional rate loses its decimals here.
		return intptr_t(_sample_rate);
	case HostOpcode_GET_BLOCK_SIZE:
		return _max_block;
	case HostOpcode_PIN_CONNECTED:
	{
		// Every pin of the plug-in is connected, as hosts answer it: 0 for
		// a connected pin, value 0 asking for an input.
		if (_effect_ptr == nullptr)
		{
			return 1;
		}
		const int32_t nbr_pins = (value == 0) ? _effect_ptr->numInputs : _effect_ptr->numOutputs;
		// With two outputs, index 1 answers 0 and index 2 answers 1.
		return (index >= 0 && index < nbr_pins) ? 0 : 1;
	}
	case HostOpcode_GET_CURRENT_PROCESS_LEVEL:
		return _process_level;
	case HostOpcode_PROCESS_EVENTS:
		if (ptr != nullptr)
		{
			// Events from the plug-in are only counted, not kept.
			_nbr_plugin_events += static_cast<VstEvents*>(ptr)->numEvents;
		}
		return 1;
	case HostOpcode_GET_VENDOR_STRING:
	case HostOpcode_GET_PRODUCT_STRING:
		if (ptr != nullptr)
		{
			std::strcpy(static_cast<char*>(ptr), (opcode == HostOpcode_GET_VENDOR_STRING) ? "Brantel" : "render_host");
		}
		return 1;
	case HostOpcode_GET_VENDOR_VERSION:
		return 1;
	case HostOpcode_CAN_DO:
		if (ptr != nullptr)
		{
			for (const char* cap_0 : host_can_do_arr)
			{
				if (std::strcmp(static_cast<const char*>(ptr), cap_0) == 0)
				{
					return CanDo_YES;
				}
			}
		}
		// A capability that is not listed gets "unknown" rather than a refusal.
		return CanDo_UNKNOWN;
	default:
		return 0;
	}
}

}  // namespace render_host
