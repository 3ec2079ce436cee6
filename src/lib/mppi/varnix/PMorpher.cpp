#include "mppi/varnix/PMorpher.h"

#include "mppi/host/DspInterface.h"
#include "mppi/host/HostDspInterface.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/varnix/PMorpherBkg.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace mppi
{

namespace
{
constexpr int RANGE_TYPE_DISCRETE = 1;

// Samples of a morph time; a time that is not finite or not positive gives 0,
// which applies the target at once. Longer morphs than the counter holds are
// cut to its range.
int compute_duration(float time, float sample_freq)
{
	const float spl = time * sample_freq;
	if (!(spl > 0.0f) || !std::isfinite(spl))
	{
		return 0;
	}
	const double d = std::ceil(double(spl));
	return d >= double(INT_MAX - 1) ? INT_MAX - 1 : int(d);
}
}  // namespace

void PMorpher::init(DspInterface& dsp, PMorpherBkg& bkg)
{
	_dsp_ptr = &dsp;
	_bkg_ptr = &bkg;
	const int nbr_param = dsp.get_nbr_param();
	_start_prog.reserve_nbr_param(nbr_param);
	_target_prog.reserve_nbr_param(nbr_param);
	_discrete_list.clear();
	_continuous_list.clear();
	for (int i = 0; i < nbr_param; ++i)
	{
		NormalizedParamInterface const& param = dsp.get_param_ref(i);
		if (!param.is_morphable())
		{
			continue;
		}
		if (param.get_range_type() == RANGE_TYPE_DISCRETE)
		{
			_discrete_list.push_back(i);
		}
		else
		{
			_continuous_list.push_back(i);
		}
	}
	_elapsed = 1;
	_duration = 0;
	_final_count = 0;
	_final_stage_flag = false;
}

void PMorpher::restore()
{
	std::vector<int>().swap(_discrete_list);
	std::vector<int>().swap(_continuous_list);
	_dsp_ptr = nullptr;
	_elapsed = 1;
	_duration = 0;
	_final_stage_flag = false;
}

void PMorpher::do_start(ProgramSlot const& prog, float time)
{
	// A foreign parameter count would read past the start values and make the
	// copy allocate on the audio thread.
	if (_dsp_ptr == nullptr || prog.get_nbr_param() != _dsp_ptr->get_nbr_param())
	{
		return;
	}
	_duration = compute_duration(time, _sample_freq);
	_elapsed = 0;
	_dsp_ptr->get_program_parameters(_start_prog);
	copy_preset_params(_target_prog, prog);
	_packet_pos = 0;
	_final_count = 0;
	_final_stage_flag = false;
	send_message(PMorpherBkgMsg_START);
}

void PMorpher::do_stop()
{
	_final_stage_flag = false;
	_elapsed = _duration + 1;
	send_message(PMorpherBkgMsg_END);
}

bool PMorpher::is_morphing() const
{
	return _elapsed <= _duration || _final_stage_flag;
}

void PMorpher::do_tick(int nbr_spl)
{
	// Idle at almost every block: no packet to size, which costs a division,
	// and no registers saved for it.
	if (PMorpher::is_morphing())
	{
		tick_morph(nbr_spl);
	}
}

void PMorpher::tick_morph(int nbr_spl)
{
	const int packet_size = compute_packet_size(nbr_spl);
	if (_elapsed <= _duration)
	{
		if (_elapsed == 0)
		{
			apply_non_cont_params();
		}
		if (double(_elapsed) + nbr_spl < double(_duration))
		{
			const float ratio = float(_elapsed) / float(_duration);
			packet_morph(packet_size, ratio, _packet_pos);
		}
		else
		{
			_final_stage_flag = true;
		}
		_elapsed = int(std::fmin(double(_elapsed) + nbr_spl, double(INT_MAX)));
	}
	perform_final_stage_if_needed(packet_size);
}

void PMorpher::do_set_param_change_freq(float freq)
{
	_param_change_freq.store(freq, std::memory_order_relaxed);
}

float PMorpher::do_get_param_change_freq() const
{
	return _param_change_freq.load(std::memory_order_relaxed);
}

void PMorpher::packet_morph(int count, float ratio, int& packet_pos)
{
	const int nbr_cont = int(_continuous_list.size());
	if (nbr_cont == 0 || _dsp_ptr == nullptr)
	{
		return;
	}
	HostDspInterface* host_ptr = _dsp_ptr->get_host();
	if (host_ptr == nullptr)
	{
		return;
	}
	for (int c = 0; c < count; ++c)
	{
		const int index = _continuous_list[size_t(packet_pos)];
		const float s = _start_prog.get_param(index);
		const float e = _target_prog.get_param(index);
		if (!(s == e))
		{
			// (e - s) + s is not always e in floats: the end writes e itself,
			// so a morph back lands exactly on the sound it left.
			const float val = (ratio >= 1.0f) ? e : (e - s) * ratio + s;
			host_ptr->set_param_pi_only(index, val, WRITE_PRIORITY);
		}
		packet_pos = (packet_pos + 1) % nbr_cont;
	}
}

void PMorpher::apply_non_cont_params()
{
	HostDspInterface* host_ptr = (_dsp_ptr == nullptr) ? nullptr : _dsp_ptr->get_host();
	if (host_ptr == nullptr)
	{
		return;
	}
	// A write tells every listener, and the voices re-read what it feeds:
	// only the switches that move are written, as the packets do.
	for (const int index : _discrete_list)
	{
		const float e = _target_prog.get_param(index);
		if (!(_start_prog.get_param(index) == e))
		{
			host_ptr->set_param_pi_only(index, e, WRITE_PRIORITY);
		}
	}
}

void PMorpher::perform_final_stage_if_needed(int packet_size)
{
	if (!_final_stage_flag)
	{
		return;
	}
	packet_morph(packet_size, 1.0f, _packet_pos);
	_final_count += packet_size;
	if (_final_count >= _target_prog.get_nbr_param())
	{
		_final_stage_flag = false;
		send_message(PMorpherBkgMsg_END);
	}
}

void PMorpher::copy_preset_params(ProgramSlot& dst, ProgramSlot const& src)
{
	const int nbr_param = src.get_nbr_param();
	dst.set_nbr_param(nbr_param);
	std::copy_n(src.use_param_buf(), nbr_param, dst.use_param_buf());
}

int PMorpher::compute_packet_size(int nbr_spl) const
{
	const float k = (do_get_param_change_freq() / _sample_freq) * float(nbr_spl);
	if (!(k > 0.0f))
	{
		return 0;
	}
	// Without a sample rate the quotient is infinite: the packet then covers
	// the whole program, so a morph still ends.
	const int nbr_param = _target_prog.get_nbr_param();
	if (!std::isfinite(k) || double(k) > double(nbr_param))
	{
		return nbr_param;
	}
	return int(std::ceil(double(k)));
}

void PMorpher::send_message(int msg)
{
	if (_bkg_ptr != nullptr)
	{
		_bkg_ptr->send_message(PMorpherBkgMsg(msg));
	}
}

}  // namespace mppi
