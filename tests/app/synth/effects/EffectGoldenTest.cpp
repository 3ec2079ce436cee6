// A fixed input through the bands in each of the eight routing layouts,
// rendered and compared with a committed reference WAV. Regenerate it after
// an intended change of sound with PLX_UPDATE_GOLDEN=1.
#include "app/synth/support/EngineHarness.h"
#include "TestPaths.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

using plx_test::EngineHarness;

constexpr long FRAMES = 512;
constexpr int NBR_LAYOUTS = 8;

// Settings that make every unit of every band audible: delays of 110 to 441
// samples (at 120 BPM), distinct filters, some distortion and dry/wet.
void set_up_bands(EngineHarness& eng)
{
	const struct { double dly, freq, type, dist_type, dist_lvl, wet; } band[4] =
	{
		{ 0.005, 3000, 4, 0.0, 0.3, 1.0 },
		{ 0.010, 1500, 4, 0.0, 0.0, 0.8 },
		{ 0.015, 5000, 4, 1.0, 0.5, 1.0 },
		{ 0.020, 800, 4, 0.5, 0.2, 0.6 },
	};
	for (int b = 0; b < 4; ++b)
	{
		const int first = 652 + 141 * b;
		eng.reg.use_param(first).set_val(band[b].dly);
		eng.reg.use_param(first + 14).set_val(band[b].type);
		eng.reg.use_param(first + 15).set_val(band[b].freq);
		eng.reg.use_param(first + 57).set_val(band[b].dist_type);
		eng.reg.use_param(first + 71).set_val(band[b].dist_lvl);
		eng.reg.use_param(first + 99).set_val(band[b].wet);
	}
}

// Band 1 gets a decaying 440 Hz burst with a little noise, band 3 a slower
// chirp; the other inputs stay silent.
std::vector<float> render(int layout)
{
	EngineHarness eng;
	eng.reg.use_param(649).set_val((layout >> 2) & 1);
	eng.reg.use_param(650).set_val((layout >> 1) & 1);
	eng.reg.use_param(651).set_val(layout & 1);
	set_up_bands(eng);
	// The effect section's own start: settings taken, fades from silence.
	eng.fx.update_time();
	eng.fx.clear_buffers();
	std::vector<float> out(FRAMES * 2);
	uint32_t seed = 12345;
	for (long pos = 0; pos < FRAMES; pos += 64)
	{
		eng.clear_rows();
		for (long j = 0; j < 64; ++j)
		{
			const long t = pos + j;
			seed = seed * 1664525u + 22695477u;
			const float noise = float(int32_t(seed) >> 8) * (1.0f / 8388608.0f);
			eng.row(7)[j] = 0.6f * std::exp(-t / 300.0f) * float(std::sin(t * 2 * M_PI * 440 / 44100)) + 0.02f * noise;
			eng.row(9)[j] = 0.4f * float(std::sin(t * t * 2e-5));
		}
		eng.run_fx(64);
		for (long j = 0; j < 64; ++j)
		{
			out[(pos + j) * 2] = eng.row(0)[j];
			out[(pos + j) * 2 + 1] = eng.row(1)[j];
		}
	}
	return out;
}

bool write_golden_wav(std::string const& path, std::vector<float> const& data)
{
	SF_INFO info {};
	info.samplerate = 44100;
	info.channels = 2;
	info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
	SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
	if (f == nullptr)
	{
		return false;
	}
	const sf_count_t frames = sf_count_t(data.size() / 2);
	const bool ok = (sf_writef_float(f, data.data(), frames) == frames);
	sf_close(f);
	return ok;
}

bool read_wav(std::string const& path, std::vector<float>& data)
{
	SF_INFO info {};
	SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
	if (f == nullptr)
	{
		return false;
	}
	data.assign(size_t(info.frames) * size_t(info.channels), 0.0f);
	const bool ok = (info.channels == 2 && sf_readf_float(f, data.data(), info.frames) == info.frames);
	sf_close(f);
	return ok;
}

TEST(EffectGoldenTest, EachRoutingRendersItsReference)
{
	std::vector<float> all;
	std::vector<std::vector<float> > per_layout;
	for (int layout = 0; layout < NBR_LAYOUTS; ++layout)
	{
		per_layout.push_back(render(layout));
		all.insert(all.end(), per_layout.back().begin(), per_layout.back().end());
	}
	// The layouts really differ, and the render is not silent.
	for (int a = 0; a < NBR_LAYOUTS; ++a)
	{
		for (int b = a + 1; b < NBR_LAYOUTS; ++b)
		{
			double diff = 0;
			for (size_t i = 0; i < per_layout[a].size(); ++i)
			{
				diff = std::max(diff, double(std::fabs(per_layout[a][i] - per_layout[b][i])));
			}
			EXPECT_GT(diff, 1e-3) << a << " " << b;
		}
	}
	// Deterministic: a second run gives the same samples.
	EXPECT_EQ(render(5), per_layout[5]);

	std::string const golden = std::string(PLX_SYNTH_GOLDEN_DIR) + "/effect_routing.wav";
	char const* const update = std::getenv("PLX_UPDATE_GOLDEN");
	if (update != nullptr && std::string(update) == "1")
	{
		ASSERT_TRUE(write_golden_wav(golden, all));
	}
	std::vector<float> ref;
	ASSERT_TRUE(read_wav(golden, ref)) << golden;
	ASSERT_EQ(ref.size(), all.size());
	// The reference was made by this code, so on one compiler it is matched
	// bit for bit. Another compiler or flags may fuse a multiply and an add
	// or order a sum differently: a few float steps per sample, grown a
	// little by the recursive filters, stay far below 1e-5 (100 dB under the
	// signal), while a wrong row, gain or one-sample shift moves samples by
	// far more.
	int nbr_bad = 0;
	for (size_t i = 0; i < all.size(); ++i)
	{
		if (! (std::fabs(all[i] - ref[i]) <= 1e-5f))
		{
			if (nbr_bad < 5)
			{
				ADD_FAILURE() << "layout " << i / (FRAMES * 2) << " frame " << (i % (FRAMES * 2)) / 2
					<< ": " << all[i] << " against " << ref[i];
			}
			++nbr_bad;
		}
	}
	EXPECT_EQ(nbr_bad, 0);
}

}  // namespace
