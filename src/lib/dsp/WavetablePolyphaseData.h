#pragma once

namespace dsp
{

// Polyphase table: 2^PHB phases of NT taps, stored phase after phase (tap k of
// phase p at p x NT + k). Plain data, filled by its owner.
template <int NT, int PHB, class T>
class WavetablePolyphaseData
{
public:
	typedef T DataType;

	static constexpr int NBR_TAPS = NT;
	static constexpr int PHASE_BITS = PHB;
	static constexpr int NBR_PHASES = 1 << PHB;
	static constexpr int TABLE_LEN = NBR_PHASES * NT;

	T* use_table() { return _table; }
	T const* use_table() const { return _table; }

	void set_sample(int phase, int tap, T val) { _table[phase * NT + tap] = val; }
	T get_sample(int phase, int tap) const { return _table[phase * NT + tap]; }

private:
	T _table[TABLE_LEN] = {};
};

}  // namespace dsp
