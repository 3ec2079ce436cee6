// The engine differences of the two editions, each as its entry point builds
// the DSP root: the Varnix keyboard's starting octave, the tempo's text and
// which band detectors the editor's switch drives.
#include "synth/effects/Effect.h"
#include "synth/params/ParamTempo.h"
#include "synth/edition2/plugin/EngineEditionCompact.h"

#include "mppi/varnix/VarnParamMgr.h"

#include "app/synth/support/DspRootFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{

struct EditionCase
{
	const char* label;
	EngineEdition const& edition;
	double offset;
	const char* offset_txt;
	const char* tempo_120;
	const char* tempo_60;
	bool band_input;
};

const EngineEdition first_edition;

const EditionCase edition_cases[] = {
	{ "first", first_edition, 1, "Octave 2", "120.00", "60.00", true },
	{ "compact", ENGINE_EDITION_COMPACT, 3, "Octave 4", "120.000", "60.000", false },
};

std::string print(mppi::NormalizedParamInterface const& param, double val, long len = 64)
{
	char txt_0[64];
	param.print_val(txt_0, len, val);
	return txt_0;
}

// As a host shows a value: unit, then the parameter's text.
std::string shown(mppi::NormalizedParamInterface const& param)
{
	char unit_0[64];
	char txt_0[64];
	param.get_unit(unit_0, sizeof(unit_0));
	param.print_val(txt_0, sizeof(txt_0));
	return std::string(unit_0) + " " + txt_0;
}

TEST(EngineEditionTest, each_edition_starts_its_varnix_offset_and_prints_its_tempo)
{
	for (EditionCase const& c : edition_cases)
	{
		SCOPED_TRACE(c.label);
		plx_test::DspRootFixture f(44100, true, c.edition);
		ASSERT_EQ(f.init_ret, 0);
		mppi::NormalizedParamInterface const& offset = *f.dsp->use_param_mgr()->use_param(mppi::VarnParamMgr::Param_OFFSET);
		EXPECT_EQ(offset.get_val(), c.offset);
		EXPECT_EQ(shown(offset), c.offset_txt);

		mppi::NormalizedParamInterface const& tempo = f.dsp->get_param_ref(0);
		EXPECT_EQ(tempo.get_val(), 120.0);
		EXPECT_EQ(print(tempo, 120), c.tempo_120);
		EXPECT_EQ(print(tempo, 60), c.tempo_60);
		EXPECT_EQ(f.dsp->use_edition()._band_input_detection_flag, c.band_input);
	}
}

TEST(EngineEditionTest, the_compact_entry_points_root_carries_the_compact_values)
{
	const std::unique_ptr<JXVarnixDsp> dsp(new JXVarnixDspCompact);
	EXPECT_EQ(dsp->use_edition()._varn_key_offset, 3);
	EXPECT_STREQ(dsp->use_edition()._tempo_format_0, "%.3f");
	EXPECT_FALSE(dsp->use_edition()._band_input_detection_flag);
	const JXVarnixDsp first;
	EXPECT_EQ(first.use_edition()._varn_key_offset, 1);
	EXPECT_STREQ(first.use_edition()._tempo_format_0, "%.2f");
	EXPECT_TRUE(first.use_edition()._band_input_detection_flag);
}

TEST(EngineEditionTest, the_compact_tempo_text_keeps_to_seven_characters_and_the_buffer)
{
	const ParamTempo tempo(ENGINE_EDITION_COMPACT._tempo_format_0);
	struct Case { double bpm; long len; const char* txt; };
	const Case cases[] = {
		{ 240, 64, "240.000" },
		{ 100.125, 64, "100.125" },
		// Beyond the parameter's range only the cut keeps the text short.
		{ 1234.5, 64, "1234.50" },
		{ 120, 4, "120" },
		{ 120, 1, "" },
	};
	for (Case const& c : cases)
	{
		EXPECT_EQ(print(tempo, c.bpm, c.len), c.txt) << c.bpm << " " << c.len;
	}
	// No room at all: the buffer is left as it was.
	for (long len : { 0L, -1L })
	{
		char txt_0[8] = "keep";
		tempo.print_val(txt_0, len, 120.0);
		EXPECT_STREQ(txt_0, "keep") << len;
	}
}

}  // namespace
