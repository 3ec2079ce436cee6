#pragma once

#include "synth/presets/BankConverter.h"
#include "synth/engine/EngineEdition.h"
#include "synth/engine/JxvGuiDspInterface.h"
#include "synth/effects/FreqUnitSourceInterface.h"
#include "synth/engine/JxvDspPresetStLd.h"
#include "synth/params/JxvParamMapInterface.h"
#include "synth/engine/SampleBanker.h"
#include "synth/effects/ScratchBufArray.h"
#include "synth/engine/SplDsp.h"
#include "synth/engine/SplLevelIndex.h"
#include "synth/engine/JxvScopeProbes.h"
#include "synth/engine/SplVoiceDestInterface.h"
#include "synth/presets/StateChunk.h"
#include "synth/presets/StateChunkPreformated.h"
#include "basic/SerializableInterface.h"
#include "basic/SharedPtr.h"
#include "mppi/host/BankManager.h"
#include "mppi/host/FactoryBankCopies.h"
#include "mppi/params/FreqUnit.h"
#include "mppi/hidden/HPDspPart.h"
#include "mppi/midi/MPCDspPart.h"
#include "mppi/host/MetaPProgChangeDspPart.h"
#include "mppi/midi/MidiChannelFilter.h"
#include "mppi/midi/MidiKbdOutbox.h"
#include "mppi/params/ParamOutbox.h"
#include "mppi/midi/MidiModFilterTrigVelo.h"
#include "mppi/midi/MidiReceiverAsync2Sync.h"
#include "mppi/midi/MidiReceiverFifo.h"
#include "mppi/midi/MidiReceiverInterface.h"
#include "mppi/modulation/ModChannel.h"
#include "mppi/host/NotificationFlag.h"
#include "mppi/host/NotifierInterface.h"
#include "mppi/varnix/PMorpherDspPart.h"
#include "mppi/host/PinProperty.h"
#include "mppi/host/PluginInternal.h"
#include "mppi/host/SettingDspMixin.h"
#include "mppi/varnix/VarnDspPart.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace mppi
{
}

class Effect;
class FullJxvParamBase;
class JXVarnixBkg;
class JxvVarnAlgoMgr;
class MixStage;
class ParamTempo;
class SynthCore;
class SynthCoreSplDest;
class TotalSampleObject;

// The plug-in's DSP part: the one object the host adapter drives. Assembles
// the framework's DSP-side parts with the engine (synth core, mix stage,
// effect section, sample side), queues the host's MIDI and renders each host
// block as sub-blocks of at most 64 samples cut at the events' time stamps.
//
// Threads: construction, init, set_default_state, restore, destruction,
// set_sample_freq (audio suspended), programs and the state chunk run on the
// host's main thread; the process calls, the MIDI slots, update_bank and
// set_tempo on the audio thread. Requests from the main thread (clear,
// oversampling change, all notes off) are atomic flags served at the start of
// the next block. Nothing on the audio thread allocates, locks or waits.
class JXVarnixDsp
:	public virtual mppi::DspInterface
,	public virtual mppi::PluginInternal
,	public virtual mppi::HPDspPart
,	public mppi::PMorpherDspPart
,	public mppi::MetaPProgChangeDspPart
,	public mppi::MPCDspPart
,	public mppi::VarnDspPart
,	public mppi::SettingDspMixin
,	public mppi::MidiReceiverInterface
,	public mppi::NotifierInterface
,	public basic::SerializableInterface
,	public JxvParamMapInterface
,	public FreqUnitSourceInterface
,	public JxvGuiDspInterface
,	private SplVoiceDestInterface
{
public:
	static constexpr int NBR_PARAM = 1216;
	static constexpr int NBR_MPC_PRESETS = 7;
	static constexpr long MAX_SUB_BLOCK_LEN = 64;
	static constexpr int MIDI_QUEUE_LEN = 64;
	// First index of the LFO phase controls, beyond the host parameters.
	static constexpr int LFO_PHASE_BASE = NBR_PARAM;
	static constexpr int MIN_SAMPLE_FREQ = 42000;
	static constexpr int MAX_SAMPLE_FREQ = 384000;
	static constexpr float MORPH_FREQ_MIN = 10000;
	static constexpr float MORPH_FREQ_MAX = 30000;
	static constexpr char const* BANK_RSC_TYPE = "BTPB";

	typedef mppi::MidiReceiverAsync2Sync<MIDI_QUEUE_LEN> MidiQueue;

	// The edition fixes the few values in which the editions' engines differ.
	explicit JXVarnixDsp(EngineEdition const& edition = EngineEdition());
	JXVarnixDsp(JXVarnixDsp const&) = delete;
	JXVarnixDsp& operator=(JXVarnixDsp const&) = delete;
	~JXVarnixDsp() override;

	// mppi::DspInterface
	int init() override;
	void set_default_state() override;
	void restore() override;
	mppi::HostDspInterface* get_host() const override { return _host_ptr; }
	void set_host(mppi::HostDspInterface& host) override;
	mppi::GuiInterface* get_gui() const override { return _gui_ptr; }
	void set_gui(mppi::GuiInterface& gui) override { _gui_ptr = &gui; }
	int get_nbr_in_pin() const override { return 0; }
	mppi::PinProperty const& get_input_pin_prop(int pin) const override;
	int get_nbr_out_pin() const override { return 1; }
	mppi::PinProperty const& get_output_pin_prop(int pin) const override;
	int get_min_sample_freq() const override { return MIN_SAMPLE_FREQ; }
	int get_max_sample_freq() const override { return MAX_SAMPLE_FREQ; }
	void set_sample_freq(float fs) override;
	int get_nbr_param() const override { return NBR_PARAM; }
	mppi::NormalizedParamInterface& get_param_ref(int index) const override;
	void set_program_name(std::string const& name) override { _prog_name = name; }
	std::string get_program_name() const override { return _prog_name; }
	// The plain value of a hidden parameter; while a setting keeps the
	// value a state gave it, that value as the state had it.
	double get_hidden_plain(int index) const;
	void send_scalar_msg(int id, float val) override;
	void update_bank(basic::LockFreeBuffer<mppi::BankManager>& buffer) override;
	double get_property(const char* name_0) const override;
	std::string get_string_property(const char* name_0) const override;
	void clear_buffers() override;
	void set_tempo(float bpm) override;

	// basic::SerializableInterface: the plug-in state chunk.
	int read_from_memory(const unsigned char* src, long nbr_bytes) override;
	int write_to_memory(unsigned char* dst) const override;
	long get_object_size() const override;

	// JxvParamMapInterface
	void map_jxv_param(mppi::NormalizedParamInterface const& param, FullJxvParamBase& jxv_param) override;
	MutationRuleSinkInterface* use_mutation_rule_sink() override;
	JxvVarnAlgoMgr* use_varn_algo_mgr() { return _varn_algo_mgr_ptr; }
	// FreqUnitSourceInterface
	mppi::FreqUnit& use_freq_unit() override { return _freq_unit; }

	// An existing key keeps its first parameter.
	void register_jxv_param(mppi::NormalizedParamInterface const* desc_ptr, FullJxvParamBase* param_ptr);

	// The framework's parts and the editor's face name these alike.
	using mppi::HPDspPart::use_hp_main_mgr;
	using mppi::VarnDspPart::use_led_mgr;
	using mppi::MPCDspPart::use_mpc_mgr;

	// Audio thread.
	void process_block(float** out_ptr_arr, long nbr_spl, bool mix_flag);
	void tick(long nbr_spl);
	// Synth core, mix and effect stages into the output rows.
	void render_stages(long nbr_spl, bool stereo_flag);
	void process_frame_stereo(float** out_ptr_arr, long nbr_spl);
	void process_frame_mono(float* out_ptr, long nbr_spl);
	void sync_clear_buffers();
	void update_param();
	void update_quiet_wake(bool start_flag);

	void notify_trig_mode(int mode);

	int load_default_bank();
	void allocate_objects();
	void deallocate_objects();

	Effect& use_effect() { return *_effect_ptr; }
	Effect const& use_effect() const { return *_effect_ptr; }
	MixStage& use_mix_stage() { return *_mix_ptr; }
	MixStage const& use_mix_stage() const { return *_mix_ptr; }
	SynthCore& use_synth_core() { return *_synth_ptr; }
	SplDsp& use_spl_dsp() { return _spl_dsp; }
	SampleBanker& use_sample_banker() { return _sample_banker; }
	TotalSampleObject* use_total_sample_object() { return _tso_sptr.get(); }
	TotalSampleObject const* use_total_sample_object() const { return _tso_sptr.get(); }
	mppi::FreqUnit& get_freq_unit() { return _freq_unit; }
	// Audio thread (or while it is stopped).
	mppi::BankManager& use_bank() { return _bank; }
	mppi::BankManager const& use_bank() const { return _bank; }
	// Main thread.
	mppi::BankManager const& use_saved_bank() const { return _saved_bank; }
	JxvDspPresetStLd& use_preset_loader() { return _preset_stld; }
	ParamTempo* use_tempo_param() const { return _tempo_ptr; }
	MidiQueue& use_midi_queue() { return _midi_queue; }
	mppi::MidiModFilterTrigVelo& use_trig_velo() { return _trig_velo; }
	float get_sample_freq() const { return _sample_freq; }
	bool is_clear_requested() const { return _clear_req.load(std::memory_order_acquire); }
	EngineEdition const& use_edition() const { return _edition; }

protected:
	// mppi::DspInterface
	void do_set_bkg(mppi::BkgInterface& bkg) override;
	mppi::BkgInterface* do_get_bkg() const override;
	basic::SerializableInterface* do_get_serializer() const override;
	mppi::BankConverterInterface& do_get_converter() const override;
	void do_set_program(mppi::ProgramSlot const& prog) override;
	// True on a thread inside this engine's audio call.
	static bool is_in_audio_call();
	void preload_program_samples();
	// Main thread: how loud the bank's samples play, for the morph's level.
	void index_bank_levels(mppi::BankManager const& bank);
	void do_get_program(mppi::ProgramSlot& prog) override;
	void do_get_program_parameters(mppi::ProgramSlot& prog) override;
	void do_keep_posted_bank(mppi::BankManager const& bank) override { _saved_bank = bank; }
	void do_prepare_bank(mppi::BankManager const& bank) override { index_bank_levels(bank); }
	int do_process_replacing(float** out_ptr_arr, const float** in_ptr_arr, long nbr_spl, bool flag) override;
	int do_process_mix(float** out_ptr_arr, const float** in_ptr_arr, long nbr_spl, bool flag) override;
	bool do_is_output_zero() const override { return _out_zero_flag; }
	bool do_is_output_finite() const override { return _out_finite_flag; }
	mppi::ParamOutbox* do_use_gui_param_outbox() override { return &_gui_param_outbox; }

private:
	// mppi::MidiReceiverInterface
	void do_set_time_stamp(long time_stamp) override;
	int do_send_midi_note_on(int chn, int note, float pitch, float value2, float velo, bool flag) override;
	int do_send_midi_note_off(int chn, int note, float velo) override;
	int do_send_midi_velo(int chn, int note, float velo) override;
	int do_send_midi_pitch_bend(int chn, float bend) override;
	int do_send_midi_program_change(int chn, long program) override;
	int do_send_midi_cc(int chn, int cc, int value) override;
	int do_send_midi_chn_cmd(int chn, int cmd, int data1, int data2) override;

	// JxvGuiDspInterface
	mppi::HPMainMgr& do_use_hp_main_mgr() override { return mppi::HPDspPart::use_hp_main_mgr(); }
	mppi::PMorpherCfInterface& do_use_morph_cf() override { return *this; }
	mppi::VarnLedMgrInterface& do_use_led_mgr() override { return mppi::VarnDspPart::use_led_mgr(); }
	mppi::MPCMgrInterface& do_use_mpc_mgr() override { return mppi::MPCDspPart::use_mpc_mgr(); }
	FullJxvParamBase* do_get_jxv_param(mppi::NormalizedParamInterface const* desc_ptr) const override;
	// The host's choice, the editor's, a saved song, each morph step: what
	// shows the current program's information follows it without reading
	// the program.
	std::uint32_t do_get_program_serial() const override { return _program_serial.load(std::memory_order_acquire); }
	SplGuiProcInterface& do_use_spl_gui_proc() override { return _spl_dsp; }
	SplGuiOutbox& do_use_spl_outbox() override { return _spl_dsp.use_gui_outbox(); }
	SplGuiBkgInterface* do_use_spl_gui_bkg() const override;
	JxvScopeProbes& do_use_scope_probes() override { return _scope_probes; }
	mppi::MidiKbdOutbox& do_use_kbd_outbox() override { return _kbd_outbox; }
	mppi::MidiReceiverInterface& do_use_gui_midi_receiver() override { return _gui_midi_fifo; }
	void do_send_midi_panic_async() override;
	void do_set_ovrspl(int factor) override;
	int do_get_ovrspl() const override { return _ovrspl_req.load(std::memory_order_acquire); }
	void do_set_synth_channel(int chn) override { _chn_filter.set_channel(chn); }
	int do_get_synth_channel() const override { return _chn_filter.get_channel(); }
	void do_activate_analysis(bool flag) override;
	void do_read_meters(JxvMeterSnapshot& snap) const override;
	dsp::ClipDetector& do_use_clip_detector() override;

	// SplVoiceDestInterface: the synth core's voices.
	void do_set_sample_data(int osc, SampleLoadObj& obj) override;
	void do_remove_sample_data(int osc) override;
	void do_end_sample_fades() override;

	void refresh_host_tempo_flag();
	void serve_requests();
	void render_sub_blocks(float** out_ptr_arr, long nbr_spl, bool stereo_flag);
	void start_span(SubBlockSpan& span, long to_event);
	void init_midi_mgr();
	void wire_sample_side();
	void register_midi_receivers();
	void read_state_settings(StateChunk::Settings& settings) const;
	void apply_state_settings(StateChunk::Settings const& settings);
	void set_hidden_plain(int index, double val);
	int get_nbr_hidden() const;
	// The Varnix part's settings exist from init to restore only.
	bool is_varn_ready() const { return use_param_mgr() != nullptr; }

	const EngineEdition _edition;
	mppi::HostDspInterface* _host_ptr = nullptr;  // owned
	mppi::GuiInterface* _gui_ptr = nullptr;
	JXVarnixBkg* _bkg_ptr = nullptr;
	mppi::FreqUnit _freq_unit;
	ParamTempo* _tempo_ptr = nullptr;  // kept alive by the registry
	mppi::NotificationFlag _tempo_flag;
	float _sample_freq = 0;
	std::atomic<bool> _clear_req { false };
	// Samples rendered since the instance started: where the sub-block grid
	// stands. Audio thread.
	uint64_t _grid_pos = 0;
	// Where the moving controls were last taken up to, on the same count.
	uint64_t _tick_end = 0;
	// The next sub-block starts a span of its own (after a clear).
	bool _span_break_flag = true;
	// A part of the current span was rendered: the velocity source returns
	// to rest when the span ends.
	bool _velo_owed_flag = false;
	// From a morph's first step to the tick after its last: the bands it
	// wakes on silence run quiet (Effect::allow_quiet_wake). The morph ran
	// at the last tick.
	bool _quiet_wake_flag = false;
	bool _morphed_flag = false;
	bool _mix_flag = false;
	// The last block wrote zeros only, in both channels.
	bool _out_zero_flag = false;
	// The block replaced both channels with rows past the peak guard.
	bool _out_finite_flag = false;
	// What every block reads comes together here, after the lines above.
	std::atomic<bool> _ovrspl_change_req { false };
	std::atomic<bool> _panic_req { false };
	std::atomic<std::uint32_t> _program_serial { 0 };
	std::atomic<int> _ovrspl_req { 1 };
	std::unique_ptr<ScratchBufArray> _buf_arr_uptr;
	ScratchBufArray& _buf_arr;
	SynthCore* _synth_ptr = nullptr;
	MixStage* _mix_ptr = nullptr;
	Effect* _effect_ptr = nullptr;
	SynthCoreSplDest* _spl_dest_ptr = nullptr;
	JxvVarnAlgoMgr* _varn_algo_mgr_ptr = nullptr;
	std::string _prog_name;
	// The plain values a state gave the settings, with the normalized values
	// they became: the normalize and set round trip would not give them back,
	// and a saved song must not change when it is saved again. Main thread.
	struct KeptPlain
	{
		float _norm = 0;
		double _plain = 0;
		bool _valid_flag = false;
	};
	KeptPlain _kept_plain_arr[HiddenParam_NBR_SETTINGS];
	mppi::PinProperty _in_pin_prop;
	mppi::PinProperty _out_pin_prop;
	// Audio thread's; the main thread never reads it.
	mppi::BankManager _bank;
	// Main thread: the bank last handed to the audio thread, which the state
	// chunk saves.
	mppi::BankManager _saved_bank;
	std::map<mppi::NormalizedParamInterface const*, FullJxvParamBase*> _jxv_param_map;
	SampleBanker _sample_banker;
	SplDsp _spl_dsp;
	SplLevelIndex _level_index;
	basic::SharedPtr<TotalSampleObject> _tso_sptr;
	mppi::MidiModFilterTrigVelo _trig_velo;
	mppi::ModChannel _mod_chn;
	// What the MIDI input plays, for the editor's keyboard.
	mppi::MidiKbdOutbox _kbd_outbox;
	// The host parameters' changes from other threads, for the editor's controls.
	mppi::ParamOutbox _gui_param_outbox;
	JxvScopeProbes _scope_probes;
	MidiQueue _midi_queue;
	mppi::MidiReceiverFifo _gui_midi_fifo;
	mppi::MidiChannelFilter _chn_filter;
	JxvDspPresetStLd _preset_stld;
	StateChunkPreformated _state_parser;
	mutable BankConverter _converter;
	int _trig_mode = 0;
};
