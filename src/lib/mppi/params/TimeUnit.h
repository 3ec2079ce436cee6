#pragma once

#include <atomic>

namespace mppi
{

// The time unit the user chose, with the current tempo. A small value copied
// wherever times are shown or typed; the DSP part owns the shared one.
// Time printers take a number of characters: buf holds len + 1 bytes.
// The tempo is set by the host, the editor or a program while the audio
// thread converts with it: it is one atomic word.
class TimeUnit
{
public:
	enum UnitType
	{
		UnitType_S = 0,
		UnitType_BEAT = 1,
		UnitType_MS = 2,

		UnitType_NBR_ELT
	};

	// Unit of the plain value kept by a time parameter.
	enum BasicUnitType
	{
		BasicUnitType_S = 0,
		BasicUnitType_BEAT = 1,
		BasicUnitType_MS = 2
	};

	static const char* const UNIT_TXT_0[UnitType_NBR_ELT];

	TimeUnit() = default;
	TimeUnit(TimeUnit const& other) : _unit(other._unit), _tempo(other.get_tempo()) {}
	TimeUnit& operator=(TimeUnit const& other)
	{
		_unit = other._unit;
		set_tempo(other.get_tempo());
		return *this;
	}

	UnitType get_unit() const { return _unit; }
	void set_unit(UnitType unit) { _unit = unit; }
	const char* get_unit_txt_0() const { return UNIT_TXT_0[_unit]; }
	// The tempo divides: callers pass a positive one.
	void set_tempo(double bpm) { _tempo.store(bpm, std::memory_order_relaxed); }
	double get_tempo() const { return _tempo.load(std::memory_order_relaxed); }

	double convert_time_to_beats(double sec) const { return sec * get_tempo() / 60; }
	double convert_beats_to_time(double beats) const { return beats * 60 / get_tempo(); }
	// The number shown in the current unit.
	double convert_time(double sec) const;

	void print_time(char* buf, double sec, int len) const;
	// 1 1/2, 3/4, 2: the closest fraction whose digits fit in len characters.
	static void print_beat_fraction(char* buf, double beats, int len);

	// Seconds. A text naming its unit ("ms", "s", "beat") is read in that unit,
	// any other in the current unit.
	double scan_time(const char* txt, bool& ok) const;
	// Each returns seconds and clears ok on failure, never sets it.
	double scan_time_s(const char* txt, bool& ok) const;
	double scan_time_ms(const char* txt, bool& ok) const;
	double scan_time_beats(const char* txt, bool& ok) const;

private:
	UnitType _unit = UnitType_MS;
	std::atomic<double> _tempo { 120.0 };
};

}  // namespace mppi
