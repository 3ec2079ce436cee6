#pragma once

#include "mppi/varnix/PMorpherCfInterface.h"
#include "mppi/varnix/PMorpherCmdInterface.h"
#include "mppi/varnix/PMorpherDspInterface.h"
#include "mppi/host/ProgramSlot.h"

#include <atomic>
#include <vector>

namespace mppi
{

class DspInterface;
class PMorpherBkg;

// Carries the current program toward a target program on the audio thread.
// Each tick writes a packet of interpolated values, walking the continuous
// parameters round-robin at the parameter-change frequency; discrete
// parameters switch at the first tick, and a final stage writes the exact
// targets once the time is up. Writes go to the plug-in side only; the
// background part reports them to the host.
class PMorpher
:	public virtual PMorpherDspInterface
,	public virtual PMorpherCmdInterface
,	public virtual PMorpherCfInterface
{
public:
	static constexpr int WRITE_PRIORITY = 180;

	PMorpher() = default;
	PMorpher(PMorpher const&) = delete;
	PMorpher& operator=(PMorpher const&) = delete;
	~PMorpher() override = default;

	// Before any morph, outside the audio thread: builds the parameter lists
	// and reserves the programs.
	void init(DspInterface& dsp, PMorpherBkg& bkg);
	void restore();

	// PMorpherCmdInterface. A program whose parameter count is not the DSP
	// part's is refused: nothing starts.
	void do_start(ProgramSlot const& prog, float time) override;
	void do_stop() override;

	// PMorpherDspInterface
	bool is_morphing() const override;
	bool is_starting() const override { return _elapsed == 0; }
	void do_tick(int nbr_spl) override;

	// PMorpherCfInterface. Written from the editor's thread, read per tick.
	void do_set_param_change_freq(float freq) override;
	float do_get_param_change_freq() const override;

	int get_nbr_discrete_param() const { return int(_discrete_list.size()); }
	int get_nbr_continuous_param() const { return int(_continuous_list.size()); }

protected:
	void packet_morph(int count, float ratio, int& packet_pos);
	void apply_non_cont_params();
	void perform_final_stage_if_needed(int packet_size);
	static void copy_preset_params(ProgramSlot& dst, ProgramSlot const& src);

private:
	[[gnu::noinline]] void tick_morph(int nbr_spl);
	int compute_packet_size(int nbr_spl) const;
	void send_message(int msg);

	PMorpherBkg* _bkg_ptr = nullptr;
	DspInterface* _dsp_ptr = nullptr;
	ProgramSlot _start_prog;
	ProgramSlot _target_prog;
	std::atomic<float> _param_change_freq {0.0f};
	int _packet_pos = 0;
	int _elapsed = 1;
	int _duration = 0;
	int _final_count = 0;
	bool _final_stage_flag = false;
	std::vector<int> _discrete_list;
	std::vector<int> _continuous_list;
};

}  // namespace mppi
