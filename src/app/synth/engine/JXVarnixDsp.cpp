/*
 * Forms the root of the plug-in's DSP side: it builds the mixer, the synth core and the effect,
 * joins them to the background part and passes on calls from host and editor. Sample loading is
 * wired in init() only if the background part was set before; init() starts the background thread
 * last, and restore() stops it first. MIDI input goes to a queue whose receivers are registered in
 * a fixed order. Panic and clear requests are only left in atomic flags. A program change stores
 * the preset and, outside the audio call, loads its samples before returning.
 */
#include "synth/engine/JXVarnixDsp.h"

#include "synth/effects/CpuOpt.h"
#include "synth/effects/Effect.h"
#include "synth/engine/JXVarnixBkg.h"
#include "synth/presets/JxvMPCPresetConf.h"
#include "synth/varnix/JxvVarnAlgoMgr.h"
#include "synth/effects/MixStage.h"
#include "synth/params/ParamTempo.h"
#include "synth/engine/SynthCore.h"
#include "synth/engine/SynthCoreSplDest.h"
#include "synth/engine/TotalSampleObject.h"

#include "basic/str_fnc.h"
#include "basic/SettingClientInterface.h"
#include "mppi/host/HostDspInterface.h"
#include "mppi/modulation/LfoParamBase.h"
#include "mppi/host/MetaPLoaderDspInterface.h"
#include "mppi/midi/MidiMgr.h"
#include "mppi/varnix/PMorpherBkg.h"
#include "mppi/host/SettingMgr.h"
#include "mppi/vst2linux/Vst2Plugin.h"
#include "sys/FileOp.h"
#include "sys/VarMac.h"

#include <cmath>
#include <cstring>
#include <typeinfo>

namespace
{

constexpr double DEFAULT_TEMPO = 120.0;
// Rate the stages run at until the host gives its own.
constexpr float DEFAULT_SAMPLE_FREQ = 44100;
constexpr int NRPN_CONTROLLER = 99;

}  // namespace

// _buf_arr refers to the array that _buf_arr_uptr owns, and allocate_objects() hands the same
// array to the mixer, the core and the effect.
JXVarnixDsp::JXVarnixDsp(EngineEdition const& edition)
:	PMorpherDspPart(MORPH_FREQ_MIN, MORPH_FREQ_MAX)
,	MPCDspPart(NBR_PARAM, NBR_MPC_PRESETS)
,	_edition(edition)
,	_buf_arr_uptr(new ScratchBufArray)
,	_buf_arr(*_buf_arr_uptr)
,	_in_pin_prop(2)
,	_out_pin_prop(2)
,	_spl_dsp(*this, _sample_banker)
,	_preset_stld(*this)
{
	allocate_objects();
	_out_pin_prop.set_name("Output");
	_out_pin_prop.set_chn_name(0, "Left output");
	_out_pin_prop.set_chn_name(1, "Right output");
	_sample_banker.set_dsp(_spl_dsp);
}

// The host given to set_host() is owned and deleted here; the background part is not.
JXVarnixDsp::~JXVarnixDsp()
{
	delete _host_ptr;
	_host_ptr = nullptr;
	deallocate_objects();
}

// Either all four objects exist or none does.
void JXVarnixDsp::allocate_objects()
{
	try
	{
		// The mixer and the core come before the objects that refer to them: the effect is given
		// the mixer, the sample destination the core.
		_mix_ptr = new MixStage(*this, _buf_arr);
		_synth_ptr = new SynthCore(*this, _freq_unit, _buf_arr);
		_synth_ptr->set_kbd_outbox(&_kbd_outbox);
		_effect_ptr = new Effect(*this, _buf_arr, _edition._band_input_detection_flag);
		_effect_ptr->set_mix_stage(_mix_ptr);
		_spl_dest_ptr = new SynthCoreSplDest(*_synth_ptr);
		_varn_algo_mgr_ptr = new JxvVarnAlgoMgr;
	}
	catch (...)
	{
		// The destructor does not run when the constructor throws, so what was built so far has to
		// be deleted here.
		deallocate_objects();
		throw;
	}
}

// Deletes in the reverse order of creation, so that an object goes before those it refers to.
// Deleting null does nothing, so this also works after a partial allocation.
void JXVarnixDsp::deallocate_objects()
{
	delete _varn_algo_mgr_ptr;
	_varn_algo_mgr_ptr = nullptr;
	delete _spl_dest_ptr;
	_spl_dest_ptr = nullptr;
	delete _effect_ptr;
	_effect_ptr = nullptr;
	delete _synth_ptr;
	_synth_ptr = nullptr;
	delete _mix_ptr;
	_mix_ptr = nullptr;
}

// Takes ownership of the host. Handing in the same one again must not delete it, or the stored
// pointer would dangle.
void JXVarnixDsp::set_host(mppi::HostDspInterface& host)
{
	if (_host_ptr != &host)
	{
		delete _host_ptr;
	}
	_host_ptr = &host;
}

// Returns the first nonzero result at once and leaves the later steps undone.
int JXVarnixDsp::init()
{
	if (_bkg_ptr != nullptr)
	{
		// Needed before the steps below: wire_sample_side() and index_bank_levels() do nothing
		// without it.
		_tso_sptr = basic::SharedPtr<TotalSampleObject>(new TotalSampleObject(*_bkg_ptr));
	}
	get_time_unit().set_unit(mppi::TimeUnit::UnitType_BEAT);
	if (_host_ptr != nullptr)
	{
		const int ret_val = _host_ptr->init();
		if (ret_val != 0)
		{
			return ret_val;
		}
	}

	_tempo_ptr = new ParamTempo(_edition._tempo_format_0);
	_tempo_ptr->init(DEFAULT_TEMPO, 0, get_time_unit());
	_tempo_ptr->set_observer(&_tempo_flag);
	// From here on the shared pointer owns the parameter; _tempo_ptr is only a shortcut to it.
	register_param(ParamSPtr(_tempo_ptr));
	// Has an effect only once both the host and _tempo_ptr are set.
	refresh_host_tempo_flag();

	int ret_val = _synth_ptr->init(_mod_chn, use_hp_dsp_mgr());
	if (ret_val != 0)
	{
		return ret_val;
	}
	_synth_ptr->set_trig_mode_targets(&_trig_velo, this);
	_mix_ptr->init(_mod_chn);
	_effect_ptr->init(_mod_chn, use_hp_dsp_mgr());

	init_midi_mgr();
	ret_val = init_settings();
	if (ret_val != 0)
	{
		return ret_val;
	}
	ret_val = use_settings().register_client(*use_metapatch_loader_settings());
	if (ret_val != 0)
	{
		return ret_val;
	}
	ret_val = init_hp();
	if (ret_val != 0)
	{
		return ret_val;
	}
	// Has to precede load_default_bank(), which indexes the bank's levels with the mip folder set
	// here.
	wire_sample_side();

	ret_val = init_prog_change("jxv");
	if (_bkg_ptr != nullptr)
	{
		_bkg_ptr->push(*use_metapatch_loader_bkg());
	}
	if (ret_val != 0)
	{
		return ret_val;
	}
	ret_val = init_morpher();
	if (_bkg_ptr != nullptr && use_preset_morpher_bkg() != nullptr)
	{
		_bkg_ptr->push(*use_preset_morpher_bkg());
	}
	if (ret_val != 0)
	{
		return ret_val;
	}

	init_varn(*_varn_algo_mgr_ptr, _edition._varn_key_offset, false);
	_varn_algo_mgr_ptr->init(*this, *use_preset_morpher_cmd(), _bank, use_led_mgr_dsp());
	// A mutation's ring modulation counts as many voices as a chord can take.
	_varn_algo_mgr_ptr->use_consistency().set_voice_source(*_synth_ptr);
	// A morph keeps the samples the oscillators play.
	_varn_algo_mgr_ptr->use_consistency().set_sample_source(_spl_dsp);
	_varn_algo_mgr_ptr->use_consistency().set_level_index(_level_index);
	// The manager starts on an algorithm of its own; the settings' mode, the
	// one the editor shows, takes over at the first block, also where no host
	// tempo ever arrives to tell the settings.
	update_tempo_varn();

	_mod_chn.set_source(&_trig_velo.use_src(0));
	_mod_chn.check_status();
	_preset_stld.init();

	ret_val = load_default_bank();
	if (ret_val != 0)
	{
		return ret_val;
	}
	ret_val = init_mpc(JxvMPCPresetConf::use_preset_conf());
	if (ret_val != 0)
	{
		return ret_val;
	}
	// Registered only now, after the core, the Varnix manager and the other receivers have been
	// initialised.
	register_midi_receivers();
	set_sample_freq(DEFAULT_SAMPLE_FREQ);

	// Comes last, so that the background thread finds the loader wired and its parts pushed.
	// Without a host there is no thread to start, and init() succeeds.
	return (_host_ptr != nullptr) ? _host_ptr->start_bkg_thread() : 0;
}

// NRPN 1216 + i drives the start phase of LFO i.
void JXVarnixDsp::init_midi_mgr()
{
	// A missing host or MIDI manager is no error: init() goes on without controller mappings.
	mppi::MidiMgr* const mgr_ptr = (_host_ptr != nullptr) ? _host_ptr->use_midi_interface() : nullptr;
	if (mgr_ptr == nullptr)
	{
		return;
	}
	mgr_ptr->set_persistent_midi_settings(get_string_property("plugin_name").c_str());
	mgr_ptr->set_default_nrpn_mapping();
	const int nbr_lfo = get_nbr_lfo();
	for (int i = 0; i < nbr_lfo; ++i)
	{
		// The parameter number and the NRPN number are the same; send_scalar_msg() subtracts
		// LFO_PHASE_BASE again to find the LFO.
		mgr_ptr->associate_param(LFO_PHASE_BASE + i, NRPN_CONTROLLER, LFO_PHASE_BASE + i);
	}
}

// The shipped samples sit in the bundle's resources with their mip levels;
// the plug-in folder and the user's folder are looked in first.
void JXVarnixDsp::wire_sample_side()
{
	if (_bkg_ptr == nullptr || ! _tso_sptr)
	{
		return;
	}
	_spl_dsp.set_spl_loader(_tso_sptr->use_spl_loader());
	_spl_dsp.connect_proc_to_bkg_interface(*_bkg_ptr);
	_bkg_ptr->set_spl_loader(_tso_sptr->use_spl_loader());
	// The background part now has both its loader and its store, so this call makes it read the
	// user's sample folder.
	_bkg_ptr->connect_bkg_to_proc_interface(_spl_dsp);
	if (_host_ptr != nullptr)
	{
		const std::string dir = _host_ptr->get_plugin_dir() + "/samples";
		// Preset paths such as this one are tried before the search path added below.
		_bkg_ptr->set_preset_path(1, sys::FileOp::conv_path_sys_to_port(dir).c_str());
	}
	const std::string bundle = sys::VarMac::use_instance().get_plugin_path();
	// With no bundle path, neither the bundled search folder nor the mip folder is set.
	if (! bundle.empty())
	{
		const std::string rsc = bundle + "/Contents/Resources/samples";
		_bkg_ptr->add_search_path(sys::FileOp::conv_path_sys_to_port(rsc).c_str());
		_tso_sptr->use_factory().set_mip_dir(bundle + "/Contents/Resources/mips");
	}
}

// A receiver that answers 2 stops the event: the Varnix manager sees every
// channel, the channel filter keeps other channels from the rest.
void JXVarnixDsp::register_midi_receivers()
{
	_midi_queue.add_receiver(*_varn_algo_mgr_ptr);
	_midi_queue.add_receiver(_chn_filter);
	_midi_queue.add_receiver(use_metapatch_loader_dsp()->use_midi_filter());
	_midi_queue.add_receiver(dynamic_cast<mppi::MidiReceiverSyncInterface&>(use_midi_receiver_mpc()));
	_midi_queue.add_receiver(_trig_velo);
	_midi_queue.add_receiver(*_synth_ptr);
}

// Only the tempo pointer is tested, because restore() clears it, while the core, the mixer and the
// effect live from construction to destruction.
void JXVarnixDsp::set_default_state()
{
	if (_tempo_ptr != nullptr)
	{
		_tempo_ptr->set_val(DEFAULT_TEMPO);
	}
	clear_buffers();
	_synth_ptr->set_default_state();
	_mix_ptr->set_default_state();
	_effect_ptr->set_default_state();
}

// Undoes init() but keeps the host and the objects from allocate_objects().
void JXVarnixDsp::restore()
{
	if (_host_ptr != nullptr)
	{
		// Has to come first, because JXVarnixBkg::restore() needs the background work stopped.
		_host_ptr->stop_bkg_thread();
	}
	_midi_queue.clear_receivers();
	if (_bkg_ptr != nullptr)
	{
		_bkg_ptr->restore();
	}
	restore_mpc();
	_mod_chn.restore();
	_spl_dsp.restore();
	_varn_algo_mgr_ptr->restore();
	restore_varn();
	restore_morpher();
	restore_prog_change();
	// Let go only after the background part has dropped its pointer to the loader, which is
	// reached through this object.
	_tso_sptr = basic::SharedPtr<TotalSampleObject>();
	_preset_stld.restore();
	restore_hp();
	restore_settings();
	restore_plugin_internal();
	// Cleared and not deleted, since the shared pointer registered in init() owned the parameter.
	_tempo_ptr = nullptr;
}

mppi::PinProperty const& JXVarnixDsp::get_input_pin_prop(int /*pin*/) const
{
	return _in_pin_prop;
}

mppi::PinProperty const& JXVarnixDsp::get_output_pin_prop(int /*pin*/) const
{
	return _out_pin_prop;
}

void JXVarnixDsp::set_sample_freq(float fs)
{
	// Every stage takes logarithms and reciprocals of the rate: a value that
	// is no rate leaves the one in use.
	if (! (fs > 0 && std::isfinite(fs)))
	{
		return;
	}
	_sample_freq = fs;
	_varn_algo_mgr_ptr->do_set_sample_freq(fs);
	// A rate can be set while the Varnix part is not ready; that part is then left out.
	if (is_varn_ready())
	{
		set_sample_freq_varn(fs);
	}
	set_sample_freq_morpher(fs);
	// Recomputes the core's rates once.
	_synth_ptr->set_sample_freq(fs);
	_mix_ptr->set_sample_freq(fs);
	_effect_ptr->set_sample_freq(fs);
}

mppi::NormalizedParamInterface& JXVarnixDsp::get_param_ref(int index) const
{
	return use_param(index);
}

// The id LFO_PHASE_BASE + 2 addresses LFO 2. Ids below the base or beyond the last LFO are
// ignored.
void JXVarnixDsp::send_scalar_msg(int id, float val)
{
	if (id < LFO_PHASE_BASE)
	{
		return;
	}
	const int k = id - LFO_PHASE_BASE;
	if (k < get_nbr_lfo())
	{
		// Phase 1 is the same point of the cycle as phase 0 and is wrapped to it; 0.25 passes
		// unchanged.
		use_lfo(k).set_phase((val == 1.0f) ? 0.0f : val);
	}
}

// Audio thread. The bank was reserved at init, so taking one of the usual
// size allocates nothing.
void JXVarnixDsp::update_bank(basic::LockFreeBuffer<mppi::BankManager>& buffer)
{
	// A swap: the bank left behind is freed on the main thread, when the
	// adapter writes over the slot.
	if (buffer.read_swap(_bank))
	{
		_sample_banker.reports_new_bank(_bank);
	}
}

// An unknown name and a null name both give 0, so a caller cannot tell them from a property that
// is off.
double JXVarnixDsp::get_property(const char* name_0) const
{
	if (name_0 == nullptr)
	{
		return 0.0;
	}
	if (std::strcmp(name_0, "can_mono") == 0 || std::strcmp(name_0, "hide_parameters") == 0)
	{
		return 1.0;
	}
	if (std::strcmp(name_0, "plugin_version") == 0)
	{
		return 1.3;
	}
	return 0.0;
}

std::string JXVarnixDsp::get_string_property(const char* name_0) const
{
	if (name_0 == nullptr)
	{
		return std::string();
	}
	if (std::strcmp(name_0, "plugin_name") == 0)
	{
		return "Plexivo";
	}
	if (std::strcmp(name_0, "manufacturer") == 0)
	{
		return "Brantel";
	}
	if (std::strcmp(name_0, "plugin_category") == 0)
	{
		return "instrument";
	}
	return std::string();
}

// Raises a request and returns; no buffer is touched on the calling thread.
void JXVarnixDsp::clear_buffers()
{
	_clear_req.store(true, std::memory_order_release);
	refresh_host_tempo_flag();
}

// Called at init, at each clear and at each accepted tempo, so a changed answer from the host is
// picked up then.
void JXVarnixDsp::refresh_host_tempo_flag()
{
	if (_host_ptr != nullptr && _tempo_ptr != nullptr)
	{
		_tempo_ptr->set_can_host_do_tempo(_host_ptr->get_property("can_tempo") != 0);
	}
}

// Doubling or halving never ends for a tempo that is not finite and
// positive: such a tempo is ignored.
void JXVarnixDsp::set_tempo(float bpm)
{
	if (_tempo_ptr == nullptr || ! std::isfinite(bpm) || bpm <= 0)
	{
		return;
	}
	refresh_host_tempo_flag();
	double t = bpm;
	// Moving by factors of two keeps the beat grid aligned: half the minimum is doubled once and
	// lands on the minimum, twice the maximum is halved once and lands on the maximum.
	while (t < ParamTempo::MIN_TEMPO)
	{
		t += t;
	}
	while (t > ParamTempo::MAX_TEMPO)
	{
		t *= 0.5;
	}
	_tempo_ptr->force_tempo(float(t));
	update_tempo_obj();
	// The host may send a tempo while the Varnix part is not ready; init() calls
	// update_tempo_varn() itself once that part is set up.
	if (is_varn_ready())
	{
		update_tempo_varn();
	}
}

void JXVarnixDsp::map_jxv_param(mppi::NormalizedParamInterface const& param, FullJxvParamBase& jxv_param)
{
	register_jxv_param(&param, &jxv_param);
}

void JXVarnixDsp::register_jxv_param(mppi::NormalizedParamInterface const* desc_ptr, FullJxvParamBase* param_ptr)
{
	// emplace leaves an existing entry alone, so the first registration of a descriptor stays in
	// force.
	_jxv_param_map.emplace(desc_ptr, param_ptr);
}

// Gives null for a descriptor that was not registered.
FullJxvParamBase* JXVarnixDsp::do_get_jxv_param(mppi::NormalizedParamInterface const* desc_ptr) const
{
	const auto it = _jxv_param_map.find(desc_ptr);
	return (it != _jxv_param_map.end()) ? it->second : nullptr;
}

void JXVarnixDsp::do_send_midi_panic_async()
{
	// Returns at once; the panic waits in the flag and no note is ended here.
	_panic_req.store(true, std::memory_order_release);
}

// The factor is stored before its flag is raised.
void JXVarnixDsp::do_set_ovrspl(int factor)
{
	_ovrspl_req.store(factor, std::memory_order_release);
	// With release order, a reader that finds the flag raised by an acquire load also sees the
	// factor stored above.
	_ovrspl_change_req.store(true, std::memory_order_release);
}

void JXVarnixDsp::notify_trig_mode(int mode)
{
	_trig_mode = mode;
	_trig_velo.set_trig_mode(mode);
	// Mode 0 is announced as polyphonic, any other value as not.
	notify_poly_mode_mpc(mode == 0);
}

MutationRuleSinkInterface* JXVarnixDsp::use_mutation_rule_sink()
{
	return _varn_algo_mgr_ptr;
}

SplGuiBkgInterface* JXVarnixDsp::do_use_spl_gui_bkg() const
{
	return _bkg_ptr;
}

// Switching the clip detector off clears its flag.
void JXVarnixDsp::do_activate_analysis(bool flag)
{
	// One switch turns the clip detector, both level meters and the LEDs on or off together.
	_effect_ptr->use_clip_detector().activate_detection(flag);
	_effect_ptr->activate_signal_detection(flag);
	_mix_ptr->activate_rms_detection(flag);
	use_led_mgr().activate(flag);
}

// do_read_meters() indexes the mixer and the effect with the snapshot's counts. If they differed,
// it would ask for buses or bands that do not exist, or leave some out.
static_assert(JxvMeterSnapshot::NBR_BUSES == MixStage::NBR_BUSES);
static_assert(JxvMeterSnapshot::NBR_BANDS == Effect::NBR_BANDS);

void JXVarnixDsp::do_read_meters(JxvMeterSnapshot& snap) const
{
	for (int chn = 0; chn < JxvMeterSnapshot::NBR_CHN; ++chn)
	{
		snap._peak_out_arr[chn] = _effect_ptr->get_peak_out_val(chn);
	}
	for (int bus = 0; bus < JxvMeterSnapshot::NBR_BUSES; ++bus)
	{
		snap._bus_in_arr[bus] = _mix_ptr->get_rms_val_input(bus);
	}
	for (int band = 0; band < JxvMeterSnapshot::NBR_BANDS; ++band)
	{
		snap._band_in_arr[band] = _effect_ptr->get_rms_band_val_input(band);
		snap._band_out_arr[band] = _effect_ptr->get_rms_band_val_output(band);
	}
}

dsp::ClipDetector& JXVarnixDsp::do_use_clip_detector()
{
	return _effect_ptr->use_clip_detector();
}

// When the bank cannot be loaded, the level index, the sample banker and the saved copy are left
// as they were.
int JXVarnixDsp::load_default_bank()
{
	const int ret_val = mppi::Vst2Plugin::load_factory_bank(make_factory_bank_copies(DEFAULT_BANK_NAME), _bank);
	if (ret_val != 0)
	{
		return ret_val;
	}
	index_bank_levels(_bank);
	_sample_banker.reports_new_bank(_bank);
	_saved_bank = _bank;
	return 0;
}

void JXVarnixDsp::do_set_bkg(mppi::BkgInterface& bkg)
{
	// Throws std::bad_cast for another kind of background part. The pointer must be set before
	// init(), which otherwise skips the sample side.
	_bkg_ptr = &dynamic_cast<JXVarnixBkg&>(bkg);
}

mppi::BkgInterface* JXVarnixDsp::do_get_bkg() const
{
	return _bkg_ptr;
}

basic::SerializableInterface* JXVarnixDsp::do_get_serializer() const
{
	// The object serializes itself; the cast is needed because this getter is const and the
	// returned interface is not.
	return const_cast<JXVarnixDsp*>(this);
}

mppi::BankConverterInterface& JXVarnixDsp::do_get_converter() const
{
	return _converter;
}

// Outside the audio call (a host's program, bank or chunk call), the
// program's samples are loaded before the call returns, so the first block
// after it plays them.
void JXVarnixDsp::do_set_program(mppi::ProgramSlot const& prog)
{
	// Has to come first, because preload_program_samples() reads the sample names from the preset
	// stored here.
	_preset_stld.set_program(prog);
	_program_serial.fetch_add(1, std::memory_order_acq_rel);
	// Preloading blocks until the files are loaded, which would stall an audio call; there the
	// samples come through the ordinary load requests.
	if (! is_in_audio_call())
	{
		preload_program_samples();
	}
}

void JXVarnixDsp::index_bank_levels(mppi::BankManager const& bank)
{
	// The mip folder comes from the sample object's factory, so without that object the bank is
	// not indexed.
	if (_tso_sptr.get() != nullptr)
	{
		_level_index.add_bank(bank, _tso_sptr->use_factory().get_mip_dir());
	}
}

// Uses each active set's id as the sample key and the oscillator index as the channel. Results are
// ignored, since the audio side's own load request goes to the loader in either case.
void JXVarnixDsp::preload_program_samples()
{
	if (_bkg_ptr == nullptr)
	{
		return;
	}
	JxvPreset const& preset = _preset_stld.use_preset();
	for (int osc = 0; osc < JxvPreset::NBR_SPL_SET; ++osc)
	{
		JxvPresetSampleSet const& set = preset.get_spl_set(osc);
		if (set.is_active())
		{
			char name_0[JxvPresetSampleSet::NAME_LEN];
			basic::strncpy_0(name_0, set.use_name(), sizeof(name_0));
			_bkg_ptr->preload(long(set.get_id()), name_0, osc);
		}
	}
}

void JXVarnixDsp::do_get_program(mppi::ProgramSlot& prog)
{
	_preset_stld.get_program(prog);
}

void JXVarnixDsp::do_get_program_parameters(mppi::ProgramSlot& prog)
{
	PluginInternal::do_get_program_parameters(prog);
}

// MIDI input: queued for the block, shown on the editor's keyboard on arrival.

void JXVarnixDsp::do_set_time_stamp(long time_stamp)
{
	_midi_queue.set_time_stamp(time_stamp);
}

int JXVarnixDsp::do_send_midi_note_on(int chn, int note, float pitch, float value2, float velo, bool flag)
{
	_kbd_outbox.note_on(note);
	_midi_queue.send_midi_note_on(chn, note, pitch, value2, velo, flag);
	return 0;
}

int JXVarnixDsp::do_send_midi_note_off(int chn, int note, float velo)
{
	_kbd_outbox.note_off(note);
	_midi_queue.send_midi_note_off(chn, note, velo);
	return 0;
}

// Goes to the queue only; the editor's keyboard is not told.
int JXVarnixDsp::do_send_midi_velo(int chn, int note, float velo)
{
	_midi_queue.send_midi_velo(chn, note, velo);
	return 0;
}

int JXVarnixDsp::do_send_midi_pitch_bend(int chn, float bend)
{
	_midi_queue.send_midi_pitch_bend(chn, bend);
	return 0;
}

int JXVarnixDsp::do_send_midi_program_change(int chn, long program)
{
	_midi_queue.send_midi_program_change(chn, program);
	return 0;
}

int JXVarnixDsp::do_send_midi_cc(int chn, int cc, int value)
{
	// Controller 1 also moves the editor's wheel, scaled by 1/128: 64 gives 0.5 and 127 gives
	// 0.9921875. The event is queued like the other controllers.
	if (cc == 1)
	{
		_kbd_outbox.set_mod_wheel(float(value) * 0.0078125f);
	}
	_midi_queue.send_midi_cc(chn, cc, value);
	return 0;
}

int JXVarnixDsp::do_send_midi_chn_cmd(int chn, int cmd, int data1, int data2)
{
	_midi_queue.send_midi_chn_cmd(chn, cmd, data1, data2);
	return 0;
}

// The destination was built on the core, so this call and the two below reach the core through it.
// The object is passed by reference, and this class does not keep it.
void JXVarnixDsp::do_set_sample_data(int osc, SampleLoadObj& obj)
{
	_spl_dest_ptr->set_sample_data(osc, obj);
}

void JXVarnixDsp::do_remove_sample_data(int osc)
{
	_spl_dest_ptr->remove_sample_data(osc);
}

void JXVarnixDsp::do_end_sample_fades()
{
	_spl_dest_ptr->end_sample_fades();
}
