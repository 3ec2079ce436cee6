/*
 * Stores the input bytes as a preference value, then checks what a freshly initialised MorphDsp
 * makes of it. The value passes from one MorphDsp to the next through the key list at
 * get_pref_path(), so the order in run matters: raw store, load, store of the loaded number,
 * second load.
 */
#include "fuzz/Targets.h"

#include "sys/PersistentKeyList.h"

#include "lib/mppi/support/MorphDsp.h"

#include <cmath>
#include <string>

namespace plx_fuzz
{

namespace
{

constexpr float MIN_FREQ = 10000;
constexpr float MAX_FREQ = 30000;

float load_density()
{
	plx_test::MorphDsp dsp("FuzzMorph", 1, {}, {}, MIN_FREQ, MAX_FREQ);
	dsp.init_morpher();
	return dsp.get_param_change_freq();
}

// Any text stored as the morph density: read as a density within its
// bounds; stored again, it reads back the same.
void run(uint8_t const* data_ptr, size_t len)
{
	const std::string text(reinterpret_cast<char const*>(data_ptr), len);
	{
		plx_test::MorphDsp dsp("FuzzMorph", 1, {}, {}, MIN_FREQ, MAX_FREQ);
		sys::PersistentKeyList list(dsp.get_pref_path(), false);
		// Without a successful store, the load below would not be testing this text.
		if (list.set_key(mppi::PMorpherDspPart::KEY_QUALITY_0, text) != 0)
		{
			return;
		}
	}
	const float freq = load_density();
	// A NaN fails both comparisons, so it is caught here as well.
	require(freq >= MIN_FREQ && freq <= MAX_FREQ, "varnix quality: density within its bounds");
	{
		plx_test::MorphDsp dsp("FuzzMorph", 1, {}, {}, MIN_FREQ, MAX_FREQ);
		dsp.init_morpher();
		dsp.set_param_change_freq(freq);
	}
	require(load_density() == freq, "varnix quality: same density after store and load");
}

// What the part stores itself, and typed forms.
std::vector<Bytes> make_seeds()
{
	std::vector<Bytes> seeds;
	for (float freq : { 15000.5f, MIN_FREQ, MAX_FREQ })
	{
		plx_test::MorphDsp dsp("FuzzMorphSeed", 1, {}, {}, MIN_FREQ, MAX_FREQ);
		dsp.init_morpher();
		dsp.set_param_change_freq(freq);
		std::string txt;
		sys::PersistentKeyList list(dsp.get_pref_path(), false);
		if (list.get_key(mppi::PMorpherDspPart::KEY_QUALITY_0, txt) == 0)
		{
			seeds.push_back(to_bytes(txt.data(), txt.size()));
		}
	}
	seeds.push_back(to_bytes("1e4"));
	// Hexadecimal for 30000, which is MAX_FREQ; the seed above is MIN_FREQ in exponent form.
	seeds.push_back(to_bytes("0x7530"));
	return seeds;
}

}  // namespace

Target const varnix_quality { "varnix_quality", &run, &make_seeds };

}  // namespace plx_fuzz
