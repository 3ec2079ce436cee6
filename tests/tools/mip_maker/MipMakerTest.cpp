// The mip levels made when the plug-in is built, as the engine's loads read
// them: the same to the bit as the levels a load builds, for the very file
// they were made from only; and the bundles ship them for all their samples.

#include "MipMaker.h"

#include "synth/engine/SampleFactory.h"
#include "synth/engine/SampleLoadObj.h"
#include "synth/engine/SampleLoader.h"
#include "synth/engine/SplLevelIndex.h"
#include "synth/engine/SplLevelProfile.h"
#include "synth/engine/SplPathTweakerInterface.h"

#include "app/synth/support/SampleFixture.h"
#include "mppi/host/BankManager.h"

#include "dsp/SampleMipMapper.h"
#include "dsp/SplLoadObjInfo.h"
#include "dsp/SplMipFile.h"
#include "sys/FileOp.h"

#include "TestPaths.h"
#include "support/TempEnv.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// Every heap block comes filled with 0xBE bytes, so that a level sample no
// load wrote reads as -16706 rather than as a zero the system happened to give.
extern "C" char const* __asan_default_options()
{
	return "max_malloc_fill_size=2147483647";
}
#endif

namespace
{

typedef std::vector<uint8_t> Bytes;

class NoTweak : public SplPathTweakerInterface
{
	bool do_tweak_path(std::string&, int&) override { return false; }
};

// The same seed gives the same frames whatever the length.
void write_wav(std::string const& path, int nbr_chn, int nbr_frames, int seed, int format = SF_FORMAT_WAV)
{
	SF_INFO info {};
	info.samplerate = 44100;
	info.channels = nbr_chn;
	info.format = format | SF_FORMAT_PCM_16;
	SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
	ASSERT_NE(f, nullptr);
	std::vector<float> buf(size_t(nbr_frames) * size_t(nbr_chn));
	uint32_t r = uint32_t(seed);
	for (float& v : buf)
	{
		r = r * 1103515245u + 12345u;
		v = float(int((r >> 8) & 0xFFFF) - 32768) / 40000.0f;
	}
	sf_writef_float(f, buf.data(), nbr_frames);
	sf_close(f);
}

Bytes read_file(std::string const& path)
{
	std::ifstream in(path, std::ios::binary);
	return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(std::string const& path, Bytes const& bytes)
{
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out.write(reinterpret_cast<char const*>(bytes.data()), std::streamsize(bytes.size()));
}

// A load as the engine makes it; mip_dir empty: the levels are built.
std::unique_ptr<SampleLoadObj> load(std::string const& path, int chn, std::string const& mip_dir)
{
	static NoTweak tweaker;
	SampleFactory factory(tweaker);
	factory.set_mip_dir(mip_dir);
	dsp::SplLoadObjInfo info;
	info.set_info(1, sys::FileOp::conv_path_sys_to_port(path).c_str(), chn);
	std::unique_ptr<SampleLoadObj> obj(static_cast<SampleLoadObj*>(factory.create(info)));
	obj->load();
	return obj;
}

// Every readable sample of every level, guards included.
std::vector<short> levels_of(SampleLoadObj const& obj)
{
	std::vector<short> out;
	SplSampleData const& d = obj.use_sample_data();
	for (int k = 0; k < SplSampleData::NBR_TABLES; ++k)
	{
		out.insert(out.end(), d._table_arr[k] - SplSampleData::UNROLL_PRE,
		           d._table_arr[k] + d._len_arr[k] + SplSampleData::UNROLL_POST);
	}
	return out;
}

// The levels built straight into storage cleared beforehand: where a load
// leaves a sample unset, the two differ (under the sanitizer's filled heap).
std::vector<short> levels_built_over_silence(std::string const& path, int chn)
{
	SampleLoader loader;
	loader.set_info(sys::FileOp::conv_path_sys_to_port(path).c_str(), chn);
	EXPECT_TRUE(loader.is_opened_correctly());
	SplSampleMonoData data { SampleLoadObj::MARGIN, SampleLoadObj::MARGIN };
	data.init(long(loader.get_len()));
	SplSampleData& d = data.use_sample_data();
	for (int k = 0; k < SplSampleData::NBR_TABLES; ++k)
	{
		std::fill(d._table_arr[k] - SplSampleData::UNROLL_PRE, d._table_arr[k] + d._len_arr[k] + SplSampleData::UNROLL_POST, short(0));
	}
	dsp::SampleMipMapper<SplSampleData> mapper;
	EXPECT_EQ(0, mapper.build_mipmaps(d, loader));
	std::vector<short> out;
	for (int k = 0; k < SplSampleData::NBR_TABLES; ++k)
	{
		out.insert(out.end(), d._table_arr[k] - SplSampleData::UNROLL_PRE,
		           d._table_arr[k] + d._len_arr[k] + SplSampleData::UNROLL_POST);
	}
	return out;
}

// Exactly the same numbers, over the whole and at places, heard or not.
void expect_same_profile(SplLevelProfile const& a, SplLevelProfile const& b)
{
	for (double speed : { 0.5, 1.0, 2.0 })
	{
		for (double pos : { -1.0, 0.0, 0.37, 0.99 })
		{
			EXPECT_EQ(a.get_heard_power_under(1e9, speed, pos), b.get_heard_power_under(1e9, speed, pos));
			EXPECT_EQ(a.get_power_under(2000 * speed, pos), b.get_power_under(2000 * speed, pos));
			EXPECT_EQ(a.get_power_under(300 * speed, pos), b.get_power_under(300 * speed, pos));
		}
	}
}

class MipMakerTest : public testing::Test
{
public:
	std::string sample(std::string const& name) const { return _dir.file(name); }
	std::string mips_dir() const { return _dir.file("mips"); }
	std::string mips_of(std::string const& name) const { return mips_dir() + "/" + name + dsp::SplMipFile::EXTENSION; }

public:
	void make(std::string const& name)
	{
		std::filesystem::create_directories(mips_dir());
		std::string err;
		ASSERT_EQ(0, mip_maker::write_mip_file(sample(name), mips_of(name), err)) << err;
	}

protected:
	// Loaded both ways: shipped levels read, and built.
	void expect_same_as_built(std::string const& name, int chn, bool shipped_flag)
	{
		SCOPED_TRACE(name + " channel " + std::to_string(chn));
		const auto read_obj = load(sample(name), chn, mips_dir());
		const auto built_obj = load(sample(name), chn, "");
		ASSERT_EQ(read_obj->get_state(), basic::BkgLoadObjInterface::State_AVAILABLE);
		ASSERT_EQ(built_obj->get_state(), basic::BkgLoadObjInterface::State_AVAILABLE);
		EXPECT_EQ(read_obj->is_read_shipped(), shipped_flag);
		EXPECT_FALSE(built_obj->is_read_shipped());
		EXPECT_EQ(read_obj->get_len(), built_obj->get_len());
		EXPECT_EQ(read_obj->get_sample_freq(), built_obj->get_sample_freq());
		EXPECT_TRUE(levels_of(*read_obj) == levels_of(*built_obj));
		EXPECT_TRUE(levels_of(*built_obj) == levels_built_over_silence(sample(name), chn));
		// Taken from the sums kept beside the levels, or made from the levels.
		expect_same_profile(read_obj->use_level_profile(), built_obj->use_level_profile());
	}

	plx_test::TempDir _dir;
};

TEST_F(MipMakerTest, shipped_levels_are_those_a_load_builds)
{
	// Short samples share one buffer for their levels, long ones have one each.
	write_wav(sample("mono.wav"), 1, 700, 1);
	write_wav(sample("stereo.wav"), 2, 40000, 2);
	make("mono.wav");
	make("stereo.wav");
	expect_same_as_built("mono.wav", 0, true);
	// The loader keeps the only channel of a mono file whatever is asked.
	expect_same_as_built("mono.wav", 1, true);
	expect_same_as_built("stereo.wav", 0, true);
	expect_same_as_built("stereo.wav", 1, true);
	EXPECT_NE(levels_of(*load(sample("stereo.wav"), 0, mips_dir())), levels_of(*load(sample("stereo.wav"), 1, mips_dir())));
}

// Whatever does not fit builds its levels, and they are the same as ever.
TEST_F(MipMakerTest, a_changed_sample_or_a_damaged_file_builds_its_levels)
{
	struct Case
	{
		char const* what;
		std::function<void (MipMakerTest&)> spoil;
	};
	const Case case_arr[] = {
		{ "the sample changed, same size", [] (MipMakerTest& t) { write_wav(t.sample("s.wav"), 2, 900, 7); } },
		{ "the sample grew", [] (MipMakerTest& t) { write_wav(t.sample("s.wav"), 2, 901, 5); } },
		{ "the levels of another sample", [] (MipMakerTest& t) {
			write_wav(t.sample("other.wav"), 2, 900, 9);
			std::string err;
			mip_maker::write_mip_file(t.sample("other.wav"), t.mips_of("s.wav"), err); } },
		{ "cut short", [] (MipMakerTest& t) {
			Bytes b = read_file(t.mips_of("s.wav"));
			b.resize(b.size() - 2);
			write_file(t.mips_of("s.wav"), b); } },
		{ "not a file of levels", [] (MipMakerTest& t) { write_file(t.mips_of("s.wav"), Bytes(100, 'x')); } },
	};
	for (Case const& c : case_arr)
	{
		SCOPED_TRACE(c.what);
		write_wav(sample("s.wav"), 2, 900, 5);
		make("s.wav");
		c.spoil(*this);
		expect_same_as_built("s.wav", 1, false);
	}
	std::filesystem::remove(mips_of("s.wav"));
	expect_same_as_built("s.wav", 0, false);
}

// A file cut short plays the frames it still holds, levels and guards made of
// them alone, or is not played at all: no level sample is left unset. Its
// shipped levels, made from the whole file, no longer serve it.
TEST_F(MipMakerTest, a_sample_file_cut_short_plays_what_it_holds_or_nothing)
{
	struct Case
	{
		char const* what;
		int format;
		int frames_left;  // 0: the load fails
	};
	const Case case_arr[] = {
		// The data chunk still announces 40000 frames.
		{ "wave cut in half", SF_FORMAT_WAV, 19994 },
		{ "wave cut inside its last frame", SF_FORMAT_WAV, 39999 },
		{ "aiff cut in half", SF_FORMAT_AIFF, 19993 },
		// Its header announces every frame; the decoder stops before.
		{ "flac cut in half", SF_FORMAT_FLAC, 0 },
		{ "flac cut by one byte", SF_FORMAT_FLAC, 0 },
	};
	for (Case const& c : case_arr)
	{
		SCOPED_TRACE(c.what);
		write_wav(sample("s.snd"), 2, 40000, 5, c.format);
		make("s.snd");
		Bytes b = read_file(sample("s.snd"));
		b.resize((std::string(c.what).find("half") != std::string::npos) ? b.size() / 2 : b.size() - 1);
		write_file(sample("s.snd"), b);
		for (int chn = 0; chn < 2; ++chn)
		{
			const auto obj = load(sample("s.snd"), chn, mips_dir());
			if (c.frames_left == 0)
			{
				EXPECT_EQ(obj->get_state(), basic::BkgLoadObjInterface::State_FAILED);
				EXPECT_NE(obj->get_load_result(), 0);
				continue;
			}
			ASSERT_EQ(obj->get_state(), basic::BkgLoadObjInterface::State_AVAILABLE);
			EXPECT_FALSE(obj->is_read_shipped());
			EXPECT_EQ(obj->get_len(), c.frames_left);
			write_wav(sample("whole.wav"), 2, c.frames_left, 5);
			EXPECT_TRUE(levels_of(*obj) == levels_built_over_silence(sample("whole.wav"), chn)) << chn;
		}
	}
}

TEST_F(MipMakerTest, a_file_the_loader_refuses_gets_no_levels)
{
	write_file(sample("text.wav"), Bytes(300, 'a'));
	Bytes out;
	std::string err;
	EXPECT_NE(0, mip_maker::encode_mip_file(sample("text.wav"), out, err));
	EXPECT_NE(err.find("text.wav"), std::string::npos);
	EXPECT_NE(0, mip_maker::encode_mip_file(sample("none.wav"), out, err));
}

// The build makes them from the samples it ships: they stay the levels the
// loader makes of those samples, in both editions.
// A bank's samples weighed from their shipped levels, before any is loaded:
// the same numbers as their loads give, of the channel each program's entry
// takes; a sample without shipped levels gets no entry.
TEST_F(MipMakerTest, the_level_index_weighs_a_bank_sample_as_its_load_does)
{
	write_wav(sample("mono.wav"), 1, 700, 1);
	write_wav(sample("stereo.wav"), 2, 40000, 2);
	write_wav(sample("unshipped.wav"), 1, 900, 3);
	make("mono.wav");
	make("stereo.wav");
	mppi::BankManager bank;
	bank.set_nbr_prog(2);
	plx_test::set_program_samples(bank, 0, 7, plx_test::to_port(sample("stereo.wav")), 9, plx_test::to_port(sample("mono.wav")));
	plx_test::set_program_samples(bank, 1, 11, plx_test::to_port(sample("unshipped.wav")), 8, plx_test::to_port(sample("stereo.wav")));
	SplLevelIndex index;
	index.add_bank(bank, mips_dir());
	EXPECT_EQ(index.get_nbr_entries(), 3);
	EXPECT_EQ(index.find(11), nullptr);
	struct Case
	{
		long _key;
		char const* _name;
		int _chn;
	};
	for (Case const& c : { Case { 7, "stereo.wav", 0 }, Case { 8, "stereo.wav", 1 }, Case { 9, "mono.wav", 1 } })
	{
		SCOPED_TRACE(c._name + std::string(" channel ") + std::to_string(c._chn));
		SplLevelProfile const* indexed_ptr = index.find(c._key);
		ASSERT_NE(indexed_ptr, nullptr);
		const auto obj = load(sample(c._name), c._chn, mips_dir());
		ASSERT_EQ(obj->get_state(), basic::BkgLoadObjInterface::State_AVAILABLE);
		expect_same_profile(*indexed_ptr, obj->use_level_profile());
		// And as a load that builds the levels weighs it.
		expect_same_profile(*indexed_ptr, load(sample(c._name), c._chn, "")->use_level_profile());
	}
	// The same bank again adds nothing.
	index.add_bank(bank, mips_dir());
	EXPECT_EQ(index.get_nbr_entries(), 3);
}

TEST(MipMakerBundles, both_bundles_ship_the_levels_of_every_sample)
{
	for (std::string const& bundle : { std::string(PLX_BUNDLE), std::string(PLX_BUNDLE2) })
	{
		SCOPED_TRACE(bundle);
		const std::filesystem::path res = std::filesystem::path(bundle) / "Contents" / "Resources";
		int nbr = 0;
		for (auto const& entry : std::filesystem::directory_iterator(res / "samples"))
		{
			const std::string name = entry.path().filename().string();
			SCOPED_TRACE(name);
			Bytes made;
			std::string err;
			ASSERT_EQ(0, mip_maker::encode_mip_file(entry.path().string(), made, err)) << err;
			EXPECT_TRUE(read_file((res / "mips" / (name + dsp::SplMipFile::EXTENSION)).string()) == made);
			++nbr;
		}
		EXPECT_GT(nbr, 0);
	}
}

}  // namespace
