#include "synth/effects/Effect.h"
#include "synth/presets/JxvPreset.h"
#include "synth/presets/JxvPresetCodec.h"
#include "synth/presets/StateChunk.h"
#include "synth/varnix/JxvVarnAlgoMgr.h"
#include "mppi/hidden/HPMainMgr.h"
#include "synth/effects/MixStage.h"
#include "synth/params/ParamTempo.h"
#include "synth/engine/SynthCore.h"

#include "basic/LockFreeBuffer.h"
#include "mppi/modulation/LfoParamBase.h"

#include "app/synth/support/DspRootFixture.h"
#include "app/synth/support/SampleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

using plx_test::DspRootFixture;

namespace
{

std::string param_name(JXVarnixDsp& dsp, int index)
{
	char name_0[256];
	dsp.get_param_ref(index).get_name(name_0, sizeof(name_0));
	return name_0;
}

double peak(std::vector<float> const& v, size_t beg, size_t end)
{
	double p = 0;
	for (size_t i = beg; i < end; ++i)
	{
		p = std::max(p, double(std::fabs(v[i])));
	}
	return p;
}

bool all_finite(std::vector<float> const& v)
{
	for (float x : v)
	{
		if (! std::isfinite(x))
		{
			return false;
		}
	}
	return true;
}

class OtherBkg : public mppi::BkgInterface
{
protected:
	void do_process() override {}
	mppi::DspInterface* do_get_dsp() const override { return nullptr; }
	void do_set_dsp(mppi::DspInterface&) override {}
};

}  // namespace

TEST(JXVarnixDspInit, registers_the_1216_host_parameters_in_section_order)
{
	DspRootFixture f;
	ASSERT_EQ(f.init_ret, 0);
	EXPECT_EQ(f.dsp->get_nbr_param(), 1216);
	EXPECT_EQ(f.dsp->get_next_param_id(), 1216);
	EXPECT_EQ(param_name(*f.dsp, 0), "Tempo");
	EXPECT_NE(dynamic_cast<ParamTempo*>(&f.dsp->get_param_ref(0)), nullptr);
	// Each section starts where the previous one ended.
	EXPECT_EQ(SynthCore::PARAM_BEG, 1);
	EXPECT_EQ(SynthCore::PARAM_END, 406);
	EXPECT_EQ(f.dsp->get_param_ref(1215).get_automation_level() >= -1, true);
	EXPECT_EQ(f.host._nbr_start, 1);
	// Varnix manager, channel filter, meta-patch filter, parameter control,
	// trigger velocity, synth core.
	EXPECT_EQ(f.dsp->use_midi_queue().get_nbr_receivers(), 6);
	// Polyphony, the second master volume and the five Varnix settings come
	// before the parameter control's hidden parameters.
	EXPECT_GT(f.dsp->use_hp_main_mgr().get_nbr_param(), JXVarnixDsp::HiddenParam_MORPH_TIME);
	EXPECT_NE(f.dsp->use_varn_algo_mgr(), nullptr);
	EXPECT_NE(f.dsp->use_param_mgr(), nullptr);
	EXPECT_EQ(f.dsp->use_bank().get_nbr_prog(), StateChunk::NBR_PROG);
	// The registry maps every modulated parameter of the stages.
	EXPECT_NE(f.dsp->get_jxv_param(&f.dsp->get_param_ref(1)), nullptr);
	EXPECT_EQ(f.dsp->get_jxv_param(&f.dsp->get_param_ref(0)), nullptr);
}

TEST(JXVarnixDspInit, a_missing_default_bank_fails_before_any_midi_receiver)
{
	DspRootFixture f(44100, false);
	sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_NONE);
	EXPECT_EQ(f.dsp->init(), -1);
	EXPECT_EQ(f.dsp->use_midi_queue().get_nbr_receivers(), 0);
	sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_BUNDLE_INDIVIDUAL_FILES);
}

TEST(JXVarnixDspInit, a_failing_host_init_is_returned)
{
	DspRootFixture f(44100, false);
	f.host._init_ret = -7;
	EXPECT_EQ(f.dsp->init(), -7);
}

TEST(JXVarnixDspInit, only_the_synthesizer_background_part_is_accepted)
{
	JXVarnixDsp dsp;
	OtherBkg other;
	EXPECT_THROW(dsp.set_bkg(other), std::bad_cast);
	EXPECT_EQ(dsp.get_bkg(), nullptr);
}

TEST(JXVarnixDspSlots, properties_pins_and_identity)
{
	DspRootFixture f;
	struct Case { const char* name; double val; };
	for (Case const& c : { Case { "can_mono", 1.0 }, Case { "can_scaled_val", 0.0 }, Case { "plugin_version", 1.3 },
	                       Case { "hide_parameters", 1.0 }, Case { "can_tempo", 0.0 }, Case { "", 0.0 } })
	{
		EXPECT_DOUBLE_EQ(f.dsp->get_property(c.name), c.val) << c.name;
	}
	EXPECT_EQ(f.dsp->get_string_property("plugin_name"), "Plexivo");
	EXPECT_EQ(f.dsp->get_string_property("manufacturer"), "Brantel");
	EXPECT_EQ(f.dsp->get_string_property("plugin_category"), "instrument");
	EXPECT_EQ(f.dsp->get_string_property("vendor"), "");
	EXPECT_EQ(f.dsp->get_nbr_in_pin(), 0);
	EXPECT_EQ(f.dsp->get_nbr_out_pin(), 1);
	mppi::PinProperty const& out = f.dsp->get_output_pin_prop(3);
	EXPECT_EQ(out.get_name(), "Output");
	ASSERT_EQ(out.get_nbr_chn(), 2);
	EXPECT_EQ(out.get_chn_name(0), "Left output");
	EXPECT_EQ(out.get_chn_name(1), "Right output");
	EXPECT_EQ(f.dsp->get_min_sample_freq(), 42000);
	EXPECT_EQ(f.dsp->get_max_sample_freq(), 384000);
	EXPECT_EQ(f.dsp->get_serializer(), static_cast<basic::SerializableInterface*>(f.dsp.get()));
	EXPECT_EQ(f.dsp->get_object_size(), StateChunk::get_max_size());
}

TEST(JXVarnixDspSlots, host_tempos_fold_into_60_to_240_and_bad_tempos_are_ignored)
{
	DspRootFixture f;
	struct Case { float in; double out; };
	for (Case const& c : { Case { 30, 60 }, Case { 60, 60 }, Case { 240, 240 }, Case { 250, 125 },
	                       Case { 1000, 125 }, Case { 7.5f, 60 }, Case { 500, 125 } })
	{
		f.dsp->set_tempo(c.in);
		EXPECT_DOUBLE_EQ(f.dsp->get_time_unit().get_tempo(), c.out) << c.in;
		EXPECT_NEAR(f.dsp->get_param_ref(0).get_val(), c.out, 1e-4) << c.in;
	}
	f.dsp->set_tempo(90);
	for (float bad : { 0.0f, -30.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
	                   -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min() * 0.0f })
	{
		f.dsp->set_tempo(bad);
		EXPECT_DOUBLE_EQ(f.dsp->get_time_unit().get_tempo(), 90.0);
	}
}

TEST(JXVarnixDspSlots, without_host_tempo_the_parameter_keeps_its_own_tempo)
{
	DspRootFixture f;
	f.host._can_tempo = 0.0;
	f.dsp->set_tempo(90);
	EXPECT_DOUBLE_EQ(f.dsp->get_param_ref(0).get_val(), 120.0);
	EXPECT_DOUBLE_EQ(f.dsp->get_time_unit().get_tempo(), 120.0);
}

TEST(JXVarnixDspSlots, lfo_phase_controls_start_at_1216)
{
	// The phase is taken at the next tick, which starts a cell of the
	// 64-sample grid.
	DspRootFixture f;
	ASSERT_GT(f.dsp->get_nbr_lfo(), 0);
	mppi::LfoParamBase& lfo = f.dsp->use_lfo(0);
	std::vector<float> out;
	f.render(out, 64);
	struct Case { int id; float val; double phase; };
	for (Case const& c : { Case { 1216, 0.5f, 0.5 }, Case { 1215, 0.25f, 0.5 }, Case { 1216, 1.0f, 0.0 },
	                       Case { 1216, 0.75f, 0.75 }, Case { 1216 + f.dsp->get_nbr_lfo(), 0.1f, 0.75 } })
	{
		f.dsp->send_scalar_msg(c.id, c.val);
		// Not before the next cell.
		f.render(out, 63);
		const double before = lfo.get_cur_phase();
		f.render(out, 1);
		EXPECT_NEAR(lfo.get_cur_phase(), c.phase, 1e-2) << c.id << " " << c.val << " " << before;
	}
}

TEST(JXVarnixDspSlots, update_bank_with_nothing_posted_changes_nothing)
{
	DspRootFixture f;
	basic::LockFreeBuffer<mppi::BankManager> buffer;
	mppi::BankManager other;
	buffer.fill(other);
	buffer.mark_as_read();
	f.dsp->update_bank(buffer);
	EXPECT_EQ(f.dsp->use_bank().get_nbr_prog(), StateChunk::NBR_PROG);
	buffer.write(other);
	f.dsp->update_bank(buffer);
	EXPECT_EQ(f.dsp->use_bank().get_nbr_prog(), 1);
}

// Block processing ///////////////////////////////////////////////////////////

TEST(JXVarnixDspBlock, sub_blocks_are_cut_at_event_stamps)
{
	DspRootFixture a;
	DspRootFixture b;
	std::vector<float> out_a;
	std::vector<float> out_b;
	a.note_on(10, 60);
	b.note_on(10, 60);
	b.note_on(150, 67);
	a.render(out_a, 200);
	b.render(out_b, 200);
	// Nothing before the first note; both play it from sample 10 on, the
	// same up to rounding: the cut moves the tiny offset that keeps the
	// filters out of denormals from the middle of one sub-block to the
	// middle of another.
	EXPECT_LT(peak(out_a, 0, 10), 1e-6);
	EXPECT_GT(peak(out_a, 10, 150), 1e-3);
	for (size_t i = 0; i < 150; ++i)
	{
		ASSERT_NEAR(out_a[i], out_b[i], 1e-8) << i;
		ASSERT_NEAR(out_a[200 + i], out_b[200 + i], 1e-8) << i;
	}
	bool differ = false;
	for (size_t i = 150; i < 200; ++i)
	{
		differ = differ || out_a[i] != out_b[i];
	}
	EXPECT_TRUE(differ);
}

// A zone key acts at the next tick of the grid: the span it falls in goes
// on, where a note, which plays from its sample, starts a new one.
TEST(JXVarnixDspBlock, a_zone_key_inside_a_span_leaves_it_running)
{
	for (bool zone_flag : { true, false })
	{
		SCOPED_TRACE(zone_flag ? "zone key" : "note");
		DspRootFixture f;
		std::vector<float> out;
		f.note_on(0, 60);
		f.render(out, 8);
		JxvVarnAlgoMgr& mgr = *f.dsp->use_varn_algo_mgr();
		ASSERT_TRUE(mgr.do_get_activity());
		const int key = zone_flag ? mgr.do_get_base_key() + 4 : 72;
		const uint32_t before = f.dsp->use_synth_core().get_span_cnt();
		// As the MIDI input sends a key: the note, then its channel command.
		f.note_on(2, key);
		f.dsp->send_midi_chn_cmd(0, 9, key, 127);
		f.render(out, 56);
		EXPECT_EQ(f.dsp->use_synth_core().get_span_cnt() - before, zone_flag ? 0u : 1u);
		f.render(out, 8);
		EXPECT_EQ(f.dsp->use_synth_core().get_span_cnt() - before, zone_flag ? 1u : 2u);
	}
}

TEST(JXVarnixDspBlock, a_block_renders_as_sub_blocks_of_at_most_64)
{
	// 200 samples in one call and as 64, 64, 64, 8 give the same audio.
	DspRootFixture a;
	DspRootFixture b;
	a.note_on(0, 64);
	b.note_on(0, 64);
	std::vector<float> out_a;
	a.render(out_a, 200);
	std::vector<float> out_b(400);
	long pos = 0;
	for (long len : { 64L, 64L, 64L, 8L })
	{
		std::vector<float> part;
		b.render(part, len);
		std::copy(part.begin(), part.begin() + len, out_b.begin() + pos);
		std::copy(part.begin() + len, part.end(), out_b.begin() + 200 + pos);
		pos += len;
	}
	EXPECT_GT(peak(out_a, 0, 200), 0.0);
	EXPECT_EQ(out_a, out_b);
}

// The engine's cells rendered in parts where the host's blocks end inside
// them. Its shared noise generator fills one channel, then the other: each
// part takes the draws of the cell in one block, so stereo noise, and every
// note after it, sounds as at block 64.
TEST(JXVarnixDspBlock, stereo_noise_sounds_as_at_block_64_at_every_host_block)
{
	constexpr long LEN = 8192;
	const struct
	{
		long _time;
		int _key;
		bool _on_flag;
	} event_arr[] = { { 0, 48, true }, { 1000, 55, true }, { 2345, 60, true }, { 6000, 48, false }, { 6100, 67, true } };
	auto take = [&event_arr] (long block) {
		DspRootFixture f;
		for (int i = 0; i < JXVarnixDsp::NBR_PARAM; ++i)
		{
			const std::string name = param_name(*f.dsp, i);
			if (name == "Noise Stereo" || name == "Noise Gain")
			{
				f.dsp->get_param_ref(i).set_norm_val((name == "Noise Stereo") ? 1.0f : 0.8f);
			}
		}
		std::vector<float> out(2 * LEN);
		std::vector<float> part;
		for (long pos = 0; pos < LEN; pos += block)
		{
			const long len = std::min(block, LEN - pos);
			for (auto const& e : event_arr)
			{
				if (e._time >= pos && e._time < pos + len)
				{
					if (e._on_flag)
					{
						f.note_on(e._time - pos, e._key);
					}
					else
					{
						f.note_off(e._time - pos, e._key);
					}
				}
			}
			f.render(part, len);
			std::copy(part.begin(), part.begin() + len, out.begin() + pos);
			std::copy(part.begin() + len, part.end(), out.begin() + LEN + pos);
		}
		return out;
	};
	const std::vector<float> ref = take(64);
	const double ref_peak = peak(ref, 0, ref.size());
	ASSERT_GT(ref_peak, 1e-3);
	// The channels take draws of their own.
	ASSERT_FALSE(std::equal(ref.begin(), ref.begin() + LEN, ref.begin() + LEN));
	for (const long block : { 1L, 16L, 17L, 32L, 100L, 512L })
	{
		const std::vector<float> got = take(block);
		double worst = 0;
		for (size_t i = 0; i < ref.size(); ++i)
		{
			worst = std::max(worst, double(std::fabs(ref[i] - got[i])));
		}
		EXPECT_LT(20 * std::log10(std::max(worst, 1e-30) / ref_peak), -100.0) << "blocks " << block;
	}
}

TEST(JXVarnixDspBlock, mono_leaves_the_right_output_untouched)
{
	DspRootFixture f;
	f.host._right_connected = false;
	f.note_on(0, 60);
	std::vector<float> left(256, 0.0f);
	std::vector<float> right(256, 7.0f);
	float* arr[2] = { left.data(), right.data() };
	f.dsp->process_replacing(arr, nullptr, 256, false);
	EXPECT_GT(peak(left, 0, 256), 0.0);
	EXPECT_EQ(right, std::vector<float>(256, 7.0f));
}

TEST(JXVarnixDspBlock, mix_mode_adds_to_the_outputs)
{
	DspRootFixture a;
	DspRootFixture b;
	a.note_on(0, 60);
	b.note_on(0, 60);
	std::vector<float> out_a;
	a.render(out_a, 300);
	std::vector<float> out_b(600, 0.25f);
	float* arr[2] = { out_b.data(), out_b.data() + 300 };
	b.dsp->process_mix(arr, nullptr, 300, false);
	ASSERT_GT(peak(out_a, 0, 600), 0.0);
	for (size_t i = 0; i < 600; ++i)
	{
		ASSERT_NEAR(out_b[i], out_a[i] + 0.25f, 1e-6) << i;
	}
}

TEST(JXVarnixDspBlock, awkward_host_calls_never_fault)
{
	// 0 frames, more than any announced block, and before any rate or
	// resume: finite audio, outputs of a 0-frame call untouched.
	plx_test::RootBundle bundle;
	CpuOpt::setup();
	plx_test::RootHostFake::Answers ans;
	JXVarnixBkg bkg;
	JXVarnixDsp dsp;
	dsp.set_host(*new plx_test::RootHostFake(ans));
	dsp.set_bkg(bkg);
	bkg.set_dsp(dsp);
	ASSERT_EQ(dsp.init(), 0);
	dsp.set_default_state();
	std::vector<float> l(8192, 3.0f);
	std::vector<float> r(8192, 3.0f);
	float* arr[2] = { l.data(), r.data() };
	dsp.set_time_stamp(0);
	dsp.send_midi_note_on(0, 60, 60, 0, 1, true);
	dsp.process_replacing(arr, nullptr, 0, false);
	EXPECT_EQ(l[0], 3.0f);
	dsp.process_replacing(arr, nullptr, -5, false);
	EXPECT_EQ(l[0], 3.0f);
	dsp.process_replacing(arr, nullptr, 8192, false);
	EXPECT_TRUE(all_finite(l));
	EXPECT_TRUE(all_finite(r));
	EXPECT_GT(peak(l, 0, 8192), 0.0);
	dsp.restore();
}

// Zero, a negative rate, NaN or an infinity reach no stage: the root plays
// on at its rate exactly as one that never got them.
TEST(JXVarnixDspBlock, a_value_that_is_no_rate_leaves_the_rate_in_use)
{
	DspRootFixture ref(48000);
	DspRootFixture f(48000);
	for (float bad : { 0.0f, -44100.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
	                   -std::numeric_limits<float>::infinity(), -0.0f })
	{
		f.dsp->set_sample_freq(bad);
	}
	EXPECT_EQ(f.dsp->get_sample_freq(), 48000.0f);
	std::vector<float> out_ref, out;
	for (DspRootFixture* r : { &ref, &f })
	{
		r->note_on(0, 57);
	}
	for (int b = 0; b < 8; ++b)
	{
		ref.render(out_ref, 256);
		f.render(out, 256);
		ASSERT_EQ(out, out_ref) << b;
	}
	EXPECT_GT(peak(out, 0, 512), 1e-4);
}

TEST(JXVarnixDspBlock, events_at_or_past_the_end_act_at_the_end_of_the_block)
{
	DspRootFixture f;
	f.note_on(64, 60);
	std::vector<float> out;
	f.render(out, 64);
	EXPECT_LT(peak(out, 0, 128), 1e-6);
	f.render(out, 64);
	EXPECT_GT(peak(out, 0, 64), 1e-3);
}

TEST(JXVarnixDspBlock, the_channel_filter_keeps_other_channels_from_the_voices)
{
	struct Case { int filter; int chn; bool sound; };
	for (Case const& c : { Case { -1, 0, true }, Case { 3, 0, false }, Case { 0, 0, true } })
	{
		DspRootFixture f;
		f.dsp->set_synth_channel(c.filter);
		f.note_on(0, 60, c.chn);
		std::vector<float> out;
		f.render(out, 8192);
		EXPECT_EQ(peak(out, 0, out.size()) > 1e-3, c.sound) << c.filter << " " << c.chn;
	}
}

// Every channel of the 16: heard with the filter open or set to it, silent
// with the filter set to its neighbour.
TEST(JXVarnixDspBlock, the_channel_filter_treats_all_16_channels_alike)
{
	for (int chn = 0; chn < 16; ++chn)
	{
		for (int filter : { -1, chn, (chn + 1) % 16 })
		{
			DspRootFixture f;
			f.dsp->set_synth_channel(filter);
			f.note_on(0, 60, chn);
			std::vector<float> out;
			f.render(out, 4096);
			EXPECT_EQ(peak(out, 0, out.size()) > 1e-3, filter != (chn + 1) % 16) << "filter " << filter << " channel " << chn;
		}
	}
}

TEST(JXVarnixDspBlock, requests_are_latches_served_at_the_next_block)
{
	DspRootFixture f;
	std::vector<float> out;
	f.render(out, 16);
	f.dsp->clear_buffers();
	f.dsp->clear_buffers();
	EXPECT_TRUE(f.dsp->is_clear_requested());
	f.render(out, 16);
	EXPECT_FALSE(f.dsp->is_clear_requested());

	f.dsp->set_ovrspl(2);
	EXPECT_EQ(f.dsp->get_ovrspl(), 2);
	EXPECT_EQ(f.dsp->use_synth_core().get_ovrspl(), 1);
	f.render(out, 16);
	EXPECT_EQ(f.dsp->use_synth_core().get_ovrspl(), 2);

	f.note_on(0, 60);
	f.render(out, 256);
	ASSERT_GT(peak(out, 0, out.size()), 0.0);
	f.dsp->send_midi_panic_async();
	f.render(out, 16);
	f.render(out, 44100 * 3);
	EXPECT_LT(peak(out, 44100 * 2, 44100 * 3), 1e-4);
}

// Up to the grid of 64 samples whatever the host's blocks, or to the next
// event, which ends the span before it acts.
TEST(JXVarnixDspBlock, the_trigger_velocity_lasts_one_span)
{
	{
		DspRootFixture f;
		f.note_on(0, 60, 0, 0.75f);
		std::vector<float> out;
		f.render(out, 32);
		EXPECT_EQ(f.dsp->use_trig_velo().use_src(0).get_value(), 0.75f);
		f.render(out, 32);
		EXPECT_EQ(f.dsp->use_trig_velo().use_src(0).get_value(), 0.0f);
	}
	{
		DspRootFixture f;
		f.note_on(0, 60, 0, 0.75f);
		f.note_on(10, 64, 0, 0.5f);
		std::vector<float> out;
		f.render(out, 20);
		EXPECT_EQ(f.dsp->use_trig_velo().use_src(0).get_value(), 0.5f);
		f.render(out, 44);
		EXPECT_EQ(f.dsp->use_trig_velo().use_src(0).get_value(), 0.0f);
	}
}
TEST(JXVarnixDspBlock, a_note_at_the_first_sample_after_a_clear_sounds)
{
	// The voices must have their settings before the block's first event.
	DspRootFixture f;
	f.note_on(0, 60, 0);
	std::vector<float> out;
	f.render(out, 512);
	EXPECT_GT(peak(out, 0, 512), 1e-3);
	f.dsp->clear_buffers();
	f.note_on(0, 62, 0);
	f.render(out, 512);
	EXPECT_GT(peak(out, 0, 512), 1e-3);
}

TEST(JXVarnixDspState, a_state_written_by_one_instance_restores_another)
{
	DspRootFixture a;
	a.dsp->set_synth_channel(3);
	a.dsp->set_ovrspl(2);
	a.dsp->get_param_ref(500).set_norm_val(0.25f);
	a.dsp->set_program_name("Played");
	a.host._cur_program = 7;
	std::vector<unsigned char> chunk(size_t(a.dsp->get_object_size()));
	ASSERT_EQ(a.dsp->write_to_memory(chunk.data()), 0);

	DspRootFixture b;
	ASSERT_EQ(b.dsp->read_from_memory(chunk.data(), long(chunk.size())), 0);
	EXPECT_EQ(b.dsp->get_program_name(), "Played");
	EXPECT_FLOAT_EQ(b.dsp->get_param_ref(500).get_norm_val(), 0.25f);
	EXPECT_EQ(b.dsp->get_synth_channel(), 3);
	EXPECT_EQ(b.dsp->get_ovrspl(), 2);
	// The program that was current is the host's current one again.
	EXPECT_EQ(b.host._taken_program, 7);
	for (int h = 1; h <= JXVarnixDsp::HiddenParam_MORPH_TIME; ++h)
	{
		EXPECT_NEAR(b.dsp->use_hp_main_mgr().use_param_ref(h).get_val(), a.dsp->use_hp_main_mgr().use_param_ref(h).get_val(), 1e-4) << h;
	}
	// The bank goes to the audio thread through the adapter's hand-over.
	ASSERT_EQ(b.host._posted_banks.size(), 1u);
	EXPECT_EQ(b.host._posted_banks[0].get_nbr_prog(), StateChunk::NBR_PROG);

	// A cut chunk is refused and changes nothing.
	DspRootFixture c;
	EXPECT_NE(c.dsp->read_from_memory(chunk.data(), 100), 0);
	EXPECT_EQ(c.dsp->get_synth_channel(), -1);
	EXPECT_TRUE(c.host._posted_banks.empty());
	EXPECT_EQ(c.host._taken_program, -1);
}

// A host reads the program back on its own thread right after giving the
// state, before any block has run: the samples the state asked for are in it.
TEST(JXVarnixDspState, a_state_brings_its_samples_back_before_any_block)
{
	DspRootFixture a;
	mppi::BankManager bank = plx_test::make_flat_bank();
	plx_test::set_program_samples(bank, 3, 0x6eacf9e0u, "^/nowhere^/bell.wav", 0x3cd5a5c1u, "^/nowhere^/sine.wav");
	a.dsp->set_program(bank[3]);
	std::vector<float> out;
	a.render(out, 64);
	std::vector<unsigned char> chunk(size_t(a.dsp->get_object_size()));
	ASSERT_EQ(a.dsp->write_to_memory(chunk.data()), 0);

	DspRootFixture b;
	ASSERT_EQ(b.dsp->read_from_memory(chunk.data(), long(chunk.size())), 0);
	for (bool after_block : { false, true })
	{
		if (after_block)
		{
			b.render(out, 64);
		}
		mppi::ProgramSlot prog(bank[0]);
		b.dsp->get_program(prog);
		JxvPreset preset;
		JxvPresetCodec codec;
		codec.program_slot_to_jxv_preset(prog, preset, 0);
		ASSERT_TRUE(preset.get_spl_set(0).is_active()) << after_block;
		ASSERT_TRUE(preset.get_spl_set(1).is_active()) << after_block;
		EXPECT_EQ(preset.get_spl_set(0).get_id(), 0x6eacf9e0) << after_block;
		EXPECT_EQ(preset.get_spl_set(1).get_id(), 0x3cd5a5c1) << after_block;
		EXPECT_STREQ(preset.get_spl_set(0).use_name(), "^/nowhere^/bell.wav") << after_block;
		EXPECT_STREQ(preset.get_spl_set(1).use_name(), "^/nowhere^/sine.wav") << after_block;
	}
}

// Nor does the adapter search a block the root vouches for: every sample of
// both channels came out of the effect section, past its peak guard, so not
// even a NaN the host left in its buffers stays; in mono or in a mix the host's
// own samples stay, and the root vouches for nothing.
TEST(JXVarnixDspTest, a_block_said_to_be_finite_holds_only_numbers)
{
	const struct
	{
		const char* _name;
		bool _right_flag;
		bool _mix_flag;
		bool _claim_flag;
	} case_arr[] = {
		{ "stereo", true, false, true },
		{ "mono", false, false, false },
		{ "a mix", true, true, false },
	};
	for (auto const& c : case_arr)
	{
		SCOPED_TRACE(c._name);
		DspRootFixture f;
		f.host._right_connected = c._right_flag;
		std::vector<float> out;
		long pos = 0;
		for (long k = 0; pos < 2 * 44100; ++k)
		{
			const long n = (k % 3 == 0) ? 64 : 45;
			if (pos < 4410 && pos + n >= 4410)
			{
				f.note_on(5, 60);
			}
			out.assign(size_t(2 * n), std::numeric_limits<float>::quiet_NaN());
			f.render(out, n, c._mix_flag);
			ASSERT_EQ(f.dsp->is_output_finite(), c._claim_flag) << pos;
			if (c._claim_flag)
			{
				for (float x : out)
				{
					ASSERT_TRUE(std::isfinite(x)) << pos;
				}
			}
			pos += n;
		}
	}
}

// The host adapter skips its search for numbers that are not finite when
// the root says it wrote zeros only: the claim must hold, and silence must
// make it, in stereo only.
TEST(JXVarnixDspTest, ABlockSaidToBeZeroHoldsOnlyZeros)
{
	for (bool right_flag : { true, false })
	{
		SCOPED_TRACE(right_flag);
		DspRootFixture f;
		f.host._right_connected = right_flag;
		std::vector<float> out;
		long claims = 0;
		long pos = 0;
		for (long k = 0; pos < 3 * 44100; ++k)
		{
			const long n = (k % 3 == 0) ? 32 : 37;
			if (pos < 44100 && pos + n >= 44100)
			{
				f.note_on(5, 60);
			}
			if (pos < 48000 && pos + n >= 48000)
			{
				f.note_off(0, 60);
			}
			std::fill(out.begin(), out.end(), 7.0f);
			f.render(out, n);
			if (f.dsp->is_output_zero())
			{
				++claims;
				ASSERT_EQ(*std::max_element(out.begin(), out.end()), 0.0f) << pos;
				ASSERT_EQ(*std::min_element(out.begin(), out.end()), 0.0f) << pos;
			}
			pos += n;
		}
		EXPECT_EQ(claims > 0, right_flag);
	}
}
