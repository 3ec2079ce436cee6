#pragma once

// A small plug-in built from the adapter, with a host that records what the
// plug-in tells it, for tests that drive it through the dispatcher.

#include "brn/sys/ClockSource.h"
#include "basic/LockFreeBuffer.h"
#include "basic/SerializableInterface.h"
#include "mppi/host/BankManager.h"
#include "mppi/host/BkgInterface.h"
#include "mppi/host/GuiInterface.h"
#include "mppi/midi/MidiReceiverInterface.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/params/ParamOutbox.h"
#include "mppi/host/PluginInfo.h"
#include "mppi/host/SettingDspMixin.h"
#include "mppi/vst2linux/AEffect.h"
#include "mppi/vst2linux/HostOpcode.h"
#include "mppi/vst2linux/Vst2Plugin.h"
#include "lib/mppi/support/DspStub.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace plx_test
{

// Deletions of every part, to check that each is deleted exactly once.
struct PartCount
{
	int dsp_deleted = 0;
	int gui_deleted = 0;
	int bkg_deleted = 0;
	// Kept here and not in the parts, so the numbers can still be read once the plug-in has let
	// the parts go.
	int dsp_init = 0;
	int dsp_restore = 0;
	int gui_init = 0;
	int gui_restore = 0;
};

// Linear plain range lo..hi; stepped when asked. Prints "%.3f", scans a
// whole number text or fails.
class TestParam : public mppi::NormalizedParamInterface
{
public:
	TestParam(std::string name, std::string unit, double lo, double hi, bool stepped, int level)
	:	_name(std::move(name)), _unit(std::move(unit)), _lo(lo), _hi(hi), _stepped(stepped)
	{
		// Called in the body, when _lo and _hi are already set, so the mapping functions below
		// give valid results from here on.
		init(lo, level);
	}
	void get_name(char* buf, long len) const override { copy(buf, len, _name); }
	void get_unit(char* buf, long len) const override { copy(buf, len, _unit); }
	int get_range_type() const override { return _stepped ? RangeType_STEPPED : RangeType_CONTINUOUS; }
	// With lo = -12 and hi = 12, a norm of 0.25 gives -12 + 24 * 0.25 = -6. Nothing is clamped, so
	// a norm outside 0..1 lands outside the range.
	double denormalize_val(float norm) const override { return _lo + (_hi - _lo) * norm; }
	// The bounds must differ, since their distance is the divisor.
	float normalize_val(double val) const override { return float((val - _lo) / (_hi - _lo)); }

	bool is_morphable() const override { return _morphable; }

	// Set by a test to make get_name() and get_unit() throw, as both go through copy().
	bool _throw_on_name = false;
	bool _morphable = true;

private:
	void do_print_val(char* buf, long len, double val) const override
	{
		// Cuts the text to len - 1 characters and ends it with a zero. A negative len would turn
		// into a huge size in the cast.
		std::snprintf(buf, size_t(len), "%.3f", val);
	}
	double do_scan_val(const char* txt, bool& ok) const override
	{
		char* end_ptr = nullptr;
		const double val = std::strtod(txt, &end_ptr);
		// Some text must be used, none may be left and the result must be finite: "1.5" passes,
		// while "", "1.5x" and "inf" fail.
		ok = (end_ptr != txt && *end_ptr == '\0' && std::isfinite(val));
		return val;
	}
	void copy(char* buf, long len, std::string const& txt) const
	{
		// Tested before the write, so the caller's buffer is untouched when this throws.
		if (_throw_on_name)
		{
			throw std::runtime_error("name failed");
		}
		std::snprintf(buf, size_t(len), "%s", txt.c_str());
	}

	std::string _name;
	std::string _unit;
	double _lo;
	double _hi;
	bool _stepped;
};

// Background part that only counts its deletion: it ignores the DSP part it is given and reports
// none.
class TestBkg : public mppi::BkgInterface
{
public:
	explicit TestBkg(PartCount& count) : _count(count) {}
	~TestBkg() override { ++ _count.bkg_deleted; }

protected:
	void do_process() override {}
	mppi::DspInterface* do_get_dsp() const override { return nullptr; }
	void do_set_dsp(mppi::DspInterface&) override {}

private:
	PartCount& _count;
};

// DSP part whose pins, parameters and properties are plain public containers. The getters read
// them at each call, so a test can change them at any time between calls.
class TestDsp : public DspStub, public mppi::SettingDspMixin
{
public:
	explicit TestDsp(PartCount& count) : _count(count)
	{
		_str_prop_map["plugin_name"] = "Plexivo";
		_str_prop_map["manufacturer"] = "Brantel";
		_str_prop_map["plugin_category"] = "instrument";
		_prop_map["plugin_version"] = 1.3;
		// One output pin and no input pin by default; a test that needs inputs fills _in_pin_arr
		// itself.
		_out_pin_arr.emplace_back(2);
		_out_pin_arr.back().set_chn_name(0, "Out L");
		_out_pin_arr.back().set_chn_name(1, "Out R");
	}
	~TestDsp() override { ++ _count.dsp_deleted; }

	int init() override { ++ _count.dsp_init; return init_settings(); }
	void restore() override { ++ _count.dsp_restore; restore_settings(); }
	mppi::SettingMgr& use_settings() override { return SettingDspMixin::use_settings(); }
	mppi::SettingMgr const& use_settings() const override { return SettingDspMixin::use_settings(); }

	int get_nbr_in_pin() const override { return int(_in_pin_arr.size()); }
	// at() throws std::out_of_range for a bad pin. A negative one is caught too, because the cast
	// makes it very large.
	mppi::PinProperty const& get_input_pin_prop(int pin) const override { return _in_pin_arr.at(size_t(pin)); }
	int get_nbr_out_pin() const override { return int(_out_pin_arr.size()); }
	mppi::PinProperty const& get_output_pin_prop(int pin) const override { return _out_pin_arr.at(size_t(pin)); }
	int get_nbr_param() const override { return int(_param_arr.size()); }
	mppi::NormalizedParamInterface& get_param_ref(int index) const override { return *_param_arr.at(size_t(index)); }
	double get_property(const char* name_0) const override
	{
		auto it = _prop_map.find(name_0);
		return (it == _prop_map.end()) ? 0.0 : it->second;
	}
	std::string get_string_property(const char* name_0) const override
	{
		// Compares the text, not the pointer, and comes before the lookup, so a property that
		// exists throws as well.
		if (_throw_on_prop == name_0)
		{
			throw std::runtime_error("property failed");
		}
		auto it = _str_prop_map.find(name_0);
		return (it == _str_prop_map.end()) ? std::string() : it->second;
	}
	int get_min_sample_freq() const override { return 42000; }
	int get_max_sample_freq() const override { return 384000; }
	void clear_buffers() override { ++ _nbr_clear; }
	void set_sample_freq(float fs) override { _fs = fs; }
	void set_tempo(float bpm) override { _tempo_arr.push_back(bpm); }
	mppi::HostDspInterface* get_host() const override { return _host_ptr; }
	void set_host(mppi::HostDspInterface& host) override { _host_ptr = &host; }
	// Audio thread: takes a pending bank as the real DSP part does.
	void update_bank(basic::LockFreeBuffer<mppi::BankManager>& buffer) override
	{
		// The count rises after _bank is filled, so a test thread that sees it rise can read the
		// bank, as long as no further update runs meanwhile.
		if (buffer.read(_bank))
		{
			_nbr_bank_taken.fetch_add(1);
		}
	}
	void set_program_name(std::string const& name) override { _prog_name = name; }
	std::string get_program_name() const override { return _prog_name; }

	// The returned reference stays valid when more parameters are added, because the array holds
	// pointers and moving those leaves the objects in place.
	TestParam& add_param(std::string name, double lo, double hi, bool stepped = false, int level = 0)
	{
		_param_arr.push_back(std::make_unique<TestParam>(std::move(name), "u", lo, hi, stepped, level));
		return *_param_arr.back();
	}

	std::map<std::string, double> _prop_map;
	std::map<std::string, std::string> _str_prop_map;
	std::vector<mppi::PinProperty> _in_pin_arr;
	std::vector<mppi::PinProperty> _out_pin_arr;
	std::vector<std::unique_ptr<TestParam>> _param_arr;
	std::string _throw_on_prop;
	// This and the other raw pointers here are not deleted by the class; whoever sets them keeps
	// them alive.
	mppi::BkgInterface* _bkg_ptr = nullptr;
	mppi::HostDspInterface* _host_ptr = nullptr;
	basic::SerializableInterface* _ser_ptr = nullptr;
	std::vector<float> _tempo_arr;
	mppi::BankManager _bank;
	std::atomic<int> _nbr_bank_taken { 0 };
	std::string _prog_name;
	int _nbr_set_program = 0;
	int _nbr_clear = 0;
	float _fs = 0;

protected:
	mppi::BkgInterface* do_get_bkg() const override { return _bkg_ptr; }
	basic::SerializableInterface* do_get_serializer() const override { return _ser_ptr; }
	// Programs carry the parameter values; extra bytes are kept as given.
	void do_set_program(mppi::ProgramSlot const& prog) override
	{
		++ _nbr_set_program;
		// The shorter list rules: a program with 5 values sets the 3 parameters of a part that has
		// 3, and one with 2 values leaves the third as it was.
		const int nbr = std::min(prog.get_nbr_param(), get_nbr_param());
		for (int i = 0; i < nbr; ++i)
		{
			_param_arr[size_t(i)]->set_norm_val(prog.get_param(i));
		}
		// Replaces the former bytes with a copy; a program without extra bytes empties the array.
		_extra = std::vector<uint8_t>(prog.use_extra_byte_buf(), prog.use_extra_byte_buf() + prog.get_extra_byte_size());
	}
	void do_get_program(mppi::ProgramSlot& prog) override
	{
		prog.set_nbr_param(get_nbr_param());
		for (int i = 0; i < get_nbr_param(); ++i)
		{
			prog.set_param(i, _param_arr[size_t(i)]->get_norm_val());
		}
	}

	mppi::ParamOutbox* do_use_gui_param_outbox() override { return _gui_box_ptr; }

public:
	std::vector<uint8_t> _extra;
	// Null: the part keeps no box for the editor.
	mppi::ParamOutbox* _gui_box_ptr = nullptr;

private:
	PartCount& _count;
};

// Editor part without a window: it reports a size of 0 by 0 and records parameter writes, banks
// and tempos in the order they come.
class TestGui : public mppi::GuiInterface
{
public:
	struct Write
	{
		int index;
		float val;
		int flags;
	};

	explicit TestGui(PartCount& count) : _count(count) {}
	~TestGui() override { ++ _count.gui_deleted; }

	int init() override { ++ _count.gui_init; return 0; }
	void set_default_state() override {}
	void restore() override { ++ _count.gui_restore; }
	mppi::HostGuiInterface* get_host() const override { return nullptr; }
	void set_host(mppi::HostGuiInterface&) override {}
	mppi::DspInterface* get_dsp() const override { return nullptr; }
	void set_dsp(mppi::DspInterface&) override {}
	void set_msg_mgr_ptr(void*) override {}
	void* get_msg_mgr_ptr() const override { return nullptr; }
	void get_max_window_size(int& w, int& h) const override { w = 0; h = 0; }
	void get_window_size(int& w, int& h) const override { w = 0; h = 0; }
	int open(void*) override { return 0; }
	void close() override {}
	void set_param(int index, float val_norm, int flags) override { _write_arr.push_back({ index, val_norm, flags }); }
	void set_hidden_param(int, float) override {}
	void update_bank(mppi::BankManager const& bank) override { _bank_arr.push_back(bank); }
	void set_tempo(float bpm) override { _tempo_arr.push_back(bpm); }
	void set_control_top_layer_pic(int, int) override {}

	std::vector<Write> _write_arr;
	std::vector<mppi::BankManager> _bank_arr;
	std::vector<float> _tempo_arr;

private:
	PartCount& _count;
};

class TestPlugin : public mppi::Vst2Plugin
{
public:
	// The MIDI part comes last here so that it can be left out; the adapter takes it before the
	// bank.
	TestPlugin(mppi::vst2::HostCallback host, TestDsp* dsp_ptr, TestGui* gui_ptr, mppi::BankManager const& bank, mppi::MidiReceiverInterface* midi_ptr = nullptr)
	:	Vst2Plugin(host, dsp_ptr, gui_ptr, midi_ptr, bank, mppi::PluginInfo::make_fcc("BPLX"))
	{
	}
	// Done here because in the base destructor virtual calls no longer reach the overrides of this
	// class, and _base_dir would already be gone.
	~TestPlugin() override { restore(); }

	// Records the tempo and passes it no further.
	void request_tempo_gui_refresh_from_process(double tempo) override { _gui_tempo_arr.push_back(tempo); }

	std::vector<double> _gui_tempo_arr;

	std::string _base_dir;

protected:
	std::string do_get_plugin_dir() override { return _base_dir; }
};

// What the plug-in sends its host, in order.
struct HostCall
{
	int32_t opcode;
	int32_t index;
	float opt;
};

class RecordingHost
{
public:
	static intptr_t callback(mppi::vst2::AEffect* effect_ptr, int32_t opcode, int32_t index, intptr_t /*value*/, void* /*ptr*/, float opt)
	{
		// The user field must hold the address of the recorder. Calls made while it is null get 0
		// and leave no trace in the log.
		RecordingHost* const host_ptr = (effect_ptr != nullptr) ? static_cast<RecordingHost*>(effect_ptr->user) : nullptr;
		if (host_ptr == nullptr)
		{
			return 0;
		}
		host_ptr->_call_arr.push_back({ opcode, index, opt });
		// Other opcodes get 1, a non-zero answer, whether or not the recorder has any use for
		// them.
		return (opcode == mppi::vst2::HostOpcode_VERSION) ? 2400 : 1;
	}

	int count(int32_t opcode) const
	{
		int n = 0;
		for (auto const& c : _call_arr)
		{
			n += (c.opcode == opcode) ? 1 : 0;
		}
		return n;
	}

	std::vector<HostCall> _call_arr;
};

// The process clock, driven by hand.
class ManualClock
{
public:
	// Starts at 1000 seconds, and sets the time before the reader so that the first read already
	// sees it. Time and reader are static, so only one clock may exist at once.
	ManualClock() { _now_ns.store(1'000'000'000'000); brn::sys::ClockSource::set_reader(&read); }
	~ManualClock() { brn::sys::ClockSource::set_reader(nullptr); }
	// A copy would take the reader away at its end while the first clock is still in use.
	ManualClock(ManualClock const&) = delete;
	ManualClock& operator=(ManualClock const&) = delete;

	// Rounds to the nearest nanosecond, so 0.1 adds exactly 100000000 even if the product is
	// slightly off.
	void advance(double seconds) { _now_ns.fetch_add(int64_t(std::llround(seconds * 1e9))); }

private:
	static int64_t read() { return _now_ns.load(); }
	// Static because the reader is a plain function without an object, and atomic so that other
	// threads may read while a test advances it.
	static inline std::atomic<int64_t> _now_ns { 0 };
};

}  // namespace plx_test
