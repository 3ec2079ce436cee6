/*
 * Joins a DSP part, an optional editor and optional MIDI objects to the host's VST 2 calls. The
 * constructor takes over the parts and sets up counts, pin maps and the bank; init then starts the
 * parts, and delete_obj ends them. The host's parameter indexes are mapped to native ones, and
 * value writes then meet in set_param_pi, where the priority list accepts or refuses them.
 * set_param_host carries changes the other way, to the host and the MIDI output. Factory banks
 * pass through a list of decoded copies that all instances share under a lock.
 */
#include "mppi/vst2linux/Vst2Plugin.h"

#include "basic/str_fnc.h"
#include "brn/zlog/LogMsg.h"
#include "brn/txt/out/PrintNa.h"
#include "mppi/host/BkgInterface.h"
#include "mppi/host/BtpbFileOp.h"
#include "mppi/host/DspInterface.h"
#include "mppi/host/GuiInterface.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/params/ParamOutbox.h"
#include "mppi/host/PinProperty.h"
#include "mppi/host/PropName.h"
#include "mppi/host/SettingAutoload.h"
#include "mppi/host/SettingMgr.h"
#include "mppi/vst2linux/HostOpcode.h"
#include "mppi/vst2linux/VstParameterProperties.h"
#include "mppi/vst2linux/VstPinProperties.h"
#include "mppi/vst2linux/call_guarded.h"
#include "sys/fnc.h"
#include "sys/sys_linux/ResourceManager.h"

#include <algorithm>
#include <cfenv>
#include <stdexcept>
#include <string>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>
#include <strings.h>

namespace mppi
{

const char Vst2Plugin::VENDOR_NAME_0[] = "Brantel";

namespace
{

// Round-to-nearest for one text conversion, whatever mode the host left.
class RoundingGuard
{
public:
	// The rounding mode belongs to the calling thread, which is the host's: the destructor must
	// put it back, on an exception too.
	RoundingGuard() : _saved(std::fegetround()) { std::fesetround(FE_TONEAREST); }
	~RoundingGuard() { std::fesetround(_saved); }
	RoundingGuard(RoundingGuard const&) = delete;
	RoundingGuard& operator=(RoundingGuard const&) = delete;

private:
	int _saved;
};

// At most max_len characters and a terminator.
void copy_cut(char* dst, std::string const& src, size_t max_len)
{
	// dst needs max_len + 1 bytes, as the terminator comes on top. With max_len 7, a name of ten
	// letters leaves seven letters and a zero in dst[7].
	const size_t len = std::min(src.size(), max_len);
	std::memcpy(dst, src.data(), len);
	dst[len] = '\0';
}

bool equal_nocase(std::string const& a, const char* b_0)
{
	return ::strcasecmp(a.c_str(), b_0) == 0;
}

int round_half_up(double x)
{
	// Ties go up for negative values too: 2.5 gives 3 and -2.5 gives -2.
	return int(std::floor(x + 0.5));
}

// The factory bank is decoded by several parts of an instance and by every
// instance. A bank equal to one decoded before takes that one's programs, so
// they all read one copy (shared until a holder changes a program; the copy
// kept here never does). The few last banks are kept, each with the version
// of the file it was read from: that file, unchanged, is not read again.
class KeptRscBank
{
public:
	std::string _version;  // of the file, empty when it had none
	std::string _name;     // of the resource
	BankManager _bank;
};

class KeptRscBanks
{
public:
	static constexpr size_t MAX_NBR_KEPT = 4;
	std::mutex _mutex;
	std::vector<KeptRscBank> _list;
};

KeptRscBanks& use_kept_rsc_banks()
{
	// Built on the first call, which C++ makes safe between threads, then shared by all instances
	// in the process. The list itself still needs the mutex.
	static KeptRscBanks kept;
	return kept;
}

bool take_kept_rsc_bank(std::string const& version, BankManager& bank)
{
	// Banks kept without a version have an empty one as well. Without this test, a file with no
	// version would take the first such bank, whatever it holds.
	if (version.empty())
	{
		return false;
	}
	KeptRscBanks& kept = use_kept_rsc_banks();
	std::lock_guard<std::mutex> lock(kept._mutex);
	for (auto const& entry : kept._list)
	{
		if (entry._version == version)
		{
			bank = entry._bank;
			return true;
		}
	}
	return false;
}

// Called with the lock held.
void keep_rsc_bank(KeptRscBanks& kept, BankManager const& bank, std::string const& version, char const* name_0)
{
	if (kept._list.size() >= KeptRscBanks::MAX_NBR_KEPT)
	{
		// The entry kept longest goes, not the one used least: taking a bank does not move its
		// entry in the list.
		kept._list.erase(kept._list.begin());
	}
	kept._list.push_back(KeptRscBank { version, name_0, bank });
}

// A bank equal to a kept one takes its programs; read from a file of its
// own, it is kept again under that file's version.
void share_rsc_bank(BankManager& bank, std::string const& version, char const* name_0)
{
	KeptRscBanks& kept = use_kept_rsc_banks();
	std::lock_guard<std::mutex> lock(kept._mutex);
	auto const same = std::find_if(kept._list.begin(), kept._list.end(),
		[&bank](auto const& entry) { return entry._bank.has_same_programs(bank); });
	if (same != kept._list.end())
	{
		// The programs just decoded are given up for the kept ones. Without a version the existing
		// entry is enough; with one, a second entry follows, so that the next load of this file is
		// found by version alone.
		bank = same->_bank;
		if (version.empty())
		{
			return;
		}
	}
	keep_rsc_bank(kept, bank, version, name_0);
}

// A file of the same bytes as the file of a kept bank, both unchanged since
// their versions were read, would decode to that bank: it takes the bank
// without being read whole, and is kept under its own version.
bool take_kept_rsc_bank_of_same_bytes(std::string const& version, char const* name_0, BankManager& bank)
{
	if (version.empty())
	{
		return false;
	}
	KeptRscBanks& kept = use_kept_rsc_banks();
	// Versions and names are copied under the lock so that the slow file reads below run without
	// it. Other threads may change the list meanwhile, hence the new search by version before a
	// bank is taken.
	std::vector<std::pair<std::string, std::string>> file_arr;  // version, name
	{
		std::lock_guard<std::mutex> lock(kept._mutex);
		for (auto const& entry : kept._list)
		{
			if (! entry._version.empty())
			{
				file_arr.emplace_back(entry._version, entry._name);
			}
		}
	}
	sys::ResourceManager const& rsc_mgr = sys::ResourceManager::use_instance();
	const auto unchanged = [&rsc_mgr] (std::string const& name, std::string const& name_version) {
		return rsc_mgr.get_file_version("BTPB", name) == name_version;
	};
	// Plain references: clang 14 lets no lambda capture a structured binding.
	for (auto const& file : file_arr)
	{
		std::string const& kept_version = file.first;
		std::string const& kept_name = file.second;
		// Looked at again after the bytes: a file changed meanwhile has another version.
		if (   ! unchanged(kept_name, kept_version) || ! rsc_mgr.has_same_bytes("BTPB", kept_name, name_0)
		    || ! unchanged(kept_name, kept_version) || ! unchanged(name_0, version))
		{
			continue;
		}
		std::lock_guard<std::mutex> lock(kept._mutex);
		auto const same = std::find_if(kept._list.begin(), kept._list.end(),
			[&kept_version] (auto const& entry) { return entry._version == kept_version; });
		if (same != kept._list.end())
		{
			// The copy must come before keep_rsc_bank, which may erase this very entry and makes
			// the iterator invalid in any case.
			bank = same->_bank;
			keep_rsc_bank(kept, bank, version, name_0);
			return true;
		}
	}
	return false;
}

// Texts of parameter names, units and values: room the host gives.
constexpr long PARAM_TXT_LEN = 23;
// These four limits leave out the terminator: the buffer for an effect name needs 31 bytes.
constexpr size_t EFFECT_NAME_MAX = 30;
constexpr size_t PRODUCT_MAX = 63;
constexpr size_t PIN_LABEL_MAX = 62;
constexpr size_t SHORT_LABEL_MAX = 7;
constexpr long SCAN_TXT_CAPACITY = 255;

}  // namespace

// The DSP part is required; the editor and the MIDI receiver may be null. Once the body is
// entered, the DSP part and the editor are owned here and are deleted even when the constructor
// throws, so the caller must not delete them again.
Vst2Plugin::Vst2Plugin(vst2::HostCallback audio_master, DspInterface* dsp_ptr, GuiInterface* gui_ptr, MidiReceiverInterface* midi_receiver_ptr, BankManager const& bank, long unique_id)
:	vst2::AudioEffectX(audio_master, 0, 0)
,	_dsp_ptr(dsp_ptr)
,	_gui_ptr(gui_ptr)
,	_midi_receiver_ptr(midi_receiver_ptr)
{
	// Everything that may throw runs here, so the parts are deleted once
	// whatever step fails.
	try
	{
		// Obtained from the DSP part but owned here: delete_obj deletes it.
		_bkg_ptr = _dsp_ptr->get_bkg();
		_hide_param_flag = (_dsp_ptr->get_property(prop_name::HIDE_PARAMETERS) != 0);
		// With hidden parameters the host is told of none, yet the priority list and the edit
		// slots below are sized for the DSP part's full count, since writes by native index still
		// arrive.
		setNumParams(get_nbr_visible_param(*_dsp_ptr));
		setNumPrograms(bank.get_nbr_prog());

		_bank = bank;
		// Posted once, like any later bank: the hand-over's other slots fill
		// only when banks follow.
		_bank_buffer.write(_bank);

		_param_reorder.init(*_dsp_ptr);
		_prio_list.set_nbr_param(_dsp_ptr->get_nbr_param());
		// A negative count becomes 0, which would otherwise turn into a huge size in the cast
		// below.
		_nbr_param_edit = std::max(_dsp_ptr->get_nbr_param(), 0);
		_param_edit_arr.reset(new std::atomic<float>[size_t(_nbr_param_edit)]);
		for (int index = 0; index < _nbr_param_edit; ++index)
		{
			// NaN differs from every real value, so a slot that was never written can be told from
			// one that holds 0.
			_param_edit_arr[size_t(index)].store(std::numeric_limits<float>::quiet_NaN(), std::memory_order_relaxed);
		}

		// This fills the pin maps and both channel totals, so it must come before the two calls
		// that report the totals.
		count_nbr_in_out_chn();
		setNumInputs(_nbr_in_chn);
		setNumOutputs(_nbr_out_chn);
		canProcessReplacing(true);

		if (_midi_receiver_ptr != nullptr)
		{
			create_midi_obj(*_midi_receiver_ptr);
		}

		if (equal_nocase(_dsp_ptr->get_string_property(prop_name::PLUGIN_CATEGORY), "instrument"))
		{
			isSynth(true);
		}
		setUniqueID(int32_t(unique_id));
	}
	catch (...)
	{
		// C++ does not run the destructor of an object whose constructor throws, so the parts have
		// to be freed here.
		delete_obj();
		throw;
	}
}

Vst2Plugin::~Vst2Plugin()
{
	delete_obj();
}

int Vst2Plugin::get_nbr_visible_param(DspInterface const& dsp)
{
	return (dsp.get_property(prop_name::HIDE_PARAMETERS) != 0) ? 0 : dsp.get_nbr_param();
}

int Vst2Plugin::load_bank_from_rsc(const char* name_0, BankManager& bank)
{
	// Decoded at once: the file's bytes are not kept beside the bank.
	sys::ResourceManager& rsc_mgr = sys::ResourceManager::use_instance();
	const std::string version = rsc_mgr.get_file_version("BTPB", name_0);
	// The cheapest way comes first: a known version needs no comparison of bytes, and equal bytes
	// need no decoding. Only when both fail is the resource copied and decoded.
	if (take_kept_rsc_bank(version, bank) || take_kept_rsc_bank_of_same_bytes(version, name_0, bank))
	{
		return 0;
	}
	sys::ResourceManager::ByteArray data;
	try
	{
		rsc_mgr.copy_resource(data, "BTPB", name_0);
	}
	catch (std::exception const&)
	{
		return -1;
	}
	// Besides an empty resource, a size above INT32_MAX is refused before it is converted to long.
	// Both give -1, like a resource that cannot be copied.
	if (data.empty() || data.size() > size_t(INT32_MAX))
	{
		return -1;
	}
	const int ret = BtpbFileOp::load_bank_mem(data.data(), long(data.size()), bank, nullptr, false);
	if (ret == 0)
	{
		share_rsc_bank(bank, version, name_0);
	}
	return ret;
}

int Vst2Plugin::load_factory_bank(FactoryBankCopies const& copies, BankManager& bank)
{
	typedef brn::zlog::Debugger Dbg;
	std::vector<std::string> const path_arr = get_factory_bank_paths(copies);
	// Stays -1 when there is no copy to try. When all copies fail, the first one's code is
	// returned, whatever the later ones gave.
	int first_ret = -1;
	for (size_t i = 0; i < path_arr.size(); ++i)
	{
		// This relies on the order of get_factory_bank_paths: one path for each resource name,
		// then the file if there is one. With two names and a file, indexes 0 and 1 are resources
		// and 2 is the file.
		bool const rsc_flag = (i < copies._rsc_name_arr.size());
		int const ret = rsc_flag
			? load_bank_from_rsc(copies._rsc_name_arr [i].c_str(), bank)
			: load_bank_from_file(path_arr [i], bank);
		if (ret == 0)
		{
			if (i > 0)
			{
				BRN_ZLOG(Dbg::Level_WARNING, "Factory bank read from %1% in place of %2%.", path_arr [i].c_str(), path_arr [0].c_str());
			}
			return 0;
		}
		// The bank file's reader names its own refusals.
		if (rsc_flag)
		{
			BRN_ZLOG(Dbg::Level_WARNING, "Factory bank %1% not read: %2% (code %3%).", path_arr [i].c_str(),
				(ret == -1) ? "it is missing or empty" : BtpbFileOp::describe_err(ret), ret);
		}
		if (i == 0)
		{
			first_ret = ret;
		}
	}
	return first_ret;
}

std::vector<std::string> Vst2Plugin::get_factory_bank_paths(FactoryBankCopies const& copies)
{
	sys::ResourceManager const& rsc_mgr = sys::ResourceManager::use_instance();
	std::vector<std::string> path_arr;
	for (std::string const& name : copies._rsc_name_arr)
	{
		std::string path = rsc_mgr.get_file_path("BTPB", name);
		// A resource that is not found still gets an entry, with a text made for the log. Skipping
		// it would shift the indexes by which load_factory_bank tells resources from the file.
		path_arr.push_back(path.empty() ? "resource " + name : std::move(path));
	}
	if (! copies._file.empty())
	{
		path_arr.push_back(sys::ResourceManager::get_resources_folder() + copies._file);
	}
	return path_arr;
}

// A bank file of the bundle: read whole, as the resources are.
int Vst2Plugin::load_bank_from_file(std::string const& path, BankManager& bank)
{
	const int ret = BtpbFileOp::load_bank(path.c_str(), bank, nullptr, false);
	if (ret == 0)
	{
		// With an empty version the bank can be shared through equal programs, but no later load
		// finds it by version: the file is read again each time.
		share_rsc_bank(bank, std::string(), path.c_str());
	}
	return ret;
}

void Vst2Plugin::count_nbr_in_out_chn()
{
	count_pins(_in_pin_map, _nbr_in_chn, *_dsp_ptr, true);
	count_pins(_out_pin_map, _nbr_out_chn, *_dsp_ptr, false);
}

// Pins wider than two channels count all their channels; the map keeps the
// first two, which is all a pin of this interface can name.
void Vst2Plugin::count_pins(PinMap& pin_map, int32_t& nbr_chn, DspInterface const& dsp, bool input_flag)
{
	pin_map.clear();
	nbr_chn = 0;
	const int nbr_pin = input_flag ? dsp.get_nbr_in_pin() : dsp.get_nbr_out_pin();
	for (int pin = 0; pin < nbr_pin; ++pin)
	{
		PinProperty const& prop = input_flag ? dsp.get_input_pin_prop(pin) : dsp.get_output_pin_prop(pin);
		const int n = std::max(prop.get_nbr_chn(), 0);
		StereoIndex stereo;
		for (int c = 0; c < std::min(n, 2); ++c)
		{
			// A mono pin followed by a stereo pin gets channel 0, then channels 1 and 2. If the
			// first pin had four channels, it would map 0 and 1, and the next pin would start at
			// 4.
			stereo._chn_arr[c] = nbr_chn + c;
		}
		nbr_chn += n;
		pin_map.push_back(stereo);
	}
}

int Vst2Plugin::find_pin_index(PinMap const& pin_map, int pin, int chn)
{
	// The map has two slots for a pin, so a third channel answers -1 even on a pin that has one.
	if (pin < 0 || pin >= int(pin_map.size()) || chn < 0 || chn > 1)
	{
		return -1;
	}
	return pin_map[size_t(pin)]._chn_arr[chn];
}

int Vst2Plugin::get_input_index(int pin, int chn) const
{
	return find_pin_index(_in_pin_map, pin, chn);
}

int Vst2Plugin::get_output_index(int pin, int chn) const
{
	return find_pin_index(_out_pin_map, pin, chn);
}

// A DSP part that failed its init has no MIDI receivers and no bank: the
// caller must not hand it to a host, so the failure leaves as an exception.
void Vst2Plugin::init()
{
	const int ret_val = _dsp_ptr->init();
	if (ret_val != 0)
	{
		throw std::runtime_error("DSP part init failed with code " + std::to_string(ret_val));
	}
	// The bank filled in at construction is the first one the audio thread takes.
	_dsp_ptr->keep_posted_bank(_bank);
	_gestures.set_nbr_param(_dsp_ptr->get_nbr_param());
	if (chunk_storage_needed())
	{
		programsAreChunks(true);
	}
	if (_midi_mgr_ptr != nullptr)
	{
		init_midi();
	}
	if (_gui_ptr != nullptr)
	{
		_gui_ptr->init();
	}
	// Autoloading comes last, when the DSP part, the MIDI objects and the editor have all had
	// their init.
	SettingAutoload* const autoload_ptr = _dsp_ptr->use_settings().use_autoload();
	if (autoload_ptr != nullptr)
	{
		autoload_ptr->execute_autoloading();
	}
}

// The factory bank handed over here is no news for the host.
void Vst2Plugin::set_default_state()
{
	const HostChangeScope scope(*this);
	_dsp_ptr->set_default_state();
	if (_midi_mgr_ptr != nullptr)
	{
		set_default_state_midi();
	}
	if (_gui_ptr != nullptr)
	{
		_gui_ptr->set_default_state();
	}
}

void Vst2Plugin::restore()
{
	if (_dsp_ptr != nullptr)
	{
		_dsp_ptr->restore();
	}
	if (_midi_mgr_ptr != nullptr)
	{
		restore_midi();
	}
	if (_gui_ptr != nullptr)
	{
		_gui_ptr->restore();
	}
}

void Vst2Plugin::delete_obj()
{
	// The MIDI objects go while the DSP part and the editor still exist, and the background part
	// goes after both. The pointers are set to null so that another call, or restore, finds
	// nothing to use.
	delete_midi_obj();
	delete _dsp_ptr;
	_dsp_ptr = nullptr;
	delete _gui_ptr;
	_gui_ptr = nullptr;
	delete _bkg_ptr;
	_bkg_ptr = nullptr;
}

void Vst2Plugin::set_rel_plugin_dir(const char* path_0)
{
	_rel_plugin_dir = (path_0 != nullptr) ? path_0 : "";
}

std::string Vst2Plugin::get_plugin_dir()
{
	const std::string base = do_get_plugin_dir();
	// The separator is added only when both parts are there. With an empty base it would make a
	// path that starts at the root.
	if (! base.empty() && ! _rel_plugin_dir.empty())
	{
		return base + "/" + _rel_plugin_dir;
	}
	return base;
}

bool Vst2Plugin::chunk_storage_needed() const
{
	if (_dsp_ptr->get_property(prop_name::FORCE_CHUNK_STORAGE) != 0)
	{
		return true;
	}
	// Without the forcing property, the first program alone decides: extra bytes in it are state
	// that parameter values do not carry, so programs must be stored as chunks.
	return _bank.get_nbr_prog() > 0 && _bank[0].get_extra_byte_size() > 0;
}

void Vst2Plugin::release_chunk()
{
	// clear() would keep the memory allocated; the swap hands it to a temporary, which frees it at
	// the end of the statement.
	std::vector<uint8_t>().swap(_chunk);
}

void Vst2Plugin::suspend()
{
	vst2::call_guarded_void("Vst2Plugin::suspend", [this] {
		release_chunk();
		_dsp_ptr->clear_buffers();
	});
}

void Vst2Plugin::resume()
{
	vst2::call_guarded_void("Vst2Plugin::resume", [this] {
		release_chunk();
		find_automatable_parameters();
		_dsp_ptr->clear_buffers();
	});
}

void Vst2Plugin::setSampleRate(float sample_rate)
{
	vst2::call_guarded_void("Vst2Plugin::setSampleRate", [this, sample_rate] {
		// The test is negated so that NaN, which fails every comparison, is refused as well. Zero,
		// negative and infinite rates also end here, and the refusal flag keeps its value.
		if (! (sample_rate > 0 && std::isfinite(sample_rate)))
		{
			log_refused_rate(sample_rate, "is not a sample rate: the rate in use is kept");
			return;
		}
		// The engine's filters and oscillators are made for this range: out
		// of it they would sound on their own.
		if (sample_rate < float(_dsp_ptr->get_min_sample_freq()) || sample_rate > float(_dsp_ptr->get_max_sample_freq()))
		{
			// Only the flag changes: the base class and the DSP part keep the last rate they
			// accepted.
			_rate_refused_flag.store(true, std::memory_order_release);
			log_refused_rate(sample_rate, "is not supported: the plug-in stays silent until the rate is changed");
			return;
		}
		AudioEffectX::setSampleRate(sample_rate);
		_dsp_ptr->set_sample_freq(sample_rate);
		_dsp_ptr->clear_buffers();
		// Lowered after the rate is set and the buffers are cleared, so a thread that reads the
		// flag with acquire and finds it false also sees that work done.
		_rate_refused_flag.store(false, std::memory_order_release);
		// Forgets the last refused rate: if the host comes back to it after a good one, it is
		// logged again.
		_logged_rate = 0;
	});
}

void Vst2Plugin::log_refused_rate(float sample_rate, const char* why_0)
{
	// NaN equals nothing: compare the bits.
	if (std::memcmp(&sample_rate, &_logged_rate, sizeof(sample_rate)) == 0)
	{
		return;
	}
	_logged_rate = sample_rate;
	char rate_0[64];
	std::snprintf(rate_0, sizeof(rate_0), "%g", double(sample_rate));
	BRN_ZLOG(brn::zlog::Debugger::Level_WARNING, "Sample rate %1% Hz %2% (supported: %3% to %4% Hz).",
	         rate_0, why_0, _dsp_ptr->get_min_sample_freq(), _dsp_ptr->get_max_sample_freq());
}

// Parameters ////////////////////////////////////////////////////////////////

bool Vst2Plugin::is_nat_index(long index) const
{
	// The priority list was sized at construction, while the DSP part is asked for its count at
	// each call. An index must fit both before either is used with it.
	return index >= 0 && index < _dsp_ptr->get_nbr_param() && index < _prio_list.get_nbr_param();
}

// -1 for a host index out of range.
int Vst2Plugin::host_to_nat(int32_t index) const
{
	if (index < 0)
	{
		return -1;
	}
	const int nat = _param_reorder.map_wrap_2_nat(index);
	// The mapped index is checked again, so a host index that is too high ends as -1 and callers
	// need only one test.
	return is_nat_index(nat) ? nat : -1;
}

void Vst2Plugin::setParameter(int32_t index, float value)
{
	vst2::call_guarded_void("Vst2Plugin::setParameter", [=, this] {
		const int nat = host_to_nat(index);
		if (nat >= 0)
		{
			// The result is not used: when the priority list refuses the write, the host gets no
			// sign of it.
			set_param_pi(nat, value, ParamPriorityList::Prio_HOST);
		}
	});
}

float Vst2Plugin::getParameter(int32_t index)
{
	return vst2::call_guarded("Vst2Plugin::getParameter", 0.0f, [=, this] {
		const int nat = host_to_nat(index);
		return (nat >= 0) ? _dsp_ptr->get_param_ref(nat).get_norm_val() : 0.0f;
	});
}

void Vst2Plugin::getParameterName(int32_t index, char* text)
{
	vst2::call_guarded_void("Vst2Plugin::getParameterName", [=, this] {
		const int nat = host_to_nat(index);
		if (nat >= 0)
		{
			_dsp_ptr->get_param_ref(nat).get_name(text, PARAM_TXT_LEN);
		}
	});
}

void Vst2Plugin::getParameterLabel(int32_t index, char* label)
{
	vst2::call_guarded_void("Vst2Plugin::getParameterLabel", [=, this] {
		const int nat = host_to_nat(index);
		if (nat >= 0)
		{
			_dsp_ptr->get_param_ref(nat).get_unit(label, PARAM_TXT_LEN);
		}
	});
}

void Vst2Plugin::getParameterDisplay(int32_t index, char* text)
{
	vst2::call_guarded_void("Vst2Plugin::getParameterDisplay", [=, this] {
		// Declared first so that it stays alive until print_val has returned.
		RoundingGuard rounding;
		const int nat = host_to_nat(index);
		if (nat >= 0)
		{
			_dsp_ptr->get_param_ref(nat).print_val(text, PARAM_TXT_LEN);
		}
	});
}

bool Vst2Plugin::canParameterBeAutomated(int32_t index)
{
	return vst2::call_guarded("Vst2Plugin::canParameterBeAutomated", true, [=, this] {
		const int nat = host_to_nat(index);
		// An index out of range answers true here, unlike in the other queries by index.
		return nat < 0 || _dsp_ptr->get_param_ref(nat).get_automation_level() <= _automation_threshold;
	});
}

bool Vst2Plugin::string2parameter(int32_t index, char* text)
{
	return vst2::call_guarded("Vst2Plugin::string2parameter", false, [=, this] {
		// A null text is the host asking whether values can be entered as text. The answer is yes,
		// before the index is looked at.
		if (text == nullptr)
		{
			return true;
		}
		const int nat = host_to_nat(index);
		if (nat < 0)
		{
			return false;
		}
		NormalizedParamInterface const& param = _dsp_ptr->get_param_ref(nat);
		bool ok = false;
		const double plain = param.scan_val(text, ok);
		if (! ok)
		{
			return false;
		}
		// The host's index is passed, not the native one, because setParameter does the mapping
		// itself. True means that the text was understood; the priority list may still refuse the
		// value.
		setParameter(index, param.normalize_val(plain));
		return true;
	});
}

bool Vst2Plugin::getParameterProperties(int32_t index, vst2::VstParameterProperties* props)
{
	return vst2::call_guarded("Vst2Plugin::getParameterProperties", false, [=, this] {
		const int nat = host_to_nat(index);
		if (nat < 0)
		{
			return false;
		}
		// The struct comes from the host and may hold anything, so the numbers, the flags and the
		// reserved bytes are cleared before the first successful return. The two labels are filled
		// below.
		props->stepFloat = 0;
		props->smallStepFloat = 0;
		props->largeStepFloat = 0;
		props->flags = 0;
		props->minInteger = 0;
		props->maxInteger = 0;
		props->stepInteger = 0;
		props->largeStepInteger = 0;
		std::memset(props->future, 0, sizeof(props->future));

		NormalizedParamInterface const& param = _dsp_ptr->get_param_ref(nat);
		param.get_name(props->label, sizeof(props->label));
		// Ends the label whatever get_name wrote, because the next line reads it as a C string.
		props->label[sizeof(props->label) - 1] = '\0';
		copy_cut(props->shortLabel, props->label, SHORT_LABEL_MAX);

		if (param.get_range_type() != NormalizedParamInterface::RangeType_STEPPED)
		{
			props->flags = vst2::ParamFlag_CAN_RAMP;
			return true;
		}
		// The ends of the range in plain units are rounded, as the conversion may land just beside
		// a whole number: 2.9999 gives 3.
		const int lo = round_half_up(param.denormalize_val(0));
		const int hi = round_half_up(param.denormalize_val(1));
		// Two neighbouring values make a switch, whichever way the range runs. A range from 4 down
		// to 0 is no switch: the difference is -4, and min and max put the limits in order as 0
		// and 4.
		if (std::abs(hi - lo) == 1)
		{
			props->flags = vst2::ParamFlag_IS_SWITCH;
		}
		else
		{
			props->flags = vst2::ParamFlag_USES_INTEGER_MIN_MAX;
			props->minInteger = std::min(lo, hi);
			props->maxInteger = std::max(lo, hi);
		}
		return true;
	});
}

void Vst2Plugin::print_display(int nat, float val_norm, char* text) const
{
	NormalizedParamInterface const& param = _dsp_ptr->get_param_ref(nat);
	param.print_val(text, PARAM_TXT_LEN, param.denormalize_val(val_norm));
}

intptr_t Vst2Plugin::scan_to_text(int nat, bool first_flag, char* text) const
{
	NormalizedParamInterface const& param = _dsp_ptr->get_param_ref(nat);
	bool ok = false;
	const double plain = param.scan_val(text, ok);
	if (ok)
	{
		// The text is both question and answer: it must be scanned completely before the
		// normalized value is printed over it. The caller's buffer must therefore have room for
		// the answer, however short the question is.
		const double val_norm = param.normalize_val(plain);
		brn::txt::out::PrintNa out(text, SCAN_TXT_CAPACITY);
		out.print("%1fp7%").arg(val_norm);
		return EXTENSION_ANSWER;
	}
	// The host asks whether the conversion is offered.
	return (first_flag && text[0] == '\0') ? EXTENSION_ANSWER : 0;
}

// Codes are the numbers of the opcodes whose job they extend: the display of
// a given value, and the value of a given text. The parameter is unchanged.
intptr_t Vst2Plugin::vendorSpecific(int32_t code, intptr_t index, void* ptr, float value)
{
	return vst2::call_guarded("Vst2Plugin::vendorSpecific", intptr_t(0), [=, this]() -> intptr_t {
		RoundingGuard rounding;
		char* const text = static_cast<char*>(ptr);
		// The index is as wide as a pointer, so its range is tested before the cast to 32 bits. A
		// value such as 4294967297 would otherwise be cut down to 1 and name a real parameter.
		if ((code != 7 && code != 27) || text == nullptr || index < 0 || index > INT32_MAX)
		{
			return 0;
		}
		const int nat = host_to_nat(int32_t(index));
		if (nat < 0)
		{
			return 0;
		}
		if (code == 7)
		{
			print_display(nat, value, text);
			return EXTENSION_ANSWER;
		}
		// The flag is taken from the host's index, not from the native one, which may differ after
		// the reordering.
		return scan_to_text(nat, index == 0, text);
	});
}

bool Vst2Plugin::is_param_free(int index, int priority)
{
	// The range is tested first, so the priority list is not asked about an index it has no entry
	// for. The next two methods keep the same order.
	return is_nat_index(index) && _prio_list.is_free(index, sys::get_time_stamp(), priority);
}

bool Vst2Plugin::reserve_param(int index, int priority)
{
	return is_nat_index(index) && _prio_list.get(index, sys::get_time_stamp(), priority);
}

void Vst2Plugin::release_param(int index, int priority)
{
	if (is_nat_index(index))
	{
		_prio_list.release(index, priority);
	}
}

bool Vst2Plugin::set_param_pi(long index, float value, int priority)
{
	value = NormalizedParamInterface::clean_norm(value);
	// The gate for all writers: a refusal returns before the edit slot, the DSP part and the
	// editor are touched, so none of the three gets a value that the others lack.
	if (! is_nat_index(index) || ! _prio_list.get(int(index), sys::get_time_stamp(), priority))
	{
		return false;
	}
	const int nat = int(index);
	// The bank belongs to the main thread: the value waits there for it.
	if (nat < _nbr_param_edit)
	{
		// A slot holds one value: a second write before the main thread looks replaces the first,
		// and only the latest is seen.
		_param_edit_arr[size_t(nat)].store(value, std::memory_order_release);
	}
	_dsp_ptr->get_param_ref(nat).set_norm_val(value);
	show_param_in_gui(nat, value, priority);
	return true;
}

// The audio thread (automation, MIDI control, a morph) never calls into the
// editor. A DSP part that keeps no box leaves the editor to sort the threads.
void Vst2Plugin::show_param_in_gui(int index, float value, int priority)
{
	if (_gui_ptr == nullptr)
	{
		return;
	}
	ParamOutbox* const box_ptr = _dsp_ptr->use_gui_param_outbox();
	if (box_ptr == nullptr || box_ptr->is_editor_thread())
	{
		_gui_ptr->set_param(index, value, priority);
	}
	else
	{
		box_ptr->post(index, value, priority);
	}
}

bool Vst2Plugin::set_param_host(long index, float value, int priority)
{
	(void)priority;
	value = NormalizedParamInterface::clean_norm(value);
	if (_hide_param_flag || _dsp_ptr->get_nbr_param() == 0)
	{
		// A host that was told of no parameters has nothing to be informed of, so the call counts
		// as done. An index out of range, below, is a failure instead.
		return true;
	}
	if (! is_nat_index(index))
	{
		return false;
	}
	const int nat = int(index);
	if (_midi_mgr_ptr != nullptr)
	{
		send_param_to_midi_out(nat, value);
	}
	const int32_t host_index = _param_reorder.map_nat_2_wrap(nat);
	// The edit has to begin before the automation message goes out. The callback ignores the
	// native index it is given and uses the captured host index; the matching endEdit comes from
	// check_automation.
	_gestures.open(nat, [this, host_index] (int) { beginEdit(host_index); });
	// Straight to the host: the SDK's automated write would set the value again.
	call_host(vst2::HostOpcode_AUTOMATE, host_index, 0, nullptr, value);
	if (_gui_ptr == nullptr)
	{
		// With no editor, the host's own view is what shows the values, so it is asked to refresh.
		updateDisplay();
	}
	return true;
}

bool Vst2Plugin::set_param_pi_and_host(long index, float value, int priority)
{
	const bool ok = set_param_pi(index, value, priority);
	if (ok)
	{
		// The host hears only of values that were accepted. Its own result is dropped: the
		// returned flag speaks for the write to the DSP part alone.
		set_param_host(index, value, priority);
	}
	return ok;
}

void Vst2Plugin::find_automatable_parameters()
{
	const int nbr = _dsp_ptr->get_nbr_param();
	// Without parameters there is no parameter 0 to start from, and the former threshold stays.
	if (nbr <= 0)
	{
		return;
	}
	int threshold = _dsp_ptr->get_param_ref(0).get_automation_level();
	for (int nat = 1; nat < nbr; ++nat)
	{
		threshold = std::max(threshold, _dsp_ptr->get_param_ref(nat).get_automation_level());
	}
	_automation_threshold = threshold;
}

void Vst2Plugin::check_automation()
{
	// The first function decides which open edits are over, namely those whose parameter is free
	// at display priority; the second reports the end to the host. Both get native indexes, so
	// endEdit needs the same mapping that beginEdit had in set_param_host.
	_gestures.close_free(
		[this] (int nat) { return is_param_free(nat, ParamPriorityList::Prio_DISPLAY); },
		[this] (int nat) { endEdit(_param_reorder.map_nat_2_wrap(nat)); });
}

// Identity ///////////////////////////////////////////////////////////////////

bool Vst2Plugin::fill_pin_properties(vst2::VstPinProperties& props, int32_t index, bool input_flag) const
{
	PinMap const& pin_map = input_flag ? _in_pin_map : _out_pin_map;
	for (int pin = 0; pin < int(pin_map.size()); ++pin)
	{
		for (int c = 0; c < 2; ++c)
		{
			// A negative index finds nothing, whatever the unfilled second slot of a mono pin
			// holds.
			if (pin_map[size_t(pin)]._chn_arr[c] == index && index >= 0)
			{
				PinProperty const& prop = input_flag ? _dsp_ptr->get_input_pin_prop(pin) : _dsp_ptr->get_output_pin_prop(pin);
				props.flags = vst2::PinFlag_IS_ACTIVE;
				// A pin with more than two channels is not marked as stereo, though its first two
				// channels are found and labelled.
				if (prop.get_nbr_chn() == 2)
				{
					props.flags |= vst2::PinFlag_IS_STEREO;
				}
				copy_cut(props.label, prop.get_chn_name(c), PIN_LABEL_MAX);
				return true;
			}
		}
	}
	// Third and later channels of a wide pin count in the totals but are in no map entry, so they
	// end here too.
	return false;
}

bool Vst2Plugin::getInputProperties(int32_t index, vst2::VstPinProperties* props)
{
	return vst2::call_guarded("Vst2Plugin::getInputProperties", false, [=, this] {
		return fill_pin_properties(*props, index, true);
	});
}

bool Vst2Plugin::getOutputProperties(int32_t index, vst2::VstPinProperties* props)
{
	return vst2::call_guarded("Vst2Plugin::getOutputProperties", false, [=, this] {
		return fill_pin_properties(*props, index, false);
	});
}

bool Vst2Plugin::getEffectName(char* name)
{
	return vst2::call_guarded("Vst2Plugin::getEffectName", false, [=, this] {
		std::string txt = _dsp_ptr->get_string_property(prop_name::PLUGIN_NAME_DISPLAY);
		if (txt.empty())
		{
			txt = _dsp_ptr->get_string_property(prop_name::PLUGIN_NAME);
		}
		copy_cut(name, txt, EFFECT_NAME_MAX);
		return true;
	});
}

bool Vst2Plugin::getVendorString(char* text)
{
	// StrLen_VENDOR includes the terminator while copy_cut's limit does not, hence the 1 taken
	// off.
	copy_cut(text, VENDOR_NAME_0, vst2::StrLen_VENDOR - 1);
	return true;
}

bool Vst2Plugin::getProductString(char* text)
{
	return vst2::call_guarded("Vst2Plugin::getProductString", false, [=, this] {
		const std::string manufacturer = _dsp_ptr->get_string_property(prop_name::MANUFACTURER);
		const std::string name = _dsp_ptr->get_string_property(prop_name::PLUGIN_NAME);
		const double version = _dsp_ptr->get_property(prop_name::PLUGIN_VERSION);
		// The size given to snprintf includes the terminator, so at most 63 characters are written
		// and a longer text is cut. Version 2.5 appears as 2.50.
		std::snprintf(text, PRODUCT_MAX + 1, "%s %s %.2lf", manufacturer.c_str(), name.c_str(), version);
		return true;
	});
}

int32_t Vst2Plugin::getVendorVersion()
{
	return vst2::call_guarded("Vst2Plugin::getVendorVersion", int32_t(0), [this] {
		const double v = _dsp_ptr->get_property(prop_name::PLUGIN_VERSION);
		// The major number is multiplied by 256 below: from 0x800000 on, the product would no
		// longer fit in a signed 32-bit integer. NaN and negative versions also answer 0.
		if (! std::isfinite(v) || v < 0 || v >= 0x800000)
		{
			return int32_t(0);
		}
		const double major = std::floor(v);
		const double f1 = (v - major) * 10;
		const double minor = std::floor(f1);
		const double f2 = (f1 - minor) * 10;
		const int patch = round_half_up(f2);
		return int32_t(major) * 256 + int32_t(minor) * 16 + patch;
	});
}

int32_t Vst2Plugin::getPlugCategory()
{
	// As in the constructor's call to isSynth, only an instrument counts as a synth: a hybrid is
	// an effect. A category that is set but matches no known word is reported as unknown, while an
	// empty one is an effect.
	const std::string categ = _dsp_ptr->get_string_property(prop_name::PLUGIN_CATEGORY);
	if (categ.empty() || equal_nocase(categ, "effect") || equal_nocase(categ, "hybrid"))
	{
		return vst2::PlugCategory_EFFECT;
	}
	if (equal_nocase(categ, "instrument"))
	{
		return vst2::PlugCategory_SYNTH;
	}
	if (equal_nocase(categ, "analyser"))
	{
		return vst2::PlugCategory_ANALYSIS;
	}
	return vst2::PlugCategory_UNKNOWN;
}

intptr_t Vst2Plugin::canDo(char* text)
{
	static const char* const midi_cap_arr[] = {
		"sendVstMidiEvent", "sendVstEvents", "receiveVstMidiEvent", "receiveVstEvents"
	};
	// Sending and receiving are answered together, by whether the MIDI objects exist. Without them
	// the answer is a plain no, where a text that is not known here gets the undecided answer at
	// the end.
	for (const char* cap_0 : midi_cap_arr)
	{
		if (std::strcmp(text, cap_0) == 0)
		{
			return (_midi_mgr_ptr != nullptr) ? vst2::CanDo_YES : vst2::CanDo_NO;
		}
	}
	if (std::strcmp(text, "receiveVstTimeInfo") == 0)
	{
		return vst2::CanDo_YES;
	}
	if (std::strcmp(text, "hasCockosExtensions") == 0 || std::strcmp(text, "hasCorvaneExtensions") == 0)
	{
		// Tells the host that vendorSpecific answers the extended codes. The reply is a value of
		// its own, not the ordinary yes.
		return EXTENSION_CAN_DO;
	}
	return vst2::CanDo_UNKNOWN;
}

}  // namespace mppi
