#pragma once

#include "mppi/host/NotifierInterface.h"

#include <atomic>

namespace mppi
{

// Description of one automatable value. The value is kept twice, plain (in the
// parameter's own unit) and normalized (0..1, the form of the host, programs and
// controls); each write stores one and derives the other. Values that are not
// finite are made safe here; the rest is clamped by the concrete classes, and
// values from outside are clamped where they enter (clean_norm).
//
// Text: get_name, get_unit and do_print_val take the buffer size, terminator
// included, and cut. Parsers report success only through ok, which the fronts
// clear first; on failure the caller keeps its value.
class NormalizedParamInterface : public NotifierInterface
{
public:
	enum RangeType
	{
		RangeType_CONTINUOUS = 0,
		// Plain values are the integers between denormalize_val(0) and (1).
		RangeType_STEPPED = 1
	};

	NormalizedParamInterface() = default;
	~NormalizedParamInterface() override = default;

	// Neither calls do_set_val nor notifies.
	virtual void init(double default_val, int automation_level);
	virtual void get_name(char* buf, long len) const = 0;
	virtual void get_unit(char* buf, long len) const = 0;
	virtual int get_range_type() const { return RangeType_CONTINUOUS; }
	virtual bool is_morphable() const { return true; }
	virtual double denormalize_val(float norm) const = 0;
	virtual float normalize_val(double val) const = 0;

	// A normalized value from outside made safe: NaN gives 0, the rest is
	// clamped to 0..1.
	static float clean_norm(float norm);

	// Both call do_set_val then notify the observer, even for an unchanged value.
	void set_val(double val);
	void set_norm_val(float norm);
	double get_val() const { return _val.load(std::memory_order_relaxed); }
	float get_norm_val() const { return _norm_val.load(std::memory_order_relaxed); }
	// The normalized value that init gave; the editor's reset target.
	float get_norm_default() const { return _norm_default; }
	// voice is an engine voice index, or -1 for the voice-independent value.
	double get_mod_val(int voice) const { return do_get_mod_val(voice); }
	float get_mod(int voice) const { return do_get_mod(voice); }
	// Text of the current plain value, without unit.
	void print_val(char* buf, long len) const { do_print_val(buf, len, get_val()); }
	// Text of any plain value, the parameter unchanged.
	void print_val(char* buf, long len, double val) const { do_print_val(buf, len, val); }
	double scan_val(const char* txt, bool& ok) const;
	int get_automation_level() const { return _automation_level; }
	// Grows with every write of the value or of its MIDI modulation, so a
	// reader that saw the same count can skip reading them again. Written
	// after the values (release), read before them (acquire).
	unsigned int get_change_count() const { return _change_cnt.load(std::memory_order_acquire); }

protected:
	// What every init does; callable by init overloads that must not go
	// through the virtual init.
	void init_base(double default_val, int automation_level);
	// Written only by the MIDI modulation layer, which marks the change once
	// what it derives from the modulation is stored too.
	void set_mod(float mod) { _mod.store(mod, std::memory_order_relaxed); }
	void mark_changed() { _change_cnt.fetch_add(1, std::memory_order_release); }

	virtual void do_set_val() {}
	virtual double do_get_mod_val(int voice) const;
	virtual float do_get_mod(int voice) const;

private:
	virtual void do_print_val(char* buf, long len, double val) const = 0;
	virtual double do_scan_val(const char* txt, bool& ok) const = 0;

	// Written by any thread that sets the parameter and read whole by the
	// audio thread: each is one atomic word.
	std::atomic<double> _val { 0.0 };
	std::atomic<float> _norm_val { 0.0f };
	int _automation_level = -1;
	// Written by the MIDI modulation layer while other threads read it.
	std::atomic<float> _mod { 0.0f };
	float _norm_default = 0.0f;
	std::atomic<unsigned int> _change_cnt { 0 };
};

}  // namespace mppi
