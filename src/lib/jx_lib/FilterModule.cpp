#include "jx_lib/FilterModule.h"

#include <new>

namespace jx_lib
{

// Constant tables: nothing to write at construction, so modules built on
// different threads never touch shared state.
const std::array<int, FilterType_NBR_ELT> FilterModule::_filter_type_to_breed = {
	FilterBreed_SVF, FilterBreed_SVF, FilterBreed_SVF,                       // LP SVF 12, 24, 36 dB
	FilterBreed_SHELF,                                                       // LP STD 6dB
	FilterBreed_BIQUAD, FilterBreed_BIQUAD, FilterBreed_BIQUAD,              // LP STD 12, 24, 36 dB
	FilterBreed_SVF, FilterBreed_SVF, FilterBreed_SVF,                       // HP SVF 12, 24, 36 dB
	FilterBreed_SHELF,                                                       // HP STD 6dB
	FilterBreed_BIQUAD, FilterBreed_BIQUAD, FilterBreed_BIQUAD,              // HP STD 12, 24, 36 dB
	FilterBreed_SVF, FilterBreed_SVF, FilterBreed_SVF,                       // BP SVF 6, 12, 18 dB
	FilterBreed_BIQUAD, FilterBreed_BIQUAD, FilterBreed_BIQUAD,              // BP STD 6, 12, 18 dB
	FilterBreed_SVF, FilterBreed_SVF,                                        // Peak SVF 2-p, 4-p
	FilterBreed_BIQUAD, FilterBreed_BIQUAD,                                  // Peak STD 2-p, 4-p
	FilterBreed_SVF, FilterBreed_BIQUAD,                                     // Notch SVF, STD
	FilterBreed_MOOG,                                                        // LP Moog
	FilterBreed_COMB, FilterBreed_COMB,                                      // Comb +, -
	FilterBreed_RING_MOD                                                     // Ring Mod
};

const std::array<int, FilterType_NBR_ELT> FilterModule::_filter_shape = {
	FilterShape_LOW_PASS, FilterShape_LOW_PASS, FilterShape_LOW_PASS,
	FilterShape_LOW_PASS,
	FilterShape_LOW_PASS, FilterShape_LOW_PASS, FilterShape_LOW_PASS,
	FilterShape_HIGH_PASS, FilterShape_HIGH_PASS, FilterShape_HIGH_PASS,
	FilterShape_HIGH_PASS,
	FilterShape_HIGH_PASS, FilterShape_HIGH_PASS, FilterShape_HIGH_PASS,
	FilterShape_BAND_PASS, FilterShape_BAND_PASS, FilterShape_BAND_PASS,
	FilterShape_BAND_PASS, FilterShape_BAND_PASS, FilterShape_BAND_PASS,
	FilterShape_PEAK, FilterShape_PEAK,
	FilterShape_PEAK, FilterShape_PEAK,
	FilterShape_NOTCH, FilterShape_NOTCH,
	0,
	FilterBreedComb::Polarity_POSITIVE, FilterBreedComb::Polarity_NEGATIVE,
	0
};

// "BP SVF 18dB" runs two stages, like "BP SVF 12dB".
const std::array<int, FilterType_NBR_ELT> FilterModule::_filter_cascade = {
	1, 2, 3,
	0,
	1, 2, 3,
	1, 2, 3,
	0,
	1, 2, 3,
	1, 2, 2,
	1, 2, 3,
	1, 2,
	1, 2,
	1, 1,
	0,
	0, 0,
	0
};

FilterModule::FilterModule()
{
	set_type(4);
}

FilterModule::~FilterModule()
{
	destroy_breed();
}

void FilterModule::set_type(FilterType t)
{
	if (t == _cur_type)
	{
		return;
	}
	const int b = get_filter_breed_from_filter_type(t);
	if (b < 0)
	{
		return;
	}
	_cur_type = -1;
	set_filter_breed(FilterBreed(b));
	configure_breed(t);
	_cur_type = t;
	_breed_ptr->set_freq(_freq);
	_breed_ptr->set_reso(_reso);
	_breed_ptr->set_aux(_fatness);
}

int FilterModule::get_shape_from_filter_type(FilterType t)
{
	return is_type_valid(t) ? _filter_shape[t] : -1;
}

int FilterModule::get_nbr_stages_from_filter_type(FilterType t)
{
	return is_type_valid(t) ? _filter_cascade[t] : -1;
}

void FilterModule::set_filter_breed(FilterBreed b)
{
	if (b == _cur_breed || b < 0 || b >= FilterBreed_NBR_ELT)
	{
		return;
	}
	destroy_breed();
	switch (b)
	{
	case FilterBreed_BIQUAD:
		_breed_ptr = new (_storage) FilterBreedBiquad;
		break;
	case FilterBreed_SHELF:
		_breed_ptr = new (_storage) FilterBreedShelf;
		break;
	case FilterBreed_SVF:
		_breed_ptr = new (_storage) FilterBreedSvf;
		break;
	case FilterBreed_MOOG:
		_breed_ptr = new (_storage) FilterBreedMoog;
		break;
	case FilterBreed_RING_MOD:
		_breed_ptr = new (_storage) FilterBreedRingMod;
		break;
	default:
		_breed_ptr = &_comb;
		break;
	}
	_cur_breed = b;
	// For the comb this also empties its delay line.
	_breed_ptr->set_sample_freq(_sample_freq);
}

void FilterModule::configure_breed(FilterType t)
{
	const FilterShape shape = FilterShape(_filter_shape[t]);
	const int nbr_stages = _filter_cascade[t];
	switch (_cur_breed)
	{
	case FilterBreed_BIQUAD:
	{
		auto& breed = static_cast<FilterBreedBiquad&>(*_breed_ptr);
		breed.set_shape(shape);
		breed.set_nbr_stages(nbr_stages);
		break;
	}
	case FilterBreed_SHELF:
		static_cast<FilterBreedShelf&>(*_breed_ptr).set_shape(shape);
		break;
	case FilterBreed_SVF:
	{
		auto& breed = static_cast<FilterBreedSvf&>(*_breed_ptr);
		breed.set_shape(shape);
		breed.set_nbr_stages(nbr_stages);
		break;
	}
	case FilterBreed_COMB:
		_comb.set_polarity(FilterBreedComb::Polarity(_filter_shape[t]));
		break;
	default:
		break;
	}
}

void FilterModule::destroy_breed()
{
	if (_breed_ptr != nullptr && _cur_breed != FilterBreed_COMB)
	{
		_breed_ptr->~FilterBreedInterface();
	}
	_breed_ptr = nullptr;
	_cur_breed = FilterBreed_NONE;
}

// The comb is also given the rate while another breed runs, so that becoming
// active later finds its delay line sized already and never allocates on the
// audio thread.
void FilterModule::set_sample_freq(float fs)
{
	if (fs == _sample_freq)
	{
		return;
	}
	_sample_freq = fs;
	_breed_ptr->set_sample_freq(fs);
	if (_cur_breed != FilterBreed_COMB)
	{
		_comb.set_sample_freq(fs);
	}
}

// Unchanged values are not passed on, so a caller that sets every parameter
// every block costs no redesign.
void FilterModule::set_freq(float hz)
{
	if (hz != _freq)
	{
		_freq = hz;
		_breed_ptr->set_freq(hz);
	}
}

void FilterModule::set_reso(float r)
{
	if (r != _reso)
	{
		_reso = r;
		_breed_ptr->set_reso(r);
	}
}

void FilterModule::set_fatness(float a)
{
	if (a != _fatness)
	{
		_fatness = a;
		_breed_ptr->set_aux(a);
	}
}

void FilterModule::update_filter()
{
	_breed_ptr->update_filter();
}

void FilterModule::clear_buffers()
{
	_breed_ptr->clear_buffers();
}

void FilterModule::get_aux_label(char* buf, long len) const
{
	_breed_ptr->get_aux_label(buf, len);
}

}  // namespace jx_lib
