#include "synth/presets/PresetConsistency.h"

#include "mppi/host/ProgramSlot.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr int param_sub_gain = 277;
constexpr int param_spread = 362;
constexpr int param_osc_bal = 376;
constexpr int param_noise_gain = 319;
constexpr int param_noise_bal = 347;
constexpr int param_vca = 390;
constexpr int param_poly_mode = 405;
constexpr int param_master_vol = 630;
constexpr int param_serial_12_34 = 649;
constexpr int param_serial_12 = 650;
constexpr int param_serial_34 = 651;

int mix_param(int bus, int band)
{
	return 406 + 14 * (4 * bus + band);
}

int band_param(int band, int ofs)
{
	return 652 + 141 * band + ofs;
}

// Exponential gain scales: max x (base^p - 1) / (base - 1) and back.
double exp_gain(double p, double base, double max)
{
	return max * (std::pow(base, p) - 1) / (base - 1);
}

double exp_gain_inv(double v, double base, double max)
{
	return std::log(1 + (base - 1) * v / max) / std::log(base);
}

double bipolar(double p)
{
	return 2 * p - 1;
}

}  // namespace

void PresetConsistency::do_check_preset(mppi::ProgramSlot& prog)
{
	if (prog.get_nbr_param() < NBR_PARAM)
	{
		return;
	}
	get_data(prog);
	fix_data();
	update_data(prog);
}

void PresetConsistency::get_data(mppi::ProgramSlot const& prog)
{
	get_pre_vca_data(prog);
	get_mix_data(prog);
	get_band_data(prog);
	get_misc_data(prog);
}

void PresetConsistency::get_pre_vca_data(mppi::ProgramSlot const& prog)
{
	_sub_gain = exp_gain(prog.get_param(param_sub_gain), 256, 4);
	_spread = prog.get_param(param_spread);
	_osc_bal = bipolar(prog.get_param(param_osc_bal));
	_noise_gain = exp_gain(prog.get_param(param_noise_gain), 256, 4);
	_noise_bal = bipolar(prog.get_param(param_noise_bal));
	_vca = exp_gain(prog.get_param(param_vca), 256, 4);
}

void PresetConsistency::get_mix_data(mppi::ProgramSlot const& prog)
{
	for (int i = 0; i < NBR_BUS; ++i)
	{
		for (int j = 0; j < NBR_BAND; ++j)
		{
			_mix_gain[i][j] = exp_gain(prog.get_param(mix_param(i, j)), 100, 1);
		}
	}
}

void PresetConsistency::get_band_data(mppi::ProgramSlot const& prog)
{
	for (int j = 0; j < NBR_BAND; ++j)
	{
		Band& b = _band[j];
		b._type = int(std::floor(29.0 * prog.get_param(band_param(j, 14)) + 0.5));
		b._cutoff = 20 * std::pow(2.0, 10.0 * prog.get_param(band_param(j, 15)));
		b._fatness = prog.get_param(band_param(j, 29));
		b._disto_lvl = prog.get_param(band_param(j, 71));
		b._disto_density = prog.get_param(band_param(j, 85));
		b._gain = exp_gain(prog.get_param(band_param(j, 113)), 1000, 10);
	}
}

void PresetConsistency::get_misc_data(mppi::ProgramSlot const& prog)
{
	_master_vol = exp_gain(prog.get_param(param_master_vol), 1000, 10);
	_poly_flag = (std::floor(2.0 * prog.get_param(param_poly_mode) + 0.5) == 0);
	_serial_12_flag = prog.get_param(param_serial_12) > 0.5f;
	_serial_34_flag = prog.get_param(param_serial_34) > 0.5f;
	_serial_12_34_flag = prog.get_param(param_serial_12_34) > 0.5f;
}

void PresetConsistency::fix_data()
{
	fix_vca_data();
	fix_mix_data();
	fix_band_data();
}

void PresetConsistency::fix_vca_data()
{
	const double b = _osc_bal;
	const double x = _spread;
	double p1, p2, q1, q2;
	if (b >= 0)
	{
		p1 = (1 - b) * (1 - x);
		p2 = (1 - b) * x;
		q1 = b + (1 - b) * x;
		q2 = 1 - (1 - b) * x;
	}
	else
	{
		p1 = 1 - (1 + b) * x;
		p2 = -b + (1 + b) * x;
		q1 = (1 + b) * x;
		q2 = (1 + b) * (1 - x);
	}
	const double n1 = (1 - _noise_bal) * _noise_gain;
	const double n2 = (1 + _noise_bal) * _noise_gain;
	const double a_lvl = std::sqrt(p1 * p1 + p2 * p2 + _sub_gain * _sub_gain + n1 * n1);
	const double b_lvl = std::sqrt(q1 * q1 + q2 * q2 + n2 * n2);
	const double s = std::sqrt(a_lvl * a_lvl + b_lvl * b_lvl + 1 + (_poly_flag ? 1 : 0));
	_vca = std::clamp(4 / s, 0.0, 4.0);
	_bus_weight[0] = a_lvl * _vca;
	_bus_weight[1] = b_lvl * _vca;
	_bus_weight[2] = _vca;
	_bus_weight[3] = _poly_flag ? _vca : 0;
}

void PresetConsistency::fix_mix_data()
{
	for (int j = 0; j < NBR_BAND; ++j)
	{
		double sum = 0;
		for (int i = 0; i < NBR_BUS; ++i)
		{
			const double v = _mix_gain[i][j] * _bus_weight[i];
			sum += v * v;
		}
		const double s = std::sqrt(sum);
		if (s > 1)
		{
			const double inv = 1 / s;
			for (int i = 0; i < NBR_BUS; ++i)
			{
				_mix_gain[i][j] = std::clamp(_mix_gain[i][j] * inv, 0.0, 1.0);
			}
			_band_in[j] = s * inv;
		}
		else
		{
			_band_in[j] = s;
		}
	}
}

void PresetConsistency::fix_band_filter_data()
{
	for (Band& b : _band)
	{
		if ((b._type >= 0 && b._type <= 6) || b._type == 26)
		{
			if (b._cutoff < 100)
			{
				b._cutoff *= 2;
			}
		}
		else if (b._type >= 7 && b._type <= 19)
		{
			if (b._cutoff > 8000)
			{
				b._cutoff -= 2000;
			}
		}
		else if (b._type >= 27 && b._type <= 29)
		{
			if (b._cutoff > 8000)
			{
				b._cutoff -= 4000;
			}
		}
	}
}

void PresetConsistency::fix_band_data()
{
	fix_band_filter_data();

	double d[NBR_BAND];
	for (int j = 0; j < NBR_BAND; ++j)
	{
		d[j] = std::pow(2.0, (_band[j]._disto_density + 1) * _band[j]._disto_lvl);
	}
	const double* m = _band_in;
	const double o1 = d[0] * m[0];
	const double o2 = d[1] * std::sqrt(m[1] * m[1] + (_serial_12_flag ? o1 * o1 : 0));
	double feed = 0;
	if (_serial_12_34_flag)
	{
		feed = o2 * o2 + (_serial_12_flag ? 0 : o1 * o1);
	}
	const double o3 = d[2] * std::sqrt(m[2] * m[2] + feed);
	const double o4 = _serial_34_flag
		? d[3] * std::sqrt(m[3] * m[3] + o3 * o3)
		: d[3] * std::sqrt(m[3] * m[3] + feed);
	const double t = o1 + o2 + o3 + o4;
	if (t > 0)
	{
		_master_vol = std::clamp(1 / t, 0.0, 10.0);
	}
}

void PresetConsistency::update_data(mppi::ProgramSlot& prog) const
{
	update_pre_vca_data(prog);
	update_mix_data(prog);
	update_band_data(prog);
	update_misc_data(prog);
}

void PresetConsistency::update_pre_vca_data(mppi::ProgramSlot& prog) const
{
	prog.set_param(param_sub_gain, float(exp_gain_inv(_sub_gain, 256, 4)));
	prog.set_param(param_spread, float(_spread));
	prog.set_param(param_osc_bal, float((_osc_bal + 1) / 2));
	prog.set_param(param_noise_gain, float(exp_gain_inv(_noise_gain, 256, 4)));
	prog.set_param(param_noise_bal, float((_noise_bal + 1) / 2));
	prog.set_param(param_vca, float(exp_gain_inv(_vca, 256, 4)));
}

void PresetConsistency::update_mix_data(mppi::ProgramSlot& prog) const
{
	for (int i = 0; i < NBR_BUS; ++i)
	{
		for (int j = 0; j < NBR_BAND; ++j)
		{
			prog.set_param(mix_param(i, j), float(exp_gain_inv(_mix_gain[i][j], 100, 1)));
		}
	}
}

void PresetConsistency::update_band_data(mppi::ProgramSlot& prog) const
{
	for (int j = 0; j < NBR_BAND; ++j)
	{
		Band const& b = _band[j];
		prog.set_param(band_param(j, 14), float(b._type / 29.0));
		prog.set_param(band_param(j, 15), float(std::log2(b._cutoff / 20) / 10));
		prog.set_param(band_param(j, 29), float(b._fatness));
		prog.set_param(band_param(j, 71), float(b._disto_lvl));
		prog.set_param(band_param(j, 85), float(b._disto_density));
		prog.set_param(band_param(j, 113), float(exp_gain_inv(b._gain, 1000, 10)));
	}
}

void PresetConsistency::update_misc_data(mppi::ProgramSlot& prog) const
{
	prog.set_param(param_master_vol, float(exp_gain_inv(_master_vol, 1000, 10)));
}
