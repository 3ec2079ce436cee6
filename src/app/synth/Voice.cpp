/*
 * Holds a voice's links to the core and the scratch rows, together with its sample rate, pitch
 * bend, activity flags and ids. The links are plain addresses set from outside, so their targets
 * must outlive the voice.
 */
#include "synth/Voice.h"

Voice::Voice() {}

// Stores the address and the index only; calling it again replaces both.
void Voice::set_core(SynthCore& core, int index) { _core_ptr = &core; _index = index; }

// The rows are shared, not copied, so their contents are not private to this voice.
void Voice::set_buffers(ScratchBufArray& bufs) { _buf_ptr = &bufs; }

void Voice::set_steptable(StepTable const&) {}

void Voice::init_phantom_params(mppi::PluginInternal&, FullJxvParamBase**, FullJxvParamBase**, FullJxvParamBase**) {}

void Voice::set_sample_freq(float fs) { _sample_freq = fs; }

void Voice::clear_buffers() {}

void Voice::clear_buffers_filters() {}

SynthGroup& Voice::use_group() { return *static_cast<SynthGroup*>(nullptr); }

void Voice::set_note_on(int, int, float, float, float, bool) {}

void Voice::set_note_off(float) {}

// Stores the bend in semitones and triggers no pitch update itself.
void Voice::set_pitch_bend(float semitones) { _pitch_bend = semitones; }

void Voice::update_pitch() {}

// Clears both flags and sets both ids to -1. The core, buffers, sample rate and pitch bend stay,
// so the voice keeps its wiring.
void Voice::deactivate() { _key_on_flag = false; _active_flag = false; _group_id = -1; _note_id = -1; }

void Voice::process_block(long) {}

void Voice::update_filter_cutoff() {}

void Voice::update_filter_reso() {}

void Voice::update_sub_brightness() {}

void Voice::update_sub_gain() {}

void Voice::update_sub_transp_coarse() {}

void Voice::update_sub_transp_fine() {}

void Voice::update_sub_osc_freq() {}

void Voice::update_noise_gain() {}

void Voice::update_noise_color() {}

void Voice::update_noise_bal() {}

void Voice::update_osc_spread() {}

void Voice::update_osc_bal() {}

void Voice::update_sb_matrix() {}

void Voice::update_vca() {}

void Voice::update_env(Category, int) {}

void Voice::update_lfo(Category, int) {}

void Voice::set_filter_type(ParamFilterType::Mode) {}

void Voice::set_sub_filter_type(ParamFilterType::Mode) {}

void Voice::set_noise_stereo(bool) {}

void Voice::set_autogain(int, double) {}

void Voice::set_loop(int, bool) {}

void Voice::set_playback_mode(int, ParamOscPbkMode::Mode) {}

void Voice::set_sync_style(int, ParamOscSyncStyle::Mode) {}

void Voice::set_sample_data(int, SampleData const&, float) {}

void Voice::remove_sample_data(int) {}

float Voice::do_evaluate_activity() { return 0; }
